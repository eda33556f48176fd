// The beacon light window: opening by its menu item, the Supervision rules,
// the light editors, the indicator and transmitter tests, Enter.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include "core/ShowMessage.h"
#include "devsim/devices/Lights.h"
#include "platform/Twips.h"
#include "programmers/framework/jobs/ProgrammerState.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/lights/LightTables.h"
#include "programmers/lights/LightsFixture.h"
#include "serial/KX_SerialComm.h"
#include "serial/clsSerialCommAPI.h"
#include "support/UnnamedControls.h"
#include "support/WindowGeometry.h"

using platform::TwipsToPixels;

// A frequency is planted before opening so that the loop over gSecondaryFrequencies below shows
// the opening resets every entry, this one included, to "000.0000".
TEST_F(BeaconTest, OpensWideFromItsMenuItemWithOnlyTheSecurityKeySet) {
    gSecondaryFrequencies[2] = "123.4560";
    Configure(0);
    ASSERT_NE(OpenBeacon(), nullptr);
    EXPECT_EQ(beacon->windowTitle(), "LQT3435 Beacon Light");
    // OuterPixelsForClient converts the client size to the outer size, frame included, so this
    // width check takes in the frame and is compared with 15050 twips converted to pixels.
    EXPECT_EQ(platform::OuterPixelsForClient(beacon->size()).width(), TwipsToPixels(15050));
    EXPECT_EQ(beacon->focusWidget(), beacon->txtSerialNumber);
    EXPECT_FALSE(beacon->txtSerialNumber->isReadOnly());
    for (const QString& f : gSecondaryFrequencies) EXPECT_EQ(f, "000.0000");
    // Only "02 - Security Key" holds a value.
    for (int list = 0; list < 4; ++list)
        for (int r = 1; r <= beacon->models[static_cast<size_t>(list)]->RowCount(); ++r)
            EXPECT_EQ(Row(list, r).value, list == kLightGeneral && r == 2 ? "274" : "")
                << list << " " << r;
    // No row is checked on opening, so each list's Clear button starts with a count of zero.
    for (RowEditor* editor : beacon->editors) EXPECT_EQ(editor->clear->text(), "Clear Checked (0)");
    // In a Qt caption, "&&" shows as a single literal ampersand, so the button reads "Apply &
    // Next" with a trailing space.
    EXPECT_EQ(Editor(kLightGeneral)->apply->text(), "Apply && Next ");
    // The general list: two rows, no "Date & Time".
    ASSERT_EQ(beacon->lvwGeneralOptions->topLevelItemCount(), 2);
    EXPECT_EQ(beacon->lvwGeneralOptions->topLevelItem(0)->text(0), "01 - Security Mode");
    EXPECT_EQ(beacon->lvwGeneralOptions->topLevelItem(1)->text(0), "02 - Security Key");
    // The capcode list's third column: no caption, no width; no alert editor.
    EXPECT_EQ(beacon->lvwCapcodesOptions->headerItem()->text(2), "");
    // The column exists but is hidden, which is why its empty header caption is also checked.
    EXPECT_TRUE(beacon->lvwCapcodesOptions->isColumnHidden(2));
    EXPECT_EQ(beacon->lvwCapcodesOptions->headerItem()->text(3), "Auto Inc.");
    EXPECT_EQ(Editor(kLightCapcodes)->alertLevel, nullptr);
    // The window has no child of this name at all, not just a hidden one.
    EXPECT_EQ(beacon->findChild<QLabel*>("lblAlertLevel"), nullptr);
    // The service view, Supervision shown, the Operation Preferences never.
    EXPECT_TRUE(beacon->cmdReset->isVisible());
    EXPECT_TRUE(beacon->chkProgramDeviceConfiguration->isVisible());
    EXPECT_TRUE(beacon->chkDeviceConfiguration[0]->isVisible());
    EXPECT_EQ(beacon->chkDeviceConfiguration[0]->text(), "01 - Supervision");
    EXPECT_FALSE(beacon->fraDeviceOptions->isVisible());
    EXPECT_FALSE(beacon->cmdTest->isVisible());  // no test tone
    EXPECT_FALSE(beacon->cmbAlertNumber->isVisible());
    // Every device-option box stays disabled even though the Supervision box is shown.
    for (QCheckBox* option : beacon->chkDeviceOptions) EXPECT_FALSE(option->isEnabled());
    // Test Tx starts disabled; the rules test shows it follows the Supervision box.
    EXPECT_FALSE(beacon->cmdTx1Test->isEnabled());
    // Every wireless row's editor stays clear of Apply.
    for (int r = 1; r <= 9; ++r) {
        // Each of the nine wireless rows is loaded into the editor in turn, because the row chosen
        // decides which value widget the editor shows.
        Select(kLightWireless, r);
        RowEditor* editor = Editor(kLightWireless);
        for (QWidget* value :
             {static_cast<QWidget*>(editor->combo), static_cast<QWidget*>(editor->text)})
            if (value->isVisible()) {
                // Only the visible value widget is measured, since a hidden widget's geometry is
                // not what the user sees; `<< r` names the failing row.
                EXPECT_LT(value->geometry().right(), editor->apply->geometry().left()) << r;
            }
    }
    // Row 1 is selected again so that the layout scanned for cut-off controls is a known one, not
    // row 9's.
    Select(kLightWireless, 1);
    const QStringList cut = ControlsCutOff(beacon);
    // The labels of any cut-off controls are joined into the failure text, so a failure names each
    // one.
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(UnnamedControls(beacon).join(QStringLiteral(", ")).toStdString(), "");
}

