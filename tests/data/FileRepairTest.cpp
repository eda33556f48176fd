// Settling a folder trusts only what the program wrote: records planted or
// damaged, and things at the names the program uses, change no file.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <functional>
#include <map>
#include <thread>

#include "core/ErrorLog.h"
#include "data/DataTest.h"
#include "data/FileCommit.h"
#include "data/FileLayer.h"
#include "data/FileMessages.h"
#include "data/FileSet.h"
#include "support/FolderFiles.h"

namespace {

// What an entry is, as a test compares it: a file's contents, a link's
// target, or the kind of anything else.
QString Describe(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return QStringLiteral("<none>");
    if (S_ISLNK(st.st_mode)) return QStringLiteral("link to ") + QFileInfo(path).symLinkTarget();
    if (S_ISFIFO(st.st_mode)) return QStringLiteral("<fifo>");
    if (S_ISDIR(st.st_mode)) return QStringLiteral("<folder>");
    return QString::fromLatin1(ReadTestFile(path));
}

// Runs work in a child process and waits for it far longer than it ever
// takes: false when it had not ended by then (it was blocked) or failed.
bool EndsInTime(const std::function<void()>& work) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        work();
        ::_exit(0);
    }
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > limit) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

QByteArray ContentsField(const QByteArray& bytes) {
    return QByteArray::number(bytes.size()) + ':' +
           QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

constexpr char kToken[] = "0123456789abcdef";

class FileRepairTest : public DataTest {
  protected:
    void SetUp() override {
        DataTest::SetUp();
        set = Path("Documents/sets");
        ASSERT_TRUE(QDir().mkpath(set));
        for (const auto& [name, bytes] :
             std::map<QString, QByteArray>{{"Default.sub", "downloaded subscribers"},
                                           {"Default.sgp", "downloaded groups"},
                                           {"Default.swa", "downloaded activations"},
                                           {"Default.sub0", "earlier subscribers"},
                                           {"victim.txt", "the user's notes"},
                                           {"MyWeek.sub.old", "the user's old week"},
                                           {"Site.sub.new", "the user's new site"},
                                           {"Default.bak.tmp", "the user's"}})
            ASSERT_TRUE(WriteTestFile(set + u'/' + name, bytes));
        ASSERT_TRUE(WriteTestFile(Path("Documents/outside.txt"), "outside the set"));
    }
    void TearDown() override {
        data::SetFileTokenForTests(QString());
        DataTest::TearDown();
    }

    QString In(const QString& name) const { return set + u'/' + name; }
    QString Own(const QString& name, const char* kind) const {
        return In(QStringLiteral(".orbek-") + kToken + u'-' + name + kind);
    }

    // Every entry of the set's folder and of the folder above it.
    std::map<QString, QString> Snapshot() const {
        std::map<QString, QString> entries;
        for (const QString& folder : {set, Path("Documents")})
            for (const QString& name : EntriesOf(folder))
                entries[folder + u'/' + name] = Describe(folder + u'/' + name);
        return entries;
    }

    // A record of the current format with these member lines.
    static QByteArray Record(const QByteArrayList& members) {
        return "Orbek file replacement 2\n" + QByteArray(kToken) + '\n' + members.join('\n') +
               "\nend\n";
    }

    QString set;
};

// Planted and damaged records: each is left where it is and named, and no
// file of the folder or outside it changes. The damaged ones look right but
// their files are not as the replacement would have left them.
TEST_F(FileRepairTest, ARecordTheProgramDidNotWriteForTheseFilesChangesNoFile) {
    const QByteArray sub = ContentsField("downloaded subscribers");
    const QByteArray other = ContentsField("some other subscribers");
    const struct {
        const char* name;
        QString record;
        QByteArray text;
        const char* why;  // in the reason given; null: no record at all, not named
    } cases[] = {
        {"names another program's file", "victim.txt.commit",
         Record({"victim.txt\t\t" + ContentsField("x") + "\t-\t-"}), "victim.txt"},
        {"names it after a data file", "Default.sub.commit",
         Record({"Default.sub\t\t" + ContentsField("x") + "\t-\t-",
                 "victim.txt\t\t" + ContentsField("x") + "\t-\t-"}),
         "victim.txt, which is not one of the program's data files"},
        {"an encoded NUL ends a name early", "Default.sub.commit",
         Record({"Default.sub%00.txt\t\t" + ContentsField("x") + "\t-\t-"}),
         "not a plain name of its folder"},
        {"a name with a folder part", "Default.sub.commit",
         Record({"Default.sub\t..%2Foutside.txt\t" + ContentsField("x") + "\t" + sub + "\t-"}),
         "not a plain name of its folder"},
        {"a backup name the program never gives", "Default.sub.commit",
         Record({"Default.sub\tvictim.txt\t" + ContentsField("x") + "\t" + sub + "\t-"}),
         "victim.txt as the backup of Default.sub"},
        {"one file twice", "Default.sub.commit",
         Record({"Default.sub\t\t" + ContentsField("x") + "\t-\t-",
                 "Default.sub\t\t" + ContentsField("y") + "\t-\t-"}),
         "Default.sub twice"},
        {"named after another file", "Default.sgp.commit",
         Record({"Default.sub\t\t" + ContentsField("x") + "\t-\t-"}), "not named after"},
        {"never completed", "Default.sub.commit",
         "Orbek file replacement 2\n0123456789abcdef\nDefault.sub\t\t" + ContentsField("x"),
         "incomplete"},
        {"an earlier version's record", "Default.sub.commit",
         "Orbek file replacement\nDefault.sub\tDefault.sub\t\t22\t00\nend\n", "earlier version"},
        {"no former file, and a staged file of another length", "Default.sub.commit",
         Record({"Default.sub\t\t" + ContentsField("new and longer subscribers") + "\t-\t-"}),
         "Default.sub is not as the replacement left it"},
        {"no former file, and a file of other contents", "Default.sub.commit",
         Record({"Default.sub\t\t" + other + "\t-\t-"}),
         "Default.sub is not as the replacement left it"},
        {"going back over a file it did not make", "Default.sub.rollback",
         Record({"Default.sub\tDefault.sub0\t" + other + "\t" + other + "\t-"}),
         "Default.sub is not as the replacement left it"},
        {"another program's file named like a record", "Default.sub.commit", "just notes\n",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString record = In(c.record);
        ASSERT_TRUE(WriteTestFile(record, c.text));
        // The staged file of the records' token, of another length. (One
        // that no record names is a leftover, and goes.)
        if (c.text.contains(kToken)) {
            ASSERT_TRUE(WriteTestFile(Own("Default.sub", ".tmp"), "staged subscribers"));
        }
        const auto before = Snapshot();

        ASSERT_TRUE(EndsInTime([&] { data::SettleFolder(set); }));
        EXPECT_EQ(Snapshot(), before);
        const std::vector<data::LeftAlone> left = data::SettleFolder(set);
        EXPECT_EQ(Snapshot(), before);
        if (c.why) {
            ASSERT_EQ(left.size(), 1u);
            EXPECT_EQ(left[0].path, record);
            EXPECT_TRUE(left[0].why.contains(QString::fromLatin1(c.why)))
                << left[0].why.toStdString();
        } else {
            EXPECT_TRUE(left.empty());
        }
        QFile::remove(record);
        QFile::remove(Own("Default.sub", ".tmp"));
    }
}

// Another user's record, and things at a record's name that are no regular
// file: never opened, never followed, and nothing changes; a record of
// another user's is named.
TEST_F(FileRepairTest, NothingButARegularFileOfThisUserIsReadAsARecord) {
    const QByteArray planted = Record({"Default.sub\t\t" + ContentsField("x") + "\t-\t-"});
    ASSERT_TRUE(WriteTestFile(Path("Documents/record.txt"), planted));
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("Documents/fifo")).constData(), 0600), 0);
    const struct {
        const char* name;
        std::function<bool(const QString&)> make;
        bool named;
    } cases[] = {
        {"a FIFO",
         [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; },
         false},
        {"a link to a FIFO",
         [&](const QString& p) { return QFile::link(Path("Documents/fifo"), p); }, false},
        {"a link to a record elsewhere",
         [&](const QString& p) { return QFile::link(Path("Documents/record.txt"), p); }, false},
        {"a link leading nowhere",
         [&](const QString& p) { return QFile::link(Path("nowhere"), p); }, false},
        {"a folder", [](const QString& p) { return QDir().mkpath(p); }, false},
        {"a record far too long",
         [](const QString& p) {
             return WriteTestFile(p, "Orbek file replacement 2\n" + QByteArray(1 << 17, 'x'));
         },
         false},
        {"another user's record",
         [&](const QString& p) {
             return WriteTestFile(p, planted) &&
                    (::geteuid() != 0 ||
                     ::chown(QFile::encodeName(p).constData(), 65534, 65534) == 0);
         },
         ::geteuid() == 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* name : {"Default.sub.commit", "Default.sub.rollback"}) {
            const QString path = In(QString::fromLatin1(name));
            ASSERT_TRUE(c.make(path));
            const auto before = Snapshot();
            ASSERT_TRUE(EndsInTime([&] { data::SettleFolder(set); }));
            const std::vector<data::LeftAlone> left = data::SettleFolder(set);
            EXPECT_EQ(Snapshot(), before);
            EXPECT_EQ(left.size(), c.named ? 1u : 0u);
            QDir(path).removeRecursively();
            QFile::remove(path);
        }
    }
}

