// The production commands the form-style windows share: continuous
// programming (with a fake window view), the factory reset with its wake
// patterns and the transmission test, against the simulator.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "ProgrammerFixture.h"
#include "devsim/devices/PaController.h"
#include "programmers/framework/jobs/ContinuousProgramming.h"
#include "serial/TickCounter.h"
#include "serial/clsSerialCommAPI.h"

namespace {

// Records what the cycles show; `onStatus` plays the installer.
class FakeContinuousView : public ContinuousView {
  public:
    // SetStatus keeps each text and its colour in parallel vectors, so a test can pair the nth
    // status with the nth colour. onStatus runs after the record is made, which lets a test act as
    // the installer the moment a given prompt appears, before the cycle goes on waiting.
    void SetStatus(const QString& text, StatusColour colour) override {
        statuses.push_back(text);
        colours.push_back(colour);
        if (onStatus) onStatus(text);
    }
    // A reset of the colour is recorded as a Normal entry, so colours.back() shows whether the
    // cycle ended with the colour restored.
    void ResetStatusColour() override { colours.push_back(StatusColour::Normal); }
    // Tests check the beep total against one beep per wait plus three at the end of the cycles.
    void Beep() override { ++beeps; }
    void SetBusyPointer(bool busy) override { pointerBusy = busy; }
    // Each call is appended, so {false, true} reads as disabled for the wait, then enabled again.
    // The enabled field keeps only the latest state, for checks made inside callbacks.
    void EnableWindow(bool enabled) override {
        this->enabled = enabled;
        enables.push_back(enabled);
    }
    // failed stands in for the window's programming-failed flag. A program callback sets it to
    // mimic a run that left a write unacknowledged.
    bool ProgrammingFailed() const override { return failed; }
    // clears counts how often the cycle reset the flag; one clear is expected before the next run.
    void ClearProgrammingFailed() override {
        failed = false;
        ++clears;
    }

    std::vector<QString> statuses;
    std::vector<StatusColour> colours;
    std::vector<bool> enables;
    std::function<void(const QString&)> onStatus;
    int beeps = 0;
    int clears = 0;
    bool pointerBusy = false;
    bool enabled = true;
    bool failed = false;
};

// These must equal what the cycles show, since the statuses are compared for equality and onStatus
// keys on the exact text.
const QString kDisconnectText = "Disconnect Programmed Device.";
const QString kConnectText = "Connect Next Device... Waiting for Connection...";
const QString kTimedOutText = "Continuous Programming Timed Out.";
const QString kFailedText = "Continuous Programming Failed.";

}  // namespace

class FormServiceTest : public ProgrammerTest {
  protected:
    // With scripted answers, Answer queues the reply to the next message box, and each shown box
    // is recorded in messages.
    void SetUp() override {
        ProgrammerTest::SetUp();
        UseScriptedAnswers();
    }
    // Bare CR lines (pings) the simulator received.
    int Pings() const {
        // A ping is a bare CR, which the transcript holds as an empty line. Counting empty lines
        // therefore counts pings, and a repeated CR counts twice.
        int n = 0;
        for (const std::string& line : sim->TranscriptLines()) n += line.empty();
        return n;
    }
    // pingEvery is the interval in ticks between pings while waiting. The program callback's
    // return value, together with the view's failed flag, decides whether the cycles go on.
    ContinuousSpec Spec(int every, std::function<bool()> program) {
        ContinuousSpec spec;
        spec.pingEvery = every;
        spec.program = std::move(program);
        return spec;
    }
};

// With the last argument false, the call returns false at once. It never runs the program, never
// beeps and sends nothing, and its only effect is one enable of the window.
TEST_F(FormServiceTest, WithoutASuccessfulFirstRunTheWindowIsEnabledAtOnce) {
    OpenWithDevice("5.48");
    FakeContinuousView view;
    int runs = 0;
    EXPECT_FALSE(ProgramContinuously(view, Spec(5, [&] { return ++runs, true; }), false));
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(view.beeps, 0);
    EXPECT_EQ(view.enables, std::vector<bool>{true});
    EXPECT_TRUE(view.statuses.empty());
    EXPECT_TRUE(sim->TranscriptLines().empty());
}

