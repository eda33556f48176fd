/*
 * Sends one slot write to the station: it wakes the station, then sends the line either bare or
 * inside "!FS" and "!FD". If nothing was acknowledged it asks whether to update the file only. The
 * link session and the port guard live only for the sending, so the port is closed before any
 * question is shown.
 */
#include "basestation/editors/SlotWrite.h"

#include "serial/DeviceMessages.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkSession.h"
#include "serial/PortStateGuard.h"

namespace editors {
namespace {

constexpr int kWakeTicks = 40;
constexpr int kBracketTicks = 40;

bool Send(const QString& line, int ticks) {
    return SendCommand(line, QString(), ticks, nullptr, true, 1, false);
}

bool SendBracketed(const SlotWrite& write) {
    // "!FS" must be acknowledged before the line goes out; once it is, "!FD" is sent whether or
    // not the line was taken.
    if (!Send(QStringLiteral("!FS"), kBracketTicks)) return false;
    const bool taken = Send(write.line, write.ticks);
    const bool closed = Send(QStringLiteral("!FD"), kBracketTicks);
    (void)closed;  // the slot was taken once the line was acknowledged
    return taken;
}

}  // namespace

SlotWrite WriteOf(const std::optional<SlotLine>& line, bool bracketed) {
    // An absent line gives an empty write with the default 40 ticks.
    if (!line) return {QString(), 40, bracketed};
    return {line->command + line->parameter, line->ticks, bracketed};
}

QString LineText(const std::optional<SlotLine>& line) { return WriteOf(line).line; }

SlotSendResult SendSlotWrite(const SlotWrite& write, bool supported, bool offline) {
    if (!supported) return SlotSendResult::NotSupported;
    if (offline) return SlotSendResult::Offline;
    bool sent = false;
    {
        LinkSession session;
        PortCloseGuard closer;
        // If the wake fails, nothing is sent and sent stays false, which leads to the file-only
        // question.
        if (PingDevice(kWakeTicks))
            sent = write.bracketed ? SendBracketed(write) : Send(write.line, write.ticks);
    }
    if (sent) return SlotSendResult::Sent;
    // Only the answer value 6 picks the file-only update; any other answer cancels.
    return AskUpdateFileOnly(false) == 6 ? SlotSendResult::FileOnly : SlotSendResult::Cancelled;
}

}  // namespace editors
