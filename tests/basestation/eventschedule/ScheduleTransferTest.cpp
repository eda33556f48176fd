/*
 * Runs the schedule window's upload, download, active-slot, clock and close paths against a
 * simulated station reached over the serial link. After AddStation, station and sim give access to
 * that station; Lines and Count read the transcript of sent lines, and each test empties it with
 * ClearTranscript just before the action it measures. An upload sends "!FS", 99 "PDSE" template
 * lines and "!FD", then "PWDS", "PCDS" and a closing "!FD". A download writes the default file set
 * and keeps the replaced files as backups whose names end in "0". Refusals, missing files, fault
 * hooks and killed runs check that a failure leaves files, settings and flags as they were.
 */
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <cstdlib>

#include "basestation/eventschedule/ScheduleDevice.h"
#include "basestation/eventschedule/ScheduleFileSet.h"
#include "basestation/eventschedule/ScheduleWindowFixture.h"
#include "data/FileSet.h"
#include "data/KilledRun.h"
#include "devsim/CalendarSchedule.h"
#include "serial/LinkSession.h"
#include "serial/PortStateGuard.h"
#include "support/FolderFiles.h"

// Fixture adding a known schedule and a check that the station holds it.
class ScheduleTransferTest : public ScheduleWindowTest {
  protected:
    // A schedule in the default files: template 3 event 2 at 11:30 PM with
    // ID 7, Sunday template 5, calendar 29 February template 4.
    void WriteSchedule() {
        // The schedule goes into the default set so the window opens on it.
        std::vector<DailyTemplateEvent> daily = evs::DefaultDailyTemplates();
        DailyTemplateEvent& e = daily[evs::TemplateElement(3, 2)];
        e.Time = evs::TimeFromText("11:30 PM");
        e.SystemEventID = 7;
        e.Active = true;
        ASSERT_TRUE(WriteRecordTable(DefaultPath(TableKind::DailyTemplate), daily, QString()));
        std::vector<WeeklyAssignment> weekly = evs::DefaultWeeklyAssignments();
        weekly[0].TemplateNo = 5;
        ASSERT_TRUE(WriteRecordTable(DefaultPath(TableKind::WeeklyAssignment), weekly, QString()));
        std::vector<CalendarAssignment> calendar = evs::DefaultCalendarAssignments(2028);
        // Element 59 of the 2028 calendar is 29 February: 31 January days plus 28 February days
        // come before it.
        calendar[59].TemplateNo = 4;
        calendar[0].TemplateNo = 1;
        ASSERT_TRUE(
            WriteRecordTable(DefaultPath(TableKind::CalendarAssignment), calendar, QString()));
    }
    // The station keeps weekly templates by slot and day, with day 1 as Sunday, and calendar cells
    // by month and day.
    void ExpectStationHoldsSchedule() {
        EXPECT_EQ(station->TemplateEntry(3, 2), "2330007");
        EXPECT_EQ(station->TemplateEntry(3, 1), "0000000");
        EXPECT_EQ(station->WeeklyTemplate(1, 1), 5);
        EXPECT_EQ(station->WeeklyTemplate(1, 2), 0);
        EXPECT_EQ(station->CalendarCell(2, 29), 4);
        EXPECT_EQ(station->CalendarCell(1, 1), 1);
    }
    // Cuts each sent line to its command word: four characters for lines starting with "P", so
    // "PDSE03-..." gives "PDSE", and three for all others, such as "!FS"; empty lines are skipped.
    std::vector<std::string> Words() const {
        std::vector<std::string> words;
        for (const std::string& l : Lines())
            if (!l.empty()) words.push_back(l.substr(0, l[0] == 'P' ? 4 : 3));
        return words;
    }
};

TEST_F(ScheduleTransferTest, UploadEndToEnd) {
    WriteSchedule();
    AddStation();
    KX_GEN_EventsSchedule& w = Open();
    // Marking the schedule as changed lets the test prove that a successful upload clears the
    // flag.
    w.mScheduleChanged = true;
    sim->ClearTranscript();
    messages.clear();
    // Yes answers the question about replacing the station's slot 1 schedule.
    Answer(msg::kResultYes);
    w.OnUpload();
    ExpectStationHoldsSchedule();
    std::vector<std::string> words;
    // Keeps only the upload's own words by dropping every query (lines starting with "?") and
    // lines starting with W, Z, C, K or F.
    for (const std::string& word : Words())
        if (word != "?VM" && word != "?V " && word != "?S" && word[0] != '?' && word[0] != 'W' &&
            word[0] != 'Z' && word[0] != 'C' && word[0] != 'K' && word[0] != 'F')
            words.push_back(word);
    // The template lines go between "!FS" and the first "!FD"; the weekly and calendar lines
    // follow, and a second "!FD" ends the transfer.
    std::vector<std::string> expected = {"!FS"};
    for (int t = 0; t < 99; ++t) expected.push_back("PDSE");
    for (const char* word : {"!FD", "PWDS", "PCDS", "!FD"}) expected.push_back(word);
    EXPECT_EQ(words, expected);
    // Sunday's template 5 is the first of the seven slot-1 entries.
    EXPECT_EQ(Count("PWDS1-05,00,00,00,00,00,00*"), 1);
    EXPECT_EQ(w.lblInfo->text(), "Done !");
    EXPECT_FALSE(w.mScheduleChanged);
    EXPECT_TRUE(w.ActivityLogText().endsWith("Schedule data uploaded to KR6235\r\n"));
    ASSERT_GE(messages.size(), 1u);
    EXPECT_TRUE(messages.back().text.startsWith(
        "The displayed schedule associated files will replace the existing weekly (slot 1)"));
    EXPECT_TRUE(w.isEnabled());
}

