/*
 * Registers three window names with the task window factory. Each name maps to a builder that
 * creates the window from the context's loading form.
 */
#include "basestation/eventschedule/EventScheduleWindows.h"

#include "basestation/eventschedule/KX_GEN_EventsSchedule.h"
#include "basestation/eventschedule/ScheduleEditors.h"
#include "shell/TaskWindowFactory.h"

void RegisterEventScheduleWindows() {
    RegisterTaskWindow(QStringLiteral("KX_GEN_EventsSchedule"),
                       [](const TaskWindowContext& context) -> QWidget* {
                           // The loading form becomes the schedule window's parent reference, and
                           // the window re-enables it when it closes.
                           return new KX_GEN_EventsSchedule(context.loadingForm);
                       });
    // The editors work on the schedule window that opens them.
    RegisterTaskWindow(QStringLiteral("KX_GEN_EventsScheduleEventAdd"),
                       [](const TaskWindowContext& context) -> QWidget* {
                           // qobject_cast gives null when the loading form is not an events
                           // schedule window, and the editor then receives null.
                           return new KX_GEN_EventsScheduleEventAdd(
                               qobject_cast<KX_GEN_EventsSchedule*>(context.loadingForm));
                       });
    RegisterTaskWindow(QStringLiteral("KX_GEN_EventsScheduleTemplateAdd"),
                       [](const TaskWindowContext& context) -> QWidget* {
                           return new KX_GEN_EventsScheduleTemplateAdd(
                               qobject_cast<KX_GEN_EventsSchedule*>(context.loadingForm));
                       });
}
