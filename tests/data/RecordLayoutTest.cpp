// Every record layout against bytes built by hand at the documented offsets:
// the fixture must decode into the expected fields and encode back to the
// same bytes.

#include <gtest/gtest.h>

#include <cmath>

#include <functional>
#include <vector>

#include "data/ChannelTable.h"
#include "data/DataTest.h"
#include "data/DeviceEventFiles.h"
#include "data/GatewayFiles.h"
#include "data/MessageFiles.h"
#include "data/ScheduleFiles.h"
#include "data/ScheduledPages.h"
#include "data/Settings.h"

// The sum of the field widths of every layout is its record length.
static_assert(LayoutLength<DeviceRecord>() == 150);
static_assert(LayoutLength<EventRecord>() == 500);
static_assert(LayoutLength<AlarmMessageRecord>() == 150);
static_assert(LayoutLength<MessageTextRecord>() == 100);
static_assert(LayoutLength<FreeTextMessageRecord>() == 100);
static_assert(LayoutLength<WirelessMessageRecord>() == 150);
static_assert(LayoutLength<LegacyAlarmMessageRecord>() == 150);
static_assert(LayoutLength<LegacyWirelessMessageRecord>() == 100);
static_assert(LayoutLength<ScheduledPageRecord>() == 150);
static_assert(LayoutLength<WeeklyToneRecord>() == 100);
static_assert(LayoutLength<CalendarToneRecord>() == 100);
static_assert(LayoutLength<DailyTemplateEvent>() == 100);
static_assert(LayoutLength<WeeklyAssignment>() == 50);
static_assert(LayoutLength<CalendarAssignment>() == 50);
static_assert(LayoutLength<SubscriberRecord>() == 200);
static_assert(LayoutLength<SubscriberGroupRecord>() == 3000);
static_assert(LayoutLength<WirelessActivationRecord>() == 300);
static_assert(LayoutLength<ChannelRecord>() == 100);

