/*
 * Declares the light family's tables: the four option lists (general, capcodes, visual, wireless)
 * with each row's editor, vocabulary and read and write words; the twelve configuration and
 * sixteen option boxes; the visual row positions for a lens count; and the beacon identity that
 * the corridor light copies. Lists are built once per lens count and cached. Captions built at run
 * time are kept alive for them.
 */
#include "programmers/lights/LightTables.h"

#include <array>
#include <deque>
#include <map>

#include "programmers/framework/jobs/RowConverters.h"

namespace {

using E = EditorKind;
using V = Vocabulary;

// Sets the caption of the button shown under the editor for this row.
RowDecl WithButton(RowDecl r, const char* caption) {
    r.rowButton = caption;
    return r;
}

// A user colour row edits its value with the colour level combos and always shows Test Color.
RowDecl UserColour(int n, const char* caption) {
    RowDecl r{n, caption, E::ColourLevels, V::None, 3};
    r.rowButton = "Test Color";
    return r;
}

// Transmitter rows: shown with "&Test Tx", checked only with Supervision.
RowDecl TxRow(RowDecl r) {
    // Box 0 is the Supervision box, the only shown configuration box.
    r = TxTestRow(r);
    r.check.configurationBoxes = {0};
    return r;
}

RowDecl Wide(RowDecl r, int width) {
    r.widthTwips = width;
    return r;
}

// Captions outlive the tables: the row declarations keep char pointers.
const char* Kept(const QByteArray& text) {
    // A deque keeps each element in place on push_back, so earlier pointers stay valid. Every call
    // adds a copy, even for a caption kept before.
    static std::deque<QByteArray> kept;
    kept.push_back(text);
    return kept.back().constData();
}

OptionListDecl General() {
    // Security Mode reads one character of ?SM as Off/On; Security Key reads three characters of
    // ?SS.
    return {
        "lvwGeneralOptions",
        ValueColumns(3.5, 5.5, 1),
        {WithWire(ComboRow(1, "Security Mode", V::OffOn, 0),
                  {"?SM", 1, wire::OffOnFrom, "PSM", wire::OffOnTo}),
         WithWire(TextRow(2, "Security Key", 400, 3, KeyFilterKind::Digits, TextRule::ClampTo299),
                  {"?SS", 3, wire::ThreeDigitsFrom, "PSS", wire::Same})}};
}

OptionListDecl Capcodes() {
    // Eight capcode rows, Capcode 1 to Capcode 8, without the alert level column; their captions
    // are built here, so Kept holds them.
    OptionListDecl list{
        "lvwCapcodesOptions", CapcodeColumnsWithoutAlertLevel(3.5, 1.5, 3, 1.25, 1), {}};
    for (int n = 1; n <= 8; ++n)
        list.rows.push_back(CapcodeRow(n, Kept("Capcode " + QByteArray::number(n)), false));
    return list;
}

OptionListDecl Visual(int lenses) {
    OptionListDecl list{"lvwVisualIndicatorsOptions", ValueColumns(3.5, 5.5, 1), {}};
    // The beacon reads its colour with "?LC1" and writes it with "PLC";
    // the corridor light addresses each lens in both.
    for (int lens = 1; lens <= lenses; ++lens) {
        // E.g. lens 2 of four is captioned Assigned Color - Lens 2, reads ?LC2 and writes PLC2;
        // the single beacon lens reads ?LC1 but writes PLC.
        const QByteArray n = QByteArray::number(lens);
        const char* caption = lenses == 1 ? "Assigned Color" : Kept("Assigned Color - Lens " + n);
        list.rows.push_back(
            WithWire(WithButton(ComboRow(lens, caption, V::LightColor, 0, 2250), "Test Settings"),
                     {Kept("?LC" + n), 1, wire::ColourFrom, lenses == 1 ? "PLC" : Kept("PLC" + n),
                      wire::ColourTo}));
    }
    // The remaining rows take their numbers from VisualRowsFor and follow the lens rows in this
    // order: intensity, pattern, timeout, buzzer, then the four user colours.
    const LightVisualRows r = VisualRowsFor(lenses);
    list.rows.push_back(WithWire(
        WithButton(ComboRow(r.intensity, "Intensity", V::LightIntensity, 7, 1250), "Test Settings"),
        {"?LB", 1, wire::IntensityFrom, "PLB", wire::IntensityTo}));
    // ProgramCommand drops this row from the checks when the firmware cannot write patterns.
    list.rows.push_back(
        WithWire(WithButton(ComboRow(r.pattern, "Pattern", V::LightModeWithoutOff, 0, 2000),
                            "Test Settings"),
                 {"?LM", 1, wire::PatternFrom, "PLM", wire::PatternTo}));
    RowDecl timeout =
        TextRow(r.timeout, "Timeout (Seconds)", 600, 5, KeyFilterKind::Digits, TextRule::ZeroPad);
    // The timeout has no test, so its row button stays disabled; it reads five characters of ?LT.
    timeout.rowButtonDisabled = true;
    timeout.keepsText = true;
    list.rows.push_back(WithWire(timeout, {"?LT", 5, wire::FiveDigitsFrom, "PLT", wire::Same}));
    list.rows.push_back(WithWire(
        WithButton(ComboRow(r.buzzer, "Buzzer Mode", V::BeepMode, 0, 1750), "Test Settings"),
        {"?LS", 1, wire::BeepFrom, "PLS", wire::BeepTo}));
    // User colour n is slot n + 5.
    for (int i = 0; i < 4; ++i) {
        // E.g. user colour 4 (i = 3) uses slot 9: ?DLC9 to read four characters, PDLC9 to write.
        const QByteArray slot = QByteArray::number(i + 6);
        list.rows.push_back(
            WithWire(UserColour(r.firstUserColour + i,
                                Kept("User Defined Color " + QByteArray::number(i + 1))),
                     {Kept("?DLC" + slot), 4, wire::ColourLevelsFrom, Kept("PDLC" + slot),
                      wire::ColourLevelsTo}));
    }
    // The timeout box keeps its text whatever row the editor shows.
    for (RowDecl& row : list.rows) row.keepsText = true;
    return list;
}

OptionListDecl Wireless() {
    // RSSI is a display row that can never be checked, read from three characters of ?FS1, with no
    // write word; ProgramLight also skips row 9 and marks it N/P.
    RowDecl rssi{9, "RSSI (dBm)", E::Display, V::None, 0, 525, 5};
    rssi.check.never = true;
    rssi.wire = {"?FS1", 3, wire::RssiFrom};
    // Rows 1 and 4 tie their wire words to kLightChannelWords. Without that feature, ReadLight
    // presets them to channels 1 and 2, and ProgramLight writes their frequency with PFR1 or PFT1
    // instead. Rows 4 to 7 are transmitter rows.
    return {"lvwWirelessSettingsOptions",
            ValueColumns(4.9, 3.7, 1.4),
            {WithWire(Wide(ChannelRow(1, "Rx Channel"), 1750),
                      {"?FRS", 1, wire::DigitFrom, "PFRS", wire::Same, kLightChannelWords}),
             WithWire(ComboRow(2, "Rx Baud Rate", V::RxBaud, 1),
                      {"?FBR", 1, wire::RxBaudFrom, "PFBR", wire::BaudTo}),
             WithWire(ComboRow(3, "Rx Deviation", V::Deviation3To5, 2),
                      {"?FX", 1, wire::DeviationFrom, "PFX", wire::DeviationTo}),
             WithWire(TxRow(Wide(ChannelRow(4, "Tx Channel"), 1750)),
                      {"?FTS", 1, wire::DigitFrom, "PFTS", wire::Same, kLightChannelWords}),
             WithWire(TxRow(ComboRow(5, "Tx Baud Rate", V::RxBaud, 1)),
                      {"?FBT", 1, wire::TxBaudFrom, "PFBT", wire::BaudTo}),
             WithWire(TxRow(ComboRow(6, "Tx Deviation", V::Deviation3To5, 2)),
                      {"?FD", 1, wire::DeviationFrom, "PFD", wire::DeviationTo}),
             WithWire(TxRow(ComboRow(7, "Tx Power", V::LowMedHigh, 7)),
                      {"?FP", 1, wire::PowerFrom, "PFP", wire::PowerTo}),
             WithWire(ComboRow(8, "IF Bandwidth", V::IfBandwidth, 0),
                      {"?FI", 1, wire::BandwidthFrom, "PFI", wire::BandwidthTo}),
             rssi}};
}

// The wireless value combos without a width of their own are 1250 wide,
// clear of Apply.
OptionListDecl NarrowCombos(OptionListDecl list) {
    // E.g. Rx Baud Rate, declared without a width, becomes 1250 wide, while the channel rows keep
    // the 1750 set by Wide.
    for (RowDecl& r : list.rows)
        if (r.editor == E::Combo && r.widthTwips == 0) r.widthTwips = 1250;
    return list;
}

// Holds the four lists of one lens count as a single map value.
struct LightLists {
    std::array<OptionListDecl, 4> lists;
};

}  // namespace

