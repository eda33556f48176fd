#include "serial/KX_SerialComm.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "core/ShowMessage.h"
#include "platform/Cp1252.h"
#include "platform/PumpEvents.h"
#include "platform/SerialDevice.h"
#include "serial/LinkTiming.h"
#include "serial/TickCounter.h"
#include "serial/clsSerialCommAPI.h"

QString gReplyLine;
bool gReplyComplete = false;
bool gPingReply = false;
bool gReceiverIdle = true;

namespace {
constexpr int kLineLimitTicks = 20;
// A device that streams without ever ending a line is cut off here.
constexpr qsizetype kLongestLine = 8192;
constexpr int kDefaultWaitTicks = 8;
constexpr int kRetryPauseTicks = 40;
const QString kCR = QStringLiteral("\r");

bool gPolling = false;

int32_t WaitOrDefault(int32_t ticks) { return ticks == 0 ? kDefaultWaitTicks : ticks; }

void Send(const QString& text) { gCommPort->SetOutputData(text); }

void PurgeBoth() {
    gCommPort->SetOutBufferCount(0);
    gCommPort->SetInBufferCount(0);
}
}  // namespace

void PlaceCommPort(clsSerialCommAPI& port, int portNumber, const QString& settings) {
    port.SetCommPort(portNumber);
    port.SetSettings(settings.trimmed().isEmpty() ? QStringLiteral("9600,N,8,1") : settings);
}

bool OpenCommPort(clsSerialCommAPI& port, int portNumber, const QString& settings) {
    try {
        if (port.PortOpen()) port.SetPortOpen(false);
        PlaceCommPort(port, portNumber, settings);
        port.SetPortOpen(true);
        return port.PortOpen();
    } catch (...) {
        return false;
    }
}

bool ProbeCommPort(int portNumber, const QString& settings) {
    const bool opened = gCommPort && OpenCommPort(*gCommPort, portNumber, settings) &&
                        SetPortOpen(true, false) && gCommPort->PortOpen();
    SetPortOpen(false, false);
    return opened;
}

bool SetPortOpen(bool open, bool fastPoll) {
    try {
        if (!gCommPort) return false;
        auto& timing = LinkTiming::Instance();
        if (fastPoll) timing.SetPollInterval(LinkTiming::kFastPollMs);
        if (gCommPort->PortOpen() != open) {
            gCommPort->SetPortOpen(open);
            if (!open) timing.SetPollInterval(LinkTiming::kPollMs);
        }
        return true;
    } catch (...) {
        return false;
    }
}

void ParseReplyFlags(const QString& line) {
    if (line.endsWith(QStringLiteral("*\r"))) gReplyComplete = true;
    if (line.startsWith(QStringLiteral("?99"))) gPingReply = true;
}

void ReceivePoll() {
    if (gPolling || !gCommPort) return;
    struct Guard {
        Guard() { gPolling = true; }
        ~Guard() { gPolling = false; }
    } guard;
    if (!gCommPort->PortOpen()) {
        gReplyLine.clear();
        return;
    }
    if (gCommPort->InBufferCount() == 0) {
        gReceiverIdle = true;
        return;
    }
    gReceiverIdle = false;
    // The limit for a partial line counts from its last byte, so a long line
    // at a low rate (1121 characters at 9600 baud take over a second) arrives
    // whole; a line that stops is still dropped 20 ticks after its last byte.
    // Each read takes every byte waiting up to the first CR; what follows the
    // CR stays waiting for the next firing.
    clsDelay delay;
    delay.InitDelay(kLineLimitTicks);
    QString line;
    bool lineEnded = false;
    auto& timing = LinkTiming::Instance();
    // The port is read before the limit is tested, so bytes that came while
    // the program was held up count before the line is given up.
    while (timing.IsRunning() && line.size() < kLongestLine) {
        const QString piece = gCommPort->InputLine(static_cast<int>(kLongestLine - line.size()));
        if (!piece.isEmpty()) delay.InitDelay(kLineLimitTicks);
        line += piece;
        lineEnded = line.endsWith(kCR);
        if (lineEnded || delay.DelayExpired()) break;
        // The line goes on: sleep until the port or a timer wakes the loop.
        platform::PumpEvents();
        if (!gCommPort->PortOpen()) return;
    }
    if (lineEnded) {
        gReplyLine = line;
        ParseReplyFlags(line);
        gReceiverIdle = true;
    }
    // Otherwise the partial line is dropped and the receiver stays busy until
    // a poll finds the queue empty.
}

bool PingDevice(int32_t NoOf50msCycles) {
    if (!SetPortOpen(true, false)) return false;
    if (!gCommPort->PortOpen()) return false;
    if (!WaitTicks(10, [] { return gReceiverIdle; })) return false;
    gPingReply = false;
    Send(kCR);
    if (!WaitTicks(NoOf50msCycles, [] { return gPingReply; })) {
        Send(kCR);
        if (!WaitTicks(NoOf50msCycles, [] { return gPingReply; })) gReplyLine.clear();
    }
    return gReplyLine.startsWith(QStringLiteral("?99"));
}

