/*
 * Tests that drive a simulated station over the serial link helpers. The fixture creates a
 * simulated device, installs the station tables on it and keeps them, so a test can seed records
 * before talking to the station and check them afterwards. Each test opens a LinkSession, pings
 * the station first and closes the port at the end. Device lines are 54 characters; event lines
 * carry dash-separated fields and a message with its length.
 */
#include <gtest/gtest.h>

#include "devsim/StationTables.h"
#include "serial/DeviceTest.h"
#include "serial/LinkSession.h"

using Kind = devsim::ScriptedReply::Kind;

namespace {

// For example, id 5 gives "005" plus code 50 as "0000050", then the name, padded to 54. The buffer
// holds the 10 digits plus the terminator.
std::string DeviceText(int id, const std::string& name) {
    char head[11];
    std::snprintf(head, sizeof head, "%03d%07d", id, id * 10);
    std::string text = head + name;
    text.resize(54, ' ');
    return text;
}

// For example, id 3 with mode '1' and "three" gives "003-1-2-0000001-", 24 'S', "-", 24 'D',
// "-005-three".
std::string EventText(int id, char mode, const std::string& message) {
    char head[17];
    std::snprintf(head, sizeof head, "%03d-%c-2-0000001-", id, mode);
    char length[5];
    std::snprintf(length, sizeof length, "%03zu-", message.size());
    return head + std::string(24, 'S') + "-" + std::string(24, 'D') + "-" + length + message;
}

class StationSimulatorTest : public DeviceTest {
  protected:
    // The tables pointer is replaced on each call, so it always refers to the most recently
    // created station.
    devsim::DeviceSimulator& Station(const std::string& model) {
        devsim::DeviceSimulator& sim = Device(model);
        tables = devsim::InstallStationTables(sim, model);
        return sim;
    }
    // Latin-1 maps each byte to one character, so expected strings compare with received text byte
    // for byte.
    static QString Q(const std::string& s) { return QString::fromLatin1(s); }

    std::shared_ptr<devsim::StationTables> tables;
};

}  // namespace

TEST_F(StationSimulatorTest, DeviceQueriesAnswerTheNextDevice) {
    Station("KR6285");
    tables->SetDevice(5, DeviceText(5, "five"));
    tables->SetDevice(7, DeviceText(7, "seven"));
    LinkSession session;
    ASSERT_TRUE(PingDevice(20));
    struct Case {
        const char* parameter;
        std::string value;
    };
    // "?" with an id answers the first device at or after that id: 001 and 005 both give 5, 006
    // gives 7, and past the last device the answer is "?99".
    for (const Case& c : {Case{"001N", "A" + DeviceText(5, "five") + "M"},
                          Case{"005N", "A" + DeviceText(5, "five") + "M"},
                          Case{"006N", "A" + DeviceText(7, "seven") + "M"}, Case{"008N", "?99"}})
        EXPECT_EQ(QueryDevice("?", c.parameter, 56, 20, nullptr, true, true, 1), Q(c.value))
            << c.parameter;

    // Write, read back, delete.
    EXPECT_TRUE(SendCommand("A", Q(DeviceText(12, "twelve")) + "M", 20, nullptr, true, 1));
    EXPECT_EQ(tables->Device(12), DeviceText(12, "twelve"));
    EXPECT_EQ(QueryDevice("?", "008N", 56, 20, nullptr, true, true, 1),
              Q("A" + DeviceText(12, "twelve") + "M"));
    EXPECT_TRUE(SendCommand("D", "005M", 20, nullptr, true, 1));
    EXPECT_FALSE(tables->Device(5));
    // A write of the wrong length is refused and stores nothing.
    EXPECT_FALSE(SendCommand("A", "013short M", 20, nullptr, true, 0));
    EXPECT_FALSE(tables->Device(13));
    SetPortOpen(false, false);
}

