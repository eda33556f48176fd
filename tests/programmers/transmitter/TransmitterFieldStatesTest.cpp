// The transmitter window's field states: every mode with every connected
// device opens the fields the mode uses and covers the closed Tx lists with
// "N/A"; the device and mode choices with their default settings; the field
// entry rules and the range boxes.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <set>

#include "core/ComboHelpers.h"
#include "programmers/framework/form/FieldRules.h"
#include "programmers/framework/form/FormBinder.h"
#include "programmers/framework/jobs/ProgrammerState.h"
#include "programmers/transmitter/KX_GEN_KR85xProgrammer.h"
#include "programmers/transmitter/TransmitterFixture.h"
#include "serial/ConnectedDevice.h"
#include "shell/Startup.h"

namespace {

// Compared for exact equality with the message text, including the space before the question mark.
const QString kDefaultsQuestion = QStringLiteral("Clear all fields and apply default settings ?");

// Every field the states decide, by its control.
const std::vector<QString>& ProbedFields() {
    // Built once. Order does not matter because OpenFields collects the names into a set.
    // cmdTxEdit and cmdRxEdit appear in no Expected set, so every mode and device must leave them
    // closed.
    static const std::vector<QString> fields{"cmbTxConfigurationMode",
                                             "txtTxFrequency",
                                             "cmbTxPower",
                                             "cmbTxDeviation",
                                             "cmbTxIFBandwidth",
                                             "txtTxPLTone",
                                             "cmbTxTimeout",
                                             "chkTxListenBeforeTransmit",
                                             "cmbTxPolarity",
                                             "cmbTxMode",
                                             "cmbTxType",
                                             "cmbTxBaudRate",
                                             "cmdTxEdit",
                                             "txtRxFrequency",
                                             "cmbRxDeviation",
                                             "cmbRxIFBandwidth",
                                             "txtRxPLTone",
                                             "cmbRxMode",
                                             "cmbRxType",
                                             "cmbRxBaudRate",
                                             "cmbRxPolarity",
                                             "cmbRxSquelchLevel",
                                             "txtRx1RSSI",
                                             "chkRxCapcodeRange",
                                             "txtCapcode_0",
                                             "txtCapcode_1",
                                             "cmdSecondaryFrequencies",
                                             "cmdRxEdit",
                                             "cmbDelayedActivation",
                                             "chkIgnoreRepeaters",
                                             "cmbIntercomRepeaterID",
                                             "cmbClockSyncSlot"};
    return fields;
}

// What the mode opens, from the device family's field table: always, only
// with firmware 10.0 and later, and (mode 11) for a connected repeater.
struct ModeFields {
    // The mode combo item's data value, chosen through SelectComboItemByData.
    int mode;
    std::set<QString> always;
    // Added only when the version is 10.0 or later.
    std::set<QString> newer;
    // Added only when the model is MZKD-xx, whatever the version.
    std::set<QString> repeater;
};

// The helper sets are rebuilt on every call, but the static table is built only on the first call
// and returned as is afterwards.
const std::vector<ModeFields>& Expected() {
    const std::set<QString> txRadio{"txtTxFrequency", "cmbTxPower", "cmbTxDeviation",
                                    "cmbTxIFBandwidth", "txtTxPLTone"};
    const std::set<QString> rxRadio{"txtRxFrequency", "cmbRxDeviation", "cmbRxIFBandwidth",
                                    "cmbRxSquelchLevel", "txtRx1RSSI"};
    // a is taken by value, so join returns the union without changing base, txRadio or rxRadio.
    auto join = [](std::set<QString> a, const std::set<QString>& b) {
        a.insert(b.begin(), b.end());
        return a;
    };
    const std::set<QString> base{"cmbTxConfigurationMode", "cmbTxTimeout"};
    // Example trace: mode 11 with MZKD-xx at 4.09 gets the always set plus the four repeater radio
    // fields. It does not get txtTxPLTone or chkTxListenBeforeTransmit, which come only from
    // newer.
    static const std::vector<ModeFields> modes{
        {1, base, join(txRadio, {"chkTxListenBeforeTransmit"}), {}},
        {2, join(base, rxRadio), join(txRadio, {"txtRxPLTone", "cmbRxMode"}), {}},
        {3, join(base, {"cmbTxPolarity"}), join(txRadio, {"chkTxListenBeforeTransmit"}), {}},
        {11,
         join(join(base, rxRadio),
              {"cmbTxPolarity", "cmbTxBaudRate", "cmbRxType", "cmbRxBaudRate", "cmbRxPolarity",
               "chkRxCapcodeRange", "txtCapcode_0", "txtCapcode_1", "cmdSecondaryFrequencies",
               "cmbDelayedActivation", "chkIgnoreRepeaters"}),
         join(txRadio,
              {"chkTxListenBeforeTransmit", "cmbTxMode", "cmbTxType", "txtRxPLTone", "cmbRxMode"}),
         {"txtTxFrequency", "cmbTxPower", "cmbTxDeviation", "cmbTxIFBandwidth"}},
        {12,
         join(join(base, rxRadio), {"cmbTxPolarity", "cmbIntercomRepeaterID"}),
         join(txRadio, {"cmbTxMode", "txtRxPLTone", "cmbRxMode"}),
         {}},
        {13,
         join(join(base, rxRadio),
              {"cmbTxPolarity", "cmbTxBaudRate", "cmbRxType", "cmbRxBaudRate", "cmbRxPolarity",
               "cmdSecondaryFrequencies", "cmbClockSyncSlot", "chkIgnoreRepeaters"}),
         join(txRadio, {"chkTxListenBeforeTransmit", "cmbTxMode", "txtRxPLTone", "cmbRxMode"}),
         {}},
        {14, join(join(base, rxRadio), {"cmbTxPolarity"}), join(txRadio, {"txtRxPLTone"}), {}},
    };
    return modes;
}

}  // namespace