TEST_F(ScheduleTransferTest, UploadStopsWhereAcknowledgementsStop) {
    WriteSchedule();
    AddStation();
    KX_GEN_EventsSchedule& w = Open();
    w.mScheduleChanged = true;
    // The station stops acknowledging at template 40's line.
    station->StopAcknowledgingTemplatesAt(40);
    sim->ClearTranscript();
    messages.clear();
    EXPECT_FALSE(w.UploadEventsSchedule());
    EXPECT_EQ(Count("!FS"), 1);
    // With no acknowledgement, the line is sent once more after a bare CR, and then the upload
    // stops before template 41.
    EXPECT_EQ(Count("PDSE40"), 2);  // sent again once after a bare CR
    EXPECT_EQ(Count("PDSE41"), 0);
    EXPECT_EQ(Count("PWDS"), 0);
    EXPECT_EQ(Count("PCDS"), 0);
    // Even a failed upload sends exactly one "!FD", as the last line.
    EXPECT_EQ(Count("!FD"), 1);
    EXPECT_EQ(Lines().back(), "!FD");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Communication cannot be established. "));
    EXPECT_EQ(w.lblInfo->text(), "Canceled !");
    // A failed upload leaves mScheduleChanged set, so the schedule still counts as not uploaded.
    EXPECT_TRUE(w.mScheduleChanged);
}

TEST_F(ScheduleTransferTest, UploadWithAMissingWeeklyFile) {
    WriteSchedule();
    AddStation();
    KX_GEN_EventsSchedule& w = Open();
    // The weekly file is removed after Open, so the templates can still be uploaded but the weekly
    // line cannot.
    ASSERT_TRUE(data::RemoveFile(DefaultPath(TableKind::WeeklyAssignment)).Ok());
    sim->ClearTranscript();
    messages.clear();
    EXPECT_FALSE(w.UploadEventsSchedule());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "File could not be found and could not be uploaded to KR6235. ");
    // All 99 template lines are still sent; the missing file stops the weekly line.
    EXPECT_EQ(Count("PDSE"), 99);
    EXPECT_EQ(Count("PWDS"), 0);
    // Both "!FD" lines are still sent, the second one last.
    EXPECT_EQ(Count("!FD"), 2);
    EXPECT_EQ(Lines().back(), "!FD");
}

TEST_F(ScheduleTransferTest, UploadToASilentDeviceSendsNothing) {
    AddStation();
    KX_GEN_EventsSchedule& w = Open();
    // A silent station never answers, so the upload sends no content lines; only empty lines may
    // appear in the transcript.
    sim->SetSilent(true);
    sim->ClearTranscript();
    messages.clear();
    EXPECT_FALSE(w.UploadEventsSchedule());
    for (const std::string& l : Lines()) EXPECT_TRUE(l.empty()) << l;
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Communication cannot be established. "));
}

