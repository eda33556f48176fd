// The calendar tone schedule window on its file: the blank year it creates,
// the day selection, the period and its markers, the list switches, Open and
// Save As.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "CalendarToneFixture.h"

namespace {

// Fixture whose two helpers read the day markers (pbxIndicator) back out of the open window for
// the checks below.
class CalendarToneWindowTest : public CalendarToneTest {
  protected:
    // The marker lies inside its day's cell of the month view.
    static bool InCell(KX_GEN_ToneScheduleCalendar* w, const QDate& d) {
        // A null marker, where At finds nothing for the date, makes the result false through the
        // && at the end.
        QLabel* marker = w->pbxIndicator.At(d);
        const QRect cell = w->mvwCalendar->DateRect(d);
        // DateRect is in the month view's own coordinates, so its top-left is mapped into
        // pbxDetails and the marker geometry is compared against the cell there.
        const QRect inPanel(w->mvwCalendar->mapTo(w->pbxDetails, cell.topLeft()), cell.size());
        return marker && inPanel.contains(marker->geometry());
    }
    static std::vector<QDate> Marked(KX_GEN_ToneScheduleCalendar* w) {
        std::vector<QDate> days;
        const evs::CalendarPeriod p = w->pbxIndicator.Period();
        // Walks the period's day indices 0 to days-1, so the dates come back in period order and
        // can be compared with sorted vectors.
        for (int k = 0; k < p.days; ++k)
            if (!w->pbxIndicator[std::size_t(k)]->isHidden()) days.push_back(p.DateOf(k));
        return days;
    }
};

}  // namespace

// A blank year means 100 inactive events a day, numbered 001 to 100, each at 12:00 AM with no
// marker shown.
TEST_F(CalendarToneWindowTest, WithoutAFileABlankYearIsCreatedWithoutWakingTheDevice) {
    devsim::DeviceSimulator& sim = Station("KR6285");
    KX_GEN_ToneScheduleCalendar* w = Open();
    EXPECT_EQ(data::FileLength(ToneFile()), 3720000);
    EXPECT_EQ(Wakes(sim), 1u);  // the clock's wake only
    // The only command sent is the one from the clock's wake, so building and writing the blank
    // year adds no device traffic.
    EXPECT_EQ(Commands(sim), std::vector<std::string>{"QT"});
    EXPECT_EQ(w->Period().start, QDate(2028, 1, 1));
    EXPECT_EQ(w->mvwCalendar->MaxDate(), QDate(2028, 12, 31));
    EXPECT_EQ(w->LoadedDay(), QDate(2028, 1, 1));
    EXPECT_EQ(w->dtpSelectedFromDate->date(), QDate(2028, 1, 1));
    EXPECT_EQ(w->dtpCopyToDate->minimumDate(), QDate(2028, 1, 1));
    EXPECT_EQ(w->dtpCopyToDate->maximumDate(), QDate(2028, 12, 31));
    ASSERT_EQ(w->lvwMessages->topLevelItemCount(), 100);
    QStringList numbers;
    for (int e = 1; e <= 100; ++e) numbers << QStringLiteral("%1").arg(e, 3, 10, QLatin1Char('0'));
    EXPECT_EQ(Column(w->lvwMessages, 0), numbers);
    EXPECT_EQ(Column(w->lvwMessages, 2), QStringList(100, "No"));
    EXPECT_EQ(Column(w->lvwMessages, 3), QStringList(100, "12:00 AM"));
    EXPECT_EQ(Column(w->lvwMessages, 4), QStringList(100, "000"));
    EXPECT_EQ(w->txtActiveEvetCount->text(), "0");
    EXPECT_EQ(w->lblActiveEvetCount->text(), "Active Events Count for 01/01/2028:");
    // 1 January 2028 is a Saturday, so its Sunday-to-Saturday week starts on 26 December 2027.
    EXPECT_EQ(w->txtSelectedWeek->text(), "12/26/27 - 1/1/28");
    EXPECT_EQ(w->txtFileName->text(), ToneFile());
    EXPECT_FALSE(w->txtDateTime->text().isEmpty());
    EXPECT_NE(w->txtDateTime->text(), "N/A");
    EXPECT_FALSE(w->mScheduleChanged);
    EXPECT_TRUE(Marked(w).empty());
    // Day indices start at 0, so 366 is one past the last day of this 366-day period, and its
    // records carry no date.
    EXPECT_EQ(Record(ToneFile(), 366, 1).Day, kNoDate);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(gCommPort->PortOpen());
    // The opener stays disabled while the window is open, and closing the window enables it again.
    EXPECT_FALSE(opener->isEnabled());
    w->close();
    EXPECT_TRUE(opener->isEnabled());
}

