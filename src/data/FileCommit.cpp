#include "data/FileCommit.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <cerrno>
#include <optional>

#include "data/DataFolders.h"

namespace data {

namespace {

// ---- the commit record ----------------------------------------------------------
//
// A text file beside the files: a title line, then one line a file (its
// name, its staged name, its backup name, percent-encoded, the length of its
// new contents, and whether it and its backup existed before, separated by
// tabs), then "end". Its name says which way the replacement goes: "<first
// file>.commit" forward, the same with ".rollback" back. It is written once,
// synced, and only renamed after. It is the last thing of a replacement to
// go, so whatever a replacement leaves is named in it.

constexpr char kTitle[] = "Orbek file replacement";
constexpr char kEnd[] = "end";
const QString kForwardSuffix = QStringLiteral(".commit");
const QString kBackSuffix = QStringLiteral(".rollback");
constexpr qint64 kLongestRecord = 1 << 16;

// The second name a former file or backup is held under until the record
// is gone.
QString HeldPathFor(const QString& path) { return path + QStringLiteral(".old"); }

struct Member {
    QString path;
    QString staged;
    QString backup;  // empty: none
    qint64 length = -1;
    bool hadFile = false;    // the former file is held (".old")
    bool hadBackup = false;  // so is the former backup, which a new one replaces
};

struct Record {
    QString folder;
    QString first;  // the first file's name: the record is named after it
    std::vector<Member> members;

