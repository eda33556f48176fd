#pragma once

#include "platform/PumpEvents.h"
#include "serial/LinkTiming.h"

template <typename Condition>
bool WaitTicks(int32_t ticks, Condition condition) {
    clsDelay delay;
    delay.InitDelay(ticks);
    LinkTiming& timing = LinkTiming::Instance();
    for (;;) {
        if (condition()) return true;
        // Without the tick (the program is ending) no wait could ever expire.
        if (!timing.IsRunning()) return false;
        // What arrived before the end is read and tested before the wait
        // counts as timed out.
        if (delay.DelayExpired()) return timing.PollWhatArrived([&] { return bool(condition()); });
        platform::PumpEvents();
    }
}
