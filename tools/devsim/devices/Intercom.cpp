/*
 * Builds the LQT36xx intercom as a RegisterDevice from a word table, a factory value for each cell
 * and a list of actions. The alignment cell "FO" has a read word but no write word, so it changes
 * only through the "PFO" action, which checks the form and the firmware before storing. The
 * programming bracket, the supervision test and a good alignment write all answer with the
 * intercom's own acknowledgement literal.
 */
#include "devsim/devices/Intercom.h"

#include <cctype>
#include <cstdio>

namespace devsim {
namespace {

// The fixed acknowledgement that the bracket, supervision and alignment actions return here, in
// place of the shared kAck.
const std::string kIcmAck = "*\r";

std::vector<RegisterWord> IntercomWords() {
    // Where a fifth value is given, it is the number of parameter digits: one for capcodes 1-8,
    // zones 0-9 and channels 1-9, two for station names 01-99.
    std::vector<RegisterWord> words{
        // Masks, serial, alignment.
        {"?CM", "PCM", "CM", 4},
        {"?O", "PO", "O", 4},
        {"", "PS", "S", 8},    // "?S" is the identification answer
        {"?FO", "", "FO", 2},  // "PFO": an action
        // General settings.
        {"?ISI", "PISI", "ISI", 2},
        {"?VT", "PVT", "VT", 1},
        {"?VH", "PVH", "VH", 1},
        {"?VI", "PVI", "VI", 1},
        {"?MM", "PMM", "MM", 1},
        {"?PAV", "PPAV", "PAV", 1},
        {"?SM", "PSM", "SM", 1},
        {"?SS", "PSS", "SS", 3},
        // Alert levels, capcodes 1-8, station names 01-99, zones 0-9.
        {"?OV", "", "OV", 8},
        {"?C", "PC", "C", 7, 1},
        {"?ISN", "PISN", "ISN", 16, 2, 0, 0, true},
        {"?PZC", "PPZC", "PZC", 7, 1},
        // Channel table and wireless settings.
        {"?FSF", "PFSF", "FSF", 7, 1},
        {"?FRS", "PFRS", "FRS", 1},
        {"?FRX", "PFRX", "FRX", 1},
        {"?FBR", "PFBR", "FBR", 1},
        {"?FX", "PFX", "FX", 1},
        {"?Q", "PQ", "Q", 1},
        {"?FTS", "PFTS", "FTS", 1},
        {"?FTX", "PFTX", "FTX", 1},
        {"?FBT", "PFBT", "FBT", 1},
        {"?FD", "PFD", "FD", 1},
        {"?FP", "PFP", "FP", 1},
        {"?FI", "PFI", "FI", 1},
        {"?FKS", "PFKS", "FKS", 1},
        {"?PLL", "PPLL", "PLL", 1},
        {"?FS1", "", "FS1", 3},  // read only
        // FM record: audio, mode, frequency (4), squelch.
        {"?FMP", "PFMP", "FMP", 7},
    };
    return words;
}

std::map<std::string, std::string> IntercomFactory() {
    std::map<std::string, std::string> m{
        {"CM", "0000"}, {"O", "0000"},  {"S", "00000000"},  {"FO", "+0"}, {"ISI", "01"},
        {"VT", "0"},    {"VH", "2"},    {"VI", "2"},        {"MM", "2"},  {"PAV", "2"},
        {"SM", "0"},    {"SS", "000"},  {"OV", "00000000"}, {"FRS", "1"}, {"FRX", "1"},
        {"FBR", "1"},   {"FX", "5"},    {"Q", "0"},         {"FTS", "1"}, {"FTX", "1"},
        {"FBT", "1"},   {"FD", "5"},    {"FP", "8"},        {"FI", "0"},  {"FKS", "1"},
        {"PLL", "1"},   {"FS1", "000"}, {"FMP", "0008800"}};
    // These loops make the cells the parameter words address: C1-C8, ISN01-ISN99, PZC0-PZC9 and
    // FSF1-FSF9.
    for (char n = '1'; n <= '8'; ++n) m[std::string("C") + n] = "0000000";
    for (int n = 1; n <= 99; ++n) {
        char key[8];
        // "%02d" keeps the two-digit station number, so station 7 is "ISN07", which matches the
        // two parameter digits of "?ISN".
        std::snprintf(key, sizeof key, "ISN%02d", n);
        // Station names start empty.
        m[key] = "";
    }
    for (char n = '0'; n <= '9'; ++n) m[std::string("PZC") + n] = "0000000";
    for (char n = '1'; n <= '9'; ++n) m[std::string("FSF") + n] = "0000000";
    return m;
}

std::vector<RegisterAction> IntercomActions() {
    return {
        {"!FS", 0, [](RegisterDevice&, const std::string&) { return kIcmAck; }},
        {"!FD", 0, [](RegisterDevice&, const std::string&) { return kIcmAck; }},
        FactoryResetAction("?XF"),
        // "PV" + capcode number + alert level: one digit of the alert levels.
        DigitPatchAction("PV", "OV", 8),
        {"QS01", 0, [](RegisterDevice&, const std::string&) { return kIcmAck; }},
        TransmitterTestAction(kIntercomCarrierCell, kIntercomTxTestCell),
        AlignmentStepAction(),
        // The alignment: a sign and a digit; a letter (10 and more) from 1.068.
        {"PFO", 0,
         [](RegisterDevice& d, const std::string& line) {
             // The line must be exactly "PFO", a sign and one character, as in "PFO-7"; any other
             // length or a missing sign gets "?99" CR.
             if (line.size() != 5 || (line[3] != '+' && line[3] != '-'))
                 return std::string("?99\r");
             // Any letter counts as the wide form; its range is not checked further.
             const bool letter = std::isalpha(static_cast<unsigned char>(line[4])) != 0;
             // The 1e-9 margin lets a firmware stored a little under 1.068 after floating-point
             // rounding still accept a letter; 1.067 refuses "PFO+A".
             if ((!letter && !std::isdigit(static_cast<unsigned char>(line[4]))) ||
                 (letter && d.Firmware() < 1.068 - 1e-9))
                 return std::string("?99\r");
             // Stores the sign and the character, such as "-B", which "?FO" reads back as a
             // two-character word.
             d.SetCell("FO", line.substr(3));
             return kIcmAck;
         }},
    };
}

}  // namespace

std::unique_ptr<RegisterDevice> MakeIntercom(double firmware) {
    auto device =
        std::make_unique<RegisterDevice>(IntercomWords(), IntercomFactory(), IntercomActions());
    device->SetFirmware(firmware);
    return device;
}

}  // namespace devsim
