// The PA speaker window's shell: opening by its menu item, layout, advanced
// view, Enter, companions and closing rules.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>

#include "support/UnnamedControls.h"
#include "core/WindowHelpers.h"
#include "platform/Twips.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/framework/shell/AdvancedView.h"
#include "programmers/framework/shell/KX_GEN_ChannelFrequencyAssignment.h"
#include "programmers/paspeaker/PaSpeakerRows.h"
#include "programmers/paspeaker/SpeakerFixture.h"
#include "serial/AcceptedDevices.h"
#include "support/WindowGeometry.h"

using platform::TwipsToPixels;

namespace {

// Flattens the global supported-device list into model/version pairs, so one assertion can compare
// it with an expected list.
std::vector<std::pair<QString, double>> Accepted() {
    std::vector<std::pair<QString, double>> out;
    for (const SupportedDevice& d : gSupportedDevices) out.emplace_back(d.Model, d.Version);
    return out;
}

// The list a speaker window is expected to leave in gSupportedDevices: its own model only, at
// version 1.00.
const std::vector<std::pair<QString, double>> kSpeakerList = {{"LQT30xx", 1.00}};

}  // namespace

// Opens through the menu and checks, in one pass, the title, the accepted-device list, the
// disabled main form, the wide advanced layout, focus, combo contents, frames, fit of controls,
// service controls, tool bar and panel colours.
TEST_F(SpeakerTest, OpensWideFromItsMenuItemWithTheSerialBoxFocused) {
    Configure(0);
    ASSERT_NE(OpenSpeaker(), nullptr);
    EXPECT_EQ(speaker->objectName(), "KX_GEN_LQT30xxProgrammer");
    EXPECT_EQ(speaker->windowTitle(), "LQT30xx PA Speaker");
    EXPECT_EQ(Accepted(), kSpeakerList);
    // The main form is disabled while the speaker window is open; the closing test checks that it
    // comes back.
    EXPECT_FALSE(form->isEnabled());
    EXPECT_TRUE(speaker->mAdvancedShown);
    // The client size is converted to outer pixels before comparing, so the twip constants are the
    // full window frame.
    EXPECT_EQ(platform::OuterPixelsForClient(speaker->size()),
              QSize(TwipsToPixels(15550), TwipsToPixels(11850)));
    EXPECT_EQ(speaker->cmdAdvanced->text(), "Hide Ad&vanced Settings");
    EXPECT_EQ(speaker->focusWidget(), speaker->txtSerialNumber);
    EXPECT_FALSE(speaker->txtSerialNumber->isReadOnly());
    EXPECT_TRUE(speaker->txtVersion->isReadOnly());
    // The alert numbers: 1-8 and 11-90, the tenth entry selected.
    EXPECT_EQ(speaker->cmbAlertNumber->count(), 88);
    // With 1 to 8 as entries one to eight and 11 as the ninth, 12 is the tenth.
    EXPECT_EQ(speaker->cmbAlertNumber->currentText(), "12 - Alert 12 (Custom)");
    // The six frames and their captions.
    const std::pair<const char*, const char*> frames[] = {
        {"fraGeneralDetails", "General Details"},
        {"fraProgrammableOptions", "Programmable Options"},
        {"fraDeviceConfiguration", "     Device Configuration"},
        {"fraDevicePreferences", "     Operation Preferences"},
        {"fraWirelessSettingsOptions", "Wireless Settings"},
        {"fraFMRadioOptions", "FM Radio Settings"}};
    // Each frame is looked up by object name; the name in the failure message tells which one is
    // missing or hidden.
    for (const auto& [name, caption] : frames) {
        auto* frame = speaker->findChild<QGroupBox*>(name);
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_EQ(frame->title(), caption);
        EXPECT_TRUE(frame->isVisible()) << name;
    }
    // The returned list must be empty; joined with "; ", it becomes the failure text that names
    // the offending controls.
    const QStringList cut = ControlsCutOff(speaker);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("; ")).toStdString();
    // Comparing the joined list with "" makes a failure print every unnamed control.
    EXPECT_EQ(UnnamedControls(speaker).join(QStringLiteral(", ")).toStdString(), "");
    // The service view: "&Test Tx" shown with it, the alignment group, Reset.
    EXPECT_TRUE(speaker->cmdReset->isVisible());
    EXPECT_TRUE(speaker->cmdFrequencyAlignment->isVisible());
    EXPECT_TRUE(speaker->chkProgramDeviceConfiguration->isVisible());
    // The four option boxes fit: the inner panel is the outer height less 50,
    // the scroll bar disabled.
    EXPECT_EQ(platform::PixelsToTwips(speaker->pbxDeviceOptionsSec->height()),
              platform::PixelsToTwips(TwipsToPixels(1250 - 50)));
    EXPECT_FALSE(speaker->scrDeviceOptions->isEnabled());
    // Status label and progress bar where the speaker has them.
    EXPECT_EQ(speaker->lblInfo->geometry().top(), TwipsToPixels(11200));
    EXPECT_EQ(speaker->prgProgress->geometry().left(), TwipsToPixels(5295));
    // Tool bar: the six buttons with Custom Alerts and Schedule.
    QStringList keys;
    // The object names of the tool bar's actions, in order, stand for its buttons.
    for (QAction* a : speaker->tlbMenu->actions()) keys << a->objectName();
    EXPECT_EQ(keys, QStringList({"cmdClose", "cmdRead", "cmdProgram", "cmdCustomAlerts",
                                 "cmdToneSchedule", "cmdHelp"}));
    // The panels take the details panel's back colour.
    for (QWidget* panel : speaker->pbxDummy) {
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->autoFillBackground());
        EXPECT_EQ(panel->palette().color(QPalette::Window),
                  speaker->pbxDetails->palette().color(QPalette::Window));
    }
}

