/*
 * Drives the event editor end to end against the device simulator: adding ranges online and
 * offline, the question about reserved event 897, unanswered uploads, editing a stored event,
 * copying settings, write failures, refusing another model, and a scheduled page falling due
 * during a run. Each test opens the editor through the fixture, fills rows, clicks Save, and then
 * checks the commands the simulator received, the records in the event file, the in-memory table
 * through FindEventRecord, and the calls recorded on FakeSystemWindow. Answer sets the reply to
 * the next question before Save; as the comments beside the calls show, 6 is Yes and 7 is No.
 */
#include <QApplication>
#include <cerrno>

#include "basestation/eventeditor/EventEditorFixture.h"
#include "basestation/system/StationRecordLines.h"
#include "data/ScheduledPages.h"
#include "serial/LinkSession.h"
#include "serial/clsSerialCommAPI.h"
#include "shell/ScheduledPaging.h"
#include "support/ScheduledEntry.h"

TEST_F(EventEditorTest, AddRowsAndTheFirstEmptyRow) {
    Station();
    OpenEditor(SystemWindowAccess::kModeAdd);
    EXPECT_EQ(editor->windowTitle(), "System Events - Add");
    EXPECT_EQ(editor->Rows().Caption(2), "03 - Copy Settings from Event ID");
    // "5" is padded to "005"; a To value of "3" below From is raised to "005".
    Apply("C1", "5");
    EXPECT_EQ(editor->Rows().Value("C1"), "005");
    Apply("C2", "3");  // never below From
    EXPECT_EQ(editor->Rows().Value("C2"), "005");
    // Cleared so that back() is the message from Save and not one from opening the editor.
    messages.clear();
    editor->cmdSave->click();
    // C3 and C4 may stay empty: the first empty row is the type.
    ASSERT_FALSE(Texts().isEmpty());
    EXPECT_EQ(Texts().back(), "Please select applicable value.");
    EXPECT_TRUE(editor->isVisible());
}

// The range 890-900 contains 897; answering No stops the whole save, so no "PEV" line is sent and
// no event file is created.
TEST_F(EventEditorTest, ReservedEventQuestion) {
    devsim::DeviceSimulator& sim = Station();
    OpenEditor(SystemWindowAccess::kModeAdd);
    FillVoicePaging("890", "900", "100");
    sim.ClearTranscript();
    messages.clear();
    Answer(7);
    editor->cmdSave->click();
    EXPECT_TRUE(
        Texts().contains("Event 897 is system reserved and will not be programmed. Continue ?"));
    // rfind with position 0 is a prefix test, so this rejects any line that starts with "PEV".
    for (const std::string& line : Commands(sim)) EXPECT_NE(line.rfind("PEV", 0), 0u);
    EXPECT_FALSE(data::FileExists(gSettings.EventFile.Trimmed()));
}

// For 895-899 with 897 skipped, the bracket holds four records, so the filtered lines are "!FS",
// four "PEV" lines and "!FD", six in all.
TEST_F(EventEditorTest, AddRangeOnlineSkips897) {
    devsim::DeviceSimulator& sim = Station();
    OpenEditor(SystemWindowAccess::kModeAdd);
    FillVoicePaging("895", "899", "100");
    sim.ClearTranscript();
    messages.clear();
    Answer(6);  // the 897 question
    editor->cmdSave->click();
    std::vector<std::string> lines;
    for (const std::string& line : Commands(sim))
        if (line == "!FS" || line == "!FD" || line.rfind("PEV", 0) == 0) lines.push_back(line);
    ASSERT_EQ(lines.size(), 6u) << Texts().join("|").toStdString();
    EXPECT_EQ(lines.front(), "!FS");
    EXPECT_EQ(lines.back(), "!FD");
    // Characters 3-5 of a "PEV" line are the three-digit event ID; the gap between lines[1] and
    // lines[3] shows 897 was not sent.
    EXPECT_EQ(lines[1].substr(3, 3), "895");
    EXPECT_EQ(lines[3].substr(3, 3), "898");
    EXPECT_EQ(editor->lblInfo->text(), "Done !");
    const QString path = gSettings.EventFile.Trimmed();
    // Codes start at 100 with an increment of 1 and skip 897, so 895 gets 100, 896 gets 101, 898
    // gets 102 and 899 gets 103; codes[2] is never read.
    const int codes[] = {100, 101, 0, 102, 103};
    for (int id = 895; id <= 899; ++id) {
        EventRecord r;
        ASSERT_TRUE(ReadRecordAt(path, id, r));
        if (id == 897) {
            EXPECT_FALSE(r.InUse);
        } else {
            EXPECT_TRUE(r.InUse);
            EXPECT_EQ(r.Code, codes[id - 895]) << id;
        }
        // The in-memory table marks all five IDs in use, 897 included, even though its file record
        // stays unused.
        EXPECT_TRUE(FindEventRecord(id)->InUse) << id;
    }
    // In memory, 897 carries code 102, the same code that 898 gets in the file.
    EXPECT_EQ(FindEventRecord(897)->Code, 102);
    // Only the written IDs have their member rows updated, in ascending order.
    EXPECT_EQ(system.updated, std::vector<int>({895, 896, 898, 899}));
    EXPECT_EQ(system.selected, 895);
    EXPECT_EQ(system.reloads, 1);  // the panel
    // The lines sent are the uploads of the records written.
    const int sentIds[] = {895, 896, 898, 899};
    for (int i = 0; i < 4; ++i) {
        EventRecord r;
        ASSERT_TRUE(ReadRecordAt(path, sentIds[i], r));
        // Each sent line is "PEV" plus BuildEventUpload of the record read back from the file, so
        // the station and the file hold the same data.
        EXPECT_EQ(lines[size_t(i) + 1], ("PEV" + BuildEventUpload(r)).toStdString());
    }
    // Every written record reached the station, so no later upload is flagged.
    EXPECT_FALSE(system.uploadRequired);
    // Add stays open for the next range with C1-C4 empty and C1 selected.
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->Rows().Value("C1"), "");
    EXPECT_EQ(editor->Rows().SelectedKey(), "C1");
}

