/*
 * Drives the messages window against simulated stations to check how record files are listed,
 * downloaded from a station's slots and uploaded to it. The fixture's Open builds the window for a
 * model. Answer queues replies to its questions in order, messages collects every question and
 * report, and devices holds the simulators whose transcripts show the lines sent. A completed
 * download replaces the default file and keeps the old one as the backup; the tests check that a
 * cancel, a failure or a kill at any point leaves the old table readable. Further cases cover
 * blank defaults, foreign or huge files, and pages sent while an upload yields.
 */
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "MessagesFixture.h"
#include "basestation/messages/MessageSlotCodec.h"
#include "data/DataFolders.h"
#include "data/FileLayer.h"
#include "data/RecordFile.h"
#include "data/ScheduledPages.h"
#include "data/Settings.h"
#include "serial/ConnectedDevice.h"
#include "serial/LinkSession.h"
#include "shell/ScheduledPaging.h"
#include "support/PeakMemory.h"
#include "support/ScheduledEntry.h"
#include "support/FolderFiles.h"

namespace {

using Kind = devsim::ScriptedReply::Kind;

// Pads on the right to the width; a longer text is kept whole.
QString Pad(const QString& text, int width) { return text.leftJustified(width, QLatin1Char(' ')); }

// Every field derives from the slot, so records are distinct: device 100 + slot, repeat slot mod
// 60, delay slot x 3, plan slot mod 10, send cancel on even slots; slot 7 gives device 107 and
// delay 21.
AlarmMessageRecord Alarm(int slot) {
    AlarmMessageRecord r = BlankAlarmRecord(slot);
    r.Message.Set(QStringLiteral("Alarm %1").arg(slot));
    r.CancelMessage.Set(QStringLiteral("Clear %1").arg(slot));
    r.DeviceID = int16_t(100 + slot);
    r.SendCancel = slot % 2 == 0;
    r.RepeatTime = int16_t(slot % 60);
    r.ActivationDelay = int16_t(slot * 3);
    r.ActivationPlan = int16_t(slot % 10);
    r.Active = true;
    r.Description.Set(QStringLiteral("Input %1").arg(slot));
    return r;
}

// The station's cell of a KR6285 alarm slot, written here from the layout.
std::string StationAlarmCell(const AlarmMessageRecord& r) {
    // 63 characters: message 30, cancel message cut to 23, device 3, flag 1, repeat 2, delay 3,
    // plan 1; the plan is a single digit only while ActivationPlan stays below 10.
    return (Pad(r.Message.Text(), 30) + Pad(r.CancelMessage.Text(), 30).left(23) +
            QStringLiteral("%1").arg(r.DeviceID, 3, 10, QLatin1Char('0')) +
            (r.SendCancel ? "Y" : "N") +
            QStringLiteral("%1").arg(r.RepeatTime, 2, 10, QLatin1Char('0')) +
            QStringLiteral("%1").arg(r.ActivationDelay, 3, 10, QLatin1Char('0')) +
            QString::number(r.ActivationPlan))
        .toStdString();
}

class SlotTransferTest : public MessagesTest {
  protected:
    // Alarm records for slots 1 to count, in order.
    std::vector<AlarmMessageRecord> Alarms(int count) {
        std::vector<AlarmMessageRecord> records;
        for (int n = 1; n <= count; ++n) records.push_back(Alarm(n));
        return records;
    }
    // Answers the download's or upload's administrator-free questions.
    void Download() {
        Answer(msg::kResultYes);  // "Default ... will be overwritten"
        window->cmdDownload->click();
    }
    void Upload() {
        Answer(msg::kResultYes);  // "These messages will replace ..."
        window->cmdUpload->click();
    }
    QTreeWidget* List(int page) const { return window->lvwMessages[page]; }
};

}  // namespace