TEST_F(FormServiceTest, ADeviceLeftConnectedTimesOutAfterTwoHundredTicksPingedEveryKTicks) {
    OpenWithDevice("5.48");
    // Each interval gets a fresh view and a cleared transcript, so the ping count covers only that
    // pass.
    for (int every : {5, 10}) {
        sim->ClearTranscript();
        FakeContinuousView view;
        int runs = 0;
        const int32_t start = CurrentTick();
        // The simulator keeps answering, so the device never looks disconnected. The disconnect
        // wait runs out after kDisconnectWaitTicks, and the program is never called.
        EXPECT_FALSE(ProgramContinuously(view, Spec(every, [&] { return ++runs, true; }), true));
        const int32_t spent = CurrentTick() - start;
        EXPECT_GE(spent, kDisconnectWaitTicks);
        EXPECT_EQ(runs, 0);
        EXPECT_EQ(view.statuses, (std::vector<QString>{kDisconnectText, kTimedOutText}));
        EXPECT_EQ(view.colours.front(), StatusColour::DarkRed);
        EXPECT_EQ(view.colours.back(), StatusColour::Normal);
        // One beep for the disconnect wait, then three for the timeout.
        EXPECT_EQ(view.beeps, 1 + 3);
        EXPECT_EQ(view.enables, (std::vector<bool>{false, true}));
        EXPECT_FALSE(view.pointerBusy);
        // One ping at every multiple of k over the 200 ticks (a slow answer
        // may bring a ping's second CR).
        const int pings = Pings();
        // For every=5, the nominal count is 200/5 = 40. Up to 44 are allowed for repeated CRs, and
        // at least 20 for pings lost on a slow run.
        EXPECT_LE(pings, kDisconnectWaitTicks / every + 4) << every;
        EXPECT_GE(pings, kDisconnectWaitTicks / every / 2) << every;
        EXPECT_FALSE(gCommPort->PortOpen());
    }
}

TEST_F(FormServiceTest, TheNextDeviceIsProgrammedAndAFailedRunEndsTheCycles) {
    OpenWithDevice("5.48");
    struct Case {
        const char* name;
        bool runResult;
        bool runFails;  // the run leaves a write unacknowledged
    };
    // Both cases stop after one run: one returns false, the other returns true but leaves failed
    // set. Either way the failure text is shown.
    for (const Case& c : {Case{"cancelled", false, false}, Case{"failed write", true, true}}) {
        FakeContinuousView view;
        // The installer takes the programmed device away and plugs in the next.
        view.onStatus = [&](const QString& text) {
            if (text == kDisconnectText) sim->SetSilent(true);
            if (text == kConnectText) sim->SetSilent(false);
        };
        int runs = 0;
        // A leftover true checks that the flag is cleared before the next run, so the run alone
        // decides failure; clears == 1 confirms it.
        view.failed = true;  // left over from the first run: cleared before the next
        EXPECT_FALSE(ProgramContinuously(view,
                                         Spec(5,
                                              [&] {
                                                  ++runs;
                                                  view.failed = c.runFails;
                                                  return c.runResult;
                                              }),
                                         true))
            << c.name;
        EXPECT_EQ(runs, 1) << c.name;
        EXPECT_EQ(view.clears, 1) << c.name;
        // The empty status is shown during the run, and its colour (index 2) is DarkGreen. The
        // failure text comes last.
        EXPECT_EQ(view.statuses,
                  (std::vector<QString>{kDisconnectText, kConnectText, "", kFailedText}))
            << c.name;
        EXPECT_EQ(view.colours[2], StatusColour::DarkGreen);
        // The disconnect and connect waits beep once each, plus three at the end.
        EXPECT_EQ(view.beeps, 2 + 3) << c.name;
        EXPECT_TRUE(view.enabled);
    }
}

TEST_F(FormServiceTest, CyclesGoOnWhileRunsSucceedAndEndWhenNoNextDeviceAnswers) {
    OpenWithDevice("5.48");
    FakeContinuousView view;
    int runs = 0;
    // The first two connect prompts bring a device back. The third finds the simulator still
    // silent, so that wait times out with runs == 2.
    view.onStatus = [&](const QString& text) {
        if (text == kDisconnectText) sim->SetSilent(true);
        // Two more devices come; then nobody.
        if (text == kConnectText && runs < 2) sim->SetSilent(false);
    };
    EXPECT_FALSE(ProgramContinuously(view, Spec(5, [&] { return ++runs, true; }), true));
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(view.statuses.back(), kTimedOutText);
    // The three disconnect waits and three connect waits give six beeps, plus three for the
    // timeout.
    EXPECT_EQ(view.beeps, 2 * 3 + 3);
    EXPECT_TRUE(view.enabled);
    EXPECT_FALSE(gCommPort->PortOpen());
}

