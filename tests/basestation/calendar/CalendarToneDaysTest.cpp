// The calendar tone schedule's day model: the blank year, the schedule
// start, the day read from a short file, the list texts and the "?CD" entry.
#include <gtest/gtest.h>

#include <QLocale>
#include <QTime>
#include <cmath>

#include "basestation/calendar/CalendarToneDays.h"
#include "basestation/eventschedule/CalendarPeriod.h"
#include "data/RecordFile.h"
#include "support/ProgramFolderTest.h"

using namespace cal;

namespace {

// An event with no date, numbered 3 unless told otherwise.
CalendarToneRecord Blank(int eventNo = 3) { return BlankCalendarEvent(eventNo, kNoDate); }
// Record date of 1 January 2028, the schedule start used by the short-file tests.
RecordDate First() { return evs::DateToRecordDate(QDate(2028, 1, 1)); }

}  // namespace

// Both a 365-day year and a leap year fill the same 372-day by 100-event table.
TEST(CalendarToneDays, BlankYearHasItsDaysDatedAndSpareSlots) {
    for (const auto& [year, days] : {std::pair{2027, 365}, std::pair{2028, 366}}) {
        const CalendarToneTable table = BlankCalendarYear(year);
        // 372 days times 100 events.
        ASSERT_EQ(table.size(), 37200u);
        // EventIndex takes a 0-based day and a 1-based event number.
        EXPECT_EQ(evs::RecordDateToDate(table[EventIndex(0, 1)].Day), QDate(year, 1, 1));
        EXPECT_EQ(evs::RecordDateToDate(table[EventIndex(days - 1, 100)].Day), QDate(year, 12, 31));
        // The first day after 31 December is undated.
        EXPECT_EQ(table[EventIndex(days, 1)].Day, kNoDate);
        EXPECT_EQ(table[EventIndex(371, 100)].Day, kNoDate);
        const CalendarToneRecord& r = table[EventIndex(40, 7)];
        EXPECT_EQ(r.EventNo, 7);
        EXPECT_EQ(r.Type, 1);
        EXPECT_EQ(r.Level, 1);
        EXPECT_EQ(r.ActionType, 1);
        EXPECT_FALSE(r.Active);
        // Bytes from offset 57 to the record's end stay zero in a blank event.
        EXPECT_EQ(EncodeRecord(r).mid(57), QByteArray(43, '\0'));
    }
}

// A schedule starts on the first of a month from 1900 onwards: 1 December 1899 is refused although
// it is a first.
TEST(CalendarToneDays, ScheduleStartIsTheFirstOfAMonth) {
    struct Case {
        QDate day;
        bool start;
    } cases[] = {{QDate(2028, 1, 1), true},   {QDate(2011, 3, 1), true},
                 {QDate(1900, 1, 1), true},   {QDate(2028, 1, 2), false},
                 {QDate(1899, 12, 1), false}, {QDate(1899, 12, 30), false}};
    for (const Case& c : cases) {
        CalendarToneRecord r = Blank(1);
        r.Day = evs::DateToRecordDate(c.day);
        EXPECT_EQ(ScheduleStartOf(r).has_value(), c.start) << c.day.toString().toStdString();
    }
    CalendarToneRecord nan = Blank(1);
    // A NaN date is refused, not treated as a date.
    nan.Day = std::nan("");
    EXPECT_FALSE(ScheduleStartOf(nan));
}

