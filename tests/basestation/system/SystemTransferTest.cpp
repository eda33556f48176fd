/*
 * Tests transfers of device and event records between the system window and a simulated station,
 * namely download, upload and delete, including stations that go silent or refuse. SetUp points
 * the data folder into the test folder and creates the device and event folders. Each test seeds
 * the station tables with SetDevice or SetEvent and the local files with WriteDevices or
 * WriteEvents. After the command, it reads the record file back slot by slot through RecordOf and
 * filters the simulator transcript with Received. Finally it checks the settings, the member list
 * and that the port has been closed again.
 */
#include <QTabWidget>

#include "basestation/system/StationRecordLines.h"
#include "basestation/system/SystemWindowTest.h"
#include "data/DataFolders.h"
#include "data/FileLayer.h"
#include "serial/LinkSession.h"
#include "serial/Paging.h"

using Kind = devsim::ScriptedReply::Kind;
using Lines = std::vector<std::string>;

namespace {

class SystemTransferTest : public SystemWindowTest {
  protected:
    // The base setup runs first; the device and event folders are then created so default and
    // backup files can be written beneath the new data folder.
    void SetUp() override {
        SystemWindowTest::SetUp();
        gSettings.DataFolder.Set(Folder() + "/data");
        QDir().mkpath(KindFolder(TableKind::Device));
        QDir().mkpath(KindFolder(TableKind::Event));
    }

    // The upload bytes serve as a comparable text form of a record: two records are treated as
    // equal when these strings match, and device bytes are built for the model "KR6285".
    static std::string Text(const DeviceRecord& d) {
        return BuildDeviceUploadBytes(d, "KR6285").toStdString();
    }
    static std::string Text(const EventRecord& e) { return BuildEventUploadBytes(e).toStdString(); }

    // A file that cannot be opened reads as an empty array, so comparisons with it fail instead of
    // throwing.
    static QByteArray FileBytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Records sit in fixed-length slots indexed from ID 1, so ID 5 starts at 4 times
    // kRecordLength<R>; an ID past the end yields a short or empty slice.
    template <class R>
    static R RecordOf(const QString& path, int id) {
        return DecodeRecord<R>(FileBytes(path).mid((id - 1) * kRecordLength<R>, kRecordLength<R>));
    }

    // The non-empty lines the station received that begin with one of the prefixes.
    static Lines Received(const devsim::DeviceSimulator& sim,
                          std::initializer_list<const char*> prefixes) {
        // rfind(p, 0) == 0 is a prefix test, and the break adds a line only once even when several
        // prefixes match it.
        Lines lines;
        for (const std::string& line : sim.TranscriptLines())
            for (const char* p : prefixes)
                if (!line.empty() && line.rfind(p, 0) == 0) {
                    lines.push_back(line);
                    break;
                }
        return lines;
    }
};

}  // namespace

