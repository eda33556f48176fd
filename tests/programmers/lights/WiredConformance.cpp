/*
 * Feeds the shared conformance and device-gone suites one case for the LQT3433 wired light. The
 * case opens the light through item 7 of the wireless devices menu at firmware 1.00, with its
 * registers from MakeWiredLight. The seeded memory and the cells listed as lossy go to those
 * suites.
 */
#include "devsim/devices/Lights.h"
#include "programmers/Conformance.h"

namespace {

std::vector<ConformanceCase> WiredLightCases() {
    // Every visual row holds a value the editors offer (no "Off" pattern).
    std::map<std::string, std::string> memory = {
        {"LC1", "5"},     {"LB", "3"},      {"LM", "4"},      {"LT", "00030"},
        {"LS", "2"},      {"DLC6", "0123"}, {"DLC7", "5432"}, {"DLC8", "0050"},
        {"DLC9", "5555"}, {"DS", "000001"}, {"S", "00000042"}};
    // Cells whose written value is not expected to read back the same, each with its reason.
    std::map<std::string, LossyCell> lossy = {
        {"DS", {"configuration by software is read only"}},
        {"S", {"the serial number written is the identification's, not the cell's"}}};
    ConformanceCase wired{"wired", MenuId::WirelessDevices, 7, "LQT3433",
                          "1.00",  devsim::MakeWiredLight};
    wired.memory = memory;
    wired.lossy = lossy;
    return {wired};
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(WiredLight, ConformanceTest, ::testing::ValuesIn(WiredLightCases()),
                         ConformanceCaseName);
INSTANTIATE_TEST_SUITE_P(WiredLight, DeviceGoneTest, ::testing::ValuesIn(WiredLightCases()),
                         ConformanceCaseName);
