// Whole-file replacement and the record-file reading rules.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <map>
#include <string>

#include "data/DataTest.h"
#include "data/FileCommit.h"
#include "data/FileLayer.h"
#include "data/KilledRun.h"
#include "data/MessageFiles.h"
#include "data/RecordFile.h"
#include "support/FolderFiles.h"
#include "support/PeakMemory.h"

using data::FileStep;

// Tests the file layer against a real folder. Files are compared by name and contents, so any
// working file the layer leaves behind shows up as a difference.
class FileLayerTest : public DataTest {
  protected:
    using Files = std::map<std::string, std::string>;
    // The files of the folder whose names start with prefix, with their
    // contents; the program's own files for such a file too.
    Files FilesStartingWith(const QString& prefix) const {
        Files found;
        for (const QString& name : EntriesOf(Folder())) {
            // A name the program gives its own working files parses to the name it stands for.
            // Such a file counts when that name starts with prefix, so a leftover belonging to
            // table.dev is caught.
            const std::optional<data::OwnName> own = data::ParseOwnName(name);
            if (name.startsWith(prefix) || (own && own->name.startsWith(prefix)))
                found[name.toStdString()] = ReadTestFile(Path(name)).toStdString();
        }
        return found;
    }
    // Only these files start with prefix.
    void Reset(const QString& prefix, const Files& files) {
        // Every file FilesStartingWith finds is removed first, own working files included, so each
        // round starts from exactly the given files.
        for (const auto& [name, bytes] : FilesStartingWith(prefix))
            QFile::remove(Path(QString::fromStdString(name)));
        for (const auto& [name, bytes] : files)
            ASSERT_TRUE(WriteTestFile(Path(QString::fromStdString(name)), bytes.c_str()));
    }
};

// The new contents take the file's name, the old contents become the backup, and the older backup
// is gone.
TEST_F(FileLayerTest, ReplacementKeepsTheOldFileAsBackupAndLeavesNoTemporaryFile) {
    const QString path = Path("table.dev");
    ASSERT_TRUE(WriteTestFile(path, "old contents"));
    ASSERT_TRUE(WriteTestFile(path + ".bak", "older backup"));

    ASSERT_TRUE(data::ReplaceFile(path, "new contents", path + ".bak").Ok());
    EXPECT_EQ(ReadTestFile(path), "new contents");
    EXPECT_EQ(ReadTestFile(path + ".bak"), "old contents");
    EXPECT_EQ(OwnFilesIn(Folder()), QStringList());
}

// With nothing at the path, the file is created and no backup is made.
TEST_F(FileLayerTest, ReplacementCreatesAMissingFileWithoutBackup) {
    const QString path = Path("new.dat");
    ASSERT_TRUE(data::ReplaceFile(path, "abc", path + ".bak").Ok());
    EXPECT_EQ(ReadTestFile(path), "abc");
    EXPECT_FALSE(data::FileExists(path + ".bak"));
}

// A failure at any step leaves the old contents whole under the file's name.
TEST_F(FileLayerTest, AFailureAtAnyStepLosesNothing) {
    struct Step {
        const char* name;
        FileStep step;
        const char* pathSuffix;
        int error;
    };
    // Each row fails one step on one path. Paths ending in dev.tmp are the staged new file, and
    // paths ending in .bak.tmp are the backup's staged name. Each row uses its own errno, which
    // must come back in the result.
    const Step steps[] = {
        {"temporary file cannot be created", FileStep::Open, "dev.tmp", EACCES},
        {"disk full while writing", FileStep::Write, "dev.tmp", ENOSPC},
        {"flush fails", FileStep::Flush, "dev.tmp", EIO},
        {"backup link cannot be made", FileStep::Link, ".bak.tmp", EACCES},
        {"backup cannot take its name", FileStep::Rename, ".bak.tmp", EIO},
        {"new file cannot be renamed in", FileStep::Rename, "dev.tmp", EIO},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const QString path = Path("table.dev");
        ASSERT_TRUE(WriteTestFile(path, "old contents"));
        ASSERT_TRUE(WriteTestFile(path + ".bak", "older backup"));
        FailStep(s.step, QString::fromLatin1(s.pathSuffix), s.error);

        const data::FileResult r = data::ReplaceFile(path, "new contents", path + ".bak");
        data::SetFileFaultForTests(nullptr);

        EXPECT_FALSE(r.Ok());
        EXPECT_EQ(r.error, s.error);
        // A failure never leaves the old contents reachable only through the backup name.
        EXPECT_FALSE(r.oldFileOnlyInBackup);
        // The older backup is given up only once the new file is in place,
        // and nothing of the replacement is left beside them.
        const Files unchanged{{"table.dev", "old contents"}, {"table.dev.bak", "older backup"}};
        EXPECT_EQ(FilesStartingWith("table.dev"), unchanged);
    }
}

