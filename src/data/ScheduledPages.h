#pragma once

// The weekly scheduled-paging table: 7 days of 100 entries, held in memory
// as gScheduledPages (element k = record k + 1 of the current ".spg" file;
// record n = day x 100 + entry number, day 0 = Monday).

#include <array>

#include "data/RecordCodec.h"

inline constexpr int kScheduledPageDays = 7;
inline constexpr int kScheduledPagesPerDay = 100;
inline constexpr int kScheduledPageCount = kScheduledPageDays * kScheduledPagesPerDay;

struct ScheduledPageRecord {
    int16_t EventNo = 0;
    int16_t Zone = 0;
    RecordText<25> Description;
    RecordText<30> Message;
    RecordDate Time = 0;
    uint8_t Type = 0;
    uint8_t Length = 0;
    uint8_t Level = 0;
    uint8_t Repeat = 0;
    uint8_t Pause = 0;
    uint8_t ActionType = 0;
    int32_t Duration = 0;
    RecordBool Active;
    int16_t Triggered = 0;  // non-zero after the entry fired (run-time mark)
    RecordText<69> Reserved81;
};

template <>
struct RecordLayout<ScheduledPageRecord> {
    using R = ScheduledPageRecord;
    static constexpr int kLength = 150;
    static constexpr auto kFields =
        std::make_tuple(&R::EventNo, &R::Zone, &R::Description, &R::Message, &R::Time, &R::Type,
                        &R::Length, &R::Level, &R::Repeat, &R::Pause, &R::ActionType, &R::Duration,
                        &R::Active, &R::Triggered, &R::Reserved81);
};
static_assert(LayoutLength<ScheduledPageRecord>() == RecordLayout<ScheduledPageRecord>::kLength);

extern std::array<ScheduledPageRecord, kScheduledPageCount> gScheduledPages;

// Element of day 0-6 (Monday first) and entry 1-100; -1 outside the table.
int ScheduledPageIndex(int day, int eventNo);

// Makes element index the default entry (entry number index % 100 + 1,
// inactive, 12:00 AM); Triggered and the reserved text stay.
void SetDefaultScheduledPage(int index);

// Reads the current ".spg" file into gScheduledPages, keeping every entry's
// Triggered mark. Without a current file the table comes from the default
// file Default.spg, which is created with 700 default entries only when it
// does not exist yet; the settings then name it. Entries the file does not
// hold get the default entry. False after a message.
bool LoadScheduledPagingFile();

// Writes entry index of gScheduledPages as its record of the current file.
bool SaveScheduledPage(int index);
// Writes the whole table as the current file (replacing it).
bool SaveScheduledPagingFile();
