// The PA controller's option lists and row editors through the window.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "ProgrammerFixture.h"
#include "data/ChannelTable.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/framework/lists/RowEditor.h"
#include "programmers/pacontroller/PaControllerRows.h"
#include "serial/ConnectedDevice.h"

// Before each test the fixture applies configuration 0 and opens the programmer window. The
// helpers take row numbers from 1, as the lists show them. A failed open ends the test in SetUp,
// so no test body reaches a null window.
class OptionListsTest : public ProgrammerTest {
  protected:
    void SetUp() override {
        ProgrammerTest::SetUp();
        Configure(0);
        ASSERT_NE(OpenProgrammer(), nullptr);
    }
    // The user ticks or clears a row's box.
    void Check(int list, int row, bool checked) {
        // Row 1 is item 0, so a row number outside 1 to the item count yields a null item here.
        // The box sits in column 0, and the tests rely on this change reaching the window as a
        // user's tick would.
        window->lists[static_cast<size_t>(list)]->topLevelItem(row - 1)->setCheckState(
            0, checked ? Qt::Checked : Qt::Unchecked);
    }
    void Select(int list, int row) {
        window->lists[static_cast<size_t>(list)]->setCurrentItem(
            window->lists[static_cast<size_t>(list)]->topLevelItem(row - 1));
    }
    // Unlike the view helpers, this passes the row number to the model unchanged, so the model
    // counts rows from 1 too.
    const OptionRow& Row(int list, int row) const {
        return window->models[static_cast<size_t>(list)]->Row(row);
    }
    RowEditor* Editor(int list) const { return window->editors[static_cast<size_t>(list)]; }
    // Both values are globals that the window reads when it next asks. Tests therefore call a
    // caption setter or EnableDeviceConfiguration afterwards to have the new device take effect.
    void SetDevice(const char* model, double version) {
        gDetectedModel = model;
        gDetectedVersion = version;
    }
};

// The counts are indexed by list number, 0 to 3. Each list starts with no row checked and its
// first row current.
TEST_F(OptionListsTest, ListsAreBuiltWithTheirRowsColumnsAndClearCounts) {
    const int counts[] = {6, 10, 3, 16};
    for (int i = 0; i < 4; ++i) {
        OptionListView* list = window->lists[static_cast<size_t>(i)];
        EXPECT_EQ(list->topLevelItemCount(), counts[i]);
        // Only the capcode list carries the extra columns, such as "Auto Inc." at index 3.
        EXPECT_EQ(list->columnCount(), i == kPaCapcodes ? 6 : 3);
        EXPECT_EQ(Editor(i)->clear->text(), "Clear Checked (0)");
        EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
    }
    EXPECT_EQ(window->lvwGeneralOptions->topLevelItem(0)->text(0), "01 - Date & Time");
    EXPECT_EQ(window->lvwCapcodesOptions->topLevelItem(9)->text(0), "10 - Notified Device Capcode");
    EXPECT_EQ(window->lvwCapcodesOptions->headerItem()->text(3), "Auto Inc.");
    // An unchecked row draws column 1 in grey. The next test shows a checked row's column 2
    // turning blue.
    EXPECT_EQ(window->lvwGeneralOptions->topLevelItem(0)->foreground(1).color(),
              QColor(112, 112, 112));
    // Row 1 of the general list is current and has no editable value, so its editor shows the N/A
    // label.
    EXPECT_TRUE(Editor(kPaGeneral)->naLabel->isVisible());
    EXPECT_EQ(Editor(kPaCapcodes)->text->text(), "0000000");
    EXPECT_EQ(window->chkDeviceConfiguration[4]->text(), "Solar Power Mode");
    EXPECT_EQ(window->chkDeviceOptions[13]->text(),
              "14 - Force LQT330x Intercom Wall Station Configuration");
}

