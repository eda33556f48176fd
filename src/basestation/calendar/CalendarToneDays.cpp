/*
 * Handles the calendar tone schedule in two forms. One is a file of fixed-length records,
 * kEventsPerDay records per day slot over kCalendarDaySlots slots. The other is the text frames
 * exchanged with the device, where each entry is a fixed string of time, zone, type, four
 * parameter digits and an active flag. BlankCalendarYear builds a new year's table,
 * ReadScheduleStart and ReadCalendarDay read the file by byte offset, and CalendarRowTexts gives
 * the window's columns. DecodeCalendarEntry and EncodeCalendarEntry convert one entry each way,
 * and EncodeCalendarToneDay puts a day's entries after its month and day.
 */
#include "basestation/calendar/CalendarToneDays.h"

#include <QLocale>
#include <QTime>

#include "basestation/eventschedule/CalendarPeriod.h"
#include "basestation/weekly/ToneEventRows.h"
#include "basestation/weekly/WeeklyTable.h"
#include "data/FileMessages.h"
#include "data/RecordFile.h"
#include "vocabulary/LevelLists.h"
#include "vocabulary/ToneLists.h"

namespace cal {

namespace {

// Every offset into the file is a multiple of this record length.
constexpr int kLength = ::kRecordLength<CalendarToneRecord>;
using weekly::kNone;

QString Digits(int value, int width) {
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// The number in characters from..from + count - 1 (0-based); -1 when one of
// them is not a digit.
int Number(const QString& text, int from, int count) {
    // Nothing here checks bounds, so callers check the text's length first, as DecodeCalendarEntry
    // does.
    int n = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9') return -1;
        n = n * 10 + (c - u'0');
    }
    return n;
}

}  // namespace

CalendarToneRecord BlankCalendarEvent(int eventNo, RecordDate day) {
    CalendarToneRecord r;  // spare bytes zero
    r.Day = day;
    r.EventNo = int16_t(eventNo);
    r.Time = 0;  // 12:00 AM
    r.Zone = 0;
    r.Description.Set(QString());
    r.Type = 1;
    r.Length = 0;
    r.Level = 1;
    r.Repeat = 0;
    r.Pause = 0;
    r.ActionType = 1;
    r.Duration = 0;
    r.Active = false;
    return r;
}

CalendarToneTable BlankCalendarYear(int year) {
    const QDate start(year, 1, 1);
    // A year has 365 or 366 days. Slots past its last day are dated kNoDate, so every table holds
    // the same number of slots.
    const int days = int(start.daysTo(start.addYears(1)));
    std::vector<CalendarToneRecord> blankDay;
    for (int e = 1; e <= kEventsPerDay; ++e) blankDay.push_back(BlankCalendarEvent(e, kNoDate));
    CalendarToneTable table;
    table.reserve(std::size_t(kCalendarToneCount));
    for (int d = 0; d < kCalendarDaySlots; ++d) {
        const RecordDate day = d < days ? evs::DateToRecordDate(start.addDays(d)) : kNoDate;
        for (CalendarToneRecord r : blankDay) {
            r.Day = day;
            table.push_back(r);
        }
    }
    return table;
}

std::optional<QDate> ScheduleStartOf(const CalendarToneRecord& first) {
    const QDate day = evs::RecordDateToDate(first.Day);
    // A schedule starts on day 1 of a month within the years 1900 to 9999. Any other date is
    // treated as not a schedule.
    if (!day.isValid() || day.day() != 1 || day.year() < 1900 || day.year() > 9999) return {};
    return day;
}

bool ReadScheduleStart(const QString& path, QDate& start) {
    QByteArray bytes;
    data::FileResult result = data::ReadFileAt(path, 0, kLength, bytes);
    if (result.Ok()) {
        const std::optional<QDate> first =
            bytes.size() == kLength ? ScheduleStartOf(DecodeRecord<CalendarToneRecord>(bytes))
                                    : std::nullopt;
        if (first) {
            start = *first;
            return true;
        }
        // The read worked but gave a short or undated first record, so the failure is reported as
        // EINVAL against this path instead of the read's own result.
        result.error = EINVAL;  // a foreign or truncated file
        result.path = path;
    }
    // The failed read and the rejected record show the same message, and start is written only on
    // success.
    data::ShowFolderReadFailure(result);
    return false;
}

bool ReadCalendarDay(const QString& path, int slot, std::vector<CalendarToneRecord>& events) {
    events.clear();
    if (slot < 0 || slot >= kCalendarDaySlots) {
        data::ShowFolderReadFailure(data::FileResult{EINVAL, data::FileStep::Read, path});
        return false;
    }
    QByteArray bytes;
    // The offset is computed in qint64, so slot times day size cannot overflow int.
    const data::FileResult result = data::ReadFileAt(path, qint64(slot) * kEventsPerDay * kLength,
                                                     qint64(kEventsPerDay) * kLength, bytes);
    if (!result.Ok()) {
        data::ShowFolderReadFailure(result);
        return false;
    }
    // A file that ends inside the day still yields kEventsPerDay events. A partial record is
    // padded with zero bytes before it is decoded, and records past the end become blanks dated
    // kNoDate.
    for (int e = 1; e <= kEventsPerDay; ++e) {
        const qsizetype at = qsizetype(e - 1) * kLength;
        if (at >= bytes.size()) {
            events.push_back(BlankCalendarEvent(e, kNoDate));
            continue;
        }
        QByteArray record = bytes.mid(at, kLength);
        record.resize(kLength, '\0');
        events.push_back(DecodeRecord<CalendarToneRecord>(record));
    }
    return true;
}

QStringList CalendarRowTexts(const CalendarToneRecord& r) {
    const int type = r.Type;
    // Above 90 only type 95 shows a level. Length shows None for 0, and Pause shows None when
    // Repeat is 0.
    const bool special = type > 90;
    QString level = QString::number(r.Level);
    if (special && type != 95) level = kNone;
    QString length = kNone, repeat = kNone, pause = kNone;
    if (!special) {
        if (r.Length != 0) length = QString::number(r.Length);
        repeat = RepeatCountText(r.Repeat, true);
        if (r.Repeat != 0) pause = DurationText(r.Pause, true);
    }
    // Duration shows only for action 1, in minutes for 95 and 96, and otherwise as zeros.
    const QString duration = r.ActionType == 1
                                 ? WeeklyDurationText(r.Duration, type == 95 || type == 96)
                                 : QStringLiteral("00:00:00");
    return {Digits(r.EventNo, 3),
            r.Description.Trimmed(),
            r.Active ? QStringLiteral("Yes") : QStringLiteral("No"),
            QLocale::c().toString(TimeFromRecordDate(r.Time), QStringLiteral("hh:mm AP")),
            Digits(r.Zone, 3),
            DeviceFunctionText(type, true),
            level,
            length,
            repeat,
            pause,
            duration,
            ActivationActionText(r.ActionType, true)};
}

// March 7 gives "0307".
QString MonthDayText(const QDate& date) { return date.toString(QStringLiteral("MMdd")); }

// The entry is read by character position: hour 0-1, minute 2-3, zone 4-6, type 7-8, parameter
// digits 9-12 and the active flag at 13. Fields are written only after every check passes. Day,
// EventNo and Description, and ActionType for plain tone types, keep the caller's values.
bool DecodeCalendarEntry(const QString& entry, CalendarToneRecord& event) {
    if (entry.size() != kEntryLength) return false;
    const int hour = Number(entry, 0, 2), minute = Number(entry, 2, 2);
    const int zone = Number(entry, 4, 3), type = Number(entry, 7, 2);
    int p[4];
    for (int i = 0; i < 4; ++i) p[i] = Number(entry, 9 + i, 1);
    if (zone < 0 || type < 0 || p[0] < 0 || p[1] < 0 || p[2] < 0 || p[3] < 0) return false;
    const QTime time(hour, minute);
    // An hour of 24 or a minute of 60 gives an invalid QTime, which refuses the entry.
    if (hour < 0 || minute < 0 || !time.isValid()) return false;

    event.Time = TimeToRecordDate(time);
    event.Zone = int16_t(zone);
    event.Type = uint8_t(type);
    event.Duration = 0;
    event.Length = uint8_t(p[0]);
    event.Level = uint8_t(p[1]);
    event.Repeat = uint8_t(p[2]);
    event.Pause = uint8_t(p[3]);
    if (type == 98) {  // countdown: minutes and seconds
        event.Duration = (p[0] * 10 + p[1]) * 60 + p[2] * 10 + p[3];
        event.Repeat = 0;
        event.Pause = 0;
    } else if (type == 99) {  // device activation: "1" and the seconds, "1000", "0000"
        const int n = p[1] * 100 + p[2] * 10 + p[3];
        event.Duration = n;
        // "1090" gives 90 seconds with action 1, "1000" gives action 2, and any first digit other
        // than 1 gives action 3.
        event.ActionType = p[0] == 1 ? (n != 0 ? 1 : 2) : 3;
        event.Length = 0;
        event.Level = 1;
        event.Repeat = 0;
        event.Pause = 0;
    } else if (type == 95) {  // FM receiver on: minutes as hundreds, level, units, tens
        // Tens and units come swapped: "1352" gives 100 + 2 * 10 + 5 = 125 minutes at level 3.
        // "9x99" gives 999, which is read as action 2.
        const int n = p[0] * 100 + p[3] * 10 + p[2];
        event.Duration = n;
        event.ActionType = n == 999 ? 2 : 1;
        event.Level = uint8_t(p[1]);
    } else if (type == 96) {  // FM receiver off
        event.ActionType = 2;
        event.Duration = 0;
    }
    event.Active = entry.at(13) == QLatin1Char('Y');
    return true;
}

// 07:05, zone 12, type 98, 330 seconds and active encode as "0705012980530Y".
QString EncodeCalendarEntry(const CalendarToneRecord& r) {
    const QTime time = TimeFromRecordDate(r.Time);
    const auto digit = [](int value) { return ClampedDigits(value, 1); };
    const QString level = digit(r.Level);
    QString p;
    switch (r.Type) {
        case 98:  // countdown: minutes and seconds
            p = ClampedDigits(r.Duration / 60, 2) + ClampedDigits(r.Duration % 60, 2);
            break;
        case 99:  // device activation
            p = r.ActionType == 1   ? QStringLiteral("1") + ClampedDigits(r.Duration, 3)
                : r.ActionType == 2 ? QStringLiteral("1000")
                                    : QStringLiteral("0000");
            break;
        case 95:  // FM receiver on: minutes as hundreds, level, units, tens
            if (r.ActionType == 2) {
                p = QStringLiteral("9") + level + QStringLiteral("99");
            } else {
                const QString m = ClampedDigits(r.Duration, 3);
                p = m.mid(0, 1) + level + m.mid(2, 1) + m.mid(1, 1);
            }
            break;
        case 96:  // FM receiver off
            p = QStringLiteral("0") + level + QStringLiteral("00");
            break;
        default:
            p = digit(r.Length) + level + digit(r.Repeat) + digit(r.Pause);
            break;
    }
    return ClampedDigits(time.hour(), 2) + ClampedDigits(time.minute(), 2) +
           ClampedDigits(r.Zone, 3) + ClampedDigits(r.Type, 2) + p +
           (r.Active ? QLatin1Char('Y') : QLatin1Char('N'));
}

QString EncodeCalendarToneDay(const std::vector<CalendarToneRecord>& events, int eventsPerDay) {
    // An empty day still gets four date digits, so the frame keeps its layout.
    QString frame = events.empty() ? QStringLiteral("0000")
                                   : MonthDayText(evs::RecordDateToDate(events[0].Day));
    int active = 0;
    for (const CalendarToneRecord& r : events) {
        // The count is checked before each entry, so inactive events are sent until eventsPerDay
        // active ones have been written. With eventsPerDay 2 and events that are active, inactive,
        // active and active, the first three are sent.
        if (active >= eventsPerDay) break;
        frame += EncodeCalendarEntry(r);
        if (r.Active) ++active;
    }
    return frame + QLatin1Char('*');
}

// A frame with no entries is the four date digits plus '*', five characters such as "0307*".
bool DayFrameHasEntries(const QString& parameter) { return parameter.size() > 5; }

}  // namespace cal