namespace {

// One table entry. It holds the fixture bytes, the length they must have, and a check that decodes
// them, tests fields and encodes them back.
struct LayoutCase {
    const char* name;
    // The expected record length, compared against bytes.size() before the check runs.
    int length;
    QByteArray bytes;
    // Built by Case, so the decode and encode functions travel with the entry and the loop in the
    // test never needs to know the record type.
    std::function<void(const QByteArray&)> check;
};

// Builds an entry from any decode and encode pair. R is not deduced, because a lambda does not
// convert to std::function during deduction, so callers name it explicitly, as in
// Case<SettingsRecord>.
template <class R, class Decode, class Encode>
LayoutCase Case(const char* name, int length, const Fixture& fixture,
                std::function<void(const R&)> fields, Decode decode, Encode encode) {
    // fields, decode and encode are captured by value, so the stored check stays usable after Case
    // returns and its parameters are gone.
    return {name, length, fixture.Bytes(), [fields, decode, encode](const QByteArray& bytes) {
                const R record = decode(bytes);
                fields(record);
                // Round-trip comparison. Any byte that decode drops or encode rewrites fails here,
                // even if no field assertion covers it. That is why most fixtures also set a
                // marker in the record's last byte.
                EXPECT_EQ(encode(record), bytes) << "does not write back byte for byte";
            }};
}

// The shorthand for record types that use the shared codec. The length comes from
// kRecordLength<R>, and DecodeRecord<R> and EncodeRecord are used as the pair.
template <class R>
LayoutCase Case(const char* name, const Fixture& fixture, std::function<void(const R&)> fields) {
    // EncodeRecord is called through a lambda, while DecodeRecord is named with <R>. Either way,
    // the function handed on works on R alone.
    return Case<R>(name, kRecordLength<R>, fixture, fields, DecodeRecord<R>,
                   [](const R& record) { return EncodeRecord(record); });
}

// Pads text with spaces to the given width. QByteArray::leftJustified does not truncate by
// default, so a text longer than width comes back unchanged.
QByteArray T(const char* text, int width) { return QByteArray(text).leftJustified(width, ' '); }

// Builds the whole table fresh on each call. Fields are packed with no alignment gaps, so offsets
// in each fixture are the running sum of the widths before them.
std::vector<LayoutCase> Cases() {
    std::vector<LayoutCase> cases;

    // SettingsRecord is the only case with its own length constant and its own codec functions.
    // The size assertion in the test means kSettingsRecordLength must equal the fixture's 10250
    // for this case to run. Named fields reach byte 5811, and a lone marker sits in the last byte,
    // 10249.
    cases.push_back(Case<SettingsRecord>(
        "SettingsRecord", kSettingsRecordLength,
        Fixture(10250)
            .Text(0, "/srv/orbek", 250)
            .I16(250, 3)
            .Text(252, "9600,N,8,1", 20)
            .Text(272, "r272", 20)
            .Bool(292, true)
            .I16(294, -1)
            .Bool(296, false)
            .I16(298, -1)
            .Bool(300, false)
            .I16(302, -1)
            .I16(500, -1)
            .I16(502, 3)
            .I32(504, 123456)
            .I32(508, -20)
            .Text(550, "/d/Site.dev", 250)
            .Text(800, "/d/Site.alm", 250)
            .Text(1050, "/d/Site.pbx", 250)
            .Text(1300, "/d/Site.fsk", 250)
            .Text(1550, "/d/Site.ftx", 250)
            .Text(1800, "/d/Site.wir", 250)
            .Text(2050, "/d/Site.spg", 250)
            .Text(2300, "/d/Site.tgw", 250)
            .Text(2550, "/d/Site.tgc", 250)
            .Text(2800, "/d/Site.eve", 250)
            .Text(3050, "/d/Site.dte", 250)
            .Text(3300, "/d/Site.wta", 250)
            .Text(3550, "/d/Site.cta", 250)
            .Text(3800, "/d/Site.sub", 250)
            .Text(4050, "/d/Site.sgp", 250)
            .Text(4300, "/d/Site.swa", 250)
            .I16(5800, 12)
            .U8(5802, 4)
            .U8(5803, 5)
            .U8(5804, 6)
            .U8(5805, 7)
            .U8(5806, 8)
            .U8(5807, 2)
            .I32(5808, 3600)
            .U8(10249, 0x5A),
        [](const SettingsRecord& s) {
            // Text fields are compared after Trimmed because the fixture pads each one with spaces
            // to its width. The 20 bytes written at 272 have no field check here, but the
            // write-back still requires them to survive.
            EXPECT_EQ(s.DataFolder.Trimmed(), "/srv/orbek");
            EXPECT_EQ(s.ComPort, 3);
            EXPECT_EQ(s.ComSettings.Trimmed(), "9600,N,8,1");
            // The six flags sit two bytes apart from 292 to 302. Three are written with Bool and
            // three as I16(-1), the 16-bit pattern a true boolean is stored as according to the
            // boolean test below. The checks read the flags in that offset order.
            EXPECT_TRUE(s.SyncClockToPc);
            EXPECT_TRUE(s.AutoDetectOnStartup);
            EXPECT_FALSE(s.AutoHideOnStartup);
            EXPECT_TRUE(s.ForcePcAdjustedTime);
            EXPECT_FALSE(s.AutoShowDeviceWindow);
            EXPECT_TRUE(s.AutoReadConnectedDevice);
            // Reserved500 is written as a plain 16-bit -1 and read back as a number, not as a
            // flag.
            EXPECT_EQ(s.Reserved500, -1);
            EXPECT_EQ(s.ActiveWeeklySlot, 3);
            // The two four-byte fields at 504 and 508 take the values 123456 and -20. The negative
            // one shows the field is read as signed.
            EXPECT_EQ(s.MainFormLeft, 123456);
            EXPECT_EQ(s.MainFormTop, -20);
            // Sixteen path fields of 250 bytes each start at 550 and step by 250. The last one, at
            // 4300, ends at byte 4549.
            EXPECT_EQ(s.DeviceFile.Trimmed(), "/d/Site.dev");
            EXPECT_EQ(s.AlarmFile.Trimmed(), "/d/Site.alm");
            EXPECT_EQ(s.PabxFile.Trimmed(), "/d/Site.pbx");
            EXPECT_EQ(s.FastKeyFile.Trimmed(), "/d/Site.fsk");
            EXPECT_EQ(s.FreeTextFile.Trimmed(), "/d/Site.ftx");
            EXPECT_EQ(s.WirelessFile.Trimmed(), "/d/Site.wir");
            EXPECT_EQ(s.ScheduledPagingFile.Trimmed(), "/d/Site.spg");
            EXPECT_EQ(s.WeeklyToneFile.Trimmed(), "/d/Site.tgw");
            EXPECT_EQ(s.CalendarToneFile.Trimmed(), "/d/Site.tgc");
            EXPECT_EQ(s.EventFile.Trimmed(), "/d/Site.eve");
            EXPECT_EQ(s.DailyTemplateFile.Trimmed(), "/d/Site.dte");
            EXPECT_EQ(s.WeeklyAssignmentFile.Trimmed(), "/d/Site.wta");
            EXPECT_EQ(s.CalendarAssignmentFile.Trimmed(), "/d/Site.cta");
            EXPECT_EQ(s.SubscriberFile.Trimmed(), "/d/Site.sub");
            EXPECT_EQ(s.SubscriberGroupFile.Trimmed(), "/d/Site.sgp");
            EXPECT_EQ(s.WirelessActivationFile.Trimmed(), "/d/Site.swa");
            // ManualZone takes two bytes at 5800. Six single-byte settings follow at 5802 to 5807
            // with no padding, then the four-byte ManualDuration at 5808.
            EXPECT_EQ(s.ManualZone, 12);
            EXPECT_EQ(s.ManualType, 4);
            EXPECT_EQ(s.ManualLength, 5);
            EXPECT_EQ(s.ManualLevel, 6);
            EXPECT_EQ(s.ManualRepeat, 7);
            EXPECT_EQ(s.ManualPause, 8);
            EXPECT_EQ(s.ManualActionType, 2);
            EXPECT_EQ(s.ManualDuration, 3600);
            // Reserved5850 starts at byte 5850, so index 4399 is byte 5850 + 4399 = 10249. That is
            // the record's last byte, where the fixture wrote 0x5A, which proves the reserved tail
            // is decoded into the record.
            EXPECT_EQ(s.Reserved5850.bytes[4399], 0x5A);
        },
        DecodeSettingsRecord, EncodeSettingsRecord));

    // The layout is a two-byte ID, a 20-character description at 2, a four-byte Code at 22 and a
    // 20-character phone at 26. Four one-character codes follow at 46 to 49. The flag at 50 is two
    // bytes wide, so the group characters start at 52.
    cases.push_back(Case<DeviceRecord>("DeviceRecord",
                                       Fixture(150)
                                           .I16(0, 905)
                                           .Text(2, "Nurse station", 20)
                                           .I32(22, 1234567)
                                           .Text(26, "5551234", 20)
                                           .Text(46, "1", 1)
                                           .Text(47, "2", 1)
                                           .Text(48, "P", 1)
                                           .Text(49, "3", 1)
                                           .Bool(50, true)
                                           .Text(52, "!", 1)
                                           .Text(53, "\"", 1)
                                           .Text(54, "#", 1)
                                           .Text(55, "$", 1)
                                           .Text(56, "ABCD", 4)
                                           .Bool(60, true)
                                           .U8(149, 7),
                                       [](const DeviceRecord& r) {
                                           EXPECT_EQ(r.DeviceID, 905);
                                           EXPECT_EQ(r.Description.Trimmed(), "Nurse station");
                                           EXPECT_EQ(r.Code, 1234567);
                                           EXPECT_EQ(r.DialOutPhone.Trimmed(), "5551234");
                                           // One-character fields are compared through Raw(),
                                           // which is the exact stored byte, because there is no
                                           // padding to trim.
                                           EXPECT_EQ(r.TypeCode.Raw(), "1");
                                           EXPECT_EQ(r.BaudCode.Raw(), "2");
                                           EXPECT_EQ(r.FormatCode.Raw(), "P");
                                           EXPECT_EQ(r.ModeCode.Raw(), "3");
                                           EXPECT_TRUE(r.ReservedDevice);
                                           // Only Group1 at 52 and Group4 at 55 get field checks.
                                           // The characters at 53 and 54 are covered only by the
                                           // byte-for-byte write-back.
                                           EXPECT_EQ(r.Group1.Raw(), "!");
                                           EXPECT_EQ(r.Group4.Raw(), "$");
                                           EXPECT_EQ(r.SpecialCommand.Raw(), "ABCD");
                                           // InUse is the two-byte flag at 60. Byte 149 holds 7,
                                           // so the write-back proves the bytes after the last
                                           // named field are carried through the record.
                                           EXPECT_TRUE(r.InUse);
                                       }));

    // The layout is an ID at 0, a 30-character description at 2, Code at 32, EventType at 36 and a
    // one-character mode at 38. A 30-character settings text follows at 39, then a 250-character
    // message at 69 that ends at 318, which puts InUse at 319.
    cases.push_back(Case<EventRecord>("EventRecord",
                                      Fixture(500)
                                          .I16(0, 42)
                                          .Text(2, "Fire alarm", 30)
                                          .I32(32, 7654321)
                                          .I16(36, 13)
                                          .Text(38, "2", 1)
                                          .Text(39, "112000000000000000000000", 30)
                                          .Text(69, "Evacuate", 250)
                                          .Bool(319, true)
                                          .U8(499, 1),
                                      [](const EventRecord& r) {
                                          EXPECT_EQ(r.EventID, 42);
                                          EXPECT_EQ(r.Description.Trimmed(), "Fire alarm");
                                          EXPECT_EQ(r.Code, 7654321);
                                          EXPECT_EQ(r.EventType, 13);
                                          EXPECT_EQ(r.EventMode.Raw(), "2");
                                          // 24 characters are written into a 30-wide field,
                                          // leaving six spaces of padding that Trimmed removes
                                          // before the comparison.
                                          EXPECT_EQ(r.Settings.Trimmed(),
                                                    "112000000000000000000000");
                                          EXPECT_EQ(r.Message.Trimmed(), "Evacuate");
                                          EXPECT_TRUE(r.InUse);
                                      }));

    // Six 16-bit numbers sit at 0 to 10, a flag at 12 and two 30-character messages at 14 and 44.
    // After the flag at 74 and InputType at 76, the three-character Threshold at 78 pushes every
    // later field to an odd offset (81, 83, 85), which shows no alignment is applied.
    cases.push_back(Case<AlarmMessageRecord>("AlarmMessageRecord",
                                             Fixture(150)
                                                 .I16(0, 24)
                                                 .I16(2, 901)
                                                 .I16(4, 902)
                                                 .I16(6, 5)
                                                 .I16(8, 6)
                                                 .I16(10, 9)
                                                 .Bool(12, true)
                                                 .Text(14, "Door open", 30)
                                                 .Text(44, "Door closed", 30)
                                                 .Bool(74, true)
                                                 .I16(76, 3)
                                                 .Text(78, "-12", 3)
                                                 .I16(81, 2)
                                                 .I16(83, 77)
                                                 .Text(85, "Back door", 25)
                                                 .Text(110, "", 37)
                                                 .Text(147, "V01", 3),
                                             [](const AlarmMessageRecord& r) {
                                                 // The fixture values are all distinct, for example
                                                 // 5, 6 and 9 at offsets 6, 8 and 10. So each
                                                 // expected value ties its field to exactly one
                                                 // offset.
                                                 EXPECT_EQ(r.No, 24);
                                                 EXPECT_EQ(r.DeviceID, 901);
                                                 EXPECT_EQ(r.CancelDeviceID, 902);
                                                 EXPECT_EQ(r.ActivationDelay, 5);
                                                 EXPECT_EQ(r.RepeatTime, 6);
                                                 EXPECT_EQ(r.ActivationPlan, 9);
                                                 EXPECT_TRUE(r.Active);
                                                 EXPECT_EQ(r.Message.Trimmed(), "Door open");
                                                 EXPECT_EQ(r.CancelMessage.Trimmed(),
                                                           "Door closed");
                                                 EXPECT_TRUE(r.SendCancel);
                                                 EXPECT_EQ(r.InputType, 3);
                                                 // Threshold is stored as text, and Raw() returns the
                                                 // three stored characters including the sign, not a
                                                 // parsed number.
                                                 EXPECT_EQ(r.Threshold.Raw(), "-12");
                                                 EXPECT_EQ(r.Pulse, 2);
                                                 // Reserved83 is a named 16-bit field. Checking it
                                                 // shows the decoder reads offset 83 into it.
                                                 EXPECT_EQ(r.Reserved83, 77);
                                                 EXPECT_EQ(r.Description.Trimmed(), "Back door");
                                                 // Version fills the last three bytes, 147 to 149.
                                                 // The fixture writes 37 characters of padding at 110
                                                 // before it, and 147 + 3 = 150 reaches the record
                                                 // length.
                                                 EXPECT_EQ(r.Version.Raw(), "V01");
                                             }));

    // The message is 30 characters at 2 and the description 25 at 32, ending at 56. Byte 99 holds
    // 3, so the write-back covers everything after the description.
    cases.push_back(Case<MessageTextRecord>(
        "MessageTextRecord",
        Fixture(100).I16(0, 99).Text(2, "Call 123", 30).Text(32, "Reception", 25).U8(99, 3),
        [](const MessageTextRecord& r) {
            EXPECT_EQ(r.No, 99);
            EXPECT_EQ(r.Message.Trimmed(), "Call 123");
            EXPECT_EQ(r.Description.Trimmed(), "Reception");
        }));

    // The keyword takes 30 characters at 4 and the message 30 at 34. A two-byte flag at 64 comes
    // next, then a 25-character description at 66. Byte 99 is a marker for the write-back.
    cases.push_back(Case<FreeTextMessageRecord>("FreeTextMessageRecord",
                                                Fixture(100)
                                                    .I16(0, 49)
                                                    .I16(2, 321)
                                                    .Text(4, "FIRE", 30)
                                                    .Text(34, "Fire in wing B", 30)
                                                    .Bool(64, true)
                                                    .Text(66, "Fire text", 25)
                                                    .U8(99, 9),
                                                [](const FreeTextMessageRecord& r) {
                                                    EXPECT_EQ(r.No, 49);
                                                    EXPECT_EQ(r.DeviceID, 321);
                                                    EXPECT_EQ(r.Keyword.Trimmed(), "FIRE");
                                                    EXPECT_EQ(r.Message.Trimmed(),
                                                              "Fire in wing B");
                                                    // The flag at 64 was written with Bool(true) and is
                                                    // read back through its two bytes.
                                                    EXPECT_TRUE(r.ReplaceKeyword);
                                                    EXPECT_EQ(r.Description.Trimmed(), "Fire text");
                                                }));

    // CallType is a single byte at 6, which puts every 16-bit field after it at an odd offset (7,
    // 9, ..., 21). The two flags at 17 and 19 take two bytes each, and the text fields start at
    // 23.
    cases.push_back(Case<WirelessMessageRecord>("WirelessMessageRecord",
                                                Fixture(150)
                                                    .I16(0, 500)
                                                    .I32(2, 9999999)
                                                    .U8(6, 3)
                                                    .I16(7, 777)
                                                    .I16(9, 778)
                                                    .I16(11, 30)
                                                    .I16(13, 15)
                                                    .I16(15, 4)
                                                    .Bool(17, true)
                                                    .Bool(19, true)
                                                    .I16(21, 1)
                                                    .Text(23, "Help room 4", 30)
                                                    .Text(53, "Cleared", 30)
                                                    .Bool(83, true)
                                                    .Text(85, "Pull cord", 25)
                                                    .Text(110, "", 37)
                                                    .Text(147, "V01", 3),
                                                [](const WirelessMessageRecord& r) {
                                                    // Values such as 777 and 778 at 7 and 9 are
                                                    // distinct, so a decoder that swapped DeviceID and
                                                    // OffEvent would fail these checks.
                                                    EXPECT_EQ(r.No, 500);
                                                    EXPECT_EQ(r.Code, 9999999);
                                                    EXPECT_EQ(r.CallType, 3);
                                                    EXPECT_EQ(r.DeviceID, 777);
                                                    EXPECT_EQ(r.OffEvent, 778);
                                                    EXPECT_EQ(r.RepeatTime, 30);
                                                    EXPECT_EQ(r.ActivationDelay, 15);
                                                    EXPECT_EQ(r.ActivationPlan, 4);
                                                    EXPECT_TRUE(r.Supervised);
                                                    EXPECT_TRUE(r.Active);
                                                    // The 16-bit value at 21 lands in Reserved21 and is
                                                    // checked like any named field.
                                                    EXPECT_EQ(r.Reserved21, 1);
                                                    EXPECT_EQ(r.Message.Trimmed(), "Help room 4");
                                                    EXPECT_EQ(r.CancelMessage.Trimmed(), "Cleared");
                                                    EXPECT_TRUE(r.SendCancel);
                                                    EXPECT_EQ(r.Description.Trimmed(), "Pull cord");
                                                    // As in the alarm record, 37 bytes of padding at 110
                                                    // put the three-character Version at 147 to 149.
                                                    EXPECT_EQ(r.Version.Raw(), "V01");
                                                }));

    // This holds many of AlarmMessageRecord's fields in another order. The two messages come right
    // after DeviceID, at 4 and 34, and CancelDeviceID moves to 72. The three-character Threshold
    // at 76 again shifts Pulse, Reserved81 and Active to the odd offsets 79, 81 and 83.
    cases.push_back(Case<LegacyAlarmMessageRecord>("LegacyAlarmMessageRecord",
                                                   Fixture(150)
                                                       .I16(0, 7)
                                                       .I16(2, 101)
                                                       .Text(4, "Alarm", 30)
                                                       .Text(34, "Reset", 30)
                                                       .Bool(64, true)
                                                       .I16(66, 11)
                                                       .I16(68, 12)
                                                       .I16(70, 3)
                                                       .I16(72, 102)
                                                       .I16(74, 2)
                                                       .Text(76, "+05", 3)
                                                       .I16(79, 1)
                                                       .I16(81, 66)
                                                       .Bool(83, true)
                                                       .U8(149, 1),
                                                   [](const LegacyAlarmMessageRecord& r) {
                                                       // Each fixture value from 66 to 81 is distinct, so
                                                       // every check below pins its field to a single
                                                       // offset.
                                                       EXPECT_EQ(r.No, 7);
                                                       EXPECT_EQ(r.DeviceID, 101);
                                                       EXPECT_EQ(r.Message.Trimmed(), "Alarm");
                                                       EXPECT_EQ(r.CancelMessage.Trimmed(),
                                                                 "Reset");
                                                       EXPECT_TRUE(r.SendCancel);
                                                       EXPECT_EQ(r.ActivationDelay, 11);
                                                       EXPECT_EQ(r.RepeatTime, 12);
                                                       EXPECT_EQ(r.ActivationPlan, 3);
                                                       EXPECT_EQ(r.CancelDeviceID, 102);
                                                       EXPECT_EQ(r.InputType, 2);
                                                       EXPECT_EQ(r.Threshold.Raw(), "+05");
                                                       EXPECT_EQ(r.Pulse, 1);
                                                       // Reserved81 holds 66, which was written at 81.
                                                       EXPECT_EQ(r.Reserved81, 66);
                                                       EXPECT_TRUE(r.Active);
                                                   }));

    // This 100-byte layout has LegacyFlag at 4, a four-byte Code at 6 and a 30-character message
    // at 10. The one-byte CallType at 40 leaves RepeatTime and ActivationPlan at 41 and 43. The
    // Supervised flag sits at 45, the cancel message runs from 47 to 76, and SendCancel is at 77.
    cases.push_back(Case<LegacyWirelessMessageRecord>("LegacyWirelessMessageRecord",
                                                      Fixture(100)
                                                          .I16(0, 8)
                                                          .I16(2, 202)
                                                          .I16(4, 1)
                                                          .I32(6, 4242424)
                                                          .Text(10, "Bed 8", 30)
                                                          .U8(40, 2)
                                                          .I16(41, 60)
                                                          .I16(43, 5)
                                                          .Bool(45, true)
                                                          .Text(47, "Bed 8 ok", 30)
                                                          .Bool(77, true)
                                                          .U8(99, 1),
                                                      [](const LegacyWirelessMessageRecord& r) {
                                                          EXPECT_EQ(r.No, 8);
                                                          EXPECT_EQ(r.DeviceID, 202);
                                                          // The 16-bit value 1 at offset 4 is read as a number
                                                          // into LegacyFlag.
                                                          EXPECT_EQ(r.LegacyFlag, 1);
                                                          EXPECT_EQ(r.Code, 4242424);
                                                          EXPECT_EQ(r.Message.Trimmed(), "Bed 8");
                                                          EXPECT_EQ(r.CallType, 2);
                                                          EXPECT_EQ(r.RepeatTime, 60);
                                                          EXPECT_EQ(r.ActivationPlan, 5);
                                                          EXPECT_TRUE(r.Supervised);
                                                          EXPECT_EQ(r.CancelMessage.Trimmed(),
                                                                    "Bed 8 ok");
                                                          EXPECT_TRUE(r.SendCancel);
                                                      }));

    // Date writes an eight-byte day count at 59, so the single-byte settings start at 67. Six of
    // them run from 67 to 72, followed by the four-byte Duration at 73, the Active flag at 77 and
    // Triggered at 79. Byte 149 is a marker.
    cases.push_back(Case<ScheduledPageRecord>("ScheduledPageRecord",
                                              Fixture(150)
                                                  .I16(0, 100)
                                                  .I16(2, 12)
                                                  .Text(4, "Lunch", 25)
                                                  .Text(29, "Lunch is served", 30)
                                                  .Date(59, 0.5)
                                                  .U8(67, 2)
                                                  .U8(68, 3)
                                                  .U8(69, 4)
                                                  .U8(70, 5)
                                                  .U8(71, 6)
                                                  .U8(72, 3)
                                                  .I32(73, 90)
                                                  .Bool(77, true)
                                                  .I16(79, 1)
                                                  .U8(149, 4),
                                              [](const ScheduledPageRecord& r) {
                                                  EXPECT_EQ(r.EventNo, 100);
                                                  EXPECT_EQ(r.Zone, 12);
                                                  EXPECT_EQ(r.Description.Trimmed(), "Lunch");
                                                  EXPECT_EQ(r.Message.Trimmed(), "Lunch is served");
                                                  // 0.5 is half a day. By the date test below, 0.75 is
                                                  // 18:00, so 0.5 is 12:00. The exact comparison holds
                                                  // because 0.5 is exact in binary floating point.
                                                  EXPECT_EQ(r.Time, 0.5);
                                                  EXPECT_EQ(r.Type, 2);
                                                  EXPECT_EQ(r.Length, 3);
                                                  EXPECT_EQ(r.Level, 4);
                                                  EXPECT_EQ(r.Repeat, 5);
                                                  EXPECT_EQ(r.Pause, 6);
                                                  EXPECT_EQ(r.ActionType, 3);
                                                  EXPECT_EQ(r.Duration, 90);
                                                  EXPECT_TRUE(r.Active);
                                                  EXPECT_EQ(r.Triggered, 1);
                                              }));

    // This is the same block as ScheduledPageRecord without the message. The description is at 4,
    // Time at 29 to 36, six single bytes at 37 to 42, Duration at 43 and Active at 47. The boolean
    // test below encodes this record and reads offset 47.
    cases.push_back(Case<WeeklyToneRecord>("WeeklyToneRecord",
                                           Fixture(100)
                                               .I16(0, 48)
                                               .I16(2, 7)
                                               .Text(4, "Last bell", 25)
                                               .Date(29, 0.75)
                                               .U8(37, 1)
                                               .U8(38, 2)
                                               .U8(39, 3)
                                               .U8(40, 4)
                                               .U8(41, 5)
                                               .U8(42, 2)
                                               .I32(43, 120)
                                               .Bool(47, true)
                                               .U8(99, 8),
                                           [](const WeeklyToneRecord& r) {
                                               EXPECT_EQ(r.EventNo, 48);
                                               EXPECT_EQ(r.Zone, 7);
                                               EXPECT_EQ(r.Description.Trimmed(), "Last bell");
                                               EXPECT_EQ(r.Time, 0.75);
                                               // The bytes at 38 to 40 get no field check here.
                                               // Only the write-back covers them.
                                               EXPECT_EQ(r.Type, 1);
                                               EXPECT_EQ(r.Pause, 5);
                                               EXPECT_EQ(r.ActionType, 2);
                                               EXPECT_EQ(r.Duration, 120);
                                               EXPECT_TRUE(r.Active);
                                           }));

    // An eight-byte Day comes first, then the WeeklyToneRecord layout shifted by 8. EventNo is at
    // 8, Time at 37, the single bytes at 45 to 50, Duration at 51 and Active at 55.
    cases.push_back(Case<CalendarToneRecord>("CalendarToneRecord",
                                             Fixture(100)
                                                 .Date(0, 45000.0)
                                                 .I16(8, 100)
                                                 .I16(10, 3)
                                                 .Text(12, "Exam", 25)
                                                 .Date(37, 0.25)
                                                 .U8(45, 9)
                                                 .U8(46, 8)
                                                 .U8(47, 7)
                                                 .U8(48, 6)
                                                 .U8(49, 5)
                                                 .U8(50, 1)
                                                 .I32(51, 45)
                                                 .Bool(55, true)
                                                 .U8(99, 2),
                                             [](const CalendarToneRecord& r) {
                                                 // 45000.0 is a whole day count. The date test maps
                                                 // 45000.5 to noon, so this is midnight at the start
                                                 // of that same day.
                                                 EXPECT_EQ(r.Day, 45000.0);
                                                 EXPECT_EQ(r.EventNo, 100);
                                                 EXPECT_EQ(r.Zone, 3);
                                                 EXPECT_EQ(r.Description.Trimmed(), "Exam");
                                                 EXPECT_EQ(r.Time, 0.25);
                                                 EXPECT_EQ(r.Type, 9);
                                                 EXPECT_EQ(r.Pause, 5);
                                                 EXPECT_EQ(r.ActionType, 1);
                                                 EXPECT_EQ(r.Duration, 45);
                                                 EXPECT_TRUE(r.Active);
                                             }));

    // The layout is a 25-character template description at 2, a 16-bit SystemEventID at 27 and a
    // 25-character event description at 29. Time follows as eight bytes at 54 to 61, then a flag
    // at 62 and a four-byte colour at 64.
    cases.push_back(
        Case<DailyTemplateEvent>("DailyTemplateEvent",
                                 Fixture(100)
                                     .I16(0, 99)
                                     .Text(2, "Weekday", 25)
                                     .I16(27, 321)
                                     .Text(29, "Morning bell", 25)
                                     .Date(54, 0.3125)
                                     .Bool(62, true)
                                     .I32(64, 0x00FF8040)
                                     .U8(99, 5),
                                 [](const DailyTemplateEvent& r) {
                                     EXPECT_EQ(r.EventNo, 99);
                                     EXPECT_EQ(r.TemplateDescription.Trimmed(), "Weekday");
                                     EXPECT_EQ(r.SystemEventID, 321);
                                     EXPECT_EQ(r.EventDescription.Trimmed(), "Morning bell");
                                     // 0.3125 of a day is 7.5 hours, which is 07:30. The value is
                                     // exact in binary, so equality holds.
                                     EXPECT_EQ(r.Time, 0.3125);
                                     EXPECT_TRUE(r.Active);
                                     // The colour has a zero high byte and three distinct low
                                     // bytes, so any reordering of its four bytes between Fixture
                                     // and decoder would change the value read.
                                     EXPECT_EQ(r.TemplateColor, 0x00FF8040);
                                 }));

    // Three 16-bit numbers sit at 0, 2 and 4. Byte 49, the last byte, holds a marker.
    cases.push_back(Case<WeeklyAssignment>("WeeklyAssignment",
                                           Fixture(50).I16(0, 7).I16(2, 7).I16(4, 99).U8(49, 1),
                                           [](const WeeklyAssignment& r) {
                                               EXPECT_EQ(r.RecordNo, 7);
                                               EXPECT_EQ(r.WeekdayNo, 7);
                                               EXPECT_EQ(r.TemplateNo, 99);
                                           }));

    // The eight-byte Date at 2 puts TemplateNo at 10. Two days past day zero of the count is the
    // day that ToRecordDate maps to kNoDate in the date test, so the decoded Date must equal
    // kNoDate.
    cases.push_back(Case<CalendarAssignment>(
        "CalendarAssignment", Fixture(50).I16(0, 372).Date(2, 2.0).I16(10, 98).U8(49, 1),
        [](const CalendarAssignment& r) {
            EXPECT_EQ(r.DayNo, 372);
            EXPECT_EQ(r.Date, kNoDate);
            EXPECT_EQ(r.TemplateNo, 98);
        }));

    // Type is one character at 27 and ContactDetails is ten characters at 28 to 37. InUse is the
    // flag at 78, and byte 199 is a marker.
    cases.push_back(Case<SubscriberRecord>("SubscriberRecord",
                                           Fixture(200)
                                               .I16(0, 200)
                                               .Text(2, "Dr Smith", 25)
                                               .Text(27, "P", 1)
                                               .Text(28, "0123456789", 10)
                                               .Bool(78, true)
                                               .U8(199, 6),
                                           [](const SubscriberRecord& r) {
                                               EXPECT_EQ(r.SubscriberNo, 200);
                                               EXPECT_EQ(r.Description.Trimmed(), "Dr Smith");
                                               EXPECT_EQ(r.Type.Raw(), "P");
                                               // The ten digits fill the whole width, so Raw()
                                               // matches with no padding.
                                               EXPECT_EQ(r.ContactDetails.Raw(), "0123456789");
                                               EXPECT_TRUE(r.InUse);
                                           }));

    // The 16-bit members start at 27, with member i at 27 + 2 * i.
    cases.push_back(
        Case<SubscriberGroupRecord>("SubscriberGroupRecord",
                                    Fixture(3000)
                                        .I16(0, 12)
                                        .Text(2, "Night shift", 25)
                                        .I16(27, 1)
                                        .I16(29, 2)
                                        .I16(2023, 999)
                                        .U8(2025, 0xAB)
                                        .U8(2999, 1),
                                    [](const SubscriberGroupRecord& r) {
                                        EXPECT_EQ(r.GroupNo, 12);
                                        EXPECT_EQ(r.Description.Trimmed(), "Night shift");
                                        EXPECT_EQ(r.Members[0], 1);
                                        EXPECT_EQ(r.Members[1], 2);
                                        // Members[998] lies at 27 + 2 * 998 = 2023, where the
                                        // fixture wrote 999. The next byte, 2025, is where
                                        // Reserved2025 begins, so 998 is the last index.
                                        EXPECT_EQ(r.Members[998], 999);
                                        // The byte is read through uint8_t because a plain char
                                        // may be signed, and then 0xAB would compare as a negative
                                        // number.
                                        EXPECT_EQ(uint8_t(r.Reserved2025.bytes[0]), 0xAB);
                                    }));

    // CallType and RecipientType are single bytes at 6 and 7, so the 16-bit fields from 8 sit at
    // even offsets. The 0 written at 10 lies between RecipientNo and ActivationDelay and is
    // covered only by the write-back. The message takes 100 characters at 45 to 144.
    cases.push_back(
        Case<WirelessActivationRecord>("WirelessActivationRecord",
                                       Fixture(300)
                                           .I16(0, 999)
                                           .I32(2, 1234567)
                                           .U8(6, 4)
                                           .U8(7, 2)
                                           .I16(8, 55)
                                           .I16(10, 0)
                                           .I16(12, 10)
                                           .I16(14, 9)
                                           .Bool(16, true)
                                           .Bool(18, true)
                                           .Text(20, "Panic button", 25)
                                           .Text(45, "Panic in office", 100)
                                           .U8(299, 1),
                                       [](const WirelessActivationRecord& r) {
                                           // ButtonNo 999 at 0 and RecipientNo 55 at 8 are
                                           // distinct, so the two cannot be confused.
                                           EXPECT_EQ(r.ButtonNo, 999);
                                           EXPECT_EQ(r.Code, 1234567);
                                           EXPECT_EQ(r.CallType, 4);
                                           EXPECT_EQ(r.RecipientType, 2);
                                           EXPECT_EQ(r.RecipientNo, 55);
                                           EXPECT_EQ(r.ActivationDelay, 10);
                                           EXPECT_EQ(r.ActivationPlan, 9);
                                           EXPECT_TRUE(r.Supervised);
                                           EXPECT_TRUE(r.Active);
                                           EXPECT_EQ(r.Description.Trimmed(), "Panic button");
                                           EXPECT_EQ(r.Message.Trimmed(), "Panic in office");
                                       }));

    // Only the 10-character frequency at 0 is written. No end marker is set, so the rest of the
    // 100 bytes is whatever Fixture starts with.
    cases.push_back(Case<ChannelRecord>("ChannelRecord", Fixture(100).Text(0, "469.5000", 10),
                                        [](const ChannelRecord& r) {
                                            // Raw() equals T("469.5000", 10), which is eight
                                            // characters plus two spaces. This shows Fixture::Text
                                            // pads with spaces, while Trimmed removes the padding.
                                            EXPECT_EQ(r.Frequency.Raw(), T("469.5000", 10));
                                            EXPECT_EQ(r.Frequency.Trimmed(), "469.5000");
                                        }));
    // The cases are returned by value, and each check owns its captured codec functions.
    return cases;
}

}  // namespace

