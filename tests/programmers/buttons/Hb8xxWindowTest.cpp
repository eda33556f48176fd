// The HB-8xx window: opening by its Devices item into the service view with
// the default settings, the rules that tie the rows and lists to the model
// and the transmitter mode, the field rules, the serial number in messages
// and closing.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

#include "platform/Twips.h"
#include "programmers/ProgrammerFixture.h"
#include "programmers/buttons/KX_GEN_HB8xxProgrammer.h"
#include "programmers/framework/form/FormBinder.h"
#include "serial/AcceptedDevices.h"
#include "serial/ConnectedDevice.h"
#include "shell/Startup.h"
#include "support/UnnamedControls.h"
#include "support/WindowGeometry.h"

using platform::TwipsToPixels;

namespace {

// Whether a list's edit field shows its current entry whole.
bool ShowsWhole(QComboBox* combo) {
    // Asks the combo's style for the edit field's rectangle at the combo's current size, then
    // compares its width with the pixel width of the current text.
    QStyleOptionComboBox option;
    option.initFrom(combo);
    // The option carries the current text so that the style computes the field for this entry.
    option.currentText = combo->currentText();
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, combo);
    return combo->fontMetrics().horizontalAdvance(combo->currentText()) <= field.width();
}

}  // namespace

// A test base that opens the HB-8xx window from the Devices menu and finds its controls by object
// name.
class Hb8xxWindowTest : public ProgrammerTest {
  protected:
    // Opens with Configure(0), waits for the window to load and clears the messages raised while
    // opening.
    void Open() {
        Configure(0);
        form = StartProgram(lock);
        ASSERT_NE(form, nullptr);
        form->RunMenuItem(MenuId::WirelessDevices, 11);
        hb = qobject_cast<KX_GEN_HB8xxProgrammer*>(form->LastOpenedWindow());
        ASSERT_NE(hb, nullptr);
        ASSERT_TRUE(WaitFor([this] { return hb->Loaded(); }));
        // The window must be active for the focusWidget checks to see its controls.
        hb->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(hb));
        messages.clear();
    }
    void TearDown() override {
        hb = nullptr;
        ProgrammerTest::TearDown();
    }
    template <class W>
    W* Get(const QString& name) const {
        return hb->findChild<W*>(name);
    }
    QCheckBox* Check(const char* base, int row) const {
        return Get<QCheckBox>(QStringLiteral("%1_%2").arg(base).arg(row));
    }
    QLineEdit* Box(const char* base, int row) const {
        return Get<QLineEdit>(QStringLiteral("%1_%2").arg(base).arg(row));
    }
    // Selects a list entry by its text; the assertion stops the test if no entry has that text.
    void Choose(const char* combo, const QString& text) {
        auto* box = Get<QComboBox>(combo);
        const int at = box->findText(text);
        ASSERT_GE(at, 0) << text.toStdString();
        box->setCurrentIndex(at);
    }
    // A row counts as offered when its program checkbox is enabled.
    std::vector<int> OfferedRows() const {
        std::vector<int> rows;
        for (int row = 0; row < 6; ++row)
            if (Check("chkProgramCapcode", row)->isEnabled()) rows.push_back(row);
        return rows;
    }
    // Types into a box and leaves it for the serial number box (or the
    // device list when the box is the serial number).
    void TypeAndLeave(QLineEdit* box, const QString& keys) {
        // Select-all and Delete clear the box before typing; moving the focus away then triggers
        // the box's handling on leaving.
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, keys);
        // The focus goes to a different control, so the box is really left even when it is the
        // serial box.
        QWidget* next = box == hb->txtSerialNumber
                            ? static_cast<QWidget*>(Get<QComboBox>("cmbSupervision"))
                            : hb->txtSerialNumber;
        next->setFocus();
    }

    KX_GEN_HB8xxProgrammer* hb = nullptr;
};