// The settings folder is settled before the settings are read at start-up:
// a FIFO at the record's name holds nothing up.
TEST_F(FileRepairTest, AFifoAtTheSettingsRecordNameHoldsUpNoStart) {
    const QString record = SettingsFilePath() + ".commit";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(record).absolutePath()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(record).constData(), 0600), 0);
    EXPECT_TRUE(EndsInTime([] { LoadSettings(); }));
    EXPECT_EQ(Describe(record), "<fifo>");
}

// What is left alone is named once in the error log and in a message, not
// again each time the set is opened.
TEST_F(FileRepairTest, WhatIsLeftAloneIsNamedOnce) {
    const QString record = In("victim.txt.commit");
    ASSERT_TRUE(WriteTestFile(record, Record({"victim.txt\t\t" + ContentsField("x") + "\t-\t-"})));
    data::SettleFoldersOf({In("Default.sub")});
    data::SettleFoldersOf({In("Default.sub"), In("Default.sgp")});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains(record)) << messages[0].text.toStdString();
    EXPECT_TRUE(
        messages[0].text.contains("It names victim.txt, which is not one of the program's "
                                  "data files."));
    EXPECT_EQ(messages[0].icon, msg::kExclamation);
    const QByteArray log = ReadTestFile(ErrorLogFile());
    EXPECT_EQ(log.count(QFile::encodeName(record)), 1) << log.toStdString();
    EXPECT_EQ(ReadTestFile(In("victim.txt")), "the user's notes");
}

