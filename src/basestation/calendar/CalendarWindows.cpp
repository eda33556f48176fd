/*
 * Registers both calendar tone windows with the task window factory under their class names. Each
 * factory function builds its window from the context's loading form.
 */
#include "basestation/calendar/CalendarWindows.h"

#include "basestation/calendar/KX_GEN_ToneScheduleCalendar.h"
#include "basestation/calendar/KX_GEN_ToneScheduleCalendarlAdd.h"
#include "shell/TaskWindowFactory.h"

void RegisterCalendarWindows() {
    RegisterTaskWindow(QStringLiteral("KX_GEN_ToneScheduleCalendar"),
                       [](const TaskWindowContext& context) -> QWidget* {
                           return new KX_GEN_ToneScheduleCalendar(context.loadingForm);
                       });
    // The event editor works on the calendar window that opens it.
    RegisterTaskWindow(QStringLiteral("KX_GEN_ToneScheduleCalendarlAdd"),
                       [](const TaskWindowContext& context) -> QWidget* {
                           // qobject_cast gives null when the loading form is not a calendar
                           // window.
                           return new KX_GEN_ToneScheduleCalendarlAdd(
                               qobject_cast<KX_GEN_ToneScheduleCalendar*>(context.loadingForm));
                       });
}
