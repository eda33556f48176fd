/*
 * Checks the slot codec that turns message records into the one-line commands a base station
 * takes, and parses the station's replies back into records. It covers alarm, text, free-text and
 * wireless messages in each model's layout. A write line splits into a command, a parameter
 * (ending in "W" in the letter layouts), a tick count and the slot number; a read pairs a query
 * line with the reply length the parser expects. The row tests cover the column texts the message
 * lists show for the same records. Expected strings are built field by field, so each width can be
 * counted against the layout.
 */
#include <gtest/gtest.h>

#include "basestation/messages/MessageRows.h"
#include "basestation/messages/MessageSlotCodec.h"

namespace {

// Pads on the right with blanks; leftJustified does not cut a longer text, so callers pass texts
// that fit the width.
QString Blanked(const QString& text, int width) {
    return text.leftJustified(width, QLatin1Char(' '));
}

// A station-layout alarm in slot 5 whose cancel text is 30 characters, more than the 23 the
// station layout keeps, so both the write and the read show the cut.
AlarmMessageRecord StationAlarm() {
    AlarmMessageRecord r = BlankAlarmRecord(5);
    r.Message.Set(QStringLiteral("Fire in hall"));
    r.CancelMessage.Set(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"));  // 30 characters
    r.DeviceID = 12;
    r.SendCancel = true;
    r.RepeatTime = 5;
    r.ActivationDelay = 30;
    r.ActivationPlan = 4;
    return r;
}

}  // namespace

TEST(AlarmSlotCodec, StationLayoutBothWays) {
    // Slot 5 of a 24-slot table; ticks come out as (24 div 96 + 1) x 20 = 20.
    const std::optional<SlotLine> line = AlarmSlotLine("KR6285", StationAlarm(), 5, 24);
    ASSERT_TRUE(line);
    // 63 characters: message 30, cancel message cut to 23, device 3, send-cancel flag 1, repeat 2,
    // delay 3, plan 1; the parameter adds the three-digit slot before it and "W" after it.
    const QString data =
        Blanked("Fire in hall", 30) + "ABCDEFGHIJKLMNOPQRSTUVW" + "012" + "Y" + "05" + "030" + "4";
    EXPECT_EQ(line->command, "Z");
    EXPECT_EQ(line->parameter, "005" + data + "W");
    EXPECT_EQ(line->ticks, 20);
    EXPECT_EQ(line->slotNumber, 5);

    const std::optional<AlarmMessageRecord> read = ParseAlarmSlot("KR6285", 5, data);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Message.Trimmed(), "Fire in hall");
    EXPECT_EQ(read->CancelMessage.Trimmed(), "ABCDEFGHIJKLMNOPQRSTUVW");
    EXPECT_EQ(read->DeviceID, 12);
    EXPECT_TRUE(read->SendCancel);
    EXPECT_EQ(read->RepeatTime, 5);
    EXPECT_EQ(read->ActivationDelay, 30);
    EXPECT_EQ(read->ActivationPlan, 4);
    // Active, input type, threshold and version are not in this layout, so the parser fills them
    // with active, type 1, "000" and "V01".
    EXPECT_TRUE(read->Active);
    EXPECT_EQ(read->InputType, 1);
    EXPECT_EQ(read->Threshold.Text(), "000");
    EXPECT_EQ(read->Version.Text(), "V01");
    // Numbers read are their leading digits.
    const QString odd = Blanked("", 53) + "7x " + "N" + "9 " + "12a" + "?";
    const std::optional<AlarmMessageRecord> lenient = ParseAlarmSlot("KR6255", 1, odd);
    ASSERT_TRUE(lenient);
    EXPECT_EQ(lenient->DeviceID, 7);
    EXPECT_EQ(lenient->RepeatTime, 9);
    EXPECT_EQ(lenient->ActivationDelay, 12);
    EXPECT_EQ(lenient->ActivationPlan, 0);
}

