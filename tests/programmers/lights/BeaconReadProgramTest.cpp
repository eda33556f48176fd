// Reading and programming a beacon light against the simulator: replies into
// rows, the query order, the failure paths and the written words.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "core/ShowMessage.h"
#include "data/ChannelTable.h"
#include "programmers/framework/jobs/RowConverters.h"
#include "programmers/lights/LightTables.h"
#include "programmers/lights/LightsFixture.h"
#include "serial/KX_SerialComm.h"
#include "serial/clsSerialCommAPI.h"

namespace {

// Cells the simulated light holds for the rich read, and the read turns each reply into a row.
// Traced through the assertions below: "DLC7" "5230" becomes visual row 7 "R: 5, G: 2, B: 3, W:
// 0", "FS1" "085" becomes wireless row 9 "-85", "FO" "-A" shows as alignment -10, and "FSF4"
// "ABCDEFG", which is not digits, shows as channel 4 "000.0000".
const std::map<std::string, std::string> kBeaconRich = {
    {"CM", "0021"},    {"O", "0003"},     {"FO", "-A"},        {"SS", "042"},
    {"C1", "1234567"}, {"C8", "2097151"}, {"FSF1", "4627500"}, {"FSF4", "ABCDEFG"},
    {"FRS", "2"},      {"FBR", "2"},      {"FBT", "2"},        {"FTS", "3"},
    {"FS1", "085"},    {"LC1", "0"},      {"LB", "9"},         {"LM", "0"},
    {"LT", "00030"},   {"LS", "1"},       {"DLC7", "5230"},    {"DLC8", "9999"}};

}  // namespace

// The reply and parameter converters are tested on their own, without a window or the simulator. A
// colour-level reply is read one digit per channel in R, G, B, W order: "5230" gives R 5, G 2, B
// 3, W 0, while "9999" gives all zeros.
TEST(LightWires, RepliesAndParameters) {
    EXPECT_EQ(wire::ColourLevelsFrom("5230"), "R: 5, G: 2, B: 3, W: 0");
    EXPECT_EQ(wire::ColourLevelsFrom("9999"), "R: 0, G: 0, B: 0, W: 0");
    // One non-digit empties the whole result, and no partial levels are kept.
    EXPECT_EQ(wire::ColourLevelsFrom("52x0"), "");
    // The reverse conversion writes the four levels back as digits in the same R, G, B, W order.
    EXPECT_EQ(wire::ColourLevelsTo("R: 5, G: 0, B: 3, W: 1"), "5031");
    EXPECT_EQ(wire::TxBaudFrom("2"), "2400");
    // The same code "2" decodes for transmit but gives empty text for receive, which is why
    // wireless row 2 reads "" in the rich read.
    EXPECT_EQ(wire::RxBaudFrom("2"), "");
    EXPECT_EQ(wire::BaudTo("2400"), "1");
    EXPECT_EQ(wire::RssiFrom("085"), "-85");
    // An empty signal-strength reply reads "N/A", which a silenced "?FS1" shows in wireless row 9.
    EXPECT_EQ(wire::RssiFrom(""), "N/A");
    // A named colour is written as its single code here; the program test sends the same row as
    // "PLC5".
    EXPECT_EQ(wire::ColourTo("Red (RGBW: 5-0-0-0)"), "5");
    EXPECT_EQ(wire::BeepFrom("1"), "Short Beep");
}

