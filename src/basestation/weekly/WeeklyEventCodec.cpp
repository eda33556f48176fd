/*
 * Converts a weekly tone record to and from the device's text form. The encoder writes a day code,
 * the event number, the time, the type character, two parameter characters, the active flag, an
 * optional zone and two more parameters. The zone's width and place depend on the WeeklyGroup. The
 * four one-digit parameters are reused per tone function, either to pack a duration or an on/off
 * state. ParseWeeklyToneReply reverses the same packing from a reply of fixed width.
 */
#include "basestation/weekly/WeeklyEventCodec.h"

#include <QTime>
#include <algorithm>
#include <cmath>

#include "basestation/weekly/WeeklyProbe.h"
#include "data/RecordCodec.h"
#include "platform/Cp1252.h"

namespace {

// Values outside 0-9 are clamped, so a parameter always takes exactly one character.
QChar Digit(int value) { return QChar('0' + std::clamp(value, 0, 9)); }

QChar TypeChar(int code) {
    // Types 0-9 are sent as a digit; higher codes as the single Cp1252 character of the code's
    // byte.
    if (code <= 9) return Digit(code);
    return platform::Cp1252Char(static_cast<unsigned char>(code));
}

// The digit at a 1-based position, -1 when it is not a digit.
int DigitAt(const QString& text, int position) {
    if (position < 1 || position > text.size()) return -1;
    const char16_t c = text.at(position - 1).unicode();
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

// Reads width digits from a 1-based position, or -1 if any character is not a digit; for example
// "0930" at 1, width 2, gives 9.
int NumberAt(const QString& text, int position, int width) {
    int value = 0;
    for (int i = 0; i < width; ++i) {
        const int d = DigitAt(text, position + i);
        if (d < 0) return -1;
        value = value * 10 + d;
    }
    return value;
}

int DigitOrZero(const QString& text, int position) { return std::max(0, DigitAt(text, position)); }

}  // namespace

// Day 6 maps to '1' and days 0-5 to '2'-'7'.
QChar WeeklyDayCode(int day) { return day == 6 ? QLatin1Char('1') : QChar('2' + day); }

QString EncodeWeeklyToneEvent(const WeeklyToneRecord& e, int index, WeeklyGroup group) {
    const bool base = group == WeeklyGroup::BaseStation;
    const int fn = ToneFunctionNumber(e.Type);
    QChar p1 = Digit(e.Length), p2 = Digit(e.Level), t1 = Digit(e.Repeat), t2 = Digit(e.Pause);
    if (fn == 9) {
        // Countdown minutes are rounded and limited to 99: 1500 s gives 25 minutes, units '5' in
        // p1 and tens '2' in p2. The parser rebuilds the duration as (Level × 10 + Length) × 60.
        const int minutes = std::clamp(int(std::lround(e.Duration / 60.0)), 0, 99);
        p1 = Digit(minutes % 10);
        p2 = Digit(minutes / 10);
    } else if (base && fn == 10 && e.ActionType == 2) {
        // Deactivation is sent as 1, 0, 0, 0; the parser reads Length 1 with zero digits as action
        // 2.
        p1 = QLatin1Char('1');
        p2 = t1 = t2 = QLatin1Char('0');
    } else if (base && fn == 10) {
        const QString d = ClampedDigits(e.Duration, 3);
        // p1 is '1' for Activate and '0' otherwise; the three duration digits follow in order, so
        // 245 gives '2', '4', '5'. The parser sums Level, Repeat and Pause back into the duration.
        p1 = e.ActionType == 1 ? QLatin1Char('1') : QLatin1Char('0');
        p2 = d[0];
        t1 = d[1];
        t2 = d[2];
    } else if (base && fn == 95 && e.ActionType == 2) {
        // p2 keeps the level; three nines mark deactivation, and the parser turns 999 back into
        // action 2.
        p1 = t1 = t2 = QLatin1Char('9');
    } else if (base && fn == 95) {
        const QString d = ClampedDigits(e.Duration, 3);
        // The hundreds go in p1, the units in t1 and the tens in t2, so 90 gives '0', '0', '9'.
        // The parser's Length × 100 + Pause × 10 + Repeat undoes this.
        p1 = d[0];
        t1 = d[2];
        t2 = d[1];
    } else if (base && fn == 96) {
        p1 = t1 = t2 = QLatin1Char('0');
    }
    QString entry;
    // The index is clamped into the table, and the day code comes from the index divided by the
    // entries per day.
    entry += WeeklyDayCode(std::clamp(index, 0, kWeeklyToneCount - 1) / kWeeklyToneEntriesPerDay);
    entry += ClampedDigits(e.EventNo, 2);
    entry += TimeFromRecordDate(e.Time).toString(QStringLiteral("HHmm"));
    if (group == WeeklyGroup::Other) entry += ClampedDigits(e.Zone, 3);
    entry += TypeChar(e.Type);
    entry += p1;
    entry += p2;
    entry += e.Active ? QLatin1Char('Y') : QLatin1Char('N');
    if (base || group == WeeklyGroup::Dmx) entry += ClampedDigits(e.Zone, 2);
    entry += t1;
    entry += t2;
    return entry;
}

bool ParseWeeklyToneReply(const QString& payload, int index, WeeklyGroup group, bool extended,
                          WeeklyToneRecord& entry) {
    // A reply of any other width is refused and leaves entry unchanged.
    if (payload.size() != WeeklyEventReplyWidth(group, extended)) return false;
    const bool base = group == WeeklyGroup::BaseStation;
    // Starts from the default entry for this index, so fields the reply lacks keep their defaults.
    WeeklyToneRecord e = DefaultWeeklyToneEntry(index);
    const QTime time(NumberAt(payload, 5, 2), NumberAt(payload, 7, 2));
    // Hours come from positions 5-6 and minutes from 7-8. An invalid or non-digit time gives 0.
    e.Time = time.isValid() ? TimeToRecordDate(time) : 0;
    int p = 9;
    if (group == WeeklyGroup::Other) {
        e.Zone = int16_t(std::max(0, NumberAt(payload, 9, 3)));
        p = 12;
    }
    const QChar typeChar = payload.at(p - 1);
    const int typeDigit = DigitAt(payload, p);
    // Type digits 1-9 are taken as they are, '0' becomes 1 and any other character is read as its
    // Cp1252 byte.
    if (typeDigit >= 1)
        e.Type = uint8_t(typeDigit);
    else if (typeDigit == 0)
        e.Type = 1;
    else
        e.Type = uint8_t(platform::Cp1252Byte(typeChar));
    const int fn = ToneFunctionNumber(e.Type);
    const int length = DigitAt(payload, p + 1);
    e.Length = uint8_t(length >= 1 ? length : 0);
    int level = DigitOrZero(payload, p + 2);
    // A level outside 1-4 becomes 1, except for countdown and base station device activation,
    // where that digit carries duration data.
    if ((level < 1 || level > 4) && fn != 9 && !(base && fn == 10)) level = 1;
    e.Level = uint8_t(level);
    if (e.Type == 9) e.Duration = (e.Level * 10 + e.Length) * 60;
    // The active flag follows the type and the two parameters, at 0-based index p + 2.
    e.Active = payload.at(p + 2) == QLatin1Char('Y');
    p += 4;
    if (base || group == WeeklyGroup::Dmx) {
        e.Zone = int16_t(std::max(0, NumberAt(payload, p, 2)));
        p += 2;
    }
    // Without the extended format, Repeat and Pause are zero and the duration decoding for
    // functions 10 and 95 is skipped.
    if (extended) {
        e.Repeat = uint8_t(DigitOrZero(payload, p));
        e.Pause = uint8_t(DigitOrZero(payload, p + 1));
        if (base && fn == 10) {
            const int s = e.Level * 100 + e.Repeat * 10 + e.Pause;
            // Length other than 1 means action 3; a zero duration means action 2; anything else is
            // Activate.
            e.ActionType = e.Length != 1 ? 3 : s == 0 ? 2 : 1;
            e.Duration = s;
        } else if (base && fn == 95) {
            const int s = e.Length * 100 + e.Pause * 10 + e.Repeat;
            e.ActionType = s == 999 ? 2 : 1;
            e.Duration = s;
        } else if (base && fn == 96) {
            e.ActionType = 2;
            e.Duration = 0;
        }
    } else {
        e.Repeat = 0;
        e.Pause = 0;
    }
    entry = e;
    return true;
}
