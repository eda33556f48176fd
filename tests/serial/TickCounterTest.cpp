/*
 * Checks the clsDelay timer against the shared global tick counter gTickCount, which each test
 * sets directly or steps with AdvanceTick. A delay is armed with InitDelay and polled with
 * DelayExpired.
 */
#include <gtest/gtest.h>

#include <limits>

#include "serial/TickCounter.h"

namespace {
class TickCounterTest : public ::testing::Test {
  protected:
    // gTickCount is global, so it is reset after each test to keep its value from leaking into the
    // next one.
    void TearDown() override { gTickCount = 0; }
};
}  // namespace

TEST_F(TickCounterTest, ExpiresOnlyAfterTheCounterPassesTheEnd) {
    gTickCount = 100;
    clsDelay d;
    d.InitDelay(20);
    gTickCount = 120;
    EXPECT_FALSE(d.DelayExpired());
    // Armed at 100 for 20 ticks: 120 is still waiting, and 121 is the first value that expires.
    gTickCount = 121;
    EXPECT_TRUE(d.DelayExpired());
    gTickCount = 110;  // stays expired until re-armed
    EXPECT_TRUE(d.DelayExpired());
    d.InitDelay(5);
    EXPECT_FALSE(d.DelayExpired());
}

TEST_F(TickCounterTest, ZeroTicksExpireAfterTheNextTick) {
    gTickCount = 7;
    clsDelay d;
    d.InitDelay(0);
    EXPECT_FALSE(d.DelayExpired());
    AdvanceTick();
    EXPECT_TRUE(d.DelayExpired());
}

TEST_F(TickCounterTest, CounterRestartsAtOneAfterTheMaximum) {
    gTickCount = std::numeric_limits<int32_t>::max();
    AdvanceTick();
    EXPECT_EQ(gTickCount, 1);
}

TEST_F(TickCounterTest, WaitAcrossTheRestartEndsAtItsSecondTest) {
    gTickCount = 2147483600;
    clsDelay d;
    d.InitDelay(100);
    gTickCount = 5;
    EXPECT_FALSE(d.DelayExpired());
    EXPECT_TRUE(d.DelayExpired());
}

TEST_F(TickCounterTest, CurrentValueCountsElapsedTicks) {
    gTickCount = 40;
    clsDelay d;
    d.InitDelay(10);
    gTickCount = 47;
    EXPECT_EQ(d.CurrentValue(), 7);
}