// Opens the beacon window fresh for each rules test, so every test starts from the opening state
// the first test checks.
class BeaconRulesTest : public BeaconTest {
  protected:
    void SetUp() override {
        BeaconTest::SetUp();
        Configure(0);
        ASSERT_NE(OpenBeacon(), nullptr);
    }
    // The first device-configuration box, whose caption the first test checks is "01 -
    // Supervision".
    QCheckBox* Supervision() const { return beacon->chkDeviceConfiguration[0]; }
};

TEST_F(BeaconRulesTest, SupervisionGovernsTheTransmitterRowsAndTestTx) {
    // The frame box off: Supervision cannot be changed.
    EXPECT_FALSE(Supervision()->isEnabled());
    EXPECT_FALSE(beacon->cmdClearDeviceConfiguration->isEnabled());
    beacon->chkProgramDeviceConfiguration->click();
    EXPECT_TRUE(Supervision()->isEnabled());
    // Ticking the frame box alone leaves Test Tx disabled; the next clicks show that only
    // Supervision's own state enables and disables it.
    EXPECT_FALSE(beacon->cmdTx1Test->isEnabled());
    Supervision()->click();
    EXPECT_TRUE(beacon->cmdTx1Test->isEnabled());
    Supervision()->click();
    EXPECT_FALSE(beacon->cmdTx1Test->isEnabled());
    Supervision()->click();
    // Supervision is ticked again before Clear, so the checks after it show that Clear unticks it
    // and that this also disables Test Tx, just as a manual untick does.
    beacon->cmdClearDeviceConfiguration->click();
    EXPECT_FALSE(Supervision()->isChecked());
    EXPECT_FALSE(beacon->cmdTx1Test->isEnabled());

    // Each case gives a wireless row, the Supervision state to set first, and whether ticking that
    // row should be refused.
    struct Case {
        int row;
        bool supervision;
        bool refused;
    };
    // Row 9 is refused even with Supervision on. Rows 4 and 7 are refused only with it off. Row 5
    // is accepted with it on, and row 2 with it off.
    const Case cases[] = {{9, true, true},  {4, false, true}, {7, false, true},
                          {4, true, false}, {5, true, false}, {2, false, false}};
    for (const Case& c : cases) {
        // Clicks only on a mismatch, because each click toggles the box and so changes the Test Tx
        // rule being tested.
        if (Supervision()->isChecked() != c.supervision) Supervision()->click();
        // Cleared first so that the message check sees only what this one tick writes.
        beacon->lblInfo->clear();
        Select(kLightWireless, c.row);
        Check(kLightWireless, c.row, true);
        // A refused tick is undone, so the row reads unchecked, and the refusal shows only in
        // lblInfo.
        EXPECT_EQ(Row(kLightWireless, c.row).checked, !c.refused) << c.row;
        EXPECT_EQ(
            beacon->lblInfo->text() == "Selected option is not supported or not programmable.",
            c.refused)
            << c.row;
        // A refusal must not leave the window disabled.
        EXPECT_TRUE(beacon->isEnabled());
        // Unticks again so the next case starts from an unchecked row; for a refused row this does
        // nothing.
        Check(kLightWireless, c.row, false);
    }
    // "&Test Tx" shows on the transmitter rows 4-7 only.
    for (int r = 1; r <= 9; ++r) {
        Select(kLightWireless, r);
        EXPECT_EQ(beacon->cmdTx1Test->isVisible(), r >= 4 && r <= 7) << r;
    }
}

