/*
 * Simulates the three gateway tables on a device simulator and keeps them in memory-file form.
 * Handle takes the mutex for the whole line. It sends queries to Query, counts the "!FS"/"!FD"
 * brackets, and sends write frames to Store, which logs every frame and applies the frame-count
 * misbehaviour before StoreLocked parses and stores it. Query, Store, StoreLocked and ReplyOf take
 * no lock, so they must only run under Handle's lock. MemoryLines and LoadMemoryLine turn the same
 * arrays into and back from "sn"/"sg"/"wa" lines, and GatewayFamily joins those lines with the
 * radio settings' lines.
 */
#include "devsim/GatewayTables.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "devsim/devices/Gateway.h"
#include "devsim/devices/RegisterDevices.h"

namespace devsim {

namespace {

// True only for a non-empty string of ASCII digits, so an empty field fails.
bool GwDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Zero-pads to the width: GwNumber(7, 3) gives "007", and a value with more digits than the width
// is printed in full.
std::string GwNumber(int value, int width) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
    return buffer;
}

// The slot number of a fixed-width number field; 0 when it is not one.
int GwSlot(const std::string& text, size_t width, int count) {
    // With width 3 and count 200, "005" gives 5, while "05", "000", "201" and "5a0" all give 0,
    // the one "not a slot" answer callers test.
    if (text.size() != width || !GwDigits(text)) return 0;
    const int n = std::stoi(text);
    return n >= 1 && n <= count ? n : 0;
}

// Splits at no more than maxParts - 1 separators, so the last part keeps any later separators:
// GwSplit("a-b-c", '-', 2) gives "a" and "b-c". Text with no separator, empty text included, gives
// one part.
std::vector<std::string> GwSplit(const std::string& text, char separator, size_t maxParts) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (parts.size() + 1 < maxParts) {
        const size_t at = text.find(separator, from);
        if (at == std::string::npos) break;
        parts.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    parts.push_back(text.substr(from));
    return parts;
}

std::string Padded(std::string text, size_t width) {
    // Pads with spaces or cuts to exactly width characters: "5551001" becomes "5551001   ".
    text.resize(width, ' ');
    return text;
}

// The ten fields of an activation: the numeric ones digits, the message the
// rest (a "-" in it kept).
bool ValidActivation(const std::string& fields) {
    // Limiting the split to ten parts leaves every "-" after the ninth inside the message.
    const std::vector<std::string> f = GwSplit(fields, '-', 10);
    if (f.size() != 10) return false;
    // Only the nine numeric fields are checked, and only for digits, not for their widths; the
    // message may be empty, as in DefaultActivation.
    for (size_t i = 0; i < 9; ++i)
        if (!GwDigits(f[i])) return false;
    return true;
}

}  // namespace

GatewayTables::GatewayTables() { Clear(); }

std::string GatewayTables::DefaultActivation() { return "0-1-0000000-000-000-01-00-0-0-"; }

void GatewayTables::Clear() {
    std::lock_guard lock(mutex_);
    // Contacts start as ten blanks, the width that SetContact and "PSN" keep.
    contacts_.fill(std::string(10, ' '));
    for (auto& g : groups_) g.fill(0);
    activations_.fill(DefaultActivation());
}

std::shared_ptr<GatewayTables> GatewayTables::Install(DeviceSimulator& sim) {
    auto family = std::make_shared<GatewayTables>();
    // The lambda holds a shared_ptr, so the tables live as long as the simulator keeps the
    // handler.
    sim.AddHandler([family](const std::string& line) { return family->Handle(line); });
    return family;
}

std::string GatewayTables::Contact(int n) const {
    std::lock_guard lock(mutex_);
    // at() throws std::out_of_range for a slot outside 1-200; an n of 0 wraps to a huge index and
    // throws as well.
    return contacts_.at(size_t(n - 1));
}

void GatewayTables::SetContact(int n, const std::string& contact) {
    std::lock_guard lock(mutex_);
    // A contact of any length is padded or cut to ten characters, whereas a "PSN" frame must carry
    // exactly ten.
    contacts_.at(size_t(n - 1)) = Padded(contact, 10);
}

