#include "devsim/devices/MessageBoard.h"

namespace devsim {
namespace {

const std::string kBoardAck = "*\r";

std::vector<RegisterWord> BoardWords() {
    return {
        // Masks, serial, alignment.
        {"?CM", "PCM", "CM", 4},
        {"?O", "PO", "O", 4},
        {"", "PS", "S", 8},  // "?S" is the identification answer
        {"?FO", "PFO", "FO", 2},
        // Clock: "PD" is an action, so that it does not take "PDM".
        {"?D", "", "D", 7},
        {"?T", "PT", "T", 6},
        // General settings.
        {"?VT", "PVT", "VT", 1},
        {"?SM", "PSM", "SM", 1},
        {"?SS", "PSS", "SS", 3},
        // Alert levels and capcodes 1-8.
        {"?OV", "", "OV", 8},
        {"?C", "PC", "C", 7, true},
        // LED display block, buzzer (set from 1.01), standby message.
        {"?CE", "PCE", "CE", 17},
        {"?BUZ", "", "BUZ", 1},
        {"", "PBUZ", "BUZ", 1, false, 1.01},
        {"?DM", "", "DM", 0},
        // Channel table, wireless settings, signal strength (read only).
        {"?FSF", "PFSF", "FSF", 7, true},
        {"?FRS", "PFRS", "FRS", 1},
        {"?FBR", "PFBR", "FBR", 1},
        {"?FX", "PFX", "FX", 1},
        {"?Q", "PQ", "Q", 1},
        {"?FI", "PFI", "FI", 1},
        {"?FS1", "", "FS1", 3},
    };
}

std::map<std::string, std::string> BoardFactory() {
    std::map<std::string, std::string> m{{"CM", "0000"},
                                         {"O", "0000"},
                                         {"S", "00000000"},
                                         {"FO", "+0"},
                                         {"D", "0101241"},
                                         {"T", "120000"},
                                         {"VT", "0"},
                                         {"SM", "0"},
                                         {"SS", "000"},
                                         {"OV", "00000000"},
                                         {"CE", "10050000500000010"},
                                         {"BUZ", "0"},
                                         {"DM", "0000"},
                                         {"FRS", "1"},
                                         {"FBR", "1"},
                                         {"FX", "5"},
                                         {"Q", "0"},
                                         {"FI", "0"},
                                         {"FS1", "000"}};
    for (char n = '1'; n <= '8'; ++n) m[std::string("C") + n] = "0000000";
    for (char n = '1'; n <= '9'; ++n) m[std::string("FSF") + n] = "0000000";
    return m;
}

std::vector<RegisterAction> BoardActions() {
    return {
        {"!FS", 0, [](RegisterDevice&, const std::string&) { return kBoardAck; }},
        {"!FD", 0, [](RegisterDevice&, const std::string&) { return kBoardAck; }},
        FactoryResetAction("?XF"),
        {"QS01", 0,
         [](RegisterDevice&, const std::string& line) {
             return line == "QS01" ? kBoardAck : std::string("?99\r");
         }},
        // "PV" + capcode number + alert level: one digit of the alert levels.
        DigitPatchAction("PV", "OV", 8),
        // The standby message: mode + "*" clears the text (mode + "000"),
        // else mode, length and text are kept as sent.
        {"PDM", 0,
         [](RegisterDevice& d, const std::string& line) {
             const std::string value = line.substr(3);
             if (value.empty()) return std::string("?99\r");
             d.SetCell("DM",
                       value.size() == 2 && value[1] == '*' ? value.substr(0, 1) + "000" : value);
             return kBoardAck;
         }},
        // The date: MMDDYY and the weekday digit.
        {"PD", 0,
         [](RegisterDevice& d, const std::string& line) {
             if (line.size() != 9) return std::string("?99\r");
             d.SetCell("D", line.substr(2));
             return kBoardAck;
         }},
    };
}

}  // namespace

std::unique_ptr<RegisterDevice> MakeMessageBoard(double firmware) {
    auto device = std::make_unique<RegisterDevice>(BoardWords(), BoardFactory(), BoardActions());
    device->SetFirmware(firmware);
    return device;
}

}  // namespace devsim