TEST_F(SystemTransferTest, DeviceDownloadWritesTheDefaultFileAndMakesItCurrent) {
    devsim::DeviceSimulator& sim = Station("KR6285");
    Select("KR6285");
    const DeviceRecord five = DeviceRow(5, "Five", "0", 55);
    const DeviceRecord seven = DeviceRow(7, "Seven", "3", 77);
    tables->SetDevice(5, Text(five));
    tables->SetDevice(7, Text(seven));
    // Other.dev is made the current file below and must come through the download byte for byte
    // unchanged.
    const QString other = WriteDevices({DeviceRow(2, "Other", "1", 2)}, kDeviceSlots, "Other.dev");
    const QByteArray otherBytes = FileBytes(other);
    const QString defaultPath = DefaultFilePath(TableKind::Device);
    // The pre-existing default file must end up as the download backup.
    WriteDevices({DeviceRow(3, "Old default", "1", 3)}, kDeviceSlots,
                 "data/Databases/Devices/Default.dev");
    const QByteArray oldDefault = FileBytes(defaultPath);
    gSettings.DeviceFile.Set(other);
    Open();
    // Set so the test can show that a completed download clears the flag.
    window->mDeviceUploadRequired = true;
    sim.ClearTranscript();
    messages.clear();
    Answer(msg::kResultYes);
    window->cmdDownload->click();

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Current devices  file on this computer will be overwritten. Are you sure you want "
              "to continue ?");
    // Two stored devices take three queries: ?001N, then ?006N one past the 5 it found, then ?008N
    // one past 7, which finds nothing.
    EXPECT_EQ(Received(sim, {"?0"}), (Lines{"?001N", "?006N", "?008N"}));
    const QByteArray bytes = FileBytes(defaultPath);
    // The default file is written at its full size of 999 slots, whatever the station held.
    ASSERT_EQ(bytes.size(), 999 * 150);
    EXPECT_EQ(Text(RecordOf<DeviceRecord>(defaultPath, 5)), Text(five));
    EXPECT_EQ(Text(RecordOf<DeviceRecord>(defaultPath, 7)), Text(seven));
    for (int id : {1, 2, 3, 4, 6, 8, 900})
        EXPECT_FALSE(RecordOf<DeviceRecord>(defaultPath, id).InUse) << id;
    // Slots 901 to 999 come back as in-use reserved entries that carry their own IDs, though the
    // station held none of them.
    for (int id : {901, 950, 999}) {
        const DeviceRecord g = RecordOf<DeviceRecord>(defaultPath, id);
        EXPECT_TRUE(g.InUse && g.ReservedDevice) << id;
        EXPECT_EQ(g.DeviceID, id);
    }
    EXPECT_EQ(FileBytes(DownloadBackupPath(TableKind::Device)), oldDefault);
    EXPECT_EQ(FileBytes(other), otherBytes);
    EXPECT_EQ(gSettings.DeviceFile.Trimmed(), defaultPath);
    EXPECT_EQ(window->txtFileName->text(), defaultPath);
    EXPECT_EQ(Column(1).mid(0, 3), (QStringList{"005", "007", "901"}));
    // Two downloaded devices plus the 99 entries from 901 to 999.
    EXPECT_EQ(window->lvwMembers->topLevelItemCount(), 2 + 99);
    EXPECT_FALSE(window->mDeviceUploadRequired);
    // The window closes the port and enables itself again when the download ends.
    EXPECT_FALSE(gCommPort->PortOpen());
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(SystemTransferTest, EventDownloadSkipsGapsAndUnusableReplies) {
    devsim::DeviceSimulator& sim = Station("KR6235");
    Select("KR6235");
    for (int id : {1, 3, 10, 12}) tables->SetEvent(id, Text(EventRow(id, "Event", 2, id)));
    tables->SetEvent(897, Text(EventRow(897, "Reserved", 2, 897)));
    std::string bad = Text(EventRow(2, "Bad", 2, 2));
    // Record 2 is corrupted, so the download has to skip it.
    bad[6] = 'G';  // type character
    tables->SetEvent(2, bad);
    WriteEvents({});
    Open();
    sim.ClearTranscript();
    Answer(msg::kResultYes);
    window->cmdDownload->click();

    const Lines queries = Received(sim, {"?EV"});
    // Only the first query names an ID (?EV001); all later ones are ?EV000.
    ASSERT_EQ(queries.size(), 7u);  // six events and the closing "?99"
    EXPECT_EQ(queries[0], "?EV001");
    for (size_t i = 1; i < queries.size(); ++i) EXPECT_EQ(queries[i], "?EV000");
    const QString path = DefaultFilePath(TableKind::Event);
    // The event file is written at full size, 999 slots of 500 bytes.
    EXPECT_EQ(FileBytes(path).size(), 999 * 500);
    for (int id : {1, 3, 10, 12}) EXPECT_TRUE(RecordOf<EventRecord>(path, id).InUse) << id;
    // Gaps stay unused, as do the corrupted record 2 and reserved 897, although slot 897 still
    // carries its ID.
    for (int id : {2, 4, 9, 11, 897}) EXPECT_FALSE(RecordOf<EventRecord>(path, id).InUse) << id;
    EXPECT_EQ(RecordOf<EventRecord>(path, 897).EventID, 897);
    EXPECT_EQ(Column(1), (QStringList{"001", "003", "010", "012"}));
    EXPECT_EQ(gSettings.EventFile.Trimmed(), path);
}

