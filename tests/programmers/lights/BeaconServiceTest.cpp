// The beacon light's service view against the simulator: the alignment and
// its carrier test, the factory reset, the supervision test, the serial
// boxes and the advanced view's placement.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolBar>

#include "core/ShowMessage.h"
#include "devsim/devices/Lights.h"
#include "platform/Twips.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/framework/shell/AdvancedView.h"
#include "programmers/framework/shell/AlignmentUpDown.h"
#include "programmers/lights/LightTables.h"
#include "programmers/lights/LightsFixture.h"
#include "serial/KX_SerialComm.h"
#include "serial/clsSerialCommAPI.h"

// The carrier test on a shortened tick.
class BeaconServiceTest : public BeaconTest {
  protected:
    // Shortens the carrier-test tick to 5 ms, the interval the full-bar test reads back.
    void SetUp() override {
        BeaconTest::SetUp();
        ProgrammerWindow::SetCarrierTickForTests(5);
    }
    void TearDown() override {
        ProgrammerWindow::SetCarrierTickForTests(0);
        BeaconTest::TearDown();
    }
    // Clicks Align at `value`; when the carrier test starts, its timer is held.
    void Align(int value) {
        beacon->updFrequencyAlignment->setValue(value);
        beacon->cmdFrequencyAlignment->click();
        // Stopping the timer keeps the bar from running out and ending the carrier test while the
        // checks run.
        if (Testing()) beacon->tmrProgress->stop();
    }
    // While the carrier test runs, the Align button reads "&Cancel".
    bool Testing() const { return beacon->cmdFrequencyAlignment->text() == "&Cancel"; }
    // The six command buttons and the three tool-bar keys a test holds.
    void ExpectCommandsEnabled(bool enabled) {
        // These six buttons follow the flag.
        for (QPushButton* b : {beacon->cmdClose, beacon->cmdRead, beacon->cmdProgram,
                               beacon->cmdReset, beacon->cmdSupervisionTest, beacon->cmdTx1Test})
            EXPECT_EQ(b->isEnabled(), enabled) << b->objectName().toStdString();
        for (const char* key : {"cmdClose", "cmdRead", "cmdProgram"})
            EXPECT_EQ(beacon->tlbMenu->findChild<QAction*>(key)->isEnabled(), enabled) << key;
        // These three tool-bar actions stay enabled whatever the state.
        for (const char* key : {"cmdCustomAlerts", "cmdToneSchedule", "cmdHelp"})
            EXPECT_TRUE(beacon->tlbMenu->findChild<QAction*>(key)->isEnabled()) << key;
    }
};