// Reads the rich light, checks each list row and text box, then checks the exact sequence of
// queries sent.
TEST_F(BeaconTest, ReadFillsTheListsInTheQueryOrder) {
    OpenWithBeacon("1.00", kBeaconRich);
    // With "?SM" silenced, the read still ends with no message, general row 1 reads "Off", and
    // "?SM" is sent just once.
    registers->Silence("?SM");
    beacon->cmdRead->click();
    // messages[0] is only streamed when the assertion fails, so the list is not empty there.
    ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
    struct Case {
        int list;
        int row;
        const char* value;
    };
    // Each case holds a list constant, a 1-based row and the expected text. Wireless rows follow
    // the query order "?FRS", "?FBR", "?FX", "?FTS", "?FBT": "FBR" "2" gives "" in row 2 and "FBT"
    // "2" gives "2400" in row 5. "LC1" "0" gives "Amber (RGBW: 5-2-0-0)" and "LB" "9" gives "9 -
    // High".
    const Case cases[] = {{kLightGeneral, 1, "Off"},
                          {kLightGeneral, 2, "042"},
                          {kLightCapcodes, 1, "1234567"},
                          {kLightCapcodes, 8, "2097151"},
                          {kLightWireless, 1, "2"},
                          {kLightWireless, 2, ""},
                          {kLightWireless, 4, "3"},
                          {kLightWireless, 5, "2400"},
                          {kLightWireless, 9, "-85"},
                          {kLightVisual, 1, "Amber (RGBW: 5-2-0-0)"},
                          {kLightVisual, 2, "9 - High"},
                          {kLightVisual, 3, "Off"},
                          {kLightVisual, 4, "00030"},
                          {kLightVisual, 5, "Short Beep"},
                          {kLightVisual, 7, "R: 5, G: 2, B: 3, W: 0"},
                          {kLightVisual, 8, "R: 0, G: 0, B: 0, W: 0"}};
    // List and row are streamed so a failing case names itself.
    for (const Case& c : cases)
        EXPECT_EQ(Row(c.list, c.row).value, c.value) << c.list << " " << c.row;
    EXPECT_EQ(beacon->txtSerialNumber->text(), "00012345");
    // The alignment reply "-A" is shown in decimal as -10.
    EXPECT_EQ(beacon->txtFrequencyAlignment->text(), "-10");
    // Channel replies get a point after three digits: "4627500" shows as "462.7500".
    EXPECT_EQ(ChannelFrequency(1), "462.7500");
    EXPECT_EQ(ChannelFrequency(4), "000.0000");
    // A read leaves the channel assignment unconfirmed, so a later program with a checked channel
    // row asks for confirmation first.
    EXPECT_FALSE(beacon->ChannelFrequencyConfirmed());
    // Box 0 from "CM"; option bits read, then unchecked and disabled.
    EXPECT_TRUE(beacon->chkDeviceConfiguration[0]->isChecked());
    EXPECT_TRUE(beacon->chkDeviceConfiguration[5]->isChecked());  // hidden, kept
    EXPECT_FALSE(beacon->chkDeviceConfiguration[5]->isVisible());
    EXPECT_FALSE(beacon->chkDeviceOptions[0]->isChecked());
    EXPECT_FALSE(beacon->chkDeviceOptions[1]->isEnabled());
    // When the read ends, it closes the port and enables the window again.
    EXPECT_FALSE(gCommPort->PortOpen());
    EXPECT_TRUE(beacon->isEnabled());
    // The order: masks, serial, alignment, general, capcodes, channels,
    // wireless, visual: 41 queries.
    // ("?S" is left out of the lines, as the identification's.)
    std::vector<std::string> expected = {"?CM", "?O", "?FO", "?SM", "?SS"};
    // Five mask, alignment and general queries, eight capcodes and nine channel frequencies, then
    // eighteen wireless and visual queries: 5 + 8 + 9 + 18 = 40 lines, or 41 queries counting
    // "?S".
    for (int k = 1; k <= 8; ++k) expected.push_back("?C" + std::to_string(k));
    for (int k = 1; k <= 9; ++k) expected.push_back("?FSF" + std::to_string(k));
    for (const char* w : {"?FRS", "?FBR", "?FX", "?FTS", "?FBT", "?FD", "?FP", "?FI", "?FS1",
                          "?LC1", "?LB", "?LM", "?LT", "?LS", "?DLC6", "?DLC7", "?DLC8", "?DLC9"})
        expected.push_back(w);
    // The whole vector is compared, so any change of order or count fails.
    EXPECT_EQ(ExchangeLines(), expected);
}

// A silent capcode query raises a question. Answering No leaves the remaining capcodes unread, but
// the rest of the read goes on.
TEST_F(BeaconTest, ASilentCapcodeAsksAndNoSkipsTheRestOfTheCapcodes) {
    OpenWithBeacon("1.00", {{"C4", "7654321"}, {"LB", "9"}});
    // Silences the capcode queries; the preset "C4" is never asked for, since "?C2" onward are
    // skipped.
    registers->Silence("?C");
    // The answer queued for the question the silent capcode raises.
    Answer(msg::kResultNo);
    beacon->cmdRead->click();
    ASSERT_EQ(messages.size(), 1u);
    // The silent capcode row gets "0000000", and the skipped rows stay empty.
    EXPECT_EQ(Row(kLightCapcodes, 1).value, "0000000");
    for (int k = 2; k <= 8; ++k) EXPECT_EQ(Row(kLightCapcodes, k).value, "") << k;
    EXPECT_EQ(Row(kLightVisual, 2).value, "9 - High");  // the read went on
    const auto lines = ExchangeLines();
    // The silent query is sent twice before the question, and "?C2" is never sent.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("?C1")), 2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("?C2")), 0);
}