class TransmitterFieldStatesTest : public TransmitterTest {
  protected:
    // A widget that is missing or disabled counts as closed. So does an enabled one that
    // FieldLocked reports locked.
    bool IsOpen(const QString& name) const {
        QWidget* w = Get<QWidget>(name);
        if (!w || !w->isEnabled()) return false;
        return !FieldLocked(w);
    }
    std::set<QString> OpenFields() const {
        std::set<QString> open;
        for (const QString& name : ProbedFields())
            if (IsOpen(name)) open.insert(name);
        return open;
    }
    // The "N/A" overlay boxes are found by the NA suffix on their object names, and only the
    // visible ones are counted.
    std::set<QString> VisibleNotApplicable() const {
        std::set<QString> shown;
        for (QLineEdit* box : tx->findChildren<QLineEdit*>())
            if (box->objectName().endsWith("NA") && box->isVisible())
                shown.insert(box->objectName());
        return shown;
    }
    // Types into a box and leaves it for the serial number box.
    void TypeAndLeave(QLineEdit* box, const QString& keys) {
        // Selecting all and pressing Delete empties the box first, so an empty keys string leaves
        // it blank.
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, keys);
        // Moving the focus away is what triggers the leave handling. The serial number box itself
        // hands the focus to cmbTxTest instead.
        QWidget* next = box == tx->txtSerialNumber
                            ? static_cast<QWidget*>(Get<QComboBox>("cmbTxTest"))
                            : tx->txtSerialNumber;
        next->setFocus();
    }
};

