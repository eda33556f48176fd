#include "serial/LinkTiming.h"

#include <algorithm>

#include "serial/TickCounter.h"

LinkTiming& LinkTiming::Instance() {
    static LinkTiming* instance = new LinkTiming();
    return *instance;
}

LinkTiming::LinkTiming() {
    tmrDelay.setObjectName("tmrDelay");
    tmrCheckCOMPort.setObjectName("tmrCheckCOMPort");
    tmrDelay.setTimerType(Qt::PreciseTimer);
    tmrCheckCOMPort.setTimerType(Qt::PreciseTimer);
    tmrDelay.setInterval(tickMs_);
    tmrCheckCOMPort.setInterval(ScaledPoll());
    connect(&tmrDelay, &QTimer::timeout, this, [this] {
        AdvanceTick();
        emit ticked();
    });
    connect(&tmrCheckCOMPort, &QTimer::timeout, this, &LinkTiming::OnPoll);
}

void LinkTiming::Start() {
    tmrDelay.start();
    tmrCheckCOMPort.start();
}

void LinkTiming::Stop() {
    tmrDelay.stop();
    tmrCheckCOMPort.stop();
}

void LinkTiming::PollNow() {
    if (tmrCheckCOMPort.isActive()) OnPoll();
}

void LinkTiming::SetPollInterval(int ms) {
    pollInterval_ = ms;
    tmrCheckCOMPort.setInterval(ScaledPoll());
}

void LinkTiming::SetTickPeriodForTests(int ms) {
    tickMs_ = std::max(1, ms);
    tmrDelay.setInterval(tickMs_);
    tmrCheckCOMPort.setInterval(ScaledPoll());
}

int LinkTiming::ScaledPoll() const { return std::max(1, pollInterval_ * tickMs_ / kTickMs); }

void LinkTiming::OnPoll() {
    // The poll pumps events while it collects a line; never re-enter it.
    if (polling_ || !pollHandler_) return;
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{polling_};
    polling_ = true;
    pollHandler_();
}
