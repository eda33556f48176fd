/*
 * Implements the register device. Each simulator line goes to Handle, which under the lock tries a
 * query word, then a set word, then an action prefix. It records the line, applies silence,
 * refusal and firmware gating, and then answers from a cell or stores into one. The action
 * factories build closures that change cells through Cell, SetCell and ResetToFactory while Handle
 * still holds the lock, so the mutex must be recursive.
 */
#include "devsim/RegisterDevice.h"

#include <cctype>
#include <cstdlib>
#include <fstream>

#include "devsim/DeviceSimulator.h"

namespace devsim {

// The line must be the prefix, a position digit from '1' to `count`, then a digit. With count 4,
// cell "12" and a line of prefix + "32", the cell becomes "1200" and then "1230".
RegisterAction DigitPatchAction(const std::string& prefix, const std::string& cell, int count) {
    return {prefix, 0, [prefix, cell, count](RegisterDevice& d, const std::string& line) {
                const size_t at = prefix.size();
                if (line.size() != at + 2 || line[at] < '1' || line[at] > '0' + count ||
                    !std::isdigit(static_cast<unsigned char>(line[at + 1])))
                    return std::string("?99\r");
                std::string digits = d.Cell(cell);
                digits.resize(static_cast<size_t>(count), '0');
                digits[static_cast<size_t>(line[at] - '1')] = line[at + 1];
                d.SetCell(cell, digits);
                return std::string("*\r");
            }};
}

// Only the exact word resets. Handle routes every line that merely starts with `word` here, so
// longer lines are refused.
RegisterAction FactoryResetAction(const std::string& word) {
    return {word, 0, [word](RegisterDevice& d, const std::string& line) {
                if (line != word) return std::string("?99\r");
                d.ResetToFactory();
                return std::string("*\r");
            }};
}

RegisterAction AcknowledgeAction(const std::string& word) {
    return {word, 0, [word](RegisterDevice&, const std::string& line) {
                return std::string(line == word ? "*\r" : "?99\r");
            }};
}

// Handle sends every line that starts with "TT" here. Only "TT01", "TT6", "TT0" and "TT51", "TT11"
// or "TT21" change a cell; anything else is refused.
RegisterAction TransmitterTestAction(const std::string& carrierCell, const std::string& txCell) {
    return {"TT", 0, [carrierCell, txCell](RegisterDevice& d, const std::string& line) {
                if (line == "TT01") {
                    d.SetCell(txCell, "");
                } else if (line == "TT6") {
                    d.SetCell(carrierCell, "1");
                } else if (line == "TT0") {
                    d.SetCell(carrierCell, "0");
                } else if (line.size() == 4 && line[3] == '1' &&
                           (line[2] == '5' || line[2] == '1' || line[2] == '2')) {
                    d.SetCell(txCell, std::string(1, line[2]));
                } else {
                    return std::string("?99\r");
                }
                return std::string("*\r");
            }};
}

RegisterAction AlignmentStepAction(double minFirmware) {
    return {"OC", minFirmware, [](RegisterDevice& d, const std::string& line) {
                if (line != "OC+" && line != "OC-") return std::string("?99\r");
                // An empty or one-character cell counts as 0. "+9" followed by "OC+" gives 10,
                // which is stored as "+A".
                const int value = ParseAlignmentCell(d.Cell("FO")) + (line == "OC+" ? 1 : -1);
                d.SetCell("FO", FormatAlignmentCell(value));
                return std::string("*\r");
            }};
}

// The line must be "PFO" plus a sign plus one character, and the cell keeps the last two ("+A"). A
// letter also needs the device firmware at or above `wideFirmware`.
RegisterAction AlignmentWriteAction(double wideFirmware) {
    return {"PFO", 0, [wideFirmware](RegisterDevice& d, const std::string& line) {
                if (line.size() != 5 || (line[3] != '+' && line[3] != '-'))
                    return std::string("?99\r");
                const char c = line[4];
                const bool digit = c >= '0' && c <= '9';
                const bool letter = c >= 'A' && c <= 'V';
                if (!digit && !(letter && d.Firmware() >= wideFirmware))
                    return std::string("?99\r");
                d.SetCell("FO", line.substr(3));
                return std::string("*\r");
            }};
}

// The length must be exact and `tail` must end the line. Each parameter character must lie from
// '0' to `maxDigit`. The whole line, prefix included, is kept in `cell`.
RegisterAction IndicatorTestAction(const std::string& prefix, size_t digits,
                                   const std::string& tail, char maxDigit,
                                   const std::string& cell) {
    return {prefix, 0,
            [prefix, digits, tail, maxDigit, cell](RegisterDevice& d, const std::string& line) {
                const size_t at = prefix.size();
                if (line.size() != at + digits + tail.size() ||
                    line.compare(at + digits, std::string::npos, tail) != 0)
                    return std::string("?99\r");
                for (size_t i = at; i < at + digits; ++i)
                    if (line[i] < '0' || line[i] > maxDigit) return std::string("?99\r");
                d.SetCell(cell, line);
                return std::string("*\r");
            }};
}

int ParseAlignmentCell(const std::string& cell) {
    if (cell.size() < 2) return 0;
    // Lowercase letters are accepted. A letter maps to 10 onward, so "-B" parses to -11.
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(cell[1])));
    const int magnitude = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : c - 55;
    return cell[0] == '-' ? -magnitude : magnitude;
}

