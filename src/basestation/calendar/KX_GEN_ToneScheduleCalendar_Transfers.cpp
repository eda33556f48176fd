// The calendar window's device work: the download and the upload of the
// schedule, the device clock and the test tone.
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

#include "basestation/calendar/CalendarTestTone.h"
#include "basestation/calendar/CalendarToneDays.h"
#include "basestation/calendar/KX_GEN_ToneScheduleCalendar.h"
#include "basestation/eventschedule/TwelveMonthView.h"
#include "basestation/weekly/DeviceSlotClock.h"
#include "core/AdminPassword.h"
#include "core/BusyPointer.h"
#include "core/ShowMessage.h"
#include "data/FileLayer.h"
#include "data/FileMessages.h"
#include "data/RecordCodec.h"
#include "serial/AcceptedDevices.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceConnection.h"
#include "serial/DeviceMessages.h"
#include "serial/DeviceModels.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkSession.h"
#include "serial/Paging.h"
#include "vocabulary/ToneLists.h"

namespace {
// Waits in ticks: for each "?CD" day query, for the wake ping before an upload, and for each "PCD"
// day frame.
constexpr int kDayQueryTicks = 20;
constexpr int kWakeTicks = 20;
constexpr int kDayFrameTicks = 30;
}  // namespace

// ---- download -------------------------------------------------------------------

bool KX_GEN_ToneScheduleCalendar::DownloadYear(std::vector<CalendarToneRecord>& table,
                                               const QDate& start, int days) {
    // One slot per day of the period; slot n (1-based) is day start + n − 1.
    SlotDownloadSpec spec;
    spec.count = days;
    spec.readable = true;
    spec.requested = true;
    // After the wake the device is connected again, and the download only goes on when calendar
    // support is set and at least one event a day is allowed.
    spec.afterWake = [] {
        ConnectToDevice(true, false, nullptr);
        return gCalendarScheduleSupported && gCalendarEventsPerDay >= 1;
    };
    // The query names the slot's date by month and day; e.g. n = 3 asks for start + 2 days.
    spec.readSlot = [&start](int n) -> std::optional<QString> {
        QString raw;
        const QString value =
            QueryDevice(QStringLiteral("?CD"), cal::MonthDayText(start.addDays(n - 1)), 0,
                        kDayQueryTicks, &raw, true, true, 1);
        // No reply at all is reported as nullopt.
        if (raw.isEmpty()) return std::nullopt;  // no answer at all
        // The day's entries follow a header of five characters.
        if (raw.endsWith(QStringLiteral("*\r"))) return raw.chopped(2).mid(5);
        return value;  // "?99" or a line without "*": the day stays blank
    };
    spec.store = [&table](int n, const QString& text) {
        // Only whole entries are decoded, at most kEventsPerDay of them; a trailing partial entry
        // is ignored, and a failed decode stops with false.
        const int entries = std::min<int>(int(text.size() / cal::kEntryLength), cal::kEventsPerDay);
        for (int j = 0; j < entries; ++j)
            if (!cal::DecodeCalendarEntry(text.mid(j * cal::kEntryLength, cal::kEntryLength),
                                          table[cal::EventIndex(n - 1, j + 1)]))
                return false;
        return true;
    };
    const DownloadOutcome outcome = RunSlotDownload(spec, *this);
    // Only an unanswered download shows the communication error here; any other outcome other than
    // Completed returns false without a message.
    if (outcome == DownloadOutcome::Unanswered) ShowCommunicationError();
    return outcome == DownloadOutcome::Completed;
}

bool KX_GEN_ToneScheduleCalendar::DownloadCalendarSchedule() {
    WindowBusy::Scope exchange(busy_);
    // The download runs through LoadCalendarDay for day 1; on success the markers are rebuilt and
    // the loaded day becomes the view's first date.
    const bool done = LoadCalendarDay(1, true, ShowNonActive());
    if (done) {
        RefreshDayMarkers();
        loadedDay_ = mvwCalendar->MinDate();
    }
    return done;
}

void KX_GEN_ToneScheduleCalendar::OnDownload() {
    if (!CheckTransferAllowed()) return;
    const QString question =
        QStringLiteral("Default ") + QString(windowTitle()).remove(QLatin1Char('&')) +
        QStringLiteral(
            " file (\\Default.tgc) on this computer will be overwritten.\r\nAre "
            "you sure you want to continue and download the schedule from the ") +
        gDetectedModel + QStringLiteral(" ?");
    if (ShowMessage(question, msg::kYesNo, msg::kResultNo, msg::kQuestion) != msg::kResultYes)
        return;
    // The changed flag is cleared only when the default file was replaced; the window is then
    // brought back to the front.
    if (DownloadCalendarSchedule()) mScheduleChanged = false;
    raise();
    activateWindow();
}

