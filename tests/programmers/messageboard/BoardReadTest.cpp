// The message board read against the simulator: replies into rows, the
// query order, the gates and the failure paths.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/ShowMessage.h"
#include "data/ChannelTable.h"
#include "programmers/framework/jobs/BlockLayout.h"
#include "programmers/messageboard/BoardFixture.h"
#include "programmers/messageboard/MessageBoardReader.h"
#include "programmers/messageboard/MessageBoardRows.h"
#include "serial/KX_SerialComm.h"
#include "serial/clsSerialCommAPI.h"

namespace {

bool BoardSent(const std::vector<std::string>& lines, const std::string& word) {
    // A line must equal the word exactly; a line that only starts with it does not count.
    return std::find(lines.begin(), lines.end(), word) != lines.end();
}

// One reply per query key, enough to fill every list. Capcodes 2 to 7 and channels other than 3
// keep the simulator's factory cells, so capcode 2 reads 0000000.
const std::map<std::string, std::string> kBoardRich = {{"CM", "000E"},
                                                       {"O", "0041"},
                                                       {"S", "00001234"},
                                                       {"FO", "-7"},
                                                       {"D", "1211253"},
                                                       {"T", "150405"},
                                                       {"VT", "4"},
                                                       {"SM", "1"},
                                                       {"SS", "042"},
                                                       {"OV", "30000000"},
                                                       {"C1", "1234567"},
                                                       {"C8", "2097151"},
                                                       {"CE", "A1050310902C00030"},
                                                       {"BUZ", "1"},
                                                       {"DM", "1005HELLO"},
                                                       {"FSF3", "4601250"},
                                                       {"FRS", "3"},
                                                       {"FBR", "0"},
                                                       {"FX", "3"},
                                                       {"Q", "7"},
                                                       {"FI", "2"},
                                                       {"FS1", "085"}};

}  // namespace

