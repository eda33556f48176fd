/*
 * Describes the pendant's five data blocks as fixed tables and pulls the message out of a block 05
 * reply. Blocks builds the table once and Block gives block n by its 1-based number. The fields of
 * each block sit at fixed character positions, and the block 05 message is read apart by
 * Block5Message, since its start depends on the reply.
 */
#include "programmers/buttons/PendantBlocks.h"

#include <array>

#include "core/TextRoutines.h"

namespace pendant {

namespace {

using enum FieldRead;
using enum FieldWrite;

// Matches the 50-character message field declared in pendant::Fields.
constexpr int kMessageWidth = 50;

const std::array<DataBlock, kBlockCount>& Blocks() {
    // Each field at its character position; the write takes the written
    // fields in table order.
    static const std::array<DataBlock, kBlockCount> blocks{
        DataBlock{"",
                  "01",
                  false,
                  {{0, 29}},
                  {},
                  BlockCut::kPosition,
                  {{"txtDevice", 10, kText, kAsGiven, KeepForm::kModel, 0, 0, 7},
                   {"txtVersion", 5, kText, kAsGiven, KeepForm::kVersion, 0, 0, 17},
                   {"txtSerialNumber", 8, kDigits, kZeroPad, KeepForm::kNone, 0, 0, 22}},
                  20},
        DataBlock{"", "02", false, {{0, 9}}, {}, BlockCut::kPosition, {}, 20},
        DataBlock{"",
                  "03",
                  false,
                  {{0, 23}},
                  {},
                  BlockCut::kPosition,
                  {{"txtFrequency", 7, kDigits, kZeroPad, KeepForm::kNone, 0, 0, 7},
                   {"cmbPagerType", 1, kDigits, kNotWritten, KeepForm::kNone, 0, 0, 16},
                   {"cmbPower", 1, kDigits, kAsGiven, KeepForm::kNone, 0, 0, 19},
                   {"cmbDeviation", 1, kDigits, kAsGiven, KeepForm::kNone, 0, 0, 21},
                   {"cmbIFBandwidth", 1, kDigits, kAsGiven, KeepForm::kNone, 0, 0, 23}},
                  20},
        DataBlock{"",
                  "04",
                  false,
                  {{0, 9}},
                  {},
                  BlockCut::kPosition,
                  {{"cmbBaudRate", 1, kDigits, kAsGiven, KeepForm::kNone, 0, 0, 7},
                   {"cmbPagerType", 1, kDigits, kAsGiven, KeepForm::kNone, 0, 0, 9}},
                  40},
        DataBlock{"",
                  "05",
                  false,
                  {{0, 66}},
                  {},
                  BlockCut::kPosition,
                  {{"slot", 1, kNotRead, kAsGiven, KeepForm::kNone, 0, 0, 7},
                   {"txtCapcode", 7, kDigits, kZeroPad, KeepForm::kNone, 0, 0, 9},
                   // Read apart (Block5Message): its place depends on character 16.
                   {"txtMessage", kMessageWidth, kNotRead, kAsGiven, KeepForm::kNone, 0, 0, 17}},
                  40},
    };
    return blocks;
}

}  // namespace

// Block 1 is array index 0; a number outside 1 to 5 makes at() throw std::out_of_range.
const DataBlock& Block(int number) { return Blocks().at(static_cast<size_t>(number - 1)); }

QString Block5Message(const QString& value) {
    // Character 16 is index 15. A '-' there makes the message start at character 17, so mid(16,
    // 50); otherwise, or when the value is shorter than 16 characters, it starts at 16, so mid(15,
    // 50).
    const int start = value.size() >= 16 && value.at(15) == QLatin1Char('-') ? 17 : 16;
    return TrimBlanks(
        ReplaceChar(value.mid(start - 1, kMessageWidth), QString(QChar(0)), QString()));
}

}  // namespace pendant
