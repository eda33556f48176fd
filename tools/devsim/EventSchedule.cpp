/*
 * Simulates the memory of a weekly event schedule unit: 99 templates of 99 seven-digit entries,
 * four weekly slots that each map seven weekdays to template numbers, a 12 by 31 calendar of
 * template numbers, the active slot and a clock. Handle answers one command line under the
 * device's own mutex: queries return the stored value followed by "*" CR, and writes check the
 * exact line length and entry form before storing. Per-command Mode settings let tests make each
 * answer silent, refused or shortened. MemoryLines and LoadMemoryLine carry the same state as text
 * lines. InstallEventSchedule attaches Handle to a DeviceSimulator as a command handler.
 */
#include "devsim/EventSchedule.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "devsim/SimText.h"

namespace devsim {

namespace {

// Splits "a,b,c" into its parts.
std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, ',')) parts.push_back(part);
    // getline yields no empty field after a trailing comma, so one is added: "1,2," gives three
    // parts, while "" gives none.
    if (!s.empty() && s.back() == ',') parts.push_back({});
    return parts;
}

// Entries of count x width digits joined by ",".
bool Entries(const std::string& s, int count, size_t width, std::vector<std::string>& out) {
    // out is filled even when the check fails; the count must match exactly and each entry must be
    // exactly width digits, so "01,02" with count 2 and width 2 passes but "1,02" fails.
    out = Split(s);
    if (int(out.size()) != count) return false;
    for (const std::string& e : out)
        if (e.size() != width || !AllDigits(e, 0, width)) return false;
    return true;
}

// Day of week of a date, 1 = Sunday.
int WeekdayOf(int year, int month, int day) {
    static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 3) year -= 1;
    // Returns 1 to 7 with 1 as Sunday: for 2000-01-01 the year becomes 1999, so 1999+499-19+4+0+1
    // = 2484, 2484 % 7 = 6, plus 1 gives 7, a Saturday.
    return (year + year / 4 - year / 100 + year / 400 + t[month - 1] + day) % 7 + 1;
}

}  // namespace

EventScheduleDevice::EventScheduleDevice() {
    // Every template entry starts as seven zeros, the same form a PDSE write must use.
    for (auto& t : templates_) t.fill("0000000");
}

std::string EventScheduleDevice::TemplateEntry(int t, int e) const {
    std::lock_guard lock(mutex_);
    // Indices here and in the setters below are 1-based and not range-checked, so callers must
    // stay within 1..99, 1..4, 1..7 or 1..12 and 1..31.
    return templates_[t - 1][e - 1];
}
void EventScheduleDevice::SetTemplateEntry(int t, int e, const std::string& entry) {
    std::lock_guard lock(mutex_);
    templates_[t - 1][e - 1] = entry;
}
int EventScheduleDevice::WeeklyTemplate(int slot, int weekday) const {
    std::lock_guard lock(mutex_);
    return weekly_[slot - 1][weekday - 1];
}
void EventScheduleDevice::SetWeeklyTemplate(int slot, int weekday, int templateNo) {
    std::lock_guard lock(mutex_);
    weekly_[slot - 1][weekday - 1] = templateNo;
}
int EventScheduleDevice::CalendarCell(int month, int day) const {
    std::lock_guard lock(mutex_);
    // Every month gets 31 cells, so month 2 day 30 is cell 61 and the whole calendar holds 372
    // cells.
    return calendar_[(month - 1) * 31 + day - 1];
}
void EventScheduleDevice::SetCalendarCell(int month, int day, int templateNo) {
    std::lock_guard lock(mutex_);
    calendar_[(month - 1) * 31 + day - 1] = templateNo;
}
int EventScheduleDevice::ActiveSlot() const {
    std::lock_guard lock(mutex_);
    return activeSlot_;
}
void EventScheduleDevice::SetActiveSlot(int slot) {
    std::lock_guard lock(mutex_);
    activeSlot_ = slot;
}
std::string EventScheduleDevice::Clock() const {
    std::lock_guard lock(mutex_);
    return clock_;
}
void EventScheduleDevice::SetClock(const std::string& c, int weekday) {
    std::lock_guard lock(mutex_);
    clock_ = c;
    weekday_ = weekday;
}
void EventScheduleDevice::SetSlotReply(std::optional<std::string> value) {
    std::lock_guard lock(mutex_);
    slotReply_ = std::move(value);
}
void EventScheduleDevice::SetSlotQuerySilent(bool silent) {
    std::lock_guard lock(mutex_);
    slotSilent_ = silent;
}
void EventScheduleDevice::SetActivateMode(Mode mode) {
    std::lock_guard lock(mutex_);
    activateMode_ = mode;
}
void EventScheduleDevice::SetClockMode(Mode mode) {
    std::lock_guard lock(mutex_);
    clockMode_ = mode;
}
void EventScheduleDevice::SetClockSetMode(Mode mode) {
    std::lock_guard lock(mutex_);
    clockSetMode_ = mode;
}
void EventScheduleDevice::SetQueryMode(const std::string& word, Mode mode) {
    std::lock_guard lock(mutex_);
    if (word == "?DSE") {
        dseMode_ = mode;
        // Template filter 0 applies the mode to every ?DSE query; words other than the three
        // listed are ignored.
        dseModeTemplate_ = 0;
    } else if (word == "?WDS") {
        wdsMode_ = mode;
    } else if (word == "?CDS") {
        cdsMode_ = mode;
    }
}
void EventScheduleDevice::SetTemplateQueryMode(int templateNo, Mode mode) {
    std::lock_guard lock(mutex_);
    dseMode_ = mode;
    // Only queries for this template get the mode; other templates answer normally.
    dseModeTemplate_ = templateNo;
}
void EventScheduleDevice::StopAcknowledgingTemplatesAt(int n) {
    std::lock_guard lock(mutex_);
    stopAt_ = n;
    // Restarts the count of PDSE lines seen, so the limit counts from this call.
    templateLines_ = 0;
}

