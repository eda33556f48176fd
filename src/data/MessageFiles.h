#pragma once

// Message files: alarm (".alm"), PABX (".pbx") and fast-key (".fsk"),
// free-text (".ftx") and wireless (".wir") messages; record n is message
// slot n. The alarm and wireless files also exist in older layouts, which
// UpgradeMessageFile rewrites in the current one.

#include <QString>

#include "data/RecordCodec.h"

// The mark at the end of a current-layout alarm or wireless record.
inline constexpr const char* kMessageLayoutVersion = "V01";

struct AlarmMessageRecord {
    int16_t No = 0;
    int16_t DeviceID = 0;
    int16_t CancelDeviceID = 0;
    int16_t ActivationDelay = 0;
    int16_t RepeatTime = 0;
    int16_t ActivationPlan = 0;
    RecordBool Active;
    RecordText<30> Message;
    RecordText<30> CancelMessage;
    RecordBool SendCancel;
    int16_t InputType = 0;
    RecordText<3> Threshold;
    int16_t Pulse = 0;
    int16_t Reserved83 = 0;
    RecordText<25> Description;
    RecordText<37> Reserved110;
    RecordText<3> Version;
};

template <>
struct RecordLayout<AlarmMessageRecord> {
    using R = AlarmMessageRecord;
    static constexpr int kLength = 150;
    static constexpr auto kFields =
        std::make_tuple(&R::No, &R::DeviceID, &R::CancelDeviceID, &R::ActivationDelay,
                        &R::RepeatTime, &R::ActivationPlan, &R::Active, &R::Message,
                        &R::CancelMessage, &R::SendCancel, &R::InputType, &R::Threshold, &R::Pulse,
                        &R::Reserved83, &R::Description, &R::Reserved110, &R::Version);
};
static_assert(LayoutLength<AlarmMessageRecord>() == RecordLayout<AlarmMessageRecord>::kLength);

// PABX and fast-key messages.
struct MessageTextRecord {
    int16_t No = 0;
    RecordText<30> Message;
    RecordText<25> Description;
    RecordText<43> Reserved57;
};

template <>
struct RecordLayout<MessageTextRecord> {
    using R = MessageTextRecord;
    static constexpr int kLength = 100;
    static constexpr auto kFields =
        std::make_tuple(&R::No, &R::Message, &R::Description, &R::Reserved57);
};
static_assert(LayoutLength<MessageTextRecord>() == RecordLayout<MessageTextRecord>::kLength);

struct FreeTextMessageRecord {
    int16_t No = 0;
    int16_t DeviceID = 0;
    RecordText<30> Keyword;
    RecordText<30> Message;
    RecordBool ReplaceKeyword;
    RecordText<25> Description;
    RecordText<9> Reserved91;
};

template <>
struct RecordLayout<FreeTextMessageRecord> {
    using R = FreeTextMessageRecord;
    static constexpr int kLength = 100;
    static constexpr auto kFields =
        std::make_tuple(&R::No, &R::DeviceID, &R::Keyword, &R::Message, &R::ReplaceKeyword,
                        &R::Description, &R::Reserved91);
};
static_assert(LayoutLength<FreeTextMessageRecord>() ==
              RecordLayout<FreeTextMessageRecord>::kLength);

struct WirelessMessageRecord {
    int16_t No = 0;
    int32_t Code = 0;
    uint8_t CallType = 0;
    int16_t DeviceID = 0;
    int16_t OffEvent = 0;
    int16_t RepeatTime = 0;
    int16_t ActivationDelay = 0;
    int16_t ActivationPlan = 0;
    RecordBool Supervised;
    RecordBool Active;
    int16_t Reserved21 = 0;
    RecordText<30> Message;
    RecordText<30> CancelMessage;
    RecordBool SendCancel;
    RecordText<25> Description;
    RecordText<37> Reserved110;
    RecordText<3> Version;
};

