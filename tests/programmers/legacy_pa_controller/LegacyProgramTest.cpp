// Programming a legacy PA controller: what goes on the wire, in which
// order, by firmware, and what the window shows after the run.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "programmers/framework/jobs/ProgrammerState.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/legacy_pa_controller/LegacyFixture.h"
#include "programmers/legacy_pa_controller/LegacyPaLists.h"

namespace {

// The set commands and queries of the run, from its first line after the
// identification on (wakes and identification left out).
std::vector<std::string> RunLines(const std::vector<std::string>& lines) {
    // Each "?S" clears what was kept, so only the lines after the last one survive, "?S" itself
    // excluded; with no "?S" the result is empty. Empty lines, "?VM" and "?V " are dropped.
    std::vector<std::string> out;
    bool on = false;
    for (const std::string& line : lines) {
        if (line == "?S") {
            on = true;
            out.clear();
            continue;
        }
        if (on && !line.empty() && line != "?VM" && line != "?V ") out.push_back(line);
    }
    return out;
}

// rfind(prefix, 0) == 0 is a starts-with test, so "PC1" matches "PC10001000".
bool Sent(const std::vector<std::string>& lines, const std::string& prefix) {
    for (const std::string& l : lines)
        if (l.rfind(prefix, 0) == 0) return true;
    return false;
}

// Index of the first line that starts with prefix, or -1 when none does.
int IndexOf(const std::vector<std::string>& lines, const std::string& prefix) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
    return -1;
}

}  // namespace

class LegacyProgramTest : public LegacyTest {
  protected:
    // Fails when the window does not open; otherwise Rx 1 frequency is filled in and the opening's
    // messages are dropped.
    void OpenOn(const char* model, const char* firmware) {
        ASSERT_NE(OpenByName(model, firmware), nullptr);
        legacy->txtRx1Frequency->setText(QStringLiteral("460.0000"));
        messages.clear();
    }
    // Every row and every frame checked, with values that pass the checks.
    void CheckEverything() {
        // Ticks rows 1 to 8 of the options list.
        for (int r = 1; r <= 8; ++r) Check(kLegacyOptions, r, true);
        // The capcode editor stores into its row when it is left.
        Editor(kLegacyCapcodes)->text->setText(QStringLiteral("0001000"));
        Check(kLegacyCapcodes, 1, true);
        legacy->chkProgramDeviceConfiguration->setChecked(true);
        legacy->chkDeviceConfiguration[5]->setChecked(true);
        legacy->chkProgramDeviceOptions->setChecked(true);
        // The notified-device box is enabled before it is ticked.
        legacy->chkProgramNotifiedDevice->setEnabled(true);
        legacy->chkProgramNotifiedDevice->setChecked(true);
        legacy->chkProgramTransceiversCommonSettings->setChecked(true);
        legacy->txtPLTone->setText(QStringLiteral("110.0"));
        legacy->chkProgramPrimaryTransceiverrSettings->setChecked(true);
        // Frequencies are typed in MHz with four decimals and go out as seven digits, so 461.2500
        // is sent as PFT14612500.
        legacy->txtTx1Frequency->setText(QStringLiteral("461.2500"));
        legacy->chkProgramSecondaryTransceiverSettings->setChecked(true);
        legacy->txtRx2Frequency->setText(QStringLiteral("462.5000"));
        // Below firmware five, Tx 2 at 000.0000 is still written as a PFT2 word.
        legacy->txtTx2Frequency->setText(QStringLiteral("000.0000"));
    }
};

