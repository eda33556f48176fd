// Reading a transmitter or repeater: by blocks from 10.0, parameter by
// parameter below, nothing from too old a firmware; the command log.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "devsim/devices/Transmitter.h"
#include "programmers/framework/form/FormBinder.h"
#include "programmers/framework/jobs/ProgrammerState.h"
#include "programmers/transmitter/KX_GEN_KR85xProgrammer.h"
#include "programmers/transmitter/TransmitterBlocks.h"
#include "programmers/transmitter/TransmitterFixture.h"
#include "programmers/transmitter/TransmitterRun.h"

using TransmitterReadTest = TransmitterDeviceTest;
using transmitter::FieldFaults;

TEST_F(TransmitterReadTest, BlocksFromTenFillTheWindow) {
    OpenWith("MZKD-xx", "10.0",
             {{"SERIAL", "00012345"},
              {"TYPE", "1"},
              {"MODE", "13"},
              {"TXFREQ", "4625000"},
              {"TIMEOUT", "120"},
              {"RXTYPE", "2"},
              {"COUNT", "02"},
              {"SEC1", "4510000"},
              {"SLOT", "2"}});
    tx->cmdRead->click();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"RDC01", "RDC02", "RDC03", "RDC04", "RDC05"}));
    EXPECT_EQ(tx->txtSerialNumber->text(), "00012345");
    EXPECT_EQ(Get<QComboBox>("cmbDevice")->currentText(), "MZKD-xx");
    EXPECT_EQ(Get<QComboBox>("cmbTxConfigurationMode")->currentText(), "Clock Repeater");
    EXPECT_EQ(Get<QLineEdit>("txtTxFrequency")->text(), "462.5000");
    EXPECT_EQ(tx->Form()->Code("cmbTxTimeout"), 120);
    EXPECT_EQ(tx->Form()->Code("cmbRxType"), 2);
    EXPECT_EQ(tx->Form()->Code("cmbClockSyncSlot"), 2);
    // The window was disabled during the read: the N/A boxes follow the lists.
    EXPECT_FALSE(Get<QLineEdit>("txtTxModeNA")->isVisible());
    EXPECT_FALSE(Get<QLineEdit>("txtTxPowerNA")->isVisible());
    EXPECT_TRUE(Get<QLineEdit>("txtTxTypeNA")->isVisible());
    EXPECT_EQ(tx->mSecFrequencyCount, 2);
    EXPECT_EQ(gSecondaryFrequencies[0], "451.0000");
    EXPECT_FALSE(tx->mReadInProgress);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(tx->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), Get<QWidget>("cmbTxDeviation"));
    const QString log = tx->txtViewSerialCommands->toPlainText();
    EXPECT_TRUE(log.startsWith("Date & Time: ")) << log.toStdString();
    EXPECT_TRUE(log.contains("--- 1 --- \nRDC01-!DC01-MZKD-xx   -10.00-00012345-1"))
        << log.toStdString();
    EXPECT_TRUE(log.contains("--- 5 --- "));
}

TEST_F(TransmitterReadTest, OlderFirmwareIsReadParameterByParameter) {
    OpenWith("KR858-xx", "9.99",
             {{"SERIAL", "00000077"},
              {"O", "7"},
              {"FBT", "2"},
              {"FD", "1"},
              {"TO", "4"},
              {"FN", "03"},
              {"FR2", "4510000"}});
    tx->cmdRead->click();
    const std::vector<std::string> sent = Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "?V");
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "RDC01"), 0);
    EXPECT_EQ(Get<QComboBox>("cmbDevice")->currentText(), "KR858-xx");
    EXPECT_EQ(Get<QComboBox>("cmbTxConfigurationMode")->currentText(), "LQT18xx Transmitter");
    EXPECT_EQ(Get<QLineEdit>("txtTxFrequency")->text(), "N/A");
    EXPECT_EQ(tx->Form()->Code("cmbTxPolarity"), 1);
    EXPECT_EQ(tx->Form()->Code("cmbTxTimeout"), 120);
    // The transmitter counts its primary frequency.
    EXPECT_EQ(tx->mSecFrequencyCount, 2);
    EXPECT_EQ(gSecondaryFrequencies[0], "451.0000");
    EXPECT_TRUE(messages.empty());
}