// Each case runs inside this one test, and SCOPED_TRACE adds the case name to any failure message.
// An ASSERT failure returns from the whole test body, so a fixture whose size is wrong stops every
// later case too, not just its own.
TEST(RecordLayout, EveryRecordReadsItsHandBuiltBytesAndWritesThemBack) {
    for (const LayoutCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // The hand-built fixture must be exactly the record length. This is checked before
        // decoding, so a wrong offset that grows the fixture shows up as a size error and not as a
        // confusing field mismatch.
        ASSERT_EQ(c.bytes.size(), c.length);
        // Decodes the bytes, checks the listed fields, then re-encodes and compares every byte,
        // including bytes that no field check looks at.
        c.check(c.bytes);
    }
}

// RecordText<5> stores exactly five bytes: Set pads or cuts to that width, Text returns all of it,
// and Trimmed strips the spaces.
TEST(RecordCodec, TextFieldsArePaddedCutAndTrimmedAsStored) {
    RecordText<5> t;
    EXPECT_EQ(t.Raw(), QByteArray(5, '\0')) << "a never-assigned field is zero bytes";
    // Text() of an all-zero field is the empty string, and IsBlank agrees, while Raw() still
    // returns the five zero bytes.
    EXPECT_EQ(t.Text(), "");
    EXPECT_TRUE(t.IsBlank());
    // "ab" gets three trailing spaces to reach the width of 5.
    t.Set(QStringLiteral("ab"));
    EXPECT_EQ(t.Raw(), "ab   ");
    t.Set(QStringLiteral("abcdefg"));
    EXPECT_EQ(t.Raw(), "abcde") << "a longer value is cut";
    // A leading space is kept by Set. Text() returns the full width, " x" plus three padding
    // spaces, and only Trimmed strips both ends.
    t.Set(QStringLiteral(" x "));
    EXPECT_EQ(t.Trimmed(), "x");
    EXPECT_EQ(t.Text(), " x   ");
    t.Set(QString(QChar(0x20AC)));  // euro sign is 0x80 in Windows-1252
    // The stored byte is compared through uint8_t for the same char signedness reason as above.
    EXPECT_EQ(uint8_t(t.bytes[0]), 0x80);
    // Trimmed decodes the stored byte back into the same Unicode character it was set from.
    EXPECT_EQ(t.Trimmed(), QString(QChar(0x20AC)));
}

