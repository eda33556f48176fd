/*
 * Registers each implemented task window with the window factory under its class name, so a menu
 * request for that name builds the real window rather than a placeholder.
 */
#include "shell/ShellWindows.h"

#include "serial/KX_GEN_SerialDataMonitor.h"
#include "serial/KX_GEN_SerialDataTerminal.h"
#include "shell/KX_GEN_Configure.h"
#include "shell/KX_GEN_SelectDevice.h"
#include "shell/KX_SYS_About.h"
#include "shell/TaskWindowFactory.h"

namespace {
template <class W>
void Register(const char* name) {
    // The creator ignores the context and builds the window with its default constructor.
    RegisterTaskWindow(QString::fromLatin1(name),
                       [](const TaskWindowContext&) -> QWidget* { return new W(); });
}
}  // namespace

void RegisterShellWindows() {
    Register<KX_GEN_Configure>("KX_GEN_Configure");
    Register<KX_GEN_SerialDataTerminal>("KX_GEN_SerialDataTerminal");
    Register<KX_GEN_SerialDataMonitor>("KX_GEN_SerialDataMonitor");
    Register<KX_SYS_About>("KX_SYS_About");
    // A scan that finds several devices opens the device selection window.
    KX_GEN_SelectDevice::Install();
}
