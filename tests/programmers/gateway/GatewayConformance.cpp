// The gateway's radio settings make the round trip from one gateway to another.
#include "devsim/devices/Gateway.h"
#include "programmers/Conformance.h"

// The round trip: gateway A's rich memory read, factory gateway B programmed.
namespace {

std::vector<ConformanceCase> GatewayCases() {
    std::map<std::string, std::string> memory = ChannelTableMemory();
    memory.insert(
        {{"FRS", "7"}, {"FBR", "0"}, {"FX", "3"}, {"Q", "6"}, {"FI", "1"}, {"FS1", "072"}});
    ConformanceCase c{"LQT6655", MenuId::Systems,
                      4,         "LQT6655",
                      "1.00",    [](double firmware) { return devsim::MakeGateway(firmware); },
                      memory};
    // The signal strength is read-only: B keeps its own.
    c.untouched = {"FS1"};
    return {c};
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Gateway, ConformanceTest, ::testing::ValuesIn(GatewayCases()),
                         ConformanceCaseName);
INSTANTIATE_TEST_SUITE_P(Gateway, DeviceGoneTest, ::testing::ValuesIn(GatewayCases()),
                         ConformanceCaseName);
