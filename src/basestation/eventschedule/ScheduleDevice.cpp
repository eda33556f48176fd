/*
 * Runs the events schedule's exchanges with the device over the serial link: reading the active
 * week slot, downloading each schedule piece into a caller's table, and uploading all three pieces
 * from their files. Each exchange holds a LinkSession and a port guard as locals, so both last
 * until the function returns, and wakes the device with PingDevice before sending anything.
 * Downloads send one query per reply and hand it to the model's parsers. The upload brackets its
 * lines between "!FS" and "!FD" and reads each file only just before its lines are sent.
 */
#include "basestation/eventschedule/ScheduleDevice.h"

#include "basestation/weekly/DeviceSlotClock.h"

#include "core/BusyPointer.h"
#include "core/TextRoutines.h"
#include "data/FileCommit.h"
#include "data/FileLayer.h"
#include "data/RecordFile.h"
#include "data/Settings.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceConnection.h"
#include "serial/DeviceMessages.h"
#include "serial/DeviceModels.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkSession.h"
#include "serial/PortStateGuard.h"

namespace evs {

namespace {

// Tick counts given as the wait of each query, of the "!FS"/"!FD" bracket commands and of each
// uploaded line.
constexpr int kQueryTicks = 20;
constexpr int kBracketTicks = 40;
constexpr int kLineTicks = 30;

// Reads a whole file of records into the table, never past its end; the
// elements beyond a shorter file keep their values.
template <class Table>
bool ReadForUpload(const QString& path, Table& table) {
    return ReadRecordTable(path, table);
}

}  // namespace

int ReadActiveSlotAtOpening(const std::function<void()>& beforeActivation) {
    LinkSession session;
    PortStateGuard port;
    if (!PingDevice(kWakeTicks)) return 1;
    // The wrapper passes beforeActivation on only for a call flagged true, and only when one was
    // supplied.
    return ReadActiveSlotAtLoad([&](bool active) {
        if (active && beforeActivation) beforeActivation();
    });
}

bool ReadTemplatesFromDevice(DailyTable& table, const TransferView& view) {
    LinkSession session;
    PortCloseGuard close;
    if (!PingDevice(kWakeTicks)) return false;
    ConnectToDevice(true, false, nullptr);
    view.Progress(0, kDailyTemplates);
    view.Status(QString());
    bool ok = true;
    // The loop stops at the first template whose reply fails to parse; templates read before it
    // stay in the table.
    for (int t = 1; t <= kDailyTemplates && ok; ++t) {
        view.Progress(t, kDailyTemplates);
        view.Status(QStringLiteral("Downloading...%1/%2").arg(t).arg(kDailyTemplates));
        QString raw;
        // The parameter is the two-digit template number, "07" for template 7; 797 is the length
        // ParseTemplateReply accepts: a 6-character header, 99 seven-digit entries and 98 commas.
        const QString value = QueryDevice(QStringLiteral("?DSE"), ZeroPad(t, 2), 797, kQueryTicks,
                                          &raw, true, true, 1);
        ok = ParseTemplateReply(value, t, table);
        // A due scheduled page or clock setting runs between two templates.
        if (ok) LinkSession::YieldPoint();
    }
    // Status is cleared and the bar hidden on failure as well as on success.
    view.Status(QString());
    view.Done();
    return ok;
}

namespace {

// One query of a single-line piece ("?WDS", "?CDS") parsed into its table.
template <class Parse>
bool ReadSingleLine(const QString& word, const QString& parameter, int length, Parse parse,
                    const TransferView& view) {
    LinkSession session;
    PortCloseGuard close;
    if (!PingDevice(kWakeTicks)) return false;
    ConnectToDevice(true, false, nullptr);
    view.Progress(1, 1);
    view.Status(QStringLiteral("Downloading...1/1"));
    QString raw;
    const bool ok = parse(QueryDevice(word, parameter, length, kQueryTicks, &raw, true, true, 1));
    view.Status(QString());
    view.Done();
    return ok;
}

}  // namespace

bool ReadWeeklyFromDevice(int slot, WeeklyTable& table, const TransferView& view) {
    // The slot number is the parameter, "3" for slot 3; 25 fits a 5-character header with 7
    // two-digit entries and 6 commas.
    return ReadSingleLine(
        QStringLiteral("?WDS"), QString::number(slot), 25,
        [&](const QString& value) { return ParseWeeklyReply(value, table); }, view);
}

bool ReadCalendarFromDevice(CalendarTable& table, const TransferView& view) {
    // The calendar query takes no parameter; 1119 is a 4-character header plus 372 two-digit cells
    // of the 12 x 31 grid and 371 commas.
    return ReadSingleLine(
        QStringLiteral("?CDS"), QString(), 1119,
        [&](const QString& value) { return ParseCalendarReply(value, table); }, view);
}

SchedulePaths CurrentSchedulePaths() {
    return {gSettings.DailyTemplateFile.Trimmed(), gSettings.WeeklyAssignmentFile.Trimmed(),
            gSettings.CalendarAssignmentFile.Trimmed()};
}

bool UploadSchedule(const SchedulePaths& paths, int slot, DailyTable& daily, WeeklyTable& weekly,
                    CalendarTable& calendar, const TransferView& view) {
    // The set sent is one download's, never a mix an interrupted one left.
    data::SettleFoldersOf({paths.daily, paths.weekly, paths.calendar});
    LinkSession session;
    PortCloseGuard close;
    // Unlike the reads, the upload shows the communication message itself when the device stays
    // silent.
    if (!PingDevice(kWakeTicks)) {
        ShowCommunicationError();
        return false;
    }
    QString reply;
    auto send = [&](const char* word, const QString& parameter, int ticks) {
        return SendCommand(QString::fromLatin1(word), parameter, ticks, &reply, true, 1, false);
    };
    bool ok = true;
    // A missing file or one that cannot be read stops the run; the message
    // is shown by whichever found it.
    auto readPiece = [&](const QString& path, auto& table) {
        if (!data::FileExists(path)) {
            ShowUploadFileMissing();
            return false;
        }
        return ReadForUpload(path, table);
    };

    view.Progress(0, kDailyTemplates);
    view.Status(QString());
    // The result of "!FS" is not checked, and it goes out before the daily file is read, so even a
    // missing daily file still reaches the closing "!FD".
    send("!FS", QString(), kBracketTicks);
    ok = readPiece(paths.daily, daily);
    for (int t = 1; ok && t <= kDailyTemplates; ++t) {
        view.Progress(t, kDailyTemplates);
        if (!send("PDSE", TemplateParameter(daily, t), kLineTicks)) {
            ShowCommunicationError();
            ok = false;
            break;
        }
        view.Status(
            QStringLiteral("Uploading Daily Templates...%1/%2").arg(t).arg(kDailyTemplates));
        LinkSession::YieldPoint();
    }
    // This "!FD" ends the templates; with the one at the end, a full run sends "!FD" twice, as the
    // header lists.
    if (ok) send("!FD", QString(), kBracketTicks);

    view.Progress(0, 2);
    view.Status(QString());
    if (ok) ok = readPiece(paths.weekly, weekly);
    if (ok) {
        view.Progress(1, 2);
        view.Status(QStringLiteral("Uploading Weekly Assignment..."));
        if (!send("PWDS", WeeklyParameter(weekly, slot), kLineTicks)) {
            ShowCommunicationError();
            ok = false;
        }
    }
    if (ok) ok = readPiece(paths.calendar, calendar);
    if (ok) {
        view.Progress(2, 2);
        view.Status(QStringLiteral("Uploading Calendar Assignment..."));
        if (!send("PCDS", CalendarParameter(calendar), kLineTicks)) {
            ShowCommunicationError();
            ok = false;
        }
    }
    // Sent whatever happened, so a run that stopped early still closes its bracket.
    send("!FD", QString(), kBracketTicks);
    return ok;
}

}  // namespace evs