TEST_F(ScheduleTransferTest, DownloadReplacesTheDefaultSet) {
    WriteSchedule();
    // The old bytes are kept to compare with the backups after the download.
    const QByteArray oldDaily = FileBytes(DefaultPath(TableKind::DailyTemplate));
    const QByteArray oldWeekly = FileBytes(DefaultPath(TableKind::WeeklyAssignment));
    const QByteArray oldCalendar = FileBytes(DefaultPath(TableKind::CalendarAssignment));
    AddStation();
    // The station holds template 1 event 1 at 13:05 with ID 12, slot 1 Sunday template 5 and
    // Saturday template 7, and template 9 on 29 February.
    station->SetTemplateEntry(1, 1, "1305012");
    station->SetWeeklyTemplate(1, 1, 5);
    station->SetWeeklyTemplate(1, 7, 7);
    station->SetCalendarCell(2, 29, 9);
    KX_GEN_EventsSchedule& w = Open();
    // Work on another set first: the download returns to the default set.
    const QString week = KindFolder(TableKind::DailyTemplate) + "/Week.dte";
    ASSERT_TRUE(evs::CopyFileSet(evs::CurrentSchedulePaths(), evs::FileSetOf(week)));
    evs::SetCurrentFileSet(evs::FileSetOf(week));
    w.mScheduleChanged = true;
    messages.clear();
    Answer(msg::kResultYes);
    w.OnDownload();
    // Only one message is expected: the question answered Yes; any error would add another.
    ASSERT_EQ(messages.size(), 1u) << messages.back().text.toStdString();
    EXPECT_TRUE(messages[0].text.startsWith("Default weekly and calendar associated files"));

    std::vector<DailyTemplateEvent> daily(9801);
    ASSERT_TRUE(ReadRecordTable(DefaultPath(TableKind::DailyTemplate), daily));
    EXPECT_EQ(evs::TimeText(daily[0].Time), "01:05 PM");
    EXPECT_EQ(daily[0].SystemEventID, 12);
    EXPECT_TRUE(bool(daily[0].Active));
    // The download replaces times and IDs, but the template names stay the defaults.
    EXPECT_EQ(daily[0].TemplateDescription.Trimmed(), "Template 01");
    std::vector<WeeklyAssignment> weekly(7);
    ASSERT_TRUE(ReadRecordTable(DefaultPath(TableKind::WeeklyAssignment), weekly));
    EXPECT_EQ(weekly[0].TemplateNo, 5);
    EXPECT_EQ(weekly[6].TemplateNo, 7);
    std::vector<CalendarAssignment> calendar(372);
    ASSERT_TRUE(ReadRecordTable(DefaultPath(TableKind::CalendarAssignment), calendar));
    EXPECT_EQ(calendar[59].TemplateNo, 9);
    // Element 59 carries 29 February 2028 along with its template.
    EXPECT_EQ(evs::RecordDateToDate(calendar[59].Date), QDate(2028, 2, 29));

    // Each file's old bytes go to a backup named with "0" appended.
    EXPECT_EQ(FileBytes(DefaultPath(TableKind::DailyTemplate) + "0"), oldDaily);
    EXPECT_EQ(FileBytes(DefaultPath(TableKind::WeeklyAssignment) + "0"), oldWeekly);
    EXPECT_EQ(FileBytes(DefaultPath(TableKind::CalendarAssignment) + "0"), oldCalendar);
    // Reloading the settings from disk shows that the default set's paths were saved, not only set
    // in memory.
    LoadSettings();
    EXPECT_EQ(gSettings.DailyTemplateFile.Trimmed(), DefaultPath(TableKind::DailyTemplate));
    EXPECT_EQ(gSettings.CalendarAssignmentFile.Trimmed(),
              DefaultPath(TableKind::CalendarAssignment));
    EXPECT_EQ(w.txtFileName->text(), DefaultPath(TableKind::DailyTemplate));
    EXPECT_TRUE(w.ActivityLogText().contains("Schedule data downloaded from KR6235\r\n"));
    // The last log line reports the files loaded from the folder after the download.
    EXPECT_TRUE(w.ActivityLogText().endsWith(" loaded from " +
                                             KindFolder(TableKind::DailyTemplate) + "\r\n"));
    // The files now match the station, so nothing is left to upload.
    EXPECT_FALSE(w.mScheduleChanged);
    EXPECT_EQ(w.lvwScheduleTemplateEvents->topLevelItem(0)->text(3), "01:05 PM");

    // A second download keeps the first download's files as the backups.
    const QByteArray firstDaily = FileBytes(DefaultPath(TableKind::DailyTemplate));
    station->SetTemplateEntry(1, 1, "0600001");
    messages.clear();
    Answer(msg::kResultYes);
    w.OnDownload();
    // The backup is replaced on every download, so it now holds the first download's file rather
    // than the original.
    EXPECT_EQ(FileBytes(DefaultPath(TableKind::DailyTemplate) + "0"), firstDaily);
    EXPECT_NE(FileBytes(DefaultPath(TableKind::DailyTemplate)), firstDaily);
}

