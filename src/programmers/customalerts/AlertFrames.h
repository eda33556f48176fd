#pragma once

// The frames of the custom alert transfer and the values that size it. A
// frame is a byte string, one byte per character; every byte value, 00h and
// CR included, goes out as it is.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace alerts {

constexpr int kHeaderSourceBytes = 44;  // the file bytes a header is made of
constexpr int kHeaderFrameBytes = 45;
constexpr int kBlockBytes = 1024;
constexpr int kDataFrameBytes = 1032;
constexpr char kFillByte = '\x05';

// The header: the first 44 bytes of the file (00h standing for any the file
// lacks) with the block count as four decimal digits at 28, 01h at 37 and
// the first and last digit of the alert number's two-digit form at 38-39,
// then CR.
QByteArray AudioHeaderFrame(const QByteArray& first44, int blocks, int alertNumber);

// A data frame: the block's bytes with 04h sent as 05h, a short last block
// filled with 05h to 1024 bytes, their 16-bit sum low byte first, the block
// number as four upper-case hexadecimal digits and "00".
QByteArray AudioDataFrame(const QByteArray& blockBytes, int blockNumber);

// Five 04h and CR: ends a transfer that failed.
QByteArray AudioAbortFrame();

// The values one upload is sized by, from the connected model and firmware,
// the alert memory size (kilobytes) and the partition count.
struct AlertSlot {
    qint64 capacity = 0;  // bytes one alert may take
    int headerTicks = 0;  // the header's time-out (0: the engine's default)
    int resendLimit = 4;  // resends of a full block (half of it for the last)
    int alertNumber = 0;  // the number the device files the alert under
};
AlertSlot SlotFor(const QString& model, double firmware, double memoryKb, int partitions,
                  int alertId);

// The data length cut to what the slot holds with the 44 header bytes.
qint64 FittedLength(qint64 dataLength, qint64 capacity);

// The number of data frames for a data length (the last one may be short).
int BlockCount(qint64 dataLength);

}  // namespace alerts
