// Files of a set replaced together, all or none.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <map>

#include "data/DataTest.h"
#include "data/FileCommit.h"
#include "data/FileLayer.h"
#include "data/FileSet.h"
#include "data/KilledRun.h"
#include "support/FolderFiles.h"

using data::FileStep;

namespace {

class FileSetTest : public DataTest {
  protected:
    // Three files: one with a backup from before, one without, one that
    // does not exist yet; beside them files of the user's that only look
    // like what a replacement leaves.
    void SetUp() override {
        DataTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(Path("set")));
        before = {{"set/a.sub", "old a"},          {"set/a.sub0", "older a"},
                  {"set/a.sgp", "old b"},          {"set/a.ignored", "left alone"},
                  {"set/notes.old", "left alone"}, {"set/a.ignored.tmp", "left alone"}};
        Put(before);
        files = {{Path("set/a.sub"), "new a", Path("set/a.sub0")},
                 {Path("set/a.sgp"), "new b", Path("set/a.sgp0")},
                 {Path("set/a.swa"), "new c", Path("set/a.swa0")}};
        after = before;
        after["set/a.sub"] = "new a";
        after["set/a.sub0"] = "old a";
        after["set/a.sgp"] = "new b";
        after["set/a.sgp0"] = "old b";
        after["set/a.swa"] = "new c";
    }
    // The set replacement killed just before its second file takes its
    // place: the first file new, the second still old.
    void KillBeforeTheSecondRename() {
        const auto steps = FileStepsOf([this] { data::ReplaceFileSet(files); });
        const int renameOfSecond = StepNumber(steps, FileStep::Rename, "a.sgp.tmp");
        ASSERT_GT(renameOfSecond, 0);
        Reset();
        ASSERT_TRUE(
            RunKilledAt(renameOfSecond, Ending::Kill, [this] { data::ReplaceFileSet(files); }));
    }
    // Only the files of the fixture.
    void Reset() {
        for (const auto& [name, bytes] : Contents()) QFile::remove(Path(name));
        Put(before);
    }
    void Put(const std::map<QString, QByteArray>& contents) {
        for (const auto& [name, bytes] : contents) ASSERT_TRUE(WriteTestFile(Path(name), bytes));
    }
    // Every file of the folder with its contents.
    std::map<QString, QByteArray> Contents() const {
        std::map<QString, QByteArray> found;
        for (const QString& name : EntriesOf(Path("set")))
            found["set/" + name] = ReadTestFile(Path("set/" + name));
        return found;
    }

    std::map<QString, QByteArray> before;
    std::map<QString, QByteArray> after;  // the set replaced whole
    std::vector<data::FileReplacement> files;
};

TEST_F(FileSetTest, EveryFileReplacedWithItsFormerFileAsBackup) {
    ASSERT_TRUE(data::ReplaceFileSet(files).Ok());
    EXPECT_EQ(Contents(), after);
}

// Whichever step fails, every file and every backup is as it was, and no
// file of the replacement is left beside them.
TEST_F(FileSetTest, AFailureAtAnyStepLeavesTheWholeSetAsItWas) {
    int steps = 0;
    data::SetFileFaultForTests([&steps](FileStep, const QString&) {
        ++steps;
        return 0;
    });
    ASSERT_TRUE(data::ReplaceFileSet(files).Ok());
    data::SetFileFaultForTests(nullptr);
    ASSERT_GT(steps, 20);
    for (int failing = 1; failing <= steps; ++failing) {
        SCOPED_TRACE(failing);
        Reset();
        int step = 0;
        FileStep failed = FileStep::Open;
        QString failedPath;
        data::SetFileFaultForTests([&](FileStep s, const QString& path) {
            if (++step != failing) return 0;
            failed = s;
            failedPath = path;
            return EIO;
        });
        const data::FileResult r = data::ReplaceFileSet(files);
        data::SetFileFaultForTests(nullptr);
        // A step the replacement does not depend on (removing a file it no
        // longer needs) may fail without harm; any other ends it.
        if (r.Ok()) {
            EXPECT_EQ(failed, FileStep::Remove) << failedPath.toStdString();
            continue;
        }
        EXPECT_EQ(Contents(), before) << failedPath.toStdString();
        // Named by the file of the set.
        EXPECT_TRUE(r.path == files[0].path || r.path == files[1].path || r.path == files[2].path)
            << r.path.toStdString();
    }
}

// A crash or a power cut at any step of the replacement: once the folder
// is settled, as opening the set or starting the program does, the set is
// the old one or the new one, each file with its backup, and nothing an
// interrupted replacement wrote is left. Killed before the commit record
// is in place the set stays old; from then on it comes out new.
TEST_F(FileSetTest, AKillOrPowerCutAtAnyStepLeavesOneWholeSet) {
    const auto replace = [this] { data::ReplaceFileSet(files); };
    const auto steps = FileStepsOf(replace);
    ASSERT_GT(steps.size(), 20u);
    for (const Ending ending : {Ending::Kill, Ending::PowerCut}) {
        SCOPED_TRACE(EndingName(ending));
        int old = 0, whole = 0;
        for (int step = 1; step <= int(steps.size()) + 1; ++step) {
            const QString at = step <= int(steps.size())
                                   ? QStringLiteral("before the ") + StepText(steps[step - 1])
                                   : QStringLiteral("after the last step");
            SCOPED_TRACE((QString::number(step) + u' ' + at).toStdString());
            Reset();
            EXPECT_EQ(RunKilledAt(step, ending, replace), step <= int(steps.size()));
            data::SettleFolder(Path("set"));
            const std::map<QString, QByteArray> now = Contents();
            if (now == before) {
                // Once new, always new: no step after the commit goes back.
                EXPECT_EQ(whole, 0);
                ++old;
            } else if (now == after) {
                ++whole;
            } else {
                std::string listing;
                for (const auto& [name, bytes] : now)
                    listing += name.toStdString() + ": " + bytes.toStdString() + "\n";
                ADD_FAILURE() << "neither the old set nor the new one:\n" << listing;
            }
        }
        EXPECT_GT(old, 0);
        EXPECT_GT(whole, 0);
    }
}

