/*
 * Converts the slots of four message tables (alarm inputs, PABX/fast-key texts, free texts,
 * wireless buttons) between the station's wire text and the record types. For each table, a
 * SlotRead names the command, parameter and reply length to request. A Parse function then turns
 * the reply into a record, using fixed column offsets on the letter stations or '-'-separated
 * fields on the KR6235. A SlotLine function builds the write line through LineFields, which
 * gathers fixed-width fields and refuses the line when a number overflows, unless the LineForm
 * widens numbers. The model string, and for wireless the firmware, choose the layout.
 */
#include "basestation/messages/MessageSlotCodec.h"

#include <QStringList>

#include "core/TextRoutines.h"

namespace {

// The write time-out of the text, free-text and wireless letter lines; alarm letter lines instead
// scale with the table capacity.
constexpr int kTextWriteTicks = 40;
constexpr int kKr6235Ticks = 20;

// The comparison is exact and case-sensitive, so "kr6235" matches no layout.
bool Is(const QString& model, const char* name) { return model == QLatin1String(name); }

// The alarm write time-out: (N div 96 + 1) x 20 ticks.
int AlarmWriteTicks(int capacity) { return (std::max(capacity, 0) / 96 + 1) * 20; }

// "0"/"1" (or any number) as a truth value; nullopt for anything else.
std::optional<bool> TruthValue(const QString& text) {
    // "True" and "False" are accepted in any case as well: " 2 " gives true, "false" gives false,
    // and "x" or an empty field gives nullopt.
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok) return std::nullopt;
    return n != 0;
}

// Builds a line's fixed-width fields in order. Under the stored form a
// number that does not fit its field spoils the line; under the edited form
// it is written as wide as it is (a negative one keeps its sign).
class LineFields {
  public:
    // The form is fixed for the instance, so every field of one line follows the same trimming and
    // widening rules.
    explicit LineFields(LineForm form) : form_(form) {}

    // Fields are appended in call order, and that order is the wire order of the line.
    LineFields& Number(int value, int width) {
        if (form_.widenNumbers) {
            // Under the widened form the width is only a minimum: -7 at width 3 gives "-07", and
            // 1234 at width 3 gives "1234". Negating in qint64 keeps the most negative int from
            // overflowing.
            text_ += value < 0 ? QLatin1Char('-') + QString::number(-qint64(value))
                                                        .rightJustified(width - 1, QLatin1Char('0'))
                               : QString::number(value).rightJustified(width, QLatin1Char('0'));
            return *this;
        }
        // Under the stored form, 1234 at width 3 fails. Later fields are still appended, but fits_
        // stays false and Line returns nullopt.
        const std::optional<QString> fixed = FixedNumber(value, width);
        if (fixed)
            text_ += *fixed;
        else
            fits_ = false;
        return *this;
    }
    // A text blank-filled (and cut) to its width; trimmed of blanks first
    // under the edited form, or when the layout always trims it.
    LineFields& Text(const QString& text, int width, bool alwaysTrimmed = false) {
        const QString t = form_.trimTexts || alwaysTrimmed ? TrimBlanks(text) : text;
        // Padding with truncation makes the text exactly `width` characters long, so the offsets
        // of the later fields never shift.
        text_ += t.leftJustified(width, QLatin1Char(' '), true);
        return *this;
    }
    LineFields& Flag(bool set, char yes, char no) {
        text_ += QLatin1Char(set ? yes : no);
        return *this;
    }
    LineFields& Literal(const QString& text) {
        text_ += text;
        return *this;
    }
    // Fields joined by a separator (the KR6235 records).
    LineFields& Separator() {
        text_ += QLatin1Char('-');
        return *this;
    }
    // A line break in a stored text goes as a blank: it would end the line.
    std::optional<SlotLine> Line(const QString& command, int ticks, int slotNumber) const {
        // A single overflowing number refuses the whole line.
        if (!fits_) return std::nullopt;
        return SlotLine{command, OneLineText(text_), ticks, slotNumber};
    }

