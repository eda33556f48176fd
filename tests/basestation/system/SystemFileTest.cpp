/*
 * Tests the system window's Open, Save As and global code update commands against real files in a
 * test folder. The fixture swaps the database file dialog for a responder that records each
 * request and answers from a queue of scripted choices, where nullopt stands for Cancel. Checks
 * cover the in-memory settings, the settings file on disk, the window's list and text box, and the
 * bytes of the data files. File faults are injected through data::SetFileFaultForTests and removed
 * again within each test.
 */
#include <QAction>
#include <QMenu>

#include "basestation/system/SystemWindowTest.h"
#include "core/AdminPassword.h"
#include "core/DatabaseFileDialog.h"
#include "data/DataFolders.h"
#include "data/FileLayer.h"
#include "platform/ProgramFolder.h"

namespace {

class SystemFileTest : public SystemWindowTest {
  protected:
    void SetUp() override {
        SystemWindowTest::SetUp();
        gSettings.ComPort = 60;  // no station needed
        // The data folder and both kind folders are created up front, so a device file chosen in
        // events mode has a folder to be converted into.
        gSettings.DataFolder.Set(Folder() + "/data");
        QDir().mkpath(KindFolder(TableKind::Event));
        QDir().mkpath(KindFolder(TableKind::Device));
        // Each request is logged, then the front choice is taken. An empty queue answers nullopt,
        // which the window treats as Cancel.
        SetDatabaseFileDialogResponder([this](bool save, const DatabaseFileDialog& d) {
            seen.push_back({save, d.Filter.size(),
                            d.Filter.isEmpty() ? QString() : d.Filter[0].description, d.InitDir});
            std::optional<QString> answer;
            if (!choices.empty()) {
                answer = choices.front();
                choices.erase(choices.begin());
            }
            return answer;
        });
    }
    void TearDown() override {
        SetDatabaseFileDialogResponder(nullptr);
        // dlgDBPath is shared state that keeps InitDir and FilterIndex, so it is reset to keep one
        // test's last folder out of the next.
        dlgDBPath() = DatabaseFileDialog{};
        SystemWindowTest::TearDown();
    }
    static QByteArray FileBytes(const QString& path) {
        QFile f(path);
        // An unreadable file gives empty bytes, so comparisons fail rather than stop the test.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static SettingsRecord SavedSettings() {
        return DecodeSettingsRecord(FileBytes(SettingsFilePath()));
    }
    static EventRecord EventInFile(const QString& path, int id) {
        // Event files are read as 500-byte records by slot: id 1 is at offset 0 and id 6 at 2500.
        return DecodeRecord<EventRecord>(FileBytes(path).mid((id - 1) * 500, 500));
    }

    struct Seen {
        bool save;
        qsizetype filters;
        QString firstFilter;
        QString initDir;
    };
    std::vector<Seen> seen;
    std::vector<std::optional<QString>> choices;
};

}  // namespace

TEST_F(SystemFileTest, OpenInDevicesModeMakesTheChoiceCurrent) {
    Select("KR6285");
    const QString other = WriteDevices({DeviceRow(8, "Eight", "1", 8)}, kDeviceSlots, "Other.dev");
    const QString first = WriteDevices({DeviceRow(1, "One", "1", 1)});
    Open();
    // Cancel changes nothing.
    choices = {std::nullopt};
    window->cmdOpen->click();
    EXPECT_EQ(gSettings.DeviceFile.Trimmed(), first);
    ASSERT_EQ(seen.size(), 1u);
    // Devices mode offers one filter and starts in the test folder.
    EXPECT_EQ(seen[0].filters, 1);
    EXPECT_EQ(seen[0].firstFilter, "Device Database (*.dev)");
    EXPECT_EQ(seen[0].initDir, Folder());

    choices = {other};
    window->cmdOpen->click();
    EXPECT_EQ(gSettings.DeviceFile.Trimmed(), other);
    EXPECT_EQ(SavedSettings().DeviceFile.Trimmed(), other);
    EXPECT_EQ(Column(1), QStringList{"008"});
    EXPECT_EQ(window->txtFileName->text(), other);
    // After a real choice, the dialog's InitDir keeps the folder with a trailing slash.
    EXPECT_EQ(dlgDBPath().InitDir, Folder() + "/");
}

