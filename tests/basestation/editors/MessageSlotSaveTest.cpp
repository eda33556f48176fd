/*
 * Checks that saving one message slot rewrites just that record in its settings file. When a
 * station is connected and has that kind of slot, the save also sends it one write line. The
 * fixture's Station builds a simulator with slot handling, connects and clears the transcript, so
 * Commands later holds only what the save sent. File points a settings field at a file in the test
 * folder and fills it. Each test loads a slot into RowValues with LoadMessageSlot, edits some
 * rows, then checks SaveMessageSlot's written and uploadDue flags, the simulator's commands and
 * the stored record.
 */
#include <gtest/gtest.h>

#include "StoredRecord.h"
#include "basestation/editors/MessageEditorKinds.h"
#include "basestation/editors/WirelessEditing.h"
#include "data/FileLayer.h"
#include "data/MessageFiles.h"
#include "data/RecordFile.h"
#include "devsim/MessageSlots.h"
#include "serial/DeviceTest.h"

using namespace editors;

namespace {

// A station on COM 1 taking slot writes, and the current message files in
// the test folder.
class MessageSlotSaveTest : public DeviceTest {
  protected:
    void SetUp() override {
        DeviceTest::SetUp();
        // Starting with no detected model, version or capability means a capability is present
        // only once the test connects through Station.
        gDetectedModel = "N/A";
        gDetectedVersion = 0;
        gSupportsAlarm = gSupportsPabx = gSupportsFastKey = gSupportsFreeText = gSupportsWireless =
            false;
    }
    void TearDown() override {
        // Clears any hook a test installed with SetFileFaultForTests, so a forced write error
        // cannot reach the next test.
        data::SetFileFaultForTests(nullptr);
        DeviceTest::TearDown();
    }

    // Builds the simulator for a model, with an optional firmware override, installs slot handling
    // whose writes land in writes, and selects the model. With connect set, it expects the
    // connection to succeed and then clears the transcript, so a later Commands(sim) lists only
    // the lines the save sent.
    devsim::DeviceSimulator& Station(const std::string& model, const std::string& firmware = {},
                                     bool connect = true) {
        devsim::ModelProfile profile = devsim::ProfileFor(model);
        // An empty firmware keeps the profile's own firmware.
        if (!firmware.empty()) profile.firmware = firmware;
        devsim::DeviceSimulator& sim = Device(model);
        sim.SetProfile(profile);
        writes = devsim::InstallMessageSlots(sim, model);
        gSelectedModel = QString::fromStdString(model);
        if (connect) {
            EXPECT_TRUE(ConnectToDevice(true, false, nullptr));
            sim.ClearTranscript();
        }
        return sim;
    }

    // Points the given settings field at Folder()/name and writes records[i] at position i + 1, so
    // slot numbers are 1-based: Alarms(6) fills positions 1 to 6. Every write is expected to
    // succeed, and the path is returned for reading back.
    template <class R>
    QString File(RecordText<250> SettingsRecord::*field, const QString& name,
                 const std::vector<R>& records) {
        const QString path = Folder() + "/" + name;
        (gSettings.*field).Set(path);
        for (size_t i = 0; i < records.size(); ++i)
            EXPECT_TRUE(WriteRecordAt(path, qint64(i + 1), records[i]));
        return path;
    }

    // Replaced by each Station call; Written(prefix, slot) gives the text the simulated station
    // kept for that slot.
    std::shared_ptr<devsim::MessageSlots> writes;
};

// Sets every field to a non-default value, reserved ones included, so a test can tell which fields
// a save keeps (CancelDeviceID, Threshold, Version) and which it resets (Reserved83, Reserved110).
AlarmMessageRecord Alarm(int slot) {
    AlarmMessageRecord r = NewAlarmMessage(slot);
    r.DeviceID = 7;
    r.CancelDeviceID = 321;
    r.Message.Set("FIRE DOOR");
    r.Threshold.Set("-07");
    r.InputType = 4;
    r.Pulse = 2;
    r.Reserved83 = 9;
    r.Reserved110.SetRaw(QByteArray(37, 'x'));
    r.Version.Set("V01");
    return r;
}

// Builds slots 1 to count in order; a count of 0 gives an empty list.
std::vector<AlarmMessageRecord> Alarms(int count) {
    std::vector<AlarmMessageRecord> records;
    for (int slot = 1; slot <= count; ++slot) records.push_back(Alarm(slot));
    return records;
}

const MessageEditorKind& Kind(MessageEditorId id) { return MessageEditorKindOf(id); }

}  // namespace

