/*
 * Builds three conformance cases for the HB-8XX window, at firmware 1.16, 1.10 and 1.03, and runs
 * each through both the generic conformance suite and the device-gone suite. All three share the
 * rich memory with every slot active, the fields a run leaves alone or rewrites, and a readiness
 * check. The copies differ in name, firmware, message width and the fields that older firmware
 * lacks.
 */
#include "Hb8xxFixture.h"
#include "programmers/Conformance.h"

namespace {

// The device keeps its messages blank-padded to the firmware's width.
void PadMessages(ConformanceCase& c, size_t width) {
    for (int n = 1; n <= 6; ++n) {
        // resize both cuts a longer message and pads a shorter one, so each message ends up
        // exactly width characters long.
        std::string& message = c.memory["MSG" + std::to_string(n)];
        message.resize(width, ' ');
    }
}

std::vector<ConformanceCase> Hb8xxCases() {
    const std::string keep = "a keep field: the run writes \"X\" and B keeps its own";
    std::map<std::string, std::string> memory = RichMemory();
    // Checking a slot for programming marks it active.
    for (int n = 1; n <= 6; ++n) memory["ACT" + std::to_string(n)] = "1";
    ConformanceCase base{"HB856_1_16",
                         MenuId::WirelessDevices,
                         kHb8xxMenuItem,
                         "HB-8XX",
                         "1.16",
                         [](double firmware) { return devsim::MakeHb8xx(firmware); },
                         memory,
                         {{"MODEL", {keep}},
                          {"VERSION", {keep}},
                          {"BATTERY", {keep}},
                          {"TXTEST", {"test state, not a setting"}},
                          {"ALIGN", {"the run writes the device's own alignment (\"?FO\")"}}}};
    base.window = [] {
        return FormWindowConformance(
            [](QWidget* w) {
                auto* hb = qobject_cast<KX_GEN_HB8xxProgrammer*>(w);
                return hb && hb->Loaded();
            },
            {QStringLiteral("chkProgramCapcode_")});
    };
    // Copied before base is padded, so middle starts from the short messages and is padded only to
    // 50.
    ConformanceCase middle = base;
    PadMessages(base, 128);
    middle.name = "HB856_1_10";
    middle.firmware = "1.10";
    PadMessages(middle, 50);
    // Copied after base is padded to 128, so the resize to 50 below cuts those messages back.
    ConformanceCase old = base;
    old.name = "HB856_1_03";
    old.firmware = "1.03";
    PadMessages(old, 50);
    old.untouched = {"ALIGN"};  // no alignment field below 1.05
    old.lossy["DELAY"] = {"written as \"00000\" below 1.10", {}, "00000"};
    return {base, middle, old};
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Hb8xx, ConformanceTest, ::testing::ValuesIn(Hb8xxCases()),
                         ConformanceCaseName);
INSTANTIATE_TEST_SUITE_P(Hb8xx, DeviceGoneTest, ::testing::ValuesIn(Hb8xxCases()),
                         ConformanceCaseName);
