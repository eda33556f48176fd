// The corridor light's service view: the lens indicator test, the
// alignment with its carrier test, Test Tx, supervision and the reset.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "core/ShowMessage.h"
#include "devsim/devices/Lights.h"
#include "programmers/framework/shell/AlignmentUpDown.h"
#include "programmers/framework/shell/ProgrammerWindow.h"
#include "programmers/lights/CorridorFixture.h"
#include "programmers/lights/LightTables.h"
#include "serial/KX_SerialComm.h"
#include "serial/clsSerialCommAPI.h"

// Drives the corridor light's service controls against the simulated device and checks what each
// action exchanges, what the simulated registers then hold, which messages appear and which
// buttons stay enabled. The fixture sets the window's carrier tick to 5 in SetUp and back to 0 in
// TearDown. TestRow forces a fresh selection of one visual row, clears the transcript and the
// collected messages, then clicks that row's button. Start sets the alignment value, begins the
// carrier test and stops its progress timer so a test can act on the running test before it ends
// by itself. Every test opens a corridor with a firmware version, sometimes with preset register
// cells, then reads ExchangeLines and the registers.
class CorridorServiceTest : public CorridorTest {
  protected:
    void SetUp() override {
        CorridorTest::SetUp();
        // Applies to every test in this fixture; TearDown sets it back to 0 before the base
        // teardown, so other fixtures do not inherit the value.
        ProgrammerWindow::SetCarrierTickForTests(5);
    }
    void TearDown() override {
        ProgrammerWindow::SetCarrierTickForTests(0);
        CorridorTest::TearDown();
    }
    std::vector<std::string> TestRow(int row) {
        // Selecting another row first (row 2 when the target is 1, otherwise row 1) makes the next
        // Select a real change of selection rather than a reselection of the current row.
        Select(kLightVisual, row == 1 ? 2 : 1);
        Select(kLightVisual, row);
        // Both the transcript and the messages are emptied here, so the returned lines and any
        // message checked afterwards come only from this button click.
        sim->ClearTranscript();
        messages.clear();
        Editor(kLightVisual)->rowButton->click();
        return ExchangeLines();
    }
    // Starts the carrier test at `value` with its timer held.
    void Start(int value) {
        corridor->updFrequencyAlignment->setValue(value);
        sim->ClearTranscript();
        corridor->cmdFrequencyAlignment->click();
        // The button caption turning to "&Cancel" is what these tests treat as the sign that the
        // carrier test is running.
        ASSERT_EQ(corridor->cmdFrequencyAlignment->text(), "&Cancel");
        // With the timer stopped the progress count cannot reach its end, so the carrier test
        // stays open until a test clicks again or restarts the timer.
        corridor->tmrProgress->stop();
    }
};

