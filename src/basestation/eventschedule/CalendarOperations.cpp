/*
 * Implements calendar file operations over fixed-size day slots. Each operation reads the file
 * into per-slot byte blocks and builds the whole new contents in memory through the DayStore
 * callbacks (move, place, blankDay, spareDay). It then hands them to data::ReplaceFile together
 * with the store's backup path. RewriteDays serves the partial changes (copy, set or remove a
 * template) and returns the slots it wrote; the week and rotation operations build every slot
 * themselves and write once. The .cta wrappers use a one-record-per-day store from AssignmentStore
 * and copy changed records into the caller's CalendarTable only after the file was replaced.
 */
#include "basestation/eventschedule/CalendarOperations.h"

#include "core/ShowMessage.h"
#include "data/FileLayer.h"
#include "data/FileMessages.h"
#include "data/RecordCodec.h"
#include "data/RecordFile.h"

namespace evs {

namespace {

// One day slot of the .cta store is a single encoded CalendarAssignment, so dayBytes equals the
// record length.
constexpr int kLength = kRecordLength<CalendarAssignment>;

// The file must be there: a day read from a missing file is an error.
data::FileResult Exists(const QString& path) {
    // Returns a default result when the file exists; otherwise returns ENOENT with the path, which
    // Report turns into a message.
    if (data::FileExists(path)) return {};
    data::FileResult r;
    r.error = ENOENT;
    r.path = path;
    return r;
}

// EINVAL marks a file or range that does not fit the slot layout: too short, a slot outside the
// file, or a rewrite of the wrong size.
data::FileResult Invalid(const QString& path) {
    data::FileResult r;
    r.error = EINVAL;
    r.path = path;
    return r;
}

// Reads the file's first `count` day slots in one read. A file that ends
// before them is an error, unless sparesAfter: slots from there on are then
// the store's spare slots.
data::FileResult ReadDays(const DayStore& store, int count, bool sparesAfter, CalendarDays& days) {
    data::FileResult r = Exists(store.path);
    if (!r.Ok()) return r;
    QByteArray bytes;
    r = data::ReadFileAt(store.path, 0, qint64(count) * store.dayBytes, bytes);
    if (!r.Ok()) return r;
    days.clear();
    for (int k = 0; k < count; ++k) {
        const qint64 at = qint64(k) * store.dayBytes;
        // Example with count 372 and a file of 365 whole slots: slots 0-364 are copied, and
        // 365-371 become spareDay(k) with sparesAfter, else the read fails with EINVAL. A trailing
        // partial slot counts as missing.
        if (at + store.dayBytes <= bytes.size())
            days.push_back(bytes.mid(at, store.dayBytes));
        else if (sparesAfter)
            days.push_back(store.spareDay(k));
        else
            return Invalid(store.path);
    }
    return r;
}

// Replaces the file by the days at once, keeping the file it replaces as
// the store's backup: every operation that changes a calendar file goes
// through here, so the file is old or new at every instant.
data::FileResult Replace(const DayStore& store, const QByteArray& contents) {
    return data::ReplaceFile(store.path, contents, store.backupPath);
}

QByteArray Joined(const DayStore& store, const CalendarDays& days) {
    QByteArray contents;
    contents.reserve(qsizetype(days.size()) * store.dayBytes);
    for (const QByteArray& day : days) contents += day;
    return contents;
}

// Returns true on success; otherwise shows the failure for the store's path and returns false, so
// callers can return its result directly.
bool Report(const data::FileResult& r, const DayStore& store, AccessText text,
            const QString& dataFolder = QString(), FileAction action = FileAction::Reading) {
    if (r.Ok()) return true;
    ShowCalendarFailure(r, store.path, text, dataFolder, action);
    return false;
}

// Replaces the file by the new contents as Replace does and says so when
// that fails: the file is then as it was.
bool Write(const DayStore& store, const QByteArray& contents, AccessText text,
           const QString& dataFolder = QString()) {
    // Marked as a write, so a non-access error gets the write message rather than the read one.
    return Report(Replace(store, contents), store, text, dataFolder, FileAction::Writing);
}

}  // namespace

// Stops with a message at the first failure: missing file, read error, range outside the slots
// held, or a rewrite of the wrong size. In each of these cases nothing is written.
bool RewriteDays(const DayStore& store, int first, int last, const DayRewrite& rewrite,
                 AccessText text, std::vector<std::pair<int, QByteArray>>* written) {
    data::FileResult r = Exists(store.path);
    QByteArray contents;
    // A file longer than its day slots is no calendar file.
    if (r.Ok())
        r = data::ReadWholeFile(store.path, contents, qint64(kCalendarDaySlots) * store.dayBytes);
    // Integer division leaves a trailing partial slot uncounted, so last cannot name it, yet its
    // bytes stay in contents and are written back.
    const int held = int(contents.size() / store.dayBytes);  // whole day slots
    // The range is checked only after a successful read, so an earlier error keeps its own code.
    if (r.Ok() && (first < 0 || last < first || last >= held)) r = Invalid(store.path);
    if (!Report(r, store, text)) return false;
    CalendarDays old;
    // old is copied out before any replace below, so every rewrite sees the file as it was, even
    // for slots already rewritten in this loop.
    for (int k = 0; k < held; ++k)
        old.push_back(contents.mid(qint64(k) * store.dayBytes, store.dayBytes));
    std::vector<std::pair<int, QByteArray>> days;
    for (int k = first; k <= last; ++k) {
        QByteArray day = rewrite(k, old);
        // A wrong-size day aborts before the file is touched; an empty QByteArray from a rewrite
        // ends the operation this way.
        if (day.size() != store.dayBytes) return Report(Invalid(store.path), store, text);
        contents.replace(qint64(k) * store.dayBytes, store.dayBytes, day);
        days.emplace_back(k, std::move(day));
    }
    if (!Write(store, contents, text)) return false;
    // written is filled only after the replace succeeded.
    if (written) *written = std::move(days);
    return true;
}

void ShowCalendarFailure(const data::FileResult& r, const QString& path, AccessText text,
                         const QString& dataFolder, FileAction action) {
    // When data::ShowInTheWay(r) returns true, no further message is shown here.
    if (data::ShowInTheWay(r)) return;
    QString message = QString::fromLatin1(
        action == FileAction::Writing ? data::kErrorAccessingFile : data::kErrorReadingRecord);
    // An access problem swaps the generic message for the confirm text; the Folder variant names
    // dataFolder rather than the path.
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

QDate CopyTargetEnd(const QDate& from, const QDate& to, const QDate& copyTo) {
    // Keeps the source's length: 1 March to 5 March copied to 10 June ends at 10 June + 4 days =
    // 14 June.
    return copyTo.addDays(from.daysTo(to));
}

QString CopyPastEndText(const QDate& from, const QDate& to, const QDate& copyTo,
                        const CalendarPeriod& period) {
    const QDate last = CopyTargetEnd(from, to, copyTo);
    // A target ending exactly on period.end is accepted.
    if (last <= period.end) return QString();
    return QStringLiteral("The target period of ") + ShortDate(copyTo) + QStringLiteral(" to ") +
           ShortDate(last) + QStringLiteral(" exceeds the calendar end date  of ") +
           ShortDate(period.end) +
           QStringLiteral(". If required, adjust the Schedule Start Month.");
}

QString CopyQuestion(const QString& what, const QDate& from, const QDate& to, const QDate& copyTo) {
    // A one-day source shows a single date instead of a range.
    const QString period =
        from == to ? ShortDate(from) : ShortDate(from) + QStringLiteral(" - ") + ShortDate(to);
    return QStringLiteral("Are you sure you want to copy the selected ") + what +
           QStringLiteral(" (") + period + QStringLiteral(") to the period starting at ") +
           ShortDate(copyTo) + QStringLiteral(" ?");
}

QString WeekOutsideText(const QString& what, const QDate& weekSunday,
                        const CalendarPeriod& period) {
    const QString between = QStringLiteral(". Please select a full week between ") +
                            ShortDate(period.start) + QStringLiteral(" and ") +
                            ShortDate(period.end) + QStringLiteral(".");
    // The Sunday is checked against the start before the Saturday is checked against the end; only
    // the first failing side is named.
    if (weekSunday < period.start)
        return QStringLiteral("The selected ") + what + QStringLiteral(" starts before ") +
               ShortDate(period.start) + between;
    if (weekSunday.addDays(6) > period.end)
        return QStringLiteral("The selected ") + what + QStringLiteral(" ends after ") +
               ShortDate(period.end) + between;
    return QString();
}

QString DefaultWeekQuestion(const QString& what, const QDate& weekSunday) {
    return QStringLiteral("Are you sure you want to apply the selected ") + what +
           QStringLiteral(" (") + ShortDate(weekSunday) + QStringLiteral(" - ") +
           ShortDate(weekSunday.addDays(6)) +
           QStringLiteral(") as the default schedule for all other weeks ?");
}

bool CopyDays(const DayStore& store, const CalendarPeriod& period, const QDate& from,
              const QDate& to, const QDate& copyTo,
              std::vector<std::pair<int, QByteArray>>* written) {
    // A negative slot is treated as a date outside the period. shift is the signed day distance
    // from the source start to the target start.
    const int a = period.SlotOf(from), b = period.SlotOf(to);
    const int shift = int(from.daysTo(copyTo));
    // Only days of the period, on both sides: anything else gives no day.
    const bool inPeriod = a >= 0 && b >= a && b + shift < period.days && a + shift >= 0;
    // The sources are the days as the file held them before the copy, so an
    // overlapping target still gets the old days.
    const DayRewrite copy = [&](int k, const CalendarDays& old) {
        // Example: source slots 10-15 with shift 3 rewrite slots 13-18, and slot 13 takes old[10],
        // so the overlap reads the days as they were.
        const int source = k - shift;
        // An empty day fails RewriteDays' size check, so a copy outside the period shows an EINVAL
        // message and writes nothing.
        if (!inPeriod || source < 0 || std::size_t(source) >= old.size()) return QByteArray();
        return store.move(old[std::size_t(k)], old[std::size_t(source)]);
    };
    // With inPeriod false these bounds may be negative or past the file; RewriteDays' own range
    // check then reports EINVAL first.
    return RewriteDays(store, a + shift, b + shift, copy, AccessText::FileTwoBlanks, written);
}

bool ApplyWeekToEveryWeek(const DayStore& store, const CalendarPeriod& period,
                          const QDate& weekSunday, const QString& dataFolder, CalendarDays& days) {
    // The whole file, spares included, is read so that every slot can be rebuilt for one write.
    const int first = period.SlotOf(weekSunday);
    CalendarDays old;
    data::FileResult r = ReadDays(store, kCalendarDaySlots, true, old);
    // Both the chosen Sunday and the following Saturday must have slots in the period.
    if (r.Ok() && (first < 0 || period.SlotOf(weekSunday.addDays(6)) < 0)) r = Invalid(store.path);
    if (!Report(r, store, AccessText::Folder, dataFolder)) return false;
    // The week, Sunday first; 01/01/1900 of the spare slots is a Monday.
    const auto weekdayDay = [&](const QDate& d) {
        // dayOfWeek runs from Monday 1 to Sunday 7, so % 7 maps Sunday to 0 and Saturday to 6; a
        // Wednesday takes old[first + 3].
        return old[std::size_t(first + d.dayOfWeek() % 7)];
    };
    // Starting from old keeps the spare slots as read unless the store fills them. days is set
    // before the write, so after a failed write it holds contents the file lacks.
    days = old;
    for (int k = 0; k < kCalendarDaySlots; ++k) {
        // Sources always come from old, so rewriting a slot of the chosen week does not change
        // what later days copy.
        if (k < period.days)
            days[std::size_t(k)] = store.move(old[std::size_t(k)], weekdayDay(period.DateOf(k)));
        else if (store.defaultWeekFillsSpares)
            days[std::size_t(k)] = store.move(old[std::size_t(k)], weekdayDay(QDate(1900, 1, 1)));
    }
    return Write(store, Joined(store, days), AccessText::Folder, dataFolder);
}

bool RotateByDay(const DayStore& store, const CalendarPeriod& period, bool forward,
                 CalendarDays& days) {
    const int n = period.days;
    CalendarDays old;
    // The file must hold all n period days. Spares are neither read nor written back, so the file
    // shrinks to n slots.
    if (!Report(ReadDays(store, n, false, old), store, AccessText::File)) return false;
    days.assign(std::size_t(n), QByteArray());
    for (int k = 0; k < n; ++k) {
        // Forward: slot k takes k-1 and slot 0 takes the last day; with n = 365, slot 0 takes 364
        // and slot 5 takes 4. Backward: slot k takes k+1, and slot 364 takes slot 0.
        const int source = forward ? (k + n - 1) % n : (k + 1) % n;
        days[std::size_t(k)] = store.move(old[std::size_t(k)], old[std::size_t(source)]);
    }
    return Write(store, Joined(store, days), AccessText::File);
}

bool RotateByMonth(const DayStore& store, const CalendarPeriod& period, bool forward,
                   CalendarDays& days) {
    const int n = period.days;
    const QDate s = period.start;
    CalendarDays old;
    if (!Report(ReadDays(store, n, false, old), store, AccessText::File)) return false;
    const CalendarPeriod next = PeriodFrom(s.addMonths(forward ? 1 : -1));
    days.assign(std::size_t(kCalendarDaySlots), QByteArray());
    // Each day is placed with the date its slot has in the shifted period.
    const auto put = [&](int slot, const QByteArray& day) {
        days[std::size_t(slot)] = store.place(day, slot, next.DateOf(slot));
    };
    // Day j of the month that moves to the other end: a day the other year
    // lacks is dropped, one it gains is blank.
    const auto moving = [&](int firstSlot, int monthDays, int j) {
        return j < monthDays ? old[std::size_t(firstSlot + j)] : store.blankDay();
    };
    // Example forward from February 2023 to January 2024 (n = 365), with d = 28 and c = 29: old
    // slots 28-364 move to 0-336, February's 28 days go to 337-364, and slot 365 (29 February
    // 2024) gets blankDay.
    if (forward) {
        const int d = s.daysInMonth();              // the first month leaves
        const int c = s.addYears(1).daysInMonth();  // and comes back a year later
        for (int j = d; j < n; ++j) put(j - d, old[std::size_t(j)]);
        for (int j = 0; j < c; ++j) put(n - d + j, moving(0, d, j));
    } else {
        // Example backward from March 2024 to February 2025 (n = 365), with d = 28 and c = 29: old
        // slots 0-336 go to 29-365, February 2025 fills slots 0-27, and slot 28 (29 February 2024)
        // is blank.
        const int d = period.end.daysInMonth();       // the last month leaves
        const int c = s.addMonths(-1).daysInMonth();  // and comes back a year earlier
        for (int j = 0; j < n - d; ++j) put(j + c, old[std::size_t(j)]);
        for (int j = 0; j < c; ++j) put(j, moving(n - d, d, j));
    }
    // Every slot after the new period's last day becomes a spare slot.
    for (int k = next.days; k < kCalendarDaySlots; ++k) days[std::size_t(k)] = store.spareDay(k);
    return Write(store, Joined(store, days), AccessText::File);
}

// ---- the events schedule's calendar assignment -----------------------------------

namespace {

// defaultWeekFillsSpares stays false, so ApplyDefaultWeek leaves this store's spare slots as read.
DayStore AssignmentStore(const QString& path) {
    DayStore store;
    store.path = path;
    store.dayBytes = kLength;
    store.backupPath = RotationBackupPath(path);
    // A day moves with its template number.
    store.move = [](const QByteArray& target, const QByteArray& source) {
        // Only TemplateNo comes from the source; the target's DayNo, Date and other fields stay.
        CalendarAssignment day = DecodeRecord<CalendarAssignment>(target);
        day.TemplateNo = DecodeRecord<CalendarAssignment>(source).TemplateNo;
        return EncodeRecord(day);
    };
    store.place = [](const QByteArray& bytes, int slot, const QDate& date) {
        CalendarAssignment day = DecodeRecord<CalendarAssignment>(bytes);
        // DayNo is 1-based: slot 0 is day 1.
        day.DayNo = int16_t(slot + 1);
        day.Date = DateToRecordDate(date);
        return EncodeRecord(day);
    };
    // A default CalendarAssignment with Reserved12 blanked; place then gives it its DayNo and
    // Date.
    store.blankDay = [] {
        CalendarAssignment day;
        day.Reserved12.Blank();
        return EncodeRecord(day);
    };
    store.spareDay = [](int k) {
        CalendarAssignment slot;
        slot.DayNo = int16_t(k + 1);
        // A spare slot carries its 1-based DayNo and a zero Date.
        slot.Date = 0;
        slot.Reserved12.Blank();
        return EncodeRecord(slot);
    };
    return store;
}

void TakeDays(const CalendarDays& days, CalendarTable& table) {
    // The reset to kCalendarAssignmentCount default records means slots the days do not cover end
    // up default, not stale.
    table.assign(kCalendarAssignmentCount, CalendarAssignment{});
    for (std::size_t k = 0; k < days.size() && k < table.size(); ++k)
        table[k] = DecodeRecord<CalendarAssignment>(days[k]);
}

// Sets the template of the days first..last: the whole file is replaced at
// once, so it holds every day changed or none.
bool SetDays(const QString& path, CalendarTable& table, const CalendarPeriod& period,
             const QDate& first, const QDate& last, int templateNo, const DayChanged& changed) {
    const int a = period.SlotOf(first), b = period.SlotOf(last);
    if (a < 0 || b < a) {  // no day of the period: nothing changes
        // Even with nothing to change, a missing file is reported, so the call fails as it would
        // with days to set.
        const data::FileResult r = Exists(path);
        if (!r.Ok()) ShowCalendarFailure(r, path, AccessText::File);
        return r.Ok();
    }
    const DayRewrite assign = [templateNo](int k, const CalendarDays& old) {
        CalendarAssignment record = DecodeRecord<CalendarAssignment>(old[std::size_t(k)]);
        // Only TemplateNo changes; the day's date and other fields stay as the file had them.
        record.TemplateNo = int16_t(templateNo);
        return EncodeRecord(record);
    };
    std::vector<std::pair<int, QByteArray>> written;
    if (!RewriteDays(AssignmentStore(path), a, b, assign, AccessText::File, &written)) return false;
    // This runs only after the file was replaced, so the table and the changed callback follow the
    // file.
    for (const auto& [k, day] : written) {
        const CalendarAssignment record = DecodeRecord<CalendarAssignment>(day);
        if (std::size_t(k) < table.size()) table[std::size_t(k)] = record;
        // The date passed is the one stored in the record, converted back by RecordDateToDate.
        if (changed) changed(RecordDateToDate(record.Date), templateNo);
    }
    return true;
}

}  // namespace

bool ApplyTemplateToPeriod(const QString& path, CalendarTable& table, const CalendarPeriod& period,
                           const QDate& from, const QDate& to, int templateNo,
                           const DayChanged& changed) {
    // This caller rejects a reversed range; RemoveCalendarAssignment does not, and relies on
    // SetDays' b < a case changing nothing.
    if (from > to) return false;
    return SetDays(path, table, period, from, to, templateNo, changed);
}

bool RemoveCalendarAssignment(const QString& path, CalendarTable& table,
                              const CalendarPeriod& period, const QDate& first, const QDate& last,
                              const DayChanged& changed) {
    // Writing template number 0 is the removal.
    return SetDays(path, table, period, first, last, 0, changed);
}

bool CopyCalendarPeriod(const QString& path, CalendarTable& table, const CalendarPeriod& period,
                        const QDate& from, const QDate& to, const QDate& copyTo) {
    std::vector<std::pair<int, QByteArray>> written;
    const bool done = CopyDays(AssignmentStore(path), period, from, to, copyTo, &written);
    // written is filled only when CopyDays succeeded, so on failure the table stays as it was.
    for (const auto& [slot, day] : written)
        if (std::size_t(slot) < table.size())
            table[std::size_t(slot)] = DecodeRecord<CalendarAssignment>(day);
    return done;
}

bool ApplyDefaultWeek(const QString& path, CalendarTable& table, const CalendarPeriod& period,
                      const QDate& weekSunday, const QString& dataFolder) {
    CalendarDays days;
    if (!ApplyWeekToEveryWeek(AssignmentStore(path), period, weekSunday, dataFolder, days))
        return false;
    // TakeDays replaces the whole table, spares included.
    TakeDays(days, table);
    return true;
}

QString RotationBackupPath(const QString& path) {
    // Drops the last four characters: "sched.cta" gives "sched.cta0".
    return path.chopped(4) + QStringLiteral(".cta0");
}

bool RotateCalendarDays(const QString& path, CalendarTable& table, const CalendarPeriod& period,
                        bool forward) {
    CalendarDays days;
    if (!RotateByDay(AssignmentStore(path), period, forward, days)) return false;
    // days holds only the period's n slots, so table entries after them keep their previous
    // values, unlike the TakeDays reset after a month rotation.
    for (std::size_t k = 0; k < days.size() && k < table.size(); ++k)
        table[k] = DecodeRecord<CalendarAssignment>(days[k]);
    return true;
}

bool RotateCalendarMonths(const QString& path, CalendarTable& table, const CalendarPeriod& period,
                          bool forward) {
    CalendarDays days;
    if (!RotateByMonth(AssignmentStore(path), period, forward, days)) return false;
    TakeDays(days, table);
    return true;
}

}  // namespace evs
