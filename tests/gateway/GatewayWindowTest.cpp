/*
 * Checks the window's lists, downloads, file sets and menu item against a simulated gateway. With
 * no gateway the window creates the default set of three table files and shows empty lists; with
 * one, its capacities of 200 subscribers, 99 groups and 200 activations set the list sizes. A
 * download replaces the default set and keeps the previous set as backups with a "0" suffix. The
 * tests check that a partial, refused, unwritable or killed download leaves the set, backups and
 * settings either wholly old or wholly new. Save As switches to another set only when all its
 * files are copied, Open creates a missing group file, and the gateway menu items follow the model
 * identified on the port.
 */
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <cerrno>
#include <functional>

#include "core/DatabaseFileDialog.h"
#include "core/ShowMessage.h"
#include "data/DataFolders.h"
#include "data/FileLayer.h"
#include "data/FileSet.h"
#include "data/KilledRun.h"
#include "data/RecordFile.h"
#include "data/Settings.h"
#include "gateway/GatewayFixture.h"
#include "gateway/GatewayTables.h"
#include "serial/ConnectedDevice.h"
#include "shell/MenuTable.h"
#include "shell/Startup.h"
#include "support/FolderFiles.h"

namespace {

// gMaxSubscribers stays 0 with no gateway, so the lists are empty even though the files created on
// opening hold full default tables.
TEST_F(GatewayTest, WithoutAGatewayTheListsStayEmptyOverFullFiles) {
    ASSERT_TRUE(OpenGateway());
    EXPECT_EQ(gMaxSubscribers, 0);
    EXPECT_EQ(gateway->lvwSubscribers->topLevelItemCount(), 0);
    EXPECT_EQ(gateway->lvwGroups->topLevelItemCount(), 0);
    EXPECT_EQ(gateway->lvwGroupMembers->topLevelItemCount(), 0);
    EXPECT_EQ(gateway->lvwWireless->topLevelItemCount(), 0);
    EXPECT_FALSE(gateway->cmdRemoveGroupMember->isEnabled());
    // The missing files were created with the default records.
    EXPECT_EQ(data::FileLength(DefaultSub()), 999 * 200);
    EXPECT_EQ(data::FileLength(DefaultSgp()), 999 * 3000);
    EXPECT_EQ(data::FileLength(DefaultSwa()), 999 * 300);
    EXPECT_EQ(gateway->txtFileName->text(), DefaultSub());
    EXPECT_EQ(gateway->txtAssociatedFiles->text(), "Default.sgp, Default.swa");
    EXPECT_EQ(gateway->txtDateTime->text(), "N/A");
}

}  // namespace

