/*
 * Turns a block family's layouts into register actions, one read action and one write action per
 * block. A read walks the layout's cells that exist at the device's firmware, in order. It fetches
 * each cell from the device's memory cells, putting the slot number in place of "#", and fits the
 * value to the cell's width. A write parses the fields in that same cell order and checks every
 * separator and width before it stores anything, so a malformed write leaves the device unchanged.
 * Each lambda holds its own copy of the layout, and the device comes in with each call.
 */
#include "devsim/BlockDevice.h"
#include "devsim/SimText.h"

#include <cctype>
#include <utility>

namespace devsim {
namespace {

// The cell name that stands for the slot number itself: a read answers it with the requested slot,
// and a write parses it as the slot instead of storing it.
const std::string kSlotCell = "#";

// fromFirmware is inclusive and belowFirmware exclusive, with 0 meaning no upper bound; for 2.0 to
// below 3.0, firmware 2.0 has the cell and 3.0 does not.
bool Present(const BlockCell& cell, double firmware) {
    return firmware >= cell.fromFirmware &&
           (cell.belowFirmware <= 0 || firmware < cell.belowFirmware);
}

// The memory cell of a block cell for a slot ("CAP#" in slot 2: "CAP2").
std::string CellName(const std::string& cell, int slot) {
    std::string name = cell;
    const auto hash = name.find('#');
    // Only the first "#" is replaced.
    if (hash != std::string::npos) name.replace(hash, 1, std::to_string(slot));
    return name;
}

// A cell's value in its width: a text blank-padded, a number zero-filled on
// the left; a longer value keeps its first characters.
std::string Fit(const std::string& value, const BlockCell& cell) {
    // With width 4, the number "7" becomes "0007", the text "AB" becomes "AB" plus two blanks, and
    // "12345" becomes "1234".
    const size_t width = static_cast<size_t>(cell.width);
    if (value.size() >= width) return value.substr(0, width);
    if (cell.text) return value + std::string(width - value.size(), ' ');
    return std::string(width - value.size(), '0') + value;
}

// The slot a request names: 0 for an unslotted block's bare request, 1..slotCount
// for "-" + slot, -1 for any other form.
int RequestedSlot(const BlockLayout& layout, const std::string& request, const std::string& line) {
    // A bare request is valid only for an unslotted block; a slotted block needs its slot.
    if (line == request) return layout.slotCount == 0 ? 0 : -1;
    if (layout.slotCount == 0 || line.size() != request.size() + 2 || line[request.size()] != '-')
        return -1;
    // The slot is the single digit after "-", so "RDC02-3" names slot 3 and a slot above 9 can
    // never match.
    const int slot = line.back() - '0';
    return slot >= 1 && slot <= layout.slotCount ? slot : -1;
}

std::string ReadReply(const BlockLayout& layout, RegisterDevice& device, int slot) {
    std::string reply = "!DC" + layout.number;
    for (const BlockCell& cell : layout.cells) {
        if (!Present(cell, device.Firmware())) continue;
        // An unslotted block reads with slot 0, so a cell named "CAP#" is looked up as "CAP0".
        const std::string value =
            cell.cell == kSlotCell ? std::to_string(slot) : device.Cell(CellName(cell.cell, slot));
        reply += '-' + Fit(value, cell);
    }
    return reply + kAck;
}

// fields is the write line without its "PDCnn-" prefix, so it starts with the first present cell.
std::string Write(const BlockLayout& layout, RegisterDevice& device, const std::string& fields) {
    // Fields are collected first and stored only after the whole line has parsed, so a refused
    // write stores nothing.
    std::vector<std::pair<std::string, std::string>> stores;
    int slot = 0;
    size_t pos = 0;
    bool first = true;
    for (const BlockCell& cell : layout.cells) {
        if (!Present(cell, device.Firmware())) continue;
        // Each present cell except the first must be preceded by "-".
        if (!first) {
            if (pos >= fields.size() || fields[pos] != '-') return kRefuse;
            ++pos;
        }
        first = false;
        const size_t width = static_cast<size_t>(cell.width);
        std::string field;
        // A text field is taken by its width because it may contain "-"; a number runs to the next
        // "-" and must be exactly the cell's width.
        if (cell.text) {
            if (pos + width > fields.size()) return kRefuse;
            field = fields.substr(pos, width);
            pos += width;
        } else {
            size_t end = fields.find('-', pos);
            if (end == std::string::npos) end = fields.size();
            field = fields.substr(pos, end - pos);
            if (field.size() != width) return kRefuse;
            pos = end;
        }
        if (cell.cell == kSlotCell) {
            // Only the first character of the slot field is read as the slot digit.
            slot = field[0] - '0';
            if (slot < 1 || slot > layout.slotCount) return kRefuse;
        } else {
            stores.emplace_back(cell.cell, field);
        }
    }
    // Bytes left over after the last cell mean too many fields.
    if (pos != fields.size()) return kRefuse;
    for (const auto& [cell, field] : stores)
        if (!IsKeepField(field)) device.SetCell(CellName(cell, slot), field);
    return kAck;
}

}  // namespace

std::vector<RegisterAction> BlockActions(const BlockFamily& family) {
    std::vector<RegisterAction> actions;
    for (const BlockLayout& layout : family.blocks) {
        const std::string request = family.requestPrefix + "DC" + layout.number;
        actions.push_back(
            {request, 0, [layout, request](RegisterDevice& d, const std::string& line) {
                 const int slot = RequestedSlot(layout, request, line);
                 return slot < 0 ? kRefuse : ReadReply(layout, d, slot);
             }});
        // The write word is always "PDC", whatever the family's request prefix is.
        const std::string write = "PDC" + layout.number + "-";
        actions.push_back({write, 0, [layout, write](RegisterDevice& d, const std::string& line) {
                               return Write(layout, d, line.substr(write.size()));
                           }});
    }
    return actions;
}

}  // namespace devsim
