// The Program command of the transmitter and repeater window: its checks one
// by one, the frequency and mode questions, the continuous series, and the
// two production check boxes.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/WindowHelpers.h"
#include "programmers/framework/form/FieldRules.h"
#include "programmers/framework/form/FormBinder.h"
#include "programmers/transmitter/TransmitterFixture.h"
#include "serial/ConnectedDevice.h"
#include "serial/clsSerialCommAPI.h"

namespace {

// Compared whole, including the CR LF between the two sentences and the space before the question
// mark.
const QString kFrequencyQuestion =
    "Frequency is not within the assigned frequency range.\r\n"
    "Are you sure you wish to use this frequency ?";

// Plays the installer: each action runs once, the first time the status
// label shows its text.
class Installer {
  public:
    // A 1 ms timer polls the label, so the actions only run while the command under test lets the
    // event loop turn, such as in its waits.
    explicit Installer(QLabel* label) : label_(label) {
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start();
    }
    // Actions are kept in the order given; when one text matches several, they run in that order
    // on the same poll.
    void On(const QString& text, std::function<void()> action) {
        actions_.push_back({text, std::move(action), false});
    }
    // Each text the label showed at a poll, with repeats in a row collapsed into one; a text shown
    // and replaced between two polls is missed.
    std::vector<QString> seen;

