// Reading and programming a corridor light against the simulator: the
// firmware's channel words, the lens rows, the pattern gate and the failure
// paths.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

#include "core/ShowMessage.h"
#include "data/ChannelTable.h"
#include "programmers/framework/jobs/ProgrammerState.h"
#include "programmers/lights/CorridorFixture.h"
#include "programmers/lights/LightTables.h"
#include "serial/KX_SerialComm.h"
#include "serial/clsSerialCommAPI.h"

namespace {

// Exact-match search for a whole line.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool HasPrefix(const std::vector<std::string>& lines, const std::string& prefix) {
    // An rfind starting at position 0 can only match at the very start, so this tests whether any
    // line begins with the prefix.
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

// Cells laid over factory memory for the read tests; the rows the test expects are traced from
// these values.
const std::map<std::string, std::string> kCorridorRich = {
    {"CM", "0021"}, {"FSF1", "4627500"}, {"FSF3", "4600000"}, {"FSF4", "4612500"}, {"FRS", "3"},
    {"FTS", "4"},   {"FR1", "4501250"},  {"FT1", "4512500"},  {"FS1", "085"},      {"LC1", "1"},
    {"LC2", "2"},   {"LC3", "3"},        {"LC4", "5"},        {"LB", "9"},         {"LM", "3"},
    {"LS", "1"},    {"DLC7", "5200"},    {"C1", "1234567"},   {"SS", "042"}};

}  // namespace

