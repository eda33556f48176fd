/*
 * Carries out each file step of the data files through POSIX calls; every step first asks the test
 * fault hook whether to fail, and a failure is reported as a FileResult with the step, the path
 * and the errno. Reads and writes open through OpenFile, which admits only regular files, and loop
 * again on EINTR; whole-file reads, copies and digests all share ReadPieces. A replacement without
 * a kept backup writes its new file exclusively under a hidden staged name, syncs it and renames
 * it over the target, while one that keeps a backup of an existing file is handed to CommitFiles.
 * The program's own hidden names, their random tokens and their parsing are made and read here
 * too.
 */
#include "data/FileLayer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>

#include "data/FileCommit.h"

namespace data {

namespace {

// One hook for the whole program, set by SetFileFaultForTests and read by Injected before each
// step; a function-local static, so it exists from its first use.
FileFaultHook& FaultHook() {
    static FileFaultHook hook;
    return hook;
}

// Runs the test hook for a step: the injected errno, or 0.
int Injected(FileStep step, const QString& path) {
    const FileFaultHook& hook = FaultHook();
    return hook ? hook(step, path) : 0;
}

// An error of 0 becomes EIO, so a result built here never reads as Ok() even when the hook or the
// call gave no errno.
FileResult Failure(FileStep step, const QString& path, int error) {
    FileResult r;
    r.error = error == 0 ? EIO : error;
    r.step = step;
    r.path = path;
    return r;
}

// Paths reach the system calls in the 8-bit encoding QFile uses, so a name outside ASCII opens the
// same file QFile would.
QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// Owns one descriptor and closes it when it leaves scope, so every early return below closes what
// was opened; -1 owns nothing.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now and reports a failure of close (a late write error).
    int Close() {
        // fd_ is cleared before the close, so the destructor never closes the number again, even
        // when close fails.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

  private:
    int fd_;
};

// Opens an existing regular file (or creates one with O_CREAT). Opened
// without blocking, so a FIFO at the name never holds the program up, and
// refused (EINVAL) unless it is a regular file; own: one of the program's
// own files, never through a link and only this user's.
FileResult OpenFile(const QString& path, int flags, int& fd, bool own = false) {
    fd = -1;
    if (int e = Injected(FileStep::Open, path)) return Failure(FileStep::Open, path, e);
    // Mode 0666 only matters with O_CREAT and is narrowed by the umask.
    const int raw = ::open(Native(path).constData(),
                           flags | O_CLOEXEC | O_NONBLOCK | (own ? O_NOFOLLOW : 0), 0666);
    // With own, O_NOFOLLOW makes a link at the name fail with ELOOP, reported as EINVAL like any
    // other file that is not a regular one.
    if (raw < 0) return Failure(FileStep::Open, path, errno == ELOOP ? EINVAL : errno);
    struct stat st {};
    // Type and owner are checked on the opened descriptor rather than on the name, so what is
    // checked is what will be read or written.
    if (::fstat(raw, &st) != 0 || !S_ISREG(st.st_mode) || (own && st.st_uid != ::geteuid())) {
        ::close(raw);
        return Failure(FileStep::Open, path, EINVAL);
    }
    ::fcntl(raw, F_SETFL, ::fcntl(raw, F_GETFL) & ~O_NONBLOCK);
    // Non-blocking was needed only for the open; the flag is cleared just above so later reads and
    // writes wait as usual.
    fd = raw;
    return {};
}

// pwrite may write less than asked, so the loop moves pointer, offset and count on by what was
// written: 100000 bytes at offset 0 written as 65536 then 34464 end at offset 100000. The
// descriptor's own position is never moved.
FileResult WriteAll(int fd, const QString& path, qint64 offset, const QByteArray& bytes) {
    if (int e = Injected(FileStep::Write, path)) return Failure(FileStep::Write, path, e);
    const char* p = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::pwrite(fd, p, size_t(left), off_t(offset));
        if (n < 0) {
            // An interrupted call wrote nothing and is simply tried again.
            if (errno == EINTR) continue;
            return Failure(FileStep::Write, path, errno);
        }
        p += n;
        offset += n;
        left -= n;
    }
    return {};
}

// The fsync puts the file's data on disk before it is renamed into place or reported done.
FileResult Sync(int fd, const QString& path) {
    if (int e = Injected(FileStep::Flush, path)) return Failure(FileStep::Flush, path, e);
    if (::fsync(fd) != 0) return Failure(FileStep::Flush, path, errno);
    return {};
}

}  // namespace

