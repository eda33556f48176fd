/*
 * Builds the HB-8XX as a RegisterDevice with no words, so every request goes through actions:
 * BlockActions makes them from four block tables, two of them are then wrapped to carry the
 * alignment, and the service actions are appended last. The ALIGN cell always holds the
 * sign-and-character notation, such as "+5" or "-A". Block 02 carries it on the wire as two
 * digits, which are converted on the way out and on the way in with a base of 32 from 1.16 and 10
 * below. The factory VERSION cell repeats the firmware the device plays.
 */
#include "devsim/devices/Hb8xx.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "devsim/BlockDevice.h"
#include "devsim/SimText.h"

namespace devsim {
namespace {

BlockFamily Family() {
    BlockFamily family;
    family.requestPrefix = "R";
    // Each block is a number, a slot count and its fields. A field gives a name and a width, then,
    // as the header reads, the firmware it appears from and the firmware it stops at: TXMODE is in
    // block 01 below 1.04 and in block 02 from 1.04, and MSG# is 50 wide below 1.14 and 128 from
    // 1.14. Block 03 repeats for slots 1-6 with "#" as the slot number, which matches the CAPn,
    // MSGn and ACTn factory cells.
    family.blocks = {
        {"01",
         0,
         {{"MODEL", 10, true},
          {"VERSION", 5, true},
          {"SERIAL", 8},
          {"TXMODE", 1, false, 0, 1.04},
          {"MODELCODE", 2},
          {"BATTERY", 4, true}}},
        {"02",
         0,
         {{"FREQ", 7},
          {"RANGE", 1, true},
          {"POWER", 1},
          {"DEV", 1},
          {"BAUD", 1},
          {"TYPE", 1},
          {"RXMODE", 1},
          {"POLARITY", 1},
          {"TXMODE", 1, false, 1.04},
          {"ALIGN", 2, false, 1.05}}},
        {"03",
         6,
         {{"#", 1},
          {"CAP#", 7},
          {"MSG#", 50, true, 0, 1.14},
          {"MSG#", 128, true, 1.14},
          {"ACT#", 1}}},
        {"04",
         0,
         {{"SUP", 5},
          {"DELAY", 5},
          {"ELEV", 5},
          {"LOWBAT", 1},
          {"MALF", 1},
          {"REPCOUNT", 1},
          {"REPINT", 1}}},
    };
    return family;
}

std::map<std::string, std::string> Factory(double firmware) {
    char version[16];
    // "%05.2f" gives five characters with two decimals, zero padded: 1.16 becomes "01.16", which
    // fills the five-wide VERSION field.
    std::snprintf(version, sizeof version, "%05.2f", firmware);
    std::map<std::string, std::string> m{
        {"MODEL", "HB-8XX"}, {"VERSION", version}, {"SERIAL", "00012345"}, {"TXMODE", "0"},
        {"MODELCODE", "03"}, {"BATTERY", "3.05"},  {"FREQ", "4627500"},    {"RANGE", "G"},
        {"POWER", "8"},      {"DEV", "5"},         {"BAUD", "2"},          {"TYPE", "1"},
        {"RXMODE", "0"},     {"POLARITY", "0"},    {"ALIGN", "+0"},        {"SUP", "00000"},
        {"DELAY", "00000"},  {"ELEV", "00000"},    {"LOWBAT", "1"},        {"MALF", "1"},
        {"REPCOUNT", "0"},   {"REPINT", "1"}};
    // One set of cells for each slot of block 03; the messages start empty.
    for (int n = 1; n <= 6; ++n) {
        const std::string slot = std::to_string(n);
        m["CAP" + slot] = "0000000";
        m["MSG" + slot] = "";
        m["ACT" + slot] = "0";
    }
    m["TXTEST"] = "0";  // the running test: 1-5 modulated, 6 carrier, 0 none
    return m;
}

// The alignment cell holds the device's own notation: a sign and one
// character, 0-9 or A (10) to V (31).
std::optional<int> AlignmentValue(const std::string& notation) {
    // Examples: "+5" gives 5, "-A" gives -10 and "+V" gives 31; "5", "+W" and "+a" give nothing.
    if (notation.size() != 2 || (notation[0] != '+' && notation[0] != '-')) return std::nullopt;
    const char c = notation[1];
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    if (c >= 'A' && c <= 'V') v = c - 'A' + 10;
    if (v < 0) return std::nullopt;
    return notation[0] == '-' ? -v : v;
}

// The inverse of AlignmentValue for magnitudes 0 to 31: -10 becomes "-A" and 0 becomes "+0".
std::string AlignmentNotation(int value) {
    const int v = value < 0 ? -value : value;
    const char c = static_cast<char>(v < 10 ? '0' + v : 'A' + v - 10);
    return std::string(1, value < 0 ? '-' : '+') + c;
}

// Block 02 carries the alignment in two digits: from 1.16 v, or 32 - v when
// negative; below 1.16 v, or 10 - v when negative.
int AlignmentBase(double firmware) { return firmware >= 1.16 ? 32 : 10; }

std::string EncodeAlignmentField(int value, double firmware) {
    // Positive values pass unchanged, so 5 is sent as "05". A negative value is sent as the base
    // minus the value: -3 is "35" from 1.16 and "13" below.
    const int f = value >= 0 ? value : AlignmentBase(firmware) - value;
    char text[12];
    std::snprintf(text, sizeof text, "%02d", f);
    return text;
}

std::optional<int> DecodeAlignmentField(const std::string& field, double firmware) {
    if (field.size() != 2 || !std::isdigit(static_cast<unsigned char>(field[0])) ||
        !std::isdigit(static_cast<unsigned char>(field[1])))
        return std::nullopt;
    const int f = std::atoi(field.c_str());
    const int base = AlignmentBase(firmware);
    const int limit = base - 1;
    // Fields up to base - 1 are positive; a larger field f decodes to base - f. From 1.16, "05"
    // gives 5, "35" gives -3, "32" gives 0, and "99" gives -67, which is past -31 and refused.
    if (f <= limit) return f;
    const int v = base - f;
    // Below 1.16 the limit is 9: "19" gives -9, and "20" gives -10, which is refused.
    if (v < -limit) return std::nullopt;
    return v;
}

// Block 02's alignment field as the firmware lays it: the last two
// characters before "*" CR of a read, the last field of a write.
void WrapAlignment(std::vector<RegisterAction>& actions) {
    for (RegisterAction& action : actions) {
        // The inner run is copied before it is replaced, so each wrapper calls the original block
        // action.
        auto inner = action.run;
        // Only block 02's read and write are wrapped; every other action is left as BlockActions
        // made it.
        if (action.prefix == "RDC02") {
            action.run = [inner](RegisterDevice& d, const std::string& line) {
                std::string reply = inner(d, line);
                // Below 1.05 block 02 has no ALIGN field, and a reply that is not a block 02
                // answer passes through untouched.
                if (d.Firmware() < 1.05 || reply.size() < 4 || reply.compare(0, 5, "!DC02") != 0)
                    return reply;
                const std::optional<int> v = AlignmentValue(d.Cell("ALIGN"));
                // Overwrites the two characters just before the closing "*" CR. A missing or
                // unreadable ALIGN cell is sent as 0, that is "00".
                reply.replace(reply.size() - 4, 2,
                              EncodeAlignmentField(v.value_or(0), d.Firmware()));
                return reply;
            };
        } else if (action.prefix == "PDC02-") {
            action.run = [inner](RegisterDevice& d, const std::string& line) {
                if (d.Firmware() < 1.05 || line.size() < 2) return inner(d, line);
                const std::string field = line.substr(line.size() - 2);
                // ALIGN is saved before the inner write, so a field that cannot be decoded can be
                // rolled back to the old notation.
                const std::string before = d.Cell("ALIGN");
                const std::string reply = inner(d, line);
                // A refused write, or a field of "XX", returns the inner reply with no further
                // change to ALIGN.
                if (reply != kAck || field == "XX") return reply;
                const std::optional<int> v = DecodeAlignmentField(field, d.Firmware());
                if (!v) {
                    d.SetCell("ALIGN", before);
                    return std::string(kRefuse);
                }
                // Stores the decoded value in the device's notation; from 1.16 a field of "35" is
                // kept as "-3".
                d.SetCell("ALIGN", AlignmentNotation(*v));
                return reply;
            };
        }
    }
}

// The alignment and test words: "?FO"/"PFO" and the steps "OC+"/"OC-" from
// 1.09; "TT1".."TT5" modulated tests, "TT6" the carrier, "TT0" the end;
// "?XR" the factory memory.
std::vector<RegisterAction> ServiceActions() {
    return {
        {"PFO", 1.09,
         [](RegisterDevice& d, const std::string& line) {
             // The text after "PFO" must be exactly a sign and one character, so "PFO+5" stores
             // "+5" and "PFO5" is refused.
             const std::optional<int> v = AlignmentValue(line.substr(3));
             const int limit = d.Firmware() >= 1.16 ? 31 : 9;
             // The limit is 31 from 1.16 and 9 below, so "PFO-A" is refused below 1.16.
             if (!v || *v > limit || *v < -limit) return std::string(kRefuse);
             d.SetCell("ALIGN", AlignmentNotation(*v));
             return std::string(kAck);
         }},
        {"?FO", 1.09,
         [](RegisterDevice& d, const std::string& line) {
             if (line != "?FO") return std::string(kRefuse);
             // Answers the stored notation followed by the acknowledgement.
             return d.Cell("ALIGN") + kAck;
         }},
        {"OC", 1.09,
         [](RegisterDevice& d, const std::string& line) {
             if (line != "OC+" && line != "OC-") return std::string(kRefuse);
             const int limit = d.Firmware() >= 1.16 ? 31 : 9;
             // A missing or unreadable cell steps from 0. A step past the limit is refused and
             // leaves the cell unchanged.
             const int v = AlignmentValue(d.Cell("ALIGN")).value_or(0) + (line == "OC+" ? 1 : -1);
             if (v > limit || v < -limit) return std::string(kRefuse);
             d.SetCell("ALIGN", AlignmentNotation(v));
             return std::string(kAck);
         }},
        {"TT", 0,
         [](RegisterDevice& d, const std::string& line) {
             // Only "TT0" to "TT6" are taken; the digit is stored in TXTEST and ends or replaces
             // any running test.
             if (line.size() != 3 || line[2] < '0' || line[2] > '6') return std::string(kRefuse);
             d.SetCell("TXTEST", line.substr(2));
             return std::string(kAck);
         }},
        FactoryResetAction("?XR"),
    };
}

}  // namespace

std::unique_ptr<RegisterDevice> MakeHb8xx(double firmware) {
    std::vector<RegisterAction> actions = BlockActions(Family());
    // Wrapping comes before the service actions are appended, so only block actions are searched
    // for the two prefixes.
    WrapAlignment(actions);
    for (RegisterAction& action : ServiceActions()) actions.push_back(std::move(action));
    // With an empty word list, every request is answered by an action or not at all.
    auto device = std::make_unique<RegisterDevice>(std::vector<RegisterWord>{}, Factory(firmware),
                                                   std::move(actions));
    device->SetFirmware(firmware);
    return device;
}

}  // namespace devsim
