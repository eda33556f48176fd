#pragma once

// Registers the programmer windows with the window factory: the PA
// controller programmer and the frequency dialogs the programmers share.
void RegisterProgrammerWindows();
