// The pendant window: the opening state in its service view, the enabling
// rules of its check boxes, the field rules, Enter and Escape.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "FormTyping.h"
#include "PendantFixture.h"
#include "programmers/framework/form/FieldRules.h"

// Checks the pendant window without a device exchange: the state it opens in, which controls each
// check box enables, how fields pad and validate their input on leaving, and how Enter and Escape
// behave. Widgets are reached by object name through the fixture's Get, Box, Combo, Row and
// RowCheck helpers. Text is typed with TypeAndLeave, which then moves the focus to the given
// widget so the leave rules run.
TEST_F(PendantTest, OpensInItsServiceViewWithTheDefaultSettings) {
    Open();
    EXPECT_EQ(pendant->windowTitle(), "HNZ-58 & HNZ-59");
    EXPECT_EQ(Box("txtFrequency")->text(), "462.7500");
    EXPECT_EQ(Combo("cmbPower")->currentText(), "2");
    EXPECT_EQ(Combo("cmbPower")->currentData().toInt(), 2);
    EXPECT_EQ(Combo("cmbDeviation")->currentData().toInt(), 5);
    EXPECT_TRUE(Combo("cmbDeviation")->currentText().endsWith("2.5 kHz"));
    EXPECT_EQ(Combo("cmbBaudRate")->currentText(), "512");
    EXPECT_EQ(Combo("cmbPagerType")->currentText(), "AlphaNumeric");
    EXPECT_EQ(Combo("cmbPagerType")->count(), 2);
    EXPECT_EQ(Combo("cmbIFBandwidth")->currentIndex(), 0);
    // The IF bandwidth list has entry 0 selected but stays hidden.
    EXPECT_TRUE(Combo("cmbIFBandwidth")->isHidden());
    EXPECT_EQ(pendant->txtSerialNumber->text(), "00000000");
    EXPECT_EQ(pendant->txtSNIncrement->text(), "01");
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(Row("txtCapcode", n)->text(), "0000000");
        EXPECT_EQ(Row("txtIncrement", n)->text(), "01");
        // All four rows open closed: capcode, message and auto-increment stay disabled until the
        // row's program box is checked.
        EXPECT_FALSE(Row("txtCapcode", n)->isEnabled());
        EXPECT_FALSE(Row("txtMessage", n)->isEnabled());
        EXPECT_FALSE(RowCheck("chkAutoIncrement", n)->isEnabled());
    }
    EXPECT_FALSE(Combo("cmbBaudRate")->isEnabled());
    EXPECT_FALSE(Combo("cmbPagerType")->isEnabled());
    // Service view: serial number, frequency, power and deviation open;
    // Reset and Test shown; Edit disabled for good.
    EXPECT_FALSE(pendant->txtSerialNumber->isReadOnly());
    EXPECT_FALSE(Box("txtFrequency")->isReadOnly());
    EXPECT_TRUE(Combo("cmbPower")->isEnabled());
    EXPECT_FALSE(ComboLocked(Combo("cmbPower")));
    EXPECT_FALSE(ComboLocked(Combo("cmbDeviation")));
    EXPECT_TRUE(pendant->cmdReset->isVisible());
    EXPECT_TRUE(Get<QPushButton>("cmdTxTest")->isVisible());
    EXPECT_FALSE(Get<QPushButton>("cmdEdit")->isEnabled());
    EXPECT_TRUE(pendant->txtVersion->isReadOnly());
    // The focus starts in the serial number box.
    EXPECT_EQ(QApplication::focusWidget(), pendant->txtSerialNumber);
}

