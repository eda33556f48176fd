/*
 * Builds the About box, version, system information and compatible-device texts, with CR LF
 * between lines.
 */
#include "shell/AboutTexts.h"

#include "core/Product.h"
#include "core/TextRoutines.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

ProgramVersion CurrentVersion() { return ProgramVersion{1, 0, 0}; }

QString LegalNotice() { return QStringLiteral("Copyright (C) Zorvane. All rights reserved."); }

QString WebAddress() { return QStringLiteral("www.zorvane.com"); }

QString VersionText(const ProgramVersion& v) {
    QString text = QStringLiteral("Version %1.%2").arg(v.major).arg(v.minor);
    // Example: {1, 2, 0} gives "Version 1.2", and {1, 2, 3} gives "Version 1.2.3".
    if (v.revision != 0) text += QLatin1Char('.') + QString::number(v.revision);
    return text;
}

QString AboutText(const ProgramVersion& version) {
    // The product's long name, the version text, the legal notice and the web address after
    // "Website: ", with no CR LF after the last.
    return QStringList{kProductLongName, VersionText(version), LegalNotice(),
                       QStringLiteral("Website: ") + WebAddress()}
        .join(kCrLf);
}

QString SystemInfoText(const QString& detectedModel, const QString& detectedSerial) {
    const QString model = detectedModel.trimmed();
    // A blank model or "N/A" shows as "N/A". Any other model is shown as passed, surrounding
    // blanks included, since only the test uses the trimmed copy.
    const bool none = model.isEmpty() || model == QLatin1String("N/A");
    // The serial's numeric value: its leading digits, 0 when there are none.
    const bool hasSerial = LeadingWholeNumber(detectedSerial) != 0;
    // When that value is 0, the serial text is dropped and the line ends right after "Serial
    // Number: ".
    return QStringLiteral("Detected Device: ") + (none ? QStringLiteral("N/A") : detectedModel) +
           kCrLf + QStringLiteral("Serial Number: ") + (hasSerial ? detectedSerial : QString()) +
           kCrLf;
}

const QStringList& CompatibleDeviceLines() {
    // Built once on the first call, then returned by reference for the rest of the run.
    static const QStringList lines = {
        QStringLiteral("  KR8285  (version 2.10 and up)"),
        QStringLiteral("  KR6155  (version 1.05 and up)"),
        QStringLiteral("  KR6255  (version 3.20 and up)"),
        QStringLiteral("  KR6285  (version 1.00 and up)"),
        QStringLiteral("  KR6235  (version 1.00 and up)"),
        QStringLiteral("  LQT80xx (version 1.00 and up)"),
        QStringLiteral("  LQT3355 (version 3.18 and up)"),
        QStringLiteral("  LQT3385 (version 4.00 and up)"),
        QStringLiteral("  LQT36xx (version 1.03 and up)"),
        QStringLiteral("  LQT30xx (version 1.00 and up)"),
        QStringLiteral("  LQT3485 (version 1.02 and up)"),
        QStringLiteral("  LQT3435 (version 1.00 and up)"),
        QStringLiteral("  LQT3433 (version 1.00 and up)"),
        QStringLiteral("  HB-8xx  (version 1.00 and up)"),
        QStringLiteral("  JG6xxx / JG-ZOB-8xxx Clock (version 2.15 and up)"),
        QStringLiteral("  JG1xxx / JG-ZOB-5xxx Clock (version 1.00 and up)"),
        QStringLiteral("  DMX-588 (version 1.00 and up)"),
        QStringLiteral("  HNZ-58  (version 2.20 and up)"),
        QStringLiteral("  HNZ-59  (version 2.10 and up)"),
        QStringLiteral("  JG-RUF-537 (version 2.10 and up)"),
    };
    return lines;
}

QString CompatibleDevicesText() {
    // The heading comes first, then each device line, with CR LF only between lines.
    return (QStringList{QStringLiteral("Compatible Devices:")} + CompatibleDeviceLines())
        .join(kCrLf);
}