std::vector<int> GatewayTables::Members(int group) const {
    std::lock_guard lock(mutex_);
    const auto& g = groups_.at(size_t(group - 1));
    return std::vector<int>(g.begin(), g.end());
}

void GatewayTables::SetMembers(int group, const std::vector<int>& members) {
    std::lock_guard lock(mutex_);
    auto& g = groups_.at(size_t(group - 1));
    g.fill(0);
    // Members past the 100th are dropped, and slots not given stay 0.
    for (size_t k = 0; k < members.size() && k < g.size(); ++k) g[k] = members[k];
}

std::string GatewayTables::Activation(int n) const {
    std::lock_guard lock(mutex_);
    return activations_.at(size_t(n - 1));
}

void GatewayTables::SetActivation(int n, const std::string& fields) {
    std::lock_guard lock(mutex_);
    // Stored as given, without the check that LoadMemoryLine and "PWA" apply.
    activations_.at(size_t(n - 1)) = fields;
}

void GatewayTables::SetSlotReply(Table table, int n, SlotReply reply) {
    std::lock_guard lock(mutex_);
    // Neither table nor slot is checked; a rule for a slot outside the table is simply never
    // looked up.
    replies_[{int(table), n}] = reply;
}

void GatewayTables::RefuseFromFrame(int k) {
    std::lock_guard lock(mutex_);
    refuseFrom_ = k;
}

void GatewayTables::SilentFromFrame(int k) {
    std::lock_guard lock(mutex_);
    silentFrom_ = k;
}

int GatewayTables::Queries() const {
    std::lock_guard lock(mutex_);
    return queries_;
}

std::vector<std::string> GatewayTables::Frames() const {
    std::lock_guard lock(mutex_);
    return frames_;
}

std::vector<std::string> GatewayTables::Transcript() const {
    std::lock_guard lock(mutex_);
    return transcript_;
}

int GatewayTables::FrameStarts() const {
    std::lock_guard lock(mutex_);
    return frameStarts_;
}

int GatewayTables::FlashWrites() const {
    std::lock_guard lock(mutex_);
    return flashWrites_;
}

GatewayTables::SlotReply GatewayTables::ReplyOf(Table table, int n) const {
    // Runs with Handle's lock held; a slot without a rule is answered normally.
    const auto it = replies_.find({int(table), n});
    return it == replies_.end() ? SlotReply::Answer : it->second;
}

std::optional<std::string> GatewayTables::Handle(const std::string& line) {
    // The lock spans the whole line and covers the counters and tables that Query and Store
    // change.
    std::lock_guard lock(mutex_);
    // rfind at position 0 tests only for the prefix; the rest of the line is passed on as the slot
    // number.
    if (line.rfind("?SN", 0) == 0) return Query(Table::Subscribers, line.substr(3));
    if (line.rfind("?SG", 0) == 0) return Query(Table::Groups, line.substr(3));
    if (line.rfind("?WA", 0) == 0) return Query(Table::Activations, line.substr(3));
    if (line == "!FS") {
        ++frameStarts_;
        transcript_.push_back(line);
        return std::string("*\r");
    }
    if (line == "!FD") {
        ++flashWrites_;
        transcript_.push_back(line);
        return std::string("*\r");
    }
    if (line.rfind("PSN", 0) == 0 || line.rfind("PSG", 0) == 0 || line.rfind("PWA", 0) == 0)
        return Store(line);
    // Any other line is left unanswered by this family.
    return std::nullopt;
}

