/*
 * Drives the open and closed state of a form's fields from a FieldStateTable. ApplyFieldStates
 * first closes every row, then opens each row whose state string in the current mode's column
 * holds. Controls and labels are looked up by object name on every call, and names that match no
 * child are skipped. UpdateOverlayBoxes shows or hides each box laid over a list from that list's
 * own enabled state.
 */
#include "programmers/framework/form/FieldStateTable.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

#include "programmers/framework/form/FieldRules.h"

namespace {

// A null name finds nothing, so rows without a label are fine.
QWidget* Find(QWidget* form, const char* name) {
    return name ? form->findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
}

void SetControlOpen(QWidget* control, bool open, bool enableOnly) {
    if (!control) return;
    auto* box = qobject_cast<QLineEdit*>(control);
    // Rows marked enableOnly skip locking and fall through to plain enabling or disabling.
    if (box && !enableOnly) {
        SetTextBoxLocked(box, !open);
        if (open) box->setEnabled(true);
        return;
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) SetComboLocked(combo, !open);
    // A combo is both locked and enabled or disabled; any other widget is only enabled or
    // disabled.
    control->setEnabled(open);
}

void SetRowOpen(QWidget* form, const FieldStateRow& row, bool open) {
    for (const char* name : row.controls) SetControlOpen(Find(form, name), open, row.enableOnly);
    if (QWidget* label = Find(form, row.label)) label->setEnabled(open);
}

bool ConditionHolds(const QString& state, const FieldCondition& condition) {
    // An empty state is closed and "y" is open. For "a|b+c", the row opens when a holds, or when
    // both b and c hold. A null condition closes every named state.
    if (state.isEmpty()) return false;
    if (state == QLatin1String("y")) return true;
    for (const QString& alternative : state.split(QLatin1Char('|'))) {
        bool all = true;
        for (const QString& name : alternative.split(QLatin1Char('+')))
            all = all && condition && condition(name.trimmed());
        if (all) return true;
    }
    return false;
}

}  // namespace

bool FieldStateOpen(const FieldStateTable& table, const FieldStateRow& row, int mode,
                    const FieldCondition& condition) {
    // The first column whose mode matches decides. A row with fewer states than columns is closed
    // in the missing ones.
    for (size_t column = 0; column < table.modes.size(); ++column)
        if (table.modes[column] == mode && column < row.states.size())
            return ConditionHolds(QString::fromLatin1(row.states[column]), condition);
    return false;
}

void SetFieldGroupOpen(QWidget* form, const FieldStateTable& table, int group, bool open) {
    for (const FieldStateRow& row : table.rows)
        if (group < 0 || row.group == group) SetRowOpen(form, row, open);
}

void ApplyFieldStates(QWidget* form, const FieldStateTable& table, int mode,
                      const FieldCondition& condition) {
    // Closing everything first ensures that a row open in the previous mode but not in this one
    // ends up closed.
    SetFieldGroupOpen(form, table, -1, false);
    for (const FieldStateRow& row : table.rows)
        if (FieldStateOpen(table, row, mode, condition)) SetRowOpen(form, row, true);
}

void UpdateOverlayBoxes(QWidget* form, const std::vector<OverlayBox>& boxes) {
    for (const OverlayBox& overlay : boxes) {
        QWidget* box = Find(form, overlay.box);
        QWidget* list = Find(form, overlay.list);
        // The window may be disabled for a device run; the list's own state counts.
        if (box && list) box->setVisible(!list->isEnabledTo(form));
    }
}
