/*
 * Builds the texts of the file failures and shows them in message boxes, choosing among them by
 * what a FileResult reports. An in-the-way result comes before an access problem, which comes
 * before the caller's generic text. A Save As target is also checked here before anything is
 * written.
 */
#include "data/FileMessages.h"

#include "core/FileRoutines.h"
#include "core/ShowMessage.h"
#include "data/Settings.h"

namespace data {

namespace {
// Every message shown through here has only an OK button; icon tells a critical one from a
// warning.
void Show(const QString& text, int icon) { ShowMessage(text, msg::kOk, msg::kResultOk, icon); }
}  // namespace

QString UnableToCreateText(const QString& path) {
    return QStringLiteral("Unable to create file ") + path +
           QStringLiteral(". Please confirm that you have the appropriate access permissions.");
}

QString UnableToConvertText(const QString& path) {
    return QStringLiteral("Unable to convert file ") + path +
           QStringLiteral(". Please confirm that you have the appropriate access permissions.");
}

void ShowFileAccessMessage(const QString& path) { Show(FileAccessMessage(path), msg::kCritical); }

// An access error gets the permission message naming path; every other errno, an in-the-way one
// included, gets the fixed read-error text.
void ShowReadFailure(const QString& path, const FileResult& result) {
    if (result.AccessProblem())
        ShowFileAccessMessage(path);
    else
        Show(QString::fromLatin1(kErrorReadingRecord), msg::kCritical);
}

// The folder named is the global gDataFolder, not the result's path.
void ShowFolderReadFailure(const FileResult& result) {
    Show(result.AccessProblem()
             ? QStringLiteral("Please confirm the folder ") + gDataFolder +
                   QStringLiteral(" exists and that you have the appropriate access permissions.")
             : QString::fromLatin1(kErrorReadingRecord),
         msg::kCritical);
}

QString InTheWayText(const QString& path) {
    return path + QStringLiteral(" is in the way: remove or rename it.");
}

// Returns whether a message was shown, so a caller can stop there.
bool ShowInTheWay(const FileResult& result) {
    if (!result.inTheWay) return false;
    Show(InTheWayText(result.path), msg::kCritical);
    return true;
}

// In the way is checked first, so that result is never shown as an access problem or under
// otherText.
void ShowFileFailure(const QString& path, const FileResult& result, const QString& otherText) {
    if (ShowInTheWay(result)) return;
    if (result.AccessProblem())
        ShowFileAccessMessage(path);
    else
        Show(otherText, msg::kCritical);
}

void ShowWriteFailure(const QString& path, const FileResult& result) {
    ShowFileFailure(path, result, QString::fromLatin1(kErrorAccessingFile));
}

void ShowUnableToCreate(const QString& path) { Show(UnableToCreateText(path), msg::kCritical); }

void ShowRestoredFromBackup(const QString& path, const QString& backupPath) {
    Show(QStringLiteral("The file ") + path +
             QStringLiteral(" was missing. It was read from its backup ") + backupPath +
             QStringLiteral("."),
         msg::kExclamation);
}

void ShowUnableToConvert(const QString& path) { Show(UnableToConvertText(path), msg::kCritical); }

// True when the save may go on: target is not the current file as SameFile judges, and either no
// regular file is there or the user answers Yes, No being the default answer.
bool ConfirmSaveAsTarget(const QString& target, const QString& current) {
    if (SameFile(target, current)) {
        ShowMessage(QStringLiteral("Save As file name can not be the same as current file name. "
                                   "Please select a different file name."),
                    msg::kOk, msg::kResultOk, msg::kExclamation);
        return false;
    }
    return !data::FileExists(target) ||
           ShowMessage(
               target + QStringLiteral(" already exist. Are you sure you want to overwrite it?"),
               msg::kYesNo, msg::kResultNo, msg::kQuestion) == msg::kResultYes;
}

}  // namespace data
