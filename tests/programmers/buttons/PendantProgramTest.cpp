// Programming a pendant: the steps of a block run and of a per-setting run,
// the values on the wire, the counters that advance on acknowledgement and
// the steps that fail without stopping the run.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

#include "PendantFixture.h"
#include "serial/clsSerialCommAPI.h"

namespace {

// Keeps the lines that begin with prefix, in their original order.
std::vector<std::string> Starting(const std::vector<std::string>& lines,
                                  const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

}  // namespace

TEST_F(PendantTest, ABlockRunWritesTheSerialTheOpenFieldsAndTheCheckedRows) {
    AddPendant("HNZ-59", "2.20");
    Open();
    pendant->txtSerialNumber->setText("00012345");
    RowCheck("chkProgramCapcode", 0)->click();
    Row("txtCapcode", 0)->setText("0001234");
    Row("txtMessage", 0)->setText("ROOM 12");
    RowCheck("chkProgramCapcode", 2)->click();
    Row("txtCapcode", 2)->setText("0000300");
    Row("txtMessage", 2)->setText("A-B");
    int maximum = -1;
    auto* bar = Get<QProgressBar>("prgProgress");
    // The bar is hidden when the run ends, so the largest maximum is recorded while its value
    // changes.
    QObject::connect(bar, &QProgressBar::valueChanged, bar,
                     [&] { maximum = std::max(maximum, bar->maximum()); });
    ASSERT_TRUE(pendant->ProgramDeviceSettings());
    // Rows are numbered from 1 on the wire, so checked rows 0 and 2 go out as 1 and 3. No PDC04 is
    // sent because the baud check is left off.
    EXPECT_EQ(Exchange(),
              (std::vector<std::string>{"PDC01-XXXXXXXXXX-XX.XX-00012345", "PDC03-4627500-2-5-0",
                                        "PDC05-1-0001234-ROOM 12", "PDC05-3-0000300-A-B"}));
    EXPECT_EQ(maximum, 2 + 4);
    EXPECT_EQ(bar->maximum(), 6);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(Get<QLabel>("lblInfo")->text(), "Done !");
    EXPECT_FALSE(pendant->mProgrammingFailed);
    EXPECT_EQ(registers->Cell("S"), "00012345");
    EXPECT_EQ(registers->Cell("MODEL"), "HNZ-59");
    EXPECT_EQ(registers->Cell("MSG3"), "A-B");
    // Row 1 was not checked, so its cell CAP2 keeps its zeros.
    EXPECT_EQ(registers->Cell("CAP2"), "0000000");
    EXPECT_TRUE(pendant->isEnabled());
}

TEST_F(PendantTest, TheFrequencyAndTheBaudDigitGoOnTheWireInTheirForms) {
    // Per setting: PF with seven digits, SM2 for 512 and Numeric.
    AddPendant("HNZ-58", "2.40");
    Open();
    Get<QCheckBox>("chkProgramBaudType")->click();
    Choose("cmbBaudRate", "512");
    Choose("cmbPagerType", "Numeric");
    Choose("cmbPower", "9 - High");
    ASSERT_TRUE(pendant->ProgramDeviceSettings());
    EXPECT_EQ(Exchange(),
              (std::vector<std::string>{"PI00000000", "PF4627500", "PP9", "PD5", "SM2"}));
    // SM2, for 512 and Numeric, leaves PAGER at 2 and BAUD at 1.
    EXPECT_EQ(registers->Cell("PAGER"), "2");
    EXPECT_EQ(registers->Cell("BAUD"), "1");
    EXPECT_EQ(Get<QLabel>("lblInfo")->text(), "Done !");
    EXPECT_EQ(Get<QProgressBar>("prgProgress")->maximum(), 5 + 3);
}

TEST_F(PendantTest, CountersAdvanceOnlyAfterAnAcknowledgedWrite) {
    AddPendant("HNZ-59", "2.20");
    Open();
    pendant->txtSerialNumber->setText("00000099");
    pendant->chkSNAutoIncrement->click();
    pendant->txtSNIncrement->setText("01");
    RowCheck("chkProgramCapcode", 1)->click();
    RowCheck("chkAutoIncrement", 1)->click();
    Row("txtCapcode", 1)->setText("0001234");
    Row("txtIncrement", 1)->setText("10");
    ASSERT_TRUE(pendant->ProgramDeviceSettings());
    // Each counter goes up by its increment after its write: 00000099 plus 01 gives 00000100, and
    // 0001234 plus 10 gives 0001244. The pendant still holds the value that was written, 0001234.
    EXPECT_EQ(pendant->txtSerialNumber->text(), "00000100");
    EXPECT_EQ(Row("txtCapcode", 1)->text(), "0001244");
    EXPECT_EQ(registers->Cell("CAP2"), "0001234");
    // A refused write leaves them as they were and marks its step.
    registers->Refuse("PDC05-");
    registers->Refuse("PDC01-");
    // The run still returns true and shows Done !, with mProgrammingFailed set.
    ASSERT_TRUE(pendant->ProgramDeviceSettings());
    EXPECT_EQ(pendant->txtSerialNumber->text(), "00000100");
    EXPECT_EQ(Row("txtCapcode", 1)->text(), "0001244");
    EXPECT_TRUE(pendant->mProgrammingFailed);
    EXPECT_EQ(Get<QLabel>("lblInfo")->text(), "Done !");
}

TEST_F(PendantTest, ARefusedCapcodeIsStillFollowedByItsMessage) {
    AddPendant("HNZ-59", "2.10");
    Open();
    RowCheck("chkProgramCapcode", 0)->click();
    Row("txtCapcode", 0)->setText("0000808");
    Row("txtMessage", 0)->setText("HELP");
    // At 2.10 the HNZ-59 takes per-setting words, so the capcode goes out as PC, then the row
    // digit, then the capcode.
    registers->Refuse("PC");
    ASSERT_TRUE(pendant->ProgramDeviceSettings());
    const std::vector<std::string> rows = Starting(Exchange(), "P");
    ASSERT_GE(rows.size(), 2u);
    // One retry after a bare CR, then the message all the same.
    EXPECT_EQ(Starting(Exchange(), "PC"), (std::vector<std::string>{"PC10000808", "PC10000808"}));
    EXPECT_EQ(Exchange().back(), "PM1HELP");
    EXPECT_EQ(registers->Cell("MSG1"), "HELP");
    EXPECT_TRUE(pendant->mProgrammingFailed);
}

TEST_F(PendantTest, ResetBeforeProgrammingComesFirstInBothModes) {
    for (const char* firmware : {"2.20", "2.10"}) {
        SCOPED_TRACE(firmware);
        devsim::DeviceSimulator& device = AddPendant("HNZ-59", firmware);
        // AddPendant runs again on the second pass, while the window opened on the first pass
        // stays open, and its checked boxes are not clicked again.
        if (!pendant) Open();
        device.ClearTranscript();
        // FREQ is set to another value first so the check below can see the run change the cell.
        registers->SetCell("FREQ", "4000000");
        if (!Get<QCheckBox>("chkContinuousProgrammingMode")->isChecked()) {
            Get<QCheckBox>("chkContinuousProgrammingMode")->click();
            Get<QCheckBox>("chkContinuousProgrammingModeReset")->click();
        }
        ASSERT_TRUE(pendant->ProgramDeviceSettings());
        const std::vector<std::string> lines = Exchange();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), "?XR");
        EXPECT_EQ(registers->Cell("FREQ"), "4627500");
        device.Stop();
        // The next AddPendant replaces registers; moving the old object into this static vector
        // keeps it alive until the program ends.
        static std::vector<std::unique_ptr<devsim::RegisterDevice>> kept;
        kept.push_back(std::move(registers));
    }
}

