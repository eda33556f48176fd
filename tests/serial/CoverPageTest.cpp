/*
 * Checks the cover page rules as plain functions (repeat times and their timer plans, the page
 * counter, three-digit IDs, row draws, time stamps, event-type outcomes), then drives the
 * KX_GEN_CoverPage window against a simulated KR6285 that answers each line starting with 'P' with
 * "*\r". The fixture shortens a second to 2 ms, so "30 Sec." fires every 60 ms. It installs a main
 * form whose SendCoverPager sends gCoverPageRecord only when LinkSession::TryForTimer grants the
 * link, and it counts pages from the device transcript. The models, page record, main form and
 * second length are set in SetUp and put back in TearDown, so no test leaks them into the next.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "core/MainFormServices.h"
#include "serial/AcceptedDevices.h"
#include "serial/ConnectedDevice.h"
#include "serial/CoverPageLogic.h"
#include "serial/DeviceTest.h"
#include "serial/KX_GEN_CoverPage.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkSession.h"
#include "serial/Paging.h"
#include "serial/clsSerialCommAPI.h"

namespace {

// Numbers the records from 1 in the order given, so EventTable({4, 1, 2}) makes event 1 of type 4,
// event 2 of type 1 and event 3 of type 2.
std::vector<EventRecord> EventTable(std::initializer_list<int> types) {
    std::vector<EventRecord> table;
    for (int type : types) {
        EventRecord r;
        r.EventID = static_cast<int16_t>(table.size() + 1);
        r.EventType = static_cast<int16_t>(type);
        table.push_back(r);
    }
    return table;
}

TEST(CoverPageLogic, RepeatTimesAndTheirTimerPlans) {
    EXPECT_EQ(kCoverRepeatTimes.size(), 16u);
    EXPECT_STREQ(kCoverRepeatTimes[kDefaultCoverRepeat].text, "30 Sec.");
    struct Case {
        int position, interval, ticksPerPage;
    } cases[] = {{0, 5, 0}, {5, 30, 0}, {11, 60, 0}, {12, 60, 2}, {15, 60, 5}};
    for (const Case& c : cases) {
        const CoverTimerPlan plan = CoverTimerPlanFor(kCoverRepeatTimes[c.position].seconds);
        EXPECT_EQ(plan.intervalSeconds, c.interval) << c.position;
        EXPECT_EQ(plan.ticksPerPage, c.ticksPerPage) << c.position;
    }
}

TEST(CoverPageLogic, CounterPagesEveryNthFiring) {
    CoverPageCounter counter;
    // After Restart(2) only the second of each pair of ticks returns true.
    counter.Restart(2);  // "2 Min.": two minute firings a page
    EXPECT_FALSE(counter.Tick());
    EXPECT_TRUE(counter.Tick());
    EXPECT_FALSE(counter.Tick());
    counter.Restart(0);  // back to seconds: every firing pages, from the switch on
    EXPECT_TRUE(counter.Tick());
    EXPECT_TRUE(counter.Tick());
}

TEST(CoverPageLogic, IdsAreThreeDigitsAndRowsAreDrawnInRange) {
    // Only the leading digits count and are padded to three, so "12a" gives "012" and a blank
    // gives "000". Four digits are kept as they are rather than cut.
    const std::pair<QString, QString> ids[] = {{"", "000"},    {"7", "007"},   {"100", "100"},
                                               {" 42", "042"}, {"12a", "012"}, {"1234", "1234"}};
    for (const auto& [text, id] : ids) EXPECT_EQ(ThreeDigitId(text), id) << text.toStdString();

    // The row is the fraction times the count, rounded down, plus one: 0.2 × 5 = 1 gives row 2,
    // and 0.9999 × 5 gives row 5.
    EXPECT_EQ(DrawRow(0.0, 5), 1);
    EXPECT_EQ(DrawRow(0.2, 5), 2);
    EXPECT_EQ(DrawRow(0.9999, 5), 5);
    EXPECT_EQ(DrawRow(0.5, 0), 0);  // an empty list has no row to draw
}

TEST(CoverPageLogic, PageCarriesTheTimeStampWhenAsked) {
    const QDateTime at(QDate(2026, 12, 11), QTime(13, 45, 7));
    // Month, day and two-digit year, then a 24-hour time with seconds.
    EXPECT_EQ(CoverPageTimeStamp(at), "12/11/26 13:45:07");
    const CoverPagePlan plan = PlanCoverPage("100", "Msg", at, "KR6285", nullptr);
    EXPECT_EQ(plan.outcome, CoverPageOutcome::Send);
    EXPECT_EQ(plan.request.DeviceID, "100");
    EXPECT_FALSE(plan.request.Skip);
    EXPECT_EQ(plan.request.Text, "Msg. Date & Time: 12/11/26 13:45:07");
}

TEST(CoverPageLogic, EventTypeDecidesTheKr6235Page) {
    // The seven records hold events 1 to 7 of the listed types. Type 1 means voice paging and
    // nothing is sent, types 2 and 3 send an empty text, and the other types send the message.
    const std::vector<EventRecord> table = EventTable({1, 2, 3, 4, 8, 10, 13});
    struct Case {
        QString id;
        QString model;
        CoverPageOutcome outcome;
        QString text;
    } cases[] = {
        {"001", "KR6235", CoverPageOutcome::VoicePaging, ""},
        {"002", "KR6235", CoverPageOutcome::Send, ""},
        {"003", "KR6235", CoverPageOutcome::Send, ""},
        {"004", "KR6235", CoverPageOutcome::Send, "Msg"},
        {"005", "KR6235", CoverPageOutcome::Send, "Msg"},
        {"006", "KR6235", CoverPageOutcome::Send, "Msg"},
        {"007", "KR6235", CoverPageOutcome::Send, "Msg"},
        {"008", "KR6235", CoverPageOutcome::EventNotLoaded, "Msg"},  // past the table
        {"001", "KR6285", CoverPageOutcome::Send, "Msg"},            // device IDs: no event rule
        {"000", "KR6235", CoverPageOutcome::NoId, "Msg"},
        {"1234", "KR6285", CoverPageOutcome::NoId, "Msg"},  // no three-digit ID
    };
    for (const Case& c : cases) {
        const CoverPagePlan plan = PlanCoverPage(c.id, "Msg", std::nullopt, c.model, &table);
        EXPECT_EQ(plan.outcome, c.outcome) << c.id.toStdString() << c.model.toStdString();
        EXPECT_EQ(plan.request.Text, c.text) << c.id.toStdString();
    }
    // Without a loaded event table a KR6235 page cannot be planned at all.
    EXPECT_EQ(PlanCoverPage("001", "Msg", std::nullopt, "KR6235", nullptr).outcome,
              CoverPageOutcome::EventNotLoaded);
}

// The main window's part of the test: SendCoverPager sends gCoverPageRecord
// as a timer-driven exchange.
class CoverPageMainForm : public MainFormServices {
  public:
    void SetAdminOptions(bool) override {}
    void SetDetectedDevicesMenu() override {}
    void ShowDetectedDeviceMenu() override {}
    // Counts every call, including those where the link is held, so a test can tell a skipped page
    // from no call.
    void SendCoverPager() override {
        ++calls;
        auto session = LinkSession::TryForTimer();
        if (session) SendPage(gCoverPageRecord);
    }
    QWidget* Window() override { return nullptr; }
    int calls = 0;
};

class CoverPageTest : public DeviceTest {
  protected:
    // 30 × 2 ms gives the 60 ms "30 Sec." period.
    static constexpr int kSecondMs = 2;  // "30 Sec." fires every 60 ms

    void SetUp() override {
        DeviceTest::SetUp();
        sim = &Device("KR6285");
        sim->AddHandler([](const std::string& line) -> devsim::Reply {
            if (!line.empty() && line[0] == 'P') return std::string("*\r");
            return std::nullopt;
        });
        gDetectedModel = "KR6285";
        gSelectedModel = "KR6285";
        gCoverPageRecord = PageRequest{};
        KX_GEN_CoverPage::SetSecondLengthForTests(kSecondMs);
        SetMainForm(&mainForm);
        systemWindow.show();
        // The system window starts disabled so the close test can see the cover page window enable
        // it again.
        systemWindow.setEnabled(false);
    }
    void TearDown() override {
        // The QPointer is null once the window has deleted itself, and deleting null does nothing.
        delete page.data();
        SetMainForm(nullptr);
        KX_GEN_CoverPage::SetSecondLengthForTests(1000);
        gDetectedModel = kNoDeviceModel;
        gSelectedModel.clear();
        DeviceTest::TearDown();
    }

    void Open(CoverPageSource source = {}) {
        page = new KX_GEN_CoverPage(&systemWindow, std::move(source));
        page->show();
    }

    // The pages the device received.
    std::vector<std::string> Pages() const {
        std::vector<std::string> pages;
        for (const std::string& line : sim->TranscriptLines())
            if (!line.empty() && line[0] == 'P') pages.push_back(line);
        return pages;
    }
    bool WaitForPages(size_t count) {
        return WaitFor([&] { return Pages().size() >= count; }, 5000);
    }
    // Waits until the window prepared a page (the record names the ID).
    bool WaitForRecord(const QString& id) {
        // Overwrites the ID first so the wait ends only after a new firing writes the record. A
        // record left by an earlier firing with the same ID would otherwise end it at once.
        gCoverPageRecord.DeviceID = "x";
        return WaitFor([&] { return gCoverPageRecord.DeviceID == id; }, 5000);
    }

    devsim::DeviceSimulator* sim = nullptr;
    CoverPageMainForm mainForm;
    QWidget systemWindow;
    QPointer<KX_GEN_CoverPage> page;
};

TEST_F(CoverPageTest, OpensWithTheDefaultsAndPagesEveryRepeatTimeUntilClosed) {
    Open();
    EXPECT_EQ(page->windowTitle(), "TX Coverage Test");
    EXPECT_EQ(page->findChild<QLineEdit*>("txtDeviceID")->text(), "100");
    EXPECT_EQ(page->findChild<QLineEdit*>("txtMessage")->text(), "Testing - Sending Cover Page");
    EXPECT_EQ(page->findChild<QLineEdit*>("txtMessage")->maxLength(), 100);
    EXPECT_EQ(page->findChild<QLabel*>("lblDeviceID")->text(), "&Device ID:");
    auto* repeat = page->findChild<QComboBox*>("cmbRepeatTime");
    EXPECT_EQ(repeat->currentText(), "30 Sec.");
    EXPECT_EQ(repeat->itemData(repeat->currentIndex()).toInt(), 30);
    auto* timer = page->findChild<QTimer*>("tmrCoverPage");
    EXPECT_EQ(timer->interval(), 30 * kSecondMs);
    // Nothing is sent at open; the first page waits one repeat time.
    EXPECT_TRUE(Pages().empty());  // the first page waits one repeat time

    ASSERT_TRUE(WaitForPages(2));
    EXPECT_EQ(Pages()[0], "P100Testing - Sending Cover Page");
    EXPECT_EQ(Pages()[1], "P100Testing - Sending Cover Page");

    page->findChild<QPushButton*>("cmdClose")->click();
    EXPECT_TRUE(systemWindow.isEnabled());
    EXPECT_TRUE(QTest::qWaitFor([&] { return page.isNull(); }, 1000));
    const size_t sent = Pages().size();
    // 240 ms covers four 60 ms periods, so any firing after the close would show up here.
    QTest::qWait(40 * kSecondMs * 3);
    EXPECT_EQ(Pages().size(), sent);
    EXPECT_EQ(gCoverPageRecord.DeviceID, "100");  // kept after the window closed
    EXPECT_TRUE(messages.empty());
}

TEST_F(CoverPageTest, RepeatChangeResetsTheTimer) {
    Open();
    auto* repeat = page->findChild<QComboBox*>("cmbRepeatTime");
    auto* timer = page->findChild<QTimer*>("tmrCoverPage");
    // "2 Min." runs a 60-second timer, which is 120 ms with the shortened second.
    repeat->setCurrentIndex(12);  // "2 Min."
    EXPECT_EQ(timer->interval(), 60 * kSecondMs);
    EXPECT_TRUE(timer->isActive());
    repeat->setCurrentIndex(0);  // "5 Sec."
    EXPECT_EQ(timer->interval(), 5 * kSecondMs);
    ASSERT_TRUE(WaitForPages(1));
    EXPECT_EQ(Pages()[0], "P100Testing - Sending Cover Page");
}

TEST_F(CoverPageTest, IdZeroSendsNothingAndTheTestGoesOn) {
    Open();
    // An empty box is padded to "000", which plans no page. The main form is never called, yet the
    // timer keeps running.
    page->findChild<QLineEdit*>("txtDeviceID")->setText("");
    ASSERT_TRUE(WaitForRecord("000"));
    EXPECT_EQ(page->findChild<QLineEdit*>("txtDeviceID")->text(), "000");
    ASSERT_TRUE(WaitForRecord("000"));  // a second firing
    EXPECT_EQ(mainForm.calls, 0);
    EXPECT_TRUE(page->findChild<QTimer*>("tmrCoverPage")->isActive());
    page->findChild<QLineEdit*>("txtDeviceID")->setText("7");
    ASSERT_TRUE(WaitForPages(1));
    EXPECT_EQ(Pages()[0], "P007Testing - Sending Cover Page");
}

TEST_F(CoverPageTest, IdBoxTakesDigitsOnlyAndIsPaddedWhenLeft) {
    // No page goes during the typing: a firing pads the box by itself.
    KX_GEN_CoverPage::SetSecondLengthForTests(1000000);
    Open();
    page->activateWindow();
    // Focus changes reach the box only while the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(page));
    auto* id = page->findChild<QLineEdit*>("txtDeviceID");
    auto* message = page->findChild<QLineEdit*>("txtMessage");
    id->setFocus();
    id->clear();
    // Letters are rejected as they are typed; leaving the box pads the remaining "7" to "007".
    QTest::keyClicks(id, "a7b");
    EXPECT_EQ(id->text(), "7");
    message->setFocus();
    EXPECT_EQ(id->text(), "007");
    id->setFocus();
    // The selection follows the focus on the next turn of the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return id->selectedText() == "007"; }, 2000))
        << id->selectedText().toStdString();
}

TEST_F(CoverPageTest, TimeStampIsAddedToThePage) {
    Open();
    page->findChild<QCheckBox*>("chkTimeStamp")->setChecked(true);
    ASSERT_TRUE(WaitForPages(1));
    const QRegularExpression form(
        QStringLiteral("^P100Testing - Sending Cover Page\\. Date & Time: \\d\\d/\\d\\d/\\d\\d "
                       "\\d\\d:\\d\\d:\\d\\d$"));
    EXPECT_TRUE(form.match(QString::fromStdString(Pages()[0])).hasMatch()) << Pages()[0];
}

TEST_F(CoverPageTest, RandomIdIsDrawnFromTheSystemWindowsList) {
    // Each drawn ID is padded, so "5" is paged as 005.
    Open({[] { return QStringList{"5", "17"}; }, nullptr});
    page->findChild<QCheckBox*>("chkRandomize")->setChecked(true);
    ASSERT_TRUE(WaitForPages(3));
    for (const std::string& p : Pages())
        EXPECT_TRUE(p == "P005Testing - Sending Cover Page" ||
                    p == "P017Testing - Sending Cover Page")
            << p;
    const QString shown = page->findChild<QLineEdit*>("txtDeviceID")->text();
    EXPECT_TRUE(shown == "005" || shown == "017");
}

TEST_F(CoverPageTest, RandomIdFromAnEmptyListIsToldOnceAndTheBoxIdIsPaged) {
    Open({[] { return QStringList{}; }, nullptr});
    auto* randomize = page->findChild<QCheckBox*>("chkRandomize");
    randomize->setChecked(true);
    ASSERT_TRUE(WaitForPages(2));
    // An empty list turns randomising off, gives one message, and the page uses the box ID.
    EXPECT_FALSE(randomize->isChecked());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, NoRowsToDrawText(false));
    EXPECT_EQ(Pages()[0], "P100Testing - Sending Cover Page");
}

TEST_F(CoverPageTest, Kr6235PagesByEventType) {
    gSelectedModel = "KR6235";
    gDetectedModel = "KR6235";
    const std::vector<EventRecord> events = EventTable({4, 1, 2});
    Open({[] { return QStringList{}; }, &events});
    EXPECT_EQ(page->findChild<QLabel*>("lblDeviceID")->text(), "&Event ID:");
    EXPECT_EQ(page->findChild<QCheckBox*>("chkRandomize")->text(), "R&andomize Event ID");
    auto* id = page->findChild<QLineEdit*>("txtDeviceID");

    id->setText("2");  // voice paging: nothing is sent
    ASSERT_TRUE(WaitForRecord("002"));
    EXPECT_EQ(mainForm.calls, 0);
    id->setText("3");  // any other type: the page goes with an empty text
    ASSERT_TRUE(WaitForPages(1));
    EXPECT_EQ(Pages().back(), "P003");
    id->setText("1");  // message board: the text goes
    ASSERT_TRUE(WaitFor([&] { return Pages().back() != "P003"; }, 5000));
    EXPECT_EQ(Pages().back(), "P001Testing - Sending Cover Page");
    EXPECT_TRUE(messages.empty());
}

TEST_F(CoverPageTest, EventIdPastTheOpenFileIsToldOnceAndNotPaged) {
    // Only the detected model is set to KR6235, and it alone brings in the event rules here.
    gDetectedModel = "KR6235";
    const std::vector<EventRecord> events = EventTable({4, 4});
    Open({[] { return QStringList{}; }, &events});
    // Two firings pass but only one message is shown, and no page is sent.
    ASSERT_TRUE(WaitForRecord("100"));
    ASSERT_TRUE(WaitForRecord("100"));
    EXPECT_EQ(mainForm.calls, 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Event ID 100 is not in the open event file. No page was sent.");
    EXPECT_EQ(messages[0].icon, msg::kExclamation);
}

TEST_F(CoverPageTest, BusyLinkSkipsThePageAndNoMainWindowSendsNothing) {
    Open();
    {
        // While this session is held, TryForTimer fails, so SendCoverPager is called but sends
        // nothing.
        LinkSession windowExchange;  // another window holds the line
        ASSERT_TRUE(WaitForRecord("100"));
        ASSERT_TRUE(WaitForRecord("100"));
        EXPECT_GE(mainForm.calls, 1);
        EXPECT_TRUE(Pages().empty());
    }
    // With no main form, firings still prepare the record but nothing calls SendCoverPager.
    SetMainForm(nullptr);
    const int calls = mainForm.calls;
    ASSERT_TRUE(WaitForRecord("100"));
    EXPECT_EQ(mainForm.calls, calls);
    EXPECT_TRUE(Pages().empty());
}

}  // namespace
