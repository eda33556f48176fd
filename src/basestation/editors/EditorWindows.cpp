/*
 * Registers one window-factory entry for each message editor kind, from Alarm through Wireless,
 * under the kind's window name, and one for the scheduled-page editor. Each factory builds its
 * editor with the context's loading form as the opener.
 */
#include "basestation/editors/EditorWindows.h"

#include "basestation/editors/KX_GEN_ScheduledPagingAdd.h"
#include "basestation/editors/KX_MessageEditorWindow.h"
#include "shell/TaskWindowFactory.h"

void RegisterEditorWindows() {
    for (int id = 0; id <= int(editors::MessageEditorId::Wireless); ++id) {
        const editors::MessageEditorKind& kind =
            editors::MessageEditorKindOf(editors::MessageEditorId(id));
        RegisterTaskWindow(QString::fromLatin1(kind.windowName),
                           [&kind](const TaskWindowContext& context) -> QWidget* {
                               return new KX_MessageEditorWindow(kind, context.loadingForm);
                           });
    }
    RegisterTaskWindow(QStringLiteral("KX_GEN_ScheduledPagingAdd"),
                       [](const TaskWindowContext& context) -> QWidget* {
                           return new KX_GEN_ScheduledPagingAdd(context.loadingForm);
                       });
}
