#include "gateway/GatewayWindows.h"

#include "gateway/KX_GEN_LQT6655.h"
#include "shell/TaskWindowFactory.h"

void RegisterGatewayWindows() {
    RegisterTaskWindow(QStringLiteral("KX_GEN_LQT6655"),
                       [](const TaskWindowContext& context) -> QWidget* {
                           return new KX_GEN_LQT6655(context.mainWindow);
                       });
}
