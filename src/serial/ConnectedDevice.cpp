#include "serial/ConnectedDevice.h"

// Before any connection the state reads as after a failed one: nothing
// identified, no kind supported, every message kind at its default count.
QString gDetectedModel = kNoDeviceModel;
double gDetectedVersion = 0;
QString gDetectedSerial;

int16_t gMaxAlarmMessages = 24;
int16_t gMaxPabxMessages = 99;
int16_t gMaxFastKeyMessages = 10;
int16_t gMaxFreeTextMessages = 49;
int16_t gMaxWirelessMessages = 500;

bool gSupportsAlarm = false;
bool gSupportsPabx = false;
bool gSupportsFastKey = false;
bool gSupportsFreeText = false;
bool gSupportsWireless = false;

int16_t gMaxSubscribers = 0;
int16_t gMaxGroups = 0;
int16_t gGroupMemberLimit = 0;
int16_t gMaxActivations = 0;

bool gWeeklyScheduleSupported = false;
bool gCalendarScheduleSupported = false;
int16_t gCalendarEventsPerDay = 0;

bool DeviceConnected() { return gDetectedModel != kNoDeviceModel; }
