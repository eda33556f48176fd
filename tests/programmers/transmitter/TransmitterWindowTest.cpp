// The transmitter and repeater window: opening by its Devices item into the
// service view, the device list's two widths, closing, and the secondary
// frequencies checked against the selected receive band.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "platform/Twips.h"
#include "programmers/framework/form/FormBinder.h"
#include "programmers/framework/jobs/ProgrammerState.h"
#include "programmers/framework/shell/KX_GEN_SecondaryFrequencies.h"
#include "programmers/transmitter/KX_GEN_KR85xProgrammer.h"
#include "programmers/transmitter/TransmitterFixture.h"
#include "serial/AcceptedDevices.h"
#include "shell/MenuTable.h"
#include "shell/Startup.h"
#include "support/UnnamedControls.h"
#include "support/WindowGeometry.h"

using platform::TwipsToPixels;

class TransmitterWindowTest : public TransmitterTest {
  protected:
    // Open leaves fraRxSettings disabled (the first test checks this), so the frame and the button
    // are both enabled first, because click() does nothing on a disabled button. The helper then
    // scans the top-level widgets for a visible KX_GEN_SecondaryFrequencies.
    KX_GEN_SecondaryFrequencies* OpenSecondaryFrequencies() {
        auto* button = Get<QPushButton>("cmdSecondaryFrequencies");
        Get<QWidget>("fraRxSettings")->setEnabled(true);
        button->setEnabled(true);
        button->click();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<KX_GEN_SecondaryFrequencies*>(w))
                if (dialog->isVisible()) return dialog;
        // No visible dialog gives nullptr, which is why every caller asserts on the result before
        // using it.
        return nullptr;
    }
};

