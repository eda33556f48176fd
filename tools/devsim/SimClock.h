#pragma once

#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "devsim/DeviceSimulator.h"

namespace devsim {

// The clock of a simulated device and its words, for every device family:
//  "QT"                 system devices: 13 clock digits, the check digit, CR
//  "?D", "?T"           other devices: "MMDDYYw*", "HHMMSS*" (or "HHMM*")
// Clock settings the device accepts ("T" + 12 digits + "UW" on system
// devices, "PT" and "PD" on the others) move the clock these words read; the
// simulator answers those commands itself.
class SimClock {
  public:
    explicit SimClock(const std::string& model);

    // The system devices: base stations, the alarm input module, the gateway.
    static bool IsSystemModel(const std::string& model);
    // Answers the clock words on a simulator (for a model with no family
    // that carries a clock).
    static std::shared_ptr<SimClock> Install(DeviceSimulator& sim);

    // The clock: the PC's clock until set; it then stands at the moment set,
    // or runs on from it with `running`.
    void SetClock(const std::tm& moment, bool running = false);
    std::tm Clock() const;
    // "QT" answered with a wrong check digit.
    void SetWrongCheckDigit(bool wrong);
    // "?T" answered with four digits (hours and minutes).
    void SetFourDigitTime(bool fourDigits);

    // The answer to a clock word; a clock setting is observed and answers
    // nothing here.
    std::optional<std::string> Handle(const std::string& line);

  private:
    std::time_t Now() const;
    void SetNow(std::time_t moment);
    std::string ClockReply() const;
    void ObserveClockSetting(const std::string& line);

    mutable std::mutex mutex_;
    bool system_;
    bool wrongCheck_ = false;
    bool fourDigitTime_ = false;
    std::time_t clockOffset_ = 0;  // device clock - system clock, seconds
    bool clockRunning_ = true;
    std::time_t clockStands_ = 0;  // the clock while it stands
};

}  // namespace devsim
