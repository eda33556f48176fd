// The PA speaker's Device Configuration and Operation Preferences rules, the
// refused rows, the counters and the Clear buttons.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "programmers/framework/lists/OptionListView.h"
#include "programmers/paspeaker/PaSpeakerRows.h"
#include "programmers/paspeaker/PaSpeakerTables.h"
#include "programmers/paspeaker/SpeakerFixture.h"
#include "serial/ConnectedDevice.h"

// Every test starts with configuration 0 and an open speaker window, and with both title boxes
// checked so the configuration and option boxes can be changed.
class SpeakerRulesTest : public SpeakerTest {
  protected:
    void SetUp() override {
        SpeakerTest::SetUp();
        Configure(0);
        // Asserting inside SetUp ends the test before any body code touches a null window.
        ASSERT_NE(OpenSpeaker(), nullptr);
        speaker->chkProgramDeviceConfiguration->setChecked(true);
        speaker->chkProgramDeviceOptions->setChecked(true);
    }
    QCheckBox* Box(int i) const { return speaker->chkDeviceConfiguration[static_cast<size_t>(i)]; }
    QCheckBox* Option(int i) const { return speaker->chkDeviceOptions[static_cast<size_t>(i)]; }
    // Sets all eleven boxes one at a time in index order, checking exactly those in `on`. Each
    // change can run the rules, as the read-flag test shows.
    void Boxes(std::initializer_list<int> on) {
        for (int i = 0; i < 11; ++i)
            Box(i)->setChecked(std::find(on.begin(), on.end(), i) != on.end());
    }
    // Checks rows as the program does (no user check handling).
    void Tick(int list, std::initializer_list<int> rows) {
        for (int r : rows) speaker->models[static_cast<size_t>(list)]->SetChecked(r, true);
    }
};

TEST_F(SpeakerRulesTest, BoxesGovernRowsListsEditorsAndTestButtons) {
    // Room Monitor alone enables "&Test Tx".
    Boxes({5});
    // Box 5 on its own is enough to enable the test button. Box 6 on its own does the same further
    // down.
    EXPECT_TRUE(speaker->cmdTx1Test->isEnabled());
    Tick(kSpkWireless, {1, 5, 6, 7, 8});
    // Cleared with Supervision off: rows 5-8 unchecked, "&Test Tx" disabled.
    Box(5)->setChecked(false);
    for (int r : {5, 6, 7, 8}) EXPECT_FALSE(Row(kSpkWireless, r).checked) << r;
    EXPECT_TRUE(Row(kSpkWireless, 1).checked);
    EXPECT_FALSE(speaker->cmdTx1Test->isEnabled());
    Box(6)->setChecked(true);
    EXPECT_TRUE(speaker->cmdTx1Test->isEnabled());
    // 2-Way Radio cleared: rows 10-11 unchecked, the wireless editors
    // disabled on another row too; checked again, nothing is re-enabled.
    Box(4)->setChecked(true);
    Tick(kSpkWireless, {2, 10, 11});
    // Selecting checked row 2 enables the wireless editor, so the next steps can show the rule
    // disabling it.
    Select(kSpkWireless, 2);
    EXPECT_TRUE(Editor(kSpkWireless)->combo->isEnabled());
    Box(4)->setChecked(false);
    EXPECT_FALSE(Row(kSpkWireless, 10).checked);
    EXPECT_FALSE(Row(kSpkWireless, 11).checked);
    EXPECT_TRUE(Row(kSpkWireless, 2).checked);
    // The editor is disabled even though the selected row 2 itself stays checked.
    EXPECT_FALSE(Editor(kSpkWireless)->combo->isEnabled());
    EXPECT_FALSE(Editor(kSpkWireless)->text->isEnabled());
    EXPECT_FALSE(Option(3)->isEnabled());
    // Checking box 4 again re-enables option 3 but not the wireless editors.
    Box(4)->setChecked(true);
    EXPECT_FALSE(Editor(kSpkWireless)->combo->isEnabled());
    EXPECT_TRUE(Option(3)->isEnabled());
    // Weather Alert toggled with 2-Way Radio off runs every rule.
    Box(4)->setChecked(false);
    Tick(kSpkWireless, {3});
    Select(kSpkWireless, 3);
    EXPECT_TRUE(Editor(kSpkWireless)->combo->isEnabled());
    // Toggling box 7 runs the rules, which disable the editor again because box 4 is off.
    Box(7)->setChecked(true);
    EXPECT_FALSE(Editor(kSpkWireless)->combo->isEnabled());
}

