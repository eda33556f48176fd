#pragma once

#include "platform/PumpEvents.h"

template <typename Condition>
bool WaitTicks(int32_t ticks, Condition condition) {
    clsDelay delay;
    delay.InitDelay(ticks);
    for (;;) {
        if (condition()) return true;
        if (delay.DelayExpired()) return false;
        platform::PumpEvents();
    }
}
