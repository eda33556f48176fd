/*
 * Checks the schedule model with no window or device involved. It covers the default tables, the
 * conversions between record dates and QDate, the twelve-month calendar period and its slots, and
 * the text lines exchanged with the station for templates, weekly assignments and calendar
 * assignments. It also checks activity log lines and the cap on the log's length. The fixture sets
 * the default locale to US English before each test, so 12-hour times have one fixed form.
 * TemplateValue and CalendarValue build well-formed station replies, which the parse tests then
 * cut short or alter.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <QTime>
#include <cmath>

#include "basestation/eventschedule/ActivityLog.h"
#include "basestation/eventschedule/ScheduleModel.h"

using namespace evs;

namespace {

class ScheduleModel : public ::testing::Test {
  protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

// A "?DSE" value: header and 99 entries, entry e given, the rest "0000000".
QString TemplateValue(int t, const std::map<int, QString>& entries) {
    // The reply is "DSE", the two-digit template number and a dash, followed by 99 seven-character
    // entries joined by commas; for example t = 3 gives "DSE03-...".
    QStringList parts;
    for (int e = 1; e <= 99; ++e)
        parts << (entries.count(e) ? entries.at(e) : QStringLiteral("0000000"));
    return QStringLiteral("DSE%1-").arg(t, 2, 10, QLatin1Char('0')) + parts.join(',');
}

// There are 372 two-digit cells, 12 months of 31 each, so every month has a cell for days 1 to 31,
// including days the month lacks.
QString CalendarValue(const std::map<int, int>& cells) {
    QStringList parts;
    for (int c = 0; c < 372; ++c)
        parts << QStringLiteral("%1").arg(cells.count(c) ? cells.at(c) : 0, 2, 10,
                                          QLatin1Char('0'));
    return QStringLiteral("CDS-") + parts.join(',');
}

}  // namespace

TEST_F(ScheduleModel, DefaultsNameTheFirstEventAndColourEveryEvent) {
    const DailyTable t = DefaultDailyTemplates();
    // 99 templates of 99 events each make 9801 elements.
    ASSERT_EQ(t.size(), 9801u);
    // Only each template's first event carries the template's name.
    EXPECT_EQ(t[0].TemplateDescription.Trimmed(), "Template 01");
    EXPECT_EQ(t[TemplateElement(99, 1)].TemplateDescription.Trimmed(), "Template 99");
    EXPECT_TRUE(t[TemplateElement(5, 2)].TemplateDescription.IsBlank());
    // Every event of a template carries the colour, not only the first.
    EXPECT_EQ(t[TemplateElement(2, 50)].TemplateColor, 33023);
    EXPECT_EQ(t[TemplateElement(11, 1)].TemplateColor, 4210752);
    EXPECT_EQ(t[TemplateElement(12, 1)].TemplateColor, kListBackgroundColor);
    // EventNo is the 1-based event number within its template.
    EXPECT_EQ(t[TemplateElement(3, 7)].EventNo, 7);
    EXPECT_EQ(TimeText(t[0].Time), "12:00 AM");
    EXPECT_FALSE(bool(t[0].Active));

    const CalendarTable leap = DefaultCalendarAssignments(2028);
    // In the leap year 2028, slots 0 to 365 hold 1 January to 31 December.
    EXPECT_EQ(RecordDateToDate(leap[0].Date), QDate(2028, 1, 1));
    EXPECT_EQ(RecordDateToDate(leap[365].Date), QDate(2028, 12, 31));
    // Slots past the year's last day hold kNoDate; DayNo numbers the 372 slots from 1.
    EXPECT_EQ(leap[366].Date, kNoDate);
    EXPECT_EQ(leap[371].DayNo, 372);
    // 2026 has 365 days, so slot 365 is already past the end of the year.
    EXPECT_EQ(DefaultCalendarAssignments(2026)[365].Date, kNoDate);
}

// A damaged calendar file (0xFF bytes read as NaN, or a huge value) gives
// no date, not an undefined cast.
TEST_F(ScheduleModel, DatesNoCalendarCanHoldGiveNoDate) {
    // Each value is not a number or lies outside any date QDate can hold, so the conversion must
    // return an invalid date instead of casting.
    for (const double value : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, -1e300, 1e7})
        EXPECT_FALSE(RecordDateToDate(value).isValid()) << value;
    // Record dates count days from 30 December 1899, so 2.0 is 1 January 1900.
    EXPECT_EQ(RecordDateToDate(2.0), QDate(1900, 1, 1));
    // The fraction, here 0.75, is a time of day and is dropped.
    EXPECT_EQ(RecordDateToDate(46028.75), QDate(2026, 1, 6));
    EXPECT_EQ(DateToRecordDate(QDate(2026, 1, 6)), 46028.0);
}

TEST_F(ScheduleModel, PeriodOfTwelveMonths) {
    struct Case {
        QDate start, end;
        int days;
    } cases[] = {{QDate(2026, 1, 1), QDate(2026, 12, 31), 365},
                 {QDate(2027, 3, 1), QDate(2028, 2, 29), 366},
                 {QDate(2028, 2, 1), QDate(2029, 1, 31), 366}};
    for (const Case& c : cases) {
        // A period runs from its start to the day before the same date a year later; 1 March 2027
        // to 29 February 2028 includes a leap day, giving 366 days.
        const CalendarPeriod p = PeriodFrom(c.start);
        EXPECT_EQ(p.end, c.end);
        EXPECT_EQ(p.days, c.days);
        // SlotOf gives the 0-based day within the period, and -1 for days outside it.
        EXPECT_EQ(p.SlotOf(c.start), 0);
        EXPECT_EQ(p.SlotOf(c.end), c.days - 1);
        EXPECT_EQ(p.SlotOf(c.end.addDays(1)), -1);
        EXPECT_EQ(p.SlotOf(c.start.addDays(-1)), -1);
    }
    // 10 December 2026 is a Thursday, so its week runs from Sunday 6 to Saturday 12; a Sunday is
    // its own week start.
    EXPECT_EQ(WeekSunday(QDate(2026, 12, 10)), QDate(2026, 12, 6));
    EXPECT_EQ(WeekSaturday(QDate(2026, 12, 10)), QDate(2026, 12, 12));
    EXPECT_EQ(WeekSunday(QDate(2026, 12, 6)), QDate(2026, 12, 6));
}

TEST_F(ScheduleModel, TemplateReplyEntries) {
    DailyTable t = DefaultDailyTemplates();
    // Entry "1305012" reads as time 13:05 and ID 012, and it is active; entry 2, "0000000", is
    // time 0 and ID 0, and it is inactive.
    ASSERT_TRUE(ParseTemplateReply(TemplateValue(3, {{1, "1305012"}, {2, "0000000"}}), 3, t));
    const DailyTemplateEvent& e1 = t[TemplateElement(3, 1)];
    EXPECT_EQ(TimeText(e1.Time), "01:05 PM");
    EXPECT_EQ(e1.SystemEventID, 12);
    EXPECT_TRUE(bool(e1.Active));
    EXPECT_EQ(TimeText(t[TemplateElement(3, 2)].Time), "12:00 AM");
    EXPECT_FALSE(bool(t[TemplateElement(3, 2)].Active));
    // The names and colours stay.
    EXPECT_EQ(e1.TemplateDescription.Trimmed(), "Template 03");
    // TemplateEntry rebuilds the same seven characters from the element.
    EXPECT_EQ(TemplateEntry(e1), "1305012");

    // Refusals and short or foreign replies change nothing.
    const DailyTable before = t;
    // The cases are a refusal, an empty reply, a reply one character short, and a full reply whose
    // entry 5 has hour 25.
    for (const QString& bad : {QStringLiteral("?99"), QString(), TemplateValue(3, {}).chopped(1),
                               TemplateValue(3, {{5, "2505001"}})}) {
        EXPECT_FALSE(ParseTemplateReply(bad, 3, t)) << bad.left(20).toStdString();
        // Comparing encoded records checks every field of the entry, not only its time and ID.
        EXPECT_EQ(EncodeRecord(t[TemplateElement(3, 5)]),
                  EncodeRecord(before[TemplateElement(3, 5)]));
    }
}

TEST_F(ScheduleModel, WeeklyReplyAndLine) {
    WeeklyTable w = DefaultWeeklyAssignments();
    // The reply is "WDS", the slot number, a dash, then seven two-digit template numbers with
    // Sunday first.
    ASSERT_TRUE(ParseWeeklyReply(QStringLiteral("WDS1-05,00,00,00,00,00,07"), w));
    EXPECT_EQ(w[0].TemplateNo, 5);
    EXPECT_EQ(w[6].TemplateNo, 7);
    EXPECT_EQ(w[3].TemplateNo, 0);
    EXPECT_FALSE(ParseWeeklyReply(QStringLiteral("WDS1-05,00,00,00,00,00"), w));
    w[6].TemplateNo = 0;
    // The slot-2 line is the slot number, a dash, seven templates and a closing "*"; Sunday still
    // holds 5 from the parse above.
    EXPECT_EQ(WeeklyParameter(w, 2), "2-05,00,00,00,00,00,00*");
}

TEST_F(ScheduleModel, TemplateLineIsTheWholeTemplate) {
    DailyTable t = DefaultDailyTemplates();
    DailyTemplateEvent& e = t[TemplateElement(7, 3)];
    e.Time = TimeFromText(QStringLiteral("11:30 PM"));
    e.SystemEventID = 7;
    const QString line = TemplateParameter(t, 7);
    // "07-" is 3 characters, plus 99 entries of 7 characters, 98 commas and the closing "*": 3 +
    // 693 + 98 + 1 = 795.
    EXPECT_EQ(line.size(), 795);  // "PDSE" makes 799
    // Event 3 at 23:30 with ID 7 encodes as "2330007"; the entries that were not set read
    // "0000000".
    EXPECT_TRUE(line.startsWith("07-0000000,0000000,2330007,"));
    EXPECT_TRUE(line.endsWith("0000000*"));
}

TEST_F(ScheduleModel, CalendarCellsByMonthAndDay) {
    struct Case {
        QDate start;
        QDate day;         // given template 9
        int cell;          // its cell (0-based)
        QList<int> empty;  // cells that stay "00"
    } cases[] = {
        {QDate(2028, 1, 1), QDate(2028, 2, 29), 59, {60, 61, 3 * 31 + 30}},
        {QDate(2026, 1, 1), QDate(2026, 3, 1), 62, {59, 60, 61}},
        // A period from 1 February: January of the next year lands in the
        // January cells, nothing is dropped.
        {QDate(2027, 2, 1), QDate(2028, 1, 15), 14, {59, 60, 61}},
    };
    // Cells are placed by month and day as (month - 1) * 31 + day - 1, not by slot: 29 February is
    // 31 + 28 = 59, 1 March is 62, and 15 January is 14.
    for (const Case& c : cases) {
        CalendarTable table = DefaultCalendarAssignments(c.start.year());
        const CalendarPeriod p = PeriodFrom(c.start);
        // Every day of the period gets its date and template 1; slots past the period's days get
        // no date and template 0.
        for (int k = 0; k < 372; ++k) {
            table[k].Date = k < p.days ? DateToRecordDate(p.DateOf(k)) : kNoDate;
            table[k].TemplateNo = k < p.days ? 1 : 0;
        }
        table[p.SlotOf(c.day)].TemplateNo = 9;
        const QStringList cells = CalendarCells(table);
        EXPECT_EQ(cells[c.cell], "09") << c.start.toString().toStdString();
        for (int e : c.empty) EXPECT_EQ(cells[e], "00") << e;
        // Every day except the one given template 9 reads "01", p.days - 1 cells in all, so each
        // day of the period lands in its own cell.
        EXPECT_EQ(cells.count("01"), p.days - 1);
        // "-" plus 372 two-character cells, 371 commas and "*" gives 1 + 744 + 371 + 1 = 1117.
        EXPECT_EQ(CalendarParameter(table).size(), 1117);  // "PCDS" makes 1121
    }
}

TEST_F(ScheduleModel, CalendarReplySkipsDaysAMonthLacks) {
    for (int year : {2026, 2028}) {
        CalendarTable table = DefaultCalendarAssignments(year);
        // Cell 59 is 29 February, 62 is 1 March, and 371 is 31 December.
        ASSERT_TRUE(ParseCalendarReply(CalendarValue({{59, 4}, {62, 5}, {371, 6}}), table));
        // PeriodOfTable rebuilds the period from the dates held in the table.
        const CalendarPeriod p = PeriodOfTable(table);
        const int march1 = p.SlotOf(QDate(year, 3, 1));
        EXPECT_EQ(table[march1].TemplateNo, 5);
        EXPECT_EQ(table[p.SlotOf(QDate(year, 12, 31))].TemplateNo, 6);
        if (year == 2028) {
            EXPECT_EQ(table[p.SlotOf(QDate(2028, 2, 29))].TemplateNo, 4);
        } else {
            // In 2026, cell 59 names a day that February lacks, so its template 4 is dropped and
            // the slot for 28 February keeps 0.
            EXPECT_EQ(table[march1 - 1].TemplateNo, 0);  // 28 February
        }
    }
    CalendarTable table = DefaultCalendarAssignments(2026);
    EXPECT_FALSE(ParseCalendarReply(QStringLiteral("?99"), table));
}

TEST_F(ScheduleModel, ActivityLogLinesAndCapacity) {
    // A line is a bullet, a space, the time in 12-hour form, a colon and a space, then the text
    // and CR LF.
    EXPECT_EQ(ActivityLogLine(QTime(9, 5, 7), "Text"),
              QStringLiteral("\u2022 09:05:07 AM: Text\r\n"));
    // mid(2, 11) skips the bullet and the space.
    EXPECT_EQ(ActivityLogLine(QTime(21, 5, 7), "T").mid(2, 11), "09:05:07 PM");

    // 29990 characters in the log: a 40-character entry replaces the last line.
    const QString first = QString(14993, 'a') + "\r\n";
    const QString last = QString(14993, 'b') + "\r\n";
    const QString log = first + last;
    ASSERT_EQ(log.size(), 29990);
    const QString entry = QString(38, 'c') + "\r\n";
    // 29990 + 40 does not fit, so the last line is dropped and the entry takes its place.
    EXPECT_EQ(AppendActivityLine(log, entry), first + entry);
    // 14995 + 40 fits, so the entry is simply appended.
    EXPECT_EQ(AppendActivityLine(first, entry), first + entry);  // fits
    // A log with no line break has no line to drop, so the entry replaces the whole log.
    EXPECT_EQ(AppendActivityLine(QString(29999, 'x'), entry), entry);

    ActivityFacts f;
    f.templateText = "05";
    f.weekdayText = "Tuesday";
    f.viewDate = QDate(2026, 3, 4);
    f.model = "KR6235";
    // The entry number chooses the sentence, and the facts fill it in; number 16 gives empty text.
    EXPECT_EQ(ActivityEntryText(2, f), "Template 05 applied to Tuesday");
    EXPECT_EQ(ActivityEntryText(11, f), "Template assignment removed from calendar month 03/2026");
    EXPECT_EQ(ActivityEntryText(22, f), "Schedule data uploaded to KR6235");
    EXPECT_EQ(ActivityEntryText(15, f), "Calendar template assignments moved 1 month Backwards");
    EXPECT_EQ(ActivityEntryText(16, f), "");
}
