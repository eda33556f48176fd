// Files of a set replaced together, all or none.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <map>

#include "data/DataTest.h"
#include "data/FileLayer.h"
#include "data/FileSet.h"

using data::FileStep;

namespace {

class FileSetTest : public DataTest {
  protected:
    // Three files: one with a backup from before, one without, one that
    // does not exist yet.
    void SetUp() override {
        DataTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(Path("set")));
        before = {{"set/a.sub", "old a"},
                  {"set/a.sub0", "older a"},
                  {"set/a.sgp", "old b"},
                  {"set/a.ignored", "left alone"}};
        Put(before);
        files = {{Path("set/a.sub"), "new a", Path("set/a.sub0")},
                 {Path("set/a.sgp"), "new b", Path("set/a.sgp0")},
                 {Path("set/a.swa"), "new c", Path("set/a.swa0")}};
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
    std::vector<data::FileReplacement> files;
};

TEST_F(FileSetTest, EveryFileReplacedWithItsFormerFileAsBackup) {
    ASSERT_TRUE(data::ReplaceFileSet(files).Ok());
    const std::map<QString, QByteArray> after{
        {"set/a.sub", "new a"},  {"set/a.sub0", "old a"}, {"set/a.sgp", "new b"},
        {"set/a.sgp0", "old b"}, {"set/a.swa", "new c"},  {"set/a.ignored", "left alone"}};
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
        for (const auto& [name, bytes] : Contents()) QFile::remove(Path(name));
        Put(before);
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

}  // namespace