// Each case types into the editor of the checked row and clicks Apply. A non-null expected value
// is the stored, formatted result. A null means the entry is refused: the frequency message is
// shown, the value stays "before", the row stays selected and focus returns to the box.
TEST_F(OptionListsTest, TextRulesFormatOrRefuseAndKeepTheFocus) {
    struct Case {
        int list;
        int row;
        const char* typed;
        const char* expected;  // stored Value; null: refused
    };
    // The FM list is only usable with box 10 on; a later test shows it disabled once the box is
    // cleared.
    window->chkDeviceConfiguration[10]->setChecked(true);  // FM Radio Receiver
    window->chkProgramDeviceConfiguration->setChecked(true);
    // Traces: "350" is capped to "299", "7" and "" pad to three digits, and "95.5" becomes
    // "095.50" (three digits, two decimals). "95.55" is off the 0.1 step and "79.9" is below 80,
    // so both are refused. "123" pads to the seven-digit capcode "0000123".
    const Case cases[] = {{kPaGeneral, 3, "350", "299"},     {kPaGeneral, 3, "7", "007"},
                          {kPaGeneral, 3, "", "000"},        {kPaFmRadio, 1, "95.5", "095.50"},
                          {kPaFmRadio, 1, "110", "110.00"},  {kPaFmRadio, 1, "95.55", nullptr},
                          {kPaFmRadio, 1, "79.9", nullptr},  {kPaFmRadio, 1, "", nullptr},
                          {kPaCapcodes, 1, "123", "0000123"}};
    for (const Case& c : cases) {
        Select(c.list, c.row);
        Check(c.list, c.row, true);
        QLineEdit* box = Editor(c.list)->text;
        box->setText(c.typed);
        // Checking a row stores the editor's content, so the sentinel is written after the check.
        // A refusal can then be told apart from a store.
        window->models[static_cast<size_t>(c.list)]->SetValue(c.row, "before");
        messages.clear();
        Editor(c.list)->apply->click();
        if (c.expected) {
            EXPECT_EQ(Row(c.list, c.row).value, c.expected) << c.typed;
            EXPECT_TRUE(messages.empty()) << c.typed;
        } else {
            EXPECT_EQ(Row(c.list, c.row).value, "before") << c.typed;
            ASSERT_EQ(messages.size(), 1u) << c.typed;
            EXPECT_EQ(messages[0].text,
                      "Please enter a frequency between 80 MHz and 110 MHz (0.1 MHz Steps).");
            EXPECT_EQ(window->models[c.list]->Selected(), c.row);
            EXPECT_EQ(window->focusWidget(), box);
        }
        // Unchecking returns the list's Clear count to zero before the next case.
        Check(c.list, c.row, false);
    }
}