namespace {

// Subscriber n gets the contact "555" plus n in four digits, so subscriber 1 shows "5550001";
// group 3 lists 5 and 17, and activation 2 is active with the message "Fire".
class GatewayDownload : public GatewayTest {
  protected:
    void SetUp() override {
        GatewayTest::SetUp();
        AddGateway();
        for (int n = 1; n <= 200; ++n)
            tables->SetContact(n, QStringLiteral("555%1").arg(n, 4, 10, QChar('0')).toStdString());
        tables->SetMembers(3, {5, 17});
        tables->SetActivation(2, "1-5-0000042-004-007-02-03-1-2-Fire");
    }
    // Download, answering the question with Yes.
    void Download() {
        Answer(msg::kResultYes);
        gateway->cmdDownload->click();
    }
    // Reads a whole file so the set can be compared byte for byte before and after a download.
    static QByteArray Bytes(const QString& path) {
        QByteArray bytes;
        data::ReadWholeFile(path, bytes);
        return bytes;
    }
    // Two downloads into the default set, the first one's tables left as
    // the backups; then the gateway's tables change, so that a whole
    // download would change every file. The six files and the settings.
    std::vector<QByteArray> DownloadedTwiceThenChanged() {
        EXPECT_TRUE(OpenGateway());
        Download();
        tables->SetContact(1, "1111111");
        Download();
        ChangeTheGateway();
        return SetAndSettings();
    }
    void ChangeTheGateway() {
        tables->SetContact(1, "2222222");
        tables->SetMembers(3, {6});
        tables->SetActivation(2, "1-5-0000043-004-007-02-03-1-2-Flood");
    }
    // The six files of the default set (tables and download backups) and
    // Settings.cfg.
    static std::vector<QByteArray> SetAndSettings() {
        std::vector<QByteArray> bytes;
        for (const QString& path : {DefaultSub(), DefaultSgp(), DefaultSwa(), DefaultSub() + "0",
                                    DefaultSgp() + "0", DefaultSwa() + "0", SettingsFilePath()})
            bytes.push_back(Bytes(path));
        return bytes;
    }
};

// Queries counts one per slot: 200 subscribers + 99 groups + 200 activations = 499. Activation 2's
// digit "5" reads as call type 1, which the list shows as "Cancel".
TEST_F(GatewayDownload, CapacitiesOfTheGatewayDecideTheLists) {
    ASSERT_TRUE(OpenGateway());
    EXPECT_EQ(gMaxSubscribers, 200);
    Download();
    EXPECT_EQ(gateway->lvwSubscribers->topLevelItemCount(), 200);
    EXPECT_EQ(Cell(gateway->lvwSubscribers, 0, 3), "5550001");
    const QStringList groups = Column(gateway->lvwGroups, 0);
    ASSERT_EQ(groups.size(), 99);
    EXPECT_EQ(groups.first(), "01");
    EXPECT_EQ(groups.last(), "99");
    const QStringList activations = Column(gateway->lvwWireless, 0);
    ASSERT_EQ(activations.size(), 200);
    EXPECT_EQ(activations.first(), "001");
    EXPECT_EQ(activations.last(), "200");
    EXPECT_EQ(Cell(gateway->lvwWireless, 1, 3), "Cancel");
    EXPECT_EQ(Cell(gateway->lvwWireless, 1, 6), "Fire");
    // Group 3's members with their descriptions.
    SelectRow(gateway->lvwGroups, 2);
    gateway->OnGroupClicked();
    EXPECT_EQ(Column(gateway->lvwGroupMembers, 0), QStringList({"005", "017"}));
    EXPECT_TRUE(gateway->cmdRemoveGroupMember->isEnabled());
    // The default set holds the tables, and the window names it.
    EXPECT_EQ(data::FileLength(DefaultSub()), 199800);
    EXPECT_EQ(data::FileLength(DefaultSgp()), 2997000);
    EXPECT_EQ(data::FileLength(DefaultSwa()), 299700);
    EXPECT_EQ(gateway->txtFileName->text(), DefaultSub());
    EXPECT_FALSE(gateway->mDataChanged);
    EXPECT_EQ(tables->Queries(), 499);
    EXPECT_TRUE(gateway->isEnabled());
}

// A download that does not bring all three tables whole changes none of
// the six files of the default set, nor the settings, nor the lists, and
// says it failed. The default set and its backups hold two earlier
// downloads; the gateway's tables changed since, so a whole download would
// change every file. One case a test, so each runs in its own process.
struct PartialDownload {
    const char* name;
    // fault prepares the simulator; the retryAnswers are queued in order after the Yes to the
    // download question, one for each question the window asks when the gateway fails.
    std::function<void(devsim::DeviceSimulator&)> fault;
    std::vector<std::pair<int, bool>> retryAnswers;  // answer, "Don't ask me again"
};

class GatewayPartialDownload : public GatewayDownload,
                               public ::testing::WithParamInterface<PartialDownload> {};

// mDataChanged is set beforehand so the test can see that a failed download does not clear it.
TEST_P(GatewayPartialDownload, ChangesNoFile) {
    const PartialDownload& c = GetParam();
    const std::vector<QByteArray> before = DownloadedTwiceThenChanged();
    gateway->mDataChanged = true;
    c.fault(*sim);
    messages.clear();
    Answer(msg::kResultYes);  // the download question
    for (const auto& [answer, dontAsk] : c.retryAnswers) Answer(answer, dontAsk);
    gateway->cmdDownload->click();

    EXPECT_EQ(SetAndSettings(), before);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text,
              "Download process failed. Please check connections and access permissions to "
              "the associated schedule files.");
    EXPECT_EQ(CurrentFilePath(TableKind::Subscriber), DefaultSub());
    // The lists still show the files.
    EXPECT_EQ(Cell(gateway->lvwSubscribers, 0, 3), "1111111");
    EXPECT_EQ(Cell(gateway->lvwWireless, 1, 6), "Fire");
    EXPECT_TRUE(gateway->mDataChanged);
    EXPECT_TRUE(gateway->isEnabled());
    EXPECT_EQ(OwnFilesIn(KindFolder(TableKind::Subscriber)), QStringList());
}

