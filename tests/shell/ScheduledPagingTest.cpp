#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTime>
#include <cmath>
#include <optional>

#include "ShellFixture.h"
#include "core/ErrorLog.h"
#include "serial/CoverPageLogic.h"
#include "serial/LinkSession.h"
#include "serial/TickCounter.h"
#include "shell/ScheduledPaging.h"
#include "shell/ShellClock.h"
#include "support/ProgramFolderTest.h"

namespace {

// Monday 5 January 2026.
const QDate kMonday(2026, 1, 5);

ScheduledPageRecord& Entry(int day, int eventNo) {
    return gScheduledPages[ScheduledPageIndex(day, eventNo)];
}

void SetEntry(int day, int eventNo, int zone, QTime time, int type, const QString& message = {}) {
    ScheduledPageRecord& e = Entry(day, eventNo);
    e.EventNo = static_cast<int16_t>(eventNo);
    e.Zone = static_cast<int16_t>(zone);
    e.Time = TimeToRecordDate(time);
    e.Type = static_cast<uint8_t>(type);
    e.Message.Set(message);
    e.Length = 1;
    e.Level = 2;
    e.Repeat = 3;
    e.Pause = 4;
    e.Active = true;
    e.Triggered = 0;
}

// Records which entries a check sends, by zone.
struct FakeSender {
    std::vector<int> zones;
    bool busy = false;
    ScheduledSender Sender() {
        return [this](const ScheduledPageRecord& e) {
            if (busy) return ScheduledSend::Busy;
            zones.push_back(e.Zone);
            return ScheduledSend::Sent;
        };
    }
};

// The program folder (and so the error log) is the fixture's own.
class ScheduledCheckTest : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        gScheduledPages = {};
    }
    void TearDown() override {
        gScheduledPages = {};
        ProgramFolderTest::TearDown();
    }
    static QByteArray Log() {
        QFile log(ErrorLogFile());
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }
};

QDateTime At(const QDate& date, int h, int m, int s = 0) { return QDateTime(date, QTime(h, m, s)); }

}  // namespace

TEST_F(ScheduledCheckTest, DueEntriesFireOnceInTheirMinuteLowerEntryFirst) {
    SetEntry(0, 7, 12, QTime(8, 0), 3);
    SetEntry(0, 2, 5, QTime(8, 0), 97, "Bell");
    SetEntry(0, 3, 6, QTime(8, 1), 97);  // another minute
    SetEntry(1, 1, 7, QTime(8, 0), 97);  // Tuesday
    SetEntry(0, 4, 0, QTime(8, 0), 97);  // no zone
    SetEntry(0, 5, 9, QTime(8, 0), 97);
    Entry(0, 5).Active = false;  // inactive
    FakeSender fake;

    EXPECT_EQ(CheckScheduledPages(At(kMonday, 8, 0, 1), "KR6285", fake.Sender()), 2);
    EXPECT_EQ(fake.zones, (std::vector<int>{5, 12}));
    for (int s = 2; s < 60; ++s) CheckScheduledPages(At(kMonday, 8, 0, s), "KR6285", fake.Sender());
    EXPECT_EQ(fake.zones.size(), 2u);

    // The next minute clears the marks and fires the 8:01 entry.
    CheckScheduledPages(At(kMonday, 8, 1, 0), "KR6285", fake.Sender());
    EXPECT_EQ(fake.zones, (std::vector<int>{5, 12, 6}));
    EXPECT_EQ(Entry(0, 2).Triggered, 0);
    EXPECT_NE(Entry(0, 3).Triggered, 0);

    // The same weekday of the next week fires again.
    CheckScheduledPages(At(kMonday.addDays(7), 8, 0, 30), "KR6285", fake.Sender());
    EXPECT_EQ(fake.zones, (std::vector<int>{5, 12, 6, 5, 12}));
}

TEST_F(ScheduledCheckTest, OnlyABaseStationFiresEntries) {
    SetEntry(0, 1, 5, QTime(8, 0), 97);
    FakeSender fake;
    for (const char* model : {"KR8285", "N/A", "LQT3355", "LQT6655"})
        EXPECT_EQ(CheckScheduledPages(At(kMonday, 8, 0), model, fake.Sender()), 0) << model;
    for (const char* model : {"KR6155", "KR6255", "KR6285", "KR6235"}) {
        Entry(0, 1).Triggered = 0;
        EXPECT_EQ(CheckScheduledPages(At(kMonday, 8, 0), model, fake.Sender()), 1) << model;
    }
}

