// The corridor light window: opening by its menu item, the Supervision
// rules, the four-lens editors, Enter, and its sameness with the beacon's.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include "core/ShowMessage.h"
#include "data/ChannelTable.h"
#include "platform/Twips.h"
#include "programmers/framework/jobs/ProgrammerState.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/framework/shell/AdvancedView.h"
#include "programmers/lights/CorridorFixture.h"
#include "programmers/lights/KX_GEN_LQT3435Programmer.h"
#include "programmers/lights/LightTables.h"
#include "programmers/lights/LightsFixture.h"
#include "shell/KX_MainForm.h"
#include "support/UnnamedControls.h"
#include "support/WindowGeometry.h"

using platform::TwipsToPixels;

// Checks the corridor light window opened from its menu item: its title, width, defaults, row
// captions and hidden controls, the placement of its advanced view, the rules linking the frame
// box, Supervision, Test Tx and the transmitter rows, what each row editor stores, the channel
// combo, Enter, and how its declarations compare with the beacon window's. CorridorTest opens the
// window through Configure and OpenCorridor; CorridorRulesTest does both in its SetUp and adds Box
// to reach the device configuration checkboxes by index, where box 0 is Supervision. The row
// helpers Select, Check, Row, Model and Editor name a list by its kLight constant and a row by a
// number counted from 1.
TEST_F(CorridorTest, OpensWideFromItsMenuItemWithTwelveVisualRows) {
    // A secondary frequency is seeded so the later loop can show that opening the window resets
    // every one of them to "000.0000".
    gSecondaryFrequencies[4] = "123.4560";
    Configure(0);
    ASSERT_NE(OpenCorridor(), nullptr);
    EXPECT_EQ(corridor->windowTitle(), "LQT3485 Corridor Light");
    // The window opens in its advanced view, so its outer width is the wide 15050 twips converted
    // to pixels.
    EXPECT_EQ(platform::OuterPixelsForClient(corridor->size()).width(), TwipsToPixels(15050));
    EXPECT_TRUE(corridor->mAdvancedShown);
    EXPECT_FALSE(corridor->ChannelFrequencyConfirmed());
    EXPECT_EQ(corridor->focusWidget(), corridor->txtSerialNumber);
    for (const QString& f : gSecondaryFrequencies) EXPECT_EQ(f, "000.0000");
    // The capcode editor starts at seven zero digits and the visual editor at five.
    EXPECT_EQ(corridor->editors[kLightCapcodes]->text->text(), "0000000");
    EXPECT_EQ(corridor->editors[kLightVisual]->text->text(), "00000");
    // Every Clear button at zero, every Apply && Next without a trailing
    // blank; only the Security Key holds a value.
    for (RowEditor* editor : corridor->editors) {
        EXPECT_EQ(editor->clear->text(), "Clear Checked (0)");
        EXPECT_EQ(editor->apply->text(), "Apply && Next");
    }
    for (int list = 0; list < 4; ++list) {
        OptionListView* view = corridor->lists[static_cast<size_t>(list)];
        for (int r = 1; r <= view->topLevelItemCount(); ++r) {
            // The only row that opens with a value is General row 2, holding "274". Each caption
            // starts with its zero-padded row number, so row 7 reads "07".
            EXPECT_EQ(Row(list, r).value, list == kLightGeneral && r == 2 ? "274" : "");
            EXPECT_EQ(view->topLevelItem(r - 1)->text(0).left(2),
                      QStringLiteral("%1").arg(r, 2, 10, QLatin1Char('0')));
        }
    }
    ASSERT_EQ(corridor->lvwGeneralOptions->topLevelItemCount(), 2);
    EXPECT_EQ(corridor->lvwCapcodesOptions->topLevelItemCount(), 8);
    EXPECT_EQ(corridor->lvwWirelessSettingsOptions->topLevelItemCount(), 9);
    const QStringList visual = {"01 - Assigned Color - Lens 1",
                                "02 - Assigned Color - Lens 2",
                                "03 - Assigned Color - Lens 3",
                                "04 - Assigned Color - Lens 4",
                                "05 - Intensity",
                                "06 - Pattern",
                                "07 - Timeout (Seconds)",
                                "08 - Buzzer Mode",
                                "09 - User Defined Color 1",
                                "10 - User Defined Color 2",
                                "11 - User Defined Color 3",
                                "12 - User Defined Color 4"};
    ASSERT_EQ(corridor->lvwVisualIndicatorsOptions->topLevelItemCount(), visual.size());
    for (int i = 0; i < visual.size(); ++i)
        EXPECT_EQ(corridor->lvwVisualIndicatorsOptions->topLevelItem(i)->text(0), visual[i]);
    // The capcode list's third column: no caption, no width.
    EXPECT_EQ(corridor->lvwCapcodesOptions->headerItem()->text(2), "");
    EXPECT_TRUE(corridor->lvwCapcodesOptions->isColumnHidden(2));
    // The capcode editor has no alert level control at all.
    EXPECT_EQ(Editor(kLightCapcodes)->alertLevel, nullptr);
    // The service view; the Operation Preferences never shown.
    EXPECT_TRUE(corridor->cmdReset->isVisible());
    EXPECT_EQ(corridor->chkDeviceConfiguration[0]->text(), "01 - Supervision");
    // Only box 0, Supervision, is visible; boxes 1 to 11 stay hidden.
    for (int i = 1; i < 12; ++i)
        EXPECT_FALSE(corridor->chkDeviceConfiguration[static_cast<size_t>(i)]->isVisible());
    EXPECT_FALSE(corridor->fraDeviceOptions->isVisible());
    // Test Tx starts disabled because Supervision is unchecked.
    EXPECT_FALSE(corridor->cmdTx1Test->isEnabled());
    // Both lists must be empty: no control may be clipped by the window's edges, and every control
    // must have a name.
    const QStringList cut = ControlsCutOff(corridor);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(UnnamedControls(corridor).join(QStringLiteral(", ")).toStdString(), "");

    // The serial number and increment boxes are zero-padded when left.
    corridor->txtSerialNumber->setText("12");
    // Clicking the checkbox moves focus off the serial number box, which pads "12" to eight
    // digits.
    corridor->chkSNAutoIncrement->click();
    EXPECT_EQ(corridor->txtSerialNumber->text(), "00000012");
    // An empty increment box is padded to "00" when focus leaves it; processEvents lets the focus
    // change be handled before the text is read.
    corridor->txtSNIncrement->setText("");
    corridor->lvwGeneralOptions->setFocus();
    corridor->txtSNIncrement->clearFocus();
    QApplication::processEvents();
    EXPECT_EQ(corridor->txtSNIncrement->text(), "00");

    // Alerts and Schedule do nothing.
    const int windows = QApplication::topLevelWidgets().size();
    for (const char* key : {"cmdCustomAlerts", "cmdToneSchedule"}) {
        QAction* action = corridor->tlbMenu->findChild<QAction*>(key);
        ASSERT_NE(action, nullptr) << key;
        action->trigger();
        QApplication::processEvents();
    }
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(corridor->isEnabled());
}

