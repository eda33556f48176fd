#pragma once

// The programming run of the system event editor: the range and its records
// built from the settings list, each sent to the KR6235 as "PEV" inside one
// "!FS" ... "!FD" bracket (event 897 never) and written into the event file.

#include <QString>
#include <functional>
#include <vector>

#include "basestation/settingslist/SettingsRows.h"
#include "data/DeviceEventFiles.h"

namespace eventeditor {

inline constexpr int kReservedEvent = 897;
inline constexpr int kLastEventId = 999;
inline constexpr qint64 kLargestCode = 9999999;  // seven digits on the line

// The event types with a "Code" row (and "Code Increment" in Add mode).
bool TypeHasCode(int type);

// The range of a Save: IDs From..To, the event type, the first code and its
// step per ID.
struct EventRange {
    int from = 0;
    int to = 0;
    int type = 0;
    qint64 code = 0;
    int increment = 0;
    int Count() const { return to - from + 1; }
};

// The range the rows describe (Add mode: C1..C2; Edit mode: C1 alone).
// False for an ID outside 1-999, To below From, or a code that passes
// 9999999 within the range.
bool ReadEventRange(const SettingsRows& rows, bool addMode, EventRange& range);

// One record per ID, Settings and Message from the type rows; the code steps
// by the increment after every ID but 897.
std::vector<EventRecord> BuildEventRecords(const SettingsRows& rows, const EventRange& range);

// Where the run reports its progress.
struct EventRunView {
    std::function<void(const QString& text)> status;
    std::function<void(int value, int maximum)> progress;
};

struct EventRunResult {
    bool complete = false;   // every ID went through: "Done !"
    bool cancelled = false;  // No to the file-only question: "Canceled !"
    bool uploadDue = false;  // a record went into the file without reaching the station
};

// Sends and writes the records (the port is closed and an opened bracket
// closed on every path). A file error shows its message and ends the run
// (neither complete nor cancelled).
EventRunResult ProgramEvents(const std::vector<EventRecord>& records, bool offline,
                             const QString& eventFile, const EventRunView& view);

}  // namespace eventeditor