TEST_F(SystemTransferTest, SilentStationLeavesFilesSettingsAndTableAlone) {
    struct Case {
        const char* name;
        // Each fault is installed just before Download is clicked and makes the station go quiet
        // at a different point.
        std::function<void(devsim::DeviceSimulator&, devsim::StationTables&)> fault;
    };
    const std::vector<Case> cases = {
        {"silent once the download starts",
         [this](devsim::DeviceSimulator& sim, devsim::StationTables&) {
             // The station falls silent as soon as the overwrite question is shown, before any
             // query goes out.
             SetMessageResponder([this, &sim](const MessageRequest& r) {
                 messages.push_back(r);
                 if (r.text.startsWith("Current devices")) sim.SetSilent(true);
                 return MessageAnswer{msg::kResultYes, false};
             });
         }},
        {"quiet after four queries",
         [](devsim::DeviceSimulator&, devsim::StationTables& t) {
             t.AddFaultRule({"?", 5, -1, Kind::Silent});
         }},
    };
    // Each case sets up a fresh station, file and window, and tears them down at the end of the
    // loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        devsim::DeviceSimulator& sim = Station("KR6285");
        Select("KR6285");
        for (int id = 1; id <= 20; ++id) tables->SetDevice(id, Text(DeviceRow(id, "D", "1", id)));
        const QString current = WriteDevices({DeviceRow(2, "Mine", "1", 2)});
        const QByteArray before = FileBytes(current);
        Open();
        // The size is recorded so that an aborted download can be shown to leave the in-memory
        // table untouched.
        const size_t tableBefore = gDeviceTable.size();
        messages.clear();
        c.fault(sim, *tables);
        Answer(msg::kResultYes);
        window->cmdDownload->click();
        // An aborted download leaves the current file, the settings, the table and the list
        // unchanged, creates no default file and reports exactly one communication error.
        EXPECT_EQ(FileBytes(current), before);
        EXPECT_FALSE(data::FileExists(DefaultFilePath(TableKind::Device)));
        EXPECT_EQ(gSettings.DeviceFile.Trimmed(), current);
        EXPECT_EQ(gDeviceTable.size(), tableBefore);
        EXPECT_EQ(gDeviceTable[1].Description.Trimmed(), "Mine");
        EXPECT_EQ(MessagesStartingWith("Communication"), 1);
        EXPECT_EQ(Column(1), QStringList{"002"});
        EXPECT_FALSE(gCommPort->PortOpen());
        // The window is closed and the simulators dropped, so the next case's Station starts from
        // nothing.
        window->close();
        UseScriptedAnswers();  // no responder may outlive the simulator it silences
        devices.clear();
        messages.clear();
    }
}

TEST_F(SystemTransferTest, DeviceUploadSendsTheSendableRecordsOfTheFile) {
    devsim::DeviceSimulator& sim = Station("KR6285");
    Select("KR6285");
    DeviceRecord reserved = DeviceRow(4, "Reserved", "1", 4);
    reserved.ReservedDevice = true;
    const DeviceRecord one = DeviceRow(1, "One", "0", 1), twelve = DeviceRow(12, "Twelve", "2", 12);
    WriteDevices({one, twelve, reserved, DeviceRow(900, "Nine hundred", "1", 900),
                  DeviceRow(950, "Group", "1", 950, true)});
    Open();
    window->mDeviceUploadRequired = true;
    sim.ClearTranscript();
    Answer(msg::kResultYes);
    window->cmdUpload->click();
    // Only devices 1 and 12 reach the station; reserved 4, 900 and group 950 are held back.
    EXPECT_EQ(tables->Devices(), (std::map<int, std::string>{{1, Text(one)}, {12, Text(twelve)}}));
    // A completed upload clears the flag and closes the port.
    EXPECT_FALSE(window->mDeviceUploadRequired);
    EXPECT_FALSE(gCommPort->PortOpen());
}

