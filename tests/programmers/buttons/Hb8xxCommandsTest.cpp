// The HB-8xx Program click with its checks, the delayed activation of old
// firmware and continuous programming; the Reset and Test clicks.
#include "Hb8xxFixture.h"
#include "serial/clsSerialCommAPI.h"

class Hb8xxCommandsTest : public Hb8xxDeviceTest {
  protected:
    // The settings are read once so the form holds the device's values; the transcript and
    // messages are then cleared so that checks see only what the next click produces.
    void OpenAndRead(const std::string& firmware) {
        Open(firmware, RichMemory());
        hb->ReadDeviceSettings();
        sim->ClearTranscript();
        messages.clear();
    }
    // True when Line finds a PDC line, the prefix of the block write commands, in the transcript.
    bool Wrote() const { return !Line("PDC").empty(); }
    // Watches the status label while a click runs.
    void Watch(std::function<void(const QString&)> onText) {
        // Polls the label every 2 ms; last_ makes a text repeated back to back count once, so
        // shown holds each change in order.
        probe_ = std::make_unique<QTimer>();
        QObject::connect(probe_.get(), &QTimer::timeout, [this, onText] {
            const QString text = hb->lblInfo->text();
            if (text == last_) return;
            last_ = text;
            shown.push_back(text);
            onText(text);
        });
        probe_->start(2);
    }
    std::vector<QString> shown;

  private:
    std::unique_ptr<QTimer> probe_;
    QString last_;
};

TEST_F(Hb8xxCommandsTest, EachCheckStopsProgramWithItsMessageAndFocus) {
    OpenAndRead("1.16");
    FormBinder& f = *hb->Form();
    struct Case {
        const char* name;
        std::function<void()> change;
        const char* message;  // "" passes
        const char* focus;
    };
    // Each case changes one field of the read form: an empty message means Program must write and
    // end with "Done !"; otherwise exactly one message appears, nothing at all is sent and the
    // named control gets the focus.
    const Case cases[] = {
        {"no model", [&] { f.SetPosition("cmbDevice", 0); }, "Please select device model.",
         "cmbDevice"},
        {"no serial", [&] { f.SetText("txtSerialNumber", "00000000"); },
         "Please enter serial number.", "txtSerialNumber"},
        {"no range", [&] { f.SetPosition("cmbFrequencyRange", 0); },
         "Please select frequency range.", "cmbFrequencyRange"},
        {"427.0000", [&] { f.SetText("txtFrequency", "427.0000"); }, "", ""},
        {"470.9999", [&] { f.SetText("txtFrequency", "470.9999"); }, "", ""},
        {"471.0000", [&] { f.SetText("txtFrequency", "471.0000"); },
         "Frequency is not within the assigned frequency range.\r\nAre you sure you wish to use "
         "this frequency ?",
         "txtFrequency"},
        {"no number", [&] { f.SetText("txtFrequency", "4a"); },
         "Frequency is not within the assigned frequency range.\r\nAre you sure you wish to use "
         "this frequency ?",
         "txtFrequency"},
        {"deviation", [&] { f.SetPosition("cmbDeviation", -1); }, "Please select deviation value.",
         "cmbDeviation"},
        {"repeat interval", [&] { f.SetPosition("cmbAlertRepeatInterval", -1); },
         "Please select alert repeat interval.", "cmbAlertRepeatInterval"},
        {"disabled interval with a selection",
         [&] {
             // With the repeat count at its first position, a selected interval must not block the
             // write.
             f.SetPosition("cmbAlertRepeatCount", 0);
             f.SetPosition("cmbAlertRepeatInterval", 2);
         },
         "", ""},
        {"capcode 7", [&] { f.SetText(Row("txtCapcode", 2), "0000007"); },
         "Capcode must be in the range of 0000008 to 2097151.", "txtCapcode_2"},
        {"capcode 2097152", [&] { f.SetText(Row("txtCapcode", 1), "2097152"); },
         "Capcode must be in the range of 0000008 to 2097151.", "txtCapcode_1"},
        {"capcodes 8 and 2097151",
         [&] {
             f.SetText(Row("txtCapcode", 0), "0000008");
             f.SetText(Row("txtCapcode", 1), "2097151");
         },
         "", ""},
        {"unchecked 0000000",
         [&] {
             // An unchecked row is skipped by the check, so 0000000 there passes.
             f.SetChecked(Row("chkProgramCapcode", 3), false);
             f.SetText(Row("txtCapcode", 3), "0000000");
         },
         "", ""},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh read with all six capcode rows checked, so no change
        // carries over into the next case.
        hb->ReadDeviceSettings();
        for (int row = 0; row < 6; ++row) f.SetChecked(Row("chkProgramCapcode", row), true);
        c.change();
        sim->ClearTranscript();
        messages.clear();
        // Answering No to the out-of-range frequency question stops Program before anything is
        // written.
        Answer(msg::kResultNo);
        hb->cmdProgram->click();
        if (*c.message == 0) {
            // GoogleTest evaluates the streamed text only on failure, which happens only when
            // messages is not empty, so messages[0] exists whenever it is read.
            EXPECT_TRUE(messages.empty()) << c.name << " " << messages[0].text.toStdString();
            EXPECT_TRUE(Wrote()) << c.name;
            EXPECT_EQ(hb->lblInfo->text(), "Done !") << c.name;
            continue;
        }
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0].text, c.message) << c.name;
        EXPECT_FALSE(Wrote()) << c.name;
        // An empty transcript means not even a read was sent.
        EXPECT_TRUE(Lines().empty()) << c.name;
        EXPECT_EQ(QApplication::focusWidget(), Get<QWidget>(c.focus)) << c.name;
    }
}

