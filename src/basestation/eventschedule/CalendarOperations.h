#pragma once

// The operations of a calendar file over its twelve-month period, shared by
// the events schedule's calendar assignment (one 50-byte record a day) and
// the calendar tone schedule (100 records a day): copy a period, apply one
// week to every week, and rotate by a day or a month. A kind of calendar
// file is a DayStore: what one day slot is and how a day's contents move to
// another date. Each operation shows its file message and returns false on
// failure; every one builds the whole new file in memory and replaces the
// file at once, keeping the previous one as the store's backup, so an
// operation that fails or is cut off part-way leaves the file as it was.
// QtCore only.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "basestation/eventschedule/ScheduleModel.h"
#include "data/FileLayer.h"

namespace evs {

// One kind of calendar file: its day slots as byte blocks.
struct DayStore {
    QString path;
    int dayBytes = 0;    // one day slot: records a day x record length
    QString backupPath;  // what an operation keeps of the file it replaces
    // The default week also gives the spare slots after the period the
    // events of their own weekday (those of 01/01/1900, a Monday).
    bool defaultWeekFillsSpares = false;
    // A target day with the contents of a source day; the target keeps its
    // own slot and date.
    std::function<QByteArray(const QByteArray& target, const QByteArray& source)> move;
    // A day placed at a slot (0-371) with its date.
    std::function<QByteArray(const QByteArray& day, int slot, const QDate& date)> place;
    // A day without events (placed before it is written) and the spare
    // slot k after the period.
    std::function<QByteArray()> blankDay;
    std::function<QByteArray(int slot)> spareDay;
};

// The whole file's days after an operation, slot 0 first.
using CalendarDays = std::vector<QByteArray>;

// How an operation names a file it cannot reach: "Please confirm the file ",
// the same with two blanks, or "Please confirm the folder " + data folder.
enum class AccessText { File, FileTwoBlanks, Folder };
// What failed: reading the file or writing its new contents.
enum class FileAction { Reading, Writing };
// The message of a failed operation: the access text, else "Error reading
// database record." for a read or "Error accessing database file." for a
// write (critical icon).
void ShowCalendarFailure(const data::FileResult& result, const QString& path, AccessText text,
                         const QString& dataFolder = QString(),
                         FileAction action = FileAction::Reading);

// The new contents of day slot k, from the file's days as they were before
// the operation; anything but one whole day fails the operation.
using DayRewrite = std::function<QByteArray(int slot, const CalendarDays& old)>;
// Rewrites the day slots first..last of the file, all of them or none: the
// file is read whole (no longer than its day slots), the days are rewritten
// in memory and the file replaced once. The days written go to *written
// (slot, day) once the file is replaced.
bool RewriteDays(const DayStore& store, int first, int last, const DayRewrite& rewrite,
                 AccessText text, std::vector<std::pair<int, QByteArray>>* written = nullptr);

// The last day a copy of from..to starting at copyTo reaches.
QDate CopyTargetEnd(const QDate& from, const QDate& to, const QDate& copyTo);

// The texts around the copy and the default week; `what` names the period
// or week as the window calls it ("schedule period", "week", ...).
// The refusal of a copy whose target ends after the period; empty when it
// ends by then.
QString CopyPastEndText(const QDate& from, const QDate& to, const QDate& copyTo,
                        const CalendarPeriod& period);
QString CopyQuestion(const QString& what, const QDate& from, const QDate& to, const QDate& copyTo);
// The refusal of the week from weekSunday when it does not lie whole in the
// period; empty when it does.
QString WeekOutsideText(const QString& what, const QDate& weekSunday, const CalendarPeriod& period);
QString DefaultWeekQuestion(const QString& what, const QDate& weekSunday);
// Copies the days from..to onto the days from copyTo on, every source day
// read before the first write; the target must end by the period's end. The
// days written go to *written (slot, day).
bool CopyDays(const DayStore& store, const CalendarPeriod& period, const QDate& from,
              const QDate& to, const QDate& copyTo,
              std::vector<std::pair<int, QByteArray>>* written = nullptr);
// Every day of the period takes the day of its weekday in the week that
// starts on weekSunday (which must lie in the period); the file is then the
// days returned, all 372 slots.
bool ApplyWeekToEveryWeek(const DayStore& store, const CalendarPeriod& period,
                          const QDate& weekSunday, const QString& dataFolder, CalendarDays& days);
// Every day's events one day later (forward) or earlier; the end wraps
// round. The file then holds the period's days only.
bool RotateByDay(const DayStore& store, const CalendarPeriod& period, bool forward,
                 CalendarDays& days);
// The period one month later (forward) or earlier: each date keeps its
// events, the month that leaves at one end comes back at the other one year
// later or earlier (a 29 February the other year lacks is dropped, one it
// gains is blank). The file holds 372 slots, the spare ones after the new
// period.
bool RotateByMonth(const DayStore& store, const CalendarPeriod& period, bool forward,
                   CalendarDays& days);

// ---- the events schedule's calendar assignment (".cta") ----
// Called for each day whose template changed (marker updates).
using DayChanged = std::function<void(const QDate& date, int templateNo)>;

// Days from..to take the template. False (and nothing changed, nothing
// shown) when from is after to.
bool ApplyTemplateToPeriod(const QString& path, CalendarTable& table, const CalendarPeriod& period,
                           const QDate& from, const QDate& to, int templateNo,
                           const DayChanged& changed = {});
// Days first..last lose their template.
bool RemoveCalendarAssignment(const QString& path, CalendarTable& table,
                              const CalendarPeriod& period, const QDate& first, const QDate& last,
                              const DayChanged& changed = {});
// Copies the templates of from..to to the days from copyTo on.
bool CopyCalendarPeriod(const QString& path, CalendarTable& table, const CalendarPeriod& period,
                        const QDate& from, const QDate& to, const QDate& copyTo);
// Every day of the period takes the template of its weekday in the week
// that starts on weekSunday; the slots after the period stay empty.
bool ApplyDefaultWeek(const QString& path, CalendarTable& table, const CalendarPeriod& period,
                      const QDate& weekSunday, const QString& dataFolder);

// The backup a rotation keeps: the path without its extension + ".cta0".
QString RotationBackupPath(const QString& path);
// Every template one day later (forward) or earlier.
bool RotateCalendarDays(const QString& path, CalendarTable& table, const CalendarPeriod& period,
                        bool forward);
// The start month one month later (forward) or earlier.
bool RotateCalendarMonths(const QString& path, CalendarTable& table, const CalendarPeriod& period,
                          bool forward);

}  // namespace evs
