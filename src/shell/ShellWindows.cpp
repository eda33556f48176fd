#include "shell/ShellWindows.h"

#include "serial/KX_GEN_SerialDataMonitor.h"
#include "shell/KX_SYS_About.h"
#include "shell/TaskWindowFactory.h"

void RegisterShellWindows() {
    RegisterTaskWindow("KX_SYS_About", [](const TaskWindowContext&) { return new KX_SYS_About(); });
    RegisterTaskWindow("KX_GEN_SerialDataMonitor",
                       [](const TaskWindowContext&) { return new KX_GEN_SerialDataMonitor(); });
}
