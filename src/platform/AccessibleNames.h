#pragma once

#include <QString>

class QWidget;

namespace platform {

// Every control carries an accessible name, so screen readers and tests over
// the accessibility interface reach it: a control that would have none of
// its own (a picture-only button, a text box or list without caption) gets
// its tip, else the caption of the label that names it (its buddy), else its
// object name. Installed once for the whole program; controls are named
// when they are first shown.
void InstallAccessibleNames();

// The accessible name a screen reader gets for the widget.
QString AccessibleName(QWidget* widget);

}  // namespace platform
