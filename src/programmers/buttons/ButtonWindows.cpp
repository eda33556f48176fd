#include "programmers/buttons/ButtonWindows.h"

#include "programmers/buttons/KX_GEN_HB8xxProgrammer.h"
#include "shell/TaskWindowFactory.h"

void RegisterButtonWindows() {
    RegisterTaskWindow(QStringLiteral("KX_GEN_HB8xxProgrammer"),
                       [](const TaskWindowContext& context) -> QWidget* {
                           return new KX_GEN_HB8xxProgrammer(context.mainWindow);
                       });
}