  private:
    LineForm form_;
    QString text_;
    // Starts true and is only ever cleared, never set back.
    bool fits_ = true;
};

}  // namespace

// Stops at the first non-digit, so "12a3" gives 12, while "" and " 5" give 0 (a blank is not a
// digit). Clamping at each step keeps value*10+9 inside int64, and the result inside int32_t.
int32_t FieldNumberLong(const QString& field) {
    int64_t value = 0;
    for (QChar c : field) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
        value = std::min<int64_t>(value * 10 + c.digitValue(), 2147483647);
    }
    return int32_t(value);
}

// Works like FieldNumberLong but saturates at 32767, so the parsers' int16_t casts never wrap:
// "99999" gives 32767.
int FieldNumber(const QString& field) {
    int value = 0;
    for (QChar c : field) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
        value = std::min(value * 10 + c.digitValue(), 32767);
    }
    return value;
}

// For example, 7 at width 3 gives "007", while 1000 at width 3 and any negative value give
// nullopt.
std::optional<QString> FixedNumber(int value, int width) {
    const QString text = QString::number(value).rightJustified(width, QLatin1Char('0'));
    if (value < 0 || text.size() > width) return std::nullopt;
    return text;
}

// ---- alarm inputs ----

AlarmMessageRecord BlankAlarmRecord(int slot) { return NewAlarmMessage(slot); }

// The KR6235 takes the plain slot number with a 22-character reply. The letter stations take "Z",
// a three-digit slot and "?", with a reply of 79 (KR8285) or 63 characters, matching the widths
// the parser pads to.
SlotRead AlarmSlotRead(const QString& model, int slot) {
    if (Is(model, "KR6235")) return {QStringLiteral("?UA"), QString::number(slot), 22};
    return {QStringLiteral("Z"), *FixedNumber(slot, 3) + QLatin1Char('?'),
            Is(model, "KR8285") ? 79 : 63};
}

std::optional<AlarmMessageRecord> ParseAlarmSlot(const QString& model, int slot,
                                                 const QString& value) {
    // Starting from a blank record means fields absent from a layout keep the NewAlarmMessage
    // values.
    AlarmMessageRecord r = BlankAlarmRecord(slot);
    if (Is(model, "KR8285")) {
        // Padding a short reply with blanks makes every offset valid; a missing numeric field then
        // reads as 0.
        const QString v = value.leftJustified(79, QLatin1Char(' '));
        const QChar plan = v.at(76);
        // Column 76 is the activation plan. A non-digit there rejects the slot, and a digit is
        // stored directly as the plan.
        if (!plan.isDigit()) return std::nullopt;
        r.Active = FieldNumber(v.mid(0, 1)) != 0;
        r.DeviceID = int16_t(FieldNumber(v.mid(1, 3)));
        r.CancelDeviceID = int16_t(FieldNumber(v.mid(4, 3)));
        r.Message.Set(v.mid(7, 30));
        r.CancelMessage.Set(v.mid(37, 30));
        r.RepeatTime = int16_t(FieldNumber(v.mid(67, 2)));
        r.ActivationDelay = int16_t(FieldNumber(v.mid(69, 3)));
        r.Threshold.Set(v.mid(72, 3));
        r.InputType = int16_t(FieldNumber(v.mid(75, 1)));
        r.ActivationPlan = int16_t(plan.digitValue());
        r.Pulse = int16_t(FieldNumber(v.mid(77, 1)));
        return r;
    }
    if (Is(model, "KR6235")) {
        // Drops the first five characters and splits the rest on '-'. At least six fields are
        // needed, and any extra fields are ignored. For example, "1-005-006-10-05-3" gives Active
        // true, DeviceID 5, CancelDeviceID 6, RepeatTime 10, ActivationDelay 5 and ActivationPlan
        // 3.
        const QStringList f = value.mid(5).split(QLatin1Char('-'));
        if (f.size() < 6) return std::nullopt;
        const std::optional<bool> active = TruthValue(f[0]);
        if (!active) return std::nullopt;
        r.Active = *active;
        r.DeviceID = int16_t(FieldNumber(f[1]));
        r.CancelDeviceID = int16_t(FieldNumber(f[2]));
        r.RepeatTime = int16_t(FieldNumber(f[3]));
        r.ActivationDelay = int16_t(FieldNumber(f[4]));
        r.ActivationPlan = int16_t(FieldNumber(f[5]));
        return r;
    }
    // The device-list layout is message 0-29, cancel message 30-52, device 53-55, send-cancel flag
    // 56, repeat 57-58, delay 59-61 and plan 62.
    const QString v = value.leftJustified(63, QLatin1Char(' '));
    r.Message.Set(v.mid(0, 30));
    r.CancelMessage.Set(v.mid(30, 23));
    r.DeviceID = int16_t(FieldNumber(v.mid(53, 3)));
    // Only an exact "Y" sets SendCancel; a blank from padding reads as false.
    r.SendCancel = v.mid(56, 1) == QLatin1String("Y");
    r.RepeatTime = int16_t(FieldNumber(v.mid(57, 2)));
    r.ActivationDelay = int16_t(FieldNumber(v.mid(59, 3)));
    r.ActivationPlan = int16_t(FieldNumber(v.mid(62, 1)));
    // This layout carries no active flag, so every slot read this way counts as active.
    r.Active = true;
    return r;
}

