#pragma once

// The base stations' device and event tables.
//
// Device table (ID -> 54-character device text):
//   "?" + NNN + "N"   -> "A" + text of the lowest ID at or above NNN + "M*" CR,
//                        or "?99" CR when none is left;
//   "A" + text + "M"  -> stores by the text's first three digits, "*" CR
//                        ("?99" CR for a text that is not 54 characters);
//   "D" + NNN + "M"   -> deletes, "*" CR.
// Event table (ID -> event text "NNN-m-t-..."):
//   "?EV001"          -> "!EV" + the first event + "*" CR, and starts a cursor;
//   "?EV000"          -> the next event, "?99" CR after the last;
//   "PEV" + text      -> stores (mode "0" deletes), "*" CR;
//   "!FS", "!FD"      -> "*" CR; the bracket is recorded with the writes.
// Fault rules silence or refuse the nth to (n + k - 1)th line that begins with
// a prefix, whatever the line is (a table command, a page, a query).

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "devsim/DeviceSimulator.h"
#include "devsim/SimFamily.h"

namespace devsim {

struct FaultRule {
    std::string prefix;  // lines beginning with this ("" matches every line)
    int from = 1;        // the first matching line affected (1 = the first)
    int count = 1;       // how many matching lines from there (-1: all)
    ScriptedReply::Kind kind = ScriptedReply::Kind::Refuse;  // Refuse ("?99") or Silent
};

class StationTables : public MemoryFamily {
  public:
    static constexpr size_t kDeviceTextLength = 54;

    // Answers the table commands on the simulator.
    void Attach(DeviceSimulator& sim, std::shared_ptr<StationTables> self);

    void SetDevice(int id, const std::string& text);
    void RemoveDevice(int id);
    std::optional<std::string> Device(int id) const;
    std::map<int, std::string> Devices() const;

    void SetEvent(int id, const std::string& text);
    std::optional<std::string> Event(int id) const;
    std::map<int, std::string> Events() const;

    void Clear();

    void AddFaultRule(const FaultRule& rule);
    void ClearFaultRules();

    // "!FS", every "PEV" line, "!FD", in the order received.
    std::vector<std::string> EventLog() const;
    bool BracketOpen() const;

    // The reply to a line, or nothing when it is not a table command.
    std::optional<std::string> Handle(const std::string& line);

    bool LoadMemoryLine(const std::string& line) override;
    std::vector<std::string> MemoryLines() const override;
    // A few devices and one group device, and events of several types.
    void LoadSample() override;

  private:
    struct RuleState {
        FaultRule rule;
        int seen = 0;
    };
    std::optional<std::string> ApplyFaults(const std::string& line);
    std::optional<std::string> HandleTables(const std::string& line);

    mutable std::mutex mutex_;
    std::map<int, std::string> devices_;
    std::map<int, std::string> events_;
    std::vector<RuleState> rules_;
    std::vector<std::string> eventLog_;
    bool bracketOpen_ = false;
    int eventCursor_ = 0;  // the ID of the last event answered
};

// True for the base-station models that keep these tables.
bool IsStationModel(const std::string& model);

// Creates the tables and attaches them to the simulator when the model is a
// base station; null for any other model.
std::shared_ptr<StationTables> InstallStationTables(DeviceSimulator& sim, const std::string& model);

}  // namespace devsim