// Each case sets firmware and alignment, clicks Align at a box value, then checks lines, message,
// caption, whether the carrier test runs, and the alignment cell after. Values past nine are sent
// as one hexadecimal digit with a sign: -12 goes out as "PFO-C" and 10 as "PFO+A".
TEST_F(BeaconServiceTest, AlignTranscripts) {
    struct Case {
        const char* name;
        const char* firmware;
        const char* light;  // FO before
        int box;
        std::vector<std::string> lines;
        const char* message;  // null: none
        const char* caption;  // shown while the value is written (null: none)
        bool testing;
        const char* after;  // FO after
    };
    // An equal value writes nothing, only a second "?FO" before "TT6". Firmware 1.020 refuses plus
    // or minus 10 before any line is sent, but accepts 9.
    const Case cases[] = {
        {"equal", "1.024", "+5", 5, {"?FO", "?FO", "TT6"}, nullptr, nullptr, true, "+5"},
        {"higher",
         "1.024",
         "+5",
         7,
         {"?FO", "PFO+7", "?FO", "TT6"},
         nullptr,
         "Changing Base Alignment Value from +05 to +07...",
         true,
         "+7"},
        {"minus twelve",
         "1.024",
         "+0",
         -12,
         {"?FO", "PFO-C", "?FO", "TT6"},
         nullptr,
         nullptr,
         true,
         "-C"},
        {"ten at 1.024",
         "1.024",
         "+0",
         10,
         {"?FO", "PFO+A", "?FO", "TT6"},
         nullptr,
         nullptr,
         true,
         "+A"},
        {"ten at 1.020",
         "1.020",
         "+0",
         10,
         {},
         "This device supports an alignment range of -9 to +9.",
         nullptr,
         false,
         "+0"},
        {"minus ten at 1.020",
         "1.020",
         "+0",
         -10,
         {},
         "This device supports an alignment range of -9 to +9.",
         nullptr,
         false,
         "+0"},
        {"nine at 1.020",
         "1.020",
         "+0",
         9,
         {"?FO", "PFO+9", "?FO", "TT6"},
         nullptr,
         nullptr,
         true,
         "+9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWithBeacon(c.firmware, {{"FO", c.light}});
        sim->SetReplyDelayMs(15);  // the captions stay long enough to be seen
        StatusLabelTexts status(beacon->lblInfo);
        Align(c.box);
        EXPECT_EQ(ExchangeLines(), c.lines);
        if (c.message) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, c.message);
        } else {
            EXPECT_TRUE(messages.empty());
        }
        if (c.caption) {
            EXPECT_TRUE(status.seen.contains(c.caption)) << status.seen.join('|').toStdString();
        }
        EXPECT_EQ(Testing(), c.testing);
        EXPECT_EQ(registers->Cell("FO"), c.after);
        // The carrier cell is "1" exactly when the carrier test was started.
        EXPECT_EQ(registers->Cell(devsim::kCarrierCell), c.testing ? "1" : "0");
        EXPECT_TRUE(registers->Refusals().empty()) << registers->Refusals().front();
        EXPECT_FALSE(gCommPort->PortOpen());
        if (c.testing) {
            EXPECT_EQ(beacon->lblInfo->text(), "Testing Primary Tx, No Carrier...");
            // The bar's maximum is 30 while the carrier test runs.
            EXPECT_EQ(beacon->prgProgress->maximum(), 30);
            beacon->cmdFrequencyAlignment->click();  // end it
            EXPECT_EQ(registers->Cell(devsim::kCarrierCell), "0");
        }
        // TearDown and SetUp give the next case a fresh window and simulator.
        TearDown();
        SetUp();
    }
}

TEST_F(BeaconServiceTest, StepsDuringTheTestMoveTheLightAndEveryEndSendsTheCarrierOff) {
    // The carrier test starts at the light's own +3, so no value is written; the up-down is then
    // stepped during it.
    OpenWithBeacon("1.020", {{"FO", "+3"}});
    Align(3);
    ASSERT_TRUE(Testing());
    ExpectCommandsEnabled(false);
    // Closing is refused while the carrier test runs.
    EXPECT_FALSE(beacon->close());
    // Up two: one "OC+" a click, the bar back to 0.
    for (int i = 1; i <= 2; ++i) {
        // Set to 12 to show that each step puts the bar back to 0.
        beacon->prgProgress->setValue(12);
        sim->ClearTranscript();
        beacon->updFrequencyAlignment->stepBy(1);
        EXPECT_EQ(ExchangeLines(), std::vector<std::string>{"OC+"}) << i;
        EXPECT_EQ(beacon->prgProgress->value(), 0) << i;
    }
    // Two ups take "+3" to "+5", and the down step then gives "+4".
    EXPECT_EQ(registers->Cell("FO"), "+5");
    sim->ClearTranscript();
    beacon->updFrequencyAlignment->stepBy(-1);
    EXPECT_EQ(ExchangeLines(), std::vector<std::string>{"OC-"});
    EXPECT_EQ(registers->Cell("FO"), "+4");
    // Past 9 on a light that aligns from -9 to +9: the end is still sent.
    for (int i = 0; i < 6; ++i) beacon->updFrequencyAlignment->stepBy(1);
    // Six ups from 4 reach 10, past the light's +9.
    EXPECT_EQ(beacon->updFrequencyAlignment->value(), 10);
    sim->ClearTranscript();
    beacon->cmdFrequencyAlignment->click();
    // Ending sends "TT0" alone, with no range message.
    EXPECT_EQ(ExchangeLines(), std::vector<std::string>{"TT0"});
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(Testing());
    EXPECT_EQ(registers->Cell(devsim::kCarrierCell), "0");
    ExpectCommandsEnabled(true);
    EXPECT_FALSE(gCommPort->PortOpen());
    // Outside a test a click sends nothing.
    sim->ClearTranscript();
    beacon->updFrequencyAlignment->stepBy(-1);
    EXPECT_TRUE(ExchangeLines().empty());
}