TEST_F(BeaconRulesTest, CountersAndColoursFollowTheChecksAndTheClearButtons) {
    Check(kLightGeneral, 1, true);
    Check(kLightVisual, 3, true);
    Check(kLightVisual, 6, true);
    // Each list counts only its own ticks: one in the general list, two in the visual list.
    EXPECT_EQ(Editor(kLightGeneral)->clear->text(), "Clear Checked (1)");
    EXPECT_EQ(Editor(kLightVisual)->clear->text(), "Clear Checked (2)");
    // A ticked row's value column turns blue, seen here on visual row 3 (item index 2).
    EXPECT_EQ(beacon->lvwVisualIndicatorsOptions->topLevelItem(2)->foreground(1).color(),
              QColor(0, 0, 255));
    // An unticked row's caption stays grey (112, 112, 112), seen here on visual row 2.
    EXPECT_EQ(beacon->lvwVisualIndicatorsOptions->topLevelItem(1)->foreground(0).color(),
              QColor(112, 112, 112));
    // The visual Clear disables the value combo and the level combos, not
    // the text box.
    Select(kLightVisual, 6);
    // Clear unticks both of the list's ticked rows, not just the selected row 6, as the counter
    // falling to zero shows.
    Editor(kLightVisual)->clear->click();
    EXPECT_EQ(Editor(kLightVisual)->clear->text(), "Clear Checked (0)");
    for (QComboBox* level : Editor(kLightVisual)->colourLevels) EXPECT_FALSE(level->isEnabled());
    EXPECT_FALSE(Editor(kLightVisual)->combo->isEnabled());
    // After Clear, focus goes back to the list rather than staying on the disabled editor.
    EXPECT_EQ(beacon->focusWidget(), beacon->lvwVisualIndicatorsOptions);
    // Row 3's value drops from blue back to grey once its tick is cleared.
    EXPECT_EQ(beacon->lvwVisualIndicatorsOptions->topLevelItem(2)->foreground(1).color(),
              QColor(112, 112, 112));
}