TEST(CorridorPlacementTest, TheAdvancedViewStaysOnANarrowScreen) {
    const ProgrammerIdentity& id = CorridorIdentity();
    struct Case {
        double left;
        int screen;
        double expectLeft;
    };
    // The view is 15050 twips wide. For 10000 on a 19200 screen and 8000 on a 16000 screen, the
    // expected left edge sits 100 twips inside the right edge: 4050 and 850. On a 15000 screen
    // that edge would be -150, so the expected left is 100. With room to spare, the view moves
    // left by 3227.5, half of 15050 minus the narrow width 8595: 6000 becomes 2772.5.
    const Case cases[] = {{10000, 19200, 19200 - 15050 - 100},
                          {8000, 16000, 16000 - 15050 - 100},
                          {5000, 15000, 100},
                          {6000, 30000, 6000 - 3227.5}};
    for (const Case& c : cases) {
        const AdvancedPlacement p =
            PlaceAdvancedView(c.left, id.narrowWidth, id.advancedWidth, true, c.screen);
        EXPECT_DOUBLE_EQ(p.left, c.expectLeft) << c.left << " " << c.screen;
        EXPECT_EQ(p.width, 15050);
    }
}

class CorridorRulesTest : public CorridorTest {
  protected:
    void SetUp() override {
        CorridorTest::SetUp();
        Configure(0);
        ASSERT_NE(OpenCorridor(), nullptr);
    }
    // Index 0 is the Supervision box; the other eleven are the hidden boxes.
    QCheckBox* Box(int i) const { return corridor->chkDeviceConfiguration[static_cast<size_t>(i)]; }
};

