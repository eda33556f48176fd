// Reading a pendant: block mode or per-setting words by model and firmware,
// the fields each block and word fills, the button prompts, a silent
// pendant and replies the read does not take.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "PendantFixture.h"
#include "devsim/devices/Pendant.h"
#include "programmers/buttons/PendantRun.h"
#include "serial/clsSerialCommAPI.h"

namespace {

// Drives the pendant window's read against a simulated pendant and checks both the words sent and
// the fields they fill. LoadRichMemory fills the simulator's register cells so that most fields
// differ from the window's defaults. The parameterised test reads each model and firmware pair and
// compares the exchange with either the DC block words or the per-setting query words. The other
// tests call AddPendant and Open, then change the simulator through its cells, silence, sleep,
// scripted or refused replies, and call ReadDeviceSettings or click Read. They check the fields,
// the messages shown and that the window ends enabled.
void LoadRichMemory(devsim::RegisterDevice& d) {
    d.SetCell("S", "00004711");
    d.SetCell("FREQ", "4561250");
    d.SetCell("POWER", "7");
    d.SetCell("DEV", "3");
    d.SetCell("IFBW", "1");
    d.SetCell("BAUD", "2");
    d.SetCell("PAGER", "2");
    for (int n = 1; n <= 4; ++n) {
        d.SetCell("CAP" + std::to_string(n), "000123" + std::to_string(n));
        d.SetCell("MSG" + std::to_string(n), "ROOM-" + std::to_string(10 + n));
    }
}

}  // namespace

// One read case: the pendant's model and firmware strings, and whether that pair is expected to be
// read by DC blocks (true) or by per-setting query words (false).
struct ModeCase {
    const char* model;
    const char* firmware;
    bool blocks;
};

