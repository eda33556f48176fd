// The scheduled-paging table in memory and its file.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cerrno>

#include "data/DataFolders.h"
#include "data/DataTest.h"
#include "data/ScheduledPages.h"

using data::FileStep;

// Tests gScheduledPages, a table of 700 entries (7 days of 100 events, entry = day × 100 + event −
// 1) kept in 150-byte records, so a whole file is 105000 bytes. LoadScheduledPagingFile opens the
// file named in gSettings. It falls back to the default file, then to a ".bak" copy, and writes a
// default table when none exists. It reads at most 700 records and keeps in-memory fired marks.
// SaveScheduledPage writes one entry at its record. SetUp clears the table and creates settings,
// so each test starts from the same state.
static_assert(std::tuple_size_v<decltype(gScheduledPages)> == 700);

class ScheduledPagesTest : public DataTest {
  protected:
    // The base SetUp runs first so Path() and the test folder exist before LoadSettings writes the
    // settings file and folder tree. The messages from that first start are then cleared, so each
    // test counts only its own.
    void SetUp() override {
        DataTest::SetUp();
        gScheduledPages = {};
        ASSERT_TRUE(LoadSettings());  // first start: settings file and tree
        messages.clear();
    }
    QString DefaultPath() const { return Path("Databases/Schedules/Default.spg"); }

    // A file of count entries, each active and in zone 100 + its record.
    static QByteArray Entries(int count) {
        // Record k holds event k % 100 + 1 at offset 0, zone 100 + k at offset 2, message text at
        // 29 and the active flag at 77. For example, k = 699 gives event 100 and zone 799.
        QByteArray bytes;
        for (int k = 0; k < count; ++k)
            bytes += Fixture(150)
                         .I16(0, int16_t(k % 100 + 1))
                         .I16(2, int16_t(100 + k))
                         .Text(29, "Page", 30)
                         .Bool(77, true)
                         .Bytes();
        return bytes;
    }
};

TEST_F(ScheduledPagesTest, AMissingFileBecomesTheDefaultFileWith700DefaultEntries) {
    // No paging file is named or present, so the load builds and saves the default table without
    // reporting anything.
    ASSERT_TRUE(LoadScheduledPagingFile());
    EXPECT_TRUE(messages.empty());

    const QByteArray file = ReadTestFile(DefaultPath());
    // 700 records × 150 bytes.
    ASSERT_EQ(file.size(), 105000);
    EXPECT_EQ(gSettings.ScheduledPagingFile.Trimmed(), DefaultPath());
    EXPECT_EQ(
        DecodeSettingsRecord(ReadTestFile(Path("Settings.cfg"))).ScheduledPagingFile.Trimmed(),
        DefaultPath());

    // Record 699 is day 6, event 100, the last entry of the table.
    const auto sunday100 = DecodeRecord<ScheduledPageRecord>(file.mid(699 * 150, 150));
    EXPECT_EQ(sunday100.EventNo, 100);
    EXPECT_EQ(sunday100.Zone, 0);
    EXPECT_EQ(sunday100.Description.Raw(), QByteArray(25, ' '));
    EXPECT_EQ(sunday100.Message.Raw(), QByteArray(30, ' '));
    EXPECT_EQ(sunday100.Time, 0.0);
    EXPECT_EQ(sunday100.Type, 1);
    EXPECT_EQ(sunday100.Level, 1);
    EXPECT_EQ(sunday100.ActionType, 1);
    EXPECT_FALSE(sunday100.Active);
    EXPECT_EQ(gScheduledPages[699].EventNo, 100);
    EXPECT_EQ(gScheduledPages[100].EventNo, 1) << "Tuesday starts again at entry 1";
}

