// Production controls: serial boxes, reset, tests and the transmitter
// alignment, against the simulator's PA controller.
#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "ProgrammerFixture.h"
#include "devsim/devices/PaController.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/shell/AlignmentUpDown.h"
#include "programmers/pacontroller/PaControllerRows.h"
#include "serial/clsSerialCommAPI.h"

// Fixture for the production controls. Open shortens the carrier tick to 5, and TearDown puts it
// back to 0 before the base TearDown, since the setting is static and would outlast this test.
class ServiceTest : public ProgrammerTest {
  protected:
    void Open(const std::string& firmware) {
        OpenWithDevice(firmware);
        ProgrammerWindow::SetCarrierTickForTests(5);
    }
    void TearDown() override {
        ProgrammerWindow::SetCarrierTickForTests(0);
        ProgrammerTest::TearDown();
    }
    // Picks the alert by item data, not by index, so alert 8 means the item holding 8 wherever it
    // sits in the box.
    void SelectAlert(int alert) {
        window->cmbAlertNumber->setCurrentIndex(window->cmbAlertNumber->findData(alert));
    }
};

// Each case clears the transcript, runs one action and compares the lines exchanged. The port must
// be closed again after each one.
TEST_F(ServiceTest, TestsSendTheirLines) {
    Open("5.48");
    struct Case {
        std::function<void()> act;
        std::vector<std::string> lines;
    };
    // Alerts 8 and 11 send "GT81211" and "GM111211", and the supervision test sends "QS01". Each
    // Tx test sends "TT51" and ends with "TT01", including when its message times out.
    const Case cases[] = {{[&] {
                               SelectAlert(8);
                               window->cmdTest->click();
                           },
                           {"GT81211"}},
                          {[&] {
                               SelectAlert(11);
                               window->cmdTest->click();
                           },
                           {"GM111211"}},
                          {[&] { window->cmdSupervisionTest->click(); }, {"QS01"}},
                          {[&] {
                               window->cmdTx1Test->setEnabled(true);
                               window->cmdTx1Test->click();
                           },
                           {"TT51", "TT01"}},
                          {[&] {
                               Answer(msg::kResultTimedOut);  // closed by itself
                               window->cmdTx1Test->click();
                           },
                           {"TT51", "TT01"}}};
    for (const Case& c : cases) {
        sim->ClearTranscript();
        c.act();
        EXPECT_EQ(ExchangeLines(), c.lines);
        EXPECT_FALSE(gCommPort->PortOpen());
    }
    // Two messages, one from each Tx test case; the other cases show none. The first is a Cancel
    // message with a 30000 ms timer.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "Testing Primary Tx at  bps...");
    EXPECT_EQ(messages[0].buttons, msg::kCancel);
    EXPECT_TRUE(messages[0].timerEnabled);
    EXPECT_EQ(messages[0].timerInterval, 30000);
    EXPECT_EQ(registers->Cell(devsim::kPaTxTestCell), "");  // ended by "TT01"
}

TEST_F(ServiceTest, ResetAsksAndRestoresTheFactoryMemory) {
    Open("5.48");
    registers->SetCell("SM", "1");
    // Answering No sends nothing and moves focus to the version box. The question defaults to No.
    Answer(msg::kResultNo);
    window->cmdReset->click();
    EXPECT_TRUE(ExchangeLines().empty());
    EXPECT_EQ(window->focusWidget(), window->txtVersion);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Resetting the LQT3385 will change important device settings and may render it "
              "useless.\r\nAre you sure you want to reset the LQT3385 to the factory defaults?");
    EXPECT_EQ(messages[0].defaultButton, msg::kResultNo);
    // Yes, with a slow reply: the window stays disabled until the end.
    Answer(msg::kResultYes);
    // "?XR" is held silent until the timer, 150 ms later, records whether the window is enabled
    // and lifts the silence, so the reset is caught mid-way.
    bool enabledDuringReset = true;
    registers->Silence("?XR");
    QTimer::singleShot(150, window, [&] {
        enabledDuringReset = window->isEnabled();
        registers->Silence("?XR", false);
    });
    window->cmdReset->click();
    EXPECT_FALSE(enabledDuringReset);
    EXPECT_TRUE(window->isEnabled());
    // After the reset, the version box shows "5.480".
    EXPECT_EQ(window->txtVersion->text(), "5.480");
    EXPECT_FALSE(gCommPort->PortOpen());
}

