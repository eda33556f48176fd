/*
 * Builds two conformance cases for the corridor light, one at firmware 1.02 and one at 1.04, and
 * runs each through both the ConformanceTest and the DeviceGoneTest suites. The cases start from
 * one shared cell memory, with every setting away from the factory's, and from a shared lossy map
 * that names the cells which cannot round-trip, each with its reason. The 1.02 case adds the
 * single channel cells, marks the channel-word cells as untouched and expects the pattern row not
 * to pass. The 1.04 case adds the channel table instead.
 */
#include "devsim/devices/Lights.h"
#include "programmers/Conformance.h"
#include "programmers/lights/LightTables.h"

namespace {

std::vector<ConformanceCase> CorridorCases() {
    // Supervision and a hidden bit; every lens, colour and radio setting
    // away from the factory's.
    std::map<std::string, std::string> memory = {
        {"CM", "0021"},    {"SM", "1"},       {"SS", "123"},     {"C1", "1234567"},
        {"C2", "0000042"}, {"C3", "0001000"}, {"C4", "2097151"}, {"C5", "0000008"},
        {"C6", "0500000"}, {"C7", "0000777"}, {"C8", "1000000"}, {"FBR", "0"},
        {"FX", "3"},       {"FBT", "0"},      {"FD", "4"},       {"FP", "5"},
        {"FI", "1"},       {"FS1", "087"},    {"FO", "-3"},      {"LC1", "2"},
        {"LC2", "3"},      {"LC3", "4"},      {"LC4", "9"},      {"LB", "5"},
        {"LM", "3"},       {"LT", "00120"},   {"LS", "2"},       {"DLC6", "5200"},
        {"DLC7", "0520"},  {"DLC8", "0052"},  {"DLC9", "1234"}};
    // Each entry names a cell that conformance cannot compare after programming, with the reason
    // the check reports.
    std::map<std::string, LossyCell> lossy = {
        {"FS1", {"RSSI is read-only (wireless row 9)"}},
        {"FO", {"the alignment is written by Align, not by Program"}},
        {"S", {"the serial number is the window's, written from its box"}},
        {"O", {"the options word is never programmed by a light"}},
        {"carrier", {"transmitter test cell"}},
        {"txtest", {"transmitter test cell"}},
        {"lasttest", {"indicator test cell"}}};

    // 1.02: the channel rows are fixed ("1", "2") and carry the "FR1" and
    // "FT1" frequencies; the pattern is not programmable.
    std::map<std::string, std::string> older = memory;
    older["FR1"] = "4627500";
    older["FT1"] = "4631250";
    std::map<std::string, LossyCell> olderLossy = lossy;
    // Below 1.04 the pattern cell joins the lossy set, since that firmware does not accept the
    // pattern word.
    olderLossy["LM"] = {"\"Pattern\" is not programmable below 1.04", {}, "1"};
    ConformanceCase c102{"corridor_102", MenuId::WirelessDevices,   5,     "LQT3485",
                         "1.02",         devsim::MakeCorridorLight, older, olderLossy};
    // Firmware 1.02 has no channel words, so FSF1 to FSF9, FRS and FTS must stay as they were.
    for (int n = 1; n <= 9; ++n) c102.untouched.insert("FSF" + std::to_string(n));
    c102.untouched.insert("FRS");
    c102.untouched.insert("FTS");
    c102.notPassed[{kLightVisual, 6}] = "\"Pattern\" is left out below 1.04";

    // 1.04: every word.
    std::map<std::string, std::string> newer = memory;
    // std::map::merge only moves keys that newer does not already hold, so any key present in
    // memory keeps its value.
    newer.merge(ChannelTableMemory());
    newer["FRS"] = "2";
    newer["FTS"] = "3";
    ConformanceCase c104{"corridor_104", MenuId::WirelessDevices,   5,     "LQT3485",
                         "1.04",         devsim::MakeCorridorLight, newer, lossy};
    // At 1.04 the channel words are used, so the single FR1 and FT1 cells must stay untouched.
    c104.untouched = {"FR1", "FT1"};
    return {c102, c104};
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Corridor, ConformanceTest, ::testing::ValuesIn(CorridorCases()),
                         ConformanceCaseName);
INSTANTIATE_TEST_SUITE_P(Corridor, DeviceGoneTest, ::testing::ValuesIn(CorridorCases()),
                         ConformanceCaseName);
