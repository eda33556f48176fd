#pragma once

// The events schedule of a simulated KR6235: 99 daily templates of 99 event
// entries ("HHNNIII"), four weekly slots of 7 template numbers, the calendar
// grid of 12 x 31 cells, the active slot and the clock. Answers "?A", "PA",
// "QT", "T...UW", "!FS", "!FD", "?DSE", "?WDS", "?CDS", "PDSE", "PWDS",
// "PCDS". Tests set and read the memory and make the device misbehave.

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "devsim/DeviceSimulator.h"
#include "devsim/SimFamily.h"

namespace devsim {

class EventScheduleDevice : public MemoryFamily {
  public:
    enum class Mode { Answer, Silent, Refuse, Short };  // Short: one character less

    EventScheduleDevice();

    // Memory (thread-safe copies).
    std::string TemplateEntry(int templateNo, int event) const;  // 1-99 each
    void SetTemplateEntry(int templateNo, int event, const std::string& entry);
    int WeeklyTemplate(int slot, int weekday) const;  // slot 1-4, weekday 1-7
    void SetWeeklyTemplate(int slot, int weekday, int templateNo);
    int CalendarCell(int month, int day) const;  // 1-12, 1-31
    void SetCalendarCell(int month, int day, int templateNo);
    int ActiveSlot() const;
    void SetActiveSlot(int slot);
    // "HHNNSSMMDDYY" and the weekday digit (1 = Sunday).
    std::string Clock() const;
    void SetClock(const std::string& hhnnssmmddyy, int weekday);

    // Misbehaviour.
    void SetSlotReply(std::optional<std::string> value);  // "?A" value; nullopt = the slot
    void SetSlotQuerySilent(bool silent);
    void SetActivateMode(Mode mode);  // "PA": Answer, Silent or Refuse
    void SetClockMode(Mode mode);     // "QT": Answer, Silent, Short; Refuse = wrong check digit
    void SetClockSetMode(Mode mode);  // "T...UW": Answer or Refuse
    void SetQueryMode(const std::string& word, Mode mode);  // "?DSE", "?WDS", "?CDS"
    // "?DSE" of this template gets the mode (0: every template).
    void SetTemplateQueryMode(int templateNo, Mode mode);
    // From the nth "PDSE" line on, no acknowledgement (0: always).
    void StopAcknowledgingTemplatesAt(int n);

    std::optional<std::string> Handle(const std::string& line);

    // The memory as lines of a memory file ("EVS-A", "EVS-DSE", "EVS-WDS",
    // "EVS-CDS"), and one such line back.
    std::vector<std::string> MemoryLines() const override;
    bool LoadMemoryLine(const std::string& line) override;

  private:
    std::optional<std::string> Query(const std::string& word, const std::string& value,
                                     Mode mode) const;

    mutable std::mutex mutex_;
    std::array<std::array<std::string, 99>, 99> templates_;
    std::array<std::array<int, 7>, 4> weekly_{};
    std::array<int, 372> calendar_{};
    int activeSlot_ = 1;
    std::string clock_ = "130509121026";
    int weekday_ = 5;
    std::optional<std::string> slotReply_;
    bool slotSilent_ = false;
    Mode activateMode_ = Mode::Answer;
    Mode clockMode_ = Mode::Answer;
    Mode clockSetMode_ = Mode::Answer;
    Mode dseMode_ = Mode::Answer, wdsMode_ = Mode::Answer, cdsMode_ = Mode::Answer;
    int dseModeTemplate_ = 0;
    int stopAt_ = 0;
    int templateLines_ = 0;
};

// Adds the events schedule to a simulator and returns it.
std::shared_ptr<EventScheduleDevice> InstallEventSchedule(DeviceSimulator& sim);

// For orbek-devsim: the events schedule of a KR6235 (null for other models).
std::shared_ptr<EventScheduleDevice> InstallEventScheduleFamily(DeviceSimulator& sim,
                                                                const std::string& model);

}  // namespace devsim