std::optional<SlotLine> AlarmLetterSlotLine(bool module, const AlarmMessageRecord& r, int ticks,
                                            LineForm form) {
    LineFields f(form);
    f.Number(r.No, 3);
    if (module) {
        // The module layout is 1+3+3+30+30+2+3+3+1+1+1+1 = 79 characters, the KR8285 read length.
        // The threshold goes in as a Literal, so it is cut to 3 characters but never trimmed, even
        // under the edited form.
        f.Flag(r.Active, '1', '0')
            .Number(r.DeviceID, 3)
            .Number(r.CancelDeviceID, 3)
            .Text(r.Message.Text(), 30)
            .Text(r.CancelMessage.Text(), 30)
            .Number(r.RepeatTime, 2)
            .Number(r.ActivationDelay, 3)
            .Literal(r.Threshold.Text().leftJustified(3, QLatin1Char(' '), true))
            .Number(r.InputType, 1)
            .Number(r.ActivationPlan, 1)
            .Number(r.Pulse, 1)
            .Literal(QStringLiteral("0"));
    } else {
        // The device-list layout is 30+23+3+1+2+3+1 = 63 characters, the same offsets
        // ParseAlarmSlot reads.
        f.Text(r.Message.Text(), 30)
            .Text(r.CancelMessage.Text(), 23)
            .Number(r.DeviceID, 3)
            .Flag(r.SendCancel, 'Y', 'N')
            .Number(r.RepeatTime, 2)
            .Number(r.ActivationDelay, 3)
            .Number(r.ActivationPlan, 1);
    }
    f.Literal(QStringLiteral("W"));
    return f.Line(QStringLiteral("Z"), ticks, r.No);
}

// For example, first 4, active, device 5, cancel 12, repeat 3, delay 10 and plan 2 give
// "4-1-005-012-03-10-2". Under the stored form a first value of 10 or more, or a delay of 100 or
// more, refuses the line.
std::optional<SlotLine> AlarmEventSlotLine(int first, bool active, const AlarmMessageRecord& r,
                                           LineForm form) {
    LineFields f(form);
    f.Number(first, 1).Separator().Flag(active, '1', '0').Separator();
    f.Number(r.DeviceID, 3).Separator().Number(r.CancelDeviceID, 3).Separator();
    f.Number(r.RepeatTime, 2).Separator().Number(r.ActivationDelay, 2).Separator();
    f.Number(r.ActivationPlan, 1);
    return f.Line(QStringLiteral("PUA"), kKr6235Ticks, r.No);
}