// Slot 5 of six is loaded, its message and cancel message are changed, and it is saved online. One
// 68-character line goes out, and the station keeps it, without its first character, under slot 5.
TEST_F(MessageSlotSaveTest, OnlineSaveSendsOneLineAndWritesTheSlotInPlace) {
    devsim::DeviceSimulator& sim = Station("KR6285");
    const QString path = File(&SettingsRecord::AlarmFile, "a.alm", Alarms(6));
    RowValues rows;
    ASSERT_EQ(LoadMessageSlot(Kind(MessageEditorId::Alarm), 5, rows), SlotLoad::Loaded);
    rows["I4"].text = "SMOKE ROOM 5";
    rows["I6"].text = QString(30, u'c');
    const SlotSave save = SaveMessageSlot(Kind(MessageEditorId::Alarm), rows, false);
    EXPECT_TRUE(save.written);
    EXPECT_FALSE(save.uploadDue);
    const std::vector<std::string> lines = Commands(sim);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), 68u);
    EXPECT_EQ(writes->Written("Z", 5), lines[0].substr(1));
    const AlarmMessageRecord r = Stored<AlarmMessageRecord>(path, 5);
    EXPECT_EQ(r.Message.Trimmed(), "SMOKE ROOM 5");
    EXPECT_EQ(r.CancelMessage.Text(), QString(30, u'c'));  // 23 sent, 30 stored
    EXPECT_EQ(r.CancelDeviceID, 321);                      // kept
    EXPECT_EQ(r.Threshold.Text(), "-07");
    // The reserved fields come back as 0 and blanks rather than the 9 and 'x' bytes Alarm wrote,
    // so the save rebuilds them instead of copying the old record.
    EXPECT_EQ(r.Reserved83, 0);
    EXPECT_EQ(r.Reserved110.Raw(), QByteArray(37, ' '));
    EXPECT_EQ(r.Version.Text(), "V01");
    // The neighbours are untouched.
    EXPECT_EQ(EncodeRecord(Stored<AlarmMessageRecord>(path, 4)), EncodeRecord(Alarm(4)));
    EXPECT_EQ(EncodeRecord(Stored<AlarmMessageRecord>(path, 6)), EncodeRecord(Alarm(6)));
}

// With the third argument true, the save writes the file and sends nothing. uploadDue is set only
// while gSupportsAlarm says the station has alarm slots; with it cleared, neither an offline nor
// an online save marks an upload or sends a line.
TEST_F(MessageSlotSaveTest, OfflineAndUnsupportedWriteTheFileOnly) {
    devsim::DeviceSimulator& sim = Station("KR6285");
    File(&SettingsRecord::AlarmFile, "a.alm", Alarms(3));
    RowValues rows;
    ASSERT_EQ(LoadMessageSlot(Kind(MessageEditorId::Alarm), 2, rows), SlotLoad::Loaded);
    SlotSave save = SaveMessageSlot(Kind(MessageEditorId::Alarm), rows, true);
    EXPECT_TRUE(save.written);
    EXPECT_TRUE(save.uploadDue);
    gSupportsAlarm = false;  // the last connection found no alarm slots
    save = SaveMessageSlot(Kind(MessageEditorId::Alarm), rows, true);
    EXPECT_TRUE(save.written);
    EXPECT_FALSE(save.uploadDue);
    save = SaveMessageSlot(Kind(MessageEditorId::Alarm), rows, false);
    EXPECT_TRUE(save.written);
    EXPECT_FALSE(save.uploadDue);
    EXPECT_TRUE(sim.TranscriptLines().empty());
}