TEST_F(EventEditorTest, OfflineWritesAllFiveAndMarksTheUpload) {
    devsim::DeviceSimulator& sim = Station();
    // Offline is set on the system window before the editor opens.
    system.offline->setChecked(true);
    OpenEditor(SystemWindowAccess::kModeAdd);
    FillVoicePaging("895", "899", "100");
    sim.ClearTranscript();
    // Yes to the 897 question; offline, the save goes on to the file without sending any "PEV".
    Answer(6);
    editor->cmdSave->click();
    for (const std::string& line : Commands(sim)) {
        EXPECT_NE(line, "!FS");
        EXPECT_NE(line.rfind("PEV", 0), 0u);
    }
    EventRecord r;
    ASSERT_TRUE(ReadRecordAt(gSettings.EventFile.Trimmed(), 897, r));
    // Offline, 897 is written to the file as well, so all five records are in use.
    EXPECT_TRUE(r.InUse);
    EXPECT_TRUE(system.uploadRequired);
}

TEST_F(EventEditorTest, SilentEventAnswers) {
    devsim::DeviceSimulator& sim = Station();
    OpenEditor(SystemWindowAccess::kModeAdd);
    FillVoicePaging("010", "012", "100");
    // Every "PEV" goes unanswered.
    devsim::FaultRule silent;
    // count -1 makes the rule apply to every matching command, as the comment above says.
    silent.prefix = "PEV";
    silent.kind = devsim::ScriptedReply::Kind::Silent;
    silent.count = -1;
    tables->AddFaultRule(silent);
    const QString path = gSettings.EventFile.Trimmed();

    // No: the bracket is closed, nothing written, "Canceled !".
    sim.ClearTranscript();
    Answer(7);
    editor->cmdSave->click();
    EXPECT_EQ(editor->lblInfo->text(), "Canceled !");
    // Even after No, the bracket is closed with "!FD" as the last command sent.
    EXPECT_EQ(Commands(sim).back(), "!FD");
    EXPECT_FALSE(data::FileExists(path));
    EXPECT_FALSE(FindEventRecord(10)->InUse);
    EXPECT_TRUE(system.updated.empty());
    EXPECT_TRUE(editor->isVisible());

    // Yes with the box: the rest goes to the file without another "PEV".
    sim.ClearTranscript();
    messages.clear();
    // Yes with the second argument set: the first event is still tried, and the later events go to
    // the file only.
    Answer(6, true);
    editor->cmdSave->click();
    int sent = 0;  // the first event and its one retry only
    for (const std::string& line : Commands(sim))
        if (line.rfind("PEV", 0) == 0) {
            ++sent;
            EXPECT_EQ(line.substr(0, 6), "PEV010");
        }
    EXPECT_EQ(sent, 2);
    // A single question is shown for the whole run, not one per event.
    EXPECT_EQ(Texts().size(), 1);
    EXPECT_EQ(editor->lblInfo->text(), "Done !");
    // The station lacks these events, so the upload is flagged for later.
    EXPECT_TRUE(system.uploadRequired);
    for (int id = 10; id <= 12; ++id) {
        EventRecord r;
        ASSERT_TRUE(ReadRecordAt(path, id, r));
        EXPECT_TRUE(r.InUse) << id;
    }
}

