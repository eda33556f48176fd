#pragma once

// The settings list's side of the editors' row tables: the value editor of a
// row, its combo filler, and the rows' values moved between the list and the
// record routines.

#include "basestation/editors/EditorRows.h"
#include "basestation/settingslist/SettingsRows.h"
#include "basestation/settingslist/SettingsValueEditor.h"

class QComboBox;

namespace editors {

// Fills a combo with a row's list (codes as item data); the activation plans
// and the buttons preselect their first entry, as their loaders do.
void FillRowCombo(QComboBox* combo, const RowList& list);
// The value editor of a row (ghosting stays the window's).
RowEditorSpec EditorSpecOf(const RowSpec& row);

// Adds the rows in order ("I" + number, label).
void AddRows(SettingsRows& rows, const RowSpecs& specs);
RowValues ValuesOf(const SettingsRows& rows);
// Writes the values of the keys present.
void PutValues(SettingsRows& rows, const RowValues& values);

}  // namespace editors
