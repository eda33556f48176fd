#pragma once

// The events schedule of the KR6235 in memory: 99 daily templates of 99
// timed events, the weekly assignment (7 weekdays, 1 = Sunday) and the
// calendar assignment (372 day slots from the first day of the start month).
// Defaults of a piece built from nothing, the wire forms of the device's
// schedule words ("?DSE"/"PDSE", "?WDS"/"PWDS", "?CDS"/"PCDS") and the
// display texts of the window's lists. QtCore only.

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "basestation/eventschedule/CalendarPeriod.h"
#include "data/ScheduleFiles.h"

// The records of the open daily-template file: element (template - 1) x 99 +
// event - 1.
extern std::vector<DailyTemplateEvent> gDailyTemplates;

namespace evs {

using DailyTable = std::vector<DailyTemplateEvent>;
using WeeklyTable = std::vector<WeeklyAssignment>;
using CalendarTable = std::vector<CalendarAssignment>;

// The colour value stored for a template without a colour of its own: the
// template list's background (white).
inline constexpr int32_t kListBackgroundColor = 0xFFFFFF;
// "Yes" of an active event and "None" of a weekday without template.
inline constexpr int32_t kActiveEventColor = 192;
inline constexpr int32_t kNoTemplateColor = 12632256;
// Bullet (character 149 of Windows-1252) and three of them as colour mark.
inline const QString kBullets = QStringLiteral("\u2022\u2022\u2022");
inline const QString kNoBullets = QStringLiteral("   ");

// Windows colour value (&H00BBGGRR) and back.
QColor ColorFromValue(int32_t value);
int32_t ValueFromColor(const QColor& color);

// Element index of a template's event (template and event 1-99).
inline int TemplateElement(int templateNo, int event) {
    return (templateNo - 1) * kDailyTemplateEvents + event - 1;
}

// ---- defaults ----
int32_t DefaultTemplateColor(int templateNo);
DailyTable DefaultDailyTemplates();
WeeklyTable DefaultWeeklyAssignments();
// Slots 1 .. days of the year carry 1 January of the year onwards, the rest
// 01/01/1900.
CalendarTable DefaultCalendarAssignments(int year);

// ---- the calendar period (CalendarPeriod.h) ----
// The period a calendar table describes: from the date of slot 1.
CalendarPeriod PeriodOfTable(const CalendarTable& table);

// ---- texts ----
// "01:05 PM".
QString TimeText(RecordDate time);
// A time typed as "HH:MM AM" (or picked) as a record time; invalid text gives
// midnight.
RecordDate TimeFromText(const QString& text);
// "Sunday" ... "Saturday" for weekday numbers 1-7 (1 = Sunday).
QString WeekdayName(int weekdayNo);
int ActiveEventCount(const DailyTable& table, int templateNo);

// ---- device replies (the value without "*" CR) ----
// Each is false, with the table unchanged, when the value does not hold every
// entry in its form (a refusal, a short or foreign reply).
bool ParseTemplateReply(const QString& value, int templateNo, DailyTable& table);
bool ParseWeeklyReply(const QString& value, WeeklyTable& table);
// The station's 12 x 31 grid into the slots of the table's period: each day
// of the period takes the cell of its month and day.
bool ParseCalendarReply(const QString& value, CalendarTable& table);

// ---- upload lines (parameter after the word) ----
QString TemplateEntry(const DailyTemplateEvent& event);  // "2330007"
QString TemplateParameter(const DailyTable& table, int templateNo);
QString WeeklyParameter(const WeeklyTable& table, int slot);  // "2-05,00,...*"
// The 372 cells, month by month and day by day; a cell without a day of the
// period is "00".
QStringList CalendarCells(const CalendarTable& table);
QString CalendarParameter(const CalendarTable& table);

}  // namespace evs
