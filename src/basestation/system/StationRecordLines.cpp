/*
 * Converts device and event records to and from the fixed-position lines a base station exchanges
 * over the serial link. It also translates the pager type, format and mode codes between stored
 * codes and display texts. A table of pager types holds each type's digit and letter code, its
 * text, its icon ID and the digit sent to the alarm input model. Whether a model is a digit-code
 * model chooses both the code column and the device line layout. Lines are assembled as code page
 * 1252 bytes and become QString only in the wrapper overloads.
 */
#include "basestation/system/StationRecordLines.h"

#include <array>
#include <cmath>

#include "core/TextRoutines.h"
#include "platform/Cp1252.h"
#include "serial/AcceptedDevices.h"

namespace {

// The model whose type 5 shows as an LED display and which is sent alarmDigit instead of digit.
constexpr const char* kAlarmInputModel = "KR8285";

// One pager type: its digit and letter codes (0: none), its text, its type
// ID, and the digit the alarm input module gets for it.
struct PagerType {
    char digit;
    char letter;
    const char* text;
    int typeId;
    char alarmDigit;
};

// Rows are searched in order and the first match wins. letter is 0 in the last three rows, so
// those types have no letter code and the letter search skips them.
constexpr std::array<PagerType, 10> kPagerTypes{{
    {'0', 'A', "AlphaNumeric", 2, '0'},
    {'1', 'N', "Numeric", 3, '1'},
    {'2', 'T', "Tone-Only", 1, '2'},
    {'3', 'V', "Voice", 4, '3'},
    {'4', 'S', "Wireless Speaker", 9, '4'},
    {'5', 'W', "Widearea", 5, '0'},
    {'6', 'R', "Portable Radio", 7, '6'},
    {'7', 0, "PhoneWA", 10, '0'},
    {'8', 0, "LED Display", 11, '5'},
    {'9', 0, "Intercom Station", 12, '0'},
}};
// With the alarm input module selected, type 5 is its LED display.
constexpr const char* kAlarmType5Text = "LED Display";
// Icon ID returned for code "5" on the alarm input model, replacing that row's 5.
constexpr int kAlarmType5Id = 11;

struct CodePair {
    const char* code;
    const char* text;
};
// Row 0 of each table is what Lookup returns for an unknown value.
constexpr std::array<CodePair, 4> kFormats{
    {{"P", "POCSAG"}, {"G", "GOLAY"}, {"2", "2 Tone"}, {"5", "5-6 Tone"}}};
constexpr std::array<CodePair, 4> kModes{{{"0", "0"}, {"1", "16"}, {"2", "32"}, {"3", "48"}}};

bool IsAlarmInput(const QString& model) { return model == QLatin1String(kAlarmInputModel); }

// The table row of a one-character code in either column.
const PagerType* FindType(const QString& code, bool digits, bool letters) {
    // Only one-character codes can match; "" or "12" give nullptr.
    if (code.size() != 1) return nullptr;
    const QChar c = code[0];
    for (const PagerType& t : kPagerTypes)
        if ((digits && c == QLatin1Char(t.digit)) ||
            (letters && t.letter && c == QLatin1Char(t.letter)))
            return &t;
    return nullptr;
}

// fromCode chooses the column to match and the column to return. ("G", true) gives "GOLAY", and
// ("GOLAY", false) gives "G". With no match, row 0's other column is returned.
QString Lookup(const std::array<CodePair, 4>& table, const QString& value, bool fromCode) {
    for (const CodePair& p : table)
        if (value == QLatin1String(fromCode ? p.code : p.text))
            return QLatin1String(fromCode ? p.text : p.code);
    return QLatin1String(fromCode ? table[0].text : table[0].code);
}

// n as a decimal number of exactly width digits (the low digits when longer).
QByteArray ZeroPadded(long long n, int width) {
    // The sign is dropped and a longer number keeps its low digits: (-7, 3) gives "007" and (1234,
    // 3) gives "234".
    QByteArray digits = QByteArray::number(std::llabs(n)).rightJustified(width, '0');
    return digits.right(width);
}

// Bytes [pos, pos + width) of text (1-based), shorter near its end.
QByteArray Mid(const QByteArray& text, int pos, int width) {
    // pos is 1-based. A start past the end returns empty, and mid shortens a range that runs off
    // the end.
    if (pos - 1 >= text.size()) return {};
    return text.mid(pos - 1, width);
}

int WholeNumber(const QByteArray& text) {
    const double v = LeadingNumber(text);
    // The negated test also sends NaN to 0, so only finite values inside the int range reach the
    // rounding conversion.
    if (!(std::fabs(v) < 2147483647.0)) return 0;
    return int(std::nearbyint(v));
}

}  // namespace

// Models not in this list use the letter column and the packed letter layout.
bool IsDigitCodeModel(const QString& model) {
    for (const char* m : {"KR6285", "KR6255", "KR6155", kAlarmInputModel})
        if (model == QLatin1String(m)) return true;
    return false;
}

