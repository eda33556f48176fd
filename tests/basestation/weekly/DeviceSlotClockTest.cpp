/*
 * Tests the weekly schedule's slot and clock exchanges with a simulated station: reading the
 * active slot at load, activating a slot, checking the clock reply's digits, and reading the clock
 * by model. Station connects the simulator and installs a WeeklySchedule whose slot and clock the
 * tests set and read. Each case checks the commands sent, in order, and whether the COM port is
 * left as it was found: open after the test's own PingDevice, closed otherwise.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "WeeklyFixture.h"
#include "basestation/weekly/DeviceSlotClock.h"
#include "devsim/WeeklySchedule.h"

using devsim::ScriptedReply;
using Kind = devsim::ScriptedReply::Kind;
using Lines = std::vector<std::string>;

namespace {

// Scripts a reply for one use only; the "?D silent once" case shows that the retry then gets a
// date.
ScriptedReply Once(Kind kind, std::string text = {}) {
    ScriptedReply reply(kind, std::move(text));
    reply.times = 1;
    return reply;
}

class DeviceSlotClockTest : public DeviceTest {
  protected:
    devsim::DeviceSimulator& Station(const std::string& model) {
        devsim::DeviceSimulator& sim = Connected(model);
        weekly = devsim::WeeklySchedule::Install(sim);
        return sim;
    }
    std::shared_ptr<devsim::WeeklySchedule> weekly;
};

TEST_F(DeviceSlotClockTest, SlotAtLoadTakesTheDeviceSlotOrActivatesSlotOne) {
    struct Case {
        const char* name;
        std::optional<ScriptedReply> answer;  // to "?A"; none: the family's own
        bool refusePa;
        int expected;
        Lines sent;
        int savedSlot;
    };
    // An answer of 3 is kept with only ?A sent. An answer of 0 or 5, or silence, makes the code
    // send PA1, then return and save slot 1. When PA1 is refused it is sent once more, 0 is
    // returned and the saved slot stays 0.
    const Case cases[] = {
        {"slot 3", ScriptedReply(Kind::Answer, "3*\r"), false, 3, {"?A"}, 0},
        {"slot 0", ScriptedReply(Kind::Answer, "0*\r"), false, 1, {"?A", "PA1"}, 1},
        {"slot 5", ScriptedReply(Kind::Answer, "5*\r"), false, 1, {"?A", "PA1"}, 1},
        {"no answer", ScriptedReply(Kind::Silent), false, 1, {"?A", "PA1"}, 1},
        {"PA refused", ScriptedReply(Kind::Answer, "0*\r"), true, 0, {"?A", "PA1", "PA1"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        devices.clear();
        devsim::DeviceSimulator& sim = Station("KR6285");
        gSettings.ActiveWeeklySlot = 0;
        if (c.answer) sim.Script("?A", *c.answer);
        if (c.refusePa) sim.Script("PA1", ScriptedReply(Kind::Refuse));
        std::vector<bool> around;
        // The ping opens the port before the read, as a caller's wake would.
        ASSERT_TRUE(PingDevice(20));
        EXPECT_EQ(ReadActiveSlotAtLoad([&](bool on) { around.push_back(on); }), c.expected);
        EXPECT_EQ(Commands(sim), c.sent);
        EXPECT_EQ(gSettings.ActiveWeeklySlot, c.savedSlot);
        // The callback runs twice when PA1 goes out and never for a plain ?A.
        EXPECT_EQ(around.size(), c.sent.size() > 1 ? 2u : 0u);
        EXPECT_TRUE(gCommPort->PortOpen());  // the caller's wake left it open
        SetPortOpen(false, false);
    }
}

TEST_F(DeviceSlotClockTest, ActivatingASlotPutsThePortBackAndRefusesBadSlots) {
    devsim::DeviceSimulator& sim = Station("KR6285");
    // On a closed port the activation ends with the port closed again; on a port opened by
    // PingDevice it stays open.
    EXPECT_TRUE(ActivateDeviceSlot(2));
    EXPECT_EQ(weekly->ActiveSlot(), 2);
    EXPECT_FALSE(gCommPort->PortOpen());
    ASSERT_TRUE(PingDevice(20));
    EXPECT_TRUE(ActivateDeviceSlot(4));
    EXPECT_TRUE(gCommPort->PortOpen());
    SetPortOpen(false, false);
    sim.ClearTranscript();
    // Slots 0 and 5 are refused before any command is sent.
    EXPECT_FALSE(ActivateDeviceSlot(0));
    EXPECT_FALSE(ActivateDeviceSlot(5));
    EXPECT_TRUE(Commands(sim).empty());
    sim.SetSilent(true);
    // A silent station fails, and the port is left closed.
    EXPECT_FALSE(ActivateDeviceSlot(1));
    EXPECT_FALSE(gCommPort->PortOpen());
}

TEST_F(DeviceSlotClockTest, ClockReplyNeedsItsLengthCheckDigitAndAValidMoment) {
    // The check digit needs exactly 13 digits: 12 digits, or a letter among them, give -1.
    EXPECT_EQ(ClockCheckDigit("1305091210265"), 5);
    EXPECT_EQ(ClockCheckDigit("130509121026"), -1);
    EXPECT_EQ(ClockCheckDigit("13050912102a5"), -1);
    const auto good = ParseClockReply("13050912102655\r");
    ASSERT_TRUE(good);
    // The digits 130509 and 121026 read as 13:05:09 on 12/10/26, followed by check digit 5 and a
    // CR.
    EXPECT_EQ(*good, QDateTime(QDate(2026, 12, 10), QTime(13, 5, 9)));
    EXPECT_EQ(ClockDateText(good->date()) + " " + ClockTimeText(good->time(), true),
              "Thursday, 12/10/26 01:05:09 PM");
    EXPECT_FALSE(ParseClockReply("13050912102654\r"));  // wrong check digit
    EXPECT_FALSE(ParseClockReply("1305091210265\r"));   // a digit missing
    EXPECT_FALSE(ParseClockReply("13050912102655"));    // no CR
    EXPECT_FALSE(ParseClockReply("13051312102658\r"));  // month 13
    EXPECT_FALSE(ParseClockReply("25050912102657\r"));  // hour 25
}

TEST_F(DeviceSlotClockTest, ClockReadsOfSystemAndOtherDevices) {
    struct Case {
        const char* name;
        const char* model;
        std::function<void(devsim::DeviceSimulator&, devsim::WeeklySchedule&)> setUp;
        QString text;
        Lines sent;
    };
    const std::tm moment = Moment(2026, 12, 10, 13, 5, 9);
    // KR6285 reads the clock with QT; the other models use ?D and then ?T. A silent ?D is asked
    // once more, and if it stays silent the date shows N/A beside the time. A four-digit time
    // makes ?T go out again and is shown without seconds. A bad ?D reply sends no ?T and gives
    // N/A.
    const Case cases[] = {
        {"QT good", "KR6285", {}, "Thursday, 12/10/26 01:05:09 PM", {"QT"}},
        {"QT wrong digit",
         "KR6285",
         [](auto&, devsim::WeeklySchedule& w) { w.SetWrongCheckDigit(true); },
         "N/A",
         {"QT"}},
        {"QT month 13",
         "KR6285",
         [](devsim::DeviceSimulator& s, auto&) {
             s.Script("QT", ScriptedReply(Kind::Answer, "13051312102658\r"));
         },
         "N/A",
         {"QT"}},
        {"?D and ?T", "DMX/JG-RUF-537", {}, "Thursday, 12/10/26 01:05:09 PM", {"?D", "?T"}},
        {"?D silent once",
         "DMX/JG-RUF-537",
         [](devsim::DeviceSimulator& s, auto&) { s.Script("?D", Once(Kind::Silent)); },
         "Thursday, 12/10/26 01:05:09 PM",
         {"?D", "?D", "?T"}},
        {"?D never",
         "DMX/JG-RUF-537",
         [](devsim::DeviceSimulator& s, auto&) { s.Script("?D", ScriptedReply(Kind::Silent)); },
         "N/A 01:05:09 PM",
         {"?D", "?D", "?T"}},
        {"?T four digits",
         "LQT3355",
         [](auto&, devsim::WeeklySchedule& w) { w.SetFourDigitTime(true); },
         "Thursday, 12/10/26 01:05 PM",
         {"?D", "?T", "?T"}},
        {"?D month 13",
         "LQT3355",
         [](devsim::DeviceSimulator& s, auto&) {
             s.Script("?D", ScriptedReply(Kind::Answer, "1310265*\r"));
         },
         "N/A",
         {"?D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        devices.clear();
        devsim::DeviceSimulator& sim = Station(c.model);
        weekly->SetClock(moment);
        if (c.setUp) c.setUp(sim, *weekly);
        EXPECT_EQ(ReadDeviceClock(), c.text);
        EXPECT_EQ(Commands(sim), c.sent);
        // The port was closed before each read, so it must be closed after it.
        EXPECT_FALSE(gCommPort->PortOpen());
    }
}

TEST_F(DeviceSlotClockTest, SilentDeviceLeavesNotAvailableAndThePortAsFound) {
    devsim::DeviceSimulator& sim = Station("KR6285");
    sim.SetSilent(true);
    // With the port closed beforehand it stays closed; opened beforehand, it stays open.
    EXPECT_EQ(ReadDeviceClock(), "N/A");
    EXPECT_FALSE(gCommPort->PortOpen());
    ASSERT_TRUE(SetPortOpen(true, false));
    EXPECT_EQ(ReadDeviceClock(), "N/A");
    EXPECT_TRUE(gCommPort->PortOpen());
    SetPortOpen(false, false);
}

}  // namespace
