/*
 * Tests how the PC clock is sent to a connected simulated device. It checks the time and date
 * parameter formats, and contrasts one universal-time command for some models with separate local
 * time and date commands for others. It also covers retries, failures, and the hourly update with
 * its forced flag. The fixture runs the PC clock from a chosen moment and resets it in TearDown so
 * later tests start without it. EastOfUtc changes the process time zone for one test and restores
 * the earlier TZ value when it goes out of scope.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>
#include <cstdlib>
#include <ctime>

#include "serial/DeviceClock.h"
#include "serial/DeviceTest.h"

using devsim::Feature;
using devsim::ScriptedReply;
using Kind = devsim::ScriptedReply::Kind;
using Lines = std::vector<std::string>;

namespace {
class DeviceClockTest : public DeviceTest {
  protected:
    // An empty QDateTime resets the test clock before the base fixture tears down.
    void TearDown() override {
        SetClockForTests(QDateTime());
        DeviceTest::TearDown();
    }
    // The PC clock just after the start of the given second.
    static void ClockAt(const QDateTime& moment) { RunPcClockFrom(moment.addMSecs(10)); }
};

// Runs the local time zone five hours east of universal time.
class EastOfUtc {
  public:
    // Saves whether TZ was set and its value, then sets a POSIX zone whose offset -5 means five
    // hours ahead of UTC; tzset makes the C library read it at once.
    EastOfUtc() {
        const char* tz = std::getenv("TZ");
        had_ = tz != nullptr;
        if (had_) old_ = tz;
        setenv("TZ", "XET-5", 1);
        tzset();
    }
    // Puts the earlier TZ back, or removes it if it was unset, and calls tzset again so later
    // tests get the original zone.
    ~EastOfUtc() {
        if (had_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    bool had_ = false;
    std::string old_;
};
}  // namespace

// The system parameter is hhmmss, then MMddyy, then "UW". The date parameter is MMddyy followed by
// the weekday, counting Sunday as 1. So Sunday 4 January ends in 1 and the Saturday six days later
// ends in 7.
TEST_F(DeviceClockTest, ParametersFollowTheirFormats) {
    const QDateTime moment(QDate(2026, 1, 4), QTime(7, 8, 9), Qt::UTC);  // a Sunday
    EXPECT_EQ(SystemClockParameter(moment), "070809010426UW");
    EXPECT_EQ(TimeParameter(moment), "070809");
    EXPECT_EQ(DateParameter(moment), "0104261");
    EXPECT_EQ(DateParameter(moment.addDays(6)), "0110267");  // Saturday
}

// A KR6285 gets one "T" command in universal time, records it as accepted, and the port ends
// closed.
TEST_F(DeviceClockTest, SystemDeviceGetsOneCommandInUniversalTime) {
    Connected("KR6285");
    ClockAt(QDateTime(QDate(2025, 12, 31), QTime(23, 59, 58), Qt::UTC));
    EXPECT_TRUE(SetDeviceDateTime());
    EXPECT_EQ(Commands(*devices[0]), Lines{"T235958123125UW"});
    EXPECT_EQ(devices[0]->LastAccepted(Feature::SystemClock), "T235958123125UW");
    EXPECT_FALSE(gCommPort->PortOpen());
}

// A "PT" time command then a "PD" date command, both in local time; Wednesday gives weekday 4.
TEST_F(DeviceClockTest, OtherDevicesGetTimeThenDateInLocalTime) {
    devsim::DeviceSimulator& sim = Connected("LQT3355");
    ClockAt(QDateTime(QDate(2026, 1, 7), QTime(9, 5, 3), Qt::LocalTime));  // a Wednesday
    EXPECT_TRUE(SetDeviceDateTime());
    EXPECT_EQ(Commands(sim), (Lines{"PT090503", "PD0107264"}));
}

// A refused or unanswered command is sent twice and then the setting fails. A refused time
// therefore never reaches the date command.
TEST_F(DeviceClockTest, EveryRefusedOrUnansweredCommandFailsTheClockSetting) {
    struct Case {
        Feature feature;
        Kind kind;
        Lines sent;
    } cases[] = {
        {Feature::Date, Kind::Refuse, {"PT090503", "PD0107264", "PD0107264"}},
        {Feature::Time, Kind::Refuse, {"PT090503", "PT090503"}},
        {Feature::Time, Kind::Silent, {"PT090503", "PT090503"}},
    };
    devsim::DeviceSimulator& sim = Connected("LQT3355");
    for (const Case& c : cases) {
        sim.SetFeatureReply(c.feature, c.kind);
        sim.ClearTranscript();
        ClockAt(QDateTime(QDate(2026, 1, 7), QTime(9, 5, 3), Qt::LocalTime));
        EXPECT_FALSE(SetDeviceDateTime());
        EXPECT_EQ(Commands(sim), c.sent);
        // Normal answers are restored so the next case starts from a working device.
        sim.SetFeatureReply(c.feature, Kind::Answer);
    }
}

// With the device silent, no command reaches its transcript whether the port starts open or
// closed, and the port keeps that state.
TEST_F(DeviceClockTest, SilentDeviceFailsAndThePortKeepsItsState) {
    devsim::DeviceSimulator& sim = Connected("KR6285");
    sim.SetSilent(true);
    for (bool open : {false, true}) {
        SetPortOpen(open, false);
        EXPECT_FALSE(SetDeviceDateTime());
        EXPECT_FALSE(UpdateTime(false));
        EXPECT_EQ(gCommPort->PortOpen(), open);
    }
    EXPECT_TRUE(Commands(sim).empty());
}

// At 22:30:15 UTC this zone gives 03:30:15 on 1 January. The unforced hourly update sends
// universal time and the forced one sends local time.
TEST_F(DeviceClockTest, HourlySettingSendsLocalTimeToSystemDevicesOnlyWhenForced) {
    EastOfUtc zone;
    devsim::DeviceSimulator& sim = Connected("KR8285");
    const QDateTime utc(QDate(2025, 12, 31), QTime(22, 30, 15), Qt::UTC);
    ClockAt(utc);
    EXPECT_TRUE(UpdateTime(false));
    ClockAt(utc);
    EXPECT_TRUE(UpdateTime(true));
    ClockAt(utc);
    EXPECT_TRUE(SetDeviceDateTime());  // always universal time
    EXPECT_EQ(Commands(sim), (Lines{"T223015123125UW", "T033015010126UW", "T223015123125UW"}));
}

// A full time refused twice is retried with hours and minutes only. If that is accepted the date
// follows; if it is also refused twice, the update fails without sending the date.
TEST_F(DeviceClockTest, HourlySettingRetriesTheTimeWithHoursAndMinutes) {
    devsim::DeviceSimulator& sim = Connected("LQT30xx");
    sim.Script("PT090503", ScriptedReply{Kind::Refuse});
    ClockAt(QDateTime(QDate(2026, 1, 7), QTime(9, 5, 3), Qt::LocalTime));
    EXPECT_TRUE(UpdateTime(false));
    EXPECT_EQ(Commands(sim), (Lines{"PT090503", "PT090503", "PT0905", "PD0107264"}));

    sim.SetFeatureReply(Feature::Time, Kind::Refuse);
    sim.ClearTranscript();
    ClockAt(QDateTime(QDate(2026, 1, 7), QTime(9, 5, 3), Qt::LocalTime));
    EXPECT_FALSE(UpdateTime(false));
    EXPECT_EQ(Commands(sim), (Lines{"PT090503", "PT090503", "PT0905", "PT0905"}));
}