// At 1.09 the chosen 60 is set back to 0 with one message; at 1.10 it is kept silently. TearDown
// and SetUp rebuild the fixture between the two firmwares.
TEST_F(Hb8xxCommandsTest, DelayedActivationGoesBackBelowFirmware110) {
    for (const char* firmware : {"1.09", "1.10"}) {
        OpenAndRead(firmware);
        hb->Form()->SelectCode("cmbDelayedActivation", 60, CodeStart::FirstEntry);
        hb->cmdProgram->click();
        EXPECT_EQ(hb->lblInfo->text(), "Done !");
        const bool old = std::string(firmware) == "1.09";
        EXPECT_EQ(hb->Form()->Code("cmbDelayedActivation"), old ? 0 : 60) << firmware;
        ASSERT_EQ(messages.size(), old ? 1u : 0u) << firmware;
        if (old) {
            EXPECT_EQ(messages[0].text, "Delayed activation is not supported by detected version.");
        }
        TearDown();
        SetUp();
    }
}

TEST_F(Hb8xxCommandsTest, ContinuousProgrammingTimesOutWithTheDeviceLeftConnected) {
    OpenAndRead("1.16");
    hb->txtSerialNumber->setText("00000100");
    hb->chkSNAutoIncrement->setChecked(true);
    hb->txtSNIncrement->setText("01");
    hb->Form()->SetChecked("chkContinuousProgrammingMode", true);
    // The beep counter is global, so only its growth across the click is compared.
    const int beeps = ProgrammerWindow::ContinuousBeepsForTests();
    // The empty callback only starts the watch so that shown collects every label text.
    Watch([](const QString&) {});
    hb->cmdProgram->click();
    int runs = 0;
    // Each PDC02 line marks one programming run.
    for (const std::string& line : Lines()) runs += line.rfind("PDC02", 0) == 0;
    EXPECT_EQ(hb->lblInfo->text(), "Continuous Programming Timed Out.");
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Disconnect Programmed Device."), shown.end());
    // A ping lost on a loaded machine reads as a device swap: one more run.
    EXPECT_EQ(ProgrammerWindow::ContinuousBeepsForTests() - beeps, 4 + 2 * (runs - 1));
    EXPECT_EQ(registers->Cell("SERIAL"), runs == 1 ? "00000100" : "00000101");
    EXPECT_EQ(hb->txtSerialNumber->text(), runs == 1 ? "00000101" : "00000102");
    EXPECT_TRUE(hb->isEnabled());
    EXPECT_FALSE(gCommPort->PortOpen());
}

