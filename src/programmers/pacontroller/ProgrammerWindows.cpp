/*
 * Registers three window factories with the task window factory, each keyed by its class name and
 * building the window from the TaskWindowContext it is given.
 */
#include "programmers/pacontroller/ProgrammerWindows.h"

#include "programmers/framework/shell/KX_GEN_ChannelFrequencyAssignment.h"
#include "programmers/framework/shell/KX_GEN_SecondaryFrequencies.h"
#include "programmers/pacontroller/KX_GEN_LQT33xxProgrammer.h"
#include "shell/TaskWindowFactory.h"

void RegisterProgrammerWindows() {
    RegisterTaskWindow(QStringLiteral("KX_GEN_LQT33xxProgrammer"),
                       [](const TaskWindowContext& context) -> QWidget* {
                           return new KX_GEN_LQT33xxProgrammer(context.mainWindow);
                       });
    // The two shared frequency dialogs take the context's loading form as their parent, while the
    // LQT33xx programmer above takes the main window.
    RegisterTaskWindow(QStringLiteral("KX_GEN_SecondaryFrequencies"),
                       [](const TaskWindowContext& context) -> QWidget* {
                           return new KX_GEN_SecondaryFrequencies(context.loadingForm);
                       });
    RegisterTaskWindow(QStringLiteral("KX_GEN_ChannelFrequencyAssignment"),
                       [](const TaskWindowContext& context) -> QWidget* {
                           return new KX_GEN_ChannelFrequencyAssignment(context.loadingForm);
                       });
}
