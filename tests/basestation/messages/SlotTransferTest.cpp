#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "MessagesFixture.h"
#include "basestation/messages/MessageSlotCodec.h"
#include "data/DataFolders.h"
#include "data/FileLayer.h"
#include "data/RecordFile.h"
#include "data/Settings.h"
#include "serial/ConnectedDevice.h"

namespace {

using Kind = devsim::ScriptedReply::Kind;

QString Pad(const QString& text, int width) { return text.leftJustified(width, QLatin1Char(' ')); }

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
    gMaxAlarmMessages = 24;
    Open("KR6285");
    ASSERT_EQ(List(kAlarmPage)->topLevelItemCount(), 30);
    EXPECT_EQ(List(kAlarmPage)->topLevelItem(29)->text(0), "030");
    EXPECT_EQ(List(kAlarmPage)->currentItem()->text(0), "001");
    EXPECT_EQ(window->txtFileName->text(), DefaultFilePath(TableKind::Alarm));

    window->tabMessages->setCurrentIndex(kPabxPage);
    ASSERT_EQ(List(kPabxPage)->topLevelItemCount(), 3);
    EXPECT_EQ(List(kPabxPage)->topLevelItem(0)->text(0), "05");
    EXPECT_EQ(List(kPabxPage)->topLevelItem(2)->text(0), "07");
    EXPECT_EQ(List(kPabxPage)->topLevelItem(2)->text(2), Pad("Text 7", 30));

    window->tabMessages->setCurrentIndex(kFastKeyPage);
    ASSERT_EQ(List(kFastKeyPage)->topLevelItemCount(), 3);
    EXPECT_EQ(List(kFastKeyPage)->topLevelItem(0)->text(0), "01");
    EXPECT_EQ(List(kFastKeyPage)->topLevelItem(0)->text(2), "F1");
    EXPECT_EQ(List(kFastKeyPage)->topLevelItem(2)->text(2), "F3");
}

TEST_F(SlotTransferTest, RecordCountsAreRoundedAndAHalfRecordFileIsEmpty) {
    struct Case {
        int bytes;
        int rows;
    };
    for (const Case c : {Case{150, 2}, Case{250, 2}, Case{50, 0}, Case{0, 0}}) {
        SCOPED_TRACE(c.bytes);
        QByteArray contents(c.bytes, ' ');
        ASSERT_TRUE(data::ReplaceFile(DefaultFilePath(TableKind::Pabx), contents, QString()).Ok());
        Open("KR6285");
        window->tabMessages->setCurrentIndex(kPabxPage);
        EXPECT_EQ(List(kPabxPage)->topLevelItemCount(), c.rows);
        EXPECT_TRUE(messages.empty());
        delete window;
        window = nullptr;
    }
}

TEST_F(SlotTransferTest, AMissingFileWithoutAStationBuildsTheBlankDefaultTable) {
    ASSERT_TRUE(data::RemoveFile(DefaultFilePath(TableKind::Pabx)).Ok());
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
    for (int n = 1; n <= 24; ++n) ASSERT_TRUE(station.SetSlot("Z", n, StationAlarmCell(Alarm(n))));
    WriteFile(TableKind::Alarm, Alarms(30));  // an older, longer default file
    Open("KR6285");
    window->mDeviceUploadRequired = true;
    Download();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].text,
              "Default Alarm Inputs file on this computer will be overwritten. Are you sure you "
              "want to continue ?");
    EXPECT_EQ(messages[0].defaultButton, msg::kResultNo);
    ASSERT_EQ(List(kAlarmPage)->topLevelItemCount(), 24);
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
    EXPECT_TRUE(slot7.Description.IsBlank());
    EXPECT_EQ(List(kAlarmPage)->topLevelItem(6)->text(2), "107");
}

TEST_F(SlotTransferTest, DownloadCancelledAtSlotFiveKeepsTheOldFile) {
    devsim::MessageSlots& station = StationWithSlots("KR6285");
    for (int n = 1; n <= 24; ++n) station.SetSlot("Z", n, StationAlarmCell(Alarm(n + 50)));
    station.SetSlotReply("Z", 5, Kind::Silent);
    WriteFile(TableKind::Alarm, Alarms(30));
    QByteArray before;
    ASSERT_TRUE(data::ReadWholeFile(DefaultFilePath(TableKind::Alarm), before).Ok());
    Open("KR6285");
    window->mDeviceUploadRequired = true;
    Answer(msg::kResultYes);
    Answer(msg::kResultNo);  // the retry question at slot 5
    window->cmdDownload->click();
    EXPECT_EQ(window->prgProgress->value(), 24);
    EXPECT_TRUE(window->mDeviceUploadRequired);
    QByteArray after;
    ASSERT_TRUE(data::ReadWholeFile(DefaultFilePath(TableKind::Alarm), after).Ok());
    EXPECT_EQ(after, before);
    EXPECT_FALSE(data::FileExists(DownloadBackupPath(TableKind::Alarm)));
    EXPECT_EQ(CurrentFilePath(TableKind::Alarm), DefaultFilePath(TableKind::Alarm));
    // The list shows slots 1 to 4 as read and the rest blank.
    ASSERT_EQ(List(kAlarmPage)->topLevelItemCount(), 24);
    EXPECT_EQ(List(kAlarmPage)->topLevelItem(3)->text(2), "154");
    EXPECT_EQ(List(kAlarmPage)->topLevelItem(4)->text(2), "000");
    // Slots 6 to 24 were not asked for.
    const std::vector<std::string> lines = devices.front()->TranscriptLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Z006?"), 0);
}

