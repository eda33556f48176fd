/*
 * Tests of the events-schedule window against a fresh data folder, fixture files and a simulated
 * station. They cover the default schedule files and how the lists show them, the weekly slot and
 * device clock read at opening, and the activity log. They also cover Open and Save As, which copy
 * the three files of a set together. A stand-alone test checks the twelve-month view's range
 * selection and cell geometry, and a last test opens the window by name through the task-window
 * factory. ScheduleFilesTest adds a file-dialog responder that records every dialog it answers.
 */
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "basestation/eventschedule/EventScheduleWindows.h"
#include "basestation/eventschedule/ScheduleFileSet.h"
#include "basestation/eventschedule/ScheduleWindowFixture.h"
#include "basestation/eventschedule/TwelveMonthView.h"
#include "platform/TaskWindow.h"
#include "shell/TaskWindowFactory.h"

TEST_F(ScheduleWindowTest, FreshDataFolderBuildsTheDefaultSet) {
    KX_GEN_EventsSchedule& w = Open();
    // Sizes match the record counts read below: 9801 daily records at 100 bytes, 7 weekly at 50,
    // 372 calendar at 50.
    EXPECT_EQ(data::FileLength(DefaultPath(TableKind::DailyTemplate)), 980100);
    EXPECT_EQ(data::FileLength(DefaultPath(TableKind::WeeklyAssignment)), 350);
    EXPECT_EQ(data::FileLength(DefaultPath(TableKind::CalendarAssignment)), 18600);

    // 9801 is 99 templates by 99 events, addressed through TemplateElement(template, event).
    std::vector<DailyTemplateEvent> daily(9801);
    ASSERT_TRUE(ReadRecordTable(DefaultPath(TableKind::DailyTemplate), daily));
    EXPECT_EQ(daily[evs::TemplateElement(7, 1)].TemplateDescription.Trimmed(), "Template 07");
    EXPECT_EQ(daily[evs::TemplateElement(4, 1)].TemplateColor, 16728128);
    EXPECT_EQ(daily[evs::TemplateElement(4, 9)].EventNo, 9);
    std::vector<CalendarAssignment> calendar(372);
    ASSERT_TRUE(ReadRecordTable(DefaultPath(TableKind::CalendarAssignment), calendar));
    // 372 calendar slots are 12 months of 31; 2028 is a leap year, so index 365 is December 31 and
    // index 366 is the first unused slot.
    EXPECT_EQ(evs::RecordDateToDate(calendar[0].Date), QDate(2028, 1, 1));
    EXPECT_EQ(evs::RecordDateToDate(calendar[365].Date), QDate(2028, 12, 31));
    EXPECT_EQ(calendar[366].Date, kNoDate);
    std::vector<WeeklyAssignment> weekly(7);
    ASSERT_TRUE(ReadRecordTable(DefaultPath(TableKind::WeeklyAssignment), weekly));
    EXPECT_EQ(weekly[0].WeekdayNo, 1);
    EXPECT_EQ(weekly[6].RecordNo, 7);

    ASSERT_EQ(w.lvwScheduleTemplates->topLevelItemCount(), 99);
    QTreeWidgetItem* first = w.lvwScheduleTemplates->topLevelItem(0);
    EXPECT_EQ(first->text(0), "01");
    // The colour swatch column is drawn as bullets in the template's colour; template 12 (row 11)
    // shows spaces instead.
    EXPECT_EQ(first->text(1), QStringLiteral("\u2022\u2022\u2022"));
    EXPECT_EQ(first->foreground(1).color(), QColor(255, 0, 0));
    EXPECT_EQ(first->text(2), "Template 01");
    EXPECT_EQ(w.lvwScheduleTemplates->topLevelItem(11)->text(1), "   ");
    // Non-active events are listed at the start.
    EXPECT_EQ(w.lvwScheduleTemplateEvents->topLevelItemCount(), 99);
    EXPECT_EQ(w.lvwScheduleTemplateEvents->topLevelItem(0)->text(2), "No");
    EXPECT_EQ(w.lvwScheduleTemplateEvents->topLevelItem(0)->text(3), "12:00 AM");
    EXPECT_EQ(w.txtActiveEvetCount->text(), "0");
    ASSERT_EQ(w.lvwWeekdays->topLevelItemCount(), 7);
    EXPECT_EQ(w.lvwWeekdays->topLevelItem(0)->text(0), "Sunday");
    EXPECT_EQ(w.lvwWeekdays->topLevelItem(6)->text(0), "Saturday");
    // Row 0 is Sunday, so row 2 is Tuesday, which has no template assigned by default.
    EXPECT_EQ(w.lvwWeekdays->topLevelItem(2)->text(1), "None");
    EXPECT_FALSE(w.cmdClearWeekdayAssignment->isEnabled());

    EXPECT_EQ(w.txtFileName->text(), DefaultPath(TableKind::DailyTemplate));
    EXPECT_EQ(w.txtAssociatedFiles->text(), "Default.wta, Default.cta");
    // No station on the port: slot 1 without a command.
    EXPECT_EQ(w.cmbSlot->currentText(), "1");
    EXPECT_EQ(w.mActiveWeeklySlot, 1);
    EXPECT_EQ(w.txtDateTime->text(), "N/A");
    EXPECT_FALSE(w.mScheduleChanged);
    EXPECT_TRUE(w.ActivityLogText().contains(
        "Schedule files (Default.dte, Default.wta, Default.cta) loaded from " +
        QDir(KindFolder(TableKind::DailyTemplate)).path()));
    EXPECT_EQ(w.mvwCalendar->MinDate(), QDate(2028, 1, 1));
    EXPECT_EQ(w.mvwCalendar->MaxDate(), QDate(2028, 12, 31));
}

