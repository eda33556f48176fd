#pragma once

// The events schedule window's activity log: one time-stamped line per
// command, at most 30000 characters in all. QtCore only.

#include <QDate>
#include <QString>
#include <QTime>

namespace evs {

inline constexpr int kActivityLogCapacity = 30000;

// What the entry texts name; each kind reads the fields it needs.
struct ActivityFacts {
    QString templateText;         // selected template row ("05")
    QString eventText;            // selected event row ("12")
    QString weekdayText;          // selected weekday row ("Tuesday")
    QString weekdayTemplateText;  // its "Assigned Template" cell
    QDate firstDate, lastDate, copyToDate, viewDate;
    QString selectedWeek;                         // text of the selected week
    QString slotText;                             // text of the active week combo
    QString model;                                // gSelectedModel
    QString dailyFile, weeklyFile, calendarFile;  // the current paths
};

// The text of an entry of a kind (1-15, 20-22); an unknown kind gives "".
QString ActivityEntryText(int kind, const ActivityFacts& facts);
// "• 09:05:07 AM: text" CR LF.
QString ActivityLogLine(const QTime& time, const QString& text);
// The log with the line appended; when it would pass the capacity the
// newest line is first taken off.
QString AppendActivityLine(const QString& log, const QString& line);

}  // namespace evs
