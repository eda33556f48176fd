// The PA speaker read against the simulator: replies into rows, gates, the
// query order and the failure paths.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/ShowMessage.h"
#include "data/ChannelTable.h"
#include "programmers/framework/jobs/BlockLayout.h"
#include "programmers/paspeaker/PaSpeakerReader.h"
#include "programmers/paspeaker/PaSpeakerRows.h"
#include "programmers/paspeaker/SpeakerFixture.h"
#include "serial/KX_SerialComm.h"
#include "serial/clsSerialCommAPI.h"

namespace {

// True only when some transcript line equals `word` exactly, so "?C" never matches "?C1"; tests
// use it to ask whether a query went out at all, answered or not.
bool Sent(const std::vector<std::string>& lines, const std::string& word) {
    return std::find(lines.begin(), lines.end(), word) != lines.end();
}

// Cells the simulator answers from, keyed by the query word without its "?". Words asked but not
// listed here, such as "C2" to "C7", get whatever the simulator holds. The cases below show that
// "DLC7" and "FBR" hold replies their rows leave blank.
const std::map<std::string, std::string> kRich = {{"CM", "000B"},
                                                  {"O", "0005"},
                                                  {"FO", "+A"},
                                                  {"D", "0314221"},
                                                  {"T", "130509"},
                                                  {"VT", "5"},
                                                  {"SM", "1"},
                                                  {"SS", "042"},
                                                  {"OV", "30000002"},
                                                  {"C1", "1234567"},
                                                  {"C8", "2097151"},
                                                  {"LC", "5"},
                                                  {"LB", "9"},
                                                  {"STM", "3"},
                                                  {"DLC6", "3210"},
                                                  {"DLC7", "32x0"},
                                                  {"CE", "A1050310902C00030"},
                                                  {"DM", "1007WELCOME"},
                                                  {"FSF3", "4601250"},
                                                  {"FBR", "2"},
                                                  {"FBT", "2"},
                                                  {"FX", "3"},
                                                  {"FS1", "085"},
                                                  {"FMP", "3110158"},
                                                  {"PLL", "0"},
                                                  {"FKS", "7"}};

}  // namespace

