// The message board window: opening by its menu item, rows, the display
// type and boxes with their bits, the option rules, the advanced view,
// Enter, the status-label routines and closing.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>

#include "platform/Twips.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/framework/shell/AlignmentUpDown.h"
#include "programmers/messageboard/BoardFixture.h"
#include "programmers/messageboard/MessageBoardRows.h"
#include "serial/AcceptedDevices.h"
#include "serial/TickCounter.h"
#include "support/UnnamedControls.h"
#include "support/WindowGeometry.h"

using platform::TwipsToPixels;

namespace {

// Collects column 0 of each top-level item in order; child items are not visited.
QStringList BoardRowTexts(const OptionListView* list) {
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i) texts << list->topLevelItem(i)->text(0);
    return texts;
}

// Writes the bits as a 16-bit word in the same hex form as the cases below, such as "000D".
QString BoardMask(const std::vector<bool>& bits) { return EncodeMask(bits, 16); }

}  // namespace

TEST_F(BoardTest, OpensWideFromItsMenuItemWithItsRowsAndTheSerialBoxFocused) {
    Configure(0);
    ASSERT_NE(OpenBoard(), nullptr);
    EXPECT_EQ(board->objectName(), "KX_GEN_LQT80xxProgrammer");
    EXPECT_EQ(board->windowTitle(), "LQT80xx Message Board");
    ASSERT_EQ(gSupportedDevices.size(), 1u);
    EXPECT_EQ(gSupportedDevices[0].Model, "LQT805x");
    EXPECT_DOUBLE_EQ(gSupportedDevices[0].Version, 1.00);
    // The main form stays disabled while the board is open; the closing test checks that it comes
    // back.
    EXPECT_FALSE(form->isEnabled());
    EXPECT_TRUE(board->mAdvancedShown);
    // The outer window size converts to exactly 15550 by 11420 twips.
    EXPECT_EQ(platform::OuterPixelsForClient(board->size()),
              QSize(TwipsToPixels(15550), TwipsToPixels(11420)));
    EXPECT_EQ(board->focusWidget(), board->txtSerialNumber);
    EXPECT_EQ(board->cmbAlertNumber->currentText(), "12 - Alert 12 (Custom)");
    EXPECT_EQ(board->findChild<QComboBox*>("cmbAlertLevel")->currentText(), "0 - Default");
    EXPECT_EQ(board->findChild<QLineEdit*>("txtCapcode")->text(), "0000000");
    EXPECT_EQ(board->cmbDisplayConfiguration->currentText(), "Test Mode");
    EXPECT_EQ(board->lblDisplayConfiguration->text(), "Display Type:");
    EXPECT_FALSE(board->fraFMRadioOptions->isVisible());
    // Rows as the lists build them; none numbered 0.
    EXPECT_EQ(BoardRowTexts(board->lvwGeneralOptions),
              QStringList({"01 - Date & Time", "02 - Speaker Volume", "03 - Security Mode",
                           "04 - Security Key"}));
    QStringList capcodes;
    // arg(n) fills both %1 places, giving "01 - Capcode 1" through "08 - Capcode 8".
    for (int n = 1; n <= 8; ++n) capcodes << QStringLiteral("0%1 - Capcode %1").arg(n);
    EXPECT_EQ(BoardRowTexts(board->lvwCapcodesOptions), capcodes);
    EXPECT_EQ(BoardRowTexts(board->lvwLEDDisplayOptions),
              QStringList({"01 - Display Mode", "02 - Font", "03 - Alignment", "04 - Intensity",
                           "05 - Scroll Speed", "06 - Pre-Scroll Delay (Seconds)",
                           "07 - Post-Scroll Delay (Seconds)", "08 - Message Timeout (Seconds)",
                           "09 - Flash Mode", "10 - Standby Message",
                           "11 - Standby Message Display Mode", "12 - Clock Time Format",
                           "13 - Row Location", "14 - On-Screen Time", "15 - Buzzer On"}));
    EXPECT_EQ(BoardRowTexts(board->lvwWirelessSettingsOptions),
              QStringList({"01 - Rx Channel", "02 - Rx Baud Rate", "03 - Rx Deviation",
                           "04 - Rx Squelch Level", "05 - IF Bandwidth", "06 - RSSI (dBm)"}));
    // Shown boxes and their captions; the "N/A" ones hidden.
    QStringList shown;
    // Only visible boxes are collected. Eight configuration boxes and seven option boxes exist,
    // but just two and three of them are shown.
    for (QCheckBox* box : board->chkDeviceConfiguration)
        if (box->isVisible()) shown << box->text();
    for (QCheckBox* box : board->chkDeviceOptions)
        if (box->isVisible()) shown << box->text();
    EXPECT_EQ(
        shown,
        QStringList({"PA Speaker", "Tone && Bell Schedule",
                     "01 - Disable Wireless Commands Monitoring During Execution",
                     "02 - Enable Calendar Tone && Bell Schedule",
                     "03 - Add Julian Day to Clock Display (Clock Time Format 3 && 15 only)"}));
    EXPECT_EQ(board->chkDeviceConfiguration.size(), 8u);
    EXPECT_EQ(board->chkDeviceOptions.size(), 7u);
    // Every box fits: the inner pane 50 twips lower, the bar disabled.
    EXPECT_EQ(board->pbxDeviceOptionsSec->height(),
              board->pbxDeviceOptionsMain->height() - TwipsToPixels(50));
    EXPECT_FALSE(board->scrDeviceOptions->isEnabled());
    // The service view, without the alignment and Test Tx.
    EXPECT_TRUE(board->cmdReset->isVisible());
    EXPECT_TRUE(board->chkProgramDeviceConfiguration->isVisible());
    EXPECT_EQ(board->fraDeviceConfiguration->title(), "     Device Configuration");
    for (QWidget* w : std::initializer_list<QWidget*>{
             board->lblFrequencyAlignment, board->txtFrequencyAlignment,
             board->updFrequencyAlignment, board->cmdFrequencyAlignment, board->cmdTx1Test})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    // Even while hidden, the alignment box shows a sign and two digits.
    EXPECT_EQ(board->txtFrequencyAlignment->text(), "+00");
    QStringList keys;
    // Tool-bar actions are compared by object name, in tool-bar order.
    for (QAction* a : board->tlbMenu->actions()) keys << a->objectName();
    EXPECT_EQ(keys, QStringList({"cmdClose", "cmdRead", "cmdProgram", "cmdCustomAlerts",
                                 "cmdToneSchedule", "cmdHelp"}));
    // ControlsCutOff lists controls that are clipped; together with the unnamed-control check,
    // both lists must come back empty.
    const QStringList cut = ControlsCutOff(board);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(UnnamedControls(board).join(QStringLiteral(", ")).toStdString(), "");
}

