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

QueryReply Query(const QString& word, const QString& parameter, int length, int ticks) {
    QueryReply reply;
    reply.value = QueryDevice(word, parameter, length, ticks, &reply.raw, true, false, 1);
    return reply;
}

QueryReply WatchedLine::Query(const QString& word, const QString& parameter, int length,
                              int ticks) {
    if (lost_) return {};
    QueryReply reply = ::Query(word, parameter, length, ticks);
    AfterExchange(reply.raw);
    return reply;
}

bool WatchedLine::Write(const QString& command, const QString& parameter, int ticks) {
    if (lost_) return false;
    QString line;
    const bool ok = SendCommand(command, parameter, ticks, &line);
    AfterExchange(line);
    return ok;
}

void WatchedLine::AfterExchange(const QString& line) {
    // No line at all: silence, unless the device still answers a wake.
    if (line.isEmpty() && !PingDevice(20)) lost_ = true;
}

bool WatchedLine::ReportLost() {
    if (!lost_) return false;
    if (!reported_) ShowCommunicationError();
    reported_ = true;
    return true;
}

QueryReply QueryOn(WatchedLine* line, const QString& word, const QString& parameter, int length,
                   int ticks) {
    return line ? line->Query(word, parameter, length, ticks)
                : Query(word, parameter, length, ticks);
}

bool WriteOn(WatchedLine* line, const QString& command, const QString& parameter, int ticks) {
    return line ? line->Write(command, parameter, ticks) : SendCommand(command, parameter, ticks);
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