TEST_F(TransmitterFieldStatesTest, EveryModeWithEveryDeviceOpensItsFields) {
    Open();
    struct Connected {
        const char* model;
        double version;
    };
    // 9.99 sits just below the 10.0 cut-off, and "N/A" with version 0 expects only the always
    // fields.
    const std::vector<Connected> devices{
        {"N/A", 0}, {"KR858-xx", 9.99}, {"KR858-xx", 10.0}, {"MZKD-xx", 4.09}, {"MZKD-xx", 10.0}};
    const std::map<QString, QString> overlays{
        {"cmbTxDeviation", "txtTxDeviationNA"}, {"cmbTxIFBandwidth", "txtTxIFBandwidthNA"},
        {"cmbTxPower", "txtTxPowerNA"},         {"cmbTxMode", "txtTxModeNA"},
        {"cmbTxType", "txtTxTypeNA"},           {"cmbTxBaudRate", "txtTxBaudRateNA"},
        {"cmbTxPolarity", "txtTxPolarityNA"}};
    for (const Connected& device : devices) {
        // Set before each device round. The expectation below treats these as the connected model
        // and firmware.
        gDetectedModel = device.model;
        gDetectedVersion = device.version;
        const bool newer = device.version >= 10.0;
        const bool repeater = QLatin1String(device.model) == QLatin1String("MZKD-xx");
        for (const ModeFields& m : Expected()) {
            SCOPED_TRACE(std::string(device.model) + " " + std::to_string(device.version) +
                         " mode " + std::to_string(m.mode));
            // Modes below 10 belong to KR858-xx and modes 11 to 14 to MZKD-xx, so the device is
            // chosen before each mode.
            Choose("cmbDevice", m.mode < 10 ? "KR858-xx" : "MZKD-xx");
            auto* mode = Get<QComboBox>("cmbTxConfigurationMode");
            SelectComboItemByData(mode, m.mode, -1);
            std::set<QString> expected = m.always;
            if (newer) expected.insert(m.newer.begin(), m.newer.end());
            if (repeater) expected.insert(m.repeater.begin(), m.repeater.end());
            const std::set<QString> open = OpenFields();
            // Both sets are joined into space-separated text so a failure prints the full open and
            // expected lists.
            EXPECT_EQ(QStringList(open.begin(), open.end()).join(' ').toStdString(),
                      QStringList(expected.begin(), expected.end()).join(' ').toStdString());
            // Every overlay whose list is not expected open must be visible, and no other overlay
            // may be. Example: mode 1 with KR858-xx at 10.0 covers Mode, Type, BaudRate and
            // Polarity.
            std::set<QString> covered;
            for (const auto& [list, box] : overlays)
                if (!expected.count(list)) covered.insert(box);
            const std::set<QString> shown = VisibleNotApplicable();
            EXPECT_EQ(QStringList(shown.begin(), shown.end()).join(' ').toStdString(),
                      QStringList(covered.begin(), covered.end()).join(' ').toStdString());
        }
    }
}