// ---- TransferView ----

void KX_GEN_ToneScheduleCalendar::ShowStatus(const QString& text) {
    lblInfo->setText(text);
}

void KX_GEN_ToneScheduleCalendar::BeginProgress(int maximum) {
    // A negative maximum is clamped to 0.
    prgProgress->setRange(0, std::max(maximum, 0));
    prgProgress->setValue(0);
    // The file name row is hidden while the progress runs; EndProgress shows it again.
    lblFileName->hide();
    txtFileName->hide();
    ShowStatus(QString());
    lblInfo->show();
    prgProgress->show();
}

void KX_GEN_ToneScheduleCalendar::SetProgress(int value, const QString& status) {
    prgProgress->setValue(value);
    ShowStatus(status);
}

void KX_GEN_ToneScheduleCalendar::EndProgress(const QString& finalStatus) {
    ShowStatus(finalStatus);
    prgProgress->hide();
    lblFileName->show();
    txtFileName->show();
}

void KX_GEN_ToneScheduleCalendar::SetTransferBusy(bool busy) {
    // Maps the transfer's busy state onto busy_, so Begin and End calls must pair up.
    if (busy)
        busy_.Begin();
    else
        busy_.End();
}

// ---- upload -------------------------------------------------------------------

bool KX_GEN_ToneScheduleCalendar::CheckTransferAllowed() {
    // Order of checks: administrator login, connection with the capacities, an accepted detected
    // device, then calendar support; the first failure stops.
    if (!RequireAdmin()) return false;
    ConnectToDevice(true, true, this);
    if (!CheckDetectedDevice()) return false;
    if (!gCalendarScheduleSupported) {
        ShowOptionNotSupported(QStringLiteral("Calendar Tone && Bell Schedule was not selected or"),
                               gCalendarScheduleSupported);
        return false;
    }
    return true;
}

void KX_GEN_ToneScheduleCalendar::OnUpload() {
    // An empty event list uploads nothing, and returns before any login or connection.
    if (lvwMessages->topLevelItemCount() == 0 || !CheckTransferAllowed()) return;
    const QString question =
        QStringLiteral("This schedule will replace the existing schedule on the ") +
        gDetectedModel + QStringLiteral(". \r\nAre you sure you want to continue ? ");
    if (ShowMessage(question, msg::kYesNo, msg::kResultNo, msg::kQuestion) != msg::kResultYes)
        return;
    UploadCalendarSchedule();
}

bool KX_GEN_ToneScheduleCalendar::ReadPeriodRecords(std::vector<CalendarToneRecord>& records,
                                                    int days) {
    const QString path = CalendarFile();
    if (!data::FileExists(path)) {
        ShowUploadFileMissing();
        return false;
    }
    const int length = kRecordLength<CalendarToneRecord>;
    // The period needs days × kEventsPerDay records from offset 0, read in one call.
    const qint64 size = qint64(days) * cal::kEventsPerDay * length;
    QByteArray bytes;
    const data::FileResult read = data::ReadFileAt(path, 0, size, bytes);
    if (!read.Ok()) {
        data::ShowWriteFailure(path, read);
        return false;
    }
    // A file that ends before the period would send days without a date.
    if (bytes.size() < size) {
        ShowMessage(QString::fromLatin1(data::kErrorReadingRecord), msg::kOk, msg::kResultOk,
                    msg::kCritical);
        return false;
    }
    records.clear();
    records.reserve(std::size_t(days) * cal::kEventsPerDay);
    // Records are decoded one by one into a flat vector: day j fills indexes (j − 1) ×
    // kEventsPerDay to j × kEventsPerDay − 1.
    for (qint64 at = 0; at < size; at += length)
        records.push_back(DecodeRecord<CalendarToneRecord>(bytes.mid(at, length)));
    return true;
}

