/*
 * Builds two conformance cases for the PA controller on the Wireless Devices menu: "current" at
 * firmware 5.33 and "older" at 4.90. Each case carries the device memory to program, the cells
 * expected to read back lossy, rows that are not passed and keys the run must leave untouched.
 * "older" starts as a copy of "current", then replaces the name, firmware, memory, lossy cells and
 * untouched keys; its own lines and rows not passed are kept. Both cases feed ConformanceTest and
 * DeviceGoneTest, named by ConformanceCaseName.
 */
#include "Conformance.h"
#include "devsim/devices/PaController.h"
#include "programmers/pacontroller/PaControllerRows.h"

namespace {

std::vector<ConformanceCase> PaControllerCases() {
    // Starts from the shared clock, RSSI and alignment entries for wireless row 16, then adds
    // three keys of its own. This map is kept aside so "older" can start from it again.
    std::map<std::string, LossyCell> lossy = ClockRssiAlignmentLossy("wireless row 16");
    lossy.insert({{"AN", {"only the first character of \"?AN\" is shown and written"}},
                  {"carrier", {"test state, not a setting"}},
                  {"txtest", {"test state, not a setting"}}});
    // Boxes 0, 1, 2, 5, 6, 8, 9, 10: every row and option below may be checked.
    const std::map<std::string, std::string> common = {
        {"CM", "0767"},     {"SM", "1"},       {"SS", "123"},      {"RI", "07"},
        {"AN", "9ABCD"},    {"M", "4"},        {"OV", "30120000"}, {"C1", "1234567"},
        {"C2", "0000042"},  {"C3", "0001000"}, {"C4", "2097151"},  {"C5", "0000008"},
        {"C6", "0500000"},  {"C7", "0000777"}, {"C8", "1000000"},  {"C0", "0123456"},
        {"SVC", "0765432"}, {"FBR", "0"},      {"FX", "3"},        {"Q", "7"},
        {"FBT", "1"},       {"FD", "4"},       {"FP", "5"},        {"FI", "2"},
        {"FS1", "087"},     {"FO", "-3"},      {"D", "0305242"},   {"T", "140709"}};
    ConformanceCase current{"current", MenuId::WirelessDevices,  0,      "LQT3385",
                            "5.33",    devsim::MakePaController, common, lossy};
    current.ownLines = {"PT", "PD"};
    current.notPassed = {{{kPaWireless, 15}, "the secondary list is the older firmware's"},
                         {{kPaWireless, 16}, "RSSI is read-only"}};
    // "0461" is hex 0x400 + 0x40 + 0x20 + 0x1, that is bits 10, 6, 5 and 0, the options named in
    // the comment.
    current.memory.insert({{"O", "0461"},  // options 0, 5, 6, 10
                           {"FMP", "3110795"},
                           {"FRS", "2"},
                           {"FRX", "3"},
                           {"FTS", "4"},
                           {"FTX", "5"},
                           {"SVF", "4560000"},
                           {"FKS", "7"},
                           {"PLL", "0"}});
    // std::map::merge leaves any key already present untouched, so an entry inserted above wins
    // over the channel table's entry of the same key.
    current.memory.merge(ChannelTableMemory());
    // This entry is added after the copy into lossy, so the older case, which resets its lossy
    // cells from that copy, does not inherit it.
    current.lossy["FMP"] = {"the FM mode character is the device's own (FM step)"};
    current.untouched = {"FR1", "FT1", "FR2", "FT2", "FRSLIST"};

    ConformanceCase older = current;
    older.name = "older";
    older.firmware = "4.90";
    // Resetting to common drops the newer keys and the channel table memory, which "older" instead
    // lists as untouched.
    older.memory = common;
    older.lossy = lossy;
    // "2461" is "0461" plus bit 13 (0x2000).
    older.memory.insert({{"O", "2461"},  // and option 13 (the digital audio question says Yes)
                         {"FR1", "4511250"},
                         {"FT1", "4520000"},
                         {"FR2", "1079000"},
                         {"FT2", "4540000"},
                         {"SVF", "4550000"},
                         {"FRSLIST", "03-4511250-4520000-4530000" + [] {
                              std::string rest;
                              for (int i = 0; i < 12; ++i) rest += "-0000000";
                              return rest;
                          }()}});
    older.untouched = {"FMP",  "PLL",  "FRS",  "FRX",  "FTS",  "FTX",  "FKS",  "FSF1",
                       "FSF2", "FSF3", "FSF4", "FSF5", "FSF6", "FSF7", "FSF8", "FSF9"};
    return {current, older};
}

}  // namespace

// The same two cases drive both suites.
INSTANTIATE_TEST_SUITE_P(PaController, ConformanceTest, ::testing::ValuesIn(PaControllerCases()),
                         ConformanceCaseName);
INSTANTIATE_TEST_SUITE_P(PaController, DeviceGoneTest, ::testing::ValuesIn(PaControllerCases()),
                         ConformanceCaseName);
