#pragma once

#include <QString>
#include <QStringList>

// The program's version, legal notice and web address.
struct ProgramVersion {
    int major = 1;
    int minor = 0;
    int revision = 0;
};
ProgramVersion CurrentVersion();
QString LegalNotice();
QString WebAddress();

// "Version " + major + "." + minor, then "." + revision when it is not 0.
QString VersionText(const ProgramVersion& version);

// The four lines of the About box, joined by CR LF.
QString AboutText(const ProgramVersion& version);

// "Detected Device: " + model (or "N/A"), CR LF, "Serial Number: " + serial
// (nothing when its numeric value is 0), CR LF.
QString SystemInfoText(const QString& detectedModel, const QString& detectedSerial);

// "Compatible Devices:" and one fixed line per supported model, joined by
// CR LF (none after the last).
QString CompatibleDevicesText();
const QStringList& CompatibleDeviceLines();
