#pragma once

// Files of the tone and bell schedules and of the events schedule, all in
// the Schedules folder: weekly (".tgw") and calendar (".tgc") tone
// schedules, daily templates (".dte") with their weekly (".wta") and
// calendar (".cta") assignments. Days of the week: 0 = Monday.

#include <QString>
#include <vector>

#include "data/RecordCodec.h"

inline constexpr int kWeeklyToneEntriesPerDay = 48;
inline constexpr int kWeeklyToneCount = 7 * kWeeklyToneEntriesPerDay;  // 336
inline constexpr int kCalendarDaySlots = 372;                          // twelve months of 31 slots
inline constexpr int kCalendarToneEntriesPerDay = 100;
inline constexpr int kCalendarToneCount = kCalendarDaySlots * kCalendarToneEntriesPerDay;
inline constexpr int kDailyTemplates = 99;
inline constexpr int kDailyTemplateEvents = 99;
inline constexpr int kDailyTemplateEventCount = kDailyTemplates * kDailyTemplateEvents;  // 9801
inline constexpr int kWeeklyAssignmentCount = 7;
inline constexpr int kCalendarAssignmentCount = kCalendarDaySlots;

struct WeeklyToneRecord {
    int16_t EventNo = 0;
    int16_t Zone = 0;
    RecordText<25> Description;
    RecordDate Time = 0;
    uint8_t Type = 0;
    uint8_t Length = 0;
    uint8_t Level = 0;
    uint8_t Repeat = 0;
    uint8_t Pause = 0;
    uint8_t ActionType = 0;
    int32_t Duration = 0;
    RecordBool Active;
    RecordText<51> Reserved49;
};

template <>
struct RecordLayout<WeeklyToneRecord> {
    using R = WeeklyToneRecord;
    static constexpr int kLength = 100;
    static constexpr auto kFields = std::make_tuple(
        &R::EventNo, &R::Zone, &R::Description, &R::Time, &R::Type, &R::Length, &R::Level,
        &R::Repeat, &R::Pause, &R::ActionType, &R::Duration, &R::Active, &R::Reserved49);
};
static_assert(LayoutLength<WeeklyToneRecord>() == RecordLayout<WeeklyToneRecord>::kLength);

struct CalendarToneRecord {
    RecordDate Day = 0;  // kNoDate marks a slot without a date
    int16_t EventNo = 0;
    int16_t Zone = 0;
    RecordText<25> Description;
    RecordDate Time = 0;
    uint8_t Type = 0;
    uint8_t Length = 0;
    uint8_t Level = 0;
    uint8_t Repeat = 0;
    uint8_t Pause = 0;
    uint8_t ActionType = 0;
    int32_t Duration = 0;
    RecordBool Active;
    RecordText<43> Reserved57;
};

template <>
struct RecordLayout<CalendarToneRecord> {
    using R = CalendarToneRecord;
    static constexpr int kLength = 100;
    static constexpr auto kFields = std::make_tuple(
        &R::Day, &R::EventNo, &R::Zone, &R::Description, &R::Time, &R::Type, &R::Length, &R::Level,
        &R::Repeat, &R::Pause, &R::ActionType, &R::Duration, &R::Active, &R::Reserved57);
};
static_assert(LayoutLength<CalendarToneRecord>() == RecordLayout<CalendarToneRecord>::kLength);

struct DailyTemplateEvent {
    int16_t EventNo = 0;
    RecordText<25> TemplateDescription;
    int16_t SystemEventID = 0;
    RecordText<25> EventDescription;
    RecordDate Time = 0;
    RecordBool Active;
    int32_t TemplateColor = 0;
    RecordText<32> Reserved68;
};

template <>
struct RecordLayout<DailyTemplateEvent> {
    using R = DailyTemplateEvent;
    static constexpr int kLength = 100;
    static constexpr auto kFields = std::make_tuple(
        &R::EventNo, &R::TemplateDescription, &R::SystemEventID, &R::EventDescription, &R::Time,
        &R::Active, &R::TemplateColor, &R::Reserved68);
};
static_assert(LayoutLength<DailyTemplateEvent>() == RecordLayout<DailyTemplateEvent>::kLength);

struct WeeklyAssignment {
    int16_t RecordNo = 0;
    int16_t WeekdayNo = 0;
    int16_t TemplateNo = 0;  // 0 = none
    RecordText<44> Reserved6;
};

template <>
struct RecordLayout<WeeklyAssignment> {
    using R = WeeklyAssignment;
    static constexpr int kLength = 50;
    static constexpr auto kFields =
        std::make_tuple(&R::RecordNo, &R::WeekdayNo, &R::TemplateNo, &R::Reserved6);
};
static_assert(LayoutLength<WeeklyAssignment>() == RecordLayout<WeeklyAssignment>::kLength);

struct CalendarAssignment {
    int16_t DayNo = 0;
    RecordDate Date = 0;  // kNoDate for a slot without a date
    int16_t TemplateNo = 0;
    RecordText<38> Reserved12;
};

template <>
struct RecordLayout<CalendarAssignment> {
    using R = CalendarAssignment;
    static constexpr int kLength = 50;
    static constexpr auto kFields =
        std::make_tuple(&R::DayNo, &R::Date, &R::TemplateNo, &R::Reserved12);
};
static_assert(LayoutLength<CalendarAssignment>() == RecordLayout<CalendarAssignment>::kLength);

// Record numbers (from 1); 0 when an argument is outside the table.
int WeeklyToneRecordNo(int day, int eventNo);          // day 0-6, entry 1-48
int CalendarToneRecordNo(int daySlot, int eventNo);    // slot 0-371, entry 1-100
int DailyTemplateRecordNo(int templateNo, int event);  // template 1-99, event 1-99

// Reads a calendar assignment file into a table of 372 slots; slots the
// file does not hold are completed with their slot number, dated
// 01/01/1900 and without a template. False after a message.
bool LoadCalendarAssignments(const QString& path, std::vector<CalendarAssignment>& table);
