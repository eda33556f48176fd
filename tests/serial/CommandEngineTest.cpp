#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <atomic>

#include "platform/Cp1252.h"
#include "platform/PumpEvents.h"
#include "serial/DeviceTest.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkSession.h"
#include "serial/LinkTiming.h"
#include "serial/TickCounter.h"
#include "serial/clsSerialCommAPI.h"

using devsim::ScriptedReply;
using Kind = devsim::ScriptedReply::Kind;

namespace {
// An LQT3355 on COM 1 with the port object on it at 38400 baud.
class CommandEngineTest : public DeviceTest {
  protected:
    void SetUp() override {
        DeviceTest::SetUp();
        sim = &AddDevice("LQT3355", 1);
        ASSERT_TRUE(OpenCommPort(*gCommPort, 1, "38400,N,8,1"));
    }

    static ScriptedReply Answer(const std::string& text, int delayMs = 0) {
        ScriptedReply r;
        r.text = text;
        r.delayMs = delayMs;
        return r;
    }

    // Milliseconds between two transcript lines.
    long GapMs(size_t from, size_t to) const {
        const auto t = sim->Transcript();
        return std::chrono::duration_cast<std::chrono::milliseconds>(t.at(to).at - t.at(from).at)
            .count();
    }

    // At the next turn of the event loop, holds the window thread up (as a
    // long file write on a slow disk or a page fault would) until the line
    // holds bytes and the program's clock has passed `ticks` ticks.
    static void HoldUpSoon(int ticks) {
        QTimer::singleShot(0, [ticks] {
            QElapsedTimer held;
            held.start();
            while (held.elapsed() <= qint64(ticks) * kTestTickMs || gCommPort->InBufferCount() == 0)
                QThread::msleep(1);
        });
    }

    devsim::DeviceSimulator* sim = nullptr;
};
}  // namespace

// The test clock: a window thread held up moves it by one tick at most, and
// it stands still while a simulator that a busy machine holds up has work in
// hand (the command not yet read, or its answer due but not yet sent), so
// neither reads as a silent device. A silent device still times out.
TEST_F(CommandEngineTest, TheTestClockReadsNoStallAsSilence) {
    LinkTiming& timing = LinkTiming::Instance();
    const int32_t before = CurrentTick();
    QThread::msleep(40 * kTestTickMs);
    platform::PumpEvents();
    EXPECT_LE(CurrentTick() - before, 2);

    constexpr std::chrono::milliseconds kStall(40 * kTestTickMs);
    std::atomic<bool> stallOnRead{false};
    sim->SetValue("XF", "5.48");
    sim->AddHandler(
        [this, &stallOnRead](const std::string& line) -> devsim::Reply {
            if (line == "?XF" && stallOnRead.exchange(false)) sim->StallForTests(kStall);
            return std::nullopt;
        },
        true);
    for (const bool beforeReading : {true, false}) {
        SCOPED_TRACE(beforeReading);
        if (beforeReading)
            sim->StallForTests(kStall);
        else
            stallOnRead = true;
        const qint64 held = timing.HeldTicksForTests();
        EXPECT_EQ(QueryDevice("?XF", "", 4, 8), "5.48");
        EXPECT_GT(timing.HeldTicksForTests(), held);
    }

    sim->SetSilent(true);
    const int32_t start = CurrentTick();
    EXPECT_EQ(QueryDevice("?XF", "", 4, 8), "");
    EXPECT_GT(CurrentTick() - start, 8);
}

// The program's own clock: a window thread held up while a wait runs finds
// the count moved on by the whole stall. An answer that came meanwhile is
// read before the wait counts as timed out, and a line whose end came
// meanwhile is read whole.
TEST_F(CommandEngineTest, WhatCameWhileTheWindowThreadWasHeldUpIsNoTimeOut) {
    LinkTiming::Instance().SetTestClockForTests(nullptr);
    sim->Script("?XF", Answer("5.48*\r", 10));
    HoldUpSoon(40);
    QString raw;
    EXPECT_EQ(QueryDevice("?XF", "", 4, 20, &raw), "5.48");
    EXPECT_EQ(raw, "5.48*\r");

    LinkTiming::Instance().SetPollHandler(nullptr);  // polls run by hand below
    sim->SendUnsolicited("5.4");
    ASSERT_TRUE(WaitTicks(100, [] { return gCommPort->InBufferCount() == 3; }));
    QTimer::singleShot(0, [this] { sim->SendUnsolicited("7*\r"); });
    HoldUpSoon(40);
    ReceivePoll();
    EXPECT_EQ(gReplyLine, "5.47*\r");
    EXPECT_TRUE(gReceiverIdle);
}

