// The gateway's service view, its factory reset and its serial number boxes.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/ShowMessage.h"
#include "gateway/GatewayFixture.h"
#include "programmers/framework/shell/AlignmentUpDown.h"
#include "serial/clsSerialCommAPI.h"

namespace {

TEST_F(GatewayTest, TheServiceViewOpensWideWithoutAlignmentOrTransmitterTest) {
    ASSERT_TRUE(OpenGateway());
    EXPECT_TRUE(gateway->mAdvancedShown);
    EXPECT_EQ(gateway->cmdAdvanced->text(), "Hide Ad&vanced Settings");
    EXPECT_EQ(gateway->focusWidget(), gateway->txtSerialNumber);
    EXPECT_FALSE(gateway->txtSerialNumber->isReadOnly());
    for (QWidget* w : std::initializer_list<QWidget*>{gateway->chkSNAutoIncrement,
                                                      gateway->txtSNIncrement, gateway->cmdReset})
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_FALSE(gateway->txtSNIncrement->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{
             gateway->lblFrequencyAlignment, gateway->txtFrequencyAlignment,
             gateway->updFrequencyAlignment, gateway->cmdFrequencyAlignment, gateway->cmdTx1Test,
             gateway->cmdSupervisionTest, gateway->cmbAlertNumber, gateway->cmdTest})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    // The radio list applies when its editor is left: no Apply && Next.
    EXPECT_EQ(gateway->editors[0]->apply, nullptr);
    EXPECT_TRUE(gateway->editors[0]->AppliesOnLeave());
}

TEST_F(GatewayTest, ResetAsksThenRestoresTheFactoryRadioSettings) {
    AddGateway();
    registers->SetCell("FX", "3");
    ASSERT_TRUE(OpenGateway());
    sim->ClearTranscript();
    Answer(msg::kResultNo);
    gateway->cmdReset->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Resetting the LQT6655 will change important device settings and may render it "
              "useless.\r\nAre you sure you want to reset the LQT6655 to the factory defaults?");
    EXPECT_EQ(messages[0].defaultButton, msg::kResultNo);
    EXPECT_TRUE(ExchangeLines().empty());
    EXPECT_EQ(gateway->focusWidget(), gateway->txtVersion);
    EXPECT_EQ(registers->Cell("FX"), "3");
    Answer(msg::kResultYes);
    gateway->cmdReset->click();
    EXPECT_EQ(ExchangeLines(), (std::vector<std::string>{"?XF"}));
    EXPECT_EQ(registers->Cell("FX"), "5");
    EXPECT_EQ(gateway->txtVersion->text(), "1.000");
    EXPECT_EQ(gateway->focusWidget(), gateway->txtVersion);
    EXPECT_TRUE(gateway->isEnabled());
    EXPECT_FALSE(gCommPort->PortOpen());
    // A gateway that goes silent after the question: five wakes, no message.
    registers->SetCell("FX", "3");
    messages.clear();
    sim->ClearTranscript();
    SetMessageResponder([this](const MessageRequest& request) {
        messages.push_back(request);
        devices.back()->SetSilent(true);
        return MessageAnswer{msg::kResultYes, false};
    });
    gateway->cmdReset->click();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(ExchangeLines().empty());
    EXPECT_EQ(registers->Cell("FX"), "3");
    EXPECT_TRUE(gateway->isEnabled());
    EXPECT_FALSE(gCommPort->PortOpen());
}

TEST_F(GatewayTest, SerialBoxesTakeDigitsAndArePaddedWhenLeft) {
    ASSERT_TRUE(OpenGateway());
    gateway->activateWindow();
    gateway->txtSerialNumber->setFocus();
    gateway->txtSerialNumber->clear();
    QTest::keyClicks(gateway->txtSerialNumber, "1a2-3");
    gateway->chkSNAutoIncrement->setFocus();
    EXPECT_EQ(gateway->txtSerialNumber->text(), "00000123");
    gateway->chkSNAutoIncrement->click();
    EXPECT_TRUE(gateway->txtSNIncrement->isEnabled());
    EXPECT_EQ(gateway->focusWidget(), gateway->txtSNIncrement);
    gateway->txtSNIncrement->clear();
    QTest::keyClicks(gateway->txtSNIncrement, "7");
    gateway->txtSerialNumber->setFocus();
    EXPECT_EQ(gateway->txtSNIncrement->text(), "07");
}

}  // namespace
