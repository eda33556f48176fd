#pragma once

#include <array>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "devsim/DeviceSimulator.h"
#include "devsim/SimClock.h"

namespace devsim {

// The weekly tone and bell schedule of a simulated device and its clock
// words. The device keeps four slots of 336 event entries (7 days of 48,
// Monday first), each the text that follows "PE", and one active slot.
//
// Words answered (each line without its CR; answers end in CR):
//  "?A"                 the active slot digit + "*"
//  "PA" + slot 1-4      "*", the slot becomes active
//  "?E" + day + event   four leading characters, the stored entry less its
//                       first three characters (and less its last two for
//                       a plain-format device), "*"
//  "PE" + entry         of the group's width: stored in the active slot when
//                       its day code (1-7) and event (01-48) are valid, else
//                       "?99"
//  "!FD"                "*", counted
//  "QT", "?D", "?T"     the device clock (SimClock), with the clock settings
class WeeklySchedule {
  public:
    static constexpr int kSlots = 4;
    static constexpr int kEntries = 336;

    // The model group: 'B' base stations, 'D' the DMX unit, 'P' the PA
    // controllers, speakers and message boards, 'O' every other model.
    static char GroupOf(const std::string& model);
    // Width of a "PE" entry for a group: 15 (B, D), 13 (P), 16 (O).
    static int EntryWidth(char group);
    // The entry a slot holds before anything is written to it.
    static std::string DefaultEntry(char group, int index);

    explicit WeeklySchedule(const std::string& model);

    // Answers on a simulator; the family stays alive with it.
    static std::shared_ptr<WeeklySchedule> Install(DeviceSimulator& sim);
    // orbek-devsim: installs the family for a model with a weekly schedule
    // (none for other models), with its memory loaded from the text file
    // "weekly-schedule-<group>.txt" in folder, saved there when it ends, and
    // every line it sees logged on stderr.
    static std::shared_ptr<WeeklySchedule> InstallForRun(DeviceSimulator& sim,
                                                         const std::string& model,
                                                         const std::string& folder);
    ~WeeklySchedule();

    // Memory (slots 1-4, entries 0-335).
    int ActiveSlot() const;
    void SetActiveSlot(int slot);
    std::string Entry(int slot, int index) const;
    void SetEntry(int slot, int index, const std::string& entry);
    std::vector<std::string> Slot(int slot) const;

    // Event replies without the repeat and pause digits.
    void SetPlainFormat(bool plain);
    // The device clock: the PC's clock until set; it then stands at the
    // moment set, or runs on from it with `running`.
    void SetClock(const std::tm& moment, bool running = false);
    std::tm Clock() const;
    // "QT" answered with a wrong check digit.
    void SetWrongCheckDigit(bool wrong);
    // "?T" answered with four digits (hours and minutes).
    void SetFourDigitTime(bool fourDigits);
    // How many "!FD" lines were received.
    int FlashWrites() const;

    bool LoadMemory(const std::string& path);
    bool SaveMemory(const std::string& path) const;

    // The answer to one line, or nothing when the line is not a word of
    // this family.
    std::optional<std::string> Handle(const std::string& line);

  private:
    std::string EventReply(const std::string& request) const;
    std::string StoreEntry(const std::string& entry);

    mutable std::mutex mutex_;
    std::string model_;
    char group_;
    int active_ = 1;
    std::array<std::vector<std::string>, kSlots> slots_;
    bool plain_ = false;
    int flashWrites_ = 0;
    SimClock clock_;
    std::string memoryFile_;
    bool log_ = false;
};

}  // namespace devsim
