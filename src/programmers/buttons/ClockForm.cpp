/*
 * Describes the synchronized clock window as static data: its identity, the place of every control
 * in twips, and the fields and enable rules that other code binds to those controls. Each accessor
 * builds its table once, in a function-local static on first call, and returns that same object
 * afterwards. Control names tie the tables together: the fields and rules name controls placed by
 * Layout. The model names in the identity are the ones ClockRun tests for.
 */
#include "programmers/buttons/ClockForm.h"

namespace syncclock {

const ProgrammerIdentity& WindowIdentity() {
    // An immediately invoked lambda fills the leading members in aggregate order and then sets the
    // rest by name, so the result can stay const.
    static const ProgrammerIdentity identity = [] {
        ProgrammerIdentity id{"KX_GEN_ClockProgrammer",
                              "Synchronized Clock",
                              106400,
                              8505,
                              8505,
                              4380,
                              {{"JG6xxx", 2.15}, {"JG-ZOB-xxxx", 2.15}, {"NUM_PNL", 1.00}},
                              FormWindowToolbar(),
                              {},
                              nullptr,
                              {}};
        id.status = {4150, 210, 100, 4800, 5000, 3300, 0};
        id.commandButtons = FormWindowCommandButtons();
        id.enter = EnterPolicy::TabEverywhere;
        id.service.offersAlignment = false;
        id.service.offersTxTest = false;
        id.clientWidth = 8505;
        id.clientHeight = 4380;
        return id;
    }();
    return identity;
}

// Places as designed; the reset-before-programming box ends short of the
// Reset button it would otherwise run under.
const std::vector<FormControlPlace>& Layout() {
    using K = FormControlKind;
    // Coordinates are relative to the parent named in each entry: the frame sits in pbxDetails,
    // pbxDummy_0 in the frame, and all other controls in pbxDummy_0. The reset box starts at 4005
    // and is 2700 wide, so it ends at 6705, short of the Reset button at 6800.
    static const std::vector<FormControlPlace> layout = {
        {K::Frame, "fraGeneralDetails", "General Details", "pbxDetails", 200, 100, 8100, 3450},
        {K::Panel, "pbxDummy_0", "", "fraGeneralDetails", 50, 200, 8000, 3200},
        {K::Label, "lblDevice", "Model:", "pbxDummy_0", 150, 150, 580, 210},
        {K::TextBox, "txtDevice", "Model", "pbxDummy_0", 750, 105, 1000, 300},
        {K::Label, "lblVersion", "Version:", "pbxDummy_0", 1950, 150, 740, 210},
        {K::Shared, "txtVersion", "Version", "pbxDummy_0", 2700, 105, 700, 300},
        {K::Label, "lblRSSI", "RSSI (db):", "pbxDummy_0", 4020, 140, 945, 210},
        {K::TextBox, "txtRSSI", "RSSI", "pbxDummy_0", 4965, 120, 400, 250},
        {K::Label, "lblFrequency", "&Frequency:", "pbxDummy_0", 150, 540, 945, 210, "txtFrequency"},
        {K::TextBox, "txtFrequency", "Frequency", "pbxDummy_0", 1155, 495, 850, 300},
        {K::Label, "lblSerialNumber", "Serial Number:", "pbxDummy_0", 2700, 540, 1305, 210},
        {K::Shared, "txtSerialNumber", "Serial Number", "pbxDummy_0", 4005, 495, 850, 300},
        {K::Shared, "chkSNAutoIncrement", "&Auto Increment by", "pbxDummy_0", 4995, 555, 1900, 240},
        {K::Shared, "txtSNIncrement", "Serial increment", "pbxDummy_0", 6900, 495, 350, 300},
        {K::CheckBox, "chkContinuousProgrammingMode", "C&ontinuous Programming Mode", "pbxDummy_0",
         150, 975, 3000, 240},
        {K::CheckBox, "chkContinuousProgrammingModeReset", "R&eset before Programming",
         "pbxDummy_0", 4005, 975, 2700, 240},
        {K::Shared, "cmdReset", "Re&set", "pbxDummy_0", 6800, 900, 1100, 300},
        {K::CheckBox, "chkRxDeviation", "Program R&x Deviation", "pbxDummy_0", 150, 1375, 2200,
         240},
        {K::Combo, "cmbRxDeviation", "Rx Deviation", "pbxDummy_0", 2355, 1305, 1200, 315},
        {K::CheckBox, "chkMode", "Program &Mode", "pbxDummy_0", 150, 1775, 1550, 240},
        {K::Combo, "cmbMode", "Mode", "pbxDummy_0", 1695, 1695, 3500, 315},
        {K::CheckBox, kLowBatteryBox, "Activate &Low Battery Indicator (Seconds Hand Leap)",
         "pbxDummy_0", 400, 2125, 4750, 240},
        {K::CheckBox, kNoSyncBox, "Activate &No Sync Indicator (Seconds Hand Leap)", "pbxDummy_0",
         400, 2475, 4750, 240},
        {K::CheckBox, "chkCompatibility", "Program &Digital Clock Compatibility", "pbxDummy_0", 150,
         2875, 3300, 240},
        {K::Combo, "cmbCompatibility", "Digital Clock Compatibility", "pbxDummy_0", 3450, 2800,
         1500, 315},
    };
    return layout;
}

// Only the two display boxes, the frequency box and the three combos are declared; the check boxes
// and the Shared controls carry no field entry here.
const std::vector<FieldDecl>& Fields() {
    static const std::vector<FieldDecl> fields = [] {
        using F = FieldKind;
        return std::vector<FieldDecl>{
            {"txtDevice", nullptr, F::Display},
            {"txtRSSI", "lblRSSI", F::Display},
            {"txtFrequency", "lblFrequency", F::Frequency, 8, FieldFilter::Decimal,
             LeaveRule::Frequency},
            {"cmbRxDeviation", nullptr, F::ComboByCode},
            {"cmbMode", nullptr, F::ComboByCode},
            {"cmbCompatibility", nullptr, F::ComboByCode},
        };
    }();
    return fields;
}

const std::vector<EnableRule>& EnableRules() {
    // Each rule pairs a Program check box with the one combo it governs, and that combo's name
    // also fills the rule's last member.
    static const std::vector<EnableRule> rules = {
        {"chkRxDeviation", {"cmbRxDeviation"}, "cmbRxDeviation"},
        {"chkMode", {"cmbMode"}, "cmbMode"},
        {"chkCompatibility", {"cmbCompatibility"}, "cmbCompatibility"},
    };
    return rules;
}

}  // namespace syncclock