// A full read on firmware 1.03 should fill each list from kRich, then leave the port closed, the
// read flag down and the window usable again.
TEST_F(SpeakerTest, ReadFillsEveryListFromTheReplies) {
    OpenWithSpeaker("1.03", kRich);
    speaker->cmdRead->click();
    // The streamed text is only built when the assertion fails, and it fails only when messages is
    // non-empty, so messages[0] is never read from an empty vector.
    ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
    // The firmware "1.03" is shown with three decimals.
    EXPECT_EQ(speaker->txtVersion->text(), "1.030");
    // The "FO" reply "+A" is shown as "+10", with the digit read in hexadecimal, ten.
    EXPECT_EQ(speaker->txtFrequencyAlignment->text(), "+10");
    struct Case {
        int list;
        int row;
        const char* value;
    };
    // Rows are numbered from 1 within each list. An empty expected value means the reply reached
    // the read but its row stays blank.
    const Case cases[] = {
        {kSpkGeneral, 1, "Monday, 03/14/22 01:05:09 PM"},
        {kSpkGeneral, 2, "5 - Mid"},
        {kSpkGeneral, 3, "On"},
        {kSpkGeneral, 4, "042"},
        {kSpkCapcodes, 1, "1234567"},
        {kSpkCapcodes, 8, "2097151"},
        {kSpkVisual, 1, "Red (RGBW: 5-0-0-0)"},
        {kSpkVisual, 2, "9 - High"},
        {kSpkVisual, 3, "Flash - Fast (2/Sec)"},
        {kSpkVisual, 4, "R: 3, G: 2, B: 1, W: 0"},
        {kSpkVisual, 5, ""},  // "32x0" is no number
        {kSpkLed, 1, "Line 1: Clock, Line 2: Message"},
        {kSpkLed, 2, "6 x 8 Dots"},
        {kSpkLed, 3, "1 - Center"},
        {kSpkLed, 4, "5 - Medium"},
        {kSpkLed, 5, "9 - High"},
        {kSpkLed, 6, "00030"},
        {kSpkLed, 7, "12 - HH:MM (24 Hours, Bold), WWW-MMM-DD-YYYY"},
        {kSpkLed, 8, "WELCOME"},
        {kSpkLed, 9, "Off"},
        {kSpkLed, 10, "None"},
        {kSpkLed, 11, "2"},
        {kSpkLed, 12, "Pixel Row 1"},
        {kSpkLed, 13, "4 Seconds"},
        {kSpkFmRadio, 1, "101.5"},
        {kSpkFmRadio, 2, "3"},
        {kSpkFmRadio, 3, "8"},
        {kSpkWireless, 1, "1"},
        {kSpkWireless, 2, ""},  // "2" is no receive rate
        {kSpkWireless, 3, "\xC2\xB1 1.5 kHz"},
        {kSpkWireless, 6, "2400"},
        {kSpkWireless, 10, "7"},
        {kSpkWireless, 11, "No PL Tone"},
        {kSpkWireless, 12, "-85"},
    };
    // The list and row numbers are streamed so a failing case can be named.
    for (const Case& c : cases)
        EXPECT_EQ(Row(c.list, c.row).value, QString::fromUtf8(c.value)) << c.list << " " << c.row;
    // The alert level is kept apart from the row value. Capcode row 2 has no "C2" cell in kRich
    // and shows the default level.
    EXPECT_EQ(Row(kSpkCapcodes, 1).alertLevel, "3");
    EXPECT_EQ(Row(kSpkCapcodes, 2).alertLevel, "0 - Default");
    EXPECT_EQ(Row(kSpkCapcodes, 8).alertLevel, "2");
    // "FSF3" fills channel table index 2, so the table counts from 0 while the FSF words count
    // from 1. The seven digits "4601250" gain a point after the third: "460.1250".
    EXPECT_EQ(gChannelTable[2].Frequency.Trimmed(), "460.1250");
    // Set here because a channel frequency was read. The silent-reply test shows it stays false
    // when an FSF reply cannot be read.
    EXPECT_TRUE(speaker->ChannelFrequencyConfirmed());
    // Boxes from "000B" and "0005".
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(speaker->chkDeviceConfiguration[static_cast<size_t>(i)]->isChecked(),
                  i == 0 || i == 1 || i == 3)
            << i;
    // Options 0 and 2 from "0005"; the rules, run once at the end, uncheck
    // option 2, whose box 2 is clear.
    EXPECT_TRUE(speaker->chkDeviceOptions[0]->isChecked());
    // Option 1 is expected clear.
    EXPECT_FALSE(speaker->chkDeviceOptions[1]->isChecked());
    EXPECT_FALSE(speaker->chkDeviceOptions[2]->isChecked());
    // Once the read is over, the port is closed, the reading flag is cleared and the window is
    // enabled again.
    EXPECT_FALSE(gCommPort->PortOpen());
    EXPECT_FALSE(speaker->mReadingDevice);
    EXPECT_TRUE(speaker->isEnabled());
    // The query order.
    std::vector<std::string> words;
    // rfind("?", 0) == 0 is a starts-with test, so only queries are kept. "?D" and "?T" are left
    // out of the order check.
    for (const std::string& line : ExchangeLines())
        if (line.rfind("?", 0) == 0 && line != "?D" && line != "?T") words.push_back(line);
    // The order is fixed even for words kRich does not answer. For example, "?C2" to "?C7" are
    // sent between "?C1" and "?C8", "?PLL" comes before "?FS1", and "?FMP" is last.
    const std::vector<std::string> expected = {
        "?CM",   "?O",    "?FO",   "?VT",  "?SM",   "?SS",   "?OV",   "?C1",   "?C2",   "?C3",
        "?C4",   "?C5",   "?C6",   "?C7",  "?C8",   "?LC",   "?LB",   "?STM",  "?DLC6", "?DLC7",
        "?DLC8", "?DLC9", "?CE",   "?DM",  "?FSF1", "?FSF2", "?FSF3", "?FSF4", "?FSF5", "?FSF6",
        "?FSF7", "?FSF8", "?FSF9", "?FRS", "?FBR",  "?FX",   "?Q",    "?FTS",  "?FBT",  "?FD",
        "?FP",   "?FI",   "?FKS",  "?PLL", "?FS1",  "?FMP"};
    // Comparing whole vectors prints both sequences when the order differs.
    EXPECT_EQ(words, expected);
}