TEST_F(SlotTransferTest, LoadersListEveryRecordOfTheFile) {
    WriteFile(TableKind::Alarm, Alarms(30));
    std::vector<MessageTextRecord> texts;
    for (int slot : {5, 6, 7}) {
        MessageTextRecord r = BlankTextRecord(slot);
        r.Message.Set(QStringLiteral("Text %1").arg(slot));
        texts.push_back(r);
    }
    WriteFile(TableKind::Pabx, texts);
    WriteFile(TableKind::FastKey, texts);
    // The 24-slot limit does not cut the listing: all 30 records of the file appear, numbered 001
    // to 030, with the first selected.
    gMaxAlarmMessages = 24;
    Open("KR6285");
    ASSERT_EQ(List(kAlarmPage)->topLevelItemCount(), 30);
    EXPECT_EQ(List(kAlarmPage)->topLevelItem(29)->text(0), "030");
    EXPECT_EQ(List(kAlarmPage)->currentItem()->text(0), "001");
    EXPECT_EQ(window->txtFileName->text(), DefaultFilePath(TableKind::Alarm));

    window->tabMessages->setCurrentIndex(kPabxPage);
    ASSERT_EQ(List(kPabxPage)->topLevelItemCount(), 3);
    // PABX rows keep each record's own number, 05 to 07.
    EXPECT_EQ(List(kPabxPage)->topLevelItem(0)->text(0), "05");
    EXPECT_EQ(List(kPabxPage)->topLevelItem(2)->text(0), "07");
    EXPECT_EQ(List(kPabxPage)->topLevelItem(2)->text(2), Pad("Text 7", 30));

    window->tabMessages->setCurrentIndex(kFastKeyPage);
    ASSERT_EQ(List(kFastKeyPage)->topLevelItemCount(), 3);
    // Fast-key rows are numbered by position, 01 to 03, not by the stored slots 5 to 7, and the
    // key names follow that position.
    EXPECT_EQ(List(kFastKeyPage)->topLevelItem(0)->text(0), "01");
    EXPECT_EQ(List(kFastKeyPage)->topLevelItem(0)->text(2), "F1");
    EXPECT_EQ(List(kFastKeyPage)->topLevelItem(2)->text(2), "F3");
}

TEST_F(SlotTransferTest, RecordCountsAreRoundedAndAHalfRecordFileIsEmpty) {
    struct Case {
        int bytes;
        int rows;
    };
    // With 100-byte PABX records, 150 bytes is 1.5 records and 250 bytes is 2.5, both listed as 2,
    // while 50 bytes lists none; no case raises a message.
    for (const Case c : {Case{150, 2}, Case{250, 2}, Case{50, 0}, Case{0, 0}}) {
        SCOPED_TRACE(c.bytes);
        QByteArray contents(c.bytes, ' ');
        ASSERT_TRUE(data::ReplaceFile(DefaultFilePath(TableKind::Pabx), contents, QString()).Ok());
        Open("KR6285");
        window->tabMessages->setCurrentIndex(kPabxPage);
        EXPECT_EQ(List(kPabxPage)->topLevelItemCount(), c.rows);
        EXPECT_TRUE(messages.empty());
        // Each case opens a fresh window, so the previous one is deleted first.
        delete window;
        window = nullptr;
    }
}

TEST_F(SlotTransferTest, AMissingFileWithoutAStationBuildsTheBlankDefaultTable) {
    ASSERT_TRUE(data::RemoveFile(DefaultFilePath(TableKind::Pabx)).Ok());
    // With neither a file nor a current path, the page builds 99 blank 100-byte records and writes
    // them as the default file.
    gSettings.PabxFile.Set(QString());
    Open("KR6285");
    window->tabMessages->setCurrentIndex(kPabxPage);
    ASSERT_EQ(List(kPabxPage)->topLevelItemCount(), 99);
    EXPECT_EQ(List(kPabxPage)->topLevelItem(0)->text(0), "01");
    EXPECT_EQ(data::FileLength(DefaultFilePath(TableKind::Pabx)), 99 * 100);
    EXPECT_EQ(CurrentFilePath(TableKind::Pabx), DefaultFilePath(TableKind::Pabx));
}

