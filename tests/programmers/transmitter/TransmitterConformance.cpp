/*
 * Builds the transmitter window's conformance cases and runs each one through the shared
 * ConformanceTest and DeviceGoneTest suites. TransmitterCase puts a case together: a simulated
 * device that MakeTransmitter builds from the model and a firmware version, the memory cells to
 * preload, lossy cells that each carry a reason string, and a window check that waits for the
 * KX_GEN_KR85xProgrammer to report Loaded. RepeaterMemory supplies a full repeater memory for
 * modes 11 and 13. TransmitterCases then changes memory and lossy entries case by case, and
 * firmware 10.0 uses block names where 2.44 and 4.09 use short words.
 */
#include "devsim/devices/Transmitter.h"
#include "programmers/Conformance.h"
#include "programmers/transmitter/KX_GEN_KR85xProgrammer.h"

namespace {

// The Wireless Devices item that opens the window; TransmitterTest::Open opens the same window
// with the literal 23.
constexpr int kTransmitterMenuItem = 23;

// programBoxes is passed on to FormWindowConformance. It defaults to the capcode range box, and
// the 4.09 repeater case passes an empty list.
ConformanceCase TransmitterCase(const std::string& name, const std::string& model,
                                const std::string& firmware,
                                std::map<std::string, std::string> memory,
                                std::vector<QString> programBoxes = {
                                    QStringLiteral("chkRxCapcodeRange")}) {
    // One reason string shared by MODEL, VERSION and RSSI. TXTEST gets its own reason because it
    // is test state rather than a setting.
    const std::string keep = "a keep field: the run writes \"X\" and B keeps its own";
    // The device factory captures model by value, so it stays valid after this function returns.
    // The factory takes the firmware version as a double.
    ConformanceCase c{name,
                      MenuId::WirelessDevices,
                      kTransmitterMenuItem,
                      model,
                      firmware,
                      [model](double version) { return devsim::MakeTransmitter(model, version); },
                      std::move(memory),
                      {{"MODEL", {keep}},
                       {"VERSION", {keep}},
                       {"RSSI", {keep}},
                       {"TXTEST", {"test state, not a setting"}}}};
    // programBoxes is captured by value, so each case's window check keeps its own list.
    c.window = [programBoxes] {
        return FormWindowConformance(
            [](QWidget* w) {
                // qobject_cast yields null for any other widget type, so the check is false until
                // the transmitter window exists and has loaded.
                auto* tx = qobject_cast<KX_GEN_KR85xProgrammer*>(w);
                return tx && tx->Loaded();
            },
            programBoxes);
    };
    return c;
}

// A repeater's blocks: every field away from its factory value, in bands
// that hold its frequencies.
std::map<std::string, std::string> RepeaterMemory(const std::string& mode) {
    // Every field is set away from its factory value. The mode is a parameter so the same map
    // serves the Data (11) and Clock (13) repeater cases. DELAY has three digits here ("010"),
    // which the lossy entries below refer to.
    std::map<std::string, std::string> m = {
        {"SERIAL", "00004711"}, {"TYPE", "1"},          {"MODE", mode},   {"TXFREQ", "4512500"},
        {"TXRANGE", "53"},      {"TXIF", "1"},          {"TXDEV", "4"},   {"POWER", "7"},
        {"TXBAUD", "2"},        {"TXTYPE", "2"},        {"TXMODE", "3"},  {"TXPOL", "1"},
        {"TXPL", "0670"},       {"TIMEOUT", "120"},     {"LBT", "1"},     {"RXFREQ", "4525000"},
        {"RXRANGE", "62"},      {"RXIF", "2"},          {"RXDEV", "3"},   {"RXBAUD", "3"},
        {"RXTYPE", "2"},        {"RXMODE", "2"},        {"RXPOL", "1"},   {"FILTER", "1"},
        {"CAPLOW", "0000100"},  {"CAPHIGH", "0002000"}, {"RXPL", "1000"}, {"SQUELCH", "7"},
        {"RSSI", "075"},        {"DELAY", "010"},       {"RID", "00"},    {"SLOT", "2"},
        {"IGNORE", "1"},
    };
    return m;
}

// Called once for each INSTANTIATE below, and each call builds a fresh vector of five cases.
std::vector<ConformanceCase> TransmitterCases() {
    std::vector<ConformanceCase> cases;
    // A transmitter in mode 3 writes its identity and its transmitter
    // settings; the receive blocks stay the device's.
    ConformanceCase kr = TransmitterCase("KR858_10_0_Mode3", "KR858-xx", "10.0",
                                         {{"SERIAL", "00004711"},
                                          {"MODE", "03"},
                                          {"TXFREQ", "4512500"},
                                          {"TXRANGE", "53"},
                                          {"TXIF", "1"},
                                          {"TXDEV", "4"},
                                          {"POWER", "7"},
                                          {"TXTYPE", "2"},
                                          {"TXMODE", "2"},
                                          {"TXPOL", "1"},
                                          {"TXPL", "0670"},
                                          {"TIMEOUT", "120"},
                                          {"LBT", "1"}});
    // TXBAUD is not in this case's memory, yet it still gets a lossy entry saying the field goes
    // out empty.
    kr.lossy["TXBAUD"] = {"a transmitter's baud rate is not read: written as an empty field"};
    cases.push_back(kr);
    // A Data Repeater with three secondary frequencies. COUNT "03" matches the three SEC cells
    // added below.
    ConformanceCase data =
        TransmitterCase("MZKD_10_0_Mode11", "MZKD-xx", "10.0", RepeaterMemory("11"));
    // The third element "10" is the memory's "010" without its leading digit, as the reason string
    // describes.
    data.lossy["DELAY"] = {"the delay travels as two digits, the device keeps three", {}, "10"};
    data.memory["COUNT"] = "03";
    data.memory["SEC1"] = "4511250";
    data.memory["SEC2"] = "4521250";
    data.memory["SEC3"] = "4531250";
    cases.push_back(data);
    ConformanceCase clock =
        TransmitterCase("MZKD_10_0_Mode13", "MZKD-xx", "10.0", RepeaterMemory("13"));
    // The Clock Repeater runs both baud cells at "1" and a zero delay. The lossy "00" is the
    // two-digit form of "000".
    clock.memory["TXBAUD"] = "1";
    clock.memory["RXBAUD"] = "1";
    clock.memory["DELAY"] = "000";
    clock.lossy["DELAY"] = {"the delay travels as two digits, the device keeps three", {}, "00"};
    cases.push_back(clock);
    // Older firmware, word by word. The serial number is the device's
    // identification answer, so B holds the one the window read.
    const LossyCell serial{"the serial travels as the identification answer, not this cell"};
    ConformanceCase oldKr = TransmitterCase("KR858_2_44_Mode3", "KR858-xx", "2.44",
                                            {{"O", "7"}, {"FBT", "2"}, {"FD", "1"}, {"TO", "4"}});
    oldKr.lossy["SERIAL"] = serial;
    oldKr.lossy["FBT"] = {"a transmitter's baud rate is not read: its word is not sent"};
    cases.push_back(oldKr);
    // No capcode words on a repeater: the range box stays as read.
    ConformanceCase oldMz = TransmitterCase("MZKD_4_09_Mode11", "MZKD-xx", "4.09",
                                            {{"O", "1"},
                                             {"FT1", "4512500"},
                                             {"FI", "1"},
                                             {"FD", "1"},
                                             {"FP", "1"},
                                             {"FBT", "1"},
                                             {"FR1", "4525000"},
                                             {"FX", "4"},
                                             {"FBR", "2"},
                                             {"M", "1"},
                                             {"Q", "7"}},
                                            {});
    oldMz.lossy["SERIAL"] = serial;
    // The reason string says FD is one word for both deviation and polarity, so only the value
    // written last remains.
    oldMz.lossy["FD"] = {"one word for the deviation and the polarity: the last write stays"};
    cases.push_back(oldMz);
    return cases;
}

}  // namespace

// ConformanceCaseName gives each instance its test name, and the same cases also run through
// DeviceGoneTest below.
INSTANTIATE_TEST_SUITE_P(Transmitter, ConformanceTest, ::testing::ValuesIn(TransmitterCases()),
                         ConformanceCaseName);
INSTANTIATE_TEST_SUITE_P(Transmitter, DeviceGoneTest, ::testing::ValuesIn(TransmitterCases()),
                         ConformanceCaseName);
