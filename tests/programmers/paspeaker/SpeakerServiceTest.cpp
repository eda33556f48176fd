// The PA speaker's service actions against the simulator: the alignment range
// and the factory reset.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "core/ShowMessage.h"
#include "devsim/devices/PaSpeaker.h"

#include "programmers/framework/lists/BitBoxFrame.h"
#include "programmers/framework/shell/AlignmentUpDown.h"
#include "programmers/paspeaker/PaSpeakerRows.h"
#include "programmers/paspeaker/SpeakerFixture.h"
#include "serial/KX_SerialComm.h"
#include "serial/clsSerialCommAPI.h"

// Before 1.106, values of 10 and -10 are refused with a message before any serial traffic, while 9
// is accepted. At 1.106, 31 is accepted.
TEST_F(SpeakerTest, AlignmentRangeWidensAtOneOneOhSixWithoutAFeatureGate) {
    struct Case {
        const char* firmware;
        int value;
        bool refused;
    };
    const Case cases[] = {
        {"1.105", 10, true}, {"1.105", -10, true}, {"1.105", 9, false}, {"1.106", 31, false}};
    // Each case rebuilds the fixture with TearDown and SetUp, so it starts with a fresh simulator,
    // window and message list.
    for (const Case& c : cases) {
        devices.clear();
        OpenWithSpeaker(c.firmware);
        speaker->updFrequencyAlignment->setValue(c.value);
        speaker->cmdFrequencyAlignment->click();
        ASSERT_EQ(messages.size(), c.refused ? 1u : 0u) << c.firmware << " " << c.value;
        if (c.refused) {
            EXPECT_EQ(messages[0].text, "This device supports an alignment range of -9 to +9.");
            EXPECT_TRUE(ExchangeLines().empty()) << c.value;
        } else {
            const auto lines = ExchangeLines();
            ASSERT_GE(lines.size(), 2u) << c.value;
            // An accepted value first reads the current "FO" and then writes it with a word
            // starting "PFO".
            EXPECT_EQ(lines[0], "?FO");
            EXPECT_EQ(lines[1].rfind("PFO", 0), 0u) << lines[1];
        }
        EXPECT_FALSE(gCommPort->PortOpen()) << c.firmware << " " << c.value;
        // An accepted value can leave the carrier test running. Stopping the timer and clicking
        // Cancel ends it before teardown.
        if (speaker->cmdFrequencyAlignment->text() == "&Cancel") {
            speaker->tmrProgress->stop();
            speaker->cmdFrequencyAlignment->click();  // end it
        }
        TearDown();
        SetUp();
    }
}

TEST_F(SpeakerTest, ResetAsksAndPutsTheSpeakerBackToItsFactoryMemory) {
    // The memory of a freshly made 1.106 speaker is the expected state after a reset.
    const auto factory = devsim::MakePaSpeaker(1.106)->Memory();
    OpenWithSpeaker("1.106", {{"SM", "1"}, {"VT", "9"}, {"FO", "-7"}});
    const auto changed = registers->Memory();

    // No: nothing after the identification, the focus on the version box.
    Answer(msg::kResultNo);
    speaker->cmdReset->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Resetting the LQT30xx will change important device settings and may render it "
              "useless.\r\nAre you sure you want to reset the LQT30xx to the factory defaults?");
    // The reset question defaults to No.
    EXPECT_EQ(messages[0].defaultButton, msg::kResultNo);
    EXPECT_TRUE(ExchangeLines().empty());
    EXPECT_EQ(registers->Memory(), changed);
    EXPECT_EQ(speaker->focusWidget(), speaker->txtVersion);

    // A device that refuses the reset word: the communication message, the
    // memory kept, the window free again.
    messages.clear();
    registers->Refuse("?XF");
    Answer(msg::kResultYes);
    speaker->cmdReset->click();
    // Two messages are shown: the reset question, then the communication error.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text.left(40), "Communication cannot be established. \r\nM");
    EXPECT_EQ(registers->Memory(), changed);
    EXPECT_TRUE(speaker->isEnabled());
    EXPECT_FALSE(gCommPort->PortOpen());

    // Yes: the speaker gets "?XF" only and holds its factory memory again.
    messages.clear();
    sim->ClearTranscript();
    // Passing false lifts the refusal on "?XF".
    registers->Refuse("?XF", false);
    // The version box is emptied so the next check shows the reset filled it in again.
    speaker->txtVersion->clear();
    Answer(msg::kResultYes);
    speaker->cmdReset->click();
    EXPECT_EQ(messages.size(), 1u);
    // Only the reset word appears, since identification exchanges are not among ExchangeLines.
    EXPECT_EQ(ExchangeLines(), std::vector<std::string>{"?XF"});
    EXPECT_EQ(registers->Memory(), factory);
    EXPECT_EQ(speaker->txtVersion->text(), "1.106");
    EXPECT_EQ(speaker->focusWidget(), speaker->txtVersion);
    EXPECT_TRUE(speaker->isEnabled());
    EXPECT_FALSE(gCommPort->PortOpen());
}

