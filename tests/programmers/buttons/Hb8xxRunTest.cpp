// The HB-8xx read and programming runs and the transmitter alignment,
// against the simulator's HB-8XX over a pseudo-terminal.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <functional>

#include "Hb8xxFixture.h"
#include "programmers/framework/shell/AlignmentUpDown.h"
#include "serial/clsSerialCommAPI.h"

namespace {

// Calls `seen` with the label's text each time the label is shown.
class LabelShowWatcher : public QObject {
  public:
    // Installs itself as an event filter on the label, so every event of the label passes through
    // eventFilter first.
    LabelShowWatcher(QLabel* label, std::function<void(const QString&)> seen)
        : label_(label), seen_(std::move(seen)) {
        label_->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == label_ && event->type() == QEvent::Show) seen_(label_->text());
        // Returning false lets the label handle the show as usual; the watcher only observes.
        return false;
    }

  private:
    QLabel* label_;
    std::function<void(const QString&)> seen_;
};

}  // namespace

TEST_F(Hb8xxDeviceTest, ReadFillsTheWindowByFirmware) {
    struct Case {
        const char* firmware;
        const char* align;
        const char* shown;
        bool alignmentOpen;
        bool modeList;
    };
    // Below the firmware that opens alignment, the box shows "+00" whatever the memory holds. From
    // 1.10 the device value is shown with its sign and two digits, e.g. "-4" as "-04". Among these
    // cases the mode list is disabled only at 1.03.
    for (const Case& c :
         {Case{"1.03", "+3", "+00", false, false}, Case{"1.04", "+3", "+00", false, true},
          Case{"1.10", "-4", "-04", true, true}, Case{"1.16", "-1", "-01", true, true}}) {
        std::map<std::string, std::string> memory = RichMemory();
        memory["ALIGN"] = c.align;
        Open(c.firmware, memory);
        Get<QPushButton>("cmdRead")->click();
        EXPECT_TRUE(messages.empty()) << c.firmware;
        // The block's "01.03" in the form of the identification.
        EXPECT_EQ(Text("txtVersion"), QString::number(std::stod(c.firmware), 'f', 3));
        EXPECT_EQ(Text("txtSerialNumber"), "00012345");
        EXPECT_EQ(Get<QComboBox>("cmbDevice")->currentText(), "HB-856") << c.firmware;
        EXPECT_EQ(Text("txtDevice"), "HB-856");
        EXPECT_EQ(Text("lblBatteryLevelValue"), "2.95");
        // The stored "4561250" is shown with four decimals as "456.1250".
        EXPECT_EQ(Text("txtFrequency"), "456.1250");
        EXPECT_EQ(Get<QComboBox>("cmbFrequencyRange")->currentText(), "G: 427 - 470 MHz");
        EXPECT_EQ(hb->Form()->Code("cmbReceiverBaudRate"), 3);
        EXPECT_EQ(hb->Form()->Code("cmbReceiverType"), 2);
        EXPECT_EQ(Get<QComboBox>("cmbReceiverMode")->currentText(), "2");
        EXPECT_EQ(hb->Form()->Code("cmbTXPolarity"), 1);
        EXPECT_EQ(hb->txtFrequencyAlignment->text(), c.shown) << c.firmware;
        EXPECT_EQ(hb->updFrequencyAlignment->isEnabled(), c.alignmentOpen) << c.firmware;
        EXPECT_EQ(Get<QComboBox>("cmbTxOperationMode")->isEnabled(), c.modeList) << c.firmware;
        for (int row = 0; row < 6; ++row) {
            EXPECT_EQ(Text(Row("txtCapcode", row)), QString("012340%1").arg(row + 1));
            EXPECT_EQ(Text(Row("txtMessage", row)), QString("Room %1 - call").arg(row + 1));
            // RichMemory marks odd slots active, and slot n is row n-1, so the even rows are
            // checked.
            EXPECT_EQ(hb->Form()->Checked(Row("chkMessageActive", row)), row % 2 == 0);
        }
        EXPECT_EQ(hb->Form()->Code("cmbSupervision"), 180);
        EXPECT_EQ(hb->Form()->Code("cmbDelayedActivation"), 60);
        EXPECT_EQ(hb->Form()->Code("cmbElevatedAlert"), 120);
        EXPECT_FALSE(hb->Form()->Checked("chkLowBattery"));
        EXPECT_EQ(hb->Form()->Code("cmbAlertRepeatCount"), 3);
        EXPECT_EQ(hb->Form()->Code("cmbAlertRepeatInterval"), 4);
        // A read asks for blocks 01 and 02, block 03 once per slot, then block 04.
        EXPECT_EQ(Lines(),
                  (std::vector<std::string>{"RDC01", "RDC02", "RDC03-1", "RDC03-2", "RDC03-3",
                                            "RDC03-4", "RDC03-5", "RDC03-6", "RDC04"}));
        EXPECT_TRUE(hb->lblInfo->isHidden());
        EXPECT_TRUE(hb->isEnabled());
        EXPECT_FALSE(hb->mReadingDevice);
        EXPECT_FALSE(gCommPort->PortOpen());
        // After a read the focus lands on the first row's program box.
        EXPECT_EQ(QApplication::focusWidget(), Get<QWidget>("chkProgramCapcode_0"));
        // TearDown then SetUp reset the fixture, so the next case's Open starts from a fresh
        // program and simulator.
        TearDown();
        SetUp();
    }
}

