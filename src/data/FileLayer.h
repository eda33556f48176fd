#pragma once

// The file operations of the data files. Every step goes through here so a
// test can make any step fail (tests run as root and cannot rely on file
// permissions), and so a whole file is replaced without ever losing the old
// one: the new contents go to a temporary file beside it, which is flushed
// and synced, then renamed over the old one, so the file exists whole, old
// or new, at every instant, and a failure at any step leaves the old file.
// When the old file is kept as a backup, the replacement goes through a
// commit record (data/FileCommit.h): the older backup is given up only
// once the new file is in place, and a crash in between is finished the
// next time the folder is settled.

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace data {

enum class FileStep { Open, Read, Write, Flush, Rename, Remove, MakeFolder, Link };

// Outcome of a file operation: error is 0 on success, else the errno value
// of the step that failed.
struct FileResult {
    int error = 0;
    FileStep step = FileStep::Open;
    QString path;  // the file or folder the failing step worked on

    bool Ok() const { return error == 0; }
    // The file or its folder cannot be found or accessed.
    bool AccessProblem() const;
    // After a failed replacement: the old file is only under its backup name
    // (no longer happens: the old file stays in place until the last rename).
    bool oldFileOnlyInBackup = false;
    // Something that is not the program's lies at a name the replacement
    // needs (path names it); it was left as it is.
    bool inTheWay = false;
};

// The result of a replacement stopped by something at path.
FileResult InTheWay(const QString& path);

// Test-only: called before every step with the step and its path; a
// non-zero answer (an errno value) makes that step fail with it.
using FileFaultHook = std::function<int(FileStep step, const QString& path)>;
void SetFileFaultForTests(FileFaultHook hook);

// A regular file at path (a link to one counts).
bool FileExists(const QString& path);
bool FolderExists(const QString& path);
// Length in bytes, -1 when the file is missing.
qint64 FileLength(const QString& path);

// Creates one folder level (the parent must exist); an existing folder is fine.
FileResult MakeFolder(const QString& path);
// Reads a whole file. With maxLength a longer file is refused (EFBIG, step
// Read) without being read. Only a regular file is opened for reading or
// writing: a FIFO or device at a data file's name fails (EINVAL) without
// the program waiting on it.
FileResult ReadWholeFile(const QString& path, QByteArray& contents, qint64 maxLength = -1);
// Reads up to size bytes at an offset; fewer when the file ends before.
FileResult ReadFileAt(const QString& path, qint64 offset, qint64 size, QByteArray& bytes);
// Writes bytes at an offset of a file (created when missing) and syncs it.
FileResult WriteFileAt(const QString& path, qint64 offset, const QByteArray& bytes);
// Removes a file; a missing file is not an error.
FileResult RemoveFile(const QString& path);
FileResult RenameFile(const QString& from, const QString& to);
// Renames, unless something is at to already (it is in the way).
FileResult RenameNew(const QString& from, const QString& to);

// Gives the file at from a second name, to (a hard link, or a copy where the
// file system has none); a file at to is replaced in one rename.
FileResult KeepAs(const QString& from, const QString& to);

// Replaces the file at path by contents. When backupPath is not empty an
// existing file is kept under that name (replacing an older backup, which
// stays until the new file is in place).
FileResult ReplaceFile(const QString& path, const QByteArray& contents, const QString& backupPath);

// Replaces the file at to by a copy of the file at from, as ReplaceFile
// does. The copy goes in pieces, so a file of any length is copied without
// being held in memory.
FileResult CopyFile(const QString& from, const QString& to, const QString& backupPath = QString());

// Pieces of a file: bytes and the offset they go to.
using FilePieces = std::vector<std::pair<qint64, QByteArray>>;
// Replaces the file at path by a copy of itself with the pieces written in
// (a piece past the end grows the file; a gap reads as zero bytes), as
// CopyFile does. A missing file is an access failure.
FileResult PatchFile(const QString& path, const FilePieces& pieces,
                     const QString& backupPath = QString());

// ---- building blocks of the replacements ----

// Writes the contents of a new file into its open descriptor (path names
// the file in a failure).
using FileFill = std::function<FileResult(int fd, const QString& path)>;
// A fill that writes bytes.
FileFill BytesFill(const QByteArray& contents);
// Creates a new file at path, which must not exist (anything there, a link
// or a FIFO too, is in the way and left as it is), writes it through fill,
// syncs and closes it; on failure the partial file is removed.
FileResult WriteNewFile(const QString& path, const FileFill& fill);
// Gives the file at from the name to as well (a hard link; a copy where the
// file system has none). Anything at to is in the way.
FileResult LinkAs(const QString& from, const QString& to);
// Makes the renames and removals in a folder durable (step Flush on the
// folder's path). A file system that cannot sync folders is not an error.
FileResult SyncFolder(const QString& folder);
// The folder a path is in ("." for a bare name).
QString FolderOf(const QString& path);

// Path without its extension (the last '.' of the file name and what
// follows); the path itself when the name has none.
QString PathWithoutExtension(const QString& path);
// The extension of the file name with its dot, as written (".ALM").
QString PathExtension(const QString& path);
// ---- the program's own files beside a data file ----
//
// What a replacement writes beside a file (its new contents, a second name
// of its former file, temporary files) is hidden under a name of a form only
// the program makes: ".orbek-<token>-<file name><kind>", the token sixteen
// random hex digits. A file of that form that is a regular file of this user
// is the program's; nothing else is ever taken for one.

inline constexpr char kStagedKind[] = ".tmp";  // new contents, and temporary files
inline constexpr char kHeldKind[] = ".old";    // a second name of a former file

// A new random token (the one set by SetFileTokenForTests while it is set).
QString NewFileToken();
// Test-only: the token NewFileToken gives; empty gives random ones again.
void SetFileTokenForTests(const QString& token);
// The program's file of a kind for path with a token, in path's folder.
QString OwnPathFor(const QString& path, const QString& token, const QString& kind);
// A new temporary file's path for path (a new token each call).
QString TemporaryPathFor(const QString& path);

// The parts of a name of the program's form; nullopt for any other name.
struct OwnName {
    QString token;
    QString name;  // the file it is for
    QString kind;
};
std::optional<OwnName> ParseOwnName(const QString& fileName);

// What is at one of the program's own names, without following a link.
enum class OwnState {
    Absent,
    Ours,  // a regular file of this user
    Other  // anything else: a link, a FIFO, a folder, another user's file
};
OwnState OwnFileState(const QString& path);
// Removes a file of the program's own (OwnFileState Ours); anything else at
// the name stays. Nothing there is no error.
FileResult RemoveOwnFile(const QString& path);
// Reads a whole file of the program's own: never through a link, never a
// FIFO or another user's file (EINVAL).
FileResult ReadOwnFile(const QString& path, QByteArray& contents, qint64 maxLength);

// What identifies a file's contents: its length and digest.
struct Contents {
    qint64 length = -1;
    QByteArray digest;  // SHA-256
    bool operator==(const Contents&) const = default;
};
// The contents of a regular file, read in pieces; own: one of the program's
// own files (OwnFileState Ours).
FileResult ContentsOf(const QString& path, bool own, Contents& contents);

}  // namespace data