template <>
struct RecordLayout<WirelessMessageRecord> {
    using R = WirelessMessageRecord;
    static constexpr int kLength = 150;
    static constexpr auto kFields =
        std::make_tuple(&R::No, &R::Code, &R::CallType, &R::DeviceID, &R::OffEvent, &R::RepeatTime,
                        &R::ActivationDelay, &R::ActivationPlan, &R::Supervised, &R::Active,
                        &R::Reserved21, &R::Message, &R::CancelMessage, &R::SendCancel,
                        &R::Description, &R::Reserved110, &R::Version);
};
static_assert(LayoutLength<WirelessMessageRecord>() ==
              RecordLayout<WirelessMessageRecord>::kLength);

// The older alarm layout, read only by the upgrade.
struct LegacyAlarmMessageRecord {
    int16_t No = 0;
    int16_t DeviceID = 0;
    RecordText<30> Message;
    RecordText<30> CancelMessage;
    RecordBool SendCancel;
    int16_t ActivationDelay = 0;
    int16_t RepeatTime = 0;
    int16_t ActivationPlan = 0;
    int16_t CancelDeviceID = 0;
    int16_t InputType = 0;
    RecordText<3> Threshold;
    int16_t Pulse = 0;
    int16_t Reserved81 = 0;
    RecordBool Active;
    RecordText<65> Reserved85;
};

template <>
struct RecordLayout<LegacyAlarmMessageRecord> {
    using R = LegacyAlarmMessageRecord;
    static constexpr int kLength = 150;
    static constexpr auto kFields = std::make_tuple(
        &R::No, &R::DeviceID, &R::Message, &R::CancelMessage, &R::SendCancel, &R::ActivationDelay,
        &R::RepeatTime, &R::ActivationPlan, &R::CancelDeviceID, &R::InputType, &R::Threshold,
        &R::Pulse, &R::Reserved81, &R::Active, &R::Reserved85);
};
static_assert(LayoutLength<LegacyAlarmMessageRecord>() ==
              RecordLayout<LegacyAlarmMessageRecord>::kLength);

// The older wireless layout, read only by the upgrade.
struct LegacyWirelessMessageRecord {
    int16_t No = 0;
    int16_t DeviceID = 0;
    int16_t LegacyFlag = 0;
    int32_t Code = 0;
    RecordText<30> Message;
    uint8_t CallType = 0;
    int16_t RepeatTime = 0;
    int16_t ActivationPlan = 0;
    RecordBool Supervised;
    RecordText<30> CancelMessage;
    RecordBool SendCancel;
    RecordText<21> Reserved79;
};

template <>
struct RecordLayout<LegacyWirelessMessageRecord> {
    using R = LegacyWirelessMessageRecord;
    static constexpr int kLength = 100;
    static constexpr auto kFields = std::make_tuple(
        &R::No, &R::DeviceID, &R::LegacyFlag, &R::Code, &R::Message, &R::CallType, &R::RepeatTime,
        &R::ActivationPlan, &R::Supervised, &R::CancelMessage, &R::SendCancel, &R::Reserved79);
};
static_assert(LayoutLength<LegacyWirelessMessageRecord>() ==
              RecordLayout<LegacyWirelessMessageRecord>::kLength);

// The record a window builds for a slot before it fills it from the device.
AlarmMessageRecord NewAlarmMessage(int slot);
WirelessMessageRecord NewWirelessMessage(int slot);

// The conversions of the upgrade, one record each.
AlarmMessageRecord UpgradeAlarmMessage(const LegacyAlarmMessageRecord& old);
WirelessMessageRecord UpgradeWirelessMessage(const LegacyWirelessMessageRecord& old);

// Message numbers have three digits: no message file holds more records,
// and no more are read from one.
inline constexpr qint64 kMostMessageRecords = 999;

// Rewrites the current alarm (kind ".alm") or wireless (".wir") file in the
// current layout when it is in the older one: a whole number of older
// records (at most kMostMessageRecords), the first not marked "V01", each
// with its Booleans 0 or -1 and, for the alarm layout, the version field
// empty. The file keeps its name (its extension as written); the older file
// is kept as <path>.bak. Nothing happens for a current-layout or empty file,
// or for another kind. A file in neither layout gets the read message and is
// left as it is. A failed rewrite shows its message and leaves the old file
// whole. False when the file must not be read (a message was shown).
bool UpgradeMessageFile(const QString& kind);
