/*
 * Keeps a base station's device and event tables in two ID-ordered maps and answers the table
 * commands through a handler added to the simulator. Handle runs each line under one mutex. It
 * first records event writes and bracket lines, then lets the fault rules claim the line, and only
 * after that parses it as a table command. The same maps are loaded from and dumped to memory-file
 * lines, filled with a sample, and read or changed directly by the setters.
 */
#include "devsim/StationTables.h"

#include "devsim/SimText.h"

namespace devsim {

namespace {

// The three-digit ID a text starts with; -1 when it does not.
int LeadingId(const std::string& text) {
    // Needs three digits at the start; "12A..." or a two-character text gives -1.
    if (text.size() < 3 || !AllDigits(text.substr(0, 3))) return -1;
    return std::stoi(text.substr(0, 3));
}

// Left-pads to three digits; an ID with more than three digits is written in full.
std::string Id3(int id) {
    std::string s = std::to_string(id);
    return std::string(3 - std::min<size_t>(3, s.size()), '0') + s;
}

// Pads with blanks, or cuts a longer text, to exactly width characters.
std::string Padded(std::string text, size_t width) {
    text.resize(width, ' ');
    return text;
}

// A device text of the device-list layout.
std::string DeviceText(int id, int code, const std::string& name, char type, char groups1) {
    // Total length: 3 ID + 7 code + 16 name + 16 blanks + type + "P10" + groups byte + 7 blanks =
    // 54, which is kDeviceTextLength, so these texts pass the "A...M" and memory-file checks.
    std::string code7 = std::to_string(code);
    code7 = std::string(7 - code7.size(), '0') + code7;
    return Id3(id) + code7 + Padded(name, 16) + Padded("", 16) + type + "P10" + groups1 + "   " +
           "    ";
}

// An event text: ID, mode, type, code, settings and description (24 each),
// message length and message.
std::string EventText(int id, char mode, char type, int code, const std::string& settings,
                      const std::string& name, const std::string& message) {
    std::string code7 = std::to_string(code);
    code7 = std::string(7 - code7.size(), '0') + code7;
    // The message length is written as three digits; for example, "Welcome back" gives "012".
    std::string length = std::to_string(message.size());
    length = std::string(3 - length.size(), '0') + length;
    return Id3(id) + "-" + mode + "-" + type + "-" + code7 + "-" + Padded(settings, 24) + "-" +
           Padded(name, 24) + "-" + length + "-" + message;
}

}  // namespace

// The handler captures self, keeping the tables alive for as long as the simulator keeps the
// handler.
void StationTables::Attach(DeviceSimulator& sim, std::shared_ptr<StationTables> self) {
    sim.AddHandler([self](const std::string& line) { return self->Handle(line); });
}

void StationTables::SetDevice(int id, const std::string& text) {
    std::lock_guard lock(mutex_);
    // Stored as given, without the length and ID checks of the "A...M" command.
    devices_[id] = text;
}

void StationTables::RemoveDevice(int id) {
    std::lock_guard lock(mutex_);
    devices_.erase(id);
}

std::optional<std::string> StationTables::Device(int id) const {
    std::lock_guard lock(mutex_);
    auto it = devices_.find(id);
    if (it == devices_.end()) return std::nullopt;
    return it->second;
}

std::map<int, std::string> StationTables::Devices() const {
    std::lock_guard lock(mutex_);
    return devices_;
}

void StationTables::SetEvent(int id, const std::string& text) {
    std::lock_guard lock(mutex_);
    events_[id] = text;
}

std::optional<std::string> StationTables::Event(int id) const {
    std::lock_guard lock(mutex_);
    auto it = events_.find(id);
    if (it == events_.end()) return std::nullopt;
    return it->second;
}

std::map<int, std::string> StationTables::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

// Fault rules and their counters are kept; only the tables, the event log, the bracket and the
// cursor are reset.
void StationTables::Clear() {
    std::lock_guard lock(mutex_);
    devices_.clear();
    events_.clear();
    eventLog_.clear();
    bracketOpen_ = false;
    eventCursor_ = 0;
}

void StationTables::AddFaultRule(const FaultRule& rule) {
    std::lock_guard lock(mutex_);
    rules_.push_back({rule, 0});
}

void StationTables::ClearFaultRules() {
    std::lock_guard lock(mutex_);
    rules_.clear();
}

std::vector<std::string> StationTables::EventLog() const {
    std::lock_guard lock(mutex_);
    return eventLog_;
}

bool StationTables::BracketOpen() const {
    std::lock_guard lock(mutex_);
    return bracketOpen_;
}

std::optional<std::string> StationTables::Handle(const std::string& line) {
    std::lock_guard lock(mutex_);
    // Every event write and bracket line is recorded, also one a fault refuses.
    if (line == "!FS" || line == "!FD" || line.rfind("PEV", 0) == 0) eventLog_.push_back(line);
    if (auto fault = ApplyFaults(line)) return fault;
    return HandleTables(line);
}

// Every rule whose prefix matches counts the line, even after an earlier rule has decided the
// reply, so each counter sees every matching line. The first rule that hits decides the reply. A
// rule with from 2 and count 3 hits the 2nd, 3rd and 4th matching lines. Silent gives an empty
// reply, which still keeps HandleTables from seeing the line.
std::optional<std::string> StationTables::ApplyFaults(const std::string& line) {
    std::optional<std::string> reply;
    for (RuleState& r : rules_) {
        if (line.rfind(r.rule.prefix, 0) != 0) continue;
        const int n = ++r.seen;
        const bool hit = n >= r.rule.from && (r.rule.count < 0 || n < r.rule.from + r.rule.count);
        if (hit && !reply)
            reply = r.rule.kind == ScriptedReply::Kind::Silent ? std::string() : kRefuse;
    }
    return reply;
}

std::optional<std::string> StationTables::HandleTables(const std::string& line) {
    // Device query "?NNNN".
    if (line.size() == 5 && line[0] == '?' && line[4] == 'N' && AllDigits(line.substr(1, 3))) {
        // lower_bound gives the lowest stored ID at or above NNN, so "?000N" returns the first
        // device, and asking again one above each answered ID walks the table.
        auto it = devices_.lower_bound(std::stoi(line.substr(1, 3)));
        if (it == devices_.end()) return kRefuse;
        return "A" + it->second + "M*\r";
    }
    // Device write "A" + text + "M".
    if (line.size() >= 2 && line[0] == 'A' && line.back() == 'M') {
        // Strips the leading 'A' and the trailing 'M'. The ID comes from the text itself, so a
        // text carrying a new ID adds a device instead of moving one.
        const std::string text = line.substr(1, line.size() - 2);
        const int id = LeadingId(text);
        if (text.size() != kDeviceTextLength || id < 0) return kRefuse;
        devices_[id] = text;
        return kAck;
    }
    // Device delete "D" + NNN + "M".
    if (line.size() == 5 && line[0] == 'D' && line[4] == 'M' && AllDigits(line.substr(1, 3))) {
        // Deleting an absent ID still answers "*".
        devices_.erase(std::stoi(line.substr(1, 3)));
        return kAck;
    }
    // Event queries.
    if (line == "?EV001" || line == "?EV000") {
        // Cursor 0 makes upper_bound start at the lowest ID above 0. Each answer moves the cursor
        // to that ID, so "?EV000" gives the next higher one and "?99" once past the last.
        if (line == "?EV001") eventCursor_ = 0;
        auto it = events_.upper_bound(eventCursor_);
        if (it == events_.end()) return kRefuse;
        eventCursor_ = it->first;
        return "!EV" + it->second + "*\r";
    }
    if (line == "!FS" || line == "!FD") {
        // Only the flag changes; writes between "!FS" and "!FD" take effect at once.
        bracketOpen_ = line == "!FS";
        return kAck;
    }
    if (line.rfind("PEV", 0) == 0) {
        const std::string text = line.substr(3);
        const int id = LeadingId(text);
        // Needs "NNN-" plus a mode character at text[4]. Mode '0' deletes the ID; for example,
        // "PEV012-0-..." removes event 12.
        if (id < 0 || text.size() < 5 || text[3] != '-') return kRefuse;
        if (text[4] == '0')
            events_.erase(id);
        else
            events_[id] = text;
        return kAck;
    }
    return std::nullopt;
}

bool StationTables::LoadMemoryLine(const std::string& raw) {
    std::string line = raw;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    const int id = LeadingId(line);
    if (id < 0 || line.size() < 4) return false;
    std::lock_guard lock(mutex_);
    // Event texts have '-' at index 3, while a device text has a code digit there, so the two
    // kinds are told apart by that character.
    if (line[3] == '-') {
        events_[id] = line;
        return true;
    }
    // A device line must be exactly 54 characters; any other length is not this family's.
    if (line.size() == kDeviceTextLength) {
        devices_[id] = line;
        return true;
    }
    return false;
}

std::vector<std::string> StationTables::MemoryLines() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> lines;
    // Devices come first, then events, each in ascending ID order; LoadMemoryLine reads these
    // lines back into the same maps.
    for (const auto& [id, text] : devices_) lines.push_back(text);
    for (const auto& [id, text] : events_) lines.push_back(text);
    return lines;
}