TEST_F(CommandEngineTest, QueryCutsTheValueByReplyLength) {
    struct Case {
        std::string reply;
        QString value;
    } cases[] = {{"5.48*\r", "5.48"},   // length + 2
                 {"15.48*\r", "5.48"},  // length + 3: first character dropped
                 {"5.4*\r", ""},        // any other length
                 {"\n5.48*\r", "5.48"}};
    for (const Case& c : cases) {
        sim->Script("?XF", Answer(c.reply));
        QString raw;
        EXPECT_EQ(QueryDevice("?XF", "", 4, 20, &raw), c.value) << c.reply;
        EXPECT_EQ(raw, QString::fromStdString(c.reply));
        EXPECT_FALSE(gReplyComplete);
    }
}

TEST_F(CommandEngineTest, QueryAssemblesARepliesSentInTwoBursts) {
    ScriptedReply split = Answer("5.48*\r");
    split.splitAt = 3;
    split.burstGapMs = 30;
    sim->Script("?XF", split);
    EXPECT_EQ(QueryDevice("?XF", "", 4, 40), "5.48");
}

TEST_F(CommandEngineTest, PresenceAnswerCountsOnlyWithAccept99AndAfterTheFullWait) {
    sim->Script("?ZZ", ScriptedReply{Kind::Refuse});
    for (bool accept : {true, false}) {
        const int32_t start = CurrentTick();
        EXPECT_EQ(QueryDevice("?ZZ", "", 2, 20, nullptr, true, accept), accept ? "?99" : "");
        EXPECT_GT(gTickCount - start, 20) << accept;
    }
}

TEST_F(CommandEngineTest, QueryWithoutTimeOutWaitsEightTicksAndZeroTriesSendNothing) {
    sim->Script("?QQ", ScriptedReply{Kind::Silent});
    const int32_t start = CurrentTick();
    EXPECT_EQ(QueryDevice("?QQ", "", 2, 0), "");
    const int32_t waited = gTickCount - start;
    EXPECT_GE(waited, 9);
    EXPECT_LE(waited, 11);
    EXPECT_EQ(QueryDevice("?VM", "", 0, 20, nullptr, true, false, 0), "");
    EXPECT_TRUE(sim->WaitForLines(1, 500));
    EXPECT_EQ(sim->TranscriptLines(), std::vector<std::string>{"?QQ"});
}

TEST_F(CommandEngineTest, SetCommandIsAcknowledged) {
    struct Case {
        std::string reply;
        bool ok;
    } cases[] = {{"*\r", true}, {"PD01*\r", true}, {"?99\r", false}};
    for (const Case& c : cases) {
        sim->Script("PD01", Answer(c.reply));
        QString reply;
        EXPECT_EQ(SendCommand("PD", "01", 10, &reply, true, 0), c.ok) << c.reply;
        EXPECT_EQ(reply, QString::fromStdString(c.reply));
    }
}

TEST_F(CommandEngineTest, RefusedSetCommandIsResentAfterABareCrAndTheFortyTickPause) {
    ScriptedReply refuseOnce{Kind::Refuse};
    refuseOnce.times = 1;
    sim->Script("PV12", refuseOnce);
    sim->SetValue("V", "00");
    const int32_t start = CurrentTick();
    EXPECT_TRUE(SendCommand("PV", "12", 10, nullptr, true, 1, true));
    EXPECT_GE(gTickCount - start, 40);
    ASSERT_TRUE(sim->WaitForLines(3, 500));
    EXPECT_EQ(sim->TranscriptLines(), (std::vector<std::string>{"PV12", "", "PV12"}));
    EXPECT_GE(GapMs(1, 2), 40 * kTestTickMs - kTestTickMs);
    EXPECT_EQ(sim->Value("V"), "12");
}

TEST_F(CommandEngineTest, RefusedSetCommandFailsAfterItsRetries) {
    sim->Script("PV12", ScriptedReply{Kind::Refuse});
    EXPECT_FALSE(SendCommand("PV", "12", 10, nullptr, true, 1, false));
    EXPECT_EQ(sim->TranscriptLines(), (std::vector<std::string>{"PV12", "", "PV12"}));
}

TEST_F(CommandEngineTest, WaitsEndWhenTheTickStops) {
    // The program ending stops the tick; a wait must not outlive it (before,
    // these waits never returned).
    sim->SetSilent(true);
    QTimer::singleShot(30, [] { LinkTiming::Instance().Stop(); });
    EXPECT_FALSE(SendCommand("PD", "01", 100000, nullptr, true, 0));
    EXPECT_FALSE(PingDevice(100000));
}