bool KX_GEN_ToneScheduleCalendar::SendDays() {
    if (!PingDevice(kWakeTicks)) {
        ShowCommunicationError();
        return false;
    }
    const QString model = gDetectedModel;
    const int limit = gCalendarEventsPerDay;
    // A device limit of 99 or fewer events a day asks first, with Yes as the default; a larger
    // limit asks nothing.
    if (limit <= 99) {
        const QString n = QString::number(limit);
        const QString question = QStringLiteral("The ") + model +
                                 QStringLiteral(" supports up to ") + n +
                                 QStringLiteral(" events for each day of the year. ") +
                                 QStringLiteral("Only the first ") + n +
                                 QStringLiteral(" daily events will be programmed in to the ") +
                                 model + QStringLiteral(". Continue ? ");
        if (ShowMessage(question, msg::kYesNo, msg::kResultYes, msg::kQuestion) != msg::kResultYes)
            return false;
    }
    const int days = Period().days;
    // Progress starts before the file is read, so a failed read leaves it for
    // UploadCalendarSchedule's EndProgress to close.
    BeginProgress(days);
    std::vector<CalendarToneRecord> records;
    if (!ReadPeriodRecords(records, days)) return false;
    for (int j = 1; j <= days; ++j) {
        // A due scheduled page or clock setting runs between two days.
        if (j > 1) LinkSession::YieldPoint();
        // The slice of day j is encoded with the device limit.
        const auto first = records.begin() + qsizetype(j - 1) * cal::kEventsPerDay;
        const QString frame = cal::EncodeCalendarToneDay(
            std::vector<CalendarToneRecord>(first, first + cal::kEventsPerDay), limit);
        // The bar advances for every day, but a day with no entries sends no frame.
        prgProgress->setValue(prgProgress->value() + 1);
        if (!cal::DayFrameHasEntries(frame)) continue;
        // A day of 100 entries takes 1.47 s at 9600 baud: its wait counts
        // from the end of the line.
        if (!SendCommand(QStringLiteral("PCD"), frame, kDayFrameTicks, nullptr, true, 1, false,
                         true)) {
            ShowCommunicationError();
            return false;
        }
        ShowStatus(UploadingText(prgProgress->value(), prgProgress->maximum()));
    }
    // The finishing step gets a callback that hides the bar and shows its final status.
    EndToneScheduleUpload([this](const QString& status) {
        prgProgress->hide();
        ShowStatus(status);
    });
    return true;
}

bool KX_GEN_ToneScheduleCalendar::UploadCalendarSchedule() {
    ShowBusyPointer();
    bool done = false;
    {
        WindowBusy::Scope operation(busy_);
        {
            // The port is closed inside the link session's scope, before the session ends.
            LinkSession session;
            done = SendDays();
            SetPortOpen(false, false);
        }
        // A failure of any step in SendDays ends with the canceled status; the changed flag is
        // cleared only after a full upload.
        EndProgress(done ? QStringLiteral("Done !") : QString::fromLatin1(kCanceledStatus));
        lblInfo->show();
        if (done) mScheduleChanged = false;
    }
    ShowDefaultPointer();
    return done;
}

// ---- clock and test tone ---------------------------------------------------------

void KX_GEN_ToneScheduleCalendar::ReadDeviceClock() {
    // "N/A" is set first and then replaced by whatever the clock read returns.
    txtDateTime->setText(QStringLiteral("N/A"));
    txtDateTime->setText(::ReadDeviceClock());
}

void KX_GEN_ToneScheduleCalendar::OnSetDateTime() { SetDeviceClockNow(this, busy_, txtDateTime); }

void KX_GEN_ToneScheduleCalendar::OnTest() {
    const QTreeWidgetItem* row = lvwMessages->currentItem();
    // A test needs a listed event with a current row.
    if (lvwMessages->topLevelItemCount() == 0 || !row) return;
    // Unlike a transfer, the test asks no administrator login.
    ConnectToDevice(false, true, this);
    if (!CheckDetectedDevice()) return;
    QStringList cells;
    for (int c = 0; c < cal::kColumnCount; ++c) cells << row->text(c);
    // The first word of column 5 is read as the function number and turned into its text.
    const QString type = DeviceFunctionText(cells[5].section(QLatin1Char(' '), 0, 0).toInt(), true);
    // On these models a row with function 98 or 99 is not test-toned; the command returns without
    // a message.
    if (ModelIn(gDetectedModel, {"LQT3385", "LQT3355", "LQT30xx", "LQT805x"}) &&
        (type == QLatin1String("98 - Start Countdown") ||
         type == QLatin1String("99 - Device Activation")))
        return;
    const ToneActivationRecord activation = CalendarTestToneActivation(cells);
    ShowBusyPointer();
    {
        WindowBusy::Scope operation(busy_);
        // The Test button stays disabled while the activation is sent, on top of the disabled
        // window.
        cmdTest->setEnabled(false);
        SendToneActivation(activation, true);
        cmdTest->setEnabled(true);
    }
    ShowDefaultPointer();
}
