#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "serial/AcceptedDevices.h"

class QWidget;

// Values of the port-setting lists by 1-based index; "" outside a list.
QString BaudRateByIndex(int index);  // 1 "300" ... 9 "115200"
QString DataBitsByIndex(int index);  // 1 "4" ... 5 "8"
// 1 "Even", 2 "Odd", 3 "None", 4 "Mark", 5 "Space"; firstLetter gives "E" ...
QString ParityByIndex(int index, bool firstLetter = false);
QString StopBitsByIndex(int index);  // 1 "1", 2 "1.5", 3 "2"

// The settings texts a scan tries on each port, fastest first:
// "115200,N,8,1", "38400,N,8,1", "9600,N,8,1".
const QStringList& ScanSettingsTexts();

// The COM numbers a scan visits.
inline constexpr int kFirstScanPort = 1;
inline constexpr int kLastScanPort = 16;

// Visits COM 1-16: a port that opens is tried at each scan rate until a
// device answers the wake; a device that then identifies is listed (port,
// settings, model, serial). A port that does not open is skipped at once.
// Leaves gCommPort closed on the last port tried; the caller restores it.
std::vector<DetectedDevice> ScanComPorts();

// Scans the ports for devices with ParentForm disabled and the please-wait
// window shown, and fills gDetectedDevices (index 0 a placeholder). None
// found: ParentForm is enabled and the user told. One: its port and settings
// become the configured ones (in memory), the port is opened on them, the
// device connected with status and the Detected Devices menu rebuilt.
// Several: the device selection window opens owned by ParentForm, which
// stays disabled until that window closes. With none or several found and
// no port configured, the connection label says that no device was found,
// or that no port is chosen yet. In every case the port object is
// afterwards on the configured port and settings, not on a scanned port.
// True when the one device found became the configured port (a connection
// to it was tried), so a window showing the configured port shows it anew.
bool DetectConnectedDevices(QWidget* parentForm);

// Opens the device selection window for ParentForm after a scan that found
// several devices. The window's module installs it (the detection lives
// below the windows).
using DeviceSelectionOpener = std::function<void(QWidget* parentForm)>;
void SetDeviceSelectionOpener(DeviceSelectionOpener opener);