TEST_F(SystemTransferTest, EventUploadStopsAtARefusedWriteAndClosesTheBracket) {
    devsim::DeviceSimulator& sim = Station("KR6235");
    Select("KR6235");
    std::vector<EventRecord> events;
    for (int id : {1, 2, 3, 4}) events.push_back(EventRow(id, "E", 2, id));
    events.push_back(EventRow(897, "Reserved", 2, 897));
    WriteEvents(events);
    Open();
    window->mDeviceUploadRequired = true;
    // The first two transmissions of the third write are refused.
    tables->AddFaultRule({"PEV", 3, 2, Kind::Refuse});
    sim.ClearTranscript();
    messages.clear();
    Answer(msg::kResultYes);
    window->cmdUpload->click();
    const std::string third = "PEV" + Text(events[2]);
    // The refused record is sent twice and nothing after it is sent, yet !FD still closes the
    // bracket opened by !FS.
    EXPECT_EQ(tables->EventLog(), (Lines{"!FS", "PEV" + Text(events[0]), "PEV" + Text(events[1]),
                                         third, third, "!FD"}));
    EXPECT_EQ(MessagesStartingWith("Communication"), 1);
    // The flag stays set because the upload did not complete.
    EXPECT_TRUE(window->mDeviceUploadRequired);
    EXPECT_FALSE(gCommPort->PortOpen());
}

