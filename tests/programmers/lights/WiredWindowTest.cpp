// The wired beacon light window: opening by its menu item without an
// advanced view, the ten rows and their editors, the refused software row,
// Enter, and the indicator test words.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "devsim/devices/Lights.h"
#include "platform/Twips.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/lights/LightsFixture.h"
#include "programmers/lights/WiredFixture.h"
#include "serial/KX_SerialComm.h"
#include "serial/TickCounter.h"
#include "serial/clsSerialCommAPI.h"
#include "support/UnnamedControls.h"
#include "support/WindowGeometry.h"

// Opened with Configure(0) and no simulated device.
TEST_F(WiredTest, OpensFromItsMenuItemWithTenEmptyRowsAndNoAdvancedView) {
    Configure(0);
    ASSERT_NE(OpenWired(), nullptr);
    EXPECT_EQ(wired->windowTitle(), "LQT3433 Wired Beacon Light");
    // The window size, after the platform's client-to-outer mapping, is compared with 8595 by 6500
    // twips converted to pixels.
    EXPECT_EQ(platform::OuterPixelsForClient(wired->size()),
              QSize(platform::TwipsToPixels(8595), platform::TwipsToPixels(6500)));
    // The advanced button is absent both as a member and as a named child.
    EXPECT_EQ(wired->cmdAdvanced, nullptr);
    EXPECT_EQ(wired->findChild<QPushButton*>(QStringLiteral("cmdAdvanced")), nullptr);
    EXPECT_EQ(wired->focusWidget(), wired->txtSerialNumber);
    EXPECT_FALSE(wired->txtSerialNumber->isReadOnly());
    EXPECT_TRUE(wired->cmdReset->isVisible());
    EXPECT_TRUE(wired->chkSNAutoIncrement->isVisible());
    EXPECT_FALSE(wired->txtSNIncrement->isEnabled());
    EXPECT_FALSE(wired->txtFrequencyAlignment->isVisible());
    EXPECT_FALSE(wired->cmdTx1Test->isVisible());
    EXPECT_FALSE(wired->cmdSupervisionTest->isVisible());
    EXPECT_FALSE(wired->cmdTest->isVisible());
    // Ten rows, each labelled with a two-digit number, all with empty values on opening.
    ASSERT_EQ(wired->lvwVisualIndicatorsOptions->topLevelItemCount(), 10);
    const char* texts[] = {"01 - Assigned Color",
                           "02 - Intensity",
                           "03 - Pattern",
                           "04 - Timeout (Seconds)",
                           "05 - Buzzer Mode",
                           "06 - User Defined Color 1",
                           "07 - User Defined Color 2",
                           "08 - User Defined Color 3",
                           "09 - User Defined Color 4",
                           "10 - Configuration by Software"};
    for (int r = 1; r <= 10; ++r) {
        EXPECT_EQ(wired->lvwVisualIndicatorsOptions->topLevelItem(r - 1)->text(0), texts[r - 1]);
        EXPECT_EQ(Row(r).value, "") << r;
    }
    EXPECT_EQ(Editor()->clear->text(), "Clear Checked (0)");
    // The shared text editor starts with 00000, which row 4 stores when checked empty.
    EXPECT_EQ(Editor()->text->text(), "00000");
    // Six tool-bar keys; Alerts and Schedule stand without an action.
    const QList<QAction*> actions = wired->tlbMenu->actions();
    ASSERT_EQ(actions.size(), 6);
    EXPECT_EQ(actions[3]->text(), "A&lerts    ");
    EXPECT_EQ(actions[4]->text(), "&Schedule");
    // Counting top-level widgets around the two triggers shows that neither Alerts nor Schedule
    // opens a window.
    const int windowsBefore = static_cast<int>(QApplication::topLevelWidgets().size());
    actions[3]->trigger();
    actions[4]->trigger();
    EXPECT_EQ(static_cast<int>(QApplication::topLevelWidgets().size()), windowsBefore);
    EXPECT_TRUE(wired->isEnabled());
    // Both lists, controls cut off and controls without an object name, must be empty.
    const QStringList cut = ControlsCutOff(wired);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(UnnamedControls(wired).join(QStringLiteral(", ")).toStdString(), "");
}

// Each test here starts from the freshly opened window with ten empty rows and no device.
class WiredRowsTest : public WiredTest {
  protected:
    void SetUp() override {
        WiredTest::SetUp();
        Configure(0);
        ASSERT_NE(OpenWired(), nullptr);
    }
};

// Each case first selects a different row, then the target, so the editor is set up for the target
// before the check. An empty row then stores what that editor shows: row 4 stores the text box's
// 00000 and row 1 the combo's preselected Amber.
TEST_F(WiredRowsTest, AnEmptyRowCheckedTakesItsEditorsValue) {
    struct Case {
        int row;
        const char* stored;
    };
    const Case cases[] = {{2, "8"},     {6, "R: 3, G: 3, B: 3, W: 3"},
                          {4, "00000"}, {1, "Amber (RGBW: 5-2-0-0)"},
                          {3, "On"},    {5, "Off"}};
    for (const Case& c : cases) {
        Select(c.row == 1 ? 2 : 1);
        Select(c.row);
        Check(c.row, true);
        EXPECT_EQ(Row(c.row).value, c.stored) << c.row;
    }
    // Six rows are checked, and Clear unchecks them all and hands focus to the list.
    EXPECT_EQ(Editor()->clear->text(), "Clear Checked (6)");
    Editor()->clear->click();
    EXPECT_EQ(Editor()->clear->text(), "Clear Checked (0)");
    EXPECT_EQ(wired->focusWidget(), wired->lvwVisualIndicatorsOptions);
}

