/*
 * Tests for the base station's record-line code: the pager code converters, the combo loaders, the
 * builders and parsers for device and event lines, and lookups in the station tables. Lines are
 * built from records, then parsed back from replies shaped like the station's. The expected texts
 * pin down each field's width, padding and code translation. Some calls take no model and read the
 * global gSelectedModel, which these tests set and leave set.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <functional>

#include "basestation/system/PagerCombos.h"
#include "basestation/system/StationRecordLines.h"
#include "data/StationTables.h"
#include "platform/Cp1252.h"
#include "serial/AcceptedDevices.h"

namespace {

// Each byte becomes one character through code page 1252, so a reply built from bytes keeps its
// length. For example 0x83 becomes U+0192.
QString Bytes(const QByteArray& raw) { return platform::FromCp1252(raw); }

// The call is deferred so one table can mix calls to different converters and share one check
// loop. The name labels a failing row.
struct ConverterCase {
    const char* name;
    std::function<QString()> run;
    QString expected;
};

}  // namespace

TEST(PagerCodes, ConvertersBothWaysForEveryModelKind) {
    // The same code means different things per model: "W" gives "Widearea" on the letter model but
    // "Numeric" on the digit model, and "5" gives "LED Display" only on the alarm model.
    const QString digit = "KR6285", alarm = "KR8285", letter = "KR6235";
    const std::vector<ConverterCase> cases = {
        {"type 5 digit", [&] { return PagerTypeText("5", true, digit); }, "Widearea"},
        {"type 5 alarm", [&] { return PagerTypeText("5", true, alarm); }, "LED Display"},
        {"type W letter", [&] { return PagerTypeText("W", true, letter); }, "Widearea"},
        {"type W on digit model", [&] { return PagerTypeText("W", true, digit); }, "Numeric"},
        {"type 0 on letter model", [&] { return PagerTypeText("0", true, letter); }, "Numeric"},
        {"type X", [&] { return PagerTypeText("X", true, digit); }, "Numeric"},
        {"type 9 digit", [&] { return PagerTypeText("9", true, digit); }, "Intercom Station"},
        {"LED to code digit", [&] { return PagerTypeText("LED Display", false, digit); }, "8"},
        {"LED to code alarm", [&] { return PagerTypeText("LED Display", false, alarm); }, "8"},
        {"Widearea alarm", [&] { return PagerTypeText("Widearea", false, alarm); }, "5"},
        {"Voice letter", [&] { return PagerTypeText("Voice", false, letter); }, "V"},
        {"PhoneWA letter", [&] { return PagerTypeText("PhoneWA", false, letter); }, "N"},
        {"Pager digit", [&] { return PagerTypeText("Pager", false, digit); }, "1"},
        {"Pager letter", [&] { return PagerTypeText("Pager", false, letter); }, "N"},
        {"mode 1 to number", [&] { return PagerModeText("1", true); }, "0"},
        {"mode 48 to number", [&] { return PagerModeText("48", true); }, "3"},
        {"mode 2 to bits", [&] { return PagerModeText("2", false); }, "32"},
        {"mode x to bits", [&] { return PagerModeText("x", false); }, "0"},
        {"format G", [&] { return PagerFormatText("G", true); }, "GOLAY"},
        {"format 5", [&] { return PagerFormatText("5", true); }, "5-6 Tone"},
        {"format Q", [&] { return PagerFormatText("Q", true); }, "POCSAG"},
        {"format 2 Tone", [&] { return PagerFormatText("2 Tone", false); }, "2"},
        {"format other", [&] { return PagerFormatText("FLEX", false); }, "P"},
        {"send W", [&] { return PagerTypeDeviceCode("W", digit); }, "5"},
        {"send W alarm", [&] { return PagerTypeDeviceCode("W", alarm); }, "0"},
        {"send 8 alarm", [&] { return PagerTypeDeviceCode("8", alarm); }, "5"},
        {"send 7 alarm", [&] { return PagerTypeDeviceCode("7", alarm); }, "0"},
        {"send 9 alarm", [&] { return PagerTypeDeviceCode("9", alarm); }, "0"},
        {"send R", [&] { return PagerTypeDeviceCode("R", letter); }, "6"},
        {"send other", [&] { return PagerTypeDeviceCode("Z", digit); }, "Z"},
    };
    // The case name is streamed into the failure message, so a wrong row can be found among the
    // thirty.
    for (const ConverterCase& c : cases) EXPECT_EQ(c.run(), c.expected) << c.name;

    // PagerTypeIcon maps a code and a model to an icon id. "5" gives 5 on the digit model but 11
    // on the alarm model, and both an empty code and an unlisted "Q" give 1.
    struct IconCase {
        QString code, model;
        int id;
    };
    for (const IconCase& c : std::vector<IconCase>{{"W", digit, 5},
                                                   {"5", digit, 5},
                                                   {"5", alarm, 11},
                                                   {"W", alarm, 11},
                                                   {"0", letter, 2},
                                                   {"A", digit, 2},
                                                   {"9", letter, 12},
                                                   {"", digit, 1},
                                                   {"Q", digit, 1}})
        EXPECT_EQ(PagerTypeIcon(c.code, c.model), c.id)
            << c.code.toStdString() << " " << c.model.toStdString();

    // The overloads without a model read the selected model.
    gSelectedModel = alarm;
    // With gSelectedModel set to the alarm model, this gives the same answer as the explicit alarm
    // case above.
    EXPECT_EQ(PagerTypeText("5", true), "LED Display");
    gSelectedModel = letter;
    EXPECT_EQ(PagerTypeText("Pager", false), "N");
}

TEST(PagerCodes, CombosListTheirTextsWithOptionalAll) {
    QComboBox combo;
    // Index 2 selects "AlphaNumeric", and the items carry no item data.
    LoadPagerTypeCombo(&combo, 2);
    ASSERT_EQ(combo.count(), 10);
    EXPECT_EQ(combo.currentText(), "AlphaNumeric");
    EXPECT_EQ(combo.itemText(9), "Intercom Station");
    EXPECT_FALSE(combo.itemData(0).isValid());
    // With the third argument true, "All" is put first, so the same index 2 now selects "Numeric".
    LoadPagerTypeCombo(&combo, 2, true);
    EXPECT_EQ(combo.itemText(0), "All");
    EXPECT_EQ(combo.currentText(), "Numeric");
    LoadPagerFormatCombo(&combo, 5);
    // The combo is reused, so each loader replaces the earlier items. Index 5 is past the two
    // format entries, which leaves nothing selected (-1).
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.currentIndex(), -1);
    LoadPagerBaudCombo(&combo, 0, true);
    EXPECT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.itemText(3), "2400");
    LoadPagerModeCombo(&combo, 3);
    EXPECT_EQ(combo.currentText(), "3");
}

namespace {
// Built so that fields overflow their widths: the 24-character description and the 19-digit phone
// are both cut to 16 in the upload. Group numbers are stored as value + 32: group 1 is '!' (33)
// and group 99 is byte 131 (0x83). The two blank groups stay spaces.
DeviceRecord SampleDevice() {
    DeviceRecord d{};
    d.DeviceID = 5;
    d.Code = 1234567;
    d.Description.Set("Front Desk Nurse Station");
    d.DialOutPhone.Set("5551234567890123456");
    d.TypeCode.Set("8");
    d.FormatCode.Set("P");
    d.BaudCode.Set("1");
    d.ModeCode.Set("2");
    d.Group1.SetBytes(QByteArray(1, char(1 + 32)));
    d.Group2.SetBytes(QByteArray(1, char(99 + 32)));
    d.Group3.Set(" ");
    d.Group4.Set(" ");
    d.SpecialCommand.SetRaw("AB");  // two NUL characters follow
    d.InUse = true;
    return d;
}
}  // namespace

TEST(DeviceLine, UploadTextIsTheFieldsCutToTheirWidths) {
    // The widths add up as 3 + 7 + 16 + 16 + 4 one-character codes + 4 groups + 4 command = 54.
    // The special command's two NULs go out as spaces.
    const QByteArray expected = QByteArray("005") + "1234567" + "Front Desk Nurse" +
                                "5551234567890123" + "8" + "P" + "1" + "2" + "!" + '\x83' + "  " +
                                "AB  ";
    ASSERT_EQ(expected.size(), 54);
    EXPECT_EQ(BuildDeviceUploadBytes(SampleDevice(), "KR6285"), expected);
    // As text the group-99 byte is the code page's character, not a C1 control.
    EXPECT_EQ(BuildDeviceUpload(SampleDevice(), "KR6285").at(47), QChar(0x0192));
    EXPECT_EQ(BuildDeviceUpload(SampleDevice(), "KR6285").size(), 54);
    // The alarm input module numbers type 8 as 5.
    EXPECT_EQ(BuildDeviceUploadBytes(SampleDevice(), "KR8285").at(42), '5');
    // The letter model gets an empty device upload. The overload without a model does the same
    // once gSelectedModel holds that model.
    EXPECT_TRUE(BuildDeviceUpload(SampleDevice(), "KR6235").isEmpty());
    gSelectedModel = "KR6235";
    EXPECT_TRUE(BuildDeviceUpload(SampleDevice()).isEmpty());

    DeviceRecord big = SampleDevice();
    big.DeviceID = 999;
    big.Code = 9999999;
    // The largest id and code fill the first ten characters exactly, with no overflow into the
    // description.
    EXPECT_EQ(BuildDeviceUploadBytes(big, "KR6155").left(10), "9999999999");
}

TEST(DeviceLine, DigitReplyGivesTheFieldsBack) {
    // A device reply is the 54-character upload wrapped in "A" and "M", which makes
    // kDeviceReplyLength.
    const QString reply = "A" + Bytes(BuildDeviceUploadBytes(SampleDevice(), "KR6285")) + "M";
    ASSERT_EQ(reply.size(), kDeviceReplyLength);
    const DeviceRecord d = ParseDeviceReply(reply, "KR6285");
    EXPECT_EQ(d.DeviceID, 5);
    EXPECT_EQ(d.Code, 1234567);
    // The parser pads the description and the phone back to 20 characters with spaces. Groups come
    // back as their stored bytes.
    EXPECT_EQ(d.Description.Raw(), "Front Desk Nurse    ");
    EXPECT_EQ(d.DialOutPhone.Raw(), "5551234567890123    ");
    EXPECT_EQ(d.TypeCode.Raw(), "8");
    EXPECT_EQ(d.FormatCode.Raw(), "P");
    EXPECT_EQ(d.BaudCode.Raw(), "1");
    EXPECT_EQ(d.ModeCode.Raw(), "2");
    EXPECT_EQ(d.Group1.Raw(), "!");
    EXPECT_EQ(d.Group2.Raw(), QByteArray(1, '\x83'));
    EXPECT_EQ(d.SpecialCommand.Raw(), "AB  ");
    EXPECT_TRUE(d.InUse);
    EXPECT_FALSE(d.ReservedDevice);
}

TEST(DeviceLine, LetterReplyUnpacksTheCombinedBaudAndMode) {
    struct Case {
        char combined;
        const char* baud;
        const char* mode;
    };
    // The letter model's reply packs baud and mode into one byte at offset 28. The three bytes
    // give baud/mode 5/3, 2/0 and 1/1.
    for (const Case& c : {Case{'\x35', "5", "3"}, Case{'\x42', "2", "0"}, Case{'\x1C', "1", "1"}}) {
        // The letter-model layout is: id 0–2, description 3–14, code 15–21, four groups 22–25,
        // type 26, format 27, combined byte 28, in-use flag 30, and phone from 31.
        QByteArray value = QByteArray("042") + "Kitchen Desk" + "0000777" + "!\" #" + "V" + "P" +
                           c.combined + " " + "Y" + "0123456789012";
        value = value.leftJustified(56, ' ');
        const DeviceRecord d = ParseDeviceReply(Bytes(value), "KR6235");
        EXPECT_EQ(d.BaudCode.Raw(), c.baud) << int(c.combined);
        EXPECT_EQ(d.ModeCode.Raw(), c.mode) << int(c.combined);
        EXPECT_EQ(d.DeviceID, 42);
        EXPECT_EQ(d.Description.Raw(), "Kitchen Desk        ");
        EXPECT_EQ(d.Code, 777);
        EXPECT_EQ(d.Group2.Raw(), "\"");
        EXPECT_EQ(d.TypeCode.Raw(), "V");
        EXPECT_TRUE(d.InUse);
        EXPECT_EQ(d.DialOutPhone.Raw(), "0123456789012       ");
    }
    QByteArray notInUse = QByteArray(56, ' ');
    // A blank reply with 'N' at the in-use offset parses as not in use.
    notInUse[30] = 'N';
    EXPECT_FALSE(ParseDeviceReply(Bytes(notInUse), "KR6235").InUse);
}

namespace {
// Every event gets settings "ABC" and a 28-character description. The upload pads the settings and
// cuts the description, both to 24.
EventRecord Event(int id, const char* mode, int type, int code, const QString& message) {
    EventRecord e{};
    e.EventID = int16_t(id);
    e.EventMode.Set(mode);
    e.EventType = int16_t(type);
    e.Code = code;
    e.Settings.Set("ABC");
    e.Description.Set("Evacuation all buildings now");
    e.Message.Set(message);
    return e;
}
const QString kSettings24 = QString("ABC").leftJustified(24);
const QString kDescription24 = "Evacuation all buildings";
}  // namespace

TEST(EventLine, UploadTextByMessage) {
    struct Case {
        QString message;
        QString sent;  // length field and text
    };
    // The message is trimmed at both ends but keeps inner spaces. Each line break, or CR LF pair,
    // becomes one space, and the length field counts the result: "a\r\nb" is sent as "003-a b".
    const std::vector<Case> cases = {
        {"", "000-"},
        {"   ", "000-"},
        {"  a  b  ", "004-a  b"},
        {"a\r\nb", "003-a b"},
        {"line one\nline two\r", "017-line one line two"},
    };
    for (const Case& c : cases) {
        const QString text = BuildEventUpload(Event(12, "1", 12, 1234, c.message));
        EXPECT_EQ(text, "012-1-C-0001234-" + kSettings24 + "-" + kDescription24 + "-" + c.sent)
            << c.message.toStdString();
    }
    // An empty message gives 16 header characters, 24 + 1 + 24 + 1 for the two fixed fields, and
    // "000-", which is 70.
    EXPECT_EQ(BuildEventUpload(Event(3, "2", 9, 0, "")).size(), 70);
    // Type 13 is written as "D" at offset 6, where type 12 gave "C".
    EXPECT_EQ(BuildEventUpload(Event(3, "2", 13, 0, "")).mid(6, 1), "D");
}

// A line break stored in a field (a foreign or damaged file) would end the
// line and send the rest as a command of its own: it goes as a blank.
TEST(EventLine, FieldsFromAFileNeverBreakTheLine) {
    EventRecord e = Event(12, "1", 12, 1234, "");
    // The CR is replaced by a space and the text after it is kept, so the length stays 70.
    e.Settings.SetBytes("AB\rP005Hello");
    e.Description.SetBytes("Hall\n!FD");
    const QByteArray event = BuildEventUploadBytes(e);
    EXPECT_EQ(event.size(), 70);
    EXPECT_FALSE(event.contains('\r') || event.contains('\n'));
    EXPECT_TRUE(event.contains("AB P005Hello"));
    DeviceRecord d = SampleDevice();
    d.Description.SetBytes("Door\rP0");
    const QByteArray device = BuildDeviceUploadBytes(d, "KR6285");
    EXPECT_EQ(device.size(), kDeviceTextLength);
    EXPECT_FALSE(device.contains('\r'));
    // Device lines treat a stored CR the same way; the description starts at offset 10.
    EXPECT_EQ(device.mid(10, 7), "Door P0");
}

TEST(EventLine, ReplyGivesTheRecord) {
    const QString text = BuildEventUpload(Event(12, "1", 12, 1234, "Hello  there"));
    // ParseEventReply expects the "!EV" prefix ahead of the upload text. The settings and
    // description come back padded to 30 bytes.
    const std::optional<EventRecord> e = ParseEventReply("!EV" + text);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->EventID, 12);
    EXPECT_EQ(e->EventMode.Raw(), "1");
    EXPECT_EQ(e->EventType, 12);
    EXPECT_EQ(e->Code, 1234);
    EXPECT_EQ(e->Settings.Trimmed(), "ABC");
    EXPECT_EQ(e->Settings.Raw().size(), 30);
    EXPECT_EQ(e->Description.Raw(), QByteArray("Evacuation all buildings      "));
    EXPECT_EQ(e->Message.Trimmed(), "Hello  there");
    EXPECT_TRUE(e->InUse);

    auto inUse = [](int id, const char* mode) {
        return ParseEventReply("!EV" + BuildEventUpload(Event(id, mode, 2, 0, "")))->InUse;
    };
    // In-use depends on both the id and the mode: id 896 with mode 1 is in use, 897 is not, and
    // mode 0 is never in use.
    EXPECT_FALSE(inUse(897, "1"));
    EXPECT_TRUE(inUse(896, "1"));
    EXPECT_FALSE(inUse(5, "0"));

    const std::optional<EventRecord> empty =
        ParseEventReply("!EV" + BuildEventUpload(Event(4, "1", 4, 0, "")));
    ASSERT_TRUE(empty);
    // A zero-length message parses to a blank message, not a failure.
    EXPECT_TRUE(empty->Message.IsBlank());

    QString bad = "!EV" + text;
    // Offset 9 after the prefix is the type letter, and "G" is rejected. A cut-off line and an
    // empty string are rejected too.
    bad[9] = 'G';
    EXPECT_FALSE(ParseEventReply(bad));
    EXPECT_FALSE(ParseEventReply("!EV012-1-"));
    EXPECT_FALSE(ParseEventReply(""));
    QString nonDigitMode = "!EV" + text;
    // Offset 7 is the mode. A non-digit there does not reject the line but reads as mode "0".
    nonDigitMode[7] = 'x';
    EXPECT_EQ(ParseEventReply(nonDigitMode)->EventMode.Raw(), "0");
}

TEST(StationTableAccess, AnIdOutsideTheTableFindsNothing) {
    // Every slot except index 4 keeps DeviceID 0, yet id 10 is still found. Lookup is by position
    // (id − 1), valid from 1 to the table size.
    gDeviceTable.assign(10, DeviceRecord{});
    gEventTable.assign(3, EventRecord{});
    gDeviceTable[4].DeviceID = 5;
    ASSERT_NE(FindDeviceRecord(5), nullptr);
    EXPECT_EQ(FindDeviceRecord(5)->DeviceID, 5);
    EXPECT_NE(FindDeviceRecord(10), nullptr);
    for (int id : {0, -1, 11, 999}) EXPECT_EQ(FindDeviceRecord(id), nullptr) << id;
    EXPECT_NE(FindEventRecord(3), nullptr);
    EXPECT_EQ(FindEventRecord(4), nullptr);
    gDeviceTable.clear();
    gEventTable.clear();
    // After clearing, every id misses.
    EXPECT_EQ(FindDeviceRecord(1), nullptr);
}