// Two default records store No 0. Slot 1 loads, but the save refuses it with the database error
// before any line is sent or any byte is written.
TEST_F(MessageSlotSaveTest, SlotZeroIsRefusedBeforeAnythingIsSent) {
    devsim::DeviceSimulator& sim = Station("KR6285");
    const QString path =
        File(&SettingsRecord::PabxFile, "p.pbx", std::vector<MessageTextRecord>(2));
    RowValues rows;
    ASSERT_EQ(LoadMessageSlot(Kind(MessageEditorId::Pabx), 1, rows), SlotLoad::Loaded);
    EXPECT_EQ(rows["I1"].text, "00");  // a stored No of 0
    // The file is read before the save so the later comparison proves no byte changed.
    const QByteArray before = [&] {
        QByteArray bytes;
        data::ReadWholeFile(path, bytes);
        return bytes;
    }();
    EXPECT_FALSE(SaveMessageSlot(Kind(MessageEditorId::Pabx), rows, false).written);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Error accessing database file.");
    EXPECT_TRUE(sim.TranscriptLines().empty());
    QByteArray after;
    data::ReadWholeFile(path, after);
    EXPECT_EQ(after, before);
}

// The silent station never answers, so the save asks a question. The answer queued with 7 leaves
// the file as it was; the one with 6 writes the file, marks an upload and leaves the port closed.
TEST_F(MessageSlotSaveTest, NoAnswerAsksAndYesMarksTheUpload) {
    devsim::DeviceSimulator& sim = Station("KR6285");
    const QString path = File(&SettingsRecord::AlarmFile, "a.alm", Alarms(3));
    RowValues rows;
    ASSERT_EQ(LoadMessageSlot(Kind(MessageEditorId::Alarm), 3, rows), SlotLoad::Loaded);
    rows["I4"].text = "CHANGED";
    sim.SetSilent(true);
    Answer(7);
    EXPECT_FALSE(SaveMessageSlot(Kind(MessageEditorId::Alarm), rows, false).written);
    EXPECT_EQ(Stored<AlarmMessageRecord>(path, 3).Message.Trimmed(), "FIRE DOOR");
    Answer(6);
    const SlotSave save = SaveMessageSlot(Kind(MessageEditorId::Alarm), rows, false);
    EXPECT_TRUE(save.written);
    EXPECT_TRUE(save.uploadDue);
    EXPECT_EQ(Stored<AlarmMessageRecord>(path, 3).Message.Trimmed(), "CHANGED");
    EXPECT_FALSE(gCommPort->PortOpen());
}

// The fault hook returns EIO for every Write step and 0 for other steps, so the station receives
// its one line but the file write fails. The save then reports not written and shows the database
// error last.
TEST_F(MessageSlotSaveTest, AFailedWriteAfterTheStationTookTheSlotSaysSo) {
    devsim::DeviceSimulator& sim = Station("KR6285");
    const QString path = File(&SettingsRecord::AlarmFile, "a.alm", Alarms(3));
    RowValues rows;
    ASSERT_EQ(LoadMessageSlot(Kind(MessageEditorId::Alarm), 1, rows), SlotLoad::Loaded);
    data::SetFileFaultForTests([](data::FileStep step, const QString&) {
        return step == data::FileStep::Write ? EIO : 0;
    });
    EXPECT_FALSE(SaveMessageSlot(Kind(MessageEditorId::Alarm), rows, false).written);
    EXPECT_EQ(Commands(sim).size(), 1u);  // kept on the station
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, "Error accessing database file.");
}

