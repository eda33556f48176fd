/*
 * Tests the scheduled paging editor's helpers that need no window. ScheduledAddress turns a day
 * and event number into a table index and record number. ScheduledRowsFromRecord and
 * ScheduledRecordFromRows convert between a stored record and editor rows. ApplyScheduledGhosting
 * blanks the rows the alert type does not use and returns their keys, and CheckScheduledPage
 * returns the first refusal with the row to select. ToneEntry fills every field, reserved bytes
 * included, so tests can see what a round trip keeps and what it resets.
 */
#include <gtest/gtest.h>

#include <QTime>

#include "basestation/editors/ScheduledPageEditing.h"
#include "data/RecordCodec.h"

using namespace editors;

namespace {

ScheduledPageRecord ToneEntry() {
    ScheduledPageRecord r;
    r.EventNo = 7;
    r.Zone = 12;
    r.Description.Set("Morning bell");
    r.Message.Set("OLD TEXT");
    r.Time = TimeToRecordDate(QTime(8, 15));
    r.Type = 8;
    r.Length = 3;
    r.Level = 2;
    r.Repeat = 1;
    r.Pause = 9;
    r.ActionType = 2;
    r.Duration = 60;
    r.Active = true;
    r.Triggered = -1;
    r.Reserved81.SetRaw(QByteArray(69, 'x'));
    return r;
}

}  // namespace

TEST(ScheduledPageRows, AddressInsideTheTableOnly) {
    // Day 2, event 7 gives index 2 × 100 + 7 − 1 = 206 and record 207; day 6, event 100 gives
    // record 700. Days outside 0–6 and events outside 1–100 give no address.
    const auto wednesday7 = ScheduledAddress(2, 7);
    ASSERT_TRUE(wednesday7);
    EXPECT_EQ(wednesday7->index, 206);
    EXPECT_EQ(wednesday7->record, 207);
    EXPECT_EQ(ScheduledAddress(6, 100)->record, 700);
    EXPECT_FALSE(ScheduledAddress(7, 1));
    EXPECT_FALSE(ScheduledAddress(-1, 1));
    EXPECT_FALSE(ScheduledAddress(0, 0));
    EXPECT_FALSE(ScheduledAddress(0, 101));
}

TEST(ScheduledPageRows, LoadedTexts) {
    ScheduledPageRecord r = ToneEntry();
    RowValues v = ScheduledRowsFromRecord(r);
    EXPECT_EQ(v["I1"].text, "007");
    EXPECT_EQ(v["I3"].text, "08:15 AM");
    EXPECT_EQ(v["I4"].text, "012");
    EXPECT_EQ(v["I5"].text, "08 - Embedded - School Bell");
    EXPECT_EQ(v["I6"].text, "2");
    EXPECT_EQ(v["I9"].text, "20 Seconds");
    EXPECT_EQ(v["I11"].text, "Yes");
    // A stored code the list lacks shows the first text and keeps its code.
    r.Level = 0;
    v = ScheduledRowsFromRecord(r);
    EXPECT_EQ(v["I6"].text, "1");
    EXPECT_EQ(v["I6"].code, "0");
    EXPECT_EQ(ScheduledRecordFromRows(v).Level, 0);
    // With type 97, the level row shows None instead.
    r.Type = 97;
    EXPECT_EQ(ScheduledRowsFromRecord(r)["I6"].text, "None");
}

TEST(ScheduledPageRows, GhostingRules) {
    RowValues v = ScheduledRowsFromRecord(ToneEntry());
    EXPECT_EQ(ApplyScheduledGhosting(v), QSet<QString>({"I10"}));
    EXPECT_EQ(v["I10"].text, "");

    // A None at I8 also ghosts I9, and the pause then saves as 0.
    v["I8"] = {"None", "0"};
    EXPECT_EQ(ApplyScheduledGhosting(v), QSet<QString>({"I10", "I9"}));
    EXPECT_EQ(v["I9"].text, "None");
    EXPECT_EQ(ScheduledRecordFromRows(v).Pause, 0);

    // Type 97 ghosts the four tone rows, which show None, and keeps the message. The record then
    // saves Length, Repeat and Pause as 0 but Level as 1.
    v["I5"] = {"97 - User Defined Message", "97"};
    v["I10"] = {"HELLO", {}};
    EXPECT_EQ(ApplyScheduledGhosting(v), QSet<QString>({"I6", "I7", "I8", "I9"}));
    EXPECT_EQ(v["I6"].text, "None");
    EXPECT_EQ(v["I10"].text, "HELLO");
    const ScheduledPageRecord r = ScheduledRecordFromRows(v);
    EXPECT_EQ(r.Length, 0);
    EXPECT_EQ(r.Level, 1);
    EXPECT_EQ(r.Repeat, 0);
    EXPECT_EQ(r.Pause, 0);
    // The list cells show None for the ghosted rows at positions 5 to 8 and the message at 9.
    const QStringList cells = ScheduledOpenerTexts(v);
    EXPECT_EQ(cells.mid(5, 4), QStringList({"None", "None", "None", "None"}));
    EXPECT_EQ(cells[9], "HELLO");
}

