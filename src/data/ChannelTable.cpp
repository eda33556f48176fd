/*
 * Keeps the nine channel records in gChannelTable and moves them to and from the channel file.
 * Loading first resets every slot to the no-channel frequency, then overwrites slots from the file
 * in order; saving writes the whole table with a backup path; ChannelFrequency maps channels 1 to
 * 9 onto slots 0 to 8.
 */
#include "data/ChannelTable.h"

#include "core/BusyPointer.h"
#include "data/DataFolders.h"
#include "data/RecordFile.h"

std::array<ChannelRecord, kChannelCount> gChannelTable{};

bool LoadChannelFrequencies() {
    for (ChannelRecord& channel : gChannelTable) {
        channel = ChannelRecord{};
        channel.Frequency.Set(QString::fromLatin1(kNoChannelFrequency));
    }
    ShowBusyPointer();
    const QString path = ChannelsFilePath();
    const data::RecordFile file(path, kRecordLength<ChannelRecord>);
    data::RestoreFromBackup(path);
    if (file.Exists()) {
        // The channel file counts its records with rounding: a half record
        // or more at the end is read, zero-padded.
        std::vector<QByteArray> records;
        const data::FileResult result =
            file.ReadCounted(records, std::min<qint64>(file.RoundedCount(), kChannelCount));
        if (!result.Ok()) {
            data::ShowReadFailure(path, result);
            // The busy pointer is reset on the failure path as well as at the end.
            ShowDefaultPointer();
            return false;
        }
        for (std::size_t j = 0; j < records.size(); ++j)
            gChannelTable[j] = DecodeRecord<ChannelRecord>(records[j]);
    }
    ShowDefaultPointer();
    return true;
}

bool SaveChannelFrequencies() {
    const QString path = ChannelsFilePath();
    return WriteRecordTable(path, gChannelTable, data::BackupPathFor(path));
}

QString ChannelFrequency(int channel) {
    if (channel < 1 || channel > kChannelCount) return QString::fromLatin1(kNoChannelFrequency);
    return gChannelTable[channel - 1].Frequency.Trimmed();
}
