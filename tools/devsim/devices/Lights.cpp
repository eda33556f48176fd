#include "devsim/devices/Lights.h"

#include "devsim/SimText.h"

namespace devsim {
namespace {

std::vector<RegisterWord> BeaconWords() {
    return {
        // Masks, serial, alignment (written by its own action).
        {"?CM", "PCM", "CM", 4},
        {"?O", "PO", "O", 4},
        {"", "PS", "S", 8},  // "?S" is the identification answer
        {"?FO", "", "FO", 2},
        // General settings.
        {"?SM", "PSM", "SM", 1},
        {"?SS", "PSS", "SS", 3},
        // Capcodes 1-8.
        {"?C", "PC", "C", 7, true},
        // Channel table and wireless settings; signal strength read only.
        {"?FSF", "PFSF", "FSF", 7, true},
        {"?FRS", "PFRS", "FRS", 1},
        {"?FBR", "PFBR", "FBR", 1},
        {"?FX", "PFX", "FX", 1},
        {"?FTS", "PFTS", "FTS", 1},
        {"?FBT", "PFBT", "FBT", 1},
        {"?FD", "PFD", "FD", 1},
        {"?FP", "PFP", "FP", 1},
        {"?FI", "PFI", "FI", 1},
        {"?FS1", "", "FS1", 3},
        // Visual indicators: "?LC" + lens reads the colour, "PLC" + code
        // writes it; intensity, pattern, timeout, buzzer, user colours 6-9.
        {"?LC", "", "LC", 1, true},
        {"", "PLC", "LC1", 1},
        {"?LB", "PLB", "LB", 1},
        {"?LM", "PLM", "LM", 1},
        {"?LT", "PLT", "LT", 5},
        {"?LS", "PLS", "LS", 1},
        {"?DLC", "PDLC", "DLC", 4, true},
    };
}

std::map<std::string, std::string> BeaconFactory() {
    std::map<std::string, std::string> m{{"CM", "0000"},
                                         {"O", "0000"},
                                         {"S", "00000000"},
                                         {"FO", "+0"},
                                         {"SM", "0"},
                                         {"SS", "000"},
                                         {"FRS", "1"},
                                         {"FBR", "1"},
                                         {"FX", "5"},
                                         {"FTS", "1"},
                                         {"FBT", "1"},
                                         {"FD", "5"},
                                         {"FP", "8"},
                                         {"FI", "0"},
                                         {"FS1", "000"},
                                         {"LC1", "1"},
                                         {"LB", "8"},
                                         {"LM", "1"},
                                         {"LT", "00000"},
                                         {"LS", "0"},
                                         {kCarrierCell, "0"},
                                         {kTxTestCell, ""},
                                         {kLightLastTestCell, ""}};
    for (char n = '1'; n <= '8'; ++n) m[std::string("C") + n] = "0000000";
    for (char n = '6'; n <= '9'; ++n) m[std::string("DLC") + n] = "3333";
    for (char n = '1'; n <= '9'; ++n) m[std::string("FSF") + n] = "0000000";
    return m;
}

std::vector<RegisterAction> BeaconActions() {
    return {
        {"!FS", 0, [](RegisterDevice&, const std::string&) { return kAck; }},
        {"!FD", 0, [](RegisterDevice&, const std::string&) { return kAck; }},
        FactoryResetAction("?XR"),
        AcknowledgeAction("QS01"),
        TransmitterTestAction(kCarrierCell, kTxTestCell),
        AlignmentStepAction(),
        // Alignments of 10 and more (a letter) from 1.024.
        AlignmentWriteAction(1.024),
        // Indicator tests: "ST" + nine digits + "*", "RGBW" + four levels 0-5.
        IndicatorTestAction("ST", 9, "*", '9', kLightLastTestCell),
        IndicatorTestAction("RGBW", 4, "", '5', kLightLastTestCell),
    };
}

// The wired beacon light: serial number, the visual indicator words of the
// beacon and the read-only "?DS" (six characters, the sixth "1" when the
// light is configured by software).
std::vector<RegisterWord> WiredWords() {
    return {
        {"", "PS", "S", 8},      {"?LC", "", "LC", 1, true},       {"", "PLC", "LC1", 1},
        {"?LB", "PLB", "LB", 1}, {"?LM", "PLM", "LM", 1},          {"?LT", "PLT", "LT", 5},
        {"?LS", "PLS", "LS", 1}, {"?DLC", "PDLC", "DLC", 4, true}, {"?DS", "", "DS", 6},
    };
}

std::map<std::string, std::string> WiredFactory() {
    std::map<std::string, std::string> m{
        {"S", "00000000"}, {"LC1", "1"}, {"LB", "8"},      {"LM", "1"},
        {"LT", "00000"},   {"LS", "0"},  {"DS", "000000"}, {kLightLastTestCell, ""}};
    for (char n = '6'; n <= '9'; ++n) m[std::string("DLC") + n] = "3333";
    return m;
}

std::vector<RegisterAction> WiredActions() {
    return {
        {"!FS", 0, [](RegisterDevice&, const std::string&) { return kAck; }},
        {"!FD", 0, [](RegisterDevice&, const std::string&) { return kAck; }},
        FactoryResetAction("?XR"),
        IndicatorTestAction("ST", 9, "*", '9', kLightLastTestCell),
        IndicatorTestAction("RGBW", 4, "", '5', kLightLastTestCell),
    };
}

}  // namespace

std::unique_ptr<RegisterDevice> MakeBeaconLight(double firmware) {
    auto device = std::make_unique<RegisterDevice>(BeaconWords(), BeaconFactory(), BeaconActions());
    device->SetFirmware(firmware);
    return device;
}

std::unique_ptr<RegisterDevice> MakeWiredLight(double firmware) {
    auto device = std::make_unique<RegisterDevice>(WiredWords(), WiredFactory(), WiredActions());
    device->SetFirmware(firmware);
    return device;
}

}  // namespace devsim
