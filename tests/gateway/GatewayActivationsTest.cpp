/*
 * Tests the wireless activation rows and the gateway window's activation list. The first two tests
 * call the gw row functions directly: typed values are clamped and padded, and a record put into
 * rows and read back keeps codes that its lists lack. The GatewayActivations fixture writes a
 * default activation file with activation 3 changed, loads its 200 rows, then selects rows, fills
 * the From and To boxes, queues the answer to the question and clicks buttons. Checks cover the
 * messages shown, the stored 300-byte records, the tree cells and mDataChanged.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <cstring>

#include "basestation/settingslist/KX_SettingsEditorWindow.h"
#include "core/ShowMessage.h"
#include "data/DataFolders.h"
#include "data/FileLayer.h"
#include "data/RecordFile.h"
#include "gateway/ActivationEditing.h"
#include "gateway/GatewayFixture.h"
#include "platform/PumpEvents.h"

namespace {

// An empty code leaves the recipient type row I5 as AddActivationRows set it.
SettingsRows ActivationRows(const QString& recipientTypeCode) {
    SettingsRows rows;
    gw::AddActivationRows(rows);
    if (!recipientTypeCode.isEmpty()) rows.Set("I5", "x", recipientTypeCode);
    return rows;
}

TEST(ActivationRows, ValidationClampsAndFills) {
    const struct {
        const char* type;  // code of Recipient Type ("" none yet)
        const char* key;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"2", "I6", "150", "099"},   {"1", "I6", "150", "150"}, {"1", "I6", "250", "200"},
        {"", "I6", "500", "500"},    {"1", "I6", "", "000"},    {"", "I3", "0", "0000000"},
        {"", "I3", "12", "0000012"}, {"", "I3", "", "0000000"}, {"", "I2", "12", "12"},
    };
    // The limits are 200 and 99. With type "2", I6 caps at 99 ("150" becomes "099"); with type "1"
    // it caps at 200. With no type, "500" stays. An empty I6 gives "000", I3 pads to seven digits
    // ("12" becomes "0000012"), and I2 is kept as typed.
    for (const auto& c : cases)
        EXPECT_EQ(gw::ValidateActivationText(ActivationRows(c.type), c.key, c.typed, 200, 99),
                  c.shown)
            << c.key << " " << c.typed;
}

// A delay of 150 is shown as "150 Sec." with code 150, and type 3 as "Subscriber". Plan 12 shows
// "None" yet reads back as 12. A stored RepeatTime of 20 reads back as 0, and ButtonNo 4 comes
// from DefaultActivation(4).
TEST(ActivationRows, StoredValuesOutsideTheListsKeepTheirCodes) {
    WirelessActivationRecord r = gw::DefaultActivation(4);
    r.ActivationDelay = 150;
    r.RecipientType = 3;
    r.ActivationPlan = 12;
    r.RepeatTime = 20;
    r.Code = 0;
    SettingsRows rows;
    gw::AddActivationRows(rows);
    gw::PutActivationRecord(rows, r);
    EXPECT_EQ(rows.Value("I8"), "150 Sec.");
    EXPECT_EQ(rows.Code("I8"), "150");
    EXPECT_EQ(rows.Value("I5"), "Subscriber");
    EXPECT_EQ(rows.Code("I5"), "3");
    EXPECT_EQ(rows.Value("I9"), "None");
    EXPECT_EQ(rows.Value("I3"), "0000000");
    const WirelessActivationRecord back = gw::ActivationFromRows(rows);
    EXPECT_EQ(back.ActivationDelay, 150);
    EXPECT_EQ(back.RecipientType, 3);
    EXPECT_EQ(back.ActivationPlan, 12);
    EXPECT_EQ(back.RepeatTime, 0);
    EXPECT_FALSE(back.Active);
    EXPECT_EQ(back.ButtonNo, 4);
    const QStringList cells = gw::ActivationListTexts(rows);
    ASSERT_EQ(cells.size(), 11);
    EXPECT_TRUE(cells[8].isNull());  // "Repeats" is left alone
    EXPECT_EQ(cells[2], "0000000");
}

// A gateway identified; activation 3 with RecipientNo 10 and Code 1000 in the
// default file.
class GatewayActivations : public GatewayTest {
  protected:
    void SetUp() override {
        GatewayTest::SetUp();
        AddGateway();
        ASSERT_TRUE(OpenGateway());
        ActivationRecordTable table = gw::DefaultActivations();
        // Index 2 is activation 3, since the table counts from 0.
        WirelessActivationRecord& three = table[2];
        three.RecipientNo = 10;
        three.Code = 1000;
        three.Active = true;
        three.Message.Set("Alarm");
        three.Description.Set("Door");
        // The file is written before LoadActivations, so the 200 list rows show the changed
        // record.
        ASSERT_TRUE(WriteRecordTable(DefaultSwa(), table, QString()));
        ASSERT_TRUE(gateway->LoadActivations());
        ASSERT_EQ(gateway->lvwWireless->topLevelItemCount(), 200);
        // Setup messages are dropped, so each test sees only its own.
        messages.clear();
    }
    void Select(int n) {
        QTreeWidgetItem* row = gateway->lvwWireless->topLevelItem(n - 1);
        gateway->lvwWireless->setCurrentItem(row);
        // The click handler runs after the row is made current, and it prefills the From box; row
        // 3 gives "004".
        gateway->OnWirelessClicked();
    }
    // Copy from the selected row over from..to; the answer to the question.
    void Copy(const char* from, const char* to, int answer = msg::kResultYes) {
        gateway->txtActivationFromID->setText(from);
        gateway->txtActivationToID->setText(to);
        // The answer is queued before the click so the question it raises is answered.
        Answer(answer);
        gateway->cmdCopyActivation->click();
    }
    static WirelessActivationRecord Stored(int n) {
        WirelessActivationRecord r;
        EXPECT_TRUE(ReadRecordAt(DefaultSwa(), n, r));
        return r;
    }
    static QByteArray Bytes(int n) {
        QByteArray bytes;
        data::ReadWholeFile(DefaultSwa(), bytes);
        // Record n occupies bytes (n-1)*300 up to but not including n*300; record 3 is bytes 600
        // to 899.
        return bytes.mid((n - 1) * 300, 300);
    }
};

TEST_F(GatewayActivations, CopyWithBothIncrements) {
    Select(3);
    EXPECT_EQ(gateway->txtActivationFromID->text(), "004");
    gateway->chkIncrementDeviceID->setChecked(true);
    gateway->chkIncrementDeviceCode->setChecked(true);
    Copy("005", "007");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Are you sure you want to copy the selected activation to activations 005 through "
              "007 ?");
    const QByteArray source = Bytes(3);
    for (int i = 5; i <= 7; ++i) {
        const WirelessActivationRecord r = Stored(i);
        EXPECT_EQ(r.ButtonNo, i);
        // The first target is increased by 1 and each later one by one more. Record 5 gets
        // RecipientNo 11 and Code 1001; record 7 gets 13 and 1003.
        EXPECT_EQ(r.RecipientNo, 10 + i - 4);
        EXPECT_EQ(r.Code, 1000 + i - 4);
        // Every other byte is the source's: bytes 6-7 and 10-299.
        const QByteArray copy = Bytes(i);
        // Bytes 0-5 and 8-9 hold the renumbered ButtonNo, Code and RecipientNo.
        EXPECT_EQ(copy.mid(6, 2), source.mid(6, 2));
        EXPECT_EQ(copy.mid(10), source.mid(10));
        // Column 5 shows the recipient number padded to three digits, such as "011".
        EXPECT_EQ(gateway->lvwWireless->topLevelItem(i - 1)->text(5),
                  QString("%1").arg(10 + i - 4, 3, 10, QChar('0')));
    }
    // Cell takes a row index from 0, so index 5 is record 6, whose code is 1002.
    EXPECT_EQ(Cell(gateway->lvwWireless, 5, 2), "0001002");
    // After the copy, the current row stays on the source.
    EXPECT_EQ(gateway->lvwWireless->currentItem()->text(0), "003");
    // The copy changed the file: closing asks to upload.
    EXPECT_TRUE(gateway->mDataChanged);
}

TEST_F(GatewayActivations, CopyRefusalsWriteNothing) {
    const QByteArray before = [] {
        QByteArray bytes;
        data::ReadWholeFile(DefaultSwa(), bytes);
        return bytes;
    }();
    const struct {
        int source;
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {5, "004", "006",
         "Copied activation can not be within the target activations range (activation can not "
         "be copied in to itself)."},
        {5, "005", "005",
         "Copied activation can not be within the target activations range (activation can not "
         "be copied in to itself)."},
        {7, "010", "005",
         "Invalid target activations range. Lower end can not be higher than upper end."},
        {3, "010", "250",
         "Invalid target activations range. Upper end can not be higher than number of "
         "supported activations."},
        {3, "000", "005", "Please enter activation number."},
        {3, "005", "", "Please enter activation number."},
    };
    // Each bad range gives exactly one message, the refusal, and no question before it.
    for (const auto& c : cases) {
        messages.clear();
        Select(c.source);
        gateway->txtActivationFromID->setText(c.from);
        gateway->txtActivationToID->setText(c.to);
        gateway->cmdCopyActivation->click();
        ASSERT_EQ(messages.size(), 1u) << c.from << "-" << c.to;
        EXPECT_EQ(messages[0].text, c.message);
    }
    // The recipient numbers would pass 999: refused before any write.
    WirelessActivationRecord high = Stored(3);
    high.RecipientNo = 998;
    ASSERT_TRUE(WriteRecordAt(DefaultSwa(), 3, high));
    QByteArray expected;
    data::ReadWholeFile(DefaultSwa(), expected);
    Select(3);
    gateway->chkIncrementDeviceID->setChecked(true);
    messages.clear();
    Copy("005", "007");
    // The question comes first and is answered Yes by default; the refusal is the second message.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text,
              "Invalid target activations range. Incremented recipient numbers can not be higher "
              "than 999.");
    // No to the question writes nothing either.
    Copy("005", "007", msg::kResultNo);
    QByteArray after;
    data::ReadWholeFile(DefaultSwa(), after);
    EXPECT_EQ(after, expected);
    EXPECT_NE(before, after);  // only the hand-made change above
    // mDataChanged stays false, since none of the copies wrote.
    EXPECT_FALSE(gateway->mDataChanged);
}

TEST_F(GatewayActivations, CopyEdgesOfTheRangeAndCodes) {
    // Source 2 over 1..1: one record, row 002 selected again.
    Select(2);
    Copy("001", "001");
    // The copy is renumbered to its target, even from source 2.
    EXPECT_EQ(Stored(1).ButtonNo, 1);
    EXPECT_EQ(gateway->lvwWireless->currentItem()->text(0), "002");
    // A code of 9999999 is kept.
    WirelessActivationRecord top = Stored(3);
    top.Code = 9999999;
    ASSERT_TRUE(WriteRecordAt(DefaultSwa(), 3, top));
    Select(3);
    gateway->chkIncrementDeviceCode->setChecked(true);
    Copy("010", "011");
    // The code increment does not raise 9999999; both targets keep it.
    EXPECT_EQ(Stored(10).Code, 9999999);
    EXPECT_EQ(Stored(11).Code, 9999999);
    EXPECT_EQ(Stored(11).RecipientNo, 10);  // no recipient increment
    // The last row prefills "000"; a box left with too high a number clamps.
    Select(200);
    // There is no activation after 200, so From prefills "000".
    EXPECT_EQ(gateway->txtActivationFromID->text(), "000");
    gateway->txtActivationToID->setText("999");
    emit gateway->txtActivationToID->editingFinished();  // the box is left
    // Leaving the box clamps To to 200, and From, left at "000", becomes "001".
    EXPECT_EQ(gateway->txtActivationToID->text(), "200");
    EXPECT_EQ(gateway->txtActivationFromID->text(), "001");
}

TEST_F(GatewayActivations, EditorSavesTheRecordAndTheUploadSendsIt) {
    Select(3);
    gateway->cmdEditWireless->click();
    KX_SettingsEditorWindow* editor = OpenedEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), "Wireless Activations - Edit");
    EXPECT_EQ(editor->Rows().Value("I1"), "003");
    EXPECT_EQ(editor->Rows().Value("I3"), "0001000");
    EXPECT_EQ(editor->Rows().SelectedKey(), "I2");
    editor->editor->SelectRow(0);
    EXPECT_TRUE(editor->txtSettingsOptionsValue->isReadOnly());
    Apply(editor, "I3", "12");
    EXPECT_EQ(editor->Rows().Value("I3"), "0000012");
    Apply(editor, "I4", "Button 2");
    Apply(editor, "I5", "Subscriber Group");
    Apply(editor, "I6", "150");
    // The type was set to Subscriber Group, code 2, so I6 caps at 99 as in the validation cases.
    EXPECT_EQ(editor->Rows().Value("I6"), "099");
    Apply(editor, "I7", "Help");
    Apply(editor, "I8", "5 Sec.");
    Apply(editor, "I9", "2");
    Apply(editor, "I10", "Yes");
    EXPECT_EQ(editor->Rows().SelectedKey(), "I10");
    editor->cmdSave->click();
    ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
    EXPECT_FALSE(editor->isVisible());
    // The record, byte by byte.
    QByteArray expected(300, '\0');
    auto put16 = [&](int offset, int value) {
        // Numbers are 16-bit little-endian, low byte first. Code spans bytes 2-5, but 12 fits the
        // low two bytes, so the others stay zero.
        expected[offset] = char(value & 0xFF);
        expected[offset + 1] = char((value >> 8) & 0xFF);
    };
    put16(0, 3);
    put16(2, 12);           // Code, 4 bytes
    expected[6] = char(4);  // Button 2
    expected[7] = char(2);  // Subscriber Group
    put16(8, 99);
    put16(10, 0);
    put16(12, 5);
    put16(14, 2);
    // True flags are stored as 0xFFFF.
    put16(16, 0xFFFF);  // supervised
    put16(18, 0xFFFF);  // active
    // Description is 25 space-padded bytes at 20, Message is 100 bytes at 45, and bytes 145-299
    // are spaces.
    std::memcpy(expected.data() + 20, "Door                     ", 25);
    QByteArray message = QByteArray("Help").leftJustified(100, ' ');
    std::memcpy(expected.data() + 45, message.constData(), 100);
    std::memset(expected.data() + 145, ' ', 155);
    EXPECT_EQ(Bytes(3), expected);
    QTreeWidgetItem* row = gateway->lvwWireless->topLevelItem(2);
    EXPECT_EQ(row->text(2), "0000012");
    EXPECT_EQ(row->text(4), "Subscriber Group");
    EXPECT_EQ(row->text(7), "5 Sec.");
    EXPECT_TRUE(gateway->mDataChanged);
    // Upload: the new frame goes out.
    Answer(msg::kResultYes);
    gateway->cmdUpload->click();
    const auto frames = tables->Frames();
    // The frame built from the saved record must be among the frames that were sent.
    EXPECT_NE(std::find(frames.begin(), frames.end(), "PWA003-1-2-0000012-004-099-02-05-1-2-Help*"),
              frames.end());
}

}  // namespace
