#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace devsim {

class DeviceSimulator;

// One-slot writes of the message tables, as a station takes them from the
// message editors: the line forms "Z" (alarm), "C" (PABX), "K" (fast key),
// "F" (free text) and "W" (wireless) of the older stations and of the alarm
// input module, and the system-events station's "PUA" and "PWA" inside its
// "!FS" ... "!FD" bracket. Each accepted write is stored per table and slot
// (the line without its table letter); a line of the wrong length, or a
// bracketed write outside the bracket, is refused with "?99".
class MessageSlotWrites {
  public:
    // Attaches to the simulator; the lengths follow the model and firmware.
    // answerBracket: this family acknowledges "!FS" and "!FD"; otherwise it
    // only follows them and leaves the answer to a family attached after it
    // (the station tables, which also bracket their event writes).
    static std::shared_ptr<MessageSlotWrites> Attach(DeviceSimulator& simulator,
                                                     const std::string& model,
                                                     const std::string& firmware,
                                                     bool answerBracket = true);

    // The stored line of a slot: table "Z", "C", "K", "F", "W", "PUA", "PWA".
    std::optional<std::string> Slot(const std::string& table, int slot) const;
    // Brackets opened and closed so far.
    int BracketsOpened() const;
    int BracketsClosed() const;

    // The reply to a line, or nothing when the line is not a slot write.
    std::optional<std::string> Handle(const std::string& line);

  private:
    MessageSlotWrites(std::string model, double firmware, bool answerBracket);
    std::optional<size_t> LineLength(char table) const;

    std::string model_;
    double firmware_;
    bool answerBracket_;
    mutable std::mutex mutex_;
    std::map<std::pair<std::string, int>, std::string> slots_;
    bool inBracket_ = false;
    int opened_ = 0;
    int closed_ = 0;
};

}  // namespace devsim
