#pragma once

// Registers the task windows the program has with the window factory, so
// the menus open them instead of their placeholders.
void RegisterShellWindows();
