/*
 * Builds the fixed description of the LQT3355/LQT3385 legacy programmer window: its identity,
 * configuration boxes, control layout, titled frames and typed input fields. The identity and the
 * boxes start as copies of the PA controller's tables and change only the entries that differ. The
 * layout, frames and boxes are function-local statics, built once and shared by reference. The
 * field list is built fresh on each call. LegacyTx2Required reads the detected model and version
 * at the moment it is called, so the Tx2 requirement tracks whichever device was identified last.
 */
#include "programmers/legacy_pa_controller/LegacyPaTables.h"

#include "programmers/pacontroller/PaControllerTables.h"
#include "serial/ConnectedDevice.h"

// Copies the PA controller identity and overrides only the window name, caption, sizes, accepted
// models, schedule windows, status layout, Enter handling and alignment service settings. Every
// other member keeps the PA controller's value.
const ProgrammerIdentity& LegacyPaIdentity() {
    static const ProgrammerIdentity identity = [] {
        ProgrammerIdentity id = PaControllerIdentity();
        id.windowName = "KX_GEN_SpeakerProgrammer";
        id.caption = "LQT3355 / LQT3385 Programmer";
        id.helpContext = 106100;
        id.narrowWidth = 8595;
        id.advancedWidth = 14800;
        id.height = 10200;
        // Each accepted entry pairs a model name with a version number. A device of any other
        // model is not listed here.
        id.accepted = {{"LQT3355", 1.00}, {"LQT3385", 1.00}};
        // Each schedule entry gives its menu caption, the window it opens, and the model/version
        // pairs it applies to. The weekly schedule lists different versions for the two models
        // (3.18 and 4.0), while the calendar schedule lists 4.17 for both.
        id.schedules = {{"&Weekly Tone && Bell Schedule",
                         "KX_GEN_ToneSchedule",
                         {{"LQT3355", 3.18}, {"LQT3385", 4.0}}},
                        {"&Calendar Tone && Bell Schedule",
                         "KX_GEN_ToneScheduleCalendar",
                         {{"LQT3355", 4.17}, {"LQT3385", 4.17}}}};
        id.customAlertsWindow = "KX_GEN_CustomAlertsProgrammer";
        id.status = {9550, 225, 100, 5100, 5300, 3000, 5595};
        id.enter = EnterPolicy::TabEverywhere;
        // The alignment only runs the carrier test at the device's own
        // value: nothing is written, the value shows as "+3".
        id.service.alignIdleCaption = "&Test";
        id.service.alignmentWritesValue = false;
        id.service.alignmentTwoDigits = false;
        id.service.stepTicks = 40;
        return id;
    }();
    return identity;
}

// Renames boxes 4 and 11 of a copy of the PA controller boxes and leaves the rest untouched. It
// indexes with operator[], so the base list must hold at least twelve boxes.
const std::vector<BitBoxDecl>& LegacyPaConfigurationBoxes() {
    static const std::vector<BitBoxDecl> boxes = [] {
        std::vector<BitBoxDecl> b = PaConfigurationBoxes();
        b[4].caption = "Alphanumeric Display";
        b[11].caption = "Line Level Audio Output";
        return b;
    }();
    return boxes;
}

namespace {

using K = FormControlKind;

// The right column's frames (twips, in the details panel).
constexpr int kRight = 8500;
// The four titled frames share this left edge and width and stack downward inside pbxDetails. Each
// frame's top is the previous frame's top plus its height plus a gap of 100 to 150. For example,
// common settings run 5750 + 1150 = 6900, and the primary frame starts at 7050. Changing a frame's
// height means moving every frame below it.
constexpr int kRightWidth = 6000;

}  // namespace

