// Open and Save As of the current page's record file, through the shared
// database file dialog of the data windows.

#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>

#include "basestation/eventschedule/FileDialogs.h"
#include "basestation/messages/KX_PPM_MainMessages.h"
#include "core/FileRoutines.h"
#include "core/ShowMessage.h"
#include "core/TextRoutines.h"
#include "core/WindowHelpers.h"
#include "data/DataFolders.h"
#include "data/FileLayer.h"
#include "data/FileMessages.h"
#include "data/Settings.h"

namespace {

TableKind PageFileKind(int page) {
    static constexpr TableKind kKinds[] = {TableKind::Alarm,    TableKind::Pabx,
                                           TableKind::FastKey,  TableKind::FreeText,
                                           TableKind::Wireless, TableKind::ScheduledPaging};
    return kKinds[page];
}

// The folder part of a chosen name, up to and including its last separator.
QString FolderOf(const QString& path) {
    const qsizetype cut =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return cut < 0 ? QString() : path.left(cut + 1);
}

}  // namespace

// The dialog's filter and start folder for the current page; the chosen
// name, or nothing when the user cancelled.
std::optional<QString> KX_PPM_MainMessages::ChooseTableFile(bool save) {
    const QString extension = QString::fromLatin1(MessagePageSpecOf(currentPage_).extension);
    const QString name = RemoveText(tabMessages->tabText(currentPage_), QStringLiteral("&")) +
                         QStringLiteral(" Database ");
    const QString filter =
        name + QStringLiteral(" (*") + extension + QStringLiteral(")|*") + extension;
    QString& initDir = evs::DialogInitDir();
    if (initDir.isEmpty()) initDir = GetParentFolder(CurrentFilePath(PageFileKind(currentPage_)));
    return evs::ShowFileDialog(this, save ? evs::FileDialogKind::Save : evs::FileDialogKind::Open,
                               filter, initDir);
}

void KX_PPM_MainMessages::cmdOpen_Click() {
    const std::optional<QString> chosen = ChooseTableFile(false);
    if (!chosen) return;
    evs::DialogInitDir() = FolderOf(*chosen);
    SetCurrentFilePath(PageFileKind(currentPage_), *chosen);
    SaveSettings();
    SetBusy(true);
    LoadPage(currentPage_, false);
    SetBusy(false);
    SetFocusSafe(lvwMessages[currentPage_]);
}

void KX_PPM_MainMessages::cmdSaveAs_Click() {
    const QString extension = QString::fromLatin1(MessagePageSpecOf(currentPage_).extension);
    const std::optional<QString> chosen = ChooseTableFile(true);
    if (!chosen) return;
    if (!CheckFileExtension(*chosen, extension, true)) return;
    evs::DialogInitDir() = FolderOf(*chosen);
    const TableKind kind = PageFileKind(currentPage_);
    const QString current = CurrentFilePath(kind);
    if (*chosen == current) {
        ShowMessage(QStringLiteral("Save As file name can not be the same as current file name. "
                                   "Please select a different file name."),
                    msg::kOk, msg::kResultOk, msg::kExclamation);
        return;
    }
    if (data::FileExists(*chosen) &&
        ShowMessage(
            *chosen + QStringLiteral(" already exist. Are you sure you want to overwrite it?"),
            msg::kYesNo, msg::kResultNo, msg::kQuestion) != msg::kResultYes)
        return;
    // The copy replaces the target whole, so it is never left half written;
    // a failure is reported and the current file stays current.
    QByteArray contents;
    data::FileResult result = data::ReadWholeFile(current, contents);
    if (result.Ok()) result = data::ReplaceFile(*chosen, contents, QString());
    if (!result.Ok()) {
        data::ShowWriteFailure(result.path.isEmpty() ? *chosen : result.path, result);
        return;
    }
    SetCurrentFilePath(kind, *chosen);
    SaveSettings();
    txtFileName->setText(*chosen);
}
