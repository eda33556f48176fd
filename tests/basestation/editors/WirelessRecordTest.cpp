/*
 * Checks the wireless and free-text row editors: a stored wireless slot record is turned into
 * editor rows, the rows are turned back into a record, and that record is turned into the upload
 * line for each station model. StoredButton builds one fully filled record that the tests reuse.
 * Each test converts it with WirelessRowsFromRecord, may edit the rows, and rebuilds with
 * WirelessRecordFromRows, passing the stored record so that fields with no row can be kept or
 * dropped per model. Model checks and the cancel-call conversion run on the same row values. The
 * free-text test makes the same round trip for a free-text record and its fixed-width line.
 */
#include <gtest/gtest.h>

#include "basestation/editors/FreeTextEditing.h"
#include "basestation/editors/WirelessEditing.h"
#include "data/RecordCodec.h"

using namespace editors;

namespace {

// Every field holds a distinct value, most of them nonzero, so a test can tell whether a field was
// carried over from the slot, reset, or rebuilt from a row; Reserved21 = 55 in particular shows
// whether a model keeps that field.
WirelessMessageRecord StoredButton() {
    WirelessMessageRecord r;
    r.No = 5;
    r.Code = 1234567;
    r.CallType = 4;  // Button 2
    r.DeviceID = 12;
    r.OffEvent = 0;
    r.RepeatTime = 3;
    r.ActivationDelay = 10;
    r.ActivationPlan = 2;
    r.Supervised = true;
    r.Active = true;
    r.Reserved21 = 55;
    r.Message.Set("HELP ROOM 5");
    r.CancelMessage.Set("ALL CLEAR");
    r.SendCancel = true;
    r.Description.Set("Room 5");
    r.Version.Set("V01");
    return r;
}

}  // namespace

// The two models give different row lists: 11 rows on the older station and 10 on the events
// station. RowText numbers the captions from 1 with two digits, so index 7 reads "08 - ...".
TEST(WirelessRows, RowSetsByModel) {
    QStringList station, events;
    const RowSpecs s = WirelessRows("KR6285"), e = WirelessRows("KR6235");
    for (size_t i = 0; i < s.size(); ++i) station << RowText(int(i), s[i].label);
    for (size_t i = 0; i < e.size(); ++i) events << RowText(int(i), e[i].label);
    EXPECT_EQ(station.size(), 11);
    EXPECT_EQ(station[7], "08 - Send Cancel");
    EXPECT_EQ(station[10], "11 - Supervised");
    EXPECT_EQ(events.size(), 10);
    EXPECT_EQ(events[5], "06 - Off Event");
    EXPECT_EQ(events[6], "07 - Activation Delay");
    // I3 is left-padded to seven digits, so "42" becomes "0000042" and an empty entry becomes
    // seven zeros rather than staying empty; I7 is padded to three digits, so "7" becomes "007".
    EXPECT_EQ(ValidateWirelessText("I3", "42"), "0000042");
    EXPECT_EQ(ValidateWirelessText("I3", ""), "0000000");
    EXPECT_EQ(ValidateWirelessText("I7", "7"), "007");
}

TEST(WirelessRows, FramesAsATable) {
    WirelessMessageRecord stored = StoredButton();
    // The system-events station: the example line, texts kept from the slot.
    RowValues v = WirelessRowsFromRecord(stored, "KR6235");
    // Rebuilding on top of the stored record keeps the message, the cancel flag and Reserved21,
    // which the events model has no rows for; the assertions below check each of them.
    WirelessMessageRecord r = WirelessRecordFromRows(v, "KR6235", stored, false);
    const SlotWrite pwa = WirelessSlotWrite(r, "KR6235", false);
    EXPECT_TRUE(pwa.bracketed);
    // The line carries slot 5 as "005", the code 1234567 unchanged, device 12 as "012", off event
    // 0 as "000", repeat 3 as "03" and delay 10 as "10".
    EXPECT_EQ(pwa.line, "PWA005-1-2-1234567-012-000-03-10-1-2");
    EXPECT_EQ(r.Message.Trimmed(), "HELP ROOM 5");
    EXPECT_TRUE(r.SendCancel);
    EXPECT_EQ(r.Reserved21, 55);

    // The older stations: 51 characters, or 82 with the cancel fields.
    v = WirelessRowsFromRecord(stored, "KR6285");
    r = WirelessRecordFromRows(v, "KR6285", stored, false);
    // On the older model Reserved21 and ActivationDelay come back as 0 instead of the stored 55
    // and 10, so that model does not carry these fields.
    EXPECT_EQ(r.Reserved21, 0);
    EXPECT_EQ(r.ActivationDelay, 0);
    const QString shortLine = WirelessStationLine(r, false);
    EXPECT_EQ(shortLine.size(), 51);
    // Worked length: "W" plus the three-digit slot (4 characters), the message padded to 30, then
    // device "012", code "1234567" and repeat "03" (12 characters), then a five-character tail: 4
    // + 30 + 12 + 5 = 51.
    EXPECT_EQ(shortLine,
              "W005" + QString("HELP ROOM 5").leftJustified(30) + "012123456703" + "2Y21W");
    const QString longLine = WirelessStationLine(r, true);
    EXPECT_EQ(longLine.size(), 82);
    // The long form inserts 31 characters at offset 34, the cancel message padded to 30 followed
    // by "Y" for SendCancel, which brings the line to 82.
    EXPECT_EQ(longLine.mid(34, 31), QString("ALL CLEAR").leftJustified(30) + "Y");

    // Call types 0-9 on both forms.
    const char* letters = "1CT1234M11";
    const char* digits = "1591234687";
    for (int type = 0; type <= 9; ++type) {
        r.CallType = uint8_t(type);
        // Position 48 falls inside the five-character tail of the 51-character line.
        EXPECT_EQ(WirelessStationLine(r, false)[48], QChar(letters[type])) << type;
        EXPECT_EQ(WirelessEventLine(r).split('-')[2], QString(QChar(digits[type]))) << type;
    }
}