TEST_F(ScheduleWindowTest, FixtureFilesFillTheLists) {
    std::vector<DailyTemplateEvent> daily = evs::DefaultDailyTemplates();
    // Event 5 of template 1 becomes the only active event; it shows up as row 4 of the event list.
    DailyTemplateEvent& e5 = daily[evs::TemplateElement(1, 5)];
    e5.SystemEventID = 12;
    e5.Active = true;
    e5.Time = evs::TimeFromText("01:05 PM");
    e5.EventDescription.Set("Morning bell");
    // Giving template 1 the list background colour makes its swatch column show spaces, not
    // bullets.
    daily[evs::TemplateElement(1, 1)].TemplateColor = evs::kListBackgroundColor;
    ASSERT_TRUE(WriteRecordTable(DefaultPath(TableKind::DailyTemplate), daily, QString()));
    std::vector<WeeklyAssignment> weekly = evs::DefaultWeeklyAssignments();
    // Index 2 is Tuesday; template 4's colour is the value the default set gives it, so that is
    // the colour expected on Tuesday's row.
    weekly[2].TemplateNo = 4;
    ASSERT_TRUE(WriteRecordTable(DefaultPath(TableKind::WeeklyAssignment), weekly, QString()));

    KX_GEN_EventsSchedule& w = Open();
    EXPECT_EQ(w.lvwScheduleTemplates->topLevelItem(0)->text(1), "   ");
    QTreeWidgetItem* row = w.lvwScheduleTemplateEvents->topLevelItem(4);
    EXPECT_EQ(row->text(0), "05");
    EXPECT_EQ(row->text(1), "Morning bell");
    EXPECT_EQ(row->text(2), "Yes");
    EXPECT_EQ(row->foreground(2).color(), QColor(192, 0, 0));
    EXPECT_EQ(row->text(3), "01:05 PM");
    // The system event ID 12 is shown zero-padded to three digits.
    EXPECT_EQ(row->text(4), "012");
    EXPECT_EQ(w.txtActiveEvetCount->text(), "1");
    QTreeWidgetItem* tuesday = w.lvwWeekdays->topLevelItem(2);
    EXPECT_EQ(tuesday->text(1), "04");
    EXPECT_EQ(tuesday->foreground(2).color(), evs::ColorFromValue(16728128));

    // Non-active switch: only the active event.
    w.cmdNonActive->click();
    EXPECT_EQ(w.cmdNonActive->text(), "Show Non Acti&ve");
    ASSERT_EQ(w.lvwScheduleTemplateEvents->topLevelItemCount(), 1);
    EXPECT_EQ(w.lvwScheduleTemplateEvents->topLevelItem(0)->text(0), "05");
    w.cmdNonActive->click();
    EXPECT_EQ(w.lvwScheduleTemplateEvents->topLevelItemCount(), 99);

    // Details switch: weights 7.5 / 0, then 3 / 4.5.
    EXPECT_EQ(w.mEventColumnWeights, (std::vector<double>{1.75, 8.25, 2.5, 7.5, 0}));
    EXPECT_EQ(w.lvwScheduleTemplateEvents->columnWidth(4), 0);
    w.cmdDetails->click();
    EXPECT_EQ(w.cmdDetails->text(), "Hide Deta&ils");
    EXPECT_EQ(w.mEventColumnWeights, (std::vector<double>{1.75, 8.25, 2.5, 3, 4.5}));
    EXPECT_GT(w.lvwScheduleTemplateEvents->columnWidth(4), 0);
    EXPECT_EQ(w.lvwScheduleTemplateEvents->topLevelItemCount(), 99);

    // Column clicks flip the order whatever column was clicked before.
    w.OnEventColumnClick(3);
    // Only event 5 is at 01:05 PM and all other events are at 12:00 AM, so a time sort puts a
    // 12:00 AM row first.
    EXPECT_EQ(w.lvwScheduleTemplateEvents->topLevelItem(0)->text(3), "12:00 AM");
    w.OnEventColumnClick(0);
    EXPECT_EQ(w.lvwScheduleTemplateEvents->topLevelItem(0)->text(0), "01");
    w.OnEventColumnClick(0);
    // A second click on the same column reverses it, putting event 99 first.
    EXPECT_EQ(w.lvwScheduleTemplateEvents->topLevelItem(0)->text(0), "99");
}

