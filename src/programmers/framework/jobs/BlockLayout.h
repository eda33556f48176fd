#pragma once

#include <QString>
#include <vector>

#include "programmers/framework/device/RowDecl.h"

class OptionListModel;

// What a block field must look like before it is converted: any text, one
// digit, or a number (digits only).
enum class FieldCheck { Any, Digit, Number };

// One field of a fixed-position settings block: its position (from 1) and
// width in the block, the row it feeds and the conversion of its characters
// into the row's Value (an empty result leaves the row empty).
struct BlockField {
    int position;
    int width;
    int row;
    TextConversion fromDevice;
    FieldCheck check = FieldCheck::Any;
    TextConversion toDevice = nullptr;  // the row's Value into the field
};

// A settings block read with one query and written back whole with its set
// word ("?CE" / "PCE"): its length and the fields of the rows it carries.
struct BlockLayout {
    const char* read;
    const char* write;
    int length;
    int ticks;
    std::vector<BlockField> fields;
};

// Fills the rows of `list` from a block value (the `length` characters a
// query returns, without a leading character or the "*" CR). A field whose
// characters fail its check, or that the value does not reach, leaves its
// row empty.
void DecodeBlock(const BlockLayout& layout, const QString& value, OptionListModel* list);

// The block characters with the fields of the checked rows replaced by
// their rows' Values: a replacement never passes its field, and a shorter
// one changes only as many characters as it has.
QString PatchBlock(const BlockLayout& layout, const QString& value, const OptionListModel* list);

// The FM radio block ("?FMP", 7 characters): audio level (row 2), a mode
// character not shown, the frequency in tenths of MHz (row 1), the squelch
// level (row 3).
const BlockLayout& FmRadioBlock();