// Whichever step of a replacement with a backup fails, the file and its
// older backup are as they were; only a removal of what the replacement no
// longer needs may fail without failing it, and what it leaves goes the
// next time the folder is settled.
TEST_F(FileLayerTest, AFailureAtEveryStepOfAReplacementWithBackupLosesNothing) {
    const QString path = Path("Site.tgc");
    const Files before{{"Site.tgc", "old contents"}, {"Site.tgc.bak", "older backup"}};
    const Files after{{"Site.tgc", "new contents"}, {"Site.tgc.bak", "old contents"}};
    Reset("Site.tgc", before);
    // One run without faults records the steps, which fixes how many rounds follow. That run
    // changes the files, so every round resets them first.
    const auto steps = FileStepsOf([&] { data::ReplaceFile(path, "new contents", path + ".bak"); });
    ASSERT_GE(steps.size(), 10u);
    for (int failing = 1; failing <= int(steps.size()); ++failing) {
        SCOPED_TRACE(StepText(steps[failing - 1]).toStdString());
        Reset("Site.tgc", before);
        int step = 0;
        data::SetFileFaultForTests(
            [&](FileStep, const QString&) { return ++step == failing ? ENOSPC : 0; });
        const data::FileResult r = data::ReplaceFile(path, "new contents", path + ".bak");
        data::SetFileFaultForTests(nullptr);
        // A run may still succeed only when the failed step was a removal. SettleFolder then
        // clears what the removal left, after which the files are new and old.
        if (r.Ok()) {
            EXPECT_EQ(steps[failing - 1].first, FileStep::Remove);
            data::SettleFolder(Folder());
            EXPECT_EQ(FilesStartingWith("Site.tgc"), after);
            continue;
        }
        // Otherwise the error comes back and both files are exactly as they were.
        EXPECT_EQ(r.error, ENOSPC);
        EXPECT_EQ(FilesStartingWith("Site.tgc"), before);
    }
}

// A crash or a power cut at any step of a replacement with a backup: until
// the new file is in place the older backup is there; once the folder is
// settled the file and its backup are old and older, or new and old, and
// nothing else is left.
TEST_F(FileLayerTest, AKillOrPowerCutAtAnyStepKeepsTheOlderBackupUntilTheNewFileIsIn) {
    const QString path = Path("Site.tgc");
    const Files before{{"Site.tgc", "old contents"}, {"Site.tgc.bak", "older backup"}};
    const Files after{{"Site.tgc", "new contents"}, {"Site.tgc.bak", "old contents"}};
    const auto replace = [&] { data::ReplaceFile(path, "new contents", path + ".bak"); };
    Reset("Site.tgc", before);
    const auto steps = FileStepsOf(replace);
    for (const Ending ending : {Ending::Kill, Ending::PowerCut}) {
        SCOPED_TRACE(EndingName(ending));
        bool sawOld = false, sawNew = false;
        // step runs one past the last recorded step so that a run which finishes is covered too.
        for (int step = 1; step <= int(steps.size()) + 1; ++step) {
            SCOPED_TRACE(step <= int(steps.size()) ? StepText(steps[step - 1]).toStdString()
                                                   : std::string("after the last step"));
            Reset("Site.tgc", before);
            // RunKilledAt returns true when the run was cut at that step and false when the run
            // got past its last step.
            EXPECT_EQ(RunKilledAt(step, ending, replace), step <= int(steps.size()));
            // Before settling, old contents at the path must still go with the older backup.
            // Otherwise the path already holds the new contents.
            if (ReadTestFile(path) == "old contents") {
                EXPECT_EQ(ReadTestFile(path + ".bak"), "older backup");
            } else {
                EXPECT_EQ(ReadTestFile(path), "new contents");
            }
            data::SettleFolder(Folder());
            const Files now = FilesStartingWith("Site.tgc");
            EXPECT_TRUE(now == before || now == after) << ::testing::PrintToString(now);
            sawOld = sawOld || now == before;
            sawNew = sawNew || now == after;
        }
        // Both outcomes must occur, so cuts fall both before and after the moment the new file
        // goes in.
        EXPECT_TRUE(sawOld && sawNew);
    }
}