// RecordBool stores true as raw -1. On reading, any non-zero raw value counts as true.
TEST(RecordCodec, BooleansWriteMinusOneAndReadAnyNonZeroAsTrue) {
    RecordBool b = true;
    EXPECT_EQ(b.raw, -1);
    RecordBool odd;
    // A raw 1 is not what encoding produces, but it still reads as true.
    odd.raw = 1;
    EXPECT_TRUE(odd);
    EXPECT_FALSE(RecordBool(false));

    // A default WeeklyToneRecord with only Active set, encoded through the shared codec.
    WeeklyToneRecord r;
    r.Active = true;
    const QByteArray bytes = EncodeRecord(r);
    // Active sits at offset 47 in this layout. Its two bytes are both 0xFF, the 16-bit form of -1,
    // which is the same in either byte order.
    EXPECT_EQ(uint8_t(bytes[47]), 0xFF);
    EXPECT_EQ(uint8_t(bytes[48]), 0xFF);
}

// Dates are stored as a day count whose fraction is the time of day.
TEST(RecordCodec, DatesAreDaysSinceTheLastDayOf1899) {
    // The date given here is two days after day zero of the count. ToRecordDate must return
    // kNoDate for it rather than a plain number.
    EXPECT_EQ(ToRecordDate(QDateTime(QDate(1900, 1, 1), QTime(0, 0))), kNoDate);
    // On day zero itself, 18:00 is 18 / 24 = 0.75 with no whole days added.
    EXPECT_EQ(ToRecordDate(QDateTime(QDate(1899, 12, 30), QTime(18, 0))), 0.75);
    // The .5 fraction becomes noon on the day that 45000 whole days lead to.
    EXPECT_EQ(FromRecordDate(45000.5), QDateTime(QDate(2023, 3, 15), QTime(12, 0)));
    // The round trip at the last second of a day must return that same second, not drift to a
    // neighbouring one.
    EXPECT_EQ(TimeFromRecordDate(TimeToRecordDate(QTime(23, 59, 59))), QTime(23, 59, 59));
}

