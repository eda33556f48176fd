#pragma once

// The file set of the events schedule: the primary ".dte" file and its
// companions ".wta" and ".cta" of the same base name in the same folder.

#include <QString>

#include "basestation/eventschedule/ScheduleDevice.h"
#include "core/DatabaseFileDialog.h"

namespace evs {

inline const FileDialogFilter kPrimaryFilter = {
    QStringLiteral("Events Schedule Primary File (*.dte)"), QStringLiteral("*.dte")};

// "Week.wta, Week.cta" for an existing Week.dte; "" for an empty path or a
// file that does not exist.
QString GetAssociatedFilesText(const QString& path);
// The companion of a primary path: same folder and base name, the extension.
QString CompanionPath(const QString& primary, const QString& extension);
// The file set a primary path names.
SchedulePaths FileSetOf(const QString& primary);
// Copies the three files of a set onto another set, each through the safe
// replacement. False after the file message; the target files already
// written then stay.
bool CopyFileSet(const SchedulePaths& from, const SchedulePaths& to);
// True when a path carries the ".dte" extension exactly; otherwise false
// after the extension message.
bool CheckPrimaryExtension(const QString& path);
// Makes a set the current one in the settings (the caller saves).
void SetCurrentFileSet(const SchedulePaths& paths);

}  // namespace evs
