#include "gateway/GatewayTransfers.h"

#include <QByteArray>
#include <algorithm>
#include <vector>

#include "core/BusyPointer.h"
#include "data/FileLayer.h"
#include "data/RecordFile.h"
#include "platform/PumpEvents.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceConnection.h"
#include "serial/DeviceMessages.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkSession.h"

namespace gw {

namespace {

constexpr int kQueryTicks = 20;
constexpr int kGatewayWakeTicks = 20;
constexpr int kFrameTicks = 30;

QString SlotNumber(int n, int width) {
    return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}

// The transfer settings shared by the three tables: after the wake the gateway is
// identified with its capacities; its result is not used. The gateway pages
// nothing, so no timer exchange runs between two slots.
SlotDownloadSpec TableSpec(int count, const char* status) {
    SlotDownloadSpec spec;
    spec.count = count;
    spec.readable = true;
    spec.requested = true;
    spec.yieldBetweenSlots = false;
    spec.afterWake = [] {
        ConnectToDevice(true, false, nullptr);
        return true;
    };
    spec.statusPrefix = QString::fromLatin1(status);
    return spec;
}

// A query whose usable reply is the cut value; no line at all is silence.
std::optional<QString> CutReply(const char* query, int n, int width, int replyLength) {
    QString raw;
    const QString value = QueryDevice(QString::fromLatin1(query), SlotNumber(n, width), replyLength,
                                      kQueryTicks, &raw, true, true, 1);
    if (raw.isEmpty()) return std::nullopt;
    return value;
}

}  // namespace

DownloadOutcome DownloadSubscriberTable(SubscriberTable& table, int count, TransferView& view) {
    SlotDownloadSpec spec = TableSpec(count, "Downloading Subscribers...");
    spec.readSlot = [](int n) { return CutReply("?SN", n, 3, 17); };
    spec.store = [&table](int n, const QString& value) {
        return StoreSubscriberReply(table, n, value);
    };
    return RunSlotDownload(spec, view);
}

DownloadOutcome DownloadGroupTable(GroupRecordTable& table, int count, TransferView& view) {
    SlotDownloadSpec spec = TableSpec(count, "Downloading Subscriber Groups...");
    spec.readSlot = [](int n) { return CutReply("?SG", n, 2, 405); };
    spec.store = [&table](int n, const QString& value) { return StoreGroupReply(table, n, value); };
    return RunSlotDownload(spec, view);
}

DownloadOutcome DownloadActivationTable(ActivationRecordTable& table, int count,
                                        TransferView& view) {
    SlotDownloadSpec spec = TableSpec(count, "Downloading Activations...");
    spec.readSlot = [](int n) -> std::optional<QString> {
        QString raw;
        const QString value = QueryDevice(QStringLiteral("?WA"), SlotNumber(n, 3), 0, kQueryTicks,
                                          &raw, true, true, 1);
        if (IsActivationReply(raw)) return raw;
        // Silence is no line, or any line but a "?99" that lacks its "*".
        if (value.isEmpty()) return std::nullopt;
        return QString();
    };
    spec.store = [&table](int n, const QString& raw) {
        return StoreActivationReply(table, n, raw);
    };
    return RunSlotDownload(spec, view);
}

bool DownloadGatewayTables(SubscriberTable& subscribers, GroupRecordTable& groups,
                           ActivationRecordTable& activations, TransferView& view) {
    // One exchange from the first wake to the last slot: nothing else goes
    // to the gateway between two tables.
    LinkSession session;
    return DownloadSubscriberTable(subscribers, gMaxSubscribers, view) ==
               DownloadOutcome::Completed &&
           DownloadGroupTable(groups, gMaxGroups, view) == DownloadOutcome::Completed &&
           DownloadActivationTable(activations, gMaxActivations, view) ==
               DownloadOutcome::Completed;
}

namespace {

enum class PhaseEnd { Sent, Cancelled, FileError };

// Reads a record file into its table from its first record, as many records
// as its length rounded to whole records gives; slots the file does not
// reach keep their values.
template <class Table>
PhaseEnd ReadFileForUpload(const QString& path, Table& table) {
    using R = typename Table::value_type;
    const data::RecordFile file(path, kRecordLength<R>);
    if (!file.Exists()) {
        ShowUploadFileMissing();
        return PhaseEnd::Cancelled;
    }
    std::vector<QByteArray> records;
    const data::FileResult read =
        file.ReadCounted(records, std::min<qint64>(file.RoundedCount(), qint64(table.size())));
    if (!read.Ok()) {
        ShowUploadFileError(path, read);
        return PhaseEnd::FileError;
    }
    for (size_t k = 0; k < records.size(); ++k) table[k] = DecodeRecord<R>(records[k]);
    return PhaseEnd::Sent;
}

// One table of the run: its file read into the table, then slots 1..count
// walked in order; a slot's frame (none: the slot is not sent) must be
// acknowledged.
template <class Table, class FrameOf>
PhaseEnd UploadPhase(const QString& path, Table& table, int count, const char* status,
                     TransferView& view, FrameOf frameOf) {
    count = std::clamp(count, 0, int(table.size()));
    view.BeginProgress(count);
    platform::PumpPendingEvents();
    const PhaseEnd read = ReadFileForUpload(path, table);
    if (read != PhaseEnd::Sent) return read;
    for (int n = 1; n <= count; ++n) {
        const std::optional<QString> frame = frameOf(n, table[size_t(n - 1)]);
        if (frame &&
            !SendCommand(frame->left(3), frame->mid(3), kFrameTicks, nullptr, true, 1, false)) {
            ShowCommunicationError();
            return PhaseEnd::Cancelled;
        }
        view.SetProgress(n, ProgressText(QString::fromLatin1(status), n, count));
        platform::PumpPendingEvents();
    }
    return PhaseEnd::Sent;
}

}  // namespace

bool UploadGatewayTables(const GatewayFileSet& files, SubscriberTable& subscribers,
                         GroupRecordTable& groups, ActivationRecordTable& activations,
                         TransferView& view) {
    ShowBusyPointer();
    view.SetTransferBusy(true);
    PhaseEnd end = PhaseEnd::Sent;
    {
        // Held to the end: the gateway on the line is in programming mode.
        LinkSession session;
        if (!PingDevice(kGatewayWakeTicks)) {
            ShowCommunicationError();
            end = PhaseEnd::Cancelled;
        } else {
            SendBracket("!FS");
            end = UploadPhase(files.subscribers, subscribers, gMaxSubscribers,
                              "Uploading Subscribers...", view,
                              [](int n, const SubscriberRecord& r) -> std::optional<QString> {
                                  if (r.ContactDetails.IsBlank()) return std::nullopt;
                                  return SubscriberFrame(n, r);
                              });
            if (end == PhaseEnd::Sent)
                end =
                    UploadPhase(files.groups, groups, gMaxGroups, "Uploading Subscriber Groups...",
                                view, [](int n, const SubscriberGroupRecord& r) {
                                    return std::optional(GroupFrame(n, r, gGroupMemberLimit));
                                });
            if (end == PhaseEnd::Sent)
                end = UploadPhase(files.activations, activations, gMaxActivations,
                                  "Uploading Activations...", view,
                                  [](int n, const WirelessActivationRecord& r) {
                                      return std::optional(ActivationFrame(n, r));
                                  });
            // Every "!FS" is closed, whatever ended the run, so the gateway
            // never stays in programming mode.
            SendBracket("!FD");
        }
        SetPortOpen(false, false);
    }
    const bool done = end == PhaseEnd::Sent;
    view.EndProgress(done ? QStringLiteral("Done !") : QString::fromLatin1(kCanceledStatus));
    view.SetTransferBusy(false);
    ShowDefaultPointer();
    return done;
}

}  // namespace gw