// Page uploads always use the stored form. The KR6235 takes the table position as its first field.
// Other models scale the time-out with capacity: 200 gives (2+1)x20 = 60 ticks, and a negative
// capacity counts as 0, giving 20.
std::optional<SlotLine> AlarmSlotLine(const QString& model, const AlarmMessageRecord& r,
                                      int position, int capacity) {
    if (Is(model, "KR6235")) return AlarmEventSlotLine(position, r.Active, r, LineForm{});
    return AlarmLetterSlotLine(Is(model, "KR8285"), r, AlarmWriteTicks(capacity), LineForm{});
}

// ---- PABX and fast keys ----

MessageTextRecord BlankTextRecord(int slot) {
    MessageTextRecord r;
    r.No = int16_t(slot);
    r.Message.Blank();
    r.Description.Blank();
    r.Reserved57.Blank();
    return r;
}

// The parameter is a two-digit slot plus "?", and the reply is the 30-character message.
SlotRead TextSlotRead(const QString& letter, int slot) {
    return {letter, *FixedNumber(slot, 2) + QLatin1Char('?'), 30};
}

MessageTextRecord ParseTextSlot(int slot, const QString& value) {
    MessageTextRecord r = BlankTextRecord(slot);
    // Only the message comes from the wire; the description stays blank.
    r.Message.Set(value.left(30));
    return r;
}

std::optional<SlotLine> TextSlotLine(const QString& letter, const MessageTextRecord& r,
                                     LineForm form) {
    LineFields f(form);
    // The line is a two-digit slot, 30 message characters and "W".
    f.Number(r.No, 2).Text(r.Message.Text(), 30).Literal(QStringLiteral("W"));
    return f.Line(letter, kTextWriteTicks, r.No);
}

// ---- free texts ----

FreeTextMessageRecord BlankFreeTextRecord(int slot) {
    FreeTextMessageRecord r;
    r.No = int16_t(slot);
    r.DeviceID = 0;
    r.Keyword.Blank();
    r.Message.Blank();
    // A blank free text defaults to replacing its keyword, with device 0.
    r.ReplaceKeyword = true;
    r.Description.Blank();
    r.Reserved91.Blank();
    return r;
}

SlotRead FreeTextSlotRead(int slot) {
    return {QStringLiteral("F"), *FixedNumber(slot, 2) + QLatin1Char('?'), 65};
}

// The layout is keyword 0-29, device 30-32, message 33-62 and replace flag 63; the 65th character
// is not read.
FreeTextMessageRecord ParseFreeTextSlot(int slot, const QString& value) {
    FreeTextMessageRecord r = BlankFreeTextRecord(slot);
    const QString v = value.leftJustified(65, QLatin1Char(' '));
    r.Keyword.Set(v.mid(0, 30));
    r.DeviceID = int16_t(FieldNumber(v.mid(30, 3)));
    r.Message.Set(v.mid(33, 30));
    // Only 'Y' sets the flag, so a short reply padded with blanks reads as not replacing.
    r.ReplaceKeyword = v.at(63) == QLatin1Char('Y');
    return r;
}

std::optional<SlotLine> FreeTextSlotLine(const FreeTextMessageRecord& r, LineForm form) {
    LineFields f(form);
    // 2+30+3+30+1+1 = 67 characters. The final flag is '1' only when DeviceID is 1 or more.
    f.Number(r.No, 2)
        .Text(r.Keyword.Text(), 30)
        .Number(r.DeviceID, 3)
        .Text(r.Message.Text(), 30, true)
        .Flag(r.ReplaceKeyword, 'Y', 'N')
        .Flag(r.DeviceID >= 1, '1', '0')
        .Literal(QStringLiteral("W"));
    return f.Line(QStringLiteral("F"), kTextWriteTicks, r.No);
}

bool ReadsFreeTexts(const QString& model) {
    // Only these three models, matched exactly.
    return Is(model, "KR6285") || Is(model, "KR6255") || Is(model, "KR6155");
}

// ---- wireless buttons ----

