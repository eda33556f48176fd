/*
 * Counts nested link sessions so that a timer can tell whether the link is free. A timer session
 * also marks the link as timer-held and defers user input until it ends. YieldPoint lends the link
 * to timer exchanges by recording the current depth, so TryForTimer succeeds at that depth only
 * while the registered handlers run.
 */
#include "serial/LinkSession.h"

#include <QObject>
#include <QPointer>
#include <vector>

#include "platform/PumpEvents.h"
#include "serial/PortStateGuard.h"

namespace {
int gDepth = 0;
bool gTimerHeld = false;
// The depth at which the link is lent to timer exchanges (a yield point);
// -1 while it is not lent.
int gLentDepth = -1;

struct YieldHandler {
    QPointer<QObject> owner;
    std::function<void()> handler;
};
std::vector<YieldHandler>& YieldHandlers() {
    static std::vector<YieldHandler> handlers;
    return handlers;
}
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
    // With sessions open, a timer gets one only at the lent depth; for example, depth 1 lent as 1
    // succeeds, while depth 2 does not.
    if (gDepth > 0 && gDepth != gLentDepth) return nullptr;
    return std::unique_ptr<LinkSession>(new LinkSession(TimerTag{}));
}

bool LinkSession::Busy() { return gDepth > 0; }

bool LinkSession::TimerDriven() { return gTimerHeld; }

void LinkSession::AddYieldHandler(QObject* owner, std::function<void()> handler) {
    YieldHandlers().push_back({owner, std::move(handler)});
}

void LinkSession::YieldPoint() {
    auto& handlers = YieldHandlers();
    std::erase_if(handlers, [](const YieldHandler& h) { return !h.owner; });
    // Lending does not nest, so a yield point inside a handler returns at once.
    if (handlers.empty() || gLentDepth >= 0) return;
    PortStateGuard port;
    gLentDepth = gDepth;
    // Copied: a handler may register or drop handlers.
    const std::vector<YieldHandler> current = handlers;
    for (const YieldHandler& h : current)
        if (h.owner) h.handler();
    gLentDepth = -1;
}
