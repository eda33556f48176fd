#include "basestation/eventschedule/EventScheduleWindows.h"

#include "basestation/eventschedule/KX_GEN_EventsSchedule.h"
#include "shell/TaskWindowFactory.h"

void RegisterEventScheduleWindows() {
    RegisterTaskWindow(QStringLiteral("KX_GEN_EventsSchedule"),
                       [](const TaskWindowContext& context) -> QWidget* {
                           return new KX_GEN_EventsSchedule(context.loadingForm);
                       });
}
