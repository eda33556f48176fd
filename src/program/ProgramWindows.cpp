#include "program/ProgramWindows.h"

#include "basestation/eventschedule/EventScheduleWindows.h"
#include "shell/ShellWindows.h"

void RegisterProgramWindows() {
    RegisterShellWindows();
    // Each subsystem library adds its registration call below, one a line.
    RegisterEventScheduleWindows();
}