TEST_F(BeaconRulesTest, EditorsStoreWhatTheyShow) {
    // Each case sets an optional starting value for a row, then ticks it and checks what the
    // editor writes back into the row.
    struct Case {
        int list;
        int row;
        const char* value;   // set before checking (null: left empty)
        const char* stored;  // after checking
    };
    // Empty rows take the value the editor shows by default. For example, visual row 6 becomes
    // four levels of 3, and row 4 becomes five zeros. A row with a preset value, such as row 7,
    // keeps it unchanged.
    const Case cases[] = {{kLightVisual, 6, nullptr, "R: 3, G: 3, B: 3, W: 3"},
                          {kLightVisual, 3, nullptr, "On"},
                          {kLightVisual, 2, nullptr, "8"},
                          {kLightVisual, 4, nullptr, "00000"},
                          {kLightVisual, 5, nullptr, "Off"},
                          {kLightVisual, 1, nullptr, "Amber (RGBW: 5-2-0-0)"},
                          {kLightVisual, 7, "R: 5, G: 2, B: 0, W: 0", "R: 5, G: 2, B: 0, W: 0"},
                          {kLightVisual, 3, "On", "On"},
                          {kLightGeneral, 1, "On", "On"},
                          {kLightCapcodes, 1, nullptr, "0000000"}};
    for (const Case& c : cases) {
        OptionListModel* model = beacon->models[static_cast<size_t>(c.list)];
        // A null case value is stored as an empty string, so every row's value is set, even in the
        // cases that leave it empty.
        model->SetValue(c.row, c.value ? c.value : "");
        // Selecting a different row first (row 2 when the target is row 1) makes selecting the
        // target a real change of current item, so the editor reloads from the row value just set.
        Select(c.list, c.row == 1 ? 2 : 1);
        Select(c.list, c.row);
        Check(c.list, c.row, true);
        EXPECT_EQ(Row(c.list, c.row).value, c.stored) << c.list << " " << c.row;
        // Unticks so the next case, which may reuse the same row (visual row 3), starts unchecked.
        Check(c.list, c.row, false);
    }
    // The capcode list never fills its unnamed column.
    EXPECT_EQ(Row(kLightCapcodes, 1).alertLevel, "");
    EXPECT_EQ(Row(kLightCapcodes, 1).autoInc, "No");
    // The timeout box: five digits, zero-padded by Apply && Next; no test.
    Select(kLightVisual, 4);
    Check(kLightVisual, 4, true);
    // The timeout row has no test, so the editor's row button is disabled.
    EXPECT_FALSE(Editor(kLightVisual)->rowButton->isEnabled());
    Editor(kLightVisual)->text->setText("30");
    Editor(kLightVisual)->apply->click();
    // Apply pads the typed "30" to five digits: "00030".
    EXPECT_EQ(Row(kLightVisual, 4).value, "00030");
    // A green level left empty keeps its place between the separators.
    Select(kLightVisual, 8);
    Check(kLightVisual, 8, true);
    // Each level combo's index equals the digit it stores: index 5 gives "5" and index 0 gives
    // "0".
    Editor(kLightVisual)->colourLevels[0]->setCurrentIndex(5);
    // Index -1 means no selection, which stores an empty green field while keeping both separators
    // around it.
    Editor(kLightVisual)->colourLevels[1]->setCurrentIndex(-1);
    Editor(kLightVisual)->colourLevels[2]->setCurrentIndex(0);
    Editor(kLightVisual)->colourLevels[3]->setCurrentIndex(0);
    Editor(kLightVisual)->apply->click();
    EXPECT_EQ(Row(kLightVisual, 8).value, "R: 5, , B: 0, W: 0");
    // Apply && Next on the last visual row stores it and focuses the list.
    Select(kLightVisual, 9);
    Check(kLightVisual, 9, true);
    Editor(kLightVisual)->colourLevels[0]->setCurrentIndex(1);
    Editor(kLightVisual)->apply->click();
    // Only red was changed, to index 1, so green, blue and white keep the 3 the editor showed on
    // opening this row.
    EXPECT_EQ(Row(kLightVisual, 9).value, "R: 1, G: 3, B: 3, W: 3");
    // Row 9 has no next row, so Apply && Next stores the value and hands focus back to the visual
    // list.
    EXPECT_EQ(beacon->focusWidget(), beacon->lvwVisualIndicatorsOptions);
    // The Security Key is lowered to 299.
    Select(kLightGeneral, 2);
    Check(kLightGeneral, 2, true);
    Editor(kLightGeneral)->text->setText("350");
    Editor(kLightGeneral)->apply->click();
    // A key above the limit is clamped rather than refused: 350 is stored as 299.
    EXPECT_EQ(Row(kLightGeneral, 2).value, "299");
}