TEST_F(TransmitterWindowTest, OpensByItsDevicesItemInTheServiceView) {
    Open();
    EXPECT_EQ(tx->windowTitle(), "Transmitter & Repeater Programmer");
    EXPECT_FALSE(form->isEnabled());
    // Opening the window records exactly two accepted models, in this order, with their minimum
    // versions.
    ASSERT_EQ(gSupportedDevices.size(), 2u);
    EXPECT_EQ(gSupportedDevices[0].Model, "KR858-xx");
    EXPECT_DOUBLE_EQ(gSupportedDevices[0].Version, 2.44);
    EXPECT_EQ(gSupportedDevices[1].Model, "MZKD-xx");
    EXPECT_DOUBLE_EQ(gSupportedDevices[1].Version, 4.09);
    // The service view: 400 twips taller than designed, the log at the bottom.
    EXPECT_EQ(tx->size(), QSize(TwipsToPixels(9210), TwipsToPixels(9985)));
    EXPECT_TRUE(tx->txtViewSerialCommands->isVisible());
    EXPECT_TRUE(tx->txtViewSerialCommands->isReadOnly());
    EXPECT_EQ(tx->txtViewSerialCommands->toPlainText(), "");
    // The device combo is shown and its text-box twin is hidden.
    auto* device = Get<QComboBox>("cmbDevice");
    EXPECT_TRUE(device->isVisible());
    EXPECT_FALSE(Get<QLineEdit>("txtDevice")->isVisible());
    EXPECT_EQ(device->currentText(), "*** Select Device ***");
    EXPECT_EQ(QApplication::focusWidget(), device);
    // The combo is 2000 twips wide while it has focus and 1200 once focus leaves, as checked
    // further down.
    EXPECT_EQ(device->width(), TwipsToPixels(2000));
    EXPECT_FALSE(tx->txtSerialNumber->isReadOnly());
    EXPECT_EQ(tx->txtSerialNumber->text(), "00000000");
    EXPECT_TRUE(tx->chkSNAutoIncrement->isVisible());
    EXPECT_FALSE(tx->txtSNIncrement->isEnabled());
    EXPECT_EQ(tx->txtSNIncrement->text(), "01");
    EXPECT_TRUE(tx->cmdReset->isVisible());
    EXPECT_TRUE(Get<QPushButton>("cmdTxTest")->isVisible());
    EXPECT_EQ(Get<QComboBox>("cmbTxTest")->currentText(), "512 bps");
    EXPECT_TRUE(Get<QComboBox>("cmbTxFrequencyRange")->isVisible());
    // There are 11 bands, so the last index is 10.
    EXPECT_EQ(Get<QComboBox>("cmbTxFrequencyRange")->count(), 11);
    EXPECT_EQ(Get<QComboBox>("cmbTxFrequencyRange")->itemText(10), "438 - 470 MHz (M)");
    // The default settings applied without a question; every field closed.
    EXPECT_EQ(Get<QComboBox>("cmbTxFrequencyRange")->currentText(), "438 - 470 MHz (M)");
    // The text copy drops the "(M)" suffix and keeps a trailing space: "438 - 470 MHz (M)" becomes
    // "438 - 470 MHz ".
    EXPECT_EQ(Get<QLineEdit>("txtTxFrequencyRange")->text(), "438 - 470 MHz ");
    EXPECT_EQ(Get<QComboBox>("cmbRxFrequencyRange")->currentText(), "427 - 470 MHz");
    EXPECT_EQ(Get<QLineEdit>("txtTxFrequency")->text(), "462.7500");
    EXPECT_EQ(Get<QLineEdit>("txtRxFrequency")->text(), "462.7500");
    EXPECT_EQ(Get<QComboBox>("cmbTxTimeout")->currentText(), "3.5 Minutes");
    EXPECT_TRUE(Get<QLineEdit>("txtTxFrequency")->isReadOnly());
    EXPECT_FALSE(Get<QComboBox>("cmbTxTimeout")->isEnabled());
    EXPECT_FALSE(Get<QWidget>("fraRxSettings")->isEnabled());
    EXPECT_FALSE(Get<QWidget>("fraRxOptions")->isEnabled());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Get<QComboBox>("cmbTxConfigurationMode")->count(), 3);
    // Index -1 means no configuration mode is selected.
    EXPECT_EQ(Get<QComboBox>("cmbTxConfigurationMode")->currentIndex(), -1);
    EXPECT_FALSE(Get<QComboBox>("cmbTxConfigurationMode")->isEnabled());
    EXPECT_FALSE(Get<QCheckBox>("chkContinuousProgrammingModeReset")->isEnabled());
    EXPECT_EQ(tx->mSecFrequencyCount, 0);
    // Slot 14 of the secondary list already holds the cleared value, so the list has at least 15
    // slots.
    EXPECT_EQ(gSecondaryFrequencies[14], "000.0000");
    // Each NA box must line up with its combo, whose name is derived from the box's name:
    // "txtTxDeviationNA" minus "txt" gives "TxDeviationNA", chopping "NA" gives "TxDeviation", and
    // prefixing gives "cmbTxDeviation".
    for (const char* na : {"txtTxDeviationNA", "txtTxPolarityNA"})
        EXPECT_EQ(Get<QLineEdit>(na)->x(),
                  Get<QComboBox>(QString(na).mid(3).chopped(2).prepend("cmb"))->x());
    // Joining the list into the compared string makes a failure print the names of any unnamed
    // controls.
    EXPECT_EQ(UnnamedControls(tx).join(QStringLiteral(", ")).toStdString(), "");
    const QStringList cut = ControlsCutOff(tx);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("; ")).toStdString();

    // Leaving the device list narrows it; coming back widens it.
    tx->txtSerialNumber->setFocus();
    EXPECT_EQ(device->width(), TwipsToPixels(1200));
    device->setFocus();
    EXPECT_EQ(device->width(), TwipsToPixels(2000));
    // Enter moves on from a list like Tab.
    QTest::keyClick(device, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), device);
}

TEST_F(TransmitterWindowTest, CloseIsRefusedWhileDisabledAndReenablesTheMainWindow) {
    Open();
    // The QPointer becomes null when the window is destroyed, so the test can see the deletion
    // without touching freed memory.
    QPointer<KX_GEN_KR85xProgrammer> window = tx;
    {
        // Close is refused only while the guard lives; leaving the braces ends it.
        ProgrammerWindow::BusyGuard busy(tx);
        EXPECT_FALSE(tx->close());
        EXPECT_TRUE(tx->isVisible());
    }
    tx->cmdClose->click();
    // Pending deferred deletions are delivered here, so the window's destruction reaches the
    // QPointer before the check.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    // The fixture pointer is cleared so nothing later uses the destroyed window.
    tx = nullptr;
    // The main form, disabled while the window was open, is enabled again.
    EXPECT_TRUE(form->isEnabled());
}

