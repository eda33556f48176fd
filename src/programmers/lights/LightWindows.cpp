/*
 * Registers one window factory per light programmer, keyed by that window's class name, so the
 * shell can build a window from the name alone. Each factory makes a new window and passes the
 * context's main window to its constructor.
 */
#include "programmers/lights/LightWindows.h"

#include "programmers/lights/KX_GEN_LQT3433Programmer.h"
#include "programmers/lights/KX_GEN_LQT3435Programmer.h"
#include "programmers/lights/KX_GEN_LQT3485Programmer.h"
#include "shell/TaskWindowFactory.h"

void RegisterLightWindows() {
    // Each key repeats the class its factory builds, which keeps the name and the window paired.
    RegisterTaskWindow(QStringLiteral("KX_GEN_LQT3435Programmer"),
                       [](const TaskWindowContext& context) -> QWidget* {
                           return new KX_GEN_LQT3435Programmer(context.mainWindow);
                       });
    RegisterTaskWindow(QStringLiteral("KX_GEN_LQT3433Programmer"),
                       [](const TaskWindowContext& context) -> QWidget* {
                           return new KX_GEN_LQT3433Programmer(context.mainWindow);
                       });
    RegisterTaskWindow(QStringLiteral("KX_GEN_LQT3485Programmer"),
                       [](const TaskWindowContext& context) -> QWidget* {
                           return new KX_GEN_LQT3485Programmer(context.mainWindow);
                       });
}
