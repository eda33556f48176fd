// Reading a transmitter or repeater: by blocks from 10.0, parameter by
// parameter below, nothing from too old a firmware; the command log.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "devsim/devices/Transmitter.h"
#include "programmers/framework/form/FormBinder.h"
#include "programmers/framework/jobs/ProgrammerState.h"
#include "programmers/transmitter/KX_GEN_KR85xProgrammer.h"
#include "programmers/transmitter/TransmitterFixture.h"
#include "programmers/transmitter/TransmitterRun.h"

class TransmitterReadTest : public TransmitterTest {
  protected:
    void OpenWith(const std::string& model, const std::string& firmware,
                  const std::map<std::string, std::string>& memory = {}) {
        sim = &AddDevice(model, 1);
        devsim::ModelProfile profile = sim->Profile();
        profile.firmware = firmware;
        profile.serial = memory.count("SERIAL") ? memory.at("SERIAL") : "00000000";
        sim->SetProfile(profile);
        device = devsim::MakeTransmitter(model, std::stod(firmware));
        for (const auto& [cell, value] : memory) device->SetCell(cell, value);
        device->Install(*sim);
        Open(1);
        sim->ClearTranscript();
    }
    std::vector<std::string> Sent() const {
        std::vector<std::string> lines;
        for (const std::string& line : sim->TranscriptLines())
            if (!line.empty() && line != "?VM" && line != "?V " && line.rfind("?S", 0) != 0)
                lines.push_back(line);
        return lines;
    }

    devsim::DeviceSimulator* sim = nullptr;
    std::unique_ptr<devsim::RegisterDevice> device;
};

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
