/*
 * Keeps the process-wide 50 ms tick count, which restarts at 1 after the int32 maximum, and the
 * clsDelay countdown and pause built on it. Each reader first asks LinkTiming to sync the count.
 */
#include "serial/TickCounter.h"

#include <cmath>
#include <limits>

#include "platform/PumpEvents.h"
#include "serial/LinkTiming.h"

int32_t gTickCount = 0;

void AdvanceTick() {
    if (gTickCount == std::numeric_limits<int32_t>::max())
        gTickCount = 1;
    else
        ++gTickCount;
}

void AdvanceTicks(int64_t n) {
    if (n <= 0) return;
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    int64_t value = int64_t(gTickCount) + n;
    // Restart past the maximum: from 2147483646, adding 3 gives (2147483649 - 1) % 2147483647 + 1
    // = 2, as three AdvanceTick calls would.
    if (value > kMax) value = (value - 1) % kMax + 1;
    gTickCount = static_cast<int32_t>(value);
}

int32_t CurrentTick() {
    LinkTiming::Instance().SyncTick();
    return gTickCount;
}

void clsDelay::InitDelay(int32_t NoOf50msCycles) {
    LinkTiming::Instance().SyncTick();
    expired_ = false;
    start_ = gTickCount;
    end_ = start_ + NoOf50msCycles;
}

bool clsDelay::DelayExpired() {
    LinkTiming::Instance().SyncTick();
    // The counter restarted at 1 since the delay was armed: shift the end down.
    if (start_ > gTickCount) end_ -= start_;
    // Strictly greater: a delay armed with 2 ticks at count 10 expires only when the count reaches
    // 13.
    if (gTickCount > end_) expired_ = true;
    return expired_;
}

int32_t clsDelay::CurrentValue() {
    LinkTiming::Instance().SyncTick();
    currentValue_ = static_cast<int32_t>(std::nearbyint(gTickCount - start_));
    return currentValue_;
}

void clsDelay::SetCurrentValue(int32_t value) {
    currentValue_ = static_cast<int32_t>(start_ + value);
}

void PauseTicks(int32_t ticks) {
    clsDelay delay;
    delay.InitDelay(ticks);
    const LinkTiming& timing = LinkTiming::Instance();
    while (timing.IsRunning() && !delay.DelayExpired()) platform::PumpEvents();
}
