// The pendant's Program command with continuous programming, its factory
// reset with the pendant wake and its test transmission.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "PendantFixture.h"
#include "devsim/devices/Pendant.h"
#include "programmers/buttons/PendantRun.h"
#include "serial/clsSerialCommAPI.h"

namespace {

// Exercises the pendant's Program, Reset and Tx test buttons against a simulated pendant, with
// message boxes answered by a scripted responder. PendantServiceTest adds a 2 ms timer that
// watches the status label while a click is running. This lets a test react to status texts: it
// silences the simulator when the pendant is to be disconnected and restores it when the next one
// is awaited. Pings counts the empty lines the simulator received, and TestWords counts the lines
// starting with TT. Each test checks the words exchanged, the messages shown, the focus, and that
// the window ends enabled with the port closed.
const QString kDisconnectText = "Disconnect Programmed Device.";
// Status text while the window waits for the next pendant in continuous programming; the watchers
// use it to bring the simulator back.
const QString kConnectText = "Connect Next Device... Waiting for Connection...";

// Counts lines that begin with TT; rfind with position 0 only matches at the start, so a TT
// further into a line does not count.
int TestWords(const std::vector<std::string>& lines) {
    int n = 0;
    for (const std::string& line : lines) n += line.rfind("TT", 0) == 0;
    return n;
}

}  // namespace

class PendantServiceTest : public PendantTest {
  protected:
    void SetUp() override {
        PendantTest::SetUp();
        // Message boxes are answered by the scripted responder, set per test with Answer or
        // SetMessageResponder, instead of waiting for a user.
        UseScriptedAnswers();
    }
    // Watches the status label while a click runs and calls `onText` with
    // each new text.
    void WatchStatus(std::function<void(const QString&)> onText) {
        // A new timer replaces any earlier watcher, so a second WatchStatus in one test drops the
        // first; last_ is kept, so a text equal to the previous watcher's last text is not
        // reported again.
        watch_ = std::make_unique<QTimer>();
        QObject::connect(watch_.get(), &QTimer::timeout, [this, onText] {
            const QString text = Get<QLabel>("lblInfo")->text();
            if (text != last_) onText(text);
            last_ = text;
        });
        // Polling every 2 ms reports a change only when a tick sees it.
        watch_->start(2);
    }
    void TearDown() override {
        // The timer goes before the base teardown so that its lambda, which reads lblInfo through
        // the fixture, cannot run after the window is gone.
        watch_.reset();
        PendantTest::TearDown();
    }
    int Pings() const {
        int n = 0;
        for (const std::string& line : sim->TranscriptLines()) n += line.empty();
        return n;
    }

  private:
    std::unique_ptr<QTimer> watch_;
    QString last_;
};

TEST_F(PendantServiceTest, TestSendsTheBaudWordAndStopsWhenTheMessageCloses) {
    AddPendant("HNZ-59", "2.20");
    Open();
    auto* test = Get<QPushButton>("cmdTxTest");
    struct Case {
        int baud;  // entry of the baud list, -1: none
        const char* start;
        int answer;
        const char* shown;
    };
    // Entry 1 sends TT11 and shows 1200; entry 0 sends TT51 and shows 512; with no entry the word
    // is still TT51 but the message shows an empty rate. Cancel and a timeout both end the test.
    for (const Case& c :
         {Case{1, "TT11", msg::kResultCancel, "1200"}, Case{0, "TT51", msg::kResultTimedOut, "512"},
          Case{-1, "TT51", msg::kResultCancel, ""}}) {
        SCOPED_TRACE(c.start);
        Combo("cmbBaudRate")->setCurrentIndex(c.baud);
        sim->ClearTranscript();
        messages.clear();
        std::string whileShown;
        bool windowWhileShown = true;
        // The responder runs while the message is up, so it records the TT cell and whether the
        // window is enabled at that moment.
        SetMessageResponder([&](const MessageRequest& r) {
            messages.push_back(r);
            whileShown = registers->Cell("TT");
            windowWhileShown = pendant->isEnabled();
            return MessageAnswer{c.answer};
        });
        test->click();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QStringLiteral("Testing Tx at %1 bps...").arg(c.shown));
        EXPECT_EQ(messages[0].buttons, msg::kCancel);
        // The message closes itself after 30000 ms; the kResultTimedOut case answers as that close
        // would.
        EXPECT_EQ(messages[0].timerInterval, 30000);
        EXPECT_EQ(whileShown, c.start);
        EXPECT_FALSE(windowWhileShown) << "held while the test runs";
        // Closing the message sends TT01 after the start word, and the TT cell ends empty.
        EXPECT_EQ(Exchange(), (std::vector<std::string>{c.start, "TT01"}));
        EXPECT_EQ(registers->Cell("TT"), "");
        EXPECT_TRUE(pendant->isEnabled());
        EXPECT_FALSE(gCommPort->PortOpen());
    }
}