TEST(AlarmSlotCodec, ModuleLayoutBothWays) {
    // Slot 96, the last of the module's 96, exercises the fields the station layout leaves out:
    // cancel device, threshold, input type and pulse.
    AlarmMessageRecord r = BlankAlarmRecord(96);
    r.Active = true;
    r.DeviceID = 7;
    r.CancelDeviceID = 123;
    r.Message.Set(QStringLiteral("Door open"));
    r.CancelMessage.Set(QStringLiteral("Door closed"));
    r.RepeatTime = 10;
    r.ActivationDelay = 5;
    r.Threshold.Set(QStringLiteral("-05"));
    r.InputType = 2;
    r.ActivationPlan = 9;
    r.Pulse = 3;
    const std::optional<SlotLine> line = AlarmSlotLine("KR8285", r, 96, 96);
    ASSERT_TRUE(line);
    // Widths: active 1, device 3, cancel device 3, two 30-character texts, repeat 2, delay 3,
    // threshold 3, input type 1, plan 1, pulse 1 and a final "0", 79 in all.
    const QString data = "1" + QString("007") + "123" + Blanked("Door open", 30) +
                         Blanked("Door closed", 30) + "10" + "005" + "-05" + "2" + "9" + "3" + "0";
    EXPECT_EQ(data.size(), 79);
    EXPECT_EQ(line->parameter, "096" + data + "W");
    EXPECT_EQ(line->ticks, 40);  // 96 slots: (96 div 96 + 1) x 20

    const std::optional<AlarmMessageRecord> read = ParseAlarmSlot("KR8285", 96, data);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->Active);
    EXPECT_EQ(read->DeviceID, 7);
    EXPECT_EQ(read->CancelDeviceID, 123);
    EXPECT_EQ(read->CancelMessage.Trimmed(), "Door closed");
    EXPECT_EQ(read->Threshold.Text(), "-05");
    EXPECT_EQ(read->InputType, 2);
    EXPECT_EQ(read->ActivationPlan, 9);
    EXPECT_EQ(read->Pulse, 3);
    EXPECT_FALSE(read->SendCancel);
    // A plan character that is not a digit cannot be read.
    QString bad = data;
    // Index 76 is the plan, after 1 + 3 + 3 + 30 + 30 + 2 + 3 + 3 + 1 characters; unlike the
    // station layout, a non-digit plan fails the whole parse.
    bad[76] = QLatin1Char('x');
    EXPECT_FALSE(ParseAlarmSlot("KR8285", 96, bad));
}

TEST(AlarmSlotCodec, EventStationRecords) {
    // The event-station layout queries with "?UA" and the unpadded slot, and its 22-character
    // reply is "UA02=" plus six dash-separated fields; the letter layouts query with the command
    // letter, the three-digit slot and "?".
    EXPECT_EQ(AlarmSlotRead("KR6235", 3).command + AlarmSlotRead("KR6235", 3).parameter, "?UA3");
    EXPECT_EQ(AlarmSlotRead("KR6235", 3).replyLength, 22);
    EXPECT_EQ(AlarmSlotRead("KR6285", 3).command + AlarmSlotRead("KR6285", 3).parameter, "Z003?");
    EXPECT_EQ(AlarmSlotRead("KR8285", 3).replyLength, 79);

    // Fields in order: active, device, cancel device, repeat, delay, plan; the layout carries no
    // texts, so Message stays blank.
    const std::optional<AlarmMessageRecord> read =
        ParseAlarmSlot("KR6235", 2, "UA02=1-012-034-05-10-4");
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->Active);
    EXPECT_EQ(read->DeviceID, 12);
    EXPECT_EQ(read->CancelDeviceID, 34);
    EXPECT_EQ(read->RepeatTime, 5);
    EXPECT_EQ(read->ActivationDelay, 10);
    EXPECT_EQ(read->ActivationPlan, 4);
    EXPECT_TRUE(read->Message.IsBlank());
    // A non-digit active flag or a reply short of its fields fails the parse instead of giving a
    // partial record.
    EXPECT_FALSE(ParseAlarmSlot("KR6235", 2, "UA02=x-012-034-05-10-4"));
    EXPECT_FALSE(ParseAlarmSlot("KR6235", 2, "UA02=1-012"));

    // Written back as "P" plus the read form, with a dash after the unpadded slot and no "W";
    // seven slots still give 20 ticks.
    const std::optional<SlotLine> line = AlarmSlotLine("KR6235", *read, 2, 7);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->command + line->parameter, "PUA2-1-012-034-05-10-4");
    EXPECT_EQ(line->ticks, 20);
}

