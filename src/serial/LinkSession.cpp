#include "serial/LinkSession.h"

#include "platform/PumpEvents.h"

namespace {
int gDepth = 0;
bool gTimerHeld = false;
}  // namespace

LinkSession::LinkSession() { ++gDepth; }

LinkSession::LinkSession(TimerTag) : timer_(true) {
    ++gDepth;
    gTimerHeld = true;
    platform::SetUserInputDeferred(true);
}

LinkSession::~LinkSession() {
    --gDepth;
    if (timer_) {
        gTimerHeld = false;
        platform::SetUserInputDeferred(false);
    }
}

std::unique_ptr<LinkSession> LinkSession::TryForTimer() {
    if (gDepth > 0) return nullptr;
    return std::unique_ptr<LinkSession>(new LinkSession(TimerTag{}));
}

bool LinkSession::Busy() { return gDepth > 0; }

bool LinkSession::TimerDriven() { return gTimerHeld; }