  private:
    struct Action {
        QString text;
        std::function<void()> run;
        bool done;
    };
    // Records the text first and then runs every unfinished action that matches it; marking done
    // before running keeps an action from running twice even if its text stays.
    void Look() {
        const QString text = label_->text();
        if (seen.empty() || seen.back() != text) seen.push_back(text);
        for (Action& a : actions_)
            if (!a.done && text == a.text) {
                a.done = true;
                a.run();
            }
    }
    QLabel* label_;
    QTimer timer_;
    std::vector<Action> actions_;
};

// Tells whether a caption appears anywhere among the texts the installer recorded.
bool Saw(const std::vector<QString>& texts, const QString& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

}  // namespace

class TransmitterProgramCommandTest : public TransmitterDeviceTest {
  protected:
    // The tests below queue their answer with Answer before any click that may ask a question.
    void SetUp() override {
        TransmitterDeviceTest::SetUp();
        UseScriptedAnswers();
    }
    // A repeater window that passes every check at the firmware given.
    void Baseline(const char* firmware = "10.01") {
        // The detected model and version globals are set to match the window's model and firmware,
        // so no detection check refuses the run; std::stod turns "10.01" into 10.01.
        OpenWith("MZKD-xx", firmware);
        gDetectedModel = "MZKD-xx";
        gDetectedVersion = std::stod(firmware);
        Choose("cmbDevice", "MZKD-xx");
        Choose("cmbTxConfigurationMode", "Data Repeater");
        Choose("cmbTxMode", "3");
        tx->txtSerialNumber->setText("00000100");
        // Clearing the messages and the transcript here leaves only the traffic and messages of
        // the click under test.
        messages.clear();
        sim->ClearTranscript();
    }
    // A write is any sent line that starts with "P", so true means the device received no write.
    bool NothingWritten() const {
        for (const std::string& line : Sent())
            if (line.rfind("P", 0) == 0) return false;
        return true;
    }
    QWidget* Focus() const { return QApplication::focusWidget(); }
    // Counts the beeps since the fixture was built, not since the window opened.
    int Beeps() const { return ProgrammerWindow::ContinuousBeepsForTests() - beepsBefore; }
    // The member initializer runs when the fixture is constructed, before SetUp and the test body,
    // so the beeps of the setup are counted too.
    int beepsBefore = ProgrammerWindow::ContinuousBeepsForTests();
};

TEST_F(TransmitterProgramCommandTest, EachCheckStopsTheCommandAlone) {
    struct Case {
        const char* name;
        std::function<void(KX_GEN_KR85xProgrammer*)> spoil;
        const char* message;
        const char* focus;
    };
    // Builds a spoiler that sets a named list to a position: -1 clears its selection, and a small
    // index such as 5 in the Tx range list lands on a heading.
    auto list = [](const char* name, int position) {
        return [name, position](KX_GEN_KR85xProgrammer* w) {
            w->findChild<QComboBox*>(name)->setCurrentIndex(position);
        };
    };
    const std::vector<Case> cases = {
        {"no device", list("cmbDevice", 0), "Please select device model.", "cmbDevice"},
        {"serial 0",
         [](KX_GEN_KR85xProgrammer* w) {
             // A serial of all zeros is refused even when its box is locked.
             w->txtSerialNumber->setText("00000000");
             SetTextBoxLocked(w->txtSerialNumber, true);
         },
         "Please enter serial number.", "txtSerialNumber"},
        {"Tx range heading", list("cmbTxFrequencyRange", 5), "Please select frequency range.",
         "cmbTxFrequencyRange"},
        {"deviation", list("cmbTxDeviation", -1), "Please select deviation value.",
         "cmbTxDeviation"},
        {"IF bandwidth", list("cmbTxIFBandwidth", -1), "Please select IF bandwidth value.",
         "cmbTxIFBandwidth"},
        {"power", list("cmbTxPower", -1), "Please select power level.", "cmbTxPower"},
        {"Tx mode", list("cmbTxMode", -1), "Please select receiver mode.", "cmbTxMode"},
        {"Rx range", list("cmbRxFrequencyRange", -1), "Please select frequency range.",
         "cmbRxFrequencyRange"},
        {"squelch", list("cmbRxSquelchLevel", -1), "Please select squelch level.",
         "cmbRxSquelchLevel"},
        {"Rx type", list("cmbRxType", -1), "Please select receiver type.", "cmbRxType"},
        {"capcode",
         [](KX_GEN_KR85xProgrammer* w) {
             // 0000007 is one below the lower limit, so the lower box is the one refused and
             // focused.
             w->Form()->SetChecked("chkRxCapcodeRange", true);
             w->Form()->SetText("txtCapcode_0", "0000007");
             w->Form()->SetText("txtCapcode_1", "0000100");
         },
         "Capcode must be in the range of 0000008 to 2097151.", "txtCapcode_0"},
        {"upper capcode",
         [](KX_GEN_KR85xProgrammer* w) {
             // 2097152 is one above the limit while the lower box is valid, so the focus goes to
             // the upper box.
             w->Form()->SetChecked("chkRxCapcodeRange", true);
             w->Form()->SetText("txtCapcode_0", "0000008");
             w->Form()->SetText("txtCapcode_1", "2097152");
         },
         "Capcode must be in the range of 0000008 to 2097151.", "txtCapcode_1"},
    };
    Baseline();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from the defaults plus the baseline choices, because a spoiler
        // may change a list, lock the serial box or clear the detected version.
        tx->ApplyDefaultSettings(false);
        Choose("cmbDevice", "MZKD-xx");
        Choose("cmbTxConfigurationMode", "Data Repeater");
        Choose("cmbTxMode", "3");
        SetTextBoxLocked(tx->txtSerialNumber, false);
        tx->txtSerialNumber->setText("00000100");
        gDetectedVersion = 10.01;
        messages.clear();
        c.spoil(tx);
        tx->cmdProgram->click();
        // A single message per case shows that the command stops at the first failed check.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, c.message);
        EXPECT_EQ(messages[0].icon, msg::kExclamation);
        EXPECT_EQ(Focus(), Get<QWidget>(c.focus));
        // An empty transcript shows that a refused check sends nothing, not even a wake.
        EXPECT_TRUE(sim->TranscriptLines().empty());
    }
}