TEST_F(ScheduledCheckTest, SundayAndLateEntriesUseTheirOwnDayAndMinute) {
    SetEntry(6, 100, 3, QTime(23, 59), 97);
    SetEntry(0, 1, 4, QTime(23, 59), 97);
    FakeSender fake;
    CheckScheduledPages(At(kMonday.addDays(6), 23, 59, 59), "KR6235", fake.Sender());
    EXPECT_EQ(fake.zones, (std::vector<int>{3}));
}

TEST_F(ScheduledCheckTest, ABusyLinkDelaysTheEntryWithinItsMinuteOnly) {
    SetEntry(0, 1, 5, QTime(8, 0), 97);
    SetEntry(0, 2, 6, QTime(8, 2), 97);
    FakeSender fake;
    fake.busy = true;
    CheckScheduledPages(At(kMonday, 8, 0, 0), "KR6285", fake.Sender());
    EXPECT_TRUE(fake.zones.empty());
    fake.busy = false;
    CheckScheduledPages(At(kMonday, 8, 0, 1), "KR6285", fake.Sender());
    CheckScheduledPages(At(kMonday, 8, 0, 2), "KR6285", fake.Sender());
    EXPECT_EQ(fake.zones, (std::vector<int>{5}));

    // Busy for the whole of 8:02: the entry is not sent late at 8:03.
    fake.busy = true;
    for (int s = 0; s < 60; ++s) CheckScheduledPages(At(kMonday, 8, 2, s), "KR6285", fake.Sender());
    fake.busy = false;
    CheckScheduledPages(At(kMonday, 8, 3, 0), "KR6285", fake.Sender());
    EXPECT_EQ(fake.zones, (std::vector<int>{5}));
}

// An entry the busy link kept from the line for its whole minute is logged
// as not sent, with its time, zone and text; one sent late in its minute is
// not. Entries behind the first busy one wait too.
TEST_F(ScheduledCheckTest, EntriesTheBusyLinkKeptAllMinuteAreLoggedAsNotSent) {
    SetEntry(0, 1, 5, QTime(8, 0), 97, "  Bell  ");
    SetEntry(0, 2, 12, QTime(8, 0), 3);
    SetEntry(0, 3, 7, QTime(8, 1), 97, "Late but sent");
    FakeSender fake;
    fake.busy = true;
    for (int s = 0; s < 60; s += 10)
        CheckScheduledPages(At(kMonday, 8, 0, s), "KR6285", fake.Sender());
    EXPECT_TRUE(Log().isEmpty());
    fake.busy = false;
    CheckScheduledPages(At(kMonday, 8, 1, 0), "KR6285", fake.Sender());
    EXPECT_EQ(fake.zones, (std::vector<int>{7}));
    const QByteArray log = Log();
    EXPECT_TRUE(log.contains("the entry due at 08:00 for zone 005 (page \"Bell\") was not sent"))
        << log.toStdString();
    EXPECT_TRUE(log.contains("the entry due at 08:00 for zone 012 (tone type 3) was not sent"));
    EXPECT_EQ(log.count("was not sent"), 2);
    // Nothing more at later minutes, and nothing for the one sent.
    CheckScheduledPages(At(kMonday, 8, 2, 0), "KR6285", fake.Sender());
    EXPECT_EQ(Log().count("was not sent"), 2);
}

