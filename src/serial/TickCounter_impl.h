#pragma once

#include "platform/PumpEvents.h"
#include "serial/LinkTiming.h"

template <typename Condition>
bool WaitTicks(int32_t ticks, Condition condition) {
    clsDelay delay;
    delay.InitDelay(ticks);
    for (;;) {
        if (condition()) return true;
        // Without the tick (the program is ending) no wait could ever expire.
        if (delay.DelayExpired() || !LinkTiming::Instance().IsRunning()) return false;
        platform::PumpEvents();
    }
}