TEST_F(CorridorRulesTest, TheFrameBoxAndSupervisionGovernTestTxAndTheTransmitterRows) {
    // The hidden boxes 1-11 are never offered to the user.
    EXPECT_FALSE(Box(0)->isEnabled());
    EXPECT_FALSE(corridor->cmdClearDeviceConfiguration->isEnabled());
    corridor->chkProgramDeviceConfiguration->click();
    // Checking the frame box enables the Clear button and box 0, and every box is still unchecked
    // at that point.
    EXPECT_TRUE(corridor->cmdClearDeviceConfiguration->isEnabled());
    EXPECT_TRUE(Box(0)->isEnabled());
    for (int i = 0; i < 12; ++i) EXPECT_FALSE(Box(i)->isChecked()) << i;
    Box(0)->click();
    EXPECT_TRUE(corridor->cmdTx1Test->isEnabled());
    // Unchecking the frame box disables the boxes, keeps their checks and
    // does not recompute Test Tx; checking it again does not either.
    corridor->chkProgramDeviceConfiguration->click();
    EXPECT_FALSE(Box(0)->isEnabled());
    EXPECT_TRUE(Box(0)->isChecked());
    EXPECT_TRUE(corridor->cmdTx1Test->isEnabled());
    corridor->chkProgramDeviceConfiguration->click();
    Box(0)->click();
    EXPECT_FALSE(corridor->cmdTx1Test->isEnabled());
    Box(0)->click();
    EXPECT_TRUE(corridor->cmdTx1Test->isEnabled());
    // Clear unchecks Supervision, and unlike toggling the frame box, this does update Test Tx.
    corridor->cmdClearDeviceConfiguration->click();
    EXPECT_FALSE(Box(0)->isChecked());
    EXPECT_FALSE(corridor->cmdTx1Test->isEnabled());

    // Transmitter rows 4-7 need Supervision, RSSI never; rows 1-3 and 8
    // always. A refused row counts as refused even when it was checked
    // before Supervision was cleared.
    struct Case {
        int row;
        bool supervision;
        bool refused;
    };
    const Case cases[] = {{7, false, true},  {4, false, true},  {9, true, true},
                          {6, true, false},  {1, false, false}, {2, false, false},
                          {3, false, false}, {8, false, false}};
    for (const Case& c : cases) {
        // Supervision is toggled only when its state differs from what the case needs, so the
        // cases can run in any order.
        if (Box(0)->isChecked() != c.supervision) Box(0)->click();
        // Clearing the label first means the refusal text can only come from this check.
        corridor->lblInfo->clear();
        Select(kLightWireless, c.row);
        Check(kLightWireless, c.row, true);
        EXPECT_EQ(Row(kLightWireless, c.row).checked, !c.refused) << c.row;
        EXPECT_EQ(
            corridor->lblInfo->text() == "Selected option is not supported or not programmable.",
            c.refused)
            << c.row;
        // Accepted rows are unchecked again so no checked row carries over into the next case.
        if (!c.refused) Check(kLightWireless, c.row, false);
    }
    // Clearing Supervision unchecks a checked transmitter row; its box
    // then stays refused.
    if (!Box(0)->isChecked()) Box(0)->click();
    Check(kLightWireless, 5, true);
    ASSERT_TRUE(Row(kLightWireless, 5).checked);
    // Clearing Supervision unchecks row 5, and checking it afterwards is refused with the same
    // message.
    Box(0)->click();
    EXPECT_FALSE(Row(kLightWireless, 5).checked);
    corridor->lblInfo->clear();
    Check(kLightWireless, 5, true);
    EXPECT_FALSE(Row(kLightWireless, 5).checked);
    EXPECT_EQ(corridor->lblInfo->text(), "Selected option is not supported or not programmable.");
    // "&Test Tx" shows on rows 4-7 only.
    for (int r = 1; r <= 9; ++r) {
        Select(kLightWireless, r);
        EXPECT_EQ(corridor->cmdTx1Test->isVisible(), r >= 4 && r <= 7) << r;
    }
}

