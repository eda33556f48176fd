// Download, upload and deletion of the station's table, and the upload
// question when the window closes.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include "basestation/system/KX_PPM_MainSystem.h"
#include "basestation/system/StationRecordLines.h"
#include "basestation/system/StationTransfer.h"
#include "core/AdminPassword.h"
#include "core/BusyPointer.h"
#include "core/ShowMessage.h"
#include "core/WindowHelpers.h"
#include "data/DataFolders.h"
#include "data/FileMessages.h"
#include "data/RecordFile.h"
#include "data/RecordLock.h"
#include "data/Settings.h"
#include "data/StationTables.h"
#include "platform/PumpEvents.h"
#include "serial/AcceptedDevices.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceConnection.h"
#include "serial/DeviceMessages.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkSession.h"
#include "serial/Paging.h"
#include "serial/PortStateGuard.h"

namespace {
// This is the number of ticks each wake ping waits before the station counts as not answering.
constexpr int kPingTicks = 20;

QString CannotUpdateText(const QString& model) {
    // The model name appears twice in this message.
    return "Connection to " + model + " cannot be established. " + model +
           " database could not be updated.";
}
}  // namespace

// Writes the text to the info line and moves the progress bar to value, for the transfer
// callbacks.
void KX_PPM_MainSystem::ShowTransferProgress(const QString& text, int value) {
    ShowInfo(text, false, -1, true);
    prgProgress->setValue(value);
}

bool KX_PPM_MainSystem::ConnectAccepted() {
    {
        // The busy state covers only the connection attempt, and the check of the detected device
        // runs after it ends.
        SystemBusy busy(this, false);
        ConnectToDevice(false, true, this);
    }
    return CheckDetectedDevice();
}

bool KX_PPM_MainSystem::WakeStation(const QString& model) {
    // Only one ping is sent. On failure the error is shown and left up for 10 ticks.
    if (PingDevice(kPingTicks)) return true;
    ShowInfo("Cannot connect to " + model + ".", true, 3, true);
    ShowCommunicationError();
    WaitTicks(10);
    return false;
}

// ---- download ------------------------------------------------------------------

void KX_PPM_MainSystem::DownloadClicked() {
    // Nothing happens while another operation is busy or without the admin password.
    if (Busy() || !RequireAdmin()) return;
    if (!ConnectAccepted()) return;
    const QString question = EventsMode() ? QStringLiteral(
                                                "Current events file on this computer will be "
                                                "overwritten. Are you sure you want to continue ?")
                                          : QStringLiteral(
                                                "Current devices  file on this computer will be "
                                                "overwritten. Are you sure you want to continue ?");
    if (ShowMessage(question, msg::kYesNo, msg::kResultNo, msg::kQuestion) != msg::kResultYes)
        return;
    // The command works only from the first tab. On any other tab a confirmed download does
    // nothing.
    if (tabMessages->currentIndex() != 0) return;
    bool replaced = false;
    {
        SystemBusy busy(this);
        // The window is cleared inside the busy state before the transfer.
        ClearWindow();
        replaced = DownloadDatabase();
    }
    // Only a table written to disk clears the pending-upload flag.
    if (replaced) mDeviceUploadRequired = false;
    SetFocusSafe(txtSearch);
}