// The carrier test on a shortened tick.
class SpeakerCarrierTest : public SpeakerTest {
  protected:
    void SetUp() override {
        SpeakerTest::SetUp();
        // Shortens the carrier tick so a full progress bar arrives quickly. TearDown puts it back
        // to 0 before the base teardown.
        ProgrammerWindow::SetCarrierTickForTests(5);
    }
    void TearDown() override {
        ProgrammerWindow::SetCarrierTickForTests(0);
        SpeakerTest::TearDown();
    }
    // Starts the carrier test at `value` with its timer held.
    void Start(int value) {
        speaker->updFrequencyAlignment->setValue(value);
        speaker->cmdFrequencyAlignment->click();
        ASSERT_EQ(speaker->cmdFrequencyAlignment->text(), "&Cancel");
        speaker->tmrProgress->stop();
    }
    void SelectAlert(int alert) {
        // Selects by the item's data, the alert number, rather than by its position.
        speaker->cmbAlertNumber->setCurrentIndex(speaker->cmbAlertNumber->findData(alert));
    }
};

TEST_F(SpeakerCarrierTest, AnEqualValueStartsTheCarrierStepsRestartTheBarAndTheFullBarEndsIt) {
    OpenWithSpeaker("1.106", {{"FO", "-A"}});
    // The stored "-A" is -10, the same as the value, so nothing is written. The exchange is "?FO",
    // "?FO" again, then "TT6".
    Start(-10);
    EXPECT_EQ(ExchangeLines(), (std::vector<std::string>{"?FO", "?FO", "TT6"}));
    EXPECT_EQ(speaker->txtFrequencyAlignment->text(), "-10");
    EXPECT_EQ(speaker->lblInfo->text(), "Testing Primary Tx, No Carrier...");
    EXPECT_EQ(registers->Cell(devsim::kCarrierCell), "1");
    EXPECT_FALSE(speaker->cmdClose->isEnabled());
    EXPECT_FALSE(speaker->cmdTx1Test->isEnabled());
    // Closing is refused while the carrier runs.
    EXPECT_FALSE(speaker->close());
    // Three clicks up: one "OC+" each, the bar back to 0 each time.
    for (int i = 1; i <= 3; ++i) {
        // The bar is set to 12 so each step can be seen resetting it to 0.
        speaker->prgProgress->setValue(12);
        sim->ClearTranscript();
        speaker->updFrequencyAlignment->stepBy(1);
        EXPECT_EQ(ExchangeLines(), std::vector<std::string>{"OC+"}) << i;
        EXPECT_EQ(speaker->prgProgress->value(), 0) << i;
    }
    // Three "OC+" steps move the offset from -10 to -7.
    EXPECT_EQ(registers->Cell("FO"), "-7");
    // Left alone, the full bar ends it.
    sim->ClearTranscript();
    speaker->tmrProgress->start();
    // Restarting the timer lets the bar fill. The test ends on its own when the button reads Align
    // again.
    ASSERT_TRUE(WaitFor([this] { return speaker->cmdFrequencyAlignment->text() == "&Align"; }));
    EXPECT_EQ(ExchangeLines(), std::vector<std::string>{"TT0"});
    EXPECT_EQ(registers->Cell(devsim::kCarrierCell), "0");
    EXPECT_TRUE(speaker->cmdClose->isEnabled());
    EXPECT_FALSE(speaker->prgProgress->isVisible());
    EXPECT_FALSE(gCommPort->PortOpen());
    // Outside a test a click sends nothing.
    sim->ClearTranscript();
    // With no carrier test running, a step sends no word.
    speaker->updFrequencyAlignment->stepBy(1);
    EXPECT_TRUE(ExchangeLines().empty());
}

