/*
 * Registers a factory under "KX_GEN_LQT80xxProgrammer" that creates the message board window as a
 * child of the context's main window.
 */
#include "programmers/messageboard/MessageBoardWindows.h"

#include "programmers/messageboard/KX_GEN_LQT80xxProgrammer.h"
#include "shell/TaskWindowFactory.h"

void RegisterMessageBoardWindows() {
    RegisterTaskWindow(QStringLiteral("KX_GEN_LQT80xxProgrammer"),
                       [](const TaskWindowContext& context) -> QWidget* {
                           return new KX_GEN_LQT80xxProgrammer(context.mainWindow);
                       });
}
