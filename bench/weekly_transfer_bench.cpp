// Measures the weekly schedule transfers against the simulator at 115200
// baud with no reply latency: the upload of 336 events ("PE") and the
// download of 336 events ("?E") of a base station. Compares each with the
// line time of its bytes both ways (10 bits a byte). Target: at most 1.2 x
// that line time. The base station's fixed end wait of 100 ticks after an
// upload is reported apart and left out of the comparison.
#include <QElapsedTimer>
#include <cstdio>
#include <functional>

#include "BenchProgram.h"
#include "LineTime.h"
#include "basestation/weekly/KX_GEN_ToneSchedule.h"
#include "basestation/weekly/WeeklyTable.h"
#include "core/ShowMessage.h"
#include "data/DataFolders.h"
#include "data/Settings.h"
#include "devsim/WeeklySchedule.h"
#include "platform/ProgramFolder.h"
#include "serial/AcceptedDevices.h"
#include "serial/DeviceConnection.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkTiming.h"
#include "serial/clsSerialCommAPI.h"

namespace {
constexpr double kEndWaitMs = 100 * 50.0;

bool Report(const char* name, const std::function<bool()>& run, long long bytes,
            double setAsideMs) {
    QElapsedTimer timer;
    timer.start();
    const bool ok = run();
    const double ms = timer.nsecsElapsed() / 1e6 - setAsideMs;
    const double line = LineMs(bytes);
    std::printf("%-16s %s  %9.1f ms; line time %8.1f ms; ratio %.2f -> %s\n", name,
                ok ? "ok    " : "FAILED", ms, line, ms / line,
                ms <= 1.2 * line ? "met" : "NOT met");
    if (setAsideMs > 0) std::printf("%-16s end wait of 100 ticks: %.1f ms\n", "", setAsideMs);
    return ok;
}
}  // namespace

int main(int argc, char** argv) {
    BenchProgram program(argc, argv);
    SetMessageResponder([](const MessageRequest& r) {
        std::printf("message: %s\n", qPrintable(r.text));
        return MessageAnswer{msg::kResultYes, false};
    });
    SetDefaultSettings();
    EnsureDataFolders();
    gSettings.ComPort = 1;
    gSettings.ComSettings.Set(QStringLiteral("115200,N,8,1"));
    BenchProgram::StartLink();

    devsim::DeviceSimulator sim(devsim::ProfileFor("KR6285"));
    const auto weekly = devsim::WeeklySchedule::Install(sim);
    if (!sim.Start(platform::PortsFolder().toStdString(), 1)) return 1;
    OpenCommPort(*gCommPort, 1, QStringLiteral("115200,N,8,1"));
    SetPortOpen(false, false);
    if (!ConnectToDevice(true, false, nullptr)) return 1;
    gSupportedDevices = {AcceptedDevice(QStringLiteral("KR6285"), 1.00)};

    auto* window = new KX_GEN_ToneSchedule();
    window->show();
    bool all = true;
    // Upload: "PE" + 15 + CR out, "*" CR back.
    all &= Report(
        "weekly upload", [&] { return window->UploadWeeklySchedule(); }, 336LL * (18 + 2),
        kEndWaitMs);
    // Download: "?E" + 3 + CR out, 4 + 16 + "*" CR back (extended replies).
    all &= Report(
        "weekly download", [&] { return window->DownloadToDefaultFile(); }, 336LL * (6 + 22), 0);
    window->close();
    delete window;
    sim.Stop();
    return all ? 0 : 1;
}
