#include "program/ProgramWindows.h"

#include "basestation/messages/MessagesWindows.h"
#include "basestation/system/KX_GEN_DeviceAdd.h"
#include "programmers/pacontroller/ProgrammerWindows.h"
#include "shell/ShellWindows.h"

void RegisterProgramWindows() {
    RegisterShellWindows();
    // Each subsystem library adds its registration call below, one a line.
    RegisterProgrammerWindows();
    RegisterMessagesWindows();
    RegisterDeviceEditorWindow();
}
