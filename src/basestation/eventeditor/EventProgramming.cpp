/*
 * Turns an event ID range read from the settings rows into event records with stepped codes, then
 * programs them. Each record is sent as a "PEV" line inside "!FS" ... "!FD" and written to the
 * event file. ReadEventRange validates the rows before BuildEventRecords uses the range.
 * kReservedEvent is never sent, and the code does not step after it.
 */
#include "basestation/eventeditor/EventProgramming.h"

#include "basestation/events/EventSettingsList.h"
#include "basestation/system/StationRecordLines.h"
#include "core/ShowMessage.h"
#include "core/TextRoutines.h"
#include "data/FileMessages.h"
#include "data/RecordFile.h"
#include "serial/DeviceMessages.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkSession.h"

namespace eventeditor {
namespace {

constexpr int kWakeTicks = 20;
constexpr int kBracketTicks = 40;
constexpr int kEventTicks = 20;

// Digits after leading blanks, as the rows hold them; -1 without any.
qint64 RowNumber(const QString& text) {
    const QString trimmed = TrimBlanks(text);
    qsizetype digits = 0;
    while (digits < trimmed.size() && trimmed.at(digits).isDigit()) ++digits;
    if (digits == 0) return -1;
    // At most 12 digits are read, which keeps toLongLong within qint64; e.g. " 0042x" gives 42.
    return trimmed.left(std::min<qsizetype>(digits, 12)).toLongLong();
}

bool Send(const QString& command, const QString& parameter, int ticks) {
    return SendCommand(command, parameter, ticks, nullptr, true, 1, false);
}

QString Counter(int value, int maximum) {
    // Both numbers are padded to three digits, e.g. "Programming...005/120".
    return QStringLiteral("Programming...%1/%2")
        .arg(value, 3, 10, QLatin1Char('0'))
        .arg(maximum, 3, 10, QLatin1Char('0'));
}

}  // namespace

// The event types that carry a code and, in add mode, an increment.
bool TypeHasCode(int type) {
    switch (type) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 8:
        case 11:
            return true;
        default:
            return false;
    }
}

bool ReadEventRange(const SettingsRows& rows, bool addMode, EventRange& range) {
    range.from = int(RowNumber(rows.Value(QStringLiteral("C1"))));
    // Outside add mode the range is the single event C1. Code and increment are read only for
    // types with a code, and missing or negative values count as 0.
    range.to = addMode ? int(RowNumber(rows.Value(QStringLiteral("C2")))) : range.from;
    range.type = EventTypeOfList(rows);
    range.code = 0;
    range.increment = 0;
    if (TypeHasCode(range.type)) {
        range.code = std::max<qint64>(RowNumber(rows.Value(QStringLiteral("I1"))), 0);
        if (addMode) range.increment = int(std::max<qint64>(RowNumber(rows.Value("I2")), 0));
    }
    if (range.from < 1 || range.from > kLastEventId || range.to < range.from ||
        range.to > kLastEventId)
        return false;
    // The last code of the range (897 takes no step).
    int steps = range.Count() - 1;
    // The code does not step after the reserved ID. If that ID is the last one in the range, its
    // step was never counted, so only a reserved ID before "to" removes one. For example, IDs 1 to
    // 10 with code 100 and increment 5 end at 145.
    if (range.from <= kReservedEvent && kReservedEvent < range.to) --steps;
    return range.code + qint64(steps) * range.increment <= kLargestCode;
}

std::vector<EventRecord> BuildEventRecords(const SettingsRows& rows, const EventRange& range) {
    std::vector<EventRecord> records;
    qint64 code = range.code;
    // Each ID takes the current code, and the code steps after every ID except the reserved one,
    // so the ID after it repeats the reserved ID's code.
    for (int id = range.from; id <= range.to; ++id) {
        EventRecord r;
        r.EventID = int16_t(id);
        r.Description.Set(TrimBlanks(rows.Value(QStringLiteral("C4"))));
        r.Code = int32_t(code);
        r.EventType = int16_t(TrimBlanks(rows.Code(QStringLiteral("C5"))).toInt());
        r.EventMode.Set(TrimBlanks(rows.Code(QStringLiteral("C6"))));
        BuildEventRecordFromList(rows, r, false);
        // InUse is set after BuildEventRecordFromList, so every built record is marked in use
        // whatever the list sets.
        r.InUse = true;
        if (id != kReservedEvent) code += range.increment;
        records.push_back(r);
    }
    return records;
}

EventRunResult ProgramEvents(const std::vector<EventRecord>& records, bool offline,
                             const QString& eventFile, const EventRunView& view) {
    EventRunResult result;
    const int count = int(records.size());
    LinkSession session;
    // The device is pinged only when online. After a failed ping, each "PEV" is still sent but
    // counts as not taken, so the user is asked for the first non-reserved record.
    const bool wake = !offline && PingDevice(kWakeTicks);
    const data::RecordFile file(eventFile, kRecordLength<EventRecord>);
    if (view.status) view.status(QStringLiteral("Programming..."));
    if (view.progress) view.progress(0, count);
    // The bracket opens even when the wake failed.
    if (!offline) Send(QStringLiteral("!FS"), QString(), kBracketTicks);
    bool fileOnly = false;
    bool failed = false;
    int done = 0;
    for (const EventRecord& record : records) {
        // A due scheduled page or clock setting runs between two records,
        // inside the bracket too.
        if (done > 0) LinkSession::YieldPoint();
        const bool reserved = record.EventID == kReservedEvent;
        bool write = true;
        // Once file-only is chosen, sending stops and the reserved ID is no longer written.
        // Offline, every record is written and an upload is due. Online, the reserved ID is
        // written but not sent.
        if (fileOnly) {
            write = !reserved;
        } else if (offline) {
            result.uploadDue = true;
        } else if (reserved) {
            write = false;  // counts as sent
        } else {
            const bool sent =
                Send(QStringLiteral("PEV"), BuildEventUpload(record), kEventTicks) && wake;
            if (!sent) {
                // Any answer other than Yes stops the run before the current record is written. A
                // Yes writes it and marks the upload due, and gMessageOption decides whether later
                // records skip sending.
                if (AskUpdateFileOnly(true) != msg::kResultYes) {
                    result.cancelled = true;
                    break;
                }
                fileOnly = gMessageOption;
                result.uploadDue = true;
            }
        }
        if (write) {
            // Each record is written at its event ID; the first write failure is shown and ends
            // the run.
            const data::FileResult written = file.WriteOne(record.EventID, EncodeRecord(record));
            if (!written.Ok()) {
                data::ShowFileFailure(eventFile, written, QStringLiteral("Error updating record."));
                failed = true;
                break;
            }
        }
        ++done;
        if (view.progress) view.progress(done, count);
        if (view.status) view.status(Counter(done, count));
    }
    // "!FD" closes the bracket and the port is closed on every exit from the loop, including
    // cancel and write failure.
    if (!offline) Send(QStringLiteral("!FD"), QString(), kBracketTicks);
    SetPortOpen(false, false);
    result.complete = !result.cancelled && !failed;
    return result;
}

}  // namespace eventeditor