TEST_F(OptionListsTest, CheckingRowsStoresTheEditorsContentOrIsRefused) {
    // An empty combo row takes its default entry; unchecking keeps it.
    Check(kPaGeneral, 2, true);
    // An empty combo row takes the combo's default entry "Off" when checked. The Clear button
    // counts it, and the value column turns blue.
    EXPECT_EQ(Row(kPaGeneral, 2).value, "Off");
    EXPECT_EQ(Editor(kPaGeneral)->clear->text(), "Clear Checked (1)");
    EXPECT_EQ(window->lvwGeneralOptions->topLevelItem(1)->foreground(2).color(), QColor(0, 0, 255));
    Check(kPaGeneral, 2, false);
    EXPECT_EQ(Row(kPaGeneral, 2).value, "Off");
    // A capcode row takes what the editor showed before.
    window->models[kPaCapcodes]->SetValue(1, "1234567");
    // Row 1 is already current, so selecting row 2 first makes the move to row 1 a real change.
    // That move loads "1234567" into the editor, and moving to the empty row 2 leaves that text in
    // place for the check to store.
    Select(kPaCapcodes, 2);
    Select(kPaCapcodes, 1);
    Select(kPaCapcodes, 2);
    Check(kPaCapcodes, 2, true);
    EXPECT_EQ(Row(kPaCapcodes, 2).value, "1234567");
    // A newly checked capcode row also gets the defaults of its extra columns.
    EXPECT_EQ(Row(kPaCapcodes, 2).autoInc, "No");
    EXPECT_EQ(Row(kPaCapcodes, 2).incBy, "");
    EXPECT_EQ(Row(kPaCapcodes, 2).alertLevel, "0 - Default");
    // Tx channel needs 2-Way Intercom: refused with the notice, count unchanged.
    Check(kPaWireless, 6, true);
    EXPECT_FALSE(Row(kPaWireless, 6).checked);
    EXPECT_EQ(Editor(kPaWireless)->clear->text(), "Clear Checked (0)");
    EXPECT_EQ(window->lblInfo->text(), "Selected option is not supported or not programmable.");
    EXPECT_FALSE(window->lblInfo->isVisible());
    EXPECT_TRUE(window->isEnabled());
    // With the box on: accepted, the transmitter test shown and enabled; the
    // channel table is not confirmed, so nothing is stored.
    window->chkProgramDeviceConfiguration->setChecked(true);
    window->chkDeviceConfiguration[5]->setChecked(true);
    Check(kPaWireless, 6, true);
    EXPECT_TRUE(Row(kPaWireless, 6).checked);
    EXPECT_TRUE(window->cmdTx1Test->isVisible());
    EXPECT_TRUE(window->cmdTx1Test->isEnabled());
    // The channel table is unconfirmed, so no channel number is written even though the row is
    // accepted.
    EXPECT_EQ(Row(kPaWireless, 6).value, "");
    // Empty Tx Power stores "8".
    Check(kPaWireless, 11, true);
    EXPECT_EQ(Row(kPaWireless, 11).value, "8");
    // RSSI is always refused.
    Check(kPaWireless, 16, true);
    EXPECT_FALSE(Row(kPaWireless, 16).checked);
    // Row 15 shows its button instead of the value label and combo box.
    Select(kPaWireless, 15);
    EXPECT_TRUE(window->cmdSecondaryFrequencies->isVisible());
    EXPECT_FALSE(Editor(kPaWireless)->valueLabel->isVisible());
    EXPECT_FALSE(Editor(kPaWireless)->combo->isVisible());
}

// Once the channel table is confirmed, a channel row stores the channel number: combo index 2 of
// the 9 entries is stored as "3". Row 2 is selected first so that selecting row 1 loads its
// editor.
TEST_F(OptionListsTest, ChannelRowsTakeTheChannelNumberOnceConfirmedAndUnknownValuesShowNoEntry) {
    window->SetChannelFrequencyConfirmed(true);
    Select(kPaWireless, 2);
    Select(kPaWireless, 1);
    Check(kPaWireless, 1, true);
    EXPECT_EQ(Editor(kPaWireless)->combo->count(), 9);
    Editor(kPaWireless)->combo->setCurrentIndex(2);
    Editor(kPaWireless)->apply->click();
    EXPECT_EQ(Row(kPaWireless, 1).value, "3");
    // A read value that is no entry: no selection; a check keeps the value.
    window->models[kPaWireless]->SetValue(3, "4800");
    Select(kPaWireless, 3);
    EXPECT_EQ(Editor(kPaWireless)->combo->currentIndex(), -1);
    Check(kPaWireless, 3, true);
    EXPECT_EQ(Row(kPaWireless, 3).value, "4800");
}

