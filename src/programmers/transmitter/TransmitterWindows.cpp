/*
 * Makes the KX_GEN_KR85xProgrammer window openable by its name through the task window factory;
 * the builder creates it with the context's main window.
 */
#include "programmers/transmitter/TransmitterWindows.h"

#include "programmers/transmitter/KX_GEN_KR85xProgrammer.h"
#include "shell/TaskWindowFactory.h"

void RegisterTransmitterWindows() {
    RegisterTaskWindow(QStringLiteral("KX_GEN_KR85xProgrammer"),
                       [](const TaskWindowContext& context) -> QWidget* {
                           return new KX_GEN_KR85xProgrammer(context.mainWindow);
                       });
}
