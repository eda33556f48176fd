#pragma once

#include <QString>

// The request to connect the device before the serial ports are scanned, and
// the note on the pendants, which answer only after a button press.
inline const QString kConnectDeviceText = QStringLiteral(
    "Connect the device to the PC serial (COM) or USB port and click Ok to start.\r\n\r\n");
inline const QString kPendantNote = QStringLiteral(
    "Note: For HNZ-58 devies, press the Pendant button.\r\n"
    "           For HNZ-59, press the 3rd (from left) Pendant button.");

// The prompt before a scan the user asked for.
inline const QString kDetectPrompt = kConnectDeviceText + kPendantNote;