TEST_F(Hb8xxCommandsTest, ContinuousProgrammingProgramsTheNextDeviceAndStopsOnAFailure) {
    OpenAndRead("1.16");
    hb->txtSerialNumber->setText("00000100");
    hb->chkSNAutoIncrement->setChecked(true);
    hb->Form()->SetChecked("chkContinuousProgrammingMode", true);
    hb->Form()->SetChecked(Row("chkProgramCapcode", 0), true);
    // A failed write in the first run still starts the cycles.
    registers->Refuse("PDC04-");
    int disconnects = 0;
    // On the first "Disconnect" text, the refusal is lifted and the line goes silent, so the
    // device looks removed. On "Connect Next Device", a blank serial is set, PDC03 is refused and
    // the line answers again, so the next device takes serial 00000101 and then fails.
    Watch([&](const QString& text) {
        if (text == "Disconnect Programmed Device.") {
            registers->Refuse("PDC04-", false);
            // The next device comes once; its DC03 is refused.
            if (++disconnects == 1) sim->SetSilent(true);
        }
        if (text == "Connect Next Device... Waiting for Connection...") {
            registers->SetCell("SERIAL", "00000000");
            registers->Refuse("PDC03-");
            sim->SetSilent(false);
        }
    });
    hb->cmdProgram->click();
    EXPECT_EQ(disconnects, 1);
    EXPECT_EQ(hb->lblInfo->text(), "Continuous Programming Failed.");
    EXPECT_EQ(registers->Cell("SERIAL"), "00000101");  // the next device, the next serial
    EXPECT_TRUE(hb->isEnabled());
}

// With Yes answered, the registers return to their factory serial and frequency, and the device
// and range boxes go back to position 0 and "N/A". The serial box keeps the user's entry, padded
// to 00000123.
TEST_F(Hb8xxCommandsTest, ResetRestoresTheFactoryMemoryAndTheBoxes) {
    OpenAndRead("1.16");
    hb->txtSerialNumber->setText("123");
    Answer(msg::kResultYes);
    hb->cmdReset->click();
    ASSERT_EQ(messages.size(), 1u);  // the question; no "Release Pendant button."
    EXPECT_EQ(messages[0].text,
              "Are you sure you want to reset the device to the factory defaults?");
    EXPECT_EQ(registers->Cell("SERIAL"), "00012345");
    EXPECT_EQ(registers->Cell("FREQ"), "4627500");
    EXPECT_EQ(Get<QComboBox>("cmbDevice")->currentIndex(), 0);
    EXPECT_EQ(Text("txtDevice"), "N/A");
    EXPECT_EQ(Get<QComboBox>("cmbFrequencyRange")->currentIndex(), 0);
    EXPECT_EQ(Text("txtFrequencyRange"), "N/A");
    EXPECT_EQ(hb->txtSerialNumber->text(), "00000123");
    EXPECT_EQ(QApplication::focusWidget(), Get<QWidget>("cmbDevice"));
    EXPECT_FALSE(gCommPort->PortOpen());
    // No device: nothing shown, the focus on the device list.
    sim->SetSilent(true);
    messages.clear();
    Answer(msg::kResultYes);
    hb->cmdReset->click();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(hb->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), Get<QWidget>("cmbDevice"));
    sim->SetSilent(false);
}

TEST_F(Hb8xxCommandsTest, TestSendsTheChosenWordAndEndsIt) {
    OpenAndRead("1.16");
    auto* list = Get<QComboBox>("cmbTxTest");
    list->setCurrentIndex(list->findText("High Carr."));
    auto* button = Get<QPushButton>("cmdTxTest");
    std::vector<bool> buttonWhileShown;
    int result = msg::kResultCancel;
    // The responder records whether the Test button was enabled while the message was open; Cancel
    // stands for the user closing it.
    SetMessageResponder([&](const MessageRequest& r) {
        messages.push_back(r);
        buttonWhileShown.push_back(button->isEnabled());
        return MessageAnswer{result};
    });
    button->click();
    // "High Carr." sends TT4, and closing the message sends TT0 to end the test, leaving TXTEST at
    // 0.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"TT4", "TT0"}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Testing Tx - High Carr. ...");
    EXPECT_EQ(messages[0].timerInterval, 30000);
    EXPECT_EQ(buttonWhileShown, std::vector<bool>{false});
    EXPECT_EQ(registers->Cell("TXTEST"), "0");
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), list);
    // Closed by itself after its 30 s: the same end.
    result = msg::kResultTimedOut;
    sim->ClearTranscript();
    button->click();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"TT4", "TT0"}));
    // A refused start: " - Failed.", then the label hidden.
    registers->Refuse("TT");
    hb->lblInfo->setText("Ready");
    hb->lblInfo->show();
    sim->ClearTranscript();
    messages.clear();
    button->click();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(hb->lblInfo->text(), "Ready - Failed.");
    EXPECT_TRUE(hb->lblInfo->isHidden());
    EXPECT_TRUE(button->isEnabled());
}
