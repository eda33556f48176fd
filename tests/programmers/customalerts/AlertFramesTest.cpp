// The frames of the alert transfer and the values that size one upload,
// from the transfer's table of cases.
#include <gtest/gtest.h>

#include "programmers/customalerts/AlertFrames.h"

using namespace alerts;

namespace {
// 44 bytes whose byte i is i * 5, except byte 10, which is a CR, so the header frame can be shown
// to pass a CR through unchanged.
QByteArray FileStart() {
    QByteArray bytes;
    for (int i = 0; i < 44; ++i) bytes.append(static_cast<char>(i == 10 ? 0x0D : i * 5));
    return bytes;
}
// Bytes are added as unsigned, so FFh counts 255, as in the frame's checksum.
int Sum(const QByteArray& bytes) {
    int sum = 0;
    for (char c : bytes) sum += static_cast<unsigned char>(c);
    return sum;
}
}  // namespace

// Expected layout: the 44 file bytes, with bytes 28-31 replaced by the block count as four decimal
// digits, byte 37 by 01h and bytes 38-39 by the two-digit alert number, followed by a CR, making
// 45 bytes.
TEST(AlertFramesTest, HeaderPatchesTheBlockCountTheMarkerAndTheAlertNumber) {
    const QByteArray file = FileStart();
    const QByteArray header = AudioHeaderFrame(file, 64, 7);
    ASSERT_EQ(header.size(), 45);
    EXPECT_EQ(header.left(28), file.left(28));  // a CR among them goes out as it is
    EXPECT_EQ(header.mid(28, 4), "0064");
    EXPECT_EQ(header.mid(32, 5), file.mid(32, 5));
    EXPECT_EQ(header[37], '\x01');
    EXPECT_EQ(header.mid(38, 2), "07");
    EXPECT_EQ(header.mid(40, 4), file.mid(40, 4));
    EXPECT_EQ(header[44], '\r');
    EXPECT_EQ(AudioHeaderFrame(file, 1, 12).mid(28, 4), "0001");
    // A start shorter than 44 bytes is filled with 00h.
    EXPECT_EQ(AudioHeaderFrame("ID3", 2, 5).mid(3, 25), QByteArray(25, '\0'));
}