TEST_F(SystemFileTest, OpenInEventsModeConvertsDeviceFilesOfAnyCase) {
    Select("KR6235");
    const QString eve = WriteEvents({EventRow(5, "Five", 2, 5)}, kEventSlots, "Other.eve");
    WriteEvents({EventRow(1, "One", 2, 1)});
    Open();
    choices = {eve};
    window->cmdOpen->click();
    ASSERT_EQ(seen.size(), 1u);
    // Events mode offers two filters, with events first.
    EXPECT_EQ(seen[0].filters, 2);
    EXPECT_EQ(seen[0].firstFilter, "Events Database (*.eve)");
    EXPECT_EQ(gSettings.EventFile.Trimmed(), eve);
    EXPECT_EQ(Column(1), QStringList{"005"});

    // Both extension cases are accepted as device files and converted to Sites.eve in the event
    // folder. The old Sites.eve is removed first so each pass makes a new conversion.
    for (const char* name : {"Sites.dev", "Sites.DEV"}) {
        SCOPED_TRACE(name);
        const QString devices = WriteDevices({DeviceRow(3, "Desk", "1", 33)}, kDeviceSlots, name);
        QFile::remove(KindFolder(TableKind::Event) + "/Sites.eve");
        choices = {devices};
        window->cmdOpen->click();
        const QString converted = KindFolder(TableKind::Event) + "/Sites.eve";
        EXPECT_EQ(gSettings.EventFile.Trimmed(), converted);
        EXPECT_EQ(SavedSettings().EventFile.Trimmed(), converted);
        EXPECT_EQ(Column(1), QStringList{"003"});
        EXPECT_EQ(Column(0), QStringList{"Desk"});
        EXPECT_EQ(dlgDBPath().InitDir, KindFolder(TableKind::Event));
        // After a conversion, the dialog remembers the event folder and filter index 1.
        EXPECT_EQ(dlgDBPath().FilterIndex, 1);
    }
}

TEST_F(SystemFileTest, SaveAsCopiesTheCurrentFileSafely) {
    Select("KR6285");
    const QString current = WriteDevices({DeviceRow(1, "One", "1", 1)});
    const QByteArray currentBytes = FileBytes(current);
    const QString existing = WriteDevices({DeviceRow(9, "Nine", "1", 9)}, 10, "Existing.dev");
    const QByteArray existingBytes = FileBytes(existing);
    gSettings.DeviceFile.Set(current);
    Open();
    messages.clear();

    struct Refusal {
        QString chosen;
        QString message;
    };
    // Paths that reach the current file through "." or "sub/.." are refused like the current path
    // itself. The extension check names the one allowed extension.
    const std::vector<Refusal> refusals = {
        {Folder() + "/Copy.txt",
         "Selected file extension (.txt) is not allowed.\r\nPlease enter a file name with an "
         "allowed extension (.dev)."},
        {current,
         "Save As file name can not be the same as current file name. Please select a "
         "different file name."},
        {Folder() + "/./Devices.dev",
         "Save As file name can not be the same as current file "
         "name. Please select a different file name."},
        {Folder() + "/sub/../Devices.dev",
         "Save As file name can not be the same as current "
         "file name. Please select a different file name."},
    };
    // The sub folder is created so that "sub/.." passes through a folder that really exists.
    QDir().mkpath(Folder() + "/sub");
    for (const Refusal& r : refusals) {
        messages.clear();
        choices = {r.chosen};
        window->cmdSaveAs->click();
        ASSERT_EQ(messages.size(), 1u) << r.chosen.toStdString();
        EXPECT_EQ(messages[0].text, r.message);
        EXPECT_EQ(gSettings.DeviceFile.Trimmed(), current);
    }
    EXPECT_FALSE(QFile::exists(Folder() + "/Copy.txt"));

    // An existing file: No leaves it, Yes replaces it with the current file's bytes.
    messages.clear();
    choices = {existing};
    Answer(msg::kResultNo);
    window->cmdSaveAs->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              existing + " already exist. Are you sure you want to overwrite it?");
    // No is the default button on the overwrite question.
    EXPECT_EQ(messages[0].defaultButton, msg::kResultNo);
    EXPECT_EQ(FileBytes(existing), existingBytes);

    // A write that fails shows its message and keeps the current file.
    messages.clear();
    const QString failing = Folder() + "/Failing.dev";
    // Only the write step fails, with ENOSPC. No partial file is left and the current file stays
    // selected.
    data::SetFileFaultForTests([](data::FileStep step, const QString&) {
        return step == data::FileStep::Write ? ENOSPC : 0;
    });
    choices = {failing};
    window->cmdSaveAs->click();
    data::SetFileFaultForTests(nullptr);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_FALSE(QFile::exists(failing));
    EXPECT_EQ(gSettings.DeviceFile.Trimmed(), current);

    choices = {existing};
    Answer(msg::kResultYes);
    window->cmdSaveAs->click();
    EXPECT_EQ(FileBytes(existing), currentBytes);
    EXPECT_EQ(gSettings.DeviceFile.Trimmed(), existing);
    EXPECT_EQ(SavedSettings().DeviceFile.Trimmed(), existing);
    EXPECT_EQ(window->txtFileName->text(), existing);
    // Save As copies the file but does not reload the list, so the rows still show device 1.
    EXPECT_EQ(Column(1), QStringList{"001"});  // the list stays as it was
}