TEST(ScheduledPageRows, SaveChecksInOrder) {
    const RowSpecs rows = ScheduledPageRows();
    RowValues good = ScheduledRowsFromRecord(ToneEntry());
    ApplyScheduledGhosting(good);
    // Each case replaces one row of a ghosted, valid entry. An empty message means the check must
    // pass; otherwise the case names the refusal text and the row key it selects. Zones 0 and 901
    // fail while 900 passes, an empty time fails, and an empty description passes.
    const struct {
        const char* key;
        RowValue value;
        const char* message;  // empty: passes
        const char* row;
    } cases[] = {
        {"I4", {"000", {}}, "An active event requires a Zone between 1 and 900.", "I4"},
        {"I4", {"901", {}}, "An active event requires a Zone between 1 and 900.", "I4"},
        {"I4", {"900", {}}, "", ""},
        {"I3", {}, "Please select applicable value.", "I3"},
        {"I2", {}, "", ""},
        {"I5",
         {"97 - User Defined Message", "97"},
         "Selected Alert Type requires a text message.",
         "I10"},
    };
    for (const auto& c : cases) {
        RowValues v = good;
        v[c.key] = c.value;
        const auto refusal = CheckScheduledPage(rows, v);
        if (QString(c.message).isEmpty()) {
            EXPECT_FALSE(refusal) << c.key;
            continue;
        }
        ASSERT_TRUE(refusal) << c.key << " " << c.value.text.toStdString();
        EXPECT_EQ(refusal->message, c.message);
        EXPECT_EQ(refusal->key, c.row);
    }
    // A message made only of blanks counts as empty.
    RowValues blanks = good;
    blanks["I5"] = {"97 - User Defined Message", "97"};
    blanks["I10"] = {"   ", {}};
    EXPECT_EQ(CheckScheduledPage(rows, blanks)->key, "I10");
    // The zone check applies to an inactive entry too.
    blanks = good;
    blanks["I11"] = {"No", "0"};
    blanks["I4"] = {"000", {}};
    EXPECT_EQ(CheckScheduledPage(rows, blanks)->key, "I4");
    EXPECT_FALSE(ScheduledEntryActive(blanks));
    // A one-digit zone is padded to three digits.
    EXPECT_EQ(ValidateScheduledText("I4", "7"), "007");
}

// Fields with no row (ActionType, Duration, Triggered, the reserved bytes) come back 0, and the
// description is trimmed and padded to 25. True is stored as raw -1, and the record encodes to 150
// bytes with Length at byte 68, before Level at 69.
TEST(ScheduledPageRows, RecordStartsFromZero) {
    RowValues v = ScheduledRowsFromRecord(ToneEntry());
    ApplyScheduledGhosting(v);  // a tone entry keeps no message
    v["I2"].text = "  Bell  ";
    const ScheduledPageRecord r = ScheduledRecordFromRows(v);
    const QByteArray bytes = EncodeRecord(r);
    EXPECT_EQ(bytes.size(), 150);
    EXPECT_EQ(r.Description.Text(), QString("Bell").leftJustified(25));
    EXPECT_EQ(r.Message.Text(), QString(30, u' '));
    EXPECT_EQ(QTime(8, 15), TimeFromRecordDate(r.Time));
    EXPECT_EQ(r.ActionType, 0);
    EXPECT_EQ(r.Duration, 0);
    EXPECT_EQ(r.Triggered, 0);
    EXPECT_EQ(r.Active.raw, -1);
    EXPECT_EQ(bytes.mid(81), QByteArray(69, '\0'));
    EXPECT_EQ(uint8_t(bytes[68]), 3);  // Length before Level
    EXPECT_EQ(uint8_t(bytes[69]), 2);
}