TEST_F(SlotTransferTest, DownloadReadsEverySlotIntoExactlyNRecords) {
    devsim::MessageSlots& station = StationWithSlots("KR6285");
    // Cells for slots 1 to 24; the ASSERT stops the test if the simulator rejects a cell.
    for (int n = 1; n <= 24; ++n) ASSERT_TRUE(station.SetSlot("Z", n, StationAlarmCell(Alarm(n))));
    WriteFile(TableKind::Alarm, Alarms(30));  // an older, longer default file
    Open("KR6285");
    // Set so the test can see a complete download clear it.
    window->mDeviceUploadRequired = true;
    Download();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].text,
              "Default Alarm Inputs file on this computer will be overwritten. Are you sure you "
              "want to continue ?");
    // The overwrite question defaults to No.
    EXPECT_EQ(messages[0].defaultButton, msg::kResultNo);
    ASSERT_EQ(List(kAlarmPage)->topLevelItemCount(), 24);
    // 24 records of 150 bytes: the download writes exactly the slots read, dropping the file's
    // records 25 to 30.
    EXPECT_EQ(data::FileLength(DefaultFilePath(TableKind::Alarm)), 24 * 150);
    EXPECT_EQ(window->prgProgress->value(), 24);
    EXPECT_FALSE(window->prgProgress->isVisible());
    EXPECT_TRUE(window->txtFileName->isVisible());
    EXPECT_FALSE(window->mDeviceUploadRequired);
    // The previous default file is kept as the backup.
    EXPECT_EQ(data::FileLength(DownloadBackupPath(TableKind::Alarm)), 30 * 150);
    AlarmMessageRecord slot7;
    ASSERT_TRUE(ReadRecordAt(DefaultFilePath(TableKind::Alarm), 7, slot7));
    EXPECT_EQ(slot7.DeviceID, 107);
    EXPECT_EQ(slot7.Message.Trimmed(), "Alarm 7");
    // The station does not hold the description, so a downloaded record has it blank.
    EXPECT_TRUE(slot7.Description.IsBlank());
    EXPECT_EQ(List(kAlarmPage)->topLevelItem(6)->text(2), "107");
}

TEST_F(SlotTransferTest, DownloadCancelledAtSlotFiveKeepsTheOldFile) {
    devsim::MessageSlots& station = StationWithSlots("KR6285");
    // Cells from Alarm(n + 50) differ from the file's records, so any downloaded data reaching the
    // file or the list would show.
    for (int n = 1; n <= 24; ++n) station.SetSlot("Z", n, StationAlarmCell(Alarm(n + 50)));
    // Slot 5 does not answer, which raises the retry question.
    station.SetSlotReply("Z", 5, Kind::Silent);
    WriteFile(TableKind::Alarm, Alarms(30));
    QByteArray before;
    ASSERT_TRUE(data::ReadWholeFile(DefaultFilePath(TableKind::Alarm), before).Ok());
    Open("KR6285");
    window->mDeviceUploadRequired = true;
    Answer(msg::kResultYes);
    Answer(msg::kResultNo);  // the retry question at slot 5
    window->cmdDownload->click();
    // The bar still ends at the slot count although reading stopped at slot 5.
    EXPECT_EQ(window->prgProgress->value(), 24);
    // A cancelled download leaves the upload flag set.
    EXPECT_TRUE(window->mDeviceUploadRequired);
    QByteArray after;
    ASSERT_TRUE(data::ReadWholeFile(DefaultFilePath(TableKind::Alarm), after).Ok());
    EXPECT_EQ(after, before);
    // No backup exists, because nothing replaced the default file.
    EXPECT_FALSE(data::FileExists(DownloadBackupPath(TableKind::Alarm)));
    EXPECT_EQ(CurrentFilePath(TableKind::Alarm), DefaultFilePath(TableKind::Alarm));
    // The list shows the unchanged file again, not the slots read so far.
    ASSERT_EQ(List(kAlarmPage)->topLevelItemCount(), 30);
    EXPECT_EQ(List(kAlarmPage)->topLevelItem(3)->text(2), "104");
    EXPECT_EQ(List(kAlarmPage)->topLevelItem(29)->text(2), "130");
    // Slots 6 to 24 were not asked for.
    const std::vector<std::string> lines = devices.front()->TranscriptLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Z006?"), 0);
}

