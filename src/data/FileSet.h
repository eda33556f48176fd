#pragma once

// A file set: a primary file and its companions, files of the same base
// name in the same folder that differ by their extensions (the events
// schedule's ".dte", ".wta", ".cta"; the gateway's ".sub", ".sgp", ".swa").

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace data {

// The companion of a primary path: same folder and base name, the extension.
QString CompanionPath(const QString& primary, const QString& extension);
// The primary path and its companions, in the order of the extensions.
QStringList FileSetOf(const QString& primary, const QStringList& companionExtensions);
// The companions' names for an existing primary file, joined by ", "
// ("Week.wta, Week.cta"); "" for an empty path or a file that does not exist.
QString AssociatedFilesText(const QString& primary, const QStringList& companionExtensions);
// Copies the files of one set onto another, file by file in order, each
// through the safe replacement. Every source must exist before anything is
// written. False after the file message; the target files already written
// then stay.
bool CopyFileSet(const QStringList& from, const QStringList& to);

// Puts back files that a failed operation replaced: each (path, backup)
// pair gets its backup renamed over it, or is removed when it had none.
void RestoreReplacedFiles(const std::vector<std::pair<QString, QString>>& replaced);

}  // namespace data
