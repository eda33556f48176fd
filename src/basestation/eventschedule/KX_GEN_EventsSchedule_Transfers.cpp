// The events schedule window's exchanges with the station: download,
// upload, the close question, the active week slot and the device clock.
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

#include "basestation/eventschedule/KX_GEN_EventsSchedule.h"
#include "basestation/eventschedule/ScheduleFileSet.h"
#include "basestation/weekly/DeviceSlotClock.h"
#include "core/AdminPassword.h"
#include "core/BusyPointer.h"
#include "core/ShowMessage.h"
#include "core/WindowHelpers.h"
#include "data/DataFolders.h"
#include "data/FileLayer.h"
#include "data/FileSet.h"
#include "data/RecordFile.h"
#include "data/Settings.h"
#include "platform/TaskWindow.h"
#include "serial/AcceptedDevices.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceClock.h"
#include "serial/DeviceConnection.h"
#include "shell/TaskWindowFactory.h"

namespace {

// Shown by OnDownload whenever DownloadEventsSchedule returns false.
const QString kDownloadFailed = QStringLiteral(
    "Download process failed. Please check connections and access permissions to the associated "
    "schedule files.");

}  // namespace

// ---- download ---------------------------------------------------------------

void KX_GEN_EventsSchedule::OnDownload() {
    // Checks run in order: administrator login, connection, detected device, a chosen active slot,
    // then the overwrite question. Any of them can stop the download.
    if (!RequireAdmin()) return;
    ConnectToDevice(true, true, this);
    if (!CheckDetectedDevice()) return;
    if (mActiveWeeklySlot == 0) {
        ShowMessage(QStringLiteral("Please select active slot for the Weekly schedule."), msg::kOk,
                    msg::kResultOk, msg::kInformation);
        SetFocusSafe(cmbSlot);
        return;
    }
    if (ShowMessage(QStringLiteral("Default weekly and calendar associated files (Default.dte, "
                                   "Default.wta, Default.cta) on this computer will be "
                                   "overwritten.\r\nAre you sure you want to continue and download "
                                   "the schedule data from the ") +
                        gDetectedModel + QStringLiteral(" ?"),
                    msg::kYesNo, msg::kResultNo, msg::kQuestion) != msg::kResultYes)
        return;
    if (!DownloadEventsSchedule())
        ShowMessage(kDownloadFailed, msg::kOk, msg::kResultOk, msg::kExclamation);
    // Cleared whatever the download's outcome.
    mScheduleChanged = false;
    show();
    raise();
    activateWindow();
}