// Each case opens on a fresh device: a silent port with auto-read on, and an answering device with
// auto-read off. In neither may a word outside the listed ones reach the device, nor may any
// message appear.
TEST_F(SpeakerTest, NothingIsReadAtOpeningWithoutAnAnsweringDeviceOrTheSetting) {
    struct Case {
        const char* name;
        bool autoRead;
        bool silent;
    };
    for (const Case& c : {Case{"silent port", true, true}, Case{"auto read off", false, false}}) {
        SCOPED_TRACE(c.name);
        devsim::DeviceSimulator& device = AddSpeaker();
        device.SetSilent(c.silent);
        Configure(1, c.autoRead);
        ASSERT_NE(OpenSpeaker(), nullptr);
        // Blank lines and the three listed words are tolerated; any other word in the transcript
        // means the window tried to read.
        for (const std::string& line : device.TranscriptLines())
            EXPECT_TRUE(line.empty() || line == "?VM" || line == "?V " || line == "?S") << line;
        EXPECT_TRUE(messages.empty());
        speaker->close();
        // Deferred deletion is flushed so the closed window is gone before the next case opens
        // another; devices.clear then drops the simulator so AddSpeaker starts afresh.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        devices.clear();
    }
}

// PlaceAdvancedView shifts the left edge by half the width change between 9100 and 15550, which is
// 6450 / 2 = 3225, then pulls the window back inside the screen.
TEST(SpeakerAdvancedViewTest, MovesByHalfTheGrowthAndKeepsToTheScreen) {
    struct Case {
        double left;
        bool show;
        int screen;
        double expectLeft;
        int expectWidth;
    };
    // Traces: 8000 - 3225 = 4775 would put the right edge at 20325, past 19200, so left becomes
    // 19200 - 100 - 15550 = 3550. The value 2000 - 3225 = -1225 is raised to 100. 15000 + 3225 =
    // 18225 with width 9100 overflows, so left becomes 19200 - 100 - 9100 = 10000.
    const Case cases[] = {
        {1000, false, 19200, 4225, 9100},    // narrowed: 3225 to the right
        {4225, true, 19200, 1000, 15550},    // and back
        {8000, true, 19200, 3550, 15550},    // right edge 100 twips inside the screen
        {2000, true, 19200, 100, 15550},     // a negative left becomes 100
        {15000, false, 19200, 10000, 9100},  // narrowing near the right edge
    };
    for (const Case& c : cases) {
        const AdvancedPlacement p = PlaceAdvancedView(c.left, 9100, 15550, c.show, c.screen);
        EXPECT_DOUBLE_EQ(p.left, c.expectLeft) << c.left << " " << c.show;
        EXPECT_EQ(p.width, c.expectWidth);
    }
}

