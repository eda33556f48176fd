/*
 * Feeds the shared conformance and device-gone suites one case for the LQT805x message board at
 * firmware 1.52, opened through item 9 of the wireless devices menu. The memory seeds values so
 * every row and option can be checked, and it adds the channel table cells. The lossy cells are
 * the clock, RSSI and alignment ones from the shared helper, plus position 3 of CE.
 */
#include "devsim/devices/MessageBoard.h"
#include "programmers/Conformance.h"

namespace {

std::vector<ConformanceCase> MessageBoardCases() {
    std::map<std::string, LossyCell> lossy = ClockRssiAlignmentLossy("wireless row 6");
    // insert leaves any CE entry the helper already made in place.
    lossy.insert({{"CE", {"position 3 of the LED block belongs to no row", {3}}}});
    // Display type "Medium", both shown boxes and the hidden box 2; options
    // 01, 02 and 03: every row and option may be checked.
    std::map<std::string, std::string> memory = {
        {"CM", "001E"},      {"O", "0043"},     {"VT", "3"},
        {"SM", "1"},         {"SS", "123"},     {"OV", "30124430"},
        {"C1", "1234567"},   {"C2", "0000042"}, {"C3", "0001000"},
        {"C4", "2097151"},   {"C5", "0000008"}, {"C6", "0500000"},
        {"C7", "0000777"},   {"C8", "1000000"}, {"CE", "A1750311902C00030"},
        {"DM", "1005HELLO"}, {"BUZ", "1"},      {"FRS", "2"},
        {"FBR", "0"},        {"FX", "3"},       {"Q", "7"},
        {"FI", "2"},         {"FS1", "087"},    {"FO", "-3"},
        {"D", "0305242"},    {"T", "140709"}};
    // merge keeps existing entries when a key repeats, so the values seeded above win over the
    // channel table's.
    memory.merge(ChannelTableMemory());
    return {ConformanceCase{"board", MenuId::WirelessDevices, 9, "LQT805x", "1.52",
                            devsim::MakeMessageBoard, memory, lossy}};
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(MessageBoard, ConformanceTest, ::testing::ValuesIn(MessageBoardCases()),
                         ConformanceCaseName);
INSTANTIATE_TEST_SUITE_P(MessageBoard, DeviceGoneTest, ::testing::ValuesIn(MessageBoardCases()),
                         ConformanceCaseName);
