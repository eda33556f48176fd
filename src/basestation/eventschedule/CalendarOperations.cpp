#include "basestation/eventschedule/CalendarOperations.h"

#include "core/ShowMessage.h"
#include "data/FileLayer.h"
#include "data/FileMessages.h"
#include "data/RecordCodec.h"
#include "data/RecordFile.h"

namespace evs {

namespace {

constexpr int kLength = kRecordLength<CalendarAssignment>;

// How an operation names a file it cannot reach.
enum class AccessText { File, FileTwoBlanks, Folder };

void ShowFailure(const data::FileResult& r, const QString& path, AccessText text,
                 const QString& dataFolder = QString()) {
    QString message = QString::fromLatin1(data::kErrorReadingRecord);
    if (r.AccessProblem()) {
        const QString tail =
            QStringLiteral(" exists and that you have the appropriate access permissions.");
        switch (text) {
            case AccessText::File:
                message = QStringLiteral("Please confirm the file ") + path + tail;
                break;
            case AccessText::FileTwoBlanks:
                message = QStringLiteral("Please confirm the file  ") + path + tail;
                break;
            case AccessText::Folder:
                message = QStringLiteral("Please confirm the folder ") + dataFolder + tail;
                break;
        }
    }
    ShowMessage(message, msg::kOk, msg::kResultOk, msg::kCritical);
}

// Reads record n (from 1) of the calendar file.
data::FileResult Read(const QString& path, int n, CalendarAssignment& record) {
    QByteArray bytes;
    const data::FileResult r = data::RecordFile(path, kLength).ReadOne(n, bytes);
    if (r.Ok()) record = DecodeRecord<CalendarAssignment>(bytes);
    return r;
}

data::FileResult Write(const QString& path, int n, const CalendarAssignment& record) {
    return data::RecordFile(path, kLength).WriteOne(n, EncodeRecord(record));
}

// The file must be there: a record read from a missing file is an error.
data::FileResult Exists(const QString& path) {
    if (data::FileExists(path)) return {};
    data::FileResult r;
    r.error = ENOENT;
    r.path = path;
    return r;
}

// Sets the template of the days first..last, one record at a time.
bool SetDays(const QString& path, CalendarTable& table, const CalendarPeriod& period,
             const QDate& first, const QDate& last, int templateNo, const DayChanged& changed) {
    const int a = period.SlotOf(first), b = period.SlotOf(last);
    data::FileResult r = Exists(path);
    for (int k = a; r.Ok() && a >= 0 && b >= 0 && k <= b; ++k) {
        CalendarAssignment record;
        r = Read(path, k + 1, record);
        if (!r.Ok()) break;
        record.TemplateNo = int16_t(templateNo);
        r = Write(path, k + 1, record);
        if (!r.Ok()) break;
        table[std::size_t(k)] = record;
        if (changed) changed(RecordDateToDate(record.Date), templateNo);
    }
    if (!r.Ok()) {
        ShowFailure(r, path, AccessText::File);
        return false;
    }
    return true;
}

// The empty slot k the month rotation writes after the period.
CalendarAssignment EmptySlot(int k) {
    CalendarAssignment slot;
    slot.DayNo = int16_t(k + 1);
    slot.Date = 0;
    slot.TemplateNo = 0;
    slot.Reserved12.Blank();
    return slot;
}

// Reads the file's records 1..count into a table of 372 (the rest empty).
bool ReadAll(const QString& path, CalendarTable& records, int count, data::FileResult& r) {
    r = Exists(path);
    if (!r.Ok()) return false;
    std::vector<QByteArray> raw;
    r = data::RecordFile(path, kLength).ReadCounted(raw, count);
    if (!r.Ok()) return false;
    if (int(raw.size()) < count) {
        r.error = EIO;
        return false;
    }
    records.assign(kCalendarAssignmentCount, CalendarAssignment{});
    for (int k = 0; k < count; ++k)
        records[std::size_t(k)] = DecodeRecord<CalendarAssignment>(raw[k]);
    return true;
}

// Replaces the file by the first count records, the former file kept as
// the backup.
bool Replace(const QString& path, const CalendarTable& records, int count) {
    QByteArray contents;
    for (int k = 0; k < count; ++k) contents += EncodeRecord(records[std::size_t(k)]);
    const data::FileResult r = data::ReplaceFile(path, contents, RotationBackupPath(path));
    if (!r.Ok()) {
        ShowFailure(r, path, AccessText::File);
        return false;
    }
    return true;
}

}  // namespace

bool ApplyTemplateToPeriod(const QString& path, CalendarTable& table, const CalendarPeriod& period,
                           const QDate& from, const QDate& to, int templateNo,
                           const DayChanged& changed) {
    if (from > to) return false;
    return SetDays(path, table, period, from, to, templateNo, changed);
}

bool RemoveCalendarAssignment(const QString& path, CalendarTable& table,
                              const CalendarPeriod& period, const QDate& first, const QDate& last,
                              const DayChanged& changed) {
    return SetDays(path, table, period, first, last, 0, changed);
}

QDate CopyTargetEnd(const QDate& from, const QDate& to, const QDate& copyTo) {
    return copyTo.addDays(from.daysTo(to));
}

bool CopyCalendarPeriod(const QString& path, CalendarTable& table, const CalendarPeriod& period,
                        const QDate& from, const QDate& to, const QDate& copyTo) {
    const int a = period.SlotOf(from), b = period.SlotOf(to);
    const int shift = int(from.daysTo(copyTo));
    data::FileResult r = Exists(path);
    if (r.Ok() && (a < 0 || b < a || b + shift >= period.days || a + shift < 0)) r.error = EINVAL;
    std::vector<CalendarAssignment> sources;
    for (int k = a; r.Ok() && k <= b; ++k) {
        CalendarAssignment record;
        r = Read(path, k + 1, record);
        sources.push_back(record);
    }
    for (int k = a; r.Ok() && k <= b; ++k) {
        CalendarAssignment& target = table[std::size_t(k + shift)];
        target.TemplateNo = sources[std::size_t(k - a)].TemplateNo;
        r = Write(path, k + shift + 1, target);
    }
    if (!r.Ok()) {
        ShowFailure(r, path, AccessText::FileTwoBlanks);
        return false;
    }
    return true;
}

bool ApplyDefaultWeek(const QString& path, CalendarTable& table, const CalendarPeriod& period,
                      const QDate& weekSunday, const QString& dataFolder) {
    const int first = period.SlotOf(weekSunday);
    data::FileResult r = Exists(path);
    if (r.Ok() && (first < 0 || period.SlotOf(weekSunday.addDays(6)) < 0)) r.error = EINVAL;
    int week[7] = {};  // template by weekday, Sunday first
    for (int i = 0; r.Ok() && i < 7; ++i) {
        CalendarAssignment record;
        r = Read(path, first + i + 1, record);
        week[i] = record.TemplateNo;
    }
    // The days of the period take their weekday's template; the slots after
    // the period stay empty.
    for (int k = 0; r.Ok() && k < kCalendarAssignmentCount; ++k) {
        CalendarAssignment& slot = table[std::size_t(k)];
        if (k < period.days) slot.TemplateNo = int16_t(week[period.DateOf(k).dayOfWeek() % 7]);
        r = Write(path, k + 1, slot);
    }
    if (!r.Ok()) {
        ShowFailure(r, path, AccessText::Folder, dataFolder);
        return false;
    }
    return true;
}

QString RotationBackupPath(const QString& path) {
    return path.chopped(4) + QStringLiteral(".cta0");
}

bool RotateCalendarDays(const QString& path, CalendarTable& table, const CalendarPeriod& period,
                        bool forward) {
    const int n = period.days;
    CalendarTable old;
    data::FileResult r;
    if (!ReadAll(path, old, n, r)) {
        ShowFailure(r, path, AccessText::File);
        return false;
    }
    CalendarTable rotated = old;
    for (int k = 0; k < n; ++k) {
        const int source = forward ? (k + n - 1) % n : (k + 1) % n;
        rotated[std::size_t(k)].TemplateNo = old[std::size_t(source)].TemplateNo;
    }
    if (!Replace(path, rotated, n)) return false;
    for (int k = 0; k < n; ++k) table[std::size_t(k)] = rotated[std::size_t(k)];
    return true;
}

bool RotateCalendarMonths(const QString& path, CalendarTable& table, const CalendarPeriod& period,
                          bool forward) {
    const int n = period.days;
    const QDate s = period.start, e = period.end;
    CalendarTable old;
    data::FileResult r;
    if (!ReadAll(path, old, n, r)) {
        ShowFailure(r, path, AccessText::File);
        return false;
    }
    CalendarTable rotated(kCalendarAssignmentCount);
    auto held = [&](int firstSlot, int d, int j) {
        CalendarAssignment day;
        if (j < d) {
            day = old[std::size_t(firstSlot + j)];
        } else {  // a 29 February the held month lacks
            day.TemplateNo = 0;
            day.Reserved12.Blank();
        }
        return day;
    };
    const CalendarPeriod next = PeriodFrom(s.addMonths(forward ? 1 : -1));
    if (forward) {
        const int d = s.daysInMonth();
        const int c = s.addYears(1).daysInMonth();
        for (int j = d; j < n; ++j) {
            rotated[std::size_t(j - d)] = old[std::size_t(j)];
            rotated[std::size_t(j - d)].DayNo = int16_t(j - d + 1);
        }
        for (int j = 0; j < c; ++j) {
            CalendarAssignment day = held(0, d, j);
            day.DayNo = int16_t(n - d + j + 1);
            day.Date = DateToRecordDate(e.addDays(j + 1));
            rotated[std::size_t(n - d + j)] = day;
        }
    } else {
        const int d = e.daysInMonth();
        const int c = s.addMonths(-1).daysInMonth();
        for (int j = n - d - 1; j >= 0; --j) {
            rotated[std::size_t(j + c)] = old[std::size_t(j)];
            rotated[std::size_t(j + c)].DayNo = int16_t(j + c + 1);
        }
        for (int j = 0; j < c; ++j) {
            CalendarAssignment day = held(n - d, d, j);
            day.DayNo = int16_t(j + 1);
            day.Date = DateToRecordDate(s.addDays(j - c));
            rotated[std::size_t(j)] = day;
        }
    }
    for (int k = next.days; k < kCalendarAssignmentCount; ++k)
        rotated[std::size_t(k)] = EmptySlot(k);
    if (!Replace(path, rotated, kCalendarAssignmentCount)) return false;
    table = rotated;
    return true;
}

}  // namespace evs
