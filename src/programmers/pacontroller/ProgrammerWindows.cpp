#include "programmers/pacontroller/ProgrammerWindows.h"

#include "programmers/pacontroller/KX_GEN_LQT33xxProgrammer.h"
#include "shell/TaskWindowFactory.h"

void RegisterProgrammerWindows() {
    RegisterTaskWindow(QStringLiteral("KX_GEN_LQT33xxProgrammer"),
                       [](const TaskWindowContext& context) -> QWidget* {
                           return new KX_GEN_LQT33xxProgrammer(context.mainWindow);
                       });
}