TEST_F(Hb8xxDeviceTest, ReadEdgeCases) {
    // Serial 00000000: no model whatever the code says.
    std::map<std::string, std::string> memory = RichMemory();
    memory["SERIAL"] = "00000000";
    Open("1.16", memory);
    // An all-zero serial leaves the device unidentified: txtDevice shows "N/A", the list falls
    // back to its prompt and the focus goes to the serial box.
    hb->ReadClicked();
    EXPECT_EQ(Text("txtDevice"), "N/A");
    EXPECT_EQ(Get<QComboBox>("cmbDevice")->currentText(), "*** Select Device ***");
    EXPECT_EQ(QApplication::focusWidget(), hb->txtSerialNumber);

    // System Monitored: only the monitoring slot; field 5 "0" clears the box.
    registers->SetCell("SERIAL", "00012345");
    registers->SetCell("TXMODE", "1");
    registers->SetCell("REPCOUNT", "0");
    // Checked beforehand so that the read's clearing of it is visible.
    hb->Form()->SetChecked("chkAlertRepeatSystemMode", true);
    sim->ClearTranscript();
    hb->ReadDeviceSettings();
    EXPECT_EQ(hb->GetTxOperationMode(), 1);
    EXPECT_FALSE(hb->Form()->Checked("chkAlertRepeatSystemMode"));
    EXPECT_EQ(Get<QComboBox>("cmbAlertRepeatCount")->currentIndex(), 0);
    // In System Monitored mode only slot 6, the monitoring slot, is read in block 03.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"RDC01", "RDC02", "RDC03-6", "RDC04"}));

    // A refused block 02 keeps what the boxes showed; a letter in a code
    // leaves that list without a selection and the read goes on.
    registers->SetCell("TXMODE", "0");
    registers->SetCell("POWER", "Z");
    hb->ReadDeviceSettings();
    // The letter leaves Power without a selection, but the frequency and capcode from the other
    // blocks still load.
    EXPECT_EQ(Get<QComboBox>("cmbPower")->currentIndex(), -1);
    EXPECT_EQ(Text("txtFrequency"), "456.1250");
    EXPECT_EQ(Text(Row("txtCapcode", 0)), "0123401");
    // A block that cannot be built is not sent and is marked failed.
    hb->mProgrammingFailed = false;
    // ProgramDeviceSettings still returns true. The failure is recorded only in
    // mProgrammingFailed, and the run ends with "Done !".
    EXPECT_TRUE(ProgramFirstSlot());
    // With Power unselected, block 02 is skipped while block 04 is still sent.
    EXPECT_TRUE(Line("PDC02").empty());
    EXPECT_FALSE(Line("PDC04").empty());
    EXPECT_TRUE(hb->mProgrammingFailed);
    EXPECT_EQ(hb->lblInfo->text(), "Done !");
    ReadClickedAgain();
    // Block 02 is refused and the device frequency is changed, so the box keeping 456.1250 shows
    // that the refused block wrote nothing to the window.
    registers->Refuse("RDC02");
    registers->SetCell("FREQ", "4700000");
    hb->ReadDeviceSettings();
    EXPECT_EQ(Text("txtFrequency"), "456.1250");
    EXPECT_EQ(Text(Row("txtCapcode", 0)), "0123401");
    EXPECT_FALSE(gCommPort->PortOpen());
    EXPECT_TRUE(hb->isEnabled());
}