QString PagerTypeText(const QString& value, bool toText, const QString& model) {
    const bool digits = IsDigitCodeModel(model);
    if (toText) {
        // A digit-code model looks only in the digit column and any other model only in the letter
        // column. So "N" on a digit-code model is unknown and gives "Numeric".
        const PagerType* t = FindType(value, digits, !digits);
        if (!t) return QStringLiteral("Numeric");
        // "5" gives "LED Display" on the alarm input model and "Widearea" on the other digit-code
        // models.
        if (t->digit == '5' && IsAlarmInput(model)) return QLatin1String(kAlarmType5Text);
        return QLatin1String(t->text);
    }
    // Text to code takes the first row whose text matches. On letter models, a row without a
    // letter, such as "PhoneWA", breaks out to the "N" fallback.
    for (const PagerType& t : kPagerTypes) {
        if (value != QLatin1String(t.text)) continue;
        if (digits) return QString(QLatin1Char(t.digit));
        if (t.letter) return QString(QLatin1Char(t.letter));
        break;
    }
    return digits ? QStringLiteral("1") : QStringLiteral("N");
}

QString PagerTypeText(const QString& value, bool toText) {
    return PagerTypeText(value, toText, gSelectedModel);
}

int PagerTypeIcon(const QString& value, const QString& model) {
    // Both columns are searched together; they cannot collide because one holds digits and the
    // other letters. "T" and "2" both give 1.
    const PagerType* t = FindType(value, true, true);
    if (!t) return 1;
    if (t->digit == '5' && IsAlarmInput(model)) return kAlarmType5Id;
    return t->typeId;
}

int PagerTypeIcon(const QString& value) { return PagerTypeIcon(value, gSelectedModel); }

QString PagerModeText(const QString& value, bool toNumber) {
    // With toNumber the bit-value column is matched and the mode is returned, so "32" gives "2".
    // The reverse maps "2" to "32".
    for (const CodePair& p : kModes)
        if (value == QLatin1String(toNumber ? p.text : p.code))
            return QLatin1String(toNumber ? p.code : p.text);
    return QStringLiteral("0");
}

QString PagerFormatText(const QString& value, bool toText) {
    return Lookup(kFormats, value, toText);
}

QString PagerTypeDeviceCode(const QString& typeCode, const QString& model) {
    const PagerType* t = FindType(typeCode, true, true);
    if (!t) return typeCode;
    // The alarm input model is sent the alarmDigit column, so "W" or "5" goes as "0" there and as
    // "5" elsewhere. An unknown code is returned unchanged.
    return QString(QLatin1Char(IsAlarmInput(model) ? t->alarmDigit : t->digit));
}

QString PagerTypeDeviceCode(const QString& typeCode) {
    return PagerTypeDeviceCode(typeCode, gSelectedModel);
}

QByteArray BuildDeviceUploadBytes(const DeviceRecord& d, const QString& model) {
    // Letter-layout models build no upload text; the caller gets an empty array.
    if (!IsDigitCodeModel(model)) return {};
    QByteArray text;
    text.reserve(kDeviceTextLength);
    // Field order matches ParseDeviceReply's digit layout shifted by one position, because the
    // reply adds a leading "A": ID 1-3 here sits at 2-4 there.
    text += ZeroPadded(d.DeviceID, 3);
    text += ZeroPadded(d.Code, 7);
    text += d.Description.Raw().left(16);
    text += d.DialOutPhone.Raw().left(16);
    // The model's device digit is padded or cut to exactly one byte, so an empty code still takes
    // its place as a blank.
    text += platform::ToCp1252(PagerTypeDeviceCode(d.TypeCode.Text().left(1), model))
                .leftJustified(1, ' ', true);
    text += d.FormatCode.Raw();
    text += d.BaudCode.Raw();
    text += d.ModeCode.Raw();
    text += d.Group1.Raw() + d.Group2.Raw() + d.Group3.Raw() + d.Group4.Raw();
    // NUL bytes in the special command are sent as blanks.
    text += d.SpecialCommand.Raw().replace('\0', ' ');
    // A line break from a file goes as a blank: it would end the line.
    return OneLineBytes(text);
}

QString BuildDeviceUpload(const DeviceRecord& device, const QString& model) {
    return platform::FromCp1252(BuildDeviceUploadBytes(device, model));
}

QString BuildDeviceUpload(const DeviceRecord& device) {
    return BuildDeviceUpload(device, gSelectedModel);
}