TEST_F(CalendarToneWindowTest, DaySelectionShowsTheLastDayOfTheRange) {
    const evs::CalendarPeriod p = evs::PeriodFrom(QDate(2028, 1, 1));
    cal::CalendarToneTable t = Schedule(p.start);
    Activate(t, p, QDate(2028, 1, 14), 3);
    WriteTone(t);
    KX_GEN_ToneScheduleCalendar* w = Open();

    // The day already shown: refused, nothing reloaded.
    Activate(t, p, QDate(2028, 1, 1), 1);
    WriteTone(t);
    // The file now has event 1 active on 1 January, but the shown day is not reloaded, so the
    // count still reads 0 from the first load.
    w->mvwCalendar->ClickDate(QDate(2028, 1, 1), false);
    EXPECT_EQ(w->txtActiveEvetCount->text(), "0");

    w->mvwCalendar->ClickDate(QDate(2028, 1, 10), false);
    // The extended click selects 10 to 14 January and the list loads the last day, the 14th, where
    // event 3 is active; that Friday's week runs from Sunday 1/9 to Saturday 1/15.
    w->mvwCalendar->ClickDate(QDate(2028, 1, 14), true);
    EXPECT_EQ(w->LoadedDay(), QDate(2028, 1, 14));
    EXPECT_EQ(w->lblActiveEvetCount->text(), "Active Events Count for 01/14/2028:");
    EXPECT_EQ(w->txtActiveEvetCount->text(), "1");
    EXPECT_EQ(w->dtpSelectedFromDate->date(), QDate(2028, 1, 10));
    EXPECT_EQ(w->dtpSelectedToDate->date(), QDate(2028, 1, 14));
    EXPECT_EQ(w->txtSelectedWeek->text(), "1/9/28 - 1/15/28");

    // A range that ends on the shown day keeps its list.
    w->mvwCalendar->ClickDate(QDate(2028, 1, 14), false);
    // The range 11 to 14 January ends on the day already shown, so only the selection start moves
    // and no reload happens.
    w->mvwCalendar->ClickDate(QDate(2028, 1, 11), true);
    EXPECT_EQ(w->mvwCalendar->SelectionStart(), QDate(2028, 1, 11));
    EXPECT_EQ(w->dtpSelectedFromDate->date(), QDate(2028, 1, 11));
    EXPECT_EQ(w->LoadedDay(), QDate(2028, 1, 14));

    // The pickers choose the range without loading a day.
    w->dtpSelectedToDate->setDate(QDate(2028, 1, 20));
    EXPECT_EQ(w->mvwCalendar->SelectionEnd(), QDate(2028, 1, 20));
    EXPECT_EQ(w->LoadedDay(), QDate(2028, 1, 14));
    // Not while the window is disabled.
    w->setEnabled(false);
    // 3 March would be a new day to load, but the click is ignored while the window is disabled.
    w->mvwCalendar->ClickDate(QDate(2028, 3, 3), false);
    EXPECT_EQ(w->LoadedDay(), QDate(2028, 1, 14));
    w->setEnabled(true);
}

