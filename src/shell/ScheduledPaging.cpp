#include "shell/ScheduledPaging.h"

#include <QTime>
#include <cmath>
#include <exception>

#include "core/ErrorLog.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceModels.h"
#include "serial/LinkSession.h"
#include "serial/Paging.h"
#include "shell/ShellClock.h"

namespace {
constexpr uint8_t kUserMessageType = 97;
constexpr int16_t kFiredMark = -1;
constexpr int16_t kWaitingMark = 1;  // due, but the link was busy so far
constexpr int kMinutesPerDay = 24 * 60;

// A due entry whose minute passed while the link stayed busy: the log keeps
// it, with its time, zone and text.
void LogNotSent(const ScheduledPageRecord& entry) {
    const int minute = ScheduledMinute(entry.Time);
    const QString what = entry.Type == kUserMessageType
                             ? QStringLiteral("page \"") + entry.Message.Trimmed() + u'"'
                             : QStringLiteral("tone type ") + QString::number(entry.Type);
    WriteErrorLog(QStringLiteral("Scheduled paging: the entry due at ") +
                      QTime(minute / 60, minute % 60).toString(QStringLiteral("HH:mm")) +
                      QStringLiteral(" for zone ") + DeviceIdText(entry.Zone) +
                      QStringLiteral(" (") + what +
                      QStringLiteral(") was not sent: the line was busy for the whole minute."),
                  false);
}
}  // namespace

int ScheduledMinute(RecordDate time) {
    if (!std::isfinite(time)) return -1;  // a damaged time never comes due
    // The time of day is the fraction of the day; whole seconds are rounded
    // first so a stored 08:00:00 never reads as 07:59:59.999.
    const double fraction = std::fabs(time - std::trunc(time));
    const long long seconds = std::llround(fraction * 86400.0);
    return static_cast<int>((seconds / 60) % kMinutesPerDay);
}

int CheckScheduledPages(const QDateTime& now, const QString& connectedModel,
                        const ScheduledSender& send) {
    // Entries go only to a base station on the line, whoever holds the link:
    // with any other device (or none) there is nothing to send them through,
    // so none comes due, as if the line were free. An entry the station's own
    // exchanges keep from the link for its whole minute is logged as not sent.
    const bool paging = IsBaseStation(connectedModel);
    const int weekday = now.date().dayOfWeek();  // Monday = 1
    const int minute = now.time().hour() * 60 + now.time().minute();
    const int first = (weekday - 1) * kScheduledPagesPerDay;
    int sent = 0;
    bool busy = false;
    for (int i = first; i < first + kScheduledPagesPerDay; ++i) {
        ScheduledPageRecord& entry = gScheduledPages[i];
        if (!entry.Active || entry.Zone <= 0) {
            // Switched off while it waited: nothing is logged for it.
            if (entry.Triggered == kWaitingMark) entry.Triggered = 0;
            continue;
        }
        if (ScheduledMinute(entry.Time) != minute) {
            if (entry.Triggered == kWaitingMark) LogNotSent(entry);
            entry.Triggered = 0;
            continue;
        }
        if (!paging || (entry.Triggered != 0 && entry.Triggered != kWaitingMark)) continue;
        // Once the link is busy the later entries wait for the next check.
        if (busy) {
            entry.Triggered = kWaitingMark;
            continue;
        }
        ScheduledSend outcome = ScheduledSend::Sent;
        try {
            outcome = send(entry);
        } catch (const std::exception& e) {
            // The entry counts as fired; the rest waits for the next second.
            entry.Triggered = kFiredMark;
            LogRunTimeError(1, QString::fromLocal8Bit(e.what()));
            busy = true;
            continue;
        }
        if (outcome == ScheduledSend::Busy) {
            entry.Triggered = kWaitingMark;
            busy = true;
            continue;
        }
        entry.Triggered = kFiredMark;
        ++sent;
    }
    return sent;
}

namespace {
// Nobody may be there when a scheduled entry fails: the log keeps it.
void LogFailedEntry(const ScheduledPageRecord& entry) {
    WriteErrorLog(QStringLiteral("Scheduled paging: the ") + gDetectedModel +
                      QStringLiteral(" did not acknowledge the entry for zone ") +
                      DeviceIdText(entry.Zone) + QStringLiteral(" (type ") +
                      QString::number(entry.Type) + QStringLiteral(") at ") +
                      ShellNow().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("."),
                  false);
}
}  // namespace

QString ScheduledEntryProblem(const ScheduledPageRecord& entry) {
    if (entry.Type < 1 || entry.Type > 99)
        return QStringLiteral("type ") + QString::number(entry.Type) +
               QStringLiteral(" is outside 1-99");
    if (entry.Zone < 1 || entry.Zone > 999)
        return QStringLiteral("zone ") + QString::number(entry.Zone) +
               QStringLiteral(" is outside 1-999");
    for (const uint8_t digit : {entry.Length, entry.Level, entry.Repeat, entry.Pause})
        if (digit > 9)
            return QStringLiteral("parameter ") + QString::number(digit) +
                   QStringLiteral(" is not one digit");
    if (entry.Type == kUserMessageType) {
        for (const char c : entry.Message.TrimmedBytes())
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                return QStringLiteral("the page text holds control bytes");
    }
    return {};
}

ScheduledSend SendScheduledEntry(const ScheduledPageRecord& entry) {
    if (const QString problem = ScheduledEntryProblem(entry); !problem.isEmpty()) {
        // Never put on the line; the entry counts as fired for this minute.
        WriteErrorLog(QStringLiteral("Scheduled paging: entry ") + QString::number(entry.EventNo) +
                          QStringLiteral(" was not sent: ") + problem + QStringLiteral("."),
                      false);
        return ScheduledSend::Sent;
    }
    auto session = LinkSession::TryForTimer();
    if (!session) return ScheduledSend::Busy;
    bool sent = false;
    if (entry.Type == kUserMessageType) {
        PageRequest page;
        page.DeviceID = DeviceIdText(entry.Zone);
        page.Skip = false;
        page.Text = entry.Message.Trimmed();
        sent = SendPage(page);
    } else {
        ToneActivationRecord activation;
        activation.Type = entry.Type;
        activation.Number = entry.Zone;
        activation.Parameter1 = entry.Length;
        activation.Parameter2 = entry.Level;
        activation.Parameter3 = entry.Repeat;
        activation.Parameter4 = entry.Pause;
        sent = SendToneActivation(activation, false);
    }
    if (!sent) LogFailedEntry(entry);
    return ScheduledSend::Sent;
}
