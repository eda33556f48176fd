#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// What a box governs beside the option boxes that need it (their `needs`)
// and the rows that need it (their check rules): whole option lists, enabled
// with the box (cleared: every row unchecked, row 1 selected, the list's
// editors disabled); and lists whose value editors are disabled while the box
// is clear. An Operation Preferences box governs whole lists only; a list
// several option boxes govern is open while any of them is checked.
struct BoxGoverns {
    std::vector<const char*> lists;
    std::vector<const char*> editorsOf;
};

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
    BoxGoverns governs = {};
    // A hidden box is never shown nor enabled, yet keeps the bit a read gave
    // it, is cleared by its frame's clear button and is written back.
    bool shown = true;
};

// True when the need of a box holds for the configuration boxes' states.
bool BitBoxNeedHolds(const BitBoxDecl& box, const std::function<bool(int)>& configurationChecked);

// IsDeviceOptionSupported over a box table: the need of box `index` holds
// and, with checkVersion, the version reaches its minimum firmware. False
// outside the table.
bool DeviceOptionSupported(const std::vector<BitBoxDecl>& boxes, int index, bool checkVersion,
                           const std::function<bool(int)>& configurationChecked, double version);

// A mask as four upper-case hexadecimal digits: the sum of 2^i over the set
// bits i (only bits below `bitCount` count).
QString EncodeMask(const std::vector<bool>& bits, int bitCount = 16);
// The bits of a mask reply read as a hexadecimal number; an empty or
// non-hexadecimal reply gives no bits.
std::vector<bool> DecodeMask(const QString& reply, int bitCount = 16);
