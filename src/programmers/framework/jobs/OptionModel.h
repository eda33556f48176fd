#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "programmers/framework/device/RowDecl.h"

// What a row holds: the check, the value as shown and the outcome cells.
struct OptionRow {
    bool checked = false;
    QString value;
    QString alertLevel;  // capcode lists
    QString autoInc;     // capcode lists: "Yes", "No" or empty
    QString incBy;       // capcode lists
    QString code;        // lists with a hidden code column
    QString status;
};

// The rows of one option list. The list view shows it; the editor, the read
// and the program runs change it through these setters, which tell the view.
class OptionListModel : public QObject {
    Q_OBJECT
  public:
    explicit OptionListModel(const OptionListDecl& decl, QObject* parent = nullptr);

    const OptionListDecl& Decl() const { return decl_; }
    int RowCount() const { return static_cast<int>(rows_.size()); }
    // Rows by number from 1.
    const OptionRow& Row(int number) const;
    const RowDecl& RowDeclOf(int number) const;

    void SetChecked(int number, bool checked);
    void SetValue(int number, const QString& value);
    void SetAlertLevel(int number, const QString& text);
    void SetAutoIncrement(int number, const QString& autoInc, const QString& incBy);
    void SetStatus(int number, const QString& status);
    void SetCode(int number, const QString& code);
    // Empties the cells a read fills: Value and Status, the Alert Level of
    // capcodes, and "Auto Inc." and "Inc. by" where the list says so.
    void ClearReadCells();

    int CheckedCount() const;
    int Selected() const { return selected_; }
    void SetSelected(int number);

  signals:
    void RowChanged(int number);
    void SelectionChanged(int number);

  private:
    OptionRow& Mutable(int number);
    const OptionListDecl& decl_;
    std::vector<OptionRow> rows_;
    int selected_ = 1;
};
