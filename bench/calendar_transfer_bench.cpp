// Measures the calendar tone schedule's transfers against the simulator at
// 115200 baud with no reply latency: the download of a year of 10 entries a
// day ("?CD" per day) and its upload to a device that takes 10 events a day
// ("PCD" per day). Compares each with the line time of its bytes both ways
// (10 bits a byte). Target: at most 1.2 x that line time. The older PA
// controller's fixed end wait of 100 ticks after an upload is reported apart.
// Then, without a device, a month rotation and the default week over the
// file's 37,200 records: target under 1 s each.
#include <QDate>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>
#include <string>

#include "BenchProgram.h"
#include "LineTime.h"
#include "basestation/calendar/CalendarToneOperations.h"
#include "basestation/calendar/KX_GEN_ToneScheduleCalendar.h"
#include "core/ShowMessage.h"
#include "data/DataFolders.h"
#include "data/Settings.h"
#include "devsim/CalendarSchedule.h"
#include "platform/ProgramFolder.h"
#include "serial/AcceptedDevices.h"
#include "serial/DeviceClock.h"
#include "serial/DeviceConnection.h"
#include "serial/KX_SerialComm.h"

namespace {

constexpr double kEndWaitMs = 100 * 50.0;

bool Report(const char* name, const std::function<bool()>& run, long long bytes,
            double setAsideMs = 0) {
    QElapsedTimer timer;
    timer.start();
    const bool ok = run();
    const double ms = timer.nsecsElapsed() / 1e6 - setAsideMs;
    const double line = LineMs(bytes);
    std::printf("%-18s %s  %9.1f ms; line time %8.1f ms; ratio %.2f -> %s\n", name,
                ok ? "ok    " : "FAILED", ms, line, ms / line,
                ms <= 1.2 * line ? "met" : "NOT met");
    return ok;
}

// Ten active entries for a day, all of the entry form.
std::string TenEntries(int day) {
    std::string entries;
    for (int e = 0; e < 10; ++e) {
        char entry[16];
        std::snprintf(entry, sizeof entry, "%02d%02d%03d%02d2410Y", (day + e) % 24, e * 5, e + 1,
                      e % 8 + 1);
        entries += entry;
    }
    return entries;
}

}  // namespace

int main(int argc, char** argv) {
    BenchProgram program(argc, argv);
    SetMessageResponder([](const MessageRequest& r) {
        std::printf("message: %s\n", qPrintable(r.text));
        return MessageAnswer{msg::kResultYes, false};
    });
    // A year of 365 days.
    SetClockForTests(QDateTime(QDate(2027, 3, 15), QTime(9, 0)).toUTC());
    SetDefaultSettings();
    EnsureDataFolders();
    gSettings.ComPort = 1;
    gSettings.ComSettings.Set(QStringLiteral("115200,N,8,1"));
    BenchProgram::StartLink();

    // A PA speaker takes 10 events a day and stores the schedule on "!FD";
    // the older PA controller waits 100 ticks instead.
    struct Device {
        const char* model;
        const char* firmware;
        const char* name;
        double endWait;
    };
    const Device devices[] = {{"LQT30xx", "1.00", "calendar upload", 0},
                              {"LQT3355", "4.90", "upload (LQT3355)", kEndWaitMs}};
    gSupportedDevices = {AcceptedDevice(QStringLiteral("LQT30xx"), 1.00),
                         AcceptedDevice(QStringLiteral("LQT3355"), 3.18)};
    bool all = true;
    for (const Device& d : devices) {
        devsim::ModelProfile profile = devsim::ProfileFor(d.model);
        profile.firmware = d.firmware;
        profile.queries["?TC"] = "10";
        devsim::DeviceSimulator sim(profile);
        const auto calendar = devsim::CalendarSchedule::Install(sim);
        const QDate start(2027, 1, 1);
        for (int day = 0; day < 365; ++day)
            calendar->SetDay(start.addDays(day).toString(QStringLiteral("MMdd")).toStdString(),
                             TenEntries(day));
        if (!sim.Start(platform::PortsFolder().toStdString(), 1)) return 1;
        OpenCommPort(*gCommPort, 1, QStringLiteral("115200,N,8,1"));
        SetPortOpen(false, false);
        if (!ConnectToDevice(true, false, nullptr)) return 1;

        auto* window = new KX_GEN_ToneScheduleCalendar();
        window->show();
        if (d.endWait == 0) {
            // Download: "?CD" + MMDD + CR out; "D" + MMDD + 10 x 14 + "*" CR back.
            all &= Report(
                "calendar download", [&] { return window->DownloadCalendarSchedule(); },
                365LL * (8 + 147));
        } else if (!window->DownloadCalendarSchedule()) {
            all = false;
        }
        // Upload: "PCD" + MMDD + 10 x 14 + "*" + CR out, "*" CR back.
        all &= Report(
            d.name, [&] { return window->UploadCalendarSchedule(); }, 365LL * (149 + 2), d.endWait);
        window->close();
        delete window;
        sim.Stop();
    }
    // File operations on the downloaded year.
    const QString path = KX_GEN_ToneScheduleCalendar::CalendarFile();
    const evs::DayStore store = cal::ToneDayStore(path);
    const evs::CalendarPeriod year = evs::PeriodFrom(QDate(2027, 1, 1));
    const auto timed = [&](const char* name, const std::function<bool()>& run) {
        QElapsedTimer timer;
        timer.start();
        const bool ok = run();
        const double ms = timer.nsecsElapsed() / 1e6;
        std::printf("%-18s %s  %9.1f ms; target 1000 ms -> %s\n", name, ok ? "ok    " : "FAILED",
                    ms, ms < 1000 ? "met" : "NOT met");
        return ok;
    };
    evs::CalendarDays days;
    all &= timed("month rotation", [&] { return evs::RotateByMonth(store, year, true, days); });
    all &= timed("default week", [&] {
        return evs::ApplyWeekToEveryWeek(store, evs::PeriodFrom(QDate(2027, 2, 1)),
                                         QDate(2027, 3, 14), gDataFolder, days);
    });
    return all ? 0 : 1;
}
