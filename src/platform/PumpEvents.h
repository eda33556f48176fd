#pragma once

namespace platform {

// Lets pending window events run once while a routine waits. It sleeps until
// the next event (a timer, port data, input) or a short bound, so a waiting
// loop never spins the CPU.
void PumpEvents();

// Same, without sleeping when nothing is pending.
void PumpPendingEvents();

// While set, the pumps hold back keyboard and mouse input, so no user action
// can start while a timer-driven device exchange waits. Input is delivered
// once it is cleared.
void SetUserInputDeferred(bool deferred);
bool UserInputDeferred();

}  // namespace platform