std::optional<std::string> EventScheduleDevice::Query(const std::string& word,
                                                      const std::string& value, Mode mode) const {
    (void)word;
    switch (mode) {
        case Mode::Silent:
            // An empty string still counts as handled, so no later handler answers the line, but
            // nothing is sent.
            return std::string();
        case Mode::Refuse:
            return std::string("?99\r");
        case Mode::Short:
            // Short drops the value's last character before the terminator.
            return value.substr(0, value.size() - 1) + "*\r";
        case Mode::Answer:
            break;
    }
    return value + "*\r";
}

std::optional<std::string> EventScheduleDevice::Handle(const std::string& line) {
    std::lock_guard lock(mutex_);
    const std::string ack = "*\r";
    if (line == "!FS" || line == "!FD") return ack;
    if (line == "?A") {
        if (slotSilent_) return std::string();
        // A set slot reply replaces the real slot number, letting tests send a malformed answer.
        return (slotReply_ ? *slotReply_ : std::to_string(activeSlot_)) + ack;
    }
    // PA1 to PA4 select the active slot; Short mode acts like Answer here.
    if (line.size() == 3 && line.rfind("PA", 0) == 0 && line[2] >= '1' && line[2] <= '4') {
        if (activateMode_ == Mode::Silent) return std::string();
        if (activateMode_ == Mode::Refuse) return std::string("?99\r");
        activeSlot_ = line[2] - '0';
        return ack;
    }
    if (line == "QT") {
        std::string digits = clock_ + std::to_string(weekday_);
        int sum = 0;
        for (char c : digits) sum += c - '0';
        // The check digit is the digit sum mod 10: clock "123045010524" with weekday 6 sums to 33,
        // so the reply ends in "1230450105246" plus check digit 3.
        int check = sum % 10;
        if (clockMode_ == Mode::Silent) return std::string();
        // Refuse sends a wrong check digit rather than "?99", and Short drops the first digit.
        if (clockMode_ == Mode::Refuse) check = (check + 1) % 10;
        std::string reply = digits + std::to_string(check);
        if (clockMode_ == Mode::Short) reply.erase(0, 1);
        return reply + "\r";
    }
    if (line.size() == 15 && line[0] == 'T' && AllDigits(line, 1, 12) &&
        line.compare(13, 2, "UW") == 0) {
        // Only Refuse changes this answer; the weekday is derived from the date as HHNNSSMMDDYY,
        // with the year taken as 2000 plus YY.
        if (clockSetMode_ == Mode::Refuse) return std::string("?99\r");
        clock_ = line.substr(1, 12);
        weekday_ = WeekdayOf(2000 + std::stoi(clock_.substr(10, 2)), std::stoi(clock_.substr(6, 2)),
                             std::stoi(clock_.substr(8, 2)));
        return ack;
    }
    if (line.size() == 6 && line.rfind("?DSE", 0) == 0 && AllDigits(line, 4, 2)) {
        const int t = std::stoi(line.substr(4, 2));
        // Two digits always pass the upper bound, so only "00" is refused here.
        if (t < 1 || t > 99) return std::string("?99\r");
        std::string value = "DSE" + ZeroPadded(t, 2) + "-";
        for (int e = 0; e < 99; ++e) value += (e ? "," : "") + templates_[t - 1][e];
        const Mode mode = dseModeTemplate_ == 0 || dseModeTemplate_ == t ? dseMode_ : Mode::Answer;
        return Query("?DSE", value, mode);
    }
    if (line.size() == 5 && line.rfind("?WDS", 0) == 0 && line[4] >= '1' && line[4] <= '4') {
        const int s = line[4] - '0';
        std::string value = "WDS" + std::to_string(s) + "-";
        for (int n = 0; n < 7; ++n) value += (n ? "," : "") + ZeroPadded(weekly_[s - 1][n], 2);
        return Query("?WDS", value, wdsMode_);
    }
    if (line == "?CDS") {
        std::string value = "CDS-";
        for (int c = 0; c < 372; ++c) value += (c ? "," : "") + ZeroPadded(calendar_[c], 2);
        return Query("?CDS", value, cdsMode_);
    }
    std::vector<std::string> parts;
    if (line.rfind("PDSE", 0) == 0) {
        // The line is counted before it is checked, so malformed lines count towards the limit,
        // and once it is reached every later PDSE line goes unanswered.
        ++templateLines_;
        if (stopAt_ > 0 && templateLines_ >= stopAt_) return std::string();
        // 799 is "PDSEnn-" (7) plus 99 entries of 7 digits with 98 commas (791) plus "*"; the
        // substring strips the head and the final "*".
        if (line.size() != 799 || !AllDigits(line, 4, 2) || line[6] != '-' || line.back() != '*' ||
            !Entries(line.substr(7, line.size() - 8), 99, 7, parts))
            return std::string("?99\r");
        const int t = std::stoi(line.substr(4, 2));
        if (t < 1 || t > 99) return std::string("?99\r");
        for (int e = 0; e < 99; ++e) templates_[t - 1][e] = parts[e];
        return ack;
    }
    if (line.rfind("PWDS", 0) == 0) {
        // 27 is "PWDSn-" (6) plus 7 two-digit entries with 6 commas (20) plus "*".
        if (line.size() != 27 || line[4] < '1' || line[4] > '4' || line[5] != '-' ||
            line.back() != '*' || !Entries(line.substr(6, line.size() - 7), 7, 2, parts))
            return std::string("?99\r");
        for (int n = 0; n < 7; ++n) weekly_[line[4] - '1'][n] = std::stoi(parts[n]);
        return ack;
    }
    if (line.rfind("PCDS", 0) == 0) {
        // 1121 is "PCDS-" (5) plus 372 two-digit cells with 371 commas (1115) plus "*".
        if (line.size() != 1121 || line[4] != '-' || line.back() != '*' ||
            !Entries(line.substr(5, line.size() - 6), 372, 2, parts))
            return std::string("?99\r");
        for (int c = 0; c < 372; ++c) calendar_[c] = std::stoi(parts[c]);
        return ack;
    }
    // No match leaves the line to the next handler or the simulator's own answers.
    return std::nullopt;
}

