#include "data/MessageFiles.h"

#include <cerrno>
#include <vector>

#include "data/DataFolders.h"
#include "data/RecordFile.h"

namespace {

// Message numbers have three digits: an older file of more records is no
// message file, and is not read.
constexpr qint64 kMostUpgradeRecords = 999;

// Reads the older file, converts every record and replaces the file.
template <class Current, class Legacy>
void UpgradeFile(const QString& path, Current (*convert)(const Legacy&)) {
    if (!data::FileExists(path)) return;

    QByteArray first;
    data::FileResult r = data::RecordFile(path, kRecordLength<Current>).ReadOne(1, first);
    if (!r.Ok()) {
        data::ShowReadFailure(path, r);
        return;
    }
    if (DecodeRecord<Current>(first).Version.Raw() == kMessageLayoutVersion) return;

    const data::RecordFile legacyFile(path, kRecordLength<Legacy>);
    const qint64 count = legacyFile.RoundedCount();
    if (count == 0) return;
    if (count > kMostUpgradeRecords) {
        data::ShowReadFailure(path, {EFBIG, data::FileStep::Read, path});
        return;
    }
    std::vector<QByteArray> records;
    r = legacyFile.ReadCounted(records, count);
    if (!r.Ok()) {
        data::ShowReadFailure(path, r);
        return;
    }
    std::vector<Current> table(static_cast<std::size_t>(count));
    for (std::size_t k = 0; k < records.size(); ++k)
        table[k] = convert(DecodeRecord<Legacy>(records[k]));

    // From here on the file is named by its path without the extension, in
    // the backup and in the message alike.
    const QString base = data::PathWithoutExtension(path);
    r = data::RecordFile(path, kRecordLength<Current>)
            .WriteAll(EncodeRecordTable(table), base + QStringLiteral(".bak"));
    if (!r.Ok()) data::ShowUnableToCreate(base);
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

void UpgradeMessageFile(const QString& kind) {
    if (kind == QLatin1String(".alm"))
        UpgradeFile<AlarmMessageRecord, LegacyAlarmMessageRecord>(CurrentFilePath(TableKind::Alarm),
                                                                  &UpgradeAlarmMessage);
    else if (kind == QLatin1String(".wir"))
        UpgradeFile<WirelessMessageRecord, LegacyWirelessMessageRecord>(
            CurrentFilePath(TableKind::Wireless), &UpgradeWirelessMessage);
}