// These errors mean the path or its folder is missing or out of this user's reach, which the
// messages answer by asking the user to check access; every other errno counts as a failure of the
// data itself.
bool FileResult::AccessProblem() const {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ENAMETOOLONG:
            return true;
        default:
            return false;
    }
}

void SetFileFaultForTests(FileFaultHook hook) { FaultHook() = std::move(hook); }

// stat follows links, so a link to a regular file counts; an empty path is refused before any
// call.
bool FileExists(const QString& path) {
    struct stat st {};
    return !path.isEmpty() && ::stat(Native(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const QString& path) {
    struct stat st {};
    return !path.isEmpty() && ::stat(Native(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A folder or any other file that is not a regular one also gives -1.
qint64 FileLength(const QString& path) {
    struct stat st {};
    if (path.isEmpty() || ::stat(Native(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return qint64(st.st_size);
}

// An existing folder returns at once, before the hook is asked.
FileResult MakeFolder(const QString& path) {
    if (FolderExists(path)) return {};
    if (int e = Injected(FileStep::MakeFolder, path)) return Failure(FileStep::MakeFolder, path, e);
    // EEXIST from a folder made meanwhile is accepted; the check below still refuses a name taken
    // by something that is not a folder (ENOTDIR).
    if (::mkdir(Native(path).constData(), 0777) != 0 && errno != EEXIST)
        return Failure(FileStep::MakeFolder, path, errno);
    if (!FolderExists(path)) return Failure(FileStep::MakeFolder, path, ENOTDIR);
    return {};
}

namespace {

// With maxLength >= 0 the size is checked from fstat before reading and again as bytes arrive, in
// case the file grows; any failure leaves contents empty.
FileResult ReadWhole(const QString& path, QByteArray& contents, qint64 maxLength, bool own) {
    contents.clear();
    int raw = -1;
    FileResult r = OpenFile(path, O_RDONLY, raw, own);
    if (!r.Ok()) return r;
    Fd fd(raw);
    if (int e = Injected(FileStep::Read, path)) return Failure(FileStep::Read, path, e);
    struct stat st {};
    if (maxLength >= 0 && ::fstat(fd.get(), &st) == 0 && st.st_size > maxLength)
        return Failure(FileStep::Read, path, EFBIG);
    // Reads go through a 64 KiB stack buffer until read returns 0 at the end of the file.
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            contents.clear();
            return Failure(FileStep::Read, path, errno);
        }
        if (n == 0) break;
        contents.append(buffer, n);
        if (maxLength >= 0 && contents.size() > maxLength) {  // it grew while read
            contents.clear();
            return Failure(FileStep::Read, path, EFBIG);
        }
    }
    return {};
}

}  // namespace

FileResult ReadWholeFile(const QString& path, QByteArray& contents, qint64 maxLength) {
    return ReadWhole(path, contents, maxLength, false);
}

// own adds O_NOFOLLOW and the owner check in OpenFile, for files at names the program made.
FileResult ReadOwnFile(const QString& path, QByteArray& contents, qint64 maxLength) {
    return ReadWhole(path, contents, maxLength, true);
}

// The buffer is sized to size first, then trimmed to what was read: offset 90 and size 20 of a
// 100-byte file give 10 bytes.
FileResult ReadFileAt(const QString& path, qint64 offset, qint64 size, QByteArray& bytes) {
    bytes.clear();
    int raw = -1;
    FileResult r = OpenFile(path, O_RDONLY, raw);
    if (!r.Ok()) return r;
    Fd fd(raw);
    if (int e = Injected(FileStep::Read, path)) return Failure(FileStep::Read, path, e);
    bytes.resize(size);
    qint64 got = 0;
    while (got < size) {
        const ssize_t n =
            ::pread(fd.get(), bytes.data() + got, size_t(size - got), off_t(offset + got));
        if (n < 0) {
            if (errno == EINTR) continue;
            bytes.clear();
            return Failure(FileStep::Read, path, errno);
        }
        if (n == 0) break;
        got += n;
    }
    bytes.truncate(got);
    return {};
}

// Without O_EXCL an existing file is written in place, unlike the replacements; the fsync and the
// checked close put the bytes on disk before success is reported.
FileResult WriteFileAt(const QString& path, qint64 offset, const QByteArray& bytes) {
    int raw = -1;
    FileResult r = OpenFile(path, O_WRONLY | O_CREAT, raw);
    if (!r.Ok()) return r;
    Fd fd(raw);
    r = WriteAll(fd.get(), path, offset, bytes);
    if (!r.Ok()) return r;
    r = Sync(fd.get(), path);
    if (!r.Ok()) return r;
    // close can report a delayed write error, which is returned as a failure of the Write step.
    if (int e = fd.Close()) return Failure(FileStep::Write, path, e);
    return {};
}

// A missing file succeeds before the hook is asked; ENOENT from a removal made meanwhile is
// success too.
FileResult RemoveFile(const QString& path) {
    if (!FileExists(path)) return {};
    if (int e = Injected(FileStep::Remove, path)) return Failure(FileStep::Remove, path, e);
    if (::unlink(Native(path).constData()) != 0 && errno != ENOENT)
        return Failure(FileStep::Remove, path, errno);
    return {};
}

FileResult RenameFile(const QString& from, const QString& to) {
    if (int e = Injected(FileStep::Rename, from)) return Failure(FileStep::Rename, from, e);
    if (::rename(Native(from).constData(), Native(to).constData()) != 0)
        return Failure(FileStep::Rename, from, errno);
    return {};
}

// RENAME_NOREPLACE makes the rename fail with EEXIST instead of replacing, reported as in the way;
// EINVAL or ENOSYS mean the file system or kernel lacks the flag, and lead to the fallbacks below.
FileResult RenameNew(const QString& from, const QString& to) {
    if (int e = Injected(FileStep::Rename, from)) return Failure(FileStep::Rename, from, e);
    if (::renameat2(AT_FDCWD, Native(from).constData(), AT_FDCWD, Native(to).constData(),
                    RENAME_NOREPLACE) == 0)
        return {};
    if (errno == EEXIST) return InTheWay(to);
    if (errno != EINVAL && errno != ENOSYS) return Failure(FileStep::Rename, from, errno);
    // A file system without the no-replace rename: a second link, which
    // cannot take an existing name either, then the first name goes; one
    // without links either (FAT): a rename after a look that nothing is there.
    if (::link(Native(from).constData(), Native(to).constData()) == 0) {
        ::unlink(Native(from).constData());
        return {};
    }
    if (errno == EEXIST) return InTheWay(to);
    if (errno != EPERM && errno != EOPNOTSUPP) return Failure(FileStep::Rename, from, errno);
    struct stat st {};
    if (::lstat(Native(to).constData(), &st) == 0) return InTheWay(to);
    if (::rename(Native(from).constData(), Native(to).constData()) != 0)
        return Failure(FileStep::Rename, from, errno);
    return {};
}

namespace {

// 64 KiB, the piece size of copies and digests, so a file of any length needs only this much
// memory.
constexpr qint64 kCopyPiece = 1 << 16;

// Reads the whole file at path one piece at a time, handing each piece to
// take with its offset.
FileResult ReadPieces(const QString& path, bool own,
                      const std::function<FileResult(QByteArrayView, qint64)>& take) {
    int raw = -1;
    FileResult r = OpenFile(path, O_RDONLY, raw, own);
    if (!r.Ok()) return r;
    Fd fd(raw);
    if (int e = Injected(FileStep::Read, path)) return Failure(FileStep::Read, path, e);
    // One buffer serves every piece; take sees only the n bytes just read, with the offset they
    // came from, so a copy writes each piece where it was read.
    QByteArray piece(kCopyPiece, Qt::Uninitialized);
    qint64 offset = 0;
    for (;;) {
        const ssize_t n = ::read(fd.get(), piece.data(), size_t(kCopyPiece));
        if (n < 0) {
            if (errno == EINTR) continue;
            return Failure(FileStep::Read, path, errno);
        }
        if (n == 0) return {};
        // A failing take stops the read, and its result is returned as it is.
        r = take(QByteArrayView(piece.constData(), n), offset);
        if (!r.Ok()) return r;
        offset += n;
    }
}

// Copies the whole file at from into the open file fd (written at path).
FileResult CopyInto(const QString& from, int fd, const QString& path) {
    // The source is opened without the own checks, since it can be any file; fromRawData wraps the
    // piece without copying, and WriteAll finishes before the next read reuses the buffer.
    return ReadPieces(from, false, [&](QByteArrayView piece, qint64 offset) {
        return WriteAll(fd, path, offset, QByteArray::fromRawData(piece.data(), piece.size()));
    });
}

// Replaces the file at path by a new file written through fill.
FileResult Replace(const QString& path, const FileFill& fill, const QString& backupPath) {
    // A backup to keep: the new file, the backup and the older backup change
    // together through a commit record.
    if (!backupPath.isEmpty() && FileExists(path)) return CommitFiles({{path, backupPath, fill}});

    // Else the new contents, whole and on disk, beside the old file, which
    // they replace in one rename: the target exists whole, old or new, at
    // every instant.
    const QString temp = TemporaryPathFor(path);
    // The staged name carries a fresh token and is created exclusively, so anything already there
    // is in the way and never written through.
    FileResult r = WriteNewFile(temp, fill);
    if (!r.Ok()) return r;
    r = RenameFile(temp, path);
    if (!r.Ok()) {
        // After a failed rename the old file is still in place; the staged file goes only while it
        // is a regular file of this user.
        RemoveOwnFile(temp);
        return r;
    }
    // The new file is in place whatever the sync says.
    SyncFolder(FolderOf(path));
    return {};
}

}  // namespace

// contents is captured by value, so the fill outlives the caller's array; it always writes from
// offset 0 of the new file.
FileFill BytesFill(const QByteArray& contents) {
    return [contents](int fd, const QString& path) { return WriteAll(fd, path, 0, contents); };
}

FileResult WriteNewFile(const QString& path, const FileFill& fill) {
    if (int e = Injected(FileStep::Open, path)) return Failure(FileStep::Open, path, e);
    // Created here or not at all: a file, a link (even one leading nowhere)
    // or a FIFO at the name is never written through.
    const int raw = ::open(Native(path).constData(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (raw < 0) return errno == EEXIST ? InTheWay(path) : Failure(FileStep::Open, path, errno);
    Fd fd(raw);
    FileResult r = fill(fd.get(), path);
    // Sync and the checked close run only after a successful fill, in that order, so success means
    // the bytes are on disk.
    if (r.Ok()) r = Sync(fd.get(), path);
    if (r.Ok()) {
        if (int e = fd.Close()) r = Failure(FileStep::Write, path, e);
    }
    // Any failure after the create removes the partial file, so no half-written staged file is
    // left at the name.
    if (!r.Ok()) ::unlink(Native(path).constData());
    return r;
}

FileResult LinkAs(const QString& from, const QString& to) {
    if (int e = Injected(FileStep::Link, to)) return Failure(FileStep::Link, to, e);
    // A link is followed: the second name is one of the file it leads to.
    if (::linkat(AT_FDCWD, Native(from).constData(), AT_FDCWD, Native(to).constData(),
                 AT_SYMLINK_FOLLOW) == 0)
        return {};
    // ENOENT means the source is missing and is reported against from; any other failure, such as
    // a file system without hard links, falls back to writing a copy of from as a new file at to.
    if (errno == EEXIST) return InTheWay(to);
    if (errno == ENOENT) return Failure(FileStep::Link, from, errno);
    return WriteNewFile(to, [&](int fd, const QString& path) { return CopyInto(from, fd, path); });
}

FileResult SyncFolder(const QString& folder) {
    if (int e = Injected(FileStep::Flush, folder)) return Failure(FileStep::Flush, folder, e);
    const int raw = ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (raw < 0) return {};  // a folder that cannot be opened cannot be synced either
    Fd fd(raw);
    // EINVAL, ENOTSUP and EBADF are the answers of file systems that do not sync folders, which
    // count as no error.
    if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != ENOTSUP && errno != EBADF)
        return Failure(FileStep::Flush, folder, errno);
    return {};
}

// "/a/b" gives "/a", "/b" gives "/", and "b" gives ".".
QString FolderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash == 0) return QStringLiteral("/");
    return slash > 0 ? path.left(slash) : QStringLiteral(".");
}

// The second name is first made under a fresh staged name, then renamed over to, so to is replaced
// in one step and never holds a partial copy; the staged name is removed afterwards whether or not
// the rename worked.
FileResult KeepAs(const QString& from, const QString& to) {
    const QString temp = TemporaryPathFor(to);
    FileResult r = LinkAs(from, temp);
    if (!r.Ok()) return r;
    r = RenameFile(temp, to);
    // A rename between two names of one file does nothing and leaves both.
    RemoveOwnFile(temp);
    return r;
}

FileResult ReplaceFile(const QString& path, const QByteArray& contents, const QString& backupPath) {
    return Replace(path, BytesFill(contents), backupPath);
}

FileResult CopyFile(const QString& from, const QString& to, const QString& backupPath) {
    return Replace(
        to, [&](int fd, const QString& temp) { return CopyInto(from, fd, temp); }, backupPath);
}

// A missing file is refused here, before Replace, which would otherwise create it.
FileResult PatchFile(const QString& path, const FilePieces& pieces, const QString& backupPath) {
    if (!FileExists(path)) return Failure(FileStep::Open, path, ENOENT);
    return Replace(
        path,
        [&](int fd, const QString& temp) {
            // The current file is copied first, then each piece written over it: a 10-byte file
            // with 2 bytes at offset 12 becomes 14 bytes, bytes 10 and 11 zero.
            FileResult r = CopyInto(path, fd, temp);
            for (const auto& [offset, bytes] : pieces) {
                if (!r.Ok()) break;
                r = WriteAll(fd, temp, offset, bytes);
            }
            return r;
        },
        backupPath);
}

// A dot counts only after the first character of the file name: "/d/x.alm" has slash 2 and dot 4,
// giving "/d/x", while "/d/.cfg" and a dot in a folder name give no extension.
QString PathWithoutExtension(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot > slash + 1 ? path.left(dot) : path;
}

// The extension is what follows the path without it, so a name without one gives an empty string.
QString PathExtension(const QString& path) { return path.mid(PathWithoutExtension(path).size()); }

// inTheWay makes callers show the path as in the way rather than as an access or read failure.
FileResult InTheWay(const QString& path) {
    FileResult r;
    r.error = EEXIST;
    r.path = path;
    r.inTheWay = true;
    return r;
}

namespace {
QString& TokenForTests() {
    static QString token;
    return token;
}
}  // namespace

// A set test token wins; otherwise 64 system-random bits as 16 zero-padded lower-case hex digits,
// the form ParseOwnName accepts.
QString NewFileToken() {
    if (!TokenForTests().isEmpty()) return TokenForTests();
    return QStringLiteral("%1").arg(qulonglong(QRandomGenerator::system()->generate64()), 16, 16,
                                    QChar(u'0'));
}

void SetFileTokenForTests(const QString& token) { TokenForTests() = token; }

// The own name stays in path's folder: with no slash, left(0) is empty and the whole path is the
// file name, with kind appended after it.
QString OwnPathFor(const QString& path, const QString& token, const QString& kind) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return path.left(slash + 1) + QStringLiteral(".orbek-") + token + u'-' + path.mid(slash + 1) +
           kind;
}

QString TemporaryPathFor(const QString& path) {
    return OwnPathFor(path, NewFileToken(), QString::fromLatin1(kStagedKind));
}

// The token must be exactly 16 lower-case hex digits and the kind one of the two the program uses;
// the greedy name part may hold any character, so a name ending in two kinds splits at the last
// one.
std::optional<OwnName> ParseOwnName(const QString& fileName) {
    static const QRegularExpression form(
        QStringLiteral(R"(^\.orbek-([0-9a-f]{16})-(.+)(\.tmp|\.old)$)"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = form.match(fileName);
    if (!m.hasMatch()) return std::nullopt;
    return OwnName{m.captured(1), m.captured(2), m.captured(3)};
}

// lstat does not follow links, so a link is Other even when it leads to a file of this user; any
// error but ENOENT is Other too, so a name that cannot be looked at is never taken for absent.
OwnState OwnFileState(const QString& path) {
    struct stat st {};
    if (::lstat(Native(path).constData(), &st) != 0)
        return errno == ENOENT ? OwnState::Absent : OwnState::Other;
    return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() ? OwnState::Ours : OwnState::Other;
}

// Only Ours is removed; Absent and Other both return success, leaving whatever else is at the
// name.
FileResult RemoveOwnFile(const QString& path) {
    if (OwnFileState(path) != OwnState::Ours) return {};
    if (int e = Injected(FileStep::Remove, path)) return Failure(FileStep::Remove, path, e);
    if (::unlink(Native(path).constData()) != 0 && errno != ENOENT)
        return Failure(FileStep::Remove, path, errno);
    return {};
}

// The SHA-256 digest covers the pieces in order and the length is their sum; contents is reset
// first and filled only on success, so a failure leaves length -1 and an empty digest.
FileResult ContentsOf(const QString& path, bool own, Contents& contents) {
    contents = {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qint64 length = 0;
    const FileResult r = ReadPieces(path, own, [&](QByteArrayView piece, qint64) {
        hash.addData(piece);
        length += piece.size();
        return FileResult{};
    });
    if (r.Ok()) contents = {length, hash.result()};
    return r;
}

}  // namespace data