TEST_F(SlotTransferTest, DontAskAgainSkipsTheSilentSlotsAndWritesTheTable) {
    devsim::MessageSlots& station = StationWithSlots("KR6285");
    for (int n = 1; n <= 24; ++n) station.SetSlot("Z", n, StationAlarmCell(Alarm(n)));
    // Three silent slots, but the retry question comes only once because the first answer ticks
    // the don't-ask-again box.
    for (int n : {3, 9, 17}) station.SetSlotReply("Z", n, Kind::Silent);
    WriteFile(TableKind::Alarm, Alarms(30));
    QByteArray before;
    ASSERT_TRUE(data::ReadWholeFile(DefaultFilePath(TableKind::Alarm), before).Ok());
    Open("KR6285");
    Answer(msg::kResultYes);
    Answer(msg::kResultYes, true);  // retry question: Yes, don't ask again
    window->cmdDownload->click();
    int retries = 0;
    // The retry question is the one that carries this checkbox, so counting that text counts
    // retries.
    for (const MessageRequest& m : messages) retries += m.checkText == "&Don't ask me again";
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(data::FileLength(DefaultFilePath(TableKind::Alarm)), 24 * 150);
    // Row 8 is slot 9, which was silent and so is blank with device "000"; row 9 is slot 10 with
    // device 110.
    EXPECT_EQ(List(kAlarmPage)->topLevelItem(8)->text(2), "000");
    EXPECT_EQ(List(kAlarmPage)->topLevelItem(9)->text(2), "110");
    // The partly blank table replaced the old one, which is the backup.
    QByteArray backup;
    ASSERT_TRUE(data::ReadWholeFile(DownloadBackupPath(TableKind::Alarm), backup).Ok());
    EXPECT_EQ(backup, before);
}

TEST_F(SlotTransferTest, DownloadWithoutAWakeReplyIsReportedAndWritesNothing) {
    devsim::DeviceSimulator& sim = Station("KR6285");
    WriteFile(TableKind::Alarm, Alarms(3));
    Open("KR6285");
    // Silenced after Open, so only the load's wake goes unanswered.
    sim.SetSilent(true);
    messages.clear();
    // A true return does not mean a file was written; LastLoadWroteDefault tells whether the
    // default file changed.
    EXPECT_TRUE(window->LoadAlarmMessages(true));
    EXPECT_FALSE(window->LastLoadWroteDefault());
    EXPECT_EQ(data::FileLength(DefaultFilePath(TableKind::Alarm)), 3 * 150);
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.back().text.startsWith("Communication cannot be established"));

    // Without a download asked for (the current file is missing), the blank
    // table still becomes the default file.
    ASSERT_TRUE(data::RemoveFile(DefaultFilePath(TableKind::Alarm)).Ok());
    messages.clear();
    EXPECT_TRUE(window->LoadAlarmMessages(false));
    EXPECT_TRUE(window->LastLoadWroteDefault());
    // 24 blank records of 150 bytes, written without a message.
    EXPECT_EQ(data::FileLength(DefaultFilePath(TableKind::Alarm)), 24 * 150);
    EXPECT_TRUE(messages.empty());
}

TEST_F(SlotTransferTest, UploadWritesEveryRecordAndReadsBackTheSame) {
    devsim::MessageSlots& station = StationWithSlots("KR6285");
    WriteFile(TableKind::Alarm, Alarms(24));
    Open("KR6285");
    window->mDeviceUploadRequired = true;
    Upload();
    // A full upload clears the flag.
    EXPECT_FALSE(window->mDeviceUploadRequired);
    for (int n = 1; n <= 24; ++n)
        EXPECT_EQ(station.Slot("Z", n), StationAlarmCell(Alarm(n))) << "slot " << n;
    EXPECT_EQ(window->lblInfo->text(), "");
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(window->cmdClose->isEnabled());
    // Download gives the same table back (the description stays on the PC).
    Download();
    // The first, second and last slot cover both send-cancel values and the end of the table.
    for (int n : {1, 2, 24}) {
        AlarmMessageRecord r;
        ASSERT_TRUE(ReadRecordAt(DefaultFilePath(TableKind::Alarm), n, r));
        const AlarmMessageRecord sent = Alarm(n);
        EXPECT_EQ(r.DeviceID, sent.DeviceID);
        EXPECT_EQ(r.Message, sent.Message);
        EXPECT_EQ(r.SendCancel, sent.SendCancel);
        EXPECT_EQ(r.ActivationPlan, sent.ActivationPlan);
    }
}

TEST_F(SlotTransferTest, ShortAndLongFilesEndWithThePartialUploadMessage) {
    struct Case {
        int records;
        int sent;
    };
    // 10 records fill slots 1 to 10, and 30 are cut at the 24 slots; both end with the
    // partial-upload report.
    for (const Case c : {Case{10, 10}, Case{30, 24}}) {
        SCOPED_TRACE(c.records);
        messages.clear();
        // Cleared so that devices.front() is this case's simulator.
        devices.clear();
        devsim::MessageSlots& station = StationWithSlots("KR6285");
        WriteFile(TableKind::Alarm, Alarms(c.records));
        Open("KR6285");
        window->mDeviceUploadRequired = true;
        Upload();
        EXPECT_EQ(station.Writes().size(), size_t(c.sent));
        EXPECT_EQ(messages.back().text,
                  QStringLiteral("Only %1 records were uploaded to the KR6285. ").arg(c.sent));
        EXPECT_FALSE(window->mDeviceUploadRequired);  // the upload counts as complete
        const std::vector<std::string> lines = devices.front()->TranscriptLines();
        // No write line for slot 000 may appear, whatever the record count.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) {
                                    return l.rfind("Z000", 0) == 0 && l.back() == 'W';
                                }),
                  0);
        delete window;
        window = nullptr;
    }
}