// With no hold on the timer, the carrier test runs to a full bar and ends itself.
TEST_F(BeaconServiceTest, TheCarrierTestEndsItselfOnTheTickAfterAFullBar) {
    OpenWithBeacon("1.024");
    beacon->updFrequencyAlignment->setValue(0);
    QSignalSpy ticks(beacon->tmrProgress, &QTimer::timeout);
    beacon->cmdFrequencyAlignment->click();
    ASSERT_TRUE(Testing());
    EXPECT_EQ(beacon->tmrProgress->interval(), 5);
    sim->ClearTranscript();
    // WaitFor returns false if the carrier test never ends, which fails here.
    ASSERT_TRUE(WaitFor([this] { return !Testing(); }));
    // 31 ticks: the bar's maximum is 30, and the carrier test ends on the tick after the bar is
    // full.
    EXPECT_EQ(ticks.count(), 31);
    EXPECT_EQ(ExchangeLines(), std::vector<std::string>{"TT0"});
    EXPECT_EQ(registers->Cell(devsim::kCarrierCell), "0");
    EXPECT_FALSE(beacon->prgProgress->isVisible());
    EXPECT_FALSE(beacon->tmrProgress->isActive());
    ExpectCommandsEnabled(true);
    EXPECT_FALSE(gCommPort->PortOpen());
}

// Silence on "?FO" at either the first or the second query; both leave the window free with no
// message.
TEST_F(BeaconServiceTest, SilentQueriesFreeTheWindow) {
    struct Case {
        const char* name;
        bool firstAnswered;
        std::vector<std::string> lines;
        size_t messages;
    };
    // A silent second query ends quietly; a silent first one too, with the
    // window, buttons and up-down free and the port closed.
    for (const Case& c :
         {Case{"second", true, {"?FO", "?FO"}, 0}, Case{"first", false, {"?FO"}, 0}}) {
        SCOPED_TRACE(c.name);
        OpenWithBeacon("1.024", {{"FO", "+2"}});
        // The first "?FO" is answered "+2" once, and the silence covers the second.
        if (c.firstAnswered)
            sim->Script("?FO", [] {
                devsim::ScriptedReply r(devsim::ScriptedReply::Kind::Answer, "+2*\r");
                r.times = 1;
                return r;
            }());
        registers->Silence("?FO");
        // The box equals the light's +2, so nothing is written between the two queries.
        Align(2);
        EXPECT_EQ(ExchangeLines(), c.lines);
        EXPECT_EQ(messages.size(), c.messages);
        EXPECT_FALSE(Testing());
        EXPECT_FALSE(beacon->tmrProgress->isActive());
        EXPECT_FALSE(beacon->prgProgress->isVisible());
        EXPECT_TRUE(beacon->updFrequencyAlignment->isEnabled());
        EXPECT_TRUE(beacon->isEnabled());
        ExpectCommandsEnabled(true);
        EXPECT_FALSE(gCommPort->PortOpen());
        TearDown();
        SetUp();
    }
}

// When the end cannot reach the light, the button keeps "&Cancel" and the carrier cell stays "1".
// Closing the window later sends the end once.
TEST_F(BeaconServiceTest, AnEndThatCannotReachTheLightKeepsCancelAndClosingSendsItOnce) {
    OpenWithBeacon("1.024");
    Align(0);
    ASSERT_TRUE(Testing());
    sim->SetSilent(true);
    beacon->cmdFrequencyAlignment->click();
    EXPECT_EQ(messages.size(), 1u);  // the communication message
    EXPECT_TRUE(Testing());
    // The commands come back even though the carrier test did not end.
    ExpectCommandsEnabled(true);
    EXPECT_FALSE(beacon->prgProgress->isVisible());
    EXPECT_FALSE(beacon->tmrProgress->isActive());
    EXPECT_TRUE(beacon->updFrequencyAlignment->isEnabled());
    EXPECT_FALSE(gCommPort->PortOpen());
    EXPECT_EQ(registers->Cell(devsim::kCarrierCell), "1");
    // The light back: closing the window ends the carrier, once.
    sim->SetSilent(false);
    sim->ClearTranscript();
    EXPECT_TRUE(beacon->close());
    // Deleted now so the window's close handling finishes before the transcript is read; the
    // pointer is nulled so the fixture does not use the deleted window.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    beacon = nullptr;
    EXPECT_EQ(ExchangeLines(), std::vector<std::string>{"TT0"});
    EXPECT_EQ(registers->Cell(devsim::kCarrierCell), "0");
}

