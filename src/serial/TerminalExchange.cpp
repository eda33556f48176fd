/*
 * Builds the terminal's log entries and sends one typed line to the device on the configured port.
 * SendTerminalLine holds a LinkSession for the exchange, wakes the device, connects, sends, and
 * closes the port before any message is shown.
 */
#include "serial/TerminalExchange.h"

#include "serial/DeviceConnection.h"
#include "serial/DeviceMessages.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkSession.h"

namespace {
constexpr int kWakes = 5;
constexpr int kTerminalWakeTicks = 10;
constexpr int kTerminalCommandTicks = 40;
constexpr int kBareCrTicks = 5;
constexpr int kFailedCommandWidth = 20;

const char* const kTerminalModels[] = {"KR858-xx",   "MZKD-xx", "DMX/JG-RUF-537",
                                       "Dure Rozid", "NYB-8",   "LQT6655"};

// Up to five pings of 10 ticks each; the first answered ping ends the loop.
bool WakeDevice() {
    for (int i = 0; i < kWakes; ++i)
        if (PingDevice(kTerminalWakeTicks)) return true;
    return false;
}
}  // namespace

std::vector<SupportedDevice> TerminalAcceptedDevices() {
    std::vector<SupportedDevice> devices;
    for (const char* model : kTerminalModels)
        devices.push_back(AcceptedDevice(QString::fromLatin1(model), 0));
    return devices;
}

QString TerminalLogEntry(const QString& command, const QString& reply) {
    return QStringLiteral("Command: ") + command + QStringLiteral("\t\tResponse: ") + reply +
           QStringLiteral("\r\n");
}

QString TerminalFailedEntry(const QString& command) {
    // The third leftJustified argument cuts longer commands, so the command field is always 20
    // characters: "ABC" is followed by 17 blanks.
    return QStringLiteral("Command: ") +
           command.leftJustified(kFailedCommandWidth, QLatin1Char(' '), true) +
           QStringLiteral("Response: Failed\r\n");
}

std::optional<QString> SendTerminalLine(const QString& command) {
    std::optional<QString> result;
    {
        LinkSession session;
        if (WakeDevice()) {
            ConnectToDevice(false, false, nullptr);
            QString reply;
            SendCommand(command, QString(),
                        command.isEmpty() ? kBareCrTicks : kTerminalCommandTicks, &reply, true, 1,
                        false);
            // An empty reply still counts as answered; result stays empty only when no wake was
            // answered.
            result = reply;
        }
        SetPortOpen(false, false);
    }
    // The message comes after the session scope ends, so the link is released and the port closed
    // first.
    if (!result) ShowCommunicationError();
    return result;
}
