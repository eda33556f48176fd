/*
 * Tests the calendar assignment operations against a file of 372 records, each 50 bytes long.
 * Fixture writes that file with each day of the period set to Tpl of its date and keeps its bytes
 * in `before`. Each test calls an operation with the path, the in-memory table and the period. It
 * then checks the changed records, the file as read back, the table in memory and the messages
 * raised. File faults are injected through SetFileFaultForTests and must be cleared with an empty
 * function before the file is read or rewritten again.
 */
#include <QFile>
#include <QLocale>
#include <cerrno>
#include <functional>
#include <string>

#include "basestation/eventschedule/CalendarOperations.h"
#include "data/FileLayer.h"
#include "data/RecordFile.h"
#include "support/ProgramFolderTest.h"
#include "support/FolderFiles.h"

using namespace evs;

namespace {

// A template that depends on the month and day only, so a date keeps it
// across years.
int Tpl(const QDate& d) { return d.day() % 9 + 1 + (d.month() % 3) * 10; }

// Snapshot of a whole file, used to compare the calendar file and its backup byte for byte with
// the fixture.
QByteArray Bytes(const QString& path) {
    QByteArray b;
    data::ReadWholeFile(path, b);
    return b;
}

}  // namespace

class CalendarOperations : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // A fixed English (United States) locale keeps any locale-dependent text the tests build
        // or print the same on every machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Each test works on its own file in the per-test program folder.
        path = Folder() + "/Plan.cta";
    }
    // The calendar file of a period, every day with Tpl of its date.
    void Fixture(const QDate& start) {
        // Records past period.days are written undated with template 0, so they act as spare slots
        // after the period's last day.
        period = PeriodFrom(start);
        table.assign(372, CalendarAssignment{});
        for (int k = 0; k < 372; ++k) {
            // DayNo is 1-based, so record n holds day index n - 1.
            table[k].DayNo = int16_t(k + 1);
            table[k].Date = k < period.days ? DateToRecordDate(period.DateOf(k)) : kNoDate;
            table[k].TemplateNo = int16_t(k < period.days ? Tpl(period.DateOf(k)) : 0);
            // A non-empty Reserved12 lets tests check that the operations rewrite only the
            // template and keep the other fields of a record.
            table[k].Reserved12.Set("reserved");
        }
        ASSERT_TRUE(WriteRecordTable(path, table, QString()));
        before = Bytes(path);
    }
    // Records whose bytes differ from the fixture (1-based).
    std::vector<int> ChangedRecords() const {
        const QByteArray now = Bytes(path);
        std::vector<int> changed;
        for (int n = 1; n <= 372; ++n)
            if (now.mid((n - 1) * 50, 50) != before.mid((n - 1) * 50, 50)) changed.push_back(n);
        return changed;
    }
    CalendarTable FileTable() const {
        // The table is indexed by day from 0, so FileTable()[61] is record 62.
        CalendarTable t(372);
        ReadRecordTable(path, t);
        return t;
    }

    QString path;
    CalendarPeriod period;
    CalendarTable table;
    QByteArray before;
};

TEST_F(CalendarOperations, ApplyChangesOnlyThePeriod) {
    Fixture(QDate(2026, 1, 1));
    std::vector<QDate> marked;
    // The callback is invoked for each date the operation assigns; `marked` collects those dates
    // to check their order and range.
    ASSERT_TRUE(ApplyTemplateToPeriod(path, table, period, QDate(2026, 3, 2), QDate(2026, 3, 4), 42,
                                      [&](const QDate& d, int t) {
                                          marked.push_back(d);
                                          EXPECT_EQ(t, 42);
                                      }));
    // 2 March is 31 + 28 + 2 = day 61 of 2026, so 2 to 4 March are records 61 to 63 and nothing
    // else changes.
    EXPECT_EQ(ChangedRecords(), (std::vector<int>{61, 62, 63}));
    // Index 61 is 3 March, read back from the file; index 60 below is 2 March in memory, so both
    // the file and the table are checked.
    EXPECT_EQ(FileTable()[61].TemplateNo, 42);
    EXPECT_EQ(FileTable()[61].Reserved12.Trimmed(), "reserved");
    EXPECT_EQ(table[60].TemplateNo, 42);
    EXPECT_EQ(marked,
              (std::vector<QDate>{QDate(2026, 3, 2), QDate(2026, 3, 3), QDate(2026, 3, 4)}));

    // From after To: nothing, no message.
    EXPECT_FALSE(
        ApplyTemplateToPeriod(path, table, period, QDate(2026, 5, 2), QDate(2026, 5, 1), 7));
    // Still only the three records from the first call, so the reversed range wrote nothing.
    EXPECT_EQ(ChangedRecords().size(), 3u);
    EXPECT_TRUE(messages.empty());
}