// The Download and Upload buttons as a user presses them, against the
// station as orbek-devsim plays it: the schedule comes into the default
// files and goes back into an emptied station, with no message but the
// questions.
TEST_F(ScheduleTransferTest, DownloadAndUploadButtonsRoundTheSchedule) {
    // No schedule files are written here; the station alone holds the schedule.
    AddStation();
    station->SetTemplateEntry(3, 2, "2330007");
    station->SetWeeklyTemplate(1, 1, 5);
    station->SetCalendarCell(2, 29, 4);
    station->SetCalendarCell(12, 31, 9);
    KX_GEN_EventsSchedule& w = Open();
    w.show();
    messages.clear();
    Answer(msg::kResultYes);
    // The click goes through the same path a user takes, with the question answered Yes.
    QTest::mouseClick(w.cmdDownload, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1u) << messages.back().text.toStdString();
    EXPECT_TRUE(messages[0].text.startsWith("Default weekly and calendar associated files"));

    std::vector<DailyTemplateEvent> daily(9801);
    ASSERT_TRUE(ReadRecordTable(DefaultPath(TableKind::DailyTemplate), daily));
    EXPECT_EQ(evs::TemplateEntry(daily[evs::TemplateElement(3, 2)]), "2330007");
    std::vector<WeeklyAssignment> weekly(7);
    ASSERT_TRUE(ReadRecordTable(DefaultPath(TableKind::WeeklyAssignment), weekly));
    EXPECT_EQ(weekly[0].TemplateNo, 5);
    std::vector<CalendarAssignment> calendar(372);
    ASSERT_TRUE(ReadRecordTable(DefaultPath(TableKind::CalendarAssignment), calendar));
    EXPECT_EQ(calendar[59].TemplateNo, 4);
    // The cell for 31 December lands in element 365 of the 2028 table, the year's last day.
    EXPECT_EQ(calendar[365].TemplateNo, 9);
    EXPECT_EQ(evs::RecordDateToDate(calendar[365].Date), QDate(2028, 12, 31));

    // Emptying the station lets the upload prove that it puts every value back.
    station->SetTemplateEntry(3, 2, "0000000");
    station->SetWeeklyTemplate(1, 1, 0);
    station->SetCalendarCell(2, 29, 0);
    station->SetCalendarCell(12, 31, 0);
    messages.clear();
    Answer(msg::kResultYes);
    QTest::mouseClick(w.cmdUpload, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1u) << messages.back().text.toStdString();
    EXPECT_EQ(w.lblInfo->text(), "Done !");
    EXPECT_EQ(station->TemplateEntry(3, 2), "2330007");
    EXPECT_EQ(station->WeeklyTemplate(1, 1), 5);
    EXPECT_EQ(station->CalendarCell(2, 29), 4);
    EXPECT_EQ(station->CalendarCell(12, 31), 9);
}

// The KR6235 keeps two calendars: the events schedule's ("?CDS", "PCDS")
// and the calendar tone schedule's days ("?CD" + MMDD, "PCD" + MMDD); each
// line reaches its own.
TEST_F(ScheduleTransferTest, TheTwoCalendarsOfTheStationTakeTheirOwnWords) {
    AddStation();
    // The calendar tone schedule is found among the station's families by its type.
    std::shared_ptr<devsim::CalendarSchedule> days;
    for (const auto& family : families)
        if (auto c = std::dynamic_pointer_cast<devsim::CalendarSchedule>(family)) days = c;
    ASSERT_NE(days, nullptr);
    const std::string entry = "0800001012410Y";
    days->SetDay("0229", entry);
    station->SetCalendarCell(2, 29, 4);
    QStringList cells(372, "00");
    // The cell for 29 February is (2 - 1) * 31 + 29 - 1 = 59, set here to template 7.
    cells[(2 - 1) * 31 + 29 - 1] = "07";
    const std::string cellsLine = "PCDS-" + cells.join(',').toStdString() + "*";
    const struct Case {
        std::string line;
        std::string reply;  // its start
        int replyLength;    // without the closing CR
        int cellAfter;      // the events schedule's cell of 29 February
        std::string dayAfter;
    } cases[] = {
        {"?CDS", "CDS-", 1120, 4, entry},
        {"?CD0229", "D0229" + entry + "*", 20, 4, entry},
        {cellsLine, "*", 1, 7, entry},
        {"PCD0229" + entry.substr(0, 13) + "N*", "*", 1, 7, entry.substr(0, 13) + "N"},
        {"?CD1340", "?99", 3, 7, entry.substr(0, 13) + "N"},
    };
    // Each line goes in its own link session after a ping, and both calendars are checked after
    // each reply.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 12));
        LinkSession session;
        PortCloseGuard close;
        ASSERT_TRUE(PingDevice(evs::kWakeTicks));
        QString raw;
        QueryDevice(QString::fromStdString(c.line), QString(), 0, 20, &raw, true, true, 1);
        EXPECT_TRUE(raw.startsWith(QString::fromStdString(c.reply))) << raw.left(40).toStdString();
        // The raw reply keeps its closing CR, hence one more than replyLength.
        EXPECT_EQ(raw.size(), c.replyLength + 1);
        // The cases run in order, and each sees the writes of the earlier ones: the "PCDS" line
        // sets 29 February to 7 for the rest, while the day entry changes only with "PCD0229".
        EXPECT_EQ(station->CalendarCell(2, 29), c.cellAfter);
        EXPECT_EQ(days->Day("0229"), c.dayAfter);
    }
}

