// Plays a device on a pseudo-terminal published as COM n in the program's
// ports folder, so the program can be tried without hardware.
//
//   orbek-devsim [--model MODEL] [--firmware VERSION] [--com N] [--ports FOLDER]
//                [--memory FILE] [--dump FILE] [--log FILE] [--delay MS]
//
// --firmware sets the "?V " answer and the firmware the device's answers
// follow (a programmer's features and words are gated by it); without it
// each model answers with a firmware its window reads.
// --memory loads the device's tables from a text file (one entry a line);
// without it a base station starts with a small sample. --dump writes the
// tables to a file when the simulator stops. Every line received is printed,
// and with --log also written to FILE, one line each. --delay makes every
// answer come MS milliseconds late (a slow device). --help, an unknown
// option or an option without its value prints this usage and exits with 2.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QCoreApplication>

#include "devsim/DeviceSimulator.h"
#include "devsim/ModelFamilies.h"
#include "devsim/SimClock.h"
#include "devsim/SimFamily.h"
#include "devsim/WeeklySchedule.h"
#include "platform/ProgramFolder.h"

namespace {
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

bool LoadMemory(const std::string& path,
                const std::vector<std::shared_ptr<devsim::MemoryFamily>>& families) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        bool taken = false;
        for (const auto& family : families)
            if (family->LoadMemoryLine(line)) {
                taken = true;
                break;
            }
        if (!taken)
            std::fprintf(stderr, "orbek-devsim: %s:%d: line not used\n", path.c_str(), number);
    }
    return true;
}

bool DumpMemory(const std::string& path,
                const std::vector<std::shared_ptr<devsim::MemoryFamily>>& families) {
    std::ofstream out(path, std::ios::trunc);
    for (const auto& family : families)
        for (const std::string& line : family->MemoryLines()) out << line << '\n';
    return bool(out);
}

constexpr const char* kUsage =
    "usage: orbek-devsim [--model MODEL] [--firmware VERSION] [--com N] [--ports FOLDER]\n"
    "                    [--memory FILE] [--dump FILE] [--log FILE] [--delay MS]\n";

int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

std::string Printable(const std::string& line) {
    std::string out;
    for (unsigned char c : line) {
        if (c < 32 || c == 127) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "<%02X>", c);
            out += hex;
        } else {
            out += char(c);
        }
    }
    return out;
}
}  // namespace

int main(int argc, char** argv) {
    std::string model = "KR6285";
    int com = 1;
    std::string comText, delayText, ports, memoryFile, dumpFile, logFile, firmware;
    const std::pair<const char*, std::string*> kOptions[] = {
        {"--model", &model},       {"--com", &comText},     {"--ports", &ports},
        {"--memory", &memoryFile}, {"--dump", &dumpFile},   {"--log", &logFile},
        {"--firmware", &firmware}, {"--delay", &delayText},
    };
    for (int i = 1; i < argc; ++i) {
        std::string* value = nullptr;
        for (const auto& [name, target] : kOptions)
            if (!std::strcmp(argv[i], name)) value = target;
        // --help, an unknown option or a missing value.
        if (!value || i + 1 >= argc) return Usage();
        *value = argv[++i];
    }
    if (!comText.empty()) {
        char* end = nullptr;
        const long n = std::strtol(comText.c_str(), &end, 10);
        if (*end || n < 1 || n > 255) return Usage();
        com = static_cast<int>(n);
    }
    int delayMs = 0;
    if (!delayText.empty()) {
        char* end = nullptr;
        const long n = std::strtol(delayText.c_str(), &end, 10);
        if (*end || n < 0 || n > 600000) return Usage();
        delayMs = static_cast<int>(n);
    }
    QCoreApplication app(argc, argv);
    if (ports.empty()) ports = platform::PortsFolder().toStdString();
    devsim::ModelProfile profile = devsim::ProfileFor(model);
    if (!firmware.empty()) profile.firmware = firmware;  // also gates the device map
    devsim::DeviceSimulator sim(profile);
    if (delayMs > 0) sim.SetReplyDelayMs(delayMs);

    // The device families the model answers.
    const std::vector<std::shared_ptr<devsim::MemoryFamily>> families =
        devsim::InstallModelFamilies(sim, model);

    if (!memoryFile.empty()) {
        if (!LoadMemory(memoryFile, families)) {
            std::fprintf(stderr, "orbek-devsim: cannot read %s\n", memoryFile.c_str());
            return 1;
        }
    } else {
        for (const auto& family : families) family->LoadSample();
    }

    const auto weekly = devsim::WeeklySchedule::InstallForRun(sim, model, ports);
    // Models without the weekly schedule still answer the clock words.
    const auto clock = weekly ? nullptr : devsim::SimClock::Install(sim);
    if (families.empty() && !weekly)
        std::fprintf(stderr,
                     "orbek-devsim: no tables for %s: it answers its identification only "
                     "(the README names the models the simulator plays)\n",
                     model.c_str());
    if (!sim.Start(ports, com)) {
        std::fprintf(stderr, "orbek-devsim: cannot publish COM %d in %s\n", com, ports.c_str());
        return 1;
    }
    std::printf("orbek-devsim: %s on COM %d (%s)\n", model.c_str(), com, sim.SlavePath().c_str());
    std::fflush(stdout);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::ofstream log;
    if (!logFile.empty()) {
        log.open(logFile, std::ios::trunc);
        if (!log) {
            std::fprintf(stderr, "orbek-devsim: cannot write %s\n", logFile.c_str());
            sim.Stop();
            return 1;
        }
    }
    size_t printed = 0;
    auto printNew = [&] {
        const std::vector<std::string> lines = sim.TranscriptLines();
        for (; printed < lines.size(); ++printed) {
            std::printf("<- %s\n", Printable(lines[printed]).c_str());
            if (log.is_open()) log << Printable(lines[printed]) << '\n';
        }
        std::fflush(stdout);
        if (log.is_open()) log.flush();
    };
    while (!gStop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        printNew();
    }
    sim.Stop();
    printNew();
    if (!dumpFile.empty() && !DumpMemory(dumpFile, families)) {
        std::fprintf(stderr, "orbek-devsim: cannot write %s\n", dumpFile.c_str());
        return 1;
    }
    return 0;
}