// A mask reply that is not hexadecimal stops the read at once.
TEST_F(BeaconTest, ANonHexadecimalMaskEndsTheReadWithItsMessageAndFreesTheWindow) {
    OpenWithBeacon("1.00", {{"CM", "00G1"}});
    // Set beforehand to show that the failed read leaves existing rows as they were.
    beacon->models[kLightGeneral]->SetValue(1, "On");
    beacon->cmdRead->click();
    EXPECT_EQ(beacon->lblInfo->text(), "Error reading device.");
    EXPECT_EQ(Row(kLightGeneral, 1).value, "On");
    // Only the mask query went out, and nothing after it was asked.
    EXPECT_EQ(ExchangeLines(), std::vector<std::string>{"?CM"});
    EXPECT_FALSE(gCommPort->PortOpen());
    EXPECT_TRUE(beacon->isEnabled());
    // The reading flag is cleared as well as the port and window, so another read can start.
    EXPECT_FALSE(beacon->mReadingDevice);
}

// Programs a mix of rows and checks the exact words between the "!FS" and "!FD" lines.
TEST_F(BeaconTest, ProgramWritesTheCheckedRowsInTheirGroups) {
    OpenWithBeacon("1.00");
    // Serial 1234 with increment 5 reads 00001239 after the program: 1234 + 5.
    beacon->txtSerialNumber->setText("00001234");
    beacon->chkSNAutoIncrement->setChecked(true);
    beacon->txtSNIncrement->setText("05");
    // Turning on mask writing and clicking box 0 on a fresh light writes the mask as "PCM0001".
    beacon->chkProgramDeviceConfiguration->click();
    beacon->chkDeviceConfiguration[0]->click();
    OptionListModel* visual = beacon->models[kLightVisual];
    OptionListModel* capcodes = beacon->models[kLightCapcodes];
    OptionListModel* wireless = beacon->models[kLightWireless];
    const std::pair<int, const char*> rows[] = {
        {1, "Red (RGBW: 5-0-0-0)"}, {4, "00030"}, {7, "R: 5, G: 0, B: 3, W: 1"}};
    for (const auto& [r, v] : rows) {
        visual->SetValue(r, v);
        visual->SetChecked(r, true);
    }
    // Capcode row 2 is written as "PC2" followed by the value, and its auto-increment of 05 takes
    // 1000000 to 1000005.
    capcodes->SetValue(2, "1000000");
    capcodes->SetAutoIncrement(2, "Yes", "05");
    capcodes->SetChecked(2, true);
    // Per the expected lines, "512" is written as "PFBR0" and "25.00 kHz" as "PFI2".
    wireless->SetValue(2, "512");
    wireless->SetChecked(2, true);
    wireless->SetValue(8, "25.00 kHz");
    wireless->SetChecked(8, true);
    // Makes the capcode write fail: its line is sent twice and its row ends "Failed".
    registers->Refuse("PC");
    beacon->cmdProgram->click();
    ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
    const auto lines = ExchangeLines();
    // The order is serial, mask, capcodes, visual, then wireless, all inside the "!FS" and "!FD"
    // bracket; the refused capcode appears twice.
    const std::vector<std::string> expected = {"!FS",        "PS00001234", "PCM0001",  "PC21000000",
                                               "PC21000000", "PLC5",       "PLT00030", "PDLC75031",
                                               "PFBR0",      "PFI2",       "!FD"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(beacon->txtSerialNumber->text(), "00001239");
    EXPECT_EQ(capcodes->Row(2).value, "1000005");  // advanced also when refused
    EXPECT_EQ(capcodes->Row(2).status, "Failed");
    EXPECT_EQ(visual->Row(1).status, "Passed");
    // A row left unchecked is marked "N/P".
    EXPECT_EQ(visual->Row(2).status, "N/P");
    EXPECT_EQ(beacon->lblInfo->text(), "Done !");
    EXPECT_FALSE(gCommPort->PortOpen());
}

// Checked capcodes are validated before "!FS". A bad one gives one message, and nothing is sent.
TEST_F(BeaconTest, ProgramChecksStopBeforeAnyWord) {
    OpenWithBeacon("1.00");
    struct Case {
        const char* capcode;
        bool refused;
    };
    // Empty, 7 and 2097152 are refused, while 8 and 2097151 pass, so accepted capcodes run from
    // 0000008 to 2097151.
    const Case cases[] = {
        {"", true}, {"0000007", true}, {"2097152", true}, {"0000008", false}, {"2097151", false}};
    for (const Case& c : cases) {
        // Messages and transcript are cleared so each case is judged alone.
        messages.clear();
        sim->ClearTranscript();
        beacon->models[kLightCapcodes]->SetValue(1, c.capcode);
        beacon->models[kLightCapcodes]->SetChecked(1, true);
        beacon->cmdProgram->click();
        const auto lines = ExchangeLines();
        // A program that passed the checks starts with "!FS".
        EXPECT_EQ(!lines.empty() && lines[0] == "!FS", !c.refused) << c.capcode;
        EXPECT_EQ(messages.size(), c.refused ? 1u : 0u) << c.capcode;
    }
    // An unconfirmed channel row opens the channel dialog, nothing is sent.
    beacon->models[kLightCapcodes]->SetChecked(1, false);
    // The capcode is unchecked, so only this wireless channel row is in play.
    beacon->models[kLightWireless]->SetValue(1, "3");
    beacon->models[kLightWireless]->SetChecked(1, true);
    messages.clear();
    sim->ClearTranscript();
    beacon->cmdProgram->click();
    EXPECT_TRUE(ExchangeLines().empty());
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].text, "Please confirm selected channel frequency assignment.");
}

