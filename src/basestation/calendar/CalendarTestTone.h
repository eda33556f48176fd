#pragma once

#include <QStringList>

#include "serial/Paging.h"

// The activation "Test Tone" sends for a row of the calendar window's event
// list (the texts of CalendarRowTexts): Number = the zone, Type = the number
// the Type text begins with, and the four parameter digits by type:
// countdown (98) the minutes (hours counted in) and seconds of the Duration;
// device activation (99) "1" and its seconds, "1000" or "0000" by the
// action; FM receiver on (95) its minutes with the level code, or "9",
// level, "9", "9"; FM receiver off (96, or 95 "Deactivate") "0", level, "0",
// "0"; any other type the codes of Length, Level, Repeat and Pause. Each
// parameter is one digit, in the order the activation sends them
// (Parameter1, Parameter2, Parameter4, Parameter3).
ToneActivationRecord CalendarTestToneActivation(const QStringList& cells);
