#pragma once

// The events schedule's exchanges with the KR6235: the active week slot,
// the device clock, reading the three schedule pieces and the whole upload.
// Every exchange holds the link session from the wake to the port's close.
// No widgets: progress and status go through TransferView.

#include <QString>
#include <functional>

#include "basestation/eventschedule/ScheduleModel.h"

namespace evs {

inline constexpr int kWakeTicks = 20;

// Where a transfer shows its progress: the bar (value of max) and the label.
struct TransferView {
    std::function<void(int value, int max)> progress;
    std::function<void(const QString& text)> status;
    std::function<void()> done;  // hides the bar
    void Progress(int value, int max) const {
        if (progress) progress(value, max);
    }
    void Status(const QString& text) const {
        if (status) status(text);
    }
    void Done() const {
        if (done) done();
    }
};

// Setting the active week slot and reading the clock are the weekly
// schedule's routines (basestation/weekly/DeviceSlotClock.h).

// The active slot at the window's opening: 1-4 as the device reports it; a
// device that answers with anything else gets slot 1 activated ("PA1"),
// giving 1, or 0 when it refused; a silent device gives 1 with nothing sent.
// beforeActivation runs just before "PA1" (the window disables itself).
int ReadActiveSlotAtOpening(const std::function<void()>& beforeActivation = {});

// Reads a piece from the device into the table (which holds the piece's
// defaults on entry). False when the device did not answer or a reply was
// missing, refused or short; the caller reports it. The port is closed at
// the end.
bool ReadTemplatesFromDevice(DailyTable& table, const TransferView& view);
bool ReadWeeklyFromDevice(int slot, WeeklyTable& table, const TransferView& view);
bool ReadCalendarFromDevice(CalendarTable& table, const TransferView& view);

// The three files of the current set, as the upload reads them.
struct SchedulePaths {
    QString daily, weekly, calendar;
};
SchedulePaths CurrentSchedulePaths();

// The whole upload: "!FS", 99 "PDSE", "!FD", "PWDS", "PCDS", closing "!FD".
// Each file is read just before it is sent into the given tables. True when
// every template, weekly and calendar line was acknowledged. Shows the
// communication and missing-file messages.
bool UploadSchedule(const SchedulePaths& paths, int slot, DailyTable& daily, WeeklyTable& weekly,
                    CalendarTable& calendar, const TransferView& view);

}  // namespace evs
