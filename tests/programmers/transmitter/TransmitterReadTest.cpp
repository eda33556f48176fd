// Reading a transmitter or repeater: by blocks from 10.0, parameter by
// parameter below, too old a firmware refused with its reason; the device
// read shown; the command log.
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
    // The cells give the device its block contents; each frequency cell is the value in MHz with
    // its four decimals' point dropped, so 4625000 shows as 462.5000 and 4510000 as 451.0000.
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
    // From firmware 10.0 the read is exactly five block reads, RDC01 to RDC05, and nothing else.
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
    // COUNT "02" becomes two secondary frequencies, the first one SEC1.
    EXPECT_EQ(tx->mSecFrequencyCount, 2);
    EXPECT_EQ(gSecondaryFrequencies[0], "451.0000");
    EXPECT_FALSE(tx->mReadInProgress);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(tx->isEnabled());
    // At the end of a good read the focus goes to the Tx deviation list.
    EXPECT_EQ(QApplication::focusWidget(), Get<QWidget>("cmbTxDeviation"));
    const QString log = tx->txtViewSerialCommands->toPlainText();
    EXPECT_TRUE(log.startsWith("Date & Time: ")) << log.toStdString();
    // Each step opens with "--- n --- " and a newline, then the sent word and the reply joined by
    // "-"; the reply carries the model padded with spaces, the version with two decimals, the
    // serial and the type.
    EXPECT_TRUE(log.contains("--- 1 --- \nRDC01-!DC01-MZKD-xx   -10.00-00012345-1"))
        << log.toStdString();
    EXPECT_TRUE(log.contains("--- 5 --- "));
}

