// The synchronized clock window's round trip: read from a clock with a rich
// memory, program a factory clock of the same model and firmware.
#include "devsim/devices/Clock.h"
#include "programmers/Conformance.h"
#include "programmers/buttons/KX_GEN_ClockProgrammer.h"

namespace {

ConformanceCase ClockCase(const char* name, const char* model, const char* firmware,
                          const char* modeDigit, std::vector<QString> boxes) {
    ConformanceCase c;
    c.name = name;
    c.menu = MenuId::WirelessDevices;
    c.item = 16;
    c.model = model;
    c.firmware = firmware;
    const std::string m = model;
    c.device = [m](double version) { return devsim::MakeClock(m, version); };
    // The serial number is compared with A's identification answer, which
    // its "S" cell gives: it stays at the factory number.
    c.memory = {{"F", "4561250"}, {"R", "072"}, {"D", "7"}, {"M", modeDigit}};
    c.lossy = {{"R", {"the RSSI is read-only"}}};
    c.window = [boxes] {
        return FormWindowConformance(
            [](QWidget* w) { return static_cast<KX_GEN_ClockProgrammer*>(w)->Loaded(); }, boxes);
    };
    return c;
}

std::vector<ConformanceCase> ClockCases() {
    const QString deviation = QStringLiteral("chkRxDeviation");
    const QString mode = QStringLiteral("chkMode");
    const QString family = QStringLiteral("chkCompatibility");
    return {
        // Both indicators and "Analog - Power".
        ClockCase("JG6xxx_Indicators", "JG6xxx", "3.00", "D",
                  {deviation, mode, QStringLiteral("chkAnalogOptions_"), family}),
        // Below 3.0 the clock takes no indicators, so they stay cleared.
        ClockCase("JGZOB_Mode", "JG-ZOB-xxxx", "2.18", "1", {deviation, mode, family}),
        // "Digital - LCD" with the JG-ZOB-xxxx compatibility.
        ClockCase("NUMPNL_Panel", "NUM_PNL", "1.00", "3", {deviation, mode, family}),
    };
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Clock, ConformanceTest, ::testing::ValuesIn(ClockCases()),
                         ConformanceCaseName);
INSTANTIATE_TEST_SUITE_P(Clock, DeviceGoneTest, ::testing::ValuesIn(ClockCases()),
                         ConformanceCaseName);
