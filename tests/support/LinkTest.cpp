#include "support/LinkTest.h"

#include <algorithm>
#include <chrono>

#include "serial/LinkTiming.h"
#include "serial/TickCounter.h"
#include "serial/clsSerialCommAPI.h"

void LinkTest::SetUp() {
    ProgramFolderTest::SetUp();
    gTickCount = 0;
    LinkTiming::Instance().SetTickPeriodForTests(kTestTickMs);
    LinkTiming::Instance().SetPollInterval(LinkTiming::kPollMs);
    // The tick stands still while a simulator has the line busy, so a
    // loaded machine that delays the simulator's thread cannot run a
    // time-out out before its answer (see LinkTiming).
    LinkTiming::Instance().SetLineBusyProbeForTests([this]() -> qint64 {
        qint64 longest = -1;
        for (const auto& d : devices)
            if (auto busy = d->LineBusyFor())
                longest = std::max<qint64>(
                    longest, std::chrono::duration_cast<std::chrono::milliseconds>(*busy).count());
        return longest;
    });
    LinkTiming::Instance().Start();
    gCommPort = new clsSerialCommAPI();
}

void LinkTest::TearDown() {
    delete gCommPort;
    gCommPort = nullptr;
    LinkTiming::Instance().Stop();
    LinkTiming::Instance().SetLineBusyProbeForTests(nullptr);
    LinkTiming::Instance().SetSingleTickStepsForTests(false);
    LinkTiming::Instance().SetTickPeriodForTests(LinkTiming::kTickMs);
    devices.clear();
    ProgramFolderTest::TearDown();
}

devsim::DeviceSimulator& LinkTest::AddDevice(const std::string& model, int com) {
    devices.push_back(std::make_unique<devsim::DeviceSimulator>(devsim::ProfileFor(model)));
    EXPECT_TRUE(devices.back()->Start(PortsFolder().toStdString(), com));
    return *devices.back();
}
