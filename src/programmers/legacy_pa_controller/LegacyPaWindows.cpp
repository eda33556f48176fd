/*
 * Registers a factory under the window's name that builds the legacy PA controller window,
 * parented to the context's main window.
 */
#include "programmers/legacy_pa_controller/LegacyPaWindows.h"

#include "programmers/legacy_pa_controller/KX_GEN_SpeakerProgrammer.h"
#include "shell/TaskWindowFactory.h"

void RegisterLegacyPaWindows() {
    RegisterTaskWindow(QStringLiteral("KX_GEN_SpeakerProgrammer"),
                       [](const TaskWindowContext& context) -> QWidget* {
                           return new KX_GEN_SpeakerProgrammer(context.mainWindow);
                       });
}
