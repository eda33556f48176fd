/*
 * Runs slot-by-slot table transfers with a paging station. RunSlotDownload reads each slot through
 * the spec's readSlot and store callbacks. RunSlotUpload reads a record file and sends one command
 * per record, inside "!FS" and "!FD" when bracket is set. Both wake the device inside a
 * LinkSession, report progress through TransferView, yield to timer exchanges between slots and
 * close the port before returning.
 */
#include "serial/SlotTransfer.h"

#include <QByteArray>
#include <algorithm>
#include <vector>

#include "core/BusyPointer.h"
#include "core/ShowMessage.h"
#include "data/FileMessages.h"
#include "data/RecordFile.h"
#include "platform/PumpEvents.h"
#include "serial/DeviceMessages.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkSession.h"

namespace {

constexpr int kSlotWakeTicks = 20;
constexpr int kBracketTicks = 40;

}  // namespace

void SendBracket(const char* word) {
    SendCommand(QString::fromLatin1(word), QString(), kBracketTicks, nullptr, true, 1, false);
}

void ShowUploadFileError(const QString& path, const data::FileResult& result) {
    data::ShowWriteFailure(path, result);
}

// For example, "Uploading..." with 3 of 10 gives "Uploading...3/10".
QString ProgressText(const QString& prefix, int value, int maximum) {
    return prefix + QStringLiteral("%1/%2").arg(value).arg(maximum);
}

QString DownloadingText(int value, int maximum) {
    return ProgressText(QStringLiteral("Downloading..."), value, maximum);
}

QString UploadingText(int value, int maximum) {
    return ProgressText(QStringLiteral("Uploading..."), value, maximum);
}

DownloadOutcome RunSlotDownload(const SlotDownloadSpec& spec, TransferView& view) {
    LinkSession session;
    const bool answered = PingDevice(kSlotWakeTicks);
    // A silent device ends as Unanswered with no progress shown. An answered device whose download
    // was not requested counts as Completed.
    DownloadOutcome outcome = answered ? DownloadOutcome::Completed : DownloadOutcome::Unanswered;
    if (answered && spec.requested) {
        // readable is decided once, after the optional afterWake step.
        const bool readable = spec.readable && (!spec.afterWake || spec.afterWake());
        view.BeginProgress(spec.count);
        platform::PumpPendingEvents();
        bool cancelled = false;
        bool asking = true;
        for (int n = 1; n <= spec.count; ++n) {
            // A due scheduled page or clock setting runs between two slots.
            if (n > 1 && spec.yieldBetweenSlots) LinkSession::YieldPoint();
            view.SetProgress(n, ProgressText(spec.statusPrefix, n, spec.count));
            platform::PumpPendingEvents();
            // After a cancel, a bad value or an unreadable table, the loop only advances the
            // progress, so the bar still reaches count.
            if (cancelled || !readable || outcome == DownloadOutcome::BadValue) continue;
            const std::optional<QString> value = spec.readSlot(n);
            if (value) {
                // An empty value is passed over without storing. A value store rejects sets
                // BadValue, which stops further reads.
                if (!value->isEmpty() && !spec.store(n, *value))
                    outcome = DownloadOutcome::BadValue;
            } else if (asking) {
                // Yes goes on with the next slot; the failed slot is not read again.
                if (AskRetryDownload() != msg::kResultYes) cancelled = true;
                // Later failed slots ask again only while gMessageOption is false; otherwise they
                // are passed over silently.
                asking = !gMessageOption;
            }
        }
        view.EndProgress(QString());
        // BadValue outranks Cancelled, so a bad value is the outcome even after a cancel.
        if (cancelled && outcome != DownloadOutcome::BadValue) outcome = DownloadOutcome::Cancelled;
    }
    SetPortOpen(false, false);
    if (outcome == DownloadOutcome::BadValue)
        ShowMessage(QString::fromLatin1(data::kErrorReadingRecord), msg::kOk, msg::kResultOk,
                    msg::kCritical);
    return outcome;
}

bool RunSlotUpload(const SlotUploadSpec& spec, TransferView& view) {
    ShowBusyPointer();
    view.SetTransferBusy(true);
    bool cancelled = false;
    bool failed = false;  // a file error, already reported
    qint64 recordCount = 0;
    {
        // The session ends at the closing brace, before progress ends and the pointer is restored.
        LinkSession session;
        if (!PingDevice(kSlotWakeTicks)) {
            ShowCommunicationError();
            cancelled = true;
        } else {
            view.BeginProgress(spec.count);
            platform::PumpPendingEvents();
            std::vector<QByteArray> records;
            const data::RecordFile file(spec.path, spec.recordLength);
            if (!file.Exists()) {
                ShowUploadFileMissing();
                cancelled = true;
            } else {
                recordCount = file.RoundedCount();
                const data::FileResult read = file.ReadCounted(
                    records, std::min<qint64>(recordCount, std::max(spec.count, 0)));
                if (!read.Ok()) {
                    ShowUploadFileError(spec.path, read);
                    failed = true;
                }
            }
            if (!cancelled && !failed) {
                if (spec.bracket) SendBracket("!FS");
                for (int p = 1; p <= spec.count; ++p) {
                    // A file shorter than count ends the upload here as a partial upload of the
                    // records sent.
                    if (p > int(records.size())) {
                        // Past the end of a short file: nothing more to send.
                        ShowPartialUpload(int16_t(p - 1));
                        break;
                    }
                    // A due scheduled page or clock setting runs between two
                    // slots, inside a "!FS" ... "!FD" bracket too.
                    if (p > 1) LinkSession::YieldPoint();
                    const std::optional<SlotLine> line = spec.line(p, records[p - 1]);
                    view.SetProgress(p, UploadingText(p, spec.count));
                    platform::PumpPendingEvents();
                    // A record the spec turns into no line, or a command the device does not
                    // acknowledge, ends the loop.
                    if (!line || !SendCommand(line->command, line->parameter, line->ticks, nullptr,
                                              true, 1, false)) {
                        // An empty record (slot 0) inside the file ends the
                        // upload as the end of the file does.
                        if (line && line->slotNumber == 0) {
                            ShowPartialUpload(int16_t(p - 1));
                            break;
                        }
                        ShowCommunicationError();
                        cancelled = true;
                        break;
                    }
                }
                // "!FD" is also sent after a break, so a bracket that was opened is always closed.
                if (spec.bracket) SendBracket("!FD");
            }
        }
        SetPortOpen(false, false);
    }
    if (cancelled) {
        view.EndProgress(QString::fromLatin1(kCanceledStatus));
    } else {
        // A file with more records than count sends only the first count records, reported as
        // partial. For example, 120 records for 100 slots shows 100.
        if (!failed && recordCount > spec.count) ShowPartialUpload(int16_t(spec.count));
        view.EndProgress(QString());
    }
    view.SetTransferBusy(false);
    ShowDefaultPointer();
    // A partial upload that ended at a short file or an empty record still returns true.
    return !cancelled && !failed;
}