QString QueryDevice(const QString& command, const QString& parameter, int replyLength,
                    int32_t NoOf50msCycles, QString* rawReply, bool appendCR, bool accept99,
                    int tries) {
    try {
        if (!gCommPort) return {};
        if (!WaitTicks(kDefaultWaitTicks, [] { return gReceiverIdle; })) return {};
        gReplyComplete = false;
        // No tries: nothing is sent and no earlier line counts as an answer.
        if (tries <= 0) return {};
        for (int attempt = 0; attempt < tries && !gReplyComplete; ++attempt) {
            gReplyLine.clear();
            PurgeBoth();
            Send(command + parameter + (appendCR ? kCR : QString()));
            WaitTicks(WaitOrDefault(NoOf50msCycles), [] { return gReplyComplete; });
        }
        const QString line = gReplyLine;
        QString value;
        if (gReplyComplete) {
            if (line.size() == replyLength + 2)
                value = line.left(line.size() - 2);
            else if (line.size() == replyLength + 3)
                value = line.mid(1, line.size() - 3);
        } else if (accept99 && line.startsWith(QStringLiteral("?99"))) {
            value = QStringLiteral("?99");
        }
        gReplyComplete = false;
        if (rawReply) *rawReply = line;
        return value;
    } catch (const std::exception&) {
        ShowMessage("Error reading data from COM Port.", msg::kOk, msg::kResultOk, msg::kCritical);
        return {};
    }
}

namespace {
// Ticks the bytes of a line take on the port at its rate (10 bits a byte).
int32_t LineTicks(qsizetype bytes) {
    const std::optional<platform::LineSettings> line =
        platform::ParseLineSettings(gCommPort->Settings());
    const int baud = line && line->baud > 0 ? line->baud : 9600;
    const qint64 ms = (qint64(bytes) * 10 * 1000 + baud - 1) / baud;
    const int tick = std::max(1, LinkTiming::Instance().TickPeriod());
    return int32_t((ms + tick - 1) / tick);
}
}  // namespace

bool SendCommand(const QString& command, const QString& parameter, int32_t NoOf50msCycles,
                 QString* reply, bool appendCR, int retries, bool purgeOnRetry,
                 bool waitAfterLine) {
    return SendCommandBytes(platform::ToCp1252(command + parameter), NoOf50msCycles, reply,
                            appendCR, retries, purgeOnRetry, waitAfterLine);
}

bool SendCommandBytes(const QByteArray& bytes, int32_t NoOf50msCycles, QString* reply,
                      bool appendCR, int retries, bool purgeOnRetry, bool waitAfterLine) {
    try {
        if (!gCommPort) return false;
        if (!WaitTicks(15, [] { return gReceiverIdle; })) return false;
        gReplyComplete = false;
        gReplyLine.clear();
        PurgeBoth();
        const QByteArray frame = appendCR ? bytes + '\r' : bytes;
        const int32_t wait =
            WaitOrDefault(NoOf50msCycles) + (waitAfterLine ? LineTicks(frame.size()) : 0);
        gCommPort->SetOutputBytes(frame);
        WaitTicks(wait, [] { return gReplyComplete; });
        for (int retry = 0; retry < retries && !gReplyComplete; ++retry) {
            Send(kCR);
            PauseTicks(kRetryPauseTicks);
            if (purgeOnRetry) {
                gCommPort->SetInBufferCount(0);
                gReplyLine.clear();
            }
            gCommPort->SetOutputBytes(frame);
            WaitTicks(wait, [] { return gReplyComplete; });
        }
        const QString line = gReplyLine;
        const bool ok = gReplyComplete && (line.startsWith(QStringLiteral("*\r")) ||
                                           line.endsWith(QStringLiteral("*\r")));
        if (reply) *reply = line;
        return ok;
    } catch (const std::exception&) {
        ShowMessage("Error writing data to COM Port.", msg::kOk, msg::kResultOk, msg::kCritical);
        return false;
    }
}

void DiscardReceivedBytes() {
    if (!gCommPort) return;
    // Bounded: a device that keeps streaming cannot hold the program here.
    for (qsizetype dropped = 0; dropped < kLongestLine * 8 && gCommPort->InBufferCount() >= 1;
         ++dropped)
        if (gCommPort->InputBytes(1).isEmpty()) break;
}

namespace {
template <typename Step>
bool RunParameterList(std::vector<SerialCommandEntry>& list, const StatusSink& status, Step step) {
    try {
        bool allPassed = true;
        for (SerialCommandEntry& entry : list) {
            if (entry.Command.isEmpty()) continue;
            entry.Result = false;
            if (!entry.StatusCaption.isEmpty() && status) status(entry.Description);
            entry.Result = step(entry);
            allPassed = allPassed && entry.Result;
        }
        return allPassed;
    } catch (...) {
        return false;
    }
}
}  // namespace

bool ReadParameterList(std::vector<SerialCommandEntry>& list, const StatusSink& status) {
    return RunParameterList(list, status, [](SerialCommandEntry& e) {
        e.Response = QueryDevice(e.Command, QString(), e.ReplyLength, e.NoOf50msCycles, &e.RawReply,
                                 true, false, 1);
        return !e.Response.trimmed().isEmpty();
    });
}

bool WriteParameterList(std::vector<SerialCommandEntry>& list, const StatusSink& status) {
    return RunParameterList(list, status, [](SerialCommandEntry& e) {
        return SendCommand(e.Command, QString(), e.NoOf50msCycles, &e.RawReply, true, 1, true);
    });
}

void InstallReceivePoll(std::function<void(int, const QString&)> onError) {
    LinkTiming::Instance().SetPollHandler([onError] {
        try {
            ReceivePoll();
        } catch (const std::exception& e) {
            if (onError) onError(1, QString::fromLocal8Bit(e.what()));
        } catch (...) {
            if (onError) onError(1, QStringLiteral("Unknown error"));
        }
        // Polling goes on while the port is open and a line is being
        // collected or bytes wait; opening the port wakes it again.
        return gCommPort && gCommPort->PortOpen() &&
               (!gReceiverIdle || gCommPort->InBufferCount() > 0);
    });
}