TEST_F(CorridorServiceTest, EachVisualRowSendsItsLensWord) {
    OpenWithCorridor("1.041");
    OptionListModel* visual = Model(kLightVisual);
    visual->SetValue(1, "Amber (RGBW: 5-2-0-0)");
    visual->SetValue(3, "Red (RGBW: 5-0-0-0)");
    visual->SetValue(5, "9 - High");
    visual->SetValue(6, "Flash - Fast (2/Sec)");
    visual->SetValue(8, "Short Beep");
    visual->SetValue(10, "R: 5, G: 2, B: 0, W: 1");
    struct Case {
        int row;
        const char* word;  // null: nothing sent
    };
    // Rows 5, 6 and 8 send the same word as row 1, and row 3 sends its own word. Row 10 sends its
    // user colour "R: 5, G: 2, B: 0, W: 1" as RGBW5201. Rows 4 and 11 have no value and send
    // nothing.
    const Case cases[] = {{6, "VSE1319000101"}, {3, "VSE3359000101"}, {1, "VSE1319000101"},
                          {5, "VSE1319000101"}, {8, "VSE1319000101"}, {10, "RGBW5201"},
                          {11, nullptr},        {4, nullptr}};
    for (const Case& c : cases) {
        const std::vector<std::string> lines = TestRow(c.row);
        if (c.word) {
            EXPECT_EQ(lines, std::vector<std::string>{c.word}) << c.row;
            // The simulated light keeps the last test word it accepted in this cell, so the check
            // shows the word was taken and not only sent.
            EXPECT_EQ(registers->Cell(devsim::kLightLastTestCell), c.word);
        } else {
            EXPECT_TRUE(lines.empty()) << c.row;
        }
        EXPECT_TRUE(messages.empty()) << c.row;
        // The port is closed again after every row test, whether or not a word went out.
        EXPECT_FALSE(gCommPort->PortOpen());
    }
    // The timeout row's button is disabled.
    Select(kLightVisual, 7);
    EXPECT_FALSE(Editor(kLightVisual)->rowButton->isEnabled());
    // Pattern, intensity and buzzer empty: 1, 8 and 0; the rows need not
    // be checked.
    visual->SetValue(5, "");
    visual->SetValue(6, "");
    visual->SetValue(8, "");
    EXPECT_EQ(TestRow(3), std::vector<std::string>{"VSE3158000100"});
    // Row 3 gives a word even though it is not checked, so testing a lens does not require its row
    // to be checked.
    EXPECT_FALSE(Row(kLightVisual, 3).checked);
    // Not acknowledged: the communication message.
    registers->Refuse("VSE");
    TestRow(1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Communication cannot be established."));
    EXPECT_FALSE(gCommPort->PortOpen());
}

// Firmware "1.01" is below the corridor's accepted minimum of 1.02, so the test button yields one
// message and no lens word.
TEST_F(CorridorServiceTest, ALightTheWindowRefusesGetsNoTestWord) {
    OpenWithCorridor("1.01");
    Model(kLightVisual)->SetValue(1, "Amber (RGBW: 5-2-0-0)");
    const std::vector<std::string> lines = TestRow(1);
    // rfind with a start position of 0 returns 0 only when the line begins with "VSE", so this
    // checks that no line starts with it.
    for (const std::string& line : lines) EXPECT_NE(line.rfind("VSE", 0), 0u) << line;
    ASSERT_EQ(messages.size(), 1u);
}

TEST_F(CorridorServiceTest, TheWideAlignmentComesWithOneOhFourTwo) {
    struct Case {
        const char* firmware;
        int value;
        bool refused;
        const char* written;
    };
    // On 1.041 the allowed range is -9 to +9, so 10 is refused with the range message and nothing
    // is sent. On 1.042 the wider range allows 10 and -12, which are written as one character
    // each: +10 becomes "PFO+A" and -12 becomes "PFO-C".
    const Case cases[] = {{"1.041", 10, true, nullptr},
                          {"1.041", 9, false, "PFO+9"},
                          {"1.041", -9, false, "PFO-9"},
                          {"1.042", 10, false, "PFO+A"},
                          {"1.042", -12, false, "PFO-C"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.firmware) + " " + std::to_string(c.value));
        // Each case reopens the window so that the firmware version it reports governs the range.
        CloseCorridor();
        OpenWithCorridor(c.firmware);
        corridor->updFrequencyAlignment->setValue(c.value);
        corridor->cmdFrequencyAlignment->click();
        if (c.refused) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, "This device supports an alignment range of -9 to +9.");
            EXPECT_TRUE(ExchangeLines().empty());
            EXPECT_TRUE(corridor->cmdClose->isEnabled());
            continue;
        }
        corridor->tmrProgress->stop();
        // The expected order is a query, the write, a second query, and then TT6, after which the
        // carrier cell reads 1.
        EXPECT_EQ(ExchangeLines(), (std::vector<std::string>{"?FO", c.written, "?FO", "TT6"}));
        EXPECT_TRUE(registers->Refusals().empty());
        // A second click while the caption reads "&Cancel" ends the carrier test; the cell
        // dropping to "0" shows the light received the end.
        corridor->cmdFrequencyAlignment->click();  // end the carrier test
        EXPECT_EQ(registers->Cell(devsim::kCarrierCell), "0");
    }
}

