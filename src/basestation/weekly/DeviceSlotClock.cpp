/*
 * Talks to the connected device over the serial link to read and switch its active weekly schedule
 * slot, read and set its clock, and end a tone schedule upload. Slot numbers are held to 1 to
 * kWeeklySlotCount, and anything else counts as no slot. Clock reads wake the device and then take
 * one of two paths by model: a single "QT" line checked by a digit sum, or separate "?D" and "?T"
 * replies found by their '*' marker. ActivateDeviceSlot and ReadDeviceClock each hold a
 * LinkSession and a PortStateGuard while they talk to the device.
 */
#include "basestation/weekly/DeviceSlotClock.h"

#include <QLineEdit>
#include <QLocale>
#include <cmath>

#include "core/AdminPassword.h"
#include "core/BusyPointer.h"
#include "core/ShowMessage.h"
#include "core/WindowBusy.h"
#include "data/Settings.h"
#include "platform/Beep.h"
#include "platform/PumpEvents.h"
#include "serial/AcceptedDevices.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceClock.h"
#include "serial/DeviceConnection.h"
#include "serial/DeviceModels.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkSession.h"
#include "serial/PortStateGuard.h"
#include "serial/TickCounter.h"

namespace {
// Wait budgets, in ticks, handed to the serial calls for the wake, the slot query, the slot
// command and each clock query.
constexpr int kWakeTicks = 20;
constexpr int kSlotQueryTicks = 40;
constexpr int kSlotCommandTicks = 20;
constexpr int kClockTicks = 20;
// ClockCheckDigit accepts a text only when it has exactly this many digits.
constexpr int kClockDigits = 13;
constexpr int kClockReplyLength = 15;  // 13 digits, check digit, CR

// Every clock read returns this text when nothing usable came back.
const QString kNotAvailable = QStringLiteral("N/A");

// The default pointer again on every way out.
struct PointerBusyWhileReading {
    PointerBusyWhileReading() { ShowBusyPointer(); }
    ~PointerBusyWhileReading() { ShowDefaultPointer(); }
};

// A two-digit number at a position of a text; -1 when it is not two digits.
int TwoDigits(const QString& text, qsizetype index) {
    // The bounds check comes first, so a computed position that is negative or too near the end
    // never reads outside the text.
    if (index < 0 || index + 2 > text.size()) return -1;
    const QChar a = text.at(index), b = text.at(index + 1);
    // QChar::isDigit also accepts digits of other scripts, so the code points are limited to ASCII
    // '0'-'9' as well; e.g. "07" gives 7.
    if (!a.isDigit() || !b.isDigit() || a.unicode() > '9' || b.unicode() > '9') return -1;
    return (a.unicode() - '0') * 10 + (b.unicode() - '0');
}

QDate DateOf(int month, int day, int year) {
    // A field that TwoDigits rejected (-1) yields a null QDate, and callers test that with
    // isValid; two-digit years are taken as 2000 plus the field.
    if (month < 0 || day < 0 || year < 0) return {};
    return QDate(2000 + year, month, day);  // invalid when the fields make no date
}

// Every clock command goes through here with the same wait; callers also read raw, because the '*'
// marker and the QT check digit are looked for there.
QString Query(const QString& command, int replyLength, QString* raw) {
    return QueryDevice(command, QString(), replyLength, kClockTicks, raw, true, false, 1);
}

// "QT" of a system device.
QString ReadSystemClock() {
    QString raw;
    Query(QStringLiteral("QT"), kClockDigits, &raw);
    // ParseClockReply checks the length, the CR and the check digit on the raw reply, and any
    // failure gives N/A.
    const std::optional<QDateTime> moment = ParseClockReply(raw);
    if (!moment) return kNotAvailable;
    return ClockDateText(moment->date()) + QLatin1Char(' ') + ClockTimeText(moment->time(), true);
}

// "?D" then "?T" of the other devices.
QString ReadDateThenTime() {
    QString text = kNotAvailable;
    QString raw;
    // A silent first "?D" is asked once more, and the second reply is used even when it is empty.
    if (Query(QStringLiteral("?D"), 7, &raw).isEmpty()) Query(QStringLiteral("?D"), 7, &raw);
    // Worked case: a '*' at index 8 gives p 9, so month, day and year are read from indexes 1, 3
    // and 5; p must exceed 7 so the month index is not negative.
    const qsizetype p = raw.indexOf(QLatin1Char('*')) + 1;  // 1-based, 0 when none
    // Without a '*' far enough in, the date is skipped and text stays N/A, yet the time is still
    // asked and appended, giving e.g. "N/A 09:30 AM".
    if (p > 7) {
        const QDate date =
            DateOf(TwoDigits(raw, p - 8), TwoDigits(raw, p - 6), TwoDigits(raw, p - 4));
        // A date part that makes no date ends the read with N/A.
        if (!date.isValid()) return text;
        text = ClockDateText(date);
    }
    QString value = Query(QStringLiteral("?T"), 6, &raw);
    // An empty six-character "?T" reply is asked again expecting four characters.
    if (value.isEmpty()) value = Query(QStringLiteral("?T"), 4, &raw);
    const qsizetype q = raw.indexOf(QLatin1Char('*')) + 1;
    // q only has to show a '*' past the fourth character; the time fields themselves are read from
    // value, not from raw.
    if (q > 4) {
        // Six digits carry the seconds; four only hours and minutes.
        const bool withSeconds = value.size() >= 6;
        const QTime time(TwoDigits(value, 0), TwoDigits(value, 2),
                         withSeconds ? TwoDigits(value, 4) : 0);
        // A time that makes no time leaves the text as it stands, with just the date or N/A.
        if (!time.isValid()) return text;
        text += QLatin1Char(' ') + ClockTimeText(time, withSeconds);
    }
    return text;
}
}  // namespace

