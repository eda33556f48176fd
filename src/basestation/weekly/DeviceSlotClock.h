#pragma once

// The weekly schedule slots and the clock of the connected device, as the
// tone schedule and the events schedule windows use them. The device keeps
// four weekly schedules (slots 1-4) and runs the active one.
//
// Each routine that wakes the device holds its own LinkSession (sessions
// nest) and puts the port back open or closed as it found it.

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

class QLineEdit;
class QWidget;
class WindowBusy;

inline constexpr int kWeeklySlotCount = 4;

// "?A" (40 ticks, one try, no "?99") on a device that was just woken: the
// active slot 1-4; 0 when the reply is empty, not a number or outside 1-4.
int QueryActiveSlot();

// "PA" + slot (20 ticks, one retry) after a wake of 20 ticks. False, with a
// beep, when the device stays silent or does not acknowledge, and for a slot
// outside 1-4 (nothing is sent then).
bool ActivateDeviceSlot(int slot);

// The slot step of a window that opens, after a wake that was answered:
// "?A"; when the device names no slot 1-4, slot 1 is activated, with
// `aroundActivation(true)` before and `aroundActivation(false)` after (the
// window disables itself meanwhile), and gSettings.ActiveWeeklySlot becomes
// 1 when that succeeds. Returns the slot to show: 1-4, 0 for none.
int ReadActiveSlotAtLoad(const std::function<void(bool active)>& aroundActivation = {});

// The check digit of a clock reply: the sum of the 13 digits modulo 10; -1
// when the text is not 13 digits.
int ClockCheckDigit(const QString& thirteenDigits);

// A "QT" reply line (ClockReply): 13 digits (hours, minutes, seconds, month,
// day, two-digit year, weekday), the check digit and CR, 15 characters in
// all. The moment it names; nothing for another length, a wrong check digit
// or fields that make no date or time.
std::optional<QDateTime> ParseClockReply(const QString& rawLine);

// The clock line's texts: "Monday, 06/03/24" and "09:30:00 AM" ("09:30 AM"
// without seconds), with the PC's weekday name and AM/PM designator.
QString ClockDateText(const QDate& date);
QString ClockTimeText(const QTime& time, bool withSeconds);

// Reads the connected device's clock (gDetectedModel): "QT" for system
// devices, "?D" (asked twice when silent) and "?T" (six digits, then four)
// for the others. Returns the text for "Last Date && Time Read from Device:":
// "N/A" when nothing could be read; the date and the time once read; a part
// that makes no date or time ends the read with the text as it stands.
// With systemDevicesOnly any other model keeps "N/A" after the wake and is
// asked nothing.
QString ReadDeviceClock(bool systemDevicesOnly = false);

// "Set Date && Time Now" of a tone schedule window: the administrator login,
// a connection without the capacities (the window disabled meanwhile) and
// the accepted-device check; then, as one operation of the window, the
// device clock set from the PC and, once set, read again into clockBox; the
// outcome as "Date and time updated succesfully." or "Error updating date
// and time." (information).
void SetDeviceClockNow(QWidget* window, WindowBusy& busy, QLineEdit* clockBox);

// The end of a tone schedule upload: "!FD" (40 ticks) for the models that
// store the schedule on it (PA speakers, message boards, PA controllers from
// firmware 5.00); the others get `pausing` ("Writing to memory. Please
// wait...") and a pause of 100 ticks while they write it.
void EndToneScheduleUpload(const std::function<void(const QString& status)>& pausing);