LightVisualRows VisualRowsFor(int lenses) {
    // For any lens count the visual list has lenses + 8 rows: the lens rows, four fixed rows and
    // four user colours, so four lenses give twelve.
    return {lenses + 1, lenses + 2, lenses + 3, lenses + 4, lenses + 5, lenses + 8};
}

const OptionListDecl& LightOptionList(int list, int lenses) {
    // Built on the first request for a lens count. std::map keeps its nodes in place, so
    // references already handed out stay valid as other counts are added. list must be a kLight
    // index from 0 to 3.
    static std::map<int, LightLists> made;
    auto it = made.find(lenses);
    if (it == made.end())
        it = made.emplace(lenses, LightLists{{General(), Capcodes(), Visual(lenses),
                                              NarrowCombos(Wireless())}})
                 .first;
    return it->second.lists[static_cast<size_t>(list)];
}

const std::vector<BitBoxDecl>& LightConfigurationBoxes() {
    // Boxes 1-11 are never shown; they keep the bits a read gives them.
    static const std::vector<BitBoxDecl> boxes = [] {
        // Twelve boxes, matching the twelve of ProgramLight's configuration step; only box 0,
        // Supervision, is shown.
        std::vector<BitBoxDecl> b{{0, "01 - Supervision", {}, 0, 0, 0}};
        for (int i = 1; i < 12; ++i) {
            BitBoxDecl box{i, i == 6 ? "NA" : "N/A", {}, 0, 0, i};
            box.shown = false;
            b.push_back(box);
        }
        return b;
    }();
    return boxes;
}

