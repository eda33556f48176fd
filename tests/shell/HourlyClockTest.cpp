/*
 * Tests the hourly device clock update. Each OnMinutesTick advances the form's minute counter, and
 * with the sync option set every sixtieth tick sends the PC time to the device. While a
 * LinkSession exchange is open the update is put off until the link is free. The fixture pins the
 * PC clock before each tick and clears it in TearDown.
 */
#include <gtest/gtest.h>

#include <QTimeZone>

#include "ShellFixture.h"
#include "serial/DeviceClock.h"
#include "serial/LinkSession.h"
#include "shell/ShellClock.h"

namespace {

class HourlyClockTest : public ShellTest {
  protected:
    void TearDown() override {
        // An empty QDateTime ends the clock override, so the next test does not inherit the fixed
        // time.
        SetClockForTests(QDateTime());
        ShellTest::TearDown();
    }
    // Runs minute ticks; the PC clock is put just after a second's start
    // (on the test clock) so the clock command does not wait for one.
    void RunMinutes(int count) {
        for (int i = 0; i < count; ++i) {
            // Restarting from the same instant before each tick makes every clock line carry the
            // same time.
            RunPcClockFrom(QDateTime(QDate(2026, 1, 5), QTime(7, 59, 58, 10), QTimeZone::utc()));
            form->OnMinutesTick();
        }
    }
};

}  // namespace

TEST_F(HourlyClockTest, TheClockIsSetEverySixtiethMinuteWhenTheOptionIsSet) {
    devsim::DeviceSimulator& sim = AddAnsweringDevice("KR6285");
    Configure({.comPort = 1, .syncClockToPc = true});
    ASSERT_NE(Start(), nullptr);
    sim.ClearTranscript();

    RunMinutes(59);
    RunFor(50);
    // Fifty-nine ticks, followed by a run of events, send no clock line.
    EXPECT_TRUE(LinesStartingWith(sim, "T").empty());
    RunMinutes(1);
    // A system device gets "T" + HHNNSSMMDDYY in universal time + "U" + "W".
    ASSERT_EQ(LinesStartingWith(sim, "T").size(), 1u);
    // The fixed instant 07:59:58 on 5 January 2026 gives time 075958 and date 010526.
    EXPECT_EQ(LinesStartingWith(sim, "T")[0], "T075958010526UW");
    RunMinutes(60);
    EXPECT_EQ(LinesStartingWith(sim, "T").size(), 2u);
    // The counter totals every tick run: 59 + 1 + 60 = 120.
    EXPECT_EQ(form->MinuteCounter(), 120);
}

TEST_F(HourlyClockTest, NothingIsSentWithoutTheOption) {
    devsim::DeviceSimulator& sim = AddAnsweringDevice("KR6285");
    Configure({.comPort = 1, .syncClockToPc = false});
    ASSERT_NE(Start(), nullptr);
    sim.ClearTranscript();
    RunMinutes(120);
    RunFor(50);
    EXPECT_TRUE(LinesStartingWith(sim, "T").empty());
    // Neither the system "T" form nor the "PT" form is sent.
    EXPECT_TRUE(LinesStartingWith(sim, "PT").empty());
}

TEST_F(HourlyClockTest, ABusyLinkDelaysTheClockToALaterSecondOfTheMinute) {
    devsim::DeviceSimulator& sim = AddAnsweringDevice("LQT3355");
    // An LQT3355 gets its clock through "PT" and "PD" lines rather than "T".
    SetShellClockStartForTests(QDateTime(QDate(2026, 1, 5), QTime(8, 0, 5)));
    Configure({.comPort = 1, .syncClockToPc = true});
    ASSERT_NE(Start(), nullptr);
    sim.ClearTranscript();
    {
        LinkSession windowExchange;
        // The sixtieth tick falls due while the exchange is open, so nothing is sent yet.
        RunMinutes(60);
        EXPECT_TRUE(LinesStartingWith(sim, "PT").empty());
    }
    RunPcClockFrom(QDateTime(QDate(2026, 1, 5), QTime(7, 59, 58, 10), QTimeZone::utc()));
    // Once the exchange ends, the pending update goes out. The appearance of "PD" marks the
    // sequence as sent, and exactly one "PT" must have preceded it.
    ASSERT_TRUE(WaitFor([&] { return !LinesStartingWith(sim, "PD").empty(); }));
    EXPECT_EQ(LinesStartingWith(sim, "PT").size(), 1u);
}
