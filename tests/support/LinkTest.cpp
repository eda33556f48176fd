/*
 * Sets up and tears down the link fixture. SetUp prepares the program folder, resets the tick
 * count, sets a short tick and the normal poll interval, installs a test clock that stalls while
 * any simulator is busy, and creates the one global port object. The devices vector owns the
 * simulators, which are published under the ports folder. WaitFor and RunPcClockFrom count time in
 * ticks of that clock, so their bounds stretch on a slow machine.
 */
#include "support/LinkTest.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "platform/PumpEvents.h"
#include "serial/DeviceClock.h"
#include "serial/DeviceDetection.h"

#include "serial/LinkTiming.h"
#include "serial/TickCounter.h"
#include "serial/clsSerialCommAPI.h"

void LinkTest::SetUp() {
    ProgramFolderTest::SetUp();
    gTickCount = 0;
    LinkTiming::Instance().SetTickPeriodForTests(kTestTickMs);
    LinkTiming::Instance().SetPollInterval(LinkTiming::kPollMs);
    // The test clock: one tick per firing of the tick timer, none while a
    // simulator has work in hand, so a loaded machine that holds up this
    // thread or a simulator's never runs a time-out out before an answer.
    LinkTiming::Instance().SetTestClockForTests([this] {
        return std::any_of(devices.begin(), devices.end(),
                           [](const auto& d) { return d->LineBusy(); });
    });
    LinkTiming::Instance().Start();
    gCommPort = new clsSerialCommAPI();
}

// Undoes SetUp: the test clock, whose lambda reads devices, is removed before the simulators are
// destroyed, and the normal tick period is put back.
void LinkTest::TearDown() {
    delete gCommPort;
    gCommPort = nullptr;
    LinkTiming::Instance().Stop();
    LinkTiming::Instance().SetTestClockForTests(nullptr);
    SetClockSourceForTests(nullptr);
    LinkTiming::Instance().SetTickPeriodForTests(LinkTiming::kTickMs);
    devices.clear();
    ProgramFolderTest::TearDown();
}

devsim::DeviceSimulator& LinkTest::AddDevice(const std::string& model, int com) {
    devices.push_back(std::make_unique<devsim::DeviceSimulator>(devsim::ProfileFor(model)));
    EXPECT_TRUE(devices.back()->Start(PortsFolder().toStdString(), com));
    // The reference stays valid as devices grows, because the vector moves the owning pointers,
    // not the simulators; it is returned even when Start failed.
    return *devices.back();
}

void LinkTest::ShadowAbsentPorts() const {
    for (int n = kFirstScanPort; n <= kLastScanPort; ++n) {
        const QString link = PortsFolder() + "/com" + QString::number(n);
        // Links already present, a simulator's or an earlier shadow, are left alone, since
        // QFile::link does not replace an existing file.
        if (!QFileInfo(link).isSymLink())
            QFile::link(Folder() + "/absent/com" + QString::number(n), link);
    }
}

bool LinkTest::WaitFor(const std::function<bool()>& condition, int limitMs) {
    const LinkTiming& timing = LinkTiming::Instance();
    const int32_t start = CurrentTick();
    QElapsedTimer stopped;
    while (!condition()) {
        if (timing.IsRunning()) {
            // The real-time count restarts whenever the timers run again, so only a stop lasting
            // limitMs without a break ends the wait.
            stopped.invalidate();
            // With the default 10000 ms the bound is 2000 ticks of 5 ms; at the bound the
            // condition is checked once more, so a success at the last moment still counts.
            if (CurrentTick() - start > limitMs / kTestTickMs) return condition();
        } else if (!stopped.isValid()) {
            stopped.start();
        } else if (stopped.elapsed() > limitMs) {
            return condition();
        }
        platform::PumpEvents();
    }
    return true;
}

void LinkTest::RunPcClockFrom(const QDateTime& moment) {
    const int32_t start = CurrentTick();
    // Example: 200 ticks after the call the clock reads moment plus 1000 ms.
    SetClockSourceForTests(
        [moment, start] { return moment.addMSecs(qint64(CurrentTick() - start) * kTestTickMs); });
}
