// The calendar window's period operations and rotations on a fixture year:
// events on and off, the copy, the default week, the rotations by a day and
// by a month, and their messages, flag and markers.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "CalendarToneFixture.h"
#include "basestation/calendar/CalendarToneOperations.h"
#include "support/FolderFiles.h"

using namespace cal;

namespace {

QString Mmdd(const QDate& d) { return d.toString("MMdd"); }

class CalendarTonePeriodTest : public CalendarToneTest {
  protected:
    // Every day of the period: event 1 active in zone 5 ("A" + MMDD), event 2
    // inactive in zone 0 ("B" + MMDD), event 3 inactive in zone 7 ("C" +
    // MMDD), event 100 blank but active in zone 0; the other events blank.
    void WriteYear(const QDate& start) {
        period = evs::PeriodFrom(start);
        CalendarToneTable t = Schedule(period.start);
        for (int k = 0; k < period.days; ++k) {
            const QString day = Mmdd(period.DateOf(k));
            const auto set = [&](int e, const char* tag, int zone, bool active) {
                CalendarToneRecord& r = t[EventIndex(k, e)];
                r.Description.Set(QLatin1String(tag) + day);
                r.Zone = int16_t(zone);
                r.Active = active;
            };
            set(1, "A", 5, true);
            set(2, "B", 0, false);
            set(3, "C", 7, false);
            t[EventIndex(k, 100)].Active = true;
        }
        WriteTone(t);
        before = ToneFileBytes(ToneFile());
    }
    static CalendarToneTable TableOf(const QByteArray& bytes) {
        CalendarToneTable t;
        for (qsizetype at = 0; at + 100 <= bytes.size(); at += 100)
            t.push_back(DecodeRecord<CalendarToneRecord>(bytes.mid(at, 100)));
        return t;
    }
    static CalendarToneTable FileTable() { return TableOf(ToneFileBytes(ToneFile())); }
    static QByteArray BytesOf(const CalendarToneTable& t) {
        QByteArray bytes;
        for (const CalendarToneRecord& r : t) bytes += EncodeRecord(r);
        return bytes;
    }
    // The day bytes of slot k of a file's contents.
    static QByteArray Day(const QByteArray& file, int k) { return file.mid(k * 10000, 10000); }
    // The bytes of a day but its dates.
    static QByteArray Events(const QByteArray& day) {
        QByteArray out;
        for (int e = 0; e < 100; ++e) out += day.mid(e * 100 + 8, 92);
        return out;
    }
    void Choose(QComboBox* combo, int entry) { combo->setCurrentIndex(entry - 1); }
    // The operation ended: the window and its Esc key are back.
    static void ExpectEnded(KX_GEN_ToneScheduleCalendar* w) {
        EXPECT_TRUE(w->isEnabled());
        EXPECT_FALSE(w->ExchangeRunning());
    }

    evs::CalendarPeriod period;
    QByteArray before;
};

}  // namespace

