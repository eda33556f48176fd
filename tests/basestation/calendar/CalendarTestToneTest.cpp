// The activation Test Tone sends for a row of the calendar window's list.
#include <gtest/gtest.h>

#include "basestation/calendar/CalendarTestTone.h"
#include "basestation/calendar/CalendarToneDays.h"

namespace {

// The digits as SendToneActivation sends them: 1, 2, 4, 3.
std::vector<int> Sent(const ToneActivationRecord& r) {
    // Parameter4 comes before Parameter3 here, matching the order SendToneActivation sends them.
    return {r.Parameter1, r.Parameter2, r.Parameter4, r.Parameter3};
}

// Builds a list row: number, description, active, time, zone "007", the type text, then level,
// length, repeat, pause, duration and action texts.
QStringList Row(int type, const char* level, const char* length, const char* repeat,
                const char* pause, const char* duration, const char* action) {
    return {"001",
            "",
            "Yes",
            "08:00 AM",
            "007",
            cal::CalendarRowTexts([&] {
                // The type column holds the text CalendarRowTexts gives a blank event of this type
                // (column 5), so the row parses the way a real list row does.
                CalendarToneRecord r = cal::BlankCalendarEvent(1, 0);
                r.Type = uint8_t(type);
                return r;
            }())[5],
            level,
            length,
            repeat,
            pause,
            duration,
            action};
}

}  // namespace

// For type 98, the duration is sent as minutes and seconds digits: 00:05:30 gives 0, 5, 3, 0, and
// 01:10:00 (70 minutes) gives 7, 0, 0, 0.
TEST(CalendarTestTone, ParametersByType) {
    struct Case {
        QStringList row;
        int type;
        std::vector<int> sent;
    } cases[] = {
        {Row(98, "None", "None", "None", "None", "01:10:00", "Activate"), 98, {7, 0, 0, 0}},
        {Row(98, "None", "None", "None", "None", "00:05:30", "Activate"), 98, {0, 5, 3, 0}},
        {Row(99, "None", "None", "None", "None", "00:02:05", "Activate"), 99, {1, 1, 2, 5}},
        {Row(99, "None", "None", "None", "None", "00:00:00", "Activate Until Deactivated"),
         99,
         {1, 0, 0, 0}},
        {Row(99, "None", "None", "None", "None", "00:00:00", "Deactivate"), 99, {0, 0, 0, 0}},
        {Row(95, "3", "None", "None", "None", "01:30:00", "Activate"), 95, {0, 3, 9, 0}},
        {Row(95, "2", "None", "None", "None", "00:00:00", "Activate Until Deactivated"),
         95,
         {9, 2, 9, 9}},
        {Row(95, "4", "None", "None", "None", "00:00:00", "Deactivate"), 95, {0, 4, 0, 0}},
        {Row(96, "None", "None", "None", "None", "00:00:00", "Activate Until Deactivated"),
         96,
         {0, 1, 0, 0}},
        // A tone: Length, Level, Repeat and Pause codes (sent Pause before Repeat).
        {Row(3, "4", "2", "7", "20 Seconds", "00:00:00", "Activate"), 3, {2, 4, 9, 7}},
        {Row(11, "1", "None", "None", "None", "00:00:00", "Activate"), 11, {0, 1, 0, 0}},
        {Row(12, "2", "3", "20", "1 Seconds", "00:00:00", "Activate"), 12, {3, 2, 1, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.join("|").toStdString());
        const ToneActivationRecord r = CalendarTestToneActivation(c.row);
        // The row's number column is "001" and its zone column is "007", so Number comes from the
        // zone.
        EXPECT_EQ(r.Number, 7);
        EXPECT_EQ(r.Type, c.type);
        EXPECT_EQ(Sent(r), c.sent);
    }
}
