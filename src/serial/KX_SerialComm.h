#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class clsSerialCommAPI;

// The single reply state of the line protocol. The receive poll fills it one
// line per firing; senders wait for its flags.
extern QString gReplyLine;   // last complete line, CR included
extern bool gReplyComplete;  // a line ending in "*" CR arrived
extern bool gPingReply;      // a line beginning with "?99" arrived
extern bool gReceiverIdle;   // no line is being collected

// One step of a per-parameter command list.
struct SerialCommandEntry {
    QString Command;
    QString Response;
    QString RawReply;
    int16_t ReplyLength = 0;
    int32_t NoOf50msCycles = 0;
    QString Description;
    QString StatusCaption;
    bool Result = false;
    QString Extra;
};

// Receives the description of each step of a parameter list.
using StatusSink = std::function<void(const QString&)>;

// Sets the port number and settings text a port object opens with next; a
// blank text gives "9600,N,8,1".
void PlaceCommPort(clsSerialCommAPI& port, int portNumber, const QString& settings);

// Opens gCommPort on a port number with a settings text and closes it again;
// true when it opened (the port exists and can be used).
bool ProbeCommPort(int portNumber, const QString& settings);

// (Re)opens a port object on a port number with a settings text, placed as
// PlaceCommPort does.
bool OpenCommPort(clsSerialCommAPI& port, int portNumber, const QString& settings);

// Opens or closes gCommPort; FastPoll switches the receive poll to 10 ms.
bool SetPortOpen(bool open, bool fastPoll);

// Collects at most one reply line; run by the receive-poll timer.
void ReceivePoll();

// Sets the reply flags for a completed line.
void ParseReplyFlags(const QString& line);

// Opens the port and wakes the device with a bare CR (twice at most).
bool PingDevice(int32_t NoOf50msCycles);

// Sends a query and returns the value cut from the acknowledged reply.
QString QueryDevice(const QString& command, const QString& parameter, int replyLength,
                    int32_t NoOf50msCycles, QString* rawReply = nullptr, bool appendCR = true,
                    bool accept99 = false, int tries = 1);

// Sends a set command; true when it was acknowledged with "*" CR. With
// waitAfterLine the wait for the acknowledgement counts from the moment the
// line's bytes have left at the port's rate, not from handing them to the
// port (a long line at a low rate).
bool SendCommand(const QString& command, const QString& parameter, int32_t NoOf50msCycles,
                 QString* reply = nullptr, bool appendCR = true, int retries = 1,
                 bool purgeOnRetry = false, bool waitAfterLine = false);

// The byte form of SendCommand for binary frames: the bytes (and a CR when
// appendCR) are written as they are, every byte value unchanged, with the
// same idle wait, purge, "*" CR acknowledgement, retries and waitAfterLine.
bool SendCommandBytes(const QByteArray& bytes, int32_t NoOf50msCycles, QString* reply = nullptr,
                      bool appendCR = true, int retries = 1, bool purgeOnRetry = false,
                      bool waitAfterLine = false);

// Reads and drops every byte waiting in the receive queue, one at a time.
void DiscardReceivedBytes();

// Runs a list of queries or of set commands, one step per entry.
bool ReadParameterList(std::vector<SerialCommandEntry>& list, const StatusSink& status = {});
bool WriteParameterList(std::vector<SerialCommandEntry>& list, const StatusSink& status = {});

// Makes the link timers run ReceivePoll; errors it meets go to the handler.
void InstallReceivePoll(std::function<void(int number, const QString& description)> onError = {});