bool KX_PPM_MainSystem::DownloadDatabase() {
    // One link session spans the whole download.
    LinkSession session;
    PortCloseGuard closer;
    ShowBusyPointer();
    const QString model = gDetectedModel;
    bool replaced = false;
    if (WakeStation(model)) {
        ShowInfo("Connecting to " + model + " ...", false, -1, true);
        // The bar runs from 0 to kStationSlots, and each callback passes the id just read as the
        // position.
        prgProgress->setRange(0, kStationSlots);
        prgProgress->setValue(0);
        prgProgress->show();
        bool complete = false;
        std::vector<DeviceRecord> devices;
        std::vector<EventRecord> events;
        if (EventsMode()) {
            complete = DownloadEvents(events, [&](int id) {
                ShowTransferProgress(
                    "Downloading events database from " + model + " ... " + DeviceIdText(id), id);
            });
        } else {
            complete = DownloadDevices(model, devices, [&](int id) { prgProgress->setValue(id); });
        }
        prgProgress->hide();
        if (!complete) {
            ShowInfo("Cannot connect to " + model + ".", true, 3, true);
            ShowCommunicationError();
        } else {
            const TableKind kind = EventsMode() ? TableKind::Event : TableKind::Device;
            const QString path = DefaultFilePath(kind);
            bool written;
            if (EventsMode()) {
                // The file is written first, with a backup path. The table in memory is replaced
                // only if writing succeeded, so a failed write keeps the old table.
                written = WriteRecordTable(path, events, DownloadBackupPath(kind));
                if (written) gEventTable = events;
            } else {
                // MakeGroupDevices runs on the downloaded devices before they are written.
                MakeGroupDevices(devices);
                written = WriteRecordTable(path, devices, DownloadBackupPath(kind));
                if (written) gDeviceTable = devices;
            }
            if (written) {
                // The default path becomes the current file, is saved to the settings and is shown
                // in the window.
                SetCurrentFilePath(kind, path);
                SaveSettings();
                txtFileName->setText(path);
                replaced = true;
            }
        }
    }
    // The list shows the table in memory: the new one, or the old one after a failure.
    lvwMembers->clear();
    FillMemberList();
    ShowInfo(QString());
    ShowDefaultPointer();
    return replaced;
}

// ---- upload --------------------------------------------------------------------

void KX_PPM_MainSystem::UploadClicked() {
    if (Busy() || !RequireAdmin()) return;
    if (!ConnectAccepted()) return;
    // The CR LF puts the question on a second line.
    const QString question = "These devices will replace the existing devices on the " +
                             gDetectedModel + ". " + "\r\n" +
                             "Are you sure you want to continue ? ";
    if (ShowMessage(question, msg::kYesNo, msg::kResultNo, msg::kQuestion) != msg::kResultYes)
        return;
    // As with download, a confirmed upload does nothing unless the first tab is showing.
    if (tabMessages->currentIndex() != 0) return;
    bool sent = false;
    {
        SystemBusy busy(this);
        sent = UploadDatabase();
    }
    if (sent) mDeviceUploadRequired = false;
    SetFocusSafe(txtSearch);
}

bool KX_PPM_MainSystem::UploadDatabase() {
    LinkSession session;
    PortCloseGuard closer;
    ShowBusyPointer();
    const QString model = gDetectedModel;
    bool sent = false;
    if (WakeStation(model)) {
        ShowInfo("Connecting to " + model + " ...", false, -1, true);
        const QString path = TableFilePath();
        // The record length depends on the mode, and the file is read as records of that length.
        const int length = EventsMode() ? kRecordLength<EventRecord> : kRecordLength<DeviceRecord>;
        const data::RecordFile file(path, length);
        std::vector<QByteArray> records;
        // An empty path or a missing file stops the upload with a message before anything is sent.
        if (path.isEmpty() || !file.Exists()) {
            ShowUploadFileMissing();
        } else {
            ShowInfo(QString::fromLatin1(ModeSpec(mode_).readingInfo), false, -1, true);
            const data::FileResult read = file.ReadAll(records, 32767);
            if (!read.Ok()) {
                data::ShowReadFailure(path, read);
            } else {
                // The bar counts records. Its range is the number of records read, and done rises
                // by one for each callback whatever the id.
                prgProgress->setRange(0, int(records.size()));
                prgProgress->setValue(0);
                prgProgress->show();
                int done = 0;
                if (EventsMode()) {
                    // The table in memory is replaced by the file's records before sending, even
                    // if the upload then fails.
                    gEventTable.clear();
                    for (const QByteArray& r : records)
                        gEventTable.push_back(DecodeRecord<EventRecord>(r));
                    sent = UploadEvents(gEventTable, [&](int id) {
                        ShowTransferProgress(
                            "Uploading events database to " + model + " ... " + DeviceIdText(id),
                            ++done);
                    });
                } else {
                    gDeviceTable.clear();
                    for (const QByteArray& r : records)
                        gDeviceTable.push_back(DecodeRecord<DeviceRecord>(r));
                    sent = UploadDevices(model, gDeviceTable, [&](int id) {
                        ShowTransferProgress(
                            "Uploading devices database to " + model + " ... " + DeviceIdText(id),
                            ++done);
                    });
                }
                prgProgress->hide();
                if (!sent) ShowCommunicationError();
            }
        }
    }
    ShowInfo(QString());
    ShowDefaultPointer();
    return sent;
}