// Each entry gives the kind, the object name, the caption or accessible text, the parent object
// name, then left, top, width and height in twips. Label entries add the name of the input they
// belong to, so the & mnemonic in the caption refers to that input. Each frame entry comes before
// the controls that name it as parent. The leading spaces in the frame captions leave room for the
// title box placed at left 100, top 0 over the caption. Object names here must match those the
// window looks up with findChild.
const std::vector<FormControlPlace>& LegacyPaFormPlaces() {
    // clang-format off
    static const std::vector<FormControlPlace> places{
        // General Details, first line: the shared service controls.
        {K::Label, "lblVersion", "Version:", "fraGeneralDetails", 150, 340, 700, 255, "txtVersion"},
        {K::Shared, "txtVersion", "Version", "fraGeneralDetails", 850, 300, 800, 285},
        {K::Label, "lblSerialNumber", "Serial Number:", "fraGeneralDetails", 1750, 340, 1300, 255, "txtSerialNumber"},
        {K::Shared, "txtSerialNumber", "Serial Number", "fraGeneralDetails", 3050, 300, 1100, 285},
        {K::Shared, "chkSNAutoIncrement", "&Auto Increment by", "fraGeneralDetails", 4300, 315, 2000, 255},
        {K::Shared, "txtSNIncrement", "Serial number increment", "fraGeneralDetails", 6300, 300, 400, 285},
        {K::Shared, "cmdReset", "Reset", "fraGeneralDetails", 6850, 270, 1100, 345},
        // Second line: the secured Rx frequency, Edit and the alignment.
        {K::Label, "lblRx1Frequency", "Rx &Frequency:", "fraGeneralDetails", 150, 740, 1250, 255, "txtRx1Frequency"},
        {K::TextBox, "txtRx1Frequency", "Rx Frequency", "fraGeneralDetails", 1400, 700, 1000, 285},
        {K::Label, "lblRx1RSSI", "RSSI (dBm):", "fraGeneralDetails", 2500, 740, 1000, 255, "txtRx1RSSI"},
        {K::TextBox, "txtRx1RSSI", "RSSI (dBm)", "fraGeneralDetails", 3500, 700, 550, 285},
        {K::Button, "cmdEdit", "Edit", "fraGeneralDetails", 4150, 670, 800, 345},
        {K::Shared, "lblFrequencyAlignment", "Alignment:", "fraGeneralDetails", 5100, 740, 950, 255},
        {K::Shared, "txtFrequencyAlignment", "Alignment", "fraGeneralDetails", 6050, 700, 525, 285},
        {K::Shared, "updFrequencyAlignment", "Alignment steps", "fraGeneralDetails", 6575, 700, 300, 285},
        {K::Shared, "cmdFrequencyAlignment", "&Test", "fraGeneralDetails", 6950, 670, 1000, 345},
        // Programmable Options under the two lists.
        {K::Label, "lblSecurityKey", "Security &Key:", "fraProgrammableOptions", 150, 5890, 1200, 255, "txtSecurityKey"},
        {K::TextBox, "txtSecurityKey", "Security Key", "fraProgrammableOptions", 1400, 5850, 500, 285},
        {K::CheckBox, "chkPairedCapcode", "Program Paired Intercom Station Capcode (Last 6 Digits of Serial Number)", "fraProgrammableOptions", 150, 6240, 6750, 255},
        {K::TextBox, "txtPairedCapcode", "Paired capcode", "fraProgrammableOptions", 6950, 6220, 1000, 285},
        {K::CheckBox, "chkProgramNotifiedDevice", "Program Intercom Notified Device", "fraProgrammableOptions", 150, 6620, 3100, 255},
        {K::Label, "lblNotifyFrequency", "Frequency:", "fraProgrammableOptions", 3300, 6640, 900, 255, "txtNotifyFrequency"},
        {K::TextBox, "txtNotifyFrequency", "Notified device frequency", "fraProgrammableOptions", 4200, 6600, 1000, 285},
        {K::Label, "lblNotifyCapcode", "Capcode:", "fraProgrammableOptions", 5350, 6640, 800, 255, "txtNotifyCapcode"},
        {K::TextBox, "txtNotifyCapcode", "Notified device capcode", "fraProgrammableOptions", 6150, 6600, 900, 285},
        {K::Shared, "cmbAlertNumber", "Alert number", "fraProgrammableOptions", 150, 7120, 3300, 315},
        {K::Shared, "cmdTest", "&Test Tone", "fraProgrammableOptions", 3550, 7105, 1300, 345},
        {K::Shared, "cmdAdvanced", "Ad&vanced Settings", "fraProgrammableOptions", 5650, 7105, 2300, 345},
        // Transceivers Common Settings.
        {K::Frame, "fraTransceiversCommonSettings", "     Transceivers Common Settings", "pbxDetails", kRight, 5750, kRightWidth, 1150},
        {K::CheckBox, "chkProgramTransceiversCommonSettings", "Transceivers Common Settings", "fraTransceiversCommonSettings", 100, 0, 255, 255},
        {K::Label, "lblPLTone", "PL T&one:", "fraTransceiversCommonSettings", 150, 340, 850, 255, "txtPLTone"},
        {K::TextBox, "txtPLTone", "PL Tone", "fraTransceiversCommonSettings", 1000, 300, 700, 285},
        {K::Label, "lblTxDeviation", "Tx D&eviation:", "fraTransceiversCommonSettings", 1850, 340, 1100, 255, "cmbTxDeviation"},
        {K::Combo, "cmbTxDeviation", "Tx Deviation", "fraTransceiversCommonSettings", 2950, 300, 1250, 315},
        {K::Label, "lblPower", "Po&wer:", "fraTransceiversCommonSettings", 4300, 340, 650, 255, "cmbPower"},
        {K::Combo, "cmbPower", "Power", "fraTransceiversCommonSettings", 4950, 300, 900, 315},
        {K::Label, "lblIFBandwidth", "&IF Bandwidth:", "fraTransceiversCommonSettings", 150, 740, 1150, 255, "cmbIFBandwidth"},
        {K::Combo, "cmbIFBandwidth", "IF Bandwidth", "fraTransceiversCommonSettings", 1300, 700, 1400, 315},
        {K::Label, "lblTxBaudRate", "Tx &Baud Rate:", "fraTransceiversCommonSettings", 2850, 740, 1200, 255, "cmbTxBaudRate"},
        {K::Combo, "cmbTxBaudRate", "Tx Baud Rate", "fraTransceiversCommonSettings", 4050, 700, 1000, 315},
        // Primary Transceiver Settings.
        {K::Frame, "fraPrimaryTransceiverSettings", "     Primary Transceiver Settings", "pbxDetails", kRight, 7050, kRightWidth, 750},
        {K::CheckBox, "chkProgramPrimaryTransceiverrSettings", "Primary Transceiver Settings", "fraPrimaryTransceiverSettings", 100, 0, 255, 255},
        {K::Label, "lblTx1Frequency", "Tx &Frequency:", "fraPrimaryTransceiverSettings", 150, 340, 1200, 255, "txtTx1Frequency"},
        {K::TextBox, "txtTx1Frequency", "Primary Tx Frequency", "fraPrimaryTransceiverSettings", 1350, 300, 1000, 285},
        {K::Shared, "cmdTx1Test", "&Test", "fraPrimaryTransceiverSettings", 2450, 270, 800, 345},
        {K::Button, "cmdSecondaryFrequencies", "Secondary Rx &Frequencies", "fraPrimaryTransceiverSettings", 3350, 270, 2500, 345},
        // Secondary Transceiver Settings.
        {K::Frame, "fraSecondaryTransceiverSettings", "     Secondary Transceiver Settings", "pbxDetails", kRight, 7950, kRightWidth, 1050},
        {K::CheckBox, "chkProgramSecondaryTransceiverSettings", "Secondary Transceiver Settings", "fraSecondaryTransceiverSettings", 100, 0, 255, 255},
        {K::Label, "lblRx2Frequency", "Rx &Frequency:", "fraSecondaryTransceiverSettings", 150, 340, 1200, 255, "txtRx2Frequency"},
        {K::TextBox, "txtRx2Frequency", "Secondary Rx Frequency", "fraSecondaryTransceiverSettings", 1350, 300, 1000, 285},
        {K::Label, "lblRx2RSSI", "RSSI (dBm):", "fraSecondaryTransceiverSettings", 2550, 340, 1000, 255, "txtRx2RSSI"},
        {K::TextBox, "txtRx2RSSI", "Secondary RSSI (dBm)", "fraSecondaryTransceiverSettings", 3550, 300, 550, 285},
        {K::Label, "lblTx2Frequency", "Tx &Frequency:", "fraSecondaryTransceiverSettings", 150, 690, 1200, 255, "txtTx2Frequency"},
        {K::TextBox, "txtTx2Frequency", "Secondary Tx Frequency", "fraSecondaryTransceiverSettings", 1350, 650, 1000, 285},
        {K::Button, "cmdTx2Test", "&Test", "fraSecondaryTransceiverSettings", 2450, 620, 800, 345},
        // The alphanumeric display defaults: never shown.
        {K::Frame, "fraAlphanumericDisplay", "    Alphanumeric Display Default Settings", "pbxDetails", kRight, 9100, kRightWidth, 1400},
        {K::CheckBox, "chkProgramAlphanumericDisplay", "Alphanumeric Display Default Settings", "fraAlphanumericDisplay", 100, 0, 255, 255},
        {K::TextBox, "txtDisplayStandbyMessage", "Standby message", "fraAlphanumericDisplay", 150, 300, 2800, 285},
        {K::Combo, "cmbDisplayScrollSpeed", "Scroll speed", "fraAlphanumericDisplay", 3000, 300, 900, 315},
        {K::Combo, "cmbDisplayType", "Display type", "fraAlphanumericDisplay", 3950, 300, 900, 315},
        {K::Combo, "cmbDisplayBuzzerMode", "Buzzer mode", "fraAlphanumericDisplay", 4900, 300, 900, 315},
        {K::Combo, "cmbDisplayMode", "Display mode", "fraAlphanumericDisplay", 150, 650, 900, 315},
        {K::Combo, "cmbDisplayModel", "Display model", "fraAlphanumericDisplay", 1100, 650, 900, 315},
        {K::Combo, "cmbDisplayAlignment", "Alignment", "fraAlphanumericDisplay", 2050, 650, 900, 315},
        {K::Combo, "cmbDisplayFont", "Font", "fraAlphanumericDisplay", 3000, 650, 900, 315},
        {K::Combo, "cmbDisplayEffect", "Effect", "fraAlphanumericDisplay", 3950, 650, 900, 315},
        {K::Combo, "cmbDisplaySlot", "Slot", "fraAlphanumericDisplay", 4900, 650, 450, 315},
        {K::Combo, "cmbDisplaySlice", "Slice", "fraAlphanumericDisplay", 5400, 650, 450, 315},
        {K::Combo, "cmbDisplayColor", "Color", "fraAlphanumericDisplay", 150, 1000, 900, 315},
        {K::Combo, "cmbDisplayTimeout", "Timeout", "fraAlphanumericDisplay", 1100, 1000, 900, 315},
    };
    // clang-format on
    return places;
}