TEST_F(ScheduleWindowTest, ActiveSlotAtOpening) {
    devsim::EventScheduleDevice& s = AddStation();
    struct Case {
        std::optional<std::string> reply;
        bool silentQuery;
        Mode activate;
        const char* shown;
        int slot;
        // A reply of 3 is shown as is with no PA1 sent. Replies of 0, 5 or no reply fall back to
        // slot 1 through a single PA1. When PA1 is refused, the combo is left blank, the slot is 0
        // and two PA1 lines appear.
        int paLines;  // a refused "PA1" is sent again once
    } cases[] = {
        {"3", false, Mode::Answer, "3", 3, 0}, {"0", false, Mode::Answer, "1", 1, 1},
        {"5", false, Mode::Answer, "1", 1, 1}, {std::nullopt, true, Mode::Answer, "1", 1, 1},
        {"0", false, Mode::Refuse, "", 0, 2},
    };
    for (const Case& c : cases) {
        // The station starts each case on slot 2 and the saved slot is cleared, so a slot of 1 can
        // only come from the PA1 the window sent.
        s.SetActiveSlot(2);
        s.SetSlotReply(c.reply);
        s.SetSlotQuerySilent(c.silentQuery);
        s.SetActivateMode(c.activate);
        // Each case counts only its own transcript lines.
        sim->ClearTranscript();
        gSettings.ActiveWeeklySlot = 0;
        KX_GEN_EventsSchedule& w = Open();
        EXPECT_EQ(w.cmbSlot->currentText(), c.shown) << c.shown;
        EXPECT_EQ(w.mActiveWeeklySlot, c.slot);
        EXPECT_EQ(Count("PA1"), c.paLines) << c.shown;
        EXPECT_TRUE(w.isEnabled());
        if (c.paLines == 1) {
            EXPECT_EQ(s.ActiveSlot(), 1);
            EXPECT_EQ(gSettings.ActiveWeeklySlot, 1);
        }
    }
}