// With the simulator silent, the run is canceled before any set command. Nothing goes out after
// identification, one communication message is shown, and the row's earlier status is cleared.
TEST_F(LegacyProgramTest, NoDeviceCancelsWithoutSendingAndLeavesTheStatusEmpty) {
    OpenOn("LQT3385", "4.90");
    Check(kLegacyOptions, kLegacyRxBaud, true);
    // Preset to Passed so the test can see the canceled run empty it.
    legacy->models[kLegacyOptions]->SetStatus(kLegacyRxBaud, QStringLiteral("Passed"));
    sim->ClearTranscript();
    sim->SetSilent(true);
    EXPECT_FALSE(legacy->ProgramDeviceSettings());
    EXPECT_EQ(legacy->lblInfo->text(), "Canceled !");
    EXPECT_EQ(Row(kLegacyOptions, kLegacyRxBaud).status, "");
    EXPECT_TRUE(RunLines(sim->TranscriptLines()).empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Communication cannot be established."));
}

TEST_F(LegacyProgramTest, EverythingCheckedOnFirmwareBelowFive) {
    OpenOn("LQT3385", "4.90");
    CheckEverything();
    sim->ClearTranscript();
    // Queued before the click as the answer to the one question this run asks.
    Answer(msg::kResultNo);
    legacy->cmdProgram->click();
    // The intercom is configured: the Digital Audio question, answered No.
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(legacy->lblInfo->text(), "Done !");
    const std::vector<std::string> lines = RunLines(sim->TranscriptLines());
    EXPECT_FALSE(Sent(lines, "!FS"));
    EXPECT_FALSE(Sent(lines, "!FD"));
    // Prefixes, some with values: PC10001000 sets capcode 1 to 0001000, and PFR24625000 sets Rx 2
    // to 462.5000.
    for (const char* word :
         {"PS",  "PFR1",   "?C9",         "PT",          "PD",   "PFBR1", "PRI",  "PC10001000",
          "PV1", "PSS274", "PSVF",        "PSVC",        "PCM",  "PO",    "PFP8", "PFD",
          "PFI", "PFBT",   "PFT14612500", "PFR24625000", "PFT2", "PFRS"})
        EXPECT_TRUE(Sent(lines, word)) << word;
    // Below firmware five the typed PL tone is not sent.
    EXPECT_FALSE(Sent(lines, "PPL"));
    // The device's order.
    EXPECT_LT(IndexOf(lines, "PFR1"), IndexOf(lines, "?C9"));
    EXPECT_LT(IndexOf(lines, "?C9"), IndexOf(lines, "PT"));
    EXPECT_LT(IndexOf(lines, "PAN"), IndexOf(lines, "PC1"));
    EXPECT_LT(IndexOf(lines, "PV1"), IndexOf(lines, "PSS"));
    EXPECT_LT(IndexOf(lines, "PSVC"), IndexOf(lines, "PCM"));
    EXPECT_LT(IndexOf(lines, "PO"), IndexOf(lines, "PFP"));
    EXPECT_LT(IndexOf(lines, "PFBT"), IndexOf(lines, "PFT1"));
    EXPECT_LT(IndexOf(lines, "PFT2"), IndexOf(lines, "PFRS"));
    // Every ticked row passes; capcode row 2 was never ticked and reads N/P.
    for (int r = 1; r <= 8; ++r) EXPECT_EQ(Row(kLegacyOptions, r).status, "Passed") << r;
    EXPECT_EQ(Row(kLegacyCapcodes, 1).status, "Passed");
    EXPECT_EQ(Row(kLegacyCapcodes, 2).status, "N/P");
}

TEST_F(LegacyProgramTest, AFactoryControllerIsProgrammedWithWhatItsReadShows) {
    // The simulator's own memory, read and written back unchanged.
    for (const char* model : {"LQT3355", "LQT3385"}) {
        SCOPED_TRACE(model);
        // Both models at 3.10; the read fills the window, then programming writes it back without
        // raising any question.
        ASSERT_NE(OpenByName(model, "3.10"), nullptr);
        legacy->cmdRead->click();
        messages.clear();
        sim->ClearTranscript();
        legacy->cmdProgram->click();
        EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0].text.toStdString());
        EXPECT_EQ(legacy->lblInfo->text(), "Done !");
        EXPECT_TRUE(Sent(RunLines(sim->TranscriptLines()), "PFR1"));
        // TearDown then SetUp gives each model a fresh fixture and program folder.
        TearDown();
        SetUp();
    }
}

// From firmware five the writes are bracketed by !FS and !FD, Tx 2 is not written, and PL tone
// 110.0 goes out as PPL1100.
TEST_F(LegacyProgramTest, FirmwareFiveBracketsTheWritesAndTakesThePlTone) {
    OpenOn("LQT3385", "5.00");
    CheckEverything();
    sim->ClearTranscript();
    legacy->cmdProgram->click();
    EXPECT_EQ(legacy->lblInfo->text(), "Done !");
    const std::vector<std::string> lines = RunLines(sim->TranscriptLines());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "!FS");
    EXPECT_EQ(lines.back(), "!FD");
    EXPECT_FALSE(Sent(lines, "PFT2"));
    EXPECT_TRUE(Sent(lines, "PPL1100"));
}

