#pragma once

#include <QString>

#include "programmers/framework/device/DataBlock.h"

// The five data blocks of the HNZ-58 and HNZ-59 pendants: read with the bare
// block word ("DC01", no "R"), cut by position, written as "PDCnn-" + the
// fields. 01 model, version and serial number; 02 unused; 03 frequency,
// pager type (read only), power, deviation and IF bandwidth; 04 baud rate
// and pager type; 05 one capcode and message per query (rows 1, 2, ... in
// turn). Fields are named by the window control they fill; the codes of
// block 04 and the pager type digits are the pendant's own (PendantRun).

namespace pendant {

inline constexpr int kBlockCount = 5;

// Block n, 1 to 5.
const DataBlock& Block(int number);

// The message of a block 05 value: from character 17 when character 16 is
// "-", else from 16; NUL characters removed, blanks trimmed.
QString Block5Message(const QString& value);

}  // namespace pendant
