/*
 * Declares the PA controller's four option lists and answers which firmware features a model and
 * version have. Each list is a static OptionListDecl of rows with their editor, vocabulary and
 * check rules. Rows wrapped by WithWire also carry two sides: a read command with a converter from
 * the reply into the Value cell, and a write command with a converter from the cell into the
 * parameter. PaOptionList hands the lists out by PaList position. The reader and the programming
 * run consult PaFeatureSupported through PaFeatureOfDetected, which uses the model and version of
 * the device identified last.
 */
#include "programmers/pacontroller/PaControllerRows.h"

#include "core/FrequencyRoutines.h"
#include "core/TextRoutines.h"
#include "data/ChannelTable.h"
#include "programmers/framework/jobs/DeviceExchange.h"
#include "programmers/pacontroller/PaControllerTables.h"
#include "serial/ConnectedDevice.h"
#include "vocabulary/GeneralLists.h"
#include "vocabulary/LevelLists.h"
#include "vocabulary/RadioLists.h"

namespace {

// Replies into Value cells ("" leaves the cell empty).
QString AsNumber(const QString& v) { return IsDigits(v) ? v : QString(); }
// The From converters call the shared vocabulary helpers with true and the To converters call the
// same helpers with false, so one helper serves both directions of a row.
QString OffOnFrom(const QString& v) { return OffOnText(v, true); }
QString ThreeDigits(const QString& v) { return ZeroFilled(v, 3); }
QString RepeaterFrom(const QString& v) {
    // Only the first two characters count; if they are not digits, the cell stays empty.
    return IsDigits(v.left(2)) ? NoneTo99Text(v.left(2), true) : QString();
}
QString NoiseFrom(const QString& v) {
    // The emptiness test guards the v[0] index, and only the first character is converted.
    return !v.isEmpty() && v[0].isDigit() ? OffLowMedHighText(v.left(1), true) : QString();
}
QString ModeFrom(const QString& v) { return v.isEmpty() ? QString() : ZeroToNineText(v, true); }
QString RxBaudFrom(const QString& v) {
    // Only the trimmed first character counts: "0" gives 512 and "1" gives 1200, so " 1" yields
    // "1200"; anything else leaves the cell empty.
    const QString first = v.trimmed().left(1);
    return first == "0" ? "512" : first == "1" ? "1200" : QString();
}
QString TxBaudFrom(const QString& v) {
    // Unlike the receive rate, this takes the last character untrimmed and also knows "2" as 2400,
    // so "12" gives "2400" while a trailing space gives an empty cell.
    const QString last = v.right(1);
    return last == "0" ? "512" : last == "1" ? "1200" : last == "2" ? "2400" : QString();
}
QString DeviationFrom(const QString& v) { return IsDigits(v) ? DeviationText(v, true) : QString(); }
QString SquelchFrom(const QString& v) { return v.isEmpty() ? QString() : SquelchText(v, true); }
QString PowerFrom(const QString& v) { return IsDigits(v) ? LowMedHighText(v, true) : QString(); }
QString BandwidthFrom(const QString& v) {
    return IsDigits(v) ? IfBandwidthText(v, true) : QString();
}
QString PlToneFrom(const QString& v) { return IsDigits(v) ? PlToneSlotText(v, true) : QString(); }
QString RssiFrom(const QString& v) {
    // A numeric reply is shown negated, so "87" shows as "-87"; any other reply shows "N/A"
    // instead of an empty cell.
    return IsDigits(v) ? QStringLiteral("-%1").arg(v.trimmed().toInt()) : QStringLiteral("N/A");
}
// The lowest channel whose frequency equals a seven-digit reply.
QString ChannelOfFrequency(const QString& v) {
    // Frequencies compare exactly as doubles, channels whose table text does not parse are
    // skipped, and when nothing matches the cell stays empty.
    if (!IsDigits(v)) return QString();
    const double wanted = DottedFrequency(v).toDouble();
    for (int n = 1; n <= kChannelCount; ++n) {
        bool ok = false;
        const double f = ChannelFrequency(n).toDouble(&ok);
        if (ok && f == wanted) return QString::number(n);
    }
    return QString();
}

// Value cells into parameters (a null result: no write, the row fails).
QString Same(const QString& v) { return v; }
QString OffOnTo(const QString& v) { return OffOnText(v, false); }
QString RepeaterTo(const QString& v) { return NoneTo99Text(v, false); }
QString NoiseTo(const QString& v) { return OffLowMedHighText(v, false); }
QString BaudTo(const QString& v) {
    // Any vocabulary result other than "5", a null one included, writes "1", so this converter
    // never yields null and never fails a row on its own.
    return PagerBaudText(v, false) == QLatin1String("5") ? "0" : "1";
}
QString DeviationTo(const QString& v) { return DeviationText(v, false); }
QString PowerTo(const QString& v) { return LowMedHighText(v, false); }
QString BandwidthTo(const QString& v) { return IfBandwidthText(v, false); }
QString PlToneTo(const QString& v) { return PlToneSlotText(v, false); }
QString ChannelFrequencyTo(const QString& v) { return ChannelWireFrequency(v); }

using E = EditorKind;
using V = Vocabulary;

// clang-format off
const OptionListDecl kGeneral{
    "lvwGeneralOptions",
    ValueColumns(3.5, 5.5, 1),
    {RowDecl{1, "Date & Time", E::NotApplicable},
     WithWire(ComboRow(2, "Security Mode", V::OffOn, 0), {"?SM", 1, OffOnFrom, "PSM", OffOnTo}),
     WithWire(RowDecl{3, "Security Key", E::Text, V::None, 0, 400, 3, KeyFilterKind::Digits,
                   TextRule::ClampTo299},
           {"?SS", 3, ThreeDigits, "PSS", Same}),
     WithWire(ComboRow(4, "Intercom Repeater ID", V::NoneTo99, 0),
           {"?RI", 2, RepeaterFrom, "PRI", RepeaterTo}),
     WithWire(ComboRow(5, "Ambient Noise Level", V::OffLowMedHigh, 5),
           {"?AN", 5, NoiseFrom, "PAN", NoiseTo}),
     WithWire(ComboRow(6, "Operation Mode", V::ZeroToNine, 0), {"?M", 1, ModeFrom, "PM", Same})}};
// clang-format on

const OptionListDecl kCapcodes{
    "lvwCapcodesOptions",
    CapcodeColumns(3.5, 1.5, 1.5, 1.5, 1.25, 1),
    {CapcodeRow(1, "Capcode 1"), CapcodeRow(2, "Capcode 2"), CapcodeRow(3, "Capcode 3"),
     CapcodeRow(4, "Capcode 4"), CapcodeRow(5, "Capcode 5"), CapcodeRow(6, "Capcode 6"),
     CapcodeRow(7, "Capcode 7"), CapcodeRow(8, "Capcode 8"),
     CapcodeRow(9, "Paired Intercom Station Capcode (S/N Last 6 Digits)", false, {{5}, 4}),
     CapcodeRow(10, "Notified Device Capcode", false, {{5}, 7})}};

// The FM rows have no WithWire entry; the programming run writes them and the reader reads them as
// one block.
const OptionListDecl kFmRadio{"lvwFMRadioOptions",
                              ValueColumns(3.5, 5.5, 1),
                              {RowDecl{1, "Frequency (MHz)", E::Text, V::None, 0, 600, 5,
                                       KeyFilterKind::Decimal, TextRule::FmFrequency},
                               ComboRow(2, "Audio Level", V::DefaultOneToFour, 0, 1200, {{}, 12}),
                               ComboRow(3, "Squelch Level", V::Squelch, 0, 1000, {{}, 12})}};

// clang-format off
const OptionListDecl kWireless{
    "lvwWirelessSettingsOptions",
    ValueColumns(4.9, 3.7, 1.4),
    {WithWire(ChannelRow(1, "Rx Channel"), {"?FRS", 1, AsNumber, "PFRS", Same}),
     WithWire(ChannelRow(2, "Rx Private (Sec.) Channel"), {"?FRX", 1, AsNumber, "PFRX", Same}),
     WithWire(ComboRow(3, "Rx Baud Rate", V::RxBaud, 1, 1250), {"?FBR", 1, RxBaudFrom, "PFBR", BaudTo}),
     WithWire(ComboRow(4, "Rx Deviation", V::Deviation3To5, 2, 1250),
           {"?FX", 1, DeviationFrom, "PFX", DeviationTo}),
     WithWire(ComboRow(5, "Rx Squelch Level", V::Squelch, 0, 1250), {"?Q", 1, SquelchFrom, "PQ", Same}),
     WithWire(TxTestRow(ChannelRow(6, "Tx Channel", {{5}})), {"?FTS", 1, AsNumber, "PFTS", Same}),
     WithWire(TxTestRow(ChannelRow(7, "Tx Private (Sec.) Channel", {{5}, 1})),
           {"?FTX", 1, AsNumber, "PFTX", Same}),
     WithWire(TxTestRow(ChannelRow(8, "Tx Notified Device Channel", {{5}, 7})),
           {"?SVF", 7, ChannelOfFrequency, "PSVF", ChannelFrequencyTo, 7}),
     WithWire(TxTestRow(ComboRow(9, "Tx Baud Rate", V::RxBaud, 1, 1250, {{5}})),
           {"?FBT", 1, TxBaudFrom, "PFBT", BaudTo}),
     WithWire(TxTestRow(ComboRow(10, "Tx Deviation", V::Deviation3To5, 2, 1250, {{5}})),
           {"?FD", 1, DeviationFrom, "PFD", DeviationTo}),
     WithWire(TxTestRow(ComboRow(11, "Tx Power", V::LowMedHigh, 7, 1250, {{5}})),
           {"?FP", 1, PowerFrom, "PFP", PowerTo}),
     WithWire(ComboRow(12, "IF Bandwidth", V::IfBandwidth, 0, 1250),
           {"?FI", 1, BandwidthFrom, "PFI", BandwidthTo}),
     WithWire(ChannelRow(13, "Two-Way Radio Channel", {{6}}), {"?FKS", 1, AsNumber, "PFKS", Same}),
     WithWire(ComboRow(14, "Two-Way Radio PL Tone Level", V::PlToneSlot, 0, 1250, {{6}, 14}),
           {"?PLL", 1, PlToneFrom, "PPLL", PlToneTo}),
     [] {
         // The button row has no wire of its own; the programming run either marks it "N/P" or, on
         // the older firmware, writes the secondary list in its place.
         RowDecl r{15, "Secondary Rx Frequencies", E::Button};
         r.check = {{8}, 3};
         return r;
     }(),
     [] {
         // This row is display-only: check.never is set and the wire has only a read side, so the
         // reader fills it while the programming run just marks it "N/P".
         RowDecl r{16, "RSSI (dBm)", E::Display, V::None, 0, 525, 5};
         r.check.never = true;
         r.wire = {"?FS1", 3, RssiFrom};
         return r;
     }()}};
// clang-format on

}  // namespace

