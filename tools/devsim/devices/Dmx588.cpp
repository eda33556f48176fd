/*
 * Builds the DMX-588 receiver as a RegisterDevice from three tables: words that tie a read prefix
 * and a write prefix to a cell of fixed width, a factory value for each cell, and actions for the
 * programming bracket, the factory reset and the supervision test. The firmware is set on the
 * device after construction, so each gate on the words and actions is checked against it.
 */
#include "devsim/devices/Dmx588.h"

namespace devsim {
namespace {

std::vector<RegisterWord> ReceiverWords() {
    return {
        {"?CM", "PCM", "CM", 4},
        {"?O", "", "O", 4},
        {"", "PS", "S", 8},  // "?S" is the identification answer
        {"?CS", "PCS", "CS", 7},
        {"?CL", "PCL", "CL", 7},
        {"?FSF", "PFSF", "FSF", 7, true},
        {"?FRS", "PFRS", "FRS", 1},
        {"?FBR", "PFBR", "FBR", 1},
        {"?FX", "PFX", "FX", 1},
        {"?Q", "PQ", "Q", 1},
        {"?FI", "PFI", "FI", 1},
        {"?FS1", "", "FS1", 3},
    };
}

std::map<std::string, std::string> ReceiverFactory() {
    std::map<std::string, std::string> m{{"CM", "0000"},    {"O", "0000"},     {"S", "00000000"},
                                         {"CS", "0000001"}, {"CL", "2097151"}, {"FRS", "1"},
                                         {"FBR", "1"},      {"FX", "5"},       {"Q", "0"},
                                         {"FI", "0"},       {"FS1", "000"}};
    // The channel word takes one parameter digit, so its cells are FSF1 to FSF9, each of seven
    // characters.
    for (char n = '1'; n <= '9'; ++n) m[std::string("FSF") + n] = "0000000";
    return m;
}

std::vector<RegisterAction> ReceiverActions() {
    // The bracket words are acknowledged whatever follows their prefix, unlike the gateway's
    // bracket.
    const auto ack = [](RegisterDevice&, const std::string&) { return std::string("*\r"); };
    return {
        {"!FS", 0, ack},
        {"!FD", 0, ack},
        FactoryResetAction("?XF"),
        {"QS01", 0,
         [](RegisterDevice& d, const std::string& line) {
             // The prefix also matches longer lines, so only the exact word is counted; "QS012"
             // gets "?99".
             if (line != "QS01") return std::string("?99\r");
             // The counter cell is absent from the factory table and starts empty: the first test
             // stores "1", and each later one adds one to the stored number.
             const std::string count = d.Cell(kReceiverSupervisionCell);
             d.SetCell(kReceiverSupervisionCell,
                       std::to_string(count.empty() ? 1 : std::stoi(count) + 1));
             return std::string("*\r");
         }},
    };
}

}  // namespace

std::unique_ptr<RegisterDevice> MakeDmx588(double firmware) {
    auto device =
        std::make_unique<RegisterDevice>(ReceiverWords(), ReceiverFactory(), ReceiverActions());
    device->SetFirmware(firmware);
    return device;
}

}  // namespace devsim