TEST_F(ScheduledPagesTest, AnExistingDefaultFileIsReadNotOverwritten) {
    // The default file already holds a full table while the settings name a file that does not
    // exist. The load must switch to the default file and read it as it stands.
    const QByteArray existing = Entries(700);
    ASSERT_TRUE(WriteTestFile(DefaultPath(), existing));
    gSettings.ScheduledPagingFile.Set(Path("Databases/Schedules/Deleted.spg"));

    ASSERT_TRUE(LoadScheduledPagingFile());

    EXPECT_EQ(ReadTestFile(DefaultPath()), existing);
    EXPECT_EQ(gSettings.ScheduledPagingFile.Trimmed(), DefaultPath());
    EXPECT_EQ(gScheduledPages[5].Zone, 105);
    EXPECT_TRUE(gScheduledPages[699].Active);
}

TEST_F(ScheduledPagesTest, AShortFileLoadsWhatItHasAndTheRestIsDefault) {
    const QString path = Path("Databases/Schedules/Site.spg");
    // 699 whole records followed by 75 bytes that cannot make up a 150-byte record.
    ASSERT_TRUE(WriteTestFile(path, Entries(699) + QByteArray(75, '\x05')));  // partial record
    gSettings.ScheduledPagingFile.Set(path);
    // Entry 699 is dirtied first, so a load that only overlaid the records it read would leave
    // these values behind.
    gScheduledPages[699].Zone = 42;
    gScheduledPages[699].Active = true;

    ASSERT_TRUE(LoadScheduledPagingFile());

    EXPECT_EQ(gScheduledPages[698].Zone, 100 + 698);
    EXPECT_TRUE(gScheduledPages[698].Active);
    EXPECT_EQ(gScheduledPages[699].Zone, 0) << "no entry from an older table survives";
    EXPECT_FALSE(gScheduledPages[699].Active);
    // The entry missing from the file still gets its default event number, 699 % 100 + 1.
    EXPECT_EQ(gScheduledPages[699].EventNo, 100);
    EXPECT_EQ(data::FileLength(path), 699 * 150 + 75) << "the file is not touched";
}

TEST_F(ScheduledPagesTest, RecordsBeyond700AreSkippedAndFiredMarksSurviveAReload) {
    const QString path = Path("Databases/Schedules/Site.spg");
    QByteArray bytes = Entries(702);
    bytes[10 * 150 + 79] = 0;  // the file says entry 11 never fired...
    bytes[11 * 150 + 79] = 1;  // ...and entry 12 fired
    ASSERT_TRUE(WriteTestFile(path, bytes));
    gSettings.ScheduledPagingFile.Set(path);
    // These in-memory marks are the opposite of what the file holds, so the test can show which
    // side the load keeps.
    gScheduledPages[10].Triggered = 1;  // memory knows better
    gScheduledPages[11].Triggered = 0;

    ASSERT_TRUE(LoadScheduledPagingFile());
    EXPECT_EQ(gScheduledPages[10].Triggered, 1);
    EXPECT_EQ(gScheduledPages[11].Triggered, 0);
    EXPECT_EQ(gScheduledPages[10].Zone, 110);
    // Records 700 and 701 in the file are ignored; entry 699 still holds record 699 (zone 100 +
    // 699).
    EXPECT_EQ(gScheduledPages[699].Zone, 799);
}

// A table file of 2 GB (sparse) reads its 700 entries and no more.
TEST_F(ScheduledPagesTest, AHugeFileReadsOnlyTheTable) {
    const QString path = Path("Databases/Schedules/Site.spg");
    ASSERT_TRUE(WriteTestFile(path, Entries(700)));
    QFile file(path);
    // 2 << 30 is 2 GiB. The table stays in the first 105000 bytes and the rest is a sparse tail.
    ASSERT_TRUE(file.resize(qint64(2) << 30));
    gSettings.ScheduledPagingFile.Set(path);
    ASSERT_TRUE(LoadScheduledPagingFile());
    EXPECT_EQ(gScheduledPages[699].Zone, 799);
    EXPECT_TRUE(messages.empty());
}