TEST(AlarmSlotCodec, NumbersWiderThanTheirFieldAreNotSent) {
    // Each case changes one field of a record that otherwise encodes, so a refusal can only come
    // from that field.
    struct Case {
        const char* model;
        void (*change)(AlarmMessageRecord&);
    };
    // 1000 needs four digits for a three-digit field, 100 three for two, 10 two for one; the
    // module also refuses a cancel device of -1, and the event station a delay of 100.
    const Case cases[] = {
        {"KR6285", [](AlarmMessageRecord& r) { r.DeviceID = 1000; }},
        {"KR6285", [](AlarmMessageRecord& r) { r.RepeatTime = 100; }},
        {"KR6285", [](AlarmMessageRecord& r) { r.ActivationPlan = 10; }},
        {"KR8285", [](AlarmMessageRecord& r) { r.CancelDeviceID = -1; }},
        {"KR6235", [](AlarmMessageRecord& r) { r.ActivationDelay = 100; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        AlarmMessageRecord r = StationAlarm();
        c.change(r);
        // A record that does not fit gives no line at all rather than a cut or shifted one.
        EXPECT_FALSE(AlarmSlotLine(c.model, r, 5, 24));
    }
}

TEST(TextSlotCodec, PabxAndFastKeyLines) {
    MessageTextRecord r = BlankTextRecord(7);
    r.Message.Set(QStringLiteral("Call reception  "));
    // The caller gives the command letter ("C" here, "K" for fast keys); the parameter is the
    // two-digit number, the text padded to 30 and "W", 34 characters with the letter, sent with 40
    // ticks.
    const std::optional<SlotLine> line = TextSlotLine("C", r);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->command + line->parameter, "C07" + Blanked("Call reception", 30) + "W");
    EXPECT_EQ((line->command + line->parameter).size(), 34);
    EXPECT_EQ(line->ticks, 40);
    EXPECT_EQ(TextSlotRead("K", 3).parameter, "03?");
    // The parsed text keeps the reply's 30 characters as they came, trailing blanks included.
    EXPECT_EQ(ParseTextSlot(3, Blanked("Hello", 30)).Message.Text(), Blanked("Hello", 30));
    // Text numbers have two digits, so 100 is refused.
    r.No = 100;
    EXPECT_FALSE(TextSlotLine("K", r));
    // A line break stored in a file's text goes as a blank: it would end the line.
    r.No = 7;
    // Only the "\r" changes; everything after it, "Z001?" included, goes as plain text.
    r.Message.SetBytes("Call\rZ001?");
    EXPECT_EQ(TextSlotLine("C", r)->parameter, "07" + Blanked("Call Z001?", 30) + "W");
}

TEST(MessageRows, AlarmRowsByWindowModel) {
    AlarmMessageRecord r = StationAlarm();
    r.Description.Set(QStringLiteral(" Hall "));
    r.ActivationDelay = 0;
    // Nine station columns: number, trimmed description, device, then send cancel as "Yes", delay
    // 0 as "None", repeat with "Min." and the plan with its label.
    const QStringList station = AlarmRowTexts(r, "KR6285");
    ASSERT_EQ(station.size(), 9);
    EXPECT_EQ(station[0], "005");
    EXPECT_EQ(station[1], "Hall");
    EXPECT_EQ(station[2], "012");
    EXPECT_EQ(station[5], "Yes");
    EXPECT_EQ(station[6], "None");
    EXPECT_EQ(station[7], "5 Min.");
    EXPECT_EQ(station[8], "4 - Daily, 10PM-6AM");
    // Event-station rows have seven columns and show the plan as its bare number, 0 as "None"; the
    // model without these alarm fields shows three.
    const QStringList events = AlarmRowTexts(r, "KR6235");
    ASSERT_EQ(events.size(), 7);
    EXPECT_EQ(events[6], "4");
    r.ActivationPlan = 0;
    EXPECT_EQ(AlarmRowTexts(r, "KR6235")[6], "None");
    EXPECT_EQ(AlarmRowTexts(r, "KR6155").size(), 3);

    MessageTextRecord text = BlankTextRecord(5);
    EXPECT_EQ(PabxRowTexts(text)[0], "05");
    // The fast-key row takes its number from the second argument, not the record, and names the
    // key "F" plus that number.
    EXPECT_EQ(FastKeyRowTexts(text, 10), (QStringList{"10", "", "F10", Blanked("", 30)}));
}

TEST(FreeTextSlotCodec, ReadAndWriteForms) {
    // The keyword keeps its two leading blanks through both the read and the write.
    const QString keyword = Blanked("  FIRE", 30);
    // 65 characters: keyword 30, device 3, message 30, replace flag 1 and a final "1".
    const QString value = keyword + "012" + Blanked("Evacuate now", 30) + "Y" + "1";
    ASSERT_EQ(value.size(), 65);
    EXPECT_EQ(FreeTextSlotRead(4).parameter, "04?");
    FreeTextMessageRecord r = ParseFreeTextSlot(4, value);
    EXPECT_EQ(r.DeviceID, 12);
    EXPECT_TRUE(r.ReplaceKeyword);
    EXPECT_EQ(r.Keyword.Text(), keyword);
    r.Message.Set(QStringLiteral("  Evacuate now"));  // leading blanks are not sent
    // "F", the two-digit slot, the 65 characters and "W": 69 in all.
    const std::optional<SlotLine> line = FreeTextSlotLine(r);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->command + line->parameter,
              "F04" + keyword + "012" + Blanked("Evacuate now", 30) + "Y" + "1" + "W");
    EXPECT_EQ((line->command + line->parameter).size(), 69);

    FreeTextMessageRecord blank = BlankFreeTextRecord(9);
    blank.ReplaceKeyword = false;
    const std::optional<SlotLine> zero = FreeTextSlotLine(blank);
    ASSERT_TRUE(zero);
    // Offset 32 skips the two-digit slot and the 30-character keyword, so this is the device, sent
    // as "000"; the line ends with the "N" flag, "0" and "W".
    EXPECT_EQ(zero->parameter.mid(32, 3), "000");
    EXPECT_EQ(zero->parameter.right(3), "N0W");
    // A blank record replaces the keyword by default, which is why the test clears the flag above.
    EXPECT_TRUE(BlankFreeTextRecord(1).ReplaceKeyword);
    // Free texts are read only for some models; the event station is not one of them.
    EXPECT_TRUE(ReadsFreeTexts("KR6155"));
    EXPECT_FALSE(ReadsFreeTexts("KR6235"));
}

