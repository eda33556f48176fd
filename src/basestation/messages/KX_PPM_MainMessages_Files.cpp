// Open and Save As of the current page's record file, through the shared
// database file dialog of the data windows.

#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>

#include "basestation/messages/KX_PPM_MainMessages.h"
#include "core/DatabaseFileDialog.h"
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

}  // namespace

// The dialog's filter and start folder for the current page; the chosen
// name, or nothing when the user cancelled.
std::optional<QString> KX_PPM_MainMessages::ChooseTableFile(bool save) {
    const QString extension = QString::fromLatin1(MessagePageSpecOf(currentPage_).extension);
    const QString name = RemoveText(tabMessages->tabText(currentPage_), QStringLiteral("&")) +
                         QStringLiteral(" Database ");
    DatabaseFileDialog& dialog = dlgDBPath();
    dialog.FileName.clear();
    dialog.Filter = {{name + QStringLiteral(" (*") + extension + QStringLiteral(")"),
                      QStringLiteral("*") + extension}};
    dialog.FilterIndex = 1;
    if (dialog.InitDir.isEmpty())
        dialog.InitDir = GetParentFolder(CurrentFilePath(PageFileKind(currentPage_)));
    return save ? dialog.ShowSave(this) : dialog.ShowOpen(this);
}

void KX_PPM_MainMessages::cmdOpen_Click() {
    const std::optional<QString> chosen = ChooseTableFile(false);
    if (!chosen) return;
    dlgDBPath().InitDir = FolderWithSeparator(*chosen);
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
    dlgDBPath().InitDir = FolderWithSeparator(*chosen);
    const TableKind kind = PageFileKind(currentPage_);
    const QString current = CurrentFilePath(kind);
    if (!data::ConfirmSaveAsTarget(*chosen, current)) return;
    // The copy replaces the target whole, so it is never left half written;
    // a failure is reported and the current file stays current.
    const data::FileResult result = data::CopyFile(current, *chosen);
    if (!result.Ok()) {
        data::ShowWriteFailure(result.path.isEmpty() ? *chosen : result.path, result);
        return;
    }
    SetCurrentFilePath(kind, *chosen);
    SaveSettings();
    txtFileName->setText(*chosen);
}
