#pragma once

#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>

#include "programmers/framework/device/DataBlock.h"

class FormView;

// The five data blocks of the KR858-xx transmitters and MZKD-xx repeaters:
// 01 identity, 02 transmitter settings, 03 receive channel, 04 secondary
// receive frequencies, 05 repeater options. Fields are named by the window
// control they fill; the secondary frequencies by their table position
// ("sec_0" to "sec_14").

namespace transmitter {

inline constexpr int kBlockCount = 5;

// Block n, 1 to 5.
const DataBlock& Block(int number);

// A frequency field ("4627500") as its box shows it ("462.7500"); a
// PL tone field ("0670") as "067.0".
QString DecodeFrequency(const QString& field);
QString DecodePlTone(const QString& field);

// What a block read reports besides its fields: how many parts its text
// split into (-1: as many as the block has) and the report of one failed
// field step. A field past the parts is missing: its step fails, twice when
// its rule tests it for a number first; a field whose rule needs a number
// without testing it (the transmitter mode, the ignore-repeaters box) fails
// once on any other text.
struct FieldFaults {
    int parts = -1;
    std::function<void()> failed = {};
};

// Puts the fields of a block read into the window, field by field, each box's
// default or list emptying right before its own field. A list field takes
// the list rule: emptied, then, when the field is a number, the first entry
// and then the entry of its code. Block 04 fills the secondary frequency
// table and its count.
void ApplyBlockFields(int number, const BlockFields& fields, FormView& view,
                      int16_t& secondaryCount, const FieldFaults& faults = {});

// After block 01 (read or not): the device list shows the device box's
// model, or its first entry when the box shows "N/A".
void FollowDeviceBox(FormView& view);

// The values of a block write, by field, as the window holds them: lists as
// their codes (empty without a selection), frequencies and PL tones as the
// box texts less their point, check boxes "0" or "1".
QHash<QString, QString> BlockWriteValues(int number, const FormView& view, int16_t secondaryCount);

}  // namespace transmitter