std::string FormatAlignmentCell(int value) {
    // Zero formats as "+0". Magnitude 10 becomes 'A' and 31 becomes 'V'.
    const int magnitude = std::abs(value);
    const char c = static_cast<char>(magnitude < 10 ? '0' + magnitude : 55 + magnitude);
    return std::string(1, value < 0 ? '-' : '+') + c;
}

// cells_ is copied from factory_, which it may use because factory_ is declared before it.
RegisterDevice::RegisterDevice(std::vector<RegisterWord> words,
                               std::map<std::string, std::string> factory,
                               std::vector<RegisterAction> actions)
    : words_(std::move(words)),
      factory_(std::move(factory)),
      cells_(factory_),
      actions_(std::move(actions)) {}

// The handler holds a raw `this`, so the device must stay alive as long as the simulator can call
// it.
void RegisterDevice::Install(DeviceSimulator& simulator) {
    simulator.AddHandler([this](const std::string& line) { return Handle(line); });
}

void RegisterDevice::SetFirmware(double version) {
    std::lock_guard lock(mutex_);
    firmware_ = version;
}

double RegisterDevice::Firmware() const {
    std::lock_guard lock(mutex_);
    return firmware_;
}

std::string RegisterDevice::Cell(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = cells_.find(key);
    return it == cells_.end() ? std::string() : it->second;
}

void RegisterDevice::SetCell(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    cells_[key] = value;
}

std::map<std::string, std::string> RegisterDevice::Memory() const {
    std::lock_guard lock(mutex_);
    return cells_;
}

void RegisterDevice::ResetToFactory() {
    std::lock_guard lock(mutex_);
    cells_ = factory_;
}

void RegisterDevice::Refuse(const std::string& word, bool refuse) {
    std::lock_guard lock(mutex_);
    if (refuse)
        refused_.insert(word);
    else
        refused_.erase(word);
}

void RegisterDevice::Silence(const std::string& word, bool silent) {
    std::lock_guard lock(mutex_);
    if (silent)
        silent_.insert(word);
    else
        silent_.erase(word);
}

void RegisterDevice::LeadingCharacter(const std::string& word, char c) {
    std::lock_guard lock(mutex_);
    leading_[word] = c;
}

void RegisterDevice::SilenceFromLine(int k) {
    std::lock_guard lock(mutex_);
    silentFrom_ = k;
}

std::vector<std::string> RegisterDevice::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> RegisterDevice::Refusals() const {
    std::lock_guard lock(mutex_);
    return refusals_;
}

