// Calendar day replies ("?CD" + MMDD): the day's entries behind the reply's
// five-character header decode into the day's events, or the day is refused
// with its events as they were; an event decoded encodes to a 14-character
// entry that decodes to itself, and the day's "PCD" frame built from the
// events stays one line.

#include "FuzzInput.h"
#include "basestation/calendar/CalendarToneDays.h"
#include "basestation/eventschedule/CalendarPeriod.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const int eventsPerDay = input.ConsumeIntegralInRange(1, cal::kEventsPerDay);
    const bool ended = input.ConsumeBool();
    QString raw = RestText(input);
    raw.remove(u'\r');
    if (ended) raw += QStringLiteral("*\r");
    if (!raw.endsWith(QStringLiteral("*\r"))) return 0;  // the day stays blank
    const QString text = raw.chopped(2).mid(5);

    // The blank day is made once: its events' texts cost more than a parse.
    static const std::vector<CalendarToneRecord> blankDay = [] {
        const RecordDate day = evs::DateToRecordDate(QDate(2028, 2, 29));
        std::vector<CalendarToneRecord> events;
        for (int e = 1; e <= cal::kEventsPerDay; ++e)
            events.push_back(cal::BlankCalendarEvent(e, day));
        return events;
    }();
    std::vector<CalendarToneRecord> events = blankDay;
    const int entries = std::min<int>(int(text.size() / cal::kEntryLength), cal::kEventsPerDay);
    for (int j = 0; j < entries; ++j) {
        CalendarToneRecord& event = events[std::size_t(j)];
        const CalendarToneRecord before = event;
        if (!cal::DecodeCalendarEntry(text.mid(j * cal::kEntryLength, cal::kEntryLength), event)) {
            FUZZ_CHECK(EncodeRecord(event) == EncodeRecord(before));
            break;
        }
        const QString entry = cal::EncodeCalendarEntry(event);
        FUZZ_CHECK(entry.size() == cal::kEntryLength);
        CalendarToneRecord again = event;
        FUZZ_CHECK(cal::DecodeCalendarEntry(entry, again));
        FUZZ_CHECK(cal::EncodeCalendarEntry(again) == entry);
    }
    const QString frame = cal::EncodeCalendarToneDay(events, eventsPerDay);
    FUZZ_CHECK(!frame.contains(u'\r') && !frame.contains(u'\n'));
    FUZZ_CHECK(frame.startsWith(QStringLiteral("0229")) && frame.endsWith(u'*'));
    FUZZ_CHECK(cal::DayFrameHasEntries(frame));
    return 0;
}
