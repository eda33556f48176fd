#pragma once

// Registers the windows of the button, pendant and clock programmers with the
// window factory. Their menu items open placeholders until each window is
// registered here.
void RegisterButtonWindows();
