/*
 * Simulates the readable and writable message tables of several station models, with one Table
 * record for each table the model has. Cells are kept only for slots that were written or loaded,
 * and the table's blank stands in for the rest. Handle, under the mutex, answers size queries,
 * follows the KR6235 "!FS"/"!FD" bracket, then tries the event words "?UA", "?WA", "PUA" and
 * "PWA", and last the one-letter reads and writes. Rules set by SetSlotReply can make a slot
 * silent or refused before it is read or written. Writes are logged in order and by command, and
 * cells round-trip through "<table>:<nnn>:<cell>" memory lines.
 */
#include "devsim/MessageSlots.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "devsim/SimText.h"

namespace devsim {
namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    if (!text.empty() && text.back() == separator) parts.push_back("");
    return parts;
}

// Fields of a record write, by width: each all digits and of its width.
bool FieldsFit(const std::vector<std::string>& fields, std::initializer_list<size_t> widths) {
    // Each field must have exactly its width: "012" fits a width of 3 but "12" does not.
    if (fields.size() != widths.size()) return false;
    size_t i = 0;
    for (size_t w : widths) {
        if (fields[i].size() != w || !AllDigits(fields[i])) return false;
        ++i;
    }
    return true;
}

std::string Join(const std::vector<std::string>& parts, size_t from, char separator) {
    std::string out;
    for (size_t i = from; i < parts.size(); ++i) {
        if (i > from) out += separator;
        out += parts[i];
    }
    return out;
}

std::string Blanks(size_t n) { return std::string(n, ' '); }

int SizeOf(const ModelProfile& profile, const std::string& query, int fallback) {
    auto it = profile.queries.find(query);
    if (it == profile.queries.end()) return fallback;
    // A profile reply that is not a number gives 0, as does a missing one with fallback 0; a table
    // of size 0 refuses every slot.
    return std::atoi(it->second.c_str());
}

}  // namespace

std::vector<MessageSlots::Table> MessageSlots::TablesFor(const ModelProfile& p) {
    const std::string& m = p.model;
    const bool station = m == "KR6285" || m == "KR6255";
    // The epsilon lets firmware "1.18" count even if atof yields a value just below it.
    const bool extended = m == "KR6285" && std::atof(p.firmware.c_str()) >= 1.18 - 1e-9;
    std::vector<Table> tables;
    if (station)
        tables.push_back(
            {"Z", 3, 63, 63, SizeOf(p, "Z000?", 0), Blanks(53) + "000N000000", "Z000?"});
    if (m == "KR8285")
        tables.push_back(
            {"Z", 3, 79, 79, 96, "0000000" + Blanks(60) + "00000" + "000" + "1010", "Z000?"});
    if (station || m == "KR6155")
        tables.push_back({"C", 2, 30, 30, SizeOf(p, "C00?", 0), Blanks(30), "C00?"});
    if (station) tables.push_back({"K", 2, 30, 30, SizeOf(p, "K00?", 0), Blanks(30), "K00?"});
    if (station || m == "KR6155") {
        tables.push_back(
            {"F", 2, 65, 65, SizeOf(p, "F00?", 0), Blanks(30) + "000" + Blanks(30) + "N0", "F00?"});
        // A 16-character tail shared by both wireless layouts, giving 60 + 1 + 16 = 77 or 30 + 16
        // = 46.
        const std::string basic =
            "000"
            "0000000"
            "00"
            "0"
            "N"
            "1"
            "0";
        tables.push_back(
            extended
                ? Table{"W", 3, 77, 77, SizeOf(p, "W000?", 0), Blanks(60) + "N" + basic, "W000?"}
                : Table{"W", 3, 46, 46, SizeOf(p, "W000?", 0), Blanks(30) + basic, "W000?"});
    }
    if (m == "KR6235") {
        // The alarm table has a fixed size of 7 and no size query; its 17-character blank matches
        // what a "PUA" write stores.
        tables.push_back({"UA", 1, 17, 17, 7, "0-000-000-00-00-0", ""});
        // The blank is 29 characters: the nine fields after the slot, joined by "-".
        tables.push_back(
            {"WA", 3, 29, 29, SizeOf(p, "W000?", 0), "0-1-0000000-000-000-00-00-0-0", "W000?"});
    }
    return tables;
}