// A zero Code and unusual repeat and delay values show which fields each model displays, converts
// or keeps when the rows are rebuilt.
TEST(WirelessRows, LoadAndKeptFields) {
    WirelessMessageRecord stored = StoredButton();
    stored.Code = 0;
    stored.Reserved21 = 4321;
    stored.CallType = 0;
    stored.RepeatTime = 20;
    stored.ActivationDelay = 120;
    RowValues v = WirelessRowsFromRecord(stored, "KR6285");
    // With Code at zero, the older model fills I3 from Reserved21, so 4321 is shown padded to
    // "0004321".
    EXPECT_EQ(v["I3"].text, "0004321");
    EXPECT_EQ(v["I4"].text, "Button 1");
    EXPECT_EQ(v["I4"].code, "0");
    WirelessMessageRecord r = WirelessRecordFromRows(v, "KR6285", stored, false);
    // Rebuilding moves that I3 value into Code (4321) and leaves Reserved21 at 0.
    EXPECT_EQ(r.Code, 4321);
    EXPECT_EQ(r.Reserved21, 0);
    EXPECT_EQ(r.CallType, 0);

    v = WirelessRowsFromRecord(stored, "KR6235");
    // A repeat time of 20 has no entry of its own in the list and is shown as "15 Min."; the
    // rebuild then saves 15, while the delay of 120 round-trips unchanged.
    EXPECT_EQ(v["I11"].text, "15 Min.");
    EXPECT_EQ(v["I10"].text, "120 Sec.");
    r = WirelessRecordFromRows(v, "KR6235", stored, false);
    EXPECT_EQ(r.RepeatTime, 15);
    EXPECT_EQ(r.ActivationDelay, 120);
    // The events model keeps the stored Reserved21 (4321) even though it edits the code.
    EXPECT_EQ(r.Reserved21, 4321);

    // A zero code makes a KR6235 slot inactive; a zero device ID an older one.
    v["I3"].text = "0000000";
    EXPECT_FALSE(WirelessRecordFromRows(v, "KR6235", stored, false).Active);
    v = WirelessRowsFromRecord(StoredButton(), "KR6285");
    v["I5"].text = "000";
    EXPECT_FALSE(WirelessRecordFromRows(v, "KR6285", stored, false).Active);
}