TEST_F(Hb8xxWindowTest, OpensInTheServiceViewWithTheDefaults) {
    Open();
    EXPECT_EQ(hb->windowTitle(), "HB-8xx Buttons & Wall Stations");
    // Opening registers HB-8XX at version 1.00 as the only accepted device.
    ASSERT_EQ(gSupportedDevices.size(), 1u);
    EXPECT_EQ(gSupportedDevices[0].Model, "HB-8XX");
    EXPECT_DOUBLE_EQ(gSupportedDevices[0].Version, 1.00);
    // The main window is disabled while this window is open.
    EXPECT_FALSE(form->isEnabled());
    // The size is the designed twips converted to pixels.
    EXPECT_EQ(hb->size(), QSize(TwipsToPixels(11415), TwipsToPixels(11080)));
    auto* device = Get<QComboBox>("cmbDevice");
    EXPECT_TRUE(device->isVisible());
    EXPECT_FALSE(Get<QLineEdit>("txtDevice")->isVisible());
    EXPECT_EQ(device->currentText(), "*** Select Device ***");
    EXPECT_EQ(QApplication::focusWidget(), hb->txtSerialNumber);
    // Narrow without the focus, it still shows every entry whole.
    for (int i = 0; i < device->count(); ++i) {
        device->setCurrentIndex(i);
        EXPECT_TRUE(ShowsWhole(device)) << device->currentText().toStdString();
    }
    device->setCurrentIndex(0);
    EXPECT_FALSE(hb->txtSerialNumber->isReadOnly());
    // The defaults before any read are serial 00000000, frequency 462.7500 in range G, power 8 and
    // alignment +00.
    EXPECT_EQ(hb->txtSerialNumber->text(), "00000000");
    EXPECT_EQ(Get<QLineEdit>("txtFrequency")->text(), "462.7500");
    EXPECT_EQ(Get<QComboBox>("cmbFrequencyRange")->currentText(), "G: 427 - 470 MHz");
    EXPECT_EQ(Get<QLineEdit>("txtFrequencyRange")->text(), "427 - 470 MHz");
    EXPECT_EQ(Get<QComboBox>("cmbPower")->currentText(), "8");
    EXPECT_TRUE(Get<QComboBox>("cmbPower")->isVisible());
    EXPECT_EQ(hb->Form()->Code("cmbDeviation"), 5);
    EXPECT_EQ(hb->Form()->Code("cmbReceiverBaudRate"), 2);
    EXPECT_EQ(hb->txtFrequencyAlignment->text(), "+00");
    EXPECT_FALSE(Get<QPushButton>("cmdEdit")->isEnabled());
    // No device identified yet: the mode list is unlocked but stays disabled.
    EXPECT_FALSE(Get<QComboBox>("cmbTxOperationMode")->isEnabled());
    EXPECT_FALSE(hb->Form()->IsLocked("cmbTxOperationMode"));
    EXPECT_TRUE(hb->Form()->IsOpen("cmbReceiverType"));
    EXPECT_TRUE(hb->Form()->IsOpen("txtFrequency"));
    EXPECT_TRUE(Get<QCheckBox>("chkLowBattery")->isChecked());
    EXPECT_TRUE(Get<QCheckBox>("chkMalfunction")->isChecked());
    EXPECT_TRUE(hb->cmdReset->isVisible());
    EXPECT_TRUE(Get<QComboBox>("cmbTxTest")->isVisible());
    EXPECT_EQ(Get<QComboBox>("cmbTxTest")->currentText(), "512 bps");
    EXPECT_FALSE(Get<QComboBox>("cmbAlertRepeatInterval")->isEnabled());
    EXPECT_FALSE(Get<QComboBox>("cmbFrequencyError")->isVisible());
    EXPECT_FALSE(hb->cmdAdvanced->isVisible());
    // With no model chosen no row is offered; every row starts with capcode 0000000 and increment
    // 01.
    EXPECT_TRUE(OfferedRows().empty());
    for (int row = 0; row < 6; ++row) {
        EXPECT_FALSE(Check("chkProgramCapcode", row)->isChecked());
        EXPECT_EQ(Box("txtCapcode", row)->text(), "0000000");
        EXPECT_EQ(Box("txtIncrement", row)->text(), "01");
    }
    const QStringList cut = ControlsCutOff(hb);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(UnnamedControls(hb).join(QStringLiteral(", ")).toStdString(), "");
}

TEST_F(Hb8xxWindowTest, TransmitterModeOpensFromFirmware104) {
    // The detected version is read when the window opens, so changing it takes effect only at the
    // next opening.
    gDetectedVersion = 1.03;
    Open();
    EXPECT_FALSE(hb->Form()->IsLocked("cmbTxOperationMode"));
    EXPECT_FALSE(Get<QComboBox>("cmbTxOperationMode")->isEnabled());
    hb->close();
    // Runs the pending deferred delete so that the closed window is gone before the next opening.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A device of 1.04 detected meanwhile: the next opening enables it.
    gDetectedVersion = 1.04;
    form->RunMenuItem(MenuId::WirelessDevices, 11);
    hb = qobject_cast<KX_GEN_HB8xxProgrammer*>(form->LastOpenedWindow());
    ASSERT_NE(hb, nullptr);
    ASSERT_TRUE(WaitFor([this] { return hb->Loaded(); }));
    // A detected 1.04 both enables and opens the mode list.
    EXPECT_TRUE(Get<QComboBox>("cmbTxOperationMode")->isEnabled());
    EXPECT_TRUE(hb->Form()->IsOpen("cmbTxOperationMode"));
}

