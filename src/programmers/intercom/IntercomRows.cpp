/*
 * Declares the intercom station's six option lists, each with its columns and rows, and returns
 * them by index through IntercomOptionList. Most rows also carry a wire: a query command with a
 * converter for the reply, and a set command with a converter for the value. The ...From
 * converters turn a reply into Value cell text and return an empty string when the reply fails its
 * check, so that row stays empty. The ...To converters turn cell text into the set parameter,
 * mostly through the shared vocabulary functions called with false, where the read side passes
 * true. The directory and zone captions are built once in function-local static arrays, so the
 * const char* pointers handed to the rows stay valid.
 */
#include "programmers/intercom/IntercomRows.h"

#include <array>
#include <string>

#include "programmers/framework/jobs/DeviceExchange.h"
#include "vocabulary/GeneralLists.h"
#include "vocabulary/LevelLists.h"
#include "vocabulary/RadioLists.h"

namespace {

// Replies into Value cells; "" leaves the cell empty. A reply that is silent
// or not a number leaves its row empty and the read goes on.
bool IcmIsDigit(const QString& v) { return v.size() == 1 && v[0].isDigit(); }
// The reply must be all digits, with no blanks before or after, because its trimmed length has to
// equal its full length.
bool IcmIsNumber(const QString& v) { return IsDigits(v) && v.trimmed().size() == v.size(); }
// A reply of "5" becomes "05", while "0" or a non-number leaves the cell empty.
QString IcmStationIdFrom(const QString& v) {
    return IcmIsNumber(v) && v.toInt() >= 1
               ? QStringLiteral("%1").arg(v.toInt(), 2, 10, QLatin1Char('0'))
               : QString();
}
QString IcmDefaultLevelFourFrom(const QString& v) {
    return IcmIsNumber(v) ? DefaultLevelFourText(v, true) : QString();
}
QString IcmLevelFourFrom(const QString& v) {
    return IcmIsNumber(v) ? LevelFourText(v, true) : QString();
}
QString IcmOneToFourFrom(const QString& v) {
    return IcmIsNumber(v) ? OneToFourText(v, true) : QString();
}
QString IcmOneToNineFrom(const QString& v) {
    return IcmIsNumber(v) ? OneToNineText(v, true) : QString();
}
QString IcmLevelFourAltFrom(const QString& v) {
    return IcmIsNumber(v) ? LevelFourAltText(v, true) : QString();
}
// No number check is done here; OffOnText gets the raw reply.
QString IcmOffOnFrom(const QString& v) { return OffOnText(v, true); }
// A reply of "7" becomes "007".
QString IcmThreeDigits(const QString& v) {
    return IcmIsNumber(v) ? QStringLiteral("%1").arg(v.toInt(), 3, 10, QLatin1Char('0'))
                          : QString();
}
QString IcmTrimmed(const QString& v) { return v.trimmed(); }
QString IcmDigitFrom(const QString& v) { return IcmIsDigit(v) ? v : QString(); }
// Only the first character after trimming counts: "0" gives "512", "1" gives "1200", and anything
// else gives empty.
QString IcmRxBaudFrom(const QString& v) {
    const QString first = v.trimmed().left(1);
    return first == "0" ? "512" : first == "1" ? "1200" : QString();
}
// Unlike the Rx form, the reply must be exactly one digit, and "2" is also accepted as "2400".
QString IcmTxBaudFrom(const QString& v) {
    if (!IcmIsDigit(v)) return QString();
    return v == "0" ? "512" : v == "1" ? "1200" : v == "2" ? "2400" : QString();
}
QString IcmDeviationFrom(const QString& v) {
    return IcmIsDigit(v) ? DeviationText(v, true) : QString();
}
QString IcmSquelchFrom(const QString& v) {
    return IcmIsDigit(v) ? SquelchText(v, true) : QString();
}
QString IcmPowerFrom(const QString& v) {
    return IcmIsDigit(v) ? LowMedHighText(v, true) : QString();
}
QString IcmBandwidthFrom(const QString& v) {
    return IcmIsDigit(v) ? IfBandwidthText(v, true) : QString();
}
QString IcmPlToneFrom(const QString& v) {
    return IcmIsDigit(v) ? PlToneSlotText(v, true) : QString();
}
// A reply of "85" shows "-85". A reply that is not a number shows "N/A" instead of an empty cell.
QString IcmRssiFrom(const QString& v) {
    return IcmIsNumber(v) ? QStringLiteral("-%1").arg(v.toInt()) : QStringLiteral("N/A");
}

// Values into set-command parameters.
QString IcmSame(const QString& v) { return v; }
// The text is left-padded with zeros to two characters, so a one-character result such as "5" is
// sent as "05".
QString IcmStationIdTo(const QString& v) {
    return TwoDigitOrNaText(v, false).rightJustified(2, QLatin1Char('0'));
}
QString IcmDefaultLevelFourTo(const QString& v) { return DefaultLevelFourText(v, false); }
QString IcmLevelFourTo(const QString& v) { return LevelFourText(v, false); }
QString IcmLevelFourAltTo(const QString& v) { return LevelFourAltText(v, false); }
QString IcmOffOnTo(const QString& v) { return OffOnText(v, false); }
// Only a value that PagerBaudText maps to "5" is sent as "0"; every other value is sent as "1".
QString IcmBaudTo(const QString& v) {
    return PagerBaudText(v, false) == QLatin1String("5") ? "0" : "1";
}
QString IcmDeviationTo(const QString& v) { return DeviationText(v, false); }
QString IcmPowerTo(const QString& v) { return LowMedHighText(v, false); }
QString IcmBandwidthTo(const QString& v) { return IfBandwidthText(v, false); }
QString IcmPlToneTo(const QString& v) { return PlToneSlotText(v, false); }

using E = EditorKind;
using V = Vocabulary;

// The station's general combos are 1250 wide.
RowDecl GeneralCombo(int n, const char* caption, V vocabulary, int defaultIndex) {
    return ComboRow(n, caption, vocabulary, defaultIndex, 1250);
}

// Station ID: its combo with the "Auto Increment" box beside it.
RowDecl StationIdRow() {
    // Row 1 defaults to index 0 of the TwoDigitOrNa vocabulary and adds the Auto Increment box
    // that the programmer's Station ID advance reads.
    RowDecl r = GeneralCombo(1, "Station ID", V::TwoDigitOrNa, 0);
    r.autoIncrementBox = true;
    return r;
}

// Rows of the two-way radio: checked only with 2-Way Radio.
RowDecl RadioRow(RowDecl r) {
    // Configuration box 2 gates whether these rows can be checked.
    r.check.configurationBoxes = {2};
    return r;
}

// The general list has eight rows, all with wires. The Security Key row takes three digits with a
// ClampTo299 rule, and its reply is zero padded to three.
const OptionListDecl kGeneral{
    "lvwGeneralOptions",
    {{"Description (Check to program)", 4.5, Cell::Description},
     {"Value", 3, Cell::Value},
     {"Auto Inc.", 1.5, Cell::AutoInc},
     {"Status", 1, Cell::Status}},
    {WithWire(StationIdRow(), {"?ISI", 2, IcmStationIdFrom, "PISI", IcmStationIdTo}),
     WithWire(GeneralCombo(2, "Speaker Volume", V::DefaultLevelFour, 0),
              {"?VT", 1, IcmDefaultLevelFourFrom, "PVT", IcmDefaultLevelFourTo}),
     WithWire(GeneralCombo(3, "Handset Volume", V::LevelFour, 1),
              {"?VH", 1, IcmLevelFourFrom, "PVH", IcmLevelFourTo}),
     WithWire(GeneralCombo(4, "Microphone Sensitivity", V::OneToFour, 1),
              {"?VI", 1, IcmOneToFourFrom, "PVI", IcmSame}),
     WithWire(GeneralCombo(5, "Microphone AGC Level", V::OneToNine, 1),
              {"?MM", 1, IcmOneToNineFrom, "PMM", IcmSame}),
     WithWire(GeneralCombo(6, "Outgoing PA Announcement Volume", V::LevelFourAlt, 1),
              {"?PAV", 1, IcmLevelFourAltFrom, "PPAV", IcmLevelFourAltTo}),
     WithWire(GeneralCombo(7, "Security Mode", V::OffOn, 0),
              {"?SM", 1, IcmOffOnFrom, "PSM", IcmOffOnTo}),
     WithWire(TextRow(8, "Security Key", 400, 3, KeyFilterKind::Digits, TextRule::ClampTo299),
              {"?SS", 3, IcmThreeDigits, "PSS", IcmSame})}};

// The eight capcode rows have no wire. The programmer writes them with WriteCapcode, and the
// reader asks "?C" plus the row number.
const OptionListDecl kCapcodes{
    "lvwCapcodesOptions",
    CapcodeColumns(3.5, 1.5, 1.5, 1.5, 1.25, 1),
    {CapcodeRow(1, "Capcode 1"), CapcodeRow(2, "Capcode 2"), CapcodeRow(3, "Capcode 3"),
     CapcodeRow(4, "Capcode 4"), CapcodeRow(5, "Capcode 5"), CapcodeRow(6, "Capcode 6"),
     CapcodeRow(7, "Capcode 7"), CapcodeRow(8, "Capcode 8")}};

// "Station n Name", n from 1 to 99; the captions live as long as the table.
const char* StationCaption(int n) {
    // The array is built on the first call only; n runs from 1 to 99 and maps to index n - 1, so
    // 12 gives "Station 12 Name".
    static const std::array<std::string, 99> captions = [] {
        std::array<std::string, 99> c;
        for (int i = 0; i < 99; ++i)
            c[static_cast<size_t>(i)] = "Station " + std::to_string(i + 1) + " Name";
        return c;
    }();
    return captions[static_cast<size_t>(n - 1)].c_str();
}

std::vector<RowDecl> DirectoryRows() {
    std::vector<RowDecl> rows;
    // "?ISN" + nn (16 characters, trimmed); "PISN" + nn + the name as typed.
    const RowWire wire{"?ISN", 16, IcmTrimmed, "PISN", IcmSame, 0, 0, 2, 0};
    // All 99 rows share one wire, so row n is queried and set with its own station number.
    for (int n = 1; n <= 99; ++n)
        rows.push_back(WithWire(TextRow(n, StationCaption(n), 1750, 0), wire));
    return rows;
}

const OptionListDecl kDirectory{"lvwStationsDirectoryOptions", ValueColumns(3.5, 5.5, 1),
                                DirectoryRows()};

// Row 1 "PA Announcement Zone All Capcode"; rows 2-10 "PA Announcement Zone
// n-1 Capcode " with the trailing blank.
const char* ZoneCaption(int n) {
    // Index 0 is the All zone and index i is zone i, so row 4 reads "PA Announcement Zone 3
    // Capcode ".
    static const std::array<std::string, 10> captions = [] {
        std::array<std::string, 10> c;
        c[0] = "PA Announcement Zone All Capcode";
        for (int i = 1; i < 10; ++i)
            c[static_cast<size_t>(i)] = "PA Announcement Zone " + std::to_string(i) + " Capcode ";
        return c;
    }();
    return captions[static_cast<size_t>(n - 1)].c_str();
}

// The zone box keeps its text for an empty row, so the capcode typed for one
// zone is offered for the next.
RowDecl ZoneRow(int n) {
    // The text is limited to seven digits and zero padded, matching the "0000000" the reader puts
    // in before each zone reply.
    RowDecl r = TextRow(n, ZoneCaption(n), 800, 7, KeyFilterKind::Digits, TextRule::ZeroPad);
    r.keepsText = true;
    // Written as "PPZC" + the zone (row - 1); read by the zone step.
    r.wire = {nullptr, 0, nullptr, "PPZC", IcmSame, 0, 0, 1, -1};
    return r;
}

std::vector<RowDecl> ZoneRows() {
    std::vector<RowDecl> rows;
    // This makes ten rows: the All zone plus zones 1 to 9.
    for (int n = 1; n <= 10; ++n) rows.push_back(ZoneRow(n));
    return rows;
}

// Three hidden columns (zone alert level, auto increment, increment) between
// the value and the status.
const OptionListDecl kZones{"lvwZoneCapcodesOptions",
                            {{"Description (Check to program)", 5, Cell::Description},
                             {"Value", 4, Cell::Value},
                             {"", 0, Cell::Code},
                             {"", 0, Cell::AutoInc},
                             {"", 0, Cell::IncBy},
                             {"Status", 1, Cell::Status}},
                            ZoneRows()};

// The FM rows have no wire. The programmer writes them as one block through FmRadioBlock, and the
// reader decodes that same block.
const OptionListDecl kFmRadio{
    "lvwFMRadioOptions",
    ValueColumns(4.9, 3.7, 1.4),
    {TextRow(1, "Frequency (MHz)", 600, 5, KeyFilterKind::Decimal, TextRule::FmFrequencyCut),
     ComboRow(2, "Audio Level", V::DefaultOneToFour, 0, 1200),
     ComboRow(3, "Squelch Level", V::Squelch, 0, 1000)}};

RowDecl WirelessCombo(int n, const char* caption, V vocabulary, int defaultIndex) {
    return ComboRow(n, caption, vocabulary, defaultIndex, 1250);
}

// Rows 6 to 10 are wrapped by TxTestRow and rows 12 and 13 by RadioRow. Rows 3 and 8 both use the
// RxBaud vocabulary but read their replies through different converters.
const OptionListDecl kWireless{
    "lvwWirelessSettingsOptions",
    ValueColumns(4.9, 3.7, 1.4),
    {WithWire(ChannelRow(1, "Rx Channel"), {"?FRS", 1, IcmDigitFrom, "PFRS", IcmSame}),
     WithWire(ChannelRow(2, "Rx Private Channel"), {"?FRX", 1, IcmDigitFrom, "PFRX", IcmSame}),
     WithWire(WirelessCombo(3, "Rx Baud Rate", V::RxBaud, 1),
              {"?FBR", 1, IcmRxBaudFrom, "PFBR", IcmBaudTo}),
     WithWire(WirelessCombo(4, "Rx Deviation", V::Deviation3To5, 2),
              {"?FX", 1, IcmDeviationFrom, "PFX", IcmDeviationTo}),
     WithWire(WirelessCombo(5, "Rx Squelch Level", V::Squelch, 0),
              {"?Q", 1, IcmSquelchFrom, "PQ", IcmSame}),
     WithWire(TxTestRow(ChannelRow(6, "Tx Channel")), {"?FTS", 1, IcmDigitFrom, "PFTS", IcmSame}),
     WithWire(TxTestRow(ChannelRow(7, "Tx Private Channel")),
              {"?FTX", 1, IcmDigitFrom, "PFTX", IcmSame}),
     WithWire(TxTestRow(WirelessCombo(8, "Tx Baud Rate", V::RxBaud, 1)),
              {"?FBT", 1, IcmTxBaudFrom, "PFBT", IcmBaudTo}),
     WithWire(TxTestRow(WirelessCombo(9, "Tx Deviation", V::Deviation3To5, 2)),
              {"?FD", 1, IcmDeviationFrom, "PFD", IcmDeviationTo}),
     WithWire(TxTestRow(WirelessCombo(10, "Tx Power", V::LowMedHigh, 7)),
              {"?FP", 1, IcmPowerFrom, "PFP", IcmPowerTo}),
     WithWire(WirelessCombo(11, "IF Bandwidth", V::IfBandwidth, 0),
              {"?FI", 1, IcmBandwidthFrom, "PFI", IcmBandwidthTo}),
     WithWire(RadioRow(ChannelRow(12, "Two-Way Radio Channel")),
              {"?FKS", 1, IcmDigitFrom, "PFKS", IcmSame}),
     WithWire(RadioRow(WirelessCombo(13, "Two-Way Radio PL Tone Level", V::PlToneSlot, 0)),
              {"?PLL", 1, IcmPlToneFrom, "PPLL", IcmPlToneTo}),
     [] {
         // RSSI is a display-only row that can never be checked. Its wire has a query but no set
         // command, and the programmer's wireless step skips row 14 anyway.
         RowDecl r{14, "RSSI (dBm)", E::Display, V::None, 0, 525, 5};
         r.check.never = true;
         r.wire = {"?FS1", 3, IcmRssiFrom};
         return r;
     }()}};

}  // namespace

// The list index selects general, capcodes, directory, zones, FM radio or wireless, in that order,
// from 0 to 5.
const OptionListDecl& IntercomOptionList(int list) {
    static const OptionListDecl* lists[] = {&kGeneral, &kCapcodes, &kDirectory,
                                            &kZones,   &kFmRadio,  &kWireless};
    return *lists[list];
}
