// Record numbering of the schedule and gateway files, and the completion of
// a short calendar assignment file.

#include <gtest/gtest.h>

#include "data/DataTest.h"
#include "data/GatewayFiles.h"
#include "data/RecordFile.h"
#include "data/ScheduleFiles.h"

// Checks the arithmetic that maps table positions to 1-based record numbers, the loading of
// calendar assignment files, and whole-table and single-record writes of gateway records. The
// files are written into the DataTest folder and read back byte by byte. Each record-number helper
// returns 0 once either index runs past its table: 7 × 48 weekly tones, 372 × 100 calendar tones
// and 99 × 99 daily templates. A ten-record calendar file is loaded into a full table of 372 days.
// The untouched day slots carry their day number, kNoDate and template 0.
class ScheduleFilesTest : public DataTest {};

TEST_F(ScheduleFilesTest, RecordNumbersCoverEachTableExactly) {
    EXPECT_EQ(WeeklyToneRecordNo(0, 1), 1);
    EXPECT_EQ(WeeklyToneRecordNo(6, 48), 336);
    EXPECT_EQ(WeeklyToneRecordNo(6, 49), 0);
    EXPECT_EQ(CalendarToneRecordNo(0, 1), 1);
    EXPECT_EQ(CalendarToneRecordNo(371, 100), 37200);
    EXPECT_EQ(CalendarToneRecordNo(372, 1), 0);
    EXPECT_EQ(DailyTemplateRecordNo(1, 1), 1);
    EXPECT_EQ(DailyTemplateRecordNo(99, 99), 9801);
    EXPECT_EQ(DailyTemplateRecordNo(100, 1), 0);
}

TEST_F(ScheduleFilesTest, AShortCalendarAssignmentFileIsCompletedWithUndatedSlots) {
    const QString path = Path("Site.cta");
    QByteArray bytes;
    for (int n = 1; n <= 10; ++n)
        bytes += Fixture(50).I16(0, int16_t(n)).Date(2, 45000 + n).I16(10, 5).Bytes();
    ASSERT_TRUE(WriteTestFile(path, bytes));

    std::vector<CalendarAssignment> table;
    ASSERT_TRUE(LoadCalendarAssignments(path, table));
    ASSERT_EQ(table.size(), 372u);
    EXPECT_EQ(table[9].Date, 45010.0);
    EXPECT_EQ(table[9].TemplateNo, 5);
    EXPECT_EQ(table[10].DayNo, 11);
    EXPECT_EQ(table[10].Date, kNoDate);
    EXPECT_EQ(table[371].DayNo, 372);
    EXPECT_EQ(table[371].TemplateNo, 0);
}

TEST_F(ScheduleFilesTest, GatewayTablesAreWrittenWholeAndReadBack) {
    const QString path = Path("Site.sgp");
    std::vector<SubscriberGroupRecord> groups(999);
    groups[199].GroupNo = 200;
    groups[199].Members[998] = 42;
    ASSERT_TRUE(WriteRecordTable(path, groups, QString()));
    EXPECT_EQ(data::FileLength(path), 999 * 3000);
    EXPECT_EQ(uint8_t(ReadTestFile(path)[199 * 3000 + 2023]), 42);

    std::vector<SubscriberGroupRecord> back(999);
    ASSERT_TRUE(ReadRecordTable(path, back));
    EXPECT_EQ(back[199].GroupNo, 200);
    EXPECT_EQ(back[199].Members[998], 42);

    SubscriberRecord subscriber;
    subscriber.SubscriberNo = 200;
    ASSERT_TRUE(WriteRecordAt(Path("Site.sub"), 200, subscriber));
    EXPECT_EQ(data::FileLength(Path("Site.sub")), 200 * 200);
    EXPECT_EQ(uint8_t(ReadTestFile(Path("Site.sub"))[39800]), 200);
}
