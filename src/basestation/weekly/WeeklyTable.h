#pragma once

// The weekly tone and bell schedule in memory: 336 events (7 days of 48,
// Monday first), entry n is record n + 1 of the schedule file. The file
// named by the settings' WeeklyToneFile is the master copy; the table is
// filled from it on every display and every upload.

#include <QString>
#include <QStringList>
#include <array>

#include "data/ScheduleFiles.h"

using WeeklyToneTable = std::array<WeeklyToneRecord, kWeeklyToneCount>;

extern WeeklyToneTable gWeeklyToneEvents;
// The device's event replies carry the repeat and pause digits (decided by
// the format probe when the weekly window opens).
extern bool gExtendedToneEventFormat;

// The model groups of the weekly schedule words.
enum class WeeklyGroup {
    BaseStation,  // KR6155, KR6255, KR6285, KR6235
    Dmx,          // DMX/JG-RUF-537
    PaDevice,     // LQT3355, LQT3385, LQT30xx, LQT805x
    Other
};
WeeklyGroup WeeklyGroupOf(const QString& model);

// The entry of table position n (0-335) before anything is set: its event
// number, 12:00 AM, zone 1, type 1, length 0, level 1, inactive, action 1.
WeeklyToneRecord DefaultWeeklyToneEntry(int index);
void FillDefaultWeeklyTable(WeeklyToneTable& table);

// The tone function number of a type code: the code up to 9, the code less
// 48 from 10 on (58 = 10 device activation, 143 = 95 FM on, 144 = 96 FM
// off); code 0 counts as 9.
int ToneFunctionNumber(int code);

// A duration as the schedule rows show it: minutes as "hh:mm:00", seconds
// as "hh:mm:ss".
QString WeeklyDurationText(int duration, bool inMinutes);
// Seconds of a "HH:mm:ss" duration text; 0 when it is no time.
int WeeklyDurationSeconds(const QString& text);
// A number as `width` digits, clamped to what they can hold (0 at the least).
QString ClampedDigits(int value, int width);

// Column texts of a schedule row (12 columns: No., Description, Active,
// Time, Zone, Type, Level, Length, Repeat, Pause, Duration, Action Type).
QStringList WeeklyRowTexts(const WeeklyToneRecord& entry);
inline constexpr int kWeeklyColumnCount = 12;

// Reads a schedule file into the table from entry 0 on, whole records only.
// A file of more than 336 records is refused with "Error reading database
// record."; read errors show their message. False after a message.
bool ReadWeeklyFile(const QString& path, WeeklyToneTable& table);
