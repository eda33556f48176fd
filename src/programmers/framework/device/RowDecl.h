#pragma once

#include <QString>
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
    PlToneSlot
};

enum class EditorKind {
    NotApplicable,  // the "N/A" label instead of an editor
    Combo,          // a value combo box filled from its vocabulary
    Text,           // a value text box with a limit, key filter and rule
    Channel,        // a channel combo box (filled once the table is confirmed)
    Capcode,        // the capcode editor of a capcode list
    Display,        // a locked read-only display
    Button          // a companion button instead of an editor
};

enum class KeyFilterKind { None, Digits, Decimal };

// Format rules of the text boxes (run when the box is left and by Apply && Next).
enum class TextRule {
    None,
    ClampTo299,   // above 299 becomes 299, then three digits
    FmFrequency,  // "000.00", 80 to 110 MHz in 0.1 MHz steps; refuses
};

// Which rows may be checked: every named configuration box checked and the
// firmware feature (0: none) supported; `never` refuses always.
struct CheckRule {
    std::vector<int> configurationBoxes;
    int feature = 0;
    bool never = false;
    bool Empty() const { return configurationBoxes.empty() && feature == 0 && !never; }
};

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
};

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
    bool hasAlertLevel = true;  // capcode rows
    bool showsTxTest = false;   // the transmitter test button is shown on this row
    RowWire wire;               // none for rows a routine of the device reads or writes
};

// One option list of a window: its name, columns and rows.
struct OptionListDecl {
    const char* name;  // "lvwGeneralOptions"
    std::vector<double> weights;
    bool capcodes = false;  // the capcode list has three more columns
    std::vector<RowDecl> rows;
};

// The row text: "01 - Date & Time".
QString RowText(const RowDecl& row);
