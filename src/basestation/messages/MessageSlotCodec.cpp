#include "basestation/messages/MessageSlotCodec.h"

#include <QStringList>

namespace {

constexpr int kTextWriteTicks = 40;
constexpr int kKr6235Ticks = 20;

bool Is(const QString& model, const char* name) { return model == QLatin1String(name); }

// A text field as stored, blank-filled (or cut) to a width.
template <int N>
QString Stored(const RecordText<N>& field, int width = N) {
    return field.Text().leftJustified(width, QLatin1Char(' '), true);
}

// The alarm write time-out: (N div 96 + 1) x 20 ticks.
int AlarmWriteTicks(int capacity) { return (std::max(capacity, 0) / 96 + 1) * 20; }

// "0"/"1" (or any number) as a truth value; nullopt for anything else.
std::optional<bool> TruthValue(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok) return std::nullopt;
    return n != 0;
}

// Joins the fields, each fixed-width; nullopt when one does not fit.
std::optional<QString> JoinFixed(std::initializer_list<std::pair<int, int>> fields,
                                 const QString& separator) {
    QStringList parts;
    for (const auto& [value, width] : fields) {
        const std::optional<QString> text = FixedNumber(value, width);
        if (!text) return std::nullopt;
        parts << *text;
    }
    return parts.join(separator);
}

}  // namespace

int FieldNumber(const QString& field) {
    int value = 0;
    for (QChar c : field) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
        value = std::min(value * 10 + c.digitValue(), 32767);
    }
    return value;
}

std::optional<QString> FixedNumber(int value, int width) {
    const QString text = QString::number(value).rightJustified(width, QLatin1Char('0'));
    if (value < 0 || text.size() > width) return std::nullopt;
    return text;
}

// ---- alarm inputs ----

AlarmMessageRecord BlankAlarmRecord(int slot) {
    AlarmMessageRecord r;
    r.No = int16_t(slot);
    r.Description.Blank();
    r.Message.Blank();
    r.CancelMessage.Blank();
    r.Active = false;
    r.SendCancel = false;
    r.Threshold.Set(QStringLiteral("000"));
    r.InputType = 1;
    r.Pulse = 1;
    r.Reserved83 = 0;
    r.Reserved110.Blank();
    r.Version.Set(QString::fromLatin1(kMessageLayoutVersion));
    return r;
}

SlotRead AlarmSlotRead(const QString& model, int slot) {
    if (Is(model, "KR6235")) return {QStringLiteral("?UA"), QString::number(slot), 22};
    return {QStringLiteral("Z"), *FixedNumber(slot, 3) + QLatin1Char('?'),
            Is(model, "KR8285") ? 79 : 63};
}

std::optional<AlarmMessageRecord> ParseAlarmSlot(const QString& model, int slot,
                                                 const QString& value) {
    AlarmMessageRecord r = BlankAlarmRecord(slot);
    if (Is(model, "KR8285")) {
        const QString v = value.leftJustified(79, QLatin1Char(' '));
        const QChar plan = v.at(76);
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
    const QString v = value.leftJustified(63, QLatin1Char(' '));
    r.Message.Set(v.mid(0, 30));
    r.CancelMessage.Set(v.mid(30, 23));
    r.DeviceID = int16_t(FieldNumber(v.mid(53, 3)));
    r.SendCancel = v.mid(56, 1) == QLatin1String("Y");
    r.RepeatTime = int16_t(FieldNumber(v.mid(57, 2)));
    r.ActivationDelay = int16_t(FieldNumber(v.mid(59, 3)));
    r.ActivationPlan = int16_t(FieldNumber(v.mid(62, 1)));
    r.Active = true;
    return r;
}

std::optional<SlotLine> AlarmSlotLine(const QString& model, const AlarmMessageRecord& r,
                                      int position, int capacity) {
    SlotLine line;
    line.slotNumber = r.No;
    if (Is(model, "KR6235")) {
        const std::optional<QString> fields = JoinFixed({{position, 1},
                                                         {r.Active ? 1 : 0, 1},
                                                         {r.DeviceID, 3},
                                                         {r.CancelDeviceID, 3},
                                                         {r.RepeatTime, 2},
                                                         {r.ActivationDelay, 2},
                                                         {r.ActivationPlan, 1}},
                                                        QStringLiteral("-"));
        if (!fields) return std::nullopt;
        line.command = QStringLiteral("PUA");
        line.parameter = *fields;
        line.ticks = kKr6235Ticks;
        return line;
    }
    const std::optional<QString> slot = FixedNumber(r.No, 3);
    if (!slot) return std::nullopt;
    QString data;
    if (Is(model, "KR8285")) {
        const std::optional<QString> head =
            JoinFixed({{r.Active ? 1 : 0, 1}, {r.DeviceID, 3}, {r.CancelDeviceID, 3}}, QString());
        const std::optional<QString> numbers =
            JoinFixed({{r.RepeatTime, 2}, {r.ActivationDelay, 3}}, QString());
        const std::optional<QString> tail =
            JoinFixed({{r.InputType, 1}, {r.ActivationPlan, 1}, {r.Pulse, 1}}, QString());
        if (!head || !numbers || !tail) return std::nullopt;
        data = *head + Stored(r.Message) + Stored(r.CancelMessage) + *numbers +
               Stored(r.Threshold) + *tail + QLatin1Char('0');
    } else {
        const std::optional<QString> id = FixedNumber(r.DeviceID, 3);
        const std::optional<QString> numbers = JoinFixed(
            {{r.RepeatTime, 2}, {r.ActivationDelay, 3}, {r.ActivationPlan, 1}}, QString());
        if (!id || !numbers) return std::nullopt;
        data = Stored(r.Message) + Stored(r.CancelMessage, 23) + *id +
               (r.SendCancel ? QLatin1Char('Y') : QLatin1Char('N')) + *numbers;
    }
    line.command = QStringLiteral("Z");
    line.parameter = *slot + data + QLatin1Char('W');
    line.ticks = AlarmWriteTicks(capacity);
    return line;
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

SlotRead TextSlotRead(const QString& letter, int slot) {
    return {letter, *FixedNumber(slot, 2) + QLatin1Char('?'), 30};
}

MessageTextRecord ParseTextSlot(int slot, const QString& value) {
    MessageTextRecord r = BlankTextRecord(slot);
    r.Message.Set(value.left(30));
    return r;
}

std::optional<SlotLine> TextSlotLine(const QString& letter, const MessageTextRecord& r) {
    const std::optional<QString> slot = FixedNumber(r.No, 2);
    if (!slot) return std::nullopt;
    SlotLine line;
    line.command = letter;
    line.parameter = *slot + Stored(r.Message) + QLatin1Char('W');
    line.ticks = kTextWriteTicks;
    line.slotNumber = r.No;
    return line;
}
