/*
 * Drives the legacy PA controller window's service actions against a simulated device: the alert
 * tone and supervision tests, the factory reset, the frequency alignment carrier test, and the
 * transceiver frames after that test. Each test opens the window through the LegacyTest fixture
 * and clears the simulator's transcript before the action under test, so ExchangeLines holds only
 * that action's lines. Messages the window shows collect in the fixture's messages list, and
 * Answer or SetMessageResponder picks the reply. Tests that shorten the carrier tick set it back
 * to 0 before they end.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "devsim/RegisterDevice.h"
#include "programmers/framework/shell/AlignmentUpDown.h"
#include "programmers/legacy_pa_controller/LegacyFixture.h"
#include "serial/clsSerialCommAPI.h"

namespace {

// Fixture that adds a way to pick an alert in the alert number combo by its item data rather than
// by its position.
class LegacyServiceTest : public LegacyTest {
  protected:
    void SelectAlert(int alert) {
        QComboBox* alerts = legacy->cmbAlertNumber;
        // findData gives -1 when no item carries that data; a fatal assertion inside a helper
        // returns only from the helper, so the calling test goes on with the previous selection.
        const int index = alerts->findData(alert);
        ASSERT_GE(index, 0) << alert;
        alerts->setCurrentIndex(index);
    }
};

TEST_F(LegacyServiceTest, TestToneAndSupervisionSendTheirLines) {
    ASSERT_NE(OpenByName("LQT3385", "4.90"), nullptr);
    // Each case runs its action and expects exactly its lines; the two alert cases show that the
    // line sent depends on the selected alert.
    const struct {
        std::function<void()> act;
        std::vector<std::string> lines;
    } cases[] = {{[&] {
                      SelectAlert(5);
                      legacy->cmdTest->click();
                  },
                  {"GT51211"}},
                 {[&] {
                      SelectAlert(11);
                      legacy->cmdTest->click();
                  },
                  {"GM111211"}},
                 {[&] { legacy->cmdSupervisionTest->click(); }, {"QS01"}}};
    for (const auto& c : cases) {
        // Cleared per case so that lines from an earlier case cannot appear in this one.
        sim->ClearTranscript();
        c.act();
        EXPECT_EQ(ExchangeLines(), c.lines);
        EXPECT_FALSE(gCommPort->PortOpen());
        EXPECT_TRUE(legacy->isEnabled());
    }
    // None of the three actions may show a message.
    EXPECT_TRUE(messages.empty());
}

// The first click is refused: the question defaults to No, nothing is sent and SM stays "1". The
// second click is accepted while "?XR" is silenced, so the reset has to wait for that reply.
TEST_F(LegacyServiceTest, ResetAsksThenHoldsTheWindowUntilTheFactoryMemoryIsBack) {
    ASSERT_NE(OpenLegacy("LQT3355", "3.10"), nullptr);
    registers->SetCell("SM", "1");
    Answer(msg::kResultNo);
    legacy->cmdReset->click();
    EXPECT_TRUE(ExchangeLines().empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Resetting the LQT3355 "))
        << messages[0].text.toStdString();
    EXPECT_EQ(messages[0].defaultButton, msg::kResultNo);
    EXPECT_EQ(registers->Cell("SM"), "1");

    // Yes, with a slow reply: the identification inside the reset does not
    // give the window back before the end.
    Answer(msg::kResultYes);
    // Starts true so that the later EXPECT_FALSE fails if the timer never fires during the click.
    bool enabledDuringReset = true;
    registers->Silence("?XR");
    // The timer can only fire if the reset processes events while it waits for the silenced reply;
    // the lambda samples the window's state and then lets "?XR" answer.
    QTimer::singleShot(150, legacy, [&] {
        enabledDuringReset = legacy->isEnabled();
        registers->Silence("?XR", false);
    });
    sim->ClearTranscript();
    legacy->cmdReset->click();
    EXPECT_FALSE(enabledDuringReset);
    EXPECT_TRUE(legacy->isEnabled());
    const std::vector<std::string> lines = ExchangeLines();
    // The reset must have identified the device again, cleared SM to "0" and shown the device's
    // version.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "?XR"), lines.end());
    EXPECT_EQ(registers->Cell("SM"), "0");
    EXPECT_EQ(legacy->txtVersion->text().left(4), "3.10");
    EXPECT_FALSE(gCommPort->PortOpen());
}

TEST_F(LegacyServiceTest, ResetOfADeviceThatWentAwayChangesNothing) {
    ASSERT_NE(OpenByName("LQT3385", "4.90"), nullptr);
    registers->SetCell("SM", "1");
    // The responder silences the most recently added device as soon as the question is asked, then
    // answers Yes, so the reset goes ahead against a device that no longer replies.
    SetMessageResponder([this](const MessageRequest& request) {
        messages.push_back(request);
        devices.back()->SetSilent(true);  // gone after the question
        return MessageAnswer{msg::kResultYes, false};
    });
    legacy->cmdReset->click();
    EXPECT_EQ(messages.size(), 1u);
    // After the Yes, nothing is exchanged, SM keeps "1" and the window is enabled again.
    EXPECT_TRUE(ExchangeLines().empty());
    EXPECT_EQ(registers->Cell("SM"), "1");
    EXPECT_TRUE(legacy->isEnabled());
    EXPECT_FALSE(gCommPort->PortOpen());
}

}  // namespace

namespace {

// The alignment reads the device's value once and never writes one: "?FO",
// then the carrier test, a step per click, the end on the 31st tick.
TEST_F(LegacyServiceTest, AlignmentRunsTheCarrierAtTheDevicesOwnValue) {
    // A short tick lets the 30-tick carrier test finish within WaitFor; the value is set back to 0
    // at the end.
    ProgrammerWindow::SetCarrierTickForTests(5);
    // Below 4.18 the alignment does nothing.
    ASSERT_NE(OpenByName("LQT3385", "4.17"), nullptr);
    sim->ClearTranscript();
    legacy->cmdFrequencyAlignment->click();
    // rfind with position 0 tests for a prefix, so no line may start with "TT" at 4.17.
    for (const std::string& line : ExchangeLines()) EXPECT_NE(line.rfind("TT", 0), 0u) << line;
    EXPECT_EQ(legacy->cmdFrequencyAlignment->text(), "&Test");
    // TearDown then SetUp gives the 4.18 part a fresh fixture.
    TearDown();
    SetUp();

    ASSERT_NE(OpenByName("LQT3385", "4.18"), nullptr);
    registers->SetCell("FO", "-3");
    // The spin box is set to 5 while FO holds -3, so the expectations show the window takes the
    // device's value: only "?FO" and "TT6" are sent, and the text and spin box become -3.
    legacy->updFrequencyAlignment->setValue(5);
    sim->ClearTranscript();
    legacy->cmdFrequencyAlignment->click();
    std::vector<std::string> lines = ExchangeLines();
    EXPECT_EQ(lines, (std::vector<std::string>{"?FO", "TT6"}));
    EXPECT_EQ(legacy->txtFrequencyAlignment->text(), "-3");
    EXPECT_EQ(legacy->updFrequencyAlignment->value(), -3);
    // Fatal here because the steps below need the carrier test to be running.
    ASSERT_EQ(legacy->cmdFrequencyAlignment->text(), "&Cancel");
    EXPECT_FALSE(legacy->cmdClose->isEnabled());

    // One click up during the test: one "OC+", the bar back to 0.
    legacy->tmrProgress->stop();
    // With the timer stopped, no tick can move the bar between this setValue and the check, so a 0
    // afterwards comes from the step.
    legacy->prgProgress->setValue(12);
    sim->ClearTranscript();
    // -3 stepped up to -2 must send exactly one "OC+".
    legacy->updFrequencyAlignment->stepUp();
    lines = ExchangeLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "OC+"), 1);
    EXPECT_EQ(legacy->prgProgress->value(), 0);
    EXPECT_EQ(legacy->txtFrequencyAlignment->text(), "-2");

    // The test ends by itself after its 30 ticks: "TT0", the idle caption.
    sim->ClearTranscript();
    // Restarting the timer lets the remaining ticks run; WaitFor polls until the idle caption
    // comes back.
    legacy->tmrProgress->start();
    EXPECT_TRUE(WaitFor([this] { return legacy->cmdFrequencyAlignment->text() == "&Test"; }));
    lines = ExchangeLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "TT0"), lines.end());
    EXPECT_EQ(legacy->cmdFrequencyAlignment->text(), "&Test");
    EXPECT_TRUE(legacy->cmdClose->isEnabled());
    EXPECT_FALSE(gCommPort->PortOpen());
    ProgrammerWindow::SetCarrierTickForTests(0);
}

// A device that gives no alignment value starts no carrier test and says so;
// the buttons come back.
TEST_F(LegacyServiceTest, AnUnansweredAlignmentValueStartsNothingAndSaysSo) {
    // Two faults on the alignment value: "?FO" gets no reply, or FO holds "+A", which is not a
    // number. In each case only "?FO" may be sent and exactly one message shown, and the caption,
    // Close and the spin box must come back.
    ASSERT_NE(OpenByName("LQT3385", "4.90"), nullptr);
    const struct {
        const char* why;
        std::function<void()> fault;
    } cases[] = {{"silent", [&] { registers->Silence("?FO"); }},
                 {"not a number", [&] { registers->SetCell("FO", "+A"); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        c.fault();
        // Cleared per case so that the count of one belongs to this case alone.
        messages.clear();
        sim->ClearTranscript();
        legacy->cmdFrequencyAlignment->click();
        EXPECT_EQ(ExchangeLines(), (std::vector<std::string>{"?FO"}));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].text.startsWith("Communication cannot be established."));
        EXPECT_EQ(legacy->cmdFrequencyAlignment->text(), "&Test");
        EXPECT_TRUE(legacy->cmdClose->isEnabled());
        EXPECT_TRUE(legacy->updFrequencyAlignment->isEnabled());
        EXPECT_FALSE(gCommPort->PortOpen());
        // Only the silence is undone; FO keeps "+A", which does no harm because that is the last
        // case.
        registers->Silence("?FO", false);
    }
}

// The buttons coming back after a carrier test leave each transceiver frame
// as its own box says: an unchecked frame keeps its fields and test locked.
TEST_F(LegacyServiceTest, TransceiverFramesFollowTheirBoxesAfterATest) {
    // The primary frame is checked and the secondary one unchecked. During the test the Tx2 test
    // is locked; afterwards only the primary frame is open again.
    ProgrammerWindow::SetCarrierTickForTests(5);
    ASSERT_NE(OpenByName("LQT3385", "4.90"), nullptr);
    legacy->chkProgramPrimaryTransceiverrSettings->setChecked(true);
    legacy->chkProgramSecondaryTransceiverSettings->setChecked(false);
    legacy->cmdFrequencyAlignment->click();
    ASSERT_EQ(legacy->cmdFrequencyAlignment->text(), "&Cancel");
    EXPECT_FALSE(legacy->cmdTx2Test->isEnabled());
    EXPECT_TRUE(WaitFor([this] { return legacy->cmdFrequencyAlignment->text() == "&Test"; }));
    EXPECT_TRUE(legacy->cmdTx1Test->isEnabled());
    EXPECT_FALSE(legacy->txtTx1Frequency->isReadOnly());
    EXPECT_FALSE(legacy->cmdTx2Test->isEnabled());
    EXPECT_TRUE(legacy->txtTx2Frequency->isReadOnly());
    EXPECT_TRUE(legacy->txtRx2Frequency->isReadOnly());
    ProgrammerWindow::SetCarrierTickForTests(0);
}

}  // namespace
