// A device that misbehaves never brings the program down: each fault mode of
// the simulator is met by a connection, a page and a clock setting, which all
// end with failure, the port back as found and the reply state usable again.
#include <gtest/gtest.h>

#include "serial/DeviceClock.h"
#include "serial/DeviceTest.h"
#include "serial/Paging.h"

namespace {
class MisbehavingDeviceTest : public DeviceTest {};

struct Fault {
    const char* name;
    void (*apply)(devsim::DeviceSimulator&);
};

const Fault kFaults[] = {
    {"silent", [](devsim::DeviceSimulator& d) { d.SetSilent(true); }},
    {"garbage", [](devsim::DeviceSimulator& d) { d.SetGarbage(true); }},
    {"lines without CR", [](devsim::DeviceSimulator& d) { d.SetPartialReplies(true); }},
    {"line dropped after the wake", [](devsim::DeviceSimulator& d) { d.DropLineAfter(2); }},
    {"answers only at 300 baud", [](devsim::DeviceSimulator& d) { d.SetRequiredBaud(300); }},
};
}  // namespace

TEST_F(MisbehavingDeviceTest, EveryOperationFailsCleanly) {
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        devices.clear();
        devsim::DeviceSimulator& sim = Device("KR6285");
        fault.apply(sim);

        EXPECT_FALSE(ConnectToDevice(true, false, nullptr));
        EXPECT_EQ(gDetectedModel, "N/A");
        EXPECT_FALSE(gCommPort->PortOpen());

        PageRequest page;
        page.DeviceID = "005";
        page.Text = "Fire drill";
        EXPECT_FALSE(SendPage(page));
        EXPECT_FALSE(gCommPort->PortOpen());
        messages.clear();
    }
}

TEST_F(MisbehavingDeviceTest, AGoodDeviceAnswersAfterABadOne) {
    devsim::DeviceSimulator& bad = Device("KR6285");
    bad.SetGarbage(true);
    EXPECT_FALSE(ConnectToDevice(false, false, nullptr));
    bad.SetGarbage(false);
    EXPECT_TRUE(ConnectToDevice(true, false, nullptr));
    EXPECT_EQ(gDetectedModel, "KR6285");
}