TEST_F(ScheduleWindowTest, DeviceClockShownAtOpening) {
    devsim::EventScheduleDevice& s = AddStation();
    s.SetClock("130509121026", 5);
    EXPECT_EQ(Open().txtDateTime->text(), "Thursday, 12/10/26 01:05:09 PM");
    // Each of these clock modes leaves the clock text at N/A; Open replaces the window from the
    // earlier call.
    for (Mode mode : {Mode::Refuse, Mode::Short, Mode::Silent}) {
        s.SetClockMode(mode);
        EXPECT_EQ(Open().txtDateTime->text(), "N/A");
    }
}

TEST_F(ScheduleWindowTest, ActivityLogLineAndClear) {
    KX_GEN_EventsSchedule& w = Open();
    w.OnClear();
    EXPECT_TRUE(w.txtActivityLog->toPlainText().isEmpty());
    // The clock is set again just before the entry, so its timestamp is known.
    SetClockForTests(QDateTime(QDate(2028, 3, 15), QTime(9, 5, 7)).toUTC());
    w.AddActivityLogEntry(21);
    // The log text keeps the trailing "\r\n" of each entry, while the text box shows it without
    // the final line break.
    EXPECT_EQ(w.ActivityLogText(),
              QStringLiteral("\u2022 09:05:07 AM: Schedule data downloaded from KR6235\r\n"));
    EXPECT_EQ(w.txtActivityLog->toPlainText(),
              QStringLiteral("\u2022 09:05:07 AM: Schedule data downloaded from KR6235"));
}

// ---- Open and Save As ----------------------------------------------------------

class ScheduleFilesTest : public ScheduleWindowTest {
  protected:
    void Choose(const QString& path) {
        // Each dialog is recorded with its save flag, its filters joined by "|" and its initial
        // folder; it always answers with the chosen path.
        SetDatabaseFileDialogResponder([this, path](bool save, const DatabaseFileDialog& d) {
            QStringList filters;
            for (const FileDialogFilter& f : d.Filter) filters << f.description + "|" + f.pattern;
            dialogs.push_back({save, filters.join('|'), d.InitDir});
            return std::optional<QString>(path);
        });
    }
    struct Dialog {
        bool save;
        QString filter, initDir;
    };
    std::vector<Dialog> dialogs;
};

TEST_F(ScheduleFilesTest, SaveAsCopiesTheSetAndSwitchesToIt) {
    KX_GEN_EventsSchedule& w = Open();
    const QString folder = KindFolder(TableKind::DailyTemplate);
    const QString week = folder + "/Week.dte";
    Choose(week);
    messages.clear();
    w.OnSaveAs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(dialogs[0].save);
    EXPECT_EQ(dialogs[0].filter, "Events Schedule Primary File (*.dte)|*.dte");
    EXPECT_EQ(dialogs[0].initDir, folder);
    EXPECT_TRUE(messages.empty());
    // Save As copies all three files of the set, giving the companions the new base name.
    EXPECT_EQ(FileBytes(week), FileBytes(DefaultPath(TableKind::DailyTemplate)));
    EXPECT_EQ(FileBytes(folder + "/Week.wta"), FileBytes(DefaultPath(TableKind::WeeklyAssignment)));
    EXPECT_EQ(FileBytes(folder + "/Week.cta"),
              FileBytes(DefaultPath(TableKind::CalendarAssignment)));
    EXPECT_EQ(w.txtFileName->text(), week);
    EXPECT_EQ(w.txtAssociatedFiles->text(), "Week.wta, Week.cta");
    // After Save As the initial folder has no trailing slash; after the Open below it has one.
    EXPECT_EQ(dlgDBPath().InitDir, folder);
    LoadSettings();
    EXPECT_EQ(gSettings.DailyTemplateFile.Trimmed(), week);
    EXPECT_EQ(gSettings.WeeklyAssignmentFile.Trimmed(), folder + "/Week.wta");
    EXPECT_EQ(gSettings.CalendarAssignmentFile.Trimmed(), folder + "/Week.cta");

    // Open the default set again: reloaded, entry 1 in the log.
    Choose(DefaultPath(TableKind::DailyTemplate));
    // Log entries end in "\r\n", so counting them counts entries; the Open adds exactly one.
    const int lines = int(w.ActivityLogText().count("\r\n"));
    w.OnOpen();
    EXPECT_FALSE(dialogs.back().save);
    EXPECT_EQ(w.txtFileName->text(), DefaultPath(TableKind::DailyTemplate));
    EXPECT_EQ(gSettings.WeeklyAssignmentFile.Trimmed(), DefaultPath(TableKind::WeeklyAssignment));
    EXPECT_EQ(dlgDBPath().InitDir, folder + "/");
    EXPECT_EQ(int(w.ActivityLogText().count("\r\n")), lines + 1);
    EXPECT_TRUE(w.ActivityLogText().endsWith(" loaded from " + folder + "\r\n"));
    EXPECT_EQ(w.lvwScheduleTemplates->topLevelItemCount(), 99);
}