MessageSlots::MessageSlots(const ModelProfile& profile, bool answerBracket)
    : tables_(TablesFor(profile)), answerBracket_(answerBracket) {}

void MessageSlots::Attach(DeviceSimulator& sim, std::shared_ptr<MessageSlots> self) {
    // Works on a copy and sets it back; Handle then answers these size queries from each table's
    // current size.
    ModelProfile profile = sim.Profile();
    for (const Table& t : tables_)
        if (!t.sizeQuery.empty()) profile.queries.erase(t.sizeQuery);
    sim.SetProfile(profile);
    // The lambda holds self, so the family lives as long as its handler.
    sim.AddHandler([self](const std::string& line) { return self->Handle(line); });
}

// Callers hold the lock; Find takes none itself.
const MessageSlots::Table* MessageSlots::Find(const std::string& table) const {
    for (const Table& t : tables_)
        if (t.name == table) return &t;
    return nullptr;
}

MessageSlots::Table* MessageSlots::Find(const std::string& table) {
    for (Table& t : tables_)
        if (t.name == table) return &t;
    return nullptr;
}

bool MessageSlots::HasTable(const std::string& table) const {
    std::lock_guard lock(mutex_);
    return Find(table) != nullptr;
}

int MessageSlots::Size(const std::string& table) const {
    std::lock_guard lock(mutex_);
    const Table* t = Find(table);
    return t ? t->size : 0;
}

void MessageSlots::SetSize(const std::string& table, int size) {
    std::lock_guard lock(mutex_);
    // An unknown table is ignored; shrinking the size hides cells beyond it from Slot and Cells.
    if (Table* t = Find(table)) t->size = size;
}

std::optional<std::string> MessageSlots::Slot(const std::string& table, int slot) const {
    std::lock_guard lock(mutex_);
    const Table* t = Find(table);
    if (!t || slot < 1 || slot > t->size) return std::nullopt;
    auto it = cells_.find({table, slot});
    // A slot inside the table that was never written reads as the table's blank.
    return it != cells_.end() ? it->second : t->blank;
}

bool MessageSlots::SetSlot(const std::string& table, int slot, const std::string& cell) {
    std::lock_guard lock(mutex_);
    const Table* t = Find(table);
    // The cell must have the table's full width; its content is not checked.
    if (!t || slot < 1 || slot > t->size || cell.size() != t->readWidth) return false;
    cells_[{table, slot}] = cell;
    return true;
}

std::map<int, std::string> MessageSlots::Cells(const std::string& table) const {
    std::lock_guard lock(mutex_);
    std::map<int, std::string> cells;
    const Table* t = Find(table);
    if (!t) return cells;
    for (int slot = 1; slot <= t->size; ++slot) {
        auto it = cells_.find({table, slot});
        // Every slot from 1 to the current size appears, blank when unwritten.
        cells[slot] = it != cells_.end() ? it->second : t->blank;
    }
    return cells;
}

void MessageSlots::SetSlotReply(const std::string& table, int slot, ScriptedReply::Kind kind) {
    std::lock_guard lock(mutex_);
    rules_[{table, slot}] = kind;
}

void MessageSlots::ClearSlotReplies() {
    std::lock_guard lock(mutex_);
    rules_.clear();
}

std::vector<std::string> MessageSlots::Writes() const {
    std::lock_guard lock(mutex_);
    return writes_;
}

std::optional<std::string> MessageSlots::Written(const std::string& command, int slot) const {
    std::lock_guard lock(mutex_);
    const auto it = written_.find({command, slot});
    if (it == written_.end()) return std::nullopt;
    return it->second;
}