void StationTables::LoadSample() {
    std::lock_guard lock(mutex_);
    // Overwrites only these IDs; other entries already loaded stay.
    devices_[1] = DeviceText(1, 1001, "Front Desk", '0', '!');
    devices_[2] = DeviceText(2, 1002, "Nurse Station", '1', '!');
    devices_[5] = DeviceText(5, 1005, "Maintenance", '2', ' ');
    devices_[7] = DeviceText(7, 1007, "Kitchen Radio", '3', '"');
    devices_[901] = DeviceText(901, 901, "All Staff", '0', ' ');
    events_[1] = EventText(1, '1', '1', 1, "010", "Morning Announcement", "");
    events_[2] = EventText(2, '1', '2', 2, "0110", "Lunch Bell", "");
    events_[3] = EventText(3, '1', '3', 1234, "11511", "Lockdown Beacon", "");
    events_[4] = EventText(4, '1', '4', 4, "0001", "Hall Board", "Welcome back");
    events_[12] = EventText(12, '1', 'C', 12, "", "Evacuation Group", "");
}

// The same list as SimClock's system models, without "LQT6655".
bool IsStationModel(const std::string& model) {
    for (const char* m : {"KR6235", "KR6285", "KR6255", "KR6155", "KR8285"})
        if (model == m) return true;
    return false;
}

std::shared_ptr<StationTables> InstallStationTables(DeviceSimulator& sim,
                                                    const std::string& model) {
    // Returns null for other models, so callers must check the result before using it.
    if (!IsStationModel(model)) return nullptr;
    auto tables = std::make_shared<StationTables>();
    tables->Attach(sim, tables);
    return tables;
}

}  // namespace devsim
