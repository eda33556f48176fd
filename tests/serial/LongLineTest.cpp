// A long line at a low rate: the wait for its acknowledgement can count from
// the moment its bytes have left the port.
#include <gtest/gtest.h>

#include "serial/DeviceTest.h"

namespace {
class LongLineTest : public DeviceTest {};
}  // namespace

TEST_F(LongLineTest, TheWaitCanStartWhenTheLineHasLeft) {
    gSettings.ComSettings.Set(QStringLiteral("9600,N,8,1"));
    devsim::DeviceSimulator& sim = Device("KR6285");
    // 1,409 bytes with the CR: 1.47 s at 9600, far beyond 30 ticks.
    const QString slow(1404, QLatin1Char('1')), fast(1404, QLatin1Char('2'));
    for (const QString& p : {slow, fast}) {
        devsim::ScriptedReply ack(devsim::ScriptedReply::Kind::Answer, "*\r");
        ack.delayMs = 1000;
        sim.Script("PCD" + p.toStdString(), ack);
    }
    ASSERT_TRUE(PingDevice(20));
    EXPECT_TRUE(SendCommand(QStringLiteral("PCD"), slow, 30, nullptr, true, 0, false, true));
    EXPECT_FALSE(SendCommand(QStringLiteral("PCD"), fast, 30, nullptr, true, 0, false));
    SetPortOpen(false, false);
}