// The device on the line decides, whoever holds the link. With a base
// station an entry a window's exchange keeps from the link for its whole
// minute is logged as not sent. With a gateway, a programmer's device or no
// device nothing comes due, the link held or free: nothing is sent and
// nothing is logged.
TEST_F(ScheduledCheckTest, OnlyABaseStationOnTheLineMakesAnEntryDue) {
    const struct {
        const char* model;
        bool held;
        bool sent;
        bool logged;
    } cases[] = {{"KR6285", false, true, false},  {"KR6285", true, false, true},
                 {"KR6235", true, false, true},   {"LQT6655", false, false, false},
                 {"LQT6655", true, false, false}, {"LQT3385", true, false, false},
                 {"N/A", true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.model) + (c.held ? ", link held" : ", link free"));
        QFile::remove(ErrorLogFile());
        gScheduledPages = {};
        SetEntry(0, 1, 5, QTime(8, 0), 97, "Bell");
        std::vector<int> zones;
        // Sends as the default sender does, without a port.
        const ScheduledSender send = [&zones](const ScheduledPageRecord& e) {
            auto session = LinkSession::TryForTimer();
            if (!session) return ScheduledSend::Busy;
            zones.push_back(e.Zone);
            return ScheduledSend::Sent;
        };
        {
            std::optional<LinkSession> window;
            if (c.held) window.emplace();
            for (int s = 0; s < 60; s += 10)
                CheckScheduledPages(At(kMonday, 8, 0, s), c.model, send);
        }
        CheckScheduledPages(At(kMonday, 8, 1, 0), c.model, send);
        EXPECT_EQ(zones, c.sent ? std::vector<int>{5} : std::vector<int>{});
        const QByteArray log = Log();
        EXPECT_EQ(log.contains("the entry due at 08:00 for zone 005 (page \"Bell\") was not sent"),
                  c.logged)
            << log.toStdString();
        EXPECT_EQ(Entry(0, 1).Triggered, 0);
    }
}

TEST_F(ScheduledCheckTest, AFailingSendIsMarkedAndDoesNotStopLaterChecks) {
    SetEntry(0, 1, 5, QTime(8, 0), 97);
    SetEntry(0, 2, 6, QTime(8, 1), 97);
    int calls = 0;
    ScheduledSender throwing = [&calls](const ScheduledPageRecord&) -> ScheduledSend {
        ++calls;
        throw std::runtime_error("port gone");
    };
    EXPECT_EQ(CheckScheduledPages(At(kMonday, 8, 0, 0), "KR6285", throwing), 0);
    EXPECT_EQ(CheckScheduledPages(At(kMonday, 8, 0, 1), "KR6285", throwing), 0);
    EXPECT_EQ(calls, 1);
    FakeSender fake;
    CheckScheduledPages(At(kMonday, 8, 1, 0), "KR6285", fake.Sender());
    EXPECT_EQ(fake.zones, (std::vector<int>{6}));
}

TEST(ScheduledMinuteTest, TimeOfDayToMinute) {
    EXPECT_EQ(ScheduledMinute(0.0), 0);
    EXPECT_EQ(ScheduledMinute(TimeToRecordDate(QTime(8, 0))), 480);
    EXPECT_EQ(ScheduledMinute(TimeToRecordDate(QTime(23, 59))), 1439);
    EXPECT_EQ(ScheduledMinute(TimeToRecordDate(QTime(12, 30, 45))), 750);
    EXPECT_EQ(ScheduledMinute(45000.0 + 0.5), 720);          // a date part is ignored
    EXPECT_EQ(ScheduledMinute(480.0 / 1440.0 - 1e-9), 480);  // rounding noise
    EXPECT_EQ(ScheduledMinute(std::nan("")), -1);            // a damaged time
    EXPECT_EQ(ScheduledMinute(HUGE_VAL), -1);
    EXPECT_EQ(ScheduledMinute(1e300), 0);
}

// End to end: the main window's seconds timer sends to the simulator.
class ScheduledPagingTest : public ShellTest {
  protected:
    devsim::DeviceSimulator* sim = nullptr;
    void StartWith(const std::string& model, const QDateTime& now) {
        sim = &AddAnsweringDevice(model);
        SetShellClockStartForTests(now);
        Configure({.comPort = 1});
        ASSERT_NE(Start(), nullptr);
        sim->ClearTranscript();
    }
};

TEST_F(ScheduledPagingTest, APageAndAToneDueThisMinuteReachTheDeviceOnce) {
    StartWith("KR6285", At(kMonday, 8, 0, 5));
    SetEntry(0, 1, 5, QTime(8, 0), 97, "  Bell rings  ");
    SetEntry(0, 2, 12, QTime(8, 0), 3);
    SetEntry(0, 3, 13, QTime(8, 1), 97, "Later");
    SetEntry(1, 1, 14, QTime(8, 0), 97, "Tuesday");

    ASSERT_TRUE(WaitFor([&] { return !LinesStartingWith(*sim, "GM").empty(); }));
    RunFor(300);  // many more seconds ticks in the same minute
    EXPECT_EQ(LinesStartingWith(*sim, "P0"), (std::vector<std::string>{"P005Bell rings"}));
    // Type 3, parameters 1, 2, 4, 3 (the fourth before the third), zone 012.
    EXPECT_EQ(LinesStartingWith(*sim, "GM"), (std::vector<std::string>{"GM031243012"}));
    EXPECT_NE(Entry(0, 1).Triggered, 0);
    EXPECT_EQ(Entry(0, 3).Triggered, 0);
    EXPECT_EQ(Entry(1, 1).Triggered, 0);
}

