/*
 * Turns RowSpec descriptions into editor specs for the settings list, and moves values between
 * SettingsRows and RowValues maps. EditorSpecOf picks a text box, a combo or a picker for each
 * row. Combos get a fill callback that loads them from the row's RowList source when the editor
 * needs it.
 */
#include "basestation/editors/RowEditorSpecs.h"

#include <QComboBox>

#include "core/KeyFilters.h"
#include "vocabulary/CodedListCombo.h"
#include "vocabulary/MessageDeviceCombos.h"
#include "vocabulary/ToneCombos.h"

namespace editors {

void FillRowCombo(QComboBox* combo, const RowList& list) {
    switch (list.source) {
        case RowList::Source::Coded:
            // Coded lists pass on their range, prefix and suffix, and their first and last texts.
            LoadCodedListCombo(combo, list.listId, list.prefix, list.suffix, list.from, list.to,
                               list.firstText, list.lastText);
            break;
        case RowList::Source::ActivationPlan:
            LoadActivationPlanCombo(combo, 0);
            break;
        case RowList::Source::Buttons:
            LoadButtonCombo(combo, 0);
            break;
        case RowList::Source::DeviceFunctions:
            LoadDeviceFunctionCombo(combo, 0, list.from, list.to, true, false, false);
            break;
        case RowList::Source::None:
            // A row without a list source shows an empty combo.
            combo->clear();
            break;
    }
}

RowEditorSpec EditorSpecOf(const RowSpec& row) {
    RowEditorSpec spec;
    spec.widthTwips = row.width;
    switch (row.editor) {
        case RowEditor::Text:
            spec.kind = RowEditorSpec::Kind::Text;
            spec.maxLength = row.maxLength;
            if (row.filter == RowFilter::Digits) spec.filter = RowKeyFilter::Digits;
            if (row.filter == RowFilter::SignedDecimal) {
                spec.filter = RowKeyFilter::Custom;
                // Signed-decimal rows have each key checked by DecimalKeyFilter.
                spec.customFilter = [](int key) { return DecimalKeyFilter(key, true); };
            }
            break;
        case RowEditor::Combo: {
            spec.kind = RowEditorSpec::Kind::List;
            // The list is copied into the callback, so filling does not depend on the RowSpec
            // still existing.
            const RowList list = row.list;
            spec.fill = [list](QComboBox* combo) { FillRowCombo(combo, list); };
            break;
        }
        case RowEditor::Time:
            spec.kind = RowEditorSpec::Kind::Picker;
            // Time rows get only the picker kind here. The formats and range are left to the
            // caller's PrepareRow.
            break;
    }
    return spec;
}

void AddRows(SettingsRows& rows, const RowSpecs& specs) {
    for (const RowSpec& spec : specs) rows.Add(spec.Key(), spec.label);
}

RowValues ValuesOf(const SettingsRows& rows) {
    RowValues values;
    for (int i = 0; i < rows.Count(); ++i)
        values[rows.At(i).key] = {rows.At(i).value, rows.At(i).code};
    return values;
}

void PutValues(SettingsRows& rows, const RowValues& values) {
    // Only keys present in the map are set, and other rows keep their values. For this reason,
    // loading clears the rows before calling this.
    for (auto it = values.begin(); it != values.end(); ++it)
        rows.Set(it.key(), it.value().text, it.value().code);
}

}  // namespace editors
