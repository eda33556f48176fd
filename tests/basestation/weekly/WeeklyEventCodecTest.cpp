/*
 * Checks the weekly event codec. EncodeWeeklyToneEvent turns a WeeklyToneRecord, its table index
 * and a device group into a command text, and ParseWeeklyToneReply reads a device reply back into
 * a record. Event builds a record from the default entry for an index and overrides only the
 * fields the cases vary. The tests fix the exact text per group, cover type codes written as
 * Windows-1252 characters, send each entry to a devsim WeeklySchedule and parse its reply in both
 * extended and plain format, and refuse replies of the wrong width.
 */
#include <gtest/gtest.h>

#include <QTime>

#include "basestation/weekly/WeeklyEventCodec.h"
#include "data/RecordCodec.h"
#include "devsim/WeeklySchedule.h"
#include "platform/Cp1252.h"

namespace {

WeeklyToneRecord Event(int index, QTime time, int zone, int type, int length, int level,
                       bool active, int action = 1, int duration = 0) {
    // The default entry supplies the fields not passed in, such as Repeat, Pause and Description.
    WeeklyToneRecord r = DefaultWeeklyToneEntry(index);
    r.Time = TimeToRecordDate(time);
    r.Zone = int16_t(zone);
    r.Type = uint8_t(type);
    r.Length = uint8_t(length);
    r.Level = uint8_t(level);
    r.Active = active;
    r.ActionType = uint8_t(action);
    r.Duration = duration;
    return r;
}

using G = WeeklyGroup;

TEST(WeeklyEventCodecTest, EntriesFollowTheGroupLayouts) {
    const WeeklyToneRecord monday = Event(0, QTime(8, 30), 2, 1, 3, 2, true);
    struct Case {
        WeeklyToneRecord entry;
        int index;
        G group;
        QString text;
    };
    // For the same Monday entry, the Dmx text equals the BaseStation text, the PaDevice text is
    // two characters shorter and the Other text is two characters longer.
    const Case cases[] = {
        {monday, 0, G::BaseStation, "2010830132Y0200"},
        {monday, 0, G::PaDevice, "2010830132Y00"},
        {monday, 0, G::Other, "2010830002132Y00"},
        {monday, 0, G::Dmx, "2010830132Y0200"},
        {Event(4, QTime(7, 0), 1, 9, 0, 0, false, 1, 1500), 4, G::BaseStation, "2050700952N0100"},
        {Event(335, QTime(23, 59), 1, 1, 0, 1, false), 335, G::BaseStation, "1482359101N0100"},
        {Event(0, QTime(8, 0), 1, 58, 0, 0, true, 1, 125), 0, G::BaseStation, "2010800:11Y0125"},
        {Event(0, QTime(8, 0), 1, 58, 0, 0, true, 2, 125), 0, G::BaseStation, "2010800:10Y0100"},
        {Event(0, QTime(8, 0), 1, 58, 0, 0, true, 3, 125), 0, G::BaseStation, "2010800:01Y0125"},
        // Countdown not in whole minutes: 90 s rounds to 2 minutes once.
        {Event(0, QTime(8, 0), 1, 9, 0, 0, true, 1, 90), 0, G::BaseStation, "2010800920Y0100"},
        // Digits above 9 and durations too long for their digits are clamped.
        {Event(0, QTime(8, 0), 1, 1, 12, 11, true), 0, G::BaseStation, "2010800199Y0100"},
        {Event(0, QTime(8, 0), 1, 58, 0, 0, true, 1, 4000), 0, G::BaseStation, "2010800:19Y0199"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(EncodeWeeklyToneEvent(c.entry, c.index, c.group), c.text);
    }
}

TEST(WeeklyEventCodecTest, FmReceiverAndTypeCharactersAboveNine) {
    // Types 143 and 144 are each written as the single character with that Windows-1252 code.
    const QChar fmOn = platform::Cp1252Char(143), fmOff = platform::Cp1252Char(144);
    const QString on90 =
        EncodeWeeklyToneEvent(Event(0, QTime(6, 0), 1, 143, 0, 3, true, 1, 90), 0, G::BaseStation);
    EXPECT_EQ(on90, QStringLiteral("2010600") + fmOn + "03Y0109");
    const QString onUntil =
        EncodeWeeklyToneEvent(Event(0, QTime(6, 0), 1, 143, 0, 3, true, 2, 90), 0, G::BaseStation);
    EXPECT_EQ(onUntil, QStringLiteral("2010600") + fmOn + "93Y0199");
    const QString off =
        EncodeWeeklyToneEvent(Event(0, QTime(6, 0), 1, 144, 0, 2, true), 0, G::BaseStation);
    EXPECT_EQ(off, QStringLiteral("2010600") + fmOff + "02Y0100");
    const QString custom =
        EncodeWeeklyToneEvent(Event(0, QTime(6, 0), 1, 138, 2, 2, true), 0, G::BaseStation);
    // Position 7 is the type character after the seven leading characters "2010600"; type 138
    // becomes byte 0x8A, which is 138.
    EXPECT_EQ(platform::ToCp1252(custom).at(7), char(0x8A));
}

// An entry sent to the simulated device and read back through its reply.
TEST(WeeklyEventCodecTest, RoundTripThroughTheDeviceReply) {
    struct Case {
        G group;
        const char* model;
        WeeklyToneRecord entry;
        bool keepsActionAndDuration;
    };
    // Repeat and Pause are set away from their defaults so the extended round trip can show they
    // survive.
    WeeklyToneRecord tone = Event(52, QTime(13, 5), 7, 59, 3, 2, true);
    tone.Repeat = 4;
    tone.Pause = 1;
    const Case cases[] = {
        {G::BaseStation, "KR6285", tone, true},
        {G::PaDevice, "LQT3355", Event(52, QTime(13, 5), 1, 3, 3, 2, true), true},
        {G::Other, "LQT36xx", Event(52, QTime(13, 5), 12, 4, 2, 3, false), true},
        {G::Dmx, "DMX/JG-RUF-537", tone, true},
        {G::BaseStation, "KR6285", Event(52, QTime(9, 0), 1, 58, 0, 0, true, 1, 125), true},
        {G::BaseStation, "KR6285", Event(52, QTime(9, 0), 1, 58, 0, 0, true, 2, 0), true},
        {G::BaseStation, "KR6285", Event(52, QTime(9, 0), 1, 58, 0, 0, true, 3, 0), true},
        {G::BaseStation, "KR6285", Event(52, QTime(9, 0), 1, 143, 0, 3, true, 1, 90), true},
        {G::BaseStation, "KR6285", Event(52, QTime(9, 0), 1, 143, 0, 3, true, 2, 999), true},
        {G::BaseStation, "KR6285", Event(52, QTime(9, 0), 1, 9, 0, 0, true, 1, 1500), true},
    };
    for (const Case& c : cases) {
        // Each case runs against a device in extended format and again in plain format, with the
        // parser told the same.
        for (bool extended : {true, false}) {
            SCOPED_TRACE(std::string(c.model) + (extended ? " extended" : " plain") + " type " +
                         std::to_string(c.entry.Type));
            devsim::WeeklySchedule device(c.model);
            device.SetPlainFormat(!extended);
            const QByteArray entry =
                platform::ToCp1252(EncodeWeeklyToneEvent(c.entry, 52, c.group));
            // The device acknowledges the PE command with "*\r" alone.
            ASSERT_EQ(*device.Handle("PE" + entry.toStdString()), "*\r");
            std::string reply = *device.Handle("?E305");
            // The reply ends in "*\r", which is cut off before the rest is converted from
            // Windows-1252 and parsed.
            ASSERT_EQ(reply.substr(reply.size() - 2), "*\r");
            const QString payload =
                platform::FromCp1252(QByteArray::fromStdString(reply.substr(0, reply.size() - 2)));
            WeeklyToneRecord back;
            ASSERT_TRUE(ParseWeeklyToneReply(payload, 52, c.group, extended, back));
            EXPECT_EQ(back.EventNo, 5);
            EXPECT_EQ(TimeFromRecordDate(back.Time), TimeFromRecordDate(c.entry.Time));
            EXPECT_EQ(back.Type, c.entry.Type);
            EXPECT_EQ(bool(back.Active), bool(c.entry.Active));
            // Zone is not compared for the PA group.
            if (c.group != G::PaDevice) {
                EXPECT_EQ(back.Zone, c.entry.Zone);
            }
            // Repeat and Pause only come back in extended format and for types below 9. In plain
            // format, Pause always reads as 0.
            if (extended && c.entry.Type < 9) {
                EXPECT_EQ(back.Repeat, c.entry.Repeat);
                EXPECT_EQ(back.Pause, c.entry.Pause);
            }
            if (!extended) {
                EXPECT_EQ(back.Pause, 0);
            }
            if (extended && c.group == G::BaseStation) {
                EXPECT_EQ(back.ActionType, c.entry.ActionType);
                // As in the encoding table, type 58 with action 2 carries no duration, so 0 comes
                // back.
                EXPECT_EQ(back.Duration,
                          c.entry.ActionType == 2 && c.entry.Type == 58 ? 0 : c.entry.Duration);
            }
        }
    }
}

TEST(WeeklyEventCodecTest, ReplyOfTheWrongWidthIsRefused) {
    WeeklyToneRecord r;
    // Neither a short error-like text nor this 15-character text is accepted as an extended
    // BaseStation reply for index 0.
    EXPECT_FALSE(ParseWeeklyToneReply("?99", 0, G::BaseStation, true, r));
    EXPECT_FALSE(ParseWeeklyToneReply("E1010830132Y020", 0, G::BaseStation, true, r));
}

}  // namespace
