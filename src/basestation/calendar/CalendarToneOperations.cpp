/*
 * Adapts the calendar tone file to the shared day-slot operations. Each slot is handled as one
 * block of 100 encoded records: the store's callbacks decode each event, change only what the
 * operation needs, and encode it back in the same order. Moving keeps each target event's Day
 * while taking all other fields from the source. Placing stamps one date on all 100 events.
 * SetEventsActiveState rewrites days through this same store, so it shares its backup path and
 * whole-file replacement.
 */
#include "basestation/calendar/CalendarToneOperations.h"

#include "basestation/calendar/CalendarToneDays.h"
#include "data/RecordCodec.h"

namespace cal {

namespace {

// The byte width of one encoded record. A slot is exactly 100 of these, so event e of a day's
// bytes starts at e times this width.
constexpr int kToneRecordBytes = kRecordLength<CalendarToneRecord>;
constexpr int kDayBytes = kEventsPerDay * kToneRecordBytes;

// The events of a day's bytes, each changed by `change`.
template <class Change>
QByteArray EachEvent(const QByteArray& day, Change change) {
    QByteArray out;
    out.reserve(kDayBytes);
    // Event e (counted from 0) is cut from its fixed offset, changed, and re-encoded. The index is
    // passed to the change so it can read the matching event elsewhere. The output keeps the
    // input's record order.
    for (int e = 0; e < kEventsPerDay; ++e) {
        CalendarToneRecord r =
            DecodeRecord<CalendarToneRecord>(day.mid(e * kToneRecordBytes, kToneRecordBytes));
        change(r, e);
        out += EncodeRecord(r);
    }
    return out;
}

QByteArray BlankDay(RecordDate date) {
    QByteArray out;
    out.reserve(kDayBytes);
    // Events are numbered 1-100 here because BlankCalendarEvent takes the event number.
    for (int e = 1; e <= kEventsPerDay; ++e) out += EncodeRecord(BlankCalendarEvent(e, date));
    return out;
}

}  // namespace

evs::DayStore ToneDayStore(const QString& path) {
    evs::DayStore store;
    store.path = path;
    store.dayBytes = kDayBytes;
    store.backupPath = path + QStringLiteral(".bak");
    store.defaultWeekFillsSpares = true;
    // For each event, the result is source event e with its Day replaced by target event e's Day,
    // read at the same offset. This keeps the target slot's dates.
    store.move = [](const QByteArray& target, const QByteArray& source) {
        return EachEvent(source, [&target](CalendarToneRecord& r, int e) {
            r.Day =
                DecodeRecord<CalendarToneRecord>(target.mid(e * kToneRecordBytes, kToneRecordBytes))
                    .Day;
        });
    };
    // The slot argument is ignored; every event gets the record form of the given date.
    store.place = [](const QByteArray& day, int, const QDate& date) {
        const RecordDate value = evs::DateToRecordDate(date);
        return EachEvent(day, [value](CalendarToneRecord& r, int) { r.Day = value; });
    };
    // A blank day carries Day 0 and a spare slot carries kNoDate.
    store.blankDay = [] { return BlankDay(0); };
    store.spareDay = [](int) { return BlankDay(kNoDate); };
    return store;
}

bool SetEventsActiveState(const QString& path, const evs::CalendarPeriod& period, const QDate& from,
                          const QDate& to, bool active) {
    // Every record of the days is written back, changed or not.
    const evs::DayRewrite switchEvents = [active](int k, const evs::CalendarDays& old) {
        return EachEvent(old[std::size_t(k)], [active](CalendarToneRecord& e, int) {
            // Switching off clears every event. Switching on sets only events whose zone is above
            // 0, so zone 0 events keep their current state.
            if (!active)
                e.Active = false;
            else if (e.Zone > 0)
                e.Active = true;
        });
    };
    // The from and to dates are turned into slot numbers of the period before the rewrite.
    return evs::RewriteDays(ToneDayStore(path), period.SlotOf(from), period.SlotOf(to),
                            switchEvents, evs::AccessText::File);
}

}  // namespace cal
