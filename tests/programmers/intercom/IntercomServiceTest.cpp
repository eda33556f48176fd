// The intercom station's service view: tone, transmitter and supervision
// tests, the alignment with its carrier test, and the reset.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "core/ShowMessage.h"
#include "devsim/devices/Intercom.h"
#include "programmers/framework/shell/AlignmentUpDown.h"
#include "programmers/framework/shell/ProgrammerWindow.h"
#include "programmers/intercom/IntercomFixture.h"

class IntercomServiceTest : public IntercomTest {
  protected:
    // SetCarrierTickForTests is a static on ProgrammerWindow, so a tick set by one test would
    // outlive it; putting it back to 0 before the base teardown keeps later tests from starting
    // with it.
    void TearDown() override {
        ProgrammerWindow::SetCarrierTickForTests(0);
        IntercomTest::TearDown();
    }
    // findData returns -1 when no item carries that alert number, and setCurrentIndex(-1) leaves
    // the combo with no selection, so the assertion catches an alert the combo does not list.
    void SelectAlert(int alert) {
        QComboBox* alerts = intercom->cmbAlertNumber;
        alerts->setCurrentIndex(alerts->findData(alert));
        ASSERT_GE(alerts->currentIndex(), 0) << alert;
    }
    // The alignment lines the station received.
    std::vector<std::string> AlignmentLines() const {
        std::vector<std::string> out;
        // rfind(prefix, 0) searches only from position 0, so it is a starts-with test; every other
        // exchanged line is dropped, so comparisons see only queries, writes, carrier words and
        // steps.
        for (const std::string& line : ExchangeLines())
            if (line == "?FO" || line.rfind("PFO", 0) == 0 || line.rfind("TT", 0) == 0 ||
                line.rfind("OC", 0) == 0)
                out.push_back(line);
        return out;
    }
};

TEST_F(IntercomServiceTest, TestToneAndSupervisionSendTheirWords) {
    OpenWithIntercom("1.04");
    // Each alert number is paired with the one exact word its Test click must send, compared
    // whole.
    const std::pair<int, const char*> tones[] = {
        {8, "GT81211"}, {11, "GM111211"}, {12, "GM121211"}};
    for (const auto& [alert, word] : tones) {
        // Cleared on each pass so the comparison below sees only the line sent for this alert.
        sim->ClearTranscript();
        SelectAlert(alert);
        intercom->cmdTest->click();
        EXPECT_EQ(ExchangeLines(), std::vector<std::string>{word});
        EXPECT_TRUE(intercom->cmdTest->isEnabled());
    }
    sim->ClearTranscript();
    intercom->cmdSupervisionTest->click();
    EXPECT_EQ(ExchangeLines(), std::vector<std::string>{"QS01"});
    EXPECT_TRUE(messages.empty());
}