TEST_F(CommandEngineTest, ZeroTriesIgnoreAnEarlierPresenceAnswer) {
    EXPECT_TRUE(PingDevice(20));  // leaves "?99" CR in the reply state
    QString raw;
    EXPECT_EQ(QueryDevice("?ZZ", "", 2, 10, &raw, true, true, 0), "");
}

TEST_F(CommandEngineTest, TwoLinesInOneBurstAreTakenOnePerPoll) {
    LinkTiming::Instance().SetPollHandler(nullptr);  // polls run by hand below
    QSignalSpy received(gCommPort, &clsSerialCommAPI::DataReceived);
    sim->Script("?TWO", Answer("A1*\rB2*\rC3*\r"));
    gCommPort->SetOutputData("?TWO\r");
    ASSERT_TRUE(WaitTicks(100, [] { return gCommPort->InBufferCount() == 12; }));
    ReceivePoll();
    EXPECT_EQ(gReplyLine, "A1*\r");
    EXPECT_TRUE(gReplyComplete);
    // The monitor sees the line handed out; the rest still counts as waiting.
    ASSERT_EQ(received.count(), 1);
    EXPECT_EQ(received.at(0).at(0).toString(), "A1*\r");
    EXPECT_EQ(gCommPort->InBufferCount(), 8);
    ReceivePoll();
    EXPECT_EQ(gReplyLine, "B2*\r");
    EXPECT_TRUE(gReceiverIdle);
    // A purge drops what was read ahead as well.
    gCommPort->SetInBufferCount(0);
    EXPECT_EQ(gCommPort->InBufferCount(), 0);
    ReceivePoll();
    EXPECT_EQ(gReplyLine, "B2*\r");
    EXPECT_EQ(received.count(), 2);
}

TEST_F(CommandEngineTest, ReplySplitAcrossReadsIsOneLine) {
    LinkTiming::Instance().SetPollHandler(nullptr);
    QSignalSpy received(gCommPort, &clsSerialCommAPI::DataReceived);
    sim->SendUnsolicited("5.4");
    ASSERT_TRUE(WaitTicks(100, [] { return gCommPort->InBufferCount() == 3; }));
    // The rest arrives while the poll waits for the end of the line.
    QTimer::singleShot(0, [this] { sim->SendUnsolicited("8*\r"); });
    ReceivePoll();
    EXPECT_EQ(gReplyLine, "5.48*\r");
    EXPECT_TRUE(gReplyComplete);
    EXPECT_TRUE(gReceiverIdle);
    ASSERT_EQ(received.count(), 2);
    EXPECT_EQ(received.at(0).at(0).toString(), "5.4");
    EXPECT_EQ(received.at(1).at(0).toString(), "8*\r");
}

// What one burst on the line gives, poll by poll (an empty entry: the poll
// dropped what it collected and left the reply line as it was).
TEST_F(CommandEngineTest, LinesKeepEveryByteUpToTheirCr) {
    LinkTiming::Instance().SetPollHandler(nullptr);
    std::string everyByte;
    for (int b = 0; b < 256; ++b)
        if (b != '\r') everyByte += static_cast<char>(b);
    const std::string longRun(8192, 'A');
    struct Case {
        const char* name;
        std::string sent;
        std::vector<std::string> lines;
        bool complete;  // gReplyComplete after the last poll
        bool presence;  // gPingReply after the last poll
    } cases[] = {
        {"lone CR", "\r", {"\r"}, false, false},
        {"presence", "?99\r", {"?99\r"}, false, true},
        {"every byte", everyByte + "*\r", {everyByte + "*\r"}, true, false},
        // 8192 characters without a CR are cut off; what follows is a line.
        {"no CR", longRun + "B*\r", {"", "B*\r"}, true, false},
    };
    for (const Case& c : cases) {
        gReplyLine = "before";
        gReplyComplete = gPingReply = false;
        sim->SendUnsolicited(c.sent);
        for (const std::string& expected : c.lines) {
            ASSERT_TRUE(WaitTicks(100, [] { return gCommPort->InBufferCount() > 0; })) << c.name;
            ReceivePoll();
            const QByteArray bytes(expected.data(), static_cast<qsizetype>(expected.size()));
            EXPECT_EQ(gReplyLine, expected.empty() ? "before" : platform::FromCp1252(bytes))
                << c.name;
            EXPECT_EQ(gReceiverIdle, !expected.empty()) << c.name;
        }
        EXPECT_EQ(gReplyComplete, c.complete) << c.name;
        EXPECT_EQ(gPingReply, c.presence) << c.name;
        EXPECT_EQ(gCommPort->InBufferCount(), 0) << c.name;
    }
}