TEST_F(BoardTest, TheConfigurationAndOptionWordsGoIntoTheDisplayTypeAndBoxesAndBack) {
    Configure(0);
    ASSERT_NE(OpenBoard(), nullptr);
    struct Case {
        const char* word;
        const char* displayType;
        std::vector<int> boxes;
    };
    // In every case the low two bits pick the display type (0 Test Mode, 1 Small, 2 Medium, 3
    // Large) and box i follows bit i+2. For example, 000D is bits 0, 2 and 3, giving Small with
    // boxes 0 and 1; 03FF sets bits 0 to 9, giving Large with all eight boxes.
    const Case cases[] = {{"000D", "Small", {0, 1}},
                          {"0013", "Large", {2}},
                          {"000E", "Medium", {0, 1}},
                          {"0000", "Test Mode", {}},
                          {"03FF", "Large", {0, 1, 2, 3, 4, 5, 6, 7}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        board->fraDeviceConfiguration->SetMaskBits(DecodeMask(c.word));
        EXPECT_EQ(board->cmbDisplayConfiguration->currentText(), c.displayType);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(board->chkDeviceConfiguration[static_cast<size_t>(i)]->isChecked(),
                      std::find(c.boxes.begin(), c.boxes.end(), i) != c.boxes.end())
                << i;
        // Reading the frame back must rebuild the same word, so the mapping round-trips.
        EXPECT_EQ(BoardMask(board->ConfigurationForWrite()), c.word);
    }
    // Bits 10-15 are never written.
    board->fraDeviceConfiguration->SetMaskBits(DecodeMask("FC0E"));
    // FC0E keeps only bits 1 to 3 once bits 10 to 15 are dropped, giving 000E.
    EXPECT_EQ(BoardMask(board->ConfigurationForWrite()), "000E");
    // The option word: box i is bit i.
    board->fraDeviceOptions->SetBits(DecodeMask("0041"));
    EXPECT_TRUE(board->chkDeviceOptions[0]->isChecked());
    EXPECT_TRUE(board->chkDeviceOptions[6]->isChecked());
    EXPECT_EQ(BoardMask(board->OptionBits()), "0041");
}

TEST_F(BoardTest, OptionRulesFollowTheFrameBoxesAndToneAndBellSchedule) {
    Configure(0);
    ASSERT_NE(OpenBoard(), nullptr);
    // Option box 02 depends on configuration box 1, "Tone & Bell Schedule".
    QCheckBox* option2 = board->chkDeviceOptions[1];
    // Preferences on, "Tone & Bell Schedule" off: box 02 unchecked and grey.
    board->chkProgramDeviceOptions->click();
    EXPECT_TRUE(board->chkDeviceOptions[0]->isEnabled());
    EXPECT_TRUE(board->chkDeviceOptions[6]->isEnabled());
    EXPECT_FALSE(option2->isEnabled());
    EXPECT_FALSE(option2->isChecked());
    // The configuration controls wait for their own frame box.
    EXPECT_FALSE(board->cmbDisplayConfiguration->isEnabled());
    EXPECT_FALSE(board->lblDisplayConfiguration->isEnabled());
    EXPECT_FALSE(board->cmdClearDeviceConfiguration->isEnabled());
    board->chkProgramDeviceConfiguration->click();
    for (QWidget* w : std::initializer_list<QWidget*>{
             board->cmbDisplayConfiguration, board->lblDisplayConfiguration,
             board->cmdClearDeviceConfiguration, board->chkDeviceConfiguration[1],
             board->chkDeviceConfiguration[7]})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    // Checking the schedule box enables option 02 but leaves it unchecked for the user to choose.
    board->chkDeviceConfiguration[1]->click();
    EXPECT_TRUE(option2->isEnabled());
    EXPECT_FALSE(option2->isChecked());
    // Boxes 0 and 6 checked, then the frame box cleared: all grey, checks kept.
    board->chkDeviceOptions[0]->click();
    board->chkDeviceOptions[6]->click();
    // The clear button's caption counts the checked option boxes.
    EXPECT_EQ(board->cmdClearDeviceOptions->text(), "Clear Checked (2)");
    board->chkProgramDeviceOptions->click();
    for (QCheckBox* box : board->chkDeviceOptions) EXPECT_FALSE(box->isEnabled());
    EXPECT_FALSE(board->cmdClearDeviceOptions->isEnabled());
    EXPECT_TRUE(board->chkDeviceOptions[0]->isChecked());
    EXPECT_TRUE(board->chkDeviceOptions[6]->isChecked());
    // "Clear All": "Test Mode" and eight clear boxes, hidden ones included.
    board->cmbDisplayConfiguration->setCurrentIndex(3);
    board->chkDeviceConfiguration[0]->setChecked(true);
    board->chkDeviceConfiguration[5]->setChecked(true);
    board->cmdClearDeviceConfiguration->click();
    EXPECT_EQ(board->cmbDisplayConfiguration->currentText(), "Test Mode");
    for (QCheckBox* box : board->chkDeviceConfiguration) EXPECT_FALSE(box->isChecked());
    // After Clear All the configuration writes as 0000.
    EXPECT_EQ(BoardMask(board->ConfigurationForWrite()), "0000");
    // The configuration frame box cleared: everything in it disabled again.
    board->chkProgramDeviceConfiguration->click();
    EXPECT_FALSE(board->cmbDisplayConfiguration->isEnabled());
    EXPECT_FALSE(board->chkDeviceConfiguration[0]->isEnabled());
}

TEST_F(BoardTest, CheckedRowsAreCountedAndColouredAndClearedByTheirButton) {
    Configure(0);
    ASSERT_NE(OpenBoard(), nullptr);
    // Rows are numbered from 1, so row 3 is item index 2 in the colour check below.
    CheckRow(kBoardLed, 3, true);
    CheckRow(kBoardLed, 9, true);
    RowEditor* led = BoardEditor(kBoardLed);
    EXPECT_EQ(led->clear->text(), "Clear Checked (2)");
    OptionListView* list = board->lvwLEDDisplayOptions;
    // A checked row's column 1 is drawn blue, while an unchecked row's first column is grey.
    EXPECT_EQ(list->topLevelItem(2)->foreground(1).color(), QColor(0, 0, 255));
    EXPECT_EQ(list->topLevelItem(0)->foreground(0).color(), QColor(112, 112, 112));
    // Clearing unchecks the rows, drops the count to 0 and gives the list the focus.
    led->clear->click();
    EXPECT_EQ(led->clear->text(), "Clear Checked (0)");
    EXPECT_FALSE(BoardRow(kBoardLed, 3).checked);
    EXPECT_EQ(board->focusWidget(), list);
}

TEST_F(BoardTest, EnterMovesOnFromTheAlertNumberButNotFromTheAlertLevel) {
    Configure(0);
    ASSERT_NE(OpenBoard(), nullptr);
    board->activateWindow();
    struct Case {
        const char* name;
        bool movesOn;
    };
    for (const Case& c : {Case{"cmbAlertNumber", true}, Case{"txtSerialNumber", true},
                          Case{"cmbAlertLevel", false}}) {
        QWidget* start = board->findChild<QWidget*>(c.name);
        ASSERT_NE(start, nullptr) << c.name;
        // Each start control is enabled and focused first, so a failed focus is caught by the
        // assertion and not misread as a move.
        start->setEnabled(true);
        start->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), start) << c.name;
        // With no default button set, Return is left to the focused control.
        board->SetDefaultButton(nullptr);
        QTest::keyClick(start, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget() != start, c.movesOn) << c.name;
        // Hiding the popup stops a combo box that opened on Return from affecting the next case.
        if (auto* combo = qobject_cast<QComboBox*>(start)) combo->hidePopup();
    }
}

