// Opening another table file, saving the current one under a new name, and
// the global code update of the event file.

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "basestation/system/KX_PPM_MainSystem.h"
#include "basestation/system/StationRecordLines.h"
#include "core/AdminPassword.h"
#include "core/BusyPointer.h"
#include "core/DatabaseFileDialog.h"
#include "core/FileRoutines.h"
#include "core/KX_SYS_LoadingMessage.h"
#include "core/ShowMessage.h"
#include "core/WindowHelpers.h"
#include "data/DataFolders.h"
#include "data/DeviceEventFiles.h"
#include "data/FileLayer.h"
#include "data/FileMessages.h"
#include "data/RecordLock.h"
#include "data/Settings.h"
#include "data/StationTables.h"
#include "platform/PumpEvents.h"

namespace {

const FileDialogFilter kDeviceFilter{QStringLiteral("Device Database (*.dev)"),
                                     QStringLiteral("*.dev")};
const FileDialogFilter kEventFilter{QStringLiteral("Events Database (*.eve)"),
                                    QStringLiteral("*.eve")};

// These are the event types a global code update may change: 1 through 6, 8 and 11. Every other
// type is left out both when the menu is built and when records are written.
bool ApplicableType(int type) { return (type >= 1 && type <= 6) || type == 8 || type == 11; }

}  // namespace

// ---- Open ----------------------------------------------------------------------

void KX_PPM_MainSystem::OpenClicked() {
    DatabaseFileDialog& dialog = dlgDBPath();
    // The file name is cleared so the dialog does not offer the previous choice.
    dialog.FileName.clear();
    const QString current = TableFilePath();
    // Events mode offers both filters, so a device file can be picked there and converted.
    if (EventsMode())
        dialog.Filter = {kEventFilter, kDeviceFilter};
    else
        dialog.Filter = {kDeviceFilter};
    // The dialog starts in the folder of the file now loaded.
    dialog.InitDir = GetParentFolder(current);
    const std::optional<QString> chosen = dialog.ShowOpen(this);
    if (!chosen) return;
    // The chosen folder is kept for the next open or save.
    dialog.InitDir = FolderWithSeparator(*chosen);
    if (!EventsMode()) {
        SetCurrentFilePath(TableKind::Device, *chosen);
    } else if (GetFileExtension(*chosen).compare(QLatin1String("dev"), Qt::CaseInsensitive) == 0) {
        // Device files of any letter case are converted first.
        PleaseWait wait(QStringLiteral("Converting Device database. Please wait..."), this);
        platform::PumpPendingEvents();
        QString eventPath;
        // When the conversion fails the current path stays as it was, yet the table is still
        // reloaded below.
        if (ConvertDeviceFileToEventFile(*chosen, eventPath)) {
            SetCurrentFilePath(TableKind::Event, eventPath);
            dialog.InitDir = KindFolder(TableKind::Event);
            dialog.FilterIndex = 1;
        }
        // The wait message stays up for 40 ticks whether or not the conversion succeeded.
        WaitTicks(40);
    } else {
        SetCurrentFilePath(TableKind::Event, *chosen);
    }
    // The new path is stored in the settings before the table is loaded from it.
    SaveSettings();
    LoadTableFile();
    if (EventsMode()) SetupEventPanel();
}

// ---- Save As -------------------------------------------------------------------

void KX_PPM_MainSystem::SaveAsClicked() {
    DatabaseFileDialog& dialog = dlgDBPath();
    dialog.FileName.clear();
    // Only the current mode's extension is accepted. CheckFileExtension refuses any other name and
    // the command ends.
    const QString allowed = EventsMode() ? QStringLiteral(".eve") : QStringLiteral(".dev");
    dialog.Filter = {EventsMode() ? kEventFilter : kDeviceFilter};
    const QString source = TableFilePath();
    // InitDir is set only when empty, so a folder kept by an earlier open or save takes precedence
    // over the current file's folder.
    if (dialog.InitDir.isEmpty()) dialog.InitDir = GetParentFolder(source);
    const std::optional<QString> chosen = dialog.ShowSave(this);
    if (!chosen) return;
    if (!CheckFileExtension(*chosen, allowed, true)) return;
    dialog.InitDir = FolderWithSeparator(*chosen);
    // If ConfirmSaveAsTarget declines the target, nothing is copied.
    if (!data::ConfirmSaveAsTarget(*chosen, source)) return;
    // The copy replaces the chosen file whole or not at all, and goes in
    // pieces whatever the file's length.
    const data::FileResult result = data::CopyFile(source, *chosen);
    if (!result.Ok()) {
        // The result's path tells which side failed. The source path means a read error, and
        // anything else means a write error on the chosen file.
        if (result.path == source)
            data::ShowReadFailure(source, result);
        else
            data::ShowWriteFailure(*chosen, result);
        return;
    }
    // The chosen file becomes the current table file only after a full copy.
    SetCurrentFilePath(EventsMode() ? TableKind::Event : TableKind::Device, *chosen);
    SaveSettings();
    txtFileName->setText(*chosen);
}

// ---- Global Code Update ----------------------------------------------------------

