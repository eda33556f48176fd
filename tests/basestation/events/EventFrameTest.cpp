/*
 * Exercises the event settings list through its whole lifecycle. SetupEventSettingsList builds the
 * rows for a full-mode flag and mMode pair, and LoadEventSettings fills them from an EventRecord.
 * ValidateEventSettingValue corrects a typed value in place, and BuildEventRecordFromList writes
 * the rows back into a record and reports success. Setup must come before load, and building reads
 * rows that load created.
 */
#include <gtest/gtest.h>

#include "basestation/events/EventSettingsList.h"
#include "basestation/events/EventTestSupport.h"

namespace {

// One expected outcome of setup and load for a mode pair: the full numbered caption list for a
// type 3 event and the key that ends up selected.
struct FrameCase {
    bool fullMode;
    int mMode;
    QStringList captions;  // for a type 3 event
    QString selected;
};

}  // namespace

TEST(EventFrameTest, CommonRowsAndCaptionsByModeAndMMode) {
    // Quick mode drops the ID, description, mode, code and TX channel rows. mMode 1 adds copy-from
    // and code-increment rows, and in full mode it replaces the single Event ID row with From and
    // To rows. Caption numbers are two digits and follow row order.
    const FrameCase cases[] = {
        {false,
         2,
         {"01 - Event Type", "02 - Color", "03 - Intensity", "04 - Pattern",
          "05 - Timeout (Seconds)", "06 - Buzzer Mode"},
         "I3"},
        {false,
         1,
         {"01 - Copy Settings from Event ID", "02 - Event Type", "03 - Code Increment",
          "04 - Color", "05 - Intensity", "06 - Pattern", "07 - Timeout (Seconds)",
          "08 - Buzzer Mode"},
         "C5"},
        {true,
         2,
         {"01 - Event ID", "02 - Description", "03 - Event Type", "04 - Event Mode", "05 - Code",
          "06 - Color", "07 - Intensity", "08 - Pattern", "09 - Timeout (Seconds)",
          "10 - Buzzer Mode", "11 - TX Channel"},
         "C4"},
        {true,
         1,
         {"01 - From Event ID", "02 - To Event ID", "03 - Copy Settings from Event ID",
          "04 - Description", "05 - Event Type", "06 - Event Mode", "07 - Code",
          "08 - Code Increment", "09 - Color", "10 - Intensity", "11 - Pattern",
          "12 - Timeout (Seconds)", "13 - Buzzer Mode", "14 - TX Channel"},
         "C4"},
    };
    for (const FrameCase& c : cases) {
        SettingsRows rows;
        SetupEventSettingsList(rows, c.fullMode, c.mMode);
        // Ghosting is checked right after setup and before load: C5 is greyed out exactly when the
        // list is not in full mode.
        EXPECT_EQ(rows.Find(QStringLiteral("C5"))->ghosted, !c.fullMode);
        LoadEventSettings(rows, MakeEvent(3, QString()), c.fullMode, c.mMode);
        EXPECT_EQ(Captions(rows), c.captions) << c.fullMode << c.mMode;
        EXPECT_EQ(rows.SelectedKey(), c.selected) << c.fullMode << c.mMode;
        // In every mode, the type row shows the type's name while its code keeps the numeric type.
        EXPECT_EQ(rows.Value(QStringLiteral("C5")), QStringLiteral("Beacon Light"));
        EXPECT_EQ(rows.Code(QStringLiteral("C5")), QStringLiteral("3"));
    }
}

// A type 0 record with ID 7 and a one-blank event mode checks the common rows and how empty values
// come out.
TEST(EventFrameTest, FullModeCommonValuesAndUnlistedCodes) {
    SettingsRows rows;
    SetupEventSettingsList(rows, true, 2);
    EventRecord e = MakeEvent(0, QString(), QString(), 7);
    e.EventMode.Set(QStringLiteral(" "));
    LoadEventSettings(rows, e, true, 2);
    EXPECT_EQ(rows.Value(QStringLiteral("C1")), QStringLiteral("007"));
    EXPECT_EQ(rows.Value(QStringLiteral("C4")), QStringLiteral("Event"));
    EXPECT_EQ(rows.Value(QStringLiteral("C5")), QStringLiteral("Voice Paging"));
    EXPECT_EQ(rows.Code(QStringLiteral("C5")), QStringLiteral("0"));
    EXPECT_EQ(rows.Value(QStringLiteral("C6")), QStringLiteral("Auto"));
    EXPECT_EQ(rows.Code(QStringLiteral("C6")), QStringLiteral(" "));
    // Type 0 adds no type rows, so only the four common rows remain.
    EXPECT_EQ(rows.Count(), 4);  // no type rows for type 0
    EventRecord built = e;
    ASSERT_TRUE(BuildEventRecordFromList(rows, built, false));
    // Building from these rows gives 24 zeros followed by 6 blanks for the settings and an
    // all-blank message.
    EXPECT_EQ(built.Settings.Text(), Zeros(24) + Blanks(6));
    EXPECT_TRUE(built.Message.Trimmed().isEmpty());
}

TEST(EventFrameTest, ValidationOfCommonAndCodeRows) {
    SettingsRows rows;
    SetupEventSettingsList(rows, true, 1);
    LoadEventSettings(rows, MakeEvent(1, QString()), true, 1);
    // C1 is set to "012" first because the C2 case that types "5" is expected to come out as C1's
    // value.
    rows.Set(QStringLiteral("C1"), QStringLiteral("012"));
    struct Case {
        const char* key;
        const char* typed;
        const char* expected;  // before zero-fill
    };
    // C1 below 1, including empty, becomes "1". C2 below C1 takes C1's value, and I2 above 100 is
    // capped at 100. C3 text is left as typed.
    const Case cases[] = {{"C1", "0", "1"},   {"C1", "", "1"},     {"C1", "7", "7"},
                          {"C2", "5", "012"}, {"C2", "20", "20"},  {"I2", "250", "100"},
                          {"I2", "5", "5"},   {"C3", "abc", "abc"}};
    for (const Case& c : cases) {
        QString text = QString::fromLatin1(c.typed);
        ValidateEventSettingValue(rows, QString::fromLatin1(c.key), text);
        EXPECT_EQ(text, QString::fromLatin1(c.expected)) << c.key << " " << c.typed;
    }
}

TEST(EventFrameTest, BuildingFromAListWithoutANeededRowFails) {
    // A quick-mode type 1 list lacks "Pre-Record", which is read even with KeepBase.
    SettingsRows rows;
    SetupEventSettingsList(rows, false, 2);
    const EventRecord e = MakeEvent(1, QStringLiteral("21130000000000"));
    LoadEventSettings(rows, e, false, 2);
    EventRecord built = e;
    // With KeepBase, the build fails and leaves the record's settings as they were.
    EXPECT_FALSE(BuildEventRecordFromList(rows, built, true));
    EXPECT_EQ(built.Settings, e.Settings);
    // Without KeepBase, the build fails in the same way.
    EXPECT_FALSE(BuildEventRecordFromList(rows, built, false));
}