// A table whose file went missing while its backup is there is put back from
// the backup; saves then keep file and backup apart.
TEST_F(ScheduledPagesTest, AMissingFileIsReadFromItsBackup) {
    const QString path = Path("Databases/Schedules/Site.spg");
    // Only the backup exists; the table file itself is missing.
    ASSERT_TRUE(WriteTestFile(path + ".bak", Entries(700)));
    gSettings.ScheduledPagingFile.Set(path);
    ASSERT_TRUE(LoadScheduledPagingFile());
    EXPECT_EQ(gScheduledPages[699].Zone, 799);
    EXPECT_EQ(gSettings.ScheduledPagingFile.Trimmed(), path);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains("Site.spg.bak"));
    // Saving one entry after the restore must change the table file only. An unchanged ".bak"
    // shows the two are separate files.
    gScheduledPages[0].Zone = 5;
    ASSERT_TRUE(SaveScheduledPage(0));
    EXPECT_EQ(ReadTestFile(path + ".bak"), Entries(700)) << "not a link to the table";
}

// The default table cannot be written: a write failure, not a read one.
TEST_F(ScheduledPagesTest, ADefaultFileThatCannotBeWrittenSaysSo) {
    // The tree is made by hand so that only the write of the default file's temporary copy can
    // fail.
    gSettings.DataFolder.Set(Folder());
    ASSERT_TRUE(QDir().mkpath(Path("Databases/Schedules")));
    FailStep(FileStep::Write, "Default.spg.tmp", ENOSPC);
    EXPECT_FALSE(LoadScheduledPagingFile());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Error accessing database file.");
    // The default table is written through a ".tmp" file, so a failed write leaves no Default.spg
    // behind.
    EXPECT_FALSE(data::FileExists(Path("Databases/Schedules/Default.spg")));
}

TEST_F(ScheduledPagesTest, ReadFailuresShowTheirMessage) {
    const QString path = Path("Databases/Schedules/Site.spg");
    ASSERT_TRUE(WriteTestFile(path, Entries(700)));
    gSettings.ScheduledPagingFile.Set(path);
    // The file exists and opens; only its read fails, with EIO.
    FailStep(FileStep::Read, "Site.spg", EIO);
    EXPECT_FALSE(LoadScheduledPagingFile());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Error reading database record.");
    EXPECT_EQ(messages[0].icon, msg::kCritical);
}

TEST_F(ScheduledPagesTest, IndexesOutsideTheTableAreRefused) {
    // ScheduledPageIndex takes a 0-based day and a 1-based event. It returns -1 for a day outside
    // 0..6 or an event outside 1..100.
    EXPECT_EQ(ScheduledPageIndex(0, 1), 0);
    EXPECT_EQ(ScheduledPageIndex(6, 100), 699);
    EXPECT_EQ(ScheduledPageIndex(7, 1), -1);
    EXPECT_EQ(ScheduledPageIndex(0, 0), -1);
    EXPECT_EQ(ScheduledPageIndex(0, 101), -1);
    EXPECT_EQ(ScheduledPageIndex(-1, 5), -1);
    // Save refuses any index outside 0..699.
    EXPECT_FALSE(SaveScheduledPage(700));
    EXPECT_FALSE(SaveScheduledPage(-1));
}

TEST_F(ScheduledPagesTest, OneEntryIsWrittenAtItsRecord) {
    ASSERT_TRUE(LoadScheduledPagingFile());
    gScheduledPages[ScheduledPageIndex(2, 7)].Zone = 77;
    ASSERT_TRUE(SaveScheduledPage(ScheduledPageIndex(2, 7)));
    const QByteArray file = ReadTestFile(DefaultPath());
    EXPECT_EQ(file.size(), 105000);
    // Day 2, event 7 is entry 206, so its record starts at byte 206 × 150 = 30900.
    EXPECT_EQ(DecodeRecord<ScheduledPageRecord>(file.mid((2 * 100 + 7 - 1) * 150)).Zone, 77);
}
