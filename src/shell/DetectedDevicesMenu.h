#pragma once

#include <QString>
#include <vector>

#include "serial/AcceptedDevices.h"

// The items of the Detected Devices submenu after its first item, built from
// gDetectedDevices: a separator and one item per device found.
struct DetectedDeviceItem {
    QString caption;  // "-" for the separator
    bool checked = false;
    int device = 0;  // index in the detected list (0 for the separator)
};

// Model + ", S/N: " + serial + " on COM " + port + " (" + trimmed settings + ")".
QString DetectedDeviceCaption(const DetectedDevice& device);

// Nothing when the list holds no device (only its placeholder); otherwise the
// separator and the devices, the one on the configured port and settings
// checked.
std::vector<DetectedDeviceItem> DetectedDeviceItems(const std::vector<DetectedDevice>& detected,
                                                    int comPort, const QString& comSettings);

// The settings text a chosen device is stored with: trimmed, "-" as ",".
QString ChosenDeviceSettings(const QString& settings);