TEST_F(BoardTest, ReadFillsEveryListFromTheReplies) {
    OpenWithBoard("1.52", kBoardRich);
    board->cmdRead->click();
    ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
    EXPECT_EQ(board->txtVersion->text(), "1.520");
    // The identification's own serial number answers "?S".
    EXPECT_EQ(board->txtSerialNumber->text(), "00012345");
    // FO -7 is padded to two digits as -07, in a box that stays hidden.
    EXPECT_EQ(board->txtFrequencyAlignment->text(), "-07");
    EXPECT_FALSE(board->txtFrequencyAlignment->isVisible());
    struct Case {
        int list;
        int row;
        const char* value;
    };
    // D 1211253 gives the date 12/11/25 and T 150405 gives 03:04:05 PM. SS 042 keeps its leading
    // zero.
    const Case cases[] = {
        {kBoardGeneral, 1, "Thursday, 12/11/25 03:04:05 PM"},
        {kBoardGeneral, 2, "4 - High"},
        {kBoardGeneral, 3, "On"},
        {kBoardGeneral, 4, "042"},
        {kBoardCapcodes, 1, "1234567"},
        {kBoardCapcodes, 2, "0000000"},
        {kBoardCapcodes, 8, "2097151"},
        // "A1050310902C00030": position 3 is not read.
        {kBoardLed, 1, "Line 1: Clock, Line 2: Message"},
        {kBoardLed, 2, "6 x 8 Dots"},
        {kBoardLed, 3, "1 - Center"},
        {kBoardLed, 4, "5 - Medium"},
        {kBoardLed, 5, "9 - High"},
        {kBoardLed, 6, "None"},
        {kBoardLed, 7, "2"},
        {kBoardLed, 8, "00030"},
        {kBoardLed, 9, "Off"},
        {kBoardLed, 10, "HELLO"},
        {kBoardLed, 11, "6 x 7 Dots"},
        {kBoardLed, 12, "12 - HH:MM (24 Hours, Bold), WWW-MMM-DD-YYYY"},
        {kBoardLed, 13, "Pixel Row 1"},
        {kBoardLed, 14, "4 Seconds"},
        {kBoardLed, 15, "Yes"},
        {kBoardWireless, 1, "3"},
        {kBoardWireless, 2, "512"},
        {kBoardWireless, 3, "\xC2\xB1 1.5 kHz"},
        {kBoardWireless, 4, "7"},
        {kBoardWireless, 5, "25.00 kHz"},
        {kBoardWireless, 6, "-85"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoardRow(c.list, c.row).value, QString::fromUtf8(c.value))
            << c.list << " " << c.row;
    // OV 30000000 holds one digit per capcode: 3 for capcode 1, and 0, shown as the default, for
    // capcode 8.
    EXPECT_EQ(BoardRow(kBoardCapcodes, 1).alertLevel, "3");
    EXPECT_EQ(BoardRow(kBoardCapcodes, 8).alertLevel, "0 - Default");
    // FSF3 4601250 lands in the third channel, index 2, as 460.1250 with four decimals, and the
    // read marks the channel frequency confirmed.
    EXPECT_EQ(gChannelTable[2].Frequency.Trimmed(), "460.1250");
    EXPECT_TRUE(board->ChannelFrequencyConfirmed());
    // "000E": "Medium", "PA Speaker" and "Tone & Bell Schedule"; "0041":
    // options 01 and 03.
    EXPECT_EQ(board->cmbDisplayConfiguration->currentText(), "Medium");
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(board->chkDeviceConfiguration[static_cast<size_t>(i)]->isChecked(), i < 2) << i;
    // 0x0041 has bits 0 and 6 set, matching option boxes 0 and 6.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(board->chkDeviceOptions[static_cast<size_t>(i)]->isChecked(), i == 0 || i == 6)
            << i;
    EXPECT_FALSE(gCommPort->PortOpen());
    EXPECT_FALSE(board->mReadingDevice);
    EXPECT_TRUE(board->isEnabled());
    // The query order, steps A to I.
    std::vector<std::string> words;
    // Queries are collected in send order, leaving out ?D and ?T. All nine FSF queries go out even
    // though the cells give only FSF3.
    for (const std::string& line : ExchangeLines())
        if (line.rfind("?", 0) == 0 && line != "?D" && line != "?T") words.push_back(line);
    const std::vector<std::string> expected = {
        "?CM",   "?O",    "?FO",   "?VT",   "?SM",   "?SS",   "?OV",   "?C1",   "?C2",
        "?C3",   "?C4",   "?C5",   "?C6",   "?C7",   "?C8",   "?CE",   "?BUZ",  "?DM",
        "?FSF1", "?FSF2", "?FSF3", "?FSF4", "?FSF5", "?FSF6", "?FSF7", "?FSF8", "?FSF9",
        "?FRS",  "?FBR",  "?FX",   "?Q",    "?FI",   "?FS1"};
    EXPECT_EQ(words, expected);
}

TEST_F(BoardTest, ReadKeepsTheCheckMarksAndShowsTheEditors) {
    OpenWithBoard("1.00", kBoardRich);
    // The user's tick is set before the read so the test can show that reading replaces row 14's
    // value but keeps the tick, and that the list's editor takes the new value and is enabled.
    CheckRow(kBoardLed, 14, true);
    board->cmdRead->click();
    EXPECT_TRUE(BoardRow(kBoardLed, 14).checked);
    EXPECT_EQ(BoardRow(kBoardLed, 14).value, "4 Seconds");
    EXPECT_EQ(BoardEditor(kBoardLed)->combo->currentText(), "4 Seconds");
    EXPECT_TRUE(BoardEditor(kBoardLed)->combo->isEnabled());
}

TEST(BoardBlockTest, ClockTimeAndStandbyLines) {
    OptionListModel led(MessageBoardOptionList(kBoardLed));
    // A leading character is cut by the query; the value's positions count.
    DecodeBlock(BoardLedDisplayBlock(), "A10x0310902C00030", &led);
    EXPECT_EQ(led.Row(14).value, "4 Seconds");
    EXPECT_EQ(led.Row(12).value.left(5), "12 - ");
    EXPECT_EQ(led.Row(4).value, "");  // "x" is no digit
    struct Case {
        const char* raw;
        const char* mode;
        const char* text;
    };
    // A standby reply is a mode digit, a three-digit length and the text, followed by '*' and a
    // carriage return. The mode goes to row 11 and the text to row 10. An unreadable or empty
    // reply leaves both rows empty.
    for (const Case& c :
         {Case{"1005HELLO*\r", "6 x 7 Dots", "HELLO"},
          Case{"2007  SPACED*\r", "6 x 7 Dots, Scrolling", "SPACED"},
          Case{"0000*\r", "Disabled", ""}, Case{"?99\r", "", ""}, Case{"", "", ""}}) {
        OptionListModel rows(MessageBoardOptionList(kBoardLed));
        ShowStandbyMessage(&rows, c.raw);
        EXPECT_EQ(rows.Row(11).value, c.mode) << c.raw;
        EXPECT_EQ(rows.Row(10).value, c.text) << c.raw;
    }
}

TEST_F(BoardTest, SilentRepliesLeaveTheirRowsAndTheReadGoesOn) {
    struct Case {
        const char* name;
        const char* word;
        bool refuse;
    };
    for (const Case& c : {Case{"?CE silent", "?CE", false}, Case{"?VT silent", "?VT", false},
                          Case{"?DM refused", "?DM", true}, Case{"?BUZ silent", "?BUZ", false},
                          Case{"leading LF on ?CE", "", false}}) {
        SCOPED_TRACE(c.name);
        OpenWithBoard("1.00", kBoardRich);
        if (*c.word && c.refuse) registers->Refuse(c.word);
        if (*c.word && !c.refuse) registers->Silence(c.word);
        // The case with no word leaves every query answered but puts a line feed before the ?CE
        // reply.
        if (!*c.word) registers->LeadingCharacter("?CE", '\n');
        // Row 1 is filled first so the ?CE silent case shows that an unanswered block empties
        // every LED row, the old value included.
        board->models[kBoardLed]->SetValue(1, "old");
        board->cmdRead->click();
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(board->lblInfo->text(), "");
        const std::vector<std::string> lines = ExchangeLines();
        const std::string name = c.name;
        // A silent ?CE also skips ?BUZ and ?DM, while the channel and later wireless queries still
        // go out in every case.
        EXPECT_EQ(BoardSent(lines, "?BUZ"), name != "?CE silent");
        EXPECT_EQ(BoardSent(lines, "?DM"), name != "?CE silent");
        EXPECT_TRUE(BoardSent(lines, "?FSF9"));
        EXPECT_TRUE(BoardSent(lines, "?FS1"));
        // Only a silent ?VT empties general row 2; row 3 comes from its own reply in every case.
        EXPECT_EQ(BoardRow(kBoardGeneral, 2).value, name == "?VT silent" ? "" : "4 - High");
        EXPECT_EQ(BoardRow(kBoardGeneral, 3).value, "On");
        if (name == "?CE silent")
            for (int r = 1; r <= 15; ++r) EXPECT_EQ(BoardRow(kBoardLed, r).value, "") << r;
        else
            EXPECT_EQ(BoardRow(kBoardLed, 14).value, "4 Seconds");
        if (name == "?DM refused") {
            EXPECT_EQ(BoardRow(kBoardLed, 10).value, "");
            EXPECT_EQ(BoardRow(kBoardLed, 11).value, "");
        }
        if (name == "?BUZ silent") {
            // With ?BUZ silent, row 15 shows No, where the BUZ cell 1 would give Yes.
            EXPECT_EQ(BoardRow(kBoardLed, 15).value, "No");
        }
        EXPECT_EQ(board->cmbDisplayConfiguration->currentText(), "Medium");
        EXPECT_FALSE(gCommPort->PortOpen());
        board->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        board = nullptr;
        devices.clear();
    }
}

TEST_F(BoardTest, AnAlertLevelFailureAsksAndNoLeavesTheCapcodesEmpty) {
    for (int answer : {msg::kResultYes, msg::kResultNo}) {
        SCOPED_TRACE(answer);
        OpenWithBoard("1.00", kBoardRich);
        registers->Silence("?OV");
        // Silencing ?OV fails the alert level read and raises the connection question. Yes goes on
        // to read the capcodes, with capcode 1's alert level at the default. No skips ?C1 and
        // leaves the capcodes empty. The LED block is queried either way.
        Answer(answer, false);
        board->cmdRead->click();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].text.startsWith("Connection to LQT805x cannot be established."));
        EXPECT_EQ(BoardSent(ExchangeLines(), "?C1"), answer == msg::kResultYes);
        EXPECT_EQ(BoardRow(kBoardCapcodes, 1).value, answer == msg::kResultYes ? "1234567" : "");
        EXPECT_EQ(BoardRow(kBoardCapcodes, 1).alertLevel,
                  answer == msg::kResultYes ? "0 - Default" : "");
        EXPECT_TRUE(BoardSent(ExchangeLines(), "?CE"));
        board->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        board = nullptr;
        devices.clear();
    }
}