// The window checks against its own accepted devices, and the simulator now identifies as KR6285.
// With reidentify set, the cycle identifies the device before programming, and the refusal ends
// it.
TEST_F(FormServiceTest, ARefusedDeviceOnReidentificationEndsWithoutBeeps) {
    OpenWithDevice("5.48");
    window->UseOwnAcceptedDevices();
    devsim::ModelProfile other = devsim::ProfileFor("KR6285");
    sim->SetProfile(other);
    FakeContinuousView view;
    ContinuousSpec spec = Spec(5, [] { return true; });
    spec.reidentify = true;
    bool focused = false;
    // The check inside the hook shows the window is already enabled again when the refusal's focus
    // callback runs.
    spec.refusalFocus = [&] {
        EXPECT_TRUE(view.enabled);
        focused = true;
    };
    EXPECT_FALSE(ProgramContinuously(view, spec, true));
    EXPECT_TRUE(focused);
    EXPECT_EQ(view.beeps, 0);
    EXPECT_TRUE(view.statuses.empty());
    // Besides the single refusal message there are no statuses and no beeps.
    ASSERT_EQ(messages.size(), 1u);  // the refusal
}

TEST_F(FormServiceTest, TheWindowShowsTheCyclesInItsStatusLabel) {
    OpenWithDevice("5.48");
    // The window counts beeps in a static counter, so the test compares against a baseline taken
    // first.
    const int before = ProgrammerWindow::ContinuousBeepsForTests();
    // Set beforehand so that the test can see the window clear its own flag during the cycles.
    window->mProgrammingFailed = true;
    QColor waitingColour;
    std::vector<bool> enabledWhileWaiting;
    int runs = 0;  // a ping lost on a loaded machine reads as a device swap
    ContinuousSpec spec = Spec(10, [&] { return ++runs, true; });
    // The label's colour while the disconnect wait runs.
    QTimer probe;
    // The window call blocks, so this timer fires only if the cycles process events while waiting.
    // It keeps the first colour and enable state seen while the disconnect text shows.
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (window->lblInfo->text() == kDisconnectText && !waitingColour.isValid()) {
            waitingColour = window->lblInfo->palette().color(QPalette::WindowText);
            enabledWhileWaiting.push_back(window->isEnabled());
        }
    });
    probe.start(5);
    EXPECT_FALSE(window->ProgramContinuously(spec, true));
    EXPECT_EQ(waitingColour, QColor(0xC0, 0, 0));
    EXPECT_EQ(enabledWhileWaiting, std::vector<bool>{false});
    EXPECT_FALSE(window->mProgrammingFailed);
    EXPECT_EQ(window->lblInfo->text(), kTimedOutText);
    EXPECT_NE(window->lblInfo->palette().color(QPalette::WindowText), QColor(0xC0, 0, 0));
    // One beep per wait, three at the end.
    EXPECT_EQ(ProgrammerWindow::ContinuousBeepsForTests() - before, 4 + 2 * runs);
    EXPECT_TRUE(window->isEnabled());
}

namespace {

// The first wake ping waits 10 ticks. askFocus and endFocus are the widgets focused for the
// question and at the end. The acknowledged hook runs once the reset word is answered.
FormResetSpec HbStyleReset(QWidget* ask, QWidget* end, std::function<void()> acknowledged) {
    FormResetSpec spec;
    spec.wake.firstPingTicks = 10;
    spec.askFocus = ask;
    spec.endFocus = end;
    spec.acknowledged = std::move(acknowledged);
    return spec;
}

}  // namespace