TEST_F(SlotTransferTest, DontAskAgainSkipsTheSilentSlotsAndWritesTheTable) {
    devsim::MessageSlots& station = StationWithSlots("KR6285");
    for (int n = 1; n <= 24; ++n) station.SetSlot("Z", n, StationAlarmCell(Alarm(n)));
    for (int n : {3, 9, 17}) station.SetSlotReply("Z", n, Kind::Silent);
    Open("KR6285");
    Answer(msg::kResultYes);
    Answer(msg::kResultYes, true);  // retry question: Yes, don't ask again
    window->cmdDownload->click();
    int retries = 0;
    for (const MessageRequest& m : messages) retries += m.checkText == "&Don't ask me again";
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(data::FileLength(DefaultFilePath(TableKind::Alarm)), 24 * 150);
    EXPECT_EQ(List(kAlarmPage)->topLevelItem(8)->text(2), "000");
    EXPECT_EQ(List(kAlarmPage)->topLevelItem(9)->text(2), "110");
}

TEST_F(SlotTransferTest, DownloadWithoutAWakeReplyIsReportedAndWritesNothing) {
    devsim::DeviceSimulator& sim = Station("KR6285");
    WriteFile(TableKind::Alarm, Alarms(3));
    Open("KR6285");
    sim.SetSilent(true);
    messages.clear();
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
    EXPECT_EQ(data::FileLength(DefaultFilePath(TableKind::Alarm)), 24 * 150);
    EXPECT_TRUE(messages.empty());
}

TEST_F(SlotTransferTest, UploadWritesEveryRecordAndReadsBackTheSame) {
    devsim::MessageSlots& station = StationWithSlots("KR6285");
    WriteFile(TableKind::Alarm, Alarms(24));
    Open("KR6285");
    window->mDeviceUploadRequired = true;
    Upload();
    EXPECT_FALSE(window->mDeviceUploadRequired);
    for (int n = 1; n <= 24; ++n)
        EXPECT_EQ(station.Slot("Z", n), StationAlarmCell(Alarm(n))) << "slot " << n;
    EXPECT_EQ(window->lblInfo->text(), "");
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(window->cmdClose->isEnabled());
    // Download gives the same table back (the description stays on the PC).
    Download();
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
    for (const Case c : {Case{10, 10}, Case{30, 24}}) {
        SCOPED_TRACE(c.records);
        messages.clear();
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
    EXPECT_EQ(cell.substr(0, 7), "1196000");
    EXPECT_EQ(cell.substr(7, 8), "Alarm 96");
}

TEST_F(SlotTransferTest, EventStationUploadIsBracketedEvenWhenRefused) {
    devsim::MessageSlots& station = StationWithSlots("KR6235");
    station.SetSlotReply("UA", 1, Kind::Refuse);
    WriteFile(TableKind::Alarm, Alarms(7));
    Open("KR6235");
    Upload();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].text,
              "These Alarm Inputs will replace the existing Alarm Inputs programming on the "
              "KR6235. \r\nAre you sure you want to continue ? ");
    std::vector<std::string> lines;
    for (const std::string& l : devices.front()->TranscriptLines())
        if (!l.empty()) lines.push_back(l);
    const auto fs = std::find(lines.begin(), lines.end(), "!FS");
    ASSERT_NE(fs, lines.end());
    EXPECT_EQ(*(fs + 1), "PUA1-1-101-000-01-03-1");
    EXPECT_EQ(lines.back(), "!FD");
    EXPECT_TRUE(messages.back().text.startsWith("Communication cannot be established"));
    EXPECT_EQ(window->lblInfo->text(), "Canceled !");

    // Without the refusal every record is stored.
    station.ClearSlotReplies();
    Upload();
    EXPECT_EQ(station.Writes().size(), 7u);
    EXPECT_EQ(*station.Slot("UA", 7), "1-107-000-07-21-7");
}
