// Reading, programming and resetting a wired beacon light against the
// simulator: replies into rows, the query order, the written words and the
// failure paths.
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "core/ShowMessage.h"
#include "programmers/lights/WiredFixture.h"
#include "programmers/lights/WiredLightTables.h"
#include "serial/KX_SerialComm.h"
#include "serial/clsSerialCommAPI.h"

// Only the character at index 5 decides: "1" there shows "Yes". An empty or five-character reply
// has no such character and shows "No", and characters before it may be anything.
TEST(WiredLightWires, TheSoftwareReplyReadsItsSixthCharacter) {
    struct Case {
        const char* reply;
        const char* shown;
    };
    const Case cases[] = {{"000001", "Yes"}, {"111110", "No"},   {"", "No"},
                          {"00001", "No"},   {"0000011", "Yes"}, {"ABCDE1", "Yes"}};
    for (const Case& c : cases) EXPECT_EQ(SoftwareConfigurationFrom(c.reply), c.shown) << c.reply;
}

// Row 2 is checked and given a status before the read, to show that a read keeps check marks but
// empties statuses.
TEST_F(WiredTest, ReadFillsTheTenRowsInTheirOrder) {
    OpenWithWired({{"LC1", "5"},
                   {"LB", "3"},
                   {"LM", "0"},
                   {"LT", "00030"},
                   {"LS", "3"},
                   {"DLC7", "0350"},
                   {"DLC9", "9999"},
                   {"DS", "000001"}});
    Model()->SetChecked(2, true);
    Model()->SetStatus(2, "Passed");
    wired->cmdRead->click();
    // The streamed message text is evaluated only when the assertion fails, that is when a message
    // exists.
    ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
    const char* values[] = {"Red (RGBW: 5-0-0-0)",
                            "3",
                            "Off",
                            "00030",
                            "Repeat (1 Second)",
                            "R: 3, G: 3, B: 3, W: 3",
                            "R: 0, G: 3, B: 5, W: 0",
                            "R: 3, G: 3, B: 3, W: 3",
                            "R: 0, G: 0, B: 0, W: 0",
                            "Yes"};
    // Values follow list order. LC1 "5" shows as Red, LM "0" as "Off", and DLC7 "0350" is read
    // digit by digit as R 0, G 3, B 5, W 0. DLC6 and DLC8, not seeded, show the factory 3-3-3-3,
    // while a seeded "9999" shows as all zeros.
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(Row(r).value, values[r - 1]) << r;
    // The check marks stay; the statuses are emptied.
    EXPECT_TRUE(Row(2).checked);
    EXPECT_EQ(Row(2).status, "");
    EXPECT_EQ(wired->txtSerialNumber->text(), "00012345");
    EXPECT_EQ(wired->txtVersion->text(), "1.000");
    // The clear button counts the one row still checked.
    EXPECT_EQ(Editor()->clear->text(), "Clear Checked (1)");
    EXPECT_FALSE(gCommPort->PortOpen());
    EXPECT_TRUE(wired->isEnabled());
    // "?S" is the identification's and left out of the lines.
    EXPECT_EQ(ExchangeLines(),
              (std::vector<std::string>{"?LC1", "?LB", "?LM", "?LT", "?LS", "?DLC6", "?DLC7",
                                        "?DLC8", "?DLC9", "?DS"}));
}

// Each fault hits a different row. Silence on ?DS leaves the software row "No" rather than empty,
// and a refused ?LM leaves row 3 empty. A line feed before the ?LB reply is skipped, so "9" still
// shows, and row 1 keeps the factory color. None of these raises a message.
TEST_F(WiredTest, SilentOrRefusedRepliesLeaveRowsEmptyAndTheSoftwareRowNo) {
    OpenWithWired({{"DS", "000001"}, {"LB", "9"}});
    registers->Silence("?DS");
    registers->Refuse("?LM");
    registers->LeadingCharacter("?LB", '\n');
    wired->cmdRead->click();
    EXPECT_EQ(Row(10).value, "No");
    EXPECT_EQ(Row(3).value, "");
    EXPECT_EQ(Row(2).value, "9 - High");  // a leading LF is passed over
    EXPECT_EQ(Row(1).value, "Amber (RGBW: 5-2-0-0)");
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(gCommPort->PortOpen());
}