TEST(CorridorFeatures, ChannelWordsFrom103AndPatternFrom104) {
    struct Case {
        double version;
        bool channelWords;
        bool pattern;
    };
    // 1.042 counts as at least 1.04, and version 0 supports neither feature.
    const Case cases[] = {{1.02, false, false},
                          {1.03, true, false},
                          {1.04, true, true},
                          {1.042, true, true},
                          {0, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(CorridorFeatureSupported(kLightChannelWords, c.version), c.channelWords)
            << c.version;
        EXPECT_EQ(CorridorFeatureSupported(kLightPatternWrite, c.version), c.pattern) << c.version;
        // Feature id 7 is unsupported at every version.
        EXPECT_FALSE(CorridorFeatureSupported(7, c.version));
    }
}

TEST_F(CorridorTest, ReadTakesTheChannelWordsOfItsFirmware) {
    struct Case {
        const char* firmware;
        const char* rx;
        const char* tx;
        const char* channel1;
        const char* channel2;
        const char* channel4;
        bool channelWords;
    };
    // At 1.02 the receive and transmit rows are the fixed "1" and "2". At 1.03 they come from FRS
    // "3" and FTS "4".
    const Case cases[] = {
        {"1.02", "1", "2", "450.1250", "451.2500", "450.1250", false},
        // A silent "?FSF" at 1.03 falls back to "?FR1".
        {"1.03", "3", "4", "450.1250", "450.1250", "450.1250", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firmware);
        // The first call returns at once because no window is open yet; later cases start from a
        // fresh window and simulator.
        CloseCorridor();
        OpenWithCorridor(c.firmware, kCorridorRich);
        registers->Silence("?FSF");  // not sent at 1.02
        corridor->cmdRead->click();
        // Gtest evaluates the streamed text only on failure, when the list is not empty, so
        // reading messages[0] here is only done when a message exists.
        ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
        const auto lines = ExchangeLines();
        EXPECT_EQ(HasPrefix(lines, "?FSF"), c.channelWords);
        EXPECT_EQ(Has(lines, "?FRS"), c.channelWords);
        EXPECT_EQ(Has(lines, "?FTS"), c.channelWords);
        // "?FT1" is sent only without channel words; at 1.03 the channel table comes from the
        // "?FR1" fallback instead.
        EXPECT_EQ(Has(lines, "?FT1"), !c.channelWords);
        EXPECT_EQ(Row(kLightWireless, 1).value, c.rx);
        EXPECT_EQ(Row(kLightWireless, 4).value, c.tx);
        // The seven-digit "4501250" becomes "450.1250", with the point after the third digit.
        EXPECT_EQ(gChannelTable[0].Frequency.Trimmed(), c.channel1);
        EXPECT_EQ(gChannelTable[1].Frequency.Trimmed(), c.channel2);
        EXPECT_EQ(gChannelTable[3].Frequency.Trimmed(), c.channel4);
        EXPECT_TRUE(corridor->ChannelFrequencyConfirmed());
        // The lenses, one query each, and the rest of the visual rows.
        for (const char* q : {"?LC1", "?LC2", "?LC3", "?LC4", "?DLC9"}) EXPECT_TRUE(Has(lines, q));
        EXPECT_EQ(Row(kLightVisual, 1).value, "Amber (RGBW: 5-2-0-0)");
        EXPECT_EQ(Row(kLightVisual, 2).value, "Green (RGBW: 0-5-0-0)");
        EXPECT_EQ(Row(kLightVisual, 4).value, "Red (RGBW: 5-0-0-0)");
        // LB "9" is shown as "9 - High"; FS1 "085" shows below as "-85", and DLC7 "5200" as the
        // four levels 5, 2, 0 and 0.
        EXPECT_EQ(Row(kLightVisual, 5).value, "9 - High");
        EXPECT_EQ(Row(kLightVisual, 6).value, "Flash - Fast (2/Sec)");
        EXPECT_EQ(Row(kLightVisual, 8).value, "Short Beep");
        EXPECT_EQ(Row(kLightVisual, 10).value, "R: 5, G: 2, B: 0, W: 0");
        EXPECT_EQ(Row(kLightWireless, 9).value, "-85");
        EXPECT_EQ(Row(kLightGeneral, 2).value, "042");
        EXPECT_TRUE(corridor->chkDeviceConfiguration[0]->isChecked());
        // The read checks Supervision and then applies its rules, which is why Test Tx becomes
        // enabled.
        EXPECT_TRUE(corridor->cmdTx1Test->isEnabled());  // Supervision read: rules applied
        EXPECT_FALSE(gCommPort->PortOpen());
        EXPECT_FALSE(corridor->mReadingDevice);
        EXPECT_TRUE(corridor->isEnabled());
    }
}

TEST_F(CorridorTest, ReadFailurePaths) {
    // "45A1250" is not a number, so channel 1 cannot be read.
    OpenWithCorridor("1.02", {{"FR1", "45A1250"}});
    Model(kLightVisual)->SetValue(5, "kept");
    registers->Silence("?CM");
    registers->Silence("?SM");
    corridor->txtSerialNumber->setText("77");
    // Checked before the read so that the check below shows a silent "?CM" unchecks it, not merely
    // leaves it as it was.
    corridor->chkDeviceConfiguration[0]->setChecked(true);
    corridor->ReadDeviceSettings();
    ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
    // A non-numeric channel: "000.0000", not confirmed; "?FT1" kept for 2.
    EXPECT_EQ(gChannelTable[0].Frequency.Trimmed(), "000.0000");
    // Channel 2 is still read from "?FT1" although channel 1 failed.
    EXPECT_EQ(gChannelTable[1].Frequency.Trimmed(), "463.1250");
    EXPECT_FALSE(corridor->ChannelFrequencyConfirmed());
    EXPECT_FALSE(corridor->chkDeviceConfiguration[0]->isChecked());  // "?CM" silent
    EXPECT_EQ(Row(kLightGeneral, 1).value, "Off");                   // "?SM" silent
    // "kept" was replaced, so the read went on past the failed and silent queries.
    EXPECT_EQ(Row(kLightVisual, 5).value, "8");

    // No light: five wakes, the message, nothing changed, port closed.
    Model(kLightVisual)->SetValue(5, "kept");
    // A silent device makes the read fail at identification, before any row is changed.
    sim->SetSilent(true);
    sim->ClearTranscript();
    corridor->ReadDeviceSettings();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Communication cannot be established."));
    EXPECT_EQ(Row(kLightVisual, 5).value, "kept");
    // Five wakes, each a CR sent twice.
    const auto wakes = sim->TranscriptLines();
    // Ten empty lines: five wakes, each sending a bare CR twice.
    EXPECT_EQ(wakes, std::vector<std::string>(10, ""));
    EXPECT_FALSE(gCommPort->PortOpen());
    EXPECT_FALSE(corridor->mReadingDevice);
    EXPECT_TRUE(corridor->isEnabled());
}

TEST_F(CorridorTest, SilentCapcodesAskTheQuestion) {
    struct Case {
        int answer;
        bool dontAsk;
        const char* capcode5;
        size_t questions;
    };
    // Every capcode silent (asked twice each): Yes asks after each, No
    // leaves the rest empty, "Don't ask me again" asks once.
    const Case cases[] = {{msg::kResultYes, false, "0000000", 8},
                          {msg::kResultNo, false, "", 1},
                          {msg::kResultYes, true, "0000000", 1}};
    OpenWithCorridor("1.04");
    registers->Silence("?C");
    for (const Case& c : cases) {
        messages.clear();
        sim->ClearTranscript();
        // Answers are queued before the read because the questions are shown during it.
        for (size_t k = 0; k < c.questions; ++k) Answer(c.answer, c.dontAsk);
        corridor->ReadDeviceSettings();
        EXPECT_EQ(messages.size(), c.questions) << c.answer;
        // Capcode 1 reads as zeros in every case, because the first question comes only after it
        // has failed.
        EXPECT_EQ(Row(kLightCapcodes, 1).value, "0000000");
        EXPECT_EQ(Row(kLightCapcodes, 5).value, c.capcode5) << c.answer;
        EXPECT_EQ(Row(kLightVisual, 5).value, "8");  // the read went on
        const auto lines = ExchangeLines();
        // Each silent capcode is asked twice, "?C1" included.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("?C1")), 2);
    }
}

class CorridorProgramTest : public CorridorTest {
  protected:
    void Open(const std::string& firmware, const std::map<std::string, std::string>& cells = {}) {
        OpenWithCorridor(firmware, cells);
        corridor->txtSerialNumber->setText("00000000");
        // Fills channel n with "46n.1250", so channel 3 is "463.1250" and is written as "4631250".
        for (int n = 1; n <= kChannelCount; ++n)
            gChannelTable[static_cast<size_t>(n - 1)].Frequency.Set(
                QStringLiteral("46%1.1250").arg(n));
    }
    void CheckRow(int list, int row, const char* value) {
        // Sets the value and the tick directly on the model, without going through the editor's
        // rules.
        Model(list)->SetValue(row, value);
        Model(list)->SetChecked(row, true);
    }
    std::vector<std::string> Program() {
        sim->ClearTranscript();
        messages.clear();
        corridor->cmdProgram->click();
        return ExchangeLines();
    }
};

TEST_F(CorridorProgramTest, NothingCheckedStillBracketsTheSerialNumber) {
    Open("1.04");
    corridor->txtSerialNumber->setText("00000099");
    corridor->chkSNAutoIncrement->setChecked(true);
    corridor->txtSNIncrement->setText("01");
    const auto lines = Program();
    EXPECT_EQ(lines, (std::vector<std::string>{"!FS", "PS00000099", "!FD"}));
    // Auto increment adds 1 to 99 and pads the result back to eight digits.
    EXPECT_EQ(corridor->txtSerialNumber->text(), "00000100");
    EXPECT_EQ(corridor->lblInfo->text(), "Done !");
    EXPECT_EQ(corridor->prgProgress->value(), corridor->prgProgress->maximum());
    for (int list = 0; list < 4; ++list)
        for (int r = 1; r <= Model(list)->RowCount(); ++r)
            EXPECT_EQ(Row(list, r).status, "N/P") << list << " " << r;
    EXPECT_FALSE(gCommPort->PortOpen());
}

TEST_F(CorridorProgramTest, ChannelRowsFollowTheFirmware) {
    struct Case {
        const char* firmware;
        int row;
        const char* channel;
        std::vector<std::string> expected;
    };
    // At 1.02 a channel row writes its own single cell with the channel's digits. At 1.03 the
    // whole channel table goes out as FSF1 onward before FTS.
    const Case cases[] = {
        {"1.02", 1, "3", {"!FS", "PS00000000", "PFR14631250", "!FD"}},
        {"1.02", 4, "2", {"!FS", "PS00000000", "PFT14621250", "!FD"}},
        {"1.03",
         4,
         "2",
         {"!FS", "PS00000000", "PFSF14611250", "PFSF24621250", "PFSF34631250", "PFSF44641250",
          "PFSF54651250", "PFSF64661250", "PFSF74671250", "PFSF84681250", "PFSF94691250", "PFTS2",
          "!FD"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firmware);
        CloseCorridor();
        Open(c.firmware, {{"CM", "0001"}});
        // Marked confirmed, since an unconfirmed channel row stops the run with a question, as the
        // next test shows.
        corridor->SetChannelFrequencyConfirmed(true);
        corridor->chkDeviceConfiguration[0]->setChecked(true);
        CheckRow(kLightWireless, c.row, c.channel);
        EXPECT_EQ(Program(), c.expected);
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(Row(kLightWireless, c.row).status, "Passed");
        EXPECT_TRUE(registers->Refusals().empty());
        // The maximum counts the channel step at any firmware; the bar is
        // full at "Done !".
        EXPECT_EQ(corridor->lblInfo->text(), "Done !");
        EXPECT_EQ(corridor->prgProgress->value(), corridor->prgProgress->maximum());
    }
    // "000.0000" goes as seven zeros; a channel without an entry fails its
    // row without a write.
    CloseCorridor();
    Open("1.02");
    gChannelTable[2].Frequency.Set("000.0000");
    corridor->SetChannelFrequencyConfirmed(true);
    CheckRow(kLightWireless, 1, "3");
    CheckRow(kLightWireless, 2, "512");
    const auto lines = Program();
    // "000.0000" is written as seven zeros after PFR1.
    EXPECT_TRUE(Has(lines, "PFR10000000"));
    EXPECT_TRUE(Has(lines, "PFBR0"));
    Model(kLightWireless)->SetChecked(2, false);
    CheckRow(kLightWireless, 1, "12");
    const auto failed = Program();
    // Channel 12 has no entry in the table, so the row fails and no PFR1 word is sent.
    EXPECT_FALSE(HasPrefix(failed, "PFR1"));
    EXPECT_EQ(Row(kLightWireless, 1).status, "Failed");
}

TEST_F(CorridorProgramTest, AnUnconfirmedChannelRowStopsAtAnyFirmware) {
    for (const char* firmware : {"1.02", "1.04"}) {
        SCOPED_TRACE(firmware);
        CloseCorridor();
        Open(firmware);
        CheckRow(kLightWireless, 1, "3");
        // The run stops before anything is sent, and asks for the channel assignment to be
        // confirmed.
        EXPECT_TRUE(Program().empty());
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages[0].text, "Please confirm selected channel frequency assignment.");
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "KX_GEN_ChannelFrequencyAssignment") w->close();
        QApplication::processEvents();
    }
}