TEST_F(CorridorRulesTest, EditorsStoreWhatTheyShow) {
    struct Case {
        int list;
        int row;
        const char* value;   // set before checking (null: left empty)
        const char* stored;  // after checking
    };
    const Case cases[] = {{kLightCapcodes, 1, nullptr, "0000000"},
                          {kLightVisual, 1, nullptr, "Amber (RGBW: 5-2-0-0)"},
                          {kLightVisual, 3, nullptr, "Amber (RGBW: 5-2-0-0)"},
                          {kLightVisual, 4, nullptr, "Amber (RGBW: 5-2-0-0)"},
                          {kLightVisual, 5, nullptr, "8"},
                          {kLightVisual, 6, nullptr, "On"},
                          {kLightVisual, 7, nullptr, "00000"},
                          {kLightVisual, 8, nullptr, "Off"},
                          {kLightVisual, 10, nullptr, "R: 3, G: 3, B: 3, W: 3"},
                          {kLightVisual, 12, "R: 5, G: 2, B: 0, W: 0", "R: 5, G: 2, B: 0, W: 0"},
                          {kLightVisual, 6, "Off", "Off"},
                          {kLightVisual, 2, "Red (RGBW: 5-0-0-0)", "Red (RGBW: 5-0-0-0)"},
                          {kLightGeneral, 1, "On", "On"},
                          {kLightWireless, 2, nullptr, "1200"},
                          {kLightWireless, 3, nullptr, "± 2.5 kHz"},
                          {kLightWireless, 8, nullptr, "12.50 kHz"},
                          {kLightWireless, 1, nullptr, ""}};
    for (const Case& c : cases) {
        // A null value leaves the row empty, so the stored result is the editor's own default,
        // such as "8" for Intensity or "Off" for the Buzzer.
        Model(c.list)->SetValue(c.row, c.value ? c.value : "");
        // Reselecting through another row makes the editor load the value just set before the row
        // is checked.
        Select(c.list, c.row == 1 ? 2 : 1);
        Select(c.list, c.row);
        Check(c.list, c.row, true);
        EXPECT_EQ(Row(c.list, c.row).value, c.stored) << c.list << " " << c.row;
        // Unchecking after each case means a later Select shows an unchecked row; this is why row
        // 12's editor is disabled further on.
        Check(c.list, c.row, false);
    }
    // Checking capcode row 1 also sets its auto-increment to "No" and leaves its increment empty.
    EXPECT_EQ(Row(kLightCapcodes, 1).autoInc, "No");
    EXPECT_EQ(Row(kLightCapcodes, 1).incBy, "");
    // A read "Off" Pattern shows no selection.
    Model(kLightVisual)->SetValue(6, "Off");
    Select(kLightVisual, 5);
    Select(kLightVisual, 6);
    // An index of -1 means the Pattern combo shows no entry for a read "Off".
    EXPECT_EQ(Editor(kLightVisual)->combo->currentIndex(), -1);
    // A user colour shows its levels; the editor of an unchecked row is
    // disabled.
    Select(kLightVisual, 12);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Editor(kLightVisual)->colourLevels[static_cast<size_t>(i)]->currentText(),
                  QStringList({"R: 5", "G: 2", "B: 0", "W: 0"})[i]);
    EXPECT_FALSE(Editor(kLightVisual)->colourLevels[0]->isEnabled());
    EXPECT_EQ(Editor(kLightVisual)->rowButton->text(), "Test Color");
    // The transmitter rows with Supervision: baud, deviation, power.
    corridor->chkProgramDeviceConfiguration->click();
    corridor->chkDeviceConfiguration[0]->click();
    // With Supervision checked, rows 5, 6 and 7 store the baud, the deviation and the power
    // defaults, while row 4 stores nothing.
    const std::pair<int, const char*> tx[] = {{5, "1200"}, {6, "± 2.5 kHz"}, {7, "8"}, {4, ""}};
    for (const auto& [r, stored] : tx) {
        Select(kLightWireless, r);
        Check(kLightWireless, r, true);
        EXPECT_EQ(Row(kLightWireless, r).value, stored) << r;
        Check(kLightWireless, r, false);
    }
    // Security Key: "350" -> "299", "7" -> "007".
    Select(kLightGeneral, 2);
    Check(kLightGeneral, 2, true);
    for (const auto& [typed, stored] :
         {std::pair<const char*, const char*>{"350", "299"}, {"7", "007"}}) {
        // The row is reselected before each entry because Apply && Next moves the selection on.
        Select(kLightGeneral, 2);
        Editor(kLightGeneral)->text->setText(typed);
        Editor(kLightGeneral)->apply->click();
        EXPECT_EQ(Row(kLightGeneral, 2).value, stored) << typed;
    }
    // Apply && Next on the last capcode stays there and focuses the list.
    Select(kLightCapcodes, 8);
    Check(kLightCapcodes, 8, true);
    Editor(kLightCapcodes)->text->setText("1234");
    Editor(kLightCapcodes)->apply->click();
    // Typed "1234" is padded to seven digits. Row 8 is the last capcode, so the selection stays on
    // it and focus returns to the list.
    EXPECT_EQ(Row(kLightCapcodes, 8).value, "0001234");
    EXPECT_EQ(Model(kLightCapcodes)->Selected(), 8);
    EXPECT_EQ(corridor->focusWidget(), corridor->lvwCapcodesOptions);
    // From a checked row to an unchecked one: disabled editor, list focused.
    Select(kLightVisual, 8);
    Check(kLightVisual, 8, true);
    Editor(kLightVisual)->apply->click();
    // Apply && Next on row 8 moves to row 9, which is unchecked, so its editor is disabled and the
    // list keeps focus.
    EXPECT_EQ(Model(kLightVisual)->Selected(), 9);
    EXPECT_FALSE(Editor(kLightVisual)->colourLevels[0]->isEnabled());
    EXPECT_EQ(corridor->focusWidget(), corridor->lvwVisualIndicatorsOptions);
}

