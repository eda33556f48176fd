/*
 * Records single-slot message-table writes for one model. Handle checks each line against the
 * length that LineLength gives for the model and firmware, and stores accepted lines per table and
 * slot. For the KR6235 it also follows the "!FS"/"!FD" bracket and accepts "PUA"/"PWA" writes only
 * while the bracket is open. One mutex guards the slots and the bracket counters, which Slot and
 * the counter getters read.
 */
#include "devsim/MessageSlotWrites.h"

#include <algorithm>
#include <cstdlib>

#include "devsim/DeviceSimulator.h"

namespace devsim {
namespace {

const std::string kAck = "*\r";
const std::string kRefuse = "?99\r";

bool AllDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        // When no separator is left, at is npos and substr takes the rest; empty text gives one
        // empty part, and a trailing separator gives a final empty part.
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

}  // namespace

std::shared_ptr<MessageSlotWrites> MessageSlotWrites::Attach(DeviceSimulator& simulator,
                                                             const std::string& model,
                                                             const std::string& firmware,
                                                             bool answerBracket) {
    // The constructor is private, so make_shared cannot reach it; firmware text that is not a
    // number reads as 0.
    std::shared_ptr<MessageSlotWrites> writes(
        new MessageSlotWrites(model, std::atof(firmware.c_str()), answerBracket));
    simulator.AddHandler([writes](const std::string& line) { return writes->Handle(line); });
    return writes;
}

MessageSlotWrites::MessageSlotWrites(std::string model, double firmware, bool answerBracket)
    : model_(std::move(model)), firmware_(firmware), answerBracket_(answerBracket) {}

std::optional<size_t> MessageSlotWrites::LineLength(char table) const {
    // These are whole-line lengths, letter and final "W" included: a "C" line is 1 + 2 slot digits
    // + 30 + 1 = 34, and a "W" line is 1 + 3 + 46 + 1 = 51, or 82 on a KR6285 of firmware 1.175 or
    // later.
    const bool station = model_ == "KR6285" || model_ == "KR6255";
    const bool paging = station || model_ == "KR6155";
    switch (table) {
        case 'Z':
            if (station) return 68;
            if (model_ == "KR8285") return 84;
            // No length means the model has no such table, and Handle leaves the line unanswered.
            return std::nullopt;
        case 'C':
            return paging ? std::optional<size_t>(34) : std::nullopt;
        case 'K':
            return station ? std::optional<size_t>(34) : std::nullopt;
        case 'F':
            return paging ? std::optional<size_t>(69) : std::nullopt;
        case 'W':
            if (model_ == "KR6285" && firmware_ >= 1.175) return 82;
            return paging ? std::optional<size_t>(51) : std::nullopt;
        default:
            return std::nullopt;
    }
}

std::optional<std::string> MessageSlotWrites::Handle(const std::string& line) {
    std::lock_guard lock(mutex_);
    const bool events = model_ == "KR6235";
    if (events && (line == "!FS" || line == "!FD")) {
        if (line == "!FS") {
            inBracket_ = true;
            ++opened_;
        } else {
            inBracket_ = false;
            ++closed_;
        }
        // The bracket state changes even when another family gives the answer.
        if (!answerBracket_) return std::nullopt;
        return kAck;
    }
    if (events && (line.rfind("PUA", 0) == 0 || line.rfind("PWA", 0) == 0)) {
        const std::string table = line.substr(0, 3);
        const std::vector<std::string> fields = Split(line.substr(3), '-');
        const size_t count = table == "PUA" ? 7 : 10;
        // "PUA" needs 7 fields and "PWA" 10, and the first field, the slot, must be digits.
        if (!inBracket_ || fields.size() != count || !AllDigits(fields[0])) return kRefuse;
        // The stored line drops the three-letter word but keeps every field.
        slots_[{table, std::atoi(fields[0].c_str())}] = line.substr(3);
        return kAck;
    }
    if (line.empty() || line.back() != 'W') return std::nullopt;
    const char table = line[0];
    const std::optional<size_t> length = LineLength(table);
    if (!length) return std::nullopt;
    // For a table the model has, a wrong length gets "?99" rather than no answer.
    if (line.size() != *length) return kRefuse;
    const size_t digits = (table == 'Z' || table == 'W') ? 3 : 2;
    const std::string slot = line.substr(1, digits);
    // A slot of 0 is refused as well as non-digits.
    if (!AllDigits(slot) || std::atoi(slot.c_str()) == 0) return kRefuse;
    // Stored from the slot digits on, the final "W" included.
    slots_[{std::string(1, table), std::atoi(slot.c_str())}] = line.substr(1);
    return kAck;
}

std::optional<std::string> MessageSlotWrites::Slot(const std::string& table, int slot) const {
    std::lock_guard lock(mutex_);
    const auto it = slots_.find({table, slot});
    if (it == slots_.end()) return std::nullopt;
    return it->second;
}

int MessageSlotWrites::BracketsOpened() const {
    std::lock_guard lock(mutex_);
    return opened_;
}

int MessageSlotWrites::BracketsClosed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

}  // namespace devsim