bool KX_GEN_EventsSchedule::DownloadEventsSchedule() {
    BeginExchange();
    // All three pieces are read before any file is touched, so a download
    // that does not complete leaves the files and the settings as they were.
    evs::DailyTable daily = evs::DefaultDailyTemplates();
    // The tables start as defaults; the calendar defaults are built for the current local year.
    evs::WeeklyTable weekly = evs::DefaultWeeklyAssignments();
    evs::CalendarTable calendar = evs::DefaultCalendarAssignments(CurrentLocalDate().year());
    const evs::TransferView view = ProgressView();
    // The && chain stops at the first failed read, so later pieces are not read.
    bool ok = evs::ReadTemplatesFromDevice(daily, view) &&
              evs::ReadWeeklyFromDevice(mActiveWeeklySlot, weekly, view) &&
              evs::ReadCalendarFromDevice(calendar, view);
    // The progress display is cleared whether the reads succeeded or not.
    lblInfo->clear();
    prgProgress->hide();
    if (!ok)
        ShowMessage(QString::fromLatin1(data::kErrorReadingRecord), msg::kOk, msg::kResultOk,
                    msg::kCritical);

    // The default set, replaced as one, each former file kept as
    // "Default.xxx0".
    const evs::SchedulePaths target{DefaultFilePath(TableKind::DailyTemplate),
                                    DefaultFilePath(TableKind::WeeklyAssignment),
                                    DefaultFilePath(TableKind::CalendarAssignment)};
    if (ok) {
        const data::FileResult written = data::ReplaceFileSet(
            {{target.daily, EncodeTableFile(daily), DownloadBackupPath(TableKind::DailyTemplate)},
             {target.weekly, EncodeTableFile(weekly),
              DownloadBackupPath(TableKind::WeeklyAssignment)},
             {target.calendar, EncodeTableFile(calendar),
              DownloadBackupPath(TableKind::CalendarAssignment)}});
        // When the write fails, the failing path is reported and ok becomes false, so the current
        // file set is not switched.
        if (!written.Ok()) {
            data::ShowWriteFailure(written.path, written);
            ok = false;
        }
    }
    if (!ok) {
        EndExchange();
        return false;
    }
    // The new set becomes current only after all three files are written.
    evs::SetCurrentFileSet(target);
    const bool loaded = LoadDailyTemplates(1, false, true, ShowNonActiveEvents()) &&
                        LoadWeeklyAssignment(false) && LoadCalendarAssignment(1, false);
    // When loading fails, LoadSettings reads the settings again before returning false.
    if (!loaded) {
        LoadSettings();
        EndExchange();
        return false;
    }
    txtFileName->setText(gSettings.DailyTemplateFile.Trimmed());
    txtAssociatedFiles->setText(evs::GetAssociatedFilesText(txtFileName->text()));
    SaveSettings();
    // A successful download logs entry 21 and then entry 1.
    AddActivityLogEntry(21);
    AddActivityLogEntry(1);
    ShowCalendarIndicators();
    EndExchange();
    return true;
}

// ---- upload -------------------------------------------------------------------

void KX_GEN_EventsSchedule::OnUpload() {
    // Nothing happens while the template event list is empty.
    if (lvwScheduleTemplateEvents->topLevelItemCount() == 0) return;
    if (!RequireAdmin()) return;
    ConnectToDevice(true, true, this);
    if (!CheckDetectedDevice()) return;
    if (mActiveWeeklySlot == 0) {
        ShowMessage(QStringLiteral("Please select active slot for the weekly schedule."), msg::kOk,
                    msg::kResultOk, msg::kInformation);
        SetFocusSafe(cmbSlot);
        return;
    }
    // UploadEventsSchedule runs only on Yes.
    if (ShowMessage(QStringLiteral("The displayed schedule associated files will replace the "
                                   "existing weekly (slot ") +
                        QString::number(mActiveWeeklySlot) +
                        QStringLiteral(") and calendar schedules on the ") + gDetectedModel +
                        QStringLiteral(". \r\nAre you sure you want to continue ? "),
                    msg::kYesNo, msg::kResultNo, msg::kQuestion) == msg::kResultYes)
        UploadEventsSchedule();
}

bool KX_GEN_EventsSchedule::UploadEventsSchedule() {
    ShowBusyPointer();
    BeginExchange();
    std::vector<DailyTemplateEvent> daily = gDailyTemplates;
    // A daily table shorter than kDailyTemplateEventCount is replaced with defaults for the
    // upload. The result is stored back into gDailyTemplates even when the upload fails.
    if (daily.size() < std::size_t(kDailyTemplateEventCount)) daily = evs::DefaultDailyTemplates();
    const bool ok = evs::UploadSchedule(evs::CurrentSchedulePaths(), mActiveWeeklySlot, daily,
                                        mWeeklyAssignments, mCalendarAssignments, ProgressView());
    gDailyTemplates = std::move(daily);
    lblInfo->show();
    if (ok) {
        // Success clears mScheduleChanged and logs entry 22; failure only shows "Canceled !".
        lblInfo->setText(QStringLiteral("Done !"));
        mScheduleChanged = false;
        AddActivityLogEntry(22);
    } else {
        lblInfo->setText(QStringLiteral("Canceled !"));
    }
    prgProgress->hide();
    EndExchange();
    ShowDefaultPointer();
    return ok;
}

