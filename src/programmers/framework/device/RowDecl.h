#pragma once

#include <QString>
#include <functional>
#include <vector>

// One row of an option list, as data: the editor builds it from here, the
// read and program runs address the setting through it.

// The coded list of a combo-box row (filler and converter of src/vocabulary).
enum class Vocabulary {
    None,
    OffOn,
    NoneTo99,
    OffLowMedHigh,
    ZeroToNine,
    DefaultOneToFour,
    Squelch,
    RxBaud,
    Deviation3To5,
    LowMedHigh,
    IfBandwidth,
    PlToneSlot,
    LevelNineMid,
    LightColor,
    LightIntensity,
    LightModeWithoutOff,
    LineLayout,
    DisplayFont,
    Alignment,
    LevelNine,
    LevelNineAlt,
    ClockFormat,
    Switch,
    NoneToNine,
    NoneToNineAlt,
    PixelRow,
    DisplayTime,
    BeepMode,
    TwoDigitOrNa,
    DefaultLevelFour,
    LevelFour,
    OneToFour,
    OneToNine,
    LevelFourAlt,
    ReceiverMode,
    ClockFont,
    CodedList  // the coded list `codedList` of src/vocabulary, nothing preselected
};

enum class EditorKind {
    NotApplicable,  // the "N/A" label instead of an editor
    Combo,          // a value combo box filled from its vocabulary
    Text,           // a value text box with a limit, key filter and rule
    Channel,        // a channel combo box (filled once the table is confirmed)
    Capcode,        // the capcode editor of a capcode list
    Display,        // a locked read-only display
    Button,         // a companion button instead of an editor
    ColourLevels    // the four colour level combos (red, green, blue, white)
};

enum class KeyFilterKind { None, Digits, Decimal };

// Format rules of the text boxes (run when the box is left and by Apply && Next).
enum class TextRule {
    None,
    ClampTo299,   // above 299 becomes 299, then three digits
    FmFrequency,  // "000.00", 80 to 110 MHz in 0.1 MHz steps; refuses
    // As FmFrequency, the "000.00" text first cut to the row's limit
    // (88.57 gives "088.5", accepted).
    FmFrequencyCut,
    ZeroPad,       // zero-padded to the box's limit; an empty box stays empty
    CapcodeLimit,  // a capcode range limit: 1 to 2097151, seven digits
};

// Which rows may be checked: every named configuration box checked, one box
// of each `anyOf` group checked ({{5, 6}}: box 5 or box 6), and the firmware
// feature (0: none) supported; `never` refuses always.
struct CheckRule {
    std::vector<int> configurationBoxes;
    int feature = 0;
    bool never = false;
    std::vector<std::vector<int>> anyOf = {};
    bool Empty() const {
        return configurationBoxes.empty() && anyOf.empty() && feature == 0 && !never;
    }
};

// True when the rule lets a row be checked for the boxes' states and the
// firmware features.
bool CheckRuleHolds(const CheckRule& rule, const std::function<bool(int)>& configurationChecked,
                    const std::function<bool(int)>& featureSupported);

// How a row travels on the wire: the query ("?" + mnemonic) with its reply
// length and the conversion of the reply into the Value cell (an empty
// result leaves the cell empty), and the set command ("P" + mnemonic) with
// the conversion of the Value into its parameter. A feature gates both.
using TextConversion = QString (*)(const QString& text);
struct RowWire {
    const char* read = nullptr;
    int length = 0;
    TextConversion fromDevice = nullptr;
    const char* write = nullptr;
    TextConversion toDevice = nullptr;
    int feature = 0;
    int ticks = 0;  // the query's wait (0: 20 ticks)
    // A parameter from the row: the row number plus `rowOffset`, in
    // `rowDigits` digits (0: none), after the query and the set command
    // ("?C" + 3, "?ISN" + "05", "?PZC" + row - 1).
    int rowDigits = 0;
    int rowOffset = 0;
};

// The parameter of row `number` on its wire ("" for a wire without one).
QString RowParameter(const RowWire& wire, int number);