TEST_F(FileLayerTest, RecordFileCountsWholeRecordsAndRoundsHalvesToEven) {
    // The count is length / size rounded to nearest, with halves going to even: 950 gives 9.5 →
    // 10, 850 gives 8.5 → 8, 1050 gives 10.5 → 10, 1051 gives 10.51 → 11, and 49 gives 0.49 → 0.
    EXPECT_EQ(data::RoundedRecordCount(950, 100), 10);
    EXPECT_EQ(data::RoundedRecordCount(850, 100), 8);
    EXPECT_EQ(data::RoundedRecordCount(1050, 100), 10);
    EXPECT_EQ(data::RoundedRecordCount(1049, 100), 10);
    EXPECT_EQ(data::RoundedRecordCount(1051, 100), 11);
    EXPECT_EQ(data::RoundedRecordCount(49, 100), 0);
    EXPECT_EQ(data::RoundedRecordCount(0, 100), 0);

    const QString path = Path("partial.pbx");
    ASSERT_TRUE(WriteTestFile(path, QByteArray(250, 'x')));
    // Count takes whole records only, so 250 bytes of 100-byte records is 2.
    const data::RecordFile file(path, 100);
    EXPECT_EQ(file.Count(), 2);
    std::vector<QByteArray> records;
    // The second argument caps how many records are read. The vector is refilled, not appended to:
    // the second read leaves one record after the first left two.
    ASSERT_TRUE(file.ReadAll(records, 999).Ok());
    EXPECT_EQ(records.size(), 2u) << "the partial last record is not read";
    ASSERT_TRUE(file.ReadAll(records, 1).Ok());
    EXPECT_EQ(records.size(), 1u) << "no more than the table holds";
}

TEST_F(FileLayerTest, RecordsAreWrittenAtTheirNumberAndReadBack) {
    const QString path = Path("messages.pbx");
    // Records here are 100 bytes and numbered from 1. Writing record 3 alone makes a 300-byte
    // file, with records 1 and 2 as zeros.
    MessageTextRecord third;
    third.No = 3;
    third.Message.Set(QStringLiteral("Third"));
    ASSERT_TRUE(WriteRecordAt(path, 3, third));
    EXPECT_EQ(data::FileLength(path), 300);

    MessageTextRecord fourth;
    fourth.No = 4;
    ASSERT_TRUE(AppendRecord(path, fourth));
    EXPECT_EQ(data::FileLength(path), 400);

    // The table has room for 10, but read reports the 4 records the file holds. Slot 0 is the
    // zero-filled gap before record 3.
    std::vector<MessageTextRecord> table(10);
    qsizetype read = 0;
    ASSERT_TRUE(ReadRecordTable(path, table, &read));
    EXPECT_EQ(read, 4);
    EXPECT_EQ(table[2].Message.Trimmed(), "Third");
    EXPECT_EQ(table[3].No, 4);
    EXPECT_EQ(table[0].No, 0);

    MessageTextRecord one;
    // Record number 3 is the one written first.
    ASSERT_TRUE(ReadRecordAt(path, 3, one));
    EXPECT_EQ(one.No, 3);
    EXPECT_TRUE(messages.empty());
}

TEST_F(FileLayerTest, FailuresShowTheFileMessages) {
    struct Failure {
        const char* name;
        FileStep step;
        int error;
        bool write;
        const char* text;
    };
    const QString path = Path("messages.pbx");
    const QString access = QStringLiteral("Please confirm the file ") + path +
                           " exists and that you have the appropriate access permissions.";
    // An open that fails with EACCES, for a read or a write, gives the access message naming the
    // path. A failure after opening gives a fixed text. Each case shows one critical message with
    // an OK button.
    const Failure failures[] = {
        {"read denied", FileStep::Open, EACCES, false, nullptr},
        {"read error", FileStep::Read, EIO, false, "Error reading database record."},
        {"write denied", FileStep::Open, EACCES, true, nullptr},
        {"write error", FileStep::Write, EIO, true, "Error accessing database file."},
    };
    // Two zeroed records exist, so both reads and writes get past opening.
    ASSERT_TRUE(WriteTestFile(path, QByteArray(200, '\0')));
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.name);
        messages.clear();
        FailStep(f.step, ".pbx", f.error);
        std::vector<MessageTextRecord> table(2);
        const bool ok =
            f.write ? WriteRecordAt(path, 1, MessageTextRecord{}) : ReadRecordTable(path, table);
        data::SetFileFaultForTests(nullptr);
        EXPECT_FALSE(ok);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, f.text ? QString::fromLatin1(f.text) : access);
        EXPECT_EQ(messages[0].icon, msg::kCritical);
        EXPECT_EQ(messages[0].buttons, msg::kOk);
    }
}

TEST_F(FileLayerTest, AMissingFileIsAnAccessProblem) {
    std::vector<MessageTextRecord> table(2);
    // A missing file gets the same access message as a denied open.
    EXPECT_FALSE(ReadRecordTable(Path("missing.pbx"), table));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Please confirm the file "));
}