TEST_F(CorridorServiceTest, AnEqualValueStartsTheCarrierStepsRestartItAndTheEndSendsTT0) {
    // The preset "-A" equals -10, so starting at -10 sends both queries but no PFO write.
    OpenWithCorridor("1.042", {{"FO", "-A"}});
    Start(-10);
    EXPECT_EQ(ExchangeLines(), (std::vector<std::string>{"?FO", "?FO", "TT6"}));
    EXPECT_EQ(corridor->txtFrequencyAlignment->text(), "-10");
    EXPECT_EQ(registers->Cell(devsim::kCarrierCell), "1");
    for (QPushButton* b : {corridor->cmdClose, corridor->cmdRead, corridor->cmdProgram,
                           corridor->cmdReset, corridor->cmdSupervisionTest, corridor->cmdTx1Test})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(corridor->cmdFrequencyAlignment->isEnabled());
    // close() returns false while the carrier test runs, so the window cannot be shut mid-test.
    EXPECT_FALSE(corridor->close());
    // One click up during the test: one "OC+", the count back to 0.
    corridor->prgProgress->setValue(25);
    sim->ClearTranscript();
    corridor->updFrequencyAlignment->stepBy(1);
    EXPECT_EQ(ExchangeLines(), std::vector<std::string>{"OC+"});
    EXPECT_EQ(corridor->prgProgress->value(), 0);
    EXPECT_EQ(registers->Cell("FO"), "-9");
    // Left alone, the full count ends it with "TT0".
    sim->ClearTranscript();
    // Restarting the held timer lets the count run to its end, which sends TT0, frees the buttons
    // and closes the port.
    corridor->tmrProgress->start();
    ASSERT_TRUE(WaitFor([this] { return corridor->cmdFrequencyAlignment->text() == "&Align"; }));
    EXPECT_EQ(ExchangeLines(), std::vector<std::string>{"TT0"});
    EXPECT_TRUE(corridor->cmdClose->isEnabled());
    EXPECT_FALSE(gCommPort->PortOpen());
    // Outside a test a click sends nothing.
    sim->ClearTranscript();
    // With no test running, the up-down control's step sends nothing.
    corridor->updFrequencyAlignment->stepBy(1);
    EXPECT_TRUE(ExchangeLines().empty());
}

// While the light is silent the end click fails: the caption stays "&Cancel", Close becomes usable
// again, the timer is stopped and the light keeps its carrier at 1. Once the light answers, a
// later click sends only TT0 and returns the caption to "&Align".
TEST_F(CorridorServiceTest, AnEndWhoseWakeFailsGivesTheButtonsBackAndCancelEndsItLater) {
    OpenWithCorridor("1.042");
    Start(0);
    sim->SetSilent(true);
    corridor->cmdFrequencyAlignment->click();
    EXPECT_EQ(corridor->cmdFrequencyAlignment->text(), "&Cancel");
    EXPECT_TRUE(corridor->cmdClose->isEnabled());
    EXPECT_FALSE(corridor->tmrProgress->isActive());
    EXPECT_EQ(registers->Cell(devsim::kCarrierCell), "1");
    sim->SetSilent(false);
    sim->ClearTranscript();
    messages.clear();
    corridor->cmdFrequencyAlignment->click();
    EXPECT_EQ(ExchangeLines(), std::vector<std::string>{"TT0"});
    EXPECT_EQ(corridor->cmdFrequencyAlignment->text(), "&Align");
    EXPECT_EQ(registers->Cell(devsim::kCarrierCell), "0");
}

