// The message board programming run and its checks against the simulator.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "core/ShowMessage.h"
#include "programmers/framework/jobs/ProgramRun.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/messageboard/BoardFixture.h"
#include "programmers/messageboard/MessageBoardProgrammer.h"
#include "programmers/messageboard/MessageBoardRows.h"
#include "serial/clsSerialCommAPI.h"

namespace {

// The words the board received from "!FS" on, queries left out unless asked.
std::vector<std::string> BoardWrites(const std::vector<std::string>& lines, bool queries = false) {
    std::vector<std::string> out;
    bool started = false;
    for (const std::string& line : lines) {
        // Once "!FS" is seen every later line counts, so everything before it is dropped. Empty
        // lines are always dropped, and so are lines starting with '?' unless queries is set. For
        // {"?V", "!FS", "?CE", "PS1", "!FD"} this gives {"!FS", "PS1", "!FD"}.
        started = started || line == "!FS";
        if (started && !line.empty() && (queries || line[0] != '?')) out.push_back(line);
    }
    return out;
}

std::string BoardWordStarting(const std::vector<std::string>& lines, const std::string& prefix) {
    // rfind from position 0 matches only at the start, so this returns the first line beginning
    // with the prefix. It returns an empty string when none does, which the tests use to show that
    // a word was not sent.
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0) return line;
    return std::string();
}

}  // namespace

// Sets rows through the board's models rather than the list widgets, and Program returns only the
// words written by one run.
class BoardProgramTest : public BoardTest {
  protected:
    void Open(const std::string& firmware = "1.52",
              const std::map<std::string, std::string>& cells = {}) {
        OpenWithBoard(firmware, cells);
    }
    void Tick(int list, std::initializer_list<int> rows) {
        for (int r : rows) board->models[static_cast<size_t>(list)]->SetChecked(r, true);
    }
    void Value(int list, int row, const QString& value) {
        board->models[static_cast<size_t>(list)]->SetValue(row, value);
    }
    std::vector<std::string> Program() {
        // Clearing first keeps an earlier run's exchange out of the returned words.
        sim->ClearTranscript();
        board->cmdProgram->click();
        return BoardWrites(ExchangeLines());
    }
};

TEST_F(BoardProgramTest, NothingCheckedWritesTheSerialNumberAndAdvancesIt) {
    Open();
    board->txtSerialNumber->setText("00001234");
    board->chkSNAutoIncrement->setChecked(true);
    board->txtSNIncrement->setText("05");
    // With no row or mask checked, the run still writes the serial number between "!FS" and "!FD".
    // It then advances the number by the increment, 00001234 + 05 = 00001239, and closes the port.
    EXPECT_EQ(Program(), (std::vector<std::string>{"!FS", "PS00001234", "!FD"}));
    EXPECT_EQ(board->lblInfo->text(), "Done !");
    EXPECT_EQ(board->prgProgress->maximum(), 2);
    EXPECT_EQ(board->txtSerialNumber->text(), "00001239");
    EXPECT_FALSE(gCommPort->PortOpen());
    // Nine digits are never reached.
    board->txtSerialNumber->setText("99999998");
    Program();
    // 99999998 + 5 = 100000003 has nine digits, so the box keeps its number.
    EXPECT_EQ(board->txtSerialNumber->text(), "99999998");
}

