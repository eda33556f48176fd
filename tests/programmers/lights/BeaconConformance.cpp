/*
 * Builds one conformance case for the beacon light LQT3435 at firmware 1.00 and runs it through
 * both ConformanceTest and DeviceGoneTest. The case names the menu item that opens the window, the
 * simulator factory and the device's starting memory. It also names three cells, each with the
 * reason it is not expected to be programmed.
 */
#include "devsim/devices/Lights.h"
#include "programmers/Conformance.h"

namespace {

std::vector<ConformanceCase> BeaconCases() {
    // Supervision (box 0) and the hidden box 5: every row but RSSI may be
    // checked, and the hidden bit travels with the mask.
    std::map<std::string, std::string> memory = {
        {"CM", "0021"},    {"O", "00F0"},     {"SM", "1"},       {"SS", "123"},
        {"C1", "1234567"}, {"C2", "0000042"}, {"C3", "0001000"}, {"C4", "2097151"},
        {"C5", "0000008"}, {"C6", "0500000"}, {"C7", "0000777"}, {"C8", "1000000"},
        {"FRS", "2"},      {"FBR", "0"},      {"FX", "3"},       {"FTS", "3"},
        {"FBT", "0"},      {"FD", "4"},       {"FP", "6"},       {"FI", "2"},
        {"FS1", "085"},    {"FO", "-3"},      {"LC1", "5"},      {"LB", "5"},
        {"LM", "3"},       {"LT", "00030"},   {"LS", "2"},       {"DLC6", "5031"},
        {"DLC7", "0123"},  {"DLC8", "4500"},  {"DLC9", "2104"}};
    // std::map::merge moves over only the keys this map lacks, so any key already present keeps
    // the value given above.
    memory.merge(ChannelTableMemory());
    ConformanceCase beacon{"beacon_1_00",
                           MenuId::WirelessDevices,
                           6,
                           "LQT3435",
                           "1.00",
                           devsim::MakeBeaconLight,
                           memory,
                           {{"FS1", {"RSSI is read-only (wireless row 9)"}},
                            {"FO", {"the alignment is written by Align, not by Program"}},
                            {"O", {"no Operation Preferences box is ever programmed"}}}};
    return {beacon};
}

}  // namespace

// Both suites take the same cases and name their instances with ConformanceCaseName.
INSTANTIATE_TEST_SUITE_P(Beacon, ConformanceTest, ::testing::ValuesIn(BeaconCases()),
                         ConformanceCaseName);
INSTANTIATE_TEST_SUITE_P(Beacon, DeviceGoneTest, ::testing::ValuesIn(BeaconCases()),
                         ConformanceCaseName);