// Pairs each field frame with its title box, which decides whether the frame's inputs can be
// edited. The names must match the layout entries character for character, including
// "chkProgramPrimaryTransceiverrSettings".
const std::vector<TitledFrame>& LegacyPaTitledFrames() {
    static const std::vector<TitledFrame> frames{
        {"fraTransceiversCommonSettings", "chkProgramTransceiversCommonSettings"},
        {"fraPrimaryTransceiverSettings", "chkProgramPrimaryTransceiverrSettings"},
        {"fraSecondaryTransceiverSettings", "chkProgramSecondaryTransceiverSettings"},
        {"fraAlphanumericDisplay", "chkProgramAlphanumericDisplay"}};
    return frames;
}

bool LegacyTx2Required() {
    return gDetectedVersion < 5.0 && (gDetectedModel == QLatin1String("LQT3355") ||
                                      gDetectedModel == QLatin1String("LQT3385"));
}

namespace {

// Required predicate for fields that must be filled in every case (Tx1 and Rx2 frequencies).
bool AlwaysRequired() { return true; }

// A digits-only field with no label, limited to length characters, using the zero-pad rule on
// leaving. The security key reuses it and then replaces the leave rule.
FieldDecl Digits(const char* control, int length) {
    return FieldDecl{control,           nullptr, FieldKind::Digits, length, FieldFilter::Digits,
                     LeaveRule::ZeroPad};
}

// Frequency fields all take up to 8 characters with a decimal filter and the frequency leave rule.
// A null required pointer means no requirement predicate is attached, as for the notified device
// and Rx1 frequencies.
FieldDecl Frequency(const char* control, const char* label, bool (*required)()) {
    FieldDecl f{
        control, label, FieldKind::Frequency, 8, FieldFilter::Decimal, LeaveRule::Frequency};
    f.required = required;
    return f;
}

}  // namespace