TEST_F(ScheduleTransferTest, FailedDownloadLeavesFilesAndSettings) {
    WriteSchedule();
    AddStation();
    KX_GEN_EventsSchedule& w = Open();
    // The settings file is included to show that a failed download does not switch sets.
    const QString paths[] = {DefaultPath(TableKind::DailyTemplate),
                             DefaultPath(TableKind::WeeklyAssignment),
                             DefaultPath(TableKind::CalendarAssignment), SettingsFilePath()};
    std::vector<QByteArray> before;
    for (const QString& p : paths) before.push_back(FileBytes(p));
    // Two failures are tried: template 50's reply comes back short, or every template answers but
    // the calendar query is refused.
    for (int failure = 0; failure < 2; ++failure) {
        if (failure == 0)
            station->SetTemplateQueryMode(50, Mode::Short);
        else {
            station->SetTemplateQueryMode(0, Mode::Answer);
            station->SetQueryMode("?CDS", Mode::Refuse);
        }
        w.mScheduleChanged = true;
        messages.clear();
        Answer(msg::kResultYes);
        w.OnDownload();
        // Three messages are expected: the question, the record error and the failure summary.
        ASSERT_EQ(messages.size(), 3u) << failure;
        EXPECT_EQ(messages[1].text, "Error reading database record.");
        EXPECT_EQ(messages[2].text,
                  "Download process failed. Please check connections and access permissions to "
                  "the associated schedule files.");
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(FileBytes(paths[i]), before[i]) << paths[i].toStdString();
        // No backup exists, so the file replacement never started.
        EXPECT_FALSE(data::FileExists(paths[0] + "0"));
        EXPECT_FALSE(w.mScheduleChanged);
        EXPECT_TRUE(w.isEnabled());
    }
}

TEST_F(ScheduleTransferTest, ApplyAnotherSlot) {
    AddStation();
    // Slot 2 holds template 6 for day 3, Tuesday.
    station->SetWeeklyTemplate(2, 3, 6);
    KX_GEN_EventsSchedule& w = Open();
    const QString week = KindFolder(TableKind::DailyTemplate) + "/Week.dte";
    ASSERT_TRUE(evs::CopyFileSet(evs::CurrentSchedulePaths(), evs::FileSetOf(week)));
    evs::SetCurrentFileSet(evs::FileSetOf(week));
    const QByteArray defaultWeekly = FileBytes(DefaultPath(TableKind::WeeklyAssignment));

    // Index 1 is slot 2; OnSlotClick handles the choice, and Apply becomes enabled.
    w.cmbSlot->setCurrentIndex(1);
    w.OnSlotClick();
    EXPECT_TRUE(w.cmdActivateSlot->isEnabled());
    sim->ClearTranscript();
    messages.clear();
    Answer(msg::kResultYes);
    // On Yes the window sends "PA2" to activate the slot, then reads that slot's weekly line with
    // "?WDS2".
    w.OnActivateSlot();
    EXPECT_EQ(Count("PA2"), 1);
    EXPECT_EQ(Count("?WDS2"), 1);
    EXPECT_EQ(station->ActiveSlot(), 2);
    EXPECT_EQ(w.mActiveWeeklySlot, 2);
    EXPECT_EQ(gSettings.ActiveWeeklySlot, 2);
    std::vector<WeeklyAssignment> weekly(7);
    // The slot's weekly assignments go into the current set's weekly file, Week's ".wta"
    // companion, and the default set's file stays untouched.
    ASSERT_TRUE(ReadRecordTable(evs::CompanionPath(week, ".wta"), weekly));
    EXPECT_EQ(weekly[2].TemplateNo, 6);
    EXPECT_EQ(FileBytes(DefaultPath(TableKind::WeeklyAssignment)), defaultWeekly);
    EXPECT_EQ(w.lvwWeekdays->topLevelItem(2)->text(1), "06");
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, "Slot 2 is the current Weekly schedule active slot. ");
    EXPECT_TRUE(w.ActivityLogText().endsWith("Active Week changed to 2\r\n"));
    EXPECT_FALSE(w.cmdActivateSlot->isEnabled());

    // A refused "PA": the combo returns, nothing is read.
    station->SetActivateMode(Mode::Refuse);
    w.cmbSlot->setCurrentIndex(2);
    sim->ClearTranscript();
    Answer(msg::kResultYes);
    w.OnActivateSlot();
    // After the refusal the combo shows the active slot 2 again, and no weekly line is read.
    EXPECT_EQ(w.cmbSlot->currentText(), "2");
    EXPECT_EQ(Count("?WDS"), 0);
    EXPECT_EQ(w.mActiveWeeklySlot, 2);

    // Leaving the combo for another control: back to the active slot.
    w.cmbSlot->setCurrentIndex(0);
    sim->ClearTranscript();
    // OnSlotFocusOut is given the widget that takes the focus; leaving for the weekdays list puts
    // the combo back without sending anything.
    w.OnSlotFocusOut(w.lvwWeekdays);
    EXPECT_EQ(w.cmbSlot->currentText(), "2");
    EXPECT_EQ(Count("PA"), 0);
}