TEST(WirelessSlotCodec, LetterLayoutsAndTheCancelConversion) {
    // Call type 1 carrying a message is the cancel button: the extended form moves the text to the
    // cancel field and sets SendCancel.
    WirelessMessageRecord cancel = BlankWirelessRecord(12);
    cancel.CallType = 1;
    cancel.Message.Set(QStringLiteral("Help cancelled"));
    cancel.DeviceID = 5;
    cancel.Code = 1234567;
    cancel.RepeatTime = 3;
    cancel.ActivationPlan = 2;
    cancel.Supervised = true;

    // Firmware 1.18: 77 characters, the cancel button sent as button 1.
    const std::optional<SlotLine> extended = WirelessSlotLine("KR6285", 1.18, cancel);
    ASSERT_TRUE(extended);
    // Tail shared by both letter forms: device 3, code 7, repeat 2, plan 1, supervised flag 1.
    const QString tail = "005" + QString("1234567") + "03" + "2" + "Y";
    // Extended form after the slot: blank message 30, cancel message 30, "Y" for send cancel, the
    // 14-character tail, button "1", device flag "1": 77 characters.
    EXPECT_EQ(extended->parameter, "012" + Blanked("", 30) + Blanked("Help cancelled", 30) + "Y" +
                                       tail + "1" + "1" + "W");
    EXPECT_EQ(WirelessSlotRead("KR6285", 1.18, 12).replyLength, 77);
    // Skips the three-digit slot and drops the trailing "W", leaving the reply as the station
    // would send it.
    const QString readBack = extended->parameter.mid(3, 77);
    const std::optional<WirelessMessageRecord> back =
        ParseWirelessSlot("KR6285", 1.18, 12, readBack);
    ASSERT_TRUE(back);
    // The cancel record reads back as call type 3, so a round trip does not return the type that
    // was written.
    EXPECT_EQ(back->CallType, 3);
    EXPECT_EQ(back->CancelMessage.Trimmed(), "Help cancelled");
    EXPECT_TRUE(back->SendCancel);
    EXPECT_EQ(back->Code, 1234567);

    // Firmware 1.17: 46 characters, nothing converted.
    const std::optional<SlotLine> basic = WirelessSlotLine("KR6285", 1.17, cancel);
    ASSERT_TRUE(basic);
    // Basic form: message 30, tail 14, button letter "C" for call type 1, device flag: 46
    // characters.
    EXPECT_EQ(basic->parameter, "012" + Blanked("Help cancelled", 30) + tail + "C" + "1" + "W");
    // The reply length follows model and firmware together: another model at 1.50 still uses the
    // 46-character form.
    EXPECT_EQ(WirelessSlotRead("KR6155", 1.50, 12).replyLength, 46);

    // Button characters read back; "N" is button 1, an unknown one too.
    struct Read {
        char c;
        int callType;
    };
    // Letters map C to 1, T to 2 and M to 7, a digit n to n + 2, and N or any unknown character to
    // 3.
    for (const Read r : {Read{'C', 1}, Read{'T', 2}, Read{'N', 3}, Read{'1', 3}, Read{'4', 6},
                         Read{'M', 7}, Read{'?', 3}}) {
        QString v = basic->parameter.mid(3, 46);
        // Index 44 is the button, right after the 30-character message and the 14-character tail.
        v[44] = QLatin1Char(r.c);
        EXPECT_EQ(ParseWirelessSlot("KR6255", 3.2, 1, v)->CallType, r.callType) << r.c;
    }
    // The device flag follows the device ID.
    cancel.DeviceID = 0;
    // The last character before "W" is the device flag, "0" when the device ID is 0.
    EXPECT_EQ(WirelessSlotLine("KR6255", 3.2, cancel)->parameter.right(2), "0W");
}

