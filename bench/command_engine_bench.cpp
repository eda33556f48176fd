// Measures set commands against the simulator at 115200 baud with no reply
// latency and compares the time per command with the line time of its bytes.
// Target: within 1.1 x of line time.
#include <QElapsedTimer>
#include <cstdio>

#include "BenchProgram.h"
#include "LineTime.h"
#include "devsim/DeviceSimulator.h"
#include "platform/ProgramFolder.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkTiming.h"
#include "serial/clsSerialCommAPI.h"

int main(int argc, char** argv) {
    BenchProgram program(argc, argv);
    devsim::DeviceSimulator sim(devsim::ProfileFor("LQT3355"));
    sim.SetValue("DV", "0000");
    if (!sim.Start(platform::PortsFolder().toStdString(), 1)) return 1;
    BenchProgram::StartLink();
    OpenCommPort(*gCommPort, 1, "115200,N,8,1");
    SetPortOpen(true, false);

    const int kCommands = 500;
    const QString command = "PDV";
    QElapsedTimer timer;
    timer.start();
    int failures = 0;
    for (int i = 0; i < kCommands; ++i) {
        if (!SendCommand(command, QString("%1").arg(i % 10000, 4, 10, QChar('0')), 20)) ++failures;
    }
    const double totalMs = timer.nsecsElapsed() / 1e6;
    const double perCommand = totalMs / kCommands;
    const int bytes = command.size() + 4 + 1 + 2;  // command, value, CR, "*" CR
    PartTime allowed;
    allowed.Bytes(static_cast<long long>(bytes) * kCommands);
    std::printf("set commands: %d, failures: %d; time per command %.3f ms, line time %.3f ms\n",
                kCommands, failures, perCommand, LineMs(bytes));
    ReportRun("set commands", failures == 0, totalMs, allowed.Ms());
    SetPortOpen(false, false);
    delete gCommPort;
    return failures == 0 ? 0 : 1;
}
