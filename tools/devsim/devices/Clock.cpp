/*
 * Builds the synchronized clocks as one RegisterDevice from a word table, a factory value for each
 * cell and two actions: the mode write and the factory reset. Whether a clock is analog is decided
 * only by the model name, and that choice gates the deviation and mode words by firmware and sets
 * which mode characters "PM" accepts.
 */
#include "devsim/devices/Clock.h"

#include "devsim/SimText.h"

namespace devsim {
namespace {

// Only uppercase A-F count, so "PMa" is refused even where "PMA" is taken.
bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// "PM" + one character: the analog clocks a hexadecimal digit (above 3
// only from 3.00), NUM_PNL a digit 0-3.
RegisterAction ModeWrite(bool analog) {
    return {"PM", analog ? 2.18 : 0, [analog](RegisterDevice& d, const std::string& line) {
                // Exactly "PM" plus one character; both "PM" and "PM12" are refused and the mode
                // cell stays as it was.
                if (line.size() != 3) return std::string(kRefuse);
                const char c = line[2];
                // Example: an analog clock at 2.50 stores "PM3" but refuses "PMA"; at 3.00 "PMA"
                // is stored as "A". NUM_PNL refuses "PM4" at any firmware.
                const bool ok = analog ? IsHexDigit(c) && (c <= '3' || d.Firmware() >= 3.0)
                                       : c >= '0' && c <= '3';
                if (!ok) return std::string(kRefuse);
                d.SetCell("M", std::string(1, c));
                return std::string(kAck);
            }};
}

}  // namespace

std::unique_ptr<RegisterDevice> MakeClock(const std::string& model, double firmware) {
    // Any model name other than NUM_PNL, including an unknown one, gets the analog tables.
    const bool analog = model != "NUM_PNL";
    std::vector<RegisterWord> words = {
        {"?S", "PS", "S", 8},
        {"?F", "PF", "F", 7},
        {"?R", "", "R", 3},
        {"?D", "PD", "D", 1, false, analog ? 2.15 : 0},
        {"?M", "", "M", 1, false, analog ? 2.18 : 0},
    };
    std::map<std::string, std::string> factory = {
        {"S", "00012345"}, {"F", "4627500"}, {"R", "087"}, {"D", "5"}, {"M", "0"}};
    auto device = std::make_unique<RegisterDevice>(
        std::move(words), std::move(factory),
        std::vector<RegisterAction>{ModeWrite(analog), FactoryResetAction("?XR")});
    device->SetFirmware(firmware);
    return device;
}

}  // namespace devsim
