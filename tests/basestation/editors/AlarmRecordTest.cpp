/*
 * Tests the model-dependent alarm and text-message row logic without any window. It covers which
 * rows each station model offers, how typed text is normalised, how a stored record becomes row
 * values and back, and which line each model is sent. StoredSlot fills every field with a value no
 * row default would produce. A result therefore shows whether a field came from the rows, was kept
 * from the stored record, or was reset.
 */
#include <gtest/gtest.h>

#include "basestation/editors/AlarmEditing.h"
#include "basestation/editors/TextMessageEditing.h"
#include "data/RecordCodec.h"

using namespace editors;

namespace {

// Numbers rows from index 0 and passes each index with its label to RowText; the expected list
// shows that index 0 comes out as "01 - ...".
QStringList RowTexts(const RowSpecs& rows) {
    QStringList texts;
    for (int i = 0; i < int(rows.size()); ++i) texts << RowText(i, rows[size_t(i)].label);
    return texts;
}

// A stored slot whose kept fields differ from anything the rows carry.
AlarmMessageRecord StoredSlot(int slot) {
    AlarmMessageRecord r;
    r.No = int16_t(slot);
    r.DeviceID = 44;
    r.CancelDeviceID = 321;
    r.ActivationDelay = 10;
    r.RepeatTime = 3;
    r.ActivationPlan = 2;
    r.Active = false;
    r.Message.Set("STORED MESSAGE");
    r.CancelMessage.Set("STORED CANCEL");
    r.SendCancel = true;
    r.InputType = 4;
    r.Threshold.Set("-07");
    r.Pulse = 2;
    // The reserved fields get non-blank values so that the tests can see them reset on the way
    // back from the rows.
    r.Reserved83 = 77;
    r.Description.Set("Front door");
    r.Reserved110.SetRaw(QByteArray(37, 'x'));
    r.Version.Set("V01");
    return r;
}

}  // namespace

TEST(AlarmRows, RowsByModel) {
    EXPECT_EQ(AlarmRows("KR6285").size(), 9u);
    EXPECT_EQ(AlarmRows("KR6255").size(), 9u);
    EXPECT_EQ(AlarmRows("KR8285").size(), 13u);
    // A model without alarm inputs gets an empty row list rather than a reduced one.
    EXPECT_TRUE(AlarmRows("KR6155").empty());
    EXPECT_EQ(
        RowTexts(AlarmRows("KR6235")),
        QStringList({"01 - Alarm Input", "02 - Description", "03 - On Event", "04 - Off Event",
                     "05 - Activation Delay", "06 - Repeat Time", "07 - Activation Plan"}));
    // The KR6255 accepts 23 characters of cancel message, the KR6285 30.
    EXPECT_EQ(FindRow(AlarmRows("KR6255"), "I6")->maxLength, 23);
    EXPECT_EQ(FindRow(AlarmRows("KR6285"), "I6")->maxLength, 30);
    // Only Description may stay empty on the KR6235; Message rows elsewhere too.
    RowValues empty;
    for (const RowSpec& row : AlarmRows("KR6235")) empty[row.Key()] = {};
    // Only I1 is filled, so FirstMissingRow passes over the empty I2 and stops at I3. Description
    // may be empty on this model, but On Event may not.
    empty["I1"] = {"005", {}};
    EXPECT_EQ(FirstMissingRow(AlarmRows("KR6235"), empty), "I3");
    RowValues station = AlarmRowsFromRecord(StoredSlot(5), "KR6285");
    // The chained assignment empties the description and both message rows at once.
    station["I2"] = station["I4"] = station["I6"] = {};
    EXPECT_EQ(FirstMissingRow(AlarmRows("KR6285"), station), "");
}

