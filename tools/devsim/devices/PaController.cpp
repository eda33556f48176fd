#include "devsim/devices/PaController.h"

#include "devsim/SimText.h"

namespace devsim {
namespace {

// Older controllers keep their options in two hexadecimal digits.
bool TwoDigitOptions(const std::string& model, double firmware) {
    return (model == "LQT3355" && firmware < 3.14) || (model == "LQT3385" && firmware < 4.0);
}

std::vector<RegisterWord> ControllerWords(int optionDigits) {
    return {
        // Masks, serial, alignment.
        {"?CM", "PCM", "CM", 4},
        {"?O", "PO", "O", optionDigits},
        {"", "PS", "S", 8},
        {"?FO", "PFO", "FO", 2, false, 4.18},
        // Clock.
        {"?D", "", "D", 7},
        {"?T", "", "T", 6},
        // General settings.
        {"?SM", "PSM", "SM", 1},
        {"?SS", "PSS", "SS", 3},
        {"?RI", "PRI", "RI", 2},
        {"?AN", "PAN", "AN", 5},
        {"?M", "PM", "M", 1},
        // Capcodes and their alert levels.
        {"?OV", "", "OV", 8},
        {"?C", "PC", "C", 7, true},
        {"?SVC", "PSVC", "SVC", 7},
        // FM record: audio, mode, frequency (4), squelch.
        {"?FMP", "PFMP", "FMP", 7},
        // Channel table and channel numbers.
        {"?FSF", "PFSF", "FSF", 7, true},
        {"?FRS", "PFRS", "FRS", 1, false, 5.33},
        {"?FRS", "PFRS", "FRSLIST", 122, false, 0, 5.33},
        {"?FRX", "PFRX", "FRX", 1},
        {"?FBR", "PFBR", "FBR", 1},
        {"?FX", "PFX", "FX", 1},
        {"?Q", "PQ", "Q", 1},
        {"?FTS", "PFTS", "FTS", 1},
        {"?FTX", "PFTX", "FTX", 1},
        {"?SVF", "PSVF", "SVF", 7, false, 4.19},
        {"?FBT", "PFBT", "FBT", 1},
        {"?FD", "PFD", "FD", 1},
        {"?FP", "PFP", "FP", 1},
        {"?FI", "PFI", "FI", 1},
        {"?FKS", "PFKS", "FKS", 1},
        {"?PLL", "PPLL", "PLL", 1, false, 5.33},
        {"?FS1", "", "FS1", 3},
        {"?FS2", "", "FS2", 3},
        {"?PL", "PPL", "PL", 4},
        // Direct frequencies of older firmware.
        {"?FR1", "PFR1", "FR1", 7},
        {"?FT1", "PFT1", "FT1", 7},
        {"?FR2", "PFR2", "FR2", 7},
        {"?FT2", "PFT2", "FT2", 7},
    };
}

// A frequency a factory controller answers with (462.7500 MHz), so that the
// window that reads it can program it back.
constexpr const char* kFactoryFrequency = "4627500";
// From this firmware the secondary transceiver has no Tx frequency of its own.
constexpr double kNoSecondaryTx = 5.0;

std::map<std::string, std::string> ControllerFactory(int optionDigits, double firmware) {
    std::map<std::string, std::string> m{
        {"CM", "0003"},     {"O", "0000"},         {"S", "00000000"},   {"FO", "+0"},
        {"D", "0101241"},   {"T", "120000"},       {"SM", "0"},         {"SS", "000"},
        {"RI", "00"},       {"AN", "50000"},       {"M", "0"},          {"OV", "00000000"},
        {"SVC", "0000000"}, {"FMP", "0008800"},    {"FRS", "1"},        {"FRX", "1"},
        {"FBR", "1"},       {"FX", "5"},           {"Q", "0"},          {"FTS", "1"},
        {"FTX", "1"},       {"SVF", "0000000"},    {"FBT", "1"},        {"FD", "5"},
        {"FP", "8"},        {"FI", "0"},           {"FKS", "1"},        {"PLL", "1"},
        {"FS1", "000"},     {"FR1", "0000000"},    {"FT1", "0000000"},  {"FR2", "0000000"},
        {"FT2", "0000000"}, {kPaCarrierCell, "0"}, {kPaTxTestCell, ""}, {"FS2", "000"},
        {"PL", "1100"}};
    m["O"] = std::string(static_cast<size_t>(optionDigits), '0');
    for (const char* cell : {"FR1", "FT1", "FR2"}) m[cell] = kFactoryFrequency;
    if (firmware < kNoSecondaryTx) m["FT2"] = kFactoryFrequency;
    for (char n = '0'; n <= '9'; ++n) m[std::string("C") + n] = "0000000";
    for (char n = '1'; n <= '9'; ++n) m[std::string("FSF") + n] = "0000000";
    std::string list = "00";
    for (int i = 0; i < 15; ++i) list += "-0000000";
    m["FRSLIST"] = list;
    return m;
}

RegisterAction SecondaryTxTestAction(RegisterAction primary) {
    auto run = primary.run;
    return {"TT", 0, [run](RegisterDevice& device, const std::string& line) -> std::string {
                if (line == "TT02") {
                    device.SetCell(kPaTxTestCell, "");
                    return kAck;
                }
                if (line.size() == 4 && line[3] == '2' &&
                    (line[2] == '5' || line[2] == '1' || line[2] == '2')) {
                    device.SetCell(kPaTxTestCell, line.substr(2, 1) + "2");
                    return kAck;
                }
                return run(device, line);
            }};
}

std::vector<RegisterAction> ControllerActions() {
    return {
        {"!FS", 0, [](RegisterDevice&, const std::string&) { return kAck; }},
        {"!FD", 0, [](RegisterDevice&, const std::string&) { return kAck; }},
        FactoryResetAction("?XR"),
        AcknowledgeAction("QS01"),
        // "PV" + capcode number + alert level: one digit of the alert levels.
        DigitPatchAction("PV", "OV", 8),
        // Transmitter tests of the secondary transmitter ("TT" + code + "2",
        // "TT02"), then those of the primary one and the carrier test.
        SecondaryTxTestAction(TransmitterTestAction(kPaCarrierCell, kPaTxTestCell)),
        // One alignment step up or down.
        AlignmentStepAction(4.18),
    };
}

}  // namespace

std::unique_ptr<RegisterDevice> MakePaController(double firmware) {
    return MakePaControllerFor("LQT3385", firmware);
}

std::unique_ptr<RegisterDevice> MakePaControllerFor(const std::string& model, double firmware) {
    const int optionDigits = TwoDigitOptions(model, firmware) ? 2 : 4;
    auto device = std::make_unique<RegisterDevice>(ControllerWords(optionDigits),
                                                   ControllerFactory(optionDigits, firmware),
                                                   ControllerActions());
    device->SetFirmware(firmware);
    return device;
}

}  // namespace devsim
