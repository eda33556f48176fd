#include "programmers/framework/jobs/BlockExchange.h"

#include "serial/KX_SerialComm.h"

namespace {
constexpr int kReadTicks = 20;
}

QString ReadBlock(const DataBlock& block, double firmware, int slot) {
    QString raw;
    const QString value =
        QueryDevice(BlockRequest(block), block.slotted ? SlotParameter(slot) : QString(),
                    ExpectedLength(block, firmware), kReadTicks, &raw, true, false, 1);
    if (!value.isEmpty()) return value;
    for (int length : block.furtherLengths) {
        const QString further = AcceptBlockLine(raw, length);
        if (!further.isEmpty()) return further;
    }
    return {};
}

BlockFields ReadBlockFields(const DataBlock& block, double firmware, int slot) {
    return CutFields(block, ReadBlock(block, firmware, slot), firmware);
}

bool WriteBlock(const DataBlock& block, double firmware, const QHash<QString, QString>& values) {
    return SendCommand(BlockWriteCommand(block), JoinFields(block, firmware, values),
                       block.writeTicks, nullptr, true, 1, false);
}