// ---- delete --------------------------------------------------------------------

void KX_PPM_MainSystem::DeleteClicked() {
    // An empty list or a busy window ends the command.
    if (Busy() || lvwMembers->topLevelItemCount() == 0) return;
    if (!RequireAdmin()) return;
    if (!EventsMode()) {
        QTreeWidgetItem* focused = lvwMembers->currentItem();
        // Only the focused row is tested here. Selected rows with ids from kFirstUnsentDevice
        // upward are quietly kept by DeleteRows.
        if (focused && int(LeadingNumber(focused->text(1).toLatin1())) > kFirstUnsentDevice) {
            ShowMessage(QStringLiteral("Devices with Device ID of 901 and higher represent Group "
                                       "devices and can not be deleted."),
                        msg::kOk, msg::kResultOk, msg::kExclamation);
            SetFocusSafe(lvwMembers);
            return;
        }
    }
    const QString question =
        EventsMode() ? QStringLiteral("Are you sure you want to delete the selected events ? ")
                     : QStringLiteral("Are you sure you want to delete the selected devices ? ");
    if (ShowMessage(question, msg::kYesNo, msg::kResultNo, msg::kQuestion) != msg::kResultYes) {
        SetFocusSafe(lvwMembers);
        return;
    }
    {
        SystemBusy busy(this);
        ShowBusyPointer();
        const QString path = TableFilePath();
        if (path.isEmpty() || !data::FileExists(path)) {
            data::ShowFileAccessMessage(path);
        } else {
            LinkSession session;
            PortCloseGuard closer;
            // An offline delete changes only the file. Online, each record is first removed on the
            // station.
            const bool online = !chkOffLine->isChecked();
            bool aborted = false;
            if (online) {
                ConnectToDevice(false, true, this);
                // A failed device check aborts with no further message here.
                if (!CheckDetectedDevice()) {
                    aborted = true;
                } else if (!PingDevice(kPingTicks)) {
                    ShowMessage(CannotUpdateText(gDetectedModel), msg::kOk, msg::kResultOk,
                                msg::kCritical);
                    aborted = true;
                }
            }
            // The window and its Close button are disabled before any row is touched.
            setEnabled(false);
            cmdClose->setEnabled(false);
            if (!aborted) {
                // Online in events mode, the row deletions are sent between the !FS and !FD
                // commands. !FD is still sent when a row aborted the loop.
                if (EventsMode() && online)
                    SendCommand(QStringLiteral("!FS"), QString(), kBracketTicks, nullptr, true, 1,
                                false);
                DeleteRows(online, aborted);
                if (EventsMode() && online)
                    SendCommand(QStringLiteral("!FD"), QString(), kBracketTicks, nullptr, true, 1,
                                false);
                // The selected event is reloaded unless the list is empty or the selection is the
                // reserved event.
                if (EventsMode() && lvwMembers->topLevelItemCount() > 0 &&
                    SelectedMemberId() != kReservedEventId)
                    ReloadSelectedEvent();
            }
        }
    }
    ResizeMemberColumns();
    ShowDefaultPointer();
    SetFocusSafe(lvwMembers);
}

