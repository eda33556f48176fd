#pragma once

#include <functional>
#include <memory>

class QObject;

// One exchange on the line at a time. A window's device operation holds a
// LinkSession from its wake to the closing of the port; sessions of windows
// nest (an upload that connects first). A timer-driven exchange (scheduled
// page, hourly clock, coverage page) only tries: while any session is held it
// gets none and skips this firing, trying again at the next second of the
// same minute. While a timer-driven session is held, user input waits, so no
// window exchange can start in the middle of it.
//
// The yield rule: every exchange with a paging station that holds the link
// for long (table downloads and uploads, the event editor's programming,
// schedule transfers) calls YieldPoint between two records, inside a
// "!FS" ... "!FD" bracket too (never inside one record's exchange), so a
// scheduled page or clock setting is delayed by at most one record and never
// skipped. A programmer window's read or run and the gateway's transfers
// hold the link without yielding: the device on the line is not a paging
// station, and no scheduled page goes to it. A page due while a paging
// station is on the line that cannot run in its minute, for this or any
// reason, is written to the error log as not sent; it is never dropped
// silently.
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

    // The yield point of a long exchange, called between two records while
    // it holds the link (the rule above): every yield handler runs with the
    // link lent to timer exchanges (TryForTimer succeeds inside it), so a due
    // scheduled page or clock setting runs there and the exchange goes on.
    // The port's open state is put back afterwards.
    static void YieldPoint();
    // Timer-driven code registers the check it runs at each yield point; the
    // handler goes away with its owner.
    static void AddYieldHandler(QObject* owner, std::function<void()> handler);

  private:
    struct TimerTag {};
    explicit LinkSession(TimerTag);
    bool timer_ = false;
};
