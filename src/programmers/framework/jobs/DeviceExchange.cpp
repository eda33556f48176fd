#include "programmers/framework/jobs/DeviceExchange.h"

#include "serial/AcceptedDevices.h"
#include "serial/DeviceConnection.h"
#include "serial/DeviceMessages.h"
#include "serial/KX_SerialComm.h"

bool WakeDevice(int tries, int ticks) {
    for (int i = 0; i < tries; ++i)
        if (PingDevice(ticks)) return true;
    return false;
}

bool WakeIdentifyAndAccept() {
    if (!WakeDevice()) {
        ShowCommunicationError();
        return false;
    }
    ConnectToDevice(false, false, nullptr);
    return CheckDetectedDevice();
}

namespace {

// Device runs under way on the line (they nest; a run's exchanges are
// watched while any is).
int gWatchedRuns = 0;
// The wake that tells a silent step from a device that is gone.
constexpr int kGoneWakeTicks = 10;

// After a watched exchange: a line of any kind is an answer; none at all
// asks for a wake, and a device that leaves that unanswered too is gone.
void Watch(const QString& line) {
    if (gWatchedRuns == 0 || !line.isEmpty()) return;
    if (!PingDevice(kGoneWakeTicks)) throw DeviceGone{};
}

}  // namespace

QueryReply Query(const QString& word, const QString& parameter, int length, int ticks) {
    QueryReply reply;
    reply.value = QueryDevice(word, parameter, length, ticks, &reply.raw, true, false, 1);
    Watch(reply.raw);
    return reply;
}

bool Command(const QString& command, const QString& parameter, int ticks, QString* reply,
             bool purgeOnRetry) {
    QString line;
    const bool ok = SendCommand(command, parameter, ticks, &line, true, 1, purgeOnRetry);
    if (reply) *reply = line;
    Watch(line);
    return ok;
}

bool QueryParameters(std::vector<SerialCommandEntry>& list) {
    bool all = true;
    for (SerialCommandEntry& e : list) {
        if (e.Command.isEmpty()) continue;
        const QueryReply reply = Query(e.Command, QString(), e.ReplyLength, e.NoOf50msCycles);
        e.Response = reply.value;
        e.RawReply = reply.raw;
        e.Result = !e.Response.trimmed().isEmpty();
        all = all && e.Result;
    }
    return all;
}

bool WriteParameters(std::vector<SerialCommandEntry>& list) {
    bool all = true;
    for (SerialCommandEntry& e : list) {
        if (e.Command.isEmpty()) continue;
        e.Result = Command(e.Command, QString(), e.NoOf50msCycles, &e.RawReply, true);
        all = all && e.Result;
    }
    return all;
}

bool RunOnWatchedLine(const std::function<void()>& body, const std::function<void()>& whenGone) {
    bool gone = false;
    {
        DeviceSession session;
        ++gWatchedRuns;
        try {
            body();
        } catch (const DeviceGone&) {
            gone = true;
        }
        --gWatchedRuns;
    }
    if (!gone) return true;
    // Said once, the port closed and the window told first.
    if (whenGone) whenGone();
    ShowCommunicationError();
    return false;
}

bool IsDigits(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (!c.isDigit()) return false;
    return true;
}

QString DottedFrequency(const QString& sevenDigits) {
    return sevenDigits.left(3) + QLatin1Char('.') + sevenDigits.mid(3, 4);
}

QString VersionText(double version) { return QString::number(version, 'f', 3); }

QString ReportedVersionText(const QString& reported) {
    bool number = false;
    const double version = reported.trimmed().toDouble(&number);
    return number ? VersionText(version) : reported;
}

DeviceSession::~DeviceSession() { SetPortOpen(false, false); }