// A data frame is always 1032 bytes: 1024 data bytes, a 16-bit sum low byte first, the block
// number as four upper-case hex digits and "00". Every 04h in the data goes out as 05h and is
// summed as 05h: 1024 * 5 = 5120 = 1400h, giving bytes 00h 14h.
TEST(AlertFramesTest, DataFramesReplaceFourFillAndSumLowByteFirst) {
    struct Case {
        const char* name;
        QByteArray block;
        int number;
        QByteArray sum;
        const char* hex;
    };
    // 257 * 255 = 65535, plus 1 makes 65536, whose low 16 bits are 0; the 02h variant makes 65537,
    // giving 01h 00h. The sum therefore keeps only its low 16 bits.
    QByteArray sum65536 = QByteArray(257, '\xFF') + '\x01' + QByteArray(766, '\0');
    QByteArray sum65537 = QByteArray(257, '\xFF') + '\x02' + QByteArray(766, '\0');
    const Case cases[] = {
        {"04h counted as 05h", QByteArray(1024, '\x04'), 1, QByteArray("\x00\x14", 2), "0001"},
        {"sum 65536", sum65536, 10, QByteArray("\x00\x00", 2), "000A"},
        {"sum 65537", sum65537, 255, QByteArray("\x01\x00", 2), "00FF"},
        // 1000 bytes of 01h and 24 fill bytes 05h: 1000 + 120.
        {"short block", QByteArray(1000, '\x01'), 2, QByteArray("\x60\x04", 2), "0002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray frame = AudioDataFrame(c.block, c.number);
        ASSERT_EQ(frame.size(), 1032);
        // No 04h may remain in the data part, not even in the fill.
        EXPECT_FALSE(frame.left(1024).contains('\x04'));
        EXPECT_EQ(frame.mid(1024, 2), c.sum);
        EXPECT_EQ(frame.mid(1026, 4), c.hex);
        EXPECT_EQ(frame.mid(1030, 2), "00");
    }
    const QByteArray short1000 = AudioDataFrame(QByteArray(1000, '\x01'), 1);
    // A 1000-byte block is filled to 1024 with 05h: 1000 + 24 * 5 = 1120 = 460h, which gives the
    // sum bytes 60h 04h.
    EXPECT_EQ(short1000.mid(1000, 24), QByteArray(24, '\x05'));
    EXPECT_EQ(Sum(short1000.left(1024)), 1120);
    EXPECT_EQ(AudioAbortFrame(), QByteArray("\x04\x04\x04\x04\x04\r"));
}

// Expected capacity is the memory in bytes divided by the partitions: 4096 * 1024 / 64 = 65536.
// The KR6235 row gets its whole 9990 KB. For the other rows, headerTicks are 20 per 32768 bytes of
// slot (524288 bytes is 16 s, 320 ticks), rounded to even, while the KR6235 row expects 40. Fifty
// resends are expected only for LQT3355 5.00 and LQT3385 at 5.000 in thousandths. LQT models
// number alerts as id - 10; KR models keep the id.
TEST(AlertFramesTest, SlotCapacityHeaderTimeOutResendsAndAlertNumberByModel) {
    struct Case {
        const char* model;
        double firmware;
        double memoryKb;
        int partitions;
        int alertId;
        qint64 capacity;
        int headerTicks;
        int resends;
        int number;
    };
    const Case cases[] = {
        {"LQT3355", 4.17, 4096, 64, 12, 65536, 40, 4, 2},
        {"LQT3355", 4.17, 4096, 1, 11, 4194304, 2560, 4, 1},
        {"LQT30xx", 1.00, 4096, 8, 13, 524288, 320, 4, 3},
        {"KR6285", 1.00, 4096, 8, 12, 524288, 320, 4, 12},
        {"KR6235", 1.00, 9990, 99, 5, 10229760, 40, 4, 5},
        {"LQT3355", 5.00, 4096, 8, 11, 524288, 320, 50, 1},
        {"LQT3385", 5.0004, 4096, 8, 11, 524288, 320, 50, 1},  // 5.000 in thousandths
        {"LQT3385", 5.01, 4096, 8, 11, 524288, 320, 4, 1},
        {"LQT30xx", 5.00, 4096, 8, 11, 524288, 320, 4, 1},
        // 48 KB slots: 1.5 s goes to the even neighbour 2, 16 KB: 0.5 s to 0.
        {"LQT30xx", 1.00, 96, 2, 11, 49152, 40, 4, 1},
        {"LQT30xx", 1.00, 64, 4, 11, 16384, 0, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + std::to_string(c.firmware));
        const AlertSlot slot = SlotFor(c.model, c.firmware, c.memoryKb, c.partitions, c.alertId);
        EXPECT_EQ(slot.capacity, c.capacity);
        EXPECT_EQ(slot.headerTicks, c.headerTicks);
        EXPECT_EQ(slot.resendLimit, c.resends);
        EXPECT_EQ(slot.alertNumber, c.number);
    }
    // The slot's alert number is what fills bytes 38-39 of the header frame: "02" for LQT ID 12,
    // "12" for KR6285 ID 12.
    EXPECT_EQ(AudioHeaderFrame(FileStart(), 1, SlotFor("LQT3355", 4.17, 4096, 8, 12).alertNumber)
                  .mid(38, 2),
              "02");
    EXPECT_EQ(AudioHeaderFrame(FileStart(), 1, SlotFor("KR6285", 1.0, 4096, 8, 12).alertNumber)
                  .mid(38, 2),
              "12");
}

TEST(AlertFramesTest, LengthIsCutToTheSlotAndCountedInBlocks) {
    // The 44 header bytes come out of the slot: 65536 - 44 = 65492. That length takes 64 blocks,
    // 63 full ones and 980 bytes in the last, so the block count rounds up, and zero bytes need
    // zero blocks.
    EXPECT_EQ(FittedLength(100000, 65536), 65492);
    EXPECT_EQ(BlockCount(65492), 64);
    EXPECT_EQ(65492 - 63 * 1024, 980);
    EXPECT_EQ(FittedLength(65492, 65536), 65492);
    EXPECT_EQ(FittedLength(2048, 65536), 2048);
    EXPECT_EQ(BlockCount(2048), 2);
    EXPECT_EQ(BlockCount(1000), 1);
    EXPECT_EQ(BlockCount(0), 0);
}