// The last lambda turns each case's name field into the test name's suffix, so every name must be
// a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    GatewayDownload, GatewayPartialDownload,
    ::testing::Values(PartialDownload{"LinePulledAtSubscriber61",
                                      [](devsim::DeviceSimulator& d) { d.DropLineAt("?SN061"); },
                                      {{msg::kResultNo, false}}},
                      PartialDownload{"LinePulledAtTheGroupWake",
                                      [](devsim::DeviceSimulator& d) { d.DropLineAt("?SN200"); },
                                      {{msg::kResultNo, false}}},
                      PartialDownload{"SilentFromSubscriber61",
                                      [](devsim::DeviceSimulator& d) { d.SilenceFrom("?SN061"); },
                                      {{msg::kResultNo, false}}},
                      PartialDownload{"SilentFromGroup5",
                                      [](devsim::DeviceSimulator& d) { d.SilenceFrom("?SG05"); },
                                      {{msg::kResultNo, false}}},
                      PartialDownload{"SilentFromActivation150",
                                      [](devsim::DeviceSimulator& d) { d.SilenceFrom("?WA150"); },
                                      {{msg::kResultNo, false}}},
                      PartialDownload{"GarbageFromGroup40",
                                      [](devsim::DeviceSimulator& d) { d.GarbageFrom("?SG40"); },
                                      {{msg::kResultNo, false}}},
                      PartialDownload{"YesThenNo",
                                      [](devsim::DeviceSimulator& d) { d.SilenceFrom("?SN061"); },
                                      {{msg::kResultYes, false}, {msg::kResultNo, false}}},
                      // The subscribers are passed over as asked; the silent gateway then
                      // leaves the groups unread.
                      PartialDownload{"YesDontAskAgainThenSilence",
                                      [](devsim::DeviceSimulator& d) { d.SilenceFrom("?SN061"); },
                                      {{msg::kResultYes, true}}},
                      PartialDownload{"SilentAtTheLastActivation",
                                      [](devsim::DeviceSimulator& d) { d.SilenceFrom("?WA200"); },
                                      {{msg::kResultNo, false}}}),
    [](const ::testing::TestParamInfo<PartialDownload>& info) { return info.param.name; });

