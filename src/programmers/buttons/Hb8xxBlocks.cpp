/*
 * Describes the four HB-8xx data blocks as one static table, and converts block 02's two-digit
 * alignment field to and from a signed value. Block maps a 1-based number onto that table, which
 * is built on first use and kept for the program's life. EncodeAlignment and DecodeAlignment share
 * one base chosen by firmware. A field encoded at one firmware therefore decodes to the same value
 * only at a firmware on the same side of kWideAlignment.
 */
#include "programmers/buttons/Hb8xxBlocks.h"

#include <array>

namespace hb8xx {

namespace {

using enum FieldRead;
using enum FieldWrite;

// The same firmware step as kAlignmentInBlock2, the step from which block 02 carries the alignment
// field.
constexpr double kAlignment = kAlignmentInBlock2;

const std::array<DataBlock, kBlockCount>& Blocks() {
    // In each field row, the two firmware numbers after the form bound where the field appears.
    // Block 01 carries cmbTxOperationMode below kTxModeInBlock2, and block 02 carries it from that
    // step. Block 03 holds a 50-character txtMessage below kLongMessages and a 128-character one
    // from it.
    static const std::array<DataBlock, kBlockCount> blocks{
        DataBlock{
            "R",
            "01",
            false,
            {{0, 41}, {kTxModeInBlock2, 39}},
            {},
            BlockCut::kSplitAfterModel,
            {{"", 10, kNotRead, kAsGiven, KeepForm::kModel},
             {"txtVersion", 5, kText, kAsGiven, KeepForm::kVersion},
             {"txtSerialNumber", 8, kDigits, kZeroPad},
             {"cmbTxOperationMode", 1, kDigits, kAsGiven, KeepForm::kNone, 0, kTxModeInBlock2},
             {"txtDevice", 2},
             {"lblBatteryLevelValue", 4, kNumber, kAsGiven, KeepForm::kBattery}},
            20},
        DataBlock{"R",
                  "02",
                  false,
                  {{0, 27}, {kTxModeInBlock2, 29}, {kAlignment, 32}},
                  {},
                  BlockCut::kSplit,
                  {{"txtFrequency", 7},
                   {"cmbFrequencyRange", 1, kLetter},
                   {"cmbPower", 1},
                   {"cmbDeviation", 1},
                   {"cmbReceiverBaudRate", 1},
                   {"cmbReceiverType", 1},
                   {"cmbReceiverMode", 1},
                   {"cmbTXPolarity", 1},
                   {"cmbTxOperationMode", 1, kDigits, kAsGiven, KeepForm::kNone, kTxModeInBlock2},
                   {"updFrequencyAlignment", 2, kDigits, kZeroPad, KeepForm::kNone, kAlignment}},
                  20},
        DataBlock{"R",
                  "03",
                  true,
                  {{0, 68}, {kLongMessages, 146}},
                  {},
                  BlockCut::kPosition,
                  {{"slot", 1, kNotRead},
                   {"txtCapcode", 7, kDigits, kZeroPad},
                   {"txtMessage", 50, kMessage, kBlankPad, KeepForm::kNone, 0, kLongMessages},
                   {"txtMessage", 128, kMessage, kBlankPad, KeepForm::kNone, kLongMessages},
                   {"chkMessageActive", 1}},
                  40},
        DataBlock{"R",
                  "04",
                  false,
                  {{0, 31}},
                  {},
                  BlockCut::kSplit,
                  {{"cmbSupervision", 5, kDigits, kZeroPad},
                   {"cmbDelayedActivation", 5, kDigits, kZeroPad},
                   {"cmbElevatedAlert", 5, kDigits, kZeroPad},
                   {"chkLowBattery", 1},
                   {"chkMalfunction", 1},
                   {"cmbAlertRepeatCount", 1},
                   {"cmbAlertRepeatInterval", 1}},
                  80},
    };
    return blocks;
}

}  // namespace

// Block numbers are 1-based, so 1 reads entry 0. at() throws std::out_of_range for any number
// outside 1 to 4 instead of reading past the table.
const DataBlock& Block(int number) { return Blocks().at(static_cast<size_t>(number - 1)); }

namespace {
// The base is 32 from kWideAlignment (1.16) on and 10 below it.
int AlignmentBase(double firmware) { return firmware >= kWideAlignment ? 32 : 10; }
}  // namespace

QString EncodeAlignment(int value, double firmware) {
    // Zero and positive values are stored as they are. A negative value becomes base minus value:
    // -3 gives 32 + 3 = 35 from 1.16, and 10 + 3 = 13 below.
    const int field = value >= 0 ? value : AlignmentBase(firmware) - value;
    // Zero-padded to two characters, so 5 is written "05".
    return QStringLiteral("%1").arg(field, 2, 10, QLatin1Char('0'));
}

std::optional<int> DecodeAlignment(const QString& field, double firmware) {
    // A blank, signed or three-character field is refused here, before toInt could read it.
    if (field.size() != 2 || !field[0].isDigit() || !field[1].isDigit()) return std::nullopt;
    const int f = field.toInt();
    const int base = AlignmentBase(firmware);
    // A field below the base is the value itself. Any other field maps back as base minus field,
    // undoing EncodeAlignment: "35" at 1.16 gives 32 - 35 = -3, and "13" below 1.16 gives 10 - 13
    // = -3.
    return f < base ? f : base - f;
}

}  // namespace hb8xx
