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

namespace {

// Names beside a file while its set is replaced: the new contents, and the
// file it replaces held for a rollback.
QString StagedPathFor(const QString& path) { return path + QStringLiteral(".new"); }
QString HeldPathFor(const QString& path) { return path + QStringLiteral(".old"); }

// One file of the set and how far its replacement went.
struct SetMember {
    const FileReplacement* file;
    bool staged = false;      // the new contents are beside it
    bool heldFile = false;    // the former file is held
    bool heldBackup = false;  // the former backup is held
    bool backedUp = false;    // the former file went to the backup name
    bool replaced = false;    // the new file took its place
};

// Puts one name back as it was: the held former file returns over what
// the replacement wrote there, or, when nothing was written there, the held
// name is only removed (renaming one name of a file over another of the
// same file does nothing); a name that had no former file loses what was
// written.
void PutBack(const QString& path, bool held, bool written) {
    if (held && written)
        RenameFile(HeldPathFor(path), path);
    else if (held)
        RemoveFile(HeldPathFor(path));
    else if (written)
        RemoveFile(path);
}

// Puts one member back as it was before the set was replaced.
void Undo(const SetMember& m) {
    const FileReplacement& f = *m.file;
    PutBack(f.path, m.heldFile, m.replaced);
    PutBack(f.backupPath, m.heldBackup, m.backedUp);
    if (m.staged) RemoveFile(StagedPathFor(f.path));
}

}  // namespace

FileResult ReplaceFileSet(const std::vector<FileReplacement>& files) {
    std::vector<SetMember> members;
    for (const FileReplacement& f : files) members.push_back({&f});
    FileResult r;
    // 1. Every new file whole on disk; 2. every former file and backup held
    // under a second name; 3. each backup made and each new file renamed in.
    for (SetMember& m : members) {
        r = ReplaceFile(StagedPathFor(m.file->path), m.file->contents, QString());
        if (!r.Ok()) break;
        m.staged = true;
    }
    for (SetMember& m : members) {
        const FileReplacement& f = *m.file;
        if (r.Ok() && data::FileExists(f.path)) {
            r = KeepAs(f.path, HeldPathFor(f.path));
            m.heldFile = r.Ok();
        }
        if (r.Ok() && !f.backupPath.isEmpty() && data::FileExists(f.backupPath)) {
            r = KeepAs(f.backupPath, HeldPathFor(f.backupPath));
            m.heldBackup = r.Ok();
        }
    }
    for (SetMember& m : members) {
        const FileReplacement& f = *m.file;
        if (r.Ok() && m.heldFile && !f.backupPath.isEmpty()) {
            r = KeepAs(f.path, f.backupPath);
            m.backedUp = r.Ok();
        }
        if (r.Ok()) {
            r = RenameFile(StagedPathFor(f.path), f.path);
            m.replaced = r.Ok();
            m.staged = !m.replaced;
        }
    }
    if (!r.Ok()) {
        for (const SetMember& m : members) Undo(m);
        // Named by the file of the set whose step failed.
        for (const FileReplacement& f : files)
            if (r.path.startsWith(f.path) ||
                (!f.backupPath.isEmpty() && r.path.startsWith(f.backupPath))) {
                r.path = f.path;
                break;
            }
        return r;
    }
    for (const SetMember& m : members) {
        RemoveFile(HeldPathFor(m.file->path));
        if (!m.file->backupPath.isEmpty()) RemoveFile(HeldPathFor(m.file->backupPath));
    }
    return r;
}

}  // namespace data