TEST_F(CalendarTonePeriodTest, EventsOnAndOff) {
    WriteYear(QDate(2011, 1, 1));
    KX_GEN_ToneScheduleCalendar* w = Open();
    struct Case {
        int entry;
        QDate day;
        const char* question;
        std::vector<QDate> days;  // whose records are rewritten
    };
    const Case cases[] = {
        {1,
         QDate(2011, 3, 9),
         "Are you sure you want to deactivate all events on 3/9/11 ?",
         {QDate(2011, 3, 9)}},
        {2,
         QDate(2011, 4, 12),
         "Are you sure you want to deactivate all events on 04/2011 ?",
         {QDate(2011, 4, 1), QDate(2011, 4, 30)}},
        {3,
         QDate(2011, 5, 2),
         "Are you sure you want to activate all events on 5/2/11 ?",
         {QDate(2011, 5, 2)}},
        {4,
         QDate(2011, 6, 30),
         "Are you sure you want to activate all events on 06/2011 ?",
         {QDate(2011, 6, 1), QDate(2011, 6, 30)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        WriteYear(QDate(2011, 1, 1));
        w->mvwCalendar->ClickDate(c.day, false);
        Choose(w->cmbEvents, c.entry);
        w->mScheduleChanged = false;
        messages.clear();
        Answer(msg::kResultYes);
        w->cmdClearEvents->click();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, c.question);
        // Off: every slot of those days, blank ones too. On: only where the
        // zone is above 0; the other records as they were. Nothing else moves.
        const bool activate = c.entry >= 3;
        CalendarToneTable expected = TableOf(before);
        for (QDate d = c.days.front(); d <= c.days.back(); d = d.addDays(1))
            for (int e = 1; e <= 100; ++e) {
                CalendarToneRecord& r = expected[EventIndex(period.SlotOf(d), e)];
                if (!activate)
                    r.Active = false;
                else if (r.Zone > 0)
                    r.Active = true;
            }
        ASSERT_EQ(ToneFileBytes(ToneFile()), BytesOf(expected));
        ASSERT_NE(BytesOf(expected), before);
        EXPECT_TRUE(w->mScheduleChanged);
        EXPECT_EQ(w->LoadedDay(), c.day);
        EXPECT_EQ(w->txtActiveEvetCount->text(), activate ? "3" : "0");
        EXPECT_EQ(w->pbxIndicator.At(c.day)->isHidden(), !activate);
        ExpectEnded(w);
    }

    // A day whose zones are all 0: nothing is switched on, the day is still
    // written and the flag set.
    CalendarToneTable t = FileTable();
    for (int e = 1; e <= 100; ++e) t[EventIndex(19, e)].Zone = 0;
    WriteTone(t);
    const QByteArray zeros = ToneFileBytes(ToneFile());
    QFile::remove(ToneFile() + ".bak");
    w->mvwCalendar->ClickDate(QDate(2011, 1, 20), false);
    Choose(w->cmbEvents, 3);
    w->mScheduleChanged = false;
    Answer(msg::kResultYes);
    w->cmdClearEvents->click();
    EXPECT_EQ(ToneFileBytes(ToneFile()), zeros);
    EXPECT_EQ(ToneFileBytes(ToneFile() + ".bak"), zeros);  // the file was replaced
    EXPECT_TRUE(w->mScheduleChanged);

    // No: nothing changes. A file that is gone: its message.
    w->mScheduleChanged = false;
    Answer(msg::kResultNo);
    w->cmdClearEvents->click();
    EXPECT_FALSE(w->mScheduleChanged);
    QFile::remove(ToneFile());
    messages.clear();
    Answer(msg::kResultYes);
    w->cmdClearEvents->click();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, "Please confirm the file " + ToneFile() +
                                    " exists and that you have the appropriate access "
                                    "permissions.");
    EXPECT_FALSE(w->mScheduleChanged);
    ExpectEnded(w);
}

TEST_F(CalendarTonePeriodTest, CopyAPeriod) {
    WriteYear(QDate(2011, 1, 1));
    KX_GEN_ToneScheduleCalendar* w = Open();
    // 1-10 January onto 5 January: 5-14 January get the old 1-10.
    w->mvwCalendar->ClickDate(QDate(2011, 1, 1), false);
    w->mvwCalendar->ClickDate(QDate(2011, 1, 10), true);
    const QDate shown = w->LoadedDay();
    w->dtpCopyToDate->setDate(QDate(2011, 1, 5));
    messages.clear();
    Answer(msg::kResultYes);
    w->cmdCopyFrom->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Are you sure you want to copy the selected schedule period (1/1/11 - 1/10/11) to "
              "the period starting at 1/5/11 ?");
    const QByteArray now = ToneFileBytes(ToneFile());
    for (int k = 0; k < 372; ++k) {
        if (k >= 4 && k < 14) {
            ASSERT_EQ(Events(Day(now, k)), Events(Day(before, k - 4))) << k;
            ASSERT_EQ(FileTable()[EventIndex(k, 1)].Day, evs::DateToRecordDate(period.DateOf(k)));
        } else {
            ASSERT_EQ(Day(now, k), Day(before, k)) << k;
        }
    }
    EXPECT_EQ(w->mvwCalendar->SelectedDate(), QDate(2011, 1, 5));
    EXPECT_EQ(w->LoadedDay(), shown);
    EXPECT_TRUE(w->mScheduleChanged);
    ExpectEnded(w);

    // A target that ends on the last day runs; a day later is refused.
    WriteYear(QDate(2011, 1, 1));
    w->mvwCalendar->ClickDate(QDate(2011, 3, 1), false);
    w->mvwCalendar->ClickDate(QDate(2011, 3, 3), true);
    w->dtpCopyToDate->setDate(QDate(2011, 12, 29));
    Answer(msg::kResultYes);
    w->cmdCopyFrom->click();
    EXPECT_EQ(Events(Day(ToneFileBytes(ToneFile()), 364)), Events(Day(before, 61)));
    WriteYear(QDate(2011, 1, 1));
    w->mvwCalendar->ClickDate(QDate(2011, 3, 1), false);
    w->mvwCalendar->ClickDate(QDate(2011, 3, 3), true);
    w->dtpCopyToDate->setDate(QDate(2011, 12, 30));
    messages.clear();
    w->cmdCopyFrom->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "The target period of 12/30/11 to 1/1/12 exceeds the calendar end date  of "
              "12/31/11. If required, adjust the Schedule Start Month.");
    EXPECT_EQ(messages[0].icon, msg::kExclamation);
    EXPECT_EQ(ToneFileBytes(ToneFile()), before);

    // A reversed period passes the end check and fails before writing.
    w->dtpSelectedFromDate->setDate(QDate(2011, 1, 20));
    {
        const QSignalBlocker block(w->dtpSelectedToDate);
        w->dtpSelectedToDate->setDate(QDate(2011, 1, 5));
    }
    w->dtpCopyToDate->setDate(QDate(2011, 2, 1));
    w->mScheduleChanged = false;
    messages.clear();
    Answer(msg::kResultYes);
    w->cmdCopyFrom->click();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, "Error reading database record.");
    EXPECT_EQ(ToneFileBytes(ToneFile()), before);
    EXPECT_FALSE(w->mScheduleChanged);
    ExpectEnded(w);
}