TEST_F(CalendarToneWindowTest, PeriodAndMarkers) {
    // A period from 1 January 2012: 366 days; a day whose only active event
    // is number 100 is marked, one whose events are all inactive is not.
    evs::CalendarPeriod p = evs::PeriodFrom(QDate(2012, 1, 1));
    cal::CalendarToneTable t = Schedule(p.start);
    for (const QDate& d : {QDate(2012, 1, 1), QDate(2012, 2, 29), QDate(2012, 12, 31)})
        Activate(t, p, d, 2);
    Activate(t, p, QDate(2012, 7, 4), 100);
    WriteTone(t);
    KX_GEN_ToneScheduleCalendar* w = Open();
    EXPECT_EQ(w->mvwCalendar->MaxDate(), QDate(2012, 12, 31));
    ASSERT_EQ(w->pbxIndicator.size(), 366u);
    EXPECT_EQ(Marked(w), (std::vector<QDate>{QDate(2012, 1, 1), QDate(2012, 2, 29),
                                             QDate(2012, 7, 4), QDate(2012, 12, 31)}));
    // Each of the 366 markers, shown or hidden, has to sit inside its own day's cell.
    for (int k = 0; k < p.days; ++k) ASSERT_TRUE(InCell(w, p.DateOf(k))) << k;
    EXPECT_EQ(w->pbxIndicator[0]->palette().color(QPalette::Window), QColor(255, 128, 0));

    // 1 January 1900 and 1 January 2013 both lie outside the period, so these calls change nothing
    // and four markers remain.
    w->SetIndicatorStatus(QDate(1900, 1, 1), true);
    w->SetIndicatorStatus(QDate(2013, 1, 1), true);
    EXPECT_EQ(Marked(w).size(), 4u);
    // SetIndicatorStatus sets markers without reading the file: clearing 31 December and setting 3
    // March leaves 1/1, 2/29, 3/3 and 7/4 in period order.
    w->SetIndicatorStatus(QDate(2012, 12, 31), false);
    w->SetIndicatorStatus(QDate(2012, 3, 3), true);
    EXPECT_EQ(Marked(w), (std::vector<QDate>{QDate(2012, 1, 1), QDate(2012, 2, 29),
                                             QDate(2012, 3, 3), QDate(2012, 7, 4)}));
    w->close();

    // From 1 March 2011 the period ends on 29 February 2012.
    p = evs::PeriodFrom(QDate(2011, 3, 1));
    t = Schedule(p.start);
    Activate(t, p, QDate(2012, 2, 29), 1);
    WriteTone(t);
    w = Open();
    EXPECT_EQ(w->mvwCalendar->MaxDate(), QDate(2012, 2, 29));
    EXPECT_EQ(w->pbxIndicator.size(), 366u);
    EXPECT_EQ(Marked(w), std::vector<QDate>{QDate(2012, 2, 29)});
    EXPECT_TRUE(InCell(w, QDate(2012, 2, 29)));
    EXPECT_TRUE(InCell(w, QDate(2011, 5, 1)));  // a month that starts on a Sunday

    // The markers never create a file that went away.
    QFile::remove(ToneFile());
    w->RefreshDayMarkers();
    EXPECT_FALSE(data::FileExists(ToneFile()));
    EXPECT_TRUE(Marked(w).empty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(CalendarToneWindowTest, DetailsAndNonActiveSwitches) {
    const evs::CalendarPeriod p = evs::PeriodFrom(QDate(2028, 1, 1));
    cal::CalendarToneTable t = Schedule(p.start);
    Activate(t, p, p.start, 4);
    Activate(t, p, p.start, 9);
    WriteTone(t);
    KX_GEN_ToneScheduleCalendar* w = Open();
    // Column 4 has width 0 until Show Details widens it, while column 11 stays at 0 either way.
    EXPECT_EQ(w->lvwMessages->columnWidth(4), 0);
    w->cmdDetails->click();
    EXPECT_EQ(w->cmdDetails->text(), "Hide Deta&ils");
    EXPECT_GT(w->lvwMessages->columnWidth(4), 0);
    EXPECT_EQ(w->lvwMessages->columnWidth(11), 0);
    w->cmdDetails->click();
    EXPECT_EQ(w->cmdDetails->text(), "Show Deta&ils");
    EXPECT_EQ(w->lvwMessages->columnWidth(4), 0);

    // Hiding inactive events leaves only 004 and 009, and the button text then names the action
    // that would bring the others back.
    w->cmdNonActive->click();
    EXPECT_EQ(w->cmdNonActive->text(), "Show Non Acti&ve");
    EXPECT_EQ(Column(w->lvwMessages, 0), QStringList({"004", "009"}));
    EXPECT_EQ(w->txtActiveEvetCount->text(), "2");
    // Descending after a column click; the next load keeps the order.
    emit w->lvwMessages->header()->sectionClicked(0);
    EXPECT_EQ(Column(w->lvwMessages, 0), QStringList({"009", "004"}));
    w->mvwCalendar->ClickDate(QDate(2028, 1, 2), false);
    EXPECT_EQ(w->lvwMessages->topLevelItemCount(), 0);
    EXPECT_EQ(w->txtActiveEvetCount->text(), "0");
    // Edit on an empty list opens nothing.
    w->cmdEdit->click();
    EXPECT_TRUE(w->isEnabled());
    w->cmdNonActive->click();
    EXPECT_EQ(w->cmdNonActive->text(), "Hide Non Acti&ve");
    // Showing inactive events again lists all 100 rows, still in descending order, so event 100
    // comes first.
    EXPECT_EQ(w->lvwMessages->topLevelItemCount(), 100);
    EXPECT_EQ(w->lvwMessages->topLevelItem(0)->text(0), "100");
}

TEST_F(CalendarToneWindowTest, OpenTakesOnlyAFileThatNamesAStart) {
    KX_GEN_ToneScheduleCalendar* w = Open();
    const QString current = ToneFile();
    const QString foreign = Folder() + "/Foreign.tgc";
    // The foreign file holds 1000 zero bytes and names no period start, so Open has to reject it.
    ASSERT_TRUE(data::ReplaceFile(foreign, QByteArray(1000, '\0'), QString()).Ok());
    const QString other = Folder() + "/Other.tgc";
    const evs::CalendarPeriod p = evs::PeriodFrom(QDate(2011, 3, 1));
    cal::CalendarToneTable t = Schedule(p.start);
    Activate(t, p, QDate(2011, 3, 2), 1);
    WriteTone(t, other);

    QString chosen = foreign;
    SetDatabaseFileDialogResponder([&](bool save, const DatabaseFileDialog& d) {
        EXPECT_FALSE(save);
        EXPECT_EQ(d.Filter.size(), 1);
        EXPECT_EQ(d.Filter[0].description, "Calendar Tone & Bell Schedule (*.tgc)");
        EXPECT_EQ(d.Filter[0].pattern, "*.tgc");
        return std::optional<QString>(chosen);
    });
    // The rejection shows the record error and leaves the current file, the name field and the
    // period as they were; the foreign file's bytes stay unchanged.
    w->cmdOpen->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Error reading database record.");
    EXPECT_EQ(ToneFile(), current);
    EXPECT_EQ(w->txtFileName->text(), current);
    EXPECT_EQ(w->Period().start, QDate(2028, 1, 1));
    EXPECT_EQ(ToneFileBytes(foreign), QByteArray(1000, '\0'));

    chosen = other;
    messages.clear();
    // A valid file becomes the current one, and its period start, first loaded day and single
    // marked day, 2 March 2011, all come from it.
    w->cmdOpen->click();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(ToneFile(), other);
    EXPECT_EQ(w->txtFileName->text(), other);
    EXPECT_EQ(w->Period().start, QDate(2011, 3, 1));
    EXPECT_EQ(w->LoadedDay(), QDate(2011, 3, 1));
    EXPECT_EQ(Marked(w), std::vector<QDate>{QDate(2011, 3, 2)});
}

TEST_F(CalendarToneWindowTest, SaveAsCopiesTheFileUnderANewName) {
    KX_GEN_ToneScheduleCalendar* w = Open();
    const QString current = ToneFile();
    const QByteArray bytes = ToneFileBytes(current);
    QString chosen = current;
    SetDatabaseFileDialogResponder([&](bool save, const DatabaseFileDialog&) {
        EXPECT_TRUE(save);
        return std::optional<QString>(chosen);
    });
    // A name equal to the current file is refused before anything is written.
    w->cmdSaveAs->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Save As file name can not be the same as current file name. Please select a "
              "different file name.");

    // An existing other file is overwritten only after a Yes.
    chosen = Folder() + "/Copy.tgc";
    ASSERT_TRUE(data::ReplaceFile(chosen, "old", QString()).Ok());
    messages.clear();
    // With no answer queued, the overwrite question leaves the old contents in place; after a Yes,
    // the next click copies the current bytes and makes the copy the current file.
    w->cmdSaveAs->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, chosen + " already exist. Are you sure you want to overwrite it?");
    EXPECT_EQ(ToneFileBytes(chosen), "old");
    Answer(msg::kResultYes);
    w->cmdSaveAs->click();
    EXPECT_EQ(ToneFileBytes(chosen), bytes);
    EXPECT_EQ(ToneFile(), chosen);
    EXPECT_EQ(w->txtFileName->text(), chosen);

    // The wrong extension is refused with its message.
    chosen = Folder() + "/Copy.tgw";
    messages.clear();
    // A .tgw name is refused with its message, and no file is created.
    w->cmdSaveAs->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Selected file extension (.tgw) is not allowed."));
    EXPECT_FALSE(data::FileExists(chosen));
}
