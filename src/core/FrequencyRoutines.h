#pragma once

#include <QString>

class QLineEdit;

// Radio frequencies are typed and shown in MHz as "000.0000"; internally they
// count in units of 100 Hz (462.7500 MHz is 4627500).

// True when the text is a number as a text box may hold it: blanks around it,
// "," thousands marks, a sign, a decimal point and an exponent allowed.
bool IsNumericText(const QString& text);

// The text rewritten as "000.0000" (at least three digits before the point,
// four after it, half-way values rounded away from zero); "" when the text is
// not a number.
QString FormatFrequencyText(const QString& text);

// The frequency of a text in units of 100 Hz, as a single-precision number
// (blanks trimmed, "," removed, an empty text counts as 0).
float FrequencyUnits(const QString& text);

// The seven-digit wire form of a frequency text ("462.75" gives "4627500").
QString FrequencyWireText(const QString& text);

// Checks the frequency typed into a box: rewrites its text as "000.0000";
// a box the user cannot change (read-only, hidden, disabled) passes; outside
// 80 to 950.999 MHz it shows the range message and keeps the focus in the box;
// off the 12.5 kHz grid it asks whether to continue (No keeps the focus).
bool ValidateFrequencyText(QLineEdit* box);

// Alignment values of 10 or more in size need a minimum firmware version;
// otherwise the message "This device supports an alignment range of -9 to +9."
bool CheckAlignmentRange(int alignment, double version, double minVersion);

// Sign and digit code of an alignment value: -10 gives "-A", 5 gives "+5".
QString FormatAlignment(int alignment);

// Sign and two-digit value of an alignment text: "-A" gives "-10", "+5" gives
// "+05"; any first character other than "+" gives "-".
QString ParseAlignment(const QString& text);