TEST_F(CalendarTonePeriodTest, DefaultWeek) {
    WriteYear(QDate(2011, 3, 1));  // a Tuesday, to Wednesday 29 February 2012
    KX_GEN_ToneScheduleCalendar* w = Open();
    messages.clear();
    w->cmdDefaultWeek->click();  // the week of 1 March begins in February
    w->mvwCalendar->ClickDate(QDate(2012, 2, 28), false);
    w->cmdDefaultWeek->click();  // and that of 28 February 2012 ends in March
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text,
              "The selected week starts before 3/1/11. Please select a full week between 3/1/11 "
              "and 2/29/12.");
    EXPECT_EQ(messages[1].text,
              "The selected week ends after 2/29/12. Please select a full week between 3/1/11 "
              "and 2/29/12.");
    EXPECT_EQ(ToneFileBytes(ToneFile()), before);

    w->mvwCalendar->ClickDate(QDate(2011, 3, 16), false);  // 13-19 March
    messages.clear();
    Answer(msg::kResultYes);
    w->cmdDefaultWeek->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Are you sure you want to apply the selected week (3/13/11 - 3/19/11) as the "
              "default schedule for all other weeks ?");
    const QByteArray now = ToneFileBytes(ToneFile());
    ASSERT_EQ(now.size(), 3720000);
    const CalendarToneTable t = FileTable();
    for (int k = 0; k < 372; ++k) {
        const QDate d = k < period.days ? period.DateOf(k) : QDate(1900, 1, 1);
        const int template_ = period.SlotOf(QDate(2011, 3, 13)) + d.dayOfWeek() % 7;
        ASSERT_EQ(Events(Day(now, k)), Events(Day(before, template_))) << k;
        ASSERT_EQ(t[EventIndex(k, 50)].Day, k < period.days ? evs::DateToRecordDate(d) : kNoDate)
            << k;
    }
    EXPECT_EQ(t[EventIndex(371, 1)].Description.Trimmed(), "A0314");  // Monday's
    EXPECT_TRUE(w->mScheduleChanged);
    ExpectEnded(w);
}

