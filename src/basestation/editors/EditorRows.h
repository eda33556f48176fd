#pragma once

// The rows of the one-record editors as data: each row's key number, label,
// value editor and its preparation, key filter and whether Save accepts it
// empty. The windows build their settings list from these tables; the record
// routines read and write the rows' values by key.

#include <QMap>
#include <QString>
#include <vector>

#include "core/TextRoutines.h"

namespace editors {

enum class RowEditor { Text, Combo, Time };
enum class RowFilter { None, Digits, SignedDecimal };

// The entries of a combo row: a coded list (LoadCodedListCombo's arguments)
// or the activation plans.
struct RowList {
    enum class Source { None, Coded, ActivationPlan, Buttons, DeviceFunctions };
    Source source = Source::None;
    int listId = 0;
    QString prefix;
    QString suffix;
    int from = 0;
    int to = 0;
    QString firstText;
    QString lastText;  // list 102: the text of code `to` when not empty

    static RowList Coded(int listId) { return {Source::Coded, listId, {}, {}, 0, 0, {}, {}}; }
    // List 102: one entry per number from..to, "prefix n suffix", firstText for from.
    static RowList Numbers(int from, int to, const QString& suffix, const QString& firstText = {},
                           const QString& lastText = {});
    static RowList ActivationPlans() { return {Source::ActivationPlan, 0, {}, {}, 0, 0, {}, {}}; }
    static RowList ButtonList() { return {Source::Buttons, 0, {}, {}, 0, 0, {}, {}}; }
    // The device functions from..to with the user-defined message, no specials.
    static RowList DeviceFunctions(int from, int to) {
        return {Source::DeviceFunctions, 0, {}, {}, from, to, {}, {}};
    }
    // Code to text (the list's first entry for a code it lacks) and back.
    QString TextOf(int code) const;
    int CodeOf(const QString& text) const;
    bool Holds(int code) const;
};

struct RowSpec {
    int number = 0;  // the key is "I" + number
    QString label;
    RowEditor editor = RowEditor::Text;
    int width = 600;    // twips
    int maxLength = 0;  // text rows; 0 leaves the box's limit as it is
    RowFilter filter = RowFilter::None;
    RowList list;           // combo rows
    bool optional = false;  // Save accepts it empty
    bool fixed = false;     // the slot row: ghosted, never changed

    QString Key() const { return QStringLiteral("I%1").arg(number); }
};
using RowSpecs = std::vector<RowSpec>;

RowSpec TextRow(int number, const QString& label, int width, int maxLength,
                RowFilter filter = RowFilter::None, bool optional = false);
RowSpec ComboRow(int number, const QString& label, int width, RowList list);

// "NN - label" of the row at position index (from 0) among the rows present.
QString RowText(int index, const QString& label);
// The row of a key, or null.
const RowSpec* FindRow(const RowSpecs& rows, const QString& key);

// A row's value as shown and, for list rows, its hidden code.
struct RowValue {
    QString text;
    QString code;
};
// The values of the rows present, by key ("I1", ...).
using RowValues = QMap<QString, RowValue>;

// Empty values for the rows present.
RowValues EmptyValues(const RowSpecs& rows);
// Sets a row's value only when the row is present.
void SetPresent(RowValues& values, const QString& key, RowValue value);
// The row's value, or its code, read as a whole number (0 when absent).
int RowNumber(const RowValues& values, const QString& key);
int RowCode(const RowValues& values, const QString& key);
// "None" for 0, else the number and the unit ("10 Sec.").
QString CountText(int n, const QString& unit);
// "Yes" / "No" with code 1 / 0.
RowValue YesNoValue(bool flag);

// A refusal of Save: its message and the row to select.
struct RowRefusal {
    QString message;
    QString key;
};

// The key of the first row, in list order, whose value is empty and which
// Save does not accept empty; empty when there is none.
QString FirstMissingRow(const RowSpecs& rows, const RowValues& values);

// The number a row's text stands for: the digits after leading blanks
// ("  12a" is 12, "" is 0), within the range of an int.
int LeadingInteger(const QString& text);
// A signed decimal text (the alarm threshold): blanks skipped, an optional
// sign, digits and one decimal point; 0 when there is none.
double SignedNumber(const QString& text);

}  // namespace editors
