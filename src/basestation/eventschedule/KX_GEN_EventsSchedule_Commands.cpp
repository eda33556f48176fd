// The events schedule window's assignment commands: weekdays and calendar.
#include "basestation/eventschedule/KX_GEN_EventsSchedule.h"

void KX_GEN_EventsSchedule::ConnectWeekly() {}

void KX_GEN_EventsSchedule::ConnectCalendarCommands() {}
