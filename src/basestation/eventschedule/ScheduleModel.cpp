/*
 * Defines the schedule's in-memory tables, their defaults, and the text forms exchanged with the
 * device. Downloads pass a reply through Entries, which accepts only the exact comma-separated
 * shape; a parser then writes into a table the caller has already filled with defaults. Uploads
 * build the matching "NN-entries*" parameters from the same tables. Calendar tables are ordered by
 * day of a period, while the device uses a fixed 12 x 31 month-and-day grid, so CellOf maps
 * between the two in both directions.
 */
#include "basestation/eventschedule/ScheduleModel.h"

#include <QLocale>
#include <QTime>
#include <array>

#include "core/DateRoutines.h"
#include "core/TextRoutines.h"
#include "platform/DisplayLocale.h"

// Shared by the editors, which index record n at element n - 1.
std::vector<DailyTemplateEvent> gDailyTemplates;

namespace evs {

namespace {

// Template colours 1-11; the others take the list background.
constexpr std::array<int32_t, 11> kTemplateColors = {
    255, 33023, 49152, 16728128, 16744576, 16775168, 16711935, 32896, 16576, 12632319, 4210752};

const QDate kDayZero(1899, 12, 30);

bool AllDigits(const QString& s) {
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    // An empty string does not count as all digits.
    return !s.isEmpty();
}

// The value after its header split into exactly count entries of width
// digits; empty when the value has another form.
QStringList Entries(const QString& value, int header, int count, int width) {
    // Weekly example: a header of 5, 7 entries of width 2 and 6 commas must total 25 characters.
    if (value.size() != header + count * width + (count - 1)) return {};
    // The header characters are skipped unchecked.
    const QStringList parts = value.mid(header).split(QLatin1Char(','));
    if (parts.size() != count) return {};
    for (const QString& p : parts)
        if (p.size() != width || !AllDigits(p)) return {};
    return parts;
}

}  // namespace

QColor ColorFromValue(int32_t value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int32_t ValueFromColor(const QColor& color) {
    return int32_t(color.red() | (color.green() << 8) | (color.blue() << 16));
}

int32_t DefaultTemplateColor(int templateNo) {
    // Templates 1 to 11 get their own entry; 0 and 12 upward fall back to the list background.
    if (templateNo >= 1 && templateNo <= int(kTemplateColors.size()))
        return kTemplateColors[std::size_t(templateNo - 1)];
    return kListBackgroundColor;
}

DailyTable DefaultDailyTemplates() {
    DailyTable table(kDailyTemplateEventCount);
    for (int t = 1; t <= kDailyTemplates; ++t)
        for (int e = 1; e <= kDailyTemplateEvents; ++e) {
            DailyTemplateEvent& r = table[std::size_t(TemplateElement(t, e))];
            r.EventNo = int16_t(e);
            // Only event 1 carries the template description, "Template 07" for template 7.
            r.TemplateDescription.Set(e == 1 ? QStringLiteral("Template ") + ZeroPad(t, 2)
                                             : QString());
            r.SystemEventID = 0;
            r.EventDescription.Set(QString());
            r.Time = 0;
            r.Active = false;
            r.TemplateColor = DefaultTemplateColor(t);
            r.Reserved68.Set(QString());
        }
    return table;
}

WeeklyTable DefaultWeeklyAssignments() {
    WeeklyTable table(kWeeklyAssignmentCount);
    for (int n = 1; n <= kWeeklyAssignmentCount; ++n) {
        WeeklyAssignment& r = table[std::size_t(n - 1)];
        r.RecordNo = int16_t(n);
        r.WeekdayNo = int16_t(n);
        r.TemplateNo = 0;
        r.Reserved6.Set(QString());
    }
    return table;
}

CalendarTable DefaultCalendarAssignments(int year) {
    CalendarTable table(kCalendarAssignmentCount);
    const QDate start(year, 1, 1);
    // 365 or 366; elements from index days onward get kNoDate.
    const int days = int(start.daysTo(start.addYears(1)));
    for (int k = 0; k < kCalendarAssignmentCount; ++k) {
        CalendarAssignment& r = table[std::size_t(k)];
        r.DayNo = int16_t(k + 1);
        r.Date = k < days ? DateToRecordDate(start.addDays(k)) : kNoDate;
        r.TemplateNo = 0;
        r.Reserved12.Set(QString());
    }
    return table;
}

CalendarPeriod PeriodOfTable(const CalendarTable& table) {
    if (table.empty()) return {};
    return PeriodFrom(RecordDateToDate(table.front().Date));
}

QString TimeText(RecordDate time) {
    return TimeFromRecordDate(time).toString(QStringLiteral("hh:mm AP"));
}

RecordDate TimeFromText(const QString& text) {
    // "07:30 PM" and "7:30 PM" both parse; text that fits neither becomes midnight, and seconds
    // are dropped.
    QTime t = QTime::fromString(text.trimmed(), QStringLiteral("hh:mm AP"));
    if (!t.isValid()) t = QTime::fromString(text.trimmed(), QStringLiteral("h:mm AP"));
    if (!t.isValid()) t = QTime(0, 0);
    return TimeToRecordDate(QTime(t.hour(), t.minute()));
}

QString WeekdayName(int weekdayNo) {
    // Day number n counted from 30 December 1899: 1 = Sunday.
    return platform::DisplayLocale().dayName(kDayZero.addDays(weekdayNo).dayOfWeek(),
                                             QLocale::LongFormat);
}

int ActiveEventCount(const DailyTable& table, int templateNo) {
    int count = 0;
    for (int e = 1; e <= kDailyTemplateEvents; ++e) {
        const std::size_t i = std::size_t(TemplateElement(templateNo, e));
        // Elements past the table's end count as inactive instead of being read.
        if (i < table.size() && table[i].SystemEventID >= 1) ++count;
    }
    return count;
}

bool ParseTemplateReply(const QString& value, int templateNo, DailyTable& table) {
    // Each entry is HHMMIII: "0730012" is 07:30 with system event 12.
    const QStringList parts = Entries(value, 6, kDailyTemplateEvents, 7);
    if (parts.isEmpty() || templateNo < 1 || templateNo > kDailyTemplates ||
        table.size() < std::size_t(kDailyTemplateEventCount))
        return false;
    // All entries are checked before any is written, so a reply with one bad time leaves the table
    // unchanged.
    for (int e = 1; e <= kDailyTemplateEvents; ++e) {
        const QString& s = parts[e - 1];
        const int hour = s.left(2).toInt();
        const int minute = s.mid(2, 2).toInt();
        if (hour > 23 || minute > 59) return false;
    }
    for (int e = 1; e <= kDailyTemplateEvents; ++e) {
        const QString& s = parts[e - 1];
        DailyTemplateEvent& r = table[std::size_t(TemplateElement(templateNo, e))];
        r.EventNo = int16_t(e);
        r.Time = TimeToRecordDate(QTime(s.left(2).toInt(), s.mid(2, 2).toInt()));
        r.SystemEventID = int16_t(s.mid(4, 3).toInt());
        r.Active = r.SystemEventID >= 1;
    }
    return true;
}

bool ParseWeeklyReply(const QString& value, WeeklyTable& table) {
    const QStringList parts = Entries(value, 5, kWeeklyAssignmentCount, 2);
    if (parts.isEmpty() || table.size() < std::size_t(kWeeklyAssignmentCount)) return false;
    for (int n = 1; n <= kWeeklyAssignmentCount; ++n) {
        WeeklyAssignment& r = table[std::size_t(n - 1)];
        r.RecordNo = int16_t(n);
        r.WeekdayNo = int16_t(n);
        // A "03" entry gives template 3 for that weekday.
        r.TemplateNo = int16_t(parts[n - 1].toInt());
        r.Reserved6.Set(QString());
    }
    return true;
}

namespace {
// Cell index (0-371) of a day in the station's 12 x 31 grid.
int CellOf(const QDate& d) { return (d.month() - 1) * 31 + d.day() - 1; }
}  // namespace

bool ParseCalendarReply(const QString& value, CalendarTable& table) {
    const QStringList parts = Entries(value, 4, kCalendarAssignmentCount, 2);
    if (parts.isEmpty() || table.size() < std::size_t(kCalendarAssignmentCount)) return false;
    // The period comes from the table's first date, so the table must already hold its dates, as
    // DefaultCalendarAssignments gives them.
    const CalendarPeriod period = PeriodOfTable(table);
    for (int k = 0; k < period.days && k < kCalendarAssignmentCount; ++k)
        table[std::size_t(k)].TemplateNo = int16_t(parts[CellOf(period.DateOf(k))].toInt());
    return true;
}

QString TemplateEntry(const DailyTemplateEvent& event) {
    const QTime t = TimeFromRecordDate(event.Time);
    // 19:05 with system event 7 gives "1905007".
    return ZeroPad(t.hour(), 2) + ZeroPad(t.minute(), 2) +
           QStringLiteral("%1").arg(int(event.SystemEventID), 3, 10, QLatin1Char('0'));
}

QString TemplateParameter(const DailyTable& table, int templateNo) {
    QStringList entries;
    for (int e = 1; e <= kDailyTemplateEvents; ++e)
        entries << TemplateEntry(table[std::size_t(TemplateElement(templateNo, e))]);
    // Template 5 gives "05-", then its entries joined by commas, then a closing "*".
    return ZeroPad(templateNo, 2) + QLatin1Char('-') + entries.join(QLatin1Char(',')) +
           QLatin1Char('*');
}

QString WeeklyParameter(const WeeklyTable& table, int slot) {
    QStringList entries;
    for (int n = 0; n < kWeeklyAssignmentCount; ++n)
        entries << ZeroPad(std::size_t(n) < table.size() ? table[std::size_t(n)].TemplateNo : 0, 2);
    return QString::number(slot) + QLatin1Char('-') + entries.join(QLatin1Char(',')) +
           QLatin1Char('*');
}

QStringList CalendarCells(const CalendarTable& table) {
    QStringList cells(kCalendarAssignmentCount, QStringLiteral("00"));
    const CalendarPeriod period = PeriodOfTable(table);
    // Cells with no day in the period stay "00"; 1 March, for example, fills cell (3 - 1) x 31 + 0
    // = 62.
    for (int k = 0; k < period.days && std::size_t(k) < table.size(); ++k)
        cells[CellOf(period.DateOf(k))] = ZeroPad(table[std::size_t(k)].TemplateNo, 2);
    return cells;
}

QString CalendarParameter(const CalendarTable& table) {
    // The calendar parameter has no number before its "-", unlike the template and weekly ones.
    return QStringLiteral("-") + CalendarCells(table).join(QLatin1Char(',')) + QLatin1Char('*');
}

}  // namespace evs
