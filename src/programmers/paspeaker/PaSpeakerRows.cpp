/*
 * Declares the speaker's six option lists as static row tables. Each RowDecl gives its number,
 * caption, editor kind, vocabulary, default index and width. WithWire adds a query and a count (3
 * for the security key, 4 for the colour levels). It also adds a From helper that turns the reply
 * into Value text, where "" leaves the cell empty, and the set command with its To helper.
 * PaSpeakerOptionList returns the lists by position, and LedDisplayBlock maps the LED rows onto
 * one block.
 */
#include "programmers/paspeaker/PaSpeakerRows.h"

#include "programmers/framework/jobs/BlockLayout.h"
#include "programmers/framework/jobs/DeviceExchange.h"
#include "programmers/framework/jobs/IndicatorTest.h"
#include "programmers/framework/jobs/LedDisplayBlock.h"
#include "vocabulary/ClockDisplayLists.h"
#include "vocabulary/GeneralLists.h"
#include "vocabulary/LedDisplayLists.h"
#include "vocabulary/LevelLists.h"
#include "vocabulary/LightLists.h"
#include "vocabulary/RadioLists.h"

namespace {

// Replies into Value cells; "" leaves the cell empty.
bool IsDigit(const QString& v) { return v.size() == 1 && v[0].isDigit(); }
// IsDigits plus no surrounding blanks: " 12" fails because trimming shortens it.
bool IsNumber(const QString& v) { return IsDigits(v) && v.trimmed().size() == v.size(); }
QString LevelNineMidFrom(const QString& v) {
    return v.isEmpty() ? QString() : LevelNineMidText(v, true);
}
QString OffOnFrom(const QString& v) { return OffOnText(v, true); }
QString ThreeDigits(const QString& v) {
    // " 7" gives "007"; any non-empty text that toInt cannot read gives "000".
    return v.isEmpty() ? QString()
                       : QStringLiteral("%1").arg(v.trimmed().toInt(), 3, 10, QLatin1Char('0'));
}
QString ColourFrom(const QString& v) { return IsDigit(v) ? LightColorText(v, true) : QString(); }
QString IntensityFrom(const QString& v) {
    return v.isEmpty() ? QString() : LightIntensityText(v, true);
}
QString PatternFrom(const QString& v) { return v.isEmpty() ? QString() : LightModeText(v, true); }
// "3210" gives "R: 3, G: 2, B: 1, W: 0".
QString ColourLevelsFrom(const QString& v) {
    // Any reply other than exactly four digits with no blanks gives "". Each digit goes to
    // NumberedLabelText with its R, G, B or W label.
    if (!IsNumber(v) || v.size() != 4) return QString();
    QStringList parts;
    const char* labels[] = {"R", "G", "B", "W"};
    for (int i = 0; i < 4; ++i) parts << NumberedLabelText(QString(v[i]), labels[i], true);
    return parts.join(QStringLiteral(", "));
}
QString DigitFrom(const QString& v) { return IsDigit(v) ? v : QString(); }
QString RxBaudFrom(const QString& v) {
    // Only the first non-blank character counts, so "1x" still gives "1200". Unlike TxBaudFrom,
    // there is no "2400".
    const QString first = v.trimmed().left(1);
    return first == "0" ? "512" : first == "1" ? "1200" : QString();
}
QString TxBaudFrom(const QString& v) {
    if (!IsDigit(v)) return QString();
    return v == "0" ? "512" : v == "1" ? "1200" : v == "2" ? "2400" : QString();
}
QString DeviationFrom(const QString& v) { return IsDigit(v) ? DeviationText(v, true) : QString(); }
QString SquelchFrom(const QString& v) { return IsDigit(v) ? SquelchText(v, true) : QString(); }
QString PowerFrom(const QString& v) { return IsDigit(v) ? LowMedHighText(v, true) : QString(); }
QString BandwidthFrom(const QString& v) {
    return IsDigit(v) ? IfBandwidthText(v, true) : QString();
}
QString PlToneFrom(const QString& v) { return IsDigit(v) ? PlToneSlotText(v, true) : QString(); }
QString RssiFrom(const QString& v) {
    // "085" gives "-85"; anything not a plain number shows "N/A" rather than leaving the cell
    // empty.
    return IsNumber(v) ? QStringLiteral("-%1").arg(v.toInt()) : QStringLiteral("N/A");
}

// Values into set-command parameters.
QString Same(const QString& v) { return v; }
QString LevelNineMidTo(const QString& v) { return LevelNineMidText(v, false); }
QString OffOnTo(const QString& v) { return OffOnText(v, false); }
QString ColourTo(const QString& v) { return LightColorText(v, false); }
QString IntensityTo(const QString& v) { return LightIntensityText(v, false); }
QString PatternTo(const QString& v) { return LightModeText(v, false); }
QString ColourLevelsTo(const QString& v) { return ColourLevelDigits(v); }
QString BaudTo(const QString& v) {
    // Only "0" or "1" comes out, "0" when PagerBaudText maps the value to "5". Both baud rows use
    // this, so Tx's third rate from TxBaudFrom is sent as one of these two.
    return PagerBaudText(v, false) == QLatin1String("5") ? "0" : "1";
}
QString DeviationTo(const QString& v) { return DeviationText(v, false); }
QString PowerTo(const QString& v) { return LowMedHighText(v, false); }
QString BandwidthTo(const QString& v) { return IfBandwidthText(v, false); }
QString PlToneTo(const QString& v) { return PlToneSlotText(v, false); }

using E = EditorKind;
using V = Vocabulary;

// The speaker's combos are 1250 wide unless a row says otherwise.
RowDecl Combo(int n, const char* caption, V vocabulary, int defaultIndex, int width = 1250) {
    return ComboRow(n, caption, vocabulary, defaultIndex, width);
}

RowDecl WithButton(RowDecl r, const char* caption) {
    r.rowButton = caption;
    return r;
}

RowDecl Colour(int n, const char* caption) {
    // These make rows 4-7 of kVisual, the rows TestVisualIndicators sends a colour test for.
    RowDecl r{n, caption, E::ColourLevels, V::None, 3};
    r.rowButton = "Test Color";
    return r;
}

// Transmitter rows: shown with "&Test Tx", checked only with Room Monitor or
// Supervision.
RowDecl TxRow(RowDecl r) {
    r = TxTestRow(r);
    r.check.anyOf = {{5, 6}};
    return r;
}

// Rows of the two-way radio: checked only with 2-Way Radio.
RowDecl RadioRow(RowDecl r) {
    r.check.configurationBoxes = {4};
    return r;
}

RowDecl StoredOnLeave(RowDecl r) {
    // Used for rows 6 and 8 of the LED list, its two text rows.
    r.storesOnLeave = true;
    return r;
}

// Row 1 has no wire: the reader fills it from ReadDeviceDateTime, and ProgramPaSpeaker writes the
// clock. The security key is clamped by TextRule::ClampTo299 and read back as three digits.
const OptionListDecl kGeneral{
    "lvwGeneralOptions",
    ValueColumns(3.5, 5.5, 1),
    {RowDecl{1, "Date & Time", E::NotApplicable},
     WithWire(Combo(2, "Speaker Volume", V::LevelNineMid, 4),
              {"?VT", 1, LevelNineMidFrom, "PVT", LevelNineMidTo, 1}),
     WithWire(Combo(3, "Security Mode", V::OffOn, 0), {"?SM", 1, OffOnFrom, "PSM", OffOnTo}),
     WithWire(TextRow(4, "Security Key", 400, 3, KeyFilterKind::Digits, TextRule::ClampTo299),
              {"?SS", 3, ThreeDigits, "PSS", Same})}};

// The eight capcode rows have no wire; ReadCapcodesWithLevels and ProgramRun::WriteCapcode move
// them.
const OptionListDecl kCapcodes{
    "lvwCapcodesOptions",
    CapcodeColumns(3.5, 1.5, 1.5, 1.5, 1.25, 1),
    {CapcodeRow(1, "Capcode 1"), CapcodeRow(2, "Capcode 2"), CapcodeRow(3, "Capcode 3"),
     CapcodeRow(4, "Capcode 4"), CapcodeRow(5, "Capcode 5"), CapcodeRow(6, "Capcode 6"),
     CapcodeRow(7, "Capcode 7"), CapcodeRow(8, "Capcode 8")}};

// Rows 1-3 carry Test Settings and rows 4-7 Test Color, the split TestVisualIndicators uses. Each
// user colour has its own query and set pair with a count of 4.
const OptionListDecl kVisual{
    "lvwVisualIndicatorsOptions",
    ValueColumns(3.5, 5.5, 1),
    {WithButton(WithWire(Combo(1, "Assigned Color", V::LightColor, 0, 2250),
                         {"?LC", 1, ColourFrom, "PLC", ColourTo}),
                "Test Settings"),
     WithButton(WithWire(Combo(2, "Intensity", V::LightIntensity, 7),
                         {"?LB", 1, IntensityFrom, "PLB", IntensityTo}),
                "Test Settings"),
     WithButton(WithWire(Combo(3, "Pattern", V::LightModeWithoutOff, 0, 2000),
                         {"?STM", 1, PatternFrom, "PSTM", PatternTo}),
                "Test Settings"),
     WithWire(Colour(4, "User Defined Color 1"),
              {"?DLC6", 4, ColourLevelsFrom, "PDLC6", ColourLevelsTo}),
     WithWire(Colour(5, "User Defined Color 2"),
              {"?DLC7", 4, ColourLevelsFrom, "PDLC7", ColourLevelsTo}),
     WithWire(Colour(6, "User Defined Color 3"),
              {"?DLC8", 4, ColourLevelsFrom, "PDLC8", ColourLevelsTo}),
     WithWire(Colour(7, "User Defined Color 4"),
              {"?DLC9", 4, ColourLevelsFrom, "PDLC9", ColourLevelsTo})}};

// No row has a wire. Rows 1-7 and 9-13 travel in LedDisplayBlock, and row 8, the standby message,
// goes through "?DM" and "PDM".
const OptionListDecl kLed{
    "lvwLEDDisplayOptions",
    ValueColumns(3.5, 5.5, 1),
    {Combo(1, "Display Mode", V::LineLayout, 0, 2750), Combo(2, "Font", V::DisplayFont, 0, 2250),
     Combo(3, "Alignment", V::Alignment, 0), Combo(4, "Intensity", V::LevelNine, 0),
     Combo(5, "Scroll Speed", V::LevelNineAlt, 0),
     StoredOnLeave(
         TextRow(6, "Message Timeout (Seconds)", 800, 5, KeyFilterKind::Digits, TextRule::ZeroPad)),
     Combo(7, "Clock Time Format", V::ClockFormat, 0, 4250),
     StoredOnLeave(TextRow(8, "Standby Message", 4000, 0)), Combo(9, "Flash Mode", V::Switch, 0),
     Combo(10, "Pre-Scroll Delay (Seconds)", V::NoneToNine, 0),
     Combo(11, "Post-Scroll Delay (Seconds)", V::NoneToNineAlt, 0),
     Combo(12, "Row Location", V::PixelRow, 0), Combo(13, "On-Screen Time", V::DisplayTime, 0)}};

// No wire either: the three rows travel in FmRadioBlock, read and written only when configuration
// box 3 is set.
const OptionListDecl kFmRadio{
    "lvwFMRadioOptions",
    ValueColumns(4.9, 3.7, 1.4),
    {TextRow(1, "Frequency (MHz)", 600, 5, KeyFilterKind::Decimal, TextRule::FmFrequency),
     Combo(2, "Audio Level", V::DefaultOneToFour, 0, 1200),
     Combo(3, "Squelch Level", V::Squelch, 0, 1000)}};

// Rows 1, 5 and 10 are the channel rows named by the Program checks and by ProgramPaSpeaker's
// channel-table test. Rows 5-8 are transmitter rows and rows 10-11 two-way radio rows. Rx and Tx
// baud share the RxBaud vocabulary but read through different From helpers.
const OptionListDecl kWireless{
    "lvwWirelessSettingsOptions",
    ValueColumns(4.9, 3.7, 1.4),
    {WithWire(ChannelRow(1, "Rx Channel"), {"?FRS", 1, DigitFrom, "PFRS", Same}),
     WithWire(Combo(2, "Rx Baud Rate", V::RxBaud, 1), {"?FBR", 1, RxBaudFrom, "PFBR", BaudTo}),
     WithWire(Combo(3, "Rx Deviation", V::Deviation3To5, 2),
              {"?FX", 1, DeviationFrom, "PFX", DeviationTo}),
     WithWire(Combo(4, "Rx Squelch Level", V::Squelch, 0), {"?Q", 1, SquelchFrom, "PQ", Same}),
     WithWire(TxRow(ChannelRow(5, "Tx Channel")), {"?FTS", 1, DigitFrom, "PFTS", Same}),
     WithWire(TxRow(Combo(6, "Tx Baud Rate", V::RxBaud, 1)),
              {"?FBT", 1, TxBaudFrom, "PFBT", BaudTo}),
     WithWire(TxRow(Combo(7, "Tx Deviation", V::Deviation3To5, 2)),
              {"?FD", 1, DeviationFrom, "PFD", DeviationTo}),
     WithWire(TxRow(Combo(8, "Tx Power", V::LowMedHigh, 7)), {"?FP", 1, PowerFrom, "PFP", PowerTo}),
     WithWire(Combo(9, "IF Bandwidth", V::IfBandwidth, 0),
              {"?FI", 1, BandwidthFrom, "PFI", BandwidthTo}),
     WithWire(RadioRow(ChannelRow(10, "Two-Way Radio Channel")),
              {"?FKS", 1, DigitFrom, "PFKS", Same}),
     WithWire(RadioRow(Combo(11, "Two-Way Radio PL Tone Level", V::PlToneSlot, 0)),
              {"?PLL", 1, PlToneFrom, "PPLL", PlToneTo}),
     [] {
         // RSSI is display-only: it is marked never checkable, and its wire has a query and From
         // helper but no set command. ProgramPaSpeaker also skips row 12.
         RowDecl r{12, "RSSI (dBm)", E::Display, V::None, 0, 525, 5};
         r.check.never = true;
         r.wire = {"?FS1", 3, RssiFrom};
         return r;
     }()}};

}  // namespace

const OptionListDecl& PaSpeakerOptionList(int list) {
    // The list argument must be 0-5; the order is the one Layout's editor entries follow.
    static const OptionListDecl* lists[] = {&kGeneral, &kCapcodes, &kVisual,
                                            &kLed,     &kFmRadio,  &kWireless};
    return *lists[list];
}

const BlockLayout& LedDisplayBlock() {
    // Built once. Each field names the LED row that holds it, covering every row but 8.
    static const BlockLayout block = LedDisplayLayout({.onScreenTime = 13,
                                                       .displayMode = 1,
                                                       .intensity = 4,
                                                       .flashMode = 9,
                                                       .font = 2,
                                                       .alignment = 3,
                                                       .rowLocation = 12,
                                                       .scrollSpeed = 5,
                                                       .preScroll = 10,
                                                       .postScroll = 11,
                                                       .clockFormat = 7,
                                                       .messageTimeout = 6},
                                                      40);
    return block;
}