TEST_F(CalendarOperations, RemoveADayAndAMonth) {
    Fixture(QDate(2026, 1, 1));
    ASSERT_TRUE(
        RemoveCalendarAssignment(path, table, period, QDate(2026, 2, 10), QDate(2026, 2, 10)));
    // 10 February is day 31 + 10 = 41.
    EXPECT_EQ(ChangedRecords(), std::vector<int>{41});
    ASSERT_TRUE(
        RemoveCalendarAssignment(path, table, period, QDate(2026, 4, 1), QDate(2026, 4, 30)));
    const std::vector<int> changed = ChangedRecords();
    // Record 41 from the first removal plus April: 1 April is day 31 + 28 + 31 + 1 = 91, through
    // day 120, which makes 31 records. changed[0] is 41, so changed[1] is 91.
    EXPECT_EQ(changed.size(), 31u);
    EXPECT_EQ(changed[1], 91);
    EXPECT_EQ(changed.back(), 120);
    for (int k = 90; k < 120; ++k) EXPECT_EQ(FileTable()[k].TemplateNo, 0);

    // A missing file: the file message, nothing written.
    messages.clear();
    // A path with no file fails with a single message that names the file. The check that follows
    // shows the operation did not create the file.
    EXPECT_FALSE(RemoveCalendarAssignment(Folder() + "/None.cta", table, period, QDate(2026, 2, 1),
                                          QDate(2026, 2, 1)));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Please confirm the file " + Folder() +
                                    "/None.cta exists and that you have the appropriate access "
                                    "permissions.");
    EXPECT_FALSE(data::FileExists(Folder() + "/None.cta"));
}

// Applying or removing a template over a range replaces the file at once: a
// replacement that fails at any step leaves the file as it was, byte for
// byte, and the days in memory unchanged; a whole run keeps the old file as
// the backup.
TEST_F(CalendarOperations, ATemplateRangeChangesTheWholeFileOrNothing) {
    // Both range operations run through the same fault loop, so each must leave the file and table
    // alone on every failing step.
    const std::function<bool(CalendarTable&)> operations[] = {
        [&](CalendarTable& t) {
            return ApplyTemplateToPeriod(path, t, period, QDate(2026, 1, 5), QDate(2026, 3, 4), 42);
        },
        [&](CalendarTable& t) {
            return RemoveCalendarAssignment(path, t, period, QDate(2026, 4, 1), QDate(2026, 4, 30));
        },
    };
    for (std::size_t i = 0; i < std::size(operations); ++i) {
        SCOPED_TRACE(i);
        // Each of the four file steps fails in turn while the others succeed.
        for (const data::FileStep failing : {data::FileStep::Write, data::FileStep::Flush,
                                             data::FileStep::Link, data::FileStep::Rename}) {
            Fixture(QDate(2026, 1, 1));
            const CalendarTable tableBefore = table;
            // Removes a backup left by the previous pass, so this pass starts without one.
            QFile::remove(RotationBackupPath(path));
            data::SetFileFaultForTests(
                [&](data::FileStep step, const QString&) { return step == failing ? EIO : 0; });
            messages.clear();
            EXPECT_FALSE(operations[i](table));
            // Cleared before the checks so that Bytes and the next Fixture run without the
            // injected fault.
            data::SetFileFaultForTests({});
            EXPECT_EQ(Bytes(path), before);
            EXPECT_EQ(messages.size(), 1u);
            for (std::size_t k = 0; k < table.size(); ++k)
                ASSERT_EQ(table[k].TemplateNo, tableBefore[k].TemplateNo) << k;
        }
        Fixture(QDate(2026, 1, 1));
        ASSERT_TRUE(operations[i](table));
        EXPECT_NE(Bytes(path), before);
        // After a successful run, the old contents of the file are kept as the backup.
        EXPECT_EQ(Bytes(RotationBackupPath(path)), before);
    }
}