TEST_F(CorridorRulesTest, AConfirmedChannelRowShowsAndStoresItsChannelNumber) {
    Model(kLightWireless)->SetValue(1, "3");
    Select(kLightWireless, 2);
    Select(kLightWireless, 1);
    // Until the channel frequency is confirmed, the combo has no entries to show.
    EXPECT_EQ(Editor(kLightWireless)->combo->count(), 0);  // not confirmed
    corridor->SetChannelFrequencyConfirmed(true);
    Select(kLightWireless, 2);
    Select(kLightWireless, 1);
    ASSERT_EQ(Editor(kLightWireless)->combo->count(), kChannelCount);
    // Index 2 shows channel "3", so channel numbers start at 1 at index 0; choosing index 4 stores
    // "5".
    EXPECT_EQ(Editor(kLightWireless)->combo->currentIndex(), 2);
    Check(kLightWireless, 1, true);
    Editor(kLightWireless)->combo->setCurrentIndex(4);
    Editor(kLightWireless)->apply->click();
    EXPECT_EQ(Row(kLightWireless, 1).value, "5");
}

TEST_F(CorridorRulesTest, EnterMovesOnFromTheRedGreenAndBlueCombosOnly) {
    // Enter moves focus on from the red, green and blue level combos, but not from the white one
    // or the options combo.
    ExpectEnterMovesOn(corridor, {{"cmbVisualIndicatorsColorRedValue", true},
                                  {"cmbVisualIndicatorsColorGreenValue", true},
                                  {"cmbVisualIndicatorsColorBlueValue", true},
                                  {"cmbVisualIndicatorsColorWhiteValue", false},
                                  {"cmbVisualIndicatorsOptionsValue", false}});
}

