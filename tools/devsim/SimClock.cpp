/*
 * Simulates a device clock, held either as an offset from the PC's UTC time or as a stopped
 * moment, and answers clock queries in one of two reply styles chosen from the model name. Handle
 * takes each line under one mutex. Queries are formatted from Now through gmtime_r and two-digit
 * fields. Any other line is checked as a clock setting, which rewrites the moment through timegm
 * and SetNow and keeps whether the clock runs.
 */
#include "devsim/SimClock.h"

#include <algorithm>
#include <cstdio>

namespace devsim {
namespace {

// False when text is shorter than from + count, so callers never pass digits past its end to stoi.
bool ClockDigits(const std::string& text, size_t from, size_t count) {
    if (text.size() < from + count) return false;
    return std::all_of(text.begin() + from, text.begin() + from + count,
                       [](char c) { return c >= '0' && c <= '9'; });
}

int ClockNumber(const std::string& text, size_t from, size_t count) {
    return std::stoi(text.substr(from, count));
}

// Keeps only the last two digits, so a tm_year of 124 is written "24"; the buffer leaves room for
// the terminator.
std::string ClockTwoDigits(int n) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", n % 100);
    return buffer;
}

// The moment is taken by value because timegm may normalise its fields; its fields are read as
// UTC, matching ClockBroken.
std::time_t ClockUtc(std::tm moment) { return timegm(&moment); }

std::tm ClockBroken(std::time_t t) {
    std::tm out{};
    gmtime_r(&t, &out);
    return out;
}

}  // namespace

// The family is fixed at construction from the model, and every later reply branches on system_.
SimClock::SimClock(const std::string& model) : system_(IsSystemModel(model)) {}

bool SimClock::IsSystemModel(const std::string& model) {
    static const char* const kSystem[] = {"KR8285", "KR6155", "KR6255",
                                          "KR6285", "KR6235", "LQT6655"};
    return std::any_of(std::begin(kSystem), std::end(kSystem),
                       [&](const char* m) { return model == m; });
}

// The handler lambda holds a shared_ptr copy, so the clock lives as long as the simulator keeps
// the handler, even when the caller drops the returned pointer.
std::shared_ptr<SimClock> SimClock::Install(DeviceSimulator& sim) {
    auto clock = std::make_shared<SimClock>(sim.Profile().model);
    sim.AddHandler([clock](const std::string& line) { return clock->Handle(line); });
    return clock;
}

// Sets running before SetNow; because SetNow writes both the offset and the standing moment,
// either mode reads the new moment at once.
void SimClock::SetClock(const std::tm& moment, bool running) {
    std::lock_guard lock(mutex_);
    clockRunning_ = running;
    SetNow(ClockUtc(moment));
}

std::tm SimClock::Clock() const {
    std::lock_guard lock(mutex_);
    return ClockBroken(Now());
}

void SimClock::SetWrongCheckDigit(bool wrong) {
    std::lock_guard lock(mutex_);
    wrongCheck_ = wrong;
}

void SimClock::SetFourDigitTime(bool fourDigits) {
    std::lock_guard lock(mutex_);
    fourDigitTime_ = fourDigits;
}

// Running adds the stored offset to PC time, so the clock ticks on; standing returns the fixed
// moment. With the defaults (running, offset 0) this is the PC's own time.
std::time_t SimClock::Now() const {
    return clockRunning_ ? std::time(nullptr) + clockOffset_ : clockStands_;
}

// Keeps both forms of the moment so a clock setting made while standing or running is read
// correctly in either mode.
void SimClock::SetNow(std::time_t moment) {
    clockOffset_ = moment - std::time(nullptr);
    clockStands_ = moment;
}

std::optional<std::string> SimClock::Handle(const std::string& line) {
    std::lock_guard lock(mutex_);
    // A non-system device refuses "QT"; a system device sending "?D" or "?T" falls through to
    // ObserveClockSetting, which ignores it, so it gets no answer.
    if (line == "QT") return system_ ? ClockReply() : "?99\r";
    if (line == "?D" && !system_) {
        const std::tm c = ClockBroken(Now());
        // tm_wday 0 (Sunday) becomes '1' and Saturday '7'.
        return ClockTwoDigits(c.tm_mon + 1) + ClockTwoDigits(c.tm_mday) +
               ClockTwoDigits(c.tm_year) + char('1' + c.tm_wday) + "*\r";
    }
    if (line == "?T" && !system_) {
        const std::tm c = ClockBroken(Now());
        return ClockTwoDigits(c.tm_hour) + ClockTwoDigits(c.tm_min) +
               (fourDigitTime_ ? std::string() : ClockTwoDigits(c.tm_sec)) + "*\r";
    }
    ObserveClockSetting(line);
    return std::nullopt;
}

std::string SimClock::ClockReply() const {
    const std::tm c = ClockBroken(Now());
    std::string digits = ClockTwoDigits(c.tm_hour) + ClockTwoDigits(c.tm_min) +
                         ClockTwoDigits(c.tm_sec) + ClockTwoDigits(c.tm_mon + 1) +
                         ClockTwoDigits(c.tm_mday) + ClockTwoDigits(c.tm_year) +
                         char('1' + c.tm_wday);
    // The check digit is the digit sum modulo 10, plus one when wrongCheck_ is set. Example:
    // 12:34:56 on 01/02/24 with tm_wday 2 gives "1234560102243", sum 33, check '3', or '4' when
    // wrong.
    int sum = 0;
    for (char d : digits) sum += d - '0';
    const int check = (sum + (wrongCheck_ ? 1 : 0)) % 10;
    return digits + char('0' + check) + "\r";
}

void SimClock::ObserveClockSetting(const std::string& line) {
    // Starts from the current moment, so a time-only setting keeps the date and a date-only
    // setting keeps the time.
    std::tm c = ClockBroken(Now());
    if (system_ && line.size() == 15 && line[0] == 'T' && ClockDigits(line, 1, 12) &&
        line.compare(13, 2, "UW") == 0) {
        c.tm_hour = ClockNumber(line, 1, 2);
        c.tm_min = ClockNumber(line, 3, 2);
        c.tm_sec = ClockNumber(line, 5, 2);
        c.tm_mon = ClockNumber(line, 7, 2) - 1;
        c.tm_mday = ClockNumber(line, 9, 2);
        // Two-digit years map to 2000-2099, since tm_year counts from 1900.
        c.tm_year = 100 + ClockNumber(line, 11, 2);
    } else if (!system_ && line.rfind("PT", 0) == 0 && (line.size() == 8 || line.size() == 6) &&
               ClockDigits(line, 2, line.size() - 2)) {
        c.tm_hour = ClockNumber(line, 2, 2);
        c.tm_min = ClockNumber(line, 4, 2);
        // A six-character "PT" line carries only hours and minutes, so the seconds become 0.
        c.tm_sec = line.size() == 8 ? ClockNumber(line, 6, 2) : 0;
    } else if (!system_ && line.rfind("PD", 0) == 0 && line.size() == 9 &&
               ClockDigits(line, 2, 7)) {
        // The seventh digit must be a digit but is not read; the weekday comes from timegm and
        // gmtime_r instead.
        c.tm_mon = ClockNumber(line, 2, 2) - 1;
        c.tm_mday = ClockNumber(line, 4, 2);
        c.tm_year = 100 + ClockNumber(line, 6, 2);
    } else {
        return;
    }
    // timegm normalises out-of-range fields rather than rejecting them; for example, month 13
    // rolls into the next year.
    SetNow(ClockUtc(c));
}

}  // namespace devsim