TEST_F(BoardProgramTest, WordsOfTheRowsAndMasks) {
    // The CE cell is seeded so that the LED block read back from the board can be merged with the
    // ticked LED rows.
    Open("1.52", {{"CE", "10050000500000010"}});
    board->txtSerialNumber->setText("00000042");
    board->chkProgramDeviceConfiguration->setChecked(true);
    board->fraDeviceConfiguration->SetMaskBits(DecodeMask("001F"));
    board->chkProgramDeviceOptions->setChecked(true);
    board->fraDeviceOptions->SetBits(DecodeMask("0043"));
    board->SetChannelFrequencyConfirmed(true);
    Tick(kBoardGeneral, {2, 3, 4});
    Value(kBoardGeneral, 2, "4 - High");
    Value(kBoardGeneral, 3, "On");
    Value(kBoardGeneral, 4, "123");
    Tick(kBoardLed, {12, 14, 8, 15});
    Value(kBoardLed, 12, "12 - HH:MM (24 Hours, Bold), WWW-MMM-DD-YYYY");
    Value(kBoardLed, 14, "4 Seconds");
    Value(kBoardLed, 8, "00030");
    Value(kBoardLed, 15, "Yes");
    Tick(kBoardWireless, {2, 3, 5});
    Value(kBoardWireless, 2, "512");
    Value(kBoardWireless, 3, QString(QChar(0xB1)) + " 1.5 kHz");
    Value(kBoardWireless, 5, "25.00 kHz");
    const std::vector<std::string> words = Program();
    EXPECT_EQ(board->lblInfo->text(), "Done !");
    // The words follow the form's order: serial, configuration mask, general rows, the LED block
    // as one PCE word with a trailing '*', buzzer, options mask, then wireless rows. The block
    // keeps the board's characters except where ticked rows write. Row 14 sets the first character
    // to A, row 12 sets the twelfth to C, and row 8 sets the last five to 00030.
    const std::vector<std::string> expected = {
        "!FS",   "PS00000042", "PCM001F", "PVT4", "PSM1", "PSS123", "PCEA0050000500C00030*",
        "PBUZ1", "PO0043",     "PFBR0",   "PFX3", "PFI2", "!FD"};
    std::vector<std::string> got;
    // Channel frequency words are taken out so the comparison covers only the rows and masks.
    for (const std::string& w : words)
        if (w.rfind("PFSF", 0) != 0) got.push_back(w);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(registers->Cell("CE"), "A0050000500C00030");
    EXPECT_EQ(registers->Cell("BUZ"), "1");
    // Only ticked rows are programmed; the others stay "N/P".
    for (int r : {8, 12, 14, 15}) EXPECT_EQ(BoardRow(kBoardLed, r).status, "Passed") << r;
    EXPECT_EQ(BoardRow(kBoardLed, 1).status, "N/P");
    EXPECT_EQ(BoardRow(kBoardLed, 10).status, "N/P");
    EXPECT_EQ(BoardRow(kBoardWireless, 6).status, "N/P");
    // "1200" goes out as 1.
    Value(kBoardWireless, 2, "1200");
    EXPECT_EQ(BoardWordStarting(Program(), "PFBR"), "PFBR1");
}

TEST_F(BoardProgramTest, TheDeviceClockAndTheCapcodes) {
    Open();
    Tick(kBoardGeneral, {1});
    const QDateTime before = QDateTime::currentDateTime();
    std::vector<std::string> words = Program();
    const std::string pt = BoardWordStarting(words, "PT");
    const std::string pd = BoardWordStarting(words, "PD");
    // PT is "PT" plus HHmmss and PD is "PD" plus MMddyy and one weekday digit, hence the lengths 8
    // and 9.
    ASSERT_EQ(pt.size(), 8u);
    ASSERT_EQ(pd.size(), 9u);
    const QTime sent = QTime::fromString(QString::fromStdString(pt.substr(2)), "HHmmss");
    EXPECT_LE(std::abs(sent.secsTo(before.time())), 5);
    EXPECT_EQ(pd.substr(2, 6), before.toString("MMddyy").toStdString());
    // Qt counts Monday 1 to Sunday 7, and % 7 + 1 turns that into Sunday 1 and Saturday 7, so
    // Wednesday (3) is sent as 4.
    EXPECT_EQ(pd.substr(8), std::to_string(before.date().dayOfWeek() % 7 + 1));
    EXPECT_EQ(BoardRow(kBoardGeneral, 1).status, "Passed");
    // "PT" refused: no "PD", the row failed.
    registers->Refuse("PT");
    words = Program();
    EXPECT_EQ(BoardWordStarting(words, "PD"), "");
    EXPECT_EQ(BoardRow(kBoardGeneral, 1).status, "Failed");
    // A refused capcode still advances with auto increment.
    board->models[kBoardGeneral]->SetChecked(1, false);
    registers->Refuse("PC");
    Tick(kBoardCapcodes, {2});
    Value(kBoardCapcodes, 2, "0001000");
    board->models[kBoardCapcodes]->SetAlertLevel(2, "3");
    board->models[kBoardCapcodes]->SetAutoIncrement(2, "Yes", "10");
    words = Program();
    EXPECT_EQ(BoardWordStarting(words, "PC2"), "PC20001000");
    EXPECT_EQ(BoardWordStarting(words, "PV"), "");
    // With auto increment by 10, 0001000 advances to 0001010 even though the board refused it. No
    // PV word follows the refused capcode.
    EXPECT_EQ(BoardRow(kBoardCapcodes, 2).value, "0001010");
    EXPECT_EQ(BoardRow(kBoardCapcodes, 2).status, "Failed");
    registers->Refuse("PC", false);
    words = Program();
    // Once PC is accepted, row 2 sends its alert level as PV2 then 3. OV keeps one digit per
    // capcode, so its second digit becomes 3.
    EXPECT_EQ(BoardWordStarting(words, "PV"), "PV23");
    EXPECT_EQ(registers->Cell("OV"), "03000000");
}

