/*
 * Tests clsSerialCommAPI directly against a simulated device. The tests cover opening by port
 * number and settings string, writing and reading byte by byte with their signals, purging through
 * the buffer-count setters, ports that fail to open, output too long to send, a peer that drops
 * the line, and the write multiplier chosen by baud rate. ReadLine polls one character at a time
 * until a CR arrives or the ticks run out.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "platform/PumpEvents.h"
#include "serial/TickCounter.h"
#include "serial/clsSerialCommAPI.h"
#include "support/LinkTest.h"

namespace {
class SerialPortTest : public LinkTest {
  protected:
    // Reads until a CR arrives or the ticks run out.
    QString ReadLine(int ticks = 40) {
        QString line;
        // WaitTicks stops early once the predicate is true; InputData(1) takes at most one
        // character per poll.
        WaitTicks(ticks, [&] {
            line += gCommPort->InputData(1);
            return line.endsWith('\r');
        });
        return line;
    }
};
}  // namespace

TEST_F(SerialPortTest, OpensWritesReadsAndCloses) {
    auto& sim = AddDevice("KR6285", 2);
    gCommPort->SetCommPort(2);
    gCommPort->SetSettings("38400,N,8,1");
    gCommPort->SetPortOpen(true);
    ASSERT_TRUE(gCommPort->PortOpen());
    EXPECT_EQ(sim.CurrentBaud(), 38400);

    // DataTransmitted fires once per SetOutputData call, and DataReceived fires once for each byte
    // read, so the 8-byte model reply raises 8 events.
    QSignalSpy sent(gCommPort, &clsSerialCommAPI::DataTransmitted);
    QSignalSpy received(gCommPort, &clsSerialCommAPI::DataReceived);
    gCommPort->SetOutputData("?VM\r");
    EXPECT_EQ(sent.count(), 1);
    EXPECT_EQ(ReadLine(), "KR6285*\r");
    EXPECT_EQ(received.count(), 8);  // one event per byte read
    // The device records its transcript on its own schedule, so the test waits for the line before
    // reading it.
    ASSERT_TRUE(sim.WaitForLines(1, 1000));
    EXPECT_EQ(sim.TranscriptLines().front(), "?VM");

    // After closing, reads give an empty string and the input count is zero.
    gCommPort->SetPortOpen(false);
    EXPECT_FALSE(gCommPort->PortOpen());
    EXPECT_EQ(gCommPort->InputData(1), "");
    EXPECT_EQ(gCommPort->InBufferCount(), 0);
}

TEST_F(SerialPortTest, PurgeDiscardsWaitingBytesOnlyWhenZeroIsWritten) {
    auto& sim = AddDevice("KR6285", 1);
    gCommPort->SetCommPort(1);
    gCommPort->SetPortOpen(true);
    ASSERT_TRUE(gCommPort->PortOpen());
    sim.SendUnsolicited("noise\r");
    ASSERT_TRUE(WaitTicks(100, [] { return gCommPort->InBufferCount() == 6; }));
    // "noise\r" is 6 bytes. Writing 5 leaves them in place, and only writing 0 discards them.
    gCommPort->SetInBufferCount(5);
    EXPECT_EQ(gCommPort->InBufferCount(), 6);
    gCommPort->SetInBufferCount(0);
    EXPECT_EQ(gCommPort->InBufferCount(), 0);
    gCommPort->SetOutBufferCount(0);
    EXPECT_EQ(gCommPort->OutBufferCount(), 0);
}

TEST_F(SerialPortTest, MissingPortOrBadSettingsStayClosed) {
    // Port 9 has no simulator and port 0 is not a valid port, so both opens fail; parity "Q" makes
    // the settings fail to parse, so the port stays closed.
    gCommPort->SetCommPort(9);  // nothing published, no such node here
    gCommPort->SetPortOpen(true);
    EXPECT_FALSE(gCommPort->PortOpen());
    gCommPort->SetCommPort(0);
    gCommPort->SetPortOpen(true);
    EXPECT_FALSE(gCommPort->PortOpen());

    AddDevice("KR6285", 3);
    gCommPort->SetCommPort(3);
    gCommPort->SetSettings("38400,Q,8,1");
    gCommPort->SetPortOpen(true);
    EXPECT_FALSE(gCommPort->PortOpen());
    gCommPort->SetOutputData("?VM\r");  // a closed port sends nothing and does not crash
}

// Empty output still raises DataTransmitted once and draws no reply. 4097 characters are not sent
// at all, while 4095 characters plus CR go through, so the device records only the line of Bs.
TEST_F(SerialPortTest, EmptyOutputStillRaisesTransmittedAndLongTextIsNotSent) {
    auto& sim = AddDevice("KR6285", 1);
    gCommPort->SetCommPort(1);
    gCommPort->SetPortOpen(true);
    ASSERT_TRUE(gCommPort->PortOpen());
    QSignalSpy sent(gCommPort, &clsSerialCommAPI::DataTransmitted);
    gCommPort->SetOutputData("");
    EXPECT_EQ(sent.count(), 1);
    EXPECT_TRUE(gCommPort->InputData(1).isEmpty());

    gCommPort->SetOutputData(QString(4097, 'A'));
    gCommPort->SetOutputData(QString(4095, 'B') + "\r");
    ASSERT_TRUE(sim.WaitForLines(1, 2000));
    const auto lines = sim.TranscriptLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], std::string(4095, 'B'));
}

TEST_F(SerialPortTest, PeerClosingMidReadReportsAnErrorWithoutHanging) {
    auto& sim = AddDevice("KR6285", 1);
    // The simulator drops the line after the first line it receives; the read then gets nothing
    // within 20 ticks and the port reports a line error.
    sim.DropLineAfter(1);
    gCommPort->SetCommPort(1);
    gCommPort->SetPortOpen(true);
    ASSERT_TRUE(gCommPort->PortOpen());
    gCommPort->SetOutputData("?VM\r");
    ASSERT_TRUE(WaitTicks(200, [&] { return sim.LineDropped(); }));
    EXPECT_EQ(ReadLine(20), "");
    EXPECT_TRUE(gCommPort->LineError());
}

TEST(SerialPortMultiplier, FollowsTheBaudRate) {
    struct Case {
        const char* settings;
        int ms;
    } cases[] = {{"300,N,8,1", 28}, {"1200,N,8,1", 8},  {"2400,N,8,1", 5},   {"4800,N,8,1", 3},
                 {"9600,N,8,1", 2}, {"38400,N,8,1", 2}, {"115200,N,8,1", 2}, {"no comma here", 28}};
    // At 9600 baud and above the multiplier stays at 2 ms. A settings string that cannot be parsed
    // gets 28 ms, the same as 300 baud.
    for (const Case& c : cases)
        EXPECT_EQ(clsSerialCommAPI::WriteMultiplierMs(c.settings), c.ms) << c.settings;
}
