/*
 * Simulates a pendant pager as a RegisterDevice whose wire words switch at a firmware threshold
 * chosen by model. Below that threshold it uses per-setting query and write words plus "?S", "SM"
 * and "PD"; from it on, it uses the DCxx read words and the PDCxx- write words. Block reads answer
 * "!" + word + "-" + fields + "*\r". Block writes split their fields at "-" and refuse any line
 * whose field count or widths do not match. A PendantState shared by the "?I", DC01 and DC05
 * actions tracks which of the four capcode and message rows the next DC05 read returns, and
 * SetPendantAsleep scripts the simulator to stay silent for the wake carriage returns.
 */
#include "devsim/devices/Pendant.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "devsim/DeviceSimulator.h"
#include "devsim/SimText.h"

namespace devsim {
namespace {

// Rows of capcode and message, numbered 1 to 4; DC05 cycles through them and PDC05- accepts only
// these row numbers.
constexpr int kRows = 4;
// Spelt apart from the shared ones: other devices of this library keep their own.
const std::string kPendantAck = "*\r";
const std::string kPendantRefuse = "?99\r";
// The longest message PDC05- stores, and the width DC05 pads each message to with spaces.
constexpr size_t kMessageWidth = 50;

// Cuts value to width, or fills it to width with fill, on the left when left is set and else on
// the right; for example ("42", 8, '0', true) gives "00000042" and ("ABC", 2, ' ', false) gives
// "AB".
std::string Padded(const std::string& value, size_t width, char fill, bool left) {
    if (value.size() >= width) return value.substr(0, width);
    const std::string pad(width - value.size(), fill);
    return left ? pad + value : value + pad;
}

// The fields of a write line after its command, split at "-" into at most
// `count` parts (the last keeps any "-" it holds).
std::vector<std::string> WriteFields(const std::string& rest, size_t count) {
    std::vector<std::string> parts;
    size_t pos = 0;
    // Stops splitting one part early so the last part keeps the rest: "2-1234567-A-B" with count 3
    // gives "2", "1234567", "A-B"; with fewer dashes there are fewer parts, which the callers
    // refuse.
    while (parts.size() + 1 < count) {
        const size_t dash = rest.find('-', pos);
        if (dash == std::string::npos) break;
        parts.push_back(rest.substr(pos, dash - pos));
        pos = dash + 1;
    }
    parts.push_back(rest.substr(pos));
    return parts;
}

bool Digits(const std::string& text, size_t width) {
    return text.size() == width && AllDigits(text);
}

// The baud and pager digit of the per-setting words: 0 512 AlphaNumeric,
// 1 1200 AlphaNumeric, 2 512 Numeric, 3 1200 Numeric.
std::string SettingDigit(const RegisterDevice& d) {
    // For example BAUD "2" with PAGER "1" gives 1 and both "2" give 3; the SM action below sets
    // the same two bits in reverse.
    const int digit = (d.Cell("BAUD") == "2" ? 1 : 0) + (d.Cell("PAGER") == "2" ? 2 : 0);
    return std::to_string(digit);
}

// One instance per device, held by shared_ptr in the closures of the "?I", DC01 and DC05 actions,
// so a reset by either of the first two restarts the DC05 cycle.
struct PendantState {
    int nextRow = 1;  // the row the next DC05 query answers
};

std::vector<RegisterAction> BlockWords(double blockFirmware, std::shared_ptr<PendantState> state) {
    // Wraps a body builder into an action that answers only the exact word and refuses any longer
    // or shorter line.
    auto read = [state](const std::string& word, auto build) {
        return [word, build, state](RegisterDevice& d, const std::string& line) {
            if (line != word) return kPendantRefuse;
            return "!" + word + "-" + build(d, *state) + kPendantAck;
        };
    };
    auto write = [](size_t count, auto store) {
        return [count, store](RegisterDevice& d, const std::string& line) {
            // The six characters skipped are the "PDC0n-" prefix of each write word; the store
            // callback then validates the fields and reports success.
            const std::vector<std::string> f = WriteFields(line.substr(6), count);
            if (f.size() != count) return kPendantRefuse;
            return store(d, f) ? kPendantAck : kPendantRefuse;
        };
    };
    std::vector<RegisterAction> actions;
    actions.push_back({"PDC01-", blockFirmware,
                       write(3, [](RegisterDevice& d, const std::vector<std::string>& f) {
                           // Model and version must be 10 and 5 characters, the serial eight
                           // digits; a model or version field that IsKeepField accepts leaves its
                           // cell as it stands, while the serial is always stored.
                           if (f[0].size() != 10 || f[1].size() != 5 || !Digits(f[2], 8))
                               return false;
                           if (!IsKeepField(f[0])) d.SetCell("MODEL", f[0]);
                           if (!IsKeepField(f[1])) d.SetCell("VERSION", f[1]);
                           d.SetCell("S", f[2]);
                           return true;
                       })});
    actions.push_back({"PDC03-", blockFirmware,
                       write(4, [](RegisterDevice& d, const std::vector<std::string>& f) {
                           if (!Digits(f[0], 7) || !Digits(f[1], 1) || !Digits(f[2], 1) ||
                               !Digits(f[3], 1))
                               return false;
                           d.SetCell("FREQ", f[0]);
                           d.SetCell("POWER", f[1]);
                           d.SetCell("DEV", f[2]);
                           d.SetCell("IFBW", f[3]);
                           return true;
                       })});
    actions.push_back({"PDC04-", blockFirmware,
                       write(2, [](RegisterDevice& d, const std::vector<std::string>& f) {
                           // Baud code 1 to 3 and pager 1 or 2; comparing strings with "1" and "3"
                           // is sound here because the baud field is first checked to be a single
                           // digit.
                           if (!Digits(f[0], 1) || f[0] < "1" || f[0] > "3" ||
                               (f[1] != "1" && f[1] != "2"))
                               return false;
                           d.SetCell("BAUD", f[0]);
                           d.SetCell("PAGER", f[1]);
                           return true;
                       })});
    actions.push_back({"PDC05-", blockFirmware,
                       write(3, [](RegisterDevice& d, const std::vector<std::string>& f) {
                           // The message is the last field, so it may contain dashes, be empty, or
                           // run up to kMessageWidth characters.
                           if (!Digits(f[0], 1) || f[0] < "1" || f[0] > "4" || !Digits(f[1], 7) ||
                               f[2].size() > kMessageWidth)
                               return false;
                           d.SetCell("CAP" + f[0], f[1]);
                           d.SetCell("MSG" + f[0], f[2]);
                           return true;
                       })});
    actions.push_back({"DC01", blockFirmware, read("DC01", [](RegisterDevice& d, PendantState& s) {
                           // Reading the identity block restarts the row cycle so that the next
                           // DC05 answers row 1.
                           s.nextRow = 1;
                           return Padded(d.Cell("MODEL"), 10, ' ', false) +
                                  Padded(d.Cell("VERSION"), 5, ' ', false) +
                                  Padded(d.Cell("S"), 8, '0', true);
                       })});
    actions.push_back({"DC02", blockFirmware, read("DC02", [](RegisterDevice& d, PendantState&) {
                           return Padded(d.Cell("DC02"), 3, '0', true);
                       })});
    actions.push_back({"DC03", blockFirmware, read("DC03", [](RegisterDevice& d, PendantState&) {
                           // With factory cells this yields "4627500-00-02-5-0"; the flag after
                           // the first "-0" is 1 only when PAGER is "2".
                           return Padded(d.Cell("FREQ"), 7, '0', true) + "-0" +
                                  (d.Cell("PAGER") == "2" ? "1" : "0") + "-0" + d.Cell("POWER") +
                                  "-" + d.Cell("DEV") + "-" + d.Cell("IFBW");
                       })});
    actions.push_back({"DC04", blockFirmware, read("DC04", [](RegisterDevice& d, PendantState&) {
                           return d.Cell("BAUD") + "-" + d.Cell("PAGER");
                       })});
    actions.push_back({"DC05", blockFirmware, read("DC05", [](RegisterDevice& d, PendantState& s) {
                           const std::string row = std::to_string(s.nextRow);
                           // The row advances 1, 2, 3, 4 and then wraps, since 4 % 4 + 1 is 1.
                           s.nextRow = s.nextRow % kRows + 1;
                           return row + "-" + Padded(d.Cell("CAP" + row), 7, '0', true) + "-" +
                                  Padded(d.Cell("MSG" + row), kMessageWidth, ' ', false);
                       })});
    return actions;
}

std::vector<RegisterAction> SettingActions(double blockFirmware,
                                           std::shared_ptr<PendantState> state) {
    std::vector<RegisterAction> actions;
    // The identification's serial number query, answered by every firmware.
    actions.push_back({"?I", 0, [state](RegisterDevice& d, const std::string& line) {
                           // Answered at any firmware, and like DC01 it restarts the DC05 row
                           // cycle.
                           if (line != "?I") return kPendantRefuse;
                           state->nextRow = 1;
                           return Padded(d.Cell("S"), 8, '0', true) + kPendantAck;
                       }});
    actions.push_back({"?S", 0, [blockFirmware](RegisterDevice& d, const std::string& line) {
                           // "?S", "SM" and "PD" check the firmware themselves and refuse from
                           // blockFirmware on, where the block words take over.
                           if (line != "?S" || d.Firmware() >= blockFirmware) return kPendantRefuse;
                           return SettingDigit(d) + kPendantAck;
                       }});
    actions.push_back({"SM", 0, [blockFirmware](RegisterDevice& d, const std::string& line) {
                           if (line.size() != 3 || line[2] < '0' || line[2] > '3' ||
                               d.Firmware() >= blockFirmware)
                               return kPendantRefuse;
                           const int digit = line[2] - '0';
                           // Bit 0 picks baud code 2 and bit 1 pager 2, so "SM3" sets both to "2"
                           // and "SM0" sets both to "1".
                           d.SetCell("BAUD", digit & 1 ? "2" : "1");
                           d.SetCell("PAGER", digit & 2 ? "2" : "1");
                           return kPendantAck;
                       }});
    actions.push_back(FactoryResetAction("?XR"));
    // The test transmission: "TT51" or "TT11" starts it at 512 or 1200 bps,
    // "TT01" ends it.
    actions.push_back({"TT", 0, [](RegisterDevice& d, const std::string& line) {
                           // The cell keeps the whole starting word, so the speed can be read back
                           // from it; any other TT word leaves the cell unchanged and is refused.
                           if (line == "TT51" || line == "TT11")
                               d.SetCell("TT", line);
                           else if (line == "TT01")
                               d.SetCell("TT", "");
                           else
                               return kPendantRefuse;
                           return kPendantAck;
                       }});
    return actions;
}

std::map<std::string, std::string> Factory(const std::string& model, double firmware) {
    char version[16];
    // Zero-padded to five characters to match the version field width of DC01 and PDC01-: 2.2
    // becomes "02.20".
    std::snprintf(version, sizeof version, "%05.2f", firmware);
    std::map<std::string, std::string> m{
        {"MODEL", model}, {"VERSION", version}, {"S", "00000000"}, {"FREQ", "4627500"},
        {"POWER", "2"},   {"DEV", "5"},         {"IFBW", "0"},     {"BAUD", "1"},
        {"PAGER", "1"},   {"DC02", "000"},      {"TT", ""}};
    for (int n = 1; n <= kRows; ++n) {
        m["CAP" + std::to_string(n)] = "0000000";
        m["MSG" + std::to_string(n)] = "";
    }
    return m;
}

}  // namespace

// HNZ-58 switches to the block words at 2.5, and every other model at 2.2.
double PendantBlockFirmware(const std::string& model) { return model == "HNZ-58" ? 2.5 : 2.2; }

std::unique_ptr<RegisterDevice> MakePendant(const std::string& model, double firmware) {
    const double blocks = PendantBlockFirmware(model);
    auto state = std::make_shared<PendantState>();
    std::vector<RegisterAction> actions = SettingActions(blocks, state);
    // The block actions follow the setting actions in one list and share the same state object.
    for (RegisterAction& a : BlockWords(blocks, state)) actions.push_back(std::move(a));
    // "PD" + the deviation code, after the block writes it is the start of.
    actions.push_back({"PD", 0, [blocks](RegisterDevice& d, const std::string& line) {
                           // Accepts only "PD" plus one digit below the block firmware, so longer
                           // lines such as block writes are refused here.
                           if (line.size() != 3 || !AllDigits(line, 2, 1) || d.Firmware() >= blocks)
                               return kPendantRefuse;
                           d.SetCell("DEV", line.substr(2));
                           return kPendantAck;
                       }});
    // The per-setting words of the older firmware.
    std::vector<RegisterWord> words = {
        {"", "PI", "S", 8, false, 0, blocks},       {"?F", "PF", "FREQ", 7, false, 0, blocks},
        {"?P", "PP", "POWER", 1, false, 0, blocks}, {"?D", "", "DEV", 1, false, 0, blocks},
        {"?C", "PC", "CAP", 7, true, 0, blocks},    {"?M", "PM", "MSG", 50, true, 0, blocks},
    };
    // The word table and the action list are moved into the device; the row state lives on only
    // inside the action closures.
    auto device = std::make_unique<RegisterDevice>(std::move(words), Factory(model, firmware),
                                                   std::move(actions));
    device->SetFirmware(firmware);
    return device;
}

void SetPendantAsleep(DeviceSimulator& simulator) {
    // A wake is a bare CR and, unanswered, a second one.
    ScriptedReply asleep(ScriptedReply::Kind::Silent);
    // Two silent replies, one for each bare CR of a wake.
    asleep.times = 2;
    simulator.Script("", asleep);
}

}  // namespace devsim