// Returns false only when the user declines. It returns true when the upload ran, and also when
// the login or device check stopped it.
bool KX_GEN_EventsSchedule::AskCloseUpload() {
    if (ShowMessage(QStringLiteral("The schedule data has been modified and must be uploaded for "
                                   "changes to take effect. Upload now? "),
                    msg::kYesNo, msg::kResultYes, msg::kQuestion) != msg::kResultYes)
        return false;
    // The window stays open. The upload writes into the station on the port,
    // so the login and the station are checked as for the Upload button.
    if (!RequireAdmin()) return true;
    ConnectToDevice(true, true, this);
    if (!CheckDetectedDevice()) return true;
    UploadEventsSchedule();
    return true;
}

// ---- active week ------------------------------------------------------------

void KX_GEN_EventsSchedule::OnSlotClick() {
    // Slots are the combo index + 1, so index 2 is slot 3. Activate is enabled only when an entry
    // is chosen and it differs from the active slot.
    const int slot = cmbSlot->currentIndex() + 1;
    cmdActivateSlot->setEnabled(cmbSlot->currentIndex() >= 0 && slot != mActiveWeeklySlot);
}

void KX_GEN_EventsSchedule::OnSlotFocusIn() {
    // On focus-in, the active slot is taken from the combo's current entry.
    if (cmbSlot->currentIndex() >= 0) mActiveWeeklySlot = cmbSlot->currentIndex() + 1;
}

void KX_GEN_EventsSchedule::OnSlotFocusOut(QWidget* next) {
    // Moving focus to the Activate button keeps the combo's choice; any other destination puts the
    // active slot back.
    if (next == cmdActivateSlot) return;
    ReturnToActiveSlot();
}

void KX_GEN_EventsSchedule::ReturnToActiveSlot() {
    // Shows the active slot in the combo and re-evaluates the Activate button.
    ShowActiveSlot(mActiveWeeklySlot);
    OnSlotClick();
}

bool KX_GEN_EventsSchedule::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cmbSlot &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // Only focus the user moves counts: not the window being disabled for
        // an exchange, another window activated or the combo's own list.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // exchanges_ at 0 means no exchange is running.
        const bool userMove = isEnabled() && exchanges_ == 0 &&
                              reason != Qt::ActiveWindowFocusReason &&
                              reason != Qt::PopupFocusReason;
        if (userMove && event->type() == QEvent::FocusIn) OnSlotFocusIn();
        if (userMove && event->type() == QEvent::FocusOut)
            OnSlotFocusOut(QApplication::focusWidget());
    } else if (watched == cmdActivateSlot) {
        // A press clears the flag; OnActivateSlot sets it only when it reaches its download
        // question.
        if (event->type() == QEvent::MouseButtonPress) mSlotApplyStarted = false;
        if (event->type() == QEvent::MouseButtonRelease) {
            // The click runs inside the release: the button takes it first, so
            // Apply runs to its end; then an Apply that stopped before its
            // question, or a release off the button, puts the combo back.
            QPointer<KX_GEN_EventsSchedule> self(this);
            static_cast<QObject*>(cmdActivateSlot)->event(event);
            if (self && !mSlotApplyStarted) ReturnToActiveSlot();
            return true;
        }
    }
    // Events not consumed above go to the calendar hook, then to the base class.
    return CalendarEventFilter(watched, event) || QWidget::eventFilter(watched, event);
}

