#pragma once

#include <QHash>
#include <QString>

#include "programmers/framework/device/DataBlock.h"

// The exchanges of the data blocks, run inside the caller's DeviceSession
// (the port opened by its wakes and closed when the session ends); watched
// inside a device run (RunOnWatchedLine).

// Reads one block: one request (with "-" + slot for a slotted block), 20
// ticks, no retry. The value, or empty when the block is not available (no
// reply, "?99", a reply of another length). A reply that misses the expected
// length but ends in "*" CR at one of the block's further lengths is taken
// from the same line, without a second exchange.
QString ReadBlock(const DataBlock& block, double firmware, int slot = 0);

// Reads one block and cuts it into its fields.
BlockFields ReadBlockFields(const DataBlock& block, double firmware, int slot = 0);

// Writes one block: "PDCnn-" + the joined fields (JoinFields) + CR with the
// block's ticks; one retry after a bare CR and 40 ticks, the receive queue
// kept. True when the device acknowledged with "*" CR.
bool WriteBlock(const DataBlock& block, double firmware, const QHash<QString, QString>& values);