TEST_F(WiredRowsTest, TheSoftwareRowIsRefusedWithThreeBlinksAndApplyLeavesItForTheList) {
    int shown = 0;
    int hidden = 0;
    // The filter counts show and hide events of the info label without consuming them.
    struct Counter : QObject {
        int* shown;
        int* hidden;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Show) ++*shown;
            if (e->type() == QEvent::Hide) ++*hidden;
            return false;
        }
    } counter;
    counter.shown = &shown;
    counter.hidden = &hidden;
    wired->lblInfo->installEventFilter(&counter);
    Select(10);
    const int32_t start = gTickCount;
    Check(10, true);
    EXPECT_GE(gTickCount - start, 60);  // three times 10 ticks shown, 10 hidden
    wired->lblInfo->removeEventFilter(&counter);
    // The check is refused, so the row stays unchecked and the count stays 0.
    EXPECT_FALSE(Row(10).checked);
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(hidden, 3);
    EXPECT_EQ(wired->lblInfo->text(), "Selected option is not supported or not programmable.");
    EXPECT_TRUE(wired->isEnabled());
    EXPECT_EQ(wired->focusWidget(), wired->lvwVisualIndicatorsOptions);
    EXPECT_EQ(Editor()->clear->text(), "Clear Checked (0)");
    // Its editor is the disabled text box with the row's value.
    Model()->SetValue(10, "Yes");
    // Selecting another row and coming back reloads the editor with the row's new value. Apply
    // then moves focus to the list and leaves the value.
    Select(9);
    Select(10);
    EXPECT_TRUE(Editor()->text->isVisible());
    EXPECT_FALSE(Editor()->text->isEnabled());
    EXPECT_EQ(Editor()->text->text(), "Yes");
    Editor()->apply->click();
    EXPECT_EQ(wired->focusWidget(), wired->lvwVisualIndicatorsOptions);
    EXPECT_EQ(Row(10).value, "Yes");
}

// Besides the serial number box, only the red, green and blue combos pass focus on with Enter. The
// white combo and the option combo keep it.
TEST_F(WiredRowsTest, EnterMovesOnFromTheRedGreenAndBlueCombosOnly) {
    ExpectEnterMovesOn(wired, {{"txtSerialNumber", true},
                               {"cmbVisualIndicatorsColorRedValue", true},
                               {"cmbVisualIndicatorsColorGreenValue", true},
                               {"cmbVisualIndicatorsColorBlueValue", true},
                               {"cmbVisualIndicatorsColorWhiteValue", false},
                               {"cmbVisualIndicatorsOptionsValue", false}});
}

class WiredTestWordsTest : public WiredTest {
  protected:
    // A different row is selected first so that selecting the target sets up its editor. The
    // transcript is cleared, so only the test's own lines are returned.
    std::vector<std::string> Test(int row) {
        Select(row == 1 ? 2 : 1);
        Select(row);
        sim->ClearTranscript();
        wired->TestVisualIndicators();
        return ExchangeLines();
    }
};

// Rows 1, 2, 3 and 5 send one combined word from all four values, with empty rows taking defaults.
// After rows 2, 3 and 5 change, each of them sends the same new word. Row 6 sends its own color as
// RGBW5200, while the empty row 7 and the software row send nothing.
TEST_F(WiredTestWordsTest, EachRowSendsItsWordAndEmptyRowsTakeTheDefaults) {
    OpenWithWired();
    OptionListModel* visual = Model();
    visual->SetValue(1, "Red (RGBW: 5-0-0-0)");
    visual->SetValue(6, "R: 5, G: 2, B: 0, W: 0");
    visual->SetValue(10, "Yes");
    struct Case {
        int row;
        const char* word;  // null: nothing sent
    };
    // Rows 2, 3 and 5 empty: intensity 8, pattern "On", buzzer "Off".
    const Case cases[] = {{1, "ST158000100*"}, {6, "RGBW5200"}, {7, nullptr}, {10, nullptr}};
    for (const Case& c : cases) {
        const std::vector<std::string> lines = Test(c.row);
        if (c.word) {
            EXPECT_EQ(lines, std::vector<std::string>{c.word}) << c.row;
            EXPECT_EQ(registers->Cell(devsim::kLightLastTestCell), c.word);
        } else {
            EXPECT_TRUE(lines.empty()) << c.row;
        }
        EXPECT_TRUE(messages.empty()) << c.row;
        EXPECT_FALSE(gCommPort->PortOpen());
        EXPECT_TRUE(wired->isEnabled());
    }
    visual->SetValue(2, "9 - High");
    visual->SetValue(3, "Flash - Fast (2/Sec)");
    visual->SetValue(5, "Long Beep");
    for (int row : {2, 3, 5}) EXPECT_EQ(Test(row), std::vector<std::string>{"ST359000102*"});
    // The timeout row has no test.
    Select(4);
    EXPECT_FALSE(Editor()->rowButton->isEnabled());
    // The window is held for the whole test.
    bool enabledMeanwhile = true;
    // With ST refused, the word is sent twice before the test gives up with the communication
    // message. A zero-delay timer fires inside the blocking test and finds the window disabled.
    registers->Refuse("ST");
    QTimer::singleShot(0, [&] { enabledMeanwhile = wired->isEnabled(); });
    EXPECT_EQ(Test(1), (std::vector<std::string>{"ST359000102*", "ST359000102*"}));
    EXPECT_FALSE(enabledMeanwhile);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text.left(36), "Communication cannot be established.");
    EXPECT_TRUE(wired->isEnabled());
}