// LQT3355 at 4.11. The repeater ID row fails without PRI being sent, and the baud rate row fails
// because the device refuses PFBR. The squelch row sends PQ0 and passes, and the run still reports
// Done.
TEST_F(LegacyProgramTest, RowsTheFirmwareOrTheDeviceRefusesFail) {
    OpenOn("LQT3355", "4.11");
    Check(kLegacyOptions, kLegacyRepeaterId, true);
    Check(kLegacyOptions, kLegacyRxBaud, true);
    Check(kLegacyOptions, kLegacySquelch, true);
    registers->Refuse("PFBR");
    sim->ClearTranscript();
    legacy->cmdProgram->click();
    const std::vector<std::string> lines = RunLines(sim->TranscriptLines());
    EXPECT_FALSE(Sent(lines, "PRI"));
    EXPECT_TRUE(Sent(lines, "PQ0"));
    EXPECT_EQ(Row(kLegacyOptions, kLegacyRepeaterId).status, "Failed");
    EXPECT_EQ(Row(kLegacyOptions, kLegacyRxBaud).status, "Failed");
    EXPECT_EQ(Row(kLegacyOptions, kLegacySquelch).status, "Passed");
    // The unticked date-and-time row is marked N/P.
    EXPECT_EQ(Row(kLegacyOptions, kLegacyDateTime).status, "N/P");
    EXPECT_EQ(legacy->lblInfo->text(), "Done !");
}

// Runs once with the device accepting capcodes and once refusing PC, with a fresh fixture for each
// turn.
TEST_F(LegacyProgramTest, CapcodesAdvanceAndTheirLevelFollowsAnAcknowledgedCapcode) {
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused);
        OpenOn("LQT3385", "4.90");
        Editor(kLegacyCapcodes)->text->setText(QStringLiteral("0001000"));
        Check(kLegacyCapcodes, 3, true);
        legacy->activateWindow();
        legacy->lvwProgrammableCapcodes->setFocus();
        OptionListModel* capcodes = legacy->models[kLegacyCapcodes];
        // The value, alert level 2 and an increment of 05 are set in the model directly.
        capcodes->SetValue(3, QStringLiteral("0001000"));
        capcodes->SetAlertLevel(3, QStringLiteral("2"));
        capcodes->SetAutoIncrement(3, QStringLiteral("Yes"), QStringLiteral("05"));
        if (refused) registers->Refuse("PC");
        sim->ClearTranscript();
        legacy->cmdProgram->click();
        const std::vector<std::string> lines = RunLines(sim->TranscriptLines());
        // The capcode is sent either way; its level word PV32 only follows an accepted capcode.
        EXPECT_TRUE(Sent(lines, "PC30001000"));
        EXPECT_EQ(Sent(lines, "PV32"), !refused);
        // The value advances by 05 even when refused: 0001000 + 5 = 0001005.
        EXPECT_EQ(capcodes->Row(3).value, "0001005");
        EXPECT_EQ(capcodes->Row(3).status, refused ? "Failed" : "Passed");
        TearDown();
        SetUp();
    }
}

// Auto-increment is turned on, then a read replaces the row's value and empties autoInc and incBy.
// The next run therefore writes 0001000 and leaves it unadvanced.
TEST_F(LegacyProgramTest, AReadEmptiesTheAutoIncrementSoTheNextRunWritesTheCapcodeRead) {
    OpenOn("LQT3385", "4.90");
    Check(kLegacyCapcodes, 1, true);
    Editor(kLegacyCapcodes)->autoIncrement->click();
    ASSERT_EQ(Row(kLegacyCapcodes, 1).autoInc, "Yes");
    // SetCell places the values in the simulator's memory for the read.
    registers->SetCell("C1", "0001000");
    registers->SetCell("FR1", "4600000");
    legacy->cmdRead->click();
    EXPECT_EQ(Row(kLegacyCapcodes, 1).value, "0001000");
    EXPECT_EQ(Row(kLegacyCapcodes, 1).autoInc, "");
    EXPECT_EQ(Row(kLegacyCapcodes, 1).incBy, "");
    sim->ClearTranscript();
    messages.clear();
    legacy->cmdProgram->click();
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_TRUE(Sent(RunLines(sim->TranscriptLines()), "PC10001000"));
    EXPECT_EQ(Row(kLegacyCapcodes, 1).value, "0001000");
}