// Return moves focus on from the serial box, the alert combo and the red, green and blue colour
// combos. It leaves focus in place on the white colour and general options combos.
TEST_F(SpeakerTest, EnterMovesOnFromTheSerialBoxTheAlertAndThreeColourCombos) {
    Configure(0);
    ASSERT_NE(OpenSpeaker(), nullptr);
    speaker->activateWindow();
    struct Case {
        const char* name;
        bool movesOn;
    };
    const Case cases[] = {{"txtSerialNumber", true},
                          {"cmbAlertNumber", true},
                          {"cmbVisualIndicatorsColorRedValue", true},
                          {"cmbVisualIndicatorsColorGreenValue", true},
                          {"cmbVisualIndicatorsColorBlueValue", true},
                          {"cmbVisualIndicatorsColorWhiteValue", false},
                          {"cmbGeneralOptionsValue", false}};
    for (const Case& c : cases) {
        QWidget* start = speaker->findChild<QWidget*>(c.name);
        ASSERT_NE(start, nullptr) << c.name;
        // The editors are hidden and disabled until a row shows them.
        start->setEnabled(true);
        start->show();
        start->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), start) << c.name;
        // No default button is left, so Return reaches the control's own handling instead of
        // clicking a button.
        speaker->SetDefaultButton(nullptr);
        QTest::keyClick(start, Qt::Key_Return);
        // Only whether focus left the control is checked, not where it went.
        EXPECT_EQ(QApplication::focusWidget() != start, c.movesOn) << c.name;
        // Return on a combo may have opened its list; closing it keeps the popup from holding
        // focus into the next case.
        if (auto* combo = qobject_cast<QComboBox*>(start)) combo->hidePopup();
    }
}

// Both schedule menu entries, index 0 and 1, open their windows. While one is showing, the speaker
// is disabled and refuses to close; closing the schedule window enables the speaker again.
TEST_F(SpeakerTest, SchedulesOpenForTheSpeakerAndGiveTheFocusBack) {
    Configure(0);
    ASSERT_NE(OpenSpeaker(), nullptr);
    for (int index : {0, 1}) {
        const QString name =
            index == 0 ? QStringLiteral("KX_GEN_ToneSchedule") : "KX_GEN_ToneScheduleCalendar";
        // The global list is emptied first, so finding just the speaker in it afterwards shows
        // that the schedule window refilled it.
        gSupportedDevices.clear();
        speaker->mnuSchedule
            ->findChild<QAction*>(QStringLiteral("mnuScheduleOptions_%1").arg(index))
            ->trigger();
        QWidget* opened = Showing(name);
        ASSERT_NE(opened, nullptr) << name.toStdString();
        EXPECT_EQ(Accepted(), kSpeakerList);
        EXPECT_FALSE(speaker->isEnabled());
        // close() returns false here, because the speaker refuses while a companion window is
        // open.
        EXPECT_FALSE(speaker->close());
        opened->close();
        // The schedule window must actually be deleted before the speaker's enabled state is
        // checked.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(speaker->isEnabled());
    }
}

