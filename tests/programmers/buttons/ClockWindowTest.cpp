// The synchronized clock window: the opening state of its service view, the
// mode-dependent options, the field rules, Enter and Escape; the mode digits
// of both clock families.
#include <QApplication>
#include <QPointer>
#include <QPushButton>

#include "ClockFixture.h"
#include "FormTyping.h"
#include "programmers/buttons/ClockRun.h"
#include "programmers/framework/form/FieldRules.h"

// The opening state pins the defaults shown before any edit: an eight-digit zero serial, a
// two-digit increment, a frequency of three integer and four decimal digits, and no entry chosen
// (index -1) in the mode and compatibility lists.
TEST_F(ClockTest, OpensInItsServiceView) {
    Open();
    EXPECT_EQ(clock->windowTitle(), "Synchronized Clock");
    EXPECT_FALSE(clock->txtSerialNumber->isReadOnly());
    EXPECT_EQ(clock->txtSerialNumber->text(), "00000000");
    EXPECT_TRUE(clock->chkSNAutoIncrement->isVisible());
    EXPECT_TRUE(clock->cmdReset->isVisible());
    EXPECT_EQ(clock->txtSNIncrement->text(), "01");
    // The increment box stays disabled until the auto-increment box is checked, which the mode
    // test below shows by clicking it.
    EXPECT_FALSE(clock->txtSNIncrement->isEnabled());
    EXPECT_TRUE(clock->txtVersion->isReadOnly());
    EXPECT_EQ(Box("txtFrequency")->text(), "000.0000");
    EXPECT_FALSE(Box("txtFrequency")->isReadOnly());
    EXPECT_EQ(Combo("cmbRxDeviation")->currentText(), QString::fromUtf8("± 2.5 kHz"));
    EXPECT_EQ(Combo("cmbRxDeviation")->count(), 9);
    EXPECT_FALSE(Combo("cmbRxDeviation")->isEnabled());
    for (const char* name : {"cmbMode", "cmbCompatibility"}) {
        // Streaming the name tells which of the two lists failed the expectation.
        EXPECT_EQ(Combo(name)->currentIndex(), -1) << name;
        EXPECT_FALSE(Combo(name)->isEnabled()) << name;
    }
    EXPECT_EQ(Combo("cmbMode")->count(), 6);
    for (const char* name : {"chkAnalogOptions_0", "chkAnalogOptions_1", "chkCompatibility"})
        EXPECT_FALSE(Check(name)->isEnabled()) << name;
    EXPECT_TRUE(Check("chkContinuousProgrammingModeReset")->isEnabled());
    EXPECT_TRUE(Get<QWidget>("txtRSSI")->isHidden());
    EXPECT_TRUE(Get<QWidget>("lblRSSI")->isHidden());
    EXPECT_TRUE(Get<QWidget>("lblInfo")->isHidden());
    EXPECT_TRUE(Get<QWidget>("prgProgress")->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), Box("txtFrequency"));
}

