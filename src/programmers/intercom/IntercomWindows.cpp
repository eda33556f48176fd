/*
 * Registers, under the window name "KX_GEN_LQT36xxProgrammer", a factory that builds the intercom
 * programmer parented to the context's main window.
 */
#include "programmers/intercom/IntercomWindows.h"

#include "programmers/intercom/KX_GEN_LQT36xxProgrammer.h"
#include "shell/TaskWindowFactory.h"

void RegisterIntercomWindows() {
    RegisterTaskWindow(QStringLiteral("KX_GEN_LQT36xxProgrammer"),
                       [](const TaskWindowContext& context) -> QWidget* {
                           return new KX_GEN_LQT36xxProgrammer(context.mainWindow);
                       });
}
