/*
 * Checks the events-schedule window's twelve-month calendar against calendar and weekly assignment
 * tables that are written before the window opens. WriteCalendar fills both tables through
 * WriteRecordTable. Each test then calls Open and drives the window through calendar clicks, date
 * pickers and command handlers. Marker finds a day's indicator label by its slot in the window's
 * period, and CentreInCell checks that the label lies over that day's cell. Results are read from
 * marker visibility, tool tips and colour properties, the activity log, the prompts gathered in
 * messages, mScheduleChanged and the stored table.
 */
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "basestation/eventschedule/CalendarOperations.h"
#include "basestation/eventschedule/ScheduleWindowFixture.h"
#include "basestation/eventschedule/TwelveMonthView.h"

class CalendarWindowTest : public ScheduleWindowTest {
  protected:
    // A calendar from start with template 5 on the first day and on
    // the 5 February, template 3 on 2 March; Monday holds template 5.
    void WriteCalendar(const QDate& start) {
        const evs::CalendarPeriod p = evs::PeriodFrom(start);
        std::vector<CalendarAssignment> c = evs::DefaultCalendarAssignments(start.year());
        // The period decides which of the 372 record slots carry a date. Slot k holds p.DateOf(k)
        // while k is below p.days and kNoDate after that, so a 365-day period leaves the last 7
        // slots without a date.
        for (int k = 0; k < 372; ++k)
            c[k].Date = k < p.days ? evs::DateToRecordDate(p.DateOf(k)) : kNoDate;
        // Slot 0 is the start day itself. The two extra days go through SlotOf, which gives a
        // negative slot for a day outside the period. With a start of 1 March 2026, 5 February is
        // skipped and 2 March lands in slot 1.
        c[0].TemplateNo = 5;
        // 5 February and 2 March of the start's year, where the period has them.
        for (const auto& [day, templateNo] :
             {std::pair{QDate(start.year(), 2, 5), 5}, std::pair{QDate(start.year(), 3, 2), 3}})
            if (const int k = p.SlotOf(day); k >= 0)
                c[std::size_t(k)].TemplateNo = int16_t(templateNo);
        // ASSERT_TRUE inside a void helper returns only from the helper, so the calling test keeps
        // running and a failed write shows up as later failures there.
        ASSERT_TRUE(WriteRecordTable(DefaultPath(TableKind::CalendarAssignment), c, QString()));
        std::vector<WeeklyAssignment> w = evs::DefaultWeeklyAssignments();
        // Index 1 is the row that the colour test later reads back from lvwWeekdays as
        // topLevelItem(1).
        w[1].TemplateNo = 5;
        ASSERT_TRUE(WriteRecordTable(DefaultPath(TableKind::WeeklyAssignment), w, QString()));
    }
    QLabel* Marker(KX_GEN_EventsSchedule& w, const QDate& d) {
        const int k = w.Period().SlotOf(d);
        // Gives null for a date outside the period, so callers must pass dates inside it.
        return k < 0 ? nullptr : w.pbxIndicatorNew[std::size_t(k)];
    }
    // The marker's centre lies in its day's cell.
    static bool CentreInCell(KX_GEN_EventsSchedule& w, QLabel* marker, const QDate& d) {
        // DateRect is in mvwCalendar's coordinates, while geometry() is relative to the marker's
        // parent. The cell is therefore moved into fraCalendarSchedule's coordinates before the
        // comparison, which means the test expects markers to be laid out on that frame.
        const QRect cell = w.mvwCalendar->DateRect(d);
        const QRect inFrame(w.mvwCalendar->mapTo(w.fraCalendarSchedule, cell.topLeft()),
                            cell.size());
        return inFrame.contains(marker->geometry().center());
    }
};