const OptionListDecl& PaOptionList(int list) {
    // The array is indexed without a bounds test, so list must be a PaList value from 0 to 3, and
    // the array order must match PaList.
    static const OptionListDecl* lists[] = {&kGeneral, &kCapcodes, &kFmRadio, &kWireless};
    return *lists[list];
}

bool PaFeatureOfDetected(int feature) {
    return PaFeatureSupported(feature, gDetectedModel, gDetectedVersion);
}

bool PaFeatureSupported(int feature, const QString& model, double v) {
    switch (feature) {
        // For example, 4.9 passes, 5.2 fails and 5.33 passes again: the feature is absent only
        // from 5.0 up to just below 5.33.
        case 1:
            // Compared in single precision on both sides.
            return v < 5.0 || static_cast<float>(v) >= 5.33f;
        case 2:
            return v < 4.0;
        case 3:
            // A known model is needed: LQT3355 from 3.18 and LQT3385 from 4.00, both below 5.33.
            // So 4.0 passes for both models, while model "N/A" always fails.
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

// Forwards to the framework check with this device's Operation Preferences table, so box needs and
// minimum versions come from PaOptionBoxes.
bool PaDeviceOptionSupported(int index, bool checkVersion,
                             const std::function<bool(int)>& configurationChecked, double version) {
    return DeviceOptionSupported(PaOptionBoxes(), index, checkVersion, configurationChecked,
                                 version);
}

bool IsPaChannelRow(int row) {
    // These are exactly the rows declared with ChannelRow in the wireless list; keep both in step
    // when rows move.
    return row == 1 || row == 2 || row == 6 || row == 7 || row == 8 || row == 13;
}