TEST_F(TransmitterFieldStatesTest, DeviceAndModeChoicesWithTheirDefaults) {
    Open();
    auto* mode = Get<QComboBox>("cmbTxConfigurationMode");
    // The first device choice applies the defaults without a question.
    Get<QLineEdit>("txtTxFrequency")->setText("450.1000");
    Choose("cmbDevice", "KR858-xx");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Get<QLineEdit>("txtTxFrequency")->text(), "462.7500");
    EXPECT_EQ(Get<QLineEdit>("txtDevice")->text(), "KR858-xx");
    // KR858-xx lists three modes and none is selected. The mode list is then the only open field.
    ASSERT_EQ(mode->count(), 3);
    EXPECT_EQ(mode->itemText(0), "Data Transmitter");
    EXPECT_EQ(mode->currentIndex(), -1);
    EXPECT_TRUE(IsOpen("cmbTxConfigurationMode"));
    EXPECT_EQ(OpenFields(), std::set<QString>{"cmbTxConfigurationMode"});
    // A mode asks; No keeps what the user typed.
    Get<QLineEdit>("txtTxFrequency")->setText("450.1000");
    // No is set before the mode choice that asks the question.
    Answer(msg::kResultNo);
    Choose("cmbTxConfigurationMode", "Data Transmitter");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, kDefaultsQuestion);
    EXPECT_EQ(messages[0].defaultButton, msg::kResultYes);
    EXPECT_EQ(messages[0].icon, msg::kQuestion);
    EXPECT_EQ(Get<QLineEdit>("txtTxFrequency")->text(), "450.1000");
    // Data Transmitter leaves the receiver frame disabled and the Tx edit button closed.
    EXPECT_FALSE(Get<QWidget>("fraRxSettings")->isEnabled());
    EXPECT_FALSE(Get<QPushButton>("cmdTxEdit")->isEnabled());

    // A repeater in Intercom mode at 4.09: Rx type and baud are set whatever
    // the answer, and the secondary frequencies are cleared.
    gDetectedModel = "MZKD-xx";
    gDetectedVersion = 4.09;
    // The secondary frequencies are filled in first, so their clearing can be seen.
    tx->mSecFrequencyCount = 3;
    gSecondaryFrequencies[0] = "450.0000";
    Choose("cmbDevice", "MZKD-xx");
    // Cleared so the count below counts only the mode question.
    messages.clear();
    Answer(msg::kResultNo);
    // Even with No as the answer, the Rx type and baud rate are set and the secondary frequencies
    // are reset.
    Choose("cmbTxConfigurationMode", "Intercom Repeater");
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(Get<QComboBox>("cmbRxType")->currentText(), "Alphanumeric");
    EXPECT_EQ(Get<QComboBox>("cmbRxBaudRate")->currentText(), "1200");
    EXPECT_EQ(tx->mSecFrequencyCount, 0);
    EXPECT_EQ(gSecondaryFrequencies[0], "000.0000");
    EXPECT_TRUE(IsOpen("cmbIntercomRepeaterID"));

    // Data Repeater with the repeater connected: the Tx frequency unlocked but grey.
    tx->mSecFrequencyCount = 2;
    Choose("cmbTxConfigurationMode", "Data Repeater");
    auto* frequency = Get<QLineEdit>("txtTxFrequency");
    EXPECT_TRUE(frequency->isEnabled());
    EXPECT_FALSE(frequency->isReadOnly());
    // The frequency box stays enabled and writable, but its style sheet carries the grey
    // background.
    EXPECT_TRUE(frequency->styleSheet().contains("224, 224, 224"));
    // At 4.09 the power list is open through the repeater set, so its overlay is hidden. cmbTxMode
    // is only in newer, so its overlay shows.
    EXPECT_FALSE(Get<QLineEdit>("txtTxPowerNA")->isVisible());
    EXPECT_TRUE(Get<QLineEdit>("txtTxModeNA")->isVisible());
    EXPECT_EQ(tx->mSecFrequencyCount, 2);

    // Clock Repeater: 512 baud.
    Choose("cmbTxConfigurationMode", "Clock Repeater");
    EXPECT_EQ(Get<QComboBox>("cmbRxType")->currentText(), "Alphanumeric");
    EXPECT_EQ(Get<QComboBox>("cmbRxBaudRate")->currentText(), "512");
    EXPECT_TRUE(IsOpen("cmbClockSyncSlot"));
    EXPECT_TRUE(IsOpen("chkIgnoreRepeaters"));

    // A heading closes everything and the mode list.
    Choose("cmbDevice", " - - -   Repeaters   - - -");
    EXPECT_EQ(Get<QLineEdit>("txtDevice")->text(), "N/A");
    EXPECT_EQ(mode->currentIndex(), -1);
    EXPECT_FALSE(mode->isEnabled());
    EXPECT_TRUE(ComboLocked(mode));
    EXPECT_TRUE(OpenFields().empty());

    // During a read there is no question.
    messages.clear();
    // Set directly on the window and reset at the end of the test. While it is set, neither the
    // device choice nor the mode choice asks a question or replaces the typed frequency.
    tx->mReadInProgress = true;
    Get<QLineEdit>("txtTxFrequency")->setText("450.1000");
    Choose("cmbDevice", "KR858-xx");
    Choose("cmbTxConfigurationMode", "LQT18xx Transmitter");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Get<QLineEdit>("txtTxFrequency")->text(), "450.1000");
    tx->mReadInProgress = false;
}

