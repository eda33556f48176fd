#pragma once

#include <QElapsedTimer>
#include <cstdio>
#include <functional>

// The time a line at the given rate needs for its bytes (10 bits a byte:
// start, 8 data, stop), in milliseconds: the yardstick of every transfer
// benchmark.
inline double LineMs(long long bytes, double baud = 115200.0) {
    return bytes * 10.0 / baud * 1000.0;
}

// Runs a transfer, prints its time against the line time of its bytes and
// whether it met 1.2 x that line time; the transfer's own result.
inline bool ReportAgainstLineTime(const char* name, const std::function<bool()>& run,
                                  long long bytes) {
    QElapsedTimer timer;
    timer.start();
    const bool ok = run();
    const double ms = timer.nsecsElapsed() / 1e6;
    const double line = LineMs(bytes);
    std::printf("%-18s %s  %9.1f ms; line time %8.1f ms; ratio %.2f -> %s\n", name,
                ok ? "ok    " : "FAILED", ms, line, ms / line,
                ms <= 1.2 * line ? "met" : "NOT met");
    return ok;
}