DeviceRecord ParseDeviceReply(const QString& replyText, const QString& model) {
    const QByteArray reply = platform::ToCp1252(replyText);
    DeviceRecord d{};
    // Copies the byte at 1-based pos into a one-character field; the field is empty when the reply
    // is too short.
    auto one = [&](RecordText<1>& field, int pos) { field.SetBytes(Mid(reply, pos, 1)); };
    if (IsDigitCodeModel(model)) {
        // Digit layout: the reply value starts with "A", so fields start at position 2 and the
        // special command ends at 55, before the closing "M".
        d.DeviceID = int16_t(WholeNumber(Mid(reply, 2, 3)));
        d.Code = WholeNumber(Mid(reply, 5, 7));
        d.Description.SetBytes(Mid(reply, 12, 16));
        d.DialOutPhone.SetBytes(Mid(reply, 28, 16));
        one(d.TypeCode, 44);
        one(d.FormatCode, 45);
        one(d.BaudCode, 46);
        one(d.ModeCode, 47);
        one(d.Group1, 48);
        one(d.Group2, 49);
        one(d.Group3, 50);
        one(d.Group4, 51);
        d.SpecialCommand.SetBytes(Mid(reply, 52, 4));
        // Every digit-layout reply is marked in use; the letter layout reads a flag instead.
        d.InUse = true;
    } else {
        // Letter layout: ID 1-3, description 4-15, code 16-22, groups 23-26, type 27, format 28,
        // packed baud/mode byte 29, in-use flag 31 and phone 32-44. Position 30 is not read.
        d.DeviceID = int16_t(WholeNumber(Mid(reply, 1, 3)));
        d.Description.SetBytes(Mid(reply, 4, 12));
        d.Code = WholeNumber(Mid(reply, 16, 7));
        one(d.Group1, 23);
        one(d.Group2, 24);
        one(d.Group3, 25);
        one(d.Group4, 26);
        one(d.TypeCode, 27);
        one(d.FormatCode, 28);
        const QByteArray combined = Mid(reply, 29, 1);
        // The low four bits are the baud code and the high four the mode bit value. Byte 35 (0x23)
        // gives baud "3" and 32, which PagerModeText turns into mode "2". A missing byte reads as
        // 0.
        const int c = combined.isEmpty() ? 0 : uint8_t(combined[0]);
        // left(1) keeps one character, so low bits 10 to 15 are stored as "1".
        d.BaudCode.SetBytes(QByteArray::number(c & 15).left(1));
        d.ModeCode.Set(PagerModeText(QString::number(c & 240), true));
        d.InUse = Mid(reply, 31, 1) == "Y";
        d.DialOutPhone.SetBytes(Mid(reply, 32, 13));
    }
    return d;
}

DeviceRecord ParseDeviceReply(const QString& reply) {
    return ParseDeviceReply(reply, gSelectedModel);
}

QByteArray BuildEventUploadBytes(const EventRecord& e) {
    // The stored bytes are trimmed, line breaks become blanks and outer blanks are trimmed. The
    // text is then converted back to code page 1252 so the length field counts the bytes actually
    // sent.
    const QString message =
        TrimBlanks(ReplaceLineBreaks(platform::FromCp1252(TrimFieldBytes(e.Message.Raw())), " "));
    const QByteArray sent = platform::ToCp1252(message);
    QByteArray text;
    text += ZeroPadded(e.EventID, 3) + '-';
    text += e.EventMode.Raw() + '-';
    // The type is sent in uppercase hexadecimal, so 12 goes as "C".
    text += QByteArray::number(e.EventType, 16).toUpper() + '-';
    text += ZeroPadded(e.Code, 7) + '-';
    text += e.Settings.Raw().left(24) + '-';
    text += e.Description.Raw().left(24) + '-';
    // The byte count is sent in three digits; ZeroPadded keeps only the low three digits of a
    // longer count.
    text += ZeroPadded(sent.size(), 3) + '-';
    text += sent;
    // A line break in a field from a file goes as a blank: it would end the line.
    return OneLineBytes(text);
}

QString BuildEventUpload(const EventRecord& event) {
    return platform::FromCp1252(BuildEventUploadBytes(event));
}

std::optional<EventRecord> ParseEventReply(const QString& lineText) {
    const QByteArray line = platform::ToCp1252(lineText);
    // Index 9 is the type: "!EV" takes 0-2, the ID 3-5, a dash, the mode 7, a dash, then the type.
    if (line.size() < 10) return std::nullopt;
    const char typeChar = line[9];
    bool ok = false;
    const int type = QByteArray(1, typeChar).toInt(&ok, 16);
    if (!ok) return std::nullopt;
    EventRecord e{};
    e.EventID = int16_t(WholeNumber(Mid(line, 4, 3)));
    const char modeChar = line[7];
    // A mode character that is not a decimal digit is stored as "0", which also leaves the record
    // not in use below.
    e.EventMode.SetBytes(
        QByteArray::number(modeChar >= '0' && modeChar <= '9' ? modeChar - '0' : 0));
    e.EventType = int16_t(type);
    // The positions after the type assume a single type character: code 12-18, settings 20-43,
    // description 45-68, length 70-72 and message from 74, with dashes between.
    e.Code = WholeNumber(Mid(line, 12, 7));
    e.Settings.SetBytes(Mid(line, 20, 24));
    e.Description.SetBytes(Mid(line, 45, 24));
    const int length = WholeNumber(Mid(line, 70, 3));
    // A zero or unreadable length gives an empty message. A length running past the line is
    // shortened by Mid.
    e.Message.SetBytes(length > 0 ? Mid(line, 74, length) : QByteArray());
    e.InUse = e.EventMode.Raw().at(0) != '0' && e.EventID != kReservedEventId;
    return e;
}

double LeadingNumber(const QByteArray& text) {
    int i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const int start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return 0;
    return text.mid(start, i - start).toDouble();
}