TEST_F(Hb8xxDeviceTest, ProgramWritesTheBlocksByFirmware) {
    struct Case {
        const char* firmware;
        const char* deviceAlign;  // what "?FO" answers (from 1.09)
        int box;                  // the alignment box before the run
        std::string block1;
        std::string alignField;
        std::string delay;
    };
    // block1 has an extra "-0" field only at 1.03. alignField is the expected last two characters
    // of block 02, empty where block 02 has no alignment field. delay is "00000" below 1.10.
    const Case cases[] = {
        {"1.03", "+0", 0, "PDC01-XXXXXXXXXX-XX.XX-00012345-0-03-X.XX", "", "00000"},
        {"1.05", "+0", -2, "PDC01-XXXXXXXXXX-XX.XX-00012345-03-X.XX", "12", "00000"},
        {"1.10", "-9", 0, "PDC01-XXXXXXXXXX-XX.XX-00012345-03-X.XX", "19", "00060"},
        {"1.16", "-V", 0, "PDC01-XXXXXXXXXX-XX.XX-00012345-03-X.XX", "63", "00060"},
    };
    for (const Case& c : cases) {
        Open(c.firmware, RichMemory());
        hb->ReadDeviceSettings();
        const QString readVersion = Text("txtVersion");
        // Set after the read, so only the run's "?FO" question sees the new device alignment.
        registers->SetCell("ALIGN", c.deviceAlign);
        hb->Form()->SetText("txtFrequencyAlignment", QString::number(c.box));
        hb->updFrequencyAlignment->setValue(c.box);
        EXPECT_TRUE(ProgramFirstSlot()) << c.firmware;
        EXPECT_EQ(Line("PDC01"), c.block1) << c.firmware;
        const std::string block2 = Line("PDC02");
        // Without an alignment field, only block 02's length is compared, against a sample block
        // of the same layout.
        if (c.alignField.empty())
            EXPECT_EQ(block2.size(), std::string("PDC02-4561250-G-6-5-3-2-2-1").size()) << block2;
        else
            EXPECT_EQ(block2.substr(block2.size() - 2), c.alignField) << c.firmware;
        EXPECT_EQ(Line("PDC04"), "PDC04-00180-" + c.delay + "-00120-0-1-3-4") << c.firmware;
        // "?FO" is sent only from firmware 1.09 on.
        const bool asks = std::stod(c.firmware) >= 1.09;
        EXPECT_EQ(!Line("?FO").empty(), asks) << c.firmware;
        EXPECT_EQ(hb->lblInfo->text(), "Done !");
        // The version reads alike after a read and after a run.
        EXPECT_EQ(Text("txtVersion"), readVersion);
        EXPECT_TRUE(registers->Refusals().empty()) << c.firmware;
        EXPECT_FALSE(gCommPort->PortOpen());
        TearDown();
        SetUp();
    }
}