    QString ForwardPath() const { return folder + u'/' + first + kForwardSuffix; }
    QString BackPath() const { return folder + u'/' + first + kBackSuffix; }
};

QString FileNameOf(const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); }

QByteArray EncodeName(const QString& path) {
    return QFile::encodeName(FileNameOf(path)).toPercentEncoding();
}

// A plain file name of the folder (no folder part), or nothing.
std::optional<QString> DecodeName(const QByteArray& text, bool mayBeEmpty) {
    const QString name = QFile::decodeName(QByteArray::fromPercentEncoding(text));
    if (name.isEmpty()) return mayBeEmpty ? std::optional(name) : std::nullopt;
    if (name.contains(u'/') || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return std::nullopt;
    return name;
}

QByteArray EncodeRecord(const Record& record) {
    QByteArray text = QByteArray(kTitle) + '\n';
    for (const Member& m : record.members)
        text += EncodeName(m.path) + '\t' + EncodeName(m.staged) + '\t' +
                (m.backup.isEmpty() ? QByteArray() : EncodeName(m.backup)) + '\t' +
                QByteArray::number(m.length) + '\t' + (m.hadFile ? '1' : '0') +
                (m.hadBackup ? '1' : '0') + '\n';
    return text + kEnd + '\n';
}

enum class RecordText { Ours, Torn, Foreign };

// The members a record's text names; Torn when it starts as a record but
// was never completed, Foreign when it is no record at all.
RecordText ParseRecord(const QByteArray& text, Record& record) {
    QList<QByteArray> lines = text.split('\n');
    if (lines.isEmpty() || lines.front() != kTitle) return RecordText::Foreign;
    if (lines.size() < 3 || !lines.back().isEmpty() || lines[lines.size() - 2] != kEnd)
        return RecordText::Torn;
    record.members.clear();
    const QString folder = record.folder + u'/';
    for (qsizetype i = 1; i < lines.size() - 2; ++i) {
        const QList<QByteArray> fields = lines[i].split('\t');
        if (fields.size() != 5) return RecordText::Torn;
        const std::optional<QString> path = DecodeName(fields[0], false);
        const std::optional<QString> staged = DecodeName(fields[1], false);
        const std::optional<QString> backup = DecodeName(fields[2], true);
        bool number = false;
        const qint64 length = fields[3].toLongLong(&number);
        const QByteArray& had = fields[4];
        if (!path || !staged || !backup || !number || length < 0 || had.size() != 2 ||
            QByteArray("01").indexOf(had[0]) < 0 || QByteArray("01").indexOf(had[1]) < 0)
            return RecordText::Torn;
        record.members.push_back({folder + *path, folder + *staged,
                                  backup->isEmpty() ? QString() : folder + *backup, length,
                                  had[0] == '1', had[1] == '1'});
    }
    return record.members.empty() ? RecordText::Torn : RecordText::Ours;
}

// The record, whole and synced, under its forward name.
FileResult WriteRecord(const Record& record) {
    const QString path = record.ForwardPath();
    const QString temp = TemporaryPathFor(path);
    FileResult r = WriteNewFile(temp, BytesFill(temp, EncodeRecord(record)));
    if (r.Ok()) r = RenameFile(temp, path);
    if (!r.Ok()) RemoveFile(temp);
    return r;
}

// The replacement goes back from here on, whatever happens after.
FileResult MarkBack(const Record& record) {
    FileResult r = RenameFile(record.ForwardPath(), record.BackPath());
    if (r.Ok()) r = SyncFolder(record.folder);
    return r;
}

// The held names go, then the record: until it is gone whatever a failed
// removal leaves is named in it. A held name that is gone says the
// replacement got this far.
void Finish(const Record& record, const QString& recordPath) {
    for (const Member& m : record.members) {
        if (!RemoveFile(HeldPathFor(m.path)).Ok()) return;
        if (!m.backup.isEmpty() && !RemoveFile(HeldPathFor(m.backup)).Ok()) return;
    }
    RemoveFile(recordPath);
}

// Whether two paths name one file (two links of it). Not SameFile: a name
// that is not there is no link of the other.
bool SameInode(const QString& a, const QString& b) {
    struct stat sa {
    }, sb{};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// Gives to the contents held at from, unless it has them already or the
// held name is gone (the replacement was finishing: to has them).
FileResult PutHeld(const QString& from, const QString& to) {
    if (!FileExists(from) || SameInode(from, to)) return {};
    return KeepAs(from, to);
}

// Every new file is there whole: staged at its recorded length, or already
// in place.
bool CanGoForward(const Record& record) {
    for (const Member& m : record.members) {
        if (FileExists(m.staged) ? FileLength(m.staged) != m.length : !FileExists(m.path))
            return false;
    }
    return true;
}

// Each staged file still there takes its file's place; then each former
// file (held) becomes its backup, so an older backup is given up only once
// every new file is in place. Done again after a crash, each step gives
// what it gave the first time.
FileResult GoForward(const Record& record) {
    for (const Member& m : record.members) {
        if (!FileExists(m.staged)) continue;  // already in place
        const FileResult r = RenameFile(m.staged, m.path);
        if (!r.Ok()) return r;
    }
    for (const Member& m : record.members) {
        if (m.backup.isEmpty() || !m.hadFile) continue;
        const FileResult r = PutHeld(HeldPathFor(m.path), m.backup);
        if (!r.Ok()) return r;
    }
    const FileResult r = SyncFolder(record.folder);
    if (r.Ok()) Finish(record, record.ForwardPath());
    return r;
}

// Every file and backup as it was, from the held names: a file that had no
// former file goes, so does a backup made where there was none.
FileResult GoBack(const Record& record) {
    for (const Member& m : record.members) {
        FileResult r = m.hadFile ? PutHeld(HeldPathFor(m.path), m.path) : RemoveFile(m.path);
        if (r.Ok() && m.hadFile && !m.backup.isEmpty())
            r = m.hadBackup ? PutHeld(HeldPathFor(m.backup), m.backup) : RemoveFile(m.backup);
        if (r.Ok()) r = RemoveFile(m.staged);
        if (!r.Ok()) return r;
    }
    const FileResult r = SyncFolder(record.folder);
    if (r.Ok()) Finish(record, record.BackPath());
    return r;
}

// ---- names an interrupted replacement leaves ------------------------------------

// Whether a file of this name is one of the program's data files: a table
// or its download backup ("Default.sub0") by its extension; a backup or a
// refused settings file only of such a file ("Settings.cfg.bak"), or the
// shared backup of a table folder ("Default.bak"); of the ".cfg" files only
// the settings and channel files. Leftovers are looked for in folders the
// user picks too, where other programs' ".bak" and ".cfg" files may lie.
bool IsDataFileName(const QString& name) {
    static const QSet<QString> tables = [] {
        QSet<QString> set;
        for (const TableKindInfo& kind : TableKinds()) {
            const QString extension = QString::fromLatin1(kind.extension).toLower();
            set << extension << extension + u'0';
        }
        return set;
    }();
    const QString extension = PathExtension(name).toLower();
    if (tables.contains(extension)) return true;
    const QString stem = PathWithoutExtension(name);
    if (extension == QLatin1String(".bak"))
        return stem.compare(QLatin1String("Default"), Qt::CaseInsensitive) == 0 ||
               IsDataFileName(stem);
    if (extension == QLatin1String(".refused")) return IsDataFileName(stem);
    return name.compare(QLatin1String("Settings.cfg"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("Channels.cfg"), Qt::CaseInsensitive) == 0;
}

// A data file's name followed by one or more of the names a replacement
// gives its files (".new" staged, ".old" held, ".tmp" temporary, a record's
// own temporary file), the last of them not a record's.
bool IsLeftover(const QString& name) {
    static const QStringList leftover{QStringLiteral(".new"), QStringLiteral(".old"),
                                      QStringLiteral(".tmp")};
    static const QStringList any = leftover + QStringList{kForwardSuffix, kBackSuffix};
    QString stem = name;
    bool stripped = false;
    for (bool again = true; again;) {
        again = false;
        for (const QString& suffix : stripped ? any : leftover)
            if (stem.endsWith(suffix) && stem.size() > suffix.size()) {
                stem.chop(suffix.size());
                stripped = again = true;
                break;
            }
    }
    return stripped && IsDataFileName(stem);
}

// Settles one record. False when it stays (a step failed).
bool SettleRecord(const QString& folder, const QString& name) {
    const bool back = name.endsWith(kBackSuffix);
    const QString path = folder + u'/' + name;
    QByteArray text;
    const FileResult read = ReadWholeFile(path, text, kLongestRecord);
    if (!read.Ok()) return read.error == EFBIG;  // far too long to be a record: not ours
    Record record{folder, name.chopped((back ? kBackSuffix : kForwardSuffix).size()), {}};
    switch (ParseRecord(text, record)) {
        case RecordText::Foreign:
            return true;
        case RecordText::Torn:
            // Never completed, so nothing was swapped: the files are the old
            // ones, and what was staged or held is left over.
            return RemoveFile(path).Ok();
        case RecordText::Ours:
            break;
    }
    // A new file that is not there whole: the replacement goes back.
    bool goBack = back;
    if (!goBack && !CanGoForward(record)) {
        if (!MarkBack(record).Ok()) return false;
        goBack = true;
    }
    return (goBack ? GoBack(record) : GoForward(record)).Ok();
}

// A record by its name; whether it is one of ours its title says.
bool IsRecordName(const QString& name) {
    return name.endsWith(kForwardSuffix) || name.endsWith(kBackSuffix);
}

QStringList FilesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// The folder settled while its lock is held. False when a record stays.
bool SettleLocked(const QString& folder) {
    bool settled = true;
    for (const QString& name : FilesOf(folder))
        if (IsRecordName(name)) settled = SettleRecord(folder, name) && settled;
    // Leftovers go only once no record may still need them.
    if (!settled) return false;
    for (const QString& name : FilesOf(folder))
        if (IsLeftover(name)) RemoveFile(folder + u'/' + name);
    return true;
}

// ---- one replacement or settling at a time in a folder --------------------------
//
// An advisory lock on the folder keeps another running copy of the program
// from settling what this one is still replacing. Taken again inside the
// program (by any spelling of the folder) it only counts.

class FolderLock {
  public:
    explicit FolderLock(const QString& folder) {
        const int fd =
            ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return;  // unlocked: the steps themselves will say what fails
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            ::close(fd);
            return;
        }
        id_ = {st.st_dev, st.st_ino};
        for (Held& held : HeldLocks())
            if (held.id == id_) {
                ++held.depth;
                ::close(fd);
                locked_ = true;
                return;
            }
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        HeldLocks().push_back({id_, fd, 1});
        locked_ = true;
    }
    ~FolderLock() {
        if (!locked_) return;
        std::vector<Held>& locks = HeldLocks();
        for (auto it = locks.begin(); it != locks.end(); ++it)
            if (it->id == id_) {
                if (--it->depth == 0) {
                    ::close(it->fd);
                    locks.erase(it);
                }
                return;
            }
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    using Id = std::pair<dev_t, ino_t>;
    struct Held {
        Id id;
        int fd;
        int depth;
    };
    static std::vector<Held>& HeldLocks() {
        static std::vector<Held> locks;
        return locks;
    }
    Id id_{};
    bool locked_ = false;
};

FileResult Refused(const QString& path) {
    FileResult r;
    r.error = EINVAL;
    r.path = path;
    return r;
}

}  // namespace

FileResult CommitFiles(const std::vector<StagedFile>& files) {
    if (files.empty()) return {};
    const QString folder = FolderOf(files.front().path);
    for (const StagedFile& f : files)
        if (FolderOf(f.stagedPath) != folder || FolderOf(f.path) != folder ||
            (!f.backupPath.isEmpty() && FolderOf(f.backupPath) != folder))
            return Refused(f.path);
    FolderLock lock(folder);
    // What an earlier replacement left is finished first; one that cannot
    // be settled blocks this one, which could otherwise take the names it
    // still needs.
    if (!SettleLocked(folder)) return Refused(folder);
    Record record{folder, FileNameOf(files.front().path), {}};
    // A file of another program's under a record's name stays as it is.
    if (FileExists(record.ForwardPath())) return Refused(record.ForwardPath());
    if (FileExists(record.BackPath())) return Refused(record.BackPath());

    // 1. The new files whole beside the old ones, the former files and
    // backups held under a second name.
    FileResult r;
    for (const StagedFile& f : files) {
        r = WriteNewFile(f.stagedPath, f.fill);
        if (!r.Ok()) break;
        record.members.push_back({f.path, f.stagedPath, f.backupPath, FileLength(f.stagedPath)});
    }
    for (Member& m : record.members) {
        if (!r.Ok()) break;
        if (!FileExists(m.path)) continue;
        r = LinkAs(m.path, HeldPathFor(m.path));
        m.hadFile = r.Ok();
        if (r.Ok() && !m.backup.isEmpty() && FileExists(m.backup)) {
            r = LinkAs(m.backup, HeldPathFor(m.backup));
            m.hadBackup = r.Ok();
        }
    }
    // 2. The record, once every name above is durable.
    if (r.Ok()) r = SyncFolder(folder);
    if (r.Ok()) r = WriteRecord(record);
    if (!r.Ok()) {
        for (const StagedFile& f : files) {
            RemoveFile(f.stagedPath);
            RemoveFile(HeldPathFor(f.path));
            if (!f.backupPath.isEmpty()) RemoveFile(HeldPathFor(f.backupPath));
        }
        return r;
    }
    // 3. The swaps, once the record is durable.
    r = SyncFolder(folder);
    if (r.Ok()) r = GoForward(record);
    if (r.Ok()) return r;
    // A step failed: back to the old files. When not even the record can be
    // turned round, the next settling finishes the replacement instead.
    if (MarkBack(record).Ok()) GoBack(record);
    return r;
}

void SettleFolder(const QString& folder) {
    if (!FolderExists(folder)) return;
    FolderLock lock(folder);
    SettleLocked(folder);
}

void SettleFoldersOf(const QStringList& paths) {
    QStringList done;
    for (const QString& path : paths) {
        if (path.isEmpty()) continue;
        const QString folder = QDir::cleanPath(FolderOf(path));
        if (done.contains(folder)) continue;
        done << folder;
        SettleFolder(folder);
    }
}

}  // namespace data
