#pragma once

// Registers every task window of the program with the window factory: the
// shell's own and those of each subsystem library. Called once at start-up,
// before the main window opens its first window.
void RegisterProgramWindows();
