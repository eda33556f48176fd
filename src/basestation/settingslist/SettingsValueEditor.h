#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

#include "basestation/settingslist/SettingsRows.h"

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QWidget;

// What an editor window decides for itself among the shared points of the
// settings-list editors (one column each of the windows' table).
struct SettingsPolicy {
    bool skipGhosted = false;           // "Apply && Next" passes ghosted rows
    bool lockCombo = false;             // the combo is locked on ghosted rows
    bool dropDownOnlyUnlocked = false;  // the combo drops down on focus only when unlocked
    bool picker = false;                // the window has a date-time picker
    bool dialogButton = false;          // the window has a working "..." button
    bool firstEntryDefault = false;     // an empty list row takes the combo's first entry
    bool lockedTextGrey = true;         // the text box turns light grey while locked
};

// The key filter of a text row.
enum class RowKeyFilter { None, Digits, Phone, PhoneAndComma, Custom };

// The key a filter keeps (0 drops it); Custom and None keep every key.
int ApplyRowKeyFilter(RowKeyFilter filter, int keyAscii);

// How the selected row is edited: prepared by the window's rules for each row.
struct RowEditorSpec {
    enum class Kind { None, Text, List, Picker };
    Kind kind = Kind::None;

    // Text box: maximum length (0: no limit), width in twips (0: default),
    // key filter, and whether validation writes the number back zero-filled to
    // the maximum length.
    int maxLength = 0;
    int widthTwips = 0;
    RowKeyFilter filter = RowKeyFilter::None;
    std::function<int(int keyAscii)> customFilter;
    bool zeroFill = false;
    bool dialogButton = false;  // shows "..." beside the text box

    // Combo: filled by the filler (entries carry their codes as item data);
    // the code of the chosen entry is its item data, or the converter's code
    // of the entry text when one is given.
    std::function<void(QComboBox*)> fill;
    std::function<QString(const QString& text)> codeOf;

    // Picker: display format in the picker's own notation (literal parts in
    // single quotes, "'00':mm:ss"), the format of the value written into the
    // row (empty: the display format), and the range.
    QString pickerFormat;
    QString valueFormat;
    QDateTime pickerMinimum;
    QDateTime pickerMaximum;
};

// The hooks of one editor window (or host of the value editor).
class SettingsRowRules {
  public:
    virtual ~SettingsRowRules() = default;
    // Steps 2 and 3 of showing the editor: the selected row has just lost its
    // ghosted mark; the rules may ghost rows (this one included) and name
    // the editor of the row.
    virtual RowEditorSpec PrepareRow(SettingsRows& rows, const QString& key) = 0;
    // The window's own checks on a typed value, run before zero-filling.
    virtual void ValidateText(SettingsRows& /*rows*/, const QString& /*key*/, QString& /*text*/) {}
    // Cross-row rules after a value was applied; previousCode is the row's
    // code before the apply.
    virtual void ApplyCrossRow(SettingsRows& /*rows*/, const QString& /*key*/,
                               const QString& /*previousCode*/) {}
    // After an empty list row took the combo's first entry.
    virtual void FirstEntryTaken(SettingsRows& /*rows*/, const QString& /*key*/) {}
    // The ghosting rule: ghosts what does not apply, un-ghosts the rest.
    virtual void UpdateSettingStates(SettingsRows& /*rows*/, const QString& /*key*/) {}
    // The "..." picker dialog: true with the chosen value.
    virtual bool PickValue(SettingsRows& /*rows*/, const QString& /*key*/, QString& /*value*/) {
        return false;
    }
};

// Where the value editor's controls go, in twips, inside its host widget.
struct ValueEditorGeometry {
    int labelLeft = 150;
    int labelTop = 3795;
    int editorLeft = 1250;
    int editorTop = 3750;
    int applyLeft = 4600;
    int applyWidth = 1500;
    // "Apply && Next" on a row of its own under the editors (0: beside
    // them), for a host too narrow for both on one row.
    int applyTop = 0;
    int textWidth = 600;  // default widths
    int comboWidth = 1250;
    int pickerWidth = 1100;
};