// Lines are merged onto the current cells, and lines without '=' are skipped. The value runs from
// the first '=' to the end, so it may itself contain '='.
bool RegisterDevice::LoadMemory(const std::string& path) {
    std::ifstream in(path);
    if (!in) return false;
    std::lock_guard lock(mutex_);
    std::string line;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        cells_[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return true;
}

bool RegisterDevice::DumpMemory(const std::string& path) const {
    std::ofstream out(path);
    if (!out) return false;
    // The snapshot from Memory() lets the file be written without holding the lock. Keys come out
    // in sorted order.
    for (const auto& [key, value] : Memory()) out << key << '=' << value << '\n';
    return static_cast<bool>(out);
}

// The caller must hold the lock. With min 2.0 and max 3.0, firmware 1.9 and 3.0 are gated while
// 2.5 is not.
bool RegisterDevice::Gated(const RegisterWord& w) const {
    return firmware_ < w.minFirmware || (w.maxFirmware > 0 && firmware_ >= w.maxFirmware);
}

namespace {

// The `digits` characters after `word` at the start of `line`, when they are
// all digits; "" otherwise (and for a word without a parameter).
bool HasParameter(const std::string& line, const std::string& word, int digits) {
    if (digits <= 0 || line.size() < word.size() + static_cast<size_t>(digits)) return false;
    for (size_t i = word.size(); i < word.size() + static_cast<size_t>(digits); ++i)
        if (!std::isdigit(static_cast<unsigned char>(line[i]))) return false;
    return true;
}

}  // namespace

// A word without a parameter must equal the line, and a parameter word must match its exact
// length. Cell gets the parameter appended, so "?C3" reads cell "C3". The first ungated match is
// returned; failing that, a gated match is returned so that Handle refuses it.
const RegisterWord* RegisterDevice::FindRead(const std::string& line, std::string& cell) const {
    // An exact word first, then a word with its parameter; among words of
    // the same form the first whose firmware range holds.
    const RegisterWord* gated = nullptr;
    for (const RegisterWord& w : words_) {
        if (w.read.empty()) continue;
        const size_t digits = static_cast<size_t>(w.parameterDigits);
        const bool exact = digits == 0 && line == w.read;
        const bool withParameter = digits > 0 && line.size() == w.read.size() + digits &&
                                   line.compare(0, w.read.size(), w.read) == 0 &&
                                   HasParameter(line, w.read, w.parameterDigits);
        if (!exact && !withParameter) continue;
        cell = exact ? w.cell : w.cell + line.substr(w.read.size());
        if (!Gated(w)) return &w;
        gated = &w;
    }
    return gated;
}

// A set word matches as a prefix, and everything after the word and its digits is the value. With
// words "PA" and "PAB" (two digits), the line "PAB0712" picks "PAB", which gives cell "B07" plus
// its own cell and value "12".
const RegisterWord* RegisterDevice::FindWrite(const std::string& line, std::string& cell,
                                              std::string& value) const {
    const RegisterWord* best = nullptr;
    size_t bestLength = 0;
    for (const RegisterWord& w : words_) {
        if (w.write.empty() || line.compare(0, w.write.size(), w.write) != 0) continue;
        const size_t digits = static_cast<size_t>(w.parameterDigits);
        const size_t length = w.write.size() + digits;
        if (line.size() < length) continue;
        if (digits > 0 && !HasParameter(line, w.write, w.parameterDigits)) continue;
        // The longest form wins; among equal forms the first whose range holds.
        if (length > bestLength || (length == bestLength && best && Gated(*best) && !Gated(w))) {
            best = &w;
            bestLength = length;
            cell = w.cell + line.substr(w.write.size(), digits);
            value = line.substr(length);
        }
    }
    return best;
}

std::string RegisterDevice::ReplyFor(const std::string& word, const std::string& value) const {
    auto it = leading_.find(word);
    return (it == leading_.end() ? std::string() : std::string(1, it->second)) + value + "*\r";
}

std::optional<std::string> RegisterDevice::Handle(const std::string& line) {
    std::lock_guard lock(mutex_);
    std::string cell;
    std::string value;
    std::string word;
    const RegisterWord* read = FindRead(line, cell);
    // Set forms are tried only when no query form matches.
    const RegisterWord* write = read ? nullptr : FindWrite(line, cell, value);
    const RegisterAction* action = nullptr;
    // Actions are tried only for lines no word claims, and the first matching prefix wins.
    if (!read && !write)
        for (const RegisterAction& a : actions_)
            if (line.compare(0, a.prefix.size(), a.prefix) == 0) {
                action = &a;
                break;
            }
    if (!read && !write && !action) return std::nullopt;
    // Fault modes are keyed by the bare word, so "?C" covers every parameter.
    word = read ? read->read : write ? write->write : action->prefix;
    // The line is recorded before silence applies, so silent lines still appear in Lines().
    lines_.push_back(line);
    // An empty string means the line was handled but gets no reply, while nullopt leaves it to
    // other handlers. With k=3, the third and later lines get no reply.
    if (silent_.count(word) || (silentFrom_ > 0 && static_cast<int>(lines_.size()) >= silentFrom_))
        return std::string();
    std::string reply;
    // Refusal wins over actions and firmware gating.
    if (refused_.count(word)) {
        reply = "?99\r";
    } else if (action) {
        reply = firmware_ < action->minFirmware ? "?99\r" : action->run(*this, line);
        // The leading character is not added to empty replies or refusals.
        if (auto it = leading_.find(word);
            it != leading_.end() && !reply.empty() && reply != "?99\r")
            reply.insert(reply.begin(), it->second);
    } else if (Gated(read ? *read : *write)) {
        reply = "?99\r";
    }
    // Refusals are recorded whether they came from Refuse, gating or an action.
    if (reply == "?99\r") refusals_.push_back(line);
    // Action replies are returned as they are, even when empty.
    if (!reply.empty() || action) return reply;
    const RegisterWord& w = read ? *read : *write;
    if (read) {
        // A query for a missing cell answers empty and also creates that cell, which then appears
        // in Memory().
        std::string answer = cells_[cell];
        if (w.text && w.width > 0) answer.resize(static_cast<size_t>(w.width), ' ');
        return ReplyFor(word, answer);
    }
    // A non-text value is cut to the width, and a text value is stored as sent.
    if (w.width > 0 && !w.text) value = value.substr(0, static_cast<size_t>(w.width));
    cells_[cell] = value;
    return std::string("*\r");
}

}  // namespace devsim
