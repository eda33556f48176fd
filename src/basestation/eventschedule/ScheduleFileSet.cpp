#include "basestation/eventschedule/ScheduleFileSet.h"

#include <QDir>
#include <QFileInfo>

#include "core/FileRoutines.h"
#include "data/FileLayer.h"
#include "data/FileMessages.h"
#include "data/Settings.h"

namespace evs {

QString GetAssociatedFilesText(const QString& path) {
    if (path.isEmpty()) return QString();
    const QString base = GetFileBaseName(path);
    if (base.isEmpty()) return QString();
    return base + QStringLiteral(".wta, ") + base + QStringLiteral(".cta");
}

QString CompanionPath(const QString& primary, const QString& extension) {
    const QFileInfo info(primary);
    return QDir(info.path()).filePath(info.completeBaseName() + extension);
}

SchedulePaths FileSetOf(const QString& primary) {
    return {primary, CompanionPath(primary, QStringLiteral(".wta")),
            CompanionPath(primary, QStringLiteral(".cta"))};
}

bool CopyFileSet(const SchedulePaths& from, const SchedulePaths& to) {
    const std::pair<QString, QString> copies[] = {
        {from.daily, to.daily}, {from.weekly, to.weekly}, {from.calendar, to.calendar}};
    // Every source must be there before anything is written.
    for (const auto& [source, target] : copies)
        if (!data::FileExists(source)) {
            data::ShowFileAccessMessage(source);
            return false;
        }
    for (const auto& [source, target] : copies) {
        QByteArray contents;
        data::FileResult r = data::ReadWholeFile(source, contents);
        if (!r.Ok()) {
            data::ShowReadFailure(source, r);
            return false;
        }
        r = data::ReplaceFile(target, contents, QString());
        if (!r.Ok()) {
            data::ShowWriteFailure(target, r);
            return false;
        }
    }
    return true;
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
