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
// times a second. A window thread held up (a long file write, a page fault
// on a slow disk) finds the count moved on by the whole stall when it wakes,
// so a wait reads what the line already holds before it concludes a time-out
// (PollWhatArrived): an answer that came during the stall is never taken for
// silence.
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

    // Runs the receive poll over what the line already holds until `enough`
    // holds or nothing is left (bounded, so a device that streams cannot
    // keep it); returns `enough`. A wait calls it before it concludes a
    // time-out.
    bool PollWhatArrived(const std::function<bool()>& enough);

    // Receive-poll interval in milliseconds (50 normal, 10 fast).
    void SetPollInterval(int ms);
    int PollInterval() const { return pollInterval_; }

    // The routine the receive poll runs (the command engine's ReceivePoll);
    // it returns whether polling must go on at the interval.
    using PollHandler = std::function<bool()>;
    void SetPollHandler(PollHandler handler) { pollHandler_ = std::move(handler); }

    // Test-only: a shorter tick; the poll interval is scaled with it.
    void SetTickPeriodForTests(int ms);
    // Test-only: the test clock. gTickCount no longer follows the monotonic
    // clock: each firing of the tick timer adds one tick, and none while the
    // open line reports work in hand (a simulated device still reading the
    // command or composing its answer). A stall of the process or of the
    // simulator's thread thus never counts as device silence: the clock
    // neither catches up after a stall nor moves while the device is busy.
    // The tick timer runs all the time the timers run. Null: the tick
    // follows the clock again.
    using LineBusyProbe = std::function<bool()>;
    void SetTestClockForTests(LineBusyProbe lineBusy);
    // Test-only: how many firings of the test clock the line held the tick.
    qint64 HeldTicksForTests() const { return heldTicks_; }
    int TickPeriod() const { return tickMs_; }

    QTimer tmrDelay;
    QTimer tmrCheckCOMPort;

  signals:
    void ticked();

  private:
    LinkTiming();
    int ScaledPoll() const;
    void OnPoll();
    // One run of the receive poll; whether polling must go on.
    bool RunPoll();
    void OnTick();
    void UpdateTickTimer();

    QElapsedTimer clock_;
    qint64 syncedMs_ = 0;  // clock time up to which gTickCount counts
    LineBusyProbe lineBusy_;
    qint64 heldTicks_ = 0;
    bool lineOpen_ = false;
    int tickMs_ = kTickMs;
    int pollInterval_ = kPollMs;
    bool polling_ = false;
    bool started_ = false;
    PollHandler pollHandler_;
};