TEST_F(BeaconRulesTest, EnterMovesOnFromTheRedGreenAndBlueCombosOnly) {
    // Each pair names a control and whether pressing Enter there moves focus on; the white and
    // option-value combos must keep focus.
    ExpectEnterMovesOn(beacon, {{"txtSerialNumber", true},
                                {"cmbVisualIndicatorsColorRedValue", true},
                                {"cmbVisualIndicatorsColorGreenValue", true},
                                {"cmbVisualIndicatorsColorBlueValue", true},
                                {"cmbVisualIndicatorsColorWhiteValue", false},
                                {"cmbVisualIndicatorsOptionsValue", false}});
}

// Opens a beacon window at firmware "1.00" over a simulator and drives the visual rows' test
// button, returning what went over the port.
class BeaconTestWordsTest : public BeaconTest {
  protected:
    void Open() {
        OpenWithBeacon("1.00");
        // Seeds visual rows 1, 2, 3, 5 and 6 so that each test word has values to build from.
        OptionListModel* visual = beacon->models[kLightVisual];
        visual->SetValue(1, "Red (RGBW: 5-0-0-0)");
        visual->SetValue(2, "8");
        visual->SetValue(3, "On");
        visual->SetValue(5, "Off");
        visual->SetValue(6, "R: 5, G: 2, B: 0, W: 0");
    }
    std::vector<std::string> Test(int row) {
        // Selects another row first so that selecting the target reloads the editor and the test
        // button belongs to that row.
        Select(kLightVisual, row == 1 ? 2 : 1);
        Select(kLightVisual, row);
        // Clears the transcript so the lines returned are only those of this one test.
        sim->ClearTranscript();
        beacon->editors[kLightVisual]->rowButton->click();
        return ExchangeLines();
    }
};

TEST_F(BeaconTestWordsTest, EachVisualRowSendsItsWord) {
    Open();
    struct Case {
        int row;
        const char* word;  // null: nothing sent
    };
    // Rows 3, 1 and 5 all send the same word, built from the seeded values. Row 6 sends its four
    // levels 5, 2, 0 and 0 as "RGBW5200". Row 7 (emptied below) and row 9 send nothing.
    const Case cases[] = {{3, "ST158000100*"}, {1, "ST158000100*"}, {5, "ST158000100*"},
                          {6, "RGBW5200"},     {7, nullptr},        {9, nullptr}};
    // Row 7 is emptied so that its case shows an empty colour row sends no word.
    beacon->models[kLightVisual]->SetValue(7, "");
    for (const Case& c : cases) {
        const std::vector<std::string> lines = Test(c.row);
        if (c.word) {
            EXPECT_EQ(lines, std::vector<std::string>{c.word}) << c.row;
            // The simulated light records the last test word it received, which shows the word
            // reached the device and was not only written to the port.
            EXPECT_EQ(registers->Cell(devsim::kLightLastTestCell), c.word);
        } else {
            EXPECT_TRUE(lines.empty()) << c.row;
        }
        EXPECT_TRUE(messages.empty()) << c.row;
        // The port is closed again after every test, whether a word was sent or not.
        EXPECT_FALSE(gCommPort->PortOpen());
    }
    // Rows 2, 3 and 5 empty: pattern 1, intensity 8, buzzer 0; a buzzer row
    // takes its code.
    OptionListModel* visual = beacon->models[kLightVisual];
    visual->SetValue(2, "");
    visual->SetValue(3, "");
    visual->SetValue(5, "");
    // With rows 2, 3 and 5 empty, the word equals the one sent for the seeded "8", "On" and "Off".
    EXPECT_EQ(Test(1), std::vector<std::string>{"ST158000100*"});
    visual->SetValue(5, "Long Beep");
    visual->SetValue(3, "Flash - Fast (2/Sec)");
    visual->SetValue(2, "9 - High");
    // Setting the buzzer, pattern and intensity rows changes the word, so each of those rows feeds
    // it.
    EXPECT_EQ(Test(1), std::vector<std::string>{"ST359000102*"});
    // The timeout row keeps the last caption, disabled.
    Select(kLightVisual, 3);
    Select(kLightVisual, 4);
    EXPECT_EQ(beacon->editors[kLightVisual]->rowButton->text(), "Test Settings");
    // Moving from row 3 to the timeout row leaves the button's caption unchanged but disables it.
    EXPECT_FALSE(beacon->editors[kLightVisual]->rowButton->isEnabled());
}