TEST_F(CorridorProgramTest, PatternIsLeftOutSilentlyBelow104) {
    struct Case {
        const char* firmware;
        const char* pattern;
        bool sent;
        bool message;
    };
    // A pattern value below 1.04 is dropped silently. An empty pattern value stops the run with a
    // message before anything is sent.
    const Case cases[] = {{"1.03", "Flash - Fast (2/Sec)", false, false},
                          {"1.04", "Flash - Fast (2/Sec)", true, false},
                          {"1.03", "", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.firmware) + " " + c.pattern);
        CloseCorridor();
        Open(c.firmware);
        CheckRow(kLightVisual, 6, c.pattern);
        CheckRow(kLightVisual, 3, "Red (RGBW: 5-0-0-0)");
        const auto lines = Program();
        EXPECT_EQ(Has(lines, "PLM3"), c.sent);
        EXPECT_EQ(!messages.empty(), c.message);
        if (c.message) {
            EXPECT_EQ(messages[0].text, "Please select applicable value.");
            EXPECT_TRUE(lines.empty());
            continue;
        }
        EXPECT_TRUE(Has(lines, "PLC35"));
        // Below 1.04 the pattern row is unticked and left N/P, while the rest of the run carries
        // on.
        EXPECT_EQ(Row(kLightVisual, 6).checked, c.sent);
        EXPECT_EQ(Row(kLightVisual, 6).status, c.sent ? "Passed" : "N/P");
        EXPECT_TRUE(registers->Refusals().empty());
    }
}

