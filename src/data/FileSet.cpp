/*
 * Builds the paths of a file set from a primary path, and copies or replaces whole sets.
 * CompanionPath keeps the folder and base name and swaps in another extension; FileSetOf and
 * AssociatedFilesText are built on it. CopyFileSet checks every source before it streams any copy.
 * ReplaceFileSet hands the set to CommitFiles and reports a failure under the set's own file name.
 */
#include "data/FileSet.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "core/FileRoutines.h"
#include "data/FileCommit.h"
#include "data/FileLayer.h"
#include "data/FileMessages.h"

namespace data {

QString CompanionPath(const QString& primary, const QString& extension) {
    const QFileInfo info(primary);
    // completeBaseName drops only the last extension: "d/Week.dte" with ".wta" gives "d/Week.wta",
    // and "d/a.b.dte" gives "d/a.b.wta".
    return QDir(info.path()).filePath(info.completeBaseName() + extension);
}

QStringList FileSetOf(const QString& primary, const QStringList& companionExtensions) {
    QStringList paths{primary};
    for (const QString& extension : companionExtensions) paths << CompanionPath(primary, extension);
    return paths;
}

QString AssociatedFilesText(const QString& primary, const QStringList& companionExtensions) {
    if (primary.isEmpty()) return QString();
    const QString base = GetFileBaseName(primary);
    if (base.isEmpty()) return QString();
    QStringList names;
    for (const QString& extension : companionExtensions) names << base + extension;
    return names.join(QStringLiteral(", "));
}

bool CopyFileSet(const QStringList& from, const QStringList& to) {
    // Only pairs present in both lists are handled; extra entries in the longer list are ignored.
    const qsizetype count = std::min(from.size(), to.size());
    for (qsizetype i = 0; i < count; ++i)
        if (!data::FileExists(from[i])) {
            ShowFileAccessMessage(from[i]);
            return false;
        }
    for (qsizetype i = 0; i < count; ++i) {
        // Streamed: a file of any size is copied without being held whole.
        const FileResult r = CopyFile(from[i], to[i]);
        if (!r.Ok()) {
            // The result's path shows which side failed. The source path means the read failed;
            // any other path is shown as a write failure of the target.
            if (r.path == from[i])
                ShowReadFailure(from[i], r);
            else
                ShowWriteFailure(to[i], r);
            return false;
        }
    }
    return true;
}

FileResult ReplaceFileSet(const std::vector<FileReplacement>& files) {
    std::vector<StagedFile> staged;
    for (const FileReplacement& f : files)
        staged.push_back({f.path, f.backupPath, BytesFill(f.contents)});
    FileResult r = CommitFiles(staged);
    // Something in the way is named as it is.
    if (r.Ok() || r.inTheWay || files.empty()) return r;
    // Named by the file of the set whose step failed (the set's first file
    // for a step of the whole set).
    const auto owner = std::find_if(files.begin(), files.end(), [&r](const FileReplacement& f) {
        // This is a prefix match, so a result path that begins with a file's path or its backup
        // path counts for that file. The first match in set order wins.
        return r.path.startsWith(f.path) ||
               (!f.backupPath.isEmpty() && r.path.startsWith(f.backupPath));
    });
    // With no match, as for a step of the whole set, the result is reported under the first file.
    r.path = owner != files.end() ? owner->path : files.front().path;
    return r;
}

}  // namespace data