TEST_F(ScheduleTransferTest, SetTheClock) {
    AddStation();
    KX_GEN_EventsSchedule& w = Open();
    // The clock is set to 14:30 UTC on 15 March 2028.
    SetClockForTests(QDateTime(QDate(2028, 3, 15), QTime(14, 30, 0), Qt::UTC));
    sim->ClearTranscript();
    messages.clear();
    w.OnSetDateTime();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Date and time updated succesfully.");
    EXPECT_EQ(messages[0].icon, msg::kInformation);
    bool sent = false;
    // The clock line is 15 characters long, starts with "T" and ends with "UW"; only that shape is
    // checked.
    for (const std::string& l : Lines())
        if (l.size() == 15 && l[0] == 'T' && l.substr(13) == "UW") sent = true;
    EXPECT_TRUE(sent);
    // From its seventh character on, the station clock reads 031528, the set date as month, day
    // and two-digit year.
    EXPECT_EQ(station->Clock().substr(6), "031528");
    EXPECT_TRUE(w.txtDateTime->text().startsWith("Wednesday, 03/15/28 02:30:"))
        << w.txtDateTime->text().toStdString();
    EXPECT_TRUE(w.ActivityLogText().endsWith("KR6235 clock updated\r\n"));

    // With clock setting refused, the error is the only message.
    station->SetClockSetMode(Mode::Refuse);
    messages.clear();
    w.OnSetDateTime();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Error updating date and time.");
}

TEST_F(ScheduleTransferTest, CloseQuestion) {
    WriteSchedule();
    AddStation();
    KX_GEN_EventsSchedule& w = Open();
    w.show();
    // Marking the schedule as changed makes close ask whether to upload.
    w.mScheduleChanged = true;
    // Yes: the window stays and the schedule goes to the station; the login
    // is asked for when a password is set.
    messages.clear();
    Answer(msg::kResultYes);
    // On Yes the schedule is uploaded and close returns false, so the window stays open.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    ExpectStationHoldsSchedule();
    EXPECT_FALSE(w.mScheduleChanged);
    // Nothing changed since: closes without a question.
    messages.clear();
    // The upload cleared the flag, so close goes through without asking.
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(messages.empty());
}

TEST_F(ScheduleTransferTest, CloseQuestionNoCloses) {
    AddStation();
    KX_GEN_EventsSchedule& w = Open();
    w.show();
    w.mScheduleChanged = true;
    sim->ClearTranscript();
    messages.clear();
    Answer(msg::kResultNo);
    // No closes the window without uploading, so no "!FS" is sent.
    EXPECT_TRUE(w.close());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "The schedule data has been modified and must be uploaded for changes to take "
              "effect. Upload now? ");
    EXPECT_EQ(Count("!FS"), 0);
}

TEST_F(ScheduleTransferTest, CloseQuestionUploadNeedsTheLogin) {
    AddStation();
    KX_GEN_EventsSchedule& w = Open();
    w.show();
    w.mScheduleChanged = true;
    gAdminLoggedIn = false;
    ASSERT_TRUE(SaveAdminPassword("secret"));
    // gAdminLoggedIn is cleared again after saving the password, so the close finds no
    // administrator logged in.
    gAdminLoggedIn = false;
    sim->ClearTranscript();
    messages.clear();
    Answer(msg::kResultYes);
    // The upload needs the login; without it the second message refuses access, nothing is sent,
    // the window stays and the flag stays set.
    EXPECT_FALSE(w.close());
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[1].text.startsWith("Access to this feature requires administrator"));
    EXPECT_EQ(Count("!FS"), 0);
    EXPECT_TRUE(w.mScheduleChanged);
    // Clearing the password keeps later tests from needing a login.
    SaveAdminPassword(QString());
}

TEST(EventScheduleSimulator, MemoryFileRoundTrip) {
    devsim::EventScheduleDevice a;
    a.SetTemplateEntry(7, 3, "2330007");
    a.SetWeeklyTemplate(4, 7, 12);
    a.SetCalendarCell(2, 29, 9);
    a.SetActiveSlot(3);
    devsim::EventScheduleDevice b;
    // Every line a produces must load into b, and each value set on a must come through.
    for (const std::string& line : a.MemoryLines()) ASSERT_TRUE(b.LoadMemoryLine(line)) << line;
    EXPECT_EQ(b.TemplateEntry(7, 3), "2330007");
    EXPECT_EQ(b.WeeklyTemplate(4, 7), 12);
    EXPECT_EQ(b.CalendarCell(2, 29), 9);
    EXPECT_EQ(b.ActiveSlot(), 3);
    // A line of another form is refused.
    EXPECT_FALSE(b.LoadMemoryLine("DEV 001 something"));
}

