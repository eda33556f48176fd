/*
 * Holds the fixed tables of the pendant window: its identity, the control layout, the field
 * declarations and the enable rules. Each table is built once, by an immediately run lambda held
 * in a function-local static, and returned by reference. The names of the row controls come from
 * RowControl, whose strings stay alive for the rest of the run, so the tables can keep plain
 * character pointers. Fields and EnableRules name the same controls that Layout creates; the
 * window's constructor builds the layout first and only then binds these tables through
 * FormBinder.
 */
#include "programmers/buttons/PendantForm.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <string>

namespace pendant {

const ProgrammerIdentity& WindowIdentity() {
    // A function-local static is initialised once, on the first call, and the language makes that
    // initialisation thread-safe.
    static const ProgrammerIdentity identity = [] {
        ProgrammerIdentity id{
            "KX_GEN_PendantProgrammer",           "HNZ-58 & HNZ-59",   106200, 9315,    9315, 6720,
            {{"HNZ-58", 2.00}, {"HNZ-59", 2.10}}, FormWindowToolbar(), {},     nullptr, {}};
        id.status = {6500, 210, 100, 4400, 4600, 4500, 0};
        id.commandButtons = FormWindowCommandButtons();
        id.enter = EnterPolicy::TabEverywhere;
        id.clientWidth = 9315;
        id.clientHeight = 6720;
        return id;
    }();
    return identity;
}

const char* RowControl(const char* base, int row) {
    // Built once per name and kept: the tables hold plain character pointers.
    static std::map<std::string, QByteArray> names;
    // For example ("txtCapcode", 1) gives the key "txtCapcode_1".
    const std::string key = std::string(base) + "_" + std::to_string(row);
    auto it = names.find(key);
    // The first request for a key stores it, and every later call returns the same pointer.
    // std::map nodes never move, so the pointer stays valid while other names are added.
    if (it == names.end()) it = names.emplace(key, QByteArray::fromStdString(key)).first;
    return it->second.constData();
}

const std::vector<FormControlPlace>& Layout() {
    // Positions are in twips within the named parent, and each frame or panel appears in the list
    // before the controls placed inside it.
    static const std::vector<FormControlPlace> layout = [] {
        using K = FormControlKind;
        std::vector<FormControlPlace> list = {
            {K::Frame, "fraGeneralDetails", "General Details", "pbxDetails", 200, 100, 8900, 1600},
            {K::Panel, "pbxDummy_0", "", "fraGeneralDetails", 50, 200, 8800, 1350},
            {K::Label, "lblDevice", "&Device:", "pbxDummy_0", 150, 145, 650, 210, "txtDevice"},
            {K::TextBox, "txtDevice", "Device", "pbxDummy_0", 850, 100, 700, 300},
            {K::Label, "lblVersion", "&Version:", "pbxDummy_0", 1740, 145, 740, 210, "txtVersion"},
            {K::Shared, "txtVersion", "Version", "pbxDummy_0", 2500, 100, 650, 300},
            {K::Label, "lblSerialNumber", "Serial Number:", "pbxDummy_0", 3300, 145, 1280, 210},
            {K::Shared, "txtSerialNumber", "Serial Number", "pbxDummy_0", 4600, 100, 950, 300},
            {K::Shared, "chkSNAutoIncrement", "&Auto Increment by", "pbxDummy_0", 5650, 145, 1830,
             240},
            {K::Shared, "txtSNIncrement", "Serial increment", "pbxDummy_0", 7500, 100, 350, 300},
            // Never shown; kept inside the panel.
            {K::Label, "lblIFBandwidth", "&IF Bandwidth:", "pbxDummy_0", 6390, 0, 1150, 210,
             "cmbIFBandwidth"},
            {K::Combo, "cmbIFBandwidth", "IF Bandwidth", "pbxDummy_0", 7575, 0, 1200, 315},
            {K::Label, "lblFrequency", "&Frequency:", "pbxDummy_0", 150, 545, 980, 210,
             "txtFrequency"},
            {K::TextBox, "txtFrequency", "Frequency", "pbxDummy_0", 1150, 500, 850, 300},
            {K::Label, "lblDeviation", "D&eviation:", "pbxDummy_0", 2200, 545, 880, 210,
             "cmbDeviation"},
            {K::Combo, "cmbDeviation", "Deviation", "pbxDummy_0", 3100, 500, 1200, 315},
            {K::Label, "lblPower", "Po&wer:", "pbxDummy_0", 4500, 545, 580, 210, "cmbPower"},
            {K::Combo, "cmbPower", "Power", "pbxDummy_0", 5100, 493, 1000, 315},
            {K::Button, "cmdEdit", "Edit", "pbxDummy_0", 7510, 500, 1100, 300},
            {K::CheckBox, "chkContinuousProgrammingMode", "C&ontinuous Programming Mode",
             "pbxDummy_0", 150, 975, 3000, 240},
            {K::CheckBox, "chkContinuousProgrammingModeReset", "R&eset before Programming",
             "pbxDummy_0", 3550, 975, 2600, 240},
            {K::Shared, "cmdReset", "Re&set", "pbxDummy_0", 6250, 900, 1100, 300},
            {K::Button, "cmdTxTest", "&Test", "pbxDummy_0", 7510, 900, 1100, 300},
            {K::Frame, "fraProgrammableOptions", "Programmable Options", "pbxDetails", 200, 1850,
             8900, 4000},
            {K::Panel, "pbxDummy_1", "", "fraProgrammableOptions", 50, 200, 8800, 3750},
            {K::CheckBox, "chkProgramBaudType", "Program &Baud Rate and Pager Type", "pbxDummy_1",
             150, 175, 3350, 240},
            {K::Combo, "cmbBaudRate", "Baud Rate", "pbxDummy_1", 3555, 100, 800, 315},
            {K::Combo, "cmbPagerType", "Pager Type", "pbxDummy_1", 4455, 100, 1700, 315},
        };
        static const char* const kCaptions[kCapcodeRows] = {
            "Program Capcode &1", "Program Capcode &2", "Program Capcode &3", "Program Capcode &4"};
        static const char* const kNames[kCapcodeRows][3] = {
            {"Capcode 1", "Increment 1", "Message 1"},
            {"Capcode 2", "Increment 2", "Message 2"},
            {"Capcode 3", "Increment 3", "Message 3"},
            {"Capcode 4", "Increment 4", "Message 4"}};
        // The row text boxes sit at 500 + 800n, so 500 for row 0 and 2900 for row 3, and the
        // message boxes 400 twips lower at 900 + 800n; the check boxes and labels use the tops
        // listed here.
        const int checkTops[kCapcodeRows] = {570, 1365, 2160, 2970};
        const int labelTops[kCapcodeRows] = {945, 1755, 2550, 3345};
        for (int n = 0; n < kCapcodeRows; ++n) {
            const int top = 500 + 800 * n;
            list.push_back({K::CheckBox, RowControl("chkProgramCapcode", n), kCaptions[n],
                            "pbxDummy_1", 150, checkTops[n], 2000, 240});
            list.push_back({K::TextBox, RowControl("txtCapcode", n), kNames[n][0], "pbxDummy_1",
                            2200, top, 800, 300});
            list.push_back({K::CheckBox, RowControl("chkAutoIncrement", n), "Auto Increment by",
                            "pbxDummy_1", 3050, top + 70, 1850, 240});
            list.push_back({K::TextBox, RowControl("txtIncrement", n), kNames[n][1], "pbxDummy_1",
                            4950, top, 350, 300});
            // The last name is the message box of the same row, which the label is tied to, as
            // with the other labels that name a control.
            list.push_back({K::Label, RowControl("lblMessage", n), "Message:", "pbxDummy_1", 450,
                            labelTops[n], 850, 210, RowControl("txtMessage", n)});
            list.push_back({K::TextBox, RowControl("txtMessage", n), kNames[n][2], "pbxDummy_1",
                            1350, 900 + 800 * n, 7300, 300});
        }
        return list;
    }();
    return layout;
}

const std::vector<FieldDecl>& Fields() {
    static const std::vector<FieldDecl> fields = [] {
        using F = FieldKind;
        // The device box is display-only, so it has no label or input filter.
        std::vector<FieldDecl> list = {{"txtDevice", nullptr, F::Display}};
        // The guarded radio fields, opened by the service view.
        FieldDecl frequency{"txtFrequency",       "lblFrequency",      F::Frequency, 8,
                            FieldFilter::Decimal, LeaveRule::Frequency};
        // The secured flag marks the three radio fields that stay guarded until the service view
        // unlocks them.
        frequency.secured = true;
        FieldDecl power{"cmbPower", "lblPower", F::ComboByCode};
        power.secured = true;
        FieldDecl deviation{"cmbDeviation", "lblDeviation", F::ComboByCode};
        deviation.secured = true;
        list.push_back(frequency);
        list.push_back(deviation);
        list.push_back(power);
        list.push_back({"cmbIFBandwidth", "lblIFBandwidth", F::ComboByCode});
        list.push_back({"cmbBaudRate", nullptr, F::ComboByText});
        list.push_back({"cmbPagerType", nullptr, F::ComboByText});
        for (int n = 0; n < kCapcodeRows; ++n) {
            // Per row, the capcode takes 7 digits and the increment 2, both zero-padded on
            // leaving, and the message takes up to 50 characters of text.
            list.push_back({RowControl("txtCapcode", n), nullptr, F::Digits, 7, FieldFilter::Digits,
                            LeaveRule::ZeroPad});
            list.push_back({RowControl("txtIncrement", n), nullptr, F::Digits, 2,
                            FieldFilter::Digits, LeaveRule::ZeroPad});
            list.push_back({RowControl("txtMessage", n), nullptr, F::Text, 50});
        }
        return list;
    }();
    return fields;
}

const std::vector<EnableRule>& EnableRules() {
    static const std::vector<EnableRule> rules = [] {
        std::vector<EnableRule> list = {
            {"chkProgramBaudType", {"cmbBaudRate", "cmbPagerType"}, "cmbBaudRate"}};
        for (int n = 0; n < kCapcodeRows; ++n) {
            // Per row, Program Capcode governs the capcode, the message label and box, and the
            // auto-increment check, which in turn governs the increment box through the next rule.
            list.push_back({RowControl("chkProgramCapcode", n),
                            {RowControl("txtCapcode", n), RowControl("lblMessage", n),
                             RowControl("txtMessage", n), RowControl("chkAutoIncrement", n)},
                            RowControl("txtCapcode", n)});
            list.push_back({RowControl("chkAutoIncrement", n),
                            {RowControl("txtIncrement", n)},
                            RowControl("txtIncrement", n)});
        }
        return list;
    }();
    return rules;
}

}  // namespace pendant
