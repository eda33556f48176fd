#include "data/FileCommit.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "core/ErrorLog.h"
#include "core/ShowMessage.h"
#include "data/DataFolders.h"

namespace data {

namespace {

// ---- the commit record ----------------------------------------------------------
//
// A text file beside the files:
//   Orbek file replacement 2
//   <token>
//   <name> TAB <backup name> TAB <new> TAB <former> TAB <former backup>
//   ...
//   end
// Names percent-encoded, an empty backup name for none; each contents as
// "<length>:<SHA-256 in hex>", "-" where there was no file. Its name says
// which way the replacement goes: "<first file>.commit" forward, the same
// with ".rollback" back. It is written once, synced, and only renamed
// after. It is the last thing of a replacement to go, and the staged and
// held names of its files carry its token, so whatever a replacement
// leaves is named by it.

constexpr char kTitle[] = "Orbek file replacement 2";
constexpr char kEarlierTitle[] = "Orbek file replacement";
constexpr char kEnd[] = "end";
const QString kForwardSuffix = QStringLiteral(".commit");
const QString kBackSuffix = QStringLiteral(".rollback");
constexpr qint64 kLongestRecord = 1 << 16;

struct Member {
    QString name;                          // the file's name in the folder
    QString backup;                        // its backup's name; empty: none
    Contents fresh;                        // the new file
    std::optional<Contents> former;        // the file it replaces; none: there was none
    std::optional<Contents> formerBackup;  // the backup a new one replaces
};

struct Record {
    QString folder;
    QString token;
    std::vector<Member> members;