TEST_F(SlotTransferTest, AlarmModuleTakesNinetySixSlots) {
    devsim::MessageSlots& station = StationWithSlots("KR8285");
    std::vector<AlarmMessageRecord> records;
    for (int n = 1; n <= 96; ++n) {
        AlarmMessageRecord r = Alarm(n);
        r.ActivationPlan = int16_t(n % 10);
        records.push_back(r);
    }
    WriteFile(TableKind::Alarm, records);
    Open("KR8285");
    Upload();
    EXPECT_EQ(station.Writes().size(), 96u);
    const std::string cell = *station.Slot("Z", 96);
    // Active "1", device "196", cancel device "000": the module layout opens with these seven
    // characters, and the message follows at offset 7.
    EXPECT_EQ(cell.substr(0, 7), "1196000");
    EXPECT_EQ(cell.substr(7, 8), "Alarm 96");
}

TEST_F(SlotTransferTest, EventStationUploadIsBracketedEvenWhenRefused) {
    devsim::MessageSlots& station = StationWithSlots("KR6235");
    // The station refuses the write to slot 1, so the upload stops after its first record.
    station.SetSlotReply("UA", 1, Kind::Refuse);
    WriteFile(TableKind::Alarm, Alarms(7));
    Open("KR6235");
    Upload();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].text,
              "These Alarm Inputs will replace the existing Alarm Inputs programming on the "
              "KR6235. \r\nAre you sure you want to continue ? ");
    std::vector<std::string> lines;
    // Empty transcript lines are dropped so that the lines around "!FS" can be compared by
    // position.
    for (const std::string& l : devices.front()->TranscriptLines())
        if (!l.empty()) lines.push_back(l);
    const auto fs = std::find(lines.begin(), lines.end(), "!FS");
    ASSERT_NE(fs, lines.end());
    // Slot 1 right after the opening bracket: active, device 101, cancel device 000, repeat 01,
    // delay 03, plan 1.
    EXPECT_EQ(*(fs + 1), "PUA1-1-101-000-01-03-1");
    // The closing bracket is sent even after the refusal.
    EXPECT_EQ(lines.back(), "!FD");
    EXPECT_TRUE(messages.back().text.startsWith("Communication cannot be established"));
    EXPECT_EQ(window->lblInfo->text(), "Canceled !");

    // Without the refusal every record is stored.
    station.ClearSlotReplies();
    Upload();
    EXPECT_EQ(station.Writes().size(), 7u);
    EXPECT_EQ(*station.Slot("UA", 7), "1-107-000-07-21-7");
}

