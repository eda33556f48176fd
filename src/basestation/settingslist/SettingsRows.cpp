/*
 * Holds a settings list's rows in a vector plus one selected index, -1 for none. Insert and
 * RemoveByPrefix adjust that index so it keeps naming the same row. Key lookups scan from the top
 * and return the first match, so a duplicate key hides its later rows. Captions are numbered by
 * position, never by key.
 */
#include "basestation/settingslist/SettingsRows.h"

#include <QStringList>

void SettingsRows::Clear() {
    rows_.clear();
    selected_ = -1;
}

SettingsRow& SettingsRows::Add(const QString& key, const QString& label) {
    return Insert(Count(), key, label);
}

SettingsRow& SettingsRows::Insert(int index, const QString& key, const QString& label) {
    // The index is clamped: -5 inserts at the front, and 99 on three rows appends at position 3.
    index = qBound(0, index, Count());
    SettingsRow row;
    row.key = key;
    row.label = label;
    rows_.insert(index, row);
    // Keeps the same row selected: with row 2 selected, inserting at 1 moves the selection to 3.
    if (selected_ >= index) ++selected_;
    return rows_[index];
}

void SettingsRows::RemoveByPrefix(const QString& prefix) {
    // The key is kept before removal because the indexes shift; when the selected row is removed,
    // the selection moves to row 0 if any rows remain.
    const QString selectedKey = SelectedKey();
    for (int i = Count() - 1; i >= 0; --i)
        if (rows_[i].key.startsWith(prefix)) rows_.removeAt(i);
    selected_ = -1;
    if (!SelectKey(selectedKey) && Count() > 0) selected_ = 0;
}

QString SettingsRows::Caption(int index) const {
    if (index < 0 || index >= Count()) return {};
    // Two digits at least: index 1 with label "Description" gives "02 - Description", and index 99
    // gives "100 - …".
    return QStringLiteral("%1 - %2")
        .arg(index + 1, 2, 10, QLatin1Char('0'))
        .arg(rows_[index].label);
}

int SettingsRows::IndexOf(const QString& key) const {
    for (int i = 0; i < Count(); ++i)
        if (rows_[i].key == key) return i;
    return -1;
}

SettingsRow* SettingsRows::Find(const QString& key) {
    const int i = IndexOf(key);
    return i < 0 ? nullptr : &rows_[i];
}

const SettingsRow* SettingsRows::Find(const QString& key) const {
    const int i = IndexOf(key);
    return i < 0 ? nullptr : &rows_[i];
}

QString SettingsRows::Value(const QString& key) const {
    const SettingsRow* row = Find(key);
    return row ? row->value : QString();
}

QString SettingsRows::Code(const QString& key) const {
    const SettingsRow* row = Find(key);
    return row ? row->code : QString();
}

bool SettingsRows::Set(const QString& key, const QString& value, const QString& code) {
    SettingsRow* row = Find(key);
    if (!row) return false;
    row->value = value;
    row->code = code;
    return true;
}

void SettingsRows::ClearValues() {
    for (SettingsRow& row : rows_) {
        row.value.clear();
        row.code.clear();
    }
}

bool SettingsRows::Ghost(const QString& key, const QString& value, const QString& code) {
    SettingsRow* row = Find(key);
    if (!row) return false;
    // Ghosting sets the flag, the grey colour and the neutral value together, so a ghosted row
    // always shows that value.
    row->ghosted = true;
    row->colour = RowColour::Ghost;
    row->value = value;
    row->code = code;
    return true;
}

void SettingsRows::MarkAllApplicable(const QStringList& exceptKeys) {
    for (SettingsRow& row : rows_) {
        // Listed rows keep both their ghosted flag and their colour.
        if (exceptKeys.contains(row.key)) continue;
        row.ghosted = false;
        row.colour = RowColour::Applicable;
    }
}

// An out-of-range index clears the selection rather than keeping the old one.
void SettingsRows::Select(int index) { selected_ = (index >= 0 && index < Count()) ? index : -1; }

bool SettingsRows::SelectKey(const QString& key) {
    const int i = IndexOf(key);
    if (i < 0) return false;
    selected_ = i;
    return true;
}

SettingsRow* SettingsRows::SelectedRow() { return selected_ < 0 ? nullptr : &rows_[selected_]; }

QString SettingsRows::SelectedKey() const {
    return selected_ < 0 ? QString() : rows_[selected_].key;
}

int SettingsRows::NextRow(int index, bool skipGhosted) const {
    // For example, with four rows index 3 gives -1; from index 1, if rows 2 and 3 are both
    // ghosted, the result is 3, the last row even though it is ghosted.
    if (index < 0 || index >= Count() - 1) return -1;
    if (!skipGhosted) return index + 1;
    for (int i = index + 1; i < Count(); ++i)
        if (!rows_[i].ghosted) return i;
    return Count() - 1;
}