TEST_F(CalendarTonePeriodTest, RotationsByADayAndByAMonth) {
    struct Case {
        QDate start;
        int entry;  // 1, 2 a day forward / back; 3, 4 a month forward / back
        QDate newStart;
    } cases[] = {
        {QDate(2011, 1, 1), 1, QDate(2011, 1, 1)}, {QDate(2011, 1, 1), 2, QDate(2011, 1, 1)},
        {QDate(2011, 1, 1), 3, QDate(2011, 2, 1)}, {QDate(2012, 2, 1), 3, QDate(2012, 3, 1)},
        {QDate(2011, 2, 1), 3, QDate(2011, 3, 1)}, {QDate(2012, 3, 1), 4, QDate(2012, 2, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.toString().toStdString() + " entry " + std::to_string(c.entry));
        WriteYear(c.start);
        KX_GEN_ToneScheduleCalendar* w = Open();
        const evs::CalendarPeriod old = period;
        const bool byDay = c.entry <= 2;
        Choose(w->cmbRotation, c.entry);
        w->mScheduleChanged = false;
        messages.clear();
        Answer(msg::kResultYes);
        w->cmdRotation->click();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].text.startsWith("Are you sure you want to rotate all events 1 "));
        EXPECT_EQ(ToneFileBytes(ToneFile() + ".bak"), before);
        EXPECT_EQ(data::FileLength(ToneFile()), (byDay ? old.days : 372) * 10000);
        const evs::CalendarPeriod next = evs::PeriodFrom(c.newStart);
        EXPECT_EQ(w->Period().start, c.newStart);
        EXPECT_EQ(w->LoadedDay(), c.newStart);
        const CalendarToneTable t = FileTable();
        for (int k = 0; k < next.days; ++k) {
            const QDate d = next.DateOf(k);
            ASSERT_EQ(evs::RecordDateToDate(t[EventIndex(k, 1)].Day), d) << k;
            ASSERT_EQ(evs::RecordDateToDate(t[EventIndex(k, 100)].Day), d) << k;
            QDate from = d;  // whose events the day holds now
            if (c.entry == 1) from = k == 0 ? old.end : d.addDays(-1);
            if (c.entry == 2) from = k == old.days - 1 ? old.start : d.addDays(1);
            // A 29 February the old period did not hold has blank events.
            const bool gained = !byDay && d.month() == 2 && d.day() == 29 && !old.Contains(d);
            const QString expected = gained ? QString() : "A" + Mmdd(from);
            ASSERT_EQ(t[EventIndex(k, 1)].Description.Trimmed(), expected) << k;
            ASSERT_EQ(t[EventIndex(k, 1)].EventNo, 1);
        }
        // After the new period only blank spare slots (a dropped 29 February
        // among them).
        if (!byDay) {
            for (int k = next.days; k < 372; ++k) {
                ASSERT_EQ(t[EventIndex(k, 1)].Day, kNoDate) << k;
                ASSERT_EQ(t[EventIndex(k, 1)].Description.Trimmed(), "") << k;
            }
        }
        // A day rotation changes what the device runs; a month rotation not.
        EXPECT_EQ(w->mScheduleChanged, byDay);
        ExpectEnded(w);
        // So closing asks for the upload after a day rotation only.
        messages.clear();
        if (byDay) Answer(msg::kResultNo);
        w->close();
        EXPECT_EQ(messages.size(), byDay ? 1u : 0u);
        EXPECT_FALSE(w->isVisible());
    }
}

TEST_F(CalendarTonePeriodTest, ASecondRotationReplacesTheBackupAndAFailedOneChangesNothing) {
    WriteYear(QDate(2011, 1, 1));
    KX_GEN_ToneScheduleCalendar* w = Open();
    Choose(w->cmbRotation, 1);
    Answer(msg::kResultYes);
    w->cmdRotation->click();
    const QByteArray first = ToneFileBytes(ToneFile());
    Choose(w->cmbRotation, 3);
    Answer(msg::kResultYes);
    w->cmdRotation->click();
    EXPECT_EQ(ToneFileBytes(ToneFile() + ".bak"), first);

    // A full disk while the new file is written, or the new file cannot be
    // renamed in, in any of the four rotations: the message says the write
    // failed, and the calendar file, its backup and the period stay as they
    // were.
    const QByteArray now = ToneFileBytes(ToneFile());
    const struct {
        const char* name;
        data::FileStep step;
        int error;
    } faults[] = {{"disk full", data::FileStep::Write, ENOSPC},
                  {"rename refused", data::FileStep::Rename, EIO}};
    for (int entry = 1; entry <= 4; ++entry) {
        for (const auto& fault : faults) {
            SCOPED_TRACE(std::to_string(entry) + ", " + fault.name);
            Choose(w->cmbRotation, entry);
            w->mScheduleChanged = false;
            messages.clear();
            Answer(msg::kResultYes);
            data::SetFileFaultForTests([&fault](data::FileStep step, const QString& p) {
                return step == fault.step && p.endsWith(".tgc.tmp") ? fault.error : 0;
            });
            w->cmdRotation->click();
            data::SetFileFaultForTests({});
            ASSERT_EQ(messages.size(), 2u);
            EXPECT_EQ(messages[1].text, "Error accessing database file.");
            EXPECT_EQ(messages[1].icon, msg::kCritical);
            EXPECT_EQ(ToneFileBytes(ToneFile()), now);
            EXPECT_EQ(ToneFileBytes(ToneFile() + ".bak"), first);
            EXPECT_EQ(OwnFilesIn(data::FolderOf(ToneFile())), QStringList());
            EXPECT_EQ(w->Period().start, QDate(2011, 2, 1));
            EXPECT_FALSE(w->mScheduleChanged);
            ExpectEnded(w);
        }
    }
}

