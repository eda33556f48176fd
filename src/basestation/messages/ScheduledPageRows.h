#pragma once

// The row of a scheduled-paging entry on the messages window's scheduled
// page, and the activation a row's texts stand for (Test Tone reads the row,
// not the table in memory).

#include <QColor>
#include <QStringList>

#include "data/ScheduledPages.h"
#include "serial/Paging.h"

// Column positions of the scheduled-paging list.
enum ScheduledColumn : int {
    kScheduleNo = 0,
    kScheduleDescription,
    kScheduleActive,
    kScheduleTime,
    kScheduleZone,
    kScheduleType,
    kScheduleLevel,
    kScheduleLength,
    kScheduleRepeat,
    kSchedulePause,
    kScheduleMessage,
    kScheduleActionType,
    kScheduleDuration,
    kScheduleColumnCount
};

// Types from which an entry has no level, length, repeat or pause.
inline constexpr int kLastToneType = 90;
inline constexpr int kUserMessageType = 97;
inline constexpr int kStartCountdownType = 98;
inline constexpr int kDeviceActivationType = 99;

// The 13 column texts of an entry.
QStringList ScheduledPageRowTexts(const ScheduledPageRecord& entry);
// Colour of the "Active" text: dark red when active, else blue.
QColor ScheduledActiveColour(bool active);
// "HH:MM AM/PM" on the 12-hour clock (12:00 AM at midnight).
QString ScheduledTimeText(RecordDate time);
// Whole minutes "00" + ":" + seconds "00" (6000 s: "100:00").
QString ScheduledDurationText(int seconds);

// A number written with at least three digits ("007").
QString ThreeDigits(int n);

// The number at the start of a text ("97 - User Defined Message": 97), 0
// when it starts with none; at most 99999.
int LeadingDigits(const QString& text);

// What Test Tone sends for a row's texts: a page for type 97, else a tone
// activation.
struct ScheduledTest {
    bool isPage = false;
    PageRequest page;
    ToneActivationRecord tone;
};
ScheduledTest ScheduledTestFromRow(const QStringList& texts);
