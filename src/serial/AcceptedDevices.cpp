/*
 * Holds the accepted-device and detected-device lists and checks the connected device against the
 * accepted list. An opener fills gSupportedDevices with AcceptedDevice entries.
 * CheckDetectedDevice then compares gDetectedModel and gDetectedVersion, which the connection
 * sets, with each entry. When no entry fits, it shows the text RefusalText builds.
 */
#include "serial/AcceptedDevices.h"

#include <cmath>

#include "core/Product.h"
#include "core/ShowMessage.h"
#include "serial/ConnectedDevice.h"

std::vector<SupportedDevice> gSupportedDevices;
// Starts with one default element, so the empty placeholder at index 0 exists before any scan.
std::vector<DetectedDevice> gDetectedDevices(1);
QString gSelectedModel;

namespace {

// Versions carry at most three decimals; compared in thousandths so that a
// version read from a device equals the same version written in a table.
int64_t Thousandths(double version) { return std::llround(version * 1000.0); }
}  // namespace

SupportedDevice AcceptedDevice(const QString& model, double minimumVersion) {
    SupportedDevice device;
    device.Model = model;
    device.Version = minimumVersion;
    return device;
}

QString RefusalText(const QString& model, double version) {
    const QString tail =
        QStringLiteral(") is different than selected device/s or device not supported by ") +
        kProductShortName + QStringLiteral(".");
    QString first;
    // With no device identified, the text names no model.
    if (model == kNoDeviceModel)
        first = QStringLiteral(
                    "Detected device is different than selected device/s or device not supported "
                    "by ") +
                kProductShortName + QStringLiteral(".");
    else if (version > 0)
        first = QStringLiteral("Detected device (") + model + QStringLiteral(", version: ") +
                QString::number(version, 'f', 3) + tail;
    else
        first = QStringLiteral("Detected device (") + model + tail;
    return first + QStringLiteral(
                       "\r\nDetected device cannot be accessed, read or updated.\r\n\r\n"
                       "Click on Help-About menu for a list of supported devices.");
}

bool CheckDetectedDevice() {
    for (const SupportedDevice& accepted : gSupportedDevices) {
        // The model must match exactly. Comparing thousandths lets a device at 1.068 meet an entry
        // of 1.068 even when the two doubles differ in their last bits. With an empty list nothing
        // matches, so the refusal is always shown.
        if (accepted.Model == gDetectedModel &&
            Thousandths(accepted.Version) <= Thousandths(gDetectedVersion))
            return true;
    }
    ShowMessage(RefusalText(gDetectedModel, gDetectedVersion), msg::kOk, msg::kResultOk,
                msg::kExclamation);
    return false;
}
