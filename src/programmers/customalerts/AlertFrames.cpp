/*
 * Builds the byte frames of a custom alert upload and the values that size it. AlertUploadRun in
 * AlertTransfer.cpp first calls SlotFor and cuts the data with FittedLength. It counts frames with
 * BlockCount, then sends AudioHeaderFrame once and AudioDataFrame for each block, and
 * AudioAbortFrame after a failure.
 */
#include "programmers/customalerts/AlertFrames.h"

#include <cmath>

#include "core/TextRoutines.h"
#include "platform/Cp1252.h"
#include "programmers/customalerts/AlertList.h"
#include "serial/DeviceModels.h"

namespace alerts {
namespace {

// Header offsets: the four block-count digits overwrite bytes 28-31, the 01h marker goes at 37 and
// the two alert number digits at 38-39.
constexpr int kBlockCountAt = 28;
constexpr int kMarkerAt = 37;
constexpr int kNumberAt = 38;
constexpr int kUndividedHeaderTicks = 40;
constexpr int kTicksPerSecond = 20;
constexpr double kKilobytesPerSecond = 32;

}  // namespace

// The source bytes are cut or padded with 00h to 44 first, so every fixed offset exists; with the
// CR the frame is 45 bytes. For example, block count 37 is written as "0037", and alert number 5
// is written as '0' and '5'.
QByteArray AudioHeaderFrame(const QByteArray& first44, int blocks, int alertNumber) {
    QByteArray frame = first44.left(kHeaderSourceBytes);
    frame.append(QByteArray(kHeaderSourceBytes - frame.size(), '\0'));
    frame.replace(kBlockCountAt, 4,
                  QStringLiteral("%1").arg(blocks, 4, 10, QLatin1Char('0')).toLatin1());
    frame[kMarkerAt] = '\x01';
    const QByteArray number =
        QStringLiteral("%1").arg(alertNumber, 2, 10, QLatin1Char('0')).toLatin1();
    frame[kNumberAt] = number.front();
    frame[kNumberAt + 1] = number.back();
    frame.append('\r');
    return frame;
}

QByteArray AudioDataFrame(const QByteArray& blockBytes, int blockNumber) {
    QByteArray data = blockBytes.left(kBlockBytes);
    // 04h is the abort byte: it never stands in a frame's data.
    data.replace('\x04', kFillByte);
    data.append(QByteArray(kBlockBytes - data.size(), kFillByte));
    QByteArray frame = data;
    // The checksum is taken after the substitution and padding, so it covers the bytes that
    // actually go out.
    frame += platform::ToCp1252(TextChecksum(data, false));
    frame += HexPad(blockNumber, 4).toLatin1();
    frame += "00";
    return frame;
}

QByteArray AudioAbortFrame() { return QByteArray(5, '\x04') + '\r'; }

AlertSlot SlotFor(const QString& model, double firmware, double memoryKb, int partitions,
                  int alertId) {
    AlertSlot slot;
    const bool undivided = HasUndividedMemory(model);
    // Example: 4096 KB in 16 partitions gives 256 KB slots, a capacity of 262144 bytes and 20 * 8
    // = 160 ticks. A 48 KB slot gives 1.5, which rounds to 2, so 40 ticks. On a divided model with
    // no partitions, capacity and headerTicks stay 0.
    if (undivided) {
        slot.capacity = static_cast<qint64>(memoryKb * 1024);
        slot.headerTicks = kUndividedHeaderTicks;
    } else if (partitions > 0) {
        const double slotKb = memoryKb / partitions;
        slot.capacity = static_cast<qint64>(slotKb * 1024);
        // One second for every 32 kilobytes of slot, halves to the even neighbour.
        slot.headerTicks =
            kTicksPerSecond * static_cast<int>(std::nearbyint(slotKb / kKilobytesPerSecond));
    }
    // The firmware compared in thousandths: 5.000 exactly.
    const bool longResends =
        ModelIn(model, {"LQT3385", "LQT3355"}) && std::lround(firmware * 1000.0) == 5000;
    slot.resendLimit = longResends ? 50 : 4;
    // Models that count from 11 file alert ID 11 as number 1.
    slot.alertNumber = NumbersAlertsFromOne(model) ? alertId : alertId - 10;
    return slot;
}

// Example: with a capacity of 262144, a 300000-byte data chunk is cut to 262100, leaving room for
// the 44 header bytes.
qint64 FittedLength(qint64 dataLength, qint64 capacity) {
    return dataLength + kHeaderSourceBytes > capacity ? capacity - kHeaderSourceBytes : dataLength;
}

// Rounds up: 2049 bytes make 3 frames, and a length of zero or less makes none.
int BlockCount(qint64 dataLength) {
    return dataLength <= 0 ? 0 : static_cast<int>((dataLength + kBlockBytes - 1) / kBlockBytes);
}

}  // namespace alerts