// Dates from a damaged file: values no date can have read as no date.
TEST(RecordCodec, ImpossibleDatesReadAsNoDate) {
    // Non-finite values, huge values and values just beyond each accepted end must all decode to
    // an invalid date and to midnight.
    for (const double days :
         {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, -1e300, 2958466.0, -657435.0, 9.3e18}) {
        EXPECT_FALSE(FromRecordDate(days).isValid()) << days;
        // For a rejected day count, the time part falls back to midnight rather than some
        // arbitrary time.
        EXPECT_EQ(TimeFromRecordDate(days), QTime(0, 0)) << days;
    }
    // The largest value this test accepts still decodes to noon on its day, so the upper limit is
    // not cut short.
    EXPECT_EQ(FromRecordDate(2958465.5), QDateTime(QDate(9999, 12, 31), QTime(12, 0)));
    // The smallest accepted whole day count decodes to midnight, so the lower limit is inclusive.
    EXPECT_EQ(FromRecordDate(-657434.0), QDateTime(QDate(100, 1, 1), QTime(0, 0)));
}

// Decoding from too few bytes does not fail. Fields past the end come out as zero.
TEST(RecordCodec, ShortBytesReadAsZeroAtTheEnd) {
    // Only the first 10 of 150 bytes are passed. The two-byte DeviceID at 0 is inside them, but
    // Code at 22 and InUse at 60 are past the end.
    const DeviceRecord r = DecodeRecord<DeviceRecord>(Fixture(150).I16(0, 5).Bytes().left(10));
    EXPECT_EQ(r.DeviceID, 5);
    // A four-byte field lying entirely beyond the input reads as 0, and a flag reads as false.
    EXPECT_EQ(r.Code, 0);
    EXPECT_FALSE(r.InUse);
}
