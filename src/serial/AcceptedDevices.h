#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// A device on a port. The accepted-device list uses only Model and Version
// (the lowest firmware version accepted); the device detection fills Port,
// Settings, Model and DeviceSerial.
struct DetectedDevice {
    int16_t Port = 0;
    QString Settings;  // "115200,N,8,1" and the like
    QString Model;
    double Version = 0;
    QString DeviceSerial;
};
using SupportedDevice = DetectedDevice;

// An accepted-device entry: model name and lowest firmware version.
SupportedDevice AcceptedDevice(const QString& model, double minimumVersion);

// The devices the window being opened accepts, set by its opener just before
// it is shown; every entry counts.
extern std::vector<SupportedDevice> gSupportedDevices;
// The devices found by the last scan: index 0 is an empty placeholder, found
// devices are at 1 to size() - 1.
extern std::vector<DetectedDevice> gDetectedDevices;
// The model the opened window works on.
extern QString gSelectedModel;

// True when the connected device (gDetectedModel, gDetectedVersion) is in
// gSupportedDevices with a version at least the entry's; otherwise shows the
// refusal and returns false.
bool CheckDetectedDevice();

// The refusal's text for a model and version.
QString RefusalText(const QString& model, double version);
