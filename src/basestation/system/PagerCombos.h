#pragma once

class QComboBox;

// Combo loaders of the pager fields of a device record. Each empties the
// combo, adds "All" first when withAll is set, then the field's texts (no
// item data), and selects listIndex when it is an entry.
void LoadPagerBaudCombo(QComboBox* combo, int listIndex = 0, bool withAll = false);
void LoadPagerFormatCombo(QComboBox* combo, int listIndex = 0, bool withAll = false);
void LoadPagerModeCombo(QComboBox* combo, int listIndex = 0, bool withAll = false);
void LoadPagerTypeCombo(QComboBox* combo, int listIndex = 0, bool withAll = false);
