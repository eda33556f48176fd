/*
 * Simulates a device's weekly schedule memory: four slots of 336 fixed-width entries, one of them
 * active. It answers the schedule lines and passes every other line to an owned SimClock. Handle
 * takes each line under the schedule mutex and reads or writes the active slot through IndexOf,
 * which turns a day code and event number into an entry index; it can also log to stderr. Memory
 * is saved to and loaded from a text file of "active" and "entry" lines, and InstallForRun ties
 * that file to the object so the destructor writes it back.
 */
#include "devsim/WeeklySchedule.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "devsim/SimText.h"

namespace devsim {
namespace {

bool IsOneOf(const std::string& model, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return model == n; });
}

std::string TwoDigits(int n) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", n % 100);
    return buffer;
}

// Day code of a day index (0 = Monday): Monday "2" .. Saturday "7", Sunday "1".
char DayCode(int day) { return day == 6 ? '1' : char('2' + day); }

// Entry index of a day code and event number; -1 when either is invalid.
int IndexOf(const std::string& dayAndEvent) {
    // Anything other than exactly three digits, a day code outside 1-7 or an event outside 1-48
    // gives -1.
    if (dayAndEvent.size() != 3 || !AllDigits(dayAndEvent, 0, 3)) return -1;
    const int code = dayAndEvent[0] - '0';
    const int event = NumberAt(dayAndEvent, 1, 2);
    if (code < 1 || code > 7 || event < 1 || event > 48) return -1;
    // Index = day * 48 + event - 1, with Monday as day 0. For example, "205" is Monday event 5,
    // index 4, and "101" is Sunday event 1, index 288.
    const int day = code == 1 ? 6 : code - 2;
    return day * 48 + event - 1;
}

}  // namespace

char WeeklySchedule::GroupOf(const std::string& model) {
    if (IsOneOf(model, {"KR6155", "KR6255", "KR6285", "KR6235"})) return 'B';
    if (model == "DMX/JG-RUF-537") return 'D';
    if (IsOneOf(model, {"LQT3355", "LQT3385", "LQT30xx", "LQT805x"})) return 'P';
    return 'O';
}

// Matches DefaultEntry: 'P' has neither the zone block nor "01" (3+4+4+2 = 13), 'B' and 'D' add
// "01" (15), and 'O' adds a three-digit block without "01" (16).
int WeeklySchedule::EntryWidth(char group) { return group == 'P' ? 13 : group == 'O' ? 16 : 15; }

std::string WeeklySchedule::DefaultEntry(char group, int index) {
    // Day, event, 00:00, (zone), type 1, length 0, level 1, inactive, (zone), 0, 0.
    std::string entry;
    // Index 289 gives day 6 (code '1') and event "02", so the entry starts "102".
    entry += DayCode(index / 48);
    entry += TwoDigits(index % 48 + 1);
    entry += "0000";
    if (group == 'O') entry += "001";
    entry += "101N";
    if (group == 'B' || group == 'D') entry += "01";
    entry += "00";
    return entry;
}

WeeklySchedule::WeeklySchedule(const std::string& model)
    : model_(model), group_(GroupOf(model)), clock_(model) {
    // Every slot starts filled with default entries, so a fresh schedule answers every valid
    // request.
    for (int s = 0; s < kSlots; ++s) {
        slots_[s].resize(kEntries);
        for (int i = 0; i < kEntries; ++i) slots_[s][i] = DefaultEntry(group_, i);
    }
}

WeeklySchedule::~WeeklySchedule() {
    // Only InstallForRun sets memoryFile_; a failed save is not reported here.
    if (!memoryFile_.empty()) SaveMemory(memoryFile_);
}

std::shared_ptr<WeeklySchedule> WeeklySchedule::Install(DeviceSimulator& sim) {
    auto family = std::make_shared<WeeklySchedule>(sim.Profile().model);
    sim.AddHandler([family](const std::string& line) { return family->Handle(line); });
    return family;
}

std::shared_ptr<WeeklySchedule> WeeklySchedule::InstallForRun(DeviceSimulator& sim,
                                                              const std::string& model,
                                                              const std::string& folder) {
    const char group = GroupOf(model);
    // Group 'O' models get no schedule. The file name uses the group letter, for example
    // "weekly-schedule-B.txt", so models of one group share a file.
    if (group == 'O') return nullptr;
    const std::string memoryFile = folder + "/weekly-schedule-" + group + ".txt";
    auto family = Install(sim);
    std::error_code ec;
    // A missing file leaves the defaults in place; the error_code overload keeps exists from
    // throwing.
    if (std::filesystem::exists(memoryFile, ec)) family->LoadMemory(memoryFile);
    family->memoryFile_ = memoryFile;
    family->log_ = true;
    return family;
}

int WeeklySchedule::ActiveSlot() const {
    std::lock_guard lock(mutex_);
    return active_;
}