int MessageSlots::BracketsOpened() const {
    std::lock_guard lock(mutex_);
    return opened_;
}

int MessageSlots::BracketsClosed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

std::optional<std::string> MessageSlots::SlotRule(const std::string& table, int slot) const {
    auto it = rules_.find({table, slot});
    // No rule, or Answer, lets normal handling go on.
    if (it == rules_.end() || it->second == ScriptedReply::Kind::Answer) return std::nullopt;
    // Silent takes the line with an empty reply; any other kind refuses it.
    return it->second == ScriptedReply::Kind::Silent ? std::string() : kRefuse;
}

std::optional<std::string> MessageSlots::Handle(const std::string& line) {
    std::lock_guard lock(mutex_);
    if (line.empty()) return std::nullopt;
    for (const Table& t : tables_)
        if (!t.sizeQuery.empty() && line == t.sizeQuery)
            return ZeroPadded(t.size, t.sizeQuery.size() - 2) + kAck;
    // Only a model with the alarm table, the KR6235, follows the bracket.
    if ((line == "!FS" || line == "!FD") && Find("UA")) {
        inBracket_ = line == "!FS";
        // Increments whichever counter the new state selects.
        ++(inBracket_ ? opened_ : closed_);
        // The bracket state is followed even when another family answers.
        if (!answerBracket_) return std::nullopt;
        return kAck;
    }
    // Any engaged reply, even a silent empty one, ends handling here; nullopt passes the line on
    // to the letter tables.
    if (auto reply = HandleEvents(line)) return reply;
    return HandleLetter(line);
}

std::optional<std::string> MessageSlots::HandleLetter(const std::string& line) {
    // Safe to index because Handle already returned for an empty line; the first character names
    // the table.
    const Table* t = Find(std::string(1, line[0]));
    if (!t || t->name.size() != 1) return std::nullopt;
    const size_t digits = size_t(t->slotDigits);
    // Lines too short or without the slot digits get no answer from this family.
    if (line.size() < 1 + digits + 1 || !AllDigits(line.substr(1, digits))) return std::nullopt;
    const int slot = std::atoi(line.substr(1, digits).c_str());
    // For "C", a read is "C05?" and a write is "C05" + 30 characters + "W"; any other form with
    // valid digits is refused.
    const bool read = line.size() == 2 + digits && line.back() == '?';
    const bool write = line.size() == 2 + digits + t->writeWidth && line.back() == 'W';
    if (!read && !write) return kRefuse;
    if (slot < 1 || slot > t->size) return kRefuse;
    if (auto rule = SlotRule(t->name, slot)) return rule;
    if (read) {
        auto it = cells_.find({t->name, slot});
        return (it != cells_.end() ? it->second : t->blank) + kAck;
    }
    // The cell drops the slot digits and the "W"; written_ keeps both, and writes_ logs e.g.
    // "C:005".
    cells_[{t->name, slot}] = line.substr(1 + digits, t->writeWidth);
    written_[{t->name, slot}] = line.substr(1);
    writes_.push_back(t->name + ":" + ZeroPadded(slot, 3));
    return kAck;
}