// Apply activates the slot chosen in "Active Week:", whatever had the focus
// before and whether the slot is chosen in the open list with the mouse or
// with the arrow keys, and only on Yes; a slot chosen and then left for
// another control returns, with Apply disabled again and nothing sent.
TEST_F(ScheduleTransferTest, ApplyActivatesTheSlotChosenWhateverHadTheFocus) {
    enum class Choose { Mouse, Keys };
    enum class Then { Apply, LeaveForList };
    const struct Case {
        const char* focusBefore;  // "list", "combo" or "button"
        Choose choose;
        int chosen;
        Then then;
        // 0 for the cases that never reach the question.
        int answer;  // to the download question
    } cases[] = {
        {"list", Choose::Mouse, 4, Then::Apply, msg::kResultYes},
        {"combo", Choose::Mouse, 4, Then::Apply, msg::kResultYes},
        {"button", Choose::Mouse, 3, Then::Apply, msg::kResultYes},
        {"list", Choose::Keys, 3, Then::Apply, msg::kResultYes},
        {"button", Choose::Keys, 4, Then::Apply, msg::kResultYes},
        {"combo", Choose::Mouse, 1, Then::Apply, msg::kResultNo},
        {"list", Choose::Keys, 4, Then::Apply, msg::kResultNo},
        {"button", Choose::Mouse, 4, Then::LeaveForList, 0},
        {"combo", Choose::Keys, 3, Then::LeaveForList, 0},
    };
    AddStation();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.focusBefore) +
                     (c.choose == Choose::Mouse ? " mouse " : " keys ") + std::to_string(c.chosen) +
                     (c.then == Then::Apply ? " apply " : " leave ") + std::to_string(c.answer));
        // Each case opens the window with the station on slot 2, so the combo starts at "2".
        station->SetActiveSlot(2);
        KX_GEN_EventsSchedule& w = Open();
        w.show();
        w.activateWindow();
        // The window must be active for focus changes and key clicks to reach its widgets.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        ASSERT_EQ(w.cmbSlot->currentText(), "2");
        QWidget* before = w.cmdSetDateTime;
        if (std::string(c.focusBefore) == "list") before = w.lvwWeekdays;
        if (std::string(c.focusBefore) == "combo") before = w.cmbSlot;
        // The focus before the choice is one of three widgets; cmdSetDateTime stands for "button".
        before->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(before->hasFocus());

        if (c.choose == Choose::Mouse) {
            QTest::mouseClick(w.cmbSlot, Qt::LeftButton);
            QAbstractItemView* list = w.cmbSlot->view();
            ASSERT_TRUE(list->isVisible());
            // Items are 0-based, so slot n is row n - 1; the click goes to the middle of that
            // row's rectangle.
            const QRect item = list->visualRect(list->model()->index(c.chosen - 1, 0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
            // QTRY_VERIFY waits until the popup has closed after the click.
            QTRY_VERIFY(!list->isVisible());
        } else {
            w.cmbSlot->setFocus(Qt::TabFocusReason);
            // Arrow keys move one slot at a time from slot 2: Down for a higher slot, Up for a
            // lower one, with |chosen - 2| presses in all.
            const Qt::Key arrow = c.chosen > 2 ? Qt::Key_Down : Qt::Key_Up;
            for (int i = 0; i < std::abs(c.chosen - 2); ++i) QTest::keyClick(w.cmbSlot, arrow);
        }
        ASSERT_EQ(w.cmbSlot->currentText(), QString::number(c.chosen));
        EXPECT_TRUE(w.cmdActivateSlot->isEnabled());

        sim->ClearTranscript();
        messages.clear();
        if (c.then == Then::LeaveForList) {
            // Moving the focus to the list must reset the combo to the active slot and send no
            // "PA".
            w.lvwWeekdays->setFocus(Qt::MouseFocusReason);
            EXPECT_EQ(w.cmbSlot->currentText(), "2");
            EXPECT_FALSE(w.cmdActivateSlot->isEnabled());
            EXPECT_EQ(Count("PA"), 0);
            continue;
        }
        Answer(c.answer);
        // Mouse cases click Apply; key cases focus it and press Space.
        if (c.choose == Choose::Mouse) {
            QTest::mouseClick(w.cmdActivateSlot, Qt::LeftButton);
        } else {
            w.cmdActivateSlot->setFocus(Qt::TabFocusReason);
            QTest::keyClick(w.cmdActivateSlot, Qt::Key_Space);
        }
        ASSERT_FALSE(messages.empty());
        // The question ends by naming the chosen slot.
        EXPECT_TRUE(messages[0].text.endsWith(QStringLiteral("from slot %1 ?").arg(c.chosen)))
            << messages[0].text.toStdString();
        if (c.answer == msg::kResultYes) {
            EXPECT_EQ(Count("PA"), 1);
            // Exactly one "PA" line is sent, naming the chosen slot, and that slot's weekly line
            // is read.
            EXPECT_EQ(Count("PA" + std::to_string(c.chosen)), 1);
            EXPECT_EQ(Count("?WDS" + std::to_string(c.chosen)), 1);
            EXPECT_EQ(station->ActiveSlot(), c.chosen);
            EXPECT_EQ(w.mActiveWeeklySlot, c.chosen);
            EXPECT_EQ(w.cmbSlot->currentText(), QString::number(c.chosen));
        } else {
            EXPECT_EQ(Count("PA"), 0);
            EXPECT_EQ(station->ActiveSlot(), 2);
            EXPECT_EQ(w.cmbSlot->currentText(), "2");
        }
        // After either answer, Apply is disabled again.
        EXPECT_FALSE(w.cmdActivateSlot->isEnabled());
    }
}

