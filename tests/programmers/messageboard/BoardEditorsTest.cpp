// The message board's row editors: the editor of every row, what a check
// stores, the value boxes' rules, Apply && Next and the refused RSSI row.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "data/ChannelTable.h"
#include "platform/PumpEvents.h"
#include "platform/Twips.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/messageboard/BoardFixture.h"
#include "programmers/messageboard/MessageBoardRows.h"
#include "serial/TickCounter.h"

using platform::TwipsToPixels;

namespace {

// The editor a row is expected to show: the not-applicable label, the combo, the text box, a
// read-only display box, or the capcode editor with its alert level.
enum class BoardKind { Label, Combo, Text, Display, Capcode };

struct BoardEditorCase {
    int list;
    int row;
    BoardKind kind;
    int width;            // twips (0: not checked)
    QString first;        // the combo's first entry ("": not checked)
    QString shown;        // the entry preselected for an empty row ("": none)
    int limit = 0;        // text boxes: characters that can be typed (0: no limit)
    bool digits = false;  // text boxes: letters are dropped
};

// The plus-minus sign that starts the entries of wireless row 3.
const QString kPlusMinus = QString(QChar(0xB1));

}  // namespace

TEST_F(BoardTest, EveryRowShowsItsEditorFilledAndPreselected) {
    Configure(0);
    ASSERT_NE(OpenBoard(), nullptr);
    using K = BoardKind;
    // Wireless row 2 preselects 1200 although its list starts at 512. LED row 15 and wireless row
    // 1 preselect nothing for an empty row.
    const BoardEditorCase cases[] = {
        {kBoardGeneral, 1, K::Label, 0, "", ""},
        {kBoardGeneral, 2, K::Combo, 1250, "0 - Default", "0 - Default"},
        {kBoardGeneral, 3, K::Combo, 1250, "Off", "Off"},
        {kBoardGeneral, 4, K::Text, 400, "", "", 3, true},
        {kBoardCapcodes, 1, K::Capcode, 0, "", ""},
        {kBoardCapcodes, 8, K::Capcode, 0, "", ""},
        {kBoardLed, 1, K::Combo, 2750, "Line 1: Message", "Line 1: Message"},
        {kBoardLed, 2, K::Combo, 2250, "6 x 7 Dots, Capitalized", "6 x 7 Dots, Capitalized"},
        {kBoardLed, 3, K::Combo, 1250, "0 - Left", "0 - Left"},
        {kBoardLed, 4, K::Combo, 1250, "1 - Low", "1 - Low"},
        {kBoardLed, 5, K::Combo, 1250, "1 - Low", "1 - Low"},
        {kBoardLed, 6, K::Combo, 1250, "None", "None"},
        {kBoardLed, 7, K::Combo, 1250, "None", "None"},
        {kBoardLed, 8, K::Text, 800, "", "", 5, true},
        {kBoardLed, 9, K::Combo, 1250, "Off", "Off"},
        {kBoardLed, 10, K::Text, 4000, "", "", 0, false},
        {kBoardLed, 11, K::Combo, 3000, "Disabled", "Disabled"},
        {kBoardLed, 12, K::Combo, 4250, "Disabled", "Disabled"},
        {kBoardLed, 13, K::Combo, 1250, "Pixel Row 1", "Pixel Row 1"},
        {kBoardLed, 14, K::Combo, 1250, "5 Seconds", "5 Seconds"},
        {kBoardLed, 15, K::Combo, 1000, "No", ""},
        {kBoardWireless, 1, K::Combo, 1750, "", ""},
        {kBoardWireless, 2, K::Combo, 1250, "512", "1200"},
        {kBoardWireless, 3, K::Combo, 1250, kPlusMinus + " 1.5 kHz", kPlusMinus + " 2.5 kHz"},
        {kBoardWireless, 4, K::Combo, 1250, "0", "0"},
        {kBoardWireless, 5, K::Combo, 1250, "12.50 kHz", "12.50 kHz"},
        {kBoardWireless, 6, K::Display, 525, "", ""},
    };
    // Each row is selected and its editor told of the click, as a user click would be.
    for (const BoardEditorCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("list %1 row %2").arg(c.list).arg(c.row).toStdString());
        SelectRow(c.list, c.row);
        RowEditor* e = BoardEditor(c.list);
        e->RowClicked(c.row);
        // Capcode rows have their own editor: a 7-character box and five alert levels, disabled
        // while unchecked. The other checks do not apply to them.
        if (c.kind == K::Capcode) {
            EXPECT_TRUE(e->text->isVisible());
            EXPECT_EQ(e->text->maxLength(), 7);
            EXPECT_EQ(e->alertLevel->count(), 5);
            EXPECT_FALSE(e->text->isEnabled());
            continue;
        }
        EXPECT_EQ(e->naLabel && e->naLabel->isVisible(), c.kind == K::Label);
        EXPECT_EQ(e->combo->isVisible(), c.kind == K::Combo);
        EXPECT_EQ(e->text->isVisible(), c.kind == K::Text || c.kind == K::Display);
        // An unchecked row's editor is disabled.
        EXPECT_FALSE(e->combo->isEnabled());
        if (c.kind == K::Combo) {
            EXPECT_EQ(e->combo->width(), TwipsToPixels(c.width));
            if (!c.first.isEmpty()) {
                EXPECT_EQ(e->combo->itemText(0), c.first);
            }
            EXPECT_EQ(e->combo->currentText(), c.shown);
        }
        if (c.kind == K::Display) {
            EXPECT_TRUE(e->text->isReadOnly());
            EXPECT_EQ(e->text->width(), TwipsToPixels(c.width));
            EXPECT_FALSE(board->cmdTx1Test->isVisible());
        }
        // Only text rows go on to typing. The row is checked so the box accepts keys, then
        // "12a345678" is typed. Digit boxes drop the a and the limit cuts the rest, so LED row 8
        // keeps 12345 and general row 4 keeps 123.
        if (c.kind != K::Text) continue;
        EXPECT_EQ(e->text->width(), TwipsToPixels(c.width));
        // Typed into the checked row's box: letters and the limit.
        CheckRow(c.list, c.row, true);
        e->text->setFocus();
        e->text->clear();
        QTest::keyClicks(e->text, QStringLiteral("12a345678"));
        const QString typed = c.digits ? QStringLiteral("12345678") : QStringLiteral("12a345678");
        EXPECT_EQ(e->text->text(), c.limit ? typed.left(c.limit) : typed);
        e->text->clear();
        CheckRow(c.list, c.row, false);
    }
}