// A second replacement after an interrupted one: the interrupted one is
// settled first, and the second takes its files as the former ones.
TEST_F(FileSetTest, AReplacementAfterAnInterruptedOneBuildsOnItsOutcome) {
    ASSERT_NO_FATAL_FAILURE(KillBeforeTheSecondRename());
    // The first file is new, the second still old: a mix until settled.
    EXPECT_EQ(ReadTestFile(Path("set/a.sub")), "new a");
    EXPECT_EQ(ReadTestFile(Path("set/a.sgp")), "old b");

    std::vector<data::FileReplacement> third = files;
    for (data::FileReplacement& f : third) f.contents = "third " + f.contents;
    ASSERT_TRUE(data::ReplaceFileSet(third).Ok());
    std::map<QString, QByteArray> expected = before;
    expected["set/a.sub"] = "third new a";
    expected["set/a.sgp"] = "third new b";
    expected["set/a.swa"] = "third new c";
    expected["set/a.sub0"] = "new a";
    expected["set/a.sgp0"] = "new b";
    expected["set/a.swa0"] = "new c";
    EXPECT_EQ(Contents(), expected);
}

// An interrupted replacement that cannot be settled now blocks the next
// one in its folder, which would otherwise take the names it still holds
// the former files under: once it can be settled, the set comes out whole.
TEST_F(FileSetTest, AReplacementWaitsForAnInterruptedOneThatCannotBeSettled) {
    ASSERT_NO_FATAL_FAILURE(KillBeforeTheSecondRename());

    FailStep(FileStep::Rename, "a.sgp.tmp", EIO);
    EXPECT_FALSE(data::ReplaceFile(Path("set/a.sgp"), "other b", Path("set/a.sgp0")).Ok());
    data::SetFileFaultForTests(nullptr);
    data::SettleFolder(Path("set"));
    EXPECT_EQ(Contents(), after);
}

}  // namespace

namespace {

// Settling a folder the user picked removes only what the program can tell
// it made: its staged and temporary files by their form, a held name only
// while it is a second name of its file. A user's files named like
// leftovers, and anything at the program's names that is no regular file,
// stay.
TEST_F(FileSetTest, SettlingRemovesOnlyTheProgramsLeftovers) {
    const QString token = QStringLiteral("0123456789abcdef");
    const auto own = [&](const char* name, const char* kind) {
        return QStringLiteral(".orbek-") + token + u'-' + QString::fromLatin1(name) + kind;
    };
    ASSERT_TRUE(WriteTestFile(Path("set/Site.sub"), "site"));
    const struct {
        QString name;
        bool removed;
    } cases[] = {
        {own("Site.sub", ".tmp"), true},
        {own("Settings.cfg.bak", ".tmp"), true},
        {own("Site.sub.commit", ".tmp"), true},
        {own("notes.txt", ".tmp"), true},
        {own("Site.sgp", ".old"), false},  // the only name of its contents
        {"site.sub.new", false},
        {"MyWeek.sub.old", false},
        {"Site.sub.new", false},
        {"Default.bak.tmp", false},
        {"Settings.cfg.tmp", false},
        {"thesis.bak.old", false},
        {".orbek-0123-Site.sub.tmp", false},
        {".orbek-0123456789ABCDEF-Site.sub.tmp", false},
        {"orbek-0123456789abcdef-Site.sub.tmp", false},
    };
    for (const auto& c : cases) ASSERT_TRUE(WriteTestFile(Path("set/") + c.name, "x"));
    // A second name of Site.sub goes; a link, a FIFO and a folder of the
    // program's form stay, and so does what the link leads to.
    const QString held = Path("set/") + own("Site.sub", ".old");
    ASSERT_EQ(::link(QFile::encodeName(Path("set/Site.sub")).constData(),
                     QFile::encodeName(held).constData()),
              0);
    ASSERT_TRUE(WriteTestFile(Path("elsewhere.sub"), "not in the set"));
    const QString link = Path("set/") + own("Other.sub", ".tmp");
    ASSERT_TRUE(QFile::link(Path("elsewhere.sub"), link));
    const QString fifo = Path("set/") + own("Fifo.sub", ".tmp");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(Path("set/") + own("Folder.sub", ".tmp")));

    EXPECT_TRUE(data::SettleFolder(Path("set")).empty());
    for (const auto& c : cases)
        EXPECT_EQ(data::FileExists(Path("set/") + c.name), !c.removed) << c.name.toStdString();
    EXPECT_FALSE(QFileInfo::exists(held));
    EXPECT_EQ(ReadTestFile(Path("set/Site.sub")), "site");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadTestFile(Path("elsewhere.sub")), "not in the set");
    EXPECT_TRUE(QFileInfo(fifo).exists());
    EXPECT_TRUE(QFileInfo(Path("set/") + own("Folder.sub", ".tmp")).isDir());
}

}  // namespace
