/*
 * Registers the HB8xx, pendant and clock programmer windows with the task window factory, each
 * under its class name as the key.
 */
#include "programmers/buttons/ButtonWindows.h"

#include "programmers/buttons/KX_GEN_ClockProgrammer.h"
#include "programmers/buttons/KX_GEN_HB8xxProgrammer.h"
#include "programmers/buttons/KX_GEN_PendantProgrammer.h"
#include "shell/TaskWindowFactory.h"

void RegisterButtonWindows() {
    // Each lambda builds a new window on every call and hands the context's main window to its
    // constructor; nothing is created at registration.
    RegisterTaskWindow(QStringLiteral("KX_GEN_HB8xxProgrammer"),
                       [](const TaskWindowContext& context) -> QWidget* {
                           return new KX_GEN_HB8xxProgrammer(context.mainWindow);
                       });
    RegisterTaskWindow(QStringLiteral("KX_GEN_PendantProgrammer"),
                       [](const TaskWindowContext& c) -> QWidget* {
                           return new KX_GEN_PendantProgrammer(c.mainWindow);
                       });
    RegisterTaskWindow(QStringLiteral("KX_GEN_ClockProgrammer"),
                       [](const TaskWindowContext& c) -> QWidget* {
                           return new KX_GEN_ClockProgrammer(c.mainWindow);
                       });
}