TEST_F(PendantTest, ABlockListWithoutAnEntryIsNotSentAndItsStepFails) {
    AddPendant("HNZ-59", "2.20");
    registers->SetCell("BAUD", "3");
    Open();
    ASSERT_TRUE(pendant->ReadDeviceSettings());
    // BAUD 3 has no entry in the list, so the read leaves no selection.
    ASSERT_EQ(Combo("cmbBaudRate")->currentIndex(), -1);
    Get<QCheckBox>("chkProgramBaudType")->click();
    sim->ClearTranscript();
    ASSERT_TRUE(pendant->ProgramDeviceSettings());
    // With the baud check on but nothing selected, PDC04 is not sent, BAUD stays 3 and the step is
    // marked failed.
    EXPECT_TRUE(Starting(Exchange(), "PDC04").empty());
    EXPECT_EQ(registers->Cell("BAUD"), "3");
    EXPECT_TRUE(pendant->mProgrammingFailed);
}

TEST_F(PendantTest, ASilentPendantCancelsTheRun) {
    devsim::DeviceSimulator& device = AddPendant("HNZ-58", "2.50");
    Open();
    // A silent pendant answers nothing: the run returns false, shows Canceled !, re-enables the
    // window and closes the port.
    device.SetSilent(true);
    EXPECT_FALSE(pendant->ProgramDeviceSettings());
    EXPECT_EQ(Get<QLabel>("lblInfo")->text(), "Canceled !");
    EXPECT_TRUE(pendant->isEnabled());
    EXPECT_FALSE(gCommPort->PortOpen());
}
