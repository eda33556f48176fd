/*
 * Builds two conformance cases for the LQT36xx intercom, firmware 1.03 and 1.04, and runs both
 * through ConformanceTest and DeviceGoneTest. Each case starts from one memory image that fills
 * every option, the eight capcodes, the 99 station names, the ten zone capcodes and the channel
 * table. Cells listed as lossy carry a reason and are not expected to come back as written. The
 * 1.04 case is a copy of the 1.03 case with a wider option word and one more lossy cell.
 */
#include <cstdio>

#include "devsim/devices/Intercom.h"
#include "programmers/Conformance.h"

namespace {

std::vector<ConformanceCase> IntercomCases() {
    // Each entry names a cell whose value is not expected to survive the round trip, with the
    // reason as its text.
    const std::map<std::string, LossyCell> lossy = {
        {"FS1", {"RSSI is read-only (wireless row 14)"}},
        {"FO", {"the alignment is written by Align, not by Program"}},
        {"FMP", {"the FM mode character is the station's own", {2}}}};
    // The display, FM radio, two-way radio and hands free with the two
    // hidden configuration bits; the directory and the zones open.
    std::map<std::string, std::string> memory = {
        {"CM", "003F"},     {"O", "0180"},     {"ISI", "07"}, {"VT", "4"},  {"VH", "3"},
        {"VI", "4"},        {"MM", "9"},       {"PAV", "1"},  {"SM", "1"},  {"SS", "123"},
        {"OV", "30124430"}, {"FRS", "3"},      {"FRX", "4"},  {"FBR", "0"}, {"FX", "3"},
        {"Q", "7"},         {"FTS", "2"},      {"FTX", "5"},  {"FBT", "0"}, {"FD", "4"},
        {"FP", "5"},        {"FI", "2"},       {"FKS", "6"},  {"PLL", "0"}, {"FS1", "085"},
        {"FO", "-3"},       {"FMP", "3510795"}};
    const char* capcodes[] = {"1234567", "0000042", "0001000", "2097151",
                              "0000008", "0500000", "0000777", "1000000"};
    // Fills C1 to C8 in order from the array above.
    for (int n = 1; n <= 8; ++n) memory["C" + std::to_string(n)] = capcodes[n - 1];
    for (int n = 1; n <= 99; ++n) {
        char key[8];
        // "ISN%02d" pads the number to two digits, giving ISN01 to ISN99; the longest key plus its
        // terminator takes 6 of the 8 bytes.
        std::snprintf(key, sizeof key, "ISN%02d", n);
        // Row 5 is "Lobby"; every other row is "Room " followed by 100 + n, e.g. n = 7 gives "Room
        // 107".
        memory[key] = n == 5 ? "Lobby" : "Room " + std::to_string(100 + n);
    }
    for (int z = 0; z <= 9; ++z)
        memory["PZC" + std::to_string(z)] = std::to_string(1000000 + z * 12345);
    // std::map::merge does not overwrite keys already set above; those entries stay in the channel
    // table map instead.
    memory.merge(ChannelTableMemory());

    ConformanceCase older{"intercom_1_03", MenuId::WirelessDevices, 3,      "LQT36xx",
                          "1.03",          devsim::MakeIntercom,    memory, lossy};
    // Options 9-12 come with 1.04; 2400 bps is written as 1200.
    ConformanceCase current = older;
    current.name = "intercom_1_04";
    current.firmware = "1.04";
    // Only the 1.04 case carries the higher option bits.
    current.memory["O"] = "1F80";
    current.memory["FBT"] = "2";
    // The 2400 bps code 2 is expected back as code 1.
    current.lossy["FBT"] = {"2400 bps is written as 1200 (code 1)", {}, "1"};
    return {older, current};
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Intercom, ConformanceTest, ::testing::ValuesIn(IntercomCases()),
                         ConformanceCaseName);
INSTANTIATE_TEST_SUITE_P(Intercom, DeviceGoneTest, ::testing::ValuesIn(IntercomCases()),
                         ConformanceCaseName);
