/*
 * Tests the gateway window's subscriber and group editors: first the plain subscriber-row checks
 * (refusal order, number padding, keeping bytes the editor never sets), then the editor window
 * opened by the Add, Edit and group Edit buttons. The GatewayEditors fixture writes a table with
 * five subscribers in use to the default file and reloads the list, so each test starts with five
 * rows and no messages. Tests fill the editor through Typed and Apply, click Save or Cancel, then
 * check the list view and the raw 200- or 3000-byte records in the file. File faults are set
 * through data::SetFileFaultForTests and removed right after the save, so later writes run
 * normally.
 */
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <cerrno>

#include "basestation/settingslist/KX_SettingsEditorWindow.h"
#include "core/ShowMessage.h"
#include "data/DataFolders.h"
#include "data/FileLayer.h"
#include "data/RecordFile.h"
#include "gateway/GatewayFixture.h"
#include "gateway/SubscriberEditing.h"
#include "platform/PumpEvents.h"

namespace {

// Fills the four subscriber rows as the editor holds them: I1 number, I2 description, I3 type text
// with its code kept beside it, I4 contact. Only code "2" shows as e-mail; every other code, even
// one the list lacks such as "X", shows as SMS but keeps that code.
SettingsRows SubscriberRows(const QString& number, const QString& description,
                            const QString& typeCode, const QString& contact) {
    SettingsRows rows;
    gw::AddSubscriberRows(rows);
    rows.Set("I1", number);
    rows.Set("I2", description);
    rows.Set("I3", typeCode == "2" ? "Email Text Message" : "SMS Text Message", typeCode);
    rows.Set("I4", contact);
    return rows;
}

// Each case gives the highest allowed number, the row values and whether it is an add. key is the
// row the refusal points to. Together the cases show that I1 must lie in 1..max, that the contact
// must be digits unless the type code is "2", that a duplicate is refused only on add, and that an
// empty contact is refused.
TEST(SubscriberChecks, SaveRefusesInOrder) {
    const struct {
        int max;
        const char* number;
        const char* type;
        const char* contact;
        bool add;
        const char* key;  // nullptr: accepted
        const char* message;
    } cases[] = {
        {0, "001", "1", "5551234", true, "I1", "Subscriber No. must be between 1 and 0."},
        {200, "200", "1", "5551234", true, nullptr, nullptr},
        {200, "201", "1", "5551234", true, "I1", "Subscriber No. must be between 1 and 200."},
        {200, "000", "1", "5551234", true, "I1", "Subscriber No. must be between 1 and 200."},
        {200, "007", "1", "12AB", false, "I4", "This field requires numeric value."},
        {200, "007", "2", "12AB", false, nullptr, nullptr},
        // A stored type that is no code of the list is checked as SMS.
        {200, "007", "X", "12AB", false, "I4", "This field requires numeric value."},
        {200, "005", "1", "5551234", true, "I1", "Subscriber 005 already exist."},
        {200, "005", "1", "5551234", false, nullptr, nullptr},
        {200, "007", "1", "", true, "I4", "Please select applicable value."},
    };
    for (const auto& c : cases) {
        const SettingsRows rows = SubscriberRows(c.number, "", c.type, c.contact);
        // The taken numbers are always 001 and 005; with add false, 005 passes because it is the
        // record being edited.
        const auto refusal = gw::CheckSubscriberRows(rows, c.max, c.add, {"001", "005"});
        if (!c.key) {
            EXPECT_FALSE(refusal) << c.number << " " << c.contact;
            continue;
        }
        // ASSERT rather than EXPECT, so a missing refusal is never dereferenced; it ends the test
        // at the first wrong case.
        ASSERT_TRUE(refusal) << c.number << " " << c.contact;
        EXPECT_EQ(refusal->key, c.key);
        EXPECT_EQ(refusal->message, c.message);
    }
    // I1 text is padded to three digits ("7" gives "007", empty gives "000"); other keys such as
    // I4 pass through unchanged.
    EXPECT_EQ(gw::ValidateSubscriberText("I1", "7"), "007");
    EXPECT_EQ(gw::ValidateSubscriberText("I1", ""), "000");
    EXPECT_EQ(gw::ValidateSubscriberText("I4", "7"), "7");
}

// SubscriberFromRows starts from the stored record, so bytes 38..77 and 80..199 of its encoding
// must match the stored bytes, while bytes 2..26 take the description padded with spaces to 25.
TEST(SubscriberChecks, RecordFromTheRowsKeepsTheOtherBytes) {
    SubscriberRecord stored = gw::DefaultSubscriber(12);
    stored.Reserved38.SetRaw(QByteArray(40, 'r'));
    stored.Reserved80.SetRaw(QByteArray(120, 's'));
    // A code outside the type list, to show that PutSubscriberRecord displays SMS text but keeps
    // "X" as the row's code.
    stored.Type.Set("X");
    SettingsRows rows;
    gw::AddSubscriberRows(rows);
    gw::PutSubscriberRecord(rows, stored);
    EXPECT_EQ(rows.Value("I3"), "SMS Text Message");
    EXPECT_EQ(rows.Code("I3"), "X");
    rows.Set("I2", "");
    rows.Set("I4", "5551234");
    const SubscriberRecord r = gw::SubscriberFromRows(rows, stored);
    const QByteArray before = EncodeRecord(stored);
    const QByteArray after = EncodeRecord(r);
    EXPECT_EQ(after.mid(38, 40), before.mid(38, 40));
    EXPECT_EQ(after.mid(80, 120), before.mid(80, 120));
    EXPECT_EQ(after.mid(2, 25), QByteArray(25, ' '));  // an empty description
    EXPECT_EQ(r.Type.Text(), "X");                     // kept until a type is applied
    EXPECT_TRUE(r.InUse);
    // The raw in-use value is -1; the Add test reads \xff\xff at offset 78 of a saved record.
    EXPECT_EQ(r.InUse.raw, -1);
    // The number comes from DefaultSubscriber(12) padded to "012", followed by the empty
    // description, the type text and the contact.
    EXPECT_EQ(gw::SubscriberListTexts(rows),
              QStringList({"012", "", "SMS Text Message", "5551234"}));
}

// The gateway window with a gateway identified and subscribers 1-3, 5 and 12
// in the default file.
class GatewayEditors : public GatewayTest {
  protected:
    // AddGateway runs before OpenGateway so the window identifies the simulator when it opens. The
    // window has already read the subscriber file by then, so the table is rewritten and
    // LoadSubscribers called again. Five rows confirm one row per in-use subscriber.
    void SetUp() override {
        GatewayTest::SetUp();
        AddGateway();
        ASSERT_TRUE(OpenGateway());
        // Subscribers 1-3, 5 and 12 in use.
        SubscriberTable table = gw::DefaultSubscribers();
        // Table index is n-1 because numbers start at 1; for example n=12 lands in table[11] with
        // contact 5550022.
        for (int n : {1, 2, 3, 5, 12}) {
            table[size_t(n - 1)].InUse = true;
            table[size_t(n - 1)].ContactDetails.Set(QString::number(5550010 + n));
        }
        ASSERT_TRUE(WriteRecordTable(DefaultSub(), table, QString()));
        ASSERT_TRUE(gateway->LoadSubscribers());
        ASSERT_EQ(gateway->lvwSubscribers->topLevelItemCount(), 5);
        // Cleared so each test counts only its own messages.
        messages.clear();
    }
    // Unlike Apply, this only types key presses and applies nothing, so the returned text shows
    // what the value box's own input filtering let through.
    static QString Typed(KX_SettingsEditorWindow* editor, const QString& key, const char* keys) {
        editor->editor->SelectRow(editor->Rows().IndexOf(key));
        editor->txtSettingsOptionsValue->clear();
        QTest::keyClicks(editor->txtSettingsOptionsValue, keys);
        return editor->txtSettingsOptionsValue->text();
    }
    // Records are 1-based and fixed length, so n=7 with length 200 is bytes 1200..1399. If the
    // file cannot be read, bytes stays empty and an empty array comes back.
    static QByteArray Record(const QString& path, int n, int length) {
        QByteArray bytes;
        data::ReadWholeFile(path, bytes);
        return bytes.mid((n - 1) * length, length);
    }
    // Linear search on column 0, which holds the three-digit number; returns null when no row
    // matches.
    QTreeWidgetItem* SubscriberRow(const QString& number) const {
        for (int i = 0; i < gateway->lvwSubscribers->topLevelItemCount(); ++i)
            if (gateway->lvwSubscribers->topLevelItem(i)->text(0) == number)
                return gateway->lvwSubscribers->topLevelItem(i);
        return nullptr;
    }
};

// In Add mode the gateway window stays disabled while the editor is open. A successful save leaves
// the editor open with the number cleared, the type kept and I1 selected, ready for the next
// subscriber.
TEST_F(GatewayEditors, AddTwoSubscribersInARowThenCancel) {
    gateway->cmdAdd->click();
    KX_SettingsEditorWindow* editor = OpenedEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), "Subscribers - Add");
    EXPECT_FALSE(gateway->isEnabled());
    // Letters never reach the number; the contact takes digits only as SMS.
    EXPECT_EQ(Typed(editor, "I1", "7a"), "7");
    Apply(editor, "I1", "7");
    EXPECT_EQ(editor->Rows().Value("I1"), "007");
    Apply(editor, "I2", "Front desk");
    Apply(editor, "I3", "SMS Text Message");
    EXPECT_EQ(Typed(editor, "I4", "555x1234"), "5551234");
    Apply(editor, "I4", "5551234");
    editor->cmdSave->click();
    // The streamed text is evaluated only when the assertion fails, that is when messages is
    // non-empty, so messages[0] exists then.
    ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
    EXPECT_TRUE(editor->isVisible());
    QTreeWidgetItem* row = SubscriberRow("007");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(1), "Front desk");
    EXPECT_EQ(row->text(2), "SMS Text Message");
    EXPECT_EQ(row->text(3), "5551234");
    EXPECT_NE(gateway->lvwSubscribers->currentItem(), row);           // not selected
    // Index 4 because 001, 002, 003 and 005 sort before 007 and 012 sorts after it.
    EXPECT_EQ(gateway->lvwSubscribers->indexOfTopLevelItem(row), 4);  // sorted after 005
    const QByteArray record = Record(DefaultSub(), 7, 200);
    // The number 7 is stored in the first two bytes, low byte first.
    EXPECT_EQ(record.mid(0, 2), QByteArray("\x07\x00", 2));
    EXPECT_EQ(record.mid(78, 2), QByteArray("\xff\xff", 2));
    EXPECT_TRUE(gateway->mDataChanged);
    // Ready for the next one.
    EXPECT_EQ(editor->Rows().Value("I1"), "");
    EXPECT_EQ(editor->Rows().Value("I3"), "SMS Text Message");
    EXPECT_EQ(editor->Rows().SelectedKey(), "I1");
    // An e-mail contact, then the type switched back to SMS.
    Apply(editor, "I1", "8");
    Apply(editor, "I3", "Email Text Message");
    Apply(editor, "I4", "12AB");
    Apply(editor, "I3", "SMS Text Message");
    editor->cmdSave->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "This field requires numeric value.");
    EXPECT_EQ(editor->Rows().SelectedKey(), "I4");
    Apply(editor, "I4", "1234");
    editor->cmdSave->click();
    EXPECT_NE(SubscriberRow("008"), nullptr);
    // An existing number.
    messages.clear();
    // 005 already exists, so Save refuses. Cancel then closes the editor, and pumping events lets
    // the close and re-enable take effect before the checks.
    Apply(editor, "I1", "5");
    Apply(editor, "I4", "1");
    editor->cmdSave->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Subscriber 005 already exist.");
    editor->cmdCancel->click();
    platform::PumpPendingEvents();
    EXPECT_TRUE(gateway->isEnabled());
    EXPECT_EQ(OpenedEditor(), nullptr);
}

