/*
 * Registers "KX_GEN_EventAdd" with the window factory, which builds the system event editor with
 * the context's loading form.
 */
#include "basestation/eventeditor/EventEditorWindows.h"

#include "basestation/eventeditor/KX_GEN_EventAdd.h"
#include "shell/TaskWindowFactory.h"

void RegisterEventEditorWindows() {
    RegisterTaskWindow(QStringLiteral("KX_GEN_EventAdd"),
                       [](const TaskWindowContext& context) -> QWidget* {
                           return new KX_GEN_EventAdd(context.loadingForm);
                       });
}
