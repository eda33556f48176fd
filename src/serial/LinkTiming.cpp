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
        SyncTick();
        emit ticked();
    });
    connect(&tmrCheckCOMPort, &QTimer::timeout, this, &LinkTiming::OnPoll);
}

void LinkTiming::Start() {
    started_ = true;
    clock_.start();
    syncedMs_ = 0;
    heldMs_ = 0;
    lastSyncMs_ = 0;
    tmrCheckCOMPort.start();
    UpdateTickTimer();
}

void LinkTiming::SyncTick() {
    if (!started_) return;
    const qint64 now = clock_.elapsed();
    if (lineBusy_ && lineOpen_) {
        const qint64 busyFor = lineBusy_();
        if (busyFor >= 0 && busyFor <= kMaxLineHoldMs)
            heldMs_ += now - std::max(lastSyncMs_, std::max<qint64>(0, now - busyFor));
    }
    lastSyncMs_ = now;
    qint64 ticks = (now - heldMs_ - syncedMs_) / tickMs_;
    if (singleSteps_ && ticks > 1) {
        heldMs_ += (ticks - 1) * tickMs_;
        ticks = 1;
    }
    if (ticks <= 0) return;
    syncedMs_ += ticks * tickMs_;
    AdvanceTicks(ticks);
}

void LinkTiming::SetLineOpen(bool open) {
    lineOpen_ = open;
    UpdateTickTimer();
}

void LinkTiming::UpdateTickTimer() {
    // The tick timer runs while the line has work (the port open and the
    // receive poll running); readers through clsDelay never need it.
    const bool run = started_ && lineOpen_ && tmrCheckCOMPort.isActive();
    if (run == tmrDelay.isActive()) return;
    SyncTick();
    if (run)
        tmrDelay.start();
    else
        tmrDelay.stop();
}

void LinkTiming::Stop() {
    started_ = false;
    tmrDelay.stop();
    tmrCheckCOMPort.stop();
}

void LinkTiming::PollNow() {
    if (started_) OnPoll();
}

void LinkTiming::WakePoll() {
    if (started_ && !tmrCheckCOMPort.isActive()) tmrCheckCOMPort.start();
    UpdateTickTimer();
}

void LinkTiming::SetPollInterval(int ms) {
    pollInterval_ = ms;
    tmrCheckCOMPort.setInterval(ScaledPoll());
}

void LinkTiming::SetTickPeriodForTests(int ms) {
    SyncTick();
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
    // An idle receiver on a quiet line needs no polling until the port sees
    // data or changes state; parking the timer keeps the idle program asleep.
    const bool keepPolling = pollHandler_();
    if (!started_) return;
    if (!keepPolling)
        tmrCheckCOMPort.stop();
    else if (!tmrCheckCOMPort.isActive())
        tmrCheckCOMPort.start();
    UpdateTickTimer();
}