// The module model takes an 84-character line and stores the new threshold. The system events
// model instead gets the slot as a PUA line between !FS and !FD, and its Active and Message fields
// keep their stored values.
TEST_F(MessageSlotSaveTest, AlarmInputModuleAndSystemEventsStation) {
    devsim::DeviceSimulator& module = Station("KR8285");
    const QString alm = File(&SettingsRecord::AlarmFile, "m.alm", Alarms(5));
    RowValues rows;
    ASSERT_EQ(LoadMessageSlot(Kind(MessageEditorId::Alarm), 5, rows), SlotLoad::Loaded);
    // The threshold row has text only; the rate row carries both its text and the code "2".
    rows["I12"] = {"+05", {}};
    rows["I13"] = {"2 Per Sec.", "2"};
    EXPECT_TRUE(SaveMessageSlot(Kind(MessageEditorId::Alarm), rows, false).written);
    ASSERT_EQ(Commands(module).size(), 1u);
    EXPECT_EQ(Commands(module)[0].size(), 84u);
    EXPECT_EQ(Stored<AlarmMessageRecord>(alm, 5).Threshold.Text(), "+05");
    // Stopping the module and clearing devices lets the next Station build a fresh simulator for
    // the other model.
    module.Stop();
    devices.clear();

    devsim::DeviceSimulator& events = Station("KR6235");
    AlarmMessageRecord slot = Alarm(5);
    slot.DeviceID = 12;
    slot.CancelDeviceID = 0;
    slot.RepeatTime = 3;
    slot.ActivationDelay = 10;
    slot.ActivationPlan = 2;
    slot.Active = false;
    // Seven records, with the changed slot at index 4, which is position 5.
    std::vector<AlarmMessageRecord> records = Alarms(7);
    records[4] = slot;
    const QString eventFile = File(&SettingsRecord::AlarmFile, "e.alm", records);
    ASSERT_EQ(LoadMessageSlot(Kind(MessageEditorId::Alarm), 5, rows), SlotLoad::Loaded);
    EXPECT_TRUE(SaveMessageSlot(Kind(MessageEditorId::Alarm), rows, false).written);
    // The values set on the slot appear in the line as 012, 000, 03, 10 and 2.
    EXPECT_EQ(Commands(events), std::vector<std::string>({"!FS", "PUA5-1-012-000-03-10-2", "!FD"}));
    const AlarmMessageRecord r = Stored<AlarmMessageRecord>(eventFile, 5);
    EXPECT_FALSE(r.Active);
    EXPECT_EQ(r.Message.Trimmed(), "FIRE DOOR");
}

// The wireless rows for this model pass the editor's check before any connection. The save then
// connects to a 1.18 station and sends an 82-character line whose message field is blank and whose
// cancel field holds the call text followed by Y. The rows become Button 1, and the file stores
// call type 3 with SendCancel set, the text moved to CancelMessage and Reserved21 cleared.
TEST_F(MessageSlotSaveTest, WirelessCancelCallBecomesButtonOneOnALateStation) {
    // Nothing was connected before this Save: the model checks pass, and the
    // connection finds a KR6285 1.18, which takes the cancel fields.
    gSelectedModel = "KR6285";
    WirelessMessageRecord slot = NewWirelessMessage(5);
    slot.Code = 1234567;
    slot.CallType = 1;
    slot.DeviceID = 12;
    slot.Message.Set("NURSE CALL");
    slot.Reserved21 = 4321;
    const QString path = File(
        &SettingsRecord::WirelessFile, "w.wir",
        std::vector<WirelessMessageRecord>{NewWirelessMessage(1), NewWirelessMessage(2),
                                           NewWirelessMessage(3), NewWirelessMessage(4), slot});
    RowValues rows;
    ASSERT_EQ(LoadMessageSlot(Kind(MessageEditorId::Wireless), 5, rows), SlotLoad::Loaded);
    const RowSpecs specs = WirelessRows("KR6285");
    EXPECT_FALSE(Kind(MessageEditorId::Wireless).check(specs, rows));

    devsim::DeviceSimulator& sim = Station("KR6285", "1.18");
    EXPECT_TRUE(SaveMessageSlot(Kind(MessageEditorId::Wireless), rows, false).written);
    ASSERT_EQ(Commands(sim).size(), 1u);
    const std::string line = Commands(sim)[0];
    EXPECT_EQ(line.size(), 82u);
    // Characters 4 to 33 are the message field, 34 to 64 the cancel text plus its Y, and character
    // 79 holds the button.
    EXPECT_EQ(line.substr(4, 30), std::string(30, ' '));
    EXPECT_EQ(line.substr(34, 31), QString("NURSE CALL").leftJustified(30).toStdString() + "Y");
    EXPECT_EQ(line[79], '1');  // Button 1
    EXPECT_EQ(rows["I4"].text, "Button 1");
    EXPECT_EQ(rows["I8"].text, "NURSE CALL");
    const WirelessMessageRecord r = Stored<WirelessMessageRecord>(path, 5);
    EXPECT_EQ(r.CallType, 3);
    EXPECT_TRUE(r.SendCancel);
    EXPECT_EQ(r.CancelMessage.Trimmed(), "NURSE CALL");
    EXPECT_TRUE(r.Message.IsBlank());
    EXPECT_EQ(r.Reserved21, 0);
}

