#pragma once

#include <QString>

class OptionListModel;

// The test word of the selected row of a light's visual indicator list
// (`lenses` lens rows first): the settings word from the lens, intensity,
// pattern and buzzer rows (with four lenses, the lens of a lens row or lens 1
// for the others), or the colour word of a user colour row. Null
// (nothing is sent) for the timeout row, an empty row or a row after the
// user colours.
QString LightVisualTestWord(const OptionListModel& visual, int lenses);
