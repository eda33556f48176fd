#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "serial/ConnectedDevice.h"
#include "serial/ConnectionView.h"

class QWidget;

// Finds out which device is on the configured port (gSettings.ComPort and
// ComSettings) and records it in the connected-device state.
//  - WithStatus: also reads the base-station capacities and the schedule
//    capabilities, and shows the result on the connection label.
//  - DisableForm: Form is disabled during the exchange.
// When the configured baud rate gets no answer, 115200, 38400 and 9600 are
// tried; a rate that answers becomes gSettings.ComSettings and is saved.
// The port is left open or closed as it was found. Shows no message; returns
// true when a model was identified (gDetectedModel is not "N/A").
// Holds its own LinkSession (sessions nest).
bool ConnectToDevice(bool WithStatus, bool DisableForm, QWidget* Form);

// "?VM": the model name of the device on the open port, or "N/A".
QString IdentifyDevice();

// "?V ": the firmware version, 0 when the device gave none.
double GetFirmwareVersion();

// "?S" ("?I" for the HNZ-58 and HNZ-59, read from gDetectedModel): the
// serial number, "" when the reply does not have its 8 characters.
QString GetDeviceSerial();

// Why a connection found no device, on the configured port or for want of one.
enum class ConnectFailure {
    None,           // a device was identified (or a page found the line dead)
    NoPort,         // no port is configured: none was chosen yet
    NoneDetected,   // no port is configured and the last detection found no device
    CannotOpen,     // the port does not exist or cannot be opened
    NoAnswer,       // nothing answered the wake at any rate, or the line dropped
    NotIdentified,  // something answered but is no model of the family
};

// The connection label's text for a model on a port: "Connected to " + model +
// " on COM " + port + " (" + settings + ")", or for "N/A" "Not Connected",
// followed by the reason when there is one ("Not Connected: no answer on
// COM 1", "Not Connected: no port chosen"), so a failed start, Reconnect or
// Save says what went wrong and where.
QString ConnectionStatusText(const QString& model, int comPort, const QString& comSettings,
                             ConnectFailure failure = ConnectFailure::None);

// What the last detection found: no device (true) or some. While no port is
// configured the connection label gives it as the reason, from now on (as
// ShowNoPortConfigured) until another detection or a connection on a
// configured port.
void NoteDetectionFoundNothing(bool nothing);

// While no port is configured: the connection label says why ("no port
// chosen", or that the last detection found no device) and Reconnect is
// disabled. Does nothing while a port is configured. For a start that tries
// no connection, and a detection that leaves no port configured.
void ShowNoPortConfigured();

// The line to the connected device went dead (an unattended page that
// finally failed): the connection label says "Not Connected" and Reconnect is
// offered. The connected-device state stays, so later timer exchanges still
// try the device.
void ShowConnectionLost();
// After ShowConnectionLost, a device that answers again is shown connected.
void ShowConnectionBack();

// The whole connected-device state, to put back after exchanges that
// identified devices on other ports (a detection scan).
class ConnectedDeviceSnapshot {
  public:
    ConnectedDeviceSnapshot();
    void Restore() const;

  private:
    QString model_;
    double version_ = 0;
    QString serial_;
    std::array<int16_t, 5> reported_{};  // the message counts and flags follow from these
    std::array<int16_t, 4> gatewayLimits_{};
    bool weekly_ = false;
    bool calendar_ = false;
    int16_t eventsPerDay_ = 0;
};
