/*
 * Supplies the shell timers' current time from the system clock, or from a test function kept in
 * one function-local static.
 */
#include "shell/ShellClock.h"

#include <QElapsedTimer>
#include <memory>

namespace {
std::function<QDateTime()>& Override() {
    static std::function<QDateTime()> now;
    return now;
}
}  // namespace

QDateTime ShellNow() {
    if (Override()) return Override()();
    return QDateTime::currentDateTime();
}

void SetShellClockForTests(std::function<QDateTime()> now) { Override() = std::move(now); }

void SetShellClockStartForTests(const QDateTime& start) {
    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    // The shared timer lets every copy of this clock read one elapsed count.
    Override() = [start, elapsed] { return start.addMSecs(elapsed->elapsed()); };
}