TEST_F(CorridorProgramTest, RowsGoOutInTheirWords) {
    Open("1.04");
    corridor->chkProgramDeviceConfiguration->click();
    corridor->chkDeviceConfiguration[0]->click();
    // A hidden bit set as if read, so that the configuration word written matches the memory's
    // "0021".
    corridor->chkDeviceConfiguration[5]->setChecked(true);  // a hidden bit as read
    CheckRow(kLightVisual, 11, "R: 5, G: 2, B: 0, W: 1");
    CheckRow(kLightVisual, 7, "00030");
    CheckRow(kLightWireless, 5, "2400");
    CheckRow(kLightWireless, 2, "1200");
    CheckRow(kLightCapcodes, 1, "0000008");
    Model(kLightCapcodes)->SetAutoIncrement(1, "Yes", "05");
    // An empty "Inc. by": the capcode is written and stays, the run goes on.
    CheckRow(kLightCapcodes, 2, "0001000");
    Model(kLightCapcodes)->SetAutoIncrement(2, "Yes", "");
    // Every "PC" word is refused, so each capcode is sent twice and the run carries on.
    registers->Refuse("PC");
    const auto lines = Program();
    ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
    const std::vector<std::string> expected = {
        "!FS",        "PS00000000", "PCM0021",   "PC10000008", "PC10000008", "PC20001000",
        "PC20001000", "PLT00030",   "PDLC85201", "PFBR1",      "PFBT1",      "!FD"};
    EXPECT_EQ(lines, expected);
    // The capcode advances by its increment even when refused: 8 + 5 gives "0000013".
    EXPECT_EQ(Row(kLightCapcodes, 1).value, "0000013");  // advanced also when refused
    EXPECT_EQ(Row(kLightCapcodes, 2).value, "0001000");
    // Only the first six characters are compared, so that any text after "Done !" does not matter.
    EXPECT_EQ(corridor->lblInfo->text().left(6), "Done !");
    EXPECT_FALSE(gCommPort->PortOpen());
}

TEST_F(CorridorProgramTest, ALightSilentAfterIdentificationIsCanceled) {
    Open("1.04");
    CheckRow(kLightVisual, 5, "8");
    // The light goes silent before programming, so the run ends as canceled and "!FS" is never
    // sent.
    sim->SetSilent(true);
    sim->ClearTranscript();
    corridor->ProgramDeviceSettings();
    const auto lines = ExchangeLines();
    EXPECT_EQ(corridor->lblInfo->text(), "Canceled !");
    EXPECT_FALSE(Has(lines, "!FS"));
    EXPECT_FALSE(gCommPort->PortOpen());
    EXPECT_TRUE(corridor->isEnabled());
}
