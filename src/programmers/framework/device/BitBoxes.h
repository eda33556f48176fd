#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// A check box whose state travels to the device as bit `index` of a mask
// (device configuration, operation preferences).
struct BitBoxDecl {
    int index;
    const char* caption;
    // Configuration boxes that must be checked: every group needs one of its
    // boxes ({{9}, {2, 3}}: box 9, and box 2 or 3). Empty: no need.
    std::vector<std::vector<int>> needs;
    double minimumFirmware = 0;  // 0: none
    int column = 0;              // place in its frame: column and line
    int line = 0;
};

// True when the need of a box holds for the configuration boxes' states.
bool BitBoxNeedHolds(const BitBoxDecl& box, const std::function<bool(int)>& configurationChecked);

// A mask as four upper-case hexadecimal digits: the sum of 2^i over the set
// bits i (only bits below `bitCount` count).
QString EncodeMask(const std::vector<bool>& bits, int bitCount = 16);
// The bits of a mask reply read as a hexadecimal number; an empty or
// non-hexadecimal reply gives no bits.
std::vector<bool> DecodeMask(const QString& reply, int bitCount = 16);