TEST_F(Hb8xxWindowTest, CloseIsRefusedWhileBusyAndReenablesTheMainWindow) {
    Open();
    QPointer<KX_GEN_HB8xxProgrammer> window = hb;
    {
        // While the guard lives, close is refused and the window stays. Once the guard ends, Close
        // closes and deletes the window, and the main window is enabled again.
        ProgrammerWindow::BusyGuard busy(hb);
        EXPECT_FALSE(hb->close());
        EXPECT_TRUE(hb->isVisible());
    }
    hb->cmdClose->click();
    // Deferred deletes are run so the window is actually deleted.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // window is a QPointer, so it turns null once the window is deleted.
    EXPECT_TRUE(window.isNull());
    hb = nullptr;
    EXPECT_TRUE(form->isEnabled());
}

TEST_F(Hb8xxWindowTest, ModelAndModeOfferTheRows) {
    Open();
    // Choosing a model copies its name into txtDevice and sets the offered rows and captions; the
    // accessible name follows the caption.
    Choose("cmbDevice", "HB-851");
    EXPECT_EQ(Get<QLineEdit>("txtDevice")->text(), "HB-851");
    EXPECT_EQ(OfferedRows(), (std::vector<int>{0, 4, 5}));
    EXPECT_EQ(Check("chkProgramCapcode", 0)->text(), "Program Contact Closure");
    EXPECT_EQ(Check("chkProgramCapcode", 0)->accessibleName(), "Program Contact Closure");
    Choose("cmbDevice", "HB-816");
    EXPECT_EQ(OfferedRows(), (std::vector<int>{0, 1, 2, 3, 5}));
    EXPECT_EQ(Check("chkProgramCapcode", 0)->text(), "Program Button &1");

    Choose("cmbDevice", "HB-810");
    EXPECT_EQ(Check("chkProgramCapcode", 1)->text(), "Program Cord Disconnect");
    Choose("cmbDevice", "HB-851");
    // A heading gives "N/A", offers no row and resets only row 1's caption.
    Choose("cmbDevice", "--- Wall Stations ---");
    EXPECT_EQ(Get<QLineEdit>("txtDevice")->text(), "N/A");
    EXPECT_TRUE(OfferedRows().empty());
    EXPECT_EQ(Check("chkProgramCapcode", 0)->text(), "Program Contact Closure");
    EXPECT_EQ(Check("chkProgramCapcode", 1)->text(), "Program Button &2");

    // System Monitored: only the monitoring row, checked and locked.
    Choose("cmbDevice", "HB-856");
    // A checked row 0 and a message in row 5 let the switch to System Monitored be seen to clear
    // both.
    Check("chkProgramCapcode", 0)->click();
    Box("txtMessage", 5)->setText("Kept?");
    Choose("cmbTxOperationMode", "System Monitored");
    for (int row = 0; row < 5; ++row) {
        EXPECT_FALSE(Check("chkProgramCapcode", row)->isChecked()) << row;
        EXPECT_FALSE(Check("chkProgramCapcode", row)->isEnabled()) << row;
    }
    EXPECT_TRUE(Check("chkProgramCapcode", 5)->isChecked());
    EXPECT_FALSE(Check("chkProgramCapcode", 5)->isEnabled());
    // The monitoring row is forced to capcode 0400100, set active, and given an empty, disabled
    // message.
    EXPECT_EQ(Box("txtCapcode", 5)->text(), "0400100");
    EXPECT_TRUE(Check("chkMessageActive", 5)->isChecked());
    EXPECT_EQ(Box("txtMessage", 5)->text(), "");
    EXPECT_FALSE(Box("txtMessage", 5)->isEnabled());
    auto* elevated = Get<QComboBox>("cmbElevatedAlert");
    // Elevated alert goes to its first entry and is locked, and receiver type goes to code 1.
    EXPECT_EQ(elevated->currentIndex(), 0);
    EXPECT_FALSE(elevated->isEnabled());
    EXPECT_EQ(hb->Form()->Code("cmbReceiverType"), 1);
    EXPECT_FALSE(Get<QComboBox>("cmbReceiverType")->isEnabled());
    EXPECT_TRUE(Get<QCheckBox>("chkAlertRepeatSystemMode")->isVisible());
    EXPECT_FALSE(Get<QComboBox>("cmbAlertRepeatCount")->isVisible());
    EXPECT_FALSE(Get<QLabel>("lblAlertRepeatInterval")->isVisible());

    // Back to direct paging.
    Choose("cmbTxOperationMode", "Direct Page to Receiver");
    // Back in direct paging, every HB-856 row is offered and the repeat lists return.
    EXPECT_TRUE(elevated->isEnabled());
    EXPECT_TRUE(Get<QComboBox>("cmbReceiverType")->isEnabled());
    EXPECT_EQ(OfferedRows(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(Get<QComboBox>("cmbAlertRepeatCount")->isVisible());
    EXPECT_FALSE(Get<QCheckBox>("chkAlertRepeatSystemMode")->isVisible());
}

TEST_F(Hb8xxWindowTest, CheckingARowCopiesTheRowBelow) {
    Open();
    Choose("cmbDevice", "HB-856");
    // Checking a row enables its boxes, sets Active and moves the focus to its capcode.
    Check("chkProgramCapcode", 0)->click();
    EXPECT_TRUE(Box("txtCapcode", 0)->isEnabled());
    EXPECT_TRUE(Check("chkMessageActive", 0)->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), Box("txtCapcode", 0));
    Box("txtCapcode", 0)->setText("0001234");
    Box("txtMessage", 0)->setText("Help");
    Check("chkAutoIncrement", 0)->click();
    EXPECT_TRUE(Box("txtIncrement", 0)->isEnabled());
    // Checking row 1 copies row 0's capcode, message and auto-increment setting.
    Check("chkProgramCapcode", 1)->click();
    EXPECT_EQ(Box("txtCapcode", 1)->text(), "0001234");
    EXPECT_EQ(Box("txtMessage", 1)->text(), "Help");
    EXPECT_TRUE(Check("chkAutoIncrement", 1)->isChecked());
    EXPECT_EQ(Box("txtIncrement", 1)->text(), "01");
    // Unchecking keeps Active and Add S/N of a row whose capcode is not 0.
    Check("chkMessageAddSN", 1)->click();
    Check("chkProgramCapcode", 1)->click();
    EXPECT_TRUE(Check("chkMessageActive", 1)->isChecked());
    EXPECT_TRUE(Check("chkMessageAddSN", 1)->isChecked());
    // Unchecking disables the row's capcode box again.
    EXPECT_FALSE(Box("txtCapcode", 1)->isEnabled());
    // A capcode other than 0 is not copied over.
    Box("txtCapcode", 2)->setText("0000077");
    // Row 2 already holds a capcode other than 0 when it is checked.
    Check("chkProgramCapcode", 2)->click();
    EXPECT_EQ(Box("txtCapcode", 2)->text(), "0000077");
    // The message comes from row 1, which carries the serial number.
    EXPECT_EQ(Box("txtMessage", 2)->text(), "Help00000000");
    // An empty unchecked row clears its boxes.
    Check("chkProgramCapcode", 3)->click();
    // Capcode "0" and an empty message make the row empty, so unchecking it also clears Active.
    Box("txtCapcode", 3)->setText("0");
    Box("txtMessage", 3)->clear();
    Check("chkProgramCapcode", 3)->click();
    EXPECT_FALSE(Check("chkMessageActive", 3)->isChecked());
}

TEST_F(Hb8xxWindowTest, ListsAndBoxesOfTheOptions) {
    Open();
    auto* interval = Get<QComboBox>("cmbAlertRepeatInterval");
    // Once enables the interval list and its label; None disables the list again.
    Choose("cmbAlertRepeatCount", "Once");
    EXPECT_TRUE(interval->isEnabled());
    EXPECT_TRUE(Get<QLabel>("lblAlertRepeatInterval")->isEnabled());
    Choose("cmbAlertRepeatCount", "None");
    EXPECT_FALSE(interval->isEnabled());
    // Clearing continuous programming clears the reset before it.
    auto* continuous = Get<QCheckBox>("chkContinuousProgrammingMode");
    auto* reset = Get<QCheckBox>("chkContinuousProgrammingModeReset");
    continuous->click();
    EXPECT_FALSE(reset->isChecked());
    // Reset is enabled by hand so it can be checked whatever the first click left it as;
    // unchecking continuous then clears it.
    reset->setEnabled(true);
    reset->click();
    continuous->click();
    EXPECT_FALSE(reset->isChecked());
    // The range box follows the range list; a heading reads "N/A".
    Choose("cmbFrequencyRange", "A: 138 - 149 MHz");
    EXPECT_EQ(Get<QLineEdit>("txtFrequencyRange")->text(), "138 - 149 MHz");
    Choose("cmbFrequencyRange", "---   UHF   ---");
    EXPECT_EQ(Get<QLineEdit>("txtFrequencyRange")->text(), "N/A");
    // Enter moves on from a list.
    auto* supervision = Get<QComboBox>("cmbSupervision");
    supervision->setFocus();
    QTest::keyClick(supervision, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), supervision);
    // The device list widens while it has the focus.
    auto* device = Get<QComboBox>("cmbDevice");
    device->setFocus();
    EXPECT_EQ(device->width(), TwipsToPixels(3200));
    hb->txtSerialNumber->setFocus();
    EXPECT_LT(device->width(), TwipsToPixels(3200));
    EXPECT_TRUE(ShowsWhole(device));
}

