#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

// Owns the two link timers: the tick (tmrDelay, 50 ms) and the receive poll
// (tmrCheckCOMPort, 50 ms, 10 ms fast). gTickCount follows the monotonic
// clock: every reading through clsDelay (and every tick) brings it up to
// date, so the tick timer only runs while the line has work (the port open
// and the receive poll running) and an idle program is not woken twenty
// times a second.
// The main window starts it; tests start it on its own, with a shorter tick.
// The receive poll runs at its interval while there is work (a line being
// collected, bytes waiting); when the handler reports the receiver idle the
// poll timer parks, and data on the port or a change of the port's state
// wakes it again.
class LinkTiming : public QObject {
    Q_OBJECT
  public:
    static constexpr int kTickMs = 50;
    static constexpr int kPollMs = 50;
    static constexpr int kFastPollMs = 10;

    static LinkTiming& Instance();

    void Start();
    void Stop();
    bool IsRunning() const { return started_; }

    // Runs the receive poll at once (port data arrived) while the timers run.
    void PollNow();
    // Restarts a parked receive poll (the port opened or closed).
    void WakePoll();
    // The port opened or closed.
    void SetLineOpen(bool open);

    // Brings gTickCount up to the monotonic clock (one tick per tick period
    // passed since the last update) while the timers run.
    void SyncTick();

    // Receive-poll interval in milliseconds (50 normal, 10 fast).
    void SetPollInterval(int ms);
    int PollInterval() const { return pollInterval_; }

    // The routine the receive poll runs (the command engine's ReceivePoll);
    // it returns whether polling must go on at the interval.
    using PollHandler = std::function<bool()>;
    void SetPollHandler(PollHandler handler) { pollHandler_ = std::move(handler); }

    // Test-only: a shorter tick; the poll interval is scaled with it.
    void SetTickPeriodForTests(int ms);
    // Test-only: while the open line has bytes on their way (a simulated
    // device still reading or answering, or an answer not yet read), the
    // tick stands still, so a loaded machine that delays the simulator's
    // thread cannot run a time-out out before the answer. The probe returns
    // how many milliseconds the line has been busy (-1: quiet; a wait longer
    // than kMaxLineHoldMs no longer holds the tick). Null: the tick follows
    // the clock alone.
    using LineBusyProbe = std::function<qint64()>;
    static constexpr qint64 kMaxLineHoldMs = 2000;
    void SetLineBusyProbeForTests(LineBusyProbe probe) { lineBusy_ = std::move(probe); }
    // Test-only: every reading advances the tick by one at most, so a wait
    // counts the ticks it saw pass and a stalled process cannot skip some.
    void SetSingleTickStepsForTests(bool single) { singleSteps_ = single; }
    int TickPeriod() const { return tickMs_; }

    QTimer tmrDelay;
    QTimer tmrCheckCOMPort;

  signals:
    void ticked();

  private:
    LinkTiming();
    int ScaledPoll() const;
    void OnPoll();
    void UpdateTickTimer();

    QElapsedTimer clock_;
    qint64 syncedMs_ = 0;  // clock time up to which gTickCount counts
    qint64 heldMs_ = 0;    // clock time the line-busy probe held the tick
    qint64 lastSyncMs_ = 0;
    LineBusyProbe lineBusy_;
    bool singleSteps_ = false;
    bool lineOpen_ = false;
    int tickMs_ = kTickMs;
    int pollInterval_ = kPollMs;
    bool polling_ = false;
    bool started_ = false;
    PollHandler pollHandler_;
};