// What a kill leaves: the files as they are on disk while the station is
// being read. The default file and its backup hold the old table at every
// slot, so after a restart the page lists it whole.
TEST_F(SlotTransferTest, AKillDuringTheDownloadLeavesTheTableWhole) {
    devsim::MessageSlots& station = StationWithSlots("KR6285");
    for (int n = 1; n <= 24; ++n) station.SetSlot("Z", n, StationAlarmCell(Alarm(n + 50)));
    WriteFile(TableKind::Alarm, Alarms(30));
    ASSERT_TRUE(SaveSettings());
    const QString defaultPath = DefaultFilePath(TableKind::Alarm);
    const QString backupPath = DownloadBackupPath(TableKind::Alarm);
    // A distinct backup content shows whether the download touches the backup before it finishes.
    ASSERT_TRUE(data::ReplaceFile(backupPath, "older backup", QString()).Ok());
    const QString settingsPath = Folder() + QStringLiteral("/Settings.cfg");
    auto contents = [](const QString& path) {
        QByteArray bytes;
        return data::ReadWholeFile(path, bytes).Ok() ? bytes : QByteArray("(missing)");
    };
    const QByteArray oldTable = contents(defaultPath);
    const QByteArray settings = contents(settingsPath);
    Open("KR6285");

    // Looks at the disk whenever events run during the download (between
    // two slots and while a slot's answer is awaited).
    QByteArray killedTable, killedBackup, killedSettings;
    int looks = 0;
    QTimer watch;
    watch.setInterval(1);
    // Checks only after the first slot query and while the progress bar shows the download.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const std::vector<std::string> lines = devices.front()->TranscriptLines();
        if (std::find(lines.begin(), lines.end(), "Z001?") == lines.end()) return;
        if (!window->prgProgress->isVisible()) return;  // the download is over
        ++looks;
        EXPECT_EQ(contents(defaultPath), oldTable);
        EXPECT_EQ(contents(backupPath), "older backup");
        // While the download runs, the folder must hold none of the files OwnFilesIn reports.
        EXPECT_EQ(OwnFilesIn(data::FolderOf(defaultPath)), QStringList());
        // The snapshot is taken once, at the first look after slot 5 was asked for, and stands for
        // the disk at a kill.
        if (killedTable.isEmpty() &&
            std::find(lines.begin(), lines.end(), "Z005?") != lines.end()) {
            killedTable = contents(defaultPath);
            killedBackup = contents(backupPath);
            killedSettings = contents(settingsPath);
        }
    });
    watch.start();
    Download();
    watch.stop();
    // More than five looks show that the checks ran throughout the download, not once.
    EXPECT_GT(looks, 5);
    ASSERT_FALSE(killedTable.isEmpty());
    EXPECT_EQ(data::FileLength(defaultPath), 24 * 150);  // the download did complete

    // The restart: the files as the kill left them.
    delete window;
    window = nullptr;
    // Writes the three files back as the snapshot found them, as the disk would be after a kill.
    for (const auto& [path, bytes] :
         {std::pair{defaultPath, killedTable}, std::pair{backupPath, killedBackup},
          std::pair{settingsPath, killedSettings}})
        ASSERT_TRUE(data::ReplaceFile(path, bytes, QString()).Ok());
    EXPECT_EQ(killedSettings, settings);
    ASSERT_TRUE(LoadSettings());
    messages.clear();
    Open("KR6285");
    EXPECT_TRUE(messages.empty());
    // The old 30 records are listed without a message, slot 7 with device 107.
    ASSERT_EQ(List(kAlarmPage)->topLevelItemCount(), 30);
    EXPECT_EQ(List(kAlarmPage)->topLevelItem(6)->text(2), "107");
    EXPECT_EQ(contents(defaultPath), oldTable);
}