TEST_F(CalendarWindowTest, MarkersSitInTheirDaysWithTheirTemplate) {
    WriteCalendar(QDate(2023, 1, 1));  // a Sunday
    KX_GEN_EventsSchedule& w = Open();
    ASSERT_EQ(w.Period().start, QDate(2023, 1, 1));
    // 2023 is not a leap year, so a period from 1 January has one marker per day, 365 in all.
    ASSERT_EQ(w.pbxIndicatorNew.size(), 365u);
    // The dates cover both ends of the period and a Saturday followed by a Sunday. Weeks run
    // Sunday to Saturday, as the selected-week text in the next test shows, so these two days sit
    // at the end and start of neighbouring week rows.
    for (const QDate& d : {QDate(2023, 1, 1), QDate(2023, 1, 7), QDate(2023, 1, 8),
                           QDate(2023, 10, 1), QDate(2023, 12, 31)})
        EXPECT_TRUE(CentreInCell(w, Marker(w, d), d)) << d.toString().toStdString();
    QLabel* first = Marker(w, QDate(2023, 1, 1));
    EXPECT_FALSE(first->isHidden());
    EXPECT_EQ(first->toolTip(), "Assigned Template: 05");
    EXPECT_EQ(first->property("colour").value<QColor>(), evs::ColorFromValue(16744576));
    EXPECT_FALSE(first->mask().isEmpty());
    EXPECT_FALSE(Marker(w, QDate(2023, 3, 2))->isHidden());
    // 2 January 2023 has no template assigned, so its marker stays hidden.
    EXPECT_TRUE(Marker(w, QDate(2023, 1, 2))->isHidden());

    // Template 0 is never shown, and the caller hears so.
    bool status = true;
    // status starts as true so that the false written by the call is what the test observes.
    w.SetCalendarIndicatorStatus(QDate(2023, 1, 2), status);
    EXPECT_FALSE(status);
    EXPECT_TRUE(Marker(w, QDate(2023, 1, 2))->isHidden());
    status = true;
    // 2 January 2024 lies after the period's last day, so there is no slot for it. The call must
    // return without touching any marker.
    w.SetCalendarIndicatorStatus(QDate(2024, 1, 2), status);  // outside: nothing

    // A new colour of template 5 reaches its markers and weekday rows only.
    gDailyTemplates[evs::TemplateElement(5, 1)].TemplateColor = 0x0000FF;
    // Changing the colour in gDailyTemplates repaints nothing by itself;
    // UpdateTemplateAssignmentColor pushes it out and returns true here. The stored 0x0000FF is
    // expected back as QColor(255, 0, 0), so the value's low byte becomes the red channel.
    EXPECT_TRUE(w.UpdateTemplateAssignmentColor(5));
    EXPECT_EQ(first->property("colour").value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(Marker(w, QDate(2023, 2, 5))->property("colour").value<QColor>(), QColor(255, 0, 0));
    // 2 March holds template 3, so its marker keeps its earlier colour.
    EXPECT_EQ(Marker(w, QDate(2023, 3, 2))->property("colour").value<QColor>(),
              evs::ColorFromValue(49152));
    EXPECT_EQ(w.lvwWeekdays->topLevelItem(1)->foreground(2).color(), QColor(255, 0, 0));
}

TEST_F(CalendarWindowTest, SelectionOutsideThePeriodSnapsToItsEnds) {
    WriteCalendar(QDate(2026, 3, 1));
    KX_GEN_EventsSchedule& w = Open();
    w.show();
    w.mvwCalendar->ClickDate(QDate(2026, 5, 4), false);
    EXPECT_EQ(w.dtpSelectedFromDate->date(), QDate(2026, 5, 4));
    // 4 May 2026 is a Monday. The week text spans Sunday 5/3 to Saturday 5/9 in M/D/YY form.
    EXPECT_EQ(w.txtSelectedWeek->text(), "5/3/26 - 5/9/26");
    w.mvwCalendar->ClickDate(QDate(2026, 2, 20), false);
    // The period runs from 1 March 2026 to 28 February 2027. A click before it selects the first
    // day, and a click after it selects the last day.
    EXPECT_EQ(w.mvwCalendar->SelectedDate(), QDate(2026, 3, 1));
    w.mvwCalendar->ClickDate(QDate(2027, 3, 2), false);
    EXPECT_EQ(w.mvwCalendar->SelectedDate(), QDate(2027, 2, 28));
    // A range: the pickers follow.
    w.mvwCalendar->ClickDate(QDate(2026, 6, 1), false);
    // The true second argument extends the selection from the previous click instead of starting a
    // new one.
    w.mvwCalendar->ClickDate(QDate(2026, 6, 9), true);
    EXPECT_EQ(w.dtpSelectedFromDate->date(), QDate(2026, 6, 1));
    EXPECT_EQ(w.dtpSelectedToDate->date(), QDate(2026, 6, 9));
}

TEST_F(CalendarWindowTest, CommandsSetTheFlagLogAndMarkers) {
    WriteCalendar(QDate(2028, 1, 1));
    KX_GEN_EventsSchedule& w = Open();
    w.show();
    const QString cta = DefaultPath(TableKind::CalendarAssignment);

    // Apply template 01 (no active events: asked first) to 10-12 January.
    w.mvwCalendar->ClickDate(QDate(2028, 1, 10), false);
    w.mvwCalendar->ClickDate(QDate(2028, 1, 12), true);
    // Clearing first means the count below includes only the prompt raised by this command.
    messages.clear();
    Answer(msg::kResultYes);
    w.OnApplyToCalendar();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Selected template has no active events.\r\nAre you sure you want to apply this "
              "template ? ");
    EXPECT_TRUE(w.mScheduleChanged);
    // Log lines use M/D/YY dates and end in \r\n, so the newest entry is matched at the end of the
    // whole log.
    EXPECT_TRUE(w.ActivityLogText().endsWith(
        "Template 01 applied to calendar period 1/10/28 to 1/12/28\r\n"));
    EXPECT_FALSE(Marker(w, QDate(2028, 1, 11))->isHidden());

    // From after To: nothing changes, nothing is logged.
    w.mScheduleChanged = false;
    const QString log = w.ActivityLogText();
    w.dtpSelectedToDate->setDate(QDate(2028, 1, 5));
    w.dtpSelectedFromDate->setDate(QDate(2028, 1, 20));
    {
        // Re-setting To under a QSignalBlocker puts 1/5 back without running its change handler.
        // Whatever the From picker's handler did, the pickers end up with From after To.
        const QSignalBlocker block(w.dtpSelectedToDate);
        w.dtpSelectedToDate->setDate(QDate(2028, 1, 5));
    }
    Answer(msg::kResultYes);
    w.OnApplyToCalendar();
    EXPECT_FALSE(w.mScheduleChanged);
    EXPECT_EQ(w.ActivityLogText(), log);

    // Remove the month of 2 March: question with "MM/YYYY", entry 11.
    w.mvwCalendar->ClickDate(QDate(2028, 3, 15), false);
    messages.clear();
    Answer(msg::kResultYes);
    w.OnRemoveCalendar(1);
    ASSERT_GE(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Are you sure you want to remove template assignment for 03/2028 ?");
    EXPECT_TRUE(w.ActivityLogText().endsWith(
        "Template assignment removed from calendar month 03/2028\r\n"));
    EXPECT_TRUE(Marker(w, QDate(2028, 3, 2))->isHidden());
    std::vector<CalendarAssignment> c(372);
    ASSERT_TRUE(ReadRecordTable(cta, c));
    // 2028 is a leap year, so counting from 1 January, slot 60 is 1 March and slot 61 is 2 March.
    // WriteCalendar gave that day template 3, and the stored table must now hold 0 there.
    EXPECT_EQ(c[61].TemplateNo, 0);
    // The window must be enabled again once the command has finished.
    EXPECT_TRUE(w.isEnabled());

    // Copy past the end: refused with the message.
    w.mvwCalendar->ClickDate(QDate(2028, 1, 1), false);
    w.mvwCalendar->ClickDate(QDate(2028, 1, 3), true);
    // The selection covers three days, so a copy to 30 December 2028 would run to 1 January 2029,
    // past the period's last day.
    w.dtpCopyToDate->setDate(QDate(2028, 12, 30));
    messages.clear();
    w.OnCopyFrom();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "The target period of 12/30/28 to 1/1/29 exceeds the calendar end date  of "
              "12/31/28. If required, adjust the Schedule Start Month.");

    // The week of 1 January 2028 begins before the period.
    w.mvwCalendar->ClickDate(QDate(2028, 1, 1), false);
    messages.clear();
    // 1 January 2028 is a Saturday, so its Sunday-to-Saturday week begins on 26 December 2027,
    // before the period.
    w.OnDefaultWeek();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "The selected calendar week starts before 1/1/28. Please select a full week "
              "between 1/1/28 and 12/31/28.");

    // A day rotation changes what the station runs; a month rotation moves
    // the start and keeps the flag.
    w.mScheduleChanged = false;
    Answer(msg::kResultYes);
    w.OnRotation(0);
    EXPECT_TRUE(w.mScheduleChanged);
    EXPECT_TRUE(
        w.ActivityLogText().endsWith("Calendar template assignments moved 1 day forward\r\n"));
    // After a one-day move, the template 5 of 1 January sits on 2 January, whose marker was hidden
    // before.
    EXPECT_FALSE(Marker(w, QDate(2028, 1, 2))->isHidden());
    w.mScheduleChanged = false;
    Answer(msg::kResultYes);
    w.OnRotation(3);
    EXPECT_FALSE(w.mScheduleChanged);
    EXPECT_EQ(w.Period().start, QDate(2028, 2, 1));
    // The period now runs from 1 February 2028 to 31 January 2029. It includes 29 February 2028,
    // so it has 366 days and 366 markers.
    EXPECT_EQ(w.pbxIndicatorNew.size(), 366u);
    EXPECT_TRUE(
        w.ActivityLogText().endsWith("Calendar template assignments moved 1 month forward\r\n"));
    // The rotation leaves a backup of the calendar table, and its size is expected to be 366
    // records of 50 bytes each.
    EXPECT_EQ(FileBytes(evs::RotationBackupPath(cta)).size(), 366 * 50);
    EXPECT_TRUE(w.isEnabled());
}