TEST_F(ScheduledPagingTest, AWindowExchangeDelaysThePageToTheNextFreeSecond) {
    StartWith("KR6285", At(kMonday, 8, 0, 5));
    {
        LinkSession windowExchange;
        SetEntry(0, 1, 5, QTime(8, 0), 97, "Bell");
        RunFor(200);
        EXPECT_TRUE(LinesStartingWith(*sim, "P0").empty());
    }
    ASSERT_TRUE(WaitFor([&] { return !LinesStartingWith(*sim, "P0").empty(); }));
    RunFor(200);
    EXPECT_EQ(LinesStartingWith(*sim, "P0"), (std::vector<std::string>{"P005Bell"}));
}

TEST_F(ScheduledPagingTest, TheAlarmInputModuleGetsNoScheduledPages) {
    StartWith("KR8285", At(kMonday, 8, 0, 5));
    SetEntry(0, 1, 5, QTime(8, 0), 97, "Bell");
    RunFor(300);
    EXPECT_TRUE(LinesStartingWith(*sim, "P0").empty());
    EXPECT_EQ(Entry(0, 1).Triggered, 0);
}

TEST_F(ScheduledPagingTest, TheCoveragePageIsSentUnlessTheLinkIsBusy) {
    StartWith("KR6285", At(kMonday, 8, 0, 5));
    gCoverPageRecord = PageRequest{"007", false, "Coverage 1"};
    {
        LinkSession windowExchange;
        form->SendCoverPager();
    }
    EXPECT_TRUE(LinesStartingWith(*sim, "P0").empty());
    form->SendCoverPager();
    EXPECT_EQ(LinesStartingWith(*sim, "P0"), (std::vector<std::string>{"P007Coverage 1"}));
}

