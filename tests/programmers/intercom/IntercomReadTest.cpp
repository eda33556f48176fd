// Reading an intercom station from the simulator over a pseudo-terminal.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "core/ShowMessage.h"
#include "data/ChannelTable.h"
#include "programmers/intercom/IntercomFixture.h"

namespace {

// A station with the directory, zones, FM radio and a full wireless setup.
std::map<std::string, std::string> RichStation() {
    // Station cells by register key. The masks CM "0003" and O "0180" let the directory, zone and
    // FM reads run, which the gate test shows by setting both to "0000". FMP "3110157" is read
    // back as FM rows 101.5, 3 and 7.
    return {{"CM", "0003"},      {"O", "0180"},       {"S", "00001234"},   {"FO", "+3"},
            {"ISI", "07"},       {"VT", "4"},         {"VH", "3"},         {"VI", "4"},
            {"MM", "9"},         {"PAV", "1"},        {"SM", "1"},         {"SS", "123"},
            {"OV", "30000000"},  {"C1", "1234567"},   {"C2", "0000042"},   {"ISN05", "Lobby"},
            {"PZC0", "0001234"}, {"PZC9", "2097151"}, {"FSF4", "4521250"}, {"FRS", "3"},
            {"FRX", "4"},        {"FBR", "2"},        {"FX", "3"},         {"Q", "7"},
            {"FBT", "2"},        {"FP", "5"},         {"FI", "2"},         {"PLL", "0"},
            {"FS1", "085"},      {"FMP", "3110157"}};
}

}  // namespace

class IntercomReadTest : public IntercomTest {
  protected:
    // The read finishes inside the click, since the tests check rows right after it.
    void Read() { intercom->cmdRead->click(); }
    // Starts-with count over the exchanged lines, so Count("?C1") does not count "?CM", and
    // Count("?OV") counts both "?OV" queries.
    int Count(const std::string& prefix) const {
        const std::vector<std::string> lines = ExchangeLines();
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }
};

