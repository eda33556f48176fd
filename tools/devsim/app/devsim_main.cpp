// Plays a device on a pseudo-terminal published as COM n in the program's
// ports folder, so the program can be tried without hardware.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include <QCoreApplication>

#include "devsim/DeviceSimulator.h"
#include "devsim/devices/RegisterDevices.h"
#include "platform/ProgramFolder.h"

namespace {
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }
}  // namespace

int main(int argc, char** argv) {
    std::string model = "KR6285";
    int com = 1;
    std::string ports;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--model"))
            model = argv[i + 1];
        else if (!std::strcmp(argv[i], "--com"))
            com = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--ports"))
            ports = argv[i + 1];
    }
    QCoreApplication app(argc, argv);
    if (ports.empty()) ports = platform::PortsFolder().toStdString();
    devsim::DeviceSimulator sim(devsim::ProfileFor(model));
    devsim::RegisterInstall registers(sim, model, argc, argv);
    if (!sim.Start(ports, com)) {
        std::fprintf(stderr, "orbek-devsim: cannot publish COM %d in %s\n", com, ports.c_str());
        return 1;
    }
    std::printf("orbek-devsim: %s on COM %d (%s)\n", model.c_str(), com, sim.SlavePath().c_str());
    std::fflush(stdout);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!gStop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    sim.Stop();
    return 0;
}
