// Measures the calendar tone schedule's transfers against the simulator at
// 115200 baud with no reply latency: the download of a year of 10 entries a
// day ("?CD" per day). Compares it with the line time of its bytes both
// ways (10 bits a byte). Target: at most 1.2 x that line time.
#include <QDate>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>
#include <string>

#include "BenchProgram.h"
#include "LineTime.h"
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

bool Report(const char* name, const std::function<bool()>& run, long long bytes) {
    QElapsedTimer timer;
    timer.start();
    const bool ok = run();
    const double ms = timer.nsecsElapsed() / 1e6;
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

    devsim::DeviceSimulator sim(devsim::ProfileFor("KR6285"));
    const auto calendar = devsim::CalendarSchedule::Install(sim);
    const QDate start(2027, 1, 1);
    for (int d = 0; d < 365; ++d)
        calendar->SetDay(start.addDays(d).toString(QStringLiteral("MMdd")).toStdString(),
                         TenEntries(d));
    if (!sim.Start(platform::PortsFolder().toStdString(), 1)) return 1;
    OpenCommPort(*gCommPort, 1, QStringLiteral("115200,N,8,1"));
    SetPortOpen(false, false);
    if (!ConnectToDevice(true, false, nullptr)) return 1;
    gSupportedDevices = {AcceptedDevice(QStringLiteral("KR6285"), 1.00)};

    auto* window = new KX_GEN_ToneScheduleCalendar();
    window->show();
    bool all = true;
    // Download: "?CD" + MMDD + CR out; "D" + MMDD + 10 x 14 + "*" CR back.
    all &= Report(
        "calendar download", [&] { return window->DownloadCalendarSchedule(); }, 365LL * (8 + 147));
    window->close();
    delete window;
    sim.Stop();
    return all ? 0 : 1;
}