std::optional<std::string> MessageSlots::HandleEvents(const std::string& line) {
    const bool alarmRead = line.rfind("?UA", 0) == 0;
    const bool wirelessRead = line.rfind("?WA", 0) == 0;
    const bool alarmWrite = line.rfind("PUA", 0) == 0;
    const bool wirelessWrite = line.rfind("PWA", 0) == 0;
    if (!alarmRead && !wirelessRead && !alarmWrite && !wirelessWrite) return std::nullopt;
    const std::string name = (alarmRead || alarmWrite) ? "UA" : "WA";
    const Table* t = Find(name);
    if (!t) return std::nullopt;
    if (alarmRead || wirelessRead) {
        const std::string digits = line.substr(3);
        // Alarm reads take any count of digits; wireless reads need exactly three.
        if (!AllDigits(digits) || (wirelessRead && digits.size() != 3)) return kRefuse;
        const int slot = std::atoi(digits.c_str());
        if (slot < 1 || slot > t->size) return kRefuse;
        if (auto rule = SlotRule(name, slot)) return rule;
        auto it = cells_.find({name, slot});
        const std::string cell = it != cells_.end() ? it->second : t->blank;
        const std::string prefix =
            alarmRead ? "UA" + ZeroPadded(slot, 2) + "=" : "WA" + ZeroPadded(slot, 3) + ":=";
        return prefix + cell + kAck;
    }
    // A write outside the bracket is refused before its fields are checked.
    if (!inBracket_) return kRefuse;
    const std::vector<std::string> fields = Split(line.substr(3), '-');
    // The alarm slot is one digit and the wireless slot three: "PUA3-1-012-034-05-10-4" fits and
    // stores "1-012-034-05-10-4" in slot 3.
    const bool fits = alarmWrite ? FieldsFit(fields, {1, 1, 3, 3, 2, 2, 1})
                                 : FieldsFit(fields, {3, 1, 1, 7, 3, 3, 2, 2, 1, 1});
    if (!fits) return kRefuse;
    const int slot = std::atoi(fields[0].c_str());
    if (slot < 1 || slot > t->size) return kRefuse;
    if (auto rule = SlotRule(name, slot)) return rule;
    // The cell is the fields after the slot, so it has the table's width.
    cells_[{name, slot}] = Join(fields, 1, '-');
    // Keyed by the command word and holding the line after it.
    written_[{line.substr(0, 3), slot}] = line.substr(3);
    writes_.push_back(name + ":" + ZeroPadded(slot, 3));
    return kAck;
}

bool MessageSlots::LoadMemoryLine(const std::string& raw) {
    std::string line = raw;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    // <table>:<3-digit slot>:<cell>
    const size_t first = line.find(':');
    // Expects, e.g., "WA:012:" + cell: the slot is exactly three digits between two colons.
    if (first == std::string::npos || first == 0 || line.size() < first + 5 ||
        line[first + 4] != ':' || !AllDigits(line.substr(first + 1, 3)))
        return false;
    const std::string table = line.substr(0, first);
    const int slot = std::atoi(line.substr(first + 1, 3).c_str());
    // SetSlot takes the lock and checks the table, the slot range and the width.
    return SetSlot(table, slot, line.substr(first + 5));
}

std::vector<std::string> MessageSlots::MemoryLines() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> lines;
    // Only written or loaded cells are dumped, ordered by table name and then slot.
    for (const auto& [key, cell] : cells_)
        lines.push_back(key.first + ":" + ZeroPadded(key.second, 3) + ":" + cell);
    return lines;
}

void MessageSlots::LoadSample() {
    std::lock_guard lock(mutex_);
    for (const Table& t : tables_) {
        if (t.size < 1) continue;
        std::string cell = t.blank;
        if (t.name == "C" || t.name == "K")
            cell = std::string("Sample message").append(16, ' ');
        else if (t.name == "UA")
            cell = "1-012-034-05-10-4";
        else if (t.name == "WA")
            cell = "1-3-1234567-012-000-05-00-1-0";
        // Only slot 1 of each table with a size is set, and it is not logged as a write.
        cells_[{t.name, 1}] = cell;
    }
}

std::shared_ptr<MessageSlots> InstallMessageSlots(DeviceSimulator& sim, const std::string& model,
                                                  bool answerBracket) {
    ModelProfile profile = sim.Profile();
    // Only the model is replaced; the firmware and size queries come from the simulator's profile.
    profile.model = model;
    // A model with no tables gets no family and no handler.
    if (MessageSlots::TablesFor(profile).empty()) return nullptr;
    auto family = std::make_shared<MessageSlots>(profile, answerBracket);
    family->Attach(sim, family);
    return family;
}

}  // namespace devsim