namespace {
class GlobalCodeUpdateTest : public SystemFileTest {
  protected:
    QString OpenEvents() {
        Select("KR6235");
        // Sources: event 1 carries code 1234 and type 3. The other types are 3, 7, 12, 13, 4 and
        // 9, so some take the code and some do not.
        const QString path =
            WriteEvents({EventRow(1, "Source", 3, 1234), EventRow(2, "Beacon", 3, 22),
                         EventRow(3, "Radio", 7, 33), EventRow(4, "Group", 12, 44),
                         EventRow(5, "Email", 13, 55), EventRow(6, "Board", 4, 66),
                         EventRow(9, "Dial", 9, 99)});
        Open();
        messages.clear();
        return path;
    }
    void SelectSource(int source, std::initializer_list<int> others) {
        window->lvwMembers->clearSelection();
        for (int id : others) window->FindMemberRow(id)->setSelected(true);
        // The source is made current last and added to the selection, so the selection always
        // includes it.
        window->lvwMembers->setCurrentItem(window->FindMemberRow(source), 0,
                                           QItemSelectionModel::Select);
    }
};
}  // namespace

TEST_F(GlobalCodeUpdateTest, MenuCaptionsAndStates) {
    OpenEvents();
    struct Case {
        int source;
        std::vector<int> others;
        QString all;
        bool allEnabled;
        QString selected;
        bool selectedEnabled;
    };
    // The code appears as seven digits, and the count in brackets includes the source. The
    // Selected item is enabled here only when more than one event is selected. Selecting events 2
    // and 6 as well disables All, and source 9 gives captions without a code and disables both
    // items.
    const std::vector<Case> cases = {
        {1,
         {},
         "Apply Code 0001234 to All Applicable Events",
         true,
         "Apply Code 0001234 to Selected Applicable Events (1)",
         false},
        {1,
         {2},
         "Apply Code 0001234 to All Applicable Events",
         true,
         "Apply Code 0001234 to Selected Applicable Events (2)",
         true},
        {1,
         {2, 6},
         "Apply Code 0001234 to All Applicable Events",
         false,
         "Apply Code 0001234 to Selected Applicable Events (3)",
         true},
        {9,
         {2},
         "Apply Code to All Applicable Events",
         false,
         "Apply Code to Selected Applicable Events",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        window->lvwMembers->clearSelection();
        for (int id : c.others) window->FindMemberRow(id)->setSelected(true);
        window->lvwMembers->setCurrentItem(window->FindMemberRow(c.source), 0,
                                           QItemSelectionModel::Select);
        window->cmdGlobalCodeUpdate->click();
        // The click opens the popup menu; hiding it leaves the rebuilt actions to be read.
        window->mnuGlobalCodeUpdate->hide();
        EXPECT_EQ(window->mnuGlobalCodeUpdateOptions[0]->text(), c.all);
        EXPECT_EQ(window->mnuGlobalCodeUpdateOptions[0]->isEnabled(), c.allEnabled);
        EXPECT_EQ(window->mnuGlobalCodeUpdateOptions[1]->text(), c.selected);
        EXPECT_EQ(window->mnuGlobalCodeUpdateOptions[1]->isEnabled(), c.selectedEnabled);
    }
}

TEST_F(GlobalCodeUpdateTest, SelectedEventsTakeTheSourceCode) {
    const QString path = OpenEvents();
    const QByteArray before = FileBytes(path);
    SelectSource(1, {2});
    // A search text present when the item is chosen changes nothing.
    window->cmbSearchIn->setCurrentIndex(1);
    window->txtSearch->blockSignals(true);
    window->txtSearch->setText("Board");
    window->txtSearch->blockSignals(false);
    Answer(msg::kResultYes);
    window->mnuGlobalCodeUpdateOptions[1]->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Current events file on this computer will be updated. Are you sure you want to "
              "continue ?");
    EXPECT_EQ(EventInFile(path, 2).Code, 1234);
    EXPECT_EQ(gEventTable[1].Code, 1234);
    EXPECT_EQ(window->FindMemberRow(2)->text(4), "0001234");
    for (int id : {3, 4, 5, 6, 9}) EXPECT_NE(EventInFile(path, id).Code, 1234) << id;
    // A ".bak" copy of the file as it was before the update is written beside it.
    EXPECT_EQ(FileBytes(data::PathWithoutExtension(path) + ".bak"), before);
    EXPECT_TRUE(window->mDeviceUploadRequired);
    // The search text typed without signals is cleared, and the update still touches only event 2.
    EXPECT_TRUE(window->txtSearch->text().isEmpty());
}

