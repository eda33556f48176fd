// The gateway's service view, its factory reset and its serial number boxes.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gateway/GatewayFixture.h"
#include "programmers/framework/shell/AlignmentUpDown.h"

namespace {

// The view opens with advanced settings already shown, which is why the button's caption offers to
// hide them, and input starts in the editable serial number box.
TEST_F(GatewayTest, TheServiceViewOpensWideWithoutAlignmentOrTransmitterTest) {
    ASSERT_TRUE(OpenGateway());
    EXPECT_TRUE(gateway->mAdvancedShown);
    EXPECT_EQ(gateway->cmdAdvanced->text(), "Hide Ad&vanced Settings");
    EXPECT_EQ(gateway->focusWidget(), gateway->txtSerialNumber);
    EXPECT_FALSE(gateway->txtSerialNumber->isReadOnly());
    for (QWidget* w : std::initializer_list<QWidget*>{gateway->chkSNAutoIncrement,
                                                      gateway->txtSNIncrement, gateway->cmdReset})
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    // The increment box is visible but not enabled on opening, so being shown and being usable are
    // checked separately.
    EXPECT_FALSE(gateway->txtSNIncrement->isEnabled());
    // None of the alignment or transmitter test controls appear in this view; a failing check
    // names the widget by its object name.
    for (QWidget* w : std::initializer_list<QWidget*>{
             gateway->lblFrequencyAlignment, gateway->txtFrequencyAlignment,
             gateway->updFrequencyAlignment, gateway->cmdFrequencyAlignment, gateway->cmdTx1Test,
             gateway->cmdSupervisionTest, gateway->cmbAlertNumber, gateway->cmdTest})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    // The radio list applies when its editor is left: no Apply && Next.
    EXPECT_EQ(gateway->editors[0]->apply, nullptr);
    EXPECT_TRUE(gateway->editors[0]->AppliesOnLeave());
}

}  // namespace
