#pragma once

// The file set of the events schedule: the primary ".dte" file and its
// companions ".wta" and ".cta" of the same base name in the same folder.

#include <QString>

#include "basestation/eventschedule/ScheduleDevice.h"

namespace evs {

inline const QString kPrimaryFilter = QStringLiteral("Events Schedule Primary File (*.dte)|*.dte");

// "Week.wta, Week.cta" for an existing Week.dte; "" for an empty path or a
// file that does not exist.
QString GetAssociatedFilesText(const QString& path);
// The companion of a primary path: same folder and base name, the extension.
QString CompanionPath(const QString& primary, const QString& extension);
// The file set a primary path names.
SchedulePaths FileSetOf(const QString& primary);
// The folder of a path with its trailing separator ("/data/").
QString FolderWithSeparator(const QString& path);
// True when two paths name the same file (links and "./" resolved; letter
// case counts).
bool SameFile(const QString& a, const QString& b);
// Copies the three files of a set onto another set, each through the safe
// replacement. False after the file message; the target files already
// written then stay.
bool CopyFileSet(const SchedulePaths& from, const SchedulePaths& to);
// The folder of an existing file, without its trailing separator ("" when
// the file does not exist).
QString ExistingFileFolder(const QString& path);
// True when a path carries the ".dte" extension exactly; otherwise false
// after the extension message.
bool CheckPrimaryExtension(const QString& path);
// Makes a set the current one in the settings (the caller saves).
void SetCurrentFileSet(const SchedulePaths& paths);

}  // namespace evs
