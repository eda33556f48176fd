#include "devsim/devices/Lights.h"

#include <utility>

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

// The service words of a light: alignments of 10 and more (a letter) from
// `wideAlignment`; the settings test `settingsTest` and the colour test
// "RGBW" + four levels 0-5.
std::vector<RegisterAction> LightActions(double wideAlignment, RegisterAction settingsTest) {
    return {
        {"!FS", 0, [](RegisterDevice&, const std::string&) { return kAck; }},
        {"!FD", 0, [](RegisterDevice&, const std::string&) { return kAck; }},
        FactoryResetAction("?XR"),
        AcknowledgeAction("QS01"),
        TransmitterTestAction(kCarrierCell, kTxTestCell),
        AlignmentStepAction(),
        AlignmentWriteAction(wideAlignment),
        std::move(settingsTest),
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

std::vector<RegisterAction> BeaconActions() {
    // "ST" + nine digits + "*".
    return LightActions(1.024, IndicatorTestAction("ST", 9, "*", '9', kLightLastTestCell));
}

// The corridor light (four lenses): the beacon's words, with the colour
// written per lens ("PLC" + lens + code), the channel table and channel
// numbers from 1.03 (older firmware has the two direct frequencies "FR1" and
// "FT1"), and the pattern writable from 1.04.
std::vector<RegisterWord> CorridorWords() {
    std::vector<RegisterWord> words;
    for (RegisterWord w : BeaconWords()) {
        if (w.write == "PLC") {
            w.cell = "LC";
            w.parameterDigits = 1;
        } else if (w.read == "?FSF" || w.read == "?FRS" || w.read == "?FTS") {
            w.minFirmware = 1.03;
        } else if (w.read == "?LM") {
            w.write.clear();
            words.push_back({"", "PLM", "LM", 1, 0, 1.04});
        }
        words.push_back(w);
    }
    words.push_back({"?FR1", "PFR1", "FR1", 7});
    words.push_back({"?FT1", "PFT1", "FT1", 7});
    return words;
}

std::map<std::string, std::string> CorridorFactory() {
    std::map<std::string, std::string> m = BeaconFactory();
    for (char n = '1'; n <= '4'; ++n) m[std::string("LC") + n] = "1";
    m["FR1"] = "4627500";
    m["FT1"] = "4631250";
    return m;
}

// The lens test: "VSE" + lens (1-4) + nine digits; any other form refused.
RegisterAction LensTestAction() {
    const RegisterAction digits = IndicatorTestAction("VSE", 10, "", '9', kLightLastTestCell);
    return {"VSE", 0, [run = digits.run](RegisterDevice& d, const std::string& line) {
                if (line.size() < 4 || line[3] < '1' || line[3] > '4') return kRefuse;
                return run(d, line);
            }};
}

std::vector<RegisterAction> CorridorActions() { return LightActions(1.042, LensTestAction()); }

}  // namespace

std::unique_ptr<RegisterDevice> MakeCorridorLight(double firmware) {
    auto device =
        std::make_unique<RegisterDevice>(CorridorWords(), CorridorFactory(), CorridorActions());
    device->SetFirmware(firmware);
    return device;
}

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
