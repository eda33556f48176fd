#include "devsim/devices/PaSpeaker.h"

#include "devsim/SimText.h"

namespace devsim {
namespace {

std::vector<RegisterWord> SpeakerWords() {
    return {
        // Masks, serial, alignment.
        {"?CM", "PCM", "CM", 4},
        {"?O", "PO", "O", 4},
        {"", "PS", "S", 8},  // "?S" is the identification answer
        {"?FO", "PFO", "FO", 2},
        // Clock.
        {"?D", "PD", "D", 7},
        {"?T", "PT", "T", 6},
        // General settings; the speaker volume from 1.03.
        {"?VT", "PVT", "VT", 1, false, 1.03},
        {"?SM", "PSM", "SM", 1},
        {"?SS", "PSS", "SS", 3},
        // Alert levels and capcodes 1-8.
        {"?OV", "", "OV", 8},
        {"?C", "PC", "C", 7, true},
        // Visual indicators: colour, intensity, pattern, user colours 6-9.
        {"?LC", "PLC", "LC", 1},
        {"?LB", "PLB", "LB", 1},
        {"?STM", "PSTM", "STM", 1},
        {"?DLC", "PDLC", "DLC", 4, true},
        // LED display block and standby message (flag, length, text).
        {"?CE", "PCE", "CE", 17},
        {"?DM", "PDM", "DM", 0},
        // Channel table and wireless settings.
        {"?FSF", "PFSF", "FSF", 7, true},
        {"?FRS", "PFRS", "FRS", 1},
        {"?FBR", "PFBR", "FBR", 1},
        {"?FX", "PFX", "FX", 1},
        {"?Q", "PQ", "Q", 1},
        {"?FTS", "PFTS", "FTS", 1},
        {"?FBT", "PFBT", "FBT", 1},
        {"?FD", "PFD", "FD", 1},
        {"?FP", "PFP", "FP", 1},
        {"?FI", "PFI", "FI", 1},
        {"?FKS", "PFKS", "FKS", 1},
        {"?PLL", "PPLL", "PLL", 1},
        {"?FS1", "", "FS1", 3},
        // FM block: audio, mode, frequency (4), squelch.
        {"?FMP", "PFMP", "FMP", 7},
    };
}

std::map<std::string, std::string> SpeakerFactory() {
    std::map<std::string, std::string> m{{"CM", "0000"},    {"O", "0000"},
                                         {"S", "00000000"}, {"FO", "+0"},
                                         {"D", "0101241"},  {"T", "120000"},
                                         {"VT", "5"},       {"SM", "0"},
                                         {"SS", "000"},     {"OV", "00000000"},
                                         {"LC", "1"},       {"LB", "8"},
                                         {"STM", "1"},      {"CE", "10050000500000010"},
                                         {"DM", "0000"},    {"FRS", "1"},
                                         {"FBR", "1"},      {"FX", "5"},
                                         {"Q", "0"},        {"FTS", "1"},
                                         {"FBT", "1"},      {"FD", "5"},
                                         {"FP", "8"},       {"FI", "0"},
                                         {"FKS", "1"},      {"PLL", "1"},
                                         {"FS1", "000"},    {"FMP", "0008800"}};
    for (char n = '1'; n <= '8'; ++n) m[std::string("C") + n] = "0000000";
    for (char n = '6'; n <= '9'; ++n) m[std::string("DLC") + n] = "3333";
    for (char n = '1'; n <= '9'; ++n) m[std::string("FSF") + n] = "0000000";
    return m;
}

std::vector<RegisterAction> SpeakerActions() {
    return {
        {"!FS", 0, [](RegisterDevice&, const std::string&) { return kAck; }},
        {"!FD", 0, [](RegisterDevice&, const std::string&) { return kAck; }},
        FactoryResetAction("?XF"),
        AcknowledgeAction("QS01"),
        // Transmitter tests and the carrier test; alignment steps at any
        // firmware.
        TransmitterTestAction(kCarrierCell, kTxTestCell),
        AlignmentStepAction(),
        // "PV" + capcode number + alert level: one digit of the alert levels.
        DigitPatchAction("PV", "OV", 8),
        // Visual indicator tests: "ST" + nine digits + "*" (12 characters), "RGBW" + four
        // digits; the last one acknowledged is kept.
        IndicatorTestAction("ST", 9, "*", '9', kSpeakerLastTestCell),
        IndicatorTestAction("RGBW", 4, "", '9', kSpeakerLastTestCell),
    };
}

}  // namespace

std::unique_ptr<RegisterDevice> MakePaSpeaker(double firmware) {
    auto device =
        std::make_unique<RegisterDevice>(SpeakerWords(), SpeakerFactory(), SpeakerActions());
    device->SetFirmware(firmware);
    return device;
}

}  // namespace devsim