TEST_F(TransmitterReadTest, OlderFirmwareIsReadParameterByParameter) {
    // The cells use the per-parameter names that firmware below 10.0 is read by.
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
    // The per-parameter read opens with the version query "?V" and never asks for block 01.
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

// The cases sit on either side of each model's lowest readable firmware, 2.44 for KR858-xx and
// 4.09 for MZKD-xx, plus each model's own simulator firmware.
TEST_F(TransmitterReadTest, EveryFirmwareIsReadOrRefusedWithAWord) {
    struct Case {
        std::string model;
        std::string firmware;
        bool read;  // else refused with the reason
        const char* firstWord;
    };
    const std::vector<Case> cases = {
        {"KR858-xx", "1.00", false, nullptr},
        {"KR858-xx", "2.43", false, nullptr},
        {"KR858-xx", "2.44", true, "?V"},
        {"MZKD-xx", "4.08", false, nullptr},
        {"MZKD-xx", "4.09", true, "?V"},
        // The simulator's own firmware of each model.
        {"KR858-xx", devsim::ProfileFor("KR858-xx").firmware, true, "RDC01"},
        {"MZKD-xx", devsim::ProfileFor("MZKD-xx").firmware, true, "RDC01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model + " " + c.firmware);
        OpenWith(c.model, c.firmware, {{"SERIAL", "00000077"}});
        tx->cmdRead->click();
        const std::vector<std::string> sent = Sent();
        // The window shows the version with three decimals, so "4.09" is expected as "4.090".
        const QString version = QString::number(std::stod(c.firmware), 'f', 3);
        if (c.read) {
            ASSERT_FALSE(sent.empty());
            EXPECT_EQ(sent.front(), c.firstWord);
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(Get<QComboBox>("cmbDevice")->currentText(), QString::fromStdString(c.model));
            EXPECT_EQ(Get<QLineEdit>("txtVersion")->text(), version);
        } else {
            // Identified, then told why nothing is read.
            EXPECT_TRUE(sent.empty());
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_TRUE(
                messages[0].text.startsWith(QStringLiteral("Detected device (%1, version: %2)")
                                                .arg(QString::fromStdString(c.model), version)))
                << messages[0].text.toStdString();
        }
        EXPECT_TRUE(tx->isEnabled());
        EXPECT_FALSE(tx->mReadInProgress);
        // Closing the window and clearing the devices and messages lets the next case open a fresh
        // window on a fresh device.
        tx->close();
        devices.clear();
        messages.clear();
    }
    // The decision is also checked directly: a model not handled by this window, such as HB-8XX,
    // reads nothing at any firmware.
    EXPECT_EQ(transmitter::ReadModeFor("KR858-xx", 2.43), transmitter::ReadMode::Nothing);
    EXPECT_EQ(transmitter::ReadModeFor("KR858-xx", 2.44), transmitter::ReadMode::Parameters);
    EXPECT_EQ(transmitter::ReadModeFor("MZKD-xx", 10.0), transmitter::ReadMode::Blocks);
    EXPECT_EQ(transmitter::ReadModeFor("HB-8XX", 10.0), transmitter::ReadMode::Nothing);
}

TEST_F(TransmitterReadTest, ASilentDeviceGivesTheCommunicationMessage) {
    OpenWith("KR858-xx", "10.0");
    sim->SetSilent(true);
    // A silent device makes the read return false with one communication message, and the
    // in-progress flag is still cleared.
    EXPECT_FALSE(transmitter::ReadDeviceSettings(*tx));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Communication cannot be established."));
    EXPECT_FALSE(tx->mReadInProgress);
}

TEST_F(TransmitterReadTest, AFactoryDeviceShowsTheDeviceItRead) {
    // Serial number 0: the device and its mode, each from its own list,
    // whatever the window showed before.
    struct Case {
        const char* model;
        const char* type;
        const char* mode;
        const char* device;
        const char* modeText;
    };
    const std::vector<Case> cases = {
        {"KR858-xx", "0", "01", "KR858-xx", "Data Transmitter"},
        {"MZKD-xx", "1", "13", "MZKD-xx", "Clock Repeater"},
        {"KR858-xx", "X", "01", "*** Select Device ***", "Data Transmitter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        OpenWith(c.model, "10.0", {{"SERIAL", "00000000"}, {"TYPE", c.type}, {"MODE", c.mode}});
        tx->cmdRead->click();
        EXPECT_EQ(Get<QComboBox>("cmbDevice")->currentText(), c.device);
        EXPECT_EQ(Get<QComboBox>("cmbTxConfigurationMode")->currentText(), c.modeText);
        // With serial 0 the focus goes to the serial box.
        EXPECT_EQ(QApplication::focusWidget(), tx->txtSerialNumber);
        tx->close();
        devices.clear();
        messages.clear();
    }
}

TEST_F(TransmitterReadTest, NoToTheDefaultsQuestionChangesNothing) {
    // A read that could not tell the device leaves a heading and a mode.
    OpenWith("KR858-xx", "10.0", {{"SERIAL", "00000000"}, {"TYPE", "X"}, {"MODE", "01"}});
    tx->cmdRead->click();
    auto* mode = Get<QComboBox>("cmbTxConfigurationMode");
    auto* frequency = Get<QLineEdit>("txtTxFrequency");
    ASSERT_EQ(mode->currentText(), "Data Transmitter");
    frequency->setText("463.5000");
    Answer(msg::kResultNo);
    // Choosing a device asks whether to clear all fields; No keeps the mode and the typed
    // frequency and leaves both editable.
    Choose("cmbDevice", "KR858-xx");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Clear all fields and apply default settings ?");
    EXPECT_EQ(mode->currentText(), "Data Transmitter");
    EXPECT_EQ(frequency->text(), "463.5000");
    EXPECT_TRUE(mode->isEnabled());
    EXPECT_TRUE(frequency->isEnabled() && !frequency->isReadOnly());
    // Another device has other modes: the mode goes, the values stay.
    Answer(msg::kResultNo);
    // The MZKD-xx mode list differs, so after No the mode list is reloaded with no selection while
    // the frequency text stays.
    Choose("cmbDevice", "MZKD-xx");
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_EQ(mode->currentIndex(), -1);
    EXPECT_EQ(mode->itemText(0), "Data Repeater");
    EXPECT_EQ(frequency->text(), "463.5000");
}

TEST_F(TransmitterReadTest, AFieldThatFailsShowsTheReadMessageAndTheReadGoesOn) {
    // "A" is no number, so that field fails while RID "07" after it still applies as code 7.
    OpenWith("MZKD-xx", "10.0", {{"SERIAL", "00000042"}, {"IGNORE", "A"}, {"RID", "07"}});
    auto* ignore = Get<QCheckBox>("chkIgnoreRepeaters");
    ignore->setChecked(true);
    tx->cmdRead->click();
    // The read shows one critical message for the failed field and the check box keeps the state
    // it had.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Error Reading Device");
    EXPECT_EQ(messages[0].icon, msg::kCritical);
    EXPECT_TRUE(ignore->isChecked());
    EXPECT_EQ(tx->Form()->Code("cmbIntercomRepeaterID"), 7);
}

TEST_F(TransmitterReadTest, AMissingFieldFailsTwiceBehindANumberTest) {
    Open();
    Choose("cmbDevice", "MZKD-xx");
    // Checked here so that the first case can show that the missing field unchecks it.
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
        // The split starts at the first field, position 7, just past "!DC02-", and its field count
        // is what the faults compare against; a failed split counts 0 fields.
        faults.parts = transmitter::SplitBlockFields(c.text, parts, "-", 7)
                           ? static_cast<int>(parts.size())
                           : 0;
        // Each failure only bumps the counter, so the test sees how many times a block's fields
        // were rejected.
        faults.failed = [&failures] { ++failures; };
        int16_t count = 0;
        transmitter::ApplyBlockFields(c.block, CutFields(transmitter::Block(c.block), c.text, 10.0),
                                      *tx->Form(), count, faults);
        EXPECT_EQ(failures, c.failures) << c.text.toStdString();
    }
    // The first case left Listen before Transmit unchecked.
    int16_t count = 0;
    int failures = 0;
    // 12 is the field count of the short block 2 text applied below.
    FieldFaults faults{12, [&failures] { ++failures; }};
    Get<QCheckBox>("chkTxListenBeforeTransmit")->setChecked(true);
    transmitter::ApplyBlockFields(
        2, CutFields(transmitter::Block(2), "!DC02-11-4627500-57-0-5-5-1-1-0-0-0000-210", 10.0),
        *tx->Form(), count, faults);
    EXPECT_FALSE(Get<QCheckBox>("chkTxListenBeforeTransmit")->isChecked());
    EXPECT_EQ(failures, 2);
}
