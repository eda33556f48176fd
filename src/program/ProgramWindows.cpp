#include "program/ProgramWindows.h"

#include "basestation/weekly/KX_GEN_ToneSchedule.h"
#include "shell/ShellWindows.h"

void RegisterProgramWindows() {
    RegisterShellWindows();
    // Each subsystem library adds its registration call below, one a line.
    RegisterWeeklyWindows();
}
