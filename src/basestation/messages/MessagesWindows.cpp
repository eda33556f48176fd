/*
 * Registers a factory under "KX_PPM_MainMessages" that builds the messages window on the context's
 * main window.
 */
#include "basestation/messages/MessagesWindows.h"

#include "basestation/messages/KX_PPM_MainMessages.h"
#include "shell/TaskWindowFactory.h"

void RegisterMessagesWindows() {
    RegisterTaskWindow(QStringLiteral("KX_PPM_MainMessages"),
                       [](const TaskWindowContext& context) -> QWidget* {
                           return new KX_PPM_MainMessages(context.mainWindow);
                       });
}