TEST_F(TransmitterProgramCommandTest, ChecksThatDoNotApplyLetTheRunGo) {
    // At firmware 10.0 the deviation list is not checked, so clearing it does not stop the run.
    Baseline("10.0");
    // Firmware 10.0 itself skips the deviation, and a closed list is never
    // refused; an upper capcode below the lower one passes.
    Get<QComboBox>("cmbTxDeviation")->setCurrentIndex(-1);
    Get<QComboBox>("cmbRxPolarity")->setCurrentIndex(-1);
    // A disabled list with no selection is not checked, and an upper capcode below the lower one
    // is accepted.
    Get<QWidget>("cmbRxPolarity")->setEnabled(false);
    tx->Form()->SetChecked("chkRxCapcodeRange", true);
    tx->Form()->SetText("txtCapcode_0", "2097151");
    tx->Form()->SetText("txtCapcode_1", "0000008");
    tx->cmdProgram->click();
    EXPECT_TRUE(messages.empty()) << messages[0].text.toStdString();
    EXPECT_EQ(tx->lblInfo->text(), "Done !");
    // The run reaches "Done !" and writes to the device.
    EXPECT_FALSE(NothingWritten());
}

TEST_F(TransmitterProgramCommandTest, FrequenciesOutsideTheirBandAreAskedAbout) {
    Baseline();
    Choose("cmbTxFrequencyRange", "136 - 174 MHz (R)");
    auto* tx1 = Get<QLineEdit>("txtTxFrequency");
    // Inside: no question.
    tx->Form()->SetText("txtTxFrequency", "174.9999");
    tx->Form()->SetText("txtRxFrequency", "462.7500");
    Choose("cmbRxFrequencyRange", "427 - 470 MHz");
    // A No is queued so that an unexpected question would cancel the run and the "Done !" check
    // would fail.
    Answer(msg::kResultNo);  // for a question that must not come
    tx->cmdProgram->click();
    EXPECT_TRUE(messages.empty()) << messages[0].text.toStdString();
    EXPECT_EQ(tx->lblInfo->text(), "Done !");
    // Outside: the question; No keeps the focus on the box and sends nothing.
    tx->Form()->SetText("txtTxFrequency", "175.0000");
    sim->ClearTranscript();
    messages.clear();
    tx->cmdProgram->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, kFrequencyQuestion);
    EXPECT_EQ(messages[0].buttons, msg::kYesNo);
    EXPECT_EQ(messages[0].defaultButton, msg::kResultNo);
    EXPECT_EQ(messages[0].icon, msg::kQuestion);
    // After No the focus is on the Tx frequency box and nothing at all is sent.
    EXPECT_EQ(Focus(), tx1);
    EXPECT_TRUE(sim->TranscriptLines().empty());
    // "N/A" counts as outside; Yes goes on, and the block is not written.
    tx->Form()->SetText("txtTxFrequency", "N/A");
    messages.clear();
    // With Yes the run goes on and ends "Done !", but the Tx block, PDC02, is never sent and
    // mStepFailed is set.
    Answer(msg::kResultYes);
    tx->cmdProgram->click();
    ASSERT_GE(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, kFrequencyQuestion);
    EXPECT_EQ(tx->lblInfo->text(), "Done !");
    for (const std::string& line : Sent()) EXPECT_NE(line.rfind("PDC02", 0), 0u) << line;
    EXPECT_TRUE(tx->mStepFailed);
    // A locked Tx frequency is not asked about; a locked Rx frequency is.
    tx->Form()->SetText("txtTxFrequency", "175.0000");
    SetTextBoxLocked(tx1, true);
    auto* rx = Get<QLineEdit>("txtRxFrequency");
    tx->Form()->SetText("txtRxFrequency", "400.0000");
    SetTextBoxLocked(rx, true);
    messages.clear();
    Answer(msg::kResultNo);
    tx->cmdProgram->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, kFrequencyQuestion);
    EXPECT_EQ(Focus(), rx);
}