// One value editor under a settings list, usable in any window: the label
// "Set Value to:", the text box, the drop-down list, optionally the picker
// and the "..." button, and "Apply && Next". It shows the rows in the list
// view, shows the editor of the selected row and applies values back into
// the rows. Enter in an editor runs "Apply && Next" while it is the default
// button (also when the choice is made in the open list); Enter on the list
// moves the focus on as Tab does.
class SettingsValueEditor : public QObject {
    Q_OBJECT
  public:
    SettingsValueEditor(QWidget* host, QTreeWidget* list, SettingsRows* rows,
                        SettingsRowRules* rules, const SettingsPolicy& policy,
                        const ValueEditorGeometry& geometry = {});

    QLabel* lblSettingsOptionsValue;
    QLineEdit* txtSettingsOptionsValue;
    QComboBox* cmbSettingsOptionsValue;
    QDateTimeEdit* dtpSettingsOptionsValue = nullptr;  // with policy.picker
    QPushButton* cmdSettingsOptionsValue = nullptr;    // with policy.dialogButton
    QPushButton* cmdApplySettingsOptions;

    const SettingsPolicy& Policy() const { return policy_; }
    QTreeWidget* List() const { return list_; }
    SettingsRows& Rows() { return *rows_; }

    // Shows the rows in the list view (captions, values, codes, colours and
    // the selected row).
    void RefreshList();

    // Shows the editor of the selected row. Acts only on this editor's list.
    void ShowOptionEditor(QTreeWidget* list, bool enabled);
    // Copies the visible editor's value into the selected row and runs the
    // cross-row rules. Acts only on this editor's list.
    void ApplyOptionValue(QTreeWidget* list);
    // Validates the text box as when it loses the focus.
    void ValidateTextBox();
    // "Apply && Next".
    void ApplyAndNext();
    // True while the visible editor holds a value its row has not taken: the
    // editor changed since the row's editor was shown or its value applied.
    bool HasPendingValue() const;
    // Takes a pending value into the selected row by the steps of "Apply &&
    // Next" (validation, apply, the ghosting rule) and stays on the row, so
    // a command that acts on the rows (Save, Send, Copy Command) uses what
    // the editor shows. Nothing happens when no value is pending.
    void TakePendingValue();
    // Selects a row and shows its editor, as a click on the row does.
    void SelectRow(int index);

    // The row settings the selected row was shown with.
    const RowEditorSpec& CurrentSpec() const { return spec_; }
    // True while the combo ignores input (a ghosted row under lockCombo).
    bool ComboLocked() const { return comboLocked_; }
    // The editor that is showing (text box, combo, picker), or null.
    QWidget* VisibleEditor() const;

  signals:
    // After a value was applied and the next row shown.
    void Applied();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls(QWidget* host);
    void SetApplyDefault(bool isDefault);
    void SetEditorWidth(QWidget* editor, int twips);
    QString ComboCode() const;
    // The editor of the rows' kind, when it shows; null otherwise.
    QWidget* KindEditor() const;
    // Steps 1 to 3 of "Apply && Next": the text box's validation, the value
    // into the selected row, the ghosting rule. The key of the row.
    QString StoreValue();
    // The value the visible editor holds, as it would be applied; compared
    // with the one it was shown or applied with to tell a pending edit.
    QString EditorValue() const;
    void OnItemClicked();
    void OnDialogButton();
    int KeyFilterFor(int keyAscii) const;

    QTreeWidget* list_;
    SettingsRows* rows_;
    SettingsRowRules* rules_;
    SettingsPolicy policy_;
    ValueEditorGeometry geometry_;
    RowEditorSpec spec_;
    QString shownValue_;  // EditorValue() when the row was shown or applied
    bool comboLocked_ = false;
    bool filling_ = false;
    bool refreshing_ = false;
};
