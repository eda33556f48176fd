#pragma once

class QToolBar;

// Gives every button of a tool bar an accessible name: its caption without the
// access-key marker and trailing blanks, or its tip when it has no caption.
// Buttons that already carry a name keep it.
void NameToolBarButtons(QToolBar* bar);