// The program killed in the middle of a download's file steps (before the
// weekly or the calendar assignments took their place, or before the
// commit record): the window opened next shows one download's schedule,
// and the six files are that download's with their backups, with nothing
// of the replacement left beside them.
TEST_F(ScheduleTransferTest, ADownloadKilledBetweenItsFileStepsOpensAsOneDownload) {
    WriteSchedule();
    AddStation();
    // The three default files, then their backups with "0" appended, six paths in all.
    QStringList paths;
    for (TableKind kind :
         {TableKind::DailyTemplate, TableKind::WeeklyAssignment, TableKind::CalendarAssignment})
        paths << DefaultPath(kind);
    for (int i = 0; i < 3; ++i) paths << paths[i] + "0";
    // The set holds the schedule of WriteSchedule, without backups yet; the
    // killed download brings a first event at 01:05 PM, Sunday template 3
    // and 29 February template 9.
    const auto bytes = [&] {
        // A missing file reads as a null QByteArray, so putBack can tell an absent file from an
        // empty one.
        std::vector<QByteArray> all;
        for (const QString& path : paths)
            all.push_back(data::FileExists(path) ? FileBytes(path) : QByteArray());
        return all;
    };
    const std::vector<QByteArray> before = bytes();
    evs::DailyTable daily = evs::DefaultDailyTemplates();
    daily[0].Time = evs::TimeFromText("01:05 PM");
    daily[0].Active = true;
    evs::WeeklyTable weekly = evs::DefaultWeeklyAssignments();
    weekly[0].TemplateNo = 3;
    evs::CalendarTable calendar = evs::DefaultCalendarAssignments(2028);
    calendar[59].TemplateNo = 9;
    // The replacement's end state: the new tables in the three files and the old bytes in the
    // backups.
    const std::vector<QByteArray> after{EncodeTableFile(daily),
                                        EncodeTableFile(weekly),
                                        EncodeTableFile(calendar),
                                        before[0],
                                        before[1],
                                        before[2]};
    // The first event's time as shown before any download, to compare with a set left in its old
    // state.
    const QString oldFirstEvent = Open().lvwScheduleTemplateEvents->topLevelItem(0)->text(3);
    window.reset();

    // Restores each of the six paths to its starting bytes and removes those that did not exist.
    const auto putBack = [&] {
        for (int i = 0; i < 6; ++i) {
            if (before[i].isNull()) {
                QFile::remove(paths[i]);
            } else {
                ASSERT_TRUE(data::ReplaceFile(paths[i], before[i], {}).Ok());
            }
        }
    };
    const auto replace = [&] { data::ReplaceFileSet(DownloadReplacement(paths, after)); };
    putBack();
    // Records the file steps that one replacement takes, so each kill can be placed by its rename
    // target.
    const auto steps = FileStepsOf(replace);
    const struct {
        const char* name;
        const char* renamed;  // the step killed is this file's rename
        bool whole;           // the new download comes out
    } kills[] = {{"before the commit record", "Default.dte.commit.tmp", false},
                 {"before the weekly assignments' rename", "Default.wta.tmp", true},
                 {"before the calendar assignments' rename", "Default.cta.tmp", true}};
    for (const auto& kill : kills) {
        SCOPED_TRACE(kill.name);
        putBack();
        // The kill goes at the rename of the named temporary file; a step number of 0 or less
        // means that rename was not found.
        const int at = StepNumber(steps, data::FileStep::Rename, kill.renamed);
        ASSERT_GT(at, 0);
        ASSERT_TRUE(RunKilledAt(at, Ending::Kill, replace));

        KX_GEN_EventsSchedule& w = Open();
        // The window must show one whole download: the new first event once the commit record was
        // in place, and the old one when it was not.
        EXPECT_EQ(w.lvwScheduleTemplateEvents->topLevelItem(0)->text(3),
                  kill.whole ? QStringLiteral("01:05 PM") : oldFirstEvent);
        const std::vector<QByteArray> now = bytes();
        // All six files must match one state: either all new with the old bytes as backups, or all
        // as they were before.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(now[i], kill.whole ? after[i] : before[i]) << i;
        for (const QString& name : EntriesOf(KindFolder(TableKind::DailyTemplate)))
            EXPECT_FALSE(data::ParseOwnName(name) || name.endsWith(".commit")) << name.toStdString();
        window.reset();
    }
}