TEST_F(CalendarOperations, CopyReadsEverySourceFirst) {
    Fixture(QDate(2026, 1, 1));
    const CalendarTable old = table;
    // Forward onto an overlapping period.
    ASSERT_TRUE(CopyCalendarPeriod(path, table, period, QDate(2026, 1, 1), QDate(2026, 1, 10),
                                   QDate(2026, 1, 5)));
    CalendarTable now = FileTable();
    for (int k = 0; k < 10; ++k) EXPECT_EQ(now[k + 4].TemplateNo, old[k].TemplateNo) << k;
    // 4 January lies before the target and keeps its own template.
    EXPECT_EQ(now[3].TemplateNo, old[3].TemplateNo);
    // Copying moves templates only; day numbers stay in place.
    EXPECT_EQ(now[4].DayNo, 5);
    // Backward onto an overlapping period.
    Fixture(QDate(2026, 1, 1));
    ASSERT_TRUE(CopyCalendarPeriod(path, table, period, QDate(2026, 1, 5), QDate(2026, 1, 14),
                                   QDate(2026, 1, 1)));
    now = FileTable();
    for (int k = 0; k < 10; ++k) EXPECT_EQ(now[k].TemplateNo, old[k + 4].TemplateNo) << k;
    // Only the ten target days differ from the fixture.
    EXPECT_EQ(ChangedRecords().size(), 10u);

    // The last target day may be E, not a day later.
    Fixture(QDate(2026, 1, 1));
    // A three-day source copied from 29 December ends on 31 December, the period's last day, which
    // is index 364 in the next check.
    EXPECT_EQ(CopyTargetEnd(QDate(2026, 1, 1), QDate(2026, 1, 3), QDate(2026, 12, 29)),
              QDate(2026, 12, 31));
    ASSERT_TRUE(CopyCalendarPeriod(path, table, period, QDate(2026, 1, 1), QDate(2026, 1, 3),
                                   QDate(2026, 12, 29)));
    EXPECT_EQ(FileTable()[364].TemplateNo, old[2].TemplateNo);
    Fixture(QDate(2026, 1, 1));
    messages.clear();
    // From 30 December the target would end one day after the period. The copy is refused with a
    // read message and changes no record.
    EXPECT_FALSE(CopyCalendarPeriod(path, table, period, QDate(2026, 1, 1), QDate(2026, 1, 3),
                                    QDate(2026, 12, 30)));
    EXPECT_TRUE(ChangedRecords().empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Error reading database record.");
}

TEST_F(CalendarOperations, DefaultWeekGivesEveryDayItsWeekdaysTemplate) {
    Fixture(QDate(2026, 1, 1));
    const QDate sunday(2026, 3, 8);
    int week[7];
    // week[0] is Sunday; QDate::dayOfWeek gives 7 for Sunday, so dayOfWeek() % 7 in the check
    // below maps every date to this array.
    for (int i = 0; i < 7; ++i) week[i] = Tpl(sunday.addDays(i));
    ASSERT_TRUE(ApplyDefaultWeek(path, table, period, sunday, Folder()));
    const CalendarTable now = FileTable();
    for (int k = 0; k < period.days; ++k)
        ASSERT_EQ(now[k].TemplateNo, week[period.DateOf(k).dayOfWeek() % 7]) << k;
    // Spare slots past the period stay unassigned.
    for (int k = period.days; k < 372; ++k) EXPECT_EQ(now[k].TemplateNo, 0);
    EXPECT_EQ(now[10].Reserved12.Trimmed(), "reserved");

    messages.clear();
    // The message names the folder passed in, "/data", not the missing file.
    EXPECT_FALSE(ApplyDefaultWeek(Folder() + "/None.cta", table, period, sunday, "/data"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Please confirm the folder /data exists and that you have the appropriate access "
              "permissions.");
}

TEST_F(CalendarOperations, Rotations) {
    // One rotation: `item` selects days or months and the direction. `newStart` is where the
    // period must begin afterwards.
    struct Case {
        QDate start;
        int item;  // 0, 1 days forward / back; 3, 4 months forward / back
        QDate newStart;
    } cases[] = {
        {QDate(2026, 1, 1), 0, QDate(2026, 1, 1)}, {QDate(2028, 1, 1), 1, QDate(2028, 1, 1)},
        {QDate(2026, 1, 1), 3, QDate(2026, 2, 1)}, {QDate(2027, 2, 1), 3, QDate(2027, 3, 1)},
        {QDate(2028, 3, 1), 4, QDate(2028, 2, 1)}, {QDate(2027, 3, 1), 4, QDate(2027, 2, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.toString().toStdString() + " item " + std::to_string(c.item));
        Fixture(c.start);
        const CalendarPeriod old = period;
        const bool days = c.item <= 1;
        ASSERT_TRUE(days ? RotateCalendarDays(path, table, period, c.item == 0)
                         : RotateCalendarMonths(path, table, period, c.item == 3));
        // Every rotation keeps the file as it was before rotating as the backup.
        EXPECT_EQ(Bytes(RotationBackupPath(path)), before);
        const CalendarTable now = FileTable();
        const CalendarPeriod next = PeriodFrom(c.newStart);
        // A day rotation writes old.days records; a month rotation writes the full 372.
        EXPECT_EQ(data::FileLength(path), (days ? old.days : 372) * 50);
        for (int k = 0; k < next.days; ++k) {
            const QDate d = next.DateOf(k);
            ASSERT_EQ(RecordDateToDate(now[k].Date), d) << k;
            ASSERT_EQ(now[k].DayNo, k + 1);
            int expected = Tpl(d);
            // Forward by a day: each day takes the previous day's template, and the first day
            // wraps around to the old last day's.
            if (c.item == 0) expected = Tpl(k == 0 ? old.end : d.addDays(-1));
            // Back by a day: each day takes the next day's template, and the last day wraps around
            // to the old first day's.
            if (c.item == 1) expected = Tpl(k == old.days - 1 ? old.start : d.addDays(1));
            // Tpl depends only on month and day, so month rotations keep it across years; a 29
            // February the old period did not contain has nothing to carry and gets 0.
            if (!days && d.month() == 2 && d.day() == 29 && !old.Contains(d)) expected = 0;
            ASSERT_EQ(now[k].TemplateNo, expected) << d.toString().toStdString();
            EXPECT_EQ(table[k].TemplateNo, expected);
        }
        if (!days)
            for (int k = next.days; k < 372; ++k) {
                // After a month rotation, the slots past the new period have Date 0 and template 0
                // but keep their 1-based DayNo.
                EXPECT_EQ(now[k].Date, 0);
                EXPECT_EQ(now[k].TemplateNo, 0);
                EXPECT_EQ(now[k].DayNo, k + 1);
            }
    }
}

TEST_F(CalendarOperations, AFailedRotationLeavesTheFileReadable) {
    Fixture(QDate(2026, 1, 1));
    // The new file cannot be renamed in.
    data::SetFileFaultForTests([&](data::FileStep step, const QString& p) {
        // Only renaming a path ending in ".tmp" fails, so the new file is written but cannot
        // replace the old one.
        return step == data::FileStep::Rename && p.endsWith(".tmp") ? EIO : 0;
    });
    messages.clear();
    const bool done = RotateCalendarMonths(path, table, period, true);
    data::SetFileFaultForTests({});
    EXPECT_FALSE(done);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Error accessing database file.");
    EXPECT_EQ(Bytes(path), before);
}

// Every operation on the calendar assignments: a full disk while the new
// file is written says the write failed, a file that cannot be read says
// the read failed; the file and the table stay as they were.
TEST_F(CalendarOperations, AFailedWriteAndAFailedReadNameWhatFailed) {
    // Every operation that rewrites the calendar file, each with arguments that succeed when no
    // fault is injected.
    const struct {
        const char* name;
        std::function<bool()> run;
    } operations[] = {
        {"apply a template",
         [this] {
             return ApplyTemplateToPeriod(path, table, period, QDate(2026, 3, 2),
                                          QDate(2026, 3, 31), 42);
         }},
        {"remove the assignments",
         [this] {
             return RemoveCalendarAssignment(path, table, period, QDate(2026, 3, 2),
                                             QDate(2026, 3, 2));
         }},
        {"copy",
         [this] {
             return CopyCalendarPeriod(path, table, period, QDate(2026, 1, 1), QDate(2026, 1, 10),
                                       QDate(2026, 2, 1));
         }},
        {"default week",
         [this] { return ApplyDefaultWeek(path, table, period, QDate(2026, 3, 8), Folder()); }},
        {"a day forward", [this] { return RotateCalendarDays(path, table, period, true); }},
        {"a month back", [this] { return RotateCalendarMonths(path, table, period, false); }},
    };
    // A full disk on write and an I/O error on read, each with the message it must raise.
    const struct {
        const char* name;
        data::FileStep step;
        int error;
        const char* message;
    } faults[] = {{"disk full", data::FileStep::Write, ENOSPC, "Error accessing database file."},
                  {"read error", data::FileStep::Read, EIO, "Error reading database record."}};
    // Every operation is run once under each fault.
    for (const auto& op : operations) {
        for (const auto& fault : faults) {
            SCOPED_TRACE(std::string(op.name) + ", " + fault.name);
            Fixture(QDate(2026, 1, 1));
            const CalendarTable tableBefore = table;
            messages.clear();
            data::SetFileFaultForTests([&fault](data::FileStep step, const QString&) {
                return step == fault.step ? fault.error : 0;
            });
            const bool done = op.run();
            data::SetFileFaultForTests({});
            EXPECT_FALSE(done);
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, fault.message);
            // Both failures are reported as critical.
            EXPECT_EQ(messages[0].icon, msg::kCritical);
            EXPECT_EQ(Bytes(path), before);
            // The failed run leaves no file in the folder that OwnFilesIn reports.
            EXPECT_EQ(OwnFilesIn(data::FolderOf(path)), QStringList());
            for (int k = 0; k < 372; ++k) ASSERT_EQ(table[k].TemplateNo, tableBefore[k].TemplateNo);
        }
    }
}