// Reset asks first. No sends nothing; Yes sends "?XR" alone and keeps the window disabled until
// the reply.
TEST_F(BeaconServiceTest, ResetAsksAndPutsTheLightBackToItsFactoryMemory) {
    // The memory of a freshly made 1.024 light, the state a reset must bring back.
    const auto factory = devsim::MakeBeaconLight(1.024)->Memory();
    OpenWithBeacon("1.024", {{"SM", "1"}, {"LT", "00030"}, {"FO", "-7"}});
    // A snapshot after the changed cells, to show that No leaves them.
    const auto changed = registers->Memory();

    // No: nothing after the identification, the focus on the version box.
    Answer(msg::kResultNo);
    beacon->cmdReset->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Resetting the LQT3435 will change important device settings and may render it "
              "useless.\r\nAre you sure you want to reset the LQT3435 to the factory defaults?");
    EXPECT_EQ(messages[0].defaultButton, msg::kResultNo);
    EXPECT_TRUE(ExchangeLines().empty());
    EXPECT_EQ(registers->Memory(), changed);
    EXPECT_EQ(beacon->focusWidget(), beacon->txtVersion);

    // Yes: "?XR" alone, answered slowly; the window stays disabled to the end.
    messages.clear();
    sim->ClearTranscript();
    devsim::ScriptedReply slow(devsim::ScriptedReply::Kind::Answer, "*\r");
    slow.delayMs = 40;  // well within the 20 ticks of the reset word
    // Scripted for one use, so the third click reaches the simulated light.
    slow.times = 1;
    sim->Script("?XR", slow);
    bool enabledAfterTheQuestion = false;
    QTimer watch;
    watch.setInterval(1);
    // Polled every millisecond, it flags the window as enabled once the question has been shown.
    QObject::connect(&watch, &QTimer::timeout, beacon, [&] {
        if (!messages.empty() && beacon->isEnabled()) enabledAfterTheQuestion = true;
    });
    watch.start();
    Answer(msg::kResultYes);
    beacon->cmdReset->click();
    watch.stop();
    EXPECT_FALSE(enabledAfterTheQuestion);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(ExchangeLines(), std::vector<std::string>{"?XR"});
    EXPECT_TRUE(beacon->isEnabled());
    EXPECT_EQ(beacon->focusWidget(), beacon->txtVersion);
    EXPECT_FALSE(gCommPort->PortOpen());
    // The scripted answer stood in for the light: now the light itself.
    sim->ClearTranscript();
    messages.clear();
    Answer(msg::kResultYes);
    beacon->cmdReset->click();
    EXPECT_EQ(ExchangeLines(), std::vector<std::string>{"?XR"});
    // The real reset restores the factory memory and leaves version 1.024 in its box.
    EXPECT_EQ(registers->Memory(), factory);
    EXPECT_EQ(beacon->txtVersion->text(), "1.024");
}

// A light reporting another model ends the reset with a message that is not the question, sending
// nothing and leaving "SM" at "1".
TEST_F(BeaconServiceTest, ALightOfAnotherModelEndsTheResetBeforeTheQuestion) {
    devsim::DeviceSimulator& device = AddBeacon("1.024");
    devsim::ModelProfile profile = device.Profile();
    profile.modelText = "LQT3485";
    device.SetProfile(profile);
    registers->SetCell("SM", "1");
    Configure(1);
    ASSERT_NE(OpenBeacon(), nullptr);
    sim->ClearTranscript();
    beacon->cmdReset->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_FALSE(messages[0].text.startsWith("Resetting"));
    EXPECT_TRUE(ExchangeLines().empty());
    EXPECT_EQ(registers->Cell("SM"), "1");
    EXPECT_TRUE(beacon->isEnabled());
    EXPECT_FALSE(gCommPort->PortOpen());
}