TEST_F(SpeakerCarrierTest, AValueThatDiffersIsWrittenBeforeTheCarrierStarts) {
    OpenWithSpeaker("1.106", {{"FO", "+2"}});
    Start(5);
    // "+2" differs from 5, so "PFO+5" is written and re-read before "TT6" starts the carrier.
    EXPECT_EQ(ExchangeLines(), (std::vector<std::string>{"?FO", "PFO+5", "?FO", "TT6"}));
    EXPECT_EQ(registers->Cell("FO"), "+5");
    speaker->cmdFrequencyAlignment->click();
    EXPECT_EQ(registers->Cell(devsim::kCarrierCell), "0");
}

TEST_F(SpeakerCarrierTest, AnUnacknowledgedEndKeepsCancelAndClosingSendsTheEndOnce) {
    OpenWithSpeaker("1.106");
    Start(0);
    // Refusing "TT" leaves the end word unacknowledged.
    registers->Refuse("TT");
    QString failed;
    QTimer watch;
    watch.setInterval(1);
    // Polls the label every millisecond while the click runs, to catch the short-lived "- Failed."
    // text before it is replaced.
    QObject::connect(&watch, &QTimer::timeout, speaker, [&] {
        if (speaker->lblInfo->text().endsWith(" - Failed.")) failed = speaker->lblInfo->text();
    });
    watch.start();
    speaker->cmdFrequencyAlignment->click();
    watch.stop();
    EXPECT_EQ(failed, "Testing Primary Tx, No Carrier... - Failed.");
    // The failed end keeps the button on Cancel but enables Close again, and the carrier cell
    // stays at "1".
    EXPECT_EQ(speaker->cmdFrequencyAlignment->text(), "&Cancel");
    EXPECT_TRUE(speaker->cmdClose->isEnabled());
    EXPECT_FALSE(speaker->prgProgress->isVisible());
    EXPECT_EQ(registers->Cell(devsim::kCarrierCell), "1");
    // Closing ends the carrier, once.
    registers->Refuse("TT", false);
    sim->ClearTranscript();
    // Once "TT" is accepted again, closing sends "TT0" exactly once and closes the port.
    EXPECT_TRUE(speaker->close());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    speaker = nullptr;
    EXPECT_EQ(ExchangeLines(), std::vector<std::string>{"TT0"});
    EXPECT_EQ(registers->Cell(devsim::kCarrierCell), "0");
    EXPECT_FALSE(gCommPort->PortOpen());
}

TEST_F(SpeakerCarrierTest, TheProgramEndingDuringACarrierTestEndsItOnce) {
    OpenWithSpeaker("1.106");
    Start(0);
    sim->ClearTranscript();
    // Ending the program sends "TT0" once and returns the alignment button to Align with its timer
    // stopped.
    form->ExitProgram();
    EXPECT_EQ(ExchangeLines(), std::vector<std::string>{"TT0"});
    EXPECT_EQ(registers->Cell(devsim::kCarrierCell), "0");
    EXPECT_EQ(speaker->cmdFrequencyAlignment->text(), "&Align");
    EXPECT_FALSE(speaker->tmrProgress->isActive());
}