TEST_F(SpeakerRulesTest, VisualIndicatorsGovernItsListOptionAndTestButton) {
    Boxes({0});
    Option(0)->setChecked(true);
    Tick(kSpkVisual, {2, 4});
    Select(kSpkVisual, 4);
    EXPECT_TRUE(speaker->lvwVisualIndicatorsOptions->isEnabled());
    EXPECT_TRUE(Editor(kSpkVisual)->rowButton->isEnabled());
    // Clearing box 0 unchecks and disables option 0 and unchecks the visual rows. It also moves
    // the selection to row 1 and disables the list and every editor control.
    Box(0)->setChecked(false);
    EXPECT_FALSE(Option(0)->isChecked());
    EXPECT_FALSE(Option(0)->isEnabled());
    EXPECT_FALSE(Row(kSpkVisual, 2).checked);
    EXPECT_FALSE(Row(kSpkVisual, 4).checked);
    EXPECT_EQ(speaker->models[kSpkVisual]->Selected(), 1);
    EXPECT_FALSE(speaker->lvwVisualIndicatorsOptions->isEnabled());
    EXPECT_FALSE(Editor(kSpkVisual)->clear->isEnabled());
    EXPECT_FALSE(Editor(kSpkVisual)->valueLabel->isEnabled());
    EXPECT_FALSE(Editor(kSpkVisual)->combo->isEnabled());
    for (QComboBox* level : Editor(kSpkVisual)->colourLevels) EXPECT_FALSE(level->isEnabled());
    EXPECT_FALSE(Editor(kSpkVisual)->rowButton->isEnabled());
    // The counter falls to 0 because both ticked visual rows were unchecked.
    EXPECT_EQ(Editor(kSpkVisual)->clear->text(), "Clear Checked (0)");
    // A box the rules unchecked stays unchecked when its condition returns.
    Box(0)->setChecked(true);
    EXPECT_FALSE(Option(0)->isChecked());
    EXPECT_TRUE(Option(0)->isEnabled());
    // Tone && Bell Schedule governs option box 2 only.
    Box(1)->setChecked(true);
    Box(2)->setChecked(true);
    Option(2)->setChecked(true);
    Tick(kSpkLed, {1});
    Box(2)->setChecked(false);
    EXPECT_FALSE(Option(2)->isChecked());
    EXPECT_FALSE(Option(2)->isEnabled());
    // The LED row is not governed by box 2 and keeps its check.
    EXPECT_TRUE(Row(kSpkLed, 1).checked);
}