// ReadEventRange checks the range before anything is sent. In Add mode it refuses To below From (5
// to 4) and ID 0; in Edit mode To is taken from From, so C2 = "000" still gives a range of one
// event.
TEST_F(EventEditorTest, RangeErrorsEndBeforeAnythingIsSent) {
    eventeditor::EventRange range;
    SettingsRows rows;
    SetupEventSettingsList(rows, true, 1);
    rows.Set("C1", "005");
    rows.Set("C2", "004");
    EXPECT_FALSE(eventeditor::ReadEventRange(rows, true, range));  // To below From
    rows.Set("C1", "000");
    rows.Set("C2", "000");
    EXPECT_FALSE(eventeditor::ReadEventRange(rows, true, range));  // ID 0
    rows.Set("C1", "005");
    EXPECT_TRUE(eventeditor::ReadEventRange(rows, false, range));  // Edit: To is From
    EXPECT_EQ(range.Count(), 1);
}

// Records are 500 bytes long and start at ID 1, so event 10 sits at offset 9 * 500. The test saves
// the event offline, reopens it in Edit mode and compares the bytes.
TEST_F(EventEditorTest, EditLoadsTheEventAndSavesItUnchanged) {
    Station();
    system.offline->setChecked(true);
    OpenEditor(SystemWindowAccess::kModeAdd);
    FillVoicePaging("010", "010", "1234");
    editor->cmdSave->click();
    const QString path = gSettings.EventFile.Trimmed();
    QByteArray before;
    ASSERT_TRUE(data::ReadFileAt(path, 9 * 500, 500, before).Ok());
    // The first editor is deleted so that OpenEditor can build a fresh one in Edit mode.
    delete editor;
    editor = nullptr;

    system.selectedId = 10;
    OpenEditor(SystemWindowAccess::kModeEdit);
    EXPECT_EQ(editor->windowTitle(), "System Events - Edit");
    EXPECT_EQ(editor->Rows().Value("C1"), "010");
    EXPECT_EQ(editor->Rows().Value("C4"), "Hall");
    EXPECT_EQ(editor->Rows().Value("C5"), "Voice Paging");
    // The stored code 1234 is shown padded to seven digits.
    EXPECT_EQ(editor->Rows().Value("I1"), "0001234");
    EXPECT_FALSE(editor->Rows().Has("I2"));  // no increment in Edit mode
    EXPECT_FALSE(editor->Rows().Has("C2"));
    editor->cmdSave->click();
    EXPECT_FALSE(editor->isVisible());
    // A successful Edit save closes the window and sets the system window to its closed mode.
    EXPECT_EQ(system.mode, SystemWindowAccess::kModeClosed);
    QByteArray after;
    ASSERT_TRUE(data::ReadFileAt(path, 9 * 500, 500, after).Ok());
    EXPECT_EQ(after, before);
}

// Edit mode on a missing file shows the file message on opening and loads nothing, so C1 stays
// empty.
TEST_F(EventEditorTest, MissingEventFileWhenEditing) {
    gSettings.EventFile.Set(Folder() + "/none.eve");
    system.selectedId = 3;
    OpenEditor(SystemWindowAccess::kModeEdit);
    ASSERT_FALSE(Texts().isEmpty());
    EXPECT_EQ(Texts().front(),
              "Database file cannot be found in the the working folder. Please confirm then file " +
                  Folder() +
                  "/none.eve exists and that you have the appropriate access "
                  "permissions.");
    EXPECT_EQ(editor->Rows().Value("C1"), "");
}

TEST_F(EventEditorTest, CopySettingsFromAnEventInUse) {
    EventRecord source;
    source.EventID = 5;
    source.Description.Set("Copied");
    source.EventType = 1;
    source.EventMode.Set("1");
    source.Code = 777;
    source.Settings.Set("000000000000000000000000");
    source.InUse = true;
    *FindEventRecord(5) = source;
    OpenEditor(SystemWindowAccess::kModeAdd);
    Apply("C1", "20");
    Apply("C2", "22");
    const struct {
        const char* id;
        bool copies;
    } cases[] = {{"000", false}, {"6", false}, {"999", false}, {"5", true}};
    for (const auto& c : cases) {
        Apply("C3", c.id);
        EXPECT_EQ(editor->Rows().Value("C4") == "Copied", c.copies) << c.id;
        // Copying never touches From and To.
        EXPECT_EQ(editor->Rows().Value("C1"), "020");
        EXPECT_EQ(editor->Rows().Value("C2"), "022");
    }
    EXPECT_EQ(editor->Rows().Value("C5"), "Voice Paging");
    EXPECT_EQ(editor->Rows().Value("I1"), "0000777");
    // The copied code is shown padded to seven digits, and I2 gets the Add-mode increment "001".
    EXPECT_EQ(editor->Rows().Value("I2"), "001");
    EXPECT_EQ(editor->Rows().SelectedKey(), "C4");  // Apply && Next went on from C3
}

