/*
 * Registers the gateway window and its three editor windows with the task window factory, each
 * under its class name. The gateway window is created with the context's main window as its
 * parent. Each editor is created with the context's loading form as its parent.
 */
#include "gateway/GatewayWindows.h"

#include "gateway/GatewayEditors.h"
#include "gateway/KX_GEN_LQT6655.h"
#include "shell/TaskWindowFactory.h"

void RegisterGatewayWindows() {
    RegisterTaskWindow(QStringLiteral("KX_GEN_LQT6655"),
                       [](const TaskWindowContext& context) -> QWidget* {
                           return new KX_GEN_LQT6655(context.mainWindow);
                       });
    // The three editor registrations differ only in name and class, and all take the loading form.
    RegisterTaskWindow(QStringLiteral("KX_GEN_LQT6655SubscriberAdd"),
                       [](const TaskWindowContext& context) -> QWidget* {
                           return new KX_GEN_LQT6655SubscriberAdd(context.loadingForm);
                       });
    RegisterTaskWindow(QStringLiteral("KX_GEN_LQT6655GroupAdd"),
                       [](const TaskWindowContext& context) -> QWidget* {
                           return new KX_GEN_LQT6655GroupAdd(context.loadingForm);
                       });
    RegisterTaskWindow(QStringLiteral("KX_GEN_LQT6655WirelessAdd"),
                       [](const TaskWindowContext& context) -> QWidget* {
                           return new KX_GEN_LQT6655WirelessAdd(context.loadingForm);
                       });
}
