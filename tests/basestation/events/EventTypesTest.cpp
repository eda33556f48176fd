/*
 * Round-trips event types 1 to 5 through CheckRoundTrip in full mode with mMode 2. It also checks
 * the ghosting rules of type 1, and which of these types rebuild from a quick list with keep-base.
 */
#include <gtest/gtest.h>

#include "basestation/events/EventSettingsList.h"
#include "basestation/events/EventTestSupport.h"

TEST(EventTypesTest, VoicePagingAndStoredToneRoundTrips) {
    // The type-2 settings contain ':' and '=', and the round trip must write them back exactly. A
    // blank type-2 record shows the code "-16" on one row but still rebuilds as "0011" plus zeros.
    const TypeCase cases[] = {
        {"type 1 blank",
         1,
         Blanks(30),
         {},
         {"0000123", "Live", "None", "None", "None", "None", "1 - Low", "1 Min.", "No", "Default",
          "Disabled"},
         {"", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
         "011" + Zeros(21),
         {}},
        {"type 1 filled",
         1,
         QStringLiteral("31150721234591"),
         {},
         {"0000123", "Stored Message 23", "4", "5", "Stored Message 7", "2", "3", "16 Min.", "No",
          "Channel 1", "1"},
         {"", "23", "4", "5", "7", "2", "3", "5", "9", "1", "1"},
         "31150721234591" + Zeros(10),
         {}},
        {"type 2 blank",
         2,
         Blanks(30),
         {},
         {"0000123", "Embedded 1 - ", "None", "None", "None", "None", "None", "1 - Low", "Default"},
         {"", "0", "0", "-16", "0", "0", "0", "0", "0"},
         "0011" + Zeros(20),
         {}},
        {"type 2 repeat 240",
         2,
         QStringLiteral("031132=44561"),
         {},
         {"0000123", "Embedded 3 - Lock Down Emergency", "2", "240", "4", "Stored Message 45", "6",
          "3", "Channel 1"},
         {"", "3", "2", "13", "4", "45", "6", "3", "1"},
         "031132=44561" + Zeros(12),
         {}},
        {"type 2 stored message 45, repeat 20",
         2,
         QStringLiteral("451140:00000"),
         {},
         {"0000123", "Stored Message 45", "None", "20", "None", "None", "None", "4 - High",
          "Default"},
         {"", "45", "0", "10", "0", "0", "0", "4", "0"},
         "451140:00000" + Zeros(12),
         {}},
    };
    for (const TypeCase& c : cases) CheckRoundTrip(c);
}

// In type 3 filled, the added twelfth character loads as "Channel 3" and is kept on rebuild. Type
// 4 trims its padded message to "Hello". Type 5 blank drops its old message, so the built Message
// is empty.
TEST(EventTypesTest, LightAndMessageBoardRoundTrips) {
    const TypeCase cases[] = {
        {"type 3 blank",
         3,
         Blanks(30),
         {},
         {"0000123", "Amber (RGBW: 5-2-0-0)", "8", "Off", "00000", "Off", "Default"},
         {"", "0", "0", "0", "", "0", "0"},
         "011" + Zeros(21),
         {}},
        {"type 3 filled",
         3,
         QStringLiteral("41179200030") + QStringLiteral("3"),
         {},
         {"0000123", "User-Defined Color 2", "9 - High", "Flash - Strobe (5/Sec)", "00030",
          "Long Beep", "Channel 3"},
         {"", "7", "9", "4", "", "2", "3"},
         "411792000303" + Zeros(12),
         {}},
        {"type 4 blank",
         4,
         Blanks(30),
         Blanks(10) + "Hello" + Blanks(5),
         {"0000123", "Clear Display", "1", "6 x 7 Dots, Capitalized", "0 - Left", "1 - Low",
          "1 - Low", "None", "None", "Off", "Pixel Row 1", "5 Seconds", "00000", "Off", "Hello",
          "Default"},
         {"", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "", "0", "", "0"},
         "0011" + Zeros(20),
         "Hello"},
        {"type 4 filled, on-screen time code 10",
         4,
         QStringLiteral("9911A127103124541000302"),
         QStringLiteral("Board text"),
         {"0000123", "Any", "12", "6 x 8 Dots", "1 - Center", "7", "4", "5", "4", "On",
          "Pixel Row 3", "4 Seconds", "00030", "Short Beep", "Board text", "Channel 2"},
         {"", "99", "12", "3", "1", "7", "4", "5", "4", "1", "2", "10", "", "1", "", "2"},
         QStringLiteral("9911A1271031245410003020"),
         "Board text"},
        {"type 5 blank",
         5,
         Blanks(30),
         QStringLiteral("old message"),
         {"0000123", "All", "Amber (RGBW: 5-2-0-0)", "8", "Off", "00000", "Off", "Default"},
         {"", "0", "0", "0", "0", "", "0", "0"},
         "011" + Zeros(21),
         {}},
        {"type 5 filled",
         5,
         QStringLiteral("2113592000054"),
         {},
         {"0000123", "3", "Red (RGBW: 5-0-0-0)", "9 - High", "Flash - Slow (1/Sec)", "00005",
          "Long Beep", "Channel 4"},
         {"", "3", "5", "9", "2", "", "2", "4"},
         "2113592000054" + Zeros(11),
         {}},
    };
    for (const TypeCase& c : cases) CheckRoundTrip(c);
}

TEST(EventTypesTest, GhostingRulesOfVoicePaging) {
    SettingsRows rows;
    SetupEventSettingsList(rows, true, 2);
    LoadEventSettings(rows, MakeEvent(1, Blanks(30)), true, 2);
    // Passing the selected key matches the call made while a row is selected; the later call
    // passes an empty key, as when no row is selected.
    UpdateEventSettingStates(rows, rows.SelectedKey());
    EXPECT_TRUE(rows.Find(QStringLiteral("I5"))->ghosted);    // Pause: Repeat None
    EXPECT_TRUE(rows.Find(QStringLiteral("I7"))->ghosted);    // Pre-Tone Repeat
    EXPECT_FALSE(rows.Find(QStringLiteral("I10"))->ghosted);  // Pre-Record: Live
    // A stored message together with Repeat 2 must ghost Pre-Record and force it to "No", even
    // though it was set to "Yes" here.
    rows.Set(QStringLiteral("I3"), QStringLiteral("Stored Message 4"), QStringLiteral("4"));
    rows.Set(QStringLiteral("I10"), QStringLiteral("Yes"), QStringLiteral("1"));
    rows.Set(QStringLiteral("I4"), QStringLiteral("2"), QStringLiteral("2"));
    UpdateEventSettingStates(rows, QString());
    EXPECT_TRUE(rows.Find(QStringLiteral("I10"))->ghosted);
    EXPECT_EQ(rows.Value(QStringLiteral("I10")), QStringLiteral("No"));
    // Pause ungrays because Repeat is no longer "None", but it keeps its "None" value and takes
    // the Applicable colour.
    EXPECT_FALSE(rows.Find(QStringLiteral("I5"))->ghosted);
    EXPECT_EQ(rows.Value(QStringLiteral("I5")), QStringLiteral("None"));  // neutral value stays
    EXPECT_EQ(rows.Find(QStringLiteral("I5"))->colour, RowColour::Applicable);
    EXPECT_EQ(rows.Find(QStringLiteral("I10"))->colour, RowColour::Ghost);
    EventRecord built;
    ASSERT_TRUE(BuildEventRecordFromList(rows, built, false));
    // Offset 12 of Settings holds Pre-Record, so the forced "No" is built as "0".
    EXPECT_EQ(built.Settings.Text().mid(12, 1), QStringLiteral("0"));  // Pre-Record "No"
}

// Type 1 refuses a quick-list build even with keep-base, while types 2 to 5 rebuild their stored
// settings and message unchanged. The build without keep-base is expected to fail for every type
// in the table.
TEST(EventTypesTest, QuickListsBuildOnlyWithKeepBaseWhereTheTypeAllows) {
    struct Case {
        int type;
        QString settings;
        QString message;
        bool builds;
        QString built;
    };
    const Case cases[] = {
        {1, QStringLiteral("31150721234591"), {}, false, {}},
        {2, QStringLiteral("031132=44561"), {}, true, "031132=44561" + Zeros(12)},
        {3, QStringLiteral("41179200030") + "7", {}, true, "411792000307" + Zeros(12)},
        {4, QStringLiteral("9911A127103124541000308"), QStringLiteral("Kept"), true,
         QStringLiteral("9911A1271031245410003080")},
        {5, QStringLiteral("2113592000059"), {}, true, "2113592000059" + Zeros(11)},
    };
    for (const Case& c : cases) {
        SettingsRows rows;
        SetupEventSettingsList(rows, false, 2);
        const EventRecord e = MakeEvent(c.type, c.settings, c.message);
        LoadEventSettings(rows, e, false, 2);
        EventRecord built = e;
        EXPECT_EQ(BuildEventRecordFromList(rows, built, true), c.builds) << c.type;
        if (c.builds) {
            EXPECT_EQ(built.Settings.Text(), c.built + Blanks(6)) << c.type;
            EXPECT_EQ(built.Message.Trimmed(), c.message.trimmed()) << c.type;
        }
        EventRecord withoutKeep = e;
        EXPECT_FALSE(BuildEventRecordFromList(rows, withoutKeep, false)) << c.type;
    }
}