// Edit opens with I1 read-only and I2 selected. Unlike Add, a save closes the editor, and an
// unchanged save still writes and sets mDataChanged.
TEST_F(GatewayEditors, EditKeepsTheBytesTheEditorDoesNotSet) {
    // Subscriber 12's spare bytes hold something of their own.
    SubscriberRecord stored;
    // The reserved fields get recognisable bytes so a rewrite that dropped them would show in the
    // byte comparison.
    ASSERT_TRUE(ReadRecordAt(DefaultSub(), 12, stored));
    stored.Reserved38.SetRaw(QByteArray(40, 'r'));
    stored.Reserved80.SetRaw(QByteArray(120, 's'));
    ASSERT_TRUE(WriteRecordAt(DefaultSub(), 12, stored));
    const QByteArray before = Record(DefaultSub(), 12, 200);
    gateway->lvwSubscribers->setCurrentItem(SubscriberRow("012"));
    gateway->cmdEdit->click();
    KX_SettingsEditorWindow* editor = OpenedEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), "Subscribers - Edit");
    EXPECT_EQ(editor->Rows().Value("I1"), "012");
    EXPECT_EQ(editor->Rows().SelectedKey(), "I2");
    editor->editor->SelectRow(0);
    EXPECT_TRUE(editor->txtSettingsOptionsValue->isReadOnly());
    // Cleared so only this save can set the flag.
    gateway->mDataChanged = false;
    editor->cmdSave->click();  // unchanged: still written, still a change
    EXPECT_TRUE(gateway->mDataChanged);
    EXPECT_FALSE(editor->isVisible());
    const QByteArray after = Record(DefaultSub(), 12, 200);
    EXPECT_EQ(after.mid(38, 40), before.mid(38, 40));
    EXPECT_EQ(after.mid(80, 120), before.mid(80, 120));
}