TEST_F(TransmitterFieldStatesTest, BoxesLeftByTheUser) {
    Open();
    gDetectedModel = "MZKD-xx";
    gDetectedVersion = 10.0;
    Choose("cmbDevice", "MZKD-xx");
    // A repeater at 10.0 in Data Repeater mode opens the Tx frequency, PL tone and capcode boxes
    // that the cases type into.
    Choose("cmbTxConfigurationMode", "Data Repeater");
    messages.clear();
    ASSERT_TRUE(IsOpen("txtTxFrequency"));
    ASSERT_TRUE(IsOpen("txtTxPLTone"));
    ASSERT_TRUE(IsOpen("txtCapcode_0"));
    struct Case {
        const char* box;
        QString typed;
        QString shown;
    };
    // Each box is formatted when the focus leaves it. Examples: "67" becomes "067.0", a capcode
    // "8" is padded to seven digits, and an empty serial becomes eight zeros.
    const std::vector<Case> cases = {
        {"txtTxFrequency", "", "000.0000"},  {"txtTxFrequency", "462.75", "462.7500"},
        {"txtRxFrequency", "N/A", "N/A"},    {"txtTxPLTone", "", "000.0"},
        {"txtTxPLTone", "67", "067.0"},      {"txtRxPLTone", "123.4", "123.4"},
        {"txtCapcode_0", "8", "0000008"},    {"txtCapcode_1", "", "0000000"},
        {"txtSerialNumber", "", "00000000"},
    };
    for (const Case& c : cases) {
        auto* box = Get<QLineEdit>(c.box);
        // "N/A" is set directly instead of typed, then focused and left, and it must stay
        // unchanged.
        if (c.typed == "N/A") {
            box->setText(c.typed);
            box->setFocus();
            tx->txtSerialNumber->setFocus();
        } else {
            TypeAndLeave(box, c.typed);
        }
        EXPECT_EQ(box->text(), c.shown) << c.box;
    }
    // None of the formatting above raised a message.
    EXPECT_TRUE(messages.empty());
    // The box is typed into only after the click; the single digit "5" is then padded to two
    // digits.
    tx->chkSNAutoIncrement->click();
    TypeAndLeave(tx->txtSNIncrement, "5");
    EXPECT_EQ(tx->txtSNIncrement->text(), "05");
    // Below 80 MHz: refused, re-formatted, the focus kept.
    auto* frequency = Get<QLineEdit>("txtTxFrequency");
    // "79" is below 80 MHz, so leaving the box raises one range message. The box still shows the
    // formatted "079.0000" and keeps the focus.
    TypeAndLeave(frequency, "79");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains("between 80 MHz and 950 MHz"));
    EXPECT_EQ(frequency->text(), "079.0000");
    EXPECT_EQ(QApplication::focusWidget(), frequency);
    // A pasted text that is no number reads as an empty box.
    messages.clear();
    // setText is used instead of typed keys; non-numeric text is treated as an empty box, with no
    // message.
    frequency->setText("abc");
    tx->txtSerialNumber->setFocus();
    EXPECT_EQ(frequency->text(), "000.0000");
    EXPECT_TRUE(messages.empty());
    // A locked box is re-formatted silently as the focus passes.
    auto* rx = Get<QLineEdit>("txtRxFrequency");
    // Even a locked box is formatted when the focus passes through it.
    SetTextBoxLocked(rx, true);
    rx->setText("462.75");
    rx->setFocus();
    tx->txtSerialNumber->setFocus();
    EXPECT_EQ(rx->text(), "462.7500");
    EXPECT_TRUE(messages.empty());

    // The range boxes follow their lists.
    Choose("cmbTxFrequencyRange", "438 - 470 MHz (M)");
    EXPECT_EQ(Get<QLineEdit>("txtTxFrequencyRange")->text(), "438 - 470 MHz ");
    Choose("cmbRxFrequencyRange", "427 - 470 MHz");
    EXPECT_EQ(Get<QLineEdit>("txtRxFrequencyRange")->text(), "427 - 470 MHz");
    Choose("cmbRxFrequencyRange", " - - - -  UHF - - - -");
    EXPECT_EQ(Get<QLineEdit>("txtRxFrequencyRange")->text(), "N/A");
    Choose("cmbTxFrequencyRange", " ***  Select  ***");
    EXPECT_EQ(Get<QLineEdit>("txtTxFrequencyRange")->text(), "N/A");
}

TEST_F(TransmitterFieldStatesTest, EditButtonsStayClosedAndAskBeforeUnlocking) {
    Open();
    gDetectedModel = "KR858-xx";
    gDetectedVersion = 10.0;
    Choose("cmbDevice", "KR858-xx");
    Choose("cmbTxConfigurationMode", "Data Transmitter");
    auto* edit = Get<QPushButton>("cmdTxEdit");
    // After the mode choice both edit buttons are disabled.
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(Get<QPushButton>("cmdRxEdit")->isEnabled());
    // Offered by hand: the question names the frame; No changes nothing.
    SetTextBoxLocked(Get<QLineEdit>("txtTxFrequency"), true);
    // The button is enabled by hand, with the frequency box locked first, so the click path can be
    // tested.
    edit->setEnabled(true);
    messages.clear();
    Answer(msg::kResultNo);
    edit->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Modifying the secured Transmitter Settings fields may render the device "
              "inoperative.\r\nAre you sure you wish to modify these settings ?");
    // No is the default button, and answering No leaves the box locked.
    EXPECT_EQ(messages[0].defaultButton, msg::kResultNo);
    EXPECT_FALSE(IsOpen("txtTxFrequency"));
    Answer(msg::kResultYes);
    edit->click();
    // Yes unlocks the box, disables the button again and moves the focus to the Tx frequency.
    EXPECT_TRUE(IsOpen("txtTxFrequency"));
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), Get<QLineEdit>("txtTxFrequency"));
}