void KX_PPM_MainSystem::GlobalCodeUpdateClicked() {
    if (lvwMembers->topLevelItemCount() == 0 || !RequireAdmin()) return;
    QTreeWidgetItem* source = lvwMembers->currentItem();
    // The event is looked up from the leading number in column 1 of the current row, and column 4
    // holds its code.
    const EventRecord* event =
        source ? FindEventRecord(int(LeadingNumber(source->text(1).toLatin1()))) : nullptr;
    QAction* all = mnuGlobalCodeUpdateOptions[0];
    QAction* selected = mnuGlobalCodeUpdateOptions[1];
    all->setText(QStringLiteral("Apply Code to All Applicable Events"));
    selected->setText(QStringLiteral("Apply Code to Selected Applicable Events"));
    // Both options start disabled and can be enabled only for an applicable source event.
    all->setEnabled(false);
    selected->setEnabled(false);
    if (event && ApplicableType(event->EventType)) {
        const QString code = source->text(4);
        const int n = int(lvwMembers->selectedItems().size());
        // With an empty code, All stays disabled and keeps its plain text, while Selected may
        // still be enabled below.
        if (!code.isEmpty()) {
            all->setEnabled(true);
            all->setText("Apply Code " + code + " to All Applicable Events");
            selected->setText("Apply Code " + code + " to Selected Applicable Events (" +
                              QString::number(n) + ")");
        }
        // With one selected row only All is enabled, and only if a code exists. Two rows enable
        // both options, and three or more leave only Selected. For example, code 12 with 3 rows
        // selected gives "Apply Code 12 to Selected Applicable Events (3)" enabled and All
        // disabled.
        if (n > 1) selected->setEnabled(true);
        if (n > 2) all->setEnabled(false);
    }
    mnuGlobalCodeUpdate->popup(
        cmdGlobalCodeUpdate->mapToGlobal(QPoint(0, cmdGlobalCodeUpdate->height())));
}

void KX_PPM_MainSystem::GlobalCodeUpdateOption(int index) {
    if (lvwMembers->topLevelItemCount() == 0) return;
    // No is the default answer.
    if (ShowMessage(QStringLiteral("Current events file on this computer will be updated. Are you "
                                   "sure you want to continue ?"),
                    msg::kYesNo, msg::kResultNo, msg::kQuestion) != msg::kResultYes)
        return;
    // The code, the source and the selection as the user chose them, before
    // emptying the search changes the selection.
    QTreeWidgetItem* source = lvwMembers->currentItem();
    const QString code = source ? source->text(4) : QString();
    // sourceId is 0 when there is no current row.
    const int sourceId = source ? int(LeadingNumber(source->text(1).toLatin1())) : 0;
    QStringList selectedIds;
    for (QTreeWidgetItem* row : lvwMembers->selectedItems()) selectedIds << row->text(1);
    bool written = false;
    {
        SystemBusy busy(this);
        txtSearch->clear();
        txtMessage->clear();
        written = ApplyGlobalCodeUpdate(index == 1, code, sourceId, selectedIds);
    }
    // A single written record is enough to require an upload on close.
    if (written) mDeviceUploadRequired = true;
    SetFocusSafe(txtSearch);
}

bool KX_PPM_MainSystem::ApplyGlobalCodeUpdate(bool selectedOnly, const QString& code, int sourceId,
                                              const QStringList& selectedIds) {
    // Only events mode has codes to update, so device mode returns false with nothing written.
    if (lvwMembers->topLevelItemCount() == 0 || !EventsMode()) return false;
    ShowBusyPointer();
    // The file written is the trimmed event file path from the settings.
    const QString path = gSettings.EventFile.Trimmed();
    auto fail = [&](const data::FileResult& result) {
        ShowDefaultPointer();
        data::ShowFileFailure(txtFileName->text(), result,
                              QStringLiteral("Error applying global code update."));
    };
    // The file as it was goes to its ".bak" first, copied in pieces.
    data::FileResult result = data::CopyFile(path, data::PathWithoutExtension(path) + ".bak");
    // If the backup fails, no record is touched.
    if (!result.Ok()) {
        fail(result);
        return false;
    }
    // The rows keep the code text as the user typed it, while the records receive its leading
    // number.
    const int32_t value = int32_t(LeadingNumber(code.toLatin1()));
    bool written = false;
    for (int i = 0; i < lvwMembers->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lvwMembers->topLevelItem(i);
        const QString idText = row->text(1);
        const int id = int(LeadingNumber(idText.toLatin1()));
        // Rows are matched to the saved selection by their column-1 id text, so the selection may
        // differ from the current one.
        if (selectedOnly && !selectedIds.contains(idText)) continue;
        EventRecord* event = FindEventRecord(id);
        // The source event itself, ids with no record in memory and inapplicable types are left
        // alone.
        if (id == sourceId || !event || !ApplicableType(event->EventType)) continue;
        // Records are numbered from 1, so id 1 sits at offset 0 and id 3 at twice the record
        // length.
        const qint64 offset = qint64(id - 1) * kRecordLength<EventRecord>;
        // The record is read, changed and written back while its byte range is locked. Only its
        // Code field changes, and the other fields are written back as they were read from disk.
        result = data::WithRecordLock(path, offset, kRecordLength<EventRecord>, [&] {
            QByteArray record;
            data::FileResult r = data::ReadFileAt(path, offset, kRecordLength<EventRecord>, record);
            if (!r.Ok()) return r;
            EventRecord stored = DecodeRecord<EventRecord>(record);
            stored.Code = value;
            return data::WriteFileAt(path, offset, EncodeRecord(stored));
        });
        if (!result.Ok()) {
            fail(result);
            return written;  // records written so far stay written
        }
        // Memory and the list change only after the disk write succeeds.
        event->Code = value;
        row->setText(4, code);
        written = true;
    }
    ShowDefaultPointer();
    return written;
}
