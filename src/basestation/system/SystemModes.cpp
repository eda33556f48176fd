/*
 * Maps a selected model to one of the two system window modes and returns the fixed description of
 * each mode. Both lookups fall back to the devices mode: every model except the one compared in
 * ModeForModel, and every mode value other than Events, yields the devices spec.
 */
#include "basestation/system/SystemModes.h"

namespace {
constexpr SystemModeSpec kDevices{
    "Syste&m Devices && Activation",
    {"Description", "Device ID", "Type ID", "Device Type", "Capcode"},
    {"Device ID", "Device Description"},
    201110,
    "Send",
    "",
    "KX_GEN_DeviceAdd",
    "KX_GEN_ToneSchedule",
    "Reading devices database ...",
};
constexpr SystemModeSpec kEvents{
    "Syste&m Events && Activation",
    {"Description", "Event ID", "Type ID", "Event Type", "Code"},
    {"Event ID", "Event Description"},
    201130,
    "Activate Event",
    "Activate selected event with default settings ",
    "KX_GEN_EventAdd",
    "KX_GEN_EventsSchedule",
    "Reading events database ...",
};
}  // namespace

SystemMode ModeForModel(const QString& model) {
    return model == QLatin1String("KR6235") ? SystemMode::Events : SystemMode::Devices;
}

const SystemModeSpec& ModeSpec(SystemMode mode) {
    return mode == SystemMode::Events ? kEvents : kDevices;
}
