/*
 * Reads and writes whole data blocks through the Query and Command exchanges, using the block's
 * request words, lengths and ticks.
 */
#include "programmers/framework/jobs/BlockExchange.h"

#include "programmers/framework/jobs/DeviceExchange.h"

namespace {
constexpr int kReadTicks = 20;
}

QString ReadBlock(const DataBlock& block, double firmware, int slot) {
    const QueryReply reply =
        Query(BlockRequest(block), block.slotted ? SlotParameter(slot) : QString(),
              ExpectedLength(block, firmware), kReadTicks);
    if (!reply.value.isEmpty()) return reply.value;
    // Further lengths are tried in list order against the same raw reply. The first one accepted
    // is returned.
    for (int length : block.furtherLengths) {
        const QString further = AcceptBlockLine(reply.raw, length);
        if (!further.isEmpty()) return further;
    }
    return {};
}

BlockFields ReadBlockFields(const DataBlock& block, double firmware, int slot) {
    return CutFields(block, ReadBlock(block, firmware, slot), firmware);
}

bool WriteBlock(const DataBlock& block, double firmware, const QHash<QString, QString>& values) {
    // The result is Command's acknowledgement as it stands.
    return Command(BlockWriteCommand(block), JoinFields(block, firmware, values), block.writeTicks);
}