// The sections run as one chain of clicks, each starting from the state the previous one left, so
// reordering them changes what is asserted.
TEST_F(ClockTest, TheModeDecidesTheIndicatorsAndTheCompatibility) {
    Open();
    QCheckBox* low = Check("chkAnalogOptions_0");
    QCheckBox* noSync = Check("chkAnalogOptions_1");
    QCheckBox* compatibility = Check("chkCompatibility");
    // "Program Mode" with no mode chosen opens only the list.
    Check("chkMode")->click();
    EXPECT_TRUE(Combo("cmbMode")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), Combo("cmbMode"));
    EXPECT_FALSE(low->isEnabled());
    EXPECT_FALSE(compatibility->isEnabled());
    // A digital mode opens the compatibility and clears the indicators.
    Choose("cmbMode", "Analog - Battery");
    // Both indicators are checked under an analog mode so that the switch to a digital mode can
    // show that their marks are cleared, not only disabled.
    low->click();
    noSync->click();
    Choose("cmbMode", "Digital - LCD");
    EXPECT_TRUE(compatibility->isEnabled());
    EXPECT_FALSE(low->isEnabled());
    EXPECT_FALSE(low->isChecked());
    EXPECT_FALSE(noSync->isChecked());
    // An analog mode clears and closes a checked compatibility.
    compatibility->click();
    EXPECT_TRUE(Combo("cmbCompatibility")->isEnabled());
    Choose("cmbMode", "Analog - Power");
    EXPECT_FALSE(compatibility->isChecked());
    EXPECT_FALSE(compatibility->isEnabled());
    EXPECT_FALSE(Combo("cmbCompatibility")->isEnabled());
    EXPECT_TRUE(low->isEnabled());
    // Clearing "Program Mode" closes the indicators but keeps their marks.
    low->click();
    Check("chkMode")->click();
    EXPECT_FALSE(Combo("cmbMode")->isEnabled());
    EXPECT_FALSE(low->isEnabled());
    EXPECT_TRUE(low->isChecked());
    // The other boxes open their own lists.
    Check("chkRxDeviation")->click();
    EXPECT_TRUE(Combo("cmbRxDeviation")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), Combo("cmbRxDeviation"));
    // Continuous programming: clearing it clears the reset box; the reset
    // box alone may be checked.
    Check("chkContinuousProgrammingMode")->click();
    Check("chkContinuousProgrammingModeReset")->click();
    Check("chkContinuousProgrammingMode")->click();
    EXPECT_FALSE(Check("chkContinuousProgrammingModeReset")->isChecked());
    Check("chkContinuousProgrammingModeReset")->click();
    EXPECT_TRUE(Check("chkContinuousProgrammingModeReset")->isChecked());
    clock->chkSNAutoIncrement->click();
    EXPECT_TRUE(clock->txtSNIncrement->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), clock->txtSNIncrement);
}

// Padding happens when the box loses focus, so each entry is typed and then left; TypeAndLeave
// deletes the old text first, so every entry starts from an empty box.
TEST_F(ClockTest, FieldsPadTheirNumbersAndCheckTheFrequency) {
    Open();
    QWidget* away = Box("txtFrequency");
    clock->chkSNAutoIncrement->click();
    TypeAndLeave(clock->txtSNIncrement, "5", away);
    EXPECT_EQ(clock->txtSNIncrement->text(), "05");
    TypeAndLeave(clock->txtSerialNumber, "123", away);
    EXPECT_EQ(clock->txtSerialNumber->text(), "00000123");
    // The letters are dropped and only the first eight digits are kept, so "12ab345678901" becomes
    // 12345678.
    TypeAndLeave(clock->txtSerialNumber, "12ab345678901", away);
    EXPECT_EQ(clock->txtSerialNumber->text(), "12345678") << "digits only, at most eight";

    QLineEdit* frequency = Box("txtFrequency");
    // An empty entry falls back to the zero pattern instead of staying empty.
    TypeAndLeave(frequency, "", clock->txtSerialNumber);
    EXPECT_EQ(frequency->text(), "000.0000");
    TypeAndLeave(frequency, "462.5", clock->txtSerialNumber);
    EXPECT_EQ(frequency->text(), "462.5000");
    EXPECT_TRUE(messages.empty());
    // 1000 is refused with exactly one message, and the focus is returned to the frequency box
    // instead of moving to the serial number.
    TypeAndLeave(frequency, "1000", clock->txtSerialNumber);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("The entered frequency is not supported"));
    EXPECT_EQ(QApplication::focusWidget(), frequency);
}

