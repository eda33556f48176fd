#pragma once

#include <QString>
#include <functional>
#include <vector>

class QWidget;

// Which fields of a form window are open in each mode, as a table: one row
// per field (its controls and label), one state per mode column. A state is
// closed (""), open ("y"), or open under named conditions the window answers:
// "a|b" opens when either holds, "a+b" when both hold.
//
// Open: the label enabled; a list enabled and unlocked; a text box unlocked
// in the window colour; any other control enabled. Closed: the label
// disabled; a list disabled and locked; a text box locked on light grey; any
// other control disabled. A row that is only enabled (`enableOnly`) leaves
// its text boxes unlocked and enables or disables them instead.

struct FieldStateRow {
    std::vector<const char*> controls;
    const char* label = nullptr;
    std::vector<const char*> states;  // one per mode column
    int group = 0;                    // the frame the row belongs to (0: none)
    bool enableOnly = false;
};

struct FieldStateTable {
    std::vector<int> modes;  // the mode of each column
    std::vector<FieldStateRow> rows;
};

// Answers a named condition of the window ("newer", "service").
using FieldCondition = std::function<bool(const QString& name)>;

// Whether the row opens in `mode` (false for a mode without a column).
bool FieldStateOpen(const FieldStateTable& table, const FieldStateRow& row, int mode,
                    const FieldCondition& condition);

// Opens or closes every row of a group (every row for group -1).
void SetFieldGroupOpen(QWidget* form, const FieldStateTable& table, int group, bool open);

// Closes every row, then opens those the mode's column opens.
void ApplyFieldStates(QWidget* form, const FieldStateTable& table, int mode,
                      const FieldCondition& condition);

// A locked box laid over a list: visible exactly while the list is disabled
// within the form (a form disabled as a whole does not count).
struct OverlayBox {
    const char* box;
    const char* list;
};
void UpdateOverlayBoxes(QWidget* form, const std::vector<OverlayBox>& boxes);