TEST_F(ServiceTest, ResetGivesUpSilentlyAfterFiveSilentWakes) {
    Open("5.48");
    registers->SetCell("SM", "1");
    // The responder records the question, then silences the device before answering Yes, so the
    // reset goes on against a device that no longer answers.
    SetMessageResponder([this](const MessageRequest& request) {
        messages.push_back(request);
        devices.back()->SetSilent(true);  // the device goes away after the question
        return MessageAnswer{msg::kResultYes, false};
    });
    window->cmdReset->click();
    // Nothing is exchanged and "SM" keeps 1. The window ends enabled with the port closed, and no
    // message follows the question.
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(ExchangeLines().empty());
    EXPECT_EQ(registers->Cell("SM"), "1");
    EXPECT_TRUE(window->isEnabled());
    EXPECT_FALSE(gCommPort->PortOpen());
}

TEST_F(ServiceTest, AlignmentWritesTheValueRunsTheCarrierTestAndEndsItself) {
    Open("5.48");
    registers->SetCell("FO", "-3");
    // Signals are blocked so that setting 5 does not itself send a step to the device.
    window->updFrequencyAlignment->blockSignals(true);
    window->updFrequencyAlignment->setValue(5);
    window->updFrequencyAlignment->blockSignals(false);
    QString changing;
    registers->Silence("PFO");  // answered late, to see the caption meanwhile
    // Once the device has the first "PFO+5" (left unanswered), the caption is
    // read and the device answers again.
    QTimer watch;
    watch.setInterval(1);
    // Polls every 1 ms. It can fire only while the alignment click runs an event loop waiting for
    // a reply.
    QObject::connect(&watch, &QTimer::timeout, window, [&] {
        const auto lines = sim->TranscriptLines();
        if (std::find(lines.begin(), lines.end(), "PFO+5") == lines.end()) return;
        watch.stop();
        changing = window->lblInfo->text();
        registers->Silence("PFO", false);
    });
    watch.start();
    window->cmdFrequencyAlignment->click();
    EXPECT_EQ(changing, "Changing Base Alignment Value from -03 to +05...");
    // The unanswered "PFO+5" is sent once more, then "?FO" reads back the value and "TT6" starts
    // the carrier test. The caption shows both values with a sign and two digits.
    EXPECT_EQ(ExchangeLines(), (std::vector<std::string>{"?FO", "PFO+5", "PFO+5", "?FO", "TT6"}));
    EXPECT_EQ(window->cmdFrequencyAlignment->text(), "&Cancel");
    EXPECT_EQ(window->lblInfo->text(), "Testing Primary Tx, No Carrier...");
    EXPECT_FALSE(window->cmdClose->isEnabled());
    EXPECT_EQ(registers->Cell(devsim::kPaCarrierCell), "1");
    // One click up: one "OC+", the bar back to 0.
    window->tmrProgress->stop();
    window->prgProgress->setValue(12);
    sim->ClearTranscript();
    window->updFrequencyAlignment->stepBy(1);
    EXPECT_EQ(ExchangeLines(), std::vector<std::string>{"OC+"});
    EXPECT_EQ(window->prgProgress->value(), 0);
    // "OC+" moves the stored "+5" one step to "+6".
    EXPECT_EQ(registers->Cell("FO"), "+6");
    // The end after the 31st tick.
    window->tmrProgress->start();
    // WaitFor keeps the event loop running so the restarted tick can end the alignment.
    ASSERT_TRUE(WaitFor([this] { return window->cmdFrequencyAlignment->text() == "&Align"; }));
    EXPECT_EQ(registers->Cell(devsim::kPaCarrierCell), "0");
    EXPECT_TRUE(window->cmdClose->isEnabled());
    EXPECT_FALSE(window->prgProgress->isVisible());
    EXPECT_FALSE(gCommPort->PortOpen());
}