// A check stores the editor's shown text, so text rows and the combos that preselect nothing store
// an empty value. Unchecking writes the same value again.
TEST_F(BoardTest, ACheckStoresWhatTheEditorShows) {
    Configure(0);
    ASSERT_NE(OpenBoard(), nullptr);
    struct Case {
        int list;
        int row;
        QString value;
    };
    const Case cases[] = {{kBoardGeneral, 2, "0 - Default"},
                          {kBoardGeneral, 3, "Off"},
                          {kBoardGeneral, 4, ""},
                          {kBoardLed, 1, "Line 1: Message"},
                          {kBoardLed, 8, ""},
                          {kBoardLed, 10, ""},
                          {kBoardLed, 15, ""},
                          {kBoardWireless, 1, ""},
                          {kBoardWireless, 2, "1200"},
                          {kBoardWireless, 3, kPlusMinus + " 2.5 kHz"},
                          {kBoardWireless, 5, "12.50 kHz"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("list %1 row %2").arg(c.list).arg(c.row).toStdString());
        CheckRow(c.list, c.row, true);
        EXPECT_TRUE(BoardRow(c.list, c.row).checked);
        EXPECT_EQ(BoardRow(c.list, c.row).value, c.value);
        // Unchecked: the value shown is written again.
        CheckRow(c.list, c.row, false);
        EXPECT_EQ(BoardRow(c.list, c.row).value, c.value);
    }
    // "Date & Time" checks and keeps its value.
    board->models[kBoardGeneral]->SetValue(1, "Thursday, 12/11/25 03:04:05 PM");
    CheckRow(kBoardGeneral, 1, true);
    EXPECT_TRUE(BoardRow(kBoardGeneral, 1).checked);
    EXPECT_EQ(BoardRow(kBoardGeneral, 1).value, "Thursday, 12/11/25 03:04:05 PM");
    BoardEditor(kBoardGeneral)->apply->click();
    EXPECT_EQ(BoardRow(kBoardGeneral, 1).value, "Thursday, 12/11/25 03:04:05 PM");
    // One capcode applied; an empty capcode row then takes it with "No".
    RowEditor* capcodes = BoardEditor(kBoardCapcodes);
    CheckRow(kBoardCapcodes, 1, true);
    capcodes->text->setText("1234567");
    capcodes->alertLevel->setCurrentText("3");
    capcodes->autoIncrement->click();
    capcodes->increment->setText("05");
    capcodes->apply->click();
    EXPECT_EQ(BoardRow(kBoardCapcodes, 1).value, "1234567");
    EXPECT_EQ(BoardRow(kBoardCapcodes, 1).autoInc, "Yes");
    EXPECT_EQ(BoardRow(kBoardCapcodes, 1).incBy, "05");
    // Row 4, being empty, copies the applied capcode and alert level but not the auto increment
    // settings.
    CheckRow(kBoardCapcodes, 4, true);
    EXPECT_EQ(BoardRow(kBoardCapcodes, 4).value, "1234567");
    EXPECT_EQ(BoardRow(kBoardCapcodes, 4).alertLevel, "3");
    EXPECT_EQ(BoardRow(kBoardCapcodes, 4).autoInc, "No");
    EXPECT_EQ(BoardRow(kBoardCapcodes, 4).incBy, "");
}

