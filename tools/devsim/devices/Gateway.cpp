/*
 * Builds the gateway's radio settings as a RegisterDevice: the receiver's serial, channel and
 * radio words without its options words, one factory value for each cell including the nine
 * channel cells, the programming bracket and the factory reset. "?S" has no word here, so only
 * "PS" reaches the serial cell.
 */
#include "devsim/devices/Gateway.h"

namespace devsim {
namespace {

std::vector<RegisterWord> GatewayWords() {
    return {
        {"", "PS", "S", 8},  // "?S" is the identification answer
        {"?FSF", "PFSF", "FSF", 7, true},
        {"?FRS", "PFRS", "FRS", 1},
        {"?FBR", "PFBR", "FBR", 1},
        {"?FX", "PFX", "FX", 1},
        {"?Q", "PQ", "Q", 1},
        {"?FI", "PFI", "FI", 1},
        {"?FS1", "", "FS1", 3},
    };
}

std::map<std::string, std::string> GatewayFactory() {
    std::map<std::string, std::string> m{{"S", "00000000"}, {"FRS", "1"}, {"FBR", "1"},
                                         {"FX", "5"},       {"Q", "0"},   {"FI", "0"},
                                         {"FS1", "000"}};
    for (char n = '1'; n <= '9'; ++n) m[std::string("FSF") + n] = "0000000";
    return m;
}

std::vector<RegisterAction> GatewayActions() {
    const auto ack = [](RegisterDevice&, const std::string& line) {
        // The bracket is acknowledged only as the bare three-character word; "!FSX" gets "?99" CR.
        return line.size() == 3 ? std::string("*\r") : std::string("?99\r");
    };
    return {{"!FS", 0, ack}, {"!FD", 0, ack}, FactoryResetAction("?XF")};
}

}  // namespace

std::unique_ptr<RegisterDevice> MakeGateway(double firmware) {
    auto device =
        std::make_unique<RegisterDevice>(GatewayWords(), GatewayFactory(), GatewayActions());
    device->SetFirmware(firmware);
    return device;
}

}  // namespace devsim