TEST_F(Hb8xxWindowTest, BoxesLeftByTheUser) {
    Open();
    Choose("cmbDevice", "HB-851");
    Check("chkProgramCapcode", 0)->click();
    struct Case {
        QLineEdit* box;
        QString typed;
        QString shown;
        size_t messages;
    };
    // Leaving a box pads the serial to 8 digits and the capcode to 7, and turns an empty serial
    // into 00000000 and an empty increment into "00". The frequency is written with three and four
    // digits around the point. None of these raises a message.
    const std::vector<Case> cases = {
        {hb->txtSerialNumber, "12", "00000012", 0},
        {hb->txtSerialNumber, "", "00000000", 0},
        {Box("txtCapcode", 0), "12", "0000012", 0},
        {Box("txtIncrement", 0), "", "00", 0},
        {Get<QLineEdit>("txtFrequency"), "", "000.0000", 0},
        {Get<QLineEdit>("txtFrequency"), "462.75", "462.7500", 0},
    };
    // Auto-increment is checked first so that the increment box accepts typing.
    Check("chkAutoIncrement", 0)->click();
    for (const Case& c : cases) {
        messages.clear();
        TypeAndLeave(c.box, c.typed);
        EXPECT_EQ(c.box->text(), c.shown) << c.box->objectName().toStdString();
        EXPECT_EQ(messages.size(), c.messages);
    }
    auto* frequency = Get<QLineEdit>("txtFrequency");
    // 1000 MHz is out of range, so one message names the 80 to 950 MHz limits and the focus stays
    // in the frequency box.
    TypeAndLeave(frequency, "1000");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains("between 80 MHz and 950 MHz"));
    EXPECT_EQ(QApplication::focusWidget(), frequency);
}

