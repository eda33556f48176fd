#pragma once

// The calendar tone and bell schedule of a simulated device: the event
// entries of each day of the year, kept by month and day ("MMDD", 0229 too).
// An entry is 14 characters: time HHNN, zone (3 digits), type (2), four
// parameter digits and "Y" (active) or "N".
//
// Words answered (each line without its CR; answers end in CR):
//  "?CD" + MMDD              "D" + MMDD + the day's entries + "*"; "?99" for
//                            an invalid day
//  "PCD" + MMDD + entries + "*"
//                            "*": the entries become the day's; "?99" for an
//                            invalid day, a length that is not a whole
//                            number of entries, a malformed entry or more
//                            active entries than the device's limit (its
//                            "?TC" capacity)
//  "!FD"                     "*", counted
// A line that begins "?CD" or "PCD" without the four digits of a day (the
// events schedule's "?CDS", "PCDS") is left to the other families.
// Memory file lines: "cd MMDD=entries".

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "devsim/DeviceSimulator.h"
#include "devsim/SimFamily.h"

namespace devsim {

class CalendarSchedule : public MemoryFamily {
  public:
    static constexpr int kEntryLength = 14;

    // How one day's "?CD" is answered.
    enum class DayReply { Answer, Silent, Refuse, NoEnd };  // NoEnd: the reply lacks "*"

    explicit CalendarSchedule(int eventLimit = 12);

    // The models with a calendar schedule: the base stations, the PA
    // controllers, the PA speakers and the message boards.
    static bool HasCalendar(const std::string& model);
    // Answers on a simulator with the limit of its profile's "?TC" answer.
    static std::shared_ptr<CalendarSchedule> Install(DeviceSimulator& sim);

    // Memory.
    std::string Day(const std::string& mmdd) const;
    void SetDay(const std::string& mmdd, const std::string& entries);
    std::map<std::string, std::string> Days() const;  // the days holding entries
    void SetEventLimit(int limit);

    // Misbehaviour.
    void SetDayReply(const std::string& mmdd, DayReply reply);
    void SilentFromQuery(int k);  // the k-th "?CD" and every later one (0: never)
    void RefuseFromFrame(int k);  // the k-th "PCD" and every later one (0: never)

    // What was received.
    int Queries() const;
    int Frames() const;
    int FlashWrites() const;

    std::optional<std::string> Handle(const std::string& line);

    std::vector<std::string> MemoryLines() const override;
    bool LoadMemoryLine(const std::string& line) override;
    void LoadSample() override;

    // Whether MMDD names a day of a (leap) year.
    static bool ValidDay(const std::string& mmdd);
    // Whether an entry has the entry form.
    static bool ValidEntry(const std::string& entry);

  private:
    std::string Query(const std::string& mmdd);
    std::string Store(const std::string& frame);

    mutable std::mutex mutex_;
    std::map<std::string, std::string> days_;
    std::map<std::string, DayReply> replies_;
    int limit_;
    int silentFrom_ = 0;
    int refuseFrom_ = 0;
    int queries_ = 0;
    int frames_ = 0;
    int flashWrites_ = 0;
};

// For orbek-devsim: the calendar schedule of a model that has one (null for
// other models).
std::shared_ptr<CalendarSchedule> InstallCalendarScheduleFamily(DeviceSimulator& sim,
                                                                const std::string& model);

}  // namespace devsim