namespace {

// Button types on the wire: the letter stations' characters and the KR6235's
// digits. Index = CallType; reading takes the first type with the character.
struct ButtonCode {
    // The CallType value this entry stands for; the entries run from 1 to 9 in table order.
    int callType;
    char letter;  // written and read by the letter stations (0: not written)
    char digit;   // written and read by the KR6235
};
// clang-format off
constexpr ButtonCode kButtonCodes[] = {
    {1, 'C', '5'}, {2, 'T', '9'}, {3, '1', '1'}, {4, '2', '2'}, {5, '3', '3'},
    {6, '4', '4'}, {7, 'M', '6'}, {8, 0, '8'}, {9, 0, '7'},
};
// clang-format on
constexpr int kDefaultButton = 3;

// Takes the first entry with the type and a non-zero character; anything else goes as '1'. For
// example, type 8 gives '8' as a digit but '1' as a letter.
char ButtonCharacter(int callType, bool digits) {
    for (const ButtonCode& b : kButtonCodes)
        if (b.callType == callType) {
            const char c = digits ? b.digit : b.letter;
            if (c) return c;
        }
    return '1';
}

// 'N' and any unknown character give type 3. For example, letter 'M' gives 7, digit '6' gives 7,
// and a null character (from an empty field) gives 3.
int ButtonFromCharacter(QChar c, bool digits) {
    if (!digits && c == QLatin1Char('N')) return kDefaultButton;
    for (const ButtonCode& b : kButtonCodes) {
        // "7" is what the KR6235 is sent for type 9; it does not read back.
        if (digits && b.callType == 9) continue;
        // The second test keeps a null character from matching the types that have no letter.
        if (c == QLatin1Char(digits ? b.digit : b.letter) && (digits ? b.digit : b.letter))
            return b.callType;
    }
    return kDefaultButton;
}

}  // namespace

WirelessMessageRecord BlankWirelessRecord(int slot) { return NewWirelessMessage(slot); }

// For example, a KR6285 at firmware 1.17 uses the basic layout and at 1.18 the extended one; every
// other model uses the basic layout.
bool ExtendedWirelessLayout(const QString& model, double firmware) {
    return Is(model, "KR6285") && firmware >= 1.18;
}

SlotRead WirelessSlotRead(const QString& model, double firmware, int slot) {
    // The KR6235 parameter is a three-digit slot with no "?", and the reply is 36 characters.
    if (Is(model, "KR6235")) return {QStringLiteral("?WA"), *FixedNumber(slot, 3), 36};
    return {QStringLiteral("W"), *FixedNumber(slot, 3) + QLatin1Char('?'),
            ExtendedWirelessLayout(model, firmware) ? 77 : 46};
}

std::optional<WirelessMessageRecord> ParseWirelessSlot(const QString& model, double firmware,
                                                       int slot, const QString& value) {
    WirelessMessageRecord r = BlankWirelessRecord(slot);
    if (Is(model, "KR6235")) {
        // Drops the first seven characters. At least nine '-'-separated fields are needed, in the
        // order active, type digit, code, device, off event, repeat, delay, supervised, plan.
        const QStringList f = value.mid(7).split(QLatin1Char('-'));
        if (f.size() < 9) return std::nullopt;
        r.Active = FieldNumber(f[0]) != 0;
        // An empty type field passes a null character and so becomes type 3.
        r.CallType = uint8_t(ButtonFromCharacter(f[1].isEmpty() ? QChar() : f[1].at(0), true));
        r.Code = FieldNumberLong(f[2]);
        r.DeviceID = int16_t(FieldNumber(f[3]));
        r.OffEvent = int16_t(FieldNumber(f[4]));
        r.RepeatTime = int16_t(FieldNumber(f[5]));
        r.ActivationDelay = int16_t(FieldNumber(f[6]));
        r.Supervised = FieldNumber(f[7]) != 0;
        r.ActivationPlan = int16_t(FieldNumber(f[8]));
        return r;
    }
    const bool extended = ExtendedWirelessLayout(model, firmware);
    // The extended layout inserts a 30-character cancel message and a send-cancel flag after the
    // message, moving every later field 31 columns to the right.
    const QString v = value.leftJustified(extended ? 77 : 46, QLatin1Char(' '));
    r.Message.Set(v.mid(0, 30));
    int at = 30;
    if (extended) {
        r.CancelMessage.Set(v.mid(30, 30));
        r.SendCancel = v.at(60) == QLatin1Char('Y');
        at = 61;
    }
    r.DeviceID = int16_t(FieldNumber(v.mid(at, 3)));
    // The code is seven digits, saturating at the int32_t maximum.
    r.Code = FieldNumberLong(v.mid(at + 3, 7));
    r.RepeatTime = int16_t(FieldNumber(v.mid(at + 10, 2)));
    r.ActivationPlan = int16_t(FieldNumber(v.mid(at + 12, 1)));
    r.Supervised = v.at(at + 13) == QLatin1Char('Y');
    // The type uses the letter table, so 'N' or an unknown letter gives 3.
    r.CallType = uint8_t(ButtonFromCharacter(v.at(at + 14), false));
    return r;
}