// A set replaced beside things at names the program used to use, or that
// look like its own, and files of the user's named like leftovers: the set
// is replaced through names of its own, nothing is written through a link
// or into a FIFO, and every one of those stays.
TEST_F(FileRepairTest, AReplacementWritesOnlyThroughItsOwnNames) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(In("Default.sub.new")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(Path("Documents/target.sub"), In("Default.sgp.new")));
    ASSERT_TRUE(QFile::link(In("Default.sub.new"), In("Default.swa.new")));
    ASSERT_TRUE(QFile::link(Path("Documents/held.sub"), In("Default.sub.old")));
    const auto before = Snapshot();
    const std::vector<data::FileReplacement> download{
        {In("Default.sub"), "new subscribers", In("Default.sub0")},
        {In("Default.sgp"), "new groups", In("Default.sgp0")},
        {In("Default.swa"), "new activations", In("Default.swa0")}};

    ASSERT_TRUE(EndsInTime([&] {
        if (!data::ReplaceFileSet(download).Ok()) ::_exit(1);
    }));
    auto expected = before;
    expected[In("Default.sub")] = "new subscribers";
    expected[In("Default.sgp")] = "new groups";
    expected[In("Default.swa")] = "new activations";
    expected[In("Default.sub0")] = "downloaded subscribers";
    expected[In("Default.sgp0")] = "downloaded groups";
    expected[In("Default.swa0")] = "downloaded activations";
    EXPECT_EQ(Snapshot(), expected);
    EXPECT_FALSE(QFileInfo::exists(Path("Documents/target.sub")));
    EXPECT_FALSE(QFileInfo::exists(Path("Documents/held.sub")));
}