class PendantModeTest : public PendantTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(PendantModeTest, TheModelAndFirmwareChooseBlocksOrSettingWords) {
    const ModeCase& c = GetParam();
    AddPendant(c.model, c.firmware);
    LoadRichMemory(*registers);
    Open();
    ASSERT_TRUE(pendant->ReadDeviceSettings());
    const std::vector<std::string> lines = Exchange();
    // HNZ-58 has three capcode rows and HNZ-59 has four; the row count sets how many DC05 or ?C/?M
    // words go out and whether the fourth row exists.
    const int rows = std::string(c.model) == "HNZ-58" ? 3 : 4;
    std::vector<std::string> expected;
    if (c.blocks) {
        // Block mode sends DC01 to DC04 once and DC05 once per row, so HNZ-58 at 2.50 gives seven
        // words and HNZ-59 at 2.20 gives eight.
        expected = {"DC01", "DC02", "DC03", "DC04"};
        for (int n = 0; n < rows; ++n) expected.push_back("DC05");
    } else {
        // The serial number query is the identification's "?I" again.
        expected = {"?F", "?P", "?D", "?S"};
        // Per setting, each row costs a capcode query and a message query, numbered from 1: four
        // setting words plus 2 × 4 = 12 row words for HNZ-59.
        for (int n = 1; n <= rows; ++n) {
            expected.push_back("?C" + std::to_string(n));
            expected.push_back("?M" + std::to_string(n));
        }
    }
    EXPECT_EQ(lines, expected);
    // None of the words the read sent was refused by the simulated registers.
    EXPECT_TRUE(registers->Refusals().empty());
    // Both modes fill the same fields from the same memory.
    EXPECT_EQ(pendant->txtSerialNumber->text(), "00004711");
    // FREQ 4561250 is shown as 456.1250: the last four digits become the decimals.
    EXPECT_EQ(Box("txtFrequency")->text(), "456.1250");
    EXPECT_EQ(Combo("cmbPower")->currentData().toInt(), 7);
    EXPECT_EQ(Combo("cmbDeviation")->currentData().toInt(), 3);
    // Power and deviation are checked by the entry's data, 7 and 3 as stored, while baud and pager
    // codes are checked by the entry text they select.
    EXPECT_EQ(Combo("cmbBaudRate")->currentText(), "1200");
    EXPECT_EQ(Combo("cmbPagerType")->currentText(), "Numeric");
    for (int n = 0; n < rows; ++n) {
        EXPECT_EQ(Row("txtCapcode", n)->text(), QStringLiteral("000123%1").arg(n + 1));
        EXPECT_EQ(Row("txtMessage", n)->text(), QStringLiteral("ROOM-%1").arg(11 + n));
    }
    EXPECT_EQ(Box("txtDevice")->text(), c.model);
    // With three rows the fourth row's program box is disabled and its capcode keeps the cleared
    // 0000000.
    EXPECT_EQ(RowCheck("chkProgramCapcode", 3)->isEnabled(), rows == 4);
    if (rows == 3) {
        EXPECT_EQ(Row("txtCapcode", 3)->text(), "0000000");
    }
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_TRUE(pendant->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Pendant, PendantModeTest,
                         ::testing::Values(ModeCase{"HNZ-58", "2.40", false},
                                           ModeCase{"HNZ-58", "2.50", true},
                                           ModeCase{"HNZ-59", "2.10", false},
                                           ModeCase{"HNZ-59", "2.20", true}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) {
                             // Test names join the model after its first four characters and the
                             // firmware without its dot: HNZ-58 with 2.40 gives 58_240.
                             return std::string(info.param.model).substr(4) + "_" +
                                    std::string(info.param.firmware).erase(1, 1);
                         });

TEST_F(PendantTest, TheBaudAndPagerCodesOfBothModesSelectTheirEntries) {
    // DC04 "2" at 7 and "1" at 9: 1200 and AlphaNumeric.
    devsim::DeviceSimulator& device = AddPendant("HNZ-59", "2.20");
    // PAGER 1 here, against LoadRichMemory's 2, so the pager entry differs from the parameterised
    // cases.
    registers->SetCell("BAUD", "2");
    registers->SetCell("PAGER", "1");
    Open();
    ASSERT_TRUE(pendant->ReadDeviceSettings());
    EXPECT_EQ(Combo("cmbBaudRate")->currentText(), "1200");
    EXPECT_EQ(Combo("cmbPagerType")->currentText(), "AlphaNumeric");
    // 2400 has no entry: the list is left without one.
    registers->SetCell("BAUD", "3");
    // A second read over the same open window: the baud list loses its selection instead of
    // keeping 1200.
    ASSERT_TRUE(pendant->ReadDeviceSettings());
    EXPECT_EQ(Combo("cmbBaudRate")->currentIndex(), -1);
    // Per setting: "?S" 3 is 1200 and Numeric.
    device.Stop();
    const auto first = std::move(registers);  // kept while its simulator lives
    // HNZ-59 at 2.10 is read by setting words, so the same codes now arrive through the ?S reply.
    AddPendant("HNZ-59", "2.10");
    registers->SetCell("BAUD", "2");
    registers->SetCell("PAGER", "2");
    ASSERT_TRUE(pendant->ReadDeviceSettings());
    EXPECT_EQ(Combo("cmbBaudRate")->currentText(), "1200");
    EXPECT_EQ(Combo("cmbPagerType")->currentText(), "Numeric");
}

TEST_F(PendantTest, ASilentPendantLeavesTheCapcodesClearedAndSaysSo) {
    devsim::DeviceSimulator& device = AddPendant("HNZ-59", "2.20");
    Open();
    // Row 0 is opened and given a capcode and a message so the test can see the failed read clear
    // them.
    RowCheck("chkProgramCapcode", 0)->click();
    Row("txtCapcode", 0)->setText("0001234");
    Row("txtMessage", 0)->setText("OLD");
    device.SetSilent(true);
    // The read returns false after two messages: the hold prompt, then the communication message.
    EXPECT_FALSE(pendant->ReadDeviceSettings());
    EXPECT_EQ(Row("txtCapcode", 0)->text(), "0000000");
    EXPECT_EQ(Row("txtMessage", 0)->text(), "");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, pendant::kHoldPrompt);
    EXPECT_TRUE(messages[1].text.startsWith("Communication cannot be established."));
    EXPECT_TRUE(pendant->isEnabled());
    // Every line the simulator received is empty, so only wake pings went out and no query word
    // was sent.
    for (const std::string& line : device.TranscriptLines()) EXPECT_EQ(line, "") << "wakes only";
}

TEST_F(PendantTest, AnAsleepPendantIsWokenWithBothPrompts) {
    devsim::DeviceSimulator& device = AddPendant("HNZ-59", "2.20");
    registers->SetCell("CAP2", "0000042");
    Open();
    // SetPendantAsleep makes the next exchange need the button prompts; the read still succeeds
    // and puts CAP2 into row 1.
    devsim::SetPendantAsleep(device);
    ASSERT_TRUE(pendant->ReadDeviceSettings());
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text,
              "For HNZ-58, press and hold the the Pendant button.\r\n"
              "For HNZ-59, press and hold the the 3rd (from left) Pendant button.\r\n"
              "Press Ok when ready.\r\n");
    EXPECT_EQ(messages[0].icon, msg::kInformation);
    EXPECT_EQ(messages[1].text, "Release Pendant button.");
    EXPECT_EQ(Row("txtCapcode", 1)->text(), "0000042");
    // Awake, it is read without a prompt.
    messages.clear();
    ASSERT_TRUE(pendant->ReadDeviceSettings());
    EXPECT_TRUE(messages.empty());
}