// The supervision button is disabled while "QS01" is exchanged, then enabled again with the focus.
// After that, the serial boxes are padded on leaving.
TEST_F(BeaconServiceTest, SupervisionTestAndTheSerialBoxes) {
    OpenWithBeacon("1.024");
    bool disabledMeanwhile = false;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, beacon, [&] {
        // Set only after a line has gone out and while the button is disabled.
        if (!sim->TranscriptLines().empty() && !beacon->cmdSupervisionTest->isEnabled())
            disabledMeanwhile = true;
    });
    devsim::ScriptedReply slow(devsim::ScriptedReply::Kind::Answer, "*\r");
    slow.delayMs = 40;  // well within its 20 ticks
    sim->Script("QS01", slow);
    watch.start();
    beacon->cmdSupervisionTest->click();
    watch.stop();
    EXPECT_EQ(ExchangeLines(), std::vector<std::string>{"QS01"});
    EXPECT_TRUE(disabledMeanwhile);
    EXPECT_TRUE(beacon->cmdSupervisionTest->isEnabled());
    EXPECT_EQ(beacon->focusWidget(), beacon->cmdSupervisionTest);
    EXPECT_FALSE(gCommPort->PortOpen());
    // The serial boxes pad what is left in them.
    struct Case {
        QLineEdit* box;
        const char* typed;
        const char* left;
    };
    beacon->chkSNAutoIncrement->click();
    // Padding happens when focus leaves: the serial number to eight digits, the increment to two,
    // and an empty increment to "00".
    const Case cases[] = {{beacon->txtSerialNumber, "123", "00000123"},
                          {beacon->txtSNIncrement, "5", "05"},
                          {beacon->txtSNIncrement, "", "00"}};
    beacon->activateWindow();
    for (const Case& c : cases) {
        c.box->setFocus();
        c.box->setText(c.typed);
        // Moving the focus away is what triggers the padding.
        beacon->cmdAdvanced->setFocus();
        EXPECT_EQ(c.box->text(), c.left) << c.typed;
    }
}

// Placement is in twips. The narrow width is 8600 and the wide one 15050, so the width changes by
// 6450 and the left edge moves by half, 3225.
TEST_F(BeaconServiceTest, TheAdvancedViewShiftsByHalfItsGrowthAndKeepsToTheScreen) {
    const ProgrammerIdentity& id = BeaconIdentity();
    struct Case {
        double left;
        bool show;
        int screen;
        double expectLeft;
    };
    // Worked: narrowing gives 5000 + 3225 = 8225, and widening gives 8225 - 3225 = 5000. 12000 -
    // 3225 = 8775 would end at 23825, past 19200, so left = 19200 - 100 - 15050 = 4050. 2000 -
    // 3225 is below 0, so left = 100.
    const Case cases[] = {
        {5000, false, 24000, 8225},  // narrowing: 3225 to the right
        {8225, true, 24000, 5000},   // and back
        {12000, true, 19200, 4050},  // the right edge 100 twips inside the screen
        {2000, true, 19200, 100},    // a left below 0: 100
    };
    for (const Case& c : cases) {
        const AdvancedPlacement p =
            PlaceAdvancedView(c.left, id.narrowWidth, id.advancedWidth, c.show, c.screen);
        EXPECT_DOUBLE_EQ(p.left, c.expectLeft) << c.left << " " << c.show;
        // The width is the wide one when shown and the narrow one otherwise.
        EXPECT_EQ(p.width, c.show ? 15050 : 8600);
    }
    // The window: the narrow view focuses the general list; the wide view
    // would focus the hidden options box, so the focus stays where it is.
    Configure(0);
    ASSERT_NE(OpenBeacon(), nullptr);
    beacon->activateWindow();
    // The first click gives the narrow 8600-twip width and the second the wide 15050.
    beacon->cmdAdvanced->click();
    // The outer window width in pixels is compared with the twips width converted to pixels.
    EXPECT_EQ(platform::OuterPixelsForClient(beacon->size()).width(),
              platform::TwipsToPixels(8600));
    EXPECT_EQ(beacon->focusWidget(), beacon->lvwGeneralOptions);
    beacon->cmdAdvanced->click();
    EXPECT_EQ(platform::OuterPixelsForClient(beacon->size()).width(),
              platform::TwipsToPixels(15050));
    EXPECT_EQ(beacon->focusWidget(), beacon->lvwGeneralOptions);
}