// With the whole device silent the read fails before touching rows, so the value, check and status
// set beforehand survive. The one message is compared on its first 36 characters, its opening
// sentence.
TEST_F(WiredTest, AReadThatFindsNoDeviceKeepsTheListAsItWas) {
    OpenWithWired();
    Model()->SetValue(1, "Red (RGBW: 5-0-0-0)");
    Model()->SetChecked(1, true);
    Model()->SetStatus(1, "Passed");
    sim->SetSilent(true);
    EXPECT_FALSE(wired->ReadDeviceSettings());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text.left(36), "Communication cannot be established.");
    EXPECT_EQ(Row(1).value, "Red (RGBW: 5-0-0-0)");
    EXPECT_TRUE(Row(1).checked);
    EXPECT_EQ(Row(1).status, "Passed");
    EXPECT_FALSE(gCommPort->PortOpen());
    EXPECT_TRUE(wired->isEnabled());
}

// Even with nothing checked, the run writes the serial number between "!FS" and "!FD" and marks
// every row "N/P".
TEST_F(WiredTest, ProgramWithNothingCheckedWritesTheSerialNumberOnly) {
    OpenWithWired();
    wired->txtSerialNumber->setText("00012345");
    wired->cmdProgram->click();
    EXPECT_EQ(ExchangeLines(), (std::vector<std::string>{"!FS", "PS00012345", "!FD"}));
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(Row(r).status, "N/P") << r;
    EXPECT_EQ(wired->lblInfo->text(), "Done !");
    EXPECT_FALSE(wired->prgProgress->isVisible());
    EXPECT_FALSE(gCommPort->PortOpen());
    EXPECT_TRUE(wired->isEnabled());
}

// Each checked value is turned into its write word: "9 - High" becomes PLB9, "00120" goes out as
// given, and "R: 5, G: 2, B: 0, W: 0" becomes PDLC75200. PLS is refused, so its word is sent twice
// and row 5 fails while the other checked rows pass.
TEST_F(WiredTest, ProgramWritesTheCheckedRowsByTheLightWriteTable) {
    OpenWithWired();
    const std::map<int, const char*> values = {{1, "Red (RGBW: 5-0-0-0)"},
                                               {2, "9 - High"},
                                               {3, "Flash - Strobe (5/Sec)"},
                                               {4, "00120"},
                                               {5, "Short Beep"},
                                               {7, "R: 5, G: 2, B: 0, W: 0"}};
    for (const auto& [row, value] : values) {
        Model()->SetValue(row, value);
        Model()->SetChecked(row, true);
    }
    registers->Refuse("PLS");
    wired->txtSerialNumber->setText("00012345");
    wired->cmdProgram->click();
    EXPECT_EQ(ExchangeLines(),
              (std::vector<std::string>{"!FS", "PS00012345", "PLC5", "PLB9", "PLM4", "PLT00120",
                                        "PLS1", "PLS1", "PDLC75200", "!FD"}));
    EXPECT_EQ(registers->Cell("LC1"), "5");
    EXPECT_EQ(registers->Cell("DLC7"), "5200");
    const char* statuses[] = {"Passed", "Passed", "Passed", "Passed", "Failed",
                              "N/P",    "Passed", "N/P",    "N/P",    "N/P"};
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(Row(r).status, statuses[r - 1]) << r;
    EXPECT_EQ(wired->lblInfo->text(), "Done !");
}

TEST_F(WiredTest, TheTimeoutIsWrittenInFiveDigitsAndATextThatIsNoNumberNotAtAll) {
    OpenWithWired({{"DS", "000001"}});
    wired->cmdRead->click();
    // The software row shows "Yes" in the shared text box; the empty timeout
    // row checked next takes that text.
    Model()->SetValue(4, "");
    // Row 10 loads "Yes" into the shared text box. Moving to the emptied row 4 and checking it
    // stores that text.
    Select(10);
    Select(4);
    Check(4, true);
    EXPECT_EQ(Row(4).value, "Yes");
    sim->ClearTranscript();
    // A non-numeric timeout sends no word at all, yet the row is marked Failed and the call still
    // returns true.
    EXPECT_TRUE(wired->ProgramDeviceSettings());
    EXPECT_EQ(ExchangeLines(), (std::vector<std::string>{"!FS", "PS00012345", "!FD"}));
    EXPECT_EQ(Row(4).status, "Failed");
    // A number is padded to five digits, so 45 goes out as PLT00045.
    Model()->SetValue(4, "45");
    sim->ClearTranscript();
    EXPECT_TRUE(wired->ProgramDeviceSettings());
    EXPECT_EQ(ExchangeLines(), (std::vector<std::string>{"!FS", "PS00012345", "PLT00045", "!FD"}));
    EXPECT_EQ(Row(4).status, "Passed");
    EXPECT_EQ(registers->Cell("LT"), "00045");
}

