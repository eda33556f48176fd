#include <QFile>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cctype>

#include "core/ErrorLog.h"
#include "core/ShowMessage.h"
#include "gateway/GatewayFixture.h"
#include "serial/ConnectedDevice.h"
#include "serial/KX_SerialComm.h"
#include "serial/SlotTransfer.h"
#include "shell/ShellClock.h"
#include "support/ScheduledEntry.h"

namespace {

// A page to zone 5 due at 08:00 on a Monday; the shell clock stands at
// 07:59:30 until the minute is started, then in the page's minute, and at
// 08:01:30 once `Later` is called. The seconds check runs at every turn of
// the event loop.
class GatewayPaging : public GatewayTest {
  protected:
    void TearDown() override {
        SetShellClockForTests({});
        gScheduledPages = {};
        GatewayTest::TearDown();
    }
    // Starts the clock and the page; the minute comes with StartTheMinute.
    void Schedule() {
        SetShellClockForTests([this] {
            const QDate monday(2026, 1, 5);
            if (later_) return QDateTime(monday, QTime(8, 1, 30));
            return QDateTime(monday, due_ ? QTime(8, 0, 30) : QTime(7, 59, 30));
        });
        entry = &SetScheduledPage(0, 1, 5, QTime(8, 0), "Bell");
        form->tmrSeconds->setInterval(1);
        QObject::connect(form->tmrSeconds, &QTimer::timeout, [this] {
            if (later_)
                ++checksLater_;
            else if (due_)
                ++checksInTheMinute;
        });
    }
    void StartTheMinute() { due_ = true; }
    // The minute comes when the gateway receives this query.
    void StartTheMinuteAt(const std::string& query) {
        sim->AddHandler(
            [this, query](const std::string& line) -> devsim::Reply {
                if (line == query) due_ = true;
                return std::nullopt;
            },
            true);
    }
    // The minute is over, and the seconds check has run in the next one.
    void Later() {
        later_ = true;
        WaitFor([this] { return checksLater_ >= 2; });
    }
    std::vector<std::string> PageLines() const {
        std::vector<std::string> pages;
        for (const std::string& line : sim->TranscriptLines())
            if (line.rfind("P005", 0) == 0) pages.push_back(line);
        return pages;
    }
    static QByteArray Log() {
        QFile log(ErrorLogFile());
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }

    ScheduledPageRecord* entry = nullptr;
    int checksInTheMinute = 0;

  private:
    std::atomic<bool> due_{false};
    std::atomic<bool> later_{false};
    int checksLater_ = 0;
};

// No progress display.
struct SilentView : TransferView {
    void BeginProgress(int) override {}
    void SetProgress(int, const QString&) override {}
    void EndProgress(const QString&) override {}
    void SetTransferBusy(bool) override {}
};

}  // namespace

// The gateway is no paging station: a page that comes due while the
// gateway's tables download is never written to it, and nothing is logged
// for it, as when the gateway is idle on the line.
TEST_F(GatewayPaging, APageDueDuringAGatewayDownloadNeverReachesTheGateway) {
    AddGateway();
    tables->SetContact(1, "5550001");
    ASSERT_TRUE(OpenGateway());
    Schedule();
    StartTheMinuteAt("?SN010");
    Answer(msg::kResultYes);
    gateway->cmdDownload->click();
    EXPECT_EQ(Cell(gateway->lvwSubscribers, 0, 3), "5550001");
    EXPECT_GT(checksInTheMinute, 0);
    EXPECT_EQ(entry->Triggered, 0);
    Later();
    EXPECT_TRUE(PageLines().empty());
    EXPECT_EQ(tables->Queries(), 499);
    EXPECT_FALSE(Log().contains("zone 005")) << Log().toStdString();
}

// Through a base station the same slot loop lets the page out in its
// minute, between two slots, and the transfer goes on.
TEST_F(GatewayPaging, APageDueDuringABaseStationsTransferGoesOutInItsMinute) {
    devsim::DeviceSimulator& station = AddDevice("KR6285");
    sim = &station;
    station.AddHandler([](const std::string& line) -> devsim::Reply {
        if (line.size() >= 4 && line[0] == 'P' && std::isdigit(static_cast<unsigned char>(line[1])))
            return std::string("*\r");
        return std::nullopt;
    });
    Configure(1);
    form = StartProgram(lock);
    ASSERT_TRUE(form);
    Identify();
    ASSERT_EQ(gDetectedModel, "KR6285");
    Schedule();
    station.ClearTranscript();
    SlotDownloadSpec spec;
    spec.count = 20;
    spec.readable = true;
    spec.requested = true;
    int stored = 0;
    spec.readSlot = [](int) -> std::optional<QString> {
        QString raw;
        QueryDevice(QStringLiteral("?V "), QString(), 0, 20, &raw, true, true, 1);
        if (raw.isEmpty()) return std::nullopt;
        return raw;
    };
    spec.store = [this, &stored](int, const QString&) {
        if (++stored == 10) StartTheMinute();
        return true;
    };
    SilentView view;
    EXPECT_EQ(RunSlotDownload(spec, view), DownloadOutcome::Completed);
    EXPECT_EQ(stored, 20);
    const std::vector<std::string> lines = station.TranscriptLines();
    const auto page = std::find(lines.begin(), lines.end(), "P005Bell");
    ASSERT_NE(page, lines.end()) << ::testing::PrintToString(lines);
    // After the tenth slot and before the last.
    EXPECT_GE(std::count(lines.begin(), page, "?V "), 10);
    EXPECT_GE(std::count(page, lines.end(), "?V "), 1);
    Later();
    EXPECT_EQ(PageLines(), std::vector<std::string>{"P005Bell"});
    EXPECT_FALSE(Log().contains("zone 005")) << Log().toStdString();
}
