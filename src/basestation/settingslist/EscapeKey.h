#pragma once

class QAbstractButton;
class QShortcut;
class QWidget;

// Esc anywhere in `window` clicks `button` (the window's cancel button). While a
// drop-down list, menu or calendar of the window is open, Esc only closes that.
QShortcut* EscapeClicks(QWidget* window, QAbstractButton* button);
