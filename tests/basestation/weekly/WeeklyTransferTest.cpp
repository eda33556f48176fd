/*
 * Covers moving a weekly schedule between the current file and a device slot. Upload writes every
 * event of the active slot as PE lines, flashes PA controllers from firmware 5.00 on, stops early
 * on a short file and reports failures. Download confirms before overwriting the default file,
 * backs it up and makes it current. Activating another slot asks, sends PA and downloads the new
 * slot. The helpers write a schedule with recognisable events, encode a table the way the device
 * stores it, and check where the final status label sits once a transfer is over.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTime>

#include "WeeklyFixture.h"
#include "basestation/weekly/WeeklyEventCodec.h"
#include "data/RecordCodec.h"
#include "data/RecordFile.h"
#include "platform/Cp1252.h"

using devsim::ScriptedReply;
using Kind = devsim::ScriptedReply::Kind;

namespace {

class WeeklyTransferTest : public WeeklyTest {
  protected:
    // A schedule with a few active events, written as the current file.
    WeeklyToneTable WriteSchedule(int records = kWeeklyToneCount) {
        WeeklyToneTable table;
        FillDefaultWeeklyTable(table);
        // Every seventh event is active, with values derived from its index, e.g. n = 7 gives
        // 07:07, zone 8, type 8 and level 4. Only the first `records` records go to the file, but
        // the whole table is returned.
        for (int n = 0; n < kWeeklyToneCount; n += 7) {
            table[n].Active = true;
            table[n].Time = TimeToRecordDate(QTime(n % 24, n % 60));
            table[n].Zone = int16_t(n % 90 + 1);
            table[n].Type = uint8_t(n % 8 + 1);
            table[n].Level = uint8_t(n % 4 + 1);
        }
        std::vector<WeeklyToneRecord> file(table.begin(), table.begin() + records);
        EXPECT_TRUE(WriteRecordTable(WeeklyFile(), file, QString()));
        return table;
    }
    // Gives the expected device text of each of the 336 events, as it follows "PE" in an upload
    // and as the simulated slot stores it.
    static std::vector<std::string> Encoded(const WeeklyToneTable& table, WeeklyGroup group) {
        std::vector<std::string> out;
        for (int n = 0; n < kWeeklyToneCount; ++n)
            out.push_back(
                platform::ToCp1252(EncodeWeeklyToneEvent(table[n], n, group)).toStdString());
        return out;
    }
    // After a transfer the file name is back, and the final status stays
    // beside it, whole, never drawn over the path.
    static void ExpectStatusBesideFileName(KX_GEN_ToneSchedule* window, const QString& status) {
        EXPECT_EQ(window->lblInfo->text(), status);
        EXPECT_TRUE(window->lblInfo->isVisibleTo(window));
        EXPECT_TRUE(window->txtFileName->isVisibleTo(window));
        EXPECT_TRUE(window->lblFileName->isVisibleTo(window));
        EXPECT_FALSE(window->prgProgress->isVisibleTo(window));
        const QRect label = window->lblInfo->geometry();
        EXPECT_FALSE(label.intersects(window->txtFileName->geometry()));
        EXPECT_GE(label.width(), window->lblInfo->fontMetrics().horizontalAdvance(status));
        EXPECT_TRUE(window->rect().contains(label));
    }
    static int Count(const std::vector<std::string>& lines, const std::string& prefix) {
        return int(std::count_if(lines.begin(), lines.end(),
                                 [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }
};

// The device's active slot is 2, so every event must land there in order and the first line sent
// is event 0. This model takes no flash write. The port is closed and the window re-enabled
// afterwards.
TEST_F(WeeklyTransferTest, UploadWritesEveryEventToTheActiveSlot) {
    devsim::DeviceSimulator& sim = Station("KR6285");
    weekly->SetActiveSlot(2);
    const WeeklyToneTable table = WriteSchedule();
    KX_GEN_ToneSchedule* window = Open();
    window->mDeviceUploadRequired = true;
    sim.ClearTranscript();
    EXPECT_TRUE(window->UploadWeeklySchedule());
    const std::vector<std::string> sent = Commands(sim);
    EXPECT_EQ(Count(sent, "PE"), 336);
    EXPECT_EQ(sent.front(), "PE" + Encoded(table, WeeklyGroup::BaseStation)[0]);
    EXPECT_EQ(weekly->Slot(2), Encoded(table, WeeklyGroup::BaseStation));
    EXPECT_EQ(weekly->FlashWrites(), 0);
    ExpectStatusBesideFileName(window, "Done !");
    EXPECT_FALSE(window->mDeviceUploadRequired);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(gCommPort->PortOpen());
    EXPECT_TRUE(window->isEnabled());
}

// The device is added and its firmware changed before connecting, so the window sees that version.
// The same upload writes flash once on 5.00 and never on 4.90.
TEST_F(WeeklyTransferTest, PaControllerFlashesFromFirmwareFive) {
    for (const char* firmware : {"4.90", "5.00"}) {
        SCOPED_TRACE(firmware);
        devices.clear();
        devsim::DeviceSimulator& sim = AddDevice("LQT3385");
        devsim::ModelProfile profile = sim.Profile();
        profile.firmware = firmware;
        sim.SetProfile(profile);
        ConfigurePort();
        ASSERT_TRUE(ConnectToDevice(true, false, nullptr));
        weekly = devsim::WeeklySchedule::Install(sim);
        WriteSchedule();
        KX_GEN_ToneSchedule* window = Open();
        EXPECT_TRUE(window->UploadWeeklySchedule());
        EXPECT_EQ(weekly->FlashWrites(), std::string(firmware) == "5.00" ? 1 : 0);
        window->close();
    }
}

// The file holds 300 records. Once those are sent, the upload ends where the device refuses event
// 0 and its retry, so 302 PE lines go out and a count message follows; the status still reads
// "Done !".
TEST_F(WeeklyTransferTest, ShortFileEndsWhereTheDeviceRefusesEventZero) {
    devsim::DeviceSimulator& sim = Station("KR6285");
    WriteSchedule(300);
    KX_GEN_ToneSchedule* window = Open();
    sim.ClearTranscript();
    EXPECT_TRUE(window->UploadWeeklySchedule());
    EXPECT_EQ(Count(Commands(sim), "PE"), 302);  // the refused event 0 and its retry
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Only 300 records were uploaded to the KR6285. ");
    EXPECT_EQ(window->lblInfo->text(), "Done !");
}

// Each case makes the upload return false, shows its message, leaves "Canceled !" beside the file
// name and keeps the upload flag set.
TEST_F(WeeklyTransferTest, UploadFailures) {
    WeeklyToneTable table;
    struct Case {
        const char* name;
        std::function<void(devsim::DeviceSimulator&)> fault;
        QString message;
    };
    const Case cases[] = {
        {"refused entry",
         [&table](devsim::DeviceSimulator& s) {
             // The lambda reads the table by reference when it runs, after the loop has refilled
             // it, so event 5 of the current schedule is the refused line.
             s.Script("PE" + Encoded(table, WeeklyGroup::BaseStation)[5],
                      ScriptedReply(Kind::Refuse));
         },
         "Communication cannot be established. "},
        {"silent", [](devsim::DeviceSimulator& s) { s.SetSilent(true); },
         "Communication cannot be established. "},
        {"missing file", {}, "File could not be found and could not be uploaded to KR6285. "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        devices.clear();
        devsim::DeviceSimulator& sim = Station("KR6285");
        table = WriteSchedule();
        KX_GEN_ToneSchedule* window = Open();
        window->mDeviceUploadRequired = true;
        if (c.fault)
            c.fault(sim);
        else
            QFile::remove(WeeklyFile());
        messages.clear();
        EXPECT_FALSE(window->UploadWeeklySchedule());
        ASSERT_FALSE(messages.empty());
        EXPECT_TRUE(messages[0].text.startsWith(c.message));
        ExpectStatusBesideFileName(window, "Canceled !");
        EXPECT_TRUE(window->mDeviceUploadRequired);
        // Clearing the flag first lets the window close without asking about an upload.
        window->mDeviceUploadRequired = false;
        window->close();
    }
}

// The device's slot 2 holds the schedule while the window works on another file. A calendar backup
// is planted to show that only the weekly default file and its own backup change.
TEST_F(WeeklyTransferTest, DownloadReplacesTheDefaultFileKeepingItsOwnBackup) {
    devsim::DeviceSimulator& sim = Station("KR6285");
    const WeeklyToneTable source = WriteSchedule();
    const std::vector<std::string> slot = Encoded(source, WeeklyGroup::BaseStation);
    for (int n = 0; n < kWeeklyToneCount; ++n) weekly->SetEntry(2, n, slot[n]);
    weekly->SetActiveSlot(2);
    const QString defaultFile = DefaultFilePath(TableKind::WeeklyTone);
    ASSERT_EQ(WeeklyFile(), defaultFile);
    QFile old(defaultFile);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    const QByteArray oldBytes = old.readAll();
    old.close();
    QFile calendarBackup(KindFolder(TableKind::CalendarTone) + "/Default.tgc.bak");
    ASSERT_TRUE(calendarBackup.open(QIODevice::WriteOnly));
    calendarBackup.write("calendar");
    calendarBackup.close();
    // Switching the current file away from the default makes the later switch back to the default
    // file visible.
    gSettings.WeeklyToneFile.Set(Folder() + "/other.tgw");
    WriteSchedule();

    KX_GEN_ToneSchedule* window = Open();
    window->mDeviceUploadRequired = true;
    sim.ClearTranscript();
    window->cmdDownload->click();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].text,
              "Default Weekly Tone  Bell Schedule file (\\Default.tgw) on this computer will be "
              "overwritten.\r\nAre you sure you want to continue and download the schedule from "
              "slot 2 ?");
    // The default answer is No: nothing changed.
    EXPECT_EQ(WeeklyFile(), Folder() + "/other.tgw");
    EXPECT_TRUE(window->mDeviceUploadRequired);

    // With Yes every event is read with ?E, the default file becomes current and is saved at once.
    // The old default bytes move to Default.tgw.bak.
    messages.clear();
    Answer(msg::kResultYes);
    window->cmdDownload->click();
    EXPECT_EQ(Count(Commands(sim), "?E"), 336);
    EXPECT_EQ(WeeklyFile(), defaultFile);
    EXPECT_EQ(window->txtFileName->text(), defaultFile);
    // Saved at once: Settings.cfg names the default file before the exit.
    gSettings.WeeklyToneFile.Set(QString());
    ASSERT_TRUE(LoadSettings());
    EXPECT_EQ(WeeklyFile(), defaultFile);
    EXPECT_FALSE(window->mDeviceUploadRequired);
    WeeklyToneTable downloaded;
    ASSERT_TRUE(ReadWeeklyFile(defaultFile, downloaded));
    EXPECT_EQ(Encoded(downloaded, WeeklyGroup::BaseStation), slot);
    QFile backup(defaultFile + ".bak");
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), oldBytes);
    ASSERT_TRUE(calendarBackup.open(QIODevice::ReadOnly));
    EXPECT_EQ(calendarBackup.readAll(), "calendar");
}

// Two events get no reply, and the question about the lost connection is asked only once because
// its don't-ask-again box is ticked; the download still succeeds. A later No makes the download
// return false and leaves the setting and the default file as they were.
TEST_F(WeeklyTransferTest, SilentEventsAskOnceWithDontAskAgainAndNoLeavesFiles) {
    devsim::DeviceSimulator& sim = Station("KR6285");
    WriteSchedule();
    KX_GEN_ToneSchedule* window = Open();
    sim.Script("?E201", ScriptedReply(Kind::Silent));
    sim.Script("?E202", ScriptedReply(Kind::Silent));
    Answer(msg::kResultYes, true);  // Yes, don't ask again
    EXPECT_TRUE(window->DownloadToDefaultFile());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Connection to KR6285 cannot be established. "));

    const QString defaultFile = DefaultFilePath(TableKind::WeeklyTone);
    QFile file(defaultFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    gSettings.WeeklyToneFile.Set(Folder() + "/kept.tgw");
    messages.clear();
    Answer(msg::kResultNo);
    EXPECT_FALSE(window->DownloadToDefaultFile());
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(WeeklyFile(), Folder() + "/kept.tgw");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

// Index 1 selects slot 2 while slot 1 is active. The download question comes before any PA is
// sent, so No sends nothing and puts the selector back to the active slot.
TEST_F(WeeklyTransferTest, SwitchActivatesTheSlotAndDownloadsIt) {
    devsim::DeviceSimulator& sim = Station("KR6285");
    weekly->SetActiveSlot(1);
    KX_GEN_ToneSchedule* window = Open();
    window->cmbSlot->setCurrentIndex(1);
    ASSERT_TRUE(window->cmdActivateSlot->isEnabled());
    sim.ClearTranscript();
    Answer(msg::kResultNo);  // the download question
    window->cmdActivateSlot->click();
    EXPECT_EQ(Count(Commands(sim), "PA"), 0);
    EXPECT_EQ(window->cmbSlot->currentText(), "1");

    // With Yes the slot is switched on the device, in the window and in the settings, then
    // downloaded with one ?E per event and one QT. The button is disabled once the selection is
    // the active slot.
    window->cmbSlot->setCurrentIndex(1);
    messages.clear();
    Answer(msg::kResultYes);
    window->cmdActivateSlot->click();
    EXPECT_EQ(Count(Commands(sim), "PA2"), 1);
    EXPECT_EQ(weekly->ActiveSlot(), 2);
    EXPECT_EQ(window->ActiveSlot(), 2);
    EXPECT_EQ(gSettings.ActiveWeeklySlot, 2);
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, "Slot 2 is the current active slot. ");
    EXPECT_EQ(Count(Commands(sim), "?E"), 336);
    EXPECT_EQ(Count(Commands(sim), "QT"), 1);
    EXPECT_FALSE(window->cmdActivateSlot->isEnabled());

    // A refused PA3 puts the selector back to the still active slot 2.
    sim.Script("PA3", ScriptedReply(Kind::Refuse));
    window->cmbSlot->setCurrentIndex(2);
    Answer(msg::kResultYes);
    window->cmdActivateSlot->click();
    EXPECT_EQ(window->cmbSlot->currentText(), "2");
    EXPECT_EQ(window->ActiveSlot(), 2);
}

}  // namespace
