// Measures the main window's start-up time (start to the window shown, no
// device detection) and the program's CPU use while it idles for 60 s with a
// connected simulator and every timer running.
// Targets: start-up under 0.5 s; idle: at most 2 wake-ups a second of the
// program thread (its voluntary context switches) and under 0.1 % of one core.
// Options: --idle SECONDS (default 60), --poll MS (receive-poll interval to
// idle at instead of the one the program sets at the end of its load).
#include <sys/resource.h>
#include <time.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "BenchProgram.h"
#include "core/ShowMessage.h"
#include "data/DataFolders.h"
#include "data/DeviceEventFiles.h"
#include "data/Settings.h"
#include "devsim/DeviceSimulator.h"
#include "platform/ProgramFolder.h"
#include "serial/ConnectedDevice.h"
#include "serial/LinkTiming.h"
#include "serial/clsSerialCommAPI.h"
#include "shell/InstanceLock.h"
#include "shell/KX_MainForm.h"
#include "shell/Startup.h"

namespace {
double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}
// Times the program thread went to sleep and was woken again.
long ThreadWakeUps() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}
double ProcessCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}
}  // namespace

int main(int argc, char** argv) {
    int idleSeconds = 60;
    int pollMs = 0;  // 0: the program's own receive-poll interval
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--idle")) idleSeconds = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--poll")) pollMs = std::atoi(argv[i + 1]);
    }
    BenchProgram program(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    InstanceLock::SetPathForTests(program.Folder() + "/Orbek.lock");
    // No message may wait for a person: answer each with its default button.
    SetMessageResponder([](const MessageRequest& r) {
        std::printf("message: %s\n", qPrintable(r.text));
        return MessageAnswer{r.defaultButton > 0 ? r.defaultButton : msg::kResultOk, false};
    });

    devsim::DeviceSimulator sim(devsim::ProfileFor("KR6285"));
    if (!sim.Start(platform::PortsFolder().toStdString(), 1)) return 1;
    EnsureDataFolders();
    LoadSettings();
    gSettings.ComPort = 1;
    gSettings.ComSettings.Set("38400,N,8,1");
    gSettings.AutoShowDeviceWindow = false;
    SaveSettings();
    CreateDefaultDeviceFile();

    InstanceLock lock;
    QElapsedTimer timer;
    timer.start();
    KX_MainForm* form = StartProgram(lock);
    const double startMs = timer.nsecsElapsed() / 1e6;
    if (!form || !form->isVisible()) {
        std::printf("the main window did not show\n");
        return 1;
    }
    std::printf("start to main window shown (connecting a KR6285): %.1f ms -> %s\n", startMs,
                startMs < 500 ? "met" : "NOT met");

    if (pollMs > 0) LinkTiming::Instance().SetPollInterval(pollMs);
    std::printf("receive poll every %d ms, tick every %d ms\n",
                LinkTiming::Instance().PollInterval(), LinkTiming::Instance().TickPeriod());
    std::printf("port %s, tick timer %s, receive poll %s\n",
                gCommPort && gCommPort->PortOpen() ? "open" : "closed",
                LinkTiming::Instance().tmrDelay.isActive() ? "running" : "parked",
                LinkTiming::Instance().tmrCheckCOMPort.isActive() ? "running" : "parked");
    const double thread0 = ThreadCpuSeconds();
    const long wakes0 = ThreadWakeUps();
    const double process0 = ProcessCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QTimer::singleShot(idleSeconds * 1000, &program.App(), &QCoreApplication::quit);
    program.App().exec();
    const double wallSeconds = wall.nsecsElapsed() / 1e9;
    const double threadPercent = (ThreadCpuSeconds() - thread0) / wallSeconds * 100.0;
    const double wakesPerSecond = (ThreadWakeUps() - wakes0) / wallSeconds;
    const double processPercent = (ProcessCpuSeconds() - process0) / wallSeconds * 100.0;
    std::printf("idle %.1f s with %s connected: program thread %.3f %% of one core -> %s\n",
                wallSeconds, qPrintable(gDetectedModel), threadPercent,
                threadPercent < 0.1 ? "met" : "NOT met");
    std::printf("program thread wake-ups: %.2f a second -> %s\n", wakesPerSecond,
                wakesPerSecond <= 2.0 ? "met" : "NOT met");
    std::printf("whole process (simulator thread included): %.3f %%\n", processPercent);
    delete form;
    sim.Stop();
    return 0;
}
