#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "core/DatabaseFileDialog.h"
#include "core/ShowMessage.h"
#include "data/DataFolders.h"
#include "data/FileLayer.h"
#include "gateway/GatewayFixture.h"
#include "serial/ConnectedDevice.h"
#include "shell/MenuTable.h"
#include "shell/Startup.h"

namespace {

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
    static QByteArray Bytes(const QString& path) {
        QByteArray bytes;
        data::ReadWholeFile(path, bytes);
        return bytes;
    }
};

TEST_F(GatewayDownload, CapacitiesOfTheGatewayDecideTheLists) {
    ASSERT_TRUE(OpenGateway());
    EXPECT_EQ(gMaxSubscribers, 200);
    Download();
    EXPECT_EQ(gateway->lvwSubscribers->topLevelItemCount(), 200);
    EXPECT_EQ(gateway->lvwSubscribers->topLevelItem(0)->text(3), "5550001");
    const QStringList groups = Column(gateway->lvwGroups, 0);
    ASSERT_EQ(groups.size(), 99);
    EXPECT_EQ(groups.first(), "01");
    EXPECT_EQ(groups.last(), "99");
    const QStringList activations = Column(gateway->lvwWireless, 0);
    ASSERT_EQ(activations.size(), 200);
    EXPECT_EQ(activations.first(), "001");
    EXPECT_EQ(activations.last(), "200");
    EXPECT_EQ(gateway->lvwWireless->topLevelItem(1)->text(3), "Cancel");
    EXPECT_EQ(gateway->lvwWireless->topLevelItem(1)->text(6), "Fire");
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

TEST_F(GatewayDownload, NoToTheRetryKeepsThatTablesFileOnly) {
    ASSERT_TRUE(OpenGateway());
    const QByteArray oldSub = Bytes(DefaultSub());
    const QByteArray oldSgp = Bytes(DefaultSgp());
    tables->SetSlotReply(devsim::GatewayTables::Table::Subscribers, 5,
                         devsim::GatewayTables::SlotReply::Silent);
    Answer(msg::kResultYes);  // the download question
    Answer(msg::kResultNo);   // no answer from subscriber 5: stop this table
    gateway->cmdDownload->click();
    EXPECT_EQ(Bytes(DefaultSub()), oldSub);        // kept
    EXPECT_NE(Bytes(DefaultSgp()), oldSgp);        // the others written
    EXPECT_EQ(Bytes(DefaultSgp() + "0"), oldSgp);  // with the former file as backup
    EXPECT_FALSE(data::FileExists(DefaultSub() + "0"));
    EXPECT_EQ(gateway->lvwSubscribers->topLevelItemCount(), 0);  // the kept file's subscribers
    EXPECT_EQ(gateway->lvwWireless->topLevelItem(1)->text(6), "Fire");
    EXPECT_EQ(tables->Queries(), 5 + 99 + 200);
}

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

TEST_F(GatewayDownload, TwiceKeepsTheFirstResultAsBackup) {
    ASSERT_TRUE(OpenGateway());
    Download();
    const QByteArray first = Bytes(DefaultSub());
    tables->SetContact(1, "9999999");
    Download();
    EXPECT_EQ(Bytes(DefaultSub() + "0"), first);
    EXPECT_NE(Bytes(DefaultSub()), first);
    EXPECT_EQ(gateway->lvwSubscribers->topLevelItem(0)->text(3), "9999999");
}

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
    EXPECT_EQ(gateway->lvwGroups->topLevelItem(6)->text(1), "Group 007");
    // No Site.swa: the default activation file, which exists, is read, not
    // overwritten.
    EXPECT_FALSE(data::FileExists(Folder() + "/Site.swa"));
    EXPECT_EQ(CurrentFilePath(TableKind::WirelessActivation), DefaultSwa());
    EXPECT_EQ(gateway->lvwWireless->topLevelItem(1)->text(6), "Fire");
    EXPECT_EQ(gateway->txtFileName->text(), site);
    EXPECT_EQ(gateway->txtAssociatedFiles->text(), "Site.sgp, Site.swa");
}

}  // namespace

namespace {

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

TEST_F(GatewayDownload, ASubscriberLineOfAnotherLengthLeavesTheSlotUnused) {
    ASSERT_TRUE(OpenGateway());
    sim->Script("?SN004", devsim::ScriptedReply(devsim::ScriptedReply::Kind::Answer,
                                                "!SN004-1234567890AB*\r"));
    Download();
    EXPECT_EQ(messages.size(), 1u);  // the download question only
    EXPECT_EQ(gateway->lvwSubscribers->topLevelItemCount(), 199);
    EXPECT_FALSE(Column(gateway->lvwSubscribers, 0).contains("004"));
}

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
    EXPECT_EQ(FindMenuItem(automatic->menu, automatic->index)->window, "KX_GEN_SerialDataTerminal");
}

}  // namespace
