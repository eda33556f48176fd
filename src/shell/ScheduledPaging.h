#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

#include "data/ScheduledPages.h"

// The scheduled-paging check the main window runs every second: while a base
// station is connected, the active entries of today's weekday whose minute
// has come are sent once in that minute, as a page (type 97) or as a tone
// activation.

// What became of one due entry.
enum class ScheduledSend {
    Sent,  // the exchange ran (whatever its result): the entry has fired
    Busy   // the link was busy: nothing sent, the entry stays due
};

// Sends one due entry. The default sender takes the link for a timer
// exchange and skips when another exchange holds it.
using ScheduledSender = std::function<ScheduledSend(const ScheduledPageRecord&)>;

// The minute of the day (0-1439) of a scheduled entry's time; the date part
// and the seconds are ignored. -1 (never due) for NaN or an infinity.
int ScheduledMinute(RecordDate time);

// Runs one check at `now` against gScheduledPages. Entries of the weekday
// (Monday = 1) go in ascending order: a due entry without its fired mark is
// sent and marked; a marked entry of another minute is cleared. When the link
// is busy the check sends no more, and the due entries are tried again at the
// next check of the same minute; one whose minute passes unsent is written to
// the error log as not sent. Nothing comes due unless connectedModel (the
// device on the line) is a base station: a gateway or a programmer's device
// gets no entry and no entry is logged for it. Returns the number of entries
// sent.
int CheckScheduledPages(const QDateTime& now, const QString& connectedModel,
                        const ScheduledSender& send);

// Why an entry cannot be sent as it stands (empty when it can): a type
// outside 1-99, a zone outside 1-999, a length, level, repeat or pause that
// is not one digit, or a page (type 97) whose text holds control bytes.
QString ScheduledEntryProblem(const ScheduledPageRecord& entry);

// The default sender: a page for type 97 (device ID the zone as three
// digits, the trimmed message), a tone activation for any other type (the
// zone, the type and the length, level, repeat and pause parameters). An
// entry with a problem is not sent but logged, and counts as fired.
ScheduledSend SendScheduledEntry(const ScheduledPageRecord& entry);
