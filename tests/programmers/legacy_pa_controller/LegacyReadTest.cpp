// Reading a legacy PA controller: the queries by firmware and model, in
// their order, and what the window shows of the replies.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "programmers/framework/jobs/ProgrammerState.h"
#include "programmers/legacy_pa_controller/LegacyFixture.h"
#include "programmers/legacy_pa_controller/LegacyPaLists.h"

namespace {

// The words of the read itself: from its serial number query on, without
// the wakes.
std::vector<std::string> ReadWords(const std::vector<std::string>& lines) {
    // Starts one line before the first ?FR1, where the read's ?S stands, and keeps everything
    // after it; empty when ?FR1 is missing or first. Empty lines, ?VM and ?V are dropped.
    std::vector<std::string> out;
    const auto rx = std::find(lines.begin(), lines.end(), "?FR1");
    if (rx == lines.begin() || rx == lines.end()) return out;
    for (auto it = rx - 1; it != lines.end(); ++it)
        if (!it->empty() && *it != "?VM" && *it != "?V ") out.push_back(*it);
    return out;
}

}  // namespace

// Exact query order per model and firmware. 3.10 asks none of ?FO, ?RI, ?C0, ?SVF, ?SVC, ?FRS and
// ?PL, and 4.90 asks all of them. 5.33 drops ?FT2, ?FRS and ?PL again.
TEST_F(LegacyTest, TheReadAsksItsWordsInOrderByFirmware) {
    const struct {
        const char* model;
        const char* firmware;
        std::vector<std::string> words;
    } cases[] = {
        {"LQT3355", "3.10", {"?S",  "?FR1", "?C9", "?FS1", "?D",   "?T",   "?FBR", "?FX",
                             "?Q",  "?SM",  "?SS", "?M",   "?AN",  "?OV",  "?C1",  "?C2",
                             "?C3", "?C4",  "?C5", "?C6",  "?C7",  "?C8",  "?CM",  "?O",
                             "?FP", "?FD",  "?FI", "?FT1", "?FR2", "?FT2", "?FBT", "?FS2"}},
        {"LQT3385", "4.90", {"?S",   "?FR1", "?C9",  "?FS1", "?FO",  "?D",   "?T",  "?FBR",
                             "?FX",  "?Q",   "?RI",  "?SM",  "?SS",  "?M",   "?AN", "?OV",
                             "?C1",  "?C2",  "?C3",  "?C4",  "?C5",  "?C6",  "?C7", "?C8",
                             "?C0",  "?SVF", "?SVC", "?CM",  "?O",   "?FP",  "?FD", "?FI",
                             "?FT1", "?FR2", "?FT2", "?FBT", "?FS2", "?FRS", "?PL"}},
        {"LQT3385", "5.33", {"?S",  "?FR1", "?C9", "?FS1", "?FO", "?D",   "?T",   "?FBR", "?FX",
                             "?Q",  "?RI",  "?SM", "?SS",  "?M",  "?AN",  "?OV",  "?C1",  "?C2",
                             "?C3", "?C4",  "?C5", "?C6",  "?C7", "?C8",  "?C0",  "?SVF", "?SVC",
                             "?CM", "?O",   "?FP", "?FD",  "?FI", "?FT1", "?FR2", "?FBT", "?FS2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.firmware);
        ASSERT_NE(OpenByName(c.model, c.firmware), nullptr);
        legacy->cmdRead->click();
        // Whole-sequence match, so an extra, missing or swapped query fails.
        EXPECT_EQ(ReadWords(sim->TranscriptLines()), c.words);
        // A normal read raises no message.
        EXPECT_TRUE(messages.empty());
        TearDown();
        SetUp();
    }
}

// Each case states whether ?FO is read, how many digits the options word has and whether ?FT2 is
// read. On the LQT3355, alignment starts at 4.18, the four-digit word at 3.14, and Tx 2 stops at
// 5.0. On the LQT3385 the word has four digits from 4.0, and alignment is read at neither 3.99 nor
// 4.0.
TEST_F(LegacyTest, GatesOfTheAlignmentOptionsWordAndSecondaryTx) {
    const struct {
        const char* model;
        const char* firmware;
        bool alignment;
        int optionDigits;
        bool tx2;
    } cases[] = {{"LQT3355", "4.17", false, 4, true}, {"LQT3355", "4.18", true, 4, true},
                 {"LQT3355", "3.13", false, 2, true}, {"LQT3355", "3.14", false, 4, true},
                 {"LQT3385", "3.99", false, 2, true}, {"LQT3385", "4.0", false, 4, true},
                 {"LQT3355", "4.99", true, 4, true},  {"LQT3355", "5.0", true, 4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.firmware);
        ASSERT_NE(OpenByName(c.model, c.firmware), nullptr);
        registers->SetCell("FO", "-3");
        // Controlled Output 1, 2-Way Intercom, Dry-Contact Closure: options
        // 0, 2 and 9 are allowed.
        registers->SetCell("CM", "0224");
        // The word is served in the width the firmware reads: 05 holds options 0 and 2, and 0205
        // adds option 9 as 0x200.
        registers->SetCell("O", c.optionDigits == 2 ? "05" : "0205");
        registers->SetCell("FT2", "4600125");
        // A stale Tx 2 value, so the test can tell the read replaced it: 4600125 shows as
        // 460.0125, and when ?FT2 is not asked the box becomes 000.0000.
        legacy->txtTx2Frequency->setText(QStringLiteral("123.4567"));
        legacy->cmdRead->click();
        const std::vector<std::string> words = ReadWords(sim->TranscriptLines());
        auto sent = [&](const std::string& w) {
            return std::find(words.begin(), words.end(), w) != words.end();
        };
        EXPECT_EQ(sent("?FO"), c.alignment);
        // Without ?FO the box shows +0, not the stored -3.
        EXPECT_EQ(legacy->txtFrequencyAlignment->text(), c.alignment ? "-3" : "+0");
        EXPECT_EQ(sent("?FT2"), c.tx2);
        EXPECT_EQ(legacy->txtTx2Frequency->text(), c.tx2 ? "460.0125" : "000.0000");
        EXPECT_TRUE(legacy->chkDeviceOptions[0]->isChecked());
        EXPECT_TRUE(legacy->chkDeviceOptions[2]->isChecked());
        // Option 9 exists only in the four-digit word.
        EXPECT_EQ(legacy->chkDeviceOptions[9]->isChecked(), c.optionDigits == 4);
        TearDown();
        SetUp();
    }
}

// One read of a filled memory, checked field by field.
TEST_F(LegacyTest, ReadShowsTheMemorysValues) {
    ASSERT_NE(OpenByName("LQT3385", "4.90"), nullptr);
    const std::pair<const char*, const char*> cells[] = {
        {"S", "00123456"},
        {"FR1", "4600000"},
        {"FS1", "085"},
        {"FBR", "1"},
        {"FX", "4"},
        {"Q", "3"},
        {"RI", "07"},
        {"SM", "1"},
        {"SS", "123"},
        {"M", "2"},
        {"AN", "90000"},
        {"OV", "30000000"},
        {"C1", "0001000"},
        {"C2", "0002000"},
        {"C0", "0123456"},
        {"SVF", "4612500"},
        {"SVC", "0000777"},
        {"CM", "0021"},
        {"FP", "3"},
        {"FD", "4"},
        {"FI", "1"},
        {"FT1", "4612500"},
        {"FR2", "4625000"},
        {"FBT", "0"},
        {"FS2", "000"},
        {"PL", "1107"},
        {"FRSLIST",
         "02-4625000-4630000-0000000-0000000-0000000-0000000-0000000-0000000-"
         "0000000-0000000-0000000-0000000-0000000-0000000-0000000"}};
    // SetCell loads the simulator's memory before the read.
    for (const auto& [key, value] : cells) registers->SetCell(key, value);
    legacy->cmdRead->click();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(legacy->txtSerialNumber->text(), "00012345");
    EXPECT_EQ(legacy->txtSerialNumber->maxLength(), 8);
    EXPECT_EQ(legacy->txtRx1Frequency->text(), "460.0000");
    // FS1 085 shows as -85; further down, FS2 000 shows as -0.
    EXPECT_EQ(legacy->txtRx1RSSI->text(), "-85");
    EXPECT_EQ(Row(kLegacyOptions, kLegacyRxBaud).value, "1200");
    EXPECT_EQ(Row(kLegacyOptions, kLegacySquelch).value, "3");
    EXPECT_EQ(Row(kLegacyOptions, kLegacyRepeaterId).value, "07");
    // SM 1 shows as On, and AN 90000 as 9 - High.
    EXPECT_EQ(Row(kLegacyOptions, kLegacySecurityMode).value, "On");
    EXPECT_EQ(Row(kLegacyOptions, kLegacyOperationMode).value, "2");
    EXPECT_EQ(Row(kLegacyOptions, kLegacyNoiseLevel).value, "9 - High");
    EXPECT_FALSE(Row(kLegacyOptions, kLegacyDateTime).value.isEmpty());
    EXPECT_EQ(legacy->txtSecurityKey->text(), "123");
    EXPECT_EQ(Row(kLegacyCapcodes, 1).value, "0001000");
    EXPECT_EQ(Row(kLegacyCapcodes, 1).alertLevel, "3");
    EXPECT_EQ(Row(kLegacyCapcodes, 2).alertLevel, "0 - Default");
    EXPECT_EQ(Row(kLegacyCapcodes, 3).value, "0000000");
    EXPECT_EQ(Row(kLegacyCapcodes, 1).autoInc, "");
    EXPECT_EQ(legacy->txtPairedCapcode->text(), "0123456");
    EXPECT_EQ(legacy->txtNotifyFrequency->text(), "461.2500");
    EXPECT_EQ(legacy->txtNotifyCapcode->text(), "0000777");
    // CM 0021 is hex 0x20 + 0x01: configuration boxes 5 and 0 are ticked, and box 1 is not.
    EXPECT_TRUE(legacy->chkDeviceConfiguration[0]->isChecked());
    EXPECT_TRUE(legacy->chkDeviceConfiguration[5]->isChecked());
    EXPECT_FALSE(legacy->chkDeviceConfiguration[1]->isChecked());
    EXPECT_EQ(legacy->cmbPower->currentData().toInt(), 3);
    EXPECT_EQ(legacy->cmbTxDeviation->currentData().toInt(), 4);
    EXPECT_EQ(legacy->cmbIFBandwidth->currentData().toInt(), 1);
    EXPECT_EQ(legacy->txtTx1Frequency->text(), "461.2500");
    EXPECT_EQ(legacy->txtRx2Frequency->text(), "462.5000");
    // FBT 0 shows as 512, while FBR 1 showed as 1200 in the options row.
    EXPECT_EQ(legacy->cmbTxBaudRate->currentText(), "512");
    EXPECT_EQ(legacy->txtRx2RSSI->text(), "-0");
    // FRSLIST's count 02 fills two slots; the third shows 000.0000.
    EXPECT_EQ(legacy->mSecFrequencyCount, 2);
    EXPECT_EQ(gSecondaryFrequencies[0], "462.5000");
    EXPECT_EQ(gSecondaryFrequencies[1], "463.0000");
    EXPECT_EQ(gSecondaryFrequencies[2], "000.0000");
    EXPECT_EQ(legacy->txtPLTone->text(), "110.7");
    // The window is enabled again after the read.
    EXPECT_TRUE(legacy->isEnabled());
}

// Replies outside the expected forms. PL 0000 keeps the typed tone, FBR 2 empties the baud row,
// FBT 3 leaves the Tx baud choice, and a silent ?SM leaves security Off.
TEST_F(LegacyTest, RepliesThatKeepOrEmptyTheirFields) {
    ASSERT_NE(OpenByName("LQT3385", "4.90"), nullptr);
    registers->SetCell("PL", "0000");
    registers->SetCell("FBR", "2");
    registers->SetCell("FBT", "3");
    std::string list = "20";
    // A count of 20 followed by fifteen frequencies.
    for (int i = 0; i < 15; ++i) list += "-4625000";
    registers->SetCell("FRSLIST", list);
    registers->Silence("?SM");
    legacy->txtPLTone->setText(QStringLiteral("067.0"));
    legacy->cmbTxBaudRate->setCurrentIndex(0);
    legacy->cmdRead->click();
    EXPECT_EQ(legacy->txtPLTone->text(), "067.0");
    EXPECT_EQ(Row(kLegacyOptions, kLegacyRxBaud).value, "");
    EXPECT_EQ(legacy->cmbTxBaudRate->currentIndex(), 0);
    EXPECT_EQ(Row(kLegacyOptions, kLegacySecurityMode).value, "Off");
    // A count above the fifteen slots is held to them.
    EXPECT_EQ(legacy->mSecFrequencyCount, 15);
}

// LQT3355 at 3.17 asks neither ?FRS nor ?PL. The read zeroes the secondary count and the fourth
// slot, and the PL tone box keeps 110.0.
TEST_F(LegacyTest, OlderFirmwareHasNoSecondaryListNorPlTone) {
    ASSERT_NE(OpenByName("LQT3355", "3.17"), nullptr);
    legacy->mSecFrequencyCount = 4;
    gSecondaryFrequencies[3] = QStringLiteral("460.0000");
    legacy->cmdRead->click();
    EXPECT_EQ(legacy->mSecFrequencyCount, 0);
    EXPECT_EQ(gSecondaryFrequencies[3], "000.0000");
    EXPECT_EQ(legacy->txtPLTone->text(), "110.0");
}

// ?OV is silent and the question is answered No: one question is asked and neither ?C1 nor ?C0 is
// sent. The read still goes on to ?SVF and ?FT1, the paired capcode keeps 0000042, and capcode row
// 1 stays empty.
TEST_F(LegacyTest, ASilentAlertLevelWordAnsweredNoSkipsTheCapcodes) {
    ASSERT_NE(OpenByName("LQT3385", "4.90"), nullptr);
    registers->Silence("?OV");
    legacy->txtPairedCapcode->setText(QStringLiteral("0000042"));
    Answer(msg::kResultNo);
    legacy->cmdRead->click();
    ASSERT_EQ(messages.size(), 1u);
    const std::vector<std::string> words = ReadWords(sim->TranscriptLines());
    for (const char* word : {"?C1", "?C0"})
        EXPECT_EQ(std::find(words.begin(), words.end(), word), words.end()) << word;
    EXPECT_NE(std::find(words.begin(), words.end(), "?SVF"), words.end());
    EXPECT_NE(std::find(words.begin(), words.end(), "?FT1"), words.end());
    EXPECT_EQ(legacy->txtPairedCapcode->text(), "0000042");
    EXPECT_EQ(Row(kLegacyCapcodes, 1).value, "");
}

// Silence takes a prefix here. The single question is answered Yes with don't-ask-again, and the
// paired capcode box ends at 0000000.
TEST_F(LegacyTest, TheRetryQuestionAsksUntilToldNotTo) {
    ASSERT_NE(OpenByName("LQT3385", "4.90"), nullptr);
    // Every capcode silent: one question, answered with "Don't ask me
    // again"; the other capcodes and the paired capcode ask nothing.
    registers->Silence("?C");
    Answer(msg::kResultYes, true);  // "Don't ask me again"
    legacy->cmdRead->click();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(legacy->txtPairedCapcode->text(), "0000000");
}

// At 4.04 ?C0 is never asked, and the box shows 0000000 rather than the typed 0000042 or the
// stored 0123456.
TEST_F(LegacyTest, FirmwareBelow405KeepsThePairedCapcodeUnasked) {
    ASSERT_NE(OpenByName("LQT3385", "4.04"), nullptr);
    registers->SetCell("C0", "0123456");
    legacy->txtPairedCapcode->setText(QStringLiteral("0000042"));
    legacy->cmdRead->click();
    const std::vector<std::string> words = ReadWords(sim->TranscriptLines());
    EXPECT_EQ(std::find(words.begin(), words.end(), "?C0"), words.end());
    EXPECT_EQ(legacy->txtPairedCapcode->text(), "0000000");
}