TEST_F(BoardTest, StatusLabelRoutinesAlignmentBoxAndClosingWhileDisabled) {
    Configure(0);
    ASSERT_NE(OpenBoard(), nullptr);
    // The tick difference shows each routine waits: at least 60 ticks to flash the notice, 20 to
    // mark the failure.
    int32_t start = gTickCount;
    board->FlashNotSupported();
    EXPECT_GE(gTickCount - start, 60);
    // After the flash the label is hidden but keeps the notice's text.
    EXPECT_FALSE(board->lblInfo->isVisible());
    EXPECT_EQ(board->lblInfo->text(), "Selected option is not supported or not programmable.");
    board->lblInfo->clear();
    start = gTickCount;
    board->MarkStepFailed();
    EXPECT_GE(gTickCount - start, 20);
    EXPECT_EQ(board->lblInfo->text(), " - Failed.");
    // The alignment box pads to two digits with a sign: -7 shows "-07" and 31 shows "+31".
    for (const auto& [value, text] : {std::pair{-7, "-07"}, std::pair{31, "+31"}}) {
        board->updFrequencyAlignment->setValue(value);
        board->ShowAlignmentValue(QString::number(value));
        EXPECT_EQ(board->txtFrequencyAlignment->text(), text);
    }
    EXPECT_FALSE(board->txtFrequencyAlignment->isVisible());
    board->setEnabled(false);
    // A disabled board refuses to close; once re-enabled it accepts.
    EXPECT_FALSE(board->close());
    board->setEnabled(true);
    EXPECT_TRUE(board->close());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The window has been deleted by the flush above, so the pointer is dropped.
    board = nullptr;
    EXPECT_TRUE(form->isEnabled());
}
