#pragma once

#include <cstdint>

// Process-wide count of 50 ms ticks; every device time-out is measured in it.
// While the link timers run it follows the monotonic clock and is brought up
// to date when read through clsDelay or CurrentTick(); a direct read may lag
// while the port is closed.
extern int32_t gTickCount;

// Adds one tick; after 2147483647 the counter restarts at 1.
void AdvanceTick();
// Adds n ticks with the same restart rule.
void AdvanceTicks(int64_t n);
// gTickCount brought up to date.
int32_t CurrentTick();

// A countdown over gTickCount: arm it with a number of ticks, then test it in
// a loop that lets window events run.
class clsDelay {
  public:
    void InitDelay(int32_t NoOf50msCycles);
    // True once the counter has passed the end; stays True until re-armed.
    bool DelayExpired();
    void SetDelayExpired(bool expired) { expired_ = expired; }
    // Ticks elapsed since the delay was armed.
    int32_t CurrentValue();
    void SetCurrentValue(int32_t value);

  private:
    double start_ = 0;
    double end_ = 0;
    bool expired_ = false;
    int32_t currentValue_ = 0;
};

// Waits until the condition holds or the given ticks have passed, letting
// window events run between tests. Before it gives up it reads what the line
// already holds and tests again, so an answer that came while the program
// was held up still counts. Returns the condition's final value.
template <typename Condition>
bool WaitTicks(int32_t ticks, Condition condition);

// A plain pause of the given ticks.
void PauseTicks(int32_t ticks);

#include "serial/TickCounter_impl.h"