// For each type the record is written to the file at slot 7 and reopened in Edit mode; applying
// the current type again must leave the row count and the last row's value as they were.
TEST_F(EventEditorTest, TheSameTypeAppliedAgainKeepsItsRows) {
    // Type 13 has six rows in Edit mode as well: its rows are kept too.
    for (int type = 1; type <= 13; ++type) {
        EventRecord event;
        event.EventID = 7;
        event.EventType = int16_t(type);
        event.EventMode.Set("2");
        event.Code = 4321;
        event.Description.Set("Kept");
        event.Settings.Set("111111111111111111111111");
        event.Message.Set(QStringLiteral("Words") + QString(59, ' ') + "desk@example.org");
        event.InUse = true;
        ASSERT_TRUE(WriteRecordAt(gSettings.EventFile.Trimmed(), 7, event));
        system.selectedId = 7;
        OpenEditor(SystemWindowAccess::kModeEdit);
        const int count = editor->Rows().Count();
        ASSERT_GT(count, 4) << type;
        const QString last = editor->Rows().At(count - 1).value;
        if (type == 13) {
            // For type 13 the last row shows the text part of the message trimmed to "Words", not
            // the full 64-character field.
            EXPECT_EQ(last, "Words");
        }
        // Reapplies the type row with its current text, which runs the type change path without
        // changing the type.
        Apply("C5", editor->Rows().Value("C5"));
        EXPECT_EQ(editor->Rows().Count(), count) << type;
        EXPECT_EQ(editor->Rows().At(count - 1).value, last) << type;
        delete editor;
        editor = nullptr;
    }
}

// Carriage returns, line feeds and tabs are removed, and every other character, spaces included,
// is kept.
TEST_F(EventEditorTest, DescriptionTakesNoControlCharacters) {
    OpenEditor(SystemWindowAccess::kModeAdd);
    Apply("C4", "Line one\r\nLine\ttwo");
    EXPECT_EQ(editor->Rows().Value("C4"), "Line oneLinetwo");
}

TEST_F(EventEditorTest, AWriteFailureStillClosesTheBracketAndThePort) {
    devsim::DeviceSimulator& sim = Station();
    OpenEditor(SystemWindowAccess::kModeAdd);
    FillVoicePaging("030", "031", "100");
    sim.ClearTranscript();
    messages.clear();
    // The hook returns an errno for each file step; here every write fails with EACCES and other
    // steps pass with 0.
    data::SetFileFaultForTests([](data::FileStep step, const QString&) {
        return step == data::FileStep::Write ? EACCES : 0;
    });
    editor->cmdSave->click();
    // The hook is removed right after Save, so later file access in the test runs normally.
    data::SetFileFaultForTests(nullptr);
    ASSERT_FALSE(Texts().isEmpty());
    EXPECT_TRUE(
        Texts().back().startsWith("Please confirm the file " + gSettings.EventFile.Trimmed()));
    // A failed write still ends with "!FD" sent and the port closed, and the editor is left
    // enabled and open.
    EXPECT_EQ(Commands(sim).back(), "!FD");
    EXPECT_FALSE(gCommPort->PortOpen());
    EXPECT_TRUE(editor->isEnabled());
    EXPECT_TRUE(editor->cmdCancel->isEnabled());
    EXPECT_TRUE(editor->isVisible());
    // Nothing is marked in use in memory when the file write fails.
    EXPECT_FALSE(FindEventRecord(30)->InUse);
}