void WeeklySchedule::SetActiveSlot(int slot) {
    std::lock_guard lock(mutex_);
    active_ = slot;
}

std::string WeeklySchedule::Entry(int slot, int index) const {
    std::lock_guard lock(mutex_);
    // Slots are numbered 1-4 here; at() throws std::out_of_range for a slot or index outside the
    // memory.
    return slots_.at(slot - 1).at(index);
}

void WeeklySchedule::SetEntry(int slot, int index, const std::string& entry) {
    std::lock_guard lock(mutex_);
    slots_.at(slot - 1).at(index) = entry;
}

std::vector<std::string> WeeklySchedule::Slot(int slot) const {
    std::lock_guard lock(mutex_);
    return slots_.at(slot - 1);
}

void WeeklySchedule::SetPlainFormat(bool plain) {
    std::lock_guard lock(mutex_);
    plain_ = plain;
}

void WeeklySchedule::SetClock(const std::tm& moment, bool running) {
    clock_.SetClock(moment, running);
}

std::tm WeeklySchedule::Clock() const { return clock_.Clock(); }

void WeeklySchedule::SetWrongCheckDigit(bool wrong) { clock_.SetWrongCheckDigit(wrong); }

void WeeklySchedule::SetFourDigitTime(bool fourDigits) { clock_.SetFourDigitTime(fourDigits); }

int WeeklySchedule::FlashWrites() const {
    std::lock_guard lock(mutex_);
    return flashWrites_;
}

bool WeeklySchedule::LoadMemory(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::lock_guard lock(mutex_);
    std::string line;
    // Unknown lines are skipped; the function returns false only when the file cannot be opened.
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "active") {
            words >> active_;
        } else if (word == "entry") {
            int slot = 0, index = 0;
            words >> slot >> index;
            std::string entry;
            // Skipping exactly one character keeps any leading blanks of the entry text itself.
            words.get();  // the one blank before the entry
            std::getline(words, entry);
            // Lines with an out-of-range slot or index are dropped rather than throwing.
            if (slot >= 1 && slot <= kSlots && index >= 0 && index < kEntries)
                slots_[slot - 1][index] = entry;
        }
    }
    return true;
}

bool WeeklySchedule::SaveMemory(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    std::lock_guard lock(mutex_);
    // Writes the format LoadMemory reads, with 1-based slot numbers and 0-based indices.
    out << "active " << active_ << "\n";
    for (int s = 0; s < kSlots; ++s)
        for (int i = 0; i < kEntries; ++i)
            out << "entry " << s + 1 << ' ' << i << ' ' << slots_[s][i] << "\n";
    return bool(out);
}

std::optional<std::string> WeeklySchedule::Handle(const std::string& line) {
    std::lock_guard lock(mutex_);
    std::optional<std::string> reply;
    if (line == "?A") {
        reply = std::string(1, char('0' + active_)) + "*\r";
    } else if (line.rfind("PA", 0) == 0 && line.size() == 3) {
        // Any other third character is refused with "?99", and the active slot stays as it was.
        const bool valid = line[2] >= '1' && line[2] <= '4';
        if (valid) active_ = line[2] - '0';
        reply = valid ? "*\r" : "?99\r";
    } else if (line.rfind("?E", 0) == 0 && line.size() == 5) {
        reply = EventReply(line.substr(2));
    } else if (line.rfind("PE", 0) == 0 && int(line.size()) == 2 + EntryWidth(group_)) {
        reply = StoreEntry(line.substr(2));
    } else if (line == "!FD") {
        ++flashWrites_;
        reply = "*\r";
    } else {
        // Called with the schedule mutex held; the clock then takes its own mutex, so here the
        // lock order is schedule first, then clock.
        reply = clock_.Handle(line);
    }
    if (log_) {
        // The reply is logged without its final character, the CR.
        std::fprintf(stderr, "weekly <- %s%s%s\n", line.c_str(), reply ? "  -> " : "",
                     reply ? reply->substr(0, reply->size() - 1).c_str() : "");
    }
    return reply;
}

std::string WeeklySchedule::EventReply(const std::string& request) const {
    const int index = IndexOf(request);
    if (index < 0) return "?99\r";
    // Drops the stored day and event, which the reply echoes from the request instead. A default
    // 'B' entry "1010000101N0100" for "?E101" gives "E1010000101N0100*", and in plain format
    // "E1010000101N01*".
    std::string payload = slots_[active_ - 1][index].substr(3);
    if (plain_ && payload.size() >= 2) payload.resize(payload.size() - 2);
    return "E" + request + payload + "*\r";
}

std::string WeeklySchedule::StoreEntry(const std::string& entry) {
    const int index = IndexOf(entry.substr(0, 3));
    if (index < 0) return "?99\r";
    // The index comes from the entry's own first three characters, and the whole entry, those
    // characters included, is stored.
    slots_[active_ - 1][index] = entry;
    return "*\r";
}

}  // namespace devsim
