/*
 * Maps day and entry numbers to the 1-based record numbers of the schedule tables. It also fills a
 * calendar assignment table and completes the slots the file lacks.
 */
#include "data/ScheduleFiles.h"

#include "data/RecordFile.h"

int WeeklyToneRecordNo(int day, int eventNo) {
    if (day < 0 || day > 6 || eventNo < 1 || eventNo > kWeeklyToneEntriesPerDay) return 0;
    // Example: day 2, entry 5 gives 2 x 48 + 5 = 101.
    return day * kWeeklyToneEntriesPerDay + eventNo;
}

int CalendarToneRecordNo(int daySlot, int eventNo) {
    if (daySlot < 0 || daySlot >= kCalendarDaySlots || eventNo < 1 ||
        eventNo > kCalendarToneEntriesPerDay)
        return 0;
    return daySlot * kCalendarToneEntriesPerDay + eventNo;
}

int DailyTemplateRecordNo(int templateNo, int event) {
    if (templateNo < 1 || templateNo > kDailyTemplates || event < 1 || event > kDailyTemplateEvents)
        return 0;
    return (templateNo - 1) * kDailyTemplateEvents + event;
}

bool LoadCalendarAssignments(const QString& path, std::vector<CalendarAssignment>& table) {
    table.assign(kCalendarAssignmentCount, CalendarAssignment{});
    qsizetype read = 0;
    const bool ok = ReadRecordTable(path, table, &read);
    // The loop starts at the count actually read. Slots past the file's end, or all slots when
    // nothing was read, get slot number k + 1.
    for (qsizetype k = read; k < kCalendarAssignmentCount; ++k) {
        table[k].DayNo = int16_t(k + 1);
        table[k].Date = kNoDate;
        table[k].TemplateNo = 0;
    }
    return ok;
}