// "Yes, don't ask me again" passes over the silent slots of that table,
// which keep their defaults; the rest of the download is whole and
// replaces the set.
TEST_F(GatewayDownload, SlotsPassedOverAsAskedKeepTheirDefaults) {
    ASSERT_TRUE(OpenGateway());
    for (int n : {5, 6})
        tables->SetSlotReply(devsim::GatewayTables::Table::Subscribers, n,
                             devsim::GatewayTables::SlotReply::Silent);
    const QByteArray oldSub = Bytes(DefaultSub());
    Answer(msg::kResultYes);        // the download question
    Answer(msg::kResultYes, true);  // subscriber 5, and no question for 6
    gateway->cmdDownload->click();
    ASSERT_EQ(messages.size(), 2u);
    // The backup now holds the old subscriber file, which shows that the set was replaced despite
    // the two silent slots.
    EXPECT_EQ(Bytes(DefaultSub() + "0"), oldSub);
    const QStringList numbers = Column(gateway->lvwSubscribers, 0);
    EXPECT_EQ(numbers.size(), 198);
    EXPECT_FALSE(numbers.contains("005") || numbers.contains("006"));
    EXPECT_EQ(Cell(gateway->lvwWireless, 1, 6), "Fire");
    // The count is 499, the same as in a download with no silent slot.
    EXPECT_EQ(tables->Queries(), 499);
}

// A set that cannot be written whole (a full disk at the last file) is not
// written at all: files, backups and settings stay as they were.
TEST_F(GatewayDownload, ASetThatCannotBeWrittenWholeIsNotWrittenAtAll) {
    const std::vector<QByteArray> before = DownloadedTwiceThenChanged();
    const struct {
        const char* name;
        data::FileStep step;
        const char* path;
    } faults[] = {{"full disk at the activations", data::FileStep::Write, "Default.swa.tmp"},
                  {"last rename refused", data::FileStep::Rename, "Default.swa.tmp"}};
    for (const auto& f : faults) {
        SCOPED_TRACE(f.name);
        // The lambda captures f by reference, so the hook is cleared right after the download,
        // before f goes out of scope.
        data::SetFileFaultForTests([&f](data::FileStep step, const QString& path) {
            return step == f.step && path.endsWith(f.path) ? ENOSPC : 0;
        });
        messages.clear();
        Download();
        data::SetFileFaultForTests({});
        EXPECT_EQ(SetAndSettings(), before);
        // The three messages are the download question, the file error and the failure notice.
        ASSERT_EQ(messages.size(), 3u);
        EXPECT_EQ(messages[1].text, "Error accessing database file.");
        EXPECT_EQ(messages[2].text,
                  "Download process failed. Please check connections and access permissions to "
                  "the associated schedule files.");
        EXPECT_EQ(Cell(gateway->lvwSubscribers, 0, 3), "1111111");
    }
}

