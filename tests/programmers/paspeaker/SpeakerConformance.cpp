/*
 * Builds the PA speaker programmer's conformance cases and runs each through the plain conformance
 * suite and the device-gone suite. One shared memory map gives every row and option a value, to
 * which the channel table is added. The current case, at firmware 1.06, adds the Supervision box
 * to CM and an FBT value that reads back differently. The older case, at 1.02, starts from a copy
 * of current, then restores the shared memory and lossy map, drops Supervision and records what
 * that firmware leaves alone. The lossy map names cells that do not round-trip exactly, each with
 * a reason and the character positions that may differ.
 */
#include "devsim/devices/PaSpeaker.h"
#include "programmers/Conformance.h"
#include "programmers/paspeaker/PaSpeakerRows.h"

namespace {

std::vector<ConformanceCase> PaSpeakerCases() {
    // Starts from the shared clock, RSSI and alignment cells that may differ, then adds the LED
    // block position and the FM mode character that the programmer does not carry back.
    std::map<std::string, LossyCell> lossy = ClockRssiAlignmentLossy("wireless row 12");
    lossy.insert({{"CE", {"position 3 of the LED block belongs to no row", {3}}},
                  {"FMP", {"the FM mode character is the device's own", {2}}}});
    // Boxes 0-5, 8, 9 (and 6, Supervision, where the firmware has it): every
    // row and option below may be checked.
    std::map<std::string, std::string> common = {{"O", "000F"},
                                                 {"VT", "7"},
                                                 {"SM", "1"},
                                                 {"SS", "123"},
                                                 {"OV", "30124430"},
                                                 {"C1", "1234567"},
                                                 {"C2", "0000042"},
                                                 {"C3", "0001000"},
                                                 {"C4", "2097151"},
                                                 {"C5", "0000008"},
                                                 {"C6", "0500000"},
                                                 {"C7", "0000777"},
                                                 {"C8", "1000000"},
                                                 {"LC", "3"},
                                                 {"LB", "5"},
                                                 {"STM", "2"},
                                                 {"DLC6", "5021"},
                                                 {"DLC7", "0500"},
                                                 {"DLC8", "1234"},
                                                 {"DLC9", "4000"},
                                                 {"CE", "21761311145100120"},
                                                 {"DM", "1012Good morning"},
                                                 {"FRS", "2"},
                                                 {"FBR", "0"},
                                                 {"FX", "3"},
                                                 {"Q", "7"},
                                                 {"FTS", "4"},
                                                 {"FBT", "0"},
                                                 {"FD", "4"},
                                                 {"FP", "5"},
                                                 {"FI", "2"},
                                                 {"FKS", "7"},
                                                 {"PLL", "0"},
                                                 {"FS1", "087"},
                                                 {"FO", "-3"},
                                                 {"D", "0305242"},
                                                 {"T", "140709"},
                                                 {"FMP", "3510795"}};
    // std::map::merge moves over only the channel-table keys that `common` lacks; keys already
    // present keep common's value.
    common.merge(ChannelTableMemory());
    // Positional fields: case name, the menu and item that open the window, the model, the
    // firmware, the simulator factory, the memory and the lossy cells.
    ConformanceCase current{"current", MenuId::WirelessDevices, 1,      "LQT30xx",
                            "1.06",    devsim::MakePaSpeaker,   common, lossy};
    current.memory["CM"] = "037F";
    current.memory["FBT"] = "2";
    // Here the positions are empty and the third field gives "1" as the value expected back for
    // FBT.
    current.lossy["FBT"] = {"2400 bps is written as 1200 (code 1)", {}, "1"};

    // The copy keeps current's menu, model and factory. Memory and lossy are then replaced by the
    // shared ones, which undoes the CM and FBT changes made for current.
    ConformanceCase older = current;
    older.name = "older";
    older.firmware = "1.02";
    older.memory = common;
    older.memory["CM"] = "033F";  // no Supervision before 1.06
    older.lossy = lossy;
    // VT is listed as untouched for this firmware.
    older.untouched = {"VT"};
    // General row 2 (Speaker Volume) is expected to stay unselected after a read at 1.02.
    older.leftUnselected = {
        {{kSpkGeneral, 2}, "Speaker Volume comes with 1.03: the read leaves the row empty"}};
    return {current, older};
}

}  // namespace

// Both suites take the same two cases, named by ConformanceCaseName.
INSTANTIATE_TEST_SUITE_P(PaSpeaker, ConformanceTest, ::testing::ValuesIn(PaSpeakerCases()),
                         ConformanceCaseName);
INSTANTIATE_TEST_SUITE_P(PaSpeaker, DeviceGoneTest, ::testing::ValuesIn(PaSpeakerCases()),
                         ConformanceCaseName);
