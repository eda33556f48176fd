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

// A tone list's code as a number: the lists give codes above 9 as the
// character '0' + code (RepeatCountText's "20" is ":", 10).
int ToneListCode(const QString& code);

// The tone function number a Type cell begins with ("09 - Alert 09 ..." is 9).
int RowToneFunction(const QStringList& cells);
