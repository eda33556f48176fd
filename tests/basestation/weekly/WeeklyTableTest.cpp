/*
 * Checks the pure text helpers behind the weekly list: how a stored tone code maps to its
 * displayed function number, which of the twelve row cells show "None" or a value for each
 * function and action, and the duration and zero-padded digit conversions the rows and editors
 * share.
 */
#include <gtest/gtest.h>

#include <QTime>

#include "basestation/weekly/WeeklyTable.h"
#include "data/RecordCodec.h"

namespace {

// Starts from a default record and overrides only the tone fields, so number, time, zone and
// description stay at their defaults.
WeeklyToneRecord Entry(int type, int level, int length, int repeat, int pause, int action,
                       int duration) {
    WeeklyToneRecord r = DefaultWeeklyToneEntry(4);
    r.Type = uint8_t(type);
    r.Level = uint8_t(level);
    r.Length = uint8_t(length);
    r.Repeat = uint8_t(repeat);
    r.Pause = uint8_t(pause);
    r.ActionType = uint8_t(action);
    r.Duration = duration;
    return r;
}

// Codes 1..9 map to themselves and 0 to 9; from 58 on the number is the code minus 48, e.g. 143 -
// 48 = 95.
TEST(WeeklyTableTest, ToneFunctionNumbersCountCodeZeroAsNine) {
    const std::pair<int, int> cases[] = {{0, 9},   {1, 1},    {8, 8},    {9, 9},   {58, 10},
                                         {59, 11}, {138, 90}, {143, 95}, {144, 96}};
    for (const auto& [code, fn] : cases) EXPECT_EQ(ToneFunctionNumber(code), fn) << code;
}

// Level, length, repeat and pause appear only for some functions. Length 0 blanks repeat and pause
// too. The duration is shown in seconds for 09 and 10 (1500 gives 00:25:00) but in minutes for 95
// (90 gives 01:30:00). It shows 00:00:00 whenever the action is not plain Activate, and stays
// empty for 97.
TEST(WeeklyTableTest, RowTextsFollowTheToneFunction) {
    struct Case {
        WeeklyToneRecord entry;
        QStringList columns6To11;  // Level, Length, Repeat, Pause, Duration, Action Type
        QString type;
    };
    const Case cases[] = {
        {Entry(1, 2, 3, 2, 3, 1, 0),
         {"2", "3", "2", "3 Seconds", "00:00:00", "Activate"},
         "01 - Embedded - Single Tone"},
        {Entry(1, 1, 0, 0, 5, 1, 0),
         {"1", "None", "None", "None", "00:00:00", "Activate"},
         "01 - Embedded - Single Tone"},
        {Entry(9, 2, 3, 1, 1, 1, 1500),
         {"None", "None", "None", "None", "00:25:00", "Activate"},
         "09 - Alert 09 / Countdown"},
        {Entry(58, 1, 1, 0, 0, 1, 125),
         {"None", "None", "None", "None", "00:02:05", "Activate"},
         "10 - Device Activation"},
        {Entry(58, 1, 1, 0, 0, 2, 125),
         {"None", "None", "None", "None", "00:00:00", "Activate Until Deactivated"},
         "10 - Device Activation"},
        {Entry(59, 3, 4, 10, 9, 1, 0),
         {"3", "4", "20", "20 Seconds", "00:00:00", "Activate"},
         "11 - Alert 11 (Custom)"},
        {Entry(143, 3, 0, 0, 0, 1, 90),
         {"3", "None", "None", "None", "01:30:00", "Activate"},
         "95 - Activate FM Receiver"},
        {Entry(143, 3, 0, 0, 0, 3, 90),
         {"3", "None", "None", "None", "00:00:00", "Deactivate"},
         "95 - Activate FM Receiver"},
        {Entry(144, 2, 0, 0, 0, 1, 0),
         {"None", "None", "None", "None", "00:00:00", "Activate"},
         "96 - Deactivate FM Receiver"},
        {Entry(145, 2, 2, 2, 2, 1, 30),
         {"None", "None", "None", "None", "", "Activate"},
         "97 - Alert 97 (Custom)"},
    };
    for (const Case& c : cases) {
        const QStringList texts = WeeklyRowTexts(c.entry);
        ASSERT_EQ(texts.size(), kWeeklyColumnCount);
        SCOPED_TRACE(int(c.entry.Type));
        EXPECT_EQ(texts.mid(6), c.columns6To11);
        EXPECT_EQ(texts[5], c.type);
    }
}

// Index 52 is the fifth record of the second 48-record day, so the number cell reads "05"; the
// time uses a 12-hour clock and the zone two digits.
TEST(WeeklyTableTest, RowShowsNumberDescriptionActiveTimeAndZone) {
    WeeklyToneRecord r = DefaultWeeklyToneEntry(52);  // Tuesday, event 5
    r.Description.Set(QStringLiteral("Lunch bell"));
    r.Time = TimeToRecordDate(QTime(13, 5));
    r.Zone = 7;
    r.Active = true;
    const QStringList texts = WeeklyRowTexts(r);
    EXPECT_EQ(texts.mid(0, 5), (QStringList{"05", "Lunch bell", "Yes", "01:05 PM", "07"}));
    r.Active = false;
    r.Time = 0;
    EXPECT_EQ(WeeklyRowTexts(r)[2], "No");
    EXPECT_EQ(WeeklyRowTexts(r)[3], "12:00 AM");
}

}  // namespace

// The flag selects minutes, so 125 becomes 02:05:00 with it and 3725 s becomes 01:02:05 without.
// Parsing reverses the seconds form, and "None" gives 0. ClampedDigits pads to the width and
// clamps to 0 and 10^n - 1.
TEST(WeeklyTableTest, DurationTextsAndClampedDigits) {
    EXPECT_EQ(WeeklyDurationText(125, true), "02:05:00");
    EXPECT_EQ(WeeklyDurationText(3725, false), "01:02:05");
    EXPECT_EQ(WeeklyDurationText(59, false), "00:00:59");
    EXPECT_EQ(WeeklyDurationSeconds("01:02:05"), 3725);
    EXPECT_EQ(WeeklyDurationSeconds(WeeklyDurationText(4740, false)), 4740);
    EXPECT_EQ(WeeklyDurationSeconds("None"), 0);
    EXPECT_EQ(ClampedDigits(7, 3), "007");
    EXPECT_EQ(ClampedDigits(1234, 3), "999");
    EXPECT_EQ(ClampedDigits(-4, 2), "00");
}