TEST_F(ClockTest, EnterMovesOnFromEveryFieldAndEscapeCloses) {
    Open();
    // Checking Program Mode enables the mode list so that it can take the focus in the loop.
    Check("chkMode")->click();
    for (QWidget* w : std::initializer_list<QWidget*>{Box("txtFrequency"), clock->txtSerialNumber,
                                                      Combo("cmbMode"), Check("chkMode")}) {
        w->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), w);
        QTest::keyClick(w, Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), w) << w->objectName().toStdString();
    }
    // Enter on the open mode list moves on without selecting an entry.
    EXPECT_EQ(Combo("cmbMode")->currentIndex(), -1) << "Enter chose nothing";
    // A disabled window stands for one held by an exchange: both Escape and close() must leave it
    // open.
    clock->setEnabled(false);
    QTest::keyClick(clock, Qt::Key_Escape);
    clock->close();
    EXPECT_TRUE(clock->isVisible()) << "no closing while an exchange holds the window";
    clock->setEnabled(true);
    // QPointer becomes null if the window is deleted on closing, so the wait accepts either a
    // hidden or a destroyed window.
    QPointer<KX_GEN_ClockProgrammer> window(clock);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(WaitFor([&] { return !window || !window->isVisible(); }));
    // Cleared because the window may already be destroyed by now.
    clock = nullptr;
}

// Each analog mode, with its low-battery and no-sync flags, must map to one character and read
// back unchanged at firmware 3.0, where both flags are kept.
TEST(ClockModeDigitTest, AnalogDigitsBothWays) {
    using namespace syncclock;
    struct Case {
        AnalogMode mode;
        QChar digit;
    };
    for (const Case& c :
         {Case{{kAnalogBattery, false, false}, '0'}, Case{{kAnalogPower, false, false}, '1'},
          Case{{kAnalogBatteryMultiSync, false, false}, '2'},
          Case{{kAnalogPowerBuzzer, true, false}, '7'}, Case{{kAnalogPower, true, true}, 'D'},
          Case{{kAnalogBattery, false, true}, '8'}}) {
        EXPECT_EQ(AnalogModeDigit(c.mode), c.digit) << c.mode.code;
        const std::optional<AnalogMode> back = ReadAnalogModeDigit(QString(c.digit), 3.0);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->code, c.mode.code);
        EXPECT_EQ(back->lowBattery, c.mode.lowBattery);
        EXPECT_EQ(back->noSync, c.mode.noSync);
    }
    // A digital mode has no analog digit.
    EXPECT_FALSE(AnalogModeDigit({kDigitalLed, false, false}).has_value());
    // Below 3.0 the indicator bits are dropped, the mode kept.
    const std::optional<AnalogMode> old = ReadAnalogModeDigit("D", 2.5);
    ASSERT_TRUE(old.has_value());
    EXPECT_EQ(old->code, kAnalogPower);
    EXPECT_FALSE(old->lowBattery || old->noSync);
    // An empty string, a letter outside the set, a signed value and two characters each read as no
    // mode.
    for (const char* bad : {"", "G", "-1", "10"})
        EXPECT_FALSE(ReadAnalogModeDigit(bad, 3.0).has_value()) << bad;
}

// Both display modes in both families round-trip through the digits 0 to 3.
TEST(ClockModeDigitTest, PanelDigitsBothWays) {
    using namespace syncclock;
    struct Case {
        PanelMode mode;
        QChar digit;
    };
    for (const Case& c :
         {Case{{kDigitalLed, kFamilyJg}, '0'}, Case{{kDigitalLcd, kFamilyJg}, '1'},
          Case{{kDigitalLed, kFamilyZob}, '2'}, Case{{kDigitalLcd, kFamilyZob}, '3'}}) {
        EXPECT_EQ(PanelModeDigit(c.mode), c.digit);
        const std::optional<PanelMode> back = ReadPanelModeDigit(QString(c.digit));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->mode, c.mode.mode);
        EXPECT_EQ(back->family, c.mode.family);
    }
    // An analog mode has no panel digit; out-of-range, letter, empty and two-character inputs read
    // back as nothing.
    EXPECT_FALSE(PanelModeDigit({kAnalogPower, kFamilyJg}).has_value());
    for (const char* bad : {"4", "A", "", "01"})
        EXPECT_FALSE(ReadPanelModeDigit(bad).has_value()) << bad;
}