const std::vector<BitBoxDecl>& LightOptionBoxes() {
    static const std::vector<BitBoxDecl> boxes = [] {
        std::vector<BitBoxDecl> b;
        // All sixteen are N/A; LoadDeviceControls hides the whole options frame anyway.
        for (int i = 0; i < 16; ++i) {
            BitBoxDecl box{i, "N/A", {}, 0, 0, i};
            box.shown = i < 15;  // box 15 is hidden
            b.push_back(box);
        }
        return b;
    }();
    return boxes;
}

const ProgrammerIdentity& BeaconIdentity() {
    // Built once on the first call. The corridor identity copies it and overrides some fields, so
    // the rest, such as the command buttons and the Enter combos, is shared by both lights.
    static const ProgrammerIdentity identity = [] {
        ProgrammerIdentity id{
            "KX_GEN_LQT3435Programmer",
            "LQT3435 Beacon Light",
            106900,
            8600,
            15050,
            11150,
            {{"LQT3435", 1.00}},
            {{"&Close    ", "cmdClose", "Close", "Close"},
             {"&Read    ", "cmdRead", "Read ", "Download"},
             {"&Program", "cmdProgram", "Program ", "Update"},
             {"A&lerts    ", "cmdCustomAlerts", "Custom Audio Alerts Programmer", "Audio"},
             {"&Schedule", "cmdToneSchedule", "Tone && Bell Schedules", "Search"},
             {"&Help   ", "cmdHelp", "Help and Instructions ", "Help"}},
            {},
            nullptr};
        // The service view: reset "?XR"; the alignment needs no feature and
        // takes values of 10 and more from 1.024; "?FO" is answered within 20
        // ticks, also after "PFO", and a silent second answer ends the
        // alignment without a message; "&Test Tx" needs the Tx Baud Rate row.
        id.service.resetWord = "?XR";
        id.service.alignmentFeature = 0;
        id.service.wideAlignmentMinimum = 1.024;
        id.service.alignmentQuery = "?FO";
        id.service.alignmentQueryTicks = 20;
        id.service.alignmentRequeryTicks = 20;
        id.service.requerySilenceMessage = false;
        id.service.stepTicks = 40;
        id.service.txTestNeedsBaud = true;
        id.status = {10500, 210, 105, 5100, 5300, 3000, 5350};
        id.commandButtons = {{"cmdClose", true},
                             {"cmdRead", true},
                             {"cmdProgram", true},
                             {"cmdReset", false},
                             {"cmdSupervisionTest", false},
                             {"cmdTx1Test", false}};
        // Enter moves on from the red, green and blue level combos.
        id.enterTabCombos = {"cmbVisualIndicatorsColorRedValue",
                             "cmbVisualIndicatorsColorGreenValue",
                             "cmbVisualIndicatorsColorBlueValue"};
        id.channelConfirmationKept = false;
        return id;
    }();
    return identity;
}
