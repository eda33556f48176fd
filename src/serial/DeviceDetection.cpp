#include "serial/DeviceDetection.h"

#include <QWidget>
#include <array>

#include "core/BusyPointer.h"
#include "core/KX_SYS_LoadingMessage.h"
#include "core/MainFormServices.h"
#include "core/ShowMessage.h"
#include "data/Settings.h"
#include "platform/PumpEvents.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceConnection.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkSession.h"
#include "serial/clsSerialCommAPI.h"

namespace {

constexpr int kScanWakeTicks = 20;

template <std::size_t N>
QString ByIndex(const std::array<const char*, N>& list, int index) {
    if (index < 1 || index > static_cast<int>(N)) return {};
    return QString::fromLatin1(list[index - 1]);
}

constexpr std::array<const char*, 9> kBaudRates = {"300",   "1200",  "2400",  "4800",  "9600",
                                                   "19200", "38400", "57600", "115200"};
constexpr std::array<const char*, 5> kDataBits = {"4", "5", "6", "7", "8"};
constexpr std::array<const char*, 5> kParities = {"Even", "Odd", "None", "Mark", "Space"};
constexpr std::array<const char*, 3> kStopBits = {"1", "1.5", "2"};

// Baud indexes of the scan rates, fastest first; the other fields are fixed.
constexpr std::array<int, 3> kScanBaudIndexes = {9, 7, 5};
constexpr int kScanParityIndex = 3;    // None
constexpr int kScanDataBitsIndex = 5;  // 8
constexpr int kScanStopBitsIndex = 1;  // 1

const QString kNoDevices =
    QStringLiteral("No devices were detectd. Please check data and power connections.");
const QString kDetecting = QStringLiteral("Detecting connected devices. Please wait...");

DeviceSelectionOpener& Opener() {
    static DeviceSelectionOpener opener;
    return opener;
}

// Tries the scan rates on a present port until a device answers the wake;
// the answering device is listed when it identifies.
void TryPort(int port, std::vector<DetectedDevice>& found) {
    for (const QString& settings : ScanSettingsTexts()) {
        bool answered = false;
        if (OpenCommPort(*gCommPort, port, settings) && PingDevice(kScanWakeTicks)) {
            answered = true;
            if (ConnectToDevice(false, false, nullptr)) {
                DetectedDevice device;
                device.Port = static_cast<int16_t>(port);
                device.Settings = settings;
                device.Model = gDetectedModel;
                device.DeviceSerial = gDetectedSerial;
                found.push_back(device);
            }
        }
        SetPortOpen(false, false);
        if (answered) return;
    }
}

// Puts the port object back on the configured port and settings, open only
// when it was open before the scan.
void RestoreConfiguredPort(bool wasOpen) {
    SetPortOpen(false, false);
    const QString settings = gSettings.ComSettings.Trimmed();
    if (wasOpen)
        OpenCommPort(*gCommPort, gSettings.ComPort, settings);
    else
        PlaceCommPort(*gCommPort, gSettings.ComPort, settings);
}

void SetFormEnabled(QWidget* form, bool enabled) {
    if (form) form->setEnabled(enabled);
}

}  // namespace

QString BaudRateByIndex(int index) { return ByIndex(kBaudRates, index); }
QString DataBitsByIndex(int index) { return ByIndex(kDataBits, index); }
QString StopBitsByIndex(int index) { return ByIndex(kStopBits, index); }

QString ParityByIndex(int index, bool firstLetter) {
    const QString parity = ByIndex(kParities, index);
    return firstLetter ? parity.left(1) : parity;
}

const QStringList& ScanSettingsTexts() {
    static const QStringList kTexts = [] {
        QStringList texts;
        for (int baud : kScanBaudIndexes)
            texts << BaudRateByIndex(baud) + ',' + ParityByIndex(kScanParityIndex, true) + ',' +
                         DataBitsByIndex(kScanDataBitsIndex) + ',' +
                         StopBitsByIndex(kScanStopBitsIndex);
        return texts;
    }();
    return kTexts;
}

std::vector<DetectedDevice> ScanComPorts() {
    std::vector<DetectedDevice> found;
    if (!gCommPort) return found;
    for (int port = kFirstScanPort; port <= kLastScanPort; ++port) {
        if (ProbeCommPort(port, ScanSettingsTexts().front())) TryPort(port, found);
    }
    return found;
}

bool DetectConnectedDevices(QWidget* parentForm) {
    if (!gCommPort) return false;
    gDetectedDevices.assign(1, DetectedDevice{});
    const bool wasOpen = gCommPort->PortOpen();
    // The scan identifies the devices of other ports; unless it connects to
    // the one it found, the configured port's device stays the connected one.
    const ConnectedDeviceSnapshot configuredDevice;
    ShowBusyPointer();
    SetFormEnabled(parentForm, false);
    {
        PleaseWait wait(kDetecting, parentForm);
        LinkSession session;
        for (const DetectedDevice& device : ScanComPorts()) gDetectedDevices.push_back(device);
        RestoreConfiguredPort(wasOpen);
    }

    const std::size_t count = gDetectedDevices.size() - 1;
    if (count != 1) {
        configuredDevice.Restore();
        // Without a configured port the status says what was found.
        NoteDetectionFoundNothing(count == 0);
    }
    if (count == 0) {
        SetFormEnabled(parentForm, true);
        ShowMessage(kNoDevices, msg::kOk, msg::kResultOk, msg::kExclamation);
    } else if (count == 1) {
        SetFormEnabled(parentForm, true);
        const DetectedDevice& device = gDetectedDevices[1];
        gSettings.ComPort = device.Port;
        gSettings.ComSettings.Set(device.Settings);
        {
            LinkSession session;
            OpenCommPort(*gCommPort, device.Port, device.Settings);
            ConnectToDevice(true, false, nullptr);
        }
        // The port found is the configured one from now on, on disk too (as
        // the device selection does), so the configuration window shows it.
        SaveSettings();
        if (MainFormServices* main = MainForm()) main->SetDetectedDevicesMenu();
    } else if (Opener()) {
        Opener()(parentForm);
    } else {
        // No selection window in this program: leave the choice to the
        // Detected Devices menu.
        SetFormEnabled(parentForm, true);
        if (MainFormServices* main = MainForm()) main->SetDetectedDevicesMenu();
    }
    ShowDefaultPointer();
    platform::PumpPendingEvents();
    return count == 1;
}

void SetDeviceSelectionOpener(DeviceSelectionOpener opener) { Opener() = std::move(opener); }