// Each case gives the row, whether it and the next row are checked, the row expected to be
// selected after Apply, and whether focus lands on the list. Traces: checked row 2 with row 3
// checked moves on without focusing the list. An unchecked row 4 keeps its value but still moves
// to 5. Row 6, the last row, stays selected.
TEST_F(OptionListsTest, ApplyAndNextMovesOnAndStoresOnlyIntoCheckedRows) {
    struct Case {
        int row;
        bool rowChecked;
        bool nextChecked;
        int expectSelected;
        bool focusOnList;
    };
    const Case cases[] = {{2, true, true, 3, false},
                          {2, true, false, 3, true},
                          {4, false, false, 5, true},
                          {6, true, false, 6, true}};
    for (const Case& c : cases) {
        // Checks and values are reset so each case starts from an empty list.
        Editor(kPaGeneral)->ClearSelected();
        for (int r = 1; r <= 6; ++r) window->models[kPaGeneral]->SetValue(r, "");
        if (c.row < 6 && c.nextChecked) Check(kPaGeneral, c.row + 1, true);
        if (c.rowChecked) Check(kPaGeneral, c.row, true);
        Select(kPaGeneral, c.row);
        // The value is read after the check, which may already have stored the editor's default.
        const QString before = Row(kPaGeneral, c.row).value;
        Editor(kPaGeneral)->combo->setCurrentIndex(1);
        const QString chosen = Editor(kPaGeneral)->combo->currentText();
        Editor(kPaGeneral)->apply->click();
        EXPECT_EQ(Row(kPaGeneral, c.row).value, c.rowChecked ? chosen : before) << c.row;
        EXPECT_EQ(window->models[kPaGeneral]->Selected(), c.expectSelected) << c.row;
        if (c.focusOnList)
            EXPECT_EQ(window->focusWidget(), window->lvwGeneralOptions) << c.row;
        else
            EXPECT_NE(window->focusWidget(), window->lvwGeneralOptions) << c.row;
    }
}

TEST_F(OptionListsTest, ConfigurationCascadesUncheckRowsAndOptions) {
    // Firmware 5.48 is at least 5.461, so box 4 starts enabled below.
    SetDevice("LQT3385", 5.48);
    // Turning on programming of the configuration ticks boxes 0 and 1 by itself.
    window->chkProgramDeviceConfiguration->setChecked(true);
    EXPECT_TRUE(window->chkDeviceConfiguration[0]->isChecked());
    EXPECT_TRUE(window->chkDeviceConfiguration[1]->isChecked());
    window->chkProgramDeviceOptions->setChecked(true);
    for (int box : {5, 6, 8, 10})
        window->chkDeviceConfiguration[static_cast<size_t>(box)]->setChecked(true);
    for (int option : {2, 3, 5, 6, 9, 12, 13, 14})
        window->chkDeviceOptions[static_cast<size_t>(option)]->setChecked(true);
    for (int row = 6; row <= 11; ++row) Check(kPaWireless, row, true);
    Check(kPaCapcodes, 9, true);
    Check(kPaCapcodes, 10, true);
    // The count covers the eight ticked device options only, not the list rows.
    EXPECT_EQ(window->cmdClearDeviceOptions->text(), "Clear Checked (8)");
    // Clearing box 5 unchecks every dependent option and row set above, disables the transmitter
    // test and resets the count to 0.
    window->chkDeviceConfiguration[5]->setChecked(false);
    for (int option : {2, 3, 5, 6, 9, 12, 13, 14})
        EXPECT_FALSE(window->chkDeviceOptions[static_cast<size_t>(option)]->isChecked()) << option;
    for (int row = 6; row <= 11; ++row) EXPECT_FALSE(Row(kPaWireless, row).checked) << row;
    EXPECT_FALSE(Row(kPaCapcodes, 9).checked);
    EXPECT_FALSE(Row(kPaCapcodes, 10).checked);
    EXPECT_FALSE(window->cmdTx1Test->isEnabled());
    EXPECT_EQ(window->cmdClearDeviceOptions->text(), "Clear Checked (0)");
    // FM Radio Receiver off: the list disabled, its first row selected.
    Select(kPaFmRadio, 3);
    window->chkDeviceConfiguration[10]->setChecked(false);
    EXPECT_FALSE(window->lvwFMRadioOptions->isEnabled());
    EXPECT_EQ(window->models[kPaFmRadio]->Selected(), 1);
    // Box 4 is usable from 5.461 only.
    EXPECT_TRUE(window->chkDeviceConfiguration[4]->isEnabled());
    // The new version is only applied once EnableDeviceConfiguration re-evaluates the gates.
    SetDevice("LQT3385", 5.0);
    window->EnableDeviceConfiguration(true);
    EXPECT_FALSE(window->chkDeviceConfiguration[4]->isEnabled());
}