TEST_F(SpeakerRulesTest, ClearAllLeavesASpeakerWithoutFeatures) {
    // Starts from every box and every option checked, with rows ticked in each governed list.
    Boxes({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    for (int i = 0; i < 4; ++i) Option(i)->setChecked(true);
    Tick(kSpkVisual, {1});
    Tick(kSpkLed, {2});
    Tick(kSpkFmRadio, {3});
    Tick(kSpkWireless, {1, 5, 8, 10, 11});
    speaker->cmdClearDeviceConfiguration->click();
    for (int i = 0; i < 11; ++i) EXPECT_FALSE(Box(i)->isChecked()) << i;
    for (int i : {0, 2, 3}) {
        EXPECT_FALSE(Option(i)->isChecked()) << i;
        EXPECT_FALSE(Option(i)->isEnabled()) << i;
    }
    // Option 1 has no rule that unchecks it, so Clear leaves it checked.
    EXPECT_TRUE(Option(1)->isChecked());  // never unchecked by the rules
    for (int l : {kSpkVisual, kSpkLed, kSpkFmRadio}) {
        EXPECT_FALSE(speaker->lists[static_cast<size_t>(l)]->isEnabled()) << l;
        EXPECT_EQ(speaker->models[static_cast<size_t>(l)]->CheckedCount(), 0) << l;
    }
    for (int r : {5, 8, 10, 11}) EXPECT_FALSE(Row(kSpkWireless, r).checked) << r;
    // Wireless row 1 depends on no box and survives Clear.
    EXPECT_TRUE(Row(kSpkWireless, 1).checked);
    EXPECT_FALSE(Editor(kSpkWireless)->combo->isEnabled());
    EXPECT_FALSE(speaker->cmdTx1Test->isEnabled());
    // Each counter is 1, the surviving wireless row 1 and option 1.
    EXPECT_EQ(Editor(kSpkWireless)->clear->text(), "Clear Checked (1)");
    EXPECT_EQ(speaker->cmdClearDeviceOptions->text(), "Clear Checked (1)");
}

TEST_F(SpeakerRulesTest, RefusedWirelessRowsBlinkTheNoticeAndGiveTheFocusToTheList) {
    struct Case {
        int row;
        std::initializer_list<int> boxes;
        bool refused;
    };
    // Row 12 is refused even with boxes 0 to 6 on. Row 5 is refused with only box 4 and accepted
    // with box 6. Row 10 is refused with boxes 5 and 6 and accepted with box 4.
    const Case cases[] = {{12, {0, 1, 2, 3, 4, 5, 6}, true},
                          {5, {4}, true},
                          {10, {5, 6}, true},
                          {5, {6}, false},
                          {10, {4}, false}};
    for (const Case& c : cases) {
        Boxes(c.boxes);
        speaker->lblInfo->clear();
        Select(kSpkWireless, c.row);
        // Unlike Tick, Check goes through the user check path, which can refuse the row.
        Check(kSpkWireless, c.row, true);
        EXPECT_EQ(Row(kSpkWireless, c.row).checked, !c.refused) << c.row;
        if (c.refused) {
            EXPECT_EQ(speaker->lblInfo->text(),
                      "Selected option is not supported or not programmable.");
            // When the check returns, the label holds the notice text but is not visible.
            EXPECT_FALSE(speaker->lblInfo->isVisible());
            EXPECT_EQ(speaker->focusWidget(), speaker->lvwWirelessSettingsOptions);
        } else {
            EXPECT_EQ(speaker->focusWidget(), Editor(kSpkWireless)->combo) << c.row;
        }
        EXPECT_TRUE(speaker->isEnabled());
        // Unchecking the row resets it for the next case, which selects a new set of boxes.
        Check(kSpkWireless, c.row, false);
    }
}

TEST_F(SpeakerRulesTest, CountersColoursAndClearButtons) {
    Boxes({0, 1, 3, 4, 5});
    Check(kSpkGeneral, 3, true);
    Check(kSpkLed, 2, true);
    EXPECT_EQ(Editor(kSpkGeneral)->clear->text(), "Clear Checked (1)");
    EXPECT_EQ(Editor(kSpkLed)->clear->text(), "Clear Checked (1)");
    // topLevelItem counts from 0, so item 2 is row 3. Its checked value column is blue, while
    // unchecked row 2's name column is grey.
    EXPECT_EQ(speaker->lvwGeneralOptions->topLevelItem(2)->foreground(1).color(),
              QColor(0, 0, 255));
    EXPECT_EQ(speaker->lvwGeneralOptions->topLevelItem(1)->foreground(0).color(),
              QColor(112, 112, 112));
    // The general Clear also disables the colour levels; the visual Clear
    // leaves them as they are.
    Select(kSpkVisual, 4);
    Check(kSpkVisual, 4, true);
    // The visual Clear disables the visual combo but leaves the colour levels enabled.
    speaker->editors[kSpkVisual]->clear->click();
    EXPECT_TRUE(Editor(kSpkVisual)->colourLevels[0]->isEnabled());
    EXPECT_FALSE(Editor(kSpkVisual)->combo->isEnabled());
    // The general Clear disables the visual colour levels and puts focus on the general list.
    Editor(kSpkGeneral)->clear->click();
    EXPECT_EQ(Editor(kSpkGeneral)->clear->text(), "Clear Checked (0)");
    EXPECT_FALSE(Editor(kSpkGeneral)->combo->isEnabled());
    for (QComboBox* level : Editor(kSpkVisual)->colourLevels) EXPECT_FALSE(level->isEnabled());
    EXPECT_EQ(speaker->focusWidget(), speaker->lvwGeneralOptions);
    // The options Clear.
    Option(1)->setChecked(true);
    EXPECT_EQ(speaker->cmdClearDeviceOptions->text(), "Clear Checked (1)");
    speaker->cmdClearDeviceOptions->click();
    EXPECT_EQ(speaker->cmdClearDeviceOptions->text(), "Clear Checked (0)");
    // After the options Clear, the focus goes to the first option box.
    EXPECT_EQ(speaker->focusWidget(), Option(0));
    // The options title box cleared: every option box disabled, values kept.
    Option(1)->setChecked(true);
    // Unchecking the title box disables every option box and the Clear button but keeps their
    // checks.
    speaker->chkProgramDeviceOptions->setChecked(false);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Option(i)->isEnabled()) << i;
    EXPECT_TRUE(Option(1)->isChecked());
    EXPECT_FALSE(speaker->cmdClearDeviceOptions->isEnabled());
}

TEST_F(SpeakerRulesTest, TheConfigurationTitleBoxEnablesTheBoxesAndChecksNone) {
    speaker->chkProgramDeviceConfiguration->setChecked(false);
    for (int i = 0; i < 11; ++i) EXPECT_FALSE(Box(i)->isEnabled());
    EXPECT_FALSE(speaker->cmdClearDeviceConfiguration->isEnabled());
    speaker->chkProgramDeviceConfiguration->setChecked(true);
    for (int i = 0; i < 11; ++i) {
        EXPECT_TRUE(Box(i)->isEnabled());
        EXPECT_FALSE(Box(i)->isChecked());
    }
    // In Qt widget text, "&&" shows a single "&" rather than marking a shortcut.
    EXPECT_EQ(Box(2)->text(), "Tone && Bell Schedule");
}

TEST_F(SpeakerRulesTest, DuringAReadBoxChangesRunNoRule) {
    Boxes({5});
    Tick(kSpkWireless, {5});
    // Set by hand to stand for a read in progress. While it is set, box changes skip the rules.
    speaker->mReadingDevice = true;
    Boxes({});
    EXPECT_TRUE(Row(kSpkWireless, 5).checked);  // no rule ran
    speaker->mReadingDevice = false;
    // Running the rules once afterwards applies the missed box change, as a read does at its end.
    speaker->ApplyDeviceConfiguration();
    EXPECT_FALSE(Row(kSpkWireless, 5).checked);
}

TEST(SpeakerFeaturesTest, FeaturesAndOptionSupportByFirmware) {
    struct Feature {
        int feature;
        double version;
        bool supported;
    };
    // Feature 1 starts at 1.03 and feature 10 at 1.06. Compared as numbers, 1.106 is above 1.06,
    // so it is supported. Feature 2 is unsupported even at 9.99.
    const Feature features[] = {{1, 1.02, false}, {1, 1.03, true},   {10, 1.05, false},
                                {10, 1.06, true}, {10, 1.106, true}, {2, 9.99, false}};
    for (const Feature& f : features)
        EXPECT_EQ(PaSpeakerFeatureSupported(f.feature, f.version), f.supported)
            << f.feature << " " << f.version;
    const auto& options = PaSpeakerOptionBoxes();
    // Builds a predicate that reports a box checked only when its index is in `on`.
    auto boxes = [](std::initializer_list<int> on) {
        return [on](int i) { return std::find(on.begin(), on.end(), i) != on.end(); };
    };
    // Option 1 with the flag true fails at version 0 but passes at 1.00. With the flag false, it
    // passes at version 0.
    EXPECT_FALSE(DeviceOptionSupported(options, 1, true, boxes({}), 0));
    EXPECT_TRUE(DeviceOptionSupported(options, 1, true, boxes({}), 1.00));
    EXPECT_TRUE(DeviceOptionSupported(options, 1, false, boxes({}), 0));
    // Option 0 passes with box 0, and fails with boxes 1 to 3 alone even at 1.06.
    EXPECT_TRUE(DeviceOptionSupported(options, 0, true, boxes({0}), 0));
    EXPECT_FALSE(DeviceOptionSupported(options, 0, true, boxes({1, 2, 3}), 1.06));
    // Option 2 with box 2 fails at version 0 and passes at 1.00. Option 3 passes at version 0 with
    // box 4.
    EXPECT_FALSE(DeviceOptionSupported(options, 2, true, boxes({2}), 0));
    EXPECT_TRUE(DeviceOptionSupported(options, 2, true, boxes({2}), 1.00));
    EXPECT_TRUE(DeviceOptionSupported(options, 3, true, boxes({4}), 0));
    EXPECT_FALSE(DeviceOptionSupported(options, 4, false, boxes({0, 1, 2, 3, 4}), 2));
}
