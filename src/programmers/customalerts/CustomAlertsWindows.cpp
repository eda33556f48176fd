/*
 * Registers a factory, under the window's object name, that builds the custom alerts window with
 * the context's loading form as its opener.
 */
#include "programmers/customalerts/CustomAlertsWindows.h"

#include "programmers/customalerts/KX_GEN_CustomAlertsProgrammer.h"
#include "shell/TaskWindowFactory.h"

void RegisterCustomAlertsWindows() {
    RegisterTaskWindow(QStringLiteral("KX_GEN_CustomAlertsProgrammer"),
                       [](const TaskWindowContext& context) -> QWidget* {
                           return new KX_GEN_CustomAlertsProgrammer(context.loadingForm);
                       });
}