TEST_F(FileLayerTest, PathPartsKeepTheExtensionAsWritten) {
    // Only the last name's extension counts, its case is kept, and a dot in a folder name is no
    // extension.
    EXPECT_EQ(data::PathWithoutExtension("/a/b/SITE.ALM"), "/a/b/SITE");
    EXPECT_EQ(data::PathExtension("/a/b/SITE.ALM"), ".ALM");
    EXPECT_EQ(data::PathWithoutExtension("/a.b/file"), "/a.b/file");
}

// Copies and patched copies replace their target as ReplaceFile does.
TEST_F(FileLayerTest, CopiesAndPatchesReplaceTheTargetWhole) {
    const QString source = Path("source.dat");
    const QString target = Path("target.dev");
    ASSERT_TRUE(WriteTestFile(source, "source contents"));
    ASSERT_TRUE(WriteTestFile(target, "old target"));
    // As with ReplaceFile, the third argument is the backup path. The source is left as it was.
    ASSERT_TRUE(data::CopyFile(source, target, target + ".bak").Ok());
    EXPECT_EQ(ReadTestFile(target), "source contents");
    EXPECT_EQ(ReadTestFile(target + ".bak"), "old target");
    EXPECT_EQ(ReadTestFile(source), "source contents");

    // Pieces inside the file, and one past its end after a gap of zeros.
    ASSERT_TRUE(data::PatchFile(target, {{0, "S"}, {7, "C"}, {18, "end"}}).Ok());
    EXPECT_EQ(ReadTestFile(target), QByteArray("Source Contents\0\0\0end", 21));
    EXPECT_EQ(OwnFilesIn(Folder()), QStringList());

    // A missing source or file is an access failure and writes nothing.
    data::FileResult r = data::CopyFile(Path("missing.dat"), target);
    EXPECT_EQ(r.error, ENOENT);
    EXPECT_TRUE(r.AccessProblem());
    EXPECT_EQ(r.path, Path("missing.dat"));
    r = data::PatchFile(Path("missing.dat"), {{0, "x"}});
    EXPECT_TRUE(r.AccessProblem());
    // PatchFile does not create a file that is missing.
    EXPECT_FALSE(data::FileExists(Path("missing.dat")));
    EXPECT_EQ(ReadTestFile(target), QByteArray("Source Contents\0\0\0end", 21));

    // A failure at any step leaves the target as it was.
    const struct {
        const char* name;
        FileStep step;
        const char* suffix;
    } failures[] = {
        {"source cannot be read", FileStep::Read, "source.dat"},
        {"disk full", FileStep::Write, "target.dev.tmp"},
        {"flush fails", FileStep::Flush, "target.dev.tmp"},
        {"rename fails", FileStep::Rename, "target.dev.tmp"},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(WriteTestFile(target, "old target"));
        FailStep(f.step, QString::fromLatin1(f.suffix), EIO);
        EXPECT_EQ(data::CopyFile(source, target).error, EIO);
        if (f.step != FileStep::Read) {
            EXPECT_EQ(data::PatchFile(target, {{0, "x"}}).error, EIO);
        }
        data::SetFileFaultForTests(nullptr);
        EXPECT_EQ(ReadTestFile(target), "old target");
        EXPECT_EQ(OwnFilesIn(Folder()), QStringList());
    }
}

// A copy goes in pieces: a file far larger than memory allows is copied
// and patched without being held whole.
TEST_F(FileLayerTest, LargeFilesAreCopiedAndPatchedInBoundedMemory) {
    // The 256 MiB file is eight times the 32 MiB of peak-memory growth allowed below.
    constexpr qint64 kLength = 256LL * 1024 * 1024;
    const QString source = Path("large.dat");
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(kLength));  // sparse: no disk used
        ASSERT_TRUE(file.seek(kLength - 4));
        ASSERT_EQ(file.write("tail"), 4);
    }
    // Peak memory is read before the copy, so only growth during the copy and the patch counts.
    const qint64 before = PeakMemoryBytes();
    const QString copy = Path("copy.dat");
    ASSERT_TRUE(data::CopyFile(source, copy).Ok());
    QFile::remove(source);
    ASSERT_TRUE(data::PatchFile(copy, {{0, "head"}}).Ok());
    EXPECT_LT(PeakMemoryBytes() - before, 32LL * 1024 * 1024);
    EXPECT_EQ(data::FileLength(copy), kLength);
    QByteArray bytes;
    // The first four bytes come from the patch and the last four from the source, so the copy and
    // the patch each reached the far ends of the file.
    ASSERT_TRUE(data::ReadFileAt(copy, 0, 4, bytes).Ok());
    EXPECT_EQ(bytes, "head");
    ASSERT_TRUE(data::ReadFileAt(copy, kLength - 4, 4, bytes).Ok());
    EXPECT_EQ(bytes, "tail");
    QFile::remove(copy);
}