TEST_F(SpeakerCarrierTest, TestWordsOfTheToneTxAndSupervisionButtons) {
    OpenWithSpeaker("1.106");
    OptionListModel* wireless = speaker->models[kSpkWireless];
    // No configuration box enables the button here, so it is enabled directly.
    speaker->cmdTx1Test->setEnabled(true);
    struct Case {
        std::function<void()> act;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {[&] {
             // A row 6 value of "1200" sends "TT11", then "TT01" once the timed Cancel message
             // closes.
             wireless->SetValue(6, "1200");
             speaker->cmdTx1Test->click();
         },
         {"TT11", "TT01"}},
        {[&] {
             // With row 6 empty, the speaker is still identified but no test word is sent.
             wireless->SetValue(6, "");
             speaker->cmdTx1Test->click();
         },
         {}},
        {[&] {
             // The alert number appears in the test word: alert 5 gives "GT51211", while 11 and 12
             // give "GM" words.
             SelectAlert(5);
             speaker->cmdTest->click();
         },
         {"GT51211"}},
        {[&] {
             SelectAlert(12);
             speaker->cmdTest->click();
         },
         {"GM121211"}},
        {[&] {
             SelectAlert(11);
             speaker->cmdTest->click();
         },
         {"GM111211"}},
        {[&] { speaker->cmdSupervisionTest->click(); }, {"QS01"}},
    };
    for (const Case& c : cases) {
        sim->ClearTranscript();
        c.act();
        EXPECT_EQ(ExchangeLines(), c.lines);
        EXPECT_FALSE(gCommPort->PortOpen());
    }
    // The empty row still identifies the speaker first, then sends nothing.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Testing Primary Tx at 1200 bps...");
    EXPECT_EQ(messages[0].buttons, msg::kCancel);
    EXPECT_EQ(messages[0].timerInterval, 30000);
    EXPECT_EQ(registers->Cell(devsim::kTxTestCell), "");
    // The simulator's last accepted tone word is the one for alert 11, the last alert tested.
    EXPECT_EQ(sim->LastAccepted(devsim::Feature::Tone), "GM111211");
    EXPECT_EQ(speaker->focusWidget(), speaker->cmdSupervisionTest);
}

TEST_F(SpeakerCarrierTest, TheServiceViewShowsTestTxAndTheConfigurationControls) {
    Configure(0);
    ASSERT_NE(OpenSpeaker(), nullptr);
    // The wireless editor shows "&Test Tx" on its transmitter rows only; the
    // service view itself shows it.
    speaker->ShowFactorySettings();
    // The service view shows the test and configuration controls.
    EXPECT_TRUE(speaker->cmdTx1Test->isVisible());
    EXPECT_TRUE(speaker->chkProgramDeviceConfiguration->isVisible());
    EXPECT_TRUE(speaker->chkProgramDeviceConfiguration->isEnabled());
    EXPECT_TRUE(speaker->cmdClearDeviceConfiguration->isVisible());
    EXPECT_TRUE(speaker->cmdSupervisionTest->isVisible());
    EXPECT_EQ(speaker->fraDeviceConfiguration->title(), "     Device Configuration");
    // The serial boxes pad what is left in them.
    speaker->activateWindow();
    speaker->txtSerialNumber->setFocus();
    speaker->txtSerialNumber->setText("123");
    // The click takes focus from the serial box, which pads "123" with zeros to eight digits.
    speaker->chkSNAutoIncrement->click();
    EXPECT_EQ(speaker->txtSerialNumber->text(), "00000123");
    speaker->txtSNIncrement->setText("7");
    // Moving focus back to the serial box pads the increment "7" to two digits.
    speaker->txtSerialNumber->setFocus();
    EXPECT_EQ(speaker->txtSNIncrement->text(), "07");
}