// Silent replies fall back to defaults, the question after a silent capcode is answered No, and
// the rows' checks survive the read.
TEST_F(BeaconTest, SilentRepliesGiveTheirDefaultsAndTheChecksStay) {
    OpenWithBeacon("1.00", {{"C4", "7654321"}, {"SS", "042"}, {"LB", "9"}});
    // A scripted silence on "?C3" alone, so "?C2" is still answered.
    sim->Script("?C3", devsim::ScriptedReply(devsim::ScriptedReply::Kind::Silent));
    // The silenced "?SS" leaves general row 2 empty, and the silenced "?FS1" gives "N/A".
    registers->Silence("?SS");
    registers->Silence("?FS1");
    // Checks are set before the read to show that the read keeps them.
    beacon->models[kLightGeneral]->SetChecked(2, true);
    beacon->models[kLightVisual]->SetChecked(1, true);
    Answer(msg::kResultNo);
    beacon->cmdRead->click();
    ASSERT_EQ(messages.size(), 1u);  // the question after "?C3"
    EXPECT_EQ(Row(kLightGeneral, 2).value, "");
    // Capcode 3, being silent, gets "0000000" like the silent capcode in the earlier test; rows 4
    // to 8 stay empty after No.
    EXPECT_EQ(Row(kLightCapcodes, 2).value, "0000000");
    EXPECT_EQ(Row(kLightCapcodes, 3).value, "0000000");
    for (int k = 4; k <= 8; ++k) EXPECT_EQ(Row(kLightCapcodes, k).value, "") << k;
    EXPECT_EQ(Row(kLightWireless, 9).value, "N/A");
    EXPECT_EQ(Row(kLightVisual, 2).value, "9 - High");  // read on after the capcodes
    EXPECT_TRUE(Row(kLightGeneral, 2).checked);
    EXPECT_TRUE(Row(kLightVisual, 1).checked);
    EXPECT_FALSE(Row(kLightGeneral, 1).checked);
    const auto lines = ExchangeLines();
    // "?C3" is sent twice, "?C4" never, and "?DLC9" once, so the read ran to its last query.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("?C3")), 2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("?C4")), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("?DLC9")), 1);
    EXPECT_FALSE(gCommPort->PortOpen());
}

// A light that is silent or answers garbage leaves the rows as they were, closes the port, clears
// the reading flag and enables the window.
TEST_F(BeaconTest, AReadWithoutALightFreesTheWindowAndKeepsTheRows) {
    OpenWithBeacon("1.00");
    beacon->models[kLightVisual]->SetValue(4, "00045");
    struct Case {
        const char* name;
        bool garbage;
    };
    for (const Case& c : {Case{"silent", false}, Case{"garbage", true}}) {
        SCOPED_TRACE(c.name);
        messages.clear();
        // Exactly one of the two faults is set in each case.
        sim->SetSilent(!c.garbage);
        sim->SetGarbage(c.garbage);
        // Called directly instead of through the Read button.
        beacon->ReadDeviceSettings();
        EXPECT_EQ(messages.size(), 1u);
        EXPECT_EQ(Row(kLightVisual, 4).value, "00045");
        EXPECT_FALSE(gCommPort->PortOpen());
        EXPECT_FALSE(beacon->mReadingDevice);
        EXPECT_TRUE(beacon->isEnabled());
    }
}

