/*
 * Provides the static description of the transmitter and repeater window: its identity and sizes,
 * its control layout, the behaviour of its text boxes, the N/A overlay boxes and the default
 * settings. Each function builds its data once on the first call and returns a reference to it.
 * Controls are tied together only by name, so names here must agree with the names in the block
 * table, the field-state table and the write values.
 */
#include "programmers/transmitter/TransmitterForm.h"

namespace transmitter {

const ProgrammerIdentity& WindowIdentity() {
    // The lambda fills the aggregate's positional members first, then sets the status, the command
    // buttons, the Enter handling and the client size by name after construction.
    static const ProgrammerIdentity identity = [] {
        ProgrammerIdentity id{"KX_GEN_KR85xProgrammer",
                              "Transmitter & Repeater Programmer",
                              106500,
                              9210,
                              9210,
                              9585,
                              // The oldest firmware the window reads and writes.
                              {{"KR858-xx", 2.44}, {"MZKD-xx", 4.09}},
                              FormWindowToolbar(),
                              {},
                              nullptr,
                              {}};
        id.status = {6700, 225, 100, 5000, 5300, 3800, 0};
        id.commandButtons = FormWindowCommandButtons();
        id.enter = EnterPolicy::TabEverywhere;
        id.clientWidth = 9210;
        id.clientHeight = 9585;
        return id;
    }();
    return identity;
}

// Frames below General Details are placed as designed: the service view moves
// them 400 twips down when it opens General Details' last row.
const std::vector<FormControlPlace>& Layout() {
    using K = FormControlKind;
    // Each entry gives kind, name, caption, parent, left, top and width, then an optional height
    // and, for a label with a mnemonic, the control it belongs to. txtDevice and cmbDevice share
    // one place, as does each Tx combo with its N/A text box.
    static const std::vector<FormControlPlace> layout = {
        // General Details.
        {K::Frame, "fraGeneralDetails", "General Details", "pbxDetails", 100, 50, 9010, 1500},
        {K::Panel, "pbxDummy_0", "", "fraGeneralDetails", 50, 200, 8910, 1250},
        {K::Label, "lblDevice", "&Device:", "pbxDummy_0", 100, 130, 650, 0, "cmbDevice"},
        {K::TextBox, "txtDevice", "Device", "pbxDummy_0", 800, 100, 1200},
        {K::DropDownCombo, "cmbDevice", "Device", "pbxDummy_0", 800, 100, 1200},
        {K::Label, "lblVersion", "&Version:", "pbxDummy_0", 2150, 130, 700, 0, "txtVersion"},
        {K::Shared, "txtVersion", "Version", "pbxDummy_0", 2900, 100, 600},
        {K::Label, "lblSerialNumber", "Serial Number:", "pbxDummy_0", 3650, 130, 1150},
        {K::Shared, "txtSerialNumber", "Serial Number", "pbxDummy_0", 4850, 100, 950},
        {K::Shared, "chkSNAutoIncrement", "&Auto Increment by", "pbxDummy_0", 5950, 115, 1850},
        {K::Shared, "txtSNIncrement", "Serial increment", "pbxDummy_0", 7850, 100, 350},
        {K::Label, "lblTxFrequencyRange", "Tx Frequency Range:", "pbxDummy_0", 100, 530, 1650},
        {K::TextBox, "txtTxFrequencyRange", "Tx Frequency Range", "pbxDummy_0", 1800, 500, 1900},
        {K::Combo, "cmbTxFrequencyRange", "Tx Frequency Range", "pbxDummy_0", 1800, 500, 1900},
        {K::Label, "lblRxFrequencyRange", "Rx Frequency Range:", "pbxDummy_0", 3950, 530, 1650},
        {K::TextBox, "txtRxFrequencyRange", "Rx Frequency Range", "pbxDummy_0", 5650, 500, 1900},
        {K::Combo, "cmbRxFrequencyRange", "Rx Frequency Range", "pbxDummy_0", 5650, 500, 1900},
        {K::CheckBox, "chkContinuousProgrammingMode", "C&ontinuous Programming Mode", "pbxDummy_0",
         150, 915, 2900},
        {K::CheckBox, "chkContinuousProgrammingModeReset", "R&eset before Programming",
         "pbxDummy_0", 3150, 915, 2600},
        {K::Shared, "cmdReset", "Re&set", "pbxDummy_0", 7650, 880, 1100, 330},
        // Transmitter Settings.
        {K::Frame, "fraTxSettings", "Transmitter Settings", "pbxDetails", 100, 1250, 9010, 1900},
        {K::Panel, "pbxDummy_1", "", "fraTxSettings", 50, 200, 8910, 1650},
        {K::Label, "lblTxConfigurationMode", "Transmitter Mode:", "pbxDummy_1", 100, 130, 1500},
        {K::Combo, "cmbTxConfigurationMode", "Transmitter Mode", "pbxDummy_1", 1650, 100, 2300},
        {K::Button, "cmdTxEdit", "Edit", "pbxDummy_1", 7850, 80, 900},
        {K::Label, "lblTxFrequency", "&Frequency:", "pbxDummy_1", 100, 530, 950, 0,
         "txtTxFrequency"},
        {K::TextBox, "txtTxFrequency", "Frequency", "pbxDummy_1", 1100, 500, 950},
        {K::Label, "lblTxPower", "Po&wer:", "pbxDummy_1", 2250, 530, 650, 0, "cmbTxPower"},
        {K::Combo, "cmbTxPower", "Power", "pbxDummy_1", 2950, 500, 1000},
        {K::TextBox, "txtTxPowerNA", "Power N/A", "pbxDummy_1", 2950, 500, 1000},
        {K::Label, "lblTxDeviation", "D&eviation:", "pbxDummy_1", 4100, 530, 900, 0,
         "cmbTxDeviation"},
        {K::Combo, "cmbTxDeviation", "Deviation", "pbxDummy_1", 5050, 500, 1150},
        {K::TextBox, "txtTxDeviationNA", "Deviation N/A", "pbxDummy_1", 5050, 500, 1150},
        {K::Label, "lblTxIFBandwidth", "&IF Bandwidth:", "pbxDummy_1", 6350, 530, 1200, 0,
         "cmbTxIFBandwidth"},
        {K::Combo, "cmbTxIFBandwidth", "IF Bandwidth", "pbxDummy_1", 7600, 500, 1150},
        {K::TextBox, "txtTxIFBandwidthNA", "IF Bandwidth N/A", "pbxDummy_1", 7600, 500, 1150},
        {K::Label, "lblTxMode", "&Mode:", "pbxDummy_1", 100, 930, 550, 0, "cmbTxMode"},
        {K::Combo, "cmbTxMode", "Mode", "pbxDummy_1", 700, 900, 600},
        {K::TextBox, "txtTxModeNA", "Mode N/A", "pbxDummy_1", 700, 900, 600},
        {K::Label, "lblTxType", "Message &Type:", "pbxDummy_1", 1450, 930, 1200, 0, "cmbTxType"},
        {K::Combo, "cmbTxType", "Message Type", "pbxDummy_1", 2700, 900, 1500},
        {K::TextBox, "txtTxTypeNA", "Message Type N/A", "pbxDummy_1", 2700, 900, 1500},
        {K::Label, "lblTxBaudRate", "&Baud Rate:", "pbxDummy_1", 4350, 930, 900, 0,
         "cmbTxBaudRate"},
        {K::Combo, "cmbTxBaudRate", "Baud Rate", "pbxDummy_1", 5300, 900, 800},
        {K::TextBox, "txtTxBaudRateNA", "Baud Rate N/A", "pbxDummy_1", 5300, 900, 800},
        {K::Label, "lblTxPolarity", "Polarity:", "pbxDummy_1", 6250, 930, 750},
        {K::Combo, "cmbTxPolarity", "Polarity", "pbxDummy_1", 7050, 900, 1200},
        {K::TextBox, "txtTxPolarityNA", "Polarity N/A", "pbxDummy_1", 7050, 900, 1200},
        {K::Label, "lblTxPLTone", "PL T&one:", "pbxDummy_1", 100, 1330, 800, 0, "txtTxPLTone"},
        {K::TextBox, "txtTxPLTone", "PL Tone", "pbxDummy_1", 950, 1300, 700},
        {K::Label, "lblTxTimeout", "Timeout:", "pbxDummy_1", 1800, 1330, 750},
        {K::Combo, "cmbTxTimeout", "Timeout", "pbxDummy_1", 2600, 1300, 1500},
        {K::CheckBox, "chkTxListenBeforeTransmit", "Listen before Transmit", "pbxDummy_1", 4250,
         1315, 2150},
        {K::Combo, "cmbTxTest", "Test transmission", "pbxDummy_1", 6450, 1300, 1550},
        {K::Button, "cmdTxTest", "&Test", "pbxDummy_1", 8050, 1280, 750},
        // Receive Channel && Repeater Settings.
        {K::Frame, "fraRxSettings", "Receive Channel && Repeater Settings", "pbxDetails", 100, 3200,
         9010, 1900},
        {K::Panel, "pbxDummy_2", "", "fraRxSettings", 50, 200, 8910, 1650},
        {K::Label, "lblRxFrequency", "&Frequency:", "pbxDummy_2", 100, 130, 950, 0,
         "txtRxFrequency"},
        {K::TextBox, "txtRxFrequency", "Frequency", "pbxDummy_2", 1100, 100, 950},
        {K::Label, "lblRxDeviation", "D&eviation:", "pbxDummy_2", 2250, 130, 900, 0,
         "cmbRxDeviation"},
        {K::Combo, "cmbRxDeviation", "Deviation", "pbxDummy_2", 3200, 100, 1150},
        {K::Label, "lblRxIFBandwidth", "&IF Bandwidth:", "pbxDummy_2", 4500, 130, 1200, 0,
         "cmbRxIFBandwidth"},
        {K::Combo, "cmbRxIFBandwidth", "IF Bandwidth", "pbxDummy_2", 5750, 100, 1150},
        {K::Button, "cmdRxEdit", "Edit", "pbxDummy_2", 7850, 80, 900},
        {K::Label, "lblRxMode", "&Mode:", "pbxDummy_2", 100, 530, 550, 0, "cmbRxMode"},
        {K::Combo, "cmbRxMode", "Mode", "pbxDummy_2", 700, 500, 600},
        {K::Label, "lblRxType", "Message &Type:", "pbxDummy_2", 1450, 530, 1200, 0, "cmbRxType"},
        {K::Combo, "cmbRxType", "Message Type", "pbxDummy_2", 2700, 500, 1500},
        {K::Label, "lblRxBaudRate", "&Baud Rate:", "pbxDummy_2", 4350, 530, 900, 0,
         "cmbRxBaudRate"},
        {K::Combo, "cmbRxBaudRate", "Baud Rate", "pbxDummy_2", 5300, 500, 800},
        {K::Label, "lblRxPolarity", " Polarity:", "pbxDummy_2", 6250, 530, 750},
        {K::Combo, "cmbRxPolarity", "Polarity", "pbxDummy_2", 7050, 500, 1200},
        {K::Label, "lblRxPLTone", "PL T&one:", "pbxDummy_2", 100, 930, 800, 0, "txtRxPLTone"},
        {K::TextBox, "txtRxPLTone", "PL Tone", "pbxDummy_2", 950, 900, 700},
        {K::Label, "lblRxSquelchLevel", "Sq&uelch Level:", "pbxDummy_2", 1800, 930, 1200, 0,
         "cmbRxSquelchLevel"},
        {K::Combo, "cmbRxSquelchLevel", "Squelch Level", "pbxDummy_2", 3050, 900, 700},
        {K::Label, "lblRx1RSSI", "RSSI (dBm):", "pbxDummy_2", 3950, 930, 950},
        {K::TextBox, "txtRx1RSSI", "RSSI (dBm)", "pbxDummy_2", 4950, 900, 700},
        {K::Button, "cmdSecondaryFrequencies", "Secondary &Frequencies", "pbxDummy_2", 6100, 880,
         2650},
        {K::CheckBox, "chkRxCapcodeRange", "Monitor Capcode Range from", "pbxDummy_2", 150, 1315,
         2700},
        {K::TextBox, "txtCapcode_0", "Capcode Range from", "pbxDummy_2", 2900, 1300, 850},
        {K::Label, "lblRxCapcodeRange", "to", "pbxDummy_2", 3850, 1330, 300},
        {K::TextBox, "txtCapcode_1", "Capcode Range to", "pbxDummy_2", 4200, 1300, 850},
        // Repeater Options.
        {K::Frame, "fraRxOptions", "Repeater Options", "pbxDetails", 100, 5150, 9010, 1000},
        {K::Panel, "pbxDummy_3", "", "fraRxOptions", 50, 200, 8910, 750},
        {K::Label, "lblDelayedActivation", "Delayed Activatio&n Interval:", "pbxDummy_3", 100, 130,
         2300, 0, "cmbDelayedActivation"},
        {K::Combo, "cmbDelayedActivation", "Delayed Activation Interval", "pbxDummy_3", 2450, 100,
         1400},
        {K::CheckBox, "chkIgnoreRepeaters", "Ignore Repeaters Transmission", "pbxDummy_3", 4300,
         115, 3000},
        {K::Label, "lblIntercomRepeaterID", "Repeater ID (Intercom):", "pbxDummy_3", 100, 430,
         2300},
        {K::Combo, "cmbIntercomRepeaterID", "Repeater ID (Intercom)", "pbxDummy_3", 2450, 400,
         1000},
        {K::Label, "lblClockSyncSlot", "Clock Sync Signal Timing:", "pbxDummy_3", 3650, 430, 2050},
        {K::Combo, "cmbClockSyncSlot", "Clock Sync Signal Timing", "pbxDummy_3", 5750, 400, 3050},
        // The command log under the status line.
        {K::Log, "txtViewSerialCommands", "Command log", "window", 100, 6980, 9010, 2525},
    };
    return layout;
}

const std::vector<FieldDecl>& Fields() {
    // Both frequency boxes are copies of one template, so they differ only in control and label,
    // and a change to the template reaches both.
    static const std::vector<FieldDecl> fields = [] {
        using F = FieldKind;
        // Eight characters fit a frequency such as "462.7500". acceptsNotApplicable lets these
        // boxes hold the N/A that FrequencyRule writes when a field is absent.
        FieldDecl frequency{
            nullptr, nullptr, F::Frequency, 8, FieldFilter::Decimal, LeaveRule::Frequency};
        frequency.acceptsNotApplicable = true;
        frequency.formatsWhenLocked = true;
        FieldDecl tx = frequency;
        tx.control = "txtTxFrequency";
        tx.label = "lblTxFrequency";
        FieldDecl rx = frequency;
        rx.control = "txtRxFrequency";
        rx.label = "lblRxFrequency";
        // The widths match the block fields: PL tones take 5 characters such as "088.5", capcodes
        // 7 digits and the serial number 8, the same as their fields in blocks 01 and 03.
        return std::vector<FieldDecl>{
            {"txtDevice", nullptr, F::Display},
            {"txtTxFrequencyRange", nullptr, F::Display},
            {"txtRxFrequencyRange", nullptr, F::Display},
            tx,
            rx,
            {"txtTxPLTone", "lblTxPLTone", F::PlTone, 5, FieldFilter::Decimal, LeaveRule::PlTone},
            {"txtRxPLTone", "lblRxPLTone", F::PlTone, 5, FieldFilter::Decimal, LeaveRule::PlTone},
            {"txtCapcode_0", nullptr, F::Digits, 7, FieldFilter::Digits, LeaveRule::ZeroPad},
            {"txtCapcode_1", nullptr, F::Digits, 7, FieldFilter::Digits, LeaveRule::ZeroPad},
            {"txtSerialNumber", "lblSerialNumber", F::Digits, 8, FieldFilter::Digits,
             LeaveRule::ZeroPad},
            {"txtSNIncrement", nullptr, F::Digits, 2, FieldFilter::Digits, LeaveRule::ZeroPad},
            {"txtRx1RSSI", "lblRx1RSSI", F::Text},
        };
    }();
    return fields;
}

const std::vector<OverlayBox>& NotApplicableBoxes() {
    // Each N/A text box is paired with the Tx combo that shares its place in Layout. Only the
    // transmitter controls have such a box.
    static const std::vector<OverlayBox> boxes{
        {"txtTxDeviationNA", "cmbTxDeviation"}, {"txtTxIFBandwidthNA", "cmbTxIFBandwidth"},
        {"txtTxPowerNA", "cmbTxPower"},         {"txtTxModeNA", "cmbTxMode"},
        {"txtTxTypeNA", "cmbTxType"},           {"txtTxBaudRateNA", "cmbTxBaudRate"},
        {"txtTxPolarityNA", "cmbTxPolarity"},
    };
    return boxes;
}

const std::vector<DefaultSetting>& DefaultSettings() {
    // Each entry names a control and a number. Text boxes take their start text from the third
    // member, so both frequencies start at "462.7500", RSSI starts empty and the capcodes start at
    // seven zeros, as ApplyReceiver also sets them.
    static const std::vector<DefaultSetting> defaults{
        {"cmbTxFrequencyRange", 10},
        {"txtTxFrequency", 0, "462.7500"},
        {"cmbTxDeviation", 2},
        {"cmbTxIFBandwidth", 0},
        {"cmbTxPower", 4},
        {"cmbTxBaudRate", 0},
        {"cmbTxType", 0},
        {"cmbTxMode", 0},
        {"cmbTxPolarity", 0},
        {"cmbTxTimeout", 6},
        {"chkTxListenBeforeTransmit", 0},
        {"cmbRxFrequencyRange", 8},
        {"txtRxFrequency", 0, "462.7500"},
        {"cmbRxDeviation", 2},
        {"cmbRxIFBandwidth", 0},
        {"cmbRxBaudRate", 0},
        {"cmbRxType", 0},
        {"cmbRxMode", 0},
        {"cmbRxPolarity", 0},
        {"chkRxCapcodeRange", 0},
        {"txtRx1RSSI", 0, ""},
        {"txtCapcode_0", 0, "0000000"},
        {"txtCapcode_1", 0, "0000000"},
        {"cmbRxSquelchLevel", 4},
        {"cmbDelayedActivation", 0},
        {"cmbIntercomRepeaterID", 0},
        {"cmbClockSyncSlot", 1},
        {"chkIgnoreRepeaters", 0},
    };
    return defaults;
}

}  // namespace transmitter
