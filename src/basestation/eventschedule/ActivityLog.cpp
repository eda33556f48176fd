/*
 * Turns schedule window actions into activity log text. ActivityEntryText builds a sentence for an
 * entry kind from ActivityFacts. ActivityLogLine stamps that sentence with a bulleted time and
 * ends it with CR LF. AppendActivityLine adds the line to the log text, first dropping the log's
 * last line when the total would pass kActivityLogCapacity.
 */
#include "basestation/eventschedule/ActivityLog.h"

#include "basestation/eventschedule/ScheduleModel.h"
#include "core/FileRoutines.h"

namespace evs {

// Each kind reads only its own fields of f. Kinds 16-19 and any other number fall to the default
// empty string.
QString ActivityEntryText(int kind, const ActivityFacts& f) {
    switch (kind) {
        case 1:
            // The three base names get the fixed .dte, .wta and .cta extensions. The folder named
            // is the daily file's parent only.
            return QStringLiteral("Schedule files (") + GetFileBaseName(f.dailyFile) +
                   QStringLiteral(".dte, ") + GetFileBaseName(f.weeklyFile) +
                   QStringLiteral(".wta, ") + GetFileBaseName(f.calendarFile) +
                   QStringLiteral(".cta) loaded from ") + GetParentFolder(f.dailyFile);
        case 2:
            return QStringLiteral("Template ") + f.templateText + QStringLiteral(" applied to ") +
                   f.weekdayText;
        case 3:
            return QStringLiteral("Template ") + f.templateText +
                   QStringLiteral(" applied to calendar period ") + ShortDate(f.firstDate) +
                   QStringLiteral(" to ") + ShortDate(f.lastDate);
        case 4:
            return QStringLiteral("Template ") + f.templateText + QStringLiteral(" edited");
        case 5:
            return QStringLiteral("Template ") + f.templateText + QStringLiteral(", Event ") +
                   f.eventText + QStringLiteral(" edited");
        case 6:
            return QStringLiteral("Template assignment ") + f.weekdayTemplateText +
                   QStringLiteral(" removed from ") + f.weekdayText;
        case 7:
            return QStringLiteral("Active Week changed to ") + f.slotText;
        case 8:
            return QStringLiteral("Calendar week of ") + f.selectedWeek +
                   QStringLiteral(" assigned as default calendar week");
        case 9:
            return QStringLiteral("Calendar period ") + ShortDate(f.firstDate) +
                   QStringLiteral(" to ") + ShortDate(f.lastDate) +
                   QStringLiteral(" copied to the period starting at ") + ShortDate(f.copyToDate);
        case 10:
            return QStringLiteral("Template assignment removed from calendar date ") +
                   ShortDate(f.viewDate);
        case 11:
            // Only the month is shown, as two-digit month and four-digit year, e.g. 03/2024.
            return QStringLiteral("Template assignment removed from calendar month ") +
                   f.viewDate.toString(QStringLiteral("MM/yyyy"));
        case 12:
            return QStringLiteral("Calendar template assignments moved 1 day forward");
        case 13:
            return QStringLiteral("Calendar template assignments moved 1 day backwards");
        case 14:
            return QStringLiteral("Calendar template assignments moved 1 month forward");
        case 15:
            return QStringLiteral("Calendar template assignments moved 1 month Backwards");
        case 20:
            return f.model + QStringLiteral(" clock updated");
        case 21:
            return QStringLiteral("Schedule data downloaded from ") + f.model;
        case 22:
            return QStringLiteral("Schedule data uploaded to ") + f.model;
        default:
            return QString();
    }
}

QString ActivityLogLine(const QTime& time, const QString& text) {
    // AP makes hh a 12-hour clock, so 21:05:07 becomes 09:05:07 PM.
    return QStringLiteral("\u2022 ") + time.toString(QStringLiteral("hh:mm:ss AP")) +
           QStringLiteral(": ") + text + QStringLiteral("\r\n");
}

QString AppendActivityLine(const QString& log, const QString& line) {
    QString text = log;
    // Only one line is removed, and only when the sum passes the capacity; a sum of exactly 30000
    // keeps the log whole.
    if (text.size() + line.size() > kActivityLogCapacity) {
        // Cut just after the CR LF that ends the second-to-last line.
        const qsizetype lastEnd =
            text.endsWith(QStringLiteral("\r\n")) ? text.size() - 2 : text.size();
        // The search starts before the final CR LF, so it finds the one that ends the
        // second-to-last line. Example: log "a\r\nb\r\n" (6 chars) gives lastEnd 4; searching from
        // 3 finds 1, and left(3) keeps "a\r\n".
        const qsizetype cut = text.lastIndexOf(QStringLiteral("\r\n"), lastEnd - 1);
        // A log of a single line has no earlier CR LF, so it is emptied before the new line is
        // added.
        text = cut < 0 ? QString() : text.left(cut + 2);
    }
    return text + line;
}

}  // namespace evs