TEST_F(PendantServiceTest, TestIsGatedByModelAndFirmware) {
    struct Case {
        const char* model;
        const char* firmware;
        const char* refusal;
    };
    bool opened = false;
    std::vector<std::unique_ptr<devsim::RegisterDevice>> kept;
    // HNZ-58 is refused at 2.3 and allowed at 2.4; HNZ-59 is refused at 2.10 and allowed at 2.11.
    // The refusal text shows 2.10 as 2.1.
    for (const Case& c : {Case{"HNZ-58", "2.3",
                               "This feature is not supported by the detected device (HNZ-58 "
                               "Version 2.3)."},
                          Case{"HNZ-59", "2.10",
                               "This feature is not supported by the detected device (HNZ-59 "
                               "Version 2.1)."},
                          Case{"HNZ-58", "2.4", nullptr}, Case{"HNZ-59", "2.11", nullptr}}) {
        SCOPED_TRACE(std::string(c.model) + " " + c.firmware);
        // Each case swaps in a new pendant: the previous simulator is stopped, and its registers
        // are moved into kept so they outlive it.
        if (!devices.empty()) devices.back()->Stop();
        if (registers) kept.push_back(std::move(registers));
        AddPendant(c.model, c.firmware);
        // The window is opened only once; later pendants are met by the same window.
        if (!opened) Open();
        opened = true;
        sim->ClearTranscript();
        messages.clear();
        Answer(msg::kResultCancel);
        Get<QPushButton>("cmdTxTest")->click();
        ASSERT_EQ(messages.size(), 1u);
        if (c.refusal) {
            EXPECT_EQ(messages[0].text, c.refusal);
            // A refused test sends no TT word; an allowed one sends exactly two, the start word
            // and TT01.
            EXPECT_EQ(TestWords(Exchange()), 0);
        } else {
            EXPECT_TRUE(messages[0].text.startsWith("Testing Tx at "));
            EXPECT_EQ(TestWords(Exchange()), 2);
        }
    }
    // The last simulator stops before its registers are released.
    devices.back()->Stop();
    registers.reset();
}

TEST_F(PendantServiceTest, ResetAsksWakesTheAsleepPendantAndRestoresTheFactoryMemory) {
    devsim::DeviceSimulator& device = AddPendant("HNZ-59", "2.20");
    registers->SetCell("FREQ", "4561250");
    Open();
    Box("txtFrequency")->setText("470.0000");
    // No: nothing sent, the focus to the version box.
    Answer(msg::kResultNo);
    pendant->cmdReset->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Are you sure you want to reset the device to the factory defaults?");
    EXPECT_EQ(messages[0].buttons, msg::kYesNo);
    EXPECT_EQ(messages[0].defaultButton, msg::kResultNo);
    // An empty transcript means not even a wake ping went out before the question.
    EXPECT_TRUE(device.TranscriptLines().empty());
    EXPECT_EQ(QApplication::focusWidget(), pendant->txtVersion);
    // Yes with the pendant asleep: both prompts, then the reset word.
    messages.clear();
    devsim::SetPendantAsleep(device);
    Answer(msg::kResultYes);
    pendant->cmdReset->click();
    // Three messages: the question, the hold prompt and the release notice; after waking, only ?XR
    // is sent.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[1].text, pendant::kHoldPrompt);
    EXPECT_EQ(messages[2].text, "Release Pendant button.");
    EXPECT_EQ(Exchange(), std::vector<std::string>{"?XR"});
    // The reset changes the simulated memory, with FREQ back to 4627500, while the window's fields
    // keep what was typed.
    EXPECT_EQ(registers->Cell("FREQ"), "4627500");
    EXPECT_EQ(Box("txtFrequency")->text(), "470.0000") << "no field changes";
    EXPECT_EQ(Get<QLabel>("lblInfo")->text(), "");
    EXPECT_TRUE(pendant->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), pendant->txtVersion);
    EXPECT_FALSE(gCommPort->PortOpen());
}

