#pragma once

#include <QObject>
#include <QPointer>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "programmers/framework/device/RowDecl.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class OptionListModel;
class OptionListView;

// The names of an editor's controls in its window.
struct RowEditorNames {
    const char* valueLabel;
    const char* combo;
    const char* text;
    const char* naLabel;  // null: the list has no "N/A" label
    const char* apply;
    const char* clear;
    // The colour level combos, red to white (lists with colour rows), with
    // the labels their entries carry; then the list's row button.
    std::array<const char*, 4> colourLevels = {};
    const char* rowButton = nullptr;
    // Apply-on-leave lists: leaving an editor control stores it into the
    // selected row (after its rule), there is no "Apply && Next"; `apply`,
    // when named, is a plain "Apply" that stores into the row, checked or not.
    bool applyOnLeave = false;
    // The auto-increment box of rows with autoIncrementBox (its caption).
    const char* rowAutoIncrement = nullptr;
    const char* rowAutoIncrementCaption = "Auto Increment";
    // The caption of Apply && Next where the window gives its own.
    const char* applyCaption = nullptr;
};

// What the editor asks of its window.
struct RowEditorHooks {
    std::function<bool(const RowDecl&)> ruleHolds;       // the row's check rule
    std::function<bool()> channelsConfirmed;             // mChannelFrequencyConfirmed
    std::function<bool()> txTestEnabled;                 // the transmitter test may run
    std::function<bool()> rowButtonEnabled;              // the list's row button may run
    std::function<void()> updateClearButtons;            // UpdateClearButtons
    std::function<void()> flashNotSupported;             // the refusal notice
    std::function<void(QPushButton*)> setDefaultButton;  // Enter's button (null: none)
};

// The row editor under an option list: shows the selected row's editor,
// stores its value into the row, and runs check, click, Apply && Next and
// Clear Selected. A capcode list has the capcode editor instead of a value
// combo box and text box.
class RowEditor : public QObject {
    Q_OBJECT
  public:
    RowEditor(OptionListView* list, QWidget* frame, const RowEditorNames& names,
              RowEditorHooks hooks);

    OptionListView* List() const { return list_; }
    OptionListModel* Model() const;
    bool IsCapcodes() const;

    // ShowOptionEditor(list, enabled) and ApplyOptionValue(list).
    void Show(bool enabled);
    void Apply();
    // Validation of the visible value text box (the capcode box in a capcode
    // list): false after the rule's message, with the focus kept in the box.
    bool ValidateText();
    void ApplyAndNext();
    bool AppliesOnLeave() const { return applyOnLeave_; }
    // Takes the value being edited into the selected row as Apply && Next
    // stores it, the text box's rule first. Nothing to take when the editor
    // has not changed since the row was shown or stored, or when the row is
    // not checked. False when the rule refused the value (its message shown,
    // the focus back in the box).
    bool TakePendingEdit();
    void ClearSelected();
    // The check of a row changed by the user; the row click.
    void RowCheckChanged(int number, bool checked);
    void RowClicked(int number);

    // Controls (the window places them).
    QLabel* valueLabel = nullptr;
    QComboBox* combo = nullptr;
    QLineEdit* text = nullptr;
    QLabel* naLabel = nullptr;
    QPushButton* apply = nullptr;
    QPushButton* clear = nullptr;
    // Capcode editor.
    QLabel* alertLabel = nullptr;
    QComboBox* alertLevel = nullptr;
    QCheckBox* autoIncrement = nullptr;
    QLineEdit* increment = nullptr;
    // Buttons a row shows instead of (or beside) its editor.
    QPointer<QPushButton> companion;  // EditorKind::Button rows
    QPointer<QPushButton> txTest;     // rows with showsTxTest
    // The colour level combos (red, green, blue, white) of colour rows.
    std::vector<QComboBox*> colourLevels;
    // A button shown on every row of the list, captioned per row.
    QPointer<QPushButton> rowButton;
    // The auto-increment box beside the combo of rows that show it: its
    // click stores the row at once.
    QCheckBox* rowAutoIncrement = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    const RowDecl& Current() const;
    // The editor's controls changed (not by showing the row).
    void MarkEdited();
    void Store(int number);
    // A dropped-down combo list left with Tab or Backtab: the highlighted
    // entry is chosen, the list closed and the focus moves on.
    bool TabOutOfList(QComboBox* owner, QEvent* event);
    void WatchDropDown(QComboBox* owner);
    void FocusEditor();
    bool ValidateBox(QLineEdit* box);
    // Leaving a text box: its rule, then the row's store-on-leave.
    bool LeaveBox(QLineEdit* box);
    void ShowColourLevels(const QString& value);
    int KeyFilter(int key) const;

    // Apply-on-leave: an editor control left stores into the selected row.
    void LeaveControl(QWidget* control);
    void ApplyHere();

    OptionListView* list_;
    RowEditorHooks hooks_;
    bool applyOnLeave_ = false;
    // The controls hold a change not yet stored into the selected row.
    bool edited_ = false;
    bool showing_ = false;
    // The box's rule refused the value as the focus went to Apply && Next:
    // the click that follows does not refuse it a second time.
    bool refusedTowardApply_ = false;
    // The value combos' drop-down lists (which Tab leaves), with their combo,
    // from the combo's first focus on.
    std::vector<std::pair<QObject*, QComboBox*>> comboLists_;
};

// Fills a combo box with a row's vocabulary, the entry at `index` selected
// (a coded list, `codedList`, selects nothing).
void LoadVocabularyCombo(QComboBox* combo, Vocabulary vocabulary, int index, int codedList = 0);