TEST(WirelessSlotCodec, EventStationRecordsAndDigits) {
    WirelessMessageRecord r = BlankWirelessRecord(3);
    r.Active = true;
    r.CallType = 2;  // Tamper
    r.Code = 7654321;
    r.DeviceID = 12;
    r.OffEvent = 34;
    r.RepeatTime = 20;
    r.ActivationDelay = 15;
    r.Supervised = true;
    r.ActivationPlan = 6;
    const std::optional<SlotLine> line = WirelessSlotLine("KR6235", 1.0, r);
    ASSERT_TRUE(line);
    // After the three-digit slot: active, call-type code, code, device, off event, repeat, delay,
    // supervised, plan; call type 2 goes as 9.
    EXPECT_EQ(line->command + line->parameter, "PWA003-1-9-7654321-012-034-20-15-1-6");
    EXPECT_EQ(line->ticks, 20);
    EXPECT_EQ(
        WirelessSlotRead("KR6235", 1.0, 3).command + WirelessSlotRead("KR6235", 1.0, 3).parameter,
        "?WA003");
    const std::optional<WirelessMessageRecord> back =
        ParseWirelessSlot("KR6235", 1.0, 3, "WA003:=1-9-7654321-012-034-20-15-1-6");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->CallType, 2);
    EXPECT_EQ(back->Code, 7654321);
    EXPECT_EQ(back->OffEvent, 34);
    EXPECT_TRUE(back->Supervised);
    r.CallType = 7;
    // Offset 6 follows "WA003-", which puts it on the call-type digit: type 7 goes as 6 and type 9
    // as 7.
    EXPECT_EQ(WirelessSlotLine("KR6235", 1.0, r)->parameter.mid(6, 1), "6");
    r.CallType = 9;
    EXPECT_EQ(WirelessSlotLine("KR6235", 1.0, r)->parameter.mid(6, 1), "7");
    // Reading 7 gives call type 3, not 9, so the mapping does not invert.
    EXPECT_EQ(ParseWirelessSlot("KR6235", 1.0, 3, "WA003:=1-7-7654321-012-034-20-15-1-6")->CallType,
              3);
    // A reply cut after the call type fails the parse.
    EXPECT_FALSE(ParseWirelessSlot("KR6235", 1.0, 3, "WA003:=1-7"));
}

