#include "serial/LinkSession.h"

#include "platform/PumpEvents.h"

namespace {
int gDepth = 0;
}

LinkSession::LinkSession() { ++gDepth; }

LinkSession::LinkSession(TimerTag) : timer_(true) {
    ++gDepth;
    platform::SetUserInputDeferred(true);
}

LinkSession::~LinkSession() {
    --gDepth;
    if (timer_) platform::SetUserInputDeferred(false);
}

std::unique_ptr<LinkSession> LinkSession::TryForTimer() {
    if (gDepth > 0) return nullptr;
    return std::unique_ptr<LinkSession>(new LinkSession(TimerTag{}));
}

bool LinkSession::Busy() { return gDepth > 0; }
