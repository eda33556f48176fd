/*
 * Evaluates a table of option boxes and converts bit masks for the device. BitBoxNeedHolds and
 * DeviceOptionSupported decide whether a box's configuration needs hold and, optionally, whether
 * its firmware minimum is met. EncodeMask and DecodeMask turn a vector of booleans into four
 * hexadecimal digits and back, and for bits below bitCount each reverses the other.
 */
#include "programmers/framework/device/BitBoxes.h"

#include <algorithm>

// all_of over an empty needs list is true, so a box with no need always holds. An empty group
// inside needs is false, since any_of over nothing is false.
bool BitBoxNeedHolds(const BitBoxDecl& box, const std::function<bool(int)>& configurationChecked) {
    return std::all_of(box.needs.begin(), box.needs.end(), [&](const std::vector<int>& group) {
        return std::any_of(group.begin(), group.end(), configurationChecked);
    });
}

bool DeviceOptionSupported(const std::vector<BitBoxDecl>& boxes, int index, bool checkVersion,
                           const std::function<bool(int)>& configurationChecked, double version) {
    if (index < 0 || index >= static_cast<int>(boxes.size())) return false;
    const BitBoxDecl& box = boxes[static_cast<size_t>(index)];
    // Without checkVersion the minimum is 0, so any version of 0 or more passes.
    const double minimum = checkVersion ? box.minimumFirmware : 0;
    return BitBoxNeedHolds(box, configurationChecked) && version >= minimum;
}

QString EncodeMask(const std::vector<bool>& bits, int bitCount) {
    unsigned value = 0;
    for (int i = 0; i < bitCount && i < static_cast<int>(bits.size()); ++i)
        if (bits[static_cast<size_t>(i)]) value += 1u << i;
    // Bits {true, false, true} give 1 + 4 = 5, written "0005". Four digits is only a minimum
    // width, so a bitCount above 16 can yield more.
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

std::vector<bool> DecodeMask(const QString& reply, int bitCount) {
    bool ok = false;
    const unsigned value = reply.trimmed().toUInt(&ok, 16);
    std::vector<bool> bits(static_cast<size_t>(bitCount), false);
    // A reply that does not parse still returns bitCount entries, all false.
    if (!ok) return bits;
    for (int i = 0; i < bitCount; ++i) bits[static_cast<size_t>(i)] = (value >> i) & 1u;
    return bits;
}