TEST_F(PendantTest, BlockRepliesOfAnotherLengthLeaveTheirFields) {
    devsim::DeviceSimulator& device = AddPendant("HNZ-59", "2.20");
    registers->SetCell("FREQ", "4561250");
    registers->SetCell("S", "00004711");
    Open();
    // The lengths the device table once gave (15 and 17) are no reply.
    device.Script("DC01",
                  devsim::ScriptedReply(devsim::ScriptedReply::Kind::Answer, "!DC01-HNZ-59   *\r"));
    device.Script(
        "DC03", devsim::ScriptedReply(devsim::ScriptedReply::Kind::Answer, "!DC03-4561250-01*\r"));
    // A block 05 whose message follows the capcode directly at 16.
    device.Script("DC05",
                  devsim::ScriptedReply(devsim::ScriptedReply::Kind::Answer,
                                        "!DC05-1-0007777HALL 3" + std::string(45, ' ') + "*\r"));
    // The same DC05 answer serves every row's request, so rows 0 and 1 both get HALL 3, with the
    // trailing blanks dropped.
    ASSERT_TRUE(pendant->ReadDeviceSettings());
    // Frequency and power keep the values the window opened with, and the serial number stays
    // 00000000 although the S cell holds 00004711; the device box still shows HNZ-59.
    EXPECT_EQ(Box("txtFrequency")->text(), "462.7500");
    EXPECT_EQ(Combo("cmbPower")->currentText(), "2");
    EXPECT_EQ(Box("txtDevice")->text(), "HNZ-59");
    EXPECT_EQ(pendant->txtSerialNumber->text(), "00000000");
    EXPECT_EQ(Row("txtCapcode", 0)->text(), "0007777");
    EXPECT_EQ(Row("txtMessage", 0)->text(), "HALL 3");
    EXPECT_EQ(Row("txtMessage", 1)->text(), "HALL 3");
}

TEST_F(PendantTest, ReadButtonReadsAndMovesToTheBaudRateBox) {
    AddPendant("HNZ-59", "2.20");
    registers->SetCell("CAP4", "0000444");
    Open();
    // Clicking Read runs the same read and then moves the focus on; firmware 2.20 is shown padded
    // as 02.20, and the port is closed again afterwards.
    pendant->cmdRead->click();
    EXPECT_EQ(Row("txtCapcode", 3)->text(), "0000444");
    EXPECT_EQ(Box("txtVersion")->text(), "02.20");
    EXPECT_EQ(QApplication::focusWidget(), Get<QCheckBox>("chkProgramBaudType"));
    EXPECT_FALSE(Get<QWidget>("lblInfo")->isVisible());
    EXPECT_FALSE(gCommPort->PortOpen());
}

TEST_F(PendantTest, ARefusedMessageQueryLeavesTheMessageEmpty) {
    // HNZ-58 at 2.40 is read by setting words, so the message queries are ?M1 to ?M3.
    AddPendant("HNZ-58", "2.40");
    registers->SetCell("CAP1", "0000123");
    registers->SetCell("MSG1", "LOBBY");
    registers->SetCell("MSG2", "  STAIRS  **");
    Open();
    // Refuse("?M") covers the numbered message queries, as row 0's empty message shows, while ?C1
    // still answers with its capcode.
    registers->Refuse("?M");
    ASSERT_TRUE(pendant->ReadDeviceSettings());
    EXPECT_EQ(Row("txtCapcode", 0)->text(), "0000123");
    EXPECT_EQ(Row("txtMessage", 0)->text(), "") << "a refusal is no message";
    registers->Refuse("?M", false);
    ASSERT_TRUE(pendant->ReadDeviceSettings());
    EXPECT_EQ(Row("txtMessage", 0)->text(), "LOBBY");
    // Leading blanks go as well: "  STAIRS  **" becomes STAIRS.
    EXPECT_EQ(Row("txtMessage", 1)->text(), "STAIRS") << "trailing stars and blanks go";
}
