// Measures the system event editor's programming run against the simulator at
// 115200 baud with no reply latency: events 1-999 ("PEV" per ID but 897,
// inside "!FS" ... "!FD"), every record also written into the event file.
// Compares with the line time of the bytes both ways (10 bits a byte); the
// run has no fixed waits. Target: at most 1.1 x that line time.
#include <QElapsedTimer>
#include <cstdio>

#include "BenchProgram.h"
#include "LineTime.h"
#include "basestation/eventeditor/EventProgramming.h"
#include "basestation/system/StationRecordLines.h"
#include "devsim/StationTables.h"
#include "platform/ProgramFolder.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkTiming.h"
#include "serial/clsSerialCommAPI.h"

int main(int argc, char** argv) {
    BenchProgram program(argc, argv);
    BenchProgram::StartLink();

    devsim::DeviceSimulator sim(devsim::ProfileFor("KR6235"));
    auto tables = devsim::InstallStationTables(sim, "KR6235");
    std::vector<EventRecord> records;
    long long bytes = 2 + 4 + 2 + 4 + 2;  // wake, "!FS", "!FD" and their replies
    for (int id = 1; id <= 999; ++id) {
        EventRecord e{};
        e.EventID = int16_t(id);
        e.Description.Set(QString("Event %1").arg(id));
        e.Code = 100 + id;
        e.EventType = 1;
        e.EventMode.Set("2");
        e.Settings.Set("000000000000000000000000");
        e.InUse = true;
        records.push_back(e);
        if (id != eventeditor::kReservedEvent)
            bytes += 3 + BuildEventUploadBytes(e).size() + 1 + 2;  // line CR, "*" CR
    }
    if (!sim.Start(platform::PortsFolder().toStdString(), 1)) return 1;
    OpenCommPort(*gCommPort, 1, "115200,N,8,1");
    SetPortOpen(false, false);

    QElapsedTimer timer;
    timer.start();
    const eventeditor::EventRunResult result = eventeditor::ProgramEvents(
        records, false, program.Folder() + "/bench.eve", eventeditor::EventRunView{});
    const double ms = timer.nsecsElapsed() / 1e6;
    PartTime allowed;
    allowed.Bytes(bytes);
    ReportRun("event programming", result.complete, ms, allowed.Ms());
    sim.Stop();
    delete gCommPort;
    return result.complete ? 0 : 1;
}