TEST_F(StationSimulatorTest, EventCursorAndBracket) {
    Station("KR6235");
    tables->SetEvent(3, EventText(3, '1', "three"));
    tables->SetEvent(10, EventText(10, '1', ""));
    LinkSession session;
    ASSERT_TRUE(PingDevice(20));
    QString raw;
    // "?EV001" restarts the cursor at the first event, and each "?EV000" answers the next one.
    // Replies end with "*\r", and "?99\r" means no more events.
    QueryDevice("?EV001", "", 0, 20, &raw, true, true, 1);
    EXPECT_EQ(raw, Q("!EV" + EventText(3, '1', "three") + "*\r"));
    QueryDevice("?EV000", "", 0, 20, &raw, true, true, 1);
    EXPECT_EQ(raw, Q("!EV" + EventText(10, '1', "") + "*\r"));
    QueryDevice("?EV000", "", 0, 20, &raw, true, true, 1);
    EXPECT_EQ(raw, "?99\r");
    // A new "?EV001" starts over.
    QueryDevice("?EV001", "", 0, 20, &raw, true, true, 1);
    EXPECT_EQ(raw, Q("!EV" + EventText(3, '1', "three") + "*\r"));

    EXPECT_TRUE(SendCommand("!FS", "", 20));
    EXPECT_TRUE(tables->BracketOpen());
    EXPECT_TRUE(SendCommand("PEV", Q(EventText(4, '1', "new")), 20));
    // An event written with mode '0' removes the stored event 3 rather than storing it.
    EXPECT_TRUE(SendCommand("PEV", Q(EventText(3, '0', "")), 20));
    EXPECT_TRUE(SendCommand("!FD", "", 20));
    EXPECT_FALSE(tables->BracketOpen());
    EXPECT_EQ(tables->Event(4), EventText(4, '1', "new"));
    EXPECT_FALSE(tables->Event(3));
    const std::vector<std::string> log = {"!FS", "PEV" + EventText(4, '1', "new"),
                                          "PEV" + EventText(3, '0', ""), "!FD"};
    // The event log keeps every bracket and write line in the order received.
    EXPECT_EQ(tables->EventLog(), log);
    SetPortOpen(false, false);
}

TEST_F(StationSimulatorTest, FaultRulesCountMatchingLines) {
    devsim::DeviceSimulator& sim = Station("KR6235");
    // The second event write is refused on its try and its retry.
    tables->AddFaultRule({"PEV", 2, 2, Kind::Refuse});
    // The fourth query on is unanswered.
    tables->AddFaultRule({"?EV", 4, -1, Kind::Silent});
    LinkSession session;
    ASSERT_TRUE(PingDevice(20));
    EXPECT_TRUE(SendCommand("PEV", Q(EventText(1, '1', "")), 20, nullptr, true, 1));
    EXPECT_FALSE(SendCommand("PEV", Q(EventText(2, '1', "")), 20, nullptr, true, 1));
    EXPECT_TRUE(SendCommand("PEV", Q(EventText(3, '1', "")), 20, nullptr, true, 1));
    EXPECT_FALSE(tables->Event(2));
    EXPECT_TRUE(tables->Event(3));
    QString raw;
    for (int i = 0; i < 3; ++i) {
        QueryDevice(i == 0 ? "?EV001" : "?EV000", "", 0, 20, &raw, true, true, 1);
        EXPECT_FALSE(raw.isEmpty()) << i;
    }
    // The transcript is cleared so it shows only what the fourth query sent.
    sim.ClearTranscript();
    QueryDevice("?EV001", "", 0, 5, &raw, true, true, 1);
    EXPECT_TRUE(raw.isEmpty());
    EXPECT_EQ(sim.TranscriptLines(), std::vector<std::string>{"?EV001"});
    SetPortOpen(false, false);
}

TEST(StationSimulatorMemory, LinesLoadAndDumpBothTables) {
    devsim::StationTables tables;
    const std::string device = DeviceText(9, "nine");
    const std::string event = EventText(4, '1', "msg");
    // A trailing CR is accepted on a device line. A line one character too long, or an
    // unrecognized line, is refused.
    EXPECT_TRUE(tables.LoadMemoryLine(device + "\r"));
    EXPECT_TRUE(tables.LoadMemoryLine(event));
    EXPECT_FALSE(tables.LoadMemoryLine("not a table line"));
    EXPECT_FALSE(tables.LoadMemoryLine(DeviceText(9, "nine") + "x"));
    // Dumped lines list the devices and then the events.
    EXPECT_EQ(tables.MemoryLines(), (std::vector<std::string>{device, event}));

    devsim::StationTables sample;
    sample.LoadSample();
    EXPECT_GE(sample.Devices().size(), 3u);
    EXPECT_TRUE(sample.Devices().count(901));
    EXPECT_GE(sample.Events().size(), 3u);
    // Each sample device line is 54 characters, the same as a device upload.
    for (const auto& [id, text] : sample.Devices()) EXPECT_EQ(text.size(), 54u) << id;
}
