/*
 * Registers the name KX_GEN_LQT30xxProgrammer with the task window factory, whose creator builds
 * the PA speaker window under the context's main window.
 */
#include "programmers/paspeaker/ProgrammerWindows.h"

#include "programmers/paspeaker/KX_GEN_LQT30xxProgrammer.h"
#include "shell/TaskWindowFactory.h"

void RegisterPaSpeakerWindows() {
    RegisterTaskWindow(QStringLiteral("KX_GEN_LQT30xxProgrammer"),
                       [](const TaskWindowContext& context) -> QWidget* {
                           return new KX_GEN_LQT30xxProgrammer(context.mainWindow);
                       });
}