void KX_PPM_MainSystem::DeleteRows(bool online, bool& aborted) {
    const QString path = TableFilePath();
    const QString model = gDetectedModel;
    // For this one model, device deletions are written to the file only, and nothing is sent to
    // the station.
    const bool sendNothing = gSelectedModel == QLatin1String("KR6255");
    int i = 0;
    // A deleted row lets the next one move into its place, so i advances only for kept rows. For
    // example, if rows A and B are both selected, A goes at i = 0, B moves to 0 and goes too.
    while (!aborted && i < lvwMembers->topLevelItemCount()) {
        QTreeWidgetItem* row = lvwMembers->topLevelItem(i);
        const int id = int(LeadingNumber(row->text(1).toLatin1()));
        // Unselected rows, ids below 1 and, in device mode, ids from kFirstUnsentDevice upward are
        // kept.
        if (!row->isSelected() || id < 1 || (!EventsMode() && id >= kFirstUnsentDevice)) {
            ++i;
            continue;
        }
        bool removed = false;
        bool fileOk;
        if (EventsMode()) {
            fileOk = UpdateRecordLocked<EventRecord>(path, id, [&](EventRecord& e) {
                const QByteArray mode = e.EventMode.Raw();
                // The record is sent to the station with mode 0. If sending fails, the raw mode is
                // restored and the lambda returns false.
                e.EventMode.Set(QStringLiteral("0"));
                // Offline deletes and the reserved event need no command.
                bool done = !online || id == kReservedEventId;
                if (!done) {
                    LinkSession::YieldPoint();
                    done = SendCommand(QStringLiteral("PEV"), BuildEventUpload(e), kRecordTicks,
                                       nullptr, true, 1, false);
                }
                if (!done) {
                    e.EventMode.SetRaw(mode);
                    ShowMessage(CannotUpdateText(model) + " Event deletion aborted.", msg::kOk,
                                msg::kResultOk, msg::kCritical);
                    aborted = true;
                    return false;
                }
                // InUse false marks the record as unused in the file.
                e.InUse = false;
                removed = true;
                return true;
            });
        } else {
            fileOk = UpdateRecordLocked<DeviceRecord>(path, id, [&](DeviceRecord& d) {
                bool done = !online || sendNothing;
                if (!done) {
                    LinkSession::YieldPoint();
                    done = SendCommand(QStringLiteral("D"), DeviceIdText(id) + QStringLiteral("M"),
                                       kRecordTicks, nullptr, true, 1, false);
                }
                if (!done) {
                    ShowMessage(CannotUpdateText(model) + " Device deletion aborted.", msg::kOk,
                                msg::kResultOk, msg::kCritical);
                    aborted = true;
                    return false;
                }
                d.InUse = false;
                removed = true;
                return true;
            });
        }
        // A failed locked update of the file aborts the loop and keeps the row.
        if (!fileOk) {
            aborted = true;
            removed = false;
        }
        if (removed)
            delete row;  // the next row moves into this place
        else
            ++i;
    }
}

// ---- closing -------------------------------------------------------------------

bool KX_PPM_MainSystem::AskUploadOnClose() {
    // Returns true, letting the window close, when no upload is pending or when the answer is No.
    if (!mDeviceUploadRequired) return true;
    const int answer = ShowMessage(QStringLiteral("Devices have been modified and must be uploaded "
                                                  "for your changes to take effect. Upload now? "),
                                   msg::kYesNo, msg::kResultYes, msg::kQuestion);
    // Yes is the default answer. It schedules the upload to run after this handler returns and
    // keeps the window open.
    if (answer == msg::kResultYes) {
        QTimer::singleShot(0, this, &KX_PPM_MainSystem::UploadClicked);
        return false;
    }
    // Any answer other than Yes or No keeps the window open.
    return answer == msg::kResultNo;
}
