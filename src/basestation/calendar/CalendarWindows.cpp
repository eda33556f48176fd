#include "basestation/calendar/CalendarWindows.h"

#include "basestation/calendar/KX_GEN_ToneScheduleCalendar.h"
#include "shell/TaskWindowFactory.h"

void RegisterCalendarWindows() {
    RegisterTaskWindow(QStringLiteral("KX_GEN_ToneScheduleCalendar"),
                       [](const TaskWindowContext& context) -> QWidget* {
                           return new KX_GEN_ToneScheduleCalendar(context.loadingForm);
                       });
}
