// Measures set commands against the simulator at 115200 baud with no reply
// latency and compares the time per command with the line time of its bytes.
// Target: within 1.1x of line time plus one poll period.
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
    const double lineMs = LineMs(bytes);
    const double poll = LinkTiming::Instance().PollInterval();
    std::printf("set commands: %d, failures: %d\n", kCommands, failures);
    std::printf(
        "time per command: %.3f ms; line time of its bytes: %.3f ms; poll period: %.0f ms\n",
        perCommand, lineMs, poll);
    std::printf("target (1.1 x line time + one poll period): %.3f ms -> %s\n", 1.1 * lineMs + poll,
                perCommand <= 1.1 * lineMs + poll ? "met" : "NOT met");
    SetPortOpen(false, false);
    delete gCommPort;
    return failures == 0 ? 0 : 1;
}
