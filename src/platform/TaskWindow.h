#pragma once

class QWidget;

namespace platform {

// Shows a task window for its opener: the window is a top-level window with
// the opener as transient parent; the opener is disabled while the window is
// open and is re-enabled and focused when the window closes or is destroyed.
void ShowTaskWindow(QWidget* window, QWidget* opener);

}  // namespace platform