TEST_F(TransmitterWindowTest, SecondaryFrequenciesAreCheckedAgainstTheReceiveBand) {
    Open();
    const QString outside = QStringLiteral(
        "Frequency is not within the assigned frequency range.\r\n"
        "Are you sure you wish to use this frequency ?");
    Choose("cmbRxFrequencyRange", "427 - 470 MHz");
    KX_GEN_SecondaryFrequencies* dialog = OpenSecondaryFrequencies();
    ASSERT_NE(dialog, nullptr);
    // The 427 - 470 MHz band gives limits 427 and 471, so 470.9999 is inside and 471.0000 is
    // outside.
    EXPECT_DOUBLE_EQ(tx->mRxSelectedFrequencyLowerLimit, 427);
    EXPECT_DOUBLE_EQ(tx->mRxSelectedFrequencyUpperLimit, 471);
    // The window stays disabled while the dialog is open.
    EXPECT_FALSE(tx->isEnabled());
    // Closing the window is refused while the dialog is open.
    EXPECT_FALSE(tx->close());
    // Index 1 gives one secondary frequency, which the saved count of 1 below confirms.
    dialog->cmbSecFrequencyCount->setCurrentIndex(1);
    QLineEdit* box = dialog->txtSecFrequency[0];
    // Just below the upper limit: no range question (only the grid's).
    box->setText("470.9999");
    // A Yes answer is queued for the grid question that Save asks.
    Answer(msg::kResultYes);
    ASSERT_TRUE(dialog->Save());
    // None of the questions asked was the range question.
    for (const MessageRequest& m : messages) EXPECT_NE(m.text, outside);
    EXPECT_EQ(gSecondaryFrequencies[0], "470.9999");
    EXPECT_EQ(tx->mSecFrequencyCount, 1);
    // Pending events have to run before the window is enabled again.
    QApplication::processEvents();
    EXPECT_TRUE(tx->isEnabled());

    // At the upper limit the question comes; No keeps the dialog and the box.
    dialog = OpenSecondaryFrequencies();
    ASSERT_NE(dialog, nullptr);
    box = dialog->txtSecFrequency[0];
    box->setText("471.0000");
    messages.clear();
    Answer(msg::kResultNo);
    EXPECT_FALSE(dialog->Save());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, outside);
    EXPECT_TRUE(dialog->isVisible());
    // After No, Save returns false, the dialog stays open and focus goes back to the rejected box.
    EXPECT_EQ(dialog->focusWidget(), box);
    dialog->close();
    QApplication::processEvents();

    // A heading gives 0 and 0: every frequency is outside.
    Choose("cmbRxFrequencyRange", " ***  Select  ***");
    dialog = OpenSecondaryFrequencies();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(tx->mRxSelectedFrequencyLowerLimit, 0);
    EXPECT_EQ(tx->mRxSelectedFrequencyUpperLimit, 0);
    // 462.7500, the default frequency inside the real band, still counts as outside when the
    // limits are 0 and 0.
    dialog->txtSecFrequency[0]->setText("462.7500");
    messages.clear();
    Answer(msg::kResultNo);
    EXPECT_FALSE(dialog->Save());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, outside);
    dialog->close();
    QApplication::processEvents();
    // Without a selection the limits stay.
    Get<QComboBox>("cmbRxFrequencyRange")->setCurrentIndex(-1);
    // Choosing 138 - 149 MHz and then clearing the selection before the dialog opens leaves the
    // upper limit at the 0 set by the heading.
    Choose("cmbRxFrequencyRange", "138 - 149 MHz");
    Get<QComboBox>("cmbRxFrequencyRange")->setCurrentIndex(-1);
    dialog = OpenSecondaryFrequencies();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(tx->mRxSelectedFrequencyUpperLimit, 0);
    dialog->close();
}

TEST_F(TransmitterWindowTest, DevicesItemIsShownAndTheTerminalKeepsTheDetectedModels) {
    bool itemFound = false;
    bool separatorShown = false;
    // Only rows of the WirelessDevices menu are checked. Item 23 is the Devices entry, which has
    // no preselected model, and item 21 must be visible as well.
    for (const MenuItemRow& row : MenuItems()) {
        if (row.menu != MenuId::WirelessDevices) continue;
        if (row.index == 23) {
            itemFound = true;
            EXPECT_TRUE(row.visible);
            EXPECT_EQ(row.window, "KX_GEN_KR85xProgrammer");
            EXPECT_FALSE(row.selectedModel.has_value());
        }
        if (row.index == 21) separatorShown = row.visible;
    }
    EXPECT_TRUE(itemFound);
    EXPECT_TRUE(separatorShown);
    // Both supported models route to item 3 of the Settings menu.
    for (const char* model : {"KR858-xx", "MZKD-xx"}) {
        const std::optional<MenuItemRef> route = AutomaticWindowItem(QString::fromLatin1(model));
        ASSERT_TRUE(route.has_value()) << model;
        EXPECT_EQ(route->menu, MenuId::Settings);
        EXPECT_EQ(route->index, 3);
    }
}