TEST_F(BoardTest, ReadStopsWithoutADeviceAndOnANonHexadecimalWord) {
    OpenWithBoard("1.00", kBoardRich);
    board->models[kBoardGeneral]->SetValue(3, "kept");
    // ReadDeviceSettings is called directly. With the simulator silent, the read shows the
    // communication message, keeps row values, leaves the configuration combo on "Test Mode" and
    // closes the port.
    sim->SetSilent(true);
    board->ReadDeviceSettings();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Communication cannot be established."));
    EXPECT_EQ(BoardRow(kBoardGeneral, 3).value, "kept");
    EXPECT_EQ(board->cmbDisplayConfiguration->currentText(), "Test Mode");
    EXPECT_FALSE(gCommPort->PortOpen());
    EXPECT_TRUE(board->isEnabled());
    // "00G1": the error, nothing read after "?CM", the rules applied.
    sim->SetSilent(false);
    // G is no hexadecimal digit, so the read stops with ?CM as the last line sent. The error goes
    // to the info label, not a message box.
    registers->SetCell("CM", "00G1");
    sim->ClearTranscript();
    messages.clear();
    board->chkProgramDeviceOptions->setChecked(true);
    board->chkDeviceOptions[1]->setEnabled(true);
    board->chkDeviceOptions[1]->setChecked(true);
    board->ReadDeviceSettings();
    EXPECT_EQ(board->lblInfo->text(), "Error reading device.");
    EXPECT_TRUE(messages.empty());
    const std::vector<std::string> lines = ExchangeLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "?CM");
    EXPECT_EQ(BoardRow(kBoardGeneral, 3).value, "kept");
    // Option box 1, enabled and ticked by hand before the read, is cleared by it.
    EXPECT_FALSE(board->chkDeviceOptions[1]->isChecked());
    EXPECT_FALSE(gCommPort->PortOpen());
    EXPECT_FALSE(board->mReadingDevice);
    EXPECT_TRUE(board->isEnabled());
}