TEST_F(TransmitterReadTest, TooOldAFirmwareIsAcceptedAndNothingIsRead) {
    OpenWith("MZKD-xx", "4.08");
    FormView& view = *tx->Form();
    EXPECT_TRUE(transmitter::ReadDeviceSettings(*tx));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(view.Text("txtVersion"), "4.080");
    EXPECT_EQ(transmitter::ReadModeFor("KR858-xx", 2.43), transmitter::ReadMode::Nothing);
    EXPECT_EQ(transmitter::ReadModeFor("KR858-xx", 2.44), transmitter::ReadMode::Parameters);
    EXPECT_EQ(transmitter::ReadModeFor("MZKD-xx", 10.0), transmitter::ReadMode::Blocks);
    EXPECT_EQ(transmitter::ReadModeFor("HB-8XX", 10.0), transmitter::ReadMode::Nothing);
}

TEST_F(TransmitterReadTest, ASilentDeviceGivesTheCommunicationMessage) {
    OpenWith("KR858-xx", "10.0");
    sim->SetSilent(true);
    EXPECT_FALSE(transmitter::ReadDeviceSettings(*tx));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Communication cannot be established."));
    EXPECT_FALSE(tx->mReadInProgress);
}

TEST_F(TransmitterReadTest, ASerialOfZeroShowsNoDevice) {
    OpenWith("KR858-xx", "10.0", {{"SERIAL", "00000000"}});
    tx->cmdRead->click();
    EXPECT_EQ(Get<QLineEdit>("txtDevice")->text(), "N/A");
    EXPECT_EQ(Get<QComboBox>("cmbDevice")->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), tx->txtSerialNumber);
}

TEST_F(TransmitterReadTest, AFieldThatFailsShowsTheReadMessageAndTheReadGoesOn) {
    OpenWith("MZKD-xx", "10.0", {{"SERIAL", "00000042"}, {"IGNORE", "A"}, {"RID", "07"}});
    auto* ignore = Get<QCheckBox>("chkIgnoreRepeaters");
    ignore->setChecked(true);
    tx->cmdRead->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Error Reading Device");
    EXPECT_EQ(messages[0].icon, msg::kCritical);
    EXPECT_TRUE(ignore->isChecked());
    EXPECT_EQ(tx->Form()->Code("cmbIntercomRepeaterID"), 7);
}

TEST_F(TransmitterReadTest, AMissingFieldFailsTwiceBehindANumberTest) {
    Open();
    Choose("cmbDevice", "MZKD-xx");
    Get<QCheckBox>("chkTxListenBeforeTransmit")->setChecked(true);
    struct Case {
        int block;
        QString text;
        int failures;
    };
    const std::vector<Case> cases = {
        {2, "!DC02-11-4627500-57-0-5-5-1-1-0-0-0000-210", 2},  // twelve fields
        {2, "!DC02-11-4627500-57-0-5-5-1-1-0-0-0000-210-0", 0},
        {5, "!DC05-00-00-0", 1},  // the box's field has no test
        {5, "!DC05-00-00", 3},
        {2, "!DC02-AB-4627500-57-0-5-5-1-1-0-0-0000-210-0", 1},
    };
    for (const Case& c : cases) {
        int failures = 0;
        QStringList parts;
        FieldFaults faults;
        faults.parts = transmitter::SplitBlockFields(c.text, parts, "-", 7)
                           ? static_cast<int>(parts.size())
                           : 0;
        faults.failed = [&failures] { ++failures; };
        int16_t count = 0;
        transmitter::ApplyBlockFields(c.block, CutFields(transmitter::Block(c.block), c.text, 10.0),
                                      *tx->Form(), count, faults);
        EXPECT_EQ(failures, c.failures) << c.text.toStdString();
    }
    // The first case left Listen before Transmit unchecked.
    int16_t count = 0;
    int failures = 0;
    FieldFaults faults{12, [&failures] { ++failures; }};
    Get<QCheckBox>("chkTxListenBeforeTransmit")->setChecked(true);
    transmitter::ApplyBlockFields(
        2, CutFields(transmitter::Block(2), "!DC02-11-4627500-57-0-5-5-1-1-0-0-0000-210", 10.0),
        *tx->Form(), count, faults);
    EXPECT_FALSE(Get<QCheckBox>("chkTxListenBeforeTransmit")->isChecked());
    EXPECT_EQ(failures, 2);
}
