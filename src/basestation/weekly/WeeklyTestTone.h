#pragma once

#include <QStringList>

#include "serial/Paging.h"

// The activation Test Tone sends for a schedule row, from the row's cells
// (the texts of WeeklyRowTexts): Number = zone, Type = the tone function
// number, Parameter1 = Length, Parameter2 = Level, Parameter3 = Repeat,
// Parameter4 = Pause, each one digit 0-9. Parts of the Duration cell that
// are not numbers count as 0.
ToneActivationRecord TestToneActivation(const QStringList& cells);

// Sets Parameter1-4 (Length, Level, Repeat, Pause), each clamped to one digit 0-9.
void SetToneDigits(ToneActivationRecord& r, int length, int level, int repeat, int pause);
// The value of the digit at `index` of a text of digits.
uint8_t ToneDigitAt(const QString& digits, int index);

// The tone function number a Type cell begins with ("09 - Alert 09 ..." is 9).
int RowToneFunction(const QStringList& cells);