// A download that fails or is cancelled changes no file: the default file,
// its backup and the current path stay, and the page shows the file again.
TEST_F(SlotTransferTest, AFailedDownloadChangesNoFile) {
    // Each fault is injected after Open, so the window starts from the intact file.
    const struct {
        const char* name;
        const char* model;
        std::function<void(devsim::DeviceSimulator&, devsim::MessageSlots&)> fault;
        bool button;  // through the Download button, else the loader alone
    } cases[] = {
        {"no answer to the wake", "KR6285",
         [](devsim::DeviceSimulator& sim, devsim::MessageSlots&) { sim.SetSilent(true); }, false},
        {"No to the retry question at slot 5", "KR6285",
         [](devsim::DeviceSimulator&, devsim::MessageSlots& table) {
             table.SetSlotReply("Z", 5, Kind::Silent);
         },
         true},
        {"a reply that cannot be read", "KR8285",
         [](devsim::DeviceSimulator&, devsim::MessageSlots& table) {
             std::string cell(79, '0');
             cell[76] = 'x';  // the plan is no digit
             table.SetSlot("Z", 3, cell);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        devices.clear();
        messages.clear();
        devsim::MessageSlots& table = StationWithSlots(c.model);
        const bool module = std::string(c.model) == "KR8285";
        // Filler cells of the model's length, 63 or 79 characters, so that only the injected fault
        // makes the download fail.
        for (int n = 1; n <= 24; ++n) table.SetSlot("Z", n, std::string(module ? 79 : 63, '1'));
        WriteFile(TableKind::Alarm, Alarms(30));
        ASSERT_TRUE(
            data::ReplaceFile(DownloadBackupPath(TableKind::Alarm), "older backup", QString())
                .Ok());
        QByteArray before;
        ASSERT_TRUE(data::ReadWholeFile(DefaultFilePath(TableKind::Alarm), before).Ok());
        Open(QString::fromLatin1(c.model));
        c.fault(*devices.front(), table);
        if (c.button) {
            Answer(msg::kResultYes);
            Answer(msg::kResultNo);  // the retry question, where it comes
            window->cmdDownload->click();
        } else {
            // The loader runs a download directly, with no question asked first.
            window->LoadAlarmMessages(true);
        }
        EXPECT_FALSE(window->LastLoadWroteDefault());
        QByteArray after, backup;
        ASSERT_TRUE(data::ReadWholeFile(DefaultFilePath(TableKind::Alarm), after).Ok());
        ASSERT_TRUE(data::ReadWholeFile(DownloadBackupPath(TableKind::Alarm), backup).Ok());
        EXPECT_EQ(after, before);
        EXPECT_EQ(backup, "older backup");
        EXPECT_EQ(CurrentFilePath(TableKind::Alarm), DefaultFilePath(TableKind::Alarm));
        ASSERT_EQ(List(kAlarmPage)->topLevelItemCount(), 30);
        EXPECT_EQ(List(kAlarmPage)->topLevelItem(29)->text(2), "130");
        EXPECT_EQ(window->txtFileName->text(), DefaultFilePath(TableKind::Alarm));
        delete window;
        window = nullptr;
    }
}

// A missing default file is read from the download's backup, and a default
// table is never replaced by a blank one because another file went missing.
TEST_F(SlotTransferTest, AMissingFileNeverCostsTheDefaultTable) {
    const QString defaultPath = DefaultFilePath(TableKind::Alarm);
    WriteFile(TableKind::Alarm, Alarms(5));
    // After the rename, only the backup holds the table.
    ASSERT_TRUE(data::RenameFile(defaultPath, DownloadBackupPath(TableKind::Alarm)).Ok());
    Open("KR6285");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "The file " + defaultPath +
                                    " was missing. It was read from its backup " +
                                    DownloadBackupPath(TableKind::Alarm) + ".");
    ASSERT_EQ(List(kAlarmPage)->topLevelItemCount(), 5);
    // The default file is written back from the backup: 5 records of 150 bytes.
    EXPECT_EQ(data::FileLength(defaultPath), 5 * 150);
    delete window;
    window = nullptr;

    messages.clear();
    // A current path to a missing file falls back to the default file without a message, and the
    // default keeps its 5 records instead of becoming a blank table.
    SetCurrentFilePath(TableKind::Alarm, Folder() + QStringLiteral("/gone.alm"));
    Open("KR6285");
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(List(kAlarmPage)->topLevelItemCount(), 5);
    EXPECT_EQ(data::FileLength(defaultPath), 5 * 150);
    EXPECT_EQ(CurrentFilePath(TableKind::Alarm), defaultPath);
    EXPECT_EQ(window->txtFileName->text(), defaultPath);
}

// A file in no layout of its kind is reported and left byte for byte.
TEST_F(SlotTransferTest, ForeignMessageFilesAreReportedAndLeftAlone) {
    QByteArray random;
    // Deterministic bytes, so a failure repeats from run to run.
    for (int i = 0; i < 3000; ++i) random += char((i * 7919 + 13) % 251);
    const struct {
        const char* name;
        int page;
        TableKind kind;
        QByteArray contents;
    } cases[] = {
        {"random alarm file", kAlarmPage, TableKind::Alarm, random},
        {"truncated wireless file", kWirelessPage, TableKind::Wireless, random.left(1234)},
        {"alarm file of 0xFF bytes", kAlarmPage, TableKind::Alarm, QByteArray(450, '\xFF')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = DefaultFilePath(c.kind);
        ASSERT_TRUE(data::ReplaceFile(path, c.contents, QString()).Ok());
        messages.clear();
        Open("KR6285");
        window->tabMessages->setCurrentIndex(c.page);
        EXPECT_EQ(MessageTexts(), QStringList{"Error reading database record."});
        EXPECT_EQ(List(c.page)->topLevelItemCount(), 0);
        QByteArray after;
        ASSERT_TRUE(data::ReadWholeFile(path, after).Ok());
        EXPECT_EQ(after, c.contents);
        // A file that could not be read gets no backup of either kind.
        EXPECT_FALSE(data::FileExists(path + ".bak"));
        EXPECT_FALSE(data::FileExists(DownloadBackupPath(c.kind)));
        delete window;
        window = nullptr;
        // Empties the file so it does not carry into the next case.
        ASSERT_TRUE(data::ReplaceFile(path, QByteArray(), QString()).Ok());
    }
}

// However long the file, a page reads at most 999 records (message numbers
// have three digits).
TEST_F(SlotTransferTest, AHugeMessageFileOpensInBoundedMemory) {
    // 2 GiB.
    constexpr qint64 kLength = 2LL * 1024 * 1024 * 1024;
    const QString path = DefaultFilePath(TableKind::Alarm);
    for (const bool current : {true, false}) {
        SCOPED_TRACE(current ? "current layout" : "no layout");
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            if (current) file.write(EncodeRecord(Alarm(1)));
            // Past the one record, the file reads as zero bytes.
            ASSERT_TRUE(file.resize(kLength));  // sparse: no disk used
        }
        messages.clear();
        const qint64 before = PeakMemoryBytes();
        Open("KR6285");
        // Opening may raise peak memory by less than 64 MiB.
        EXPECT_LT(PeakMemoryBytes() - before, 64LL * 1024 * 1024);
        if (current) {
            EXPECT_TRUE(messages.empty());
            // Only 999 records are listed; the one numbered 001 has device 101, from Alarm(1).
            ASSERT_EQ(List(kAlarmPage)->topLevelItemCount(), 999);
            const auto first = List(kAlarmPage)->findItems("001", Qt::MatchExactly, 0);
            ASSERT_EQ(first.size(), 1);
            EXPECT_EQ(first[0]->text(2), "101");
        } else {
            EXPECT_EQ(MessageTexts(), QStringList{"Error reading database record."});
            EXPECT_EQ(List(kAlarmPage)->topLevelItemCount(), 0);
        }
        // Reading leaves the file at its full length.
        EXPECT_EQ(data::FileLength(path), kLength);
        delete window;
        window = nullptr;
    }
    QFile::remove(path);
}

// The yield rule inside a "!FS" ... "!FD" bracket: a page due during a
// KR6235 wireless upload goes out in its minute, between two records.
TEST_F(SlotTransferTest, APageDueDuringABracketedUploadIsSentInItsMinute) {
    devsim::MessageSlots& station = StationWithSlots("KR6235");
    std::vector<WirelessMessageRecord> records;
    for (int n = 1; n <= 40; ++n) {
        WirelessMessageRecord r = BlankWirelessRecord(n);
        // Each record gets its own code and device.
        r.Code = 1000 + n;
        r.DeviceID = int16_t(n);
        records.push_back(r);
    }
    WriteFile(TableKind::Wireless, records);
    Open("KR6235");
    window->tabMessages->setCurrentIndex(kWirelessPage);
    // Monday 08:00:50, one second later at every record; the page is due at
    // 08:01 (set once the window has read its scheduled-paging table).
    const QDateTime start(QDate(2026, 1, 5), QTime(8, 0, 50));
    SetScheduledPage(0, 1, 5, QTime(8, 1), "Bell");
    int yields = 0;
    int sent = 0;
    QObject owner;
    // Each yield between records advances the clock one second and runs the scheduled-page check,
    // adding up the pages sent.
    LinkSession::AddYieldHandler(&owner, [&] {
        ++yields;
        sent += CheckScheduledPages(start.addSecs(yields), gDetectedModel, SendScheduledEntry);
    });
    // Cleared so that only the upload's lines are counted.
    devices.front()->ClearTranscript();
    Upload();
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(station.Writes().size(), 40u);
    std::vector<std::string> lines;
    for (const std::string& l : devices.front()->TranscriptLines())
        if (l == "!FS" || l == "!FD" || l.rfind("PWA", 0) == 0 || l.rfind("P005", 0) == 0)
            lines.push_back(l);
    // 40 records, the two brackets and one page make 43 lines.
    ASSERT_EQ(lines.size(), 43u);
    EXPECT_EQ(lines.front(), "!FS");
    EXPECT_EQ(lines.back(), "!FD");
    // The tenth yield (before the eleventh record) is the first in 08:01.
    EXPECT_EQ(lines[11], "P005Bell");
    EXPECT_EQ(lines[10].rfind("PWA", 0), 0u);
    EXPECT_EQ(lines[12].rfind("PWA", 0), 0u);
}