// LQT3355 at 3.10: serial 0012345 is sent and the box advances by 01 to 0012346. The paired
// capcode goes out as capcode 0, PC00123456, and Tx baud 1200 as PFBT1.
TEST_F(LegacyProgramTest, SerialPairedCapcodeAndBaudRate) {
    OpenOn("LQT3355", "3.10");
    legacy->txtSerialNumber->setText(QStringLiteral("0012345"));
    legacy->chkSNAutoIncrement->setChecked(true);
    legacy->txtSNIncrement->setEnabled(true);
    legacy->txtSNIncrement->setText(QStringLiteral("01"));
    legacy->chkPairedCapcode->setEnabled(true);
    legacy->chkPairedCapcode->setChecked(true);
    legacy->txtPairedCapcode->setText(QStringLiteral("0123456"));
    legacy->chkProgramTransceiversCommonSettings->setChecked(true);
    legacy->txtPLTone->setText(QStringLiteral("110.0"));
    legacy->cmbTxBaudRate->setCurrentIndex(legacy->cmbTxBaudRate->findText("1200"));
    sim->ClearTranscript();
    legacy->cmdProgram->click();
    const std::vector<std::string> lines = RunLines(sim->TranscriptLines());
    EXPECT_TRUE(Sent(lines, "PS0012345"));
    EXPECT_EQ(legacy->txtSerialNumber->text(), "0012346");
    EXPECT_TRUE(Sent(lines, "PC00123456"));
    EXPECT_TRUE(Sent(lines, "PFBT1"));
    EXPECT_TRUE(Sent(lines, "PFP8"));
}

// The options word is a hex mask: options 0 and 2 give 0x1 + 0x4 = 05. At 3.10 it has two digits
// and option 9 is dropped; at 3.14 it has four digits, and option 9 adds 0x200 for 0205.
TEST_F(LegacyProgramTest, OptionsWordByModelAndFirmware) {
    const struct {
        const char* firmware;
        bool box9;
        const char* word;
    } cases[] = {{"3.10", false, "PO05"},
                 {"3.14", false, "PO0005"},
                 {"3.10", true, "PO05"},
                 {"3.14", true, "PO0205"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.firmware) + (c.box9 ? " with box 9" : ""));
        OpenOn("LQT3355", c.firmware);
        for (int box : {2, 9, 5})
            legacy->chkDeviceConfiguration[static_cast<size_t>(box)]->setChecked(true);
        legacy->chkProgramDeviceOptions->setChecked(true);
        legacy->chkDeviceOptions[0]->setChecked(true);
        legacy->chkDeviceOptions[2]->setChecked(true);
        legacy->chkDeviceOptions[9]->setChecked(c.box9);
        sim->ClearTranscript();
        Answer(msg::kResultYes);  // options the firmware does not list
        legacy->cmdProgram->click();
        const std::vector<std::string> lines = RunLines(sim->TranscriptLines());
        // Whole-line match, so PO05 does not match a four-digit word.
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.word), lines.end());
        TearDown();
        SetUp();
    }
}

// At 4.21 option box 13 is cleared in the window and left out of the word, which goes out as
// PO0000.
TEST_F(LegacyProgramTest, Option14IsClearedBelowItsFirmware) {
    OpenOn("LQT3385", "4.21");
    legacy->chkDeviceConfiguration[5]->setChecked(true);
    legacy->chkProgramDeviceOptions->setChecked(true);
    legacy->chkDeviceOptions[13]->setChecked(true);
    Answer(msg::kResultYes);
    sim->ClearTranscript();
    legacy->cmdProgram->click();
    EXPECT_FALSE(legacy->chkDeviceOptions[13]->isChecked());
    const std::vector<std::string> lines = RunLines(sim->TranscriptLines());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "PO0000"), lines.end());
}

// PFRS is sent with the primary frame at 4.90 but not at 5.33.
TEST_F(LegacyProgramTest, TheSecondaryListGoesWithThePrimaryFrameBelow533) {
    const struct {
        const char* firmware;
        bool sent;
    } cases[] = {{"4.90", true}, {"5.33", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firmware);
        OpenOn("LQT3385", c.firmware);
        legacy->chkProgramPrimaryTransceiverrSettings->setChecked(true);
        legacy->txtTx1Frequency->setText(QStringLiteral("461.2500"));
        // The count and slots are set directly, as a read leaves them.
        legacy->mSecFrequencyCount = 2;
        gSecondaryFrequencies[0] = QStringLiteral("462.5000");
        gSecondaryFrequencies[1] = QStringLiteral("463.0000");
        sim->ClearTranscript();
        legacy->cmdProgram->click();
        const std::vector<std::string> lines = RunLines(sim->TranscriptLines());
        const int i = IndexOf(lines, "PFRS");
        EXPECT_EQ(i >= 0, c.sent);
        if (i >= 0) {
            // PFRS plus a two-digit count and fifteen eight-character slots "-NNNNNNN": 4 + 2 + 15
            // × 8 = 126 = 4 + 122.
            EXPECT_EQ(lines[static_cast<size_t>(i)].size(), 4u + 122u);
            EXPECT_EQ(lines[static_cast<size_t>(i)].substr(0, 31),
                      "PFRS02-4625000-4630000-0000000-");
        }
        TearDown();
        SetUp();
    }
}

