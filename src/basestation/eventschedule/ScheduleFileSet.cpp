/*
 * Wraps the data layer's file-set routines for the events schedule, fixing the companion list and
 * converting between SchedulePaths and the three settings fields.
 */
#include "basestation/eventschedule/ScheduleFileSet.h"

#include "core/FileRoutines.h"
#include "data/FileSet.h"
#include "data/Settings.h"

namespace evs {

namespace {
// The order matters: weekly then calendar, the second and third entries of the set FileSetOf
// returns.
const QStringList kScheduleCompanions{QStringLiteral(".wta"), QStringLiteral(".cta")};
}

QString GetAssociatedFilesText(const QString& path) {
    return data::AssociatedFilesText(path, kScheduleCompanions);
}

QString CompanionPath(const QString& primary, const QString& extension) {
    return data::CompanionPath(primary, extension);
}

SchedulePaths FileSetOf(const QString& primary) {
    const QStringList set = data::FileSetOf(primary, kScheduleCompanions);
    // Index 0 is the primary, so the fields line up as daily, weekly, calendar.
    return {set[0], set[1], set[2]};
}

bool CopyFileSet(const SchedulePaths& from, const SchedulePaths& to) {
    return data::CopyFileSet({from.daily, from.weekly, from.calendar},
                             {to.daily, to.weekly, to.calendar});
}

bool CheckPrimaryExtension(const QString& path) {
    return CheckFileExtension(path, QStringLiteral(".dte"), true);
}

void SetCurrentFileSet(const SchedulePaths& paths) {
    gSettings.DailyTemplateFile.Set(paths.daily);
    gSettings.WeeklyAssignmentFile.Set(paths.weekly);
    gSettings.CalendarAssignmentFile.Set(paths.calendar);
}

}  // namespace evs