// An entry is 14 characters: the text covers time HHMM, a 3-digit zone, a 2-digit type, four
// digits whose meaning depends on the type, and Y or N for active.
TEST(CalendarToneDays, DecodingAnEntry) {
    struct Case {
        const char* entry;
        bool ok;
        QTime time;
        int zone, type, length, level, repeat, pause, action, duration;
        bool active;
    } cases[] = {
        {"1305012032410Y", true, QTime(13, 5), 12, 3, 2, 4, 1, 0, 1, 0, true},
        {"0000000010000N", true, QTime(0, 0), 0, 1, 0, 0, 0, 0, 1, 0, false},
        {"2359999950530Y", true, QTime(23, 59), 999, 95, 0, 5, 3, 0, 1, 3, true},  // 030 min
        {"0800001951302Y", true, QTime(8, 0), 1, 95, 1, 3, 0, 2, 1, 120, true},
        {"0800001959399Y", true, QTime(8, 0), 1, 95, 9, 3, 9, 9, 2, 999, true},
        {"0800001990000N", true, QTime(8, 0), 1, 99, 0, 1, 0, 0, 3, 0, false},
        {"0800001991000N", true, QTime(8, 0), 1, 99, 0, 1, 0, 0, 2, 0, false},
        {"0800001991045N", true, QTime(8, 0), 1, 99, 0, 1, 0, 0, 1, 45, false},
        {"0800001980530Y", true, QTime(8, 0), 1, 98, 0, 5, 0, 0, 1, 330, true},
        {"0800001960200Y", true, QTime(8, 0), 1, 96, 0, 2, 0, 0, 2, 0, true},
        {"0800001012410X", true, QTime(8, 0), 1, 1, 2, 4, 1, 0, 1, 0, false},
        {"08A0001012410Y", false},
        {"0800001012A10Y", false},
        {"2500001012410Y", false},
        {"0860001012410Y", false},
        {"0800001012410", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        CalendarToneRecord r = Blank();
        r.Day = evs::DateToRecordDate(QDate(2028, 5, 6));
        const CalendarToneRecord before = r;
        // "2500..." (hour 25), "0860..." (minute 60), non-digits and a 13-character entry all
        // fail.
        ASSERT_EQ(DecodeCalendarEntry(QString::fromLatin1(c.entry), r), c.ok);
        // A refused entry must leave every byte of the record unchanged.
        if (!c.ok) {
            EXPECT_EQ(EncodeRecord(r), EncodeRecord(before));
            continue;
        }
        // Decoding sets the time and tone fields but keeps the day and the event number.
        EXPECT_EQ(r.Day, before.Day);
        EXPECT_EQ(r.EventNo, 3);
        EXPECT_EQ(TimeFromRecordDate(r.Time), c.time);
        EXPECT_EQ(r.Zone, c.zone);
        EXPECT_EQ(r.Type, c.type);
        EXPECT_EQ(r.Length, c.length);
        EXPECT_EQ(r.Level, c.level);
        EXPECT_EQ(r.Repeat, c.repeat);
        EXPECT_EQ(r.Pause, c.pause);
        EXPECT_EQ(r.ActionType, c.action);
        EXPECT_EQ(r.Duration, c.duration);
        EXPECT_EQ(bool(r.Active), c.active);
    }
}

TEST(CalendarToneDays, RowTexts) {
    // Builds the list texts of an event numbered 7 in zone 12 at 13:05, after `change` adjusts it.
    const auto row = [](int type, auto change) {
        CalendarToneRecord r = Blank(7);
        r.Type = uint8_t(type);
        r.Zone = 12;
        r.Time = TimeToRecordDate(QTime(13, 5));
        r.Description.Set(QStringLiteral("Lunch bell"));
        change(r);
        return CalendarRowTexts(r);
    };
    const QStringList tone = row(1, [](CalendarToneRecord& r) {
        r.Length = 2;
        r.Level = 4;
        r.Repeat = 10;
        r.Pause = 9;
        r.Active = true;
    });
    // Event number and zone are zero-padded to three digits, and the time uses a 12-hour clock.
    EXPECT_EQ(tone.mid(0, 5), QStringList({"007", "Lunch bell", "Yes", "01:05 PM", "012"}));
    EXPECT_TRUE(tone[5].startsWith("01 - "));
    // Level, length, repeat and pause are shown as texts, not as the stored codes, with the
    // duration as hh:mm:ss.
    EXPECT_EQ(tone.mid(6), QStringList({"4", "2", "20", "20 Seconds", "00:00:00", "Activate"}));
    // No repeat: no pause; no length: "None".
    EXPECT_EQ(row(11, [](CalendarToneRecord& r) { r.Pause = 3; }).mid(5),
              QStringList(
                  {"11 - Alert 11 (Custom)", "1", "None", "None", "None", "00:00:00", "Activate"}));
    // FM receiver: level and minutes; off: no level; countdown and device
    // activation in seconds; another action than "Activate" has no duration.
    EXPECT_EQ(row(95, [](CalendarToneRecord& r) { r.Level = 3, r.Duration = 90; }).mid(5),
              QStringList({"95 - Activate FM Receiver", "3", "None", "None", "None", "01:30:00",
                           "Activate"}));
    // Type 96 shows no level.
    EXPECT_EQ(row(96, [](CalendarToneRecord& r) { r.ActionType = 2; }).mid(5),
              QStringList({"96 - Deactivate FM Receiver", "None", "None", "None", "None",
                           "00:00:00", "Activate Until Deactivated"}));
    // 330 seconds show as 00:05:30.
    EXPECT_EQ(row(98, [](CalendarToneRecord& r) { r.Duration = 330; }).mid(5),
              QStringList({"98 - Start Countdown", "None", "None", "None", "None", "00:05:30",
                           "Activate"}));
    // An action other than Activate shows no duration even when one is stored.
    EXPECT_EQ(row(99, [](CalendarToneRecord& r) { r.Duration = 45, r.ActionType = 3; }).mid(5),
              QStringList({"99 - Device Activation", "None", "None", "None", "None", "00:00:00",
                           "Deactivate"}));
}

class CalendarToneFiles : public ProgramFolderTest {};

// A file can end partway through a day; reading that day fills the missing events as blank slots.
TEST_F(CalendarToneFiles, ADayPastTheEndOfAShortFileIsASpareSlot) {
    const QString path = Folder() + "/Short.tgc";
    CalendarToneTable table = BlankCalendarYear(2028);
    // 240 records: days 0 and 1 in full, plus events 1 to 40 of day 2.
    table.resize(2 * 100 + 40);  // two days and 40 events of the third
    // Event 39 of day 2 is day[38] once the day is read.
    table[EventIndex(2, 39)].Zone = 9;
    ASSERT_TRUE(WriteRecordTable(path, table, QString()));
    std::vector<CalendarToneRecord> day;
    ASSERT_TRUE(ReadCalendarDay(path, 2, day));
    ASSERT_EQ(day.size(), 100u);
    EXPECT_EQ(day[38].Zone, 9);
    // Event 40 is the last record on file and keeps its date, 3 January 2028.
    EXPECT_EQ(evs::RecordDateToDate(day[39].Day), QDate(2028, 1, 3));
    EXPECT_EQ(day[40].Day, kNoDate);
    // The first missing event is a blank slot numbered 41, undated, with type 1.
    EXPECT_EQ(day[40].EventNo, 41);
    EXPECT_EQ(day[40].Type, 1);
    // A day lying entirely past the end of the file still reads as 100 blank events.
    ASSERT_TRUE(ReadCalendarDay(path, 371, day));
    EXPECT_EQ(day[99].EventNo, 100);

    QDate start;
    // The start is the date of the file's first record.
    EXPECT_TRUE(ReadScheduleStart(path, start));
    EXPECT_EQ(start, QDate(2028, 1, 1));
    EXPECT_TRUE(messages.empty());
}

TEST_F(CalendarToneFiles, AFileWithoutAStartIsRefused) {
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {{"empty", QByteArray()},
                 {"zeros", QByteArray(100 * 100, '\0')},
                 {"half a record", EncodeRecord(BlankCalendarEvent(1, First())).left(50)},
                 {"not a first", EncodeRecord(BlankCalendarEvent(1, First() + 1))}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Folder() + "/Foreign.tgc";
        ASSERT_TRUE(data::ReplaceFile(path, c.bytes, QString()).Ok());
        messages.clear();
        QDate start;
        EXPECT_FALSE(ReadScheduleStart(path, start));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "Error reading database record.");
    }
    messages.clear();
    QDate start;
    // A missing folder raises the folder message, not the read message.
    EXPECT_FALSE(ReadScheduleStart(Folder() + "/Missing/None.tgc", start));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Please confirm the folder "));
}

