#pragma once

#include <string>
#include <vector>

#include "devsim/RegisterDevice.h"

namespace devsim {

// One cell of a data block as the device lays it out: the memory cell, its
// width, whether it is free text (blank-padded, may hold "-"), and the
// firmware range it is part of the block in. In a slotted block "#" in the
// cell name stands for the slot number; the cell "#" itself is the slot.
struct BlockCell {
    std::string cell;
    int width;
    bool text = false;
    double fromFirmware = 0;
    double belowFirmware = 0;  // 0: no end
};

struct BlockLayout {
    std::string number;  // "01" to "05"
    int slotCount = 0;   // read per slot "-1" .. "-slotCount" (0: not slotted)
    std::vector<BlockCell> cells;
};

// A block family: the request prefix before "DC" ("R" for the buttons and
// transmitters, "" for the pendants) and its blocks.
struct BlockFamily {
    std::string requestPrefix = "R";
    std::vector<BlockLayout> blocks;
};

// The actions that play a family's blocks on a register device, whose cells
// hold the fields:
//  - the request (prefix + "DCnn", with "-" + slot when slotted) is answered
//    "!DCnn-" + the cells laid out for the device's firmware, joined by "-",
//    + "*" CR;
//  - "PDCnn-" + fields is taken field by field (a text field by its width,
//    so it may hold "-"); each field is stored unless it is all "X" (keep),
//    and the answer is "*" CR;
//  - a request of another form, or a write with a wrong field count or
//    width, is answered "?99" and stores nothing.
// The words for refusal, silence and a leading character are the request
// ("RDC02") and the write command ("PDC02-").
std::vector<RegisterAction> BlockActions(const BlockFamily& family);

}  // namespace devsim