// Decodes reply text straight into option models, with no window or simulator.
TEST(SpeakerBlockTest, LedBlockFieldsAndStandbyLines) {
    OptionListModel led(PaSpeakerOptionList(kSpkLed));
    // This is the kRich "CE" reply with its fourth character, "5", replaced by a blank. Only row
    // 4, the intensity, goes blank, and rows 6 and 13 still decode.
    DecodeBlock(LedDisplayBlock(), "A10 0310902C00030", &led);
    EXPECT_EQ(led.Row(4).value, "");  // a blank intensity
    EXPECT_EQ(led.Row(13).value, "4 Seconds");
    EXPECT_EQ(led.Row(6).value, "00030");
    OptionListModel fm(PaSpeakerOptionList(kSpkFmRadio));
    // This is the kRich "FMP" reply with its first character changed from "3" to "0". Row 2 then
    // shows "0 - Default" instead of "3".
    DecodeBlock(FmRadioBlock(), "0110158", &fm);
    EXPECT_EQ(fm.Row(2).value, "0 - Default");
    // The four-character header and the "*\r" tail are stripped: "1007WELCOME*\r" leaves
    // "WELCOME".
    EXPECT_EQ(StandbyMessageFromLine("1007WELCOME*\r"), "WELCOME");
    // Blanks after the header go; blanks before the "*" stay.
    EXPECT_EQ(StandbyMessageFromLine("1011 SPACED   *\r"), "SPACED   ");
    // A reply with no "*" yields an empty message, and so does one that holds only the header and
    // the "*".
    EXPECT_EQ(StandbyMessageFromLine("?99\r"), "");
    EXPECT_EQ(StandbyMessageFromLine("000*\r"), "");
}

// For each case, the query list depends on both the "CM" word and the firmware version. Rows of
// features that are not queried end the read empty.
TEST_F(SpeakerTest, ConfigurationAndFirmwareGateTheQueries) {
    struct Case {
        const char* name;
        const char* firmware;
        const char* cm;
        bool silentCe;
    };
    for (const Case& c : {Case{"no features", "1.02", "0000", false},
                          Case{"LED without answer", "1.03", "0002", true}}) {
        SCOPED_TRACE(c.name);
        OpenWithSpeaker(c.firmware, {{"CM", c.cm}});
        // The silenced query is still sent, because Sent checks transcript lines. It simply gets
        // no answer.
        if (c.silentCe) registers->Silence("?CE");
        // Rows the lists held before are emptied.
        speaker->models[kSpkVisual]->SetValue(1, "old");
        speaker->models[kSpkLed]->SetValue(1, "old");
        speaker->cmdRead->click();
        const std::vector<std::string> lines = ExchangeLines();
        // "?VT" is asked only from 1.03 on. This matches feature 1 in the firmware test, which is
        // unsupported at 1.02 and supported at 1.03.
        EXPECT_EQ(Sent(lines, "?VT"), std::string(c.firmware) != "1.02");
        EXPECT_FALSE(Sent(lines, "?LC"));
        EXPECT_FALSE(Sent(lines, "?FMP"));
        // "?CE" goes out only in the case whose "CM" is "0002".
        EXPECT_EQ(Sent(lines, "?CE"), c.silentCe);
        EXPECT_FALSE(Sent(lines, "?DM"));
        // General row 2 comes from "?VT", so it is blank exactly when that query was skipped.
        EXPECT_EQ(Row(kSpkGeneral, 2).value.isEmpty(), std::string(c.firmware) == "1.02");
        EXPECT_EQ(Row(kSpkVisual, 1).value, "");
        for (int r = 1; r <= 13; ++r) EXPECT_EQ(Row(kSpkLed, r).value, "") << r;
        // "0002", read as hexadecimal, has only bit 1 set, so box 1 is checked. This holds even
        // though "?CE" got no reply. "0000" checks no box.
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(speaker->chkDeviceConfiguration[static_cast<size_t>(i)]->isChecked(),
                      c.silentCe && i == 1);
        // Closing the window and delivering its deferred delete before the next pass means the
        // next case opens a fresh window and device list.
        speaker->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        speaker = nullptr;
        devices.clear();
    }
}

// A silent or refused reply, or an unreadable FSF cell, blanks only its own row. The read raises
// no message and carries on to later queries.
TEST_F(SpeakerTest, SilentOrRefusedRepliesLeaveTheirRowAndTheReadGoesOn) {
    OpenWithSpeaker("1.03", {{"CM", "0002"}});
    registers->Silence("?VT");
    registers->Refuse("?DM");
    registers->SetCell("FSF5", "45x0000");
    speaker->cmdRead->click();
    EXPECT_TRUE(messages.empty());
    // "?VT" was silenced, so its general row stays blank. Likewise, the refused "?DM" leaves LED
    // row 8 blank.
    EXPECT_EQ(Row(kSpkGeneral, 2).value, "");
    EXPECT_EQ(Row(kSpkLed, 8).value, "");
    EXPECT_EQ(Row(kSpkLed, 1).value, "Line 1: Message");
    // The "x" makes "FSF5" unreadable, so table index 4 keeps "000.0000" and the frequency is not
    // confirmed.
    EXPECT_EQ(gChannelTable[4].Frequency.Trimmed(), "000.0000");
    EXPECT_FALSE(speaker->ChannelFrequencyConfirmed());
    EXPECT_TRUE(Sent(ExchangeLines(), "?FMP") == false);
    // "?FS1" comes after the FSF queries in the order, which shows the read went on past the bad
    // cell.
    EXPECT_TRUE(Sent(ExchangeLines(), "?FS1"));
    EXPECT_FALSE(gCommPort->PortOpen());
}