TEST(CalendarToneDays, EncodingAnEntryAndBack) {
    // Builds an event at 07:45 in zone 8 with the given type, action, duration and level, then
    // lets `change` adjust it.
    const auto event = [](int type, int action, int duration, int level, auto change) {
        CalendarToneRecord r = Blank();
        r.Type = uint8_t(type);
        r.ActionType = uint8_t(action);
        r.Duration = duration;
        r.Level = uint8_t(level);
        r.Time = TimeToRecordDate(QTime(7, 45));
        r.Zone = 8;
        change(r);
        return r;
    };
    const auto none = [](CalendarToneRecord&) {};
    struct Case {
        CalendarToneRecord event;
        const char* entry;
    } cases[] = {
        {event(3, 1, 0, 4,
               [](CalendarToneRecord& r) {
                   r.Time = TimeToRecordDate(QTime(13, 5));
                   r.Zone = 12;
                   r.Length = 2;
                   r.Repeat = 1;
                   r.Active = true;
               }),
         "1305012032410Y"},
        {event(98, 1, 330, 0, none), "0745008980530N"},
        {event(99, 2, 0, 1, none), "0745008991000N"},
        {event(99, 3, 0, 1, none), "0745008990000N"},
        {event(99, 1, 45, 1, none), "0745008991045N"},
        {event(95, 1, 120, 3, none), "0745008951302N"},
        {event(95, 2, 0, 3, none), "0745008959399N"},
        {event(96, 1, 0, 2, none), "0745008960200N"},
        // Every field is kept to its width.
        {event(98, 1, 100 * 60, 0, [](CalendarToneRecord& r) { r.Zone = 1234; }), "0745999989900N"},
        {event(12, 1, 0, 14, [](CalendarToneRecord& r) { r.Repeat = 10; }), "0745008120990N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(EncodeCalendarEntry(c.event), QString::fromLatin1(c.entry));
    }
    // What the device sends back decodes to the same entry.
    for (const char* entry : {"1305012032410Y", "0745008980530N", "0745008991045N",
                              "0745008951302N", "0745008959399N", "0000900010000N"}) {
        CalendarToneRecord r = Blank();
        ASSERT_TRUE(DecodeCalendarEntry(QString::fromLatin1(entry), r));
        EXPECT_EQ(EncodeCalendarEntry(r), QString::fromLatin1(entry));
    }
}

TEST(CalendarToneDays, DayFrames) {
    const auto day = [](std::initializer_list<int> active) {
        std::vector<CalendarToneRecord> events;
        for (int e = 1; e <= 100; ++e)
            events.push_back(BlankCalendarEvent(e, evs::DateToRecordDate(QDate(2028, 3, 7))));
        for (int e : active) events[std::size_t(e - 1)].Active = true;
        return events;
    };
    const QString blank = EncodeCalendarEntry(BlankCalendarEvent(1, 0));
    // A blank event encodes with time, zone and active all cleared.
    ASSERT_EQ(blank, "0000000010100N");
    // Events 1 and 2 inactive, 3 active, limit 10: the date once, then every entry.
    QString frame = EncodeCalendarToneDay(day({3}), 10);
    // The frame opens with the date as MMDD (0307), then the entries in event order; the third
    // entry is the active one.
    EXPECT_TRUE(frame.startsWith("0307" + blank + blank + "0000000010100Y"));
    // The date, 100 entries of 14 characters, and a one-character terminator.
    EXPECT_EQ(frame.size(), 4 + 100 * 14 + 1);
    EXPECT_TRUE(frame.endsWith("N*"));
    // Limit 2 with events 1 and 5 active: entries 1 to 5.
    frame = EncodeCalendarToneDay(day({1, 5, 7}), 2);
    // Entries stop after the second active event, event 5, so event 7 is never sent.
    EXPECT_EQ(frame.size(), 4 + 5 * 14 + 1);
    EXPECT_TRUE(frame.endsWith("Y*"));
    // No active event: 100 "N" entries, 1,408 characters with "PCD".
    frame = EncodeCalendarToneDay(day({}), 10);
    // With no active event, all 100 entries are sent; with the three-character "PCD" prefix that
    // makes 1,408 characters.
    EXPECT_EQ(3 + frame.size(), 1408);
    EXPECT_EQ(frame.count(QLatin1Char('N')), 100);
    EXPECT_TRUE(DayFrameHasEntries(frame));
    // A limit of 0 gives a frame with no entries.
    EXPECT_FALSE(DayFrameHasEntries(EncodeCalendarToneDay(day({1}), 0)));
}
