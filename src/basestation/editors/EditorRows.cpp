/*
 * Implements the row-table helpers. RowList converts between a combo code and its text through one
 * of the vocabulary lookups, chosen by its source. The row functions build RowSpecs, make empty
 * value maps keyed "I" plus the row number, and read values back as numbers. Value maps are first
 * seeded with EmptyValues, so SetPresent fills only rows the model has.
 */
#include "basestation/editors/EditorRows.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/TextRoutines.h"
#include "vocabulary/CodedList.h"
#include "vocabulary/MessageDeviceLists.h"
#include "vocabulary/ToneLists.h"

namespace editors {

// The generated list gets no prefix; CodedListText receives from and to, so the entries follow the
// range.
RowList RowList::Numbers(int from, int to, const QString& suffix, const QString& firstText,
                         const QString& lastText) {
    return {Source::Coded, vocab::kGeneratedList, {}, suffix, from, to, firstText, lastText};
}

// Each source's lookup is called with true for code-to-text; CodeOf calls the same lookup with
// false. Source::None gives empty text.
QString RowList::TextOf(int code) const {
    switch (source) {
        case Source::Coded:
            return CodedListText(code, true, listId, prefix, suffix, from, to, firstText, lastText);
        case Source::ActivationPlan:
            return ActivationPlanText(code, true);
        case Source::Buttons:
            return ButtonText(code, true);
        case Source::DeviceFunctions:
            return DeviceFunctionText(code, true);
        case Source::None:
            break;
    }
    return {};
}

// The lookup's result is parsed with toInt, so a text it cannot match (non-digit result) gives 0.
int RowList::CodeOf(const QString& text) const {
    switch (source) {
        case Source::Coded:
            return CodedListText(text, false, listId, prefix, suffix, from, to, firstText, lastText)
                .toInt();
        case Source::ActivationPlan:
            return ActivationPlanText(text, false).toInt();
        case Source::Buttons:
            return ButtonText(text, false).toInt();
        case Source::DeviceFunctions:
            return DeviceFunctionText(text, false).toInt();
        case Source::None:
            break;
    }
    return 0;
}

// The code is true only when it survives a round trip through its text. With Source::None, code 0
// holds ("" maps back to 0) and every other code fails.
bool RowList::Holds(int code) const { return CodeOf(TextOf(code)) == code; }

RowSpec TextRow(int number, const QString& label, int width, int maxLength, RowFilter filter,
                bool optional) {
    RowSpec row;
    row.number = number;
    row.label = label;
    row.width = width;
    row.maxLength = maxLength;
    row.filter = filter;
    row.optional = optional;
    return row;
}

// A combo row keeps maxLength 0 and no filter.
RowSpec ComboRow(int number, const QString& label, int width, RowList list) {
    RowSpec row;
    row.number = number;
    row.label = label;
    row.editor = RowEditor::Combo;
    row.width = width;
    row.list = std::move(list);
    return row;
}

QString RowText(int index, const QString& label) {
    // Index 0 gives "01 - label"; the width 2 is a minimum, so index 99 gives "100 - label".
    return QStringLiteral("%1 - %2").arg(index + 1, 2, 10, QLatin1Char('0')).arg(label);
}

// Returns the first match. The pointer aims into the vector and is only valid while the vector
// stays unchanged.
const RowSpec* FindRow(const RowSpecs& rows, const QString& key) {
    for (const RowSpec& row : rows)
        if (row.Key() == key) return &row;
    return nullptr;
}

RowValues EmptyValues(const RowSpecs& rows) {
    RowValues values;
    // Rows sharing a number share one key, so they collapse into a single entry.
    for (const RowSpec& row : rows) values[row.Key()] = {};
    return values;
}

void SetPresent(RowValues& values, const QString& key, RowValue value) {
    const auto it = values.find(key);
    // A key absent from the map is ignored, so the map never gains rows that EmptyValues did not
    // create.
    if (it != values.end()) *it = std::move(value);
}

int RowNumber(const RowValues& values, const QString& key) {
    return LeadingInteger(values.value(key).text);
}

int RowCode(const RowValues& values, const QString& key) {
    return LeadingInteger(values.value(key).code);
}

QString CountText(int n, const QString& unit) {
    return n == 0 ? QStringLiteral("None") : QString::number(n) + unit;
}

RowValue YesNoValue(bool flag) {
    return flag ? RowValue{QStringLiteral("Yes"), QStringLiteral("1")}
                : RowValue{QStringLiteral("No"), QStringLiteral("0")};
}

// Only the text is tested; a list row with a code but empty text counts as missing.
QString FirstMissingRow(const RowSpecs& rows, const RowValues& values) {
    for (const RowSpec& row : rows) {
        if (row.optional) continue;
        if (values.value(row.Key()).text.isEmpty()) return row.Key();
    }
    return {};
}

// The scan reads a prefix: " -3.5kg" gives -3.5, "1.2.3" stops at the second point and gives 1.2.
// A lone sign or "-." has no digits and gives 0. Only ASCII digits count.
double SignedNumber(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) ++i;
    bool point = false;
    qsizetype digits = 0;
    for (; i < text.size(); ++i) {
        if (text[i].isDigit() && text[i].unicode() < 128) {
            ++digits;
        } else if (text[i] == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return 0;
    return text.mid(start, i - start).toDouble();
}

int LeadingInteger(const QString& text) {
    // The digits after leading blanks, as the settings list reads a row's number.
    return int(std::min<qint64>(LeadingWholeNumber(text), std::numeric_limits<int>::max()));
}

}  // namespace editors