// The fault hook returns EIO for writes to any .sub path and 0 for everything else. After one
// error message, subscriber 12 (gSubscriberTable[11]), its list row and mDataChanged must all be
// unchanged.
TEST_F(GatewayEditors, AFailedWriteLeavesTableListAndFlagAlone) {
    gateway->lvwSubscribers->setCurrentItem(SubscriberRow("012"));
    gateway->cmdEdit->click();
    KX_SettingsEditorWindow* editor = OpenedEditor();
    ASSERT_NE(editor, nullptr);
    Apply(editor, "I2", "Changed");
    gateway->mDataChanged = false;
    data::SetFileFaultForTests([](data::FileStep step, const QString& path) {
        return step == data::FileStep::Write && path.endsWith(".sub") ? EIO : 0;
    });
    editor->cmdSave->click();
    data::SetFileFaultForTests({});
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(gateway->mDataChanged);
    EXPECT_EQ(gSubscriberTable[11].Description.Trimmed(), "Subscriber 012");
    EXPECT_EQ(SubscriberRow("012")->text(1).trimmed(), "Subscriber 012");
    editor->cmdCancel->click();
}

// Row index 6 is group 007. A group record is 3000 bytes: the description is bytes 2..26, and the
// 1998 bytes after it must survive a description-only save.
TEST_F(GatewayEditors, GroupDescriptionKeepsTheMembersOfTheFile) {
    gateway->lvwGroups->setCurrentItem(gateway->lvwGroups->topLevelItem(6));
    gateway->OnGroupClicked();
    gateway->cmdEditGroup->click();
    KX_SettingsEditorWindow* editor = OpenedEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), "Groups - Edit");
    EXPECT_EQ(editor->Rows().Value("I1"), "007");
    // Apply && Next: from the number to the description, from there to the
    // list.
    editor->editor->SelectRow(0);
    EXPECT_TRUE(editor->txtSettingsOptionsValue->isReadOnly());
    // Locked, but not greyed as the subscriber number is.
    EXPECT_EQ(editor->txtSettingsOptionsValue->palette().color(QPalette::Base),
              editor->lblSettingsOptionsValue->palette().color(QPalette::Base));
    editor->editor->ApplyAndNext();
    EXPECT_EQ(editor->Rows().SelectedKey(), "I2");
    // Members changed in the file meanwhile survive the description save.
    SubscriberGroupRecord record;
    // The members are changed in the file after the editor has opened, so the save must keep the
    // file's current bytes, not the ones it loaded.
    ASSERT_TRUE(ReadRecordAt(DefaultSgp(), 7, record));
    record.Members[0] = 12;
    record.Members[1] = 3;
    ASSERT_TRUE(WriteRecordAt(DefaultSgp(), 7, record));
    const QByteArray before = Record(DefaultSgp(), 7, 3000);
    Apply(editor, "I2", "Night shift");
    editor->cmdSave->click();
    EXPECT_FALSE(editor->isVisible());
    const QByteArray after = Record(DefaultSgp(), 7, 3000);
    EXPECT_EQ(after.mid(27, 1998), before.mid(27, 1998));
    // "Night shift" is 11 characters, so 14 spaces pad it to 25.
    EXPECT_EQ(after.mid(2, 25), QByteArray("Night shift") + QByteArray(14, ' '));
    EXPECT_EQ(Cell(gateway->lvwGroups, 6, 1), "Night shift");
    EXPECT_TRUE(gateway->mDataChanged);
}

// Row index 2 is group 003. A failed .sgp write must leave the editor open, the list cell at its
// old text and mDataChanged false.
TEST_F(GatewayEditors, AFailedGroupWriteKeepsTheEditorOpen) {
    gateway->lvwGroups->setCurrentItem(gateway->lvwGroups->topLevelItem(2));
    gateway->cmdEditGroup->click();
    KX_SettingsEditorWindow* editor = OpenedEditor();
    ASSERT_NE(editor, nullptr);
    Apply(editor, "I2", "Lost");
    data::SetFileFaultForTests([](data::FileStep step, const QString& path) {
        return step == data::FileStep::Write && path.endsWith(".sgp") ? EIO : 0;
    });
    editor->cmdSave->click();
    data::SetFileFaultForTests({});
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(Cell(gateway->lvwGroups, 2, 1).trimmed(), "Group 003");
    EXPECT_FALSE(gateway->mDataChanged);
    editor->cmdCancel->click();
}

}  // namespace
