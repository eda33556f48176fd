/*
 * Keeps the calendar days in a map under one mutex and answers "?CD", "PCD" and "!FD" through a
 * handler installed on the simulator. Handle takes the lock and passes the line on to Query or
 * Store, which assume the lock is already held. The public accessors lock for themselves, so
 * LoadMemoryLine validates first and then stores through SetDay. The fault settings (each day's
 * reply mode, and silence or refusal from the k-th word on) are checked before validation. The
 * counters record every query and frame, including those that are silenced or refused.
 */
#include "devsim/CalendarSchedule.h"

#include <algorithm>

#include "devsim/SimText.h"

namespace devsim {

CalendarSchedule::CalendarSchedule(int eventLimit) : limit_(eventLimit) {}

// Only an exact model name matches.
bool CalendarSchedule::HasCalendar(const std::string& model) {
    static const char* const kModels[] = {"KR6155",  "KR6255",  "KR6285",  "KR6235",
                                          "LQT3355", "LQT3385", "LQT30xx", "LQT805x"};
    return std::any_of(std::begin(kModels), std::end(kModels),
                       [&](const char* m) { return model == m; });
}

std::shared_ptr<CalendarSchedule> CalendarSchedule::Install(DeviceSimulator& sim) {
    // Without a two-digit "?TC" answer in the profile the limit stays 0, so Store refuses any day
    // that has an active entry but still takes days whose entries are all "N".
    int limit = 0;
    const ModelProfile profile = sim.Profile();
    const auto capacity = profile.queries.find("?TC");
    // A "?TC" answer of "12" gives a limit of 12 active entries.
    if (capacity != profile.queries.end() && AllDigits(capacity->second, 0, 2))
        limit = NumberAt(capacity->second, 0, 2);
    auto family = std::make_shared<CalendarSchedule>(limit);
    sim.AddHandler([family](const std::string& line) { return family->Handle(line); });
    return family;
}

bool CalendarSchedule::ValidDay(const std::string& mmdd) {
    if (mmdd.size() != 4 || !AllDigits(mmdd, 0, 4)) return false;
    // February has 29 days, so 0229 is valid in every year, while "0230" and "1301" are refused.
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int month = NumberAt(mmdd, 0, 2), day = NumberAt(mmdd, 2, 2);
    return month >= 1 && month <= 12 && day >= 1 && day <= kDays[month - 1];
}

bool CalendarSchedule::ValidEntry(const std::string& entry) {
    // The first 13 characters must all be digits; only the hour (at most 23) and the minute (at
    // most 59) are range-checked.
    if (entry.size() != size_t(kEntryLength) || !AllDigits(entry, 0, 13)) return false;
    if (NumberAt(entry, 0, 2) > 23 || NumberAt(entry, 2, 2) > 59) return false;
    return entry[13] == 'Y' || entry[13] == 'N';
}

std::string CalendarSchedule::Day(const std::string& mmdd) const {
    std::lock_guard lock(mutex_);
    const auto it = days_.find(mmdd);
    return it == days_.end() ? std::string() : it->second;
}

void CalendarSchedule::SetDay(const std::string& mmdd, const std::string& entries) {
    std::lock_guard lock(mutex_);
    // An empty entry list removes the day from the map.
    if (entries.empty())
        days_.erase(mmdd);
    else
        days_[mmdd] = entries;
}

std::map<std::string, std::string> CalendarSchedule::Days() const {
    std::lock_guard lock(mutex_);
    return days_;
}

void CalendarSchedule::SetEventLimit(int limit) {
    std::lock_guard lock(mutex_);
    limit_ = limit;
}

void CalendarSchedule::SetDayReply(const std::string& mmdd, DayReply reply) {
    std::lock_guard lock(mutex_);
    replies_[mmdd] = reply;
}

void CalendarSchedule::SilentFromQuery(int k) {
    std::lock_guard lock(mutex_);
    silentFrom_ = k;
}

void CalendarSchedule::RefuseFromFrame(int k) {
    std::lock_guard lock(mutex_);
    refuseFrom_ = k;
}

int CalendarSchedule::Queries() const {
    std::lock_guard lock(mutex_);
    return queries_;
}

int CalendarSchedule::Frames() const {
    std::lock_guard lock(mutex_);
    return frames_;
}

int CalendarSchedule::FlashWrites() const {
    std::lock_guard lock(mutex_);
    return flashWrites_;
}

namespace {
// A day word: the word followed by the four digits of a day. Other lines
// that begin alike ("?CDS", "PCDS-...", the events schedule's calendar) are
// another family's.
bool IsDayWord(const std::string& line, const char* word) {
    // "?CD0101" is the shortest match; in "?CDS" the "S" fails the digit check, so the line falls
    // to the other families.
    return line.rfind(word, 0) == 0 && line.size() >= 7 && AllDigits(line, 3, 4);
}
}  // namespace

std::optional<std::string> CalendarSchedule::Handle(const std::string& line) {
    // The lock is held across Query and Store, which touch the map and counters without locking.
    std::lock_guard lock(mutex_);
    if (IsDayWord(line, "?CD")) return Query(line.substr(3));
    if (IsDayWord(line, "PCD")) return Store(line.substr(3));
    if (line == "!FD") {
        ++flashWrites_;
        return std::string("*\r");
    }
    return std::nullopt;
}

std::string CalendarSchedule::Query(const std::string& mmdd) {
    ++queries_;
    // A silenced query is still counted, and its empty answer sends no bytes.
    if (silentFrom_ > 0 && queries_ >= silentFrom_) return std::string();
    // Validity is checked after silence but before the day's reply mode, so an invalid day is
    // refused even when its mode is Silent.
    if (!ValidDay(mmdd)) return "?99\r";
    const auto mode = replies_.find(mmdd);
    const DayReply reply = mode == replies_.end() ? DayReply::Answer : mode->second;
    const auto day = days_.find(mmdd);
    const std::string entries = day == days_.end() ? std::string() : day->second;
    switch (reply) {
        case DayReply::Silent:
            return std::string();
        case DayReply::Refuse:
            return "?99\r";
        case DayReply::NoEnd:
            return "D" + mmdd + entries + "\r";
        case DayReply::Answer:
            break;
    }
    // A day with no entries answers "D" + MMDD + "*".
    return "D" + mmdd + entries + "*\r";
}

std::string CalendarSchedule::Store(const std::string& frame) {
    ++frames_;
    if (refuseFrom_ > 0 && frames_ >= refuseFrom_) return "?99\r";
    // The shortest frame is the four day digits and "*"; "PCD0101" followed by one 14-character
    // entry and "*" gives a 19-character frame with 14 characters of entries.
    if (frame.size() < 5 || frame.back() != '*') return "?99\r";
    const std::string mmdd = frame.substr(0, 4);
    const std::string entries = frame.substr(4, frame.size() - 5);
    // Zero entries pass this check, so "0101*" stores an empty list for that day.
    if (!ValidDay(mmdd) || entries.size() % kEntryLength != 0) return "?99\r";
    int active = 0;
    for (size_t at = 0; at < entries.size(); at += kEntryLength) {
        const std::string entry = entries.substr(at, kEntryLength);
        if (!ValidEntry(entry)) return "?99\r";
        // Only active ("Y") entries count toward the limit.
        active += entry[13] == 'Y';
    }
    if (active > limit_) return "?99\r";
    // A stored frame replaces all of the day's earlier entries.
    days_[mmdd] = entries;
    return "*\r";
}

std::vector<std::string> CalendarSchedule::MemoryLines() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> lines;
    // Map order gives the lines sorted by MMDD.
    for (const auto& [mmdd, entries] : days_) lines.push_back("cd " + mmdd + "=" + entries);
    return lines;
}

bool CalendarSchedule::LoadMemoryLine(const std::string& line) {
    // The prefix "cd MMDD=" takes 8 characters, so "=" has to be at index 7.
    if (line.rfind("cd ", 0) != 0 || line.size() < 8 || line[7] != '=') return false;
    const std::string mmdd = line.substr(3, 4);
    const std::string entries = line.substr(8);
    if (!ValidDay(mmdd) || entries.size() % kEntryLength != 0) return false;
    for (size_t at = 0; at < entries.size(); at += kEntryLength)
        if (!ValidEntry(entries.substr(at, kEntryLength))) return false;
    // SetDay takes the lock itself, and an empty entry list removes the day instead of storing it.
    SetDay(mmdd, entries);
    return true;
}

void CalendarSchedule::LoadSample() {
    // New Year's Day: a bell at 08:00 in zone 1 and a countdown at 12:30.
    SetDay("0101", "0800001012410Y1230002980530Y");
}

std::shared_ptr<CalendarSchedule> InstallCalendarScheduleFamily(DeviceSimulator& sim,
                                                                const std::string& model) {
    return CalendarSchedule::HasCalendar(model) ? CalendarSchedule::Install(sim) : nullptr;
}

}  // namespace devsim