TEST_F(IntercomServiceTest, TestTxRunsFromTheTxBaudRateRow) {
    OpenWithIntercom("1.04");
    // Row 8 of the wireless list supplies the rate, which appears in the message as "2400 bps".
    Model(kIcmWireless)->SetValue(8, "2400");
    // The queued Cancel answers that message, after which the exchange holds exactly TT21 then
    // TT01 and the station's Tx test cell is left empty.
    Answer(msg::kResultCancel);
    intercom->cmdTx1Test->click();
    EXPECT_EQ(ExchangeLines(), (std::vector<std::string>{"TT21", "TT01"}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Testing Primary Tx at 2400 bps...");
    EXPECT_EQ(registers->Cell(devsim::kIntercomTxTestCell), "");
}

TEST_F(IntercomServiceTest, AlignmentQueriesTwiceWritesOnlyAChangeAndStartsTheCarrier) {
    // The station starts with FO at +3, the same value the spin box is given below.
    OpenWithIntercom("1.04", {{"FO", "+3"}});
    ProgrammerWindow::SetCarrierTickForTests(3600000);
    // Equal to the station: "?FO", "?FO", "TT6", no "PFO".
    intercom->updFrequencyAlignment->setValue(3);
    intercom->cmdFrequencyAlignment->click();
    EXPECT_EQ(AlignmentLines(), (std::vector<std::string>{"?FO", "?FO", "TT6"}));
    // The same button turns into Cancel while the carrier runs, so its next click ends the test.
    EXPECT_EQ(intercom->cmdFrequencyAlignment->text(), "&Cancel");
    EXPECT_EQ(registers->Cell(devsim::kIntercomCarrierCell), "1");
    // During the test the commands are out of reach, Help and Cancel are not.
    for (QPushButton* b :
         {intercom->cmdClose, intercom->cmdRead, intercom->cmdProgram, intercom->cmdReset,
          intercom->cmdTest, intercom->cmdSupervisionTest, intercom->cmdTx1Test,
          intercom->cmdCustomAlerts, intercom->cmdToneSchedule})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(intercom->cmdHelp->isEnabled());
    EXPECT_TRUE(intercom->cmdFrequencyAlignment->isEnabled());
    // close() returns false, so the window refuses to close while the test is running.
    EXPECT_FALSE(intercom->close());
    // Cancel ends it with "TT0".
    sim->ClearTranscript();
    intercom->cmdFrequencyAlignment->click();
    EXPECT_EQ(AlignmentLines(), std::vector<std::string>{"TT0"});
    EXPECT_EQ(registers->Cell(devsim::kIntercomCarrierCell), "0");
    EXPECT_EQ(intercom->cmdFrequencyAlignment->text(), "&Align");
    EXPECT_TRUE(intercom->cmdClose->isEnabled());
}

TEST_F(IntercomServiceTest, TheWideRangeComesWithOneOhSixEight) {
    struct Case {
        const char* firmware;
        int value;
        bool refused;
        const char* written;
    };
    // At 1.060, 10 is refused and -9 accepted; at 1.068, -31 and 12 are written, with a magnitude
    // above 9 as a single letter, 12 as C and 31 as V.
    const Case cases[] = {{"1.060", 10, true, nullptr},
                          {"1.060", -9, false, "PFO-9"},
                          {"1.068", -31, false, "PFO-V"},
                          {"1.068", 12, false, "PFO+C"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.firmware) + " " + std::to_string(c.value));
        OpenWithIntercom(c.firmware);
        ProgrammerWindow::SetCarrierTickForTests(3600000);
        intercom->updFrequencyAlignment->setValue(c.value);
        intercom->cmdFrequencyAlignment->click();
        if (c.refused) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, "This device supports an alignment range of -9 to +9.");
            EXPECT_TRUE(AlignmentLines().empty());
        } else {
            const std::vector<std::string> lines = AlignmentLines();
            ASSERT_GE(lines.size(), 2u);
            // lines[0] is the first ?FO, so the write follows at index 1 whenever the station's FO
            // differs from the spin value.
            EXPECT_EQ(lines[1], c.written);
            EXPECT_TRUE(registers->Refusals().empty());
            // The carrier test must end first, since the window refuses to close while it runs.
            intercom->cmdFrequencyAlignment->click();  // end the carrier test
        }
        intercom->close();
        // Deferred deletes are flushed and the fixture's device and window pointers dropped, so
        // the next case opens a fresh window on new firmware.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        devices.clear();
        intercom = nullptr;
    }
}

TEST_F(IntercomServiceTest, ASilentSecondQueryShowsTheCommunicationMessage) {
    OpenWithIntercom("1.04", {{"FO", "+3"}});
    intercom->updFrequencyAlignment->setValue(5);
    // The station is silenced from a point three lines past what it has exchanged; the expected
    // lines show the first query and the write answered and the second ?FO unanswered.
    registers->SilenceFromLine(static_cast<int>(registers->Lines().size()) + 3);
    intercom->cmdFrequencyAlignment->click();
    EXPECT_EQ(AlignmentLines(), (std::vector<std::string>{"?FO", "PFO+5", "?FO"}));
    ASSERT_EQ(messages.size(), 1u);
    // After the failed query the window is freed as after a finished test: Align again, Close and
    // the spin box enabled.
    EXPECT_EQ(intercom->cmdFrequencyAlignment->text(), "&Align");
    EXPECT_TRUE(intercom->cmdClose->isEnabled());
    EXPECT_TRUE(intercom->updFrequencyAlignment->isEnabled());
}

