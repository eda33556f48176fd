// Full upload and full download of the events schedule against the
// simulated KR6235 at 115200 baud with no reply latency; each is compared
// with the line time of its bytes (about 7 s; the transfers have no fixed
// waits), and the download, which moves nearly the same bytes, with the
// upload. Target: each within 1.1 x its line time, the download within
// 1.2 x the upload.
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
    const double upMs = timer.nsecsElapsed() / 1e6;
    // Lines with their CR and the "*" CR of each acknowledgement.
    PartTime upLine;
    upLine.Bytes(3 * (4 + 2) + 99 * (800 + 2) + (28 + 2) + (1122 + 2) + 2);
    ReportRun("upload", up, upMs, upLine.Ms());

    timer.restart();
    const bool down = evs::ReadTemplatesFromDevice(daily, {}) &&
                      evs::ReadWeeklyFromDevice(1, weekly, {}) &&
                      evs::ReadCalendarFromDevice(calendar, {});
    const double downMs = timer.nsecsElapsed() / 1e6;
    PartTime downLine;
    downLine.Bytes(99 * (7 + 799 + 2) + (6 + 27) + (5 + 1121));
    ReportRun("download", down, downMs, downLine.Ms());

    std::printf("download / upload: %.1f / %.1f ms, ratio %.2f (target 1.2) -> %s\n", downMs, upMs,
                downMs / upMs, downMs <= 1.2 * upMs ? "met" : "NOT met");
    delete gCommPort;
    return up && down ? 0 : 1;
}
