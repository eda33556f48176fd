#pragma once

#include <QString>

#include "programmers/framework/device/FieldDecl.h"

class QComboBox;
class QLineEdit;
class QWidget;

// What a form field does by itself, control by control: the key filter and
// the typed-length limit, the whole text selected on focus, the leave rule,
// the open and closed looks and the locked list.

// Gives a text box its field behaviour. The length limit acts on typed keys
// only: text set by the program (a read, a serial number appended to a
// message) is never cut.
void BindTextField(QLineEdit* box, const FieldDecl& decl);
// Runs the field's leave rule on the box now; false when the box refused
// its text (the focus is kept there). A locked or disabled box is left as is,
// but for a locked frequency box that formats when locked.
bool ApplyLeaveRule(QLineEdit* box, const FieldDecl& decl);

// The numeric value of a text's leading digits in `digits` zero-padded
// digits ("12" gives "00000012"; "" and "x" give all zeros).
QString ZeroPaddedDigits(const QString& text, int digits);
// A frequency box being left: a number above 0 must pass the frequency
// check (which keeps the focus in the box on refusal); anything else reads
// "000.0000" without a message.
bool LeaveFrequencyBox(QLineEdit* box);

// The open look: the label and the control enabled, a list unlocked, a text
// box editable in the window colour. The closed look: locked, a text box on
// light grey (224, 224, 224). `label` may be null.
void SetFieldOpen(QWidget* control, QWidget* label, bool open);
// Locked as a text box: the field shows its text or entry and keeps focus,
// but takes no typing.
bool FieldLocked(const QWidget* control);
void SetTextBoxLocked(QLineEdit* box, bool locked);

// A locked list shows its entry and takes the focus but refuses every change
// by the user: no drop-down, no wheel, no keys that move the selection. The
// program still selects entries.
void SetComboLocked(QComboBox* combo, bool locked);
bool ComboLocked(const QComboBox* combo);