TEST_F(SystemTransferTest, DeleteCases) {
    struct Case {
        const char* name;
        std::string model;
        bool offline;
        std::vector<int> select;  // the last one is the focused row
        Lines sent;
        std::vector<int> deleted;
        // An empty firstMessage means only that some message must appear; any other text must be
        // the first message shown.
        QString firstMessage;  // "" : only the question
    };
    const std::vector<Case> cases = {
        {"online", "KR6285", false, {3, 12}, {"D003M", "D012M"}, {3, 12}, ""},
        {"offline", "KR6285", true, {12}, {}, {12}, ""},
        {"KR6255 online", "KR6255", false, {3, 12}, {}, {3, 12}, ""},
        {"950 passed over", "KR6285", false, {950, 12}, {"D012M"}, {12}, ""},
        {"901 warning",
         "KR6285",
         false,
         {901},
         {},
         {},
         "Devices with Device ID of 901 and higher represent Group devices and can not be "
         "deleted."},
        {"refused device", "LQT3355", false, {12}, {}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        devsim::DeviceSimulator& sim = Station(c.model);
        // KR6255 is configured as itself; every other model, including the non-station LQT3355,
        // uses the KR6285 configuration.
        Select(c.model == "KR6255" ? "KR6255" : "KR6285");
        // A non-station device leaves no tables, so an empty set is made for the seeding below.
        if (!tables) tables = std::make_shared<devsim::StationTables>();  // not a station
        for (int id : {3, 12}) tables->SetDevice(id, Text(DeviceRow(id, "D", "1", id)));
        const QString path = WriteDevices(
            {DeviceRow(3, "Three", "1", 3), DeviceRow(12, "Twelve", "1", 12),
             DeviceRow(901, "G1", "1", 901, true), DeviceRow(950, "G50", "1", 950, true)});
        Open();
        window->chkOffLine->setChecked(c.offline);
        window->lvwMembers->clearSelection();
        for (int id : c.select) {
            window->FindMemberRow(id)->setSelected(true);
            // NoUpdate makes the row current without changing the selection, so the last ID in the
            // list ends up as the focused row.
            window->lvwMembers->setCurrentItem(window->FindMemberRow(id), 0,
                                               QItemSelectionModel::NoUpdate);
        }
        sim.ClearTranscript();
        messages.clear();
        Answer(msg::kResultYes);
        window->cmdDelete->click();
        ASSERT_FALSE(messages.empty());
        if (!c.firstMessage.isEmpty()) {
            EXPECT_EQ(messages[0].text, c.firstMessage);
        }
        // The prefixes catch the delete lines for IDs 3, 12 and 950.
        EXPECT_EQ(Received(sim, {"D0", "D1", "D9"}), c.sent);
        // An ID in c.deleted must be unused in the file and gone from the list; every other ID
        // must still be in use and listed.
        for (int id : {3, 12, 901, 950}) {
            const bool gone = std::find(c.deleted.begin(), c.deleted.end(), id) != c.deleted.end();
            EXPECT_EQ(bool(RecordOf<DeviceRecord>(path, id).InUse), !gone) << id;
            EXPECT_EQ(window->FindMemberRow(id) == nullptr, gone) << id;
        }
        // After every case, including refusals and warnings, the window and Close are enabled
        // again and the port is closed.
        EXPECT_TRUE(window->isEnabled());
        EXPECT_TRUE(window->cmdClose->isEnabled());
        EXPECT_FALSE(gCommPort->PortOpen());
        window->close();
        devices.clear();
    }
}

TEST_F(SystemTransferTest, EventDeleteBracketsTheWritesAndKeeps897OffTheWire) {
    devsim::DeviceSimulator& sim = Station("KR6235");
    Select("KR6235");
    const QString path = WriteEvents(
        {EventRow(5, "Five", 2, 5), EventRow(897, "Reserved", 2, 897), EventRow(9, "Nine", 4, 9)});
    Open();
    for (int id : {5, 897}) window->FindMemberRow(id)->setSelected(true);
    sim.ClearTranscript();
    Answer(msg::kResultYes);
    window->cmdDelete->click();
    // The station receives event 5 with its mode set to "0"; event 897 is never sent, though it is
    // deleted locally.
    EventRecord sentFive = EventRow(5, "Five", 2, 5);
    sentFive.EventMode.Set("0");
    EXPECT_EQ(tables->EventLog(), (Lines{"!FS", "PEV" + Text(sentFive), "!FD"}));
    EXPECT_EQ(RecordOf<EventRecord>(path, 5).EventMode.Raw(), "0");
    EXPECT_FALSE(RecordOf<EventRecord>(path, 5).InUse);
    EXPECT_FALSE(RecordOf<EventRecord>(path, 897).InUse);
    EXPECT_TRUE(RecordOf<EventRecord>(path, 9).InUse);
    EXPECT_EQ(Column(1), QStringList{"009"});

    // A refused write puts the mode back and aborts; offline sends nothing at all.
    tables->AddFaultRule({"PEV", 1, 2, Kind::Refuse});
    window->FindMemberRow(9)->setSelected(true);
    messages.clear();
    Answer(msg::kResultYes);
    window->cmdDelete->click();
    // The mode is restored to "1" and the record stays in use; the two messages are the question
    // and the abort notice.
    EXPECT_EQ(RecordOf<EventRecord>(path, 9).EventMode.Raw(), "1");
    EXPECT_TRUE(RecordOf<EventRecord>(path, 9).InUse);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text,
              "Connection to KR6235 cannot be established. KR6235 database could not be updated. "
              "Event deletion aborted.");
    sim.ClearTranscript();
    window->chkOffLine->setChecked(true);
    window->FindMemberRow(9)->setSelected(true);
    Answer(msg::kResultYes);
    window->cmdDelete->click();
    EXPECT_TRUE(Received(sim, {"!F", "PEV"}).empty());
    // Offline, the deletion happens only locally: the mode becomes "0", nothing is sent and the
    // last row disappears.
    EXPECT_EQ(RecordOf<EventRecord>(path, 9).EventMode.Raw(), "0");
    EXPECT_EQ(window->lvwMembers->topLevelItemCount(), 0);
}