// The program killed in the middle of a download's file steps (before the
// groups or the activations took their place, or before the commit record):
// the window opened next shows one download's three tables, and the six
// files are that download's with their backups, nothing else beside them.
TEST_F(GatewayDownload, ADownloadKilledBetweenItsFileStepsOpensAsOneDownload) {
    // The window is opened once and closed again, so each kill below is followed by a fresh
    // opening through the menu.
    ASSERT_TRUE(OpenGateway());
    gateway->close();
    // The tables of three downloads: the backups hold the earliest, the set
    // the first, and the killed download brings the second.
    const auto tablesOf = [](const char* contact, const std::vector<int>& members,
                             const char* message) {
        SubscriberTable subscribers = gw::DefaultSubscribers();
        subscribers[0].InUse = true;
        subscribers[0].ContactDetails.Set(QString::fromLatin1(contact));
        GroupRecordTable groups = gw::DefaultGroups();
        gw::SetGroupMembers(groups[2], members);
        ActivationRecordTable activations = gw::DefaultActivations();
        activations[1].Message.Set(QString::fromLatin1(message));
        return std::vector<QByteArray>{EncodeTableFile(subscribers), EncodeTableFile(groups),
                                       EncodeTableFile(activations)};
    };
    // The three downloads differ in subscriber 1's contact, group 3's members and activation 2's
    // message, which is what the reopened window is checked on.
    const std::vector<QByteArray> earliest = tablesOf("0000000", {1}, "Old");
    const std::vector<QByteArray> first = tablesOf("1111111", {5, 17}, "Fire");
    const std::vector<QByteArray> second = tablesOf("2222222", {6}, "Flood");
    // before is the set holding the first download with the earliest as backups; after is what a
    // whole replacement gives: the second download with the first as backups.
    std::vector<QByteArray> before = first, after = second;
    before.insert(before.end(), earliest.begin(), earliest.end());
    after.insert(after.end(), first.begin(), first.end());
    const QStringList paths{DefaultSub(),       DefaultSgp(),       DefaultSwa(),
                            DefaultSub() + "0", DefaultSgp() + "0", DefaultSwa() + "0"};
    // Restores the six files before each run, so every kill starts from the same state.
    const auto putBack = [&] {
        for (int i = 0; i < 6; ++i) ASSERT_TRUE(data::ReplaceFile(paths[i], before[i], {}).Ok());
    };
    // The download's replacement, as the window makes it.
    const auto replace = [&] { data::ReplaceFileSet(DownloadReplacement(paths, after)); };
    putBack();
    // The steps of one uninterrupted replacement, recorded after putBack, give the step number at
    // which each kill is placed.
    const auto steps = FileStepsOf(replace);
    const struct {
        const char* name;
        data::FileStep step;
        const char* path;
        bool whole;  // the new download comes out
    } kills[] = {
        {"before the commit record", data::FileStep::Rename, "Default.sub.commit.tmp", false},
        {"before the groups' rename", data::FileStep::Rename, "Default.sgp.tmp", true},
        {"before the activations' rename", data::FileStep::Rename, "Default.swa.tmp", true}};
    // The expectations imply that the commit record's rename comes before the groups' and
    // activations' renames: a kill before it leaves the first download, and a kill after it opens
    // as the second.
    for (const auto& kill : kills) {
        SCOPED_TRACE(kill.name);
        putBack();
        const int at = StepNumber(steps, kill.step, kill.path);
        // StepNumber must find the named step in the recorded run.
        ASSERT_GT(at, 0);
        ASSERT_TRUE(RunKilledAt(at, Ending::Kill, replace));

        messages.clear();
        // Reopens the window through item 4 of the Systems menu and waits until its tables are
        // loaded.
        form->RunMenuItem(MenuId::Systems, 4);
        gateway = qobject_cast<KX_GEN_LQT6655*>(form->LastOpenedWindow());
        ASSERT_TRUE(gateway);
        WaitFor([this] { return gateway->Loaded(); });
        // No message is expected: the reopened set is consistent without asking the user anything.
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(Cell(gateway->lvwSubscribers, 0, 3), kill.whole ? "2222222" : "1111111");
        EXPECT_EQ(Cell(gateway->lvwWireless, 1, 6), kill.whole ? "Flood" : "Fire");
        SelectRow(gateway->lvwGroups, 2);
        gateway->OnGroupClicked();
        EXPECT_EQ(Column(gateway->lvwGroupMembers, 0),
                  kill.whole ? QStringList({"006"}) : QStringList({"005", "017"}));
        const std::vector<QByteArray>& expected = kill.whole ? after : before;
        for (int i = 0; i < 6; ++i) EXPECT_EQ(Bytes(paths[i]), expected[i]) << i;
        QStringList names;
        for (const QString& path : paths) names << path.mid(path.lastIndexOf('/') + 1);
        names.sort();
        // The folder must hold exactly the six set files, with no temporary or commit file left
        // over.
        EXPECT_EQ(EntriesOf(KindFolder(TableKind::Subscriber)), names);
        gateway->close();
    }
}

// Subscriber 3 refuses its query, so the download stops after 3 queries, shows a read error and
// the failure notice, and writes nothing, not even a backup.
TEST_F(GatewayDownload, ARefusedSlotChangesNothing) {
    ASSERT_TRUE(OpenGateway());
    const QByteArray oldSub = Bytes(DefaultSub());
    gateway->mDataChanged = true;
    tables->SetSlotReply(devsim::GatewayTables::Table::Subscribers, 3,
                         devsim::GatewayTables::SlotReply::Refuse);
    Download();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[1].text, "Error reading database record.");
    EXPECT_EQ(messages[2].text,
              "Download process failed. Please check connections and access permissions to the "
              "associated schedule files.");
    EXPECT_EQ(Bytes(DefaultSub()), oldSub);
    EXPECT_FALSE(data::FileExists(DefaultSub() + "0"));
    EXPECT_TRUE(gateway->mDataChanged);
    EXPECT_EQ(tables->Queries(), 3);
    EXPECT_TRUE(gateway->isEnabled());
}