TEST_F(BeaconTestWordsTest, AnUnacknowledgedTestShowsTheCommunicationError) {
    Open();
    registers->Refuse("RGBW");
    // A refused word is sent twice before the communication message appears.
    EXPECT_EQ(Test(6), (std::vector<std::string>{"RGBW5200", "RGBW5200"}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text.left(36), "Communication cannot be established.");
    // The port is closed even on the failure path.
    EXPECT_FALSE(gCommPort->PortOpen());
}

TEST_F(BeaconTestWordsTest, TestTxSendsTheBaudOfRowFiveThenTheEnd) {
    Open();
    // Enabled directly, so this test does not depend on the Supervision rule.
    beacon->cmdTx1Test->setEnabled(true);
    beacon->models[kLightWireless]->SetValue(5, "1200");
    beacon->cmdTx1Test->click();
    // Test Tx sends "TT11" and then "TT01", and names row 5's baud in its message.
    EXPECT_EQ(ExchangeLines(), (std::vector<std::string>{"TT11", "TT01"}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Testing Primary Tx at 1200 bps...");
    sim->ClearTranscript();
    beacon->models[kLightWireless]->SetValue(5, "");
    beacon->cmdTx1Test->click();
    // With row 5 empty, nothing is sent and no new message is added; the list still holds only the
    // earlier one, since it is not cleared.
    EXPECT_TRUE(ExchangeLines().empty());
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(BeaconTestWordsTest, TheAlertsAndScheduleKeysDoNothing) {
    Open();
    const QWidgetList before = QApplication::topLevelWidgets();
    // Counts the visible top-level windows, so that any window opened by a key shows up as a
    // change in the count.
    auto shownWindows = [] {
        int shown = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) shown += w->isVisible() ? 1 : 0;
        return shown;
    };
    const int shownBefore = shownWindows();
    for (const char* key : {"cmdToneSchedule", "cmdCustomAlerts"}) {
        SCOPED_TRACE(key);
        QAction* action = beacon->tlbMenu->findChild<QAction*>(key);
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->isEnabled());
        // Both the toolbar action and the same-named push button are fired, so neither path may
        // open anything.
        action->trigger();
        beacon->findChild<QPushButton*>(key)->click();
        // Pending events are processed so that anything either key queued would show before the
        // checks.
        QCoreApplication::processEvents();
        EXPECT_FALSE(beacon->mnuSchedule->isVisible());
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        // The last opened window is still the beacon, so no other programmer window was opened.
        EXPECT_EQ(form->LastOpenedWindow(), beacon);
        EXPECT_EQ(shownWindows(), shownBefore);
        EXPECT_TRUE(beacon->isEnabled());
    }
    EXPECT_EQ(QApplication::topLevelWidgets().size(), before.size());
    EXPECT_TRUE(beacon->mnuSchedule->actions().isEmpty());
    EXPECT_TRUE(ExchangeLines().empty());
    EXPECT_TRUE(messages.empty());
    // Nor do the commands the service operations hold reach them.
    beacon->EnableCommandButtons(false);
    EXPECT_TRUE(beacon->tlbMenu->findChild<QAction*>("cmdToneSchedule")->isEnabled());
    EXPECT_TRUE(beacon->tlbMenu->findChild<QAction*>("cmdCustomAlerts")->isEnabled());
    beacon->EnableCommandButtons(true);
}
