/*
 * Describes the HB-8xx window as static tables: its identity and metrics, the place of each
 * control, six generated message rows, the fields with their input and secured rules, and the
 * check boxes that enable the increment boxes. Each accessor builds its table once, on first call,
 * in a function-local static and returns a reference to it. Per-row names such as "txtCapcode_2"
 * are built at run time and kept for the program's life, because the tables hold plain character
 * pointers. MessageRowLayout, Fields and EnableRules all build those names through Hb8xxRowName,
 * so their rules name the same controls.
 */
#include "programmers/buttons/Hb8xxForm.h"

#include "programmers/buttons/Hb8xxBlocks.h"

#include <QString>
#include <deque>

namespace hb8xx {

const ProgrammerIdentity& WindowIdentity() {
    // An immediately invoked lambda lets the members that the aggregate initializer leaves out be
    // set afterwards. The whole value is still built only once, under the language's guarantee for
    // function-local statics.
    static const ProgrammerIdentity identity = [] {
        // The model text "HB-8XX" and 1.00 match what Hb8xxRun's BlocksApply requires of the
        // detected device. The size numbers 11415 and 10680 reappear below as clientWidth and
        // clientHeight.
        ProgrammerIdentity id{"KX_GEN_HB8xxProgrammer",
                              "HB-8xx Buttons & Wall Stations",
                              106500,
                              11415,
                              11415,
                              10680,
                              {{"HB-8XX", 1.00}},
                              FormWindowToolbar(),
                              {},
                              nullptr,
                              {}};
        id.status = {10450, 225, 100, 6500, 6800, 4500, 0};
        id.commandButtons = FormWindowCommandButtons();
        id.enter = EnterPolicy::TabEverywhere;
        // The service settings take the alignment feature and the 1.16 wide-alignment step from
        // Hb8xxBlocks.h, the same constants that AlignmentBase switches on.
        id.service.alignmentFeature = kAlignmentFeature;
        id.service.wideAlignmentMinimum = kWideAlignment;
        id.service.alignmentQueryTicks = 20;
        id.service.stepTicks = 80;
        id.clientWidth = 11415;
        id.clientHeight = 10680;
        return id;
    }();
    return identity;
}

// Places as designed, but for four boxes a little wider so that eight digits,
// the device list's headings and the longest range and message type show
// whole in this platform's font (the first row moves right to make room).
const std::vector<ControlPlace>& Layout() {
    using K = ControlKind;
    // Each row names its parent container, and the container's own row comes earlier. A new
    // control's position in this list sets its tab stop. Labels whose caption has an & accelerator
    // name a control after a zero height; labels without one, such as lblVersion, name none.
    // txtDevice and cmbDevice share one place, as do txtFrequencyRange and cmbFrequencyRange
    // (widths aside). chkAlertRepeatSystemMode sits over the alert-repeat count row; Hb8xxRun
    // fills either the check box or the repeat lists, depending on transmitter mode. The messages
    // frame's 5150 height holds six rows 800 apart, the last message line starting at 700 + 800 *
    // 5 = 4700.
    static const std::vector<ControlPlace> layout = {
        // General Details.
        {K::Frame, "fraGeneralDetails", "General Details", "pbxDetails", 200, 100, 11000, 1500},
        {K::Panel, "pbxDummy_0", "", "fraGeneralDetails", 50, 200, 10900, 1250},
        {K::Label, "lblDevice", "&Device:", "pbxDummy_0", 100, 130, 700, 0, "cmbDevice"},
        {K::TextBox, "txtDevice", "Device", "pbxDummy_0", 850, 100, 2400},
        {K::DropDownCombo, "cmbDevice", "Device", "pbxDummy_0", 850, 100, 2400},
        {K::Label, "lblVersion", "Version:", "pbxDummy_0", 3500, 130, 650},
        {K::Shared, "txtVersion", "Version", "pbxDummy_0", 4200, 100, 600},
        {K::Label, "lblSerialNumber", "Serial Number:", "pbxDummy_0", 5050, 130, 1200},
        {K::Shared, "txtSerialNumber", "Serial Number", "pbxDummy_0", 6300, 100, 950},
        {K::Shared, "chkSNAutoIncrement", "&Auto Increment by", "pbxDummy_0", 7300, 115, 1850},
        {K::Shared, "txtSNIncrement", "Serial increment", "pbxDummy_0", 9225, 100, 350},
        {K::Label, "lblBatteryLevel", "Battery Level (V):", "pbxDummy_0", 100, 530, 1550},
        {K::Label, "lblBatteryLevelValue", "", "pbxDummy_0", 1700, 530, 405},
        {K::Label, "lblFrequencyRange", "Frequency Range:", "pbxDummy_0", 2300, 530, 1450},
        {K::TextBox, "txtFrequencyRange", "Frequency Range", "pbxDummy_0", 3800, 500, 1200},
        {K::Combo, "cmbFrequencyRange", "Frequency Range", "pbxDummy_0", 3800, 500, 1740},
        {K::CheckBox, "chkContinuousProgrammingMode", "C&ontinuous Programming Mode", "pbxDummy_0",
         5550, 515, 3000},
        {K::CheckBox, "chkContinuousProgrammingModeReset", "R&eset before Programming",
         "pbxDummy_0", 150, 915, 2500},
        {K::Shared, "cmdReset", "Re&set", "pbxDummy_0", 2805, 880, 1100, 330},
        {K::Shared, "lblFrequencyAlignment", "Alignment:", "pbxDummy_0", 6200, 930, 900},
        {K::Shared, "txtFrequencyAlignment", "Alignment", "pbxDummy_0", 7150, 900, 400},
        {K::Shared, "updFrequencyAlignment", "Alignment up-down", "pbxDummy_0", 7575, 900, 255},
        {K::Shared, "cmdFrequencyAlignment", "&Align", "pbxDummy_0", 7900, 880, 800, 330},
        {K::Combo, "cmbTxTest", "Test transmission", "pbxDummy_0", 8850, 900, 1150},
        {K::Button, "cmdTxTest", "&Test", "pbxDummy_0", 10050, 880, 800},
        // Transmitter Settings.
        {K::Frame, "fraTXSettings", "Transmitter Settings", "pbxDetails", 200, 1350, 11000, 1550},
        {K::Panel, "pbxDummy_1", "", "fraTXSettings", 50, 200, 10900, 1300},
        {K::Label, "lblTxOperationMode", "Transmitter Mode:", "pbxDummy_1", 100, 130, 1600},
        {K::Combo, "cmbTxOperationMode", "Transmitter Mode", "pbxDummy_1", 1750, 100, 2250},
        {K::Button, "cmdEdit", "Edit", "pbxDummy_1", 9750, 80, 1100},
        {K::Label, "lblFrequency", "&Frequency:", "pbxDummy_1", 100, 530, 1000, 0, "txtFrequency"},
        {K::TextBox, "txtFrequency", "Frequency", "pbxDummy_1", 1150, 500, 850},
        {K::Label, "lblDeviation", "D&eviation:", "pbxDummy_1", 2200, 530, 850, 0, "cmbDeviation"},
        {K::Combo, "cmbDeviation", "Deviation", "pbxDummy_1", 3100, 500, 1200},
        {K::Label, "lblFrequencyError", "Err&or:", "pbxDummy_1", 4400, 530, 500, 0,
         "cmbFrequencyError"},
        {K::Combo, "cmbFrequencyError", "Error", "pbxDummy_1", 4950, 500, 800},
        {K::Label, "lblPower", "Po&wer:", "pbxDummy_1", 5850, 530, 550, 0, "cmbPower"},
        {K::Combo, "cmbPower", "Power", "pbxDummy_1", 6450, 500, 1000},
        {K::Label, "lblReceiverMode", "&Mode:", "pbxDummy_1", 100, 930, 550, 0, "cmbReceiverMode"},
        {K::Combo, "cmbReceiverMode", "Mode", "pbxDummy_1", 700, 900, 500},
        {K::Label, "lblReceiverType", "Message &Type:", "pbxDummy_1", 1400, 930, 1250, 0,
         "cmbReceiverType"},
        {K::Combo, "cmbReceiverType", "Message Type", "pbxDummy_1", 2700, 900, 1500},
        {K::Label, "lblReceiverBaudRate", "&Baud Rate:", "pbxDummy_1", 4300, 930, 900, 0,
         "cmbReceiverBaudRate"},
        {K::Combo, "cmbReceiverBaudRate", "Baud Rate", "pbxDummy_1", 5250, 900, 800},
        {K::Label, "lblTXPolarity", "Polarity:", "pbxDummy_1", 6300, 930, 750},
        {K::Combo, "cmbTXPolarity", "Polarity", "pbxDummy_1", 7100, 900, 1400},
        // Programmable Messages (the rows come from MessageRowLayout).
        {K::Frame, "fraProgrammableMessages", "Programmable Messages", "pbxDetails", 200, 3050,
         11000, 5150},
        // Programmable Options.
        {K::Frame, "fraProgrammableOptions", "Programmable Options", "pbxDetails", 200, 8350, 11000,
         1500},
        {K::Panel, "pbxDummy_2", "", "fraProgrammableOptions", 50, 200, 10900, 1250},
        {K::Label, "lblSupervision", "S&upervison Interval:", "pbxDummy_2", 100, 130, 1800, 0,
         "cmbSupervision"},
        {K::Combo, "cmbSupervision", "Supervison Interval", "pbxDummy_2", 1925, 100, 1200},
        {K::Label, "lblElevatedAlert", "Elevated &Alert Interval:", "pbxDummy_2", 3400, 130, 2100,
         0, "cmbElevatedAlert"},
        {K::Combo, "cmbElevatedAlert", "Elevated Alert Interval", "pbxDummy_2", 5550, 100, 1200},
        {K::Label, "lblDelayedActivation", "Delayed Activation Inter&val:", "pbxDummy_2", 6950, 130,
         2550, 0, "cmbDelayedActivation"},
        {K::Combo, "cmbDelayedActivation", "Delayed Activation Interval", "pbxDummy_2", 9555, 100,
         1200},
        {K::Label, "lblAlertRepeatCount", "Alert Repeat Cou&nt:", "pbxDummy_2", 100, 530, 1800, 0,
         "cmbAlertRepeatCount"},
        {K::Combo, "cmbAlertRepeatCount", "Alert Repeat Count", "pbxDummy_2", 1925, 500, 1200},
        {K::Label, "lblAlertRepeatInterval", "Alert Repeat Inter&val:", "pbxDummy_2", 3400, 530,
         2100, 0, "cmbAlertRepeatInterval"},
        {K::Combo, "cmbAlertRepeatInterval", "Alert Repeat Interval", "pbxDummy_2", 5550, 500,
         1200},
        {K::CheckBox, "chkAlertRepeatSystemMode", "Repeat Alert After 1 Mi&nute", "pbxDummy_2", 150,
         515, 3200},
        {K::CheckBox, "chkLowBattery", "Send &Low Battery Alert", "pbxDummy_2", 150, 945, 3200},
        {K::CheckBox, "chkMalfunction", "Send Malfunct&ion Alerts", "pbxDummy_2", 3550, 945, 3200},
    };
    return layout;
}

namespace {

// A name or caption built at run time, kept for the program's life (the
// tables hold plain character pointers and are built once).
const char* Hb8xxKeptText(const QString& text) {
    // A deque does not move its elements on push_back, so each constData pointer already handed
    // out stays valid as texts are added; a vector could reallocate and leave them dangling. Each
    // call stores a fresh copy, even for text already kept. toLatin1 turns characters outside
    // Latin-1 into '?'.
    static std::deque<QByteArray> texts;
    texts.push_back(text.toLatin1());
    return texts.back().constData();
}

const char* Hb8xxRowName(const char* base, int row) {
    // "txtCapcode" with row 2 gives "txtCapcode_2". This is the same form Hb8xxRun's RowField
    // builds when it looks controls up.
    return Hb8xxKeptText(QStringLiteral("%1_%2").arg(base).arg(row));
}

std::vector<ControlPlace> BuildMessageRow(int row) {
    const auto keep = Hb8xxKeptText;
    using K = ControlKind;
    // Rows are 800 apart. Row 0's check-box line is at 330 and its message line at 700; row 5's
    // are at 4330 and 4700.
    const int top = 330 + 800 * row;
    const int messageTop = 700 + 800 * row;
    auto name = [row](const char* base) { return Hb8xxRowName(base, row); };
    const char* frame = "fraProgrammableMessages";
    const char* program = name("chkProgramCapcode");
    const char* capcode = name("txtCapcode");
    const char* message = name("txtMessage");
    // Descriptions take a 1-based suffix ("Capcode 1" for row 0), while control names keep the
    // 0-based row.
    const QString rowName = QStringLiteral(" %1").arg(row + 1);
    // The capcode and message labels name their own row's text box, so each accelerator stays
    // inside its row.
    return {
        {K::CheckBox, program, "", frame, 200, top, 3250},
        {K::Label, name("lblCapcode"), "Capcode:", frame, 3650, top + 30, 800, 0, capcode},
        {K::TextBox, capcode, keep(QStringLiteral("Capcode") + rowName), frame, 4475, top, 800},
        {K::CheckBox, name("chkAutoIncrement"), "Auto Increment by", frame, 5325, top + 15, 1900},
        {K::TextBox, name("txtIncrement"), keep(QStringLiteral("Increment") + rowName), frame, 7250,
         top, 350},
        {K::CheckBox, name("chkMessageActive"), "Active", frame, 7750, top + 15, 900},
        {K::CheckBox, name("chkMessageAddSN"), "Add S/N to Message", frame, 8700, top + 15, 2100},
        {K::Label, name("lblMessage"), "Message:", frame, 500, messageTop + 30, 950, 0, message},
        {K::TextBox, message, keep(QStringLiteral("Message") + rowName), frame, 1500, messageTop,
         9300},
    };
}

}  // namespace

const std::vector<ControlPlace>& MessageRowLayout(int row) {
    static const std::vector<std::vector<ControlPlace>> rows = [] {
        std::vector<std::vector<ControlPlace>> all;
        // Six rows, 0 to 5, the same count as kSlotCount. at() below throws for any other row.
        for (int i = 0; i < 6; ++i) all.push_back(BuildMessageRow(i));
        return all;
    }();
    return rows.at(static_cast<size_t>(row));
}

const std::vector<FieldDecl>& Fields() {
    static const std::vector<FieldDecl> fields = [] {
        using F = FieldKind;
        // The two display boxes have no label and no block binding.
        std::vector<FieldDecl> list = {{"txtDevice", nullptr, F::Display},
                                       {"txtFrequencyRange", nullptr, F::Display}};
        // The guarded radio fields, carried by data block 02.
        FieldDecl frequency{"txtFrequency",       "lblFrequency",      F::Frequency, 8,
                            FieldFilter::Decimal, LeaveRule::Frequency};
        // Each of these eight fields is marked secured and bound to block 2. txtFrequency takes
        // the declaration above, and every other name becomes a combo selected by code.
        for (const char* name :
             {"cmbTxOperationMode", "txtFrequency", "cmbPower", "cmbDeviation", "cmbReceiverType",
              "cmbReceiverBaudRate", "cmbReceiverMode", "cmbTXPolarity"}) {
            // QLatin1String compares text, not pointers, so only "txtFrequency" picks the
            // frequency declaration.
            FieldDecl field = QLatin1String(name) == QLatin1String("txtFrequency")
                                  ? frequency
                                  : FieldDecl{name, nullptr, F::ComboByCode};
            field.secured = true;
            field.binding.block = 2;
            list.push_back(field);
        }
        const auto rowName = Hb8xxRowName;
        for (int row = 0; row < 6; ++row) {
            // Capcode and message travel in the row's data block 03.
            FieldDecl capcode{rowName("txtCapcode", row), nullptr,           F::Digits, 7,
                              FieldFilter::Digits,        LeaveRule::ZeroPad};
            // The capcode is 7 zero-padded digits, the width of block 03's capcode field, and is
            // bound to block 3 like the message.
            capcode.binding.block = 3;
            // The 128-character limit is the long-message width. Below 1.14 the text is cut to 50
            // only when written, by SlotMessage, after the run has asked the user.
            FieldDecl message{rowName("txtMessage", row), nullptr, F::Text, 128};
            message.binding.block = 3;
            list.push_back(capcode);
            // The increment box gets a digits filter and zero padding but no block binding; the
            // run reads it only to advance the capcode.
            list.push_back({rowName("txtIncrement", row), nullptr, F::Digits, 2,
                            FieldFilter::Digits, LeaveRule::ZeroPad});
            list.push_back(message);
        }
        return list;
    }();
    return fields;
}

const std::vector<EnableRule>& EnableRules() {
    static const std::vector<EnableRule> rules = [] {
        std::vector<EnableRule> list;
        const auto rowName = Hb8xxRowName;
        // Each row's auto-increment check box governs that row's increment box, e.g.
        // chkAutoIncrement_3 and txtIncrement_3.
        for (int row = 0; row < 6; ++row)
            list.push_back({rowName("chkAutoIncrement", row),
                            {rowName("txtIncrement", row)},
                            rowName("txtIncrement", row)});
        return list;
    }();
    return rules;
}

}  // namespace hb8xx