TEST_F(TransmitterProgramCommandTest, AModeOtherThanThreeIsAskedAbout) {
    Baseline();
    // Any mode other than 3 brings a Yes/No question before anything is sent.
    Choose("cmbTxMode", "0");
    Answer(msg::kResultNo);
    tx->cmdProgram->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith(
        "Setting mode to value other than 3 may prevent other repeaters from identifying"));
    EXPECT_TRUE(messages[0].text.endsWith("\r\nAre you sure you want to continue ?"));
    EXPECT_EQ(Focus(), Get<QWidget>("cmbTxMode"));
    EXPECT_TRUE(sim->TranscriptLines().empty());
    messages.clear();
    Answer(msg::kResultYes);
    tx->cmdProgram->click();
    // After Yes the only message is the question itself, and the run ends "Done !".
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(tx->lblInfo->text(), "Done !");
}

TEST_F(TransmitterProgramCommandTest, ASeriesWithTheDeviceLeftConnectedTimesOut) {
    Baseline();
    Get<QCheckBox>("chkContinuousProgrammingMode")->setChecked(true);
    Installer installer(tx->lblInfo);
    // Clearing the transcript when the disconnect prompt appears makes Wakes count only the pings
    // sent while the device was waited on.
    installer.On("Disconnect Programmed Device.", [&] { sim->ClearTranscript(); });
    tx->cmdProgram->click();
    const int pingsWhileWaiting = Wakes();
    EXPECT_TRUE(Saw(installer.seen, "Done !"));
    EXPECT_TRUE(Saw(installer.seen, "Disconnect Programmed Device."));
    EXPECT_EQ(tx->lblInfo->text(), "Continuous Programming Timed Out.");
    // The series ends on its own time-out; the tests that reach the next-device wait count one
    // beep more, 2 + 3.
    EXPECT_EQ(Beeps(), 1 + 3);
    EXPECT_TRUE(tx->isEnabled());
    // One ping every 10 ticks over the 200.
    EXPECT_GE(pingsWhileWaiting, 10);
    EXPECT_LE(pingsWhileWaiting, 24);
    // The port is closed once the series has timed out.
    EXPECT_FALSE(gCommPort->PortOpen());
}

TEST_F(TransmitterProgramCommandTest, ASeriesWithoutANextDeviceTimesOut) {
    Baseline();
    Get<QCheckBox>("chkContinuousProgrammingMode")->setChecked(true);
    Installer installer(tx->lblInfo);
    // Silencing the device at the disconnect prompt lets the window see it as unplugged and move
    // on to waiting for the next device.
    installer.On("Disconnect Programmed Device.", [&] { sim->SetSilent(true); });
    installer.On("Connect Next Device... Waiting for Connection...",
                 [&] { sim->ClearTranscript(); });
    tx->cmdProgram->click();
    EXPECT_EQ(tx->lblInfo->text(), "Continuous Programming Timed Out.");
    // Twenty tests, each CR sent twice (the first may start before the
    // installer looks).
    EXPECT_GE(Wakes(), 2 * 20 - 2);
    EXPECT_LE(Wakes(), 2 * 20);
    EXPECT_EQ(Beeps(), 2 + 3);
    EXPECT_TRUE(tx->isEnabled());
}

