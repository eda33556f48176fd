// Files of a set replaced together, all or none.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <map>

#include "data/DataTest.h"
#include "data/FileCommit.h"
#include "data/FileLayer.h"
#include "data/FileSet.h"
#include "data/KilledRun.h"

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
        const int renameOfSecond = StepNumber(steps, FileStep::Rename, "a.sgp.new");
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
        for (const QString& name : QDir(Path("set")).entryList(QDir::Files))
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

    FailStep(FileStep::Rename, "a.sgp.new", EIO);
    EXPECT_FALSE(data::ReplaceFile(Path("set/a.sgp"), "other b", Path("set/a.sgp0")).Ok());
    data::SetFileFaultForTests(nullptr);
    data::SettleFolder(Path("set"));
    EXPECT_EQ(Contents(), after);
}

}  // namespace

namespace {

// Settling a folder the user picked removes only what a replacement of the
// program's own files leaves; other programs' backups and settings files
// with the same endings stay.
TEST_F(FileSetTest, SettlingRemovesOnlyTheProgramsLeftovers) {
    const struct {
        const char* name;
        bool removed;
    } cases[] = {
        {"site.sub.new", true},           {"site.sgp0.old", true},
        {"Default.tgw.bak.tmp", true},    {"Default.bak.old", true},
        {"Settings.cfg.tmp", true},       {"Settings.cfg.bak.tmp", true},
        {"Channels.cfg.new", true},       {"Settings.cfg.refused.tmp", true},
        {"site.sub.commit.tmp", true},    {"thesis.bak.old", false},
        {"nginx.cfg.tmp", false},         {"report.refused.tmp", false},
        {"site.sub", false},              {"Default.bak", false},
        {"notes.tmp", false},             {"site.commit.tmp", false},
    };
    for (const auto& c : cases) ASSERT_TRUE(WriteTestFile(Path("set/") + c.name, "x"));
    data::SettleFolder(Path("set"));
    for (const auto& c : cases)
        EXPECT_EQ(data::FileExists(Path("set/") + c.name), !c.removed) << c.name;
}

}  // namespace
