// Full upload and full download of the events schedule against the
// simulated KR6235 at 115200 baud with no reply latency; each is compared
// with 1.2 x the line time of its bytes (about 7 s).
#include <QElapsedTimer>
#include <cstdio>

#include "BenchProgram.h"
#include "LineTime.h"
#include "basestation/eventschedule/ScheduleDevice.h"
#include "data/DataFolders.h"
#include "data/RecordFile.h"
#include "data/Settings.h"
#include "devsim/DeviceSimulator.h"
#include "devsim/EventSchedule.h"
#include "platform/ProgramFolder.h"
#include "serial/ConnectedDevice.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkTiming.h"
#include "serial/clsSerialCommAPI.h"

namespace {
void Report(const char* what, double ms, long bytes, bool ok) {
    const double target = 1.2 * LineMs(bytes);
    std::printf("%s: %s, %.0f ms for %ld bytes; target 1.2 x line time = %.0f ms -> %s\n", what,
                ok ? "complete" : "FAILED", ms, bytes, target, ms <= target ? "met" : "NOT met");
}
}  // namespace

int main(int argc, char** argv) {
    BenchProgram program(argc, argv);
    LoadSettings();
    EnsureDataFolders();
    gSettings.ComPort = 1;
    gSettings.ComSettings.Set("115200,N,8,1");
    devsim::DeviceSimulator sim(devsim::ProfileFor("KR6235"));
    devsim::InstallEventSchedule(sim);
    if (!sim.Start(platform::PortsFolder().toStdString(), 1)) return 1;
    BenchProgram::StartLink();
    OpenCommPort(*gCommPort, 1, "115200,N,8,1");
    SetPortOpen(false, false);
    gDetectedModel = "KR6235";

    evs::DailyTable daily = evs::DefaultDailyTemplates();
    evs::WeeklyTable weekly = evs::DefaultWeeklyAssignments();
    evs::CalendarTable calendar = evs::DefaultCalendarAssignments(2026);
    const evs::SchedulePaths paths = evs::CurrentSchedulePaths();
    WriteRecordTable(paths.daily, daily, QString());
    WriteRecordTable(paths.weekly, weekly, QString());
    WriteRecordTable(paths.calendar, calendar, QString());

    QElapsedTimer timer;
    timer.start();
    const bool up = evs::UploadSchedule(paths, 1, daily, weekly, calendar, {});
    // Lines with their CR and the "*" CR of each acknowledgement.
    const long upBytes = 3 * (4 + 2) + 99 * (800 + 2) + (28 + 2) + (1122 + 2) + 2;
    Report("upload", timer.nsecsElapsed() / 1e6, upBytes, up);

    timer.restart();
    const bool down = evs::ReadTemplatesFromDevice(daily, {}) &&
                      evs::ReadWeeklyFromDevice(1, weekly, {}) &&
                      evs::ReadCalendarFromDevice(calendar, {});
    const long downBytes = 99 * (7 + 799 + 2) + (6 + 27) + (5 + 1121);
    Report("download", timer.nsecsElapsed() / 1e6, downBytes, down);
    delete gCommPort;
    return up && down ? 0 : 1;
}
