// The pendant window's round trip: read from a pendant with a rich memory,
// program a factory pendant of the same model and firmware.
#include "devsim/devices/Pendant.h"
#include "programmers/Conformance.h"
#include "programmers/buttons/KX_GEN_PendantProgrammer.h"

namespace {

// Builds the cell map to read back. Row n's capcode is 00 followed by 20000 + n*1111, so row 1
// gets 0021111 and row 4 gets 0024444, and each message names its row.
std::map<std::string, std::string> RichMemory(int rows) {
    std::map<std::string, std::string> m{{"S", "00012345"}, {"FREQ", "4561250"}, {"POWER", "7"},
                                         {"DEV", "3"},      {"IFBW", "1"},       {"BAUD", "2"},
                                         {"PAGER", "2"},    {"DC02", "123"}};
    for (int n = 1; n <= rows; ++n) {
        m["CAP" + std::to_string(n)] = "00" + std::to_string(20000 + n * 1111);
        m["MSG" + std::to_string(n)] = "WARD " + std::to_string(n) + " - BED " + std::to_string(n);
    }
    // MSG2 is set after the loop so it carries trailing blanks, which the lossy list expects to
    // read back as TRAILING.
    m["MSG2"] = "TRAILING  ";
    return m;
}

ConformanceCase PendantCase(const char* name, const char* model, const char* firmware, int rows) {
    ConformanceCase c;
    c.name = name;
    c.menu = MenuId::WirelessLegacyDevices;
    c.item = 0;
    c.model = model;
    c.firmware = firmware;
    const std::string m = model;
    // The model is copied into a string the lambda owns, so the factory does not hold the caller's
    // char pointer.
    c.device = [m](double version) { return devsim::MakePendant(m, version); };
    c.memory = RichMemory(rows);
    c.lossy = {{"MODEL", {"written as its keep field"}},
               {"VERSION", {"written as its keep field"}},
               {"S", {"the serial number: compared with A's identification answer"}},
               {"MSG2", {"trailing blanks are trimmed on read", {}, "TRAILING"}}};
    c.untouched = {"DC02"};
    c.window = [] {
        return FormWindowConformance(
            [](QWidget* w) { return static_cast<KX_GEN_PendantProgrammer*>(w)->Loaded(); },
            {QStringLiteral("chkProgramBaudType"), QStringLiteral("chkProgramCapcode_")});
    };
    return c;
}

std::vector<ConformanceCase> PendantCases() {
    ConformanceCase settings = PendantCase("HNZ58_PerSetting", "HNZ-58", "2.40", 3);
    // The per-setting words carry no IF bandwidth.
    settings.untouched.insert("IFBW");
    // There are two cases: an HNZ-59 at 2.20 with four rows, and an HNZ-58 at 2.40 with three rows
    // that also lists IFBW as untouched.
    return {PendantCase("HNZ59_Blocks", "HNZ-59", "2.20", 4), settings};
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Pendant, ConformanceTest, ::testing::ValuesIn(PendantCases()),
                         ConformanceCaseName);
// The same two cases run again under DeviceGoneTest.
INSTANTIATE_TEST_SUITE_P(Pendant, DeviceGoneTest, ::testing::ValuesIn(PendantCases()),
                         ConformanceCaseName);