TEST_F(EventEditorTest, AnotherStationOrNoneIsRefusedOfflineToo) {
    // The first pass detects another model; the second gets no answer from the device at all. Both
    // must be refused with "Detected device", even offline.
    for (const bool silent : {false, true}) {
        devsim::DeviceSimulator& sim = Device("KR6285");
        sim.SetSilent(silent);
        system.offline->setChecked(true);
        OpenEditor(SystemWindowAccess::kModeAdd);
        FillVoicePaging("040", "041", "100");
        sim.ClearTranscript();
        messages.clear();
        editor->cmdSave->click();
        ASSERT_FALSE(Texts().isEmpty()) << silent;
        EXPECT_TRUE(Texts().front().startsWith("Detected device")) << Texts().front().toStdString();
        // Only query lines starting with '?' reach the device, so nothing is programmed.
        for (const std::string& line : Commands(sim)) EXPECT_EQ(line[0], '?') << line;
        EXPECT_FALSE(data::FileExists(gSettings.EventFile.Trimmed()));
        EXPECT_TRUE(editor->isVisible());
        delete editor;
        editor = nullptr;
        // The simulators are cleared so the next pass creates a fresh device with its own silence
        // setting.
        devices.clear();
    }
}

TEST_F(EventEditorTest, ASilentEventAnsweredYesIsWrittenAndTheNextIsSent) {
    devsim::DeviceSimulator& sim = Station();
    OpenEditor(SystemWindowAccess::kModeAdd);
    FillVoicePaging("050", "052", "100");
    devsim::FaultRule silent;  // the first "PEV" and its retry
    silent.prefix = "PEV";
    silent.kind = devsim::ScriptedReply::Kind::Silent;
    // A count of 2 covers the first "PEV" and its one retry, as the comment above says; later
    // "PEV" commands are answered.
    silent.count = 2;
    tables->AddFaultRule(silent);
    sim.ClearTranscript();
    messages.clear();
    Answer(6);
    editor->cmdSave->click();
    EXPECT_EQ(Texts().size(), 1);
    EXPECT_EQ(editor->lblInfo->text(), "Done !");
    // After Yes, event 50 goes to the file only and the station never holds it; 51 and 52 reach
    // the station.
    EXPECT_FALSE(tables->Event(50).has_value());
    EXPECT_TRUE(tables->Event(51).has_value());
    EXPECT_TRUE(tables->Event(52).has_value());
    EXPECT_TRUE(system.uploadRequired);  // station and file differ for 50
    for (int id = 50; id <= 52; ++id) {
        EventRecord r;
        ASSERT_TRUE(ReadRecordAt(gSettings.EventFile.Trimmed(), id, r));
        EXPECT_TRUE(r.InUse) << id;
    }
}

// The yield rule inside the run's "!FS" ... "!FD" bracket: a page due while
// the events are programmed goes out in its minute, between two records,
// and the run goes on.
TEST_F(EventEditorTest, APageDueDuringTheRunIsSentInItsMinute) {
    devsim::DeviceSimulator& sim = Station();
    OpenEditor(SystemWindowAccess::kModeAdd);
    FillVoicePaging("101", "130", "100");
    // Cleared before and after the run, so no page from another test can fire here or later.
    gScheduledPages = {};
    SetScheduledPage(0, 1, 5, QTime(8, 1), "Bell");
    // Monday 08:00:50, one second later at every record.
    const QDateTime start(QDate(2026, 1, 5), QTime(8, 0, 50));
    int yields = 0;
    int sent = 0;
    QObject owner;
    LinkSession::AddYieldHandler(&owner, [&] {
        ++yields;
        // Yield 10 checks 08:01:00, the first second of the page's minute, so the page goes out
        // there and in no other yield.
        sent += CheckScheduledPages(start.addSecs(yields), "KR6235", SendScheduledEntry);
    });
    sim.ClearTranscript();
    messages.clear();
    editor->cmdSave->click();
    gScheduledPages = {};
    EXPECT_EQ(sent, 1);
    // 30 records (101-130) give 29 yields, one between each pair.
    EXPECT_EQ(yields, 29);
    std::vector<std::string> lines;
    for (const std::string& line : Commands(sim))
        if (line == "!FS" || line == "!FD" || line.rfind("PEV", 0) == 0 ||
            line.rfind("P005", 0) == 0)
            lines.push_back(line);
    // Worked count: "!FS", 30 "PEV" lines, one "P005" page line and "!FD" make 33. The page at
    // index 11 sits between PEV110 (index 10) and PEV111 (index 12).
    ASSERT_EQ(lines.size(), 33u) << Texts().join("|").toStdString();
    EXPECT_EQ(lines.front(), "!FS");
    EXPECT_EQ(lines.back(), "!FD");
    EXPECT_EQ(lines[11], "P005Bell");  // at the tenth yield, the first in 08:01
    EXPECT_EQ(lines[10].substr(0, 6), "PEV110");
    EXPECT_EQ(lines[12].substr(0, 6), "PEV111");
    EXPECT_EQ(editor->lblInfo->text(), "Done !");
    for (int id = 101; id <= 130; ++id) EXPECT_TRUE(tables->Event(id).has_value()) << id;
}