TEST_F(ScheduleFilesTest, SaveAsRefusals) {
    KX_GEN_EventsSchedule& w = Open();
    const QString folder = KindFolder(TableKind::DailyTemplate);
    const QByteArray settings = FileBytes(SettingsFilePath());
    struct Case {
        QString path;
        QString message;  // start of the one message shown
    } cases[] = {
        {DefaultPath(TableKind::DailyTemplate), "Save As file name can not be the same"},
        {folder + "/./Default.dte", "Save As file name can not be the same"},
        {folder + "/Week.DTE", "Selected file extension (.DTE) is not allowed."},
        {folder + "/Week", "Selected file extension ("},
    };
    for (const Case& c : cases) {
        Choose(c.path);
        messages.clear();
        w.OnSaveAs();
        ASSERT_EQ(messages.size(), 1u) << c.path.toStdString();
        EXPECT_TRUE(messages[0].text.startsWith(c.message)) << messages[0].text.toStdString();
        // No refusal may rewrite the settings file or switch the window to another set.
        EXPECT_EQ(FileBytes(SettingsFilePath()), settings);
        EXPECT_EQ(w.txtFileName->text(), DefaultPath(TableKind::DailyTemplate));
    }
    EXPECT_FALSE(data::FileExists(folder + "/Week.wta"));

    // An existing name: asked once; No copies nothing.
    ASSERT_TRUE(data::ReplaceFile(folder + "/Old.dte", "old", QString()).Ok());
    Choose(folder + "/Old.dte");
    messages.clear();
    Answer(msg::kResultNo);
    w.OnSaveAs();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].buttons, msg::kYesNo);
    EXPECT_TRUE(messages[0].text.endsWith(
        " already exist.\r\nAre you sure you want to overwrite the displayed schedule associated "
        "files ?"));
    EXPECT_EQ(FileBytes(folder + "/Old.dte"), "old");
    messages.clear();
    Answer(msg::kResultYes);
    w.OnSaveAs();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(data::FileLength(folder + "/Old.dte"), 980100);
}

TEST_F(ScheduleFilesTest, SaveAsWithAMissingCompanionSwitchesNothing) {
    KX_GEN_EventsSchedule& w = Open();
    const QString folder = KindFolder(TableKind::DailyTemplate);
    // With the weekly companion gone, Save As shows one message and creates none of the new files.
    ASSERT_TRUE(data::RemoveFile(DefaultPath(TableKind::WeeklyAssignment)).Ok());
    const QByteArray settings = FileBytes(SettingsFilePath());
    Choose(folder + "/Week.dte");
    messages.clear();
    w.OnSaveAs();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Please confirm the file "));
    EXPECT_FALSE(data::FileExists(folder + "/Week.dte"));
    EXPECT_EQ(w.txtFileName->text(), DefaultPath(TableKind::DailyTemplate));
    EXPECT_EQ(gSettings.DailyTemplateFile.Trimmed(), DefaultPath(TableKind::DailyTemplate));
    EXPECT_EQ(FileBytes(SettingsFilePath()), settings);
}

TEST_F(ScheduleFilesTest, AssociatedFilesText) {
    EXPECT_EQ(evs::GetAssociatedFilesText(QString()), "");
    // A primary file that does not exist gives empty text; an existing one gives the companion
    // names even though Week.wta and Week.cta were never created.
    EXPECT_EQ(evs::GetAssociatedFilesText(Folder() + "/None.dte"), "");
    ASSERT_TRUE(data::ReplaceFile(Folder() + "/Week.dte", "x", QString()).Ok());
    EXPECT_EQ(evs::GetAssociatedFilesText(Folder() + "/Week.dte"), "Week.wta, Week.cta");
}