TEST_F(PendantServiceTest, ResetOfASilentOrUnacknowledgingPendant) {
    devsim::DeviceSimulator& device = AddPendant("HNZ-58", "2.50");
    Open();
    // Six pings unanswered: the prompt, then no message at all.
    device.SetSilent(true);
    Answer(msg::kResultYes);
    pendant->cmdReset->click();
    // Only the question and the hold prompt: a pendant that never wakes ends the reset without a
    // communication message.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, pendant::kHoldPrompt);
    EXPECT_EQ(Pings(), 12) << "one first ping and five, each a CR and its repeat";
    device.SetSilent(false);
    // "?XR" not acknowledged: the communication message.
    messages.clear();
    // Silence leaves only ?XR unanswered, so waking still works and the failure comes from the
    // reset word.
    registers->Silence("?XR");
    Answer(msg::kResultYes);
    pendant->cmdReset->click();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[1].text.startsWith("Communication cannot be established."));
    EXPECT_TRUE(pendant->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), pendant->txtVersion);
}

TEST_F(PendantServiceTest, ContinuousProgrammingTimesOutWithThePendantLeftConnected) {
    AddPendant("HNZ-59", "2.20");
    Open();
    Get<QCheckBox>("chkContinuousProgrammingMode")->click();
    // The beep counter is read before the click, so the test compares its growth across the run:
    // one plus three.
    const int beeps = ProgrammerWindow::ContinuousBeepsForTests();
    int pingsAtDisconnect = -1;
    WatchStatus([&](const QString& text) {
        // The ping count is taken when the window asks for a disconnect, so the later pings are
        // the ones sent while waiting for the next pendant.
        if (text == kDisconnectText) pingsAtDisconnect = Pings();
    });
    pendant->cmdProgram->click();
    EXPECT_EQ(Get<QLabel>("lblInfo")->text(), "Continuous Programming Timed Out.");
    EXPECT_EQ(ProgrammerWindow::ContinuousBeepsForTests() - beeps, 1 + 3);
    EXPECT_TRUE(pendant->isEnabled());
    // A ping every 10 ticks over the 200 (the re-identification's wakes
    // before; a slow answer may bring a ping's second CR).
    ASSERT_GE(pingsAtDisconnect, 0);
    const int waiting = Pings() - pingsAtDisconnect;
    // 200 / 10 gives twenty expected pings; the bounds allow 10 to 24.
    EXPECT_LE(waiting, 200 / 10 + 4);
    EXPECT_GE(waiting, 200 / 10 / 2);
    EXPECT_FALSE(gCommPort->PortOpen());
}

TEST_F(PendantServiceTest, AFailedStepEndsLaterCyclesButNotTheFirst) {
    AddPendant("HNZ-59", "2.20");
    Open();
    Get<QCheckBox>("chkContinuousProgrammingMode")->click();
    RowCheck("chkProgramCapcode", 0)->click();
    Row("txtCapcode", 0)->setText("0000100");
    // The first run fails a step; the cycles start all the same, and the
    // next pendant refuses its capcode: the cycles end failed.
    registers->Refuse("PDC05-");
    int cycles = 0;
    WatchStatus([&](const QString& text) {
        if (text == kDisconnectText) {
            ++cycles;
            // Silencing the simulator stands in for unplugging the programmed pendant, and
            // unsilencing stands in for connecting the next one.
            sim->SetSilent(true);
        }
        if (text == kConnectText) sim->SetSilent(false);
    });
    pendant->cmdProgram->click();
    // Only one disconnect: the first run's refused capcode write does not stop the cycles, but the
    // second pendant's refusal ends them as failed.
    EXPECT_EQ(cycles, 1);
    EXPECT_EQ(Get<QLabel>("lblInfo")->text(), "Continuous Programming Failed.");
    EXPECT_TRUE(pendant->isEnabled());
    // A next pendant that takes everything is followed by another cycle.
    registers->Refuse("PDC05-", false);
    cycles = 0;
    int runs = 0;
    WatchStatus([&](const QString& text) {
        if (text == kDisconnectText) {
            ++cycles;
            sim->SetSilent(true);
        }
        // Only the first wait gets a pendant back; the second stays silent, so the cycles end by
        // timing out after two.
        if (text == kConnectText && ++runs < 2) sim->SetSilent(false);
    });
    pendant->cmdProgram->click();
    EXPECT_EQ(cycles, 2);
    EXPECT_EQ(Get<QLabel>("lblInfo")->text(), "Continuous Programming Timed Out.");
    // The capcode field still holds the typed value after two cycles.
    EXPECT_EQ(Row("txtCapcode", 0)->text(), "0000100");
}