// After the custom alerts window closes, focus goes to the general options list rather than to the
// button that opened it.
TEST_F(SpeakerTest, CustomAlertsGivesTheFocusToTheGeneralList) {
    Configure(0);
    ASSERT_NE(OpenSpeaker(), nullptr);
    speaker->tlbMenu->findChild<QAction*>("cmdCustomAlerts")->trigger();
    QWidget* alerts = Showing("KX_GEN_CustomAlertsProgrammer");
    ASSERT_NE(alerts, nullptr);
    EXPECT_FALSE(speaker->isEnabled());
    alerts->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(speaker->isEnabled());
    // The window is re-enabled first, so focus can land on the list.
    EXPECT_EQ(speaker->focusWidget(), speaker->lvwGeneralOptions);
}

// Saving nine channel frequencies sets the confirmed flag, re-enables the speaker and refills the
// wireless combo with nine entries; reopening the window clears the flag.
TEST_F(SpeakerTest, ChannelSaveConfirmsRefillsTheWirelessComboAndEachOpeningStartsUnconfirmed) {
    Configure(0);
    ASSERT_NE(OpenSpeaker(), nullptr);
    EXPECT_FALSE(speaker->ChannelFrequencyConfirmed());
    speaker->cmdChannelFrequencyAssignment->click();
    auto* dialog = qobject_cast<KX_GEN_ChannelFrequencyAssignment*>(
        Showing("KX_GEN_ChannelFrequencyAssignment"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(speaker->isEnabled());
    // Entry i gets "45i.1250", so i = 3 gives "453.1250" and all nine frequencies differ.
    for (int i = 0; i < 9; ++i)
        dialog->txtSecFrequency[static_cast<size_t>(i)]->setText(
            QStringLiteral("45%1.1250").arg(i));
    ASSERT_TRUE(dialog->Save());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(speaker->ChannelFrequencyConfirmed());
    EXPECT_TRUE(speaker->isEnabled());
    // Focus may arrive only after posted events, so it is polled with WaitFor instead of being
    // checked at once.
    EXPECT_TRUE(WaitFor(
        [this] { return speaker->focusWidget() == speaker->cmdChannelFrequencyAssignment; }));
    QComboBox* combo = speaker->findChild<QComboBox*>("cmbWirelessSettingsOptionsValue");
    EXPECT_EQ(combo->count(), 9);
    // Reopened: unconfirmed again.
    speaker->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(OpenSpeaker(), nullptr);
    EXPECT_FALSE(speaker->ChannelFrequencyConfirmed());
}

// EnableCommandButtons(false) disables nine push buttons and the Custom Alerts action, while Help
// and Frequency Alignment stay enabled. Close is refused until the buttons are turned back on.
TEST_F(SpeakerTest, CloseIsRefusedWhileTheCommandButtonsAreOffTestTxIncluded) {
    Configure(0);
    ASSERT_NE(OpenSpeaker(), nullptr);
    speaker->EnableCommandButtons(false);
    for (const char* name :
         {"cmdClose", "cmdRead", "cmdProgram", "cmdCustomAlerts", "cmdToneSchedule", "cmdReset",
          "cmdTest", "cmdSupervisionTest", "cmdTx1Test"})
        EXPECT_FALSE(speaker->findChild<QPushButton*>(name)->isEnabled()) << name;
    EXPECT_FALSE(speaker->tlbMenu->findChild<QAction*>("cmdCustomAlerts")->isEnabled());
    EXPECT_TRUE(speaker->tlbMenu->findChild<QAction*>("cmdHelp")->isEnabled());
    // Frequency Alignment is not among the disabled buttons.
    EXPECT_TRUE(speaker->cmdFrequencyAlignment->isEnabled());
    EXPECT_FALSE(speaker->close());
    speaker->EnableCommandButtons(true);
    EXPECT_TRUE(speaker->close());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The window has been deleted; clearing the pointer keeps later fixture code from using it.
    speaker = nullptr;
    // Closing the speaker gives the main form back its enabled state.
    EXPECT_TRUE(form->isEnabled());
}
