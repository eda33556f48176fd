/*
 * Builds the KR858-xx transmitter and MZKD-xx repeater register devices from three tables: block
 * layouts, per-parameter words and a factory memory. Block reads come from the shared BlockActions
 * from firmware 10.0. Block writes are replaced by a local splitter that checks the field count
 * and skips all-"X" fields. The older words get a floor of 2.44 or 4.09 and a maxFirmware of 10.0.
 * The test word "TT" has minFirmware 0 and reads the device's firmware on each call.
 * MakeTransmitter joins these with the "?XR" reset and then sets the firmware on the device.
 */
#include "devsim/devices/Transmitter.h"

#include <cstdio>

#include "devsim/BlockDevice.h"

namespace devsim {
namespace {

// The floor of every block action, the maxFirmware of every word, and the point from which a
// KR858-xx accepts test digits up to 5.
constexpr double kTransmitterBlockFirmware = 10.0;
const std::string kTransmitterAck = "*\r";
const std::string kTransmitterRefused = "?99\r";

BlockFamily TransmitterFamily() {
    BlockFamily family;
    family.requestPrefix = "R";
    // Block 04 has a two-wide COUNT and then SEC1..SEC15 at seven characters each. The loop adds
    // them in order, so the field order on the wire is COUNT, SEC1, ..., SEC15.
    BlockLayout secondary{"04", 0, {{"COUNT", 2}}};
    for (int n = 1; n <= 15; ++n) secondary.cells.push_back({"SEC" + std::to_string(n), 7});
    family.blocks = {
        {"01", 0, {{"MODEL", 10, true}, {"VERSION", 5, true}, {"SERIAL", 8}, {"TYPE", 1}}},
        {"02",
         0,
         {{"MODE", 2},
          {"TXFREQ", 7},
          {"TXRANGE", 2},
          {"TXIF", 1},
          {"TXDEV", 1},
          {"POWER", 1},
          {"TXBAUD", 1},
          {"TXTYPE", 1},
          {"TXMODE", 1},
          {"TXPOL", 1},
          {"TXPL", 4},
          {"TIMEOUT", 3},
          {"LBT", 1}}},
        {"03",
         0,
         {{"RXFREQ", 7},
          {"RXRANGE", 2},
          {"RXIF", 1},
          {"RXDEV", 1},
          {"RXBAUD", 1},
          {"RXTYPE", 1},
          {"RXMODE", 1},
          {"RXPOL", 1},
          {"FILTER", 1},
          {"CAPLOW", 7},
          {"CAPHIGH", 7},
          {"RXPL", 4},
          {"SQUELCH", 1},
          {"RSSI", 3}}},
        secondary,
        {"05", 0, {{"DELAY", 3}, {"RID", 2}, {"SLOT", 1}, {"IGNORE", 1}}},
    };
    return family;
}

// Only 'X' and '.' may appear, and at least one 'X' is needed. "XXX" and "X.X" are kept, while
// "...", "X1" and the empty field are stored as sent.
bool TransmitterKeepField(const std::string& field) {
    bool anyX = false;
    for (char c : field) {
        if (c == 'X')
            anyX = true;
        else if (c != '.')
            return false;
    }
    return anyX;
}

// A block write: the fields split at "-", as many as the block has cells;
// each field but a keep field is stored as sent.
std::string WriteTransmitterFields(const BlockLayout& layout, RegisterDevice& device,
                                   const std::string& fields) {
    // Each '-' splits, so "a--b" gives three parts with an empty middle, and an empty input gives
    // one empty part. Empty parts are not keep fields and are stored as empty.
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = fields.find('-', start);
        parts.push_back(fields.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // The count is checked before any cell is set, so a refused write leaves memory unchanged. For
    // example, "12-01-1-0" on block 05 gives four parts, which matches its four cells, and DELAY
    // becomes "12", unpadded.
    if (parts.size() != layout.cells.size()) return kTransmitterRefused;
    for (size_t i = 0; i < parts.size(); ++i)
        if (!TransmitterKeepField(parts[i])) device.SetCell(layout.cells[i].cell, parts[i]);
    return kTransmitterAck;
}

std::vector<RegisterAction> TransmitterActions() {
    const BlockFamily family = TransmitterFamily();
    std::vector<RegisterAction> actions;
    // The block requests as every block device answers them; the writes by
    // field count, so a shorter number (the delay) is taken as sent.
    for (RegisterAction& action : BlockActions(family)) {
        // rfind at position 0 is a prefix test. It drops the shared "PDC" writes so that only the
        // splitters below handle writes.
        if (action.prefix.rfind("PDC", 0) == 0) continue;
        action.minFirmware = kTransmitterBlockFirmware;
        actions.push_back(std::move(action));
    }
    for (const BlockLayout& layout : family.blocks) {
        const std::string write = "PDC" + layout.number + "-";
        actions.push_back({write, kTransmitterBlockFirmware,
                           [layout, write](RegisterDevice& d, const std::string& line) {
                               return WriteTransmitterFields(layout, d, line.substr(write.size()));
                           }});
    }
    return actions;
}

// The test cell: "TT" + a digit keeps the digit ("0" also ends a test),
// "TT" alone the carrier ("C"). A KR858-xx from 10.0 knows the digits 0 to
// 5, every other device 0 to 2; any other form is refused.
RegisterAction TransmitterTestWords(bool transmitter) {
    return {"TT", 0, [transmitter](RegisterDevice& d, const std::string& line) {
                // The check happens at call time. "TT3" on a KR858-xx at 10.0 stores "3", while
                // the same word on an MZKD-xx, or on a KR858-xx below 10.0, is refused. "TT12" is
                // refused by its length.
                const char top =
                    transmitter && d.Firmware() >= kTransmitterBlockFirmware ? '5' : '2';
                if (line == "TT") {
                    d.SetCell("TXTEST", "C");
                } else if (line.size() == 3 && line[2] >= '0' && line[2] <= top) {
                    d.SetCell("TXTEST", line.substr(2));
                } else {
                    return kTransmitterRefused;
                }
                return kTransmitterAck;
            }};
}

std::vector<RegisterWord> TransmitterWords(bool transmitter) {
    // The word protocol's floor: 2.44 for the transmitter, 4.09 for the repeater.
    const double from = transmitter ? 2.44 : 4.09;
    // An entry with an empty query or set text, such as PS, PRI, ?V, ?FS and ?FRS, names only one
    // direction.
    std::vector<RegisterWord> words = {
        {"?V", "", "V", 4},         {"", "PS", "SERIAL", 8},    {"?O", "PO", "O", 1},
        {"?FBT", "PFBT", "FBT", 1}, {"?FD", "PFD", "FD", 1},    {"?TO", "PTO", "TO", 1},
        {"?FI", "PFI", "FI", 1},    {"?FP", "PFP", "FP", 1},    {"?FR", "PFR", "FR", 7, true},
        {"?FX", "PFX", "FX", 1},    {"?FBR", "PFBR", "FBR", 1}, {"?M", "PM", "M", 1},
        {"?Q", "PQ", "Q", 1},       {"?FS", "", "FS", 3},       {"?FN", "PFN", "FN", 2},
        {"?RD", "PRD", "RD", 1},    {"?RS", "PRS", "RS", 2},    {"", "PRI", "RI", 2},
    };
    // The transmitter adds the CS/CL pair. The repeater adds FT1 and the 122-wide read-only FRS.
    if (transmitter) {
        words.push_back({"?CS", "PCS", "CS", 7});
        words.push_back({"?CL", "PCL", "CL", 7});
    } else {
        words.push_back({"?FT1", "PFT1", "FT1", 7});
        words.push_back({"?FRS", "", "FRS", 122});
    }
    for (RegisterWord& w : words) {
        w.minFirmware = from;
        w.maxFirmware = kTransmitterBlockFirmware;
    }
    return words;
}

std::map<std::string, std::string> TransmitterFactory(bool transmitter, double firmware) {
    char version[16];
    // Two decimals, so firmware 10 becomes "10.00" and 2.44 becomes "2.44". The same text fills
    // both VERSION and V.
    std::snprintf(version, sizeof version, "%.2f", firmware);
    std::map<std::string, std::string> m{
        {"MODEL", transmitter ? "KR858-xx" : "MZKD-xx"},
        {"VERSION", version},
        {"SERIAL", "00000000"},
        {"TYPE", transmitter ? "0" : "1"},
        {"MODE", transmitter ? "01" : "11"},
        {"TXFREQ", "4627500"},
        {"TXRANGE", "57"},
        {"TXIF", "0"},
        {"TXDEV", "5"},
        {"POWER", "5"},
        {"TXBAUD", "1"},
        {"TXTYPE", "1"},
        {"TXMODE", "0"},
        {"TXPOL", "0"},
        {"TXPL", "0000"},
        {"TIMEOUT", "210"},
        {"LBT", "0"},
        {"RXFREQ", "4627500"},
        {"RXRANGE", "62"},
        {"RXIF", "0"},
        {"RXDEV", "5"},
        {"RXBAUD", "1"},
        {"RXTYPE", "1"},
        {"RXMODE", "0"},
        {"RXPOL", "0"},
        {"FILTER", "0"},
        {"CAPLOW", "0000000"},
        {"CAPHIGH", "0000000"},
        {"RXPL", "0000"},
        {"SQUELCH", "4"},
        {"RSSI", "000"},
        {"COUNT", "00"},
        {"DELAY", "000"},
        {"RID", "00"},
        {"SLOT", "1"},
        {"IGNORE", "0"},
        {"TXTEST", ""},
        {"V", version},
        {"O", transmitter ? "0" : "1"},
        {"FBT", "0"},
        {"FD", "0"},
        {"TO", "7"},
        {"FI", "0"},
        {"FP", "5"},
        {"FX", "5"},
        {"FBR", "0"},
        {"M", "2"},
        {"Q", "4"},
        {"FS", "000"},
        {"FN", "1"},
        {"RD", "0"},
        {"RS", "00"},
        {"RI", "00"},
        {"CS", "0000000"},
        {"CL", "0000000"},
        {"FT1", "4627500"},
        {"FRS", ""},
    };
    // FR1 starts at the default frequency and FR2..FR7 start at zero.
    for (int n = 1; n <= 15; ++n) m["SEC" + std::to_string(n)] = "0000000";
    for (int n = 1; n <= 7; ++n) m["FR" + std::to_string(n)] = n == 1 ? "4627500" : "0000000";
    // Replaces the empty FRS placeholder with "00" plus fifteen "-0000000", which is 2 + 15 × 8 =
    // 122 characters and matches the word's width.
    std::string frs = "00";
    for (int n = 0; n < 15; ++n) frs += "-0000000";
    m["FRS"] = frs;
    return m;
}

}  // namespace

std::unique_ptr<RegisterDevice> MakeTransmitter(const std::string& model, double firmware) {
    // Any name other than "KR858-xx" builds the repeater variant.
    const bool transmitter = model == "KR858-xx";
    std::vector<RegisterAction> actions = TransmitterActions();
    actions.push_back(FactoryResetAction("?XR"));
    actions.push_back(TransmitterTestWords(transmitter));
    auto device = std::make_unique<RegisterDevice>(TransmitterWords(transmitter),
                                                   TransmitterFactory(transmitter, firmware),
                                                   std::move(actions));
    // Set after construction. The TT action reads Firmware() on each call, so the value set here
    // decides its digit range.
    device->SetFirmware(firmware);
    return device;
}

}  // namespace devsim
