/*
 * Recovers the system window interface from a widget or a task context by dynamic cast, so any
 * other widget gives null.
 */
#include "basestation/system/SystemWindowAccess.h"

#include <QWidget>

#include "shell/TaskWindowFactory.h"

SystemWindowAccess* SystemWindowFrom(QWidget* window) {
    return dynamic_cast<SystemWindowAccess*>(window);
}

SystemWindowAccess* SystemWindowFrom(const TaskWindowContext& context) {
    return SystemWindowFrom(context.loadingForm);
}
