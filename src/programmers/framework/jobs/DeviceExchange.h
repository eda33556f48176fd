#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "serial/KX_SerialComm.h"
#include "serial/LinkSession.h"

// The pieces every programmer's device runs share: the wakes, one query or
// set command with its reply line, the watch that tells a silent step from a
// device gone, the port closed at the end of every path.

// Up to `tries` wakes of `ticks` each; true at the first presence answer.
bool WakeDevice(int tries = 5, int ticks = 10);

// The start of every read: up to five wakes (the communication message when
// none answers), the quiet identification and its check against
// gSupportedDevices (its refusal shows its own message). True when accepted.
bool WakeIdentifyAndAccept();

struct QueryReply {
    QString value;  // the value cut from an acknowledged reply ("" when none)
    QString raw;    // the last line as received
};
// One query: the word (and parameter) + CR, `length` characters expected,
// 20 ticks, no presence answer accepted, one try. Watched inside a device
// run (RunOnWatchedLine).
QueryReply Query(const QString& word, const QString& parameter, int length, int ticks = 20);
// One set command + CR with one retry after a bare CR (the receive queue
// purged before the retry when asked); true when acknowledged, the last line
// in `reply` when given. Watched inside a device run.
bool Command(const QString& command, const QString& parameter, int ticks = 40,
             QString* reply = nullptr, bool purgeOnRetry = false);
// The per-parameter lists of older firmware, one query or set command per
// entry (Command, Response, RawReply and Result as the serial lists keep
// them), each watched inside a device run. True when every entry passed.
bool QueryParameters(std::vector<SerialCommandEntry>& list);
bool WriteParameters(std::vector<SerialCommandEntry>& list);

// Thrown by a watched exchange when the device is gone; RunOnWatchedLine
// catches it.
struct DeviceGone {};

// Runs one read or programming run of a programmer window on the line, held
// for it (the port closed after it on every path) and watched: a query or
// set command above that brings no line at all is followed by one wake, and
// when the wake goes unanswered too the device is gone. `body` ends there
// (nothing more is sent), the communication message is shown once and the
// result is false. A silent reply the device still answers a wake after, a
// refusal or a wrong answer is no loss: only that step comes back empty and
// the run goes on. The wakes and the identification are not watched: they
// have their own messages. `whenGone` runs before the message (the window
// tells what it kept).
bool RunOnWatchedLine(const std::function<void()>& body,
                      const std::function<void()>& whenGone = {});

// True when the text is a whole number of digits (blanks around allowed).
bool IsDigits(const QString& text);
// The dotted form of a seven-digit frequency: "4567890" gives "456.7890".
QString DottedFrequency(const QString& sevenDigits);
// A firmware version as shown: "0.000".
QString VersionText(double version);
// A version a device reports in a block, shown as the identified one: "01.00"
// gives "1.000"; a text that is no number stays as it came.
QString ReportedVersionText(const QString& reported);

// Holds the line for one device operation and closes the port when it ends,
// on every path.
class DeviceSession {
  public:
    DeviceSession() = default;
    ~DeviceSession();
    DeviceSession(const DeviceSession&) = delete;
    DeviceSession& operator=(const DeviceSession&) = delete;

  private:
    LinkSession link_;
};