// Replies are turned into row text: VT "4" becomes "4 - High", PAV "1" becomes "1 - Low", SM "1"
// becomes "On", FS1 "085" becomes "-85", FO "+3" becomes "+03", and FSF4 "4521250" becomes channel
// 4's "452.1250", stored at gChannelTable[3].
TEST_F(IntercomReadTest, ARichStationFillsEveryList) {
    OpenWithIntercom("1.04", RichStation());
    Read();
    EXPECT_TRUE(messages.empty());
    struct Case {
        int list;
        int row;
        const char* value;
    };
    const Case cases[] = {
        {kIcmGeneral, 1, "07"},
        {kIcmGeneral, 2, "4 - High"},
        {kIcmGeneral, 3, "3"},
        {kIcmGeneral, 4, "4"},
        {kIcmGeneral, 5, "9"},
        {kIcmGeneral, 6, "1 - Low"},
        {kIcmGeneral, 7, "On"},
        {kIcmGeneral, 8, "123"},
        {kIcmCapcodes, 1, "1234567"},
        {kIcmCapcodes, 2, "0000042"},
        {kIcmDirectory, 5, "Lobby"},
        {kIcmDirectory, 6, ""},
        {kIcmZones, 1, "0001234"},
        {kIcmZones, 10, "2097151"},
        {kIcmWireless, 1, "3"},
        {kIcmWireless, 2, "4"},
        {kIcmWireless, 3, ""},
        {kIcmWireless, 4, "± 1.5 kHz"},
        {kIcmWireless, 5, "7"},
        {kIcmWireless, 8, "2400"},
        {kIcmWireless, 10, "5 - Med"},
        {kIcmWireless, 11, "25.00 kHz"},
        {kIcmWireless, 13, "No PL Tone"},
        {kIcmWireless, 14, "-85"},
        {kIcmFmRadio, 1, "101.5"},
        {kIcmFmRadio, 2, "3"},
        {kIcmFmRadio, 3, "7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Row(c.list, c.row).value, QString::fromUtf8(c.value)) << c.list << "/" << c.row;
    EXPECT_EQ(Row(kIcmCapcodes, 1).alertLevel, "3");
    EXPECT_EQ(Row(kIcmCapcodes, 2).alertLevel, "0 - Default");
    EXPECT_EQ(Row(kIcmZones, 1).code, "3");
    EXPECT_EQ(Row(kIcmZones, 9).code, "0 - Default");
    EXPECT_EQ(Row(kIcmZones, 10).code, "0 - Default");
    EXPECT_EQ(intercom->txtVersion->text(), "1.040");
    // "?S" is answered by the identification.
    EXPECT_EQ(intercom->txtSerialNumber->text(), QString::fromStdString(sim->Profile().serial));
    EXPECT_EQ(intercom->txtFrequencyAlignment->text(), "+03");
    EXPECT_EQ(EncodeMask(intercom->ConfigurationForWrite()), "0003");
    EXPECT_EQ(EncodeMask(intercom->OptionBits()), "0180");
    EXPECT_EQ(gChannelTable[3].Frequency.Trimmed(), "452.1250");
    EXPECT_TRUE(intercom->ChannelFrequencyConfirmed());
    EXPECT_TRUE(intercom->isEnabled());
    // Nothing was checked by the read.
    for (OptionListModel* model : intercom->models) EXPECT_EQ(model->CheckedCount(), 0);
    // The order: masks, serial ("?S", not listed with the identification),
    // alignment, general, levels, capcodes, directory, levels again, zones,
    // channels, wireless, FM.
    std::vector<std::string> expected{"?CM", "?O",  "?FO",  "?ISI", "?VT", "?VH",
                                      "?VI", "?MM", "?PAV", "?SM",  "?SS", "?OV"};
    // The exact order of queries: eight capcodes, ninety-nine directory entries ISN01 to ISN99, a
    // second "?OV", zones 0 to 9 and channels 1 to 9. Any extra or reordered query fails the
    // comparison below.
    for (int n = 1; n <= 8; ++n) expected.push_back("?C" + std::to_string(n));
    for (int n = 1; n <= 99; ++n)
        expected.push_back((n < 10 ? "?ISN0" : "?ISN") + std::to_string(n));
    expected.push_back("?OV");
    for (int z = 0; z <= 9; ++z) expected.push_back("?PZC" + std::to_string(z));
    for (int n = 1; n <= 9; ++n) expected.push_back("?FSF" + std::to_string(n));
    for (const char* w : {"?FRS", "?FRX", "?FBR", "?FX", "?Q", "?FTS", "?FTX", "?FBT", "?FD", "?FP",
                          "?FI", "?FKS", "?PLL", "?FS1", "?FMP"})
        expected.push_back(w);
    EXPECT_EQ(ExchangeLines(), expected);
}

TEST_F(IntercomReadTest, GatesLeaveDirectoryAndZonesUntouchedAndEmptyTheFmRows) {
    // With both masks at "0000", the directory and zone lists keep their old values and are never
    // queried, the FM rows are emptied without asking "?FMP", and "?OV" is asked only once.
    OpenWithIntercom("1.04", {{"CM", "0000"}, {"O", "0000"}});
    Model(kIcmDirectory)->SetValue(3, "Kept");
    Model(kIcmZones)->SetValue(4, "0000099");
    Model(kIcmFmRadio)->SetValue(1, "099.9");
    Read();
    EXPECT_EQ(Row(kIcmDirectory, 3).value, "Kept");
    EXPECT_EQ(Row(kIcmZones, 4).value, "0000099");
    EXPECT_EQ(Row(kIcmFmRadio, 1).value, "");
    EXPECT_EQ(Count("?ISN"), 0);
    EXPECT_EQ(Count("?PZC"), 0);
    EXPECT_EQ(Count("?OV"), 1);
    EXPECT_EQ(Count("?FMP"), 0);
}

// Every capcode query goes unanswered and the question is answered No. Capcode 1 becomes "0000000"
// with no alert level after two tries, the other capcode rows are emptied, the zones are cleared
// and skipped, and the lists after them are still read.
TEST_F(IntercomReadTest, ASilentCapcodeAsksAndNoSkipsTheRemainingCapcodesAndZones) {
    OpenWithIntercom("1.04", RichStation());
    registers->Silence("?C");  // every capcode
    Answer(msg::kResultNo);
    Read();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(Row(kIcmCapcodes, 1).value, "0000000");
    EXPECT_EQ(Row(kIcmCapcodes, 1).alertLevel, "");
    for (int r = 2; r <= 8; ++r) EXPECT_EQ(Row(kIcmCapcodes, r).value, "") << r;
    EXPECT_EQ(Count("?C1"), 2);  // capcode 1 asked twice
    EXPECT_EQ(Count("?C2"), 0);
    // Zones cleared then skipped; the second "?OV" still asked.
    EXPECT_EQ(Count("?OV"), 2);
    EXPECT_EQ(Count("?PZC"), 0);
    EXPECT_EQ(Row(kIcmZones, 1).value, "");
    // Everything else still read.
    EXPECT_EQ(Row(kIcmDirectory, 5).value, "Lobby");
    EXPECT_EQ(Row(kIcmWireless, 14).value, "-85");
    EXPECT_EQ(Row(kIcmFmRadio, 1).value, "101.5");
}

// A station gone at a capcode is no silent capcode: nothing is asked, the
// read ends at once with the communication message and the window comes
// back; the capcodes read before it stay, a list not reached keeps its rows.
TEST_F(IntercomReadTest, AStationGoneAtACapcodeAsksNothingAndEndsTheReadAtOnce) {
    // The whole simulator stops answering from "?C3" on, unlike one unanswered register. No
    // question is asked, capcode 2 keeps what was read, wireless row 1 keeps its preset "9", and
    // only empty wake lines follow "?C3".
    OpenWithIntercom("1.04", RichStation());
    intercom->models[kIcmWireless]->SetValue(1, QStringLiteral("9"));
    sim->SilenceFrom("?C3");
    Read();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Communication cannot be established."));
    EXPECT_EQ(Row(kIcmCapcodes, 2).value, "0000042");
    EXPECT_EQ(Row(kIcmWireless, 1).value, "9");
    EXPECT_EQ(intercom->lblInfo->text(), "Error reading device.");
    EXPECT_TRUE(intercom->isEnabled());
    // After "?C3" only the wake that found the station gone.
    const std::vector<std::string> lines = sim->TranscriptLines();
    const auto at = std::find(lines.begin(), lines.end(), "?C3");
    ASSERT_NE(at, lines.end());
    for (auto it = at + 1; it != lines.end(); ++it) EXPECT_EQ(*it, "");
}

TEST_F(IntercomReadTest, DontAskAgainEndsTheQuestions) {
    OpenWithIntercom("1.04", RichStation());
    registers->Silence("?C");
    registers->Silence("?PZC");
    // Yes with don't-ask-again: one question covers both the capcode and zone silences, and every
    // one of the 8 capcode and 10 zone rows becomes "0000000".
    Answer(msg::kResultYes, true);
    Read();
    EXPECT_EQ(messages.size(), 1u);
    for (int r = 1; r <= 8; ++r) EXPECT_EQ(Row(kIcmCapcodes, r).value, "0000000") << r;
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(Row(kIcmZones, r).value, "0000000") << r;
}

TEST_F(IntercomReadTest, UnusableGeneralRepliesLeaveTheirRowsEmptyAndTheReadGoesOn) {
    // Unusable replies affect only their own rows. A silent VT or a non-numeric MM leaves the row
    // empty, a silent SM gives "Off", and a non-numeric FSF4 stores "000.0000" and clears the
    // channel confirmation, while later rows such as SS and FM are still read.
    OpenWithIntercom("1.04", RichStation());
    registers->Silence("?VT");
    registers->SetCell("MM", "X");
    registers->Silence("?SM");
    registers->SetCell("FSF4", "ABCDEFG");
    Read();
    EXPECT_EQ(Row(kIcmGeneral, 2).value, "");
    EXPECT_EQ(Row(kIcmGeneral, 5).value, "");
    EXPECT_EQ(Row(kIcmGeneral, 7).value, "Off");
    EXPECT_EQ(Row(kIcmGeneral, 8).value, "123");
    EXPECT_EQ(Row(kIcmFmRadio, 1).value, "101.5");
    EXPECT_EQ(gChannelTable[3].Frequency.Trimmed(), "000.0000");
    EXPECT_FALSE(intercom->ChannelFrequencyConfirmed());
    EXPECT_FALSE(intercom->lblInfo->isVisible());
}

// A CM mask that is not hexadecimal ends the read after "?CM". The boxes and rows keep their
// earlier state, the reading flag is cleared, and the window and its Close button are enabled
// again.
TEST_F(IntercomReadTest, ANonHexadecimalMaskStopsTheReadAndLeavesTheRestAsItWas) {
    OpenWithIntercom("1.04", RichStation());
    registers->SetCell("CM", "00G1");
    Box(3)->setChecked(true);
    Model(kIcmWireless)->SetValue(1, "9");
    Read();
    EXPECT_EQ(intercom->lblInfo->text(), "Error reading device.");
    EXPECT_TRUE(Box(3)->isChecked());
    EXPECT_EQ(Row(kIcmWireless, 1).value, "9");
    EXPECT_EQ(ExchangeLines(), std::vector<std::string>{"?CM"});
    EXPECT_FALSE(intercom->mReadingDevice);
    EXPECT_TRUE(intercom->isEnabled());
    EXPECT_TRUE(intercom->cmdClose->isEnabled());
}

TEST_F(IntercomReadTest, TheAutomaticReadReadsAnAnsweringStation) {
    AddIntercom("1.04");
    // The cells are set on the register device before the window opens, since the read happens
    // while it opens; afterwards focus rests on the serial number field.
    for (const auto& [key, value] : RichStation()) registers->SetCell(key, value);
    Configure(1, true);
    ASSERT_NE(OpenIntercom(), nullptr);
    EXPECT_EQ(Row(kIcmDirectory, 5).value, "Lobby");
    EXPECT_EQ(intercom->focusWidget(), intercom->txtSerialNumber);
}
