#include "data/MessageFiles.h"

#include <cerrno>
#include <vector>

#include "data/DataFolders.h"
#include "data/RecordFile.h"

namespace {

// Whether a record read in the older layout can be one: its Booleans hold
// 0 or -1, as the older program wrote them.
bool Plausible(const LegacyAlarmMessageRecord& r) {
    return r.SendCancel.Standard() && r.Active.Standard();
}
bool Plausible(const LegacyWirelessMessageRecord& r) {
    return r.Supervised.Standard() && r.SendCancel.Standard();
}

// Where an older layout has the current one's length (the alarm files), the
// current version field falls on an unused field of it: blank or zero bytes.
template <class Current, class Legacy>
bool VersionFieldUnused(const Current& first) {
    if constexpr (kRecordLength<Current> == kRecordLength<Legacy>) {
        for (const char c : first.Version.Raw())
            if (c != ' ' && c != '\0') return false;
    }
    return true;
}

// A file in neither layout: the read message, and the file is left alone.
bool Foreign(const QString& path) {
    data::ShowReadFailure(path, {EILSEQ, data::FileStep::Read, path});
    return false;
}

// Reads the older file, converts every record and replaces the file.
template <class Current, class Legacy>
bool UpgradeFile(const QString& path, Current (*convert)(const Legacy&)) {
    if (!data::FileExists(path)) return true;
    const qint64 length = data::FileLength(path);
    if (length <= 0) return true;

    QByteArray firstBytes;
    data::FileResult r = data::RecordFile(path, kRecordLength<Current>).ReadOne(1, firstBytes);
    if (!r.Ok()) {
        data::ShowReadFailure(path, r);
        return false;
    }
    const Current first = DecodeRecord<Current>(firstBytes);
    if (first.Version.Raw() == kMessageLayoutVersion) return true;

    // Only a whole number of older records is an older file.
    const data::RecordFile legacyFile(path, kRecordLength<Legacy>);
    const qint64 count = length / kRecordLength<Legacy>;
    if (length % kRecordLength<Legacy> != 0 || count > kMostMessageRecords ||
        !VersionFieldUnused<Current, Legacy>(first))
        return Foreign(path);
    std::vector<QByteArray> records;
    r = legacyFile.ReadCounted(records, count);
    if (!r.Ok()) {
        data::ShowReadFailure(path, r);
        return false;
    }
    std::vector<Current> table(records.size());
    for (std::size_t k = 0; k < records.size(); ++k) {
        const Legacy old = DecodeRecord<Legacy>(records[k]);
        if (!Plausible(old)) return Foreign(path);
        table[k] = convert(old);
    }

    // The older file stays beside it under a name of its own kind; the
    // message names the file without its extension.
    r = data::RecordFile(path, kRecordLength<Current>)
            .WriteAll(EncodeRecordTable(table), data::BackupPathFor(path));
    if (!r.Ok()) data::ShowUnableToCreate(data::PathWithoutExtension(path));
    return true;
}

}  // namespace

AlarmMessageRecord NewAlarmMessage(int slot) {
    AlarmMessageRecord r;
    r.No = int16_t(slot);
    r.Message.Blank();
    r.CancelMessage.Blank();
    r.InputType = 1;
    r.Threshold.SetBytes("000");
    r.Pulse = 1;
    r.Description.Blank();
    r.Reserved110.Blank();
    r.Version.SetBytes(kMessageLayoutVersion);
    return r;
}

WirelessMessageRecord NewWirelessMessage(int slot) {
    WirelessMessageRecord r;
    r.No = int16_t(slot);
    r.CallType = 3;
    r.Message.Blank();
    r.CancelMessage.Blank();
    r.Description.Blank();
    r.Reserved110.Blank();
    r.Version.SetBytes(kMessageLayoutVersion);
    return r;
}

AlarmMessageRecord UpgradeAlarmMessage(const LegacyAlarmMessageRecord& old) {
    AlarmMessageRecord r;
    r.No = old.No;
    r.DeviceID = old.DeviceID;
    r.CancelDeviceID = old.CancelDeviceID;
    r.ActivationDelay = old.ActivationDelay;
    r.RepeatTime = old.RepeatTime;
    r.ActivationPlan = old.ActivationPlan;
    r.Active = old.Active;
    r.Message = old.Message;
    r.CancelMessage = old.CancelMessage;
    r.SendCancel = old.SendCancel;
    r.InputType = old.InputType;
    r.Threshold = old.Threshold;
    r.Pulse = old.Pulse;
    r.Reserved83 = old.Reserved81;
    r.Description.Blank();
    r.Reserved110.Blank();
    r.Version.SetBytes(kMessageLayoutVersion);
    return r;
}

WirelessMessageRecord UpgradeWirelessMessage(const LegacyWirelessMessageRecord& old) {
    WirelessMessageRecord r;
    r.No = old.No;
    r.Code = old.Code;
    r.CallType = old.CallType;
    r.DeviceID = old.DeviceID;
    r.RepeatTime = old.RepeatTime;
    r.ActivationPlan = old.ActivationPlan;
    r.Supervised = old.Supervised;
    r.Message = old.Message;
    r.SendCancel = old.SendCancel;
    const bool hasCancel = old.SendCancel || !old.CancelMessage.IsBlank();
    r.OffEvent = hasCancel ? old.DeviceID : int16_t(0);
    r.ActivationDelay = 0;
    r.Active = old.LegacyFlag > 0 || old.Code > 0;
    r.Reserved21 = old.LegacyFlag;
    r.CancelMessage.SetBytes(old.CancelMessage.TrimmedBytes());
    r.Description.Blank();
    r.Reserved110.Blank();
    r.Version.SetBytes(kMessageLayoutVersion);
    return r;
}

bool UpgradeMessageFile(const QString& kind) {
    if (kind == QLatin1String(".alm"))
        return UpgradeFile<AlarmMessageRecord, LegacyAlarmMessageRecord>(
            CurrentFilePath(TableKind::Alarm), &UpgradeAlarmMessage);
    if (kind == QLatin1String(".wir"))
        return UpgradeFile<WirelessMessageRecord, LegacyWirelessMessageRecord>(
            CurrentFilePath(TableKind::Wireless), &UpgradeWirelessMessage);
    return true;
}