TEST_F(BoardProgramTest, TheStandbyMessageInItsThreeForms) {
    struct Case {
        const char* name;
        const char* boardLine;  // the board's "?DM" cell
        bool message;
        const char* text;
        bool mode;
        const char* modeText;
        const char* pdm;  // "" : none sent
        const char* status;
        const char* messageStatus;  // the text row's (the board keeps none in mode 0)
    };
    // Each case seeds the board's stored standby line, ticks the message, the mode or both, and
    // names the PDM word expected: a mode digit, a three-digit length and the text, as in
    // 1005HELLO. "Disabled" sends 0* with no text. An unticked row takes its part from the board's
    // line, so mode alone over 1005HELLO gives PDM3005HELLO and message alone over 2003ABC gives
    // PDM2002HI.
    const Case cases[] = {
        {"both", "0000", true, "HELLO", true, "6 x 7 Dots", "PDM1005HELLO", "Passed", "Passed"},
        {"both disabled", "1005HELLO", true, "HELLO", true, "Disabled", "PDM0*", "Passed",
         "No Mode"},
        {"both disabled, empty text", "1005HELLO", true, "", true, "Disabled", "PDM0*", "Passed",
         "Passed"},
        {"both, empty text", "0000", true, "", true, "6 x 7 Dots, Scrolling", "PDM2000", "Passed",
         "Passed"},
        {"mode alone", "1005HELLO", false, "", true, "6 x 7 Dots, Flashing", "PDM3005HELLO",
         "Passed", ""},
        {"message alone, board mode 0", "0000", true, "WELCOME", false, "", "PDM0*", "", "No Mode"},
        {"message alone", "2003ABC", true, "HI", false, "", "PDM2002HI", "", "Passed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open("1.52", {{"DM", c.boardLine}});
        if (c.message) {
            Tick(kBoardLed, {kBoardStandbyMessageRow});
            Value(kBoardLed, kBoardStandbyMessageRow, c.text);
        }
        if (c.mode) {
            Tick(kBoardLed, {kBoardStandbyModeRow});
            Value(kBoardLed, kBoardStandbyModeRow, c.modeText);
        }
        const std::vector<std::string> words = Program();
        // The block goes back unchanged before the message.
        const std::vector<std::string> all = BoardWrites(ExchangeLines(), true);
        // Queries are kept in this list so the order can be checked with iterator comparisons:
        // ?CE, then the block written back as read, then the PDM word.
        const auto ce = std::find(all.begin(), all.end(), "?CE");
        const auto pce = std::find(all.begin(), all.end(), "PCE10050000500000010*");
        const auto pdm = std::find(all.begin(), all.end(), c.pdm);
        ASSERT_NE(ce, all.end());
        ASSERT_NE(pce, all.end());
        ASSERT_NE(pdm, all.end());
        EXPECT_LT(ce, pce);
        EXPECT_LT(pce, pdm);
        EXPECT_EQ(board->lblInfo->text(), "Done !");
        if (c.message) {
            EXPECT_EQ(BoardRow(kBoardLed, kBoardStandbyMessageRow).status, c.messageStatus);
        }
        if (c.mode) {
            EXPECT_EQ(BoardRow(kBoardLed, kBoardStandbyModeRow).status, c.status);
        }
        // Closing the window, running the deferred deletes and clearing the devices destroy this
        // window and simulator now, so the next Open builds both afresh with the next case's DM
        // cell.
        board->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        board = nullptr;
        devices.clear();
    }
    EXPECT_EQ(StandbyModeParameter("0", "TEXT"), "0*");
    // Mode 1 with no text gives a zero length, 1000; mode 0 gives 0* whatever the text.
    EXPECT_EQ(StandbyModeParameter("1", ""), "1000");
}

TEST_F(BoardProgramTest, SilentBlockAndStandbyLineFailTheirRowsAndTheRunEnds) {
    // "?CE" silent: the checked block rows "Failed", the others "N/P".
    Open();
    registers->Silence("?CE");
    Tick(kBoardLed, {1, 4});
    Value(kBoardLed, 1, "Line 1: Message");
    Value(kBoardLed, 4, "1 - Low");
    std::vector<std::string> words = Program();
    // Without the block from ?CE no PCE is written. The ticked block rows fail, the unticked ones
    // stay "N/P", and the run still ends with "Done !".
    EXPECT_EQ(BoardWordStarting(words, "PCE"), "");
    EXPECT_EQ(BoardRow(kBoardLed, 1).status, "Failed");
    EXPECT_EQ(BoardRow(kBoardLed, 4).status, "Failed");
    EXPECT_EQ(BoardRow(kBoardLed, 2).status, "N/P");
    EXPECT_EQ(board->lblInfo->text(), "Done !");
    // "?DM" silent with the message alone: "Failed", no "PDM", "!FD".
    registers->Silence("?CE", false);
    registers->Silence("?DM");
    board->models[kBoardLed]->SetChecked(1, false);
    board->models[kBoardLed]->SetChecked(4, false);
    Tick(kBoardLed, {kBoardStandbyMessageRow});
    Value(kBoardLed, kBoardStandbyMessageRow, "HELLO");
    words = Program();
    EXPECT_EQ(BoardWordStarting(words, "PDM"), "");
    EXPECT_EQ(words.back(), "!FD");
    EXPECT_EQ(BoardRow(kBoardLed, kBoardStandbyMessageRow).status, "Failed");
    EXPECT_EQ(board->lblInfo->text(), "Done !");
    EXPECT_FALSE(gCommPort->PortOpen());
    // A leading line feed on "?CE" shifts nothing.
    registers->Silence("?DM", false);
    registers->LeadingCharacter("?CE", '\n');
    board->models[kBoardLed]->SetChecked(kBoardStandbyMessageRow, false);
    Tick(kBoardLed, {14});
    Value(kBoardLed, 14, "4 Seconds");
    words = Program();
    // Row 14 alone changes only the first character of the factory block, 1 to A, so the reply was
    // decoded from its real first character.
    EXPECT_EQ(BoardWordStarting(words, "PCE"), "PCEA0050000500000010*");
}

TEST_F(BoardProgramTest, ChecksRefuseUnsupportedOptionsAndTheBuzzerBelowItsFirmware) {
    Open("1.5");
    board->chkProgramDeviceOptions->setChecked(true);
    board->chkDeviceOptions[6]->setChecked(true);
    // Answering No stops the run before "!FS": nothing is written, and focus goes to the
    // unsupported box.
    Answer(msg::kResultNo);
    sim->ClearTranscript();
    board->cmdProgram->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "The following device options are not supported by the detected version (1.5). "
              "Continue ?\r\n03 - Add Julian Day to Clock Display (Clock ...");
    EXPECT_EQ(board->focusWidget(), board->chkDeviceOptions[6]);
    EXPECT_TRUE(BoardWrites(ExchangeLines()).empty());
    // Box 02's caption is kept whole: no blank from its 40th character.
    EXPECT_EQ(CutCaption(board->chkDeviceOptions[1]->text()),
              "02 - Enable Calendar Tone && Bell Schedule");
    board->chkDeviceOptions[6]->setChecked(false);
    board->chkProgramDeviceOptions->setChecked(false);
    // "Buzzer On" below 1.01 is refused; from 1.01 it goes out.
    for (const char* firmware : {"1.00", "1.01"}) {
        SCOPED_TRACE(firmware);
        // Each pass closes the window and drops the simulator so that the next Open comes up at
        // that pass's firmware.
        board->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        devices.clear();
        Open(firmware);
        Tick(kBoardLed, {kBoardBuzzerRow});
        Value(kBoardLed, kBoardBuzzerRow, "No");
        const std::vector<std::string> words = Program();
        // The message shows version 1.00 as "1" and 1.5 as "1.5", without trailing zeros. At 1.00
        // nothing is written and focus goes to the LED list.
        if (std::string(firmware) == "1.00") {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text,
                      "Option 15 - Buzzer On is not supported by the detected version (1)");
            EXPECT_TRUE(words.empty());
            EXPECT_EQ(board->focusWidget(), board->lvwLEDDisplayOptions);
        } else {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(BoardWordStarting(words, "PBUZ"), "PBUZ0");
            EXPECT_EQ(BoardRow(kBoardLed, kBoardBuzzerRow).status, "Passed");
        }
    }
}
