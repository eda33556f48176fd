#include "devsim/devices/Dmx588.h"
#include "programmers/Conformance.h"
#include "programmers/receiver/Dmx588Rows.h"

namespace {

std::vector<ConformanceCase> Dmx588Cases() {
    // A data receiver with boxes 0, 1, 4 and the hidden box 5: every row but
    // RSSI may be checked.
    std::map<std::string, std::string> memory = {
        {"CM", "0033"}, {"O", "1234"}, {"CS", "0000100"}, {"CL", "0050000"}, {"FRS", "3"},
        {"FBR", "0"},   {"FX", "4"},   {"Q", "6"},        {"FI", "1"},       {"FS1", "077"}};
    memory.merge(ChannelTableMemory());
    ConformanceCase current{"current",
                            MenuId::WirelessDevices,
                            18,
                            "DMX-588",
                            "1.00",
                            devsim::MakeDmx588,
                            memory,
                            {{"FS1", {"RSSI is read-only (wireless row 6)"}},
                             {"O", {"\"?O\" is read and never written"}}}};
    // The clock words are the simulator's own: the row sets the PC's clock.
    current.ownLines = {"?D", "?T", "PT", "PD"};
    current.leftUnselected = {
        {{kDmxCapcodes, 1}, "the capcode list is never shown, so no row of it is checked"},
        {{kDmxCapcodes, 2}, "the capcode list is never shown, so no row of it is checked"}};
    return {current};
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Dmx588, ConformanceTest, ::testing::ValuesIn(Dmx588Cases()),
                         ConformanceCaseName);
INSTANTIATE_TEST_SUITE_P(Dmx588, DeviceGoneTest, ::testing::ValuesIn(Dmx588Cases()),
                         ConformanceCaseName);
