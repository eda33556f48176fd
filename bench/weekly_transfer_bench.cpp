// Measures the weekly schedule transfers against the simulator at 115200
// baud with no reply latency: the upload of 336 events ("PE") and the
// download of 336 events ("?E") of a base station. Compares each with the
// line time of its bytes both ways (10 bits a byte) plus, for the upload,
// the base station's fixed end wait of 100 ticks (PartTime). Target: at most
// 1.1 x that time.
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
bool Measure(const char* name, const std::function<bool()>& run, const PartTime& allowed) {
    QElapsedTimer timer;
    timer.start();
    const bool ok = run();
    return ReportRun(name, ok, timer.nsecsElapsed() / 1e6, allowed.Ms());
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
    // Upload: "PE" + 15 + CR out, "*" CR back, then the end wait.
    PartTime upload;
    upload.Bytes(336LL * (18 + 2));
    upload.Pause(100);
    all &= Measure(
        "weekly upload", [&] { return window->UploadWeeklySchedule(); }, upload);
    // Download: "?E" + 3 + CR out, 4 + 16 + "*" CR back (extended replies).
    PartTime download;
    download.Bytes(336LL * (6 + 22));
    all &= Measure(
        "weekly download", [&] { return window->DownloadToDefaultFile(); }, download);
    window->close();
    delete window;
    sim.Stop();
    return all ? 0 : 1;
}