TEST_F(FormServiceTest, ResetAsksThenWakesIdentifiesAndRestoresTheFactoryMemory) {
    OpenWithDevice("5.48");
    // SM is set to a non-factory value, so a completed reset shows as SM matching its value in
    // Memory().
    registers->SetCell("SM", "1");
    // Declined: nothing is sent.
    Answer(msg::kResultNo);
    int acknowledged = 0;
    const FormResetSpec spec =
        HbStyleReset(window->txtVersion, window->txtSerialNumber, [&] { ++acknowledged; });
    // Answering No returns before anything is sent, so the transcript stays empty.
    window->ResetFormDevice(spec);
    EXPECT_TRUE(sim->TranscriptLines().empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Are you sure you want to reset the device to the factory defaults?");
    EXPECT_EQ(messages[0].buttons, msg::kYesNo);
    EXPECT_EQ(messages[0].defaultButton, msg::kResultNo);
    // Yes, the first ping answered: no prompt, the word and the hook.
    messages.clear();
    Answer(msg::kResultYes);
    std::vector<bool> enabledAtHook;
    window->ResetFormDevice(HbStyleReset(window->txtVersion, window->txtSerialNumber, [&] {
        enabledAtHook.push_back(window->isEnabled());
        ++acknowledged;
    }));
    // Only the confirmation shows: the first ping was answered, so no wake prompt was needed.
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(acknowledged, 1);
    EXPECT_EQ(enabledAtHook, std::vector<bool>{false});  // held across the identification
    EXPECT_EQ(registers->Cell("SM"), registers->Memory().at("SM"));
    // Apart from pings, the only exchange the test expects is the reset word ?XR.
    EXPECT_EQ(ExchangeLines(), std::vector<std::string>{"?XR"});
    EXPECT_EQ(Pings() >= 2, true);  // the first ping, then one more
    EXPECT_TRUE(window->isEnabled());
    EXPECT_FALSE(gCommPort->PortOpen());
    // After the reset, focus lands on endFocus rather than askFocus.
    EXPECT_EQ(QApplication::focusWidget(), window->txtSerialNumber);
}

TEST_F(FormServiceTest, ResetWakePatterns) {
    OpenWithDevice("5.48");
    const char* hold = "Press and hold.";
    struct Case {
        const char* name;
        ResetWake wake;
        int silentPings;  // bare CRs left unanswered at the start (-1: no device)
        std::vector<QString> shown;
        bool reset;
    };
    // The three wake patterns are given positionally. pendant differs from buttons only by its
    // hold text, which the test expects to be the first prompt shown. With clock and no device,
    // the case expects the communication message instead of a prompt.
    const ResetWake buttons{10, nullptr, 5, 10, true};
    const ResetWake pendant{10, hold, 5, 10, true};
    const ResetWake clock{0, nullptr, 1, 20, false};
    const Case cases[] = {
        {"answered at once", buttons, 0, {}, true},
        // The first ping (a CR and its repeat) unanswered, a later wake answered.
        {"answered later", buttons, 2, {"Release Pendant button."}, true},
        {"pendant held", pendant, 2, {hold, "Release Pendant button."}, true},
        {"no device", buttons, -1, {}, false},
        {"no clock", clock, -1, {"Communication cannot be established. "}, false},
    };
    for (const Case& c : cases) {
        registers->SetCell("SM", "1");
        sim->ClearScripts();
        // A silentPings of -1 silences the simulator for the whole case. A positive count scripts
        // that many unanswered bare CRs, after which the device answers normally.
        sim->SetSilent(c.silentPings < 0);
        if (c.silentPings > 0) {
            devsim::ScriptedReply silent(devsim::ScriptedReply::Kind::Silent);
            silent.times = c.silentPings;
            // The empty key matches the bare CR lines, that is, the pings.
            sim->Script("", silent);
        }
        messages.clear();
        Answer(msg::kResultYes);
        FormResetSpec spec;
        spec.wake = c.wake;
        spec.endFocus = window->txtSerialNumber;
        window->ResetFormDevice(spec);
        // Message 0 is the confirmation, and the rest are the expected prompts in order, matched
        // by prefix.
        ASSERT_EQ(messages.size(), 1 + c.shown.size()) << c.name;
        for (size_t i = 0; i < c.shown.size(); ++i)
            EXPECT_TRUE(messages[i + 1].text.startsWith(c.shown[i])) << c.name;
        // The reset happened exactly when SM no longer holds "1".
        EXPECT_EQ(registers->Cell("SM") != "1", c.reset) << c.name;
        EXPECT_TRUE(window->isEnabled()) << c.name;
        EXPECT_FALSE(gCommPort->PortOpen()) << c.name;
        EXPECT_EQ(QApplication::focusWidget(), window->txtSerialNumber) << c.name;
    }
    // Restores the answering simulator after the no-device cases.
    sim->SetSilent(false);
}

TEST_F(FormServiceTest, ResetOfARefusedOrUnacknowledgingDevice) {
    OpenWithDevice("5.48");
    registers->SetCell("SM", "1");
    // A device the window does not accept: its refusal, no reset word.
    sim->SetProfile(devsim::ProfileFor("KR6285"));
    Answer(msg::kResultYes);
    window->ResetFormDevice(HbStyleReset(nullptr, nullptr, {}));
    ASSERT_EQ(messages.size(), 2u);
    const std::vector<std::string> lines = sim->TranscriptLines();
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "?XR"), lines.end());
    EXPECT_EQ(registers->Cell("SM"), "1");
    // The word not acknowledged: the communication message, no hook.
    devsim::ModelProfile pa = devsim::ProfileFor("LQT3385");
    pa.firmware = "5.48";
    sim->SetProfile(pa);
    registers->Refuse("?XR");
    messages.clear();
    Answer(msg::kResultYes);
    bool hook = false;
    window->lblInfo->setText("Before");
    window->ResetFormDevice(HbStyleReset(nullptr, nullptr, [&] { hook = true; }));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[1].text.startsWith("Communication cannot be established."));
    EXPECT_FALSE(hook);
    EXPECT_EQ(window->lblInfo->text(), "");
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(FormServiceTest, TestTransmissionStartsShowsAndStops) {
    OpenWithDevice("5.48");
    auto* combo = window->cmbAlertNumber;  // any box the test keeps its focus on
    combo->setEnabled(true);
    combo->show();
    std::vector<bool> buttonWhileShown;
    std::vector<bool> windowWhileShown;
    // start supplies the parameter sent after TT, so spec("51") starts with TT51. The stop is TT0.
    auto spec = [&](const char* start) {
        TestTransmissionSpec s;
        s.start = [start] { return QString::fromLatin1(start); };
        s.message = [] { return QStringLiteral("Testing Tx - High Carr. ..."); };
        s.button = window->cmdTest;
        s.focus = combo;
        s.disableWindow = true;
        return s;
    };
    // The responder records the button and window states at the moment the box shows, then answers
    // as if the box had timed out.
    SetMessageResponder([&](const MessageRequest& r) {
        messages.push_back(r);
        buttonWhileShown.push_back(window->cmdTest->isEnabled());
        windowWhileShown.push_back(window->isEnabled());
        return MessageAnswer{msg::kResultTimedOut};
    });
    window->cmdTest->setEnabled(true);
    window->TestTransmission(spec("51"));
    // The start is sent before the box shows, and the stop after it closes.
    EXPECT_EQ(ExchangeLines(), (std::vector<std::string>{"TT51", "TT0"}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Testing Tx - High Carr. ...");
    EXPECT_EQ(messages[0].buttons, msg::kCancel);
    EXPECT_EQ(messages[0].icon, msg::kInformation);
    // The box closes itself after 30000 ms unless cancelled first.
    EXPECT_TRUE(messages[0].timerEnabled);
    EXPECT_EQ(messages[0].timerInterval, 30000);
    // Both the test button and the window are disabled while the box is up. Both are enabled again
    // afterwards.
    EXPECT_EQ(buttonWhileShown, std::vector<bool>{false});
    EXPECT_EQ(windowWhileShown, std::vector<bool>{false});
    EXPECT_TRUE(window->cmdTest->isEnabled());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), combo);
    EXPECT_FALSE(gCommPort->PortOpen());

    // A refused start: " - Failed." and the label hidden; no stop.
    sim->ClearTranscript();
    messages.clear();
    window->lblInfo->setText("Ready");
    window->lblInfo->show();
    window->TestTransmission(spec("99"));
    // Every exchanged line must be the start TT99, without a fixed count, and no TT0 may follow a
    // refused start.
    for (const std::string& line : ExchangeLines()) EXPECT_EQ(line, "TT99");  // no stop
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(window->lblInfo->text(), "Ready - Failed.");
    EXPECT_TRUE(window->lblInfo->isHidden());
    EXPECT_TRUE(window->cmdTest->isEnabled());

    // The firmware gate: its message, nothing sent.
    sim->ClearTranscript();
    TestTransmissionSpec gated = spec("51");
    // With supported returning false, the gate's message names the detected device and firmware,
    // and nothing is exchanged.
    gated.supported = [] { return false; };
    window->TestTransmission(gated);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "This feature is not supported by the detected device (LQT3385 Version 5.48).");
    EXPECT_EQ(messages[0].icon, msg::kExclamation);
    EXPECT_TRUE(ExchangeLines().empty());
    EXPECT_TRUE(window->cmdTest->isEnabled());

    // No device: the identification's message, nothing else.
    messages.clear();
    window->lblInfo->setText("Ready");
    // Without an answering device, identification shows its message and the transmission never
    // starts. The simulator is unsilenced at once.
    sim->SetSilent(true);
    window->TestTransmission(spec("51"));
    sim->SetSilent(false);
    EXPECT_EQ(messages.size(), 1u);  // the identification's communication message
    EXPECT_TRUE(window->cmdTest->isEnabled());
    EXPECT_FALSE(gCommPort->PortOpen());
}