std::string GatewayTables::Query(Table table, const std::string& number) {
    // Counted before validation, so malformed queries count too.
    ++queries_;
    int n = 0;
    switch (table) {
        case Table::Subscribers:
            n = GwSlot(number, 3, kSubscribers);
            break;
        case Table::Groups:
            n = GwSlot(number, 2, kGroups);
            break;
        case Table::Activations:
            n = GwSlot(number, 3, kActivations);
            break;
    }
    // An invalid number is refused before any slot rule is consulted.
    if (n == 0) return "?99\r";
    const SlotReply reply = ReplyOf(table, n);
    // An empty string, unlike nullopt, takes the line but sends nothing back.
    if (reply == SlotReply::Silent) return std::string();
    if (reply == SlotReply::Refuse) return "?99\r";
    switch (table) {
        case Table::Subscribers:
            return "!SN" + number + "-" + contacts_[size_t(n - 1)] + "*\r";
        case Table::Groups: {
            std::string members;
            for (int k = 0; k < kMembers; ++k) {
                if (k > 0) members += '-';
                // A group answers all 100 members, zeros included, e.g. "!SG03-005-000-...-000*".
                members += GwNumber(groups_[size_t(n - 1)][size_t(k)], 3);
            }
            return "!SG" + number + "-" + members + "*\r";
        }
        case Table::Activations:
            // NotActivation changes only the word of an activation reply; for the other two tables
            // it falls through to a normal answer.
            return std::string(reply == SlotReply::NotActivation ? "!XX" : "!WA") + number + "-" +
                   activations_[size_t(n - 1)] + "*\r";
    }
    return "?99\r";
}

std::string GatewayTables::Store(const std::string& line) {
    // Every write frame is counted and logged before any check, so malformed and refused frames
    // still advance toward the thresholds.
    ++frameCount_;
    frames_.push_back(line);
    transcript_.push_back(line);
    // Silence is tested first, so once both thresholds are reached a frame gets no answer rather
    // than "?99"; SilentFromFrame(3) answers frames 1 and 2 and stays silent from the third on.
    if (silentFrom_ > 0 && frameCount_ >= silentFrom_) return std::string();
    if (refuseFrom_ > 0 && frameCount_ >= refuseFrom_) return "?99\r";
    return StoreLocked(line);
}

std::string GatewayTables::StoreLocked(const std::string& line) {
    if (line.size() < 5 || line.back() != '*') return "?99\r";
    const std::string word = line.substr(0, 3);
    // body drops the three-letter word and the final "*": "PSN005-5551001   *" gives "005-5551001
    // ".
    const std::string body = line.substr(3, line.size() - 4);
    if (word == "PSN") {
        // 18 = word 3 + slot 3 + "-" + contact 10 + "*", so the contact is exactly body's last ten
        // characters.
        const int n =
            line.size() == 18 && body[3] == '-' ? GwSlot(body.substr(0, 3), 3, kSubscribers) : 0;
        if (n == 0) return "?99\r";
        contacts_[size_t(n - 1)] = body.substr(4, 10);
        return "*\r";
    }
    if (word == "PSG") {
        const int n = body.size() > 3 && body[2] == '-' ? GwSlot(body.substr(0, 2), 2, kGroups) : 0;
        if (n == 0) return "?99\r";
        // Allowing one more part than kMembers makes a frame with 101 or more members come out as
        // the wrong count and be refused.
        const std::vector<std::string> parts = GwSplit(body.substr(3), '-', kMembers + 1);
        if (parts.size() != size_t(kMembers)) return "?99\r";
        // Members go into a local array, so a frame refused halfway through leaves the stored
        // group unchanged.
        std::array<int, kMembers> members{};
        for (size_t k = 0; k < parts.size(); ++k) {
            if (parts[k].size() != 3 || !GwDigits(parts[k])) return "?99\r";
            members[k] = std::stoi(parts[k]);
        }
        groups_[size_t(n - 1)] = members;
        return "*\r";
    }
    // PWA
    const int n =
        body.size() > 4 && body[3] == '-' ? GwSlot(body.substr(0, 3), 3, kActivations) : 0;
    // The activation is everything after "nnn-", checked as ten fields.
    if (n == 0 || !ValidActivation(body.substr(4))) return "?99\r";
    activations_[size_t(n - 1)] = body.substr(4);
    return "*\r";
}

std::vector<std::string> GatewayTables::MemoryLines() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> lines;
    // Dumps every slot, blank ones included: 200 "sn", 99 "sg" and 200 "wa" lines, in that order.
    for (int n = 1; n <= kSubscribers; ++n)
        lines.push_back("sn " + GwNumber(n, 3) + "=" + contacts_[size_t(n - 1)]);
    for (int n = 1; n <= kGroups; ++n) {
        std::string members;
        for (int k = 0; k < kMembers; ++k) {
            if (k > 0) members += '-';
            members += GwNumber(groups_[size_t(n - 1)][size_t(k)], 3);
        }
        lines.push_back("sg " + GwNumber(n, 2) + "=" + members);
    }
    for (int n = 1; n <= kActivations; ++n)
        lines.push_back("wa " + GwNumber(n, 3) + "=" + activations_[size_t(n - 1)]);
    return lines;
}