// With no row checked and mask writing off, only the serial number is written between "!FS" and
// "!FD".
TEST_F(BeaconTest, NothingCheckedWritesTheSerialNumberInsideTheBracket) {
    // Mask "0009" reads as bits 0 and 3.
    OpenWithBeacon("1.00", {{"CM", "0009"}});
    beacon->cmdRead->click();
    ASSERT_TRUE(messages.empty());
    sim->ClearTranscript();
    beacon->chkProgramDeviceConfiguration->setChecked(false);
    beacon->cmdProgram->click();
    // The serial "00012345" is the one the read put in the box.
    EXPECT_EQ(ExchangeLines(), (std::vector<std::string>{"!FS", "PS00012345", "!FD"}));
    // Every row of the four lists is marked "N/P", and the bar ends full.
    for (int list = 0; list < 4; ++list)
        for (int r = 1; r <= beacon->models[static_cast<size_t>(list)]->RowCount(); ++r)
            EXPECT_EQ(Row(list, r).status, "N/P") << list << " " << r;
    EXPECT_EQ(beacon->prgProgress->value(), beacon->prgProgress->maximum());
    EXPECT_EQ(beacon->lblInfo->text(), "Done !");
    // The mask keeps the hidden box's bit.
    sim->ClearTranscript();
    // With mask writing on, the mask goes back as "0009" unchanged, hidden box's bit included.
    beacon->chkProgramDeviceConfiguration->setChecked(true);
    beacon->cmdProgram->click();
    EXPECT_EQ(ExchangeLines(), (std::vector<std::string>{"!FS", "PS00012345", "PCM0009", "!FD"}));
}

// Writes the channel table. Entries whose frequency is not a number are skipped, and a refused
// entry marks the step failed without stopping the others.
TEST_F(BeaconTest, TheChannelTableSkipsTextAndFailsOnARefusal) {
    OpenWithBeacon("1.00");
    // Entry i holds "46i.7500" padded to ten characters. Entry 0 is sent as "PFSF14607500", so
    // entry i goes out as FSF i+1 without the point.
    for (int i = 0; i < kChannelCount; ++i)
        gChannelTable[static_cast<size_t>(i)].Frequency.Set(
            QStringLiteral("46%1.7500").arg(i).leftJustified(10, QLatin1Char(' ')));
    // Entry 1 is text and so is never sent: there is no "PFSF2" line.
    gChannelTable[1].Frequency.Set(QStringLiteral("abc").leftJustified(10, QLatin1Char(' ')));
    // Confirmed so that the checked channel row does not stop the click.
    beacon->SetChannelFrequencyConfirmed(true);
    beacon->models[kLightWireless]->SetValue(1, "1");
    beacon->models[kLightWireless]->SetChecked(1, true);
    struct Case {
        const char* refused;  // null: every entry acknowledged
        bool failed;
    };
    // One run with every entry acknowledged, then one where the FSF3 entry is refused.
    for (const Case& c : {Case{nullptr, false}, Case{"PFSF34627500", true}}) {
        sim->ClearTranscript();
        sim->ClearScripts();
        if (c.refused)
            sim->Script(c.refused, devsim::ScriptedReply(devsim::ScriptedReply::Kind::Refuse));
        // Records every text the status label shows during the click.
        StatusLabelTexts failed(beacon->lblInfo);
        beacon->cmdProgram->click();
        // Each entry once (a refused line is sent again).
        std::vector<std::string> channels;
        // Consecutive repeats are dropped, since a refused line is sent again.
        for (const std::string& line : ExchangeLines())
            if (line.rfind("PFSF", 0) == 0 && (channels.empty() || channels.back() != line))
                channels.push_back(line);
        EXPECT_EQ(channels, (std::vector<std::string>{
                                "PFSF14607500", "PFSF34627500", "PFSF44637500", "PFSF54647500",
                                "PFSF64657500", "PFSF74667500", "PFSF84677500", "PFSF94687500"}));
        // The failed caption appears only when an entry is refused. Entries after it are still
        // sent, and the run still ends with "Done !".
        EXPECT_EQ(failed.seen.contains("Programming Channel Frequencies...  - Failed."), c.failed)
            << failed.seen.join('|').toStdString();
        EXPECT_EQ(beacon->lblInfo->text(), "Done !");
    }
}

