#include "data/ChannelTable.h"

std::array<ChannelRecord, kChannelCount> gChannelTable{};

bool LoadChannelFrequencies() {
    for (ChannelRecord& channel : gChannelTable) {
        channel = ChannelRecord{};
        channel.Frequency.Set(QString::fromLatin1(kNoChannelFrequency));
    }
    return true;
}

bool SaveChannelFrequencies() { return false; }

QString ChannelFrequency(int channel) {
    if (channel < 1 || channel > kChannelCount) return QString::fromLatin1(kNoChannelFrequency);
    return gChannelTable[channel - 1].Frequency.Trimmed();
}