// Each operation changes the file whole or not at all. A step of the
// replacement that fails (the first write, a write after ten days' worth,
// the sync, the backup, the rename) leaves the file byte for byte as it was,
// with the message and without the flag; without a fault the file is
// replaced whole and the previous one kept as the backup.
TEST_F(CalendarTonePeriodTest, EachOperationChangesTheWholeFileOrNothing) {
    WriteYear(QDate(2011, 1, 1));
    KX_GEN_ToneScheduleCalendar* w = Open();
    const auto switchEvents = [&](const QDate& day, int entry) {
        w->mvwCalendar->ClickDate(day, false);
        Choose(w->cmbEvents, entry);
        w->cmdClearEvents->click();
    };
    struct Operation {
        const char* name;
        std::function<void()> run;
    };
    const Operation operations[] = {
        {"month off", [&] { switchEvents(QDate(2011, 1, 12), 2); }},
        {"month on", [&] { switchEvents(QDate(2011, 3, 2), 4); }},
        {"day off", [&] { switchEvents(QDate(2011, 5, 9), 1); }},
        {"day on", [&] { switchEvents(QDate(2011, 5, 10), 3); }},
        {"copy",
         [&] {
             w->mvwCalendar->ClickDate(QDate(2011, 1, 1), false);
             w->mvwCalendar->ClickDate(QDate(2011, 1, 20), true);
             w->dtpCopyToDate->setDate(QDate(2011, 2, 1));
             w->cmdCopyFrom->click();
         }},
        {"default week",
         [&] {
             w->mvwCalendar->ClickDate(QDate(2011, 3, 16), false);
             w->cmdDefaultWeek->click();
         }},
    };
    struct Fault {
        const char* name;
        data::FileStep step;
        int from;  // the occurrence of the step that fails first
        int error;
        const char* message;
    };
    // A step of the new file's that fails says the write failed (nothing is
    // lost), not that a record could not be read.
    const char* const writing = "Error accessing database file.";
    const Fault faults[] = {
        {"disk full at the first write", data::FileStep::Write, 1, ENOSPC, writing},
        {"disk full at the eleventh write", data::FileStep::Write, 11, ENOSPC, writing},
        {"sync", data::FileStep::Flush, 1, EIO, writing},
        {"backup", data::FileStep::Link, 1, EIO, writing},
        {"rename", data::FileStep::Rename, 1, EIO, writing},
    };
    const QString backup = ToneFile() + ".bak";
    // Runs the operation afresh on the fixture year, confirmed, with the
    // file steps failing as the hook says.
    const auto run = [&](const Operation& op, data::FileFaultHook hook) {
        WriteYear(QDate(2011, 1, 1));
        QFile::remove(backup);
        w->mScheduleChanged = false;
        messages.clear();
        Answer(msg::kResultYes);
        data::SetFileFaultForTests(std::move(hook));
        op.run();
        data::SetFileFaultForTests({});
        ExpectEnded(w);
        return ToneFileBytes(ToneFile());
    };
    for (const Operation& op : operations) {
        SCOPED_TRACE(op.name);
        const QByteArray after = run(op, {});
        ASSERT_EQ(messages.size(), 1u);
        ASSERT_NE(after, before);
        EXPECT_EQ(ToneFileBytes(backup), before);
        EXPECT_TRUE(w->mScheduleChanged);
        for (const Fault& f : faults) {
            SCOPED_TRACE(f.name);
            int seen = 0;
            const QByteArray now = run(op, [&](data::FileStep step, const QString&) {
                return step == f.step && ++seen >= f.from ? f.error : 0;
            });
            const bool failed = messages.size() == 2;
            // A step that fails at its first occurrence always fails the run.
            if (f.from == 1) {
                ASSERT_TRUE(failed);
            }
            if (failed) {
                EXPECT_EQ(messages[1].text, f.message);
                EXPECT_EQ(messages[1].icon, msg::kCritical);
                EXPECT_EQ(now, before);
                EXPECT_FALSE(w->mScheduleChanged);
                EXPECT_EQ(OwnFilesIn(data::FolderOf(ToneFile())), QStringList());
            } else {
                EXPECT_EQ(now, after);
                EXPECT_TRUE(w->mScheduleChanged);
            }
        }
    }
}
