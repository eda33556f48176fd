#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "serial/AcceptedDevices.h"

// The models the "Serial Data Terminal" item accepts, every version. The
// terminal itself never checks the connected device against them.
std::vector<SupportedDevice> TerminalAcceptedDevices();

// A terminal log entry: "Command: " + command, two TABs, "Response: " + the
// reply line, CR LF.
QString TerminalLogEntry(const QString& command, const QString& reply);

// The entry of a send that stopped on an error: the command padded with
// blanks (or cut) to 20 characters, then "Response: Failed" and CR LF.
QString TerminalFailedEntry(const QString& command);

// Sends one typed line to whatever device answers on the configured port:
// up to five wakes, a quiet identification at the first answered wake, then
// the line (a bare CR for an empty command). Gives the reply line (empty when
// none arrived), or nothing when no wake was answered, in which case the
// communication message has been shown. The port is closed afterwards.
std::optional<QString> SendTerminalLine(const QString& command);
