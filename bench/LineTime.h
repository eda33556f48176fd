#pragma once

#include <QElapsedTimer>
#include <cmath>
#include <cstdio>
#include <functional>

// The time a line at the given rate needs for its bytes (10 bits a byte:
// start, 8 data, stop), in milliseconds: the yardstick of every transfer
// benchmark.
inline double LineMs(long long bytes, double baud = 115200.0) {
    return bytes * 10.0 / baud * 1000.0;
}

// The time the device protocol allows a run: the line time of its bytes
// plus the waits it fixes, each as long as the tick rule makes it. A wait of
// N ticks ends at the first tick after the counter has passed its start + N:
// armed just before a tick it lasts N periods, armed on a tick N + 1. Once a
// wait has ended the run stands on a tick, so a wait armed before the next
// tick (a chained 1-tick pause) lasts two periods. Before the first wait the
// run's place in its tick is unknown, and that wait counts at its shortest.
class PartTime {
  public:
    static constexpr double kTickMs = 50.0;

    // Bytes crossing the line (both ways).
    void Bytes(long long bytes) {
        const double ms = LineMs(bytes);
        ms_ += ms;
        sinceTick_ += ms;
    }

    // A pause (or a fixed wait) of the given ticks.
    void Pause(int ticks) {
        ms_ += ticks * kTickMs;
        if (onTick_) ms_ += kTickMs - std::fmod(sinceTick_, kTickMs);
        onTick_ = true;
        sinceTick_ = 0;
    }

    double Ms() const { return ms_; }

  private:
    double ms_ = 0;
    double sinceTick_ = 0;
    bool onTick_ = false;
};

// Every benchmark's target: within this factor of the time the protocol
// allows.
inline constexpr double kTargetFactor = 1.1;

// Prints one result line, met or not; returns whether the run succeeded.
inline bool ReportRun(const char* name, bool ok, double ms, double allowedMs) {
    const bool met = ok && ms <= kTargetFactor * allowedMs;
    std::printf("%-18s %s %9.1f ms; line time + waits %9.1f ms; ratio %.2f -> %s\n", name,
                ok ? "ok    " : "FAILED", ms, allowedMs, ms / allowedMs, met ? "met" : "NOT met");
    return ok;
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