TEST_F(Hb8xxWindowTest, SerialNumberInMessages) {
    Open();
    Choose("cmbDevice", "HB-851");
    Check("chkProgramCapcode", 0)->click();
    hb->txtSerialNumber->setText("00000012");
    auto* message = Box("txtMessage", 0);
    auto* addSN = Check("chkMessageAddSN", 0);
    message->setText("Room B");
    // Add S/N appends the serial to the message and keeps the focus there; unchecking removes it.
    addSN->click();
    EXPECT_EQ(message->text(), "Room B00000012");
    EXPECT_EQ(QApplication::focusWidget(), message);
    addSN->click();
    EXPECT_EQ(message->text(), "Room B");
    addSN->click();
    message->setText("A00000012B");
    // With the serial in the middle, unchecking cuts the serial and everything after it:
    // "A00000012B" becomes "A".
    addSN->click();
    EXPECT_EQ(message->text(), "A");
    // A full message keeps the serial number whole; typing stops at 128.
    const QString full(128, QLatin1Char('x'));
    message->setText(full);
    // 128 x's plus the 8-digit serial give 136 characters, which are accepted here, while typing
    // one more character is refused.
    addSN->click();
    EXPECT_EQ(message->text(), full + "00000012");
    message->setFocus();
    // The cursor goes to the end so the keystroke would append.
    message->end(false);
    QTest::keyClicks(message, "y");
    EXPECT_EQ(message->text(), full + "00000012");
    // Nothing changes while the device is being read.
    hb->mReadingDevice = true;
    addSN->click();
    EXPECT_EQ(message->text(), full + "00000012");
    hb->mReadingDevice = false;
}