// The second download moves the first result into the "0" backup.
TEST_F(GatewayDownload, TwiceKeepsTheFirstResultAsBackup) {
    ASSERT_TRUE(OpenGateway());
    Download();
    const QByteArray first = Bytes(DefaultSub());
    tables->SetContact(1, "9999999");
    Download();
    EXPECT_EQ(Bytes(DefaultSub() + "0"), first);
    EXPECT_NE(Bytes(DefaultSub()), first);
    EXPECT_EQ(Cell(gateway->lvwSubscribers, 0, 3), "9999999");
}

// Uses the same zero-interval probe as the upload test, so both the first subscriber count and
// each table's final count must be seen.
TEST_F(GatewayDownload, StatusCountsEachTable) {
    ASSERT_TRUE(OpenGateway());
    QStringList seen;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const QString text = gateway->lblInfo->text();
        if (seen.isEmpty() || seen.last() != text) seen << text;
    });
    probe.start(0);
    Download();
    probe.stop();
    EXPECT_TRUE(seen.contains("Downloading Subscribers...1/200"));
    EXPECT_TRUE(seen.contains("Downloading Subscriber Groups...99/99"));
    EXPECT_TRUE(seen.contains("Downloading Activations...200/200"));
}

// Only Site.sub exists, a copy of the downloaded subscribers. Opening it creates Site.sgp with
// default records: 999 * 3000 bytes, with group 7 still named "Group 007".
TEST_F(GatewayDownload, OpenCreatesAMissingGroupFileBesideTheSubscribers) {
    ASSERT_TRUE(OpenGateway());
    Download();
    const QString site = Folder() + "/Site.sub";
    ASSERT_TRUE(QFile::copy(DefaultSub(), site));
    SetDatabaseFileDialogResponder(
        [&](bool, const DatabaseFileDialog&) { return std::optional<QString>(site); });
    gateway->cmdOpen->click();
    SetDatabaseFileDialogResponder({});
    EXPECT_EQ(data::FileLength(Folder() + "/Site.sgp"), 999 * 3000);
    EXPECT_EQ(Cell(gateway->lvwGroups, 6, 1), "Group 007");
    // No Site.swa: the default activation file, which exists, is read, not
    // overwritten.
    EXPECT_FALSE(data::FileExists(Folder() + "/Site.swa"));
    EXPECT_EQ(CurrentFilePath(TableKind::WirelessActivation), DefaultSwa());
    EXPECT_EQ(Cell(gateway->lvwWireless, 1, 6), "Fire");
    EXPECT_EQ(gateway->txtFileName->text(), site);
    // The associated-files text names Site.sgp and Site.swa after the chosen name, although the
    // activations are read from the default file.
    EXPECT_EQ(gateway->txtAssociatedFiles->text(), "Site.sgp, Site.swa");
}

}  // namespace