TEST_F(SystemTransferTest, CloseQuestionRunsUploadOrCloses) {
    devsim::DeviceSimulator& sim = Station("KR6285");
    Select("KR6285");
    WriteDevices({DeviceRow(1, "One", "1", 1)});
    Open();
    const QString question =
        "Devices have been modified and must be uploaded for your changes to take effect. Upload "
        "now? ";
    // Another message showing (-1): the window stays open.
    window->mDeviceUploadRequired = true;
    messages.clear();
    // kAlreadyShowing stands for another message already on screen; the close is then refused.
    Answer(msg::kAlreadyShowing);
    EXPECT_FALSE(window->close());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, question);
    EXPECT_EQ(messages[0].defaultButton, msg::kResultYes);
    EXPECT_EQ(messages[0].icon, 32);
    // Yes: the window stays and Upload runs (its own question answered Yes).
    Answer(msg::kResultYes);
    Answer(msg::kResultYes);
    EXPECT_FALSE(window->close());
    // The upload finishes only after close has returned, so its effects are awaited rather than
    // checked at once.
    EXPECT_TRUE(WaitFor([&] { return tables->Devices().count(1) == 1; }));
    EXPECT_TRUE(WaitFor([&] { return !window->Busy() && !window->mDeviceUploadRequired; }));
    EXPECT_FALSE(gCommPort->PortOpen());
    // No: the window closes with the change not uploaded.
    window->mDeviceUploadRequired = true;
    sim.ClearTranscript();
    Answer(msg::kResultNo);
    // The window must outlive the close for the checks below and for the teardown.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_TRUE(window->close());
    // Answering No closes the window without any line beginning with "A" reaching the station.
    EXPECT_TRUE(Received(sim, {"A"}).empty());
}

TEST_F(SystemTransferTest, ScheduledPageRunsBetweenTwoQueriesOfADownload) {
    devsim::DeviceSimulator& sim = Station("KR6285");
    Select("KR6285");
    for (int id = 1; id <= 60; ++id) tables->SetDevice(id, Text(DeviceRow(id, "D", "1", id)));
    WriteDevices({});
    Open();
    // A timer-driven page falls due once the station has answered 20 queries.
    QObject owner;
    int sent = 0;
    // The handler runs each time the download yields. It pages once, only after 20 "?0" lines have
    // been received and only if a timer session can be taken. Otherwise it returns and tries again
    // on a later yield.
    LinkSession::AddYieldHandler(&owner, [&] {
        if (sent > 0 || Received(sim, {"?0"}).size() < 20) return;
        auto session = LinkSession::TryForTimer();
        if (!session) return;
        PageRequest page;
        page.DeviceID = "042";
        page.Text = "Bell";
        SendPage(page);
        ++sent;
    });
    sim.ClearTranscript();
    Answer(msg::kResultYes);
    window->cmdDownload->click();
    EXPECT_EQ(sent, 1);
    const Lines lines = Received(sim, {"?0", "P0"});
    // 60 device queries, the closing query and the page make 62 lines.
    ASSERT_EQ(lines.size(), 62u);  // 60 devices, the closing query and the page
    // The page falls between the 20th and 21st queries, and the download resumes with ?021N.
    EXPECT_EQ(lines[20], "P042Bell");
    EXPECT_EQ(lines[19], "?020N");
    EXPECT_EQ(lines[21], "?021N");
    for (int id = 1; id <= 60; ++id) EXPECT_TRUE(gDeviceTable[size_t(id - 1)].InUse) << id;
    EXPECT_FALSE(gCommPort->PortOpen());
}
