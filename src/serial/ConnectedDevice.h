#pragma once

#include <QString>
#include <cstdint>

// The device found on the port by the last connection. Written only by
// ConnectToDevice (DeviceConnection.h); every other part of the program reads it.

// The model name when nothing was identified.
inline const QString kNoDeviceModel = QStringLiteral("N/A");

extern QString gDetectedModel;   // model name, "N/A" when none
extern double gDetectedVersion;  // firmware version, 0 when none
extern QString gDetectedSerial;  // serial number, "" when none

// Message capacities of a base station (a kind the device lacks holds its
// default count: alarm 24, PABX 99, fast key 10, free text 49, wireless 500).
extern int16_t gMaxAlarmMessages;
extern int16_t gMaxPabxMessages;
extern int16_t gMaxFastKeyMessages;
extern int16_t gMaxFreeTextMessages;
extern int16_t gMaxWirelessMessages;

// The message kinds the connected device supports (capacities it reported).
extern bool gSupportsAlarm;
extern bool gSupportsPabx;
extern bool gSupportsFastKey;
extern bool gSupportsFreeText;
extern bool gSupportsWireless;

// Limits of the wireless gateway; 0 for every other model.
extern int16_t gMaxSubscribers;
extern int16_t gMaxGroups;
extern int16_t gGroupMemberLimit;
extern int16_t gMaxActivations;

// Tone and bell schedule capabilities.
extern bool gWeeklyScheduleSupported;
extern bool gCalendarScheduleSupported;
extern int16_t gCalendarEventsPerDay;

// True when a device is identified (gDetectedModel is not "N/A").
bool DeviceConnected();
