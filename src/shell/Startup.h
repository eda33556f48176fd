#pragma once

#include <functional>

class InstanceLock;
class KX_MainForm;

// Program start, in order: the question when another instance runs, the data
// folder tree and the settings, the one serial port object, and the main
// window with its load sequence. Returns the main window, or null when the
// user chose not to run another instance (the program then ends). The lock
// stays held by the caller for the program's life.
KX_MainForm* StartProgram(InstanceLock& lock);

// Ends the program's event loop (the last step of ExitProgram).
void EndProgram();
// Test-only: what EndProgram does instead of quitting; empty restores it.
void SetProgramEndForTests(std::function<void()> end);