TEST_F(TransmitterProgramCommandTest, TheNextDeviceIsProgrammedAndItsFailedStepEndsTheSeries) {
    Baseline();
    Get<QCheckBox>("chkContinuousProgrammingMode")->setChecked(true);
    // With auto increment on, each programmed device advances the window's serial number by one.
    tx->chkSNAutoIncrement->setChecked(true);
    Installer installer(tx->lblInfo);
    // The first device goes silent to look unplugged; the second answers with a different serial
    // and refuses the Tx block.
    installer.On("Disconnect Programmed Device.", [&] { sim->SetSilent(true); });
    installer.On("Connect Next Device... Waiting for Connection...", [&] {
        devsim::ModelProfile profile = sim->Profile();
        profile.serial = "00000555";
        sim->SetProfile(profile);
        device->Refuse("PDC02-");
        sim->SetSilent(false);
    });
    tx->cmdProgram->click();
    EXPECT_TRUE(Saw(installer.seen, "Programming Transmitter Settings... - Failed."));
    // The failed PDC02 step of the second device ends the series, so the last caption is the
    // failure and not a time-out.
    EXPECT_EQ(installer.seen.back(), "Continuous Programming Failed.");
    EXPECT_TRUE(Saw(installer.seen, "Done !"));
    EXPECT_EQ(Beeps(), 2 + 3);
    // Each device took the next serial number.
    EXPECT_EQ(tx->txtSerialNumber->text(), "00000102");
    EXPECT_EQ(device->Cell("SERIAL"), "00000101");
    EXPECT_TRUE(tx->isEnabled());
}

TEST_F(TransmitterProgramCommandTest, ARefusedNextDeviceEndsTheSeries) {
    Baseline();
    Get<QCheckBox>("chkContinuousProgrammingMode")->setChecked(true);
    Installer installer(tx->lblInfo);
    installer.On("Disconnect Programmed Device.", [&] { sim->SetSilent(true); });
    installer.On("Connect Next Device... Waiting for Connection...", [&] {
        // HB-8XX is a model this window does not read, so the next device is refused.
        sim->SetProfile(devsim::ProfileFor("HB-8XX"));
        sim->SetSilent(false);
    });
    tx->cmdProgram->click();
    // The refusal of the run, which ends "Canceled !".
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(tx->lblInfo->text(), "Continuous Programming Failed.");
    EXPECT_EQ(Beeps(), 2 + 3);
}

TEST_F(TransmitterProgramCommandTest, AProgrammedDeviceUnpluggedEndsTheSeriesWithoutBeeps) {
    Baseline();
    Get<QCheckBox>("chkContinuousProgrammingMode")->setChecked(true);
    Installer installer(tx->lblInfo);
    // The device goes silent as soon as "Done !" shows, before the disconnect prompt, so the
    // series ends there.
    installer.On("Done !", [&] { sim->SetSilent(true); });
    tx->cmdProgram->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_FALSE(Saw(installer.seen, "Disconnect Programmed Device."));
    EXPECT_EQ(Beeps(), 0);
    // One message, no beeps and the focus on the Tx type list mark this end of the series.
    EXPECT_EQ(Focus(), Get<QWidget>("cmbTxType"));
    EXPECT_TRUE(tx->isEnabled());
}

TEST_F(TransmitterProgramCommandTest, TheProductionCheckBoxes) {
    Open();
    auto* continuous = Get<QCheckBox>("chkContinuousProgrammingMode");
    auto* reset = Get<QCheckBox>("chkContinuousProgrammingModeReset");
    continuous->setChecked(true);
    // Both boxes are set by hand so the clicks below start from the reset box checked.
    reset->setEnabled(true);
    reset->setChecked(true);
    // With the Reset button shown, checking or unchecking the continuous box clears the reset box.
    continuous->click();
    EXPECT_FALSE(reset->isChecked());
    continuous->click();
    EXPECT_FALSE(reset->isChecked());
    // Without the Reset button the box keeps its state.
    reset->setChecked(true);
    tx->cmdReset->hide();
    continuous->click();
    EXPECT_TRUE(reset->isChecked());

    tx->chkSNAutoIncrement->setChecked(false);
    // Checking auto increment enables the increment box and moves the focus to it; unchecking
    // disables it again.
    tx->chkSNAutoIncrement->click();
    EXPECT_TRUE(tx->txtSNIncrement->isEnabled());
    EXPECT_EQ(Focus(), tx->txtSNIncrement);
    tx->chkSNAutoIncrement->click();
    EXPECT_FALSE(tx->txtSNIncrement->isEnabled());
}