TEST_F(ServiceTest, AlignmentRangeAndFirmwareGates) {
    struct Case {
        const char* firmware;
        int value;
        bool refused;
        bool queried;
    };
    const Case cases[] = {
        {"5.40", 12, true, false}, {"5.48", 12, false, true}, {"4.10", 3, false, false}};
    for (const Case& c : cases) {
        devices.clear();
        Open(c.firmware);
        window->updFrequencyAlignment->setValue(c.value);
        window->cmdFrequencyAlignment->click();
        EXPECT_EQ(messages.size(), c.refused ? 1u : 0u) << c.firmware;
        if (c.refused) {
            EXPECT_EQ(messages[0].text, "This device supports an alignment range of -9 to +9.");
        }
        const auto lines = ExchangeLines();
        EXPECT_EQ(!lines.empty() && lines[0] == "?FO", c.queried) << c.firmware;
        EXPECT_FALSE(gCommPort->PortOpen()) << c.firmware;
        // Close stays enabled unless an alignment was started.
        EXPECT_TRUE(window->cmdClose->isEnabled() || c.queried) << c.firmware;
        if (c.queried) {
            // The tick is stopped, then Cancel is clicked to end the running alignment before the
            // fixture is rebuilt.
            window->tmrProgress->stop();
            window->cmdFrequencyAlignment->click();  // end it
            EXPECT_EQ(window->cmdFrequencyAlignment->text(), "&Align");
        }
        TearDown();
        SetUp();
    }
}

// An end that gets no reply leaves the button on Cancel but frees the close button and the port. A
// second click, once the device answers, sends just "TT0".
TEST_F(ServiceTest, AnEndThatCannotReachTheDeviceFreesTheWindowAndCanBeSentAgain) {
    Open("5.48");
    window->cmdFrequencyAlignment->click();
    window->tmrProgress->stop();
    ASSERT_EQ(window->cmdFrequencyAlignment->text(), "&Cancel");
    sim->SetSilent(true);
    window->cmdFrequencyAlignment->click();
    EXPECT_EQ(window->cmdFrequencyAlignment->text(), "&Cancel");
    EXPECT_TRUE(window->cmdClose->isEnabled());
    EXPECT_FALSE(gCommPort->PortOpen());
    sim->SetSilent(false);
    sim->ClearTranscript();
    window->cmdFrequencyAlignment->click();
    EXPECT_EQ(ExchangeLines(), std::vector<std::string>{"TT0"});
    EXPECT_EQ(window->cmdFrequencyAlignment->text(), "&Align");
}

// "TT" is refused, so the first end fails: Cancel stays while close is enabled. With the refusal
// lifted, closing the window must send "TT0" exactly once.
TEST_F(ServiceTest, ClosingWhileCancelStillShowsEndsTheCarrierOnce) {
    Open("5.48");
    window->cmdFrequencyAlignment->click();
    window->tmrProgress->stop();
    registers->Refuse("TT");
    window->cmdFrequencyAlignment->click();
    ASSERT_EQ(window->cmdFrequencyAlignment->text(), "&Cancel");
    ASSERT_TRUE(window->cmdClose->isEnabled());
    registers->Refuse("TT", false);
    sim->ClearTranscript();
    EXPECT_TRUE(window->close());
    // Runs pending deferred deletes at once. The pointer is cleared so the fixture does not use
    // the window afterwards.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window = nullptr;
    EXPECT_EQ(ExchangeLines(), std::vector<std::string>{"TT0"});
    EXPECT_EQ(registers->Cell(devsim::kPaCarrierCell), "0");
    EXPECT_FALSE(gCommPort->PortOpen());
}

// Leaving the serial box pads it to eight digits, so "123" becomes "00000123". The increment box
// is enabled with its check box and takes focus. When left, it is padded to two digits, so "7"
// becomes "07".
TEST_F(ServiceTest, SerialBoxesArePaddedWhenLeftAndTheIncrementFollowsItsBox) {
    Open("5.48");
    window->activateWindow();
    window->txtSerialNumber->setFocus();
    window->txtSerialNumber->setText("123");
    window->chkSNAutoIncrement->click();
    EXPECT_EQ(window->txtSerialNumber->text(), "00000123");
    EXPECT_TRUE(window->txtSNIncrement->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), window->txtSNIncrement);
    window->txtSNIncrement->setText("7");
    window->txtSerialNumber->setFocus();
    EXPECT_EQ(window->txtSNIncrement->text(), "07");
}