void KX_GEN_EventsSchedule::OnActivateSlot() {
    // The slot chosen when Apply was pressed: the login, the connection and
    // the upload below let other events run meanwhile.
    const QString slotText = cmbSlot->currentText();
    // toInt gives 0 for non-numeric text, which the range check rejects.
    const int slot = slotText.toInt();
    if (slot < 1 || slot > kWeeklySlotCount) return;
    if (!RequireAdmin()) return;
    ConnectToDevice(true, true, this);
    if (!CheckDetectedDevice()) return;
    // OnUpload asks its own confirmation, so an accepted Upload now is confirmed twice.
    if (mScheduleChanged &&
        ShowMessage(QStringLiteral("The schedule has have been modified and must be uploaded for "
                                   "your changes to take effect. Upload now? "),
                    msg::kYesNo, msg::kResultYes, msg::kQuestion) == msg::kResultYes)
        OnUpload();
    // Set only here, so every Apply that returned earlier leaves it false, and the release handler
    // in eventFilter puts the combo back.
    mSlotApplyStarted = true;
    if (ShowMessage(QStringLiteral("Default weekly file (\\Default.wta) on this computer will be "
                                   "overwritten.\r\nAre you sure you want to continue and download "
                                   "the weekly schedule from slot ") +
                        slotText + QStringLiteral(" ?"),
                    msg::kYesNo, msg::kResultNo, msg::kQuestion) != msg::kResultYes) {
        ReturnToActiveSlot();
        SetFocusSafe(cmbSlot);
        return;
    }
    ShowBusyPointer();
    BeginExchange();
    // On failure the combo returns to the active slot, or, when none is active, to its first
    // entry.
    if (!ActivateDeviceSlot(slot)) {
        if (mActiveWeeklySlot > 0)
            ReturnToActiveSlot();
        else {
            cmbSlot->setCurrentIndex(0);
            OnSlotClick();
        }
        EndExchange();
        ShowDefaultPointer();
        return;
    }
    // The new slot is stored in both the settings and the member before the weekly table is
    // reloaded.
    gSettings.ActiveWeeklySlot = int16_t(slot);
    mActiveWeeklySlot = slot;
    ShowMessage(QStringLiteral("Slot ") + QString::number(slot) +
                    QStringLiteral(" is the current Weekly schedule active slot. "),
                msg::kOk, msg::kResultOk, msg::kInformation);
    LoadWeeklyAssignment(true);
    ReadDeviceClock();
    cmdActivateSlot->setEnabled(false);
    EndExchange();
    ShowDefaultPointer();
    show();
    raise();
    AddActivityLogEntry(7);
}

// ---- clock ------------------------------------------------------------------

void KX_GEN_EventsSchedule::ReadDeviceClock() {
    // "N/A" is shown first. The :: selects the global ReadDeviceClock, not this member, whose
    // result then replaces the text.
    txtDateTime->setText(QStringLiteral("N/A"));
    txtDateTime->setText(::ReadDeviceClock());
}

void KX_GEN_EventsSchedule::OnSetDateTime() {
    if (!RequireAdmin()) return;
    ConnectToDevice(false, true, this);
    if (!CheckDetectedDevice()) return;
    QString message;
    // The exchange wraps only the clock write; the result message follows after it ends.
    BeginExchange();
    const bool ok = SetDeviceDateTime();
    EndExchange();
    if (ok) {
        message = QStringLiteral("Date and time updated succesfully.");
        ReadDeviceClock();
        AddActivityLogEntry(20);
    } else {
        message = QStringLiteral("Error updating date and time.");
    }
    // Both success and failure are shown with the Information icon.
    ShowMessage(message, msg::kOk, msg::kResultOk, msg::kInformation);
}

// ---- editors ----------------------------------------------------------------

void KX_GEN_EventsSchedule::OpenEditor(const QString& name, int logEntry, QTreeWidget* list) {
    // Nothing happens when the list is empty. Otherwise mMode is set to 2 and the editor is
    // created with this window as its loadingForm.
    if (list->topLevelItemCount() == 0) return;
    mMode = 2;
    TaskWindowContext context;
    context.loadingForm = this;
    QWidget* editor = CreateTaskWindow(name, context);
    platform::ShowTaskWindow(editor, this);
    AddActivityLogEntry(logEntry);
    SetFocusSafe(list);
}

void KX_GEN_EventsSchedule::OnEditTemplate() {
    // Log entry 4 is for the template editor; OnEditEvent uses 5 for the event editor.
    OpenEditor(QStringLiteral("KX_GEN_EventsScheduleTemplateAdd"), 4, lvwScheduleTemplates);
}

void KX_GEN_EventsSchedule::OnEditEvent() {
    OpenEditor(QStringLiteral("KX_GEN_EventsScheduleEventAdd"), 5, lvwScheduleTemplateEvents);
}