struct RowDecl {
    int number;           // position in its list, from 1
    const char* caption;  // the row text is the number in two digits, " - ", the caption
    EditorKind editor = EditorKind::NotApplicable;
    Vocabulary vocabulary = Vocabulary::None;
    int defaultIndex = 0;  // entry the filler selects for an empty row
    int widthTwips = 0;    // editor width (0: the list's default)
    int limit = 0;         // text box character limit
    KeyFilterKind filter = KeyFilterKind::None;
    TextRule rule = TextRule::None;
    CheckRule check;
    bool hasAlertLevel = true;        // capcode rows
    bool showsTxTest = false;         // the transmitter test button is shown on this row
    RowWire wire;                     // none for rows a routine of the device reads or writes
    bool storesOnLeave = false;       // leaving the text box stores it in the row, checked or not
    const char* rowButton = nullptr;  // the caption of the list's row button on this row
    bool rowButtonDisabled = false;   // without a caption: the button stays, disabled
    // The text box keeps the text it has when the row's Value is empty.
    bool keepsText = false;
    // The row shows the list's auto-increment box beside its combo; the box
    // shows and writes the row's "Auto Inc." cell.
    bool autoIncrementBox = false;
    int codedList = 0;  // the coded list of a Vocabulary::CodedList row
};

// What a list column shows of its row.
enum class Cell {
    Description,  // the check box and "NN - caption"
    Value,
    AlertLevel,  // capcode rows
    AutoInc,     // capcode rows: "Yes" / "No"
    IncBy,       // capcode rows
    Status,      // "Passed", "Failed", "N/P"
    Code         // a hidden code (weight 0, no caption)
};

// One column of an option list: caption (may be empty), width weight and cell.
struct ColumnDecl {
    const char* caption;
    double weight;
    Cell cell;
};

// The usual columns: "Description (Check to program)", "Value", "Status"
// with their weights.
std::vector<ColumnDecl> ValueColumns(double description, double value, double status);
// The capcode list's columns: the value, "Alert Level", "Auto Inc." and
// "Inc. by" between the description and the status.
std::vector<ColumnDecl> CapcodeColumns(double description, double value, double alertLevel,
                                       double autoInc, double incBy, double status);

// A capcode list without alert levels: the description, the value, an
// unnamed column without width that is never filled, "Auto Inc.", "Inc. by"
// and the status.
std::vector<ColumnDecl> CapcodeColumnsWithoutAlertLevel(double description, double value,
                                                        double autoInc, double incBy,
                                                        double status);

// One option list of a window: its name, columns and rows.
struct OptionListDecl {
    const char* name;  // "lvwGeneralOptions"
    std::vector<ColumnDecl> columns;
    std::vector<RowDecl> rows;
    // A read empties the "Auto Inc." and "Inc. by" cells too (most lists
    // keep them for the production runs).
    bool readEmptiesIncrements = false;

    bool HasCell(Cell cell) const;
    // The list edits capcodes (its rows take the capcode editor): it has an
    // alert level column or a shown "Inc. by" column (a capcode list without
    // alert levels); hidden increment columns only carry a row's box.
    bool IsCapcodeList() const;
    bool HasAlertLevel() const { return HasCell(Cell::AlertLevel); }
    std::vector<double> Weights() const;
};

// Row builders for the device row tables.
RowDecl ComboRow(int number, const char* caption, Vocabulary vocabulary, int defaultIndex,
                 int widthTwips = 0, CheckRule rule = {});
RowDecl TextRow(int number, const char* caption, int widthTwips, int limit,
                KeyFilterKind filter = KeyFilterKind::None, TextRule rule = TextRule::None);
RowDecl ChannelRow(int number, const char* caption, CheckRule rule = {});
RowDecl CapcodeRow(int number, const char* caption, bool alertLevel = true, CheckRule rule = {});
// The row shows the transmitter test button.
RowDecl TxTestRow(RowDecl row);
RowDecl WithWire(RowDecl row, RowWire wire);

// The row text: "01 - Date & Time".
QString RowText(const RowDecl& row);
