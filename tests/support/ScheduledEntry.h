#pragma once

#include <QString>
#include <QTime>

#include "data/ScheduledPages.h"

// Makes entry eventNo of a weekday (0 = Monday) of gScheduledPages an active
// page (type 97) to a zone at a time of day, and returns it.
inline ScheduledPageRecord& SetScheduledPage(int day, int eventNo, int zone, QTime time,
                                             const QString& text) {
    ScheduledPageRecord& entry = gScheduledPages[ScheduledPageIndex(day, eventNo)];
    entry.EventNo = int16_t(eventNo);
    entry.Zone = int16_t(zone);
    entry.Time = TimeToRecordDate(time);
    entry.Type = 97;
    entry.Message.Set(text);
    entry.Active = true;
    entry.Triggered = 0;
    return entry;
}
