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
    connect(&tmrDelay, &QTimer::timeout, this, &LinkTiming::OnTick);
    connect(&tmrCheckCOMPort, &QTimer::timeout, this, &LinkTiming::OnPoll);
}

void LinkTiming::Start() {
    started_ = true;
    clock_.start();
    syncedMs_ = 0;
    tmrCheckCOMPort.start();
    UpdateTickTimer();
}

void LinkTiming::SyncTick() {
    if (!started_ || lineBusy_) return;
    const qint64 ticks = (clock_.elapsed() - syncedMs_) / tickMs_;
    if (ticks <= 0) return;
    syncedMs_ += ticks * tickMs_;
    AdvanceTicks(ticks);
}

void LinkTiming::OnTick() {
    if (lineBusy_) {
        // The test clock: one tick a firing, none while the device has work.
        if (lineOpen_ && lineBusy_()) {
            ++heldTicks_;
            return;
        }
        AdvanceTick();
    } else {
        SyncTick();
    }
    emit ticked();
}

void LinkTiming::SetLineOpen(bool open) {
    lineOpen_ = open;
    UpdateTickTimer();
}

void LinkTiming::UpdateTickTimer() {
    // The tick timer runs while the line has work (the port open and the
    // receive poll running); readers through clsDelay never need it. The
    // test clock has no other way to move, so its timer always runs.
    const bool run = started_ && (lineBusy_ || (lineOpen_ && tmrCheckCOMPort.isActive()));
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

void LinkTiming::SetTestClockForTests(LineBusyProbe lineBusy) {
    SyncTick();
    lineBusy_ = std::move(lineBusy);
    heldTicks_ = 0;
    // Either way the count goes on from here: the clock-following count does
    // not catch up on the time the test clock ran.
    if (clock_.isValid()) syncedMs_ = clock_.elapsed();
    UpdateTickTimer();
}

void LinkTiming::SetTickPeriodForTests(int ms) {
    SyncTick();
    tickMs_ = std::max(1, ms);
    tmrDelay.setInterval(tickMs_);
    tmrCheckCOMPort.setInterval(ScaledPoll());
}

int LinkTiming::ScaledPoll() const { return std::max(1, pollInterval_ * tickMs_ / kTickMs); }

void LinkTiming::OnPoll() { RunPoll(); }

bool LinkTiming::RunPoll() {
    // The poll pumps events while it collects a line; never re-enter it.
    if (polling_ || !pollHandler_) return false;
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{polling_};
    polling_ = true;
    // An idle receiver on a quiet line needs no polling until the port sees
    // data or changes state; parking the timer keeps the idle program asleep.
    const bool keepPolling = pollHandler_();
    if (!started_) return false;
    if (!keepPolling)
        tmrCheckCOMPort.stop();
    else if (!tmrCheckCOMPort.isActive())
        tmrCheckCOMPort.start();
    UpdateTickTimer();
    return keepPolling;
}

bool LinkTiming::PollWhatArrived(const std::function<bool()>& enough) {
    // Each poll takes one line; a handful is all a wait can be owed, and a
    // device that streams without end cannot keep the wait here.
    constexpr int kMostLines = 64;
    if (!started_ || polling_ || enough()) return enough();
    for (int line = 0; line < kMostLines; ++line)
        if (!RunPoll() || enough()) break;
    return enough();
}