// Unlike a refused capcode, a refused serial number is not advanced: 00001234 stays instead of
// 00001239.
TEST_F(BeaconTest, ARefusedSerialNumberIsKeptAndItsStepMarked) {
    OpenWithBeacon("1.00");
    beacon->txtSerialNumber->setText("00001234");
    beacon->chkSNAutoIncrement->setChecked(true);
    beacon->txtSNIncrement->setText("05");
    registers->Refuse("PS");
    StatusLabelTexts failed(beacon->lblInfo);
    beacon->cmdProgram->click();
    EXPECT_EQ(beacon->txtSerialNumber->text(), "00001234");
    // Only the serial step shows as failed.
    EXPECT_EQ(failed.seen.filter(" - Failed."),
              QStringList{"Programming Serial Number...  - Failed."});
    EXPECT_EQ(beacon->lblInfo->text(), "Done !");
}

// Once the bracket is open, a silent light fails every checked row, yet "!FD" is still sent last
// and the port closes.
TEST_F(BeaconTest, ALightSilentAfterTheBracketOpensFailsEveryRowAndStillCloses) {
    OpenWithBeacon("1.00");
    beacon->models[kLightVisual]->SetValue(4, "00030");
    beacon->models[kLightVisual]->SetChecked(4, true);
    beacon->models[kLightGeneral]->SetValue(1, "On");
    beacon->models[kLightGeneral]->SetChecked(1, true);
    // The light answers the first line only, and later lines go unanswered.
    registers->SilenceFromLine(2);
    beacon->cmdProgram->click();
    const auto lines = ExchangeLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "!FS");
    EXPECT_EQ(lines.back(), "!FD");
    EXPECT_EQ(Row(kLightVisual, 4).status, "Failed");
    EXPECT_EQ(Row(kLightGeneral, 1).status, "Failed");
    EXPECT_FALSE(gCommPort->PortOpen());
    EXPECT_TRUE(beacon->isEnabled());
}

// A light that is silent from the start cancels before "!FS", so rows keep an empty status rather
// than "Failed".
TEST_F(BeaconTest, NoLightCancelsBeforeTheBracketAndLeavesTheStatusEmpty) {
    OpenWithBeacon("1.00");
    beacon->models[kLightGeneral]->SetValue(1, "On");
    beacon->models[kLightGeneral]->SetChecked(1, true);
    sim->SetSilent(true);
    // Called directly rather than through the Program button.
    beacon->ProgramDeviceSettings();
    EXPECT_EQ(beacon->lblInfo->text(), "Canceled !");
    const auto lines = ExchangeLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("!FS")), 0);
    EXPECT_EQ(Row(kLightGeneral, 1).status, "");
    EXPECT_FALSE(gCommPort->PortOpen());
}

// The Program click clears incBy and status on unchecked capcode rows before its checks, so a
// stopped click still leaves them empty.
TEST_F(BeaconTest, TheProgramClickEmptiesUncheckedCapcodesEvenWhenACheckStopsIt) {
    OpenWithBeacon("1.00");
    OptionListModel* capcodes = beacon->models[kLightCapcodes];
    capcodes->SetValue(2, "0001000");
    capcodes->SetAutoIncrement(2, "Yes", "05");
    capcodes->SetStatus(2, "Passed");
    // Row 1 holds 100, inside the accepted range, so only the wireless check stops the click.
    capcodes->SetValue(1, "0000100");
    capcodes->SetChecked(1, true);
    // The wireless check stops the click: its channel row is not confirmed.
    beacon->models[kLightWireless]->SetValue(4, "2");
    beacon->models[kLightWireless]->SetChecked(4, true);
    beacon->cmdProgram->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Please confirm selected channel frequency assignment.");
    // Row 2 was unchecked, so its auto-increment and its "Passed" status are gone.
    EXPECT_EQ(capcodes->Row(2).incBy, "");
    EXPECT_EQ(capcodes->Row(2).status, "");
    EXPECT_TRUE(ExchangeLines().empty());
}