int QueryActiveSlot() {
    const QString value =
        QueryDevice(QStringLiteral("?A"), QString(), 1, kSlotQueryTicks, nullptr, true, false, 1);
    bool ok = false;
    // The trimmed reply must parse as a whole integer: " 3" gives 3, while "5", "x" or an empty
    // reply give 0.
    const int slot = value.trimmed().toInt(&ok);
    return ok && slot >= 1 && slot <= kWeeklySlotCount ? slot : 0;
}

bool ActivateDeviceSlot(int slot) {
    bool acknowledged = false;
    // A slot outside the range sends nothing, leaves acknowledged false and reaches the beep.
    if (slot >= 1 && slot <= kWeeklySlotCount) {
        LinkSession session;
        PortStateGuard port;
        // Because && short-circuits, "PA" is sent only when the wake was answered.
        acknowledged =
            PingDevice(kWakeTicks) && SendCommand(QStringLiteral("PA"), QString::number(slot),
                                                  kSlotCommandTicks, nullptr, true, 1, false);
    }
    // Every failure beeps once, whether the slot was out of range, the wake went unanswered or the
    // command was not acknowledged.
    if (!acknowledged) platform::Beep();
    return acknowledged;
}

int ReadActiveSlotAtLoad(const std::function<void(bool active)>& aroundActivation) {
    // This session covers the query and a possible activation; ActivateDeviceSlot opens its own
    // session inside it.
    LinkSession session;
    const int slot = QueryActiveSlot();
    if (slot != 0) return slot;
    // The callback frames only the activation of slot 1, which happens just when the device names
    // no valid slot.
    if (aroundActivation) aroundActivation(true);
    const bool activated = ActivateDeviceSlot(1);
    // gSettings records slot 1 only after the device acknowledged it; on failure the function
    // returns 0.
    if (activated) gSettings.ActiveWeeklySlot = 1;
    if (aroundActivation) aroundActivation(false);
    return activated ? 1 : 0;
}

// Worked case: "1234567890123" sums to 51, so the check digit is 1; a character that is not an
// ASCII digit gives -1.
int ClockCheckDigit(const QString& thirteenDigits) {
    if (thirteenDigits.size() != kClockDigits) return -1;
    int sum = 0;
    for (const QChar c : thirteenDigits) {
        if (c.unicode() < '0' || c.unicode() > '9') return -1;
        sum += c.unicode() - '0';
    }
    return sum % 10;
}