    QString PathOf(const QString& name) const { return folder + u'/' + name; }
    QString Staged(const Member& m) const {
        return OwnPathFor(PathOf(m.name), token, QString::fromLatin1(kStagedKind));
    }
    QString Held(const QString& name) const {
        return OwnPathFor(PathOf(name), token, QString::fromLatin1(kHeldKind));
    }
    QString ForwardPath() const { return PathOf(members.front().name + kForwardSuffix); }
    QString BackPath() const { return PathOf(members.front().name + kBackSuffix); }
    // The files and backups it changes.
    QStringList Files() const {
        QStringList files;
        for (const Member& m : members) {
            files << PathOf(m.name);
            if (!m.backup.isEmpty()) files << PathOf(m.backup);
        }
        return files;
    }
};

QString FileNameOf(const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); }

QByteArray EncodeName(const QString& name) { return QFile::encodeName(name).toPercentEncoding(); }

QByteArray EncodeContents(const std::optional<Contents>& c) {
    if (!c) return QByteArrayLiteral("-");
    return QByteArray::number(c->length) + ':' + c->digest.toHex();
}

QByteArray EncodeRecord(const Record& record) {
    QByteArray text = QByteArray(kTitle) + '\n' + record.token.toLatin1() + '\n';
    for (const Member& m : record.members)
        text += EncodeName(m.name) + '\t' + EncodeName(m.backup) + '\t' + EncodeContents(m.fresh) +
                '\t' + EncodeContents(m.former) + '\t' + EncodeContents(m.formerBackup) + '\n';
    return text + kEnd + '\n';
}

// A plain name of a file in the folder, or nothing: no folder part, no
// control character (a NUL would end the name early), and spelled back the
// same. An empty field is an empty name.
std::optional<QString> DecodeName(const QByteArray& field) {
    const QByteArray raw = QByteArray::fromPercentEncoding(field);
    for (const char c : raw)
        if (uchar(c) < 0x20 || c == 0x7f) return std::nullopt;
    const QString name = QFile::decodeName(raw);
    if (QFile::encodeName(name) != raw || name.contains(u'/') || name == QStringLiteral(".") ||
        name == QStringLiteral(".."))
        return std::nullopt;
    return name;
}

bool IsHex(const QByteArray& text, qsizetype length) {
    if (text.size() != length) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// "-" gives no contents; false for anything but that or "<length>:<digest>".
bool DecodeContents(const QByteArray& field, std::optional<Contents>& contents) {
    contents.reset();
    if (field == "-") return true;
    const qsizetype colon = field.indexOf(':');
    if (colon <= 0) return false;
    bool number = false;
    const qint64 length = field.left(colon).toLongLong(&number);
    const QByteArray digest = field.mid(colon + 1);
    if (!number || length < 0 || !IsHex(digest, 64)) return false;
    contents = Contents{length, QByteArray::fromHex(digest)};
    return true;
}

// ---- names the program gives its files ------------------------------------------

// Whether a file of this name is one of the program's data files: a table
// or its download backup ("Default.sub0") by its extension; a backup or a
// refused settings file only of such a file ("Settings.cfg.bak"), or the
// shared backup of a table folder ("Default.bak"); of the ".cfg" files only
// the settings and channel files. Replacements are settled in folders the
// user picks too, where other programs' files lie.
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

// Whether the program keeps a file's former contents under this backup
// name: "<name>.bak" ("Settings.cfg.bak"), "<name>0" ("Default.sub0",
// "Week.cta0") or "<name without extension>.bak" ("Site.bak", a table
// folder's shared "Default.bak").
bool IsBackupNameFor(const QString& name, const QString& backup) {
    const QString stem = PathWithoutExtension(name);
    return backup == name + QStringLiteral(".bak") || backup == stem + QStringLiteral(".bak") ||
           (backup.startsWith(stem) && backup.compare(name + u'0', Qt::CaseInsensitive) == 0);
}

// Why a file and its backup cannot be part of a replacement; empty: they can.
QString WhyNotReplaced(const QString& name, const QString& backup) {
    if (!IsDataFileName(name))
        return QStringLiteral("it names %1, which is not one of the program's data files")
            .arg(name);
    if (!backup.isEmpty() && !IsBackupNameFor(name, backup))
        return QStringLiteral("it names %1 as the backup of %2, a name the program never gives one")
            .arg(backup, name);
    return QString();
}

enum class RecordText { NotARecord, Refused, Ours };

// The members a record's text names. NotARecord for a text that is no
// record at all (another program's file); Refused, with the reason, for
// one that is not a record this program wrote for these files.
RecordText ParseRecord(const QByteArray& text, const QString& recordName, Record& record,
                       QString& why) {
    const QList<QByteArray> lines = text.split('\n');
    if (lines.front() == kEarlierTitle) {
        why = QStringLiteral("it was written by an earlier version of the program");
        return RecordText::Refused;
    }
    if (lines.front() != kTitle) return RecordText::NotARecord;
    if (lines.size() < 5 || !lines.back().isEmpty() || lines[lines.size() - 2] != kEnd) {
        why = QStringLiteral("it is incomplete");
        return RecordText::Refused;
    }
    why = QStringLiteral("it is damaged");
    if (!IsHex(lines[1], 16)) return RecordText::Refused;
    record.token = QString::fromLatin1(lines[1]);
    record.members.clear();
    QSet<QString> named;
    for (qsizetype i = 2; i < lines.size() - 2; ++i) {
        const QList<QByteArray> fields = lines[i].split('\t');
        if (fields.size() != 5) return RecordText::Refused;
        Member m;
        const std::optional<QString> name = DecodeName(fields[0]);
        const std::optional<QString> backup = DecodeName(fields[1]);
        if (!name || !backup || name->isEmpty()) {
            why = QStringLiteral("it names a file by what is not a plain name of its folder");
            return RecordText::Refused;
        }
        m.name = *name;
        m.backup = *backup;
        std::optional<Contents> fresh;
        if (!DecodeContents(fields[2], fresh) || !fresh || !DecodeContents(fields[3], m.former) ||
            !DecodeContents(fields[4], m.formerBackup) ||
            (m.formerBackup && (!m.former || m.backup.isEmpty())))
            return RecordText::Refused;
        m.fresh = *fresh;
        const QString wrong = WhyNotReplaced(m.name, m.backup);
        if (!wrong.isEmpty()) {
            why = wrong;
            return RecordText::Refused;
        }
        for (const QString& n : {m.name, m.backup}) {
            if (n.isEmpty()) continue;
            if (named.contains(n)) {
                why = QStringLiteral("it names %1 twice").arg(n);
                return RecordText::Refused;
            }
            named << n;
        }
        record.members.push_back(std::move(m));
    }
    if (record.members.empty()) return RecordText::Refused;
    if (recordName != record.members.front().name + kForwardSuffix &&
        recordName != record.members.front().name + kBackSuffix) {
        why = QStringLiteral("it is not named after the first file it names");
        return RecordText::Refused;
    }
    why.clear();
    return RecordText::Ours;
}

// ---- what the files are now -------------------------------------------------------

// What is at a path a replacement works with: nothing, a regular file with
// these contents, or something else.
struct Found {
    enum State { Absent, File, Other } state = Absent;
    Contents contents;

    bool Holds(const Contents& c) const { return state == File && contents == c; }
    // Holds c, or is absent when there is no c.
    bool Is(const std::optional<Contents>& c) const { return c ? Holds(*c) : state == Absent; }
};

// Looks at paths, keeping the first failure to read one (a file that
// cannot be read now is not taken for a changed one). Own names are looked
// at without following a link and only as this user's files; a data file's
// name may be a link to a regular file. Nothing is opened that is not a
// regular file.
class Looker {
  public:
    Found operator()(const QString& path, bool own) {
        Found found;
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
            found.state = errno == ENOENT ? Found::Absent : Found::Other;
            return found;
        }
        found.state = Found::Other;
        if (own ? OwnFileState(path) != OwnState::Ours : !FileExists(path)) return found;
        const FileResult r = ContentsOf(path, own, found.contents);
        if (r.Ok())
            found.state = Found::File;
        else if (failure.Ok())
            failure = r;
        return found;
    }
    FileResult failure;
};

// ---- carrying a record out ------------------------------------------------------

struct Action {
    enum Kind { Rename, Keep, Remove, RemoveOwn } kind;
    QString from;
    QString to;  // the file changed
};

// The steps that bring the files where a record goes, from wherever an
// earlier run of it stopped; or why they cannot be worked out: a file is
// not as the replacement left it (changed is that file).
struct Plan {
    std::vector<Action> actions;
    QString changed;
    FileResult failure;      // a file could not be read
    QString newFileMissing;  // forward: this new file is not there whole