TEST_F(Hb8xxDeviceTest, ProgramMessagesSerialAndReset) {
    Open("1.13", RichMemory());
    hb->ReadDeviceSettings();
    // Sixty characters, over the 50 that firmware 1.13 takes.
    const QString sixty(60, 'm');
    hb->Form()->SetText(Row("txtMessage", 0), sixty);
    // No: nothing written, the focus on the long message.
    Answer(msg::kResultNo);
    EXPECT_FALSE(ProgramFirstSlot());
    EXPECT_TRUE(Lines().empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Detected version (1.13) supports a message length of up to 50 characters.\r\n"
              "Messages longer than 50 characters will be truncated. Continue ?");
    EXPECT_EQ(QApplication::focusWidget(), Get<QWidget>("txtMessage_0"));
    // Yes: one question, the first 50 characters.
    messages.clear();
    Answer(msg::kResultYes);
    // Serial 00000100 with a step of 05, and capcode auto-increment on row 0 with a step of 02.
    hb->txtSerialNumber->setText("00000100");
    hb->chkSNAutoIncrement->setChecked(true);
    hb->txtSNIncrement->setText("05");
    hb->Form()->SetChecked(Row("chkAutoIncrement", 0), true);
    hb->Form()->SetText(Row("txtIncrement", 0), "02");
    EXPECT_TRUE(ProgramFirstSlot());
    EXPECT_EQ(messages.size(), 1u);
    // The device gets the message cut to 50 and the serial before the increment. The box then
    // advances to 100 + 5 = 00000105, and the capcode to 0123401 + 2 = 0123403.
    EXPECT_EQ(registers->Cell("MSG1"), std::string(50, 'm'));
    EXPECT_EQ(registers->Cell("SERIAL"), "00000100");
    EXPECT_EQ(Text("txtSerialNumber"), "00000105");
    EXPECT_EQ(Text(Row("txtCapcode", 0)), "0123403");

    // Block 01 refused: serial, capcode advance kept for the slot's own
    // acknowledgement, no serial in the message.
    hb->Form()->SetText(Row("txtMessage", 0), "Help 00000105");
    hb->Form()->SetChecked(Row("chkMessageAddSN", 0), true);
    registers->Refuse("PDC01-");
    hb->mProgrammingFailed = false;
    EXPECT_TRUE(ProgramFirstSlot());
    EXPECT_TRUE(hb->mProgrammingFailed);
    EXPECT_EQ(Text("txtSerialNumber"), "00000105");
    EXPECT_EQ(Text(Row("txtMessage", 0)), "Help 00000105");
    EXPECT_EQ(hb->lblInfo->text(), "Done !");
    // Lifts the refusal so the reset run below can write block 01.
    registers->Refuse("PDC01-", false);

    // Reset first: one more step, "?XR" before the blocks.
    hb->Form()->SetChecked("chkContinuousProgrammingMode", true);
    hb->Form()->SetChecked("chkContinuousProgrammingModeReset", true);
    std::vector<QString> captions;
    int maximum = 0;
    // Answers Yes to every question, so no prompt stops the run.
    SetMessageResponder([&](const MessageRequest& r) {
        messages.push_back(r);
        return MessageAnswer{msg::kResultYes};
    });
    // Samples the status caption and the bar's maximum each millisecond the event loop gets during
    // the run, recording a caption only when it differs from the last one.
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (captions.empty() || captions.back() != hb->lblInfo->text())
            captions.push_back(hb->lblInfo->text());
        maximum = std::max(maximum, hb->prgProgress->maximum());
    });
    probe.start(1);
    hb->Form()->SetText(Row("txtMessage", 0), "short");
    EXPECT_TRUE(ProgramFirstSlot());
    probe.stop();
    EXPECT_EQ(Lines().at(0), "?XR");
    // The bar's largest maximum is 1 + 2 + 1 + 1 = 5 for this one-slot run with the reset.
    EXPECT_EQ(maximum, 1 + 2 + 1 + 1);
    EXPECT_NE(std::find(captions.begin(), captions.end(), "Resetting Device... "), captions.end());
}

TEST_F(Hb8xxDeviceTest, LongMessagesArePaddedToTheirWidth) {
    // At firmware 1.14 messages are padded to 128 characters.
    Open("1.14", RichMemory());
    hb->ReadDeviceSettings();
    hb->Form()->SetText(Row("txtMessage", 0), "abc  ");
    EXPECT_TRUE(ProgramFirstSlot());
    const std::string block3 = Line("PDC03-");
    // "PDC03-" plus 140 characters, 146 in all, whatever the typed message's length.
    ASSERT_EQ(block3.size(), std::string("PDC03-").size() + 146 - 6);
    EXPECT_EQ(block3.substr(6, 10), "1-0123401-");
    // The trailing blanks of the typed text disappear into the padding: "abc  " goes out as "abc"
    // followed by 125 blanks.
    EXPECT_EQ(block3.substr(16, 128), "abc" + std::string(125, ' '));
    EXPECT_EQ(block3.back(), '1');
    // Over 128 characters (a serial appended): cut to 128 on the wire.
    hb->Form()->SetText(Row("txtMessage", 0), QString(140, 'x'));
    EXPECT_TRUE(ProgramFirstSlot());
    EXPECT_EQ(registers->Cell("MSG1"), std::string(128, 'x'));
}