TEST_F(CommandEngineTest, PartialLineIsDroppedAfterTwentyTicks) {
    LinkTiming::Instance().SetPollHandler(nullptr);  // polls run by hand below
    sim->SendUnsolicited("no end");
    ASSERT_TRUE(WaitTicks(100, [] { return gCommPort->InBufferCount() == 6; }));
    const int32_t start = CurrentTick();
    ReceivePoll();
    EXPECT_GT(gTickCount - start, 20);
    EXPECT_EQ(gReplyLine, "");
    EXPECT_FALSE(gReceiverIdle);
    ReceivePoll();  // the queue is empty now
    EXPECT_TRUE(gReceiverIdle);
}

// A reply of 1200 characters paced at line speed takes longer than 20 ticks
// (0.15 ms a byte at a 5 ms tick is slower than 9600 baud at 50 ms): it
// arrives whole. A line that stops after 500 characters is dropped, and the
// next exchange works.
TEST_F(CommandEngineTest, ALongLineAtLineSpeedArrivesWholeAndACutOneIsDropped) {
    std::string whole(1200, 'A');
    whole[1198] = '*';
    whole[1199] = '\r';
    ScriptedReply paced = Answer(whole);
    paced.byteGapUs = 150;
    paced.times = 1;
    sim->Script("?CAL", paced);
    QString raw;
    QueryDevice("?CAL", "", 0, 200, &raw);
    EXPECT_EQ(raw.size(), 1200);
    EXPECT_EQ(raw.toStdString(), whole);

    ScriptedReply cut = Answer(std::string(500, 'B'));
    cut.byteGapUs = 150;
    cut.times = 1;
    sim->Script("?CAL", cut);
    raw.clear();
    EXPECT_EQ(QueryDevice("?CAL", "", 0, 60, &raw), "");
    EXPECT_TRUE(raw.isEmpty());
    EXPECT_TRUE(WaitTicks(100, [] { return gReceiverIdle; }));
    QueryDevice("?VM", "", 0, 20, &raw);
    EXPECT_TRUE(raw.startsWith("LQT3355")) << raw.toStdString();
}

TEST_F(CommandEngineTest, BusyReceiverKeepsSendersFromSending) {
    LinkTiming::Instance().SetPollHandler(nullptr);
    gReceiverIdle = false;
    EXPECT_FALSE(SendCommand("PD", "01", 10));
    EXPECT_EQ(QueryDevice("?VM", "", 0, 10), "");
    EXPECT_FALSE(PingDevice(10));
    EXPECT_FALSE(sim->WaitForLines(1, 100));
}

TEST_F(CommandEngineTest, PingWakesTheDeviceAndASilentOneGetsTwoBareCrs) {
    EXPECT_TRUE(PingDevice(20));
    EXPECT_TRUE(gCommPort->PortOpen());
    EXPECT_EQ(sim->TranscriptLines(), std::vector<std::string>{""});
    sim->ClearTranscript();
    sim->SetSilent(true);
    EXPECT_FALSE(PingDevice(10));
    EXPECT_EQ(gReplyLine, "");
    EXPECT_EQ(sim->TranscriptLines(), (std::vector<std::string>{"", ""}));
}

TEST_F(CommandEngineTest, OpenCommPortUsesNineSixHundredForBlankSettings) {
    ASSERT_TRUE(OpenCommPort(*gCommPort, 1, "   "));
    EXPECT_EQ(gCommPort->Settings(), "9600,N,8,1");
    EXPECT_EQ(sim->CurrentBaud(), 9600);
    EXPECT_FALSE(OpenCommPort(*gCommPort, 7, "38400,N,8,1"));
    EXPECT_FALSE(gCommPort->PortOpen());
}

TEST_F(CommandEngineTest, IdlePollParksAndPortDataStillArrives) {
    auto& timing = LinkTiming::Instance();
    ASSERT_TRUE(SetPortOpen(true, true));
    EXPECT_TRUE(WaitTicks(40, [&] { return !timing.tmrCheckCOMPort.isActive(); }));
    sim->SendUnsolicited("?99\r");
    EXPECT_TRUE(WaitTicks(40, [] { return gPingReply; }));
    EXPECT_EQ(gReplyLine, "?99\r");
    EXPECT_EQ(timing.PollInterval(), LinkTiming::kFastPollMs);
    // Closing wakes the poll, which clears the reply line of the closed port.
    SetPortOpen(false, false);
    EXPECT_TRUE(WaitTicks(40, [] { return gReplyLine.isEmpty(); }));
}