TEST_F(CorridorTest, TheBeaconAndTheCorridorDifferOnlyInTheirDeclarations) {
    // One set of classes: both windows are light windows with the same
    // editor and list classes.
    Configure(0);
    ASSERT_NE(OpenCorridor(), nullptr);
    // Menu item 6 under wireless devices opens the beacon window, which is then waited on until it
    // has loaded.
    form->RunMenuItem(MenuId::WirelessDevices, 6);
    auto* beacon = qobject_cast<KX_GEN_LQT3435Programmer*>(form->LastOpenedWindow());
    ASSERT_NE(beacon, nullptr);
    WaitFor([beacon] { return beacon->Loaded(); });
    LightProgrammerWindow* windows[] = {beacon, corridor};
    for (LightProgrammerWindow* w : windows) {
        ASSERT_EQ(w->editors.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            // Equal meta-objects mean the two windows' editors and lists are instances of the same
            // classes.
            EXPECT_EQ(w->editors[i]->metaObject(), beacon->editors[i]->metaObject());
            EXPECT_EQ(w->lists[i]->metaObject(), beacon->lists[i]->metaObject());
        }
    }
    EXPECT_EQ(beacon->Lenses(), 1);
    EXPECT_EQ(corridor->Lenses(), 4);
    // The tables: four lens rows shift every visual row after them by three.
    const OptionListDecl& one = LightOptionList(kLightVisual, 1);
    const OptionListDecl& four = LightOptionList(kLightVisual, 4);
    ASSERT_EQ(one.rows.size(), 9u);
    ASSERT_EQ(four.rows.size(), 12u);
    EXPECT_STREQ(one.rows[0].caption, "Assigned Color");
    for (int lens = 0; lens < 4; ++lens)
        EXPECT_EQ(QString(four.rows[static_cast<size_t>(lens)].caption),
                  QStringLiteral("Assigned Color - Lens %1").arg(lens + 1));
    for (size_t i = 1; i < one.rows.size(); ++i) {
        // Visual row i of the one-lens table matches row i+3 of the four-lens table in caption,
        // editor and vocabulary, with a number 3 higher; Intensity, number 2 for the beacon, is
        // number 5 here.
        EXPECT_STREQ(one.rows[i].caption, four.rows[i + 3].caption);
        EXPECT_EQ(one.rows[i].editor, four.rows[i + 3].editor);
        EXPECT_EQ(one.rows[i].vocabulary, four.rows[i + 3].vocabulary);
        EXPECT_EQ(one.rows[i].number + 3, four.rows[i + 3].number);
    }
    for (int list : {kLightGeneral, kLightCapcodes, kLightWireless})
        EXPECT_EQ(LightOptionList(list, 1).rows.size(), LightOptionList(list, 4).rows.size());
    // The identities: the corridor's name, caption, help, narrow width and
    // model; the rest the beacon's.
    const ProgrammerIdentity& b = BeaconIdentity();
    const ProgrammerIdentity& c = CorridorIdentity();
    EXPECT_STREQ(c.windowName, "KX_GEN_LQT3485Programmer");
    EXPECT_STREQ(c.caption, "LQT3485 Corridor Light");
    EXPECT_EQ(c.helpContext, 106600);
    EXPECT_EQ(c.narrowWidth, 8595);
    EXPECT_EQ(c.advancedWidth, b.advancedWidth);
    EXPECT_EQ(c.height, 11150);
    ASSERT_EQ(c.accepted.size(), 1u);
    EXPECT_STREQ(c.accepted[0].model, "LQT3485");
    // The 1.02 minimum agrees with the service test, where a window reporting "1.01" gets no lens
    // word.
    EXPECT_DOUBLE_EQ(c.accepted[0].minimumVersion, 1.02);
    ASSERT_EQ(c.toolbar.size(), b.toolbar.size());
    for (size_t i = 0; i < c.toolbar.size(); ++i)
        EXPECT_STREQ(c.toolbar[i].caption, b.toolbar[i].caption);
    EXPECT_EQ(c.enterTabCombos.size(), b.enterTabCombos.size());
    EXPECT_FALSE(c.channelConfirmationKept);
    // The buttons the device operations hold.
    std::vector<std::string> buttons;
    for (const CommandButtonDecl& b : c.commandButtons) buttons.push_back(b.name);
    EXPECT_EQ(buttons, (std::vector<std::string>{"cmdClose", "cmdRead", "cmdProgram", "cmdReset",
                                                 "cmdSupervisionTest", "cmdTx1Test"}));
    // The 1.042 minimum agrees with the alignment cases, where 1.041 is held to -9 to +9.
    EXPECT_DOUBLE_EQ(c.service.wideAlignmentMinimum, 1.042);
    EXPECT_EQ(c.service.alignmentFeature, 0);
    // The beacon window opened in this test is closed here, before the test ends.
    beacon->close();
}
