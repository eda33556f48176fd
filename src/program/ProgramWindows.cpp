#include "program/ProgramWindows.h"

#include "basestation/editors/EditorWindows.h"
#include "basestation/messages/MessagesWindows.h"
#include "programmers/pacontroller/ProgrammerWindows.h"
#include "shell/ShellWindows.h"

void RegisterProgramWindows() {
    RegisterShellWindows();
    // Each subsystem library adds its registration call below, one a line.
    RegisterProgrammerWindows();
    RegisterMessagesWindows();
    RegisterEditorWindows();
}