TEST_F(CommandEngineTest, PollIntervalFollowsThePortState) {
    auto& timing = LinkTiming::Instance();
    SetPortOpen(false, false);
    timing.SetPollInterval(LinkTiming::kFastPollMs);
    SetPortOpen(false, false);  // already closed: the fast poll stays
    EXPECT_EQ(timing.PollInterval(), LinkTiming::kFastPollMs);
    SetPortOpen(true, false);
    SetPortOpen(false, false);
    EXPECT_EQ(timing.PollInterval(), LinkTiming::kPollMs);
    SetPortOpen(true, true);
    EXPECT_EQ(timing.PollInterval(), LinkTiming::kFastPollMs);
}

TEST_F(CommandEngineTest, ParameterListsRunEveryStepAndReportEach) {
    sim->SetValue("AB", "0012");
    sim->SetValue("CD", "0345");
    std::vector<SerialCommandEntry> reads(3);
    reads[0].Command = "?AB";
    reads[0].ReplyLength = 4;
    reads[0].Description = "Reading AB";
    reads[0].StatusCaption = "x";
    reads[1].Command = "?CD";
    reads[1].ReplyLength = 4;
    reads[2].Command = "?EF";  // refused
    reads[2].ReplyLength = 4;
    QStringList shown;
    EXPECT_FALSE(ReadParameterList(reads, [&](const QString& s) { shown << s; }));
    EXPECT_EQ(reads[0].Response, "0012");
    EXPECT_TRUE(reads[0].Result);
    EXPECT_EQ(reads[1].Response, "0345");
    EXPECT_FALSE(reads[2].Result);
    EXPECT_EQ(reads[2].RawReply, "?99\r");
    EXPECT_EQ(shown, QStringList{"Reading AB"});

    std::vector<SerialCommandEntry> writes(3);
    writes[0].Command = "PAB0099";
    writes[2].Command = "PCD0001";  // the empty step between is skipped
    EXPECT_TRUE(WriteParameterList(writes));
    EXPECT_TRUE(writes[0].Result);
    EXPECT_TRUE(writes[2].Result);
    EXPECT_EQ(sim->Value("AB"), "0099");
    EXPECT_EQ(sim->Value("CD"), "0001");
}

TEST_F(CommandEngineTest, TimerExchangeIsSkippedWhileAWindowHoldsTheLink) {
    sim->Script("PW1", Answer("*\r", 60));
    bool timerFired = false;
    bool timerSkipped = false;
    QTimer::singleShot(10, [&] {
        timerFired = true;
        auto session = LinkSession::TryForTimer();
        timerSkipped = !session;
        if (session) SendCommand("P999", "", 10);
    });
    {
        LinkSession window;
        EXPECT_TRUE(SendCommand("PW1", "", 40));
    }
    EXPECT_TRUE(timerFired);
    EXPECT_TRUE(timerSkipped);
    EXPECT_EQ(sim->TranscriptLines(), std::vector<std::string>{"PW1"});
    auto later = LinkSession::TryForTimer();
    EXPECT_TRUE(later);
    EXPECT_TRUE(LinkSession::Busy());
}

// An idle line needs no tick timer: the count follows the clock whenever a
// wait reads it, and the timer runs only while the line has work.
TEST_F(CommandEngineTest, TheTickFollowsTheClockWhileItsTimerIsParked) {
    LinkTiming& timing = LinkTiming::Instance();
    timing.SetTestClockForTests(nullptr);  // the program's own clock
    ASSERT_TRUE(PingDevice(20));           // the port is open now
    ASSERT_TRUE(WaitTicks(50, [&] { return !timing.tmrCheckCOMPort.isActive(); }));
    EXPECT_FALSE(timing.tmrDelay.isActive()) << "an idle open line parks the tick";
    const int32_t start = CurrentTick();
    PauseTicks(20);
    EXPECT_GT(CurrentTick() - start, 20);
    SetPortOpen(false, false);
    EXPECT_FALSE(timing.tmrDelay.isActive());
    // Opening the port wakes the poll and the tick again.
    ASSERT_TRUE(SetPortOpen(true, false));
    EXPECT_TRUE(timing.tmrCheckCOMPort.isActive());
    EXPECT_TRUE(timing.tmrDelay.isActive());
}