TEST_F(PendantTest, CheckBoxesOpenExactlyTheirOwnControls) {
    Open();
    // Checking row 1's program box focuses its capcode.
    RowCheck("chkProgramCapcode", 1)->click();
    EXPECT_EQ(QApplication::focusWidget(), Row("txtCapcode", 1));
    for (int n = 0; n < 4; ++n) {
        const bool on = n == 1;
        EXPECT_EQ(Row("txtCapcode", n)->isEnabled(), on) << n;
        EXPECT_EQ(Row("txtMessage", n)->isEnabled(), on) << n;
        EXPECT_EQ(Get<QLabel>(QStringLiteral("lblMessage_%1").arg(n))->isEnabled(), on) << n;
        EXPECT_EQ(RowCheck("chkAutoIncrement", n)->isEnabled(), on) << n;
        // Increments stay disabled until their own auto-increment box is checked, even in the
        // opened row.
        EXPECT_FALSE(Row("txtIncrement", n)->isEnabled()) << n;
    }
    RowCheck("chkAutoIncrement", 1)->click();
    EXPECT_TRUE(Row("txtIncrement", 1)->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), Row("txtIncrement", 1));
    // Unchecking the program box closes the capcode and message again.
    RowCheck("chkProgramCapcode", 1)->click();
    EXPECT_FALSE(Row("txtCapcode", 1)->isEnabled());
    EXPECT_FALSE(Row("txtMessage", 1)->isEnabled());

    Get<QCheckBox>("chkProgramBaudType")->click();
    EXPECT_TRUE(Combo("cmbBaudRate")->isEnabled());
    EXPECT_TRUE(Combo("cmbPagerType")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), Combo("cmbBaudRate"));

    // Checking the reset option and then clearing continuous mode also clears the reset option.
    Get<QCheckBox>("chkContinuousProgrammingMode")->click();
    Get<QCheckBox>("chkContinuousProgrammingModeReset")->click();
    Get<QCheckBox>("chkContinuousProgrammingMode")->click();
    EXPECT_FALSE(Get<QCheckBox>("chkContinuousProgrammingModeReset")->isChecked());
}

TEST_F(PendantTest, FieldsPadTheirNumbersAndCheckTheFrequency) {
    Open();
    RowCheck("chkProgramCapcode", 0)->click();
    RowCheck("chkAutoIncrement", 0)->click();
    QWidget* away = pendant->txtSerialNumber;
    // Leaving a field pads it: increments to two digits, capcodes to seven, serial numbers to
    // eight.
    TypeAndLeave(Row("txtIncrement", 0), "1", away);
    EXPECT_EQ(Row("txtIncrement", 0)->text(), "01");
    TypeAndLeave(Row("txtCapcode", 0), "12", away);
    EXPECT_EQ(Row("txtCapcode", 0)->text(), "0000012");
    // 12a34567890 loses the letter, which leaves ten digits, and keeps the first seven: 1234567.
    TypeAndLeave(Row("txtCapcode", 0), "12a34567890", away);
    EXPECT_EQ(Row("txtCapcode", 0)->text(), "1234567") << "digits only, at most seven";
    TypeAndLeave(pendant->txtSerialNumber, "99", Row("txtCapcode", 0));
    EXPECT_EQ(pendant->txtSerialNumber->text(), "00000099");

    QLineEdit* frequency = Box("txtFrequency");
    // Zero and empty both become 000.0000 without any message.
    for (const char* empty : {"0", ""}) {
        TypeAndLeave(frequency, empty, away);
        EXPECT_EQ(frequency->text(), "000.0000");
    }
    EXPECT_TRUE(messages.empty());
    // 1000 is refused with a message, and the focus stays in the box.
    TypeAndLeave(frequency, "1000", away);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("The entered frequency is not supported"));
    EXPECT_EQ(QApplication::focusWidget(), frequency);
    messages.clear();
    Answer(msg::kResultNo);
    // 460.0001 is not a multiple of 12.5 kHz; answering No to the Yes/No question keeps the focus
    // in the box.
    TypeAndLeave(frequency, "460.0001", away);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains("division by 12.5KHz"));
    EXPECT_EQ(messages[0].buttons, msg::kYesNo);
    EXPECT_EQ(QApplication::focusWidget(), frequency);
}

TEST_F(PendantTest, EnterMovesOnFromEveryListAndEscapeCloses) {
    Open();
    Get<QCheckBox>("chkProgramBaudType")->click();
    // Enter leaves each list without changing its selection, including baud and pager once their
    // check box enables them.
    for (const char* name : {"cmbDeviation", "cmbPower", "cmbBaudRate", "cmbPagerType"}) {
        QComboBox* combo = Combo(name);
        combo->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), combo);
        const int before = combo->currentIndex();
        QTest::keyClick(combo, Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), combo) << name;
        EXPECT_EQ(combo->currentIndex(), before) << name;
    }
    // Escape is refused while an operation holds the window.
    pendant->setEnabled(false);
    QTest::keyClick(pendant, Qt::Key_Escape);
    // close() is also ignored while the window is disabled.
    pendant->close();
    EXPECT_TRUE(pendant->isVisible());
    pendant->setEnabled(true);
    // The QPointer turns null if the window is deleted, so the wait accepts either deletion or
    // hiding.
    QPointer<KX_GEN_PendantProgrammer> window(pendant);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(WaitFor([&] { return !window || !window->isVisible(); }));
    // Cleared so the fixture's teardown does not touch a window that may have been deleted.
    pendant = nullptr;
}
