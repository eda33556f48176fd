#pragma once

#include <QString>
#include <QVector>

#include "core/TextRoutines.h"  // LenientNumber and ZeroFilled, used with the rows

// The rows of a settings list, without widgets: each row is one field of the
// record being edited. A row is found by its key ("I" or "C" + the field's
// number), which never changes; its caption carries its position among the
// rows present ("02 - Description"), so positions run without gaps even when
// the keys have gaps. The list view only shows these rows.

// How a row is drawn: the list's own colours, applicable (blue caption, value
// in the list's colour) or ghosted (caption and value grey).
enum class RowColour { Normal, Applicable, Ghost };

struct SettingsRow {
    QString key;
    QString label;
    QString value;  // the value as shown
    QString code;   // the code of a value taken from a list; empty otherwise
    bool ghosted = false;
    RowColour colour = RowColour::Normal;
};

class SettingsRows {
  public:
    void Clear();
    // Appends a row (or inserts it before position index) with an empty value.
    SettingsRow& Add(const QString& key, const QString& label);
    SettingsRow& Insert(int index, const QString& key, const QString& label);
    // Removes every row whose key starts with the prefix; the selection stays
    // on the same row when it survives, else it moves to the first row.
    void RemoveByPrefix(const QString& prefix);

    int Count() const { return static_cast<int>(rows_.size()); }
    SettingsRow& At(int index) { return rows_[index]; }
    const SettingsRow& At(int index) const { return rows_[index]; }
    // "NN - label" with NN the row's position (index + 1) as two digits.
    QString Caption(int index) const;

    // The row of a key, or null when the key is absent.
    SettingsRow* Find(const QString& key);
    const SettingsRow* Find(const QString& key) const;
    int IndexOf(const QString& key) const;
    bool Has(const QString& key) const { return IndexOf(key) >= 0; }

    // Value and code of a key; empty when the key is absent.
    QString Value(const QString& key) const;
    QString Code(const QString& key) const;
    // Sets value and code of a key; false when the key is absent.
    bool Set(const QString& key, const QString& value, const QString& code = QString());
    // Empties every value and code.
    void ClearValues();

    // Ghosts a row and gives it a neutral value, drawn grey; false when absent.
    bool Ghost(const QString& key, const QString& value, const QString& code = QString());
    // Clears the ghosted mark of every row and draws it as applicable (blue),
    // except the rows whose keys are listed.
    void MarkAllApplicable(const QStringList& exceptKeys = {});

    // The selected row: -1 when none.
    int Selected() const { return selected_; }
    void Select(int index);
    bool SelectKey(const QString& key);
    SettingsRow* SelectedRow();
    QString SelectedKey() const;

    // The row "Apply && Next" moves to from row index: the next row, or with
    // skipGhosted the first following row that is not ghosted, or the last row
    // when all of them are; -1 when index is the last row.
    int NextRow(int index, bool skipGhosted) const;

  private:
    QVector<SettingsRow> rows_;
    int selected_ = -1;
};
