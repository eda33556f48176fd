#pragma once

#include <QDateTime>
#include <functional>

// Setting the connected device's clock from the PC.
//
// Both routines are whole exchanges (wake, commands, port restored to the
// state found) and hold their own LinkSession (sessions nest): a window calls
// them directly; a timer first takes LinkSession::TryForTimer() and skips the
// firing when it is null.

// The PC clock: QDateTime::currentDateTimeUtc unless a test set another.
QDateTime CurrentUtc();
// The local date by that clock.
QDate CurrentLocalDate();
// Test-only: the clock starts at `start` and runs on in real time; an
// invalid QDateTime restores the system clock.
void SetClockForTests(const QDateTime& start);
// Test-only: the clock read from a function (null: the system clock).
void SetClockSourceForTests(std::function<QDateTime()> source);

// Returns just after the start of a second (milliseconds 1 to 99) of the PC
// clock; freezes the window for up to a second.
void WaitForSecondStart();

// System devices: "T" + HHNNSSMMDDYY (universal time) + "U" + "W"; other
// devices: "PT" + HHNNss, then "PD" + MMDDYYw (local time). True when the
// device acknowledged the time and, for other devices, also the date.
// Reads gDetectedModel: the device must have been identified.
bool SetDeviceDateTime();

// The hourly synchronisation (and the alarm input module's "Set Date && Time
// &Now"): as SetDeviceDateTime, but system devices get local time when
// ForcePcAdjustedTime is set, and an unacknowledged "PT" + HHNNss is followed
// by "PT" + HHNN before "PD".
bool UpdateTime(bool ForcePcAdjustedTime);

// The command parameters for a moment (exposed for the window's preview).
QString SystemClockParameter(const QDateTime& moment);  // HHNNSSMMDDYY + "UW"
QString TimeParameter(const QDateTime& localMoment);    // HHNNss
QString DateParameter(const QDateTime& localMoment);    // MMDDYYw, Sunday = 1