// Something at a name a replacement needs (its record's, or, with the
// token it draws, its staged or held names) stops it before any file
// changes, and the message names it; the thing stays as it is.
TEST_F(FileRepairTest, SomethingInTheWayStopsTheReplacementAndIsNamed) {
    data::SetFileTokenForTests(QString::fromLatin1(kToken));
    const std::function<bool(const QString&)> makers[] = {
        [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; },
        [&](const QString& p) { return QFile::link(Path("Documents/target.sub"), p); },
        [&](const QString& p) {
            return ::mkfifo(QFile::encodeName(Path("Documents/fifo")).constData(), 0600) == 0 &&
                   QFile::link(Path("Documents/fifo"), p);
        },
        [](const QString& p) { return QDir().mkpath(p); },
        [](const QString& p) { return WriteTestFile(p, "the user's"); },
    };
    const QString names[] = {In("Default.sub.commit"),    In("Default.sub.rollback"),
                             Own("Default.sgp", ".tmp"),  Own("Default.sub", ".old"),
                             Own("Default.sub0", ".old"), Own("Default.sub.commit", ".tmp")};
    const std::vector<data::FileReplacement> download{
        {In("Default.sub"), "new subscribers", In("Default.sub0")},
        {In("Default.sgp"), "new groups", In("Default.sgp0")}};
    for (const QString& name : names)
        for (std::size_t m = 0; m < std::size(makers); ++m) {
            // A regular file of this user's at the program's own staged or
            // held name is the program's: it is not in the way.
            const bool own = data::ParseOwnName(QFileInfo(name).fileName()).has_value();
            if (own && m == std::size(makers) - 1) continue;
            SCOPED_TRACE(name.toStdString() + " #" + std::to_string(m));
            ASSERT_TRUE(makers[m](name));
            const auto before = Snapshot();
            data::FileResult r;
            ASSERT_TRUE(EndsInTime([&] {
                const data::FileResult r = data::ReplaceFileSet(download);
                if (r.Ok() || !r.inTheWay || r.path != name) ::_exit(1);
            }));
            EXPECT_EQ(Snapshot(), before);
            EXPECT_FALSE(QFileInfo::exists(Path("Documents/target.sub")));
            r = data::ReplaceFileSet(download);
            EXPECT_TRUE(r.inTheWay);
            messages.clear();
            data::ShowWriteFailure(download[0].path, r);
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, name + " is in the way: remove or rename it.");
            QDir(name).removeRecursively();
            QFile::remove(name);
            QFile::remove(Path("Documents/fifo"));
        }
}

// A record of the program's whose files were changed after the crash keeps
// every file and is named; it blocks a replacement of the same files, which
// names it, until it is dealt with.
TEST_F(FileRepairTest, ARecordWhoseFilesChangedKeepsThemAndBlocksTheirReplacement) {
    data::SetFileTokenForTests(QString::fromLatin1(kToken));
    // Killed after the record was written: staged and held files beside it.
    const QByteArray fresh = "new subscribers";
    ASSERT_TRUE(WriteTestFile(Own("Default.sub", ".tmp"), fresh));
    ASSERT_TRUE(WriteTestFile(Own("Default.sub", ".old"), "downloaded subscribers"));
    ASSERT_TRUE(WriteTestFile(Own("Default.sub0", ".old"), "earlier subscribers"));
    ASSERT_TRUE(WriteTestFile(In("Default.sub.commit"),
                              Record({"Default.sub\tDefault.sub0\t" + ContentsField(fresh) + "\t" +
                                      ContentsField("downloaded subscribers") + "\t" +
                                      ContentsField("earlier subscribers")})));
    // Then the user put other subscribers in place.
    ASSERT_TRUE(WriteTestFile(In("Default.sub"), "the user's own subscribers"));
    const auto before = Snapshot();

    const std::vector<data::LeftAlone> left = data::SettleFolder(set);
    EXPECT_EQ(Snapshot(), before);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(left[0].why.contains("Default.sub is not as the replacement left it"));

    const data::FileResult r = data::ReplaceFile(In("Default.sub"), "other", In("Default.sub0"));
    EXPECT_TRUE(r.inTheWay);
    EXPECT_EQ(r.path, In("Default.sub.commit"));
    EXPECT_EQ(Snapshot(), before);
    // A replacement of other files of the folder goes ahead.
    EXPECT_TRUE(data::ReplaceFile(In("Default.sgp"), "other groups", In("Default.sgp0")).Ok());
    EXPECT_EQ(ReadTestFile(In("Default.sub")), "the user's own subscribers");

    // Put back as the replacement left it, the record is finished.
    ASSERT_TRUE(WriteTestFile(In("Default.sub"), "downloaded subscribers"));
    EXPECT_TRUE(data::SettleFolder(set).empty());
    EXPECT_EQ(ReadTestFile(In("Default.sub")), "new subscribers");
    EXPECT_EQ(ReadTestFile(In("Default.sub0")), "downloaded subscribers");
    EXPECT_EQ(OwnFilesIn(set), QStringList());
    EXPECT_FALSE(QFileInfo::exists(In("Default.sub.commit")));
}

}  // namespace