std::optional<QDateTime> ParseClockReply(const QString& rawLine) {
    // The length of 15 and the trailing CR are both required before anything else is read.
    if (rawLine.size() != kClockReplyLength || rawLine.back() != QLatin1Char('\r')) return {};
    const int check = ClockCheckDigit(rawLine.left(kClockDigits));
    const QChar last = rawLine.at(kClockDigits);
    // The character after the 13 digits must be the computed check digit written as an ASCII
    // digit.
    if (check < 0 || last.unicode() != '0' + check) return {};
    // The fields sit at fixed positions: hours at 0, minutes at 2, seconds at 4, month at 6, day
    // at 8 and year at 10.
    const QDate date = DateOf(TwoDigits(rawLine, 6), TwoDigits(rawLine, 8), TwoDigits(rawLine, 10));
    const QTime time(TwoDigits(rawLine, 0), TwoDigits(rawLine, 2), TwoDigits(rawLine, 4));
    if (!date.isValid() || !time.isValid()) return {};
    return QDateTime(date, time);
}

QString ClockDateText(const QDate& date) {
    // The weekday name follows the system locale in long form, while the digits always use the
    // fixed MM/dd/yy pattern.
    const QLocale locale = QLocale::system();
    return locale.dayName(date.dayOfWeek(), QLocale::LongFormat) + QStringLiteral(", ") +
           date.toString(QStringLiteral("MM/dd/yy"));
}

QString ClockTimeText(const QTime& time, bool withSeconds) {
    // With AP in the pattern, hh gives a 12-hour clock, and the AM/PM text comes from the system
    // locale.
    return QLocale::system().toString(
        time, withSeconds ? QStringLiteral("hh:mm:ss AP") : QStringLiteral("hh:mm AP"));
}

QString ReadDeviceClock(bool systemDevicesOnly) {
    // The guards are destroyed in reverse order: the port state is restored first, then the
    // pointer, and the session ends last.
    LinkSession session;
    PointerBusyWhileReading pointer;
    PortStateGuard port;
    if (!PingDevice(kWakeTicks)) return kNotAvailable;
    // The model detected earlier picks the command set; systemDevicesOnly only matters for the
    // other models.
    if (IsSystemDevice(gDetectedModel)) return ReadSystemClock();
    return systemDevicesOnly ? kNotAvailable : ReadDateThenTime();
}

void SetDeviceClockNow(QWidget* window, WindowBusy& busy, QLineEdit* clockBox) {
    // Nothing is sent to the device without the administrator login.
    if (!RequireAdmin()) return;
    ConnectToDevice(false, true, window);
    // The connection's own result is not checked; only the accepted-device check decides whether
    // to go on.
    if (!CheckDetectedDevice()) return;
    bool updated = false;
    {
        // The busy scope ends before the message box opens, so the window is usable again while
        // the outcome is shown.
        WindowBusy::Scope operation(busy);
        updated = SetDeviceDateTime();
        // The clock is read back only after a successful set, so the box shows the device's new
        // time.
        if (updated) clockBox->setText(ReadDeviceClock());
    }
    ShowMessage(updated ? QStringLiteral("Date and time updated succesfully.")
                        : QStringLiteral("Error updating date and time."),
                msg::kOk, msg::kResultOk, msg::kInformation);
}

void EndToneScheduleUpload(const std::function<void(const QString& status)>& pausing) {
    // The firmware test rounds the version times 1000, so a stored 4.9999 gives 5000 and counts as
    // 5.00 or later.
    const bool flashes = ModelIn(gDetectedModel, {"LQT30xx", "LQT805x"}) ||
                         (ModelIn(gDetectedModel, {"LQT3385", "LQT3355"}) &&
                          std::llround(gDetectedVersion * 1000) >= 5000);
    if (flashes) {
        // These models get the store command and no pause, and the command's result is not
        // checked.
        SendCommand(QStringLiteral("!FD"), QString(), 40, nullptr, true, 1, false);
        return;
    }
    // Every other model gets the status text and then 100 ticks of waiting, with events pumped so
    // the window keeps repainting.
    if (pausing) pausing(QStringLiteral("Writing to memory. Please wait..."));
    clsDelay wait;
    wait.InitDelay(100);
    while (!wait.DelayExpired()) platform::PumpEvents();
}