    // The actions bring the files there.
    bool Fits() const { return changed.isEmpty() && failure.Ok() && newFileMissing.isEmpty(); }
    // Why not, as a failed step.
    FileResult Failure() const {
        if (!failure.Ok()) return failure;
        FileResult r;
        r.error = changed.isEmpty() ? EIO : EAGAIN;
        r.path = changed.isEmpty() ? newFileMissing : changed;
        return r;
    }
};

using Planner = Plan (*)(const Record&, Looker&);

// A plan, or the failure to read a file it looked at.
Plan PlanWith(Planner planner, const Record& record) {
    Looker look;
    Plan plan = planner(record, look);
    if (!look.failure.Ok()) {
        plan = {};
        plan.failure = look.failure;
    }
    return plan;
}

Plan Changed(const QString& path) {
    Plan plan;
    plan.changed = path;
    return plan;
}

// Forward: each staged file still there takes its file's place; then each
// former file (held) becomes its backup, so an older backup is given up
// only once every new file is in place.
Plan PlanForward(const Record& record, Looker& look) {
    Plan plan;
    std::vector<Action> keeps;
    for (const Member& m : record.members) {
        const QString path = record.PathOf(m.name);
        const QString staged = record.Staged(m);
        const Found file = look(path, false);
        const Found stagedFile = look(staged, true);
        if (stagedFile.state == Found::Other) return Changed(staged);
        if (stagedFile.state == Found::File) {
            if (!stagedFile.Holds(m.fresh)) {
                plan.newFileMissing = staged;
                return plan;
            }
            if (!file.Is(m.former)) return Changed(path);
            plan.actions.push_back({Action::Rename, staged, path});
        } else if (!file.Holds(m.fresh)) {
            plan.newFileMissing = path;
            return plan;
        }
        if (!m.former || m.backup.isEmpty()) continue;
        const QString backup = record.PathOf(m.backup);
        const Found kept = look(backup, false);
        if (kept.Holds(*m.former)) continue;
        if (!kept.Is(m.formerBackup)) return Changed(backup);
        const QString held = record.Held(m.name);
        if (!look(held, true).Holds(*m.former)) return Changed(held);
        keeps.push_back({Action::Keep, held, backup});
    }
    plan.actions.insert(plan.actions.end(), keeps.begin(), keeps.end());
    return plan;
}

// Back: every file and backup as it was, from the held names; a file that
// had no former file goes, so does a backup made where there was none, and
// so do the staged files. Only what holds the replacement's own contents
// is replaced or removed.
Plan PlanBack(const Record& record, Looker& look) {
    Plan plan;
    const auto restore = [&](const QString& path, const Found& now, const Contents& was,
                             const Contents& replacedBy, const QString& held) {
        if (now.Holds(was)) return true;
        if (now.state != Found::Absent && !now.Holds(replacedBy)) return false;
        if (!look(held, true).Holds(was)) return false;
        plan.actions.push_back({Action::Keep, held, path});
        return true;
    };
    for (const Member& m : record.members) {
        const QString path = record.PathOf(m.name);
        const Found file = look(path, false);
        if (m.former) {
            if (!restore(path, file, *m.former, m.fresh, record.Held(m.name))) return Changed(path);
            if (!m.backup.isEmpty()) {
                const QString backup = record.PathOf(m.backup);
                const Found kept = look(backup, false);
                if (m.formerBackup) {
                    if (!restore(backup, kept, *m.formerBackup, *m.former, record.Held(m.backup)))
                        return Changed(backup);
                } else if (kept.state != Found::Absent) {
                    if (!kept.Holds(*m.former)) return Changed(backup);
                    plan.actions.push_back({Action::Remove, QString(), backup});
                }
            }
        } else if (file.state != Found::Absent) {
            if (!file.Holds(m.fresh)) return Changed(path);
            plan.actions.push_back({Action::Remove, QString(), path});
        }
        plan.actions.push_back({Action::RemoveOwn, QString(), record.Staged(m)});
    }
    return plan;
}

FileResult Carry(const Plan& plan) {
    for (const Action& a : plan.actions) {
        FileResult r;
        switch (a.kind) {
            case Action::Rename:
                r = RenameFile(a.from, a.to);
                break;
            case Action::Keep:
                r = KeepAs(a.from, a.to);
                break;
            case Action::Remove:
                r = RemoveFile(a.to);
                break;
            case Action::RemoveOwn:
                r = RemoveOwnFile(a.to);
                break;
        }
        if (!r.Ok()) return r;
    }
    return {};
}

// The held names go, then the record: until it is gone whatever a failed
// removal leaves is named in it.
void Finish(const Record& record, const QString& recordPath) {
    for (const Member& m : record.members) {
        if (m.former && !RemoveOwnFile(record.Held(m.name)).Ok()) return;
        if (m.formerBackup && !RemoveOwnFile(record.Held(m.backup)).Ok()) return;
    }
    RemoveOwnFile(recordPath);
}

// The replacement goes back from here on, whatever happens after.
FileResult MarkBack(const Record& record) {
    FileResult r = RenameNew(record.ForwardPath(), record.BackPath());
    if (r.Ok()) r = SyncFolder(record.folder);
    return r;
}

// Why a record stays when a step fails.
QString FailureText(const FileResult& r) {
    return QStringLiteral("it could not be finished now (%1: %2); it is tried again the next time")
        .arg(r.path, QString::fromLocal8Bit(std::strerror(r.error)));
}

// Carries a record out, forward unless it goes back or a new file is not
// there whole. turnBack: a failing step forward turns the replacement back
// (while the program still replaces; settling later just tries again).
// why says why the record stays when it does.
FileResult CarryOut(const Record& record, bool back, bool turnBack, QString& why) {
    // Why a replacement still under way does not go forward: it turns back,
    // and fails with this.
    FileResult stopped;
    Plan plan;
    if (!back) {
        plan = PlanWith(PlanForward, record);
        if (turnBack && !plan.Fits()) {
            stopped = plan.Failure();
            back = true;
        } else {
            // A new file that is not there whole: the replacement goes back.
            back = !plan.newFileMissing.isEmpty();
        }
    }
    if (back) plan = PlanWith(PlanBack, record);
    if (!plan.Fits()) {
        why = plan.failure.Ok()
                  ? QStringLiteral("%1 is not as the replacement left it, so every file was kept")
                        .arg(FileNameOf(plan.changed))
                  : FailureText(plan.failure);
        return stopped.Ok() ? plan.Failure() : stopped;
    }
    const bool marked = back && !FileExists(record.BackPath());
    const QString recordPath = back ? record.BackPath() : record.ForwardPath();
    FileResult r = marked ? MarkBack(record) : FileResult{};
    if (r.Ok()) r = Carry(plan);
    if (r.Ok()) r = SyncFolder(record.folder);
    if (r.Ok()) {
        Finish(record, recordPath);
        return stopped;
    }
    if (!back && turnBack) {
        QString ignored;
        if (CarryOut(record, true, false, ignored).Ok()) return r;
    }
    why = FailureText(r);
    return stopped.Ok() ? r : stopped;
}

// The record, whole and synced, under its forward name (never over
// anything at that name).
FileResult WriteRecord(const Record& record) {
    const QString path = record.ForwardPath();
    const QString temp = OwnPathFor(path, record.token, QString::fromLatin1(kStagedKind));
    FileResult r = WriteNewFile(temp, BytesFill(EncodeRecord(record)));
    if (!r.Ok()) return r;
    r = RenameNew(temp, path);
    if (!r.Ok()) RemoveOwnFile(temp);
    return r;
}

// ---- settling a folder ---------------------------------------------------------

// A record as settling found it.
struct RecordState {
    QString path;
    bool remains = false;  // it is still there
    bool ours = false;     // a record of this program's that stays (a step failed, or a
                           // file is not as it says)
    QStringList files;     // ours: the files and backups it changes
    QByteArray text;       // what it says, so nothing whose token it names is removed
    QString why;           // why it stays; empty: nothing to tell (not a record)
};

bool IsRecordName(const QString& name) {
    return name.endsWith(kForwardSuffix) || name.endsWith(kBackSuffix);
}

RecordState SettleRecord(const QString& folder, const QString& name) {
    RecordState state;
    state.path = folder + u'/' + name;
    state.remains = true;
    switch (OwnFileState(state.path)) {
        case OwnState::Absent:
            state.remains = false;
            return state;
        case OwnState::Other: {
            // Another user's file, a link, a FIFO: never opened. Named
            // only when it is a regular file that reads as a record.
            struct stat st {};
            QByteArray text;
            if (::lstat(QFile::encodeName(state.path).constData(), &st) == 0 &&
                S_ISREG(st.st_mode) && ReadWholeFile(state.path, text, kLongestRecord).Ok() &&
                (text.startsWith(QByteArray(kTitle) + '\n') ||
                 text.startsWith(QByteArray(kEarlierTitle) + '\n')))
                state.why = QStringLiteral("it was not written by this user");
            return state;
        }
        case OwnState::Ours:
            break;
    }
    const FileResult read = ReadOwnFile(state.path, state.text, kLongestRecord);
    if (!read.Ok()) {
        // Far too long to be a record: not one.
        if (read.error != EFBIG) state.why = FailureText(read);
        return state;
    }
    Record record{folder, QString(), {}};
    if (ParseRecord(state.text, name, record, state.why) != RecordText::Ours) return state;
    state.ours = true;
    state.files = record.Files();
    const FileResult r = CarryOut(record, name.endsWith(kBackSuffix), false, state.why);
    // Turned back, it stays under its other name.
    state.remains = false;
    for (const QString& path : {record.ForwardPath(), record.BackPath()})
        if (OwnFileState(path) != OwnState::Absent) {
            state.path = path;
            state.remains = true;
        }
    state.remains = state.remains || !r.Ok();
    if (state.remains && state.why.isEmpty())
        state.why = QStringLiteral("its held files could not be removed");
    return state;
}

QStringList FilesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// A held name that is a second name of its file, or of a backup of that
// file (a replacement that got that far made the former file the backup):
// removing it loses nothing.
bool IsSecondName(const QString& folder, const QString& held, const QString& name) {
    struct stat sh {};
    if (::lstat(QFile::encodeName(held).constData(), &sh) != 0 || sh.st_nlink < 2) return false;
    const QString stem = PathWithoutExtension(name);
    for (const QString& other :
         {name, name + QStringLiteral(".bak"), name + u'0', stem + QStringLiteral(".bak")}) {
        struct stat so {};
        if (::lstat(QFile::encodeName(folder + u'/' + other).constData(), &so) == 0 &&
            S_ISREG(so.st_mode) && so.st_dev == sh.st_dev && so.st_ino == sh.st_ino)
            return true;
    }
    return false;
}

// Removes what interrupted replacements left without a record: the
// program's staged and temporary files, and held names that are a second
// name of their file. What a record still there names (by its token) stays.
void RemoveLeftovers(const QString& folder, const std::vector<RecordState>& records) {
    for (const QString& name : FilesOf(folder)) {
        const std::optional<OwnName> own = ParseOwnName(name);
        if (!own) continue;
        const QByteArray token = own->token.toLatin1();
        if (std::any_of(records.begin(), records.end(),
                        [&](const RecordState& r) { return r.text.contains(token); }))
            continue;
        const QString path = folder + u'/' + name;
        if (own->kind == QLatin1String(kHeldKind) && !IsSecondName(folder, path, own->name))
            continue;
        RemoveOwnFile(path);
    }
}

struct FolderState {
    std::vector<RecordState> remaining;  // records still there
    std::vector<LeftAlone> leftAlone;
};

// The folder settled while its lock is held.
FolderState SettleLocked(const QString& folder) {
    FolderState state;
    for (const QString& name : FilesOf(folder)) {
        if (!IsRecordName(name)) continue;
        RecordState record = SettleRecord(folder, name);
        if (!record.remains) continue;
        if (!record.why.isEmpty()) state.leftAlone.push_back({record.path, record.why});
        state.remaining.push_back(std::move(record));
    }
    RemoveLeftovers(folder, state.remaining);
    return state;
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
        if (FolderOf(f.path) != folder ||
            (!f.backupPath.isEmpty() && FolderOf(f.backupPath) != folder) ||
            !WhyNotReplaced(FileNameOf(f.path),
                            f.backupPath.isEmpty() ? QString() : FileNameOf(f.backupPath))
                 .isEmpty())
            return Refused(f.path);
    FolderLock lock(folder);
    // What an earlier replacement left is finished first; one that stays
    // blocks this one when it changes any of the same files.
    Record record{folder, NewFileToken(), {}};
    for (const StagedFile& f : files)
        record.members.push_back(
            {FileNameOf(f.path), f.backupPath.isEmpty() ? QString() : FileNameOf(f.backupPath)});
    const QStringList changed = record.Files();
    for (const RecordState& other : SettleLocked(folder).remaining)
        if (other.ours && std::any_of(changed.begin(), changed.end(), [&](const QString& path) {
                return other.files.contains(path);
            }))
            return InTheWay(other.path);
    for (const QString& path : {record.ForwardPath(), record.BackPath()})
        if (OwnFileState(path) != OwnState::Absent) return InTheWay(path);
    // A file or backup name taken by something that is no regular file (a
    // folder, a FIFO, a link leading nowhere) is never replaced.
    for (const QString& path : changed)
        if (OwnFileState(path) != OwnState::Absent && !FileExists(path)) return InTheWay(path);

    // 1. The new files whole beside the old ones, the former files and
    // backups held under a second name.
    QStringList made;
    FileResult r;
    for (std::size_t i = 0; i < files.size() && r.Ok(); ++i) {
        Member& m = record.members[i];
        const QString staged = record.Staged(m);
        r = WriteNewFile(staged, files[i].fill);
        if (!r.Ok()) break;
        made << staged;
        r = ContentsOf(staged, true, m.fresh);
    }
    for (Member& m : record.members) {
        if (!r.Ok()) break;
        const auto hold = [&](const QString& name, std::optional<Contents>& was) {
            const QString path = record.PathOf(name);
            if (!FileExists(path)) return;
            Contents contents;
            r = ContentsOf(path, false, contents);
            const QString held = record.Held(name);
            if (r.Ok()) r = LinkAs(path, held);
            if (!r.Ok()) return;
            made << held;
            was = contents;
        };
        hold(m.name, m.former);
        if (r.Ok() && m.former && !m.backup.isEmpty()) hold(m.backup, m.formerBackup);
    }
    // 2. The record, once every name above is durable.
    if (r.Ok()) r = SyncFolder(folder);
    if (r.Ok()) r = WriteRecord(record);
    if (!r.Ok()) {
        for (const QString& path : made) RemoveOwnFile(path);
        return r;
    }
    // 3. The swaps, once the record is durable. A failing step turns the
    // replacement back; when not even that works, the next settling
    // finishes it.
    r = SyncFolder(folder);
    QString why;
    if (r.Ok()) return CarryOut(record, false, true, why);
    CarryOut(record, true, false, why);
    return r;
}

std::vector<LeftAlone> SettleFolder(const QString& folder) {
    if (!FolderExists(folder)) return {};
    FolderLock lock(folder);
    return SettleLocked(folder).leftAlone;
}

QString LeftAloneText(const std::vector<LeftAlone>& items) {
    QString text = items.size() == 1
                       ? QStringLiteral("An interrupted file replacement was left as it is:")
                       : QStringLiteral("Interrupted file replacements were left as they are:");
    for (const LeftAlone& item : items)
        text += QStringLiteral("\n\n") + item.path + u'\n' + item.why.left(1).toUpper() +
                item.why.mid(1) + u'.';
    return text + QStringLiteral("\n\nNo file was changed because of ") +
           (items.size() == 1 ? QStringLiteral("it.") : QStringLiteral("them."));
}

void SettleFoldersOf(const QStringList& paths) {
    QStringList done;
    std::vector<LeftAlone> fresh;
    static QSet<QString> told;
    for (const QString& path : paths) {
        if (path.isEmpty()) continue;
        const QString folder = QDir::cleanPath(FolderOf(path));
        if (done.contains(folder)) continue;
        done << folder;
        for (const LeftAlone& item : SettleFolder(folder)) {
            const QString key = item.path + u'\n' + item.why;
            if (told.contains(key)) continue;
            told << key;
            fresh.push_back(item);
        }
    }
    if (fresh.empty()) return;
    const QString text = LeftAloneText(fresh);
    WriteErrorLog(text, false);
    ShowMessage(text, msg::kOk, msg::kResultOk, msg::kExclamation);
}

}  // namespace data
