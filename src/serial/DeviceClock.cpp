/*
 * Sets the connected device's clock from the PC clock and lets tests replace that clock. Each
 * setting routine holds a LinkSession, shows the busy pointer and guards the port state. It then
 * wakes the device and waits until a PC second has just begun. After that it picks the command set
 * by gDetectedModel. Every time read goes through CurrentUtc, so a test clock reaches the
 * commands, the wait and the local date alike.
 */
#include "serial/DeviceClock.h"

#include <QElapsedTimer>

#include "core/BusyPointer.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceModels.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkSession.h"
#include "serial/PortStateGuard.h"

namespace {
constexpr int kClockWakeTicks = 20;
constexpr int kClockCommandTicks = 20;
constexpr qint64 kSecondStartLimitMs = 1100;

std::function<QDateTime()> gClockSource;

// The default pointer again on every way out.
struct BusyPointerUntilDone {
    BusyPointerUntilDone() { ShowBusyPointer(); }
    ~BusyPointerUntilDone() { ShowDefaultPointer(); }
};

bool SendClockCommand(const QString& command, const QString& parameter) {
    // Every clock command goes out with the same tick count and the same fixed SendCommand
    // arguments.
    return SendCommand(command, parameter, kClockCommandTicks, nullptr, true, 1, false);
}

// "PD" after an acknowledged time; the clock is set only when both were
// acknowledged.
bool SendDate(bool timeAcknowledged, const QDateTime& local) {
    // A refused time sends no date, so false means either step failed.
    if (!timeAcknowledged) return false;
    return SendClockCommand(QStringLiteral("PD"), DateParameter(local));
}
}  // namespace

QDateTime CurrentUtc() {
    // A test source may return any time zone; converting it to UTC keeps every caller's later
    // conversions the same.
    if (gClockSource) return gClockSource().toUTC();
    return QDateTime::currentDateTimeUtc();
}

QDate CurrentLocalDate() { return CurrentUtc().toLocalTime().date(); }

void SetClockSourceForTests(std::function<QDateTime()> source) { gClockSource = std::move(source); }

void SetClockForTests(const QDateTime& start) {
    if (!start.isValid()) {
        gClockSource = nullptr;
        return;
    }
    QElapsedTimer running;
    running.start();
    // The captured timer keeps running, so each read returns start plus the real time elapsed
    // since this call.
    gClockSource = [start, running] { return start.addMSecs(running.elapsed()); };
}

void WaitForSecondStart() {
    // Bounded, so a clock that stands still cannot hold the program.
    QElapsedTimer limit;
    limit.start();
    for (;;) {
        const int ms = CurrentUtc().time().msec();
        // Milliseconds 0 and 100 and above keep waiting. The 1100 ms limit ends the loop even when
        // the clock never shows 1 to 99, as with a test source frozen at .500.
        if ((ms >= 1 && ms <= 99) || limit.elapsed() > kSecondStartLimitMs) return;
    }
}

QString SystemClockParameter(const QDateTime& moment) {
    return moment.toString(QStringLiteral("HHmmssMMddyy")) + QStringLiteral("UW");
}

QString TimeParameter(const QDateTime& localMoment) {
    return localMoment.toString(QStringLiteral("HHmmss"));
}

QString DateParameter(const QDateTime& localMoment) {
    // Qt numbers Monday 1 to Sunday 7; % 7 + 1 maps Sunday to 1, Monday to 2 and Saturday to 7.
    const int weekday = localMoment.date().dayOfWeek() % 7 + 1;  // Sunday = 1
    return localMoment.toString(QStringLiteral("MMddyy")) + QString::number(weekday);
}

bool SetDeviceDateTime() {
    LinkSession session;
    // These are destroyed in reverse order: the port state comes back first, then the pointer,
    // then the session ends.
    BusyPointerUntilDone pointer;
    PortStateGuard port;
    // A device that does not wake gets no command, and the result is false.
    if (!PingDevice(kClockWakeTicks)) return false;
    WaitForSecondStart();
    if (IsSystemDevice(gDetectedModel))
        return SendClockCommand(QStringLiteral("T"), SystemClockParameter(CurrentUtc()));
    const QDateTime local = CurrentUtc().toLocalTime();
    // Time and date come from the one local moment, so a date sent just after midnight matches the
    // time sent with it.
    return SendDate(SendClockCommand(QStringLiteral("PT"), TimeParameter(local)), local);
}

bool UpdateTime(bool ForcePcAdjustedTime) {
    LinkSession session;
    BusyPointerUntilDone pointer;
    PortStateGuard port;
    if (!PingDevice(kClockWakeTicks)) return false;
    WaitForSecondStart();
    // A single reading serves every command below, so the retry still carries the moment just
    // after the wait.
    const QDateTime utc = CurrentUtc();
    if (IsSystemDevice(gDetectedModel))
        return SendClockCommand(
            QStringLiteral("T"),
            SystemClockParameter(ForcePcAdjustedTime ? utc.toLocalTime() : utc));
    const QDateTime local = utc.toLocalTime();
    bool timeAcknowledged = SendClockCommand(QStringLiteral("PT"), TimeParameter(local));
    // A device that refuses six digits gets hours and minutes only; the date follows if either
    // form was acknowledged.
    if (!timeAcknowledged)
        timeAcknowledged =
            SendClockCommand(QStringLiteral("PT"), local.toString(QStringLiteral("HHmm")));
    return SendDate(timeAcknowledged, local);
}