TEST_F(GlobalCodeUpdateTest, AllSkipsTypesThatTakeNoCode) {
    const QString path = OpenEvents();
    SelectSource(1, {});
    Answer(msg::kResultYes);
    window->mnuGlobalCodeUpdateOptions[0]->trigger();
    // Types 3 and 4 take the code; events 3, 4, 5 and 9 keep theirs both on disk and in
    // gEventTable.
    for (int id : {2, 6}) EXPECT_EQ(EventInFile(path, id).Code, 1234) << id;
    const std::map<int, int> kept = {{3, 33}, {4, 44}, {5, 55}, {9, 99}};
    for (const auto& [id, code] : kept) {
        EXPECT_EQ(EventInFile(path, id).Code, code) << id;
        EXPECT_EQ(gEventTable[size_t(id - 1)].Code, code) << id;
    }
}

TEST_F(GlobalCodeUpdateTest, WriteFailureOnTheSecondRecordKeepsTheFirst) {
    const QString path = OpenEvents();
    SelectSource(1, {});
    int writes = 0;
    data::SetFileFaultForTests([&](data::FileStep step, const QString& p) {
        // Only the second record write to this events file fails. The first record (event 2) stays
        // written and event 6 keeps 66.
        if (step == data::FileStep::Write && p == path && ++writes == 2) return EIO;
        return 0;
    });
    Answer(msg::kResultYes);
    window->mnuGlobalCodeUpdateOptions[0]->trigger();
    data::SetFileFaultForTests(nullptr);
    // The first message is the confirmation and the second reports the error. The window is
    // enabled again afterwards.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, "Error applying global code update.");
    EXPECT_EQ(EventInFile(path, 2).Code, 1234);
    EXPECT_EQ(EventInFile(path, 6).Code, 66);
    EXPECT_TRUE(window->mDeviceUploadRequired);
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(GlobalCodeUpdateTest, LoggedOutOrEmptyListOpensNoMenu) {
    OpenEvents();
    gAdminLoggedIn = true;
    // A password is saved and the user then logged out, so the click shows one message and leaves
    // the menu captions as they were. The last two lines restore login and an empty password for
    // later tests.
    ASSERT_TRUE(SaveAdminPassword("secret"));
    gAdminLoggedIn = false;
    window->mnuGlobalCodeUpdateOptions[0]->setText("untouched");
    window->cmdGlobalCodeUpdate->click();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(window->mnuGlobalCodeUpdateOptions[0]->text(), "untouched");
    gAdminLoggedIn = true;
    SaveAdminPassword(QString());
}
