/*
 * Builds the captions and check states of the detected-device menu entries.
 */
#include "shell/DetectedDevicesMenu.h"

QString DetectedDeviceCaption(const DetectedDevice& device) {
    // Port 3 with settings " 9600,N,8,1 " ends the caption with "on COM 3 (9600,N,8,1)".
    return device.Model + QStringLiteral(", S/N: ") + device.DeviceSerial +
           QStringLiteral(" on COM ") + QString::number(device.Port) + QStringLiteral(" (") +
           device.Settings.trimmed() + QStringLiteral(")");
}

std::vector<DetectedDeviceItem> DetectedDeviceItems(const std::vector<DetectedDevice>& detected,
                                                    int comPort, const QString& comSettings) {
    std::vector<DetectedDeviceItem> items;
    // Entry 0 is never listed. A separator with index 0 comes before entries 1 onward, and each
    // entry carries its position in detected.
    if (detected.size() <= 1) return items;
    items.push_back({QStringLiteral("-"), false, 0});
    for (size_t k = 1; k < detected.size(); ++k) {
        const DetectedDevice& device = detected[k];
        const bool checked =
            device.Port == comPort && device.Settings.trimmed() == comSettings.trimmed();
        items.push_back({DetectedDeviceCaption(device), checked, static_cast<int>(k)});
    }
    return items;
}

QString ChosenDeviceSettings(const QString& settings) {
    QString text = settings.trimmed();
    // Example: "9600-N-8-1" becomes "9600,N,8,1".
    text.replace(QLatin1Char('-'), QLatin1Char(','));
    return text;
}