TEST_F(IntercomServiceTest, ResetAsksAndRestoresTheFactoryMemory) {
    OpenWithIntercom("1.04", {{"ISN05", "Lobby"}});
    // Answering No sends nothing and the stored name survives; only the Yes answer below clears
    // ISN05.
    Answer(msg::kResultNo);
    intercom->cmdReset->click();
    EXPECT_TRUE(ExchangeLines().empty());
    EXPECT_EQ(registers->Cell("ISN05"), "Lobby");
    Answer(msg::kResultYes);
    intercom->cmdReset->click();
    EXPECT_EQ(registers->Cell("ISN05"), "");
    EXPECT_TRUE(intercom->isEnabled());
}

TEST_F(IntercomServiceTest, AnEmptyTxBaudRateRowSendsNothing) {
    OpenWithIntercom("1.04");
    intercom->cmdTx1Test->click();
    // No row 8 value means no Tx test word of any kind may appear, and no message is shown either.
    for (const std::string& line : ExchangeLines()) EXPECT_NE(line.rfind("TT", 0), 0u) << line;
    EXPECT_TRUE(messages.empty());
}

TEST_F(IntercomServiceTest, StepsDuringTheTestMoveTheStationAndEveryEndSendsTheCarrierOff) {
    // Below 1.068, a value stepped to 10 during the test: Cancel still ends it.
    OpenWithIntercom("1.060", {{"FO", "+9"}});
    ProgrammerWindow::SetCarrierTickForTests(3600000);
    intercom->updFrequencyAlignment->setValue(9);
    intercom->cmdFrequencyAlignment->click();
    ASSERT_EQ(intercom->cmdFrequencyAlignment->text(), "&Cancel");
    sim->ClearTranscript();
    // The start value is set by hand and StepTxAlignment is called directly instead of waiting for
    // the timer; moving from 9 to 10 is one step up.
    intercom->mAlignmentStartValue = 9;
    intercom->updFrequencyAlignment->setValue(10);
    intercom->StepTxAlignment();
    // The step sends one "OC+" and moves the station's FO from +9 to +A, with no range refusal
    // although 1.060 refuses 10 as a starting value.
    EXPECT_EQ(AlignmentLines(), std::vector<std::string>{"OC+"});
    EXPECT_EQ(registers->Cell("FO"), "+A");
    intercom->cmdFrequencyAlignment->click();
    EXPECT_EQ(AlignmentLines(), (std::vector<std::string>{"OC+", "TT0"}));
    EXPECT_EQ(registers->Cell(devsim::kIntercomCarrierCell), "0");
    EXPECT_EQ(intercom->cmdFrequencyAlignment->text(), "&Align");
    EXPECT_TRUE(messages.empty());
}

TEST_F(IntercomServiceTest, ASilentFirstQueryFreesTheWindow) {
    OpenWithIntercom("1.04");
    // Only the first query goes unanswered, so nothing follows it.
    registers->Silence("?FO");
    intercom->updFrequencyAlignment->setValue(4);
    intercom->cmdFrequencyAlignment->click();
    EXPECT_EQ(AlignmentLines(), std::vector<std::string>{"?FO"});
    EXPECT_EQ(intercom->cmdFrequencyAlignment->text(), "&Align");
    EXPECT_TRUE(intercom->updFrequencyAlignment->isEnabled());
    EXPECT_TRUE(intercom->cmdClose->isEnabled());
    // The progress bar is hidden and its timer stopped, as at the end of a normal test.
    EXPECT_FALSE(intercom->prgProgress->isVisible());
    EXPECT_FALSE(intercom->tmrProgress->isActive());
}
