/*
 * Tests KX_GEN_DeviceAdd, the Add and Edit window for system devices, against a simulated KR6285
 * station and a device record file on disk. FakeSystemWindow gives the editor the system window
 * through SystemWindowAccess: a mode, an upload-required flag, a member list and an offline check
 * box, which the tests then inspect. SetUp writes a file of kDeviceSlots records, each holding its
 * id, with stored devices 12, 900 and 950, and copies the same records into gDeviceTable. Each
 * test calls Open with a mode (1 gives the Add title, 2 the Edit title), fills rows through Rows
 * and calls Save. It then checks the file, the station's "A" write lines, gDeviceTable, the member
 * list and the messages shown.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <cerrno>

#include "support/UnnamedControls.h"
#include "basestation/system/KX_GEN_DeviceAdd.h"
#include "basestation/system/StationRecordLines.h"
#include "basestation/system/SystemWindowAccess.h"
#include "data/FileLayer.h"
#include "data/RecordFile.h"
#include "data/StationTables.h"
#include "devsim/StationTables.h"
#include "platform/PumpEvents.h"
#include "platform/TaskWindow.h"
#include "serial/DeviceTest.h"
#include "vocabulary/RadioLists.h"

using Kind = devsim::ScriptedReply::Kind;

namespace {

// The parts of the system window the device editor uses.
class FakeSystemWindow : public QWidget, public SystemWindowAccess {
  public:
    // The list has four columns. As UpdateMemberRow writes them, column 0 holds the description,
    // column 1 the three-digit id and column 3 the seven-digit code.
    FakeSystemWindow() {
        lvwMembers = new QTreeWidget(this);
        lvwMembers->setColumnCount(4);
        chkOffLine = new QCheckBox(QStringLiteral("Wo&rk Offline"), this);
    }
    QWidget* SystemWindow() override { return this; }
    int Mode() const override { return mode; }
    void SetMode(int m) override { mode = m; }
    bool DeviceUploadRequired() const override { return uploadRequired; }
    void SetDeviceUploadRequired(bool required) override { uploadRequired = required; }
    bool WorkOffline() const override { return chkOffLine->isChecked(); }
    QCheckBox* OffLineBox() override { return chkOffLine; }
    QTreeWidget* MemberList() override { return lvwMembers; }
    // Reads the id back from column 1 of the current row, so "012" gives 12. With no current row
    // it returns 0.
    int SelectedMemberId() const override {
        QTreeWidgetItem* item = lvwMembers->currentItem();
        return item ? item->text(1).toInt() : 0;
    }
    // Compares the numeric value of column 1, so id 5 matches the text "005". Returns nullptr when
    // no row has the id.
    QTreeWidgetItem* Row(int id) const {
        for (int i = 0; i < lvwMembers->topLevelItemCount(); ++i)
            if (lvwMembers->topLevelItem(i)->text(1).toInt() == id)
                return lvwMembers->topLevelItem(i);
        return nullptr;
    }
    // Creates the row when the id has none, so new ids from an Add and existing ids from an Edit
    // both pass through here. It reads gDeviceTable[id - 1], so id must lie in 1..size.
    void UpdateMemberRow(int id) override {
        QTreeWidgetItem* item = Row(id);
        if (!item) item = new QTreeWidgetItem(lvwMembers);
        const DeviceRecord& r = gDeviceTable[id - 1];
        item->setText(0, r.Description.Trimmed());
        // The id is padded to three digits and the code to seven: 12 gives "012", 1200 gives
        // "0001200".
        item->setText(1, QStringLiteral("%1").arg(id, 3, 10, QLatin1Char('0')));
        item->setText(3, QStringLiteral("%1").arg(r.Code, 7, 10, QLatin1Char('0')));
    }
    void ResizeMemberColumns() override {}
    // Keeps the id so a test can check which member the editor selected after saving.
    void SelectMemberRow(int id) override {
        selectedAfterSave = id;
        lvwMembers->setCurrentItem(Row(id));
    }
    void ReloadSelectedEvent() override {}

    // Starts in mode 1; Open overwrites it before the editor is built.
    int mode = 1;
    bool uploadRequired = false;
    int selectedAfterSave = 0;
    QTreeWidget* lvwMembers;
    QCheckBox* chkOffLine;
};

class DeviceAddTest : public DeviceTest {
  protected:
    // Installs the KR6285 tables into the simulator and makes KR6285 version 1.0 the only accepted
    // device. RefusedStationWritesNothing replaces that list to force a mismatch.
    void SetUp() override {
        DeviceTest::SetUp();
        sim = &Device("KR6285");
        tables = devsim::InstallStationTables(*sim, "KR6285");
        gSelectedModel = QStringLiteral("KR6285");
        gSupportedDevices = {AcceptedDevice(QStringLiteral("KR6285"), 1.0)};
        path = Folder() + QStringLiteral("/Default.dev");
        gSettings.DeviceFile.Set(path);
        // Every slot gets its id (index i holds id i + 1) and default contents. Only 12, 900 and
        // 950 are replaced with stored, in-use records.
        std::vector<DeviceRecord> file(kDeviceSlots);
        for (int i = 0; i < kDeviceSlots; ++i) file[i].DeviceID = static_cast<int16_t>(i + 1);
        file[11] = Stored(12, QStringLiteral("Twelve"), 1200);
        file[899] = Stored(900, QStringLiteral("Group 900"), 0);
        // Device 900 gets a phone number and baud code "2". The range test expects both to survive
        // when the range overwrites that record.
        file[899].DialOutPhone.Set(QStringLiteral("555-1234"));
        file[899].BaudCode.Set(QStringLiteral("2"));
        file[949] = Stored(950, QStringLiteral("Group 950"), 0);
        // The record file and gDeviceTable start with the same records. FileRecord later reads the
        // file directly, so it shows what Save actually wrote.
        ASSERT_TRUE(data::RecordFile(path, kRecordLength<DeviceRecord>)
                        .WriteAll(EncodeRecordTable(file), QString())
                        .Ok());
        gDeviceTable = file;
        system = std::make_unique<FakeSystemWindow>();
        system->show();
    }
    // editor is a QPointer. If the window already deleted itself, as an Edit may after saving,
    // data() is null and the delete does nothing. The editor is removed before the system window
    // it was opened over.
    void TearDown() override {
        delete editor.data();
        system.reset();
        gDeviceTable.clear();
        DeviceTest::TearDown();
    }

    // Builds an in-use record with fixed type, baud, format and mode codes and special command
    // "0042". Group 1 holds the byte 32 + 5 and groups 2 to 4 hold a space, which GroupNumber
    // reads as groups 5 and 0.
    static DeviceRecord Stored(int id, const QString& description, int code) {
        DeviceRecord r;
        r.DeviceID = static_cast<int16_t>(id);
        r.Description.Set(description);
        r.Code = code;
        r.TypeCode.Set(QStringLiteral("1"));
        r.BaudCode.Set(QStringLiteral("1"));
        r.FormatCode.Set(QStringLiteral("P"));
        r.ModeCode.Set(QStringLiteral("0"));
        r.Group1.SetRaw(QByteArray(1, char(32 + 5)));
        r.Group2.SetRaw(QByteArray(1, ' '));
        r.Group3.SetRaw(QByteArray(1, ' '));
        r.Group4.SetRaw(QByteArray(1, ' '));
        r.SpecialCommand.Set(QStringLiteral("0042"));
        r.InUse = true;
        return r;
    }

    // For an Edit, the member row must exist and be current before the editor is built, because
    // the editor reads the selected member while it opens.
    void Open(int mode, int selectedId = 0) {
        system->mode = mode;
        if (selectedId) {
            system->UpdateMemberRow(selectedId);
            system->lvwMembers->setCurrentItem(system->Row(selectedId));
        }
        editor = new KX_GEN_DeviceAdd(system.get());
        platform::ShowTaskWindow(editor, system.get());
    }
    // The rows of an Add of From..To with the shared settings.
    void FillAdd(const char* from, const char* to, const char* code, const char* increment) {
        SettingsRows& rows = Rows();
        // FillAdd sets the key rows from its arguments. The three-argument Set calls give both the
        // shown text and the code the record takes, with PagerTypeText and PagerBaudText supplying
        // the codes for type and baud.
        rows.Set(QStringLiteral("I1"), QString::fromLatin1(from));
        rows.Set(QStringLiteral("I2"), QString::fromLatin1(to));
        rows.Set(QStringLiteral("I3"), QStringLiteral("Pager"));
        rows.Set(QStringLiteral("I4"), QStringLiteral("AlphaNumeric"),
                 PagerTypeText(QStringLiteral("AlphaNumeric"), false));
        rows.Set(QStringLiteral("I5"), QString::fromLatin1(code));
        rows.Set(QStringLiteral("I6"), QString::fromLatin1(increment));
        rows.Set(QStringLiteral("I7"), QStringLiteral("1200"),
                 PagerBaudText(QStringLiteral("1200"), false));
        rows.Set(QStringLiteral("I8"), QStringLiteral("POCSAG"), QStringLiteral("P"));
        rows.Set(QStringLiteral("I9"), QStringLiteral("2"), QStringLiteral("2"));
        // All four group rows start as None with code 0. I12 is then overwritten with 96, so only
        // group 1 is set.
        for (int k = 12; k <= 15; ++k)
            rows.Set(QStringLiteral("I%1").arg(k), QStringLiteral("None"), QStringLiteral("0"));
        rows.Set(QStringLiteral("I12"), QStringLiteral("96"), QStringLiteral("96"));
    }
    // Goes through the const Rows() and casts the const away, so tests can write rows directly
    // without typing into the window.
    SettingsRows& Rows() {
        return const_cast<SettingsRows&>(
            static_cast<const KX_GEN_DeviceAdd*>(editor.data())->Rows());
    }
    // Reads the record for id from the file, not from gDeviceTable. A failed read fails the test,
    // and the default record is returned.
    DeviceRecord FileRecord(int id) const {
        DeviceRecord r;
        EXPECT_TRUE(ReadRecordAt(path, id, r));
        return r;
    }
    // Keeps only the simulator's commands that begin with "A", which are the device writes. Any
    // other command the editor sends is left out.
    std::vector<std::string> WriteLines() const {
        std::vector<std::string> out;
        for (const std::string& line : Commands(*sim))
            if (line.rfind("A", 0) == 0) out.push_back(line);
        return out;
    }

    devsim::DeviceSimulator* sim = nullptr;
    std::shared_ptr<devsim::StationTables> tables;
    QString path;
    std::unique_ptr<FakeSystemWindow> system;
    QPointer<KX_GEN_DeviceAdd> editor;
};

}  // namespace

// Add mode shows 15 rows, the code increment I6 starts at "001" and the selection starts on From
// (I1).
TEST_F(DeviceAddTest, AddModeRowsAndStart) {
    Open(1);
    SettingsRows& rows = Rows();
    ASSERT_EQ(rows.Count(), 15);
    EXPECT_EQ(rows.Caption(0), QStringLiteral("01 - From Device ID"));
    EXPECT_EQ(rows.Caption(14), QStringLiteral("15 - Group Membership 4"));
    EXPECT_EQ(rows.Value(QStringLiteral("I6")), QStringLiteral("001"));
    EXPECT_EQ(rows.SelectedKey(), QStringLiteral("I1"));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("System Devices - Add"));
}

// Checks both the Add and Edit layouts. The events are pumped so the first editor's close is
// handled before the second editor opens.
TEST_F(DeviceAddTest, EveryVisibleControlHasAnAccessibleName) {
    Open(1);
    EXPECT_EQ(UnnamedControls(editor), QStringList());
    editor->close();
    platform::PumpPendingEvents();
    Open(2, 12);
    EXPECT_EQ(UnnamedControls(editor), QStringList());
}

TEST_F(DeviceAddTest, ValidationAsATable) {
    Open(1);
    Rows().Set(QStringLiteral("I1"), QStringLiteral("005"));
    struct Case {
        const char* key;
        const char* typed;
        const char* result;
    };
    // With From at 005: To 3 is raised to From, 005. Increment 250 is capped at 100. Code 1234 is
    // padded to seven digits. From 0 or empty becomes 001. I11 is left as typed.
    const Case cases[] = {{"I2", "3", "005"}, {"I2", "9", "009"},        {"I6", "250", "100"},
                          {"I6", "0", "000"}, {"I5", "1234", "0001234"}, {"I1", "0", "001"},
                          {"I1", "", "001"},  {"I1", "7", "007"},        {"I11", "12", "12"}};
    for (const Case& c : cases) {
        editor->editor->SelectRow(Rows().IndexOf(QString::fromLatin1(c.key)));
        editor->txtSettingsOptionsValue->setText(QString::fromLatin1(c.typed));
        editor->editor->ValidateTextBox();
        EXPECT_EQ(editor->txtSettingsOptionsValue->text(), QString::fromLatin1(c.result))
            << c.key << " " << c.typed;
    }
    // To below From is raised when applied.
    Rows().Set(QStringLiteral("I1"), QStringLiteral("008"));
    editor->editor->SelectRow(Rows().IndexOf(QStringLiteral("I2")));
    editor->txtSettingsOptionsValue->setText(QStringLiteral("004"));
    editor->ApplyOptionValue(editor->lvwSettingsOptions);
    EXPECT_EQ(Rows().Value(QStringLiteral("I2")), QStringLiteral("008"));
    // An empty group row takes "None" at once.
    editor->editor->SelectRow(Rows().IndexOf(QStringLiteral("I13")));
    EXPECT_EQ(Rows().Value(QStringLiteral("I13")), QStringLiteral("None"));
    EXPECT_EQ(Rows().Code(QStringLiteral("I13")), QStringLiteral("0"));
}

// The range 5..7 with code 1000 and increment 10 gives codes 1000, 1010 and 1020. Each device is
// written once as "A", its upload bytes and "M".
TEST_F(DeviceAddTest, AddARangeProgramsFilesAndLists) {
    Open(1);
    FillAdd("005", "007", "0001000", "010");
    ASSERT_TRUE(editor->Save());
    const std::vector<std::string> lines = WriteLines();
    ASSERT_EQ(lines.size(), 3u);
    const qint32 codes[] = {1000, 1010, 1020};
    for (int k = 0; k < 3; ++k) {
        const DeviceRecord r = FileRecord(5 + k);
        EXPECT_EQ(r.Code, codes[k]);
        EXPECT_EQ(r.Description.Trimmed(), QStringLiteral("Pager"));
        EXPECT_FALSE(r.ReservedDevice);
        // GroupByte maps a group to 0x20 plus the group, so group 96 is 0x80.
        EXPECT_EQ(static_cast<unsigned char>(r.Group1.Raw()[0]), 0x80);  // group 96
        EXPECT_EQ(lines[k],
                  "A" + BuildDeviceUploadBytes(r, QStringLiteral("KR6285")).toStdString() + "M");
        // gDeviceTable is indexed by id minus one, so device 5 is index 4.
        EXPECT_EQ(gDeviceTable[4 + k].Code, codes[k]);
        ASSERT_NE(system->Row(5 + k), nullptr);
        EXPECT_EQ(system->Row(5 + k)->text(3),
                  QStringLiteral("%1").arg(codes[k], 7, 10, QLatin1Char('0')));
    }
    EXPECT_TRUE(tables->Device(6).has_value());
    // After a range, the first device of the range is the one selected in the member list.
    EXPECT_EQ(system->selectedAfterSave, 5);
    EXPECT_FALSE(system->uploadRequired);
    EXPECT_EQ(editor->lblInfo->text(), QStringLiteral("Done !"));
    // The window stays open for the next range with its key rows cleared.
    EXPECT_TRUE(editor->isVisible());
    for (const char* key : {"I1", "I2", "I3"})
        EXPECT_TRUE(Rows().Value(QString::fromLatin1(key)).isEmpty()) << key;
    EXPECT_EQ(Rows().SelectedKey(), QStringLiteral("I1"));
    // The code row keeps the base code that was entered, not the last code written.
    EXPECT_EQ(Rows().Value(QStringLiteral("I5")), QStringLiteral("0001000"));
}

// The range 898..901 reaches past 900, so one question is asked. With Yes, only 898 and 899 are
// sent. Device 899 gets 100 + 1 * 1 = 101. Devices 900 and 901 become reserved records in the file
// only.
TEST_F(DeviceAddTest, RangeIntoTheGroupEntriesAsksAndSendsOnlyTheDevices) {
    Open(1);
    FillAdd("898", "901", "0000100", "001");
    Answer(msg::kResultYes);
    ASSERT_TRUE(editor->Save());
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].text, QStringLiteral("Devices 901-999 are reserved and will be "
                                               "programmed on the PC database only. Continue?"));
    const std::vector<std::string> lines = WriteLines();
    ASSERT_EQ(lines.size(), 2u);
    // Characters 1 to 3 of a write line hold the three-digit device id that follows the "A".
    EXPECT_EQ(lines[0].substr(1, 3), "898");
    EXPECT_EQ(lines[1].substr(1, 3), "899");
    EXPECT_EQ(FileRecord(899).Code, 101);
    const DeviceRecord g = FileRecord(900);
    EXPECT_TRUE(g.ReservedDevice);
    EXPECT_TRUE(g.InUse);
    // The reserved record 900 takes the new description, code 0 and type "0". Its stored phone
    // number and baud code "2" are kept.
    EXPECT_EQ(g.Code, 0);
    EXPECT_EQ(g.TypeCode.Text(), QStringLiteral("0"));
    EXPECT_EQ(g.Description.Trimmed(), QStringLiteral("Pager"));
    EXPECT_EQ(g.DialOutPhone.Trimmed(), QStringLiteral("555-1234"));  // kept
    EXPECT_EQ(g.BaudCode.Text(), QStringLiteral("2"));
    EXPECT_TRUE(FileRecord(901).ReservedDevice);
    EXPECT_FALSE(tables->Device(900).has_value());
}

// With No, Save returns false, selects the To row and writes nothing. Device 898 keeps the default
// code 0 from SetUp.
TEST_F(DeviceAddTest, ReservedQuestionAnsweredNoSelectsTheToRow) {
    Open(1);
    FillAdd("898", "901", "0000100", "001");
    Answer(msg::kResultNo);
    EXPECT_FALSE(editor->Save());
    EXPECT_EQ(Rows().SelectedKey(), QStringLiteral("I2"));
    EXPECT_TRUE(WriteLines().empty());
    EXPECT_EQ(FileRecord(898).Code, 0);
}

// When offline, records go only to the file, and the system window is told an upload is needed.
// Device 6 gets 500 + 5 = 505.
TEST_F(DeviceAddTest, OfflineWritesTheFileOnlyAndFlagsTheUpload) {
    Open(1);
    system->chkOffLine->setChecked(true);
    FillAdd("005", "006", "0000500", "005");
    ASSERT_TRUE(editor->Save());
    EXPECT_TRUE(WriteLines().empty());
    EXPECT_EQ(FileRecord(6).Code, 505);
    EXPECT_TRUE(system->uploadRequired);
}

// Only KR6155 is accepted while the station reports KR6285. Save refuses with a message about the
// detected device, before writing to the station or the file.
TEST_F(DeviceAddTest, RefusedStationWritesNothing) {
    gSupportedDevices = {AcceptedDevice(QStringLiteral("KR6155"), 1.05)};
    Open(1);
    FillAdd("005", "006", "0000500", "005");
    EXPECT_FALSE(editor->Save());
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.back().text.startsWith(QStringLiteral("Detected device (KR6285")));
    EXPECT_TRUE(WriteLines().empty());
    EXPECT_EQ(FileRecord(5).Code, 0);
}

TEST_F(DeviceAddTest, SilentStationYesWithDontAskWritesTheRestToTheFile) {
    // The station stops answering device 6's write, and the one question is answered Yes with its
    // don't-ask box set. Devices 6 and 7 are then written to the file only, and the upload flag is
    // set.
    tables->AddFaultRule({"A", 2, -1, Kind::Silent});
    Open(1);
    FillAdd("005", "007", "0001000", "010");
    Answer(msg::kResultYes, true);
    ASSERT_TRUE(editor->Save());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(FileRecord(6).Code, 1010);
    EXPECT_EQ(FileRecord(7).Code, 1020);
    EXPECT_TRUE(tables->Device(5).has_value());
    EXPECT_FALSE(tables->Device(6).has_value());
    EXPECT_EQ(WriteLines().size(), 3u);  // 5, then 6 and its retry; 7 is not sent
    EXPECT_TRUE(system->uploadRequired);
}

TEST_F(DeviceAddTest, SilentStationNoCancelsAndKeepsTheWrittenRecord) {
    // With No, the run stops after device 5. Device 5 keeps its file record, its table entry and
    // its member row, device 6 gets none of them, and the rows stay for another try.
    tables->AddFaultRule({"A", 2, -1, Kind::Silent});
    Open(1);
    FillAdd("005", "007", "0001000", "010");
    Answer(msg::kResultNo);
    EXPECT_FALSE(editor->Save());
    EXPECT_EQ(editor->lblInfo->text(), QStringLiteral("Canceled !"));
    EXPECT_EQ(FileRecord(5).Code, 1000);
    EXPECT_EQ(FileRecord(6).Code, 0);
    EXPECT_EQ(gDeviceTable[4].Code, 1000);
    EXPECT_NE(system->Row(5), nullptr);
    EXPECT_EQ(system->Row(6), nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(Rows().Value(QStringLiteral("I1")), QStringLiteral("005"));  // rows kept
}

// Device 006 would get 9999990 + 10 = 10000000, which is above 9999999. Save refuses before any
// write and selects the code row.
TEST_F(DeviceAddTest, CodeOverflowIsRefusedWithTheCodeRowSelected) {
    Open(1);
    FillAdd("005", "007", "9999990", "010");
    EXPECT_FALSE(editor->Save());
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text,
              QStringLiteral(
                  "The code of device 006 exceeds 9999999. Please change Code or Code Increment."));
    EXPECT_EQ(Rows().SelectedKey(), QStringLiteral("I5"));
    EXPECT_TRUE(WriteLines().empty());
}

// Edit of device 12 loads its stored record into 13 rows. The id row is ghosted and read-only, and
// the selection starts on Description. Code 1200 shows as "0001200", type code 1 as Numeric, group
// byte 0x25 as "05" and a space group as None.
TEST_F(DeviceAddTest, EditBelow900LoadsSendsAndCloses) {
    Open(2, 12);
    SettingsRows& rows = Rows();
    ASSERT_EQ(rows.Count(), 13);
    EXPECT_EQ(rows.Caption(1), QStringLiteral("02 - Description"));
    EXPECT_EQ(rows.Value(QStringLiteral("I1")), QStringLiteral("012"));
    EXPECT_TRUE(rows.Find(QStringLiteral("I1"))->ghosted);
    EXPECT_EQ(rows.Value(QStringLiteral("I5")), QStringLiteral("0001200"));
    EXPECT_EQ(rows.Value(QStringLiteral("I4")), QStringLiteral("Numeric"));
    EXPECT_EQ(rows.Value(QStringLiteral("I12")), QStringLiteral("05"));
    EXPECT_EQ(rows.Value(QStringLiteral("I13")), QStringLiteral("None"));
    EXPECT_EQ(rows.Value(QStringLiteral("I11")), QStringLiteral("0042"));
    EXPECT_EQ(rows.SelectedKey(), QStringLiteral("I3"));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("System Devices - Edit"));
    editor->editor->SelectRow(0);
    EXPECT_TRUE(editor->txtSettingsOptionsValue->isReadOnly());
    rows.Set(QStringLiteral("I3"), QStringLiteral("Renamed"));
    ASSERT_TRUE(editor->Save());
    // The window closes after a successful Edit save. The zero wait lets the pending close run,
    // and the check accepts a window that is either deleted or hidden.
    QTest::qWait(0);
    EXPECT_TRUE(editor.isNull() || !editor->isVisible());
    const DeviceRecord r = FileRecord(12);
    EXPECT_EQ(r.Description.Trimmed(), QStringLiteral("Renamed"));
    EXPECT_EQ(r.Code, 1200);
    EXPECT_EQ(deviceadd::GroupNumber(r.Group1.Raw()), 5);
    EXPECT_EQ(WriteLines().size(), 1u);
    // Saving updates the member row and enables the system window again.
    EXPECT_EQ(system->Row(12)->text(0), QStringLiteral("Renamed"));
    EXPECT_TRUE(system->isEnabled());
}

// Device 950 is above 900, so its Edit shows only two rows. Save asks one question and, answered
// Yes, writes the file only and keeps the record reserved.
TEST_F(DeviceAddTest, EditOfAGroupEntryShowsTwoRowsAndSendsNothing) {
    Open(2, 950);
    ASSERT_EQ(Rows().Count(), 2);
    EXPECT_EQ(Rows().Caption(0), QStringLiteral("01 - Device ID"));
    Rows().Set(QStringLiteral("I3"), QStringLiteral("Hall group"));
    Answer(msg::kResultYes);
    ASSERT_TRUE(editor->Save());
    EXPECT_TRUE(WriteLines().empty());
    const DeviceRecord r = FileRecord(950);
    EXPECT_EQ(r.Description.Trimmed(), QStringLiteral("Hall group"));
    EXPECT_TRUE(r.ReservedDevice);
}

// GroupByte gives 0x20 plus the group for groups 0 to 99, and GroupNumber reverses it. A zero byte
// also reads as group 0.
TEST(DeviceAddRulesTest, GroupBytesUnderTheWindowsTable) {
    struct Case {
        int group;
        unsigned char byte;
    };
    for (const Case& c :
         {Case{0, 0x20}, Case{1, 0x21}, Case{95, 0x7F}, Case{96, 0x80}, Case{99, 0x83}}) {
        const QByteArray raw = deviceadd::GroupByte(c.group);
        EXPECT_EQ(static_cast<unsigned char>(raw[0]), c.byte) << c.group;
        EXPECT_EQ(deviceadd::GroupNumber(raw), c.group) << c.group;
    }
    EXPECT_EQ(deviceadd::GroupNumber(QByteArray(1, '\0')), 0);
}

// Offline, so only file writes happen. The hook returns EIO on the second write to the device
// file: device 5 is written, device 6 fails, and Save stops with "Error updating record." The
// window stays enabled, with its progress bar shown.
TEST_F(DeviceAddTest, AFailedWriteStopsTheRunWithItsMessage) {
    Open(1);
    system->chkOffLine->setChecked(true);
    FillAdd("005", "007", "0001000", "010");
    int writes = 0;
    data::SetFileFaultForTests([&](data::FileStep step, const QString& file) {
        if (step == data::FileStep::Write && file == path && ++writes == 2) return EIO;
        return 0;
    });
    EXPECT_FALSE(editor->Save());
    // Clears the hook before any ASSERT can end the test, so the fault cannot reach later tests.
    data::SetFileFaultForTests(nullptr);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, QStringLiteral("Error updating record."));
    EXPECT_EQ(FileRecord(5).Code, 1000);
    EXPECT_EQ(FileRecord(6).Code, 0);
    EXPECT_TRUE(editor->prgProgProgress->isVisible());
    EXPECT_TRUE(editor->isEnabled());
    EXPECT_TRUE(editor->cmdCancel->isEnabled());
}
