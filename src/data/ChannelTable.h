#pragma once

// The nine radio channels shared by the programmer windows and the gateway
// window: "Channels.cfg" in the Databases folder, one 100-byte record per
// channel, held in memory as gChannelTable (element k = channel k + 1).

#include <QString>
#include <array>

#include "data/RecordCodec.h"

struct ChannelRecord {
    RecordText<10> Frequency;  // "000.0000" MHz, then 2 blanks
    RecordText<90> Reserved10;
};

template <>
struct RecordLayout<ChannelRecord> {
    static constexpr int kLength = 100;
    static constexpr auto kFields =
        std::make_tuple(&ChannelRecord::Frequency, &ChannelRecord::Reserved10);
};
static_assert(LayoutLength<ChannelRecord>() == RecordLayout<ChannelRecord>::kLength);

inline constexpr int kChannelCount = 9;
// The frequency of a channel that has none.
inline constexpr const char* kNoChannelFrequency = "000.0000";

extern std::array<ChannelRecord, kChannelCount> gChannelTable;

// Sets up gChannelTable: every channel "000.0000", then the records of
// Channels.cfg when it exists. False after a message (channels read before
// the failure keep their frequencies).
bool LoadChannelFrequencies();

// Writes all nine records of Channels.cfg from gChannelTable (replacing the
// file through a temporary file). False after a message.
bool SaveChannelFrequencies();

// The trimmed frequency text of channel 1-9 ("000.0000" outside 1-9).
QString ChannelFrequency(int channel);