// Each case gives the selected model, the detected model, the detected version and a set of rows;
// an empty message means CheckWirelessModel must return no refusal.
TEST(WirelessRows, ModelChecks) {
    const RowSpecs rows = WirelessRows("KR6285");
    // cancelCall uses the Cancel call type with no cancel message and Send Cancel off; cancelRows
    // is the stored record as loaded, with its cancel message and Send Cancel set.
    RowValues cancelCall = WirelessRowsFromRecord(StoredButton(), "KR6285");
    cancelCall["I4"] = {"Cancel", "1"};
    cancelCall["I8"] = {};
    cancelCall["I9"] = {"No", "0"};
    RowValues cancelRows = WirelessRowsFromRecord(StoredButton(), "KR6285");

    const struct {
        const char* selected;
        const char* detected;
        double version;
        const RowValues* values;
        const char* message;  // empty: passes
        const char* key;
    } cases[] = {
        {"KR6285", "KR6285", 1.18, &cancelCall,
         "Selected setting is not applicable to detected model and version.\r\n"
         "Please use 08 - Send Cancel and 07 - Cancel Message .",
         "I4"},
        {"KR6285", "KR6285", 1.17999, &cancelCall,
         "Selected setting is not applicable to detected model and version.\r\n"
         "Please use 08 - Send Cancel and 07 - Cancel Message .",
         "I4"},
        {"KR6285", "KR6285", 1.18, &cancelRows, "", ""},
        {"KR6285", "KR6285", 1.17, &cancelRows,
         "Selected setting is not applicable to detected model and version (KR6285, Version "
         "1.17 ).\r\nPlease use 04 - Call Type.",
         "I9"},
        {"KR6255", "KR6255", 3.2, &cancelRows,
         "Selected setting is not applicable to detected model and version (KR6255, Version "
         "3.2 ).\r\nPlease use 04 - Call Type.",
         "I9"},
        {"KR6155", "KR6155", 1.05, &cancelRows,
         "Selected setting is not applicable to detected model and version (KR6155, Version "
         "1.05 ).\r\nPlease use 04 - Call Type.",
         "I9"},
        {"KR6285", "N/A", 0, &cancelRows, "", ""},
        {"KR6235", "KR6155", 1.05, &cancelRows, "", ""},
        {"KR6155", "KR6155", 1.05, &cancelCall, "", ""},
    };
    for (const auto& c : cases) {
        // A refusal carries the text to show and the key of the row to select; in these cases it
        // points at I4 for the Cancel call type and at I9 for the cancel rows.
        const auto refusal = CheckWirelessModel(rows, *c.values, c.selected, c.detected, c.version);
        if (QString(c.message).isEmpty()) {
            // A "N/A" detected model, and a selected model that differs from the detected one,
            // pass without a refusal.
            EXPECT_FALSE(refusal) << c.detected << " " << c.version;
            continue;
        }
        ASSERT_TRUE(refusal) << c.detected << " " << c.version;
        EXPECT_EQ(refusal->message, c.message);
        EXPECT_EQ(refusal->key, c.key);
    }
    // Only a cancel message, without Send Cancel, selects the message row.
    cancelRows["I9"] = {"No", "0"};
    // With Send Cancel set to "No" but the cancel message still filled, the refusal points at I8,
    // the message row, instead of I9.
    EXPECT_EQ(CheckWirelessModel(rows, cancelRows, "KR6285", "KR6155", 1.05)->key, "I8");
}

// The conversion happens only when the selected and detected models match and the version is at
// least 1.18. It turns the Cancel call type into Button 1 with code "3", moves the message text
// from I6 into I8, and sets I9 to code "1".
TEST(WirelessRows, CancelConversion) {
    RowValues v = WirelessRowsFromRecord(StoredButton(), "KR6285");
    v["I4"] = {"Cancel", "1"};
    v["I8"] = {};
    v["I9"] = {"No", "0"};
    // The calls expected to refuse get a copy, so v is still unconverted when the accepted call
    // runs.
    RowValues untouched = v;
    EXPECT_FALSE(ConvertCancelCall(untouched, "KR6285", "KR6285", 1.17));
    EXPECT_FALSE(ConvertCancelCall(untouched, "KR6235", "KR6285", 1.18));
    EXPECT_TRUE(ConvertCancelCall(v, "KR6285", "KR6285", 1.18));
    EXPECT_EQ(v["I4"].text, "Button 1");
    EXPECT_EQ(v["I4"].code, "3");
    EXPECT_EQ(v["I8"].text, "HELP ROOM 5");
    EXPECT_EQ(v["I9"].code, "1");
    EXPECT_EQ(v["I6"].text, "");
}

// Worked length of the free-text line: "F" + "07" (3 characters), the keyword with its leading
// spaces trimmed and padded to 30, "012" (3), the message padded to 30, then "Y1W" (3): 3 + 30 + 3
// + 30 + 3 = 69.
TEST(FreeTextRows, RecordAndLine) {
    RowValues v;
    v["I1"] = {"07", {}};
    v["I2"] = {"Fire", {}};
    v["I3"] = {"012", {}};
    v["I4"] = {"  FIRE", {}};
    v["I5"] = {"EVACUATE NOW", {}};
    v["I6"] = {"Yes", "1"};
    const FreeTextMessageRecord r = FreeTextRecordFromRows(v);
    EXPECT_EQ(FreeTextLine(r),
              "F07FIRE" + QString(26, u' ') + "012EVACUATE NOW" + QString(18, u' ') + "Y1W");
    EXPECT_EQ(FreeTextLine(r).size(), 69);
    // The record keeps the keyword as entered, leading spaces included and padded to 30; only the
    // line and the rows read back from the record trim it.
    EXPECT_EQ(r.Keyword.Text(), QString("  FIRE").leftJustified(30));
    EXPECT_EQ(r.ReplaceKeyword.raw, -1);
    // Bytes from offset 91 of the encoded record are all zero.
    EXPECT_EQ(EncodeRecord(r).mid(91), QByteArray(9, '\0'));
    EXPECT_EQ(FreeTextRowsFromRecord(r)["I4"].text, "FIRE");
    v["I3"].text = ValidateFreeTextText("I3", "");
    EXPECT_EQ(v["I3"].text, "000");
    // With I3 validated to "000", character 67 of the line turns from '1' into '0'.
    EXPECT_EQ(FreeTextLine(FreeTextRecordFromRows(v))[67], u'0');
}
