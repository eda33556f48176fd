#pragma once

#include <QString>

#include "serial/LinkSession.h"

// The pieces every programmer's device runs share: the wakes, one query
// with its reply line, the port closed at the end of every path.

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
// 20 ticks, no presence answer accepted, one try.
QueryReply Query(const QString& word, const QString& parameter, int length, int ticks = 20);

// The line of one device run, watched for a device that stops answering: an
// exchange that brings no line at all is followed by one wake, and when that
// goes unanswered too the device is lost. From then on the run's exchanges
// fail at once without being sent, and the run ends with the communication
// message, once (ReportLost). A refusal or a wrong answer is no loss.
class WatchedLine {
  public:
    QueryReply Query(const QString& word, const QString& parameter, int length, int ticks = 20);
    // A set command with one retry; true when acknowledged.
    bool Write(const QString& command, const QString& parameter, int ticks = 40);
    bool Lost() const { return lost_; }
    // The communication message when the device was lost (once); true then.
    bool ReportLost();

  private:
    void AfterExchange(const QString& line);
    bool lost_ = false;
    bool reported_ = false;
};

// One query on `line` when there is one (watched), else as Query does.
QueryReply QueryOn(WatchedLine* line, const QString& word, const QString& parameter, int length,
                   int ticks = 20);
// One set command with one retry on `line` when there is one, else on the
// plain line; true when acknowledged.
bool WriteOn(WatchedLine* line, const QString& command, const QString& parameter, int ticks = 40);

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
