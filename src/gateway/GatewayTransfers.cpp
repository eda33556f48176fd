#include "gateway/GatewayTransfers.h"

#include "serial/DeviceConnection.h"
#include "serial/KX_SerialComm.h"

namespace gw {

namespace {

constexpr int kQueryTicks = 20;

QString SlotNumber(int n, int width) {
    return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}

// The spec shared by the three tables: after the wake the gateway is
// identified with its capacities; its result is not used.
SlotDownloadSpec TableSpec(int count, const char* status) {
    SlotDownloadSpec spec;
    spec.count = count;
    spec.readable = true;
    spec.requested = true;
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

}  // namespace gw
