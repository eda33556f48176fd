#pragma once

// Device (".dev") and event (".eve") files: 999 slots each, record n is the
// device or event numbered n.

#include <QString>

#include "data/RecordCodec.h"

inline constexpr int kDeviceSlots = 999;
inline constexpr int kEventSlots = 999;

struct DeviceRecord {
    int16_t DeviceID = 0;
    RecordText<20> Description;
    int32_t Code = 0;
    RecordText<20> DialOutPhone;
    RecordText<1> TypeCode;
    RecordText<1> BaudCode;
    RecordText<1> FormatCode;
    RecordText<1> ModeCode;
    RecordBool ReservedDevice;
    RecordText<1> Group1;
    RecordText<1> Group2;
    RecordText<1> Group3;
    RecordText<1> Group4;
    RecordText<4> SpecialCommand;
    RecordBool InUse;
    RecordText<88> Reserved62;
};

template <>
struct RecordLayout<DeviceRecord> {
    using R = DeviceRecord;
    static constexpr int kLength = 150;
    static constexpr auto kFields = std::make_tuple(
        &R::DeviceID, &R::Description, &R::Code, &R::DialOutPhone, &R::TypeCode, &R::BaudCode,
        &R::FormatCode, &R::ModeCode, &R::ReservedDevice, &R::Group1, &R::Group2, &R::Group3,
        &R::Group4, &R::SpecialCommand, &R::InUse, &R::Reserved62);
};
static_assert(LayoutLength<DeviceRecord>() == RecordLayout<DeviceRecord>::kLength);

struct EventRecord {
    int16_t EventID = 0;
    RecordText<30> Description;
    int32_t Code = 0;
    int16_t EventType = 0;
    RecordText<1> EventMode;
    RecordText<30> Settings;
    RecordText<250> Message;
    RecordBool InUse;
    RecordText<179> Reserved321;
};

template <>
struct RecordLayout<EventRecord> {
    using R = EventRecord;
    static constexpr int kLength = 500;
    static constexpr auto kFields =
        std::make_tuple(&R::EventID, &R::Description, &R::Code, &R::EventType, &R::EventMode,
                        &R::Settings, &R::Message, &R::InUse, &R::Reserved321);
};
static_assert(LayoutLength<EventRecord>() == RecordLayout<EventRecord>::kLength);

// Writes the empty default device (event) file, 999 cleared records, when
// the Devices (Events) folder exists. An existing default file is never
// overwritten. Shows "Unable to create file ..." when it cannot be written.
void CreateDefaultDeviceFile();
void CreateDefaultEventFile();

// Builds the event record of one device record (the conversion's rule).
// False when the record cannot be converted (a dial-out number longer than
// 12 characters on a used dial-out device).
bool DeviceToEvent(const DeviceRecord& device, EventRecord& event);

// Converts a ".dev" file into Events/<base>.eve (999 records); an existing
// event file of that name is kept as Events/<base>.bak. On success eventPath
// receives the new file's path.
bool ConvertDeviceFileToEventFile(const QString& devicePath, QString& eventPath);
