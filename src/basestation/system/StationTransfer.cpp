/*
 * Moves a base station's whole device or event table across the open link. Downloads fill a
 * 999-record vector indexed by ID minus one, and uploads send each sendable record in order. Every
 * loop yields to the link session and reports the current ID before each record. Downloads stop at
 * a "?99" reply and give up after kDownloadMissLimit unusable replies in a row. Event uploads are
 * framed by "!FS" and "!FD".
 */
#include "basestation/system/StationTransfer.h"

#include "basestation/system/StationRecordLines.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkSession.h"
#include "serial/Paging.h"

namespace {

// The callback is optional; an empty std::function is skipped.
void Progress(const TransferProgress& progress, int id) {
    if (progress) progress(id);
}
}  // namespace

bool DownloadDevices(const QString& model, std::vector<DeviceRecord>& table,
                     const TransferProgress& progress) {
    // The table is reset first, so slots not reached before a failure or a "?99" stay empty
    // records.
    table.assign(kStationSlots, DeviceRecord{});
    int misses = 0;
    for (int id = 1; id <= kStationSlots;) {
        LinkSession::YieldPoint();
        Progress(progress, id);
        const QString value =
            QueryDevice(QStringLiteral("?"), DeviceIdText(id) + QStringLiteral("N"),
                        kDeviceReplyLength, kRecordTicks, nullptr, true, true, 1);
        // "?99" ends the download as a success, keeping the slots read so far.
        if (value == QLatin1String("?99")) break;
        const DeviceRecord record =
            value.isEmpty() ? DeviceRecord{} : ParseDeviceReply(value, model);
        const int d = record.DeviceID;
        // No reply, or an ID below the queried one or above 999, counts as a miss and the next ID
        // is queried. Three misses in a row fail the download.
        if (value.isEmpty() || d < id || d > kStationSlots) {
            if (++misses >= kDownloadMissLimit) return false;
            ++id;
            continue;
        }
        misses = 0;
        table[size_t(d - 1)] = record;
        // The station may answer with a later record than the one asked for. Querying 5 and
        // reading record 12 stores it in slot 11, and the next query is 13.
        id = d + 1;
    }
    return true;
}

void MakeGroupDevices(std::vector<DeviceRecord>& table) {
    // Runs from 901 to the table's size, so a shorter table gets no group devices. Fields not set
    // here keep their values.
    for (int id = kFirstGroupDevice; id <= int(table.size()); ++id) {
        DeviceRecord& d = table[size_t(id - 1)];
        d.DeviceID = int16_t(id);
        d.Code = 0;
        d.TypeCode.Set(QStringLiteral("0"));
        d.FormatCode.Set(QStringLiteral("P"));
        d.BaudCode.Set(QStringLiteral("5"));
        d.ModeCode.Set(QStringLiteral("1"));
        d.Group1.Set(QStringLiteral(" "));  // no group: the group-0 character
        d.ReservedDevice = true;
        d.InUse = true;
    }
}

bool DownloadEvents(std::vector<EventRecord>& table, const TransferProgress& progress) {
    table.assign(kStationSlots, EventRecord{});
    int misses = 0;
    bool first = true;
    for (int id = 1; id <= kStationSlots;) {
        LinkSession::YieldPoint();
        Progress(progress, id);
        QString raw;
        const QString value =
            QueryDevice(first ? QStringLiteral("?EV001") : QStringLiteral("?EV000"), QString(), 0,
                        kRecordTicks, &raw, true, true, 1);
        first = false;
        if (value == QLatin1String("?99")) break;
        std::optional<EventRecord> record;
        if (raw.startsWith(QLatin1String("!EV")))
            record = ParseEventReply(raw.left(raw.size() - 2));
        const int e = record ? int(record->EventID) : 0;
        if (!record || e < id || e > kStationSlots) {
            if (++misses >= kDownloadMissLimit) return false;
            ++id;
            continue;
        }
        misses = 0;
        table[size_t(e - 1)] = *record;
        id = e + 1;
    }
    return true;
}

bool IsSendableDevice(const DeviceRecord& d) {
    // Group devices from MakeGroupDevices are reserved and numbered above 900, so they never pass
    // this test.
    return d.InUse && d.DeviceID < kFirstUnsentDevice && !d.ReservedDevice;
}

bool UploadDevices(const QString& model, const std::vector<DeviceRecord>& records,
                   const TransferProgress& progress) {
    for (const DeviceRecord& d : records) {
        if (!IsSendableDevice(d)) continue;
        LinkSession::YieldPoint();
        Progress(progress, d.DeviceID);
        // Each device goes as "A" + text + "M". The first unacknowledged write returns false, and
        // the later records are not sent.
        if (!SendCommand(QStringLiteral("A"), BuildDeviceUpload(d, model) + QStringLiteral("M"),
                         kRecordTicks, nullptr, true, 1, false))
            return false;
    }
    return true;
}

bool UploadEvents(const std::vector<EventRecord>& records, const TransferProgress& progress) {
    // The result of "!FS" is not checked; the events are sent either way.
    SendCommand(QStringLiteral("!FS"), QString(), kBracketTicks, nullptr, true, 1, false);
    bool ok = true;
    for (const EventRecord& e : records) {
        if (!e.InUse || e.EventID == kReservedEventId) continue;
        LinkSession::YieldPoint();
        Progress(progress, e.EventID);
        if (!SendCommand(QStringLiteral("PEV"), BuildEventUpload(e), kRecordTicks, nullptr, true, 1,
                         false)) {
            ok = false;
            break;
        }
    }
    // "!FD" is sent even after a failed write, so the bracket is always closed.
    SendCommand(QStringLiteral("!FD"), QString(), kBracketTicks, nullptr, true, 1, false);
    return ok;
}