// With the serial box locked, two runs are compared, one without the alphanumeric frame and one
// with it, for the progress bar's maximum and final values.
TEST_F(LegacyProgramTest, TheAlphanumericFrameCountsAStepItNeverWrites) {
    OpenOn("LQT3385", "4.90");
    legacy->txtSerialNumber->setReadOnly(true);
    legacy->chkProgramTransceiversCommonSettings->setChecked(true);
    legacy->txtPLTone->setText(QStringLiteral("110.0"));
    int maximum = 0;
    std::vector<int> values;
    // Records each value the bar takes, together with the maximum as the run has set it at that
    // moment.
    QObject::connect(legacy->prgProgress, &QProgressBar::valueChanged, legacy, [&](int v) {
        values.push_back(v);
        maximum = legacy->prgProgress->maximum();
    });
    legacy->cmdProgram->click();
    // Maximum of the run without the frame.
    const int withoutFrame = maximum;

    legacy->chkProgramAlphanumericDisplay->setChecked(true);
    // The first run's values are dropped, and maximum is overwritten on the second run's first
    // change.
    values.clear();
    sim->ClearTranscript();
    legacy->cmdProgram->click();
    const std::vector<std::string> lines = RunLines(sim->TranscriptLines());
    // The serial box locked: no power level.
    EXPECT_FALSE(Sent(lines, "PFP"));
    EXPECT_TRUE(Sent(lines, "PFD"));
    // The frame adds one step to the count that no word fills: the steps end
    // one short, and "Done !" then fills the bar.
    EXPECT_EQ(maximum, withoutFrame + 1);
    ASSERT_GE(values.size(), 2u);
    EXPECT_EQ(values[values.size() - 2], maximum - 1);
    EXPECT_EQ(values.back(), maximum);
}

// Test transmissions on Tx 1 and Tx 2, at 4.90 and at 5.00, where no secondary test is sent.
TEST_F(LegacyProgramTest, TestTransmissionsOfBothTransmitters) {
    const struct {
        const char* firmware;
        bool secondary;
    } cases[] = {{"4.90", true}, {"5.00", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firmware);
        OpenOn("LQT3385", c.firmware);
        legacy->chkProgramPrimaryTransceiverrSettings->setChecked(true);
        legacy->chkProgramSecondaryTransceiverSettings->setChecked(true);
        legacy->txtTx2Frequency->setText(QStringLiteral("463.7500"));
        legacy->cmbTxBaudRate->setCurrentIndex(legacy->cmbTxBaudRate->findText("1200"));
        sim->ClearTranscript();
        legacy->cmdTx1Test->click();
        // The whole transcript here, not RunLines, so the identification's ?VM can be counted.
        std::vector<std::string> lines = sim->TranscriptLines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "?VM"), 1);
        EXPECT_NE(std::find(lines.begin(), lines.end(), "TT11"), lines.end());
        EXPECT_NE(std::find(lines.begin(), lines.end(), "TT01"), lines.end());
        messages.clear();
        sim->ClearTranscript();
        legacy->cmdTx2Test->click();
        lines = sim->TranscriptLines();
        // The device is identified once, before the test's words.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "?VM"), 1);
        EXPECT_EQ(std::find(lines.begin(), lines.end(), "TT12") != lines.end(), c.secondary);
        EXPECT_EQ(std::find(lines.begin(), lines.end(), "TT02") != lines.end(), c.secondary);
        ASSERT_EQ(messages.size(), 1u);
        if (c.secondary) {
            EXPECT_EQ(messages[0].text, "Testing Secondary Tx at 1200 bps...");
        } else {
            EXPECT_TRUE(messages[0].text.startsWith("Secondary Transceiver Tx Frequency field"));
            // At 5.00 the Tx 2 box is reset to 000.0000 along with the message, and neither TT12
            // nor TT02 goes out.
            EXPECT_EQ(legacy->txtTx2Frequency->text(), "000.0000");
        }
        TearDown();
        SetUp();
    }
}