// Returns a new vector on every call, so a caller may change its copy without touching the next
// caller's.
std::vector<FieldDecl> LegacyPaFields() {
    std::vector<FieldDecl> fields{Digits("txtPairedCapcode", 7), Digits("txtNotifyCapcode", 7),
                                  Frequency("txtNotifyFrequency", "lblNotifyFrequency", nullptr)};
    // The three-digit key swaps zero-padding for the clamp-and-pad rule with an upper bound of
    // 299.
    FieldDecl key = Digits("txtSecurityKey", 3);
    key.leave = LeaveRule::ClampPadded;
    key.clampHigh = 299;
    fields.push_back(key);
    // Marked secured so that it stays closed until the secured fields are unlocked, along with its
    // RSSI box and the transceiver frames.
    FieldDecl rx1 = Frequency("txtRx1Frequency", "lblRx1Frequency", nullptr);
    rx1.secured = true;
    fields.push_back(rx1);
    fields.push_back(Frequency("txtTx1Frequency", "lblTx1Frequency", AlwaysRequired));
    fields.push_back(Frequency("txtRx2Frequency", "lblRx2Frequency", AlwaysRequired));
    fields.push_back(Frequency("txtTx2Frequency", "lblTx2Frequency", LegacyTx2Required));
    // The PL tone takes up to 5 characters with a decimal filter and its own kind and leave rule.
    fields.push_back(FieldDecl{"txtPLTone", "lblPLTone", FieldKind::PlTone, 5, FieldFilter::Decimal,
                               LeaveRule::PlTone});
    // Both RSSI boxes are display-only, with no length, filter or leave rule given.
    fields.push_back(FieldDecl{"txtRx1RSSI", "lblRx1RSSI", FieldKind::Display});
    fields.push_back(FieldDecl{"txtRx2RSSI", "lblRx2RSSI", FieldKind::Display});
    return fields;
}
