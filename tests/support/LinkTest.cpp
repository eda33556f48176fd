#include "support/LinkTest.h"

#include "serial/LinkTiming.h"
#include "serial/TickCounter.h"
#include "serial/clsSerialCommAPI.h"

void LinkTest::SetUp() {
    ProgramFolderTest::SetUp();
    gTickCount = 0;
    LinkTiming::Instance().SetTickPeriodForTests(kTestTickMs);
    LinkTiming::Instance().SetPollInterval(LinkTiming::kPollMs);
    LinkTiming::Instance().Start();
    gCommPort = new clsSerialCommAPI();
}

void LinkTest::TearDown() {
    delete gCommPort;
    gCommPort = nullptr;
    LinkTiming::Instance().Stop();
    LinkTiming::Instance().SetTickPeriodForTests(LinkTiming::kTickMs);
    devices.clear();
    ProgramFolderTest::TearDown();
}

devsim::DeviceSimulator& LinkTest::AddDevice(const std::string& model, int com) {
    devices.push_back(std::make_unique<devsim::DeviceSimulator>(devsim::ProfileFor(model)));
    EXPECT_TRUE(devices.back()->Start(PortsFolder().toStdString(), com));
    return *devices.back();
}