// The check is refused: the row stays unchecked but selected, and the blink takes at least 60
// ticks. The notice text remains though the label ends hidden.
TEST_F(BoardTest, TheRssiRowNeverChecksAndBlinksTheNotice) {
    Configure(0);
    ASSERT_NE(OpenBoard(), nullptr);
    const int32_t start = gTickCount;
    CheckRow(kBoardWireless, 6, true);
    EXPECT_FALSE(BoardRow(kBoardWireless, 6).checked);
    EXPECT_EQ(board->models[kBoardWireless]->Selected(), 6);
    EXPECT_GE(gTickCount - start, 60);
    EXPECT_EQ(board->lblInfo->text(), "Selected option is not supported or not programmable.");
    EXPECT_FALSE(board->lblInfo->isVisible());
    EXPECT_TRUE(board->isEnabled());
    EXPECT_EQ(board->focusWidget(), board->lvwWirelessSettingsOptions);
}

// General row 4 clamps and pads to three digits: 512 stores 299, 7 stores 007 and an empty box
// 000. LED row 8 pads to five digits but keeps an empty box empty. LED row 10 stores its text
// untouched, spaces included.
TEST_F(BoardTest, ValueBoxesFormatAndStoreTheirText) {
    Configure(0);
    ASSERT_NE(OpenBoard(), nullptr);
    board->activateWindow();
    struct Case {
        int list;
        int row;
        QString typed;
        QString stored;
    };
    const Case cases[] = {
        {kBoardGeneral, 4, "512", "299"}, {kBoardGeneral, 4, "7", "007"},
        {kBoardGeneral, 4, "", "000"},    {kBoardLed, 8, "30", "00030"},
        {kBoardLed, 8, "", ""},           {kBoardLed, 10, " Hello, World! ", " Hello, World! "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        CheckRow(c.list, c.row, true);
        RowEditor* e = BoardEditor(c.list);
        e->text->setText(c.typed);
        e->apply->click();
        EXPECT_EQ(BoardRow(c.list, c.row).value, c.stored);
        CheckRow(c.list, c.row, false);
    }
}

// Apply on an unchecked first row stores nothing and selects row 2. On the last row, Apply stores
// a checked value and gives focus to the list instead of wrapping.
TEST_F(BoardTest, ApplyAndNextWalksEachListWithoutWrapping) {
    Configure(0);
    ASSERT_NE(OpenBoard(), nullptr);
    board->activateWindow();
    struct Case {
        int list;
        int last;
    };
    for (const Case& c : {Case{kBoardGeneral, 4}, Case{kBoardCapcodes, 8}, Case{kBoardLed, 15},
                          Case{kBoardWireless, 6}}) {
        SCOPED_TRACE(c.list);
        RowEditor* e = BoardEditor(c.list);
        OptionListModel* model = board->models[static_cast<size_t>(c.list)];
        // An unchecked row stores nothing and moves on.
        SelectRow(c.list, 1);
        e->RowClicked(1);
        e->apply->click();
        EXPECT_EQ(model->Selected(), 2);
        EXPECT_EQ(model->Row(1).value, "");
        // The last row: a checked one is stored and the list gets the focus.
        if (c.last != 6) CheckRow(c.list, c.last, true);
        SelectRow(c.list, c.last);
        e->RowClicked(c.last);
        if (c.list == kBoardGeneral) e->text->setText("42");
        if (c.list == kBoardLed) e->combo->setCurrentIndex(1);
        e->apply->click();
        EXPECT_EQ(model->Selected(), c.last);
        EXPECT_EQ(board->focusWidget(), board->lists[static_cast<size_t>(c.list)]);
        // The typed 42 is padded to 042, and LED row 15's second entry is "Yes".
        if (c.list == kBoardGeneral) {
            EXPECT_EQ(model->Row(4).value, "042");
        }
        if (c.list == kBoardLed) {
            EXPECT_EQ(model->Row(15).value, "Yes");
        }
    }
}

// Until the channel table is confirmed, the RX channel combo is empty, so a check keeps the
// model's "3". After confirming, the combo has nine entries and "3" selects index 2, while
// choosing index 4 stores "5".
TEST_F(BoardTest, RxChannelFollowsTheConfirmedTable) {
    Configure(0);
    ASSERT_NE(OpenBoard(), nullptr);
    RowEditor* e = BoardEditor(kBoardWireless);
    board->models[kBoardWireless]->SetValue(1, "3");
    CheckRow(kBoardWireless, 1, true);
    EXPECT_EQ(e->combo->count(), 0);
    EXPECT_EQ(BoardRow(kBoardWireless, 1).value, "3");
    board->SetChannelFrequencyConfirmed(true);
    e->RowClicked(1);
    EXPECT_EQ(e->combo->count(), 9);
    EXPECT_EQ(e->combo->currentIndex(), 2);
    e->combo->setCurrentIndex(4);
    e->apply->click();
    EXPECT_EQ(BoardRow(kBoardWireless, 1).value, "5");
}

// Row 1 gets auto increment first. Row 2, as if read with alert level 7, is not in the combo, so
// it shows no selection (index -1). Row 2's own checked state and its "No" auto increment still
// set the editors.
TEST_F(BoardTest, AnAlertLevelOutsideTheListStillSetsUpItsOwnRow) {
    Configure(0);
    ASSERT_NE(OpenBoard(), nullptr);
    OptionListModel* capcodes = board->models[kBoardCapcodes];
    RowEditor* e = BoardEditor(kBoardCapcodes);
    // Row 1 shown checked with auto increment; row 2 from a read with "7".
    CheckRow(kBoardCapcodes, 1, true);
    e->autoIncrement->click();
    e->apply->click();
    capcodes->SetValue(2, "0000123");
    capcodes->SetAlertLevel(2, "7");
    capcodes->SetAutoIncrement(2, "No", "");
    capcodes->SetChecked(2, true);
    SelectRow(kBoardCapcodes, 2);
    e->RowClicked(2);
    EXPECT_EQ(e->text->text(), "0000123");
    EXPECT_EQ(e->alertLevel->currentIndex(), -1);
    EXPECT_TRUE(e->text->isEnabled());
    EXPECT_TRUE(e->alertLevel->isEnabled());
    EXPECT_FALSE(e->autoIncrement->isChecked());
    EXPECT_FALSE(e->increment->isEnabled());
}

TEST_F(BoardTest, EnterInTheCapcodeEditor) {
    Configure(0);
    ASSERT_NE(OpenBoard(), nullptr);
    board->activateWindow();
    RowEditor* e = BoardEditor(kBoardCapcodes);
    CheckRow(kBoardCapcodes, 1, true);
    e->autoIncrement->click();
    // Row 1 is stored with auto increment on, so the increment box is enabled and can take focus.
    e->Apply();
    // The capcode box moves on like Tab.
    e->text->setFocus();
    QTest::keyClick(e->text, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), e->text);
    // The alert level and the increment press Apply && Next.
    for (QWidget* w : std::initializer_list<QWidget*>{e->alertLevel, e->increment}) {
        SCOPED_TRACE(w->objectName().toStdString());
        SelectRow(kBoardCapcodes, 1);
        e->RowClicked(1);
        w->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), w);
        if (auto* combo = qobject_cast<QComboBox*>(w)) combo->hidePopup();
        QTest::keyClick(w, Qt::Key_Return);
        EXPECT_EQ(board->models[kBoardCapcodes]->Selected(), 2);
    }
}
