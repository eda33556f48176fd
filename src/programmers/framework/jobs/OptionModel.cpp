/*
 * Keeps one OptionRow of cell values per declared row and tells the view of each change through
 * RowChanged. Rows are numbered from 1 and reached at index number-1 through at(), which checks
 * the index. Only SetSelected tests the range itself, ignoring an out-of-range number without a
 * signal.
 */
#include "programmers/framework/jobs/OptionModel.h"

#include <algorithm>

// rows_ starts with one default row per declared row, so both sequences share the same numbering.
OptionListModel::OptionListModel(const OptionListDecl& decl, QObject* parent)
    : QObject(parent), decl_(decl), rows_(decl.rows.size()) {}

const OptionRow& OptionListModel::Row(int number) const {
    return rows_.at(static_cast<size_t>(number - 1));
}

const RowDecl& OptionListModel::RowDeclOf(int number) const {
    return decl_.rows.at(static_cast<size_t>(number - 1));
}

OptionRow& OptionListModel::Mutable(int number) {
    return rows_.at(static_cast<size_t>(number - 1));
}

void OptionListModel::SetChecked(int number, bool checked) {
    // Always told to the view: a refused check must be taken back on the screen.
    Mutable(number).checked = checked;
    emit RowChanged(number);
}

void OptionListModel::SetValue(int number, const QString& value) {
    Mutable(number).value = value;
    emit RowChanged(number);
}

void OptionListModel::SetAlertLevel(int number, const QString& text) {
    Mutable(number).alertLevel = text;
    emit RowChanged(number);
}

void OptionListModel::SetAutoIncrement(int number, const QString& autoInc, const QString& incBy) {
    Mutable(number).autoInc = autoInc;
    // Both fields change before the single RowChanged, so the view sees the pair only once it is
    // complete.
    Mutable(number).incBy = incBy;
    emit RowChanged(number);
}

void OptionListModel::SetStatus(int number, const QString& status) {
    Mutable(number).status = status;
    emit RowChanged(number);
}

void OptionListModel::SetCode(int number, const QString& code) {
    Mutable(number).code = code;
    emit RowChanged(number);
}

void OptionListModel::ClearReadCells() {
    for (int n = 1; n <= RowCount(); ++n) {
        Mutable(n).value.clear();
        Mutable(n).status.clear();
        // Alert levels are cleared only in capcode lists, and increments only when the declaration
        // asks; the checked state and the code are kept.
        if (decl_.IsCapcodeList()) Mutable(n).alertLevel.clear();
        if (decl_.readEmptiesIncrements) {
            Mutable(n).autoInc.clear();
            Mutable(n).incBy.clear();
        }
        emit RowChanged(n);
    }
}

int OptionListModel::CheckedCount() const {
    return static_cast<int>(
        std::count_if(rows_.begin(), rows_.end(), [](const OptionRow& r) { return r.checked; }));
}

void OptionListModel::SetSelected(int number) {
    if (number < 1 || number > RowCount()) return;
    selected_ = number;
    emit SelectionChanged(number);
}
