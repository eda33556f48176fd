#pragma once

#include <QDateTime>
#include <functional>

// The clock of the main window's timers (scheduled paging, hourly clock
// setting). It reads the system clock; tests replace it.
QDateTime ShellNow();

// Test-only: a function that gives "now"; an empty function restores the
// system clock.
void SetShellClockForTests(std::function<QDateTime()> now);

// Test-only: the clock starts at `start` and runs on in real time.
void SetShellClockStartForTests(const QDateTime& start);