TEST(MessageRows, WirelessAndFreeTextRows) {
    WirelessMessageRecord r = BlankWirelessRecord(4);
    r.Reserved21 = 1234;  // legacy code
    r.RepeatTime = 20;
    const QStringList letter = WirelessRowTexts(r, "KR6285");
    ASSERT_EQ(letter.size(), 11);
    // The code column shows the legacy value padded to seven digits.
    EXPECT_EQ(letter[2], "0001234");
    EXPECT_EQ(letter[3], "Button 1");
    EXPECT_EQ(letter[8], "20 Min.");
    const QStringList events = WirelessRowTexts(r, "KR6235");
    ASSERT_EQ(events.size(), 10);
    EXPECT_EQ(events[7], "15 Min.");
    EXPECT_EQ(events[8], "None");
    // The legacy code is shown, never sent.
    EXPECT_EQ(WirelessSlotLine("KR6285", 1.0, r)->parameter.mid(3 + 33, 7), "0000000");

    FreeTextMessageRecord f = BlankFreeTextRecord(2);
    // Free-text rows: two-digit number, a blank column, device, keyword, message, and the replace
    // flag as "Yes".
    EXPECT_EQ(FreeTextRowTexts(f, 2),
              (QStringList{"02", "", "000", Blanked("", 30), Blanked("", 30), "Yes"}));
}

// The page upload sends a record as stored and refuses a number wider than
// its field; the one-slot editors trim the texts and write the number whole.
TEST(SlotLineForms, StoredAndEditedFormsDifferOnlyInTextsAndWideNumbers) {
    MessageTextRecord text = BlankTextRecord(7);
    text.Message.Set(QStringLiteral("  Call reception"));
    // The stored form sends the text as kept, leading blanks included; the edited form trims them
    // before padding.
    EXPECT_EQ(TextSlotLine("C", text)->parameter, "07" + Blanked("  Call reception", 30) + "W");
    EXPECT_EQ(TextSlotLine("C", text, kEditedLineForm)->parameter,
              "07" + Blanked("Call reception", 30) + "W");

    FreeTextMessageRecord free = BlankFreeTextRecord(7);
    free.Keyword.Set(QStringLiteral("  FIRE"));
    free.Message.Set(QStringLiteral("  EVACUATE"));
    // Offset 2 skips the two-digit slot; the keyword is trimmed only in the edited form.
    EXPECT_EQ(FreeTextSlotLine(free)->parameter.mid(2, 30), Blanked("  FIRE", 30));
    EXPECT_EQ(FreeTextSlotLine(free, kEditedLineForm)->parameter.mid(2, 30), Blanked("FIRE", 30));
    // Offset 35 = 2 slot + 30 keyword + 3 device, which lands on the message field.
    for (const LineForm form : {LineForm{}, kEditedLineForm})  // the message is always trimmed
        EXPECT_EQ(FreeTextSlotLine(free, form)->parameter.mid(35, 30), Blanked("EVACUATE", 30));

    WirelessMessageRecord wide = BlankWirelessRecord(5);
    wide.ActivationDelay = 120;
    // A delay of 120 has three digits: the stored form refuses it, and the edited form writes it
    // whole as the eighth dash field.
    EXPECT_FALSE(WirelessEventSlotLine(wide, LineForm{}));
    const std::optional<SlotLine> edited = WirelessEventSlotLine(wide, kEditedLineForm);
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->parameter.split('-')[7], "120");
    wide.ActivationDelay = 0;
    wide.DeviceID = -5;
    // A negative device ID is refused in the stored form and written as "-05" in the edited form,
    // at offset 33 after the slot and message.
    EXPECT_FALSE(WirelessLetterSlotLine(wide, false, false, LineForm{}));
    EXPECT_EQ(WirelessLetterSlotLine(wide, false, false, kEditedLineForm)->parameter.mid(33, 3),
              "-05");
}