TEST_F(Hb8xxDeviceTest, AlignmentWritesTestsAndEnds) {
    Open("1.20", RichMemory());
    // The box asks for +5 while the rich memory holds +3.
    hb->updFrequencyAlignment->setValue(5);
    std::vector<QString> shown;
    SetMessageResponder([&](const MessageRequest& r) {
        messages.push_back(r);
        return MessageAnswer{msg::kResultOk};
    });
    // Each caption the status label is shown with (a caption may be replaced
    // before any timer could see it, so the label's show events are watched).
    LabelShowWatcher watcher(hb->lblInfo, [&](const QString& text) { shown.push_back(text); });
    hb->cmdFrequencyAlignment->click();
    // The carrier's bar timer held, so the test's own pace cannot run it out.
    hb->tmrProgress->stop();
    EXPECT_NE(
        std::find(shown.begin(), shown.end(), "Changing Base Alignment Value from +03 to +05..."),
        shown.end());
    // The run reads the device value, writes the new one and reads it back. It then sends "TT6",
    // which sets the device's test state to 6.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"?FO", "PFO+5", "?FO", "TT6"}));
    EXPECT_EQ(registers->Cell("ALIGN"), "+5");
    EXPECT_EQ(registers->Cell("TXTEST"), "6");
    // While the test runs, the button turns into Cancel, the bar counts to 30 and Close is
    // disabled.
    EXPECT_EQ(hb->cmdFrequencyAlignment->text(), "&Cancel");
    EXPECT_EQ(hb->prgProgress->maximum(), 30);
    EXPECT_EQ(hb->lblInfo->text(), "Testing Primary Tx, No Carrier...");
    EXPECT_FALSE(hb->cmdClose->isEnabled());
    // One step up: one "OC+", the bar back to 0.
    sim->ClearTranscript();
    // Stepping from start 5 to box 6 sends one "OC+", moves the device to +6 and sets the bar back
    // to 0.
    hb->mAlignmentStartValue = 5;
    hb->updFrequencyAlignment->setValue(6);
    hb->prgProgress->setValue(7);
    hb->StepTxAlignment();
    EXPECT_EQ(Lines(), std::vector<std::string>{"OC+"});
    EXPECT_EQ(registers->Cell("ALIGN"), "+6");
    EXPECT_EQ(hb->prgProgress->value(), 0);
    // Cancel: "TT0".
    sim->ClearTranscript();
    // Clicking the button while it reads Cancel sends "TT0", restores "&Align" and re-enables
    // Close.
    hb->cmdFrequencyAlignment->click();
    EXPECT_EQ(Lines(), std::vector<std::string>{"TT0"});
    EXPECT_EQ(registers->Cell("TXTEST"), "0");
    EXPECT_EQ(hb->cmdFrequencyAlignment->text(), "&Align");
    EXPECT_TRUE(hb->cmdClose->isEnabled());
    // Equal values: no "PFO".
    sim->ClearTranscript();
    // Box and device are now both at 6, so the run skips "PFO".
    hb->cmdFrequencyAlignment->click();
    hb->tmrProgress->stop();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"?FO", "?FO", "TT6"}));
    // A stuck end (its "TT0" refused) leaves Close enabled: closing sends it once more.
    registers->Refuse("TT");
    hb->cmdFrequencyAlignment->click();
    EXPECT_EQ(hb->cmdFrequencyAlignment->text(), "&Cancel");
    EXPECT_TRUE(hb->cmdClose->isEnabled());
    registers->Refuse("TT", false);
    sim->ClearTranscript();
    // Closing sends the pending "TT0" once more, and this time it is accepted.
    hb->close();
    hb = nullptr;
    EXPECT_EQ(Lines(), std::vector<std::string>{"TT0"});
    EXPECT_EQ(registers->Cell("TXTEST"), "0");
}

TEST_F(Hb8xxDeviceTest, AlignmentGatesByFirmware) {
    struct Case {
        const char* firmware;
        int value;
        std::string pfo;  // "" none
        bool rangeMessage;
    };
    // At 1.10 a value of 12 is refused with the -9 to +9 message and no "PFO". At 1.16 it is
    // accepted and "PFO+C" is written. At 1.08 nothing at all is sent.
    for (const Case& c : {Case{"1.10", 12, "", true}, Case{"1.16", 12, "PFO+C", false},
                          Case{"1.08", 5, "", false}}) {
        Open(c.firmware, RichMemory());
        hb->updFrequencyAlignment->setValue(c.value);
        hb->cmdFrequencyAlignment->click();
        EXPECT_EQ(Line("PFO"), c.pfo) << c.firmware;
        EXPECT_EQ(!messages.empty() &&
                      messages[0].text == "This device supports an alignment range of -9 to +9.",
                  c.rangeMessage)
            << c.firmware;
        if (std::string(c.firmware) == "1.08") {
            EXPECT_TRUE(Lines().empty());
        }
        // A test still running is cancelled before the fixture is reset.
        if (hb->cmdFrequencyAlignment->text() == "&Cancel") hb->cmdFrequencyAlignment->click();
        TearDown();
        SetUp();
    }
}