// When "?OV" gets no answer, one question is asked. Yes continues with the capcodes; No skips them
// and leaves their rows alone.
TEST_F(SpeakerTest, AnAlertLevelFailureAsksAndNoSkipsTheCapcodes) {
    struct Case {
        const char* name;
        int answer;
        bool dontAsk;
        bool capcodesRead;
        size_t questions;
    };
    for (const Case& c :
         {Case{"yes", msg::kResultYes, false, true, 1}, Case{"no", msg::kResultNo, false, false, 1},
          Case{"don't ask again", msg::kResultYes, true, true, 1}}) {
        SCOPED_TRACE(c.name);
        OpenWithSpeaker("1.03", {{"C3", "0000777"}});
        registers->Silence("?OV");
        // Even in this case "?C1" is still sent. Silencing only withholds the answer.
        if (std::string(c.name) == "don't ask again") registers->Silence("?C");
        // Presets the reply and the "don't ask again" state for the question the read will raise.
        Answer(c.answer, c.dontAsk);
        // An auto-increment on capcode row 2. The "no" case checks that skipping the capcodes
        // leaves it untouched.
        speaker->models[kSpkCapcodes]->SetAutoIncrement(2, "Yes", "05");
        speaker->cmdRead->click();
        EXPECT_EQ(messages.size(), c.questions);
        EXPECT_EQ(Sent(ExchangeLines(), "?C1"), c.capcodesRead);
        if (std::string(c.name) == "yes") {
            EXPECT_EQ(Row(kSpkCapcodes, 3).value, "0000777");
            // Capcode 3 is read, but its alert level falls back to the default because the
            // alert-level query failed.
            EXPECT_EQ(Row(kSpkCapcodes, 3).alertLevel, "0 - Default");
        }
        if (std::string(c.name) == "no") {
            EXPECT_EQ(Row(kSpkCapcodes, 3).value, "");
            EXPECT_EQ(Row(kSpkCapcodes, 2).incBy, "05");
        }
        speaker->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        speaker = nullptr;
        devices.clear();
    }
}

// On a silent device, the read ends with the communication message and changes no row. On a first
// word that is not hexadecimal, it stops right after "?CM" and reports only in the info label.
TEST_F(SpeakerTest, ReadStopsOnSilenceAndOnANonHexadecimalWord) {
    OpenWithSpeaker("1.03", kRich);
    speaker->models[kSpkGeneral]->SetValue(3, "kept");
    sim->SetSilent(true);
    speaker->ReadDeviceSettings();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Communication cannot be established."));
    // A failed read keeps earlier row values, unlike a completed read, which empties unqueried
    // rows.
    EXPECT_EQ(Row(kSpkGeneral, 3).value, "kept");
    EXPECT_FALSE(gCommPort->PortOpen());
    EXPECT_TRUE(speaker->isEnabled());
    // "00G1": the error, nothing after "?CM" read, port closed, rules applied.
    sim->SetSilent(false);
    // "G" is not a hexadecimal digit.
    registers->SetCell("CM", "00G1");
    sim->ClearTranscript();
    messages.clear();
    speaker->ReadDeviceSettings();
    EXPECT_EQ(speaker->lblInfo->text(), "Error reading device.");
    EXPECT_TRUE(messages.empty());
    const std::vector<std::string> lines = ExchangeLines();
    ASSERT_FALSE(lines.empty());
    // "?CM" is the last line sent, so no further query followed the bad word.
    EXPECT_EQ(lines.back(), "?CM");
    EXPECT_EQ(Row(kSpkGeneral, 3).value, "kept");
    EXPECT_FALSE(gCommPort->PortOpen());
    EXPECT_FALSE(speaker->mReadingDevice);
    EXPECT_TRUE(speaker->isEnabled());
}
