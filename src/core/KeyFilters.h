#pragma once

#include <QString>
#include <functional>

class QLineEdit;

// Key-press filters of the text boxes. Each takes the character code of a key
// press and returns the code to keep, or 0 to discard the key. Codes below 20
// always pass (Backspace, Tab, Enter, Ctrl+C); codes 20 to 31 are discarded,
// so Ctrl+V, Ctrl+X and Escape do nothing in a filtered box.

// Keeps "0" to "9".
int DigitKeyFilter(int keyAscii);
// Keeps "0" to "9", "(", ")", "-" and the space.
int PhoneKeyFilter(int keyAscii);
// Keeps "0" to "9"; "." while Text holds none; "-" when AllowNegative, the
// caret is at 0 and Text holds none.
int DecimalKeyFilter(int keyAscii, const QString& text, int caret, bool allowNegative = false);
// The same for the focused text box (the box being typed into).
int DecimalKeyFilter(int keyAscii, bool allowNegative = false);

// Runs a filter on every character typed into a text box: a key the filter
// discards never reaches the box.
using KeyFilter = std::function<int(int keyAscii)>;
void InstallKeyFilter(QLineEdit* box, KeyFilter filter);