// Record 7 is written after six blank ones, with ReplaceKeyword true and reserved bytes set. The
// keyword with two leading blanks goes on the line as FIRE padded to 30 characters, while the file
// keeps "  FIRE" padded to 30. ReplaceKeyword is stored as raw -1 and the reserved bytes as zeros.
TEST_F(MessageSlotSaveTest, FreeTextKeepsLeadingBlanksInTheFileOnly) {
    devsim::DeviceSimulator& sim = Station("KR6285");
    FreeTextMessageRecord old;
    old.No = 7;
    old.ReplaceKeyword = RecordBool(true);
    old.Reserved91.SetRaw(QByteArray(9, 'x'));
    const QString path = File(&SettingsRecord::FreeTextFile, "f.ftx",
                              std::vector<FreeTextMessageRecord>(6, FreeTextMessageRecord{}));
    // Position 7 follows the six records File wrote, so this adds a seventh.
    EXPECT_TRUE(WriteRecordAt(path, 7, old));
    RowValues rows;
    ASSERT_EQ(LoadMessageSlot(Kind(MessageEditorId::FreeText), 7, rows), SlotLoad::Loaded);
    EXPECT_EQ(rows["I6"].text, "Yes");
    rows["I4"].text = "  FIRE";
    rows["I3"].text = "012";
    EXPECT_TRUE(SaveMessageSlot(Kind(MessageEditorId::FreeText), rows, false).written);
    EXPECT_EQ(Commands(sim)[0],
              "F07FIRE" + std::string(26, ' ') + "012" + std::string(30, ' ') + "Y1W");
    const FreeTextMessageRecord r = Stored<FreeTextMessageRecord>(path, 7);
    EXPECT_EQ(r.Keyword.Text(), QString("  FIRE").leftJustified(30));
    EXPECT_EQ(r.ReplaceKeyword.raw, -1);
    EXPECT_EQ(r.Reserved91.Raw(), QByteArray(9, '\0'));
}

// With no file at the path, LoadMessageSlot returns NoFile, leaves rows empty and shows no
// message. MessageEditorNamed finds a known editor name with its page and returns nullptr for an
// unknown one.
TEST_F(MessageSlotSaveTest, MissingFileLoadsNothing) {
    gSettings.AlarmFile.Set(Folder() + "/none.alm");
    RowValues rows;
    EXPECT_EQ(LoadMessageSlot(Kind(MessageEditorId::Alarm), 1, rows), SlotLoad::NoFile);
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(MessageEditorNamed("KX_PPM_MessagesFastkeyAdd")->page, 2);
    EXPECT_EQ(MessageEditorNamed("KX_Other"), nullptr);
}
