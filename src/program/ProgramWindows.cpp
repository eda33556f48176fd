/*
 * Collects the task window registration of the shell and of every subsystem library into one
 * function, so start-up makes a single call. The function keeps no state and only calls, in turn,
 * the Register function that each included header declares. A subsystem whose call is not listed
 * here does not have its windows registered by this function.
 */
#include "program/ProgramWindows.h"

#include "basestation/calendar/CalendarWindows.h"
#include "basestation/editors/EditorWindows.h"
#include "basestation/eventeditor/EventEditorWindows.h"
#include "basestation/eventschedule/EventScheduleWindows.h"
#include "basestation/messages/MessagesWindows.h"
#include "basestation/system/KX_GEN_DeviceAdd.h"
#include "basestation/system/KX_PPM_MainSystem.h"
#include "basestation/weekly/KX_GEN_ToneSchedule.h"
#include "gateway/GatewayWindows.h"
#include "programmers/buttons/ButtonWindows.h"
#include "programmers/customalerts/CustomAlertsWindows.h"
#include "programmers/intercom/IntercomWindows.h"
#include "programmers/messageboard/MessageBoardWindows.h"
#include "programmers/legacy_pa_controller/LegacyPaWindows.h"
#include "programmers/lights/LightWindows.h"
#include "programmers/pacontroller/ProgrammerWindows.h"
#include "programmers/paspeaker/ProgrammerWindows.h"
#include "programmers/transmitter/TransmitterWindows.h"
#include "programmers/receiver/ReceiverWindows.h"
#include "shell/ShellWindows.h"

// The PA controller and PA speaker headers share the file name ProgrammerWindows.h and are told
// apart only by their directory in the include path.
void RegisterProgramWindows() {
    RegisterShellWindows();
    // Each subsystem library adds its registration call below, one a line.
    RegisterProgrammerWindows();
    RegisterPaSpeakerWindows();
    RegisterLightWindows();
    RegisterMessagesWindows();
    RegisterDeviceEditorWindow();
    RegisterSystemWindows();
    RegisterWeeklyWindows();
    RegisterEventScheduleWindows();
    RegisterEditorWindows();
    RegisterEventEditorWindows();
    RegisterButtonWindows();
    RegisterCalendarWindows();
    RegisterCustomAlertsWindows();
    RegisterGatewayWindows();
    RegisterTransmitterWindows();
    RegisterIntercomWindows();
    RegisterReceiverWindows();
    RegisterMessageBoardWindows();
    RegisterLegacyPaWindows();
}