namespace {

// Each Site file already exists with placeholder content, so Save As asks before overwriting.
TEST_F(GatewayDownload, SaveAsOntoAnExistingSetAsksOnceAndSwitchesOnlyWhenAllCopied) {
    ASSERT_TRUE(OpenGateway());
    Download();
    const QString site = Folder() + "/Site.sub";
    for (const char* ext : {".sub", ".sgp", ".swa"})
        ASSERT_TRUE(data::WriteFileAt(Folder() + "/Site" + ext, 0, "old").Ok());
    SetDatabaseFileDialogResponder(
        [&](bool, const DatabaseFileDialog&) { return std::optional<QString>(site); });
    // A copy that fails on the group file: nothing switches.
    data::SetFileFaultForTests([&](data::FileStep step, const QString& path) {
        return step == data::FileStep::Rename && path.contains("Site.sgp") ? EIO : 0;
    });
    Answer(msg::kResultYes);
    gateway->cmdSaveAs->click();
    data::SetFileFaultForTests({});
    EXPECT_EQ(CurrentFilePath(TableKind::Subscriber), DefaultSub());
    EXPECT_EQ(CurrentFilePath(TableKind::SubscriberGroup), DefaultSgp());
    EXPECT_EQ(gateway->txtFileName->text(), DefaultSub());
    // The second attempt asks once, copies all three files at their downloaded lengths and
    // switches the window to the Site set.
    messages.clear();
    Answer(msg::kResultYes);
    gateway->cmdSaveAs->click();
    SetDatabaseFileDialogResponder({});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, site +
                                    " already exist.\r\nAre you sure you want to overwrite the "
                                    "displayed subscribers, groups and activations files ?");
    EXPECT_EQ(data::FileLength(Folder() + "/Site.sgp"), 2997000);
    EXPECT_EQ(data::FileLength(Folder() + "/Site.swa"), 299700);
    EXPECT_EQ(CurrentFilePath(TableKind::WirelessActivation), Folder() + "/Site.swa");
    EXPECT_EQ(gateway->txtFileName->text(), site);
    // Onto the current name.
    messages.clear();
    SetDatabaseFileDialogResponder(
        [&](bool, const DatabaseFileDialog&) { return std::optional<QString>(site); });
    gateway->cmdSaveAs->click();
    SetDatabaseFileDialogResponder({});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Save As file name can not be the same as current file name. "
              "Please select a different file name.");
}

// Subscriber 4's reply carries a twelve-character contact instead of ten. No message is shown; the
// slot just stays unused, leaving 199 rows.
TEST_F(GatewayDownload, ASubscriberLineOfAnotherLengthLeavesTheSlotUnused) {
    ASSERT_TRUE(OpenGateway());
    sim->Script("?SN004", devsim::ScriptedReply(devsim::ScriptedReply::Kind::Answer,
                                                "!SN004-1234567890AB*\r"));
    Download();
    EXPECT_EQ(messages.size(), 1u);  // the download question only
    EXPECT_EQ(gateway->lvwSubscribers->topLevelItemCount(), 199);
    EXPECT_FALSE(Column(gateway->lvwSubscribers, 0).contains("004"));
}

// After each Identify, Systems items 3 and 4 are shown with a gateway on the port and hidden with
// no device or with another model.
TEST_F(GatewayTest, TheMenuItemFollowsTheIdentifiedModel) {
    AddGateway();
    Configure(1);
    form = StartProgram(lock);
    ASSERT_TRUE(form);
    auto item = [this](int index) {
        return form->findChild<QAction*>(MenuItemObjectName(MenuId::Systems, index));
    };
    devices.clear();
    Identify();
    EXPECT_FALSE(item(3)->isVisible());
    EXPECT_FALSE(item(4)->isVisible());
    AddGateway();
    Identify();
    EXPECT_TRUE(item(3)->isVisible());
    EXPECT_TRUE(item(4)->isVisible());
    devices.clear();
    AddDevice("KR6285", 1);
    Identify();
    EXPECT_FALSE(item(4)->isVisible());
    EXPECT_FALSE(item(3)->isVisible());
    // The automatic window of a gateway stays the terminal.
    const auto automatic = AutomaticWindowItem(QStringLiteral("LQT6655"));
    ASSERT_TRUE(automatic);
    // The gateway's automatic window is still the serial data terminal, not this window.
    EXPECT_EQ(FindMenuItem(automatic->menu, automatic->index)->window, "KX_GEN_SerialDataTerminal");
}

}  // namespace
