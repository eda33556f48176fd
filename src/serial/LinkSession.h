#pragma once

#include <functional>
#include <memory>

class QObject;

// One exchange on the line at a time. A window's device operation holds a
// LinkSession from its wake to the closing of the port; sessions of windows
// nest (an upload that connects first). A timer-driven exchange (scheduled
// page, hourly clock, coverage page) only tries: while any session is held it
// gets none and skips this firing. While a timer-driven session is held, user
// input waits, so no window exchange can start in the middle of it.
class LinkSession {
  public:
    LinkSession();  // a window's exchange
    ~LinkSession();
    LinkSession(const LinkSession&) = delete;
    LinkSession& operator=(const LinkSession&) = delete;

    // A timer-driven exchange; null when the link is busy.
    static std::unique_ptr<LinkSession> TryForTimer();
    static bool Busy();
    // True while a timer-driven exchange holds the link: nobody is there to
    // answer its messages, so they must close themselves.
    static bool TimerDriven();

    // The yield point of a long transfer (a table download or upload), called
    // between two records while the transfer holds the link: every yield
    // handler runs with the link lent to timer exchanges (TryForTimer
    // succeeds inside it), so a due scheduled page or clock setting runs
    // there and the transfer goes on. The port's open state is put back
    // afterwards.
    static void YieldPoint();
    // Timer-driven code registers the check it runs at each yield point; the
    // handler goes away with its owner.
    static void AddYieldHandler(QObject* owner, std::function<void()> handler);

  private:
    struct TimerTag {};
    explicit LinkSession(TimerTag);
    bool timer_ = false;
};