WirelessMessageRecord CancelConverted(const WirelessMessageRecord& record) {
    // Works on a copy, so the caller's record is unchanged; every type other than 1 comes back as
    // it was.
    WirelessMessageRecord r = record;
    if (r.CallType != 1) return r;
    r.CancelMessage = r.Message;
    r.SendCancel = true;
    r.Message.Blank();
    r.CallType = 3;
    return r;
}

std::optional<SlotLine> WirelessLetterSlotLine(const WirelessMessageRecord& r, bool cancelFields,
                                               bool deviceFlag, LineForm form) {
    LineFields f(form);
    // The slot is three digits and the message 30 characters; with cancelFields, the cancel
    // message and a Y/N flag follow.
    f.Number(r.No, 3).Text(r.Message.Text(), 30);
    if (cancelFields) f.Text(r.CancelMessage.Text(), 30).Flag(r.SendCancel, 'Y', 'N');
    f.Number(r.DeviceID, 3)
        .Number(r.Code, 7)
        .Number(r.RepeatTime, 2)
        .Number(r.ActivationPlan, 1)
        .Flag(r.Supervised, 'Y', 'N')
        .Literal(QString(QLatin1Char(ButtonCharacter(r.CallType, false))))
        .Flag(deviceFlag, '1', '0')
        .Literal(QStringLiteral("W"));
    return f.Line(QStringLiteral("W"), kTextWriteTicks, r.No);
}

std::optional<SlotLine> WirelessEventSlotLine(const WirelessMessageRecord& r, LineForm form) {
    LineFields f(form);
    f.Number(r.No, 3).Separator().Flag(r.Active, '1', '0').Separator();
    // Type 9 is written as '7', which ButtonFromCharacter reads back as type 3.
    f.Literal(QString(QLatin1Char(ButtonCharacter(r.CallType, true)))).Separator();
    f.Number(r.Code, 7).Separator().Number(r.DeviceID, 3).Separator();
    f.Number(r.OffEvent, 3).Separator().Number(r.RepeatTime, 2).Separator();
    // The delay field is two digits here, so under the stored form a delay of 100 or more refuses
    // the line.
    f.Number(r.ActivationDelay, 2).Separator().Flag(r.Supervised, '1', '0').Separator();
    f.Number(r.ActivationPlan, 1);
    return f.Line(QStringLiteral("PWA"), kKr6235Ticks, r.No);
}

std::optional<SlotLine> WirelessSlotLine(const QString& model, double firmware,
                                         const WirelessMessageRecord& record) {
    if (Is(model, "KR6235")) return WirelessEventSlotLine(record, LineForm{});
    const bool extended = ExtendedWirelessLayout(model, firmware);
    // The converted record supplies both the line and its device flag, with Active not used.
    const WirelessMessageRecord r = extended ? CancelConverted(record) : record;
    return WirelessLetterSlotLine(r, extended, r.DeviceID >= 1, LineForm{});
}

int ShownWirelessCode(const WirelessMessageRecord& record) {
    // For example, Code 0 with Reserved21 55 shows 55.
    return record.Code != 0 ? record.Code : record.Reserved21;
}
