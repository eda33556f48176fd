#include "programmers/pacontroller/PaControllerRows.h"

#include "programmers/pacontroller/PaControllerTables.h"

namespace {

using E = EditorKind;
using V = Vocabulary;

RowDecl Combo(int n, const char* caption, V vocabulary, int defaultIndex, int width = 0,
              CheckRule rule = {}) {
    RowDecl r{n, caption, E::Combo, vocabulary, defaultIndex, width};
    r.check = std::move(rule);
    return r;
}

RowDecl Channel(int n, const char* caption, CheckRule rule = {}) {
    RowDecl r{n, caption, E::Channel, V::None, -1, 1750};
    r.check = std::move(rule);
    return r;
}

RowDecl Capcode(int n, const char* caption, bool alertLevel = true, CheckRule rule = {}) {
    RowDecl r{n, caption, E::Capcode};
    r.hasAlertLevel = alertLevel;
    r.check = std::move(rule);
    return r;
}

RowDecl TxRow(RowDecl r) {
    r.showsTxTest = true;
    return r;
}

const OptionListDecl kGeneral{
    "lvwGeneralOptions",
    {3.5, 5.5, 1},
    false,
    {RowDecl{1, "Date & Time", E::NotApplicable}, Combo(2, "Security Mode", V::OffOn, 0),
     RowDecl{3, "Security Key", E::Text, V::None, 0, 400, 3, KeyFilterKind::Digits,
             TextRule::ClampTo299},
     Combo(4, "Intercom Repeater ID", V::NoneTo99, 0),
     Combo(5, "Ambient Noise Level", V::OffLowMedHigh, 5),
     Combo(6, "Operation Mode", V::ZeroToNine, 0)}};

const OptionListDecl kCapcodes{
    "lvwCapcodesOptions",
    {3.5, 1.5, 1.5, 1.5, 1.25, 1},
    true,
    {Capcode(1, "Capcode 1"), Capcode(2, "Capcode 2"), Capcode(3, "Capcode 3"),
     Capcode(4, "Capcode 4"), Capcode(5, "Capcode 5"), Capcode(6, "Capcode 6"),
     Capcode(7, "Capcode 7"), Capcode(8, "Capcode 8"),
     Capcode(9, "Paired Intercom Station Capcode (S/N Last 6 Digits)", false, {{5}, 4}),
     Capcode(10, "Notified Device Capcode", false, {{5}, 7})}};

const OptionListDecl kFmRadio{"lvwFMRadioOptions",
                              {3.5, 5.5, 1},
                              false,
                              {RowDecl{1, "Frequency (MHz)", E::Text, V::None, 0, 600, 5,
                                       KeyFilterKind::Decimal, TextRule::FmFrequency},
                               Combo(2, "Audio Level", V::DefaultOneToFour, 0, 1200, {{}, 12}),
                               Combo(3, "Squelch Level", V::Squelch, 0, 1000, {{}, 12})}};

const OptionListDecl kWireless{
    "lvwWirelessSettingsOptions",
    {4.9, 3.7, 1.4},
    false,
    {Channel(1, "Rx Channel"), Channel(2, "Rx Private (Sec.) Channel"),
     Combo(3, "Rx Baud Rate", V::RxBaud, 1, 1250),
     Combo(4, "Rx Deviation", V::Deviation3To5, 2, 1250),
     Combo(5, "Rx Squelch Level", V::Squelch, 0, 1250), TxRow(Channel(6, "Tx Channel", {{5}})),
     TxRow(Channel(7, "Tx Private (Sec.) Channel", {{5}, 1})),
     TxRow(Channel(8, "Tx Notified Device Channel", {{5}, 7})),
     TxRow(Combo(9, "Tx Baud Rate", V::RxBaud, 1, 1250, {{5}})),
     TxRow(Combo(10, "Tx Deviation", V::Deviation3To5, 2, 1250, {{5}})),
     TxRow(Combo(11, "Tx Power", V::LowMedHigh, 7, 1250, {{5}})),
     Combo(12, "IF Bandwidth", V::IfBandwidth, 0, 1250),
     Channel(13, "Two-Way Radio Channel", {{6}}),
     Combo(14, "Two-Way Radio PL Tone Level", V::PlToneSlot, 0, 1250, {{6}, 14}),
     [] {
         RowDecl r{15, "Secondary Rx Frequencies", E::Button};
         r.check = {{8}, 3};
         return r;
     }(),
     [] {
         RowDecl r{16, "RSSI (dBm)", E::Display, V::None, 0, 525, 5};
         r.check.never = true;
         return r;
     }()}};

}  // namespace

const OptionListDecl& PaOptionList(int list) {
    static const OptionListDecl* lists[] = {&kGeneral, &kCapcodes, &kFmRadio, &kWireless};
    return *lists[list];
}

bool PaFeatureSupported(int feature, const QString& model, double v) {
    switch (feature) {
        case 1:
            // Compared in single precision on both sides.
            return v < 5.0 || static_cast<float>(v) >= 5.33f;
        case 2:
            return v < 4.0;
        case 3:
            return v < 5.33 && ((model == QLatin1String("LQT3355") && v >= 3.18) ||
                                (model == QLatin1String("LQT3385") && v >= 4.00));
        case 4:
            return v >= 4.05;
        case 5:
            return v >= 4.12;
        case 6:
            return v >= 4.18;
        case 7:
            return v >= 4.19;
        case 8:
            return v >= 4.22;
        case 10:
        case 11:
            return v >= 5.0;
        case 12:
            return v >= 5.3;
        case 13:
        case 14:
            return v >= 5.33;
        case 15:
            return v >= 5.461;
        default:
            return false;  // 9 and any other: never
    }
}

bool PaDeviceOptionSupported(int index, bool checkVersion,
                             const std::function<bool(int)>& configurationChecked, double version) {
    const auto& boxes = PaOptionBoxes();
    if (index < 0 || index >= static_cast<int>(boxes.size())) return false;
    const BitBoxDecl& box = boxes[static_cast<size_t>(index)];
    const double minimum = checkVersion ? box.minimumFirmware : 0;
    return BitBoxNeedHolds(box, configurationChecked) && version >= minimum;
}