TEST(AlarmRows, TextChecks) {
    // I3 is padded to three digits, and empty gives 000. I12 is clamped to -12..+12 and written as
    // a sign plus two digits, so 15 gives +12, -3 gives -03 and empty gives +00. I2 text comes
    // back unchanged, spaces included.
    const struct {
        const char* key;
        const char* typed;
        const char* result;
    } cases[] = {
        {"I3", "7", "007"},    {"I3", "", "000"},    {"I5", "123", "123"}, {"I12", "15", "+12"},
        {"I12", "-20", "-12"}, {"I12", "3", "+03"},  {"I12", "0", "+00"},  {"I12", "-3", "-03"},
        {"I12", "", "+00"},    {"I2", " 7 ", " 7 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValidateAlarmText(c.key, c.typed), c.result) << c.key << " " << c.typed;
}

TEST(AlarmRows, LoadShowsStoredValues) {
    AlarmMessageRecord r = StoredSlot(5);
    r.Threshold.Set("+15");
    r.ActivationDelay = 300;  // beyond the list: shown as it is
    RowValues v = AlarmRowsFromRecord(r, "KR8285");
    EXPECT_EQ(v["I1"].text, "005");
    EXPECT_EQ(v["I2"].text, "Front door");
    EXPECT_EQ(v["I5"].text, "321");
    EXPECT_EQ(v["I8"].text, "300 Sec.");
    EXPECT_EQ(v["I8"].code, "300");
    EXPECT_EQ(v["I9"].text, "3 Min.");
    EXPECT_EQ(v["I10"].text, "2 - Weekdays Only, 6PM-8AM");
    EXPECT_EQ(v["I11"].text, "Voltage, Low-High");
    // The stored +15 shows as +12, so loading applies the same clamp as typing.
    EXPECT_EQ(v["I12"].text, "+12");
    EXPECT_EQ(v["I13"].text, "2 Per Sec.");
    EXPECT_EQ(v["I13"].code, "2");
    EXPECT_EQ(v["I14"].text, "No");
    // The KR8285 rows have no I7, so no value is created under that key.
    EXPECT_FALSE(v.contains("I7"));

    r.Pulse = 7;
    r.InputType = 0;
    v = AlarmRowsFromRecord(r, "KR8285");
    // Pulse 7 matches no listed rate and is shown as "1 Per Sec.".
    EXPECT_EQ(v["I13"].text, "1 Per Sec.");
    EXPECT_EQ(v["I11"].text, "Dry Contact, Normally Open (N.O.)");

    v = AlarmRowsFromRecord(StoredSlot(5), "KR6235");
    // On the KR6235 the plan row shows only its code, and only that model's seven rows are filled.
    EXPECT_EQ(v["I10"].text, "2");
    EXPECT_EQ(v["I9"].text, "3 Min.");
    EXPECT_EQ(v.size(), 7);
}

TEST(AlarmRows, StationRecordKeepsWhatItsRowsLack) {
    const AlarmMessageRecord stored = StoredSlot(5);
    RowValues v = AlarmRowsFromRecord(stored, "KR6285");
    v["I2"].text = " Lobby";
    v["I3"].text = "012";
    v["I6"].text = QString(30, u'C');
    v["I7"] = {"No", "0"};
    const AlarmMessageRecord r = AlarmRecordFromRows(v, "KR6285", stored);
    // The description keeps its leading space and is padded to 25 characters: 6 typed plus 19
    // spaces.
    EXPECT_EQ(r.Description.Text(), " Lobby" + QString(19, u' '));
    EXPECT_EQ(r.DeviceID, 12);
    EXPECT_EQ(r.CancelMessage.Text(), QString(30, u'C'));
    // The code "0" of I7 clears SendCancel even though the stored record had it set.
    EXPECT_FALSE(r.SendCancel);
    // kept
    EXPECT_EQ(r.CancelDeviceID, 321);
    EXPECT_EQ(r.InputType, 4);
    EXPECT_EQ(r.Threshold.Text(), "-07");
    EXPECT_EQ(r.Pulse, 2);
    EXPECT_EQ(r.Version.Text(), "V01");
    // reserved
    EXPECT_EQ(r.Reserved83, 0);
    EXPECT_EQ(r.Reserved110.Raw(), QByteArray(37, ' '));

    // The line carries 23 characters of the 30 stored.
    const QString line = AlarmStationLine(r);
    // 68 is 4 for "Z005", 30 for the message and 23 for the cancel text, then 9 and 2 more. The 9
    // follow the fields: device 012, N for no cancel, repeat 03 and delay 010.
    EXPECT_EQ(line.size(), 68);
    EXPECT_EQ(line, "Z005" + QString("STORED MESSAGE").leftJustified(30) + QString(23, u'C') +
                        "012N03010" + "2W");
}

TEST(AlarmRows, FramesByModel) {
    AlarmMessageRecord stored = StoredSlot(5);
    RowValues v = AlarmRowsFromRecord(stored, "KR8285");
    // I12 is passed through ValidateAlarmText, so a typed "5" is stored as "+05".
    v["I12"].text = ValidateAlarmText("I12", "5");
    v["I13"] = {"2 Per Sec.", "2"};
    v["I14"] = {"Yes", "1"};
    v["I11"] = {"Dry Contact, Normally Closed (N.C.)", "2"};
    const AlarmMessageRecord module = AlarmRecordFromRows(v, "KR8285", stored);
    EXPECT_TRUE(module.Active);
    EXPECT_EQ(module.Threshold.Text(), "+05");
    const SlotWrite moduleWrite = AlarmSlotWrite(module, "KR8285");
    EXPECT_FALSE(moduleWrite.bracketed);
    // 84 is 11 leading characters, two full 30-character messages and 13 trailing characters.
    // Unlike the KR6285 line, the cancel message is not cut short here.
    EXPECT_EQ(moduleWrite.line.size(), 84);
    EXPECT_EQ(moduleWrite.line, "Z0051044321" + QString("STORED MESSAGE").leftJustified(30) +
                                    QString("STORED CANCEL").leftJustified(30) + "03010+0522" +
                                    "20W");

    stored.DeviceID = 12;
    stored.CancelDeviceID = 0;
    const AlarmMessageRecord events =
        AlarmRecordFromRows(AlarmRowsFromRecord(stored, "KR6235"), "KR6235", stored);
    const SlotWrite eventWrite = AlarmSlotWrite(events, "KR6235");
    // The KR6235 write is bracketed with 20 ticks. Its line is a dash-separated list carrying slot
    // 5, device 012, cancel device 000, repeat 03, delay 10 and plan 2.
    EXPECT_TRUE(eventWrite.bracketed);
    EXPECT_EQ(eventWrite.ticks, 20);
    EXPECT_EQ(eventWrite.line, "PUA5-1-012-000-03-10-2");
    // Active is not sent and stays as stored; the message texts are kept.
    EXPECT_FALSE(events.Active);
    EXPECT_EQ(events.Message.Trimmed(), "STORED MESSAGE");
    EXPECT_TRUE(events.SendCancel);
}

TEST(TextMessageRows, RecordAndFrame) {
    RowValues v;
    v["I1"] = {"05", {}};
    v["I2"] = {"  Reception", {}};
    v["I3"] = {"  CALL RECEPTION  ", {}};
    const MessageTextRecord r = TextMessageRecordFromRows(v);
    EXPECT_EQ(r.No, 5);
    EXPECT_EQ(r.Description.Text(), QString("  Reception").leftJustified(25));
    // The message is trimmed before it is padded to 30, while the description keeps its leading
    // spaces.
    EXPECT_EQ(r.Message.Text(), QString("CALL RECEPTION").leftJustified(30));
    const QByteArray bytes = EncodeRecord(r);
    // EncodeRecord writes the tail from byte 57 as 43 NULs, unlike the space-filled reserved field
    // of the alarm record.
    EXPECT_EQ(bytes.mid(57), QByteArray(43, '\0'));

    const SlotWrite pabx = TextMessageSlotWrite(TextTable::Pabx, r);
    // 34 is "C05", 30 message characters and the closing "W".
    EXPECT_EQ(pabx.line, "C05" + QString("CALL RECEPTION").leftJustified(30) + "W");
    EXPECT_EQ(pabx.line.size(), 34);
    v["I3"] = {};
    // An emptied message still goes out as 30 spaces between the slot and the "W".
    EXPECT_EQ(TextMessageSlotWrite(TextTable::FastKey, TextMessageRecordFromRows(v)).line,
              "K05" + QString(30, u' ') + "W");
    // The fast-key opener's second cell is column 3 and the PABX one is column 2. These match the
    // message columns the window test checks for each page.
    EXPECT_EQ(TextMessageOpenerCells(TextTable::FastKey)[1].column, 3);
    EXPECT_EQ(TextMessageOpenerCells(TextTable::Pabx)[1].column, 2);

    const RowValues loaded = TextMessageRowsFromRecord(r);
    EXPECT_EQ(loaded["I1"].text, "05");
    // Loading trims the description, so the two leading spaces stored with it do not reach the
    // row.
    EXPECT_EQ(loaded["I2"].text, "Reception");
}