// Produces 105 space-separated lines: the slot, 99 templates, 4 weekly slots and the calendar, in
// the form LoadMemoryLine reads back.
std::vector<std::string> EventScheduleDevice::MemoryLines() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> lines;
    lines.push_back("EVS-A " + std::to_string(activeSlot_));
    for (int t = 0; t < 99; ++t) {
        std::string line = "EVS-DSE " + ZeroPadded(t + 1, 2);
        for (const std::string& e : templates_[t]) line += ' ' + e;
        lines.push_back(line);
    }
    for (int s = 0; s < 4; ++s) {
        std::string line = "EVS-WDS " + std::to_string(s + 1);
        for (int v : weekly_[s]) line += ' ' + std::to_string(v);
        lines.push_back(line);
    }
    std::string line = "EVS-CDS";
    for (int v : calendar_) line += ' ' + std::to_string(v);
    lines.push_back(line);
    return lines;
}

bool EventScheduleDevice::LoadMemoryLine(const std::string& line) {
    std::lock_guard lock(mutex_);
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "EVS-A") {
        words >> activeSlot_;
    } else if (word == "EVS-DSE") {
        int t = 0;
        words >> t;
        if (t < 1 || t > 99) return false;
        for (std::string& e : templates_[t - 1]) words >> e;
    } else if (word == "EVS-WDS") {
        int s = 0;
        words >> s;
        if (s < 1 || s > 4) return false;
        for (int& v : weekly_[s - 1]) words >> v;
    } else if (word == "EVS-CDS") {
        for (int& v : calendar_) words >> v;
    } else {
        return false;
    }
    // A line short of values fails, though values read before the failure stay stored; extra words
    // are ignored.
    return !words.fail();
}

std::shared_ptr<EventScheduleDevice> InstallEventSchedule(DeviceSimulator& sim) {
    auto device = std::make_shared<EventScheduleDevice>();
    // The lambda holds its own shared pointer, so the device lives as long as the handler; it is
    // added after earlier handlers, which see each line first.
    sim.AddHandler([device](const std::string& line) { return device->Handle(line); });
    return device;
}

std::shared_ptr<EventScheduleDevice> InstallEventScheduleFamily(DeviceSimulator& sim,
                                                                const std::string& model) {
    // Only model "KR6235" gets the schedule family; any other model gets null and no handler.
    return model == "KR6235" ? InstallEventSchedule(sim) : nullptr;
}

}  // namespace devsim
