#include "programmers/paspeaker/PaSpeakerRows.h"

namespace {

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
    r.storesOnLeave = true;
    return r;
}

const OptionListDecl kGeneral{
    "lvwGeneralOptions",
    ValueColumns(3.5, 5.5, 1),
    {RowDecl{1, "Date & Time", E::NotApplicable}, Combo(2, "Speaker Volume", V::LevelNineMid, 4),
     Combo(3, "Security Mode", V::OffOn, 0),
     TextRow(4, "Security Key", 400, 3, KeyFilterKind::Digits, TextRule::ClampTo299)}};

const OptionListDecl kCapcodes{
    "lvwCapcodesOptions",
    CapcodeColumns(3.5, 1.5, 1.5, 1.5, 1.25, 1),
    {CapcodeRow(1, "Capcode 1"), CapcodeRow(2, "Capcode 2"), CapcodeRow(3, "Capcode 3"),
     CapcodeRow(4, "Capcode 4"), CapcodeRow(5, "Capcode 5"), CapcodeRow(6, "Capcode 6"),
     CapcodeRow(7, "Capcode 7"), CapcodeRow(8, "Capcode 8")}};

const OptionListDecl kVisual{
    "lvwVisualIndicatorsOptions",
    ValueColumns(3.5, 5.5, 1),
    {WithButton(Combo(1, "Assigned Color", V::LightColor, 0, 2250), "Test Settings"),
     WithButton(Combo(2, "Intensity", V::LightIntensity, 7, 1250), "Test Settings"),
     WithButton(Combo(3, "Pattern", V::LightModeWithoutOff, 0, 2000), "Test Settings"),
     Colour(4, "User Defined Color 1"), Colour(5, "User Defined Color 2"),
     Colour(6, "User Defined Color 3"), Colour(7, "User Defined Color 4")}};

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

const OptionListDecl kFmRadio{
    "lvwFMRadioOptions",
    ValueColumns(4.9, 3.7, 1.4),
    {TextRow(1, "Frequency (MHz)", 600, 5, KeyFilterKind::Decimal, TextRule::FmFrequency),
     Combo(2, "Audio Level", V::DefaultOneToFour, 0, 1200),
     Combo(3, "Squelch Level", V::Squelch, 0, 1000)}};

const OptionListDecl kWireless{
    "lvwWirelessSettingsOptions",
    ValueColumns(4.9, 3.7, 1.4),
    {ChannelRow(1, "Rx Channel"), Combo(2, "Rx Baud Rate", V::RxBaud, 1),
     Combo(3, "Rx Deviation", V::Deviation3To5, 2), Combo(4, "Rx Squelch Level", V::Squelch, 0),
     TxRow(ChannelRow(5, "Tx Channel")), TxRow(Combo(6, "Tx Baud Rate", V::RxBaud, 1)),
     TxRow(Combo(7, "Tx Deviation", V::Deviation3To5, 2)),
     TxRow(Combo(8, "Tx Power", V::LowMedHigh, 7)), Combo(9, "IF Bandwidth", V::IfBandwidth, 0),
     RadioRow(ChannelRow(10, "Two-Way Radio Channel")),
     RadioRow(Combo(11, "Two-Way Radio PL Tone Level", V::PlToneSlot, 0)), [] {
         RowDecl r{12, "RSSI (dBm)", E::Display, V::None, 0, 525, 5};
         r.check.never = true;
         return r;
     }()}};

}  // namespace

const OptionListDecl& PaSpeakerOptionList(int list) {
    static const OptionListDecl* lists[] = {&kGeneral, &kCapcodes, &kVisual,
                                            &kLed,     &kFmRadio,  &kWireless};
    return *lists[list];
}