TEST_F(CorridorServiceTest, ASilentFirstOrSecondQueryFreesTheWindowWithoutAWord) {
    OpenWithCorridor("1.042", {{"FO", "+3"}});
    corridor->updFrequencyAlignment->setValue(5);
    // Silence begins with the third line logged after this point, the second "?FO". The window
    // then gives back its controls and closes the port without sending TT6 or showing a message.
    registers->SilenceFromLine(static_cast<int>(registers->Lines().size()) + 3);
    corridor->cmdFrequencyAlignment->click();
    EXPECT_EQ(ExchangeLines(), (std::vector<std::string>{"?FO", "PFO+5", "?FO"}));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(corridor->cmdFrequencyAlignment->text(), "&Align");
    EXPECT_TRUE(corridor->cmdClose->isEnabled());
    EXPECT_TRUE(corridor->updFrequencyAlignment->isEnabled());
    EXPECT_FALSE(gCommPort->PortOpen());
    registers->SilenceFromLine(0);
    // With only "?FO" silenced, the first query gets no answer and nothing follows it.
    registers->Silence("?FO");
    sim->ClearTranscript();
    corridor->cmdFrequencyAlignment->click();
    EXPECT_EQ(ExchangeLines(), std::vector<std::string>{"?FO"});
    EXPECT_EQ(corridor->cmdFrequencyAlignment->text(), "&Align");
    EXPECT_TRUE(corridor->cmdClose->isEnabled());
    EXPECT_TRUE(corridor->updFrequencyAlignment->isEnabled());
    EXPECT_FALSE(corridor->tmrProgress->isActive());
    EXPECT_FALSE(gCommPort->PortOpen());
}

TEST_F(CorridorServiceTest, TestTxSupervisionAndReset) {
    OpenWithCorridor("1.042", {{"LB", "9"}});
    // Test Tx is enabled by hand here because the button starts disabled when Supervision is not
    // checked.
    corridor->cmdTx1Test->setEnabled(true);
    // Test Tx at 2400: "TT21", then "TT01" when the box closes.
    Model(kLightWireless)->SetValue(5, "2400");
    // The scripted Cancel closes the testing message box, and closing it is what sends "TT01"
    // after "TT21".
    Answer(msg::kResultCancel);
    corridor->cmdTx1Test->click();
    EXPECT_EQ(ExchangeLines(), (std::vector<std::string>{"TT21", "TT01"}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Testing Primary Tx at 2400 bps...");
    // An empty row: nothing, no message.
    Model(kLightWireless)->SetValue(5, "");
    sim->ClearTranscript();
    messages.clear();
    corridor->cmdTx1Test->click();
    EXPECT_TRUE(ExchangeLines().empty());
    EXPECT_TRUE(messages.empty());
    // Supervision: "QS01", the focus on the button.
    corridor->cmdSupervisionTest->click();
    EXPECT_EQ(ExchangeLines(), std::vector<std::string>{"QS01"});
    EXPECT_EQ(corridor->focusWidget(), corridor->cmdSupervisionTest);
    // Reset: No sends nothing and focuses the version box; Yes restores
    // the factory memory.
    sim->ClearTranscript();
    Answer(msg::kResultNo);
    corridor->cmdReset->click();
    EXPECT_TRUE(ExchangeLines().empty());
    EXPECT_EQ(corridor->focusWidget(), corridor->txtVersion);
    EXPECT_EQ(registers->Cell("LB"), "9");
    Answer(msg::kResultYes);
    corridor->cmdReset->click();
    // Yes restores factory memory, which the test sees as LB going from the preset 9 to 8.
    EXPECT_EQ(registers->Cell("LB"), "8");
    EXPECT_TRUE(corridor->isEnabled());
    EXPECT_FALSE(gCommPort->PortOpen());
}

TEST_F(CorridorServiceTest, AResetThatFindsNoLightSaysNothing) {
    OpenWithCorridor("1.042", {{"LB", "9"}});
    // The light goes away while the question is on the screen.
    SetMessageResponder([this](const MessageRequest& r) {
        messages.push_back(r);
        sim->SetSilent(true);
        sim->ClearTranscript();
        return MessageAnswer{msg::kResultYes, false};
    });
    corridor->cmdReset->click();
    // Brings back the scripted answers for any later message requests.
    UseScriptedAnswers();
    // Five wakes of two CRs, no message after the question, nothing reset.
    EXPECT_EQ(sim->TranscriptLines(), std::vector<std::string>(10, ""));
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(registers->Cell("LB"), "9");
    EXPECT_TRUE(corridor->isEnabled());
    EXPECT_FALSE(gCommPort->PortOpen());
}