TEST_F(OptionListsTest, FirmwareCaptionsOfBoxFourAndOptionThirteen) {
    struct Case {
        double version;
        const char* box4;
        const char* option13;
    };
    // Version 0, as when no firmware is known, gives the same captions as 5.461.
    const Case cases[] = {
        {4.30, "Alphanumeric Display", "14 - Enable Digital Audio"},
        {4.20, "Alphanumeric Display", "14 - Enable Digital Audio"},  // unchanged
        {5.12, "Alphanumeric Display", "14 - Force LQT330x Intercom Wall Station Configuration"},
        {5.461, "Solar Power Mode", "14 - Force LQT330x Intercom Wall Station Configuration"},
        {0, "Solar Power Mode", "14 - Force LQT330x Intercom Wall Station Configuration"}};
    for (const Case& c : cases) {
        SetDevice("LQT3385", c.version);
        window->SetConfiguration4Caption();
        window->SetOption14Caption();
        EXPECT_EQ(window->chkDeviceConfiguration[4]->text(), c.box4) << c.version;
        EXPECT_EQ(window->chkDeviceOptions[13]->text(), c.option13) << c.version;
    }
}

// The window is activated so focus and the key press reach the box. Row 4 is checked, so Enter
// both applies the typed "42" as "042" and moves the selection to row 4, as Apply and Next does.
TEST_F(OptionListsTest, EnterInAValueBoxAppliesAndMovesOn) {
    window->activateWindow();
    Check(kPaGeneral, 4, true);
    Check(kPaGeneral, 3, true);
    QLineEdit* box = Editor(kPaGeneral)->text;
    ASSERT_TRUE(box->isVisible());
    box->setFocus();
    box->setText("42");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(Row(kPaGeneral, 3).value, "042");
    EXPECT_EQ(window->models[kPaGeneral]->Selected(), 4);
}

TEST_F(OptionListsTest, BoxFramesClearAndScroll) {
    // Boxes 9 and 2 are ticked so device options 0 and 4 can be checked; PaGatesTest shows option
    // 0 needs box 9 plus box 2 or 3.
    window->chkProgramDeviceConfiguration->setChecked(true);
    window->chkDeviceConfiguration[9]->setChecked(true);
    window->chkDeviceConfiguration[2]->setChecked(true);
    window->chkProgramDeviceOptions->setChecked(true);
    window->chkDeviceOptions[0]->setChecked(true);
    window->chkDeviceOptions[4]->setChecked(true);
    EXPECT_EQ(window->cmdClearDeviceOptions->text(), "Clear Checked (2)");
    window->activateWindow();
    window->cmdClearDeviceOptions->click();
    EXPECT_EQ(window->cmdClearDeviceOptions->text(), "Clear Checked (0)");
    EXPECT_FALSE(window->chkDeviceOptions[0]->isChecked());
    // After clearing, focus moves to the first option box.
    EXPECT_EQ(window->focusWidget(), window->chkDeviceOptions[0]);
    window->cmdClearDeviceConfiguration->click();
    for (QCheckBox* box : window->chkDeviceConfiguration) EXPECT_FALSE(box->isChecked());
    // The column scrolls by whole lines: at its end the last box stands
    // whole at the bottom of the viewport, and back at the start the first.
    QCheckBox* last = nullptr;
    // The visible box with the greatest y is the lowest one in the column.
    for (QCheckBox* box : window->chkDeviceOptions)
        if (!box->isHidden() && (!last || box->y() > last->y())) last = box;
    ASSERT_NE(last, nullptr);
    const int viewport = window->pbxDeviceOptionsMain->height();
    // The scroll checks below only mean something if the column is taller than its viewport.
    ASSERT_GT(last->geometry().bottom(), viewport) << "the column scrolls";
    window->scrDeviceOptions->setValue(100);
    // The inner panel's y offset converts the box's geometry to viewport coordinates. Its bottom
    // plus one must fall within a pixel of the viewport height.
    const QRect shown = last->geometry().translated(0, window->pbxDeviceOptionsSec->y());
    EXPECT_GE(shown.top(), 0);
    EXPECT_NEAR(shown.bottom() + 1, viewport, 1);
    window->scrDeviceOptions->setValue(0);
    EXPECT_EQ(window->pbxDeviceOptionsSec->y(), 0);
}
