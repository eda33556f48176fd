/*
 * Registers the data receiver programmer window with the task window factory under its class name,
 * building it on demand.
 */
#include "programmers/receiver/ReceiverWindows.h"

#include "programmers/receiver/KX_GEN_DMX588Programmer.h"
#include "shell/TaskWindowFactory.h"

void RegisterReceiverWindows() {
    RegisterTaskWindow(QStringLiteral("KX_GEN_DMX588Programmer"),
                       [](const TaskWindowContext& context) -> QWidget* {
                           return new KX_GEN_DMX588Programmer(context.mainWindow);
                       });
}
