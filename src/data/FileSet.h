#pragma once

// A file set: a primary file and its companions, files of the same base
// name in the same folder that differ by their extensions (the events
// schedule's ".dte", ".wta", ".cta"; the gateway's ".sub", ".sgp", ".swa").

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "data/FileLayer.h"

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

// One file of a set replaced together: its path, its new contents and the
// name its former file is kept under (empty: no backup).
struct FileReplacement {
    QString path;
    QByteArray contents;
    QString backupPath;
};

// Replaces the files of a set together, all or none, through a commit
// record (data/FileCommit.h): every new file is written whole beside its
// target first (under a hidden name of the program's), so a failure there (a full disk) changes
// nothing; then each former file becomes its backup and the new one takes
// its place. A failure part-way puts back every file and every backup the
// set had; a crash or power cut at any step leaves the set old or new once
// its folder is settled. The result of the step that failed, its path the
// file of the set it was for (or what is in the way). The files are all in
// one folder.
FileResult ReplaceFileSet(const std::vector<FileReplacement>& files);

}  // namespace data