// ---- the month view --------------------------------------------------------------

TEST(TwelveMonthViewTest, RangeSelectionLimitsAndRefusal) {
    TwelveMonthView view(3, 4);
    view.resize(700, 430);
    view.SetFirstMonth(QDate(2026, 1, 1));
    view.SetDateRange(QDate(2026, 1, 1), QDate(2026, 12, 31));
    view.SetMaxSelectionDays(10);
    view.ClickDate(QDate(2026, 3, 3), false);
    EXPECT_EQ(view.SelectedDate(), QDate(2026, 3, 3));
    // The maximum is 10 days, so a range from March 3 toward March 20 stops at March 12, and the
    // anchor date stays March 3.
    view.ClickDate(QDate(2026, 3, 20), true);
    EXPECT_EQ(view.SelectionStart(), QDate(2026, 3, 3));
    EXPECT_EQ(view.SelectionEnd(), QDate(2026, 3, 12));
    EXPECT_EQ(view.SelectedDate(), QDate(2026, 3, 3));
    // Extending before the anchor makes it the end: February 27 to March 3.
    view.ClickDate(QDate(2026, 2, 27), true);
    EXPECT_EQ(view.SelectionStart(), QDate(2026, 2, 27));
    EXPECT_EQ(view.SelectionEnd(), QDate(2026, 3, 3));

    // A handler that sets cancel refuses the click, so date and range keep their earlier values.
    view.selectionChanging = [](const QDate&, const QDate&, bool& cancel) { cancel = true; };
    view.ClickDate(QDate(2026, 7, 1), false);
    EXPECT_EQ(view.SelectedDate(), QDate(2026, 3, 3));
    EXPECT_EQ(view.SelectionStart(), QDate(2026, 2, 27));

    // Cells: weeks from Sunday; a point in a cell gives its date back.
    for (const QDate& d : {QDate(2026, 1, 1), QDate(2026, 3, 1), QDate(2026, 12, 31)}) {
        const QRect r = view.DateRect(d);
        ASSERT_FALSE(r.isNull());
        EXPECT_EQ(view.DateAt(r.center()), d);
    }
    const QRect sunday = view.DateRect(QDate(2026, 3, 1));  // a Sunday
    const QRect saturday = view.DateRect(QDate(2026, 3, 7));
    EXPECT_EQ(sunday.top(), saturday.top());
    EXPECT_LT(sunday.left(), saturday.left());
    EXPECT_EQ(view.DateRect(QDate(2026, 3, 8)).left(), sunday.left());
    // A date past the range set above has no cell and gives a null rectangle.
    EXPECT_TRUE(view.DateRect(QDate(2027, 1, 1)).isNull());
}

TEST_F(ScheduleWindowTest, OpenedByNameWithItsOpener) {
    RegisterEventScheduleWindows();
    QWidget opener;
    opener.show();
    TaskWindowContext context;
    context.loadingForm = &opener;
    QPointer<QWidget> window = CreateTaskWindow("KX_GEN_EventsSchedule", context);
    auto* schedule = qobject_cast<KX_GEN_EventsSchedule*>(window.data());
    ASSERT_NE(schedule, nullptr);
    EXPECT_EQ(schedule->mLoadingForm, &opener);
    // Showing the window disables its opener until it closes.
    platform::ShowTaskWindow(window, &opener);
    EXPECT_FALSE(opener.isEnabled());
    // Loaded as it was shown.
    EXPECT_EQ(schedule->lvwScheduleTemplates->topLevelItemCount(), 99);
    EXPECT_TRUE(schedule->ActivityLogText().contains("Schedule files (Default.dte"));
    window->close();
    // Closing schedules a deferred delete; processing DeferredDelete events runs it, which
    // re-enables the opener and clears the QPointer.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(opener.isEnabled());
    EXPECT_TRUE(window.isNull());
}