TEST_F(WiredTest, TheSerialNumberAdvancesAfterAGoodWriteOnlyWithinEightDigits) {
    struct Case {
        const char* serial;
        const char* increment;
        bool refused;
        const char* after;
    };
    // 00001234 plus 05 gives 00001239. A refused PS write keeps the number. 99999998 plus 05 would
    // need nine digits, so it stays.
    const Case cases[] = {{"00001234", "05", false, "00001239"},
                          {"00001234", "05", true, "00001234"},
                          {"99999998", "05", false, "99999998"}};
    OpenWithWired();
    for (const Case& c : cases) {
        wired->txtSerialNumber->setText(c.serial);
        wired->chkSNAutoIncrement->setChecked(true);
        wired->txtSNIncrement->setText(c.increment);
        // Refuse is called with each case's flag, so the second case's refusal does not carry into
        // the third.
        registers->Refuse("PS", c.refused);
        EXPECT_TRUE(wired->ProgramDeviceSettings()) << c.serial;
        EXPECT_EQ(wired->txtSerialNumber->text(), c.after) << c.serial << " " << c.refused;
    }
}

// A checked row with an empty value stops the run with one message before any word is sent. It
// also selects that row and enables its combo for input.
TEST_F(WiredTest, ACheckedEmptyRowStopsProgramBeforeAnyWord) {
    OpenWithWired();
    Model()->SetValue(1, "Red (RGBW: 5-0-0-0)");
    Model()->SetChecked(1, true);
    Model()->SetChecked(3, true);
    Model()->SetValue(3, "");
    Model()->SetStatus(2, "Passed");
    Model()->SetStatus(5, "Passed");
    wired->cmdProgram->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Please select applicable value.");
    EXPECT_TRUE(ExchangeLines().empty());
    EXPECT_EQ(Model()->Selected(), 3);
    EXPECT_TRUE(Editor()->combo->isEnabled());
    // The walk stopped at row 3: the unchecked row before it lost its
    // status, the one after kept it.
    EXPECT_EQ(Row(2).status, "");
    EXPECT_EQ(Row(5).status, "Passed");
}

// Silence from the fourth line leaves the PLB and PLM words unanswered, so row 1 passes and rows 2
// and 3 fail. The run still sends "!FD", closes the port and re-enables the window.
TEST_F(WiredTest, AProgrammingRunWhoseDeviceFallsSilentClosesTheBracketAndThePort) {
    OpenWithWired();
    for (int r : {1, 2, 3}) {
        Model()->SetValue(r, r == 1 ? "Red (RGBW: 5-0-0-0)" : r == 2 ? "8" : "On");
        Model()->SetChecked(r, true);
    }
    registers->SilenceFromLine(4);  // from "PLB" on
    wired->cmdProgram->click();
    EXPECT_EQ(Row(1).status, "Passed");
    EXPECT_EQ(Row(2).status, "Failed");
    EXPECT_EQ(Row(3).status, "Failed");
    const std::vector<std::string> lines = ExchangeLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "!FD");
    EXPECT_FALSE(gCommPort->PortOpen());
    EXPECT_TRUE(wired->isEnabled());
    EXPECT_FALSE(wired->prgProgress->isVisible());
}

// Answering No sends nothing, leaves the cell as seeded and puts focus on the version box.
TEST_F(WiredTest, ResetAsksAndNoSendsNothing) {
    OpenWithWired({{"LC1", "5"}});
    Answer(msg::kResultNo);
    wired->cmdReset->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Resetting the LQT3433 will change important device settings and may render it "
              "useless.\r\nAre you sure you want to reset the LQT3433 to the factory defaults?");
    EXPECT_TRUE(ExchangeLines().empty());
    EXPECT_EQ(wired->focusWidget(), wired->txtVersion);
    EXPECT_EQ(registers->Cell("LC1"), "5");
}

// Answering Yes sends only ?XR, after which the cells hold factory values again: LC1 back to 1 and
// DLC6 to 3333. A 1 ms timer samples the enabled state during the blocking click, and no sample
// may be true.
TEST_F(WiredTest, ResetYesRestoresTheFactoryMemoryWithTheWindowHeldThroughout) {
    OpenWithWired({{"LC1", "5"}, {"DLC6", "0000"}});
    Answer(msg::kResultYes);
    // Sampled while "?XR" waits for its reply, after the identification.
    std::vector<bool> enabled;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] { enabled.push_back(wired->isEnabled()); });
    sampler.start(1);
    wired->cmdReset->click();
    sampler.stop();
    EXPECT_EQ(ExchangeLines(), std::vector<std::string>{"?XR"});
    EXPECT_EQ(registers->Cell("LC1"), "1");
    EXPECT_EQ(registers->Cell("DLC6"), "3333");
    EXPECT_TRUE(std::find(enabled.begin(), enabled.end(), true) == enabled.end());
    EXPECT_TRUE(wired->isEnabled());
    EXPECT_EQ(wired->focusWidget(), wired->txtVersion);
    EXPECT_FALSE(gCommPort->PortOpen());
}