// A program left alone in the tray: a page the device does not answer must not
// wait for anyone, and an entry three minutes later still goes out in its
// minute. The shell clock runs on the test clock, 40 times faster than the
// program's time-outs, so a loaded machine slows both alike.
TEST_F(ScheduledPagingTest, AFailedPageWaitsForNobodyAndTheNextEntryGoesOut) {
    constexpr int kSpeed = 40;
    sim = &AddAnsweringDevice("KR6285");
    const QDateTime start = At(kMonday, 7, 59, 50);
    const int32_t startTick = CurrentTick();
    SetShellClockForTests([start, startTick] {
        return start.addMSecs(qint64(CurrentTick() - startTick) * kTestTickMs * kSpeed);
    });
    Configure({.comPort = 1});
    ASSERT_NE(Start(), nullptr);

    // A person who is away: a message that waits for an answer keeps the
    // program waiting for 8 seconds (more than five minutes of shell time).
    int waitingMessages = 0;
    SetMessageResponder([&](const MessageRequest& r) {
        messages.push_back(r);
        if (!r.notice) {
            ++waitingMessages;
            RunFor(8000);
        }
        return MessageAnswer{msg::kResultOk, false};
    });
    messages.clear();
    sim->SetSilent(true);
    SetEntry(0, 1, 5, QTime(8, 0), 97, "First");
    SetEntry(0, 2, 6, QTime(8, 3), 97, "Second");

    ASSERT_TRUE(WaitFor([&] { return Entry(0, 1).Triggered != 0; }, 8000));
    ASSERT_TRUE(WaitFor([&] { return !LinkSession::Busy(); }, 8000));
    EXPECT_LT(ShellNow(), At(kMonday, 8, 3));
    // The line is dead: the status strip says so and offers Reconnect.
    EXPECT_EQ(form->lblConnectionStatus->text(), "Not Connected");
    EXPECT_TRUE(form->cmdReconnect->isEnabled());
    sim->SetSilent(false);
    sim->ClearTranscript();

    ASSERT_TRUE(WaitFor([&] { return !LinesStartingWith(*sim, "P006").empty(); }, 8000));
    EXPECT_LT(ShellNow(), At(kMonday, 8, 4));
    EXPECT_EQ(LinesStartingWith(*sim, "P006"), (std::vector<std::string>{"P006Second"}));
    ASSERT_TRUE(WaitFor([&] { return !LinkSession::Busy(); }));
    EXPECT_TRUE(form->lblConnectionStatus->text().startsWith("Connected to KR6285 on COM 1"));
    EXPECT_EQ(waitingMessages, 0);
    // The two retry notices and the final one, each closing by itself.
    ASSERT_EQ(CountMessages("Communication with the KR6285 cannot be established."), 3);
    for (const MessageRequest& m : messages) {
        EXPECT_TRUE(m.notice);
        EXPECT_TRUE(m.timerEnabled);
        EXPECT_GT(m.timerInterval, 0);
    }
    QFile log(ErrorLogFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray logged = log.readAll();
    EXPECT_TRUE(logged.contains("zone 005")) << logged.toStdString();
    EXPECT_FALSE(logged.contains("zone 006"));
}

// Entries from a damaged or foreign file never reach the line: each one that
// is due is logged and counts as fired.
TEST_F(ScheduledPagingTest, EntriesOutsideTheRulesAreLoggedAndNeverSent) {
    StartWith("KR6285", At(kMonday, 8, 0, 5));
    const struct {
        const char* name;
        std::function<void(ScheduledPageRecord&)> damage;
    } cases[] = {
        {"type 0", [](ScheduledPageRecord& e) { e.Type = 0; }},
        {"type 200", [](ScheduledPageRecord& e) { e.Type = 200; }},
        {"zone 1000", [](ScheduledPageRecord& e) { e.Zone = 1000; }},
        {"length 10", [](ScheduledPageRecord& e) { e.Length = 10; }},
        {"pause 255", [](ScheduledPageRecord& e) { e.Pause = 255; }},
        {"text with CR", [](ScheduledPageRecord& e) { e.Message.SetBytes("Go\r?99\r"); }},
        {"text with NUL",
         [](ScheduledPageRecord& e) { e.Message.SetBytes(QByteArray("A\0B", 3)); }},
    };
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SetEntry(0, i + 1, 5 + i, QTime(8, 0), 97, "Page");
        if (i < 5) Entry(0, i + 1).Type = 3;
        cases[i].damage(Entry(0, i + 1));
        EXPECT_FALSE(ScheduledEntryProblem(Entry(0, i + 1)).isEmpty()) << cases[i].name;
    }
    SetEntry(0, 50, 60, QTime(8, 0), 97, "Sound entry");
    EXPECT_TRUE(ScheduledEntryProblem(Entry(0, 50)).isEmpty());

    ASSERT_TRUE(WaitFor([&] { return Entry(0, 50).Triggered != 0; }));
    RunFor(100);
    EXPECT_EQ(sim->TranscriptLines(), (std::vector<std::string>{"", "P060Sound entry"}));
    for (int i = 0; i < int(std::size(cases)); ++i) EXPECT_NE(Entry(0, i + 1).Triggered, 0);
    QFile log(ErrorLogFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll().count("was not sent"), qsizetype(std::size(cases)));
}

// A device window holds the line for the whole minute of an entry: the
// entry is not sent late, and the log says it was not sent.
TEST_F(ScheduledPagingTest, AnEntryHeldBackForItsWholeMinuteIsLoggedAsNotSent) {
    gScheduledPages = {};
    SetEntry(0, 1, 12, QTime(8, 2), 97, QStringLiteral("FIRE DRILL"));
    SetEntry(0, 2, 13, QTime(8, 4), 97);
    FakeSender fake;
    fake.busy = true;
    for (int s = 0; s < 60; s += 10)
        CheckScheduledPages(At(kMonday, 8, 2, s), "KR6285", fake.Sender());
    fake.busy = false;
    CheckScheduledPages(At(kMonday, 8, 3, 0), "KR6285", fake.Sender());
    CheckScheduledPages(At(kMonday, 8, 4, 0), "KR6285", fake.Sender());
    CheckScheduledPages(At(kMonday, 8, 5, 0), "KR6285", fake.Sender());
    EXPECT_EQ(fake.zones, (std::vector<int>{13}));
    QFile log(ErrorLogFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray logged = log.readAll();
    EXPECT_EQ(logged.count("was not sent"), 1) << logged.toStdString();
    EXPECT_TRUE(logged.contains("the entry due at 08:02 for zone 012 (page \"FIRE DRILL\")"))
        << logged.toStdString();
    gScheduledPages = {};
}
