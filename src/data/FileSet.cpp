#include "data/FileSet.h"

#include <QDir>
#include <QFileInfo>

#include "core/FileRoutines.h"
#include "data/FileLayer.h"
#include "data/FileMessages.h"

namespace data {

QString CompanionPath(const QString& primary, const QString& extension) {
    const QFileInfo info(primary);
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
            if (r.path == from[i])
                ShowReadFailure(from[i], r);
            else
                ShowWriteFailure(to[i], r);
            return false;
        }
    }
    return true;
}

void RestoreReplacedFiles(const std::vector<std::pair<QString, QString>>& replaced) {
    for (const auto& [path, backup] : replaced) {
        if (!backup.isEmpty() && data::FileExists(backup))
            RenameFile(backup, path);
        else
            RemoveFile(path);
    }
}

}  // namespace data