bool GatewayTables::LoadMemoryLine(const std::string& line) {
    const size_t eq = line.find('=');
    // Expects a two-letter word, a space, the slot number and "=", e.g. "sg 03=005-000".
    if (line.size() < 4 || line[2] != ' ' || eq == std::string::npos) return false;
    const std::string word = line.substr(0, 2);
    const std::string number = line.substr(3, eq - 3);
    const std::string value = line.substr(eq + 1);
    // Parsing needs no lock; only the table update takes it.
    std::lock_guard lock(mutex_);
    if (word == "sn") {
        const int n = GwSlot(number, 3, kSubscribers);
        if (n == 0) return false;
        // Padded or cut to ten characters, as SetContact does.
        contacts_[size_t(n - 1)] = Padded(value, 10);
        return true;
    }
    if (word == "sg") {
        const int n = GwSlot(number, 2, kGroups);
        if (n == 0) return false;
        // At most 100 parts; fewer members leave the rest at 0, and each member needs digits but
        // not a width of three.
        const std::vector<std::string> parts = GwSplit(value, '-', kMembers);
        std::array<int, kMembers> members{};
        for (size_t k = 0; k < parts.size(); ++k) {
            if (!GwDigits(parts[k])) return false;
            members[k] = std::stoi(parts[k]);
        }
        groups_[size_t(n - 1)] = members;
        return true;
    }
    if (word == "wa") {
        const int n = GwSlot(number, 3, kActivations);
        if (n == 0 || !ValidActivation(value)) return false;
        activations_[size_t(n - 1)] = value;
        return true;
    }
    // Returning false for any other word lets GatewayFamily offer the line to the settings.
    return false;
}

void GatewayTables::LoadSample() {
    // Overlays the current memory without clearing it; each setter takes the lock itself.
    SetContact(1, "5551001");
    SetContact(2, "5551002");
    SetContact(5, "desk@x.io");
    SetMembers(1, {1, 2});
    SetMembers(3, {5});
    SetActivation(1, "1-1-0001234-004-001-01-00-0-0-Help");
    SetActivation(2, "1-5-0001235-005-003-02-05-1-2-Panic");
}

namespace {

// The tables and the radio settings of one gateway, loaded and dumped as one.
class GatewayFamily : public MemoryFamily {
  public:
    GatewayFamily(std::shared_ptr<GatewayTables> tables, std::shared_ptr<MemoryFamily> settings)
        : tables_(std::move(tables)), settings_(std::move(settings)) {}
    bool LoadMemoryLine(const std::string& line) override {
        // The tables try the line first; only a line they reject goes to the settings.
        return tables_->LoadMemoryLine(line) || settings_->LoadMemoryLine(line);
    }
    std::vector<std::string> MemoryLines() const override {
        std::vector<std::string> lines = tables_->MemoryLines();
        for (std::string& line : settings_->MemoryLines()) lines.push_back(std::move(line));
        return lines;
    }
    // Only the tables get sample data.
    void LoadSample() override { tables_->LoadSample(); }

  private:
    std::shared_ptr<GatewayTables> tables_;
    std::shared_ptr<MemoryFamily> settings_;
};

}  // namespace

std::shared_ptr<MemoryFamily> InstallGatewayTablesFamily(DeviceSimulator& sim,
                                                         const std::string& model) {
    // Only this exact model string gets the tables.
    if (model != "LQT6655") return nullptr;
    std::shared_ptr<GatewayTables> tables = GatewayTables::Install(sim);
    // After the tables, which take their own "PSN"/"PSG" frames and brackets.
    std::unique_ptr<RegisterDevice> settings =
        MakeGateway(std::atof(sim.Profile().firmware.c_str()));
    settings->Install(sim);
    // The tables are kept alive both by their handler in the simulator and by the returned family.
    return std::make_shared<GatewayFamily>(tables, RegisterMemoryFamily(std::move(settings)));
}

}  // namespace devsim
