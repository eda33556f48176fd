// The synchronized clock's read and programming runs, its Program click
// with continuous programming and its factory reset, against the clock
// simulator over a pseudo-terminal.
#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "ClockFixture.h"
#include "serial/clsSerialCommAPI.h"

// The M cell decides the selected mode and indicator boxes for each family and firmware.
// JG-ZOB-xxxx at 2.15 is never asked "?M". NUM_PNL with M 2 shows "Digital - LED" with JG-ZOB-xxxx
// compatibility, while M 5 selects no mode.
TEST_F(ClockTest, ReadFillsTheFieldsByFamilyAndFirmware) {
    struct Case {
        const char* model;
        const char* firmware;
        const char* modeDigit;  // the M cell
        const char* mode;       // the entry then selected ("" none)
        bool lowBattery;
        bool noSync;
        const char* family;
        std::vector<std::string> queries;
    };
    const std::vector<std::string> all = {"?S", "?F", "?R", "?D", "?M"};
    const std::vector<Case> cases = {
        {"JG6xxx", "2.50", "D", "Analog - Power", false, false, "", all},
        {"JG6xxx", "3.00", "C", "Analog - Battery", true, true, "", all},
        {"JG-ZOB-xxxx", "2.15", "1", "", false, false, "", {"?S", "?F", "?R", "?D"}},
        {"NUM_PNL", "1.00", "2", "Digital - LED", false, false, "JG-ZOB-xxxx", all},
        {"NUM_PNL", "1.00", "5", "", false, false, "", all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.firmware);
        AddClock(c.model, c.firmware);
        // The cells are read back and scaled: F 4625000 shows as 462.5000, and R 072 shows as -72.
        // D keeps the simulator's value, which these cases expect as ± 2.5 kHz.
        registers->SetCell("S", "00004711");
        registers->SetCell("F", "4625000");
        registers->SetCell("R", "072");
        registers->SetCell("M", c.modeDigit);
        Open();
        // Marks a read clears.
        Check("chkAnalogOptions_0")->setChecked(true);
        Check("chkAnalogOptions_1")->setChecked(true);
        clock->cmdRead->click();
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(Exchange(), c.queries);
        EXPECT_EQ(Box("txtDevice")->text(), c.model);
        // The version box shows the firmware with one more digit: "2.50" becomes "2.500".
        EXPECT_EQ(clock->txtVersion->text(), QString(c.firmware) + "0");
        EXPECT_EQ(clock->txtSerialNumber->text(), "00004711");
        EXPECT_EQ(Box("txtFrequency")->text(), "462.5000");
        EXPECT_EQ(Box("txtRSSI")->text(), "-72");
        EXPECT_EQ(Combo("cmbRxDeviation")->currentText(), QString::fromUtf8("± 2.5 kHz"));
        EXPECT_EQ(Combo("cmbMode")->currentText(), c.mode);
        EXPECT_EQ(Check("chkAnalogOptions_0")->isChecked(), c.lowBattery);
        EXPECT_EQ(Check("chkAnalogOptions_1")->isChecked(), c.noSync);
        EXPECT_EQ(Combo("cmbCompatibility")->currentText(), c.family);
        // The read never checks the program boxes.
        for (const char* box : {"chkRxDeviation", "chkMode", "chkCompatibility"})
            EXPECT_FALSE(Check(box)->isChecked()) << box;
        EXPECT_TRUE(clock->isEnabled());
        // After a read, focus is on the frequency box and the port is closed again.
        EXPECT_EQ(QApplication::focusWidget(), Box("txtFrequency"));
        EXPECT_FALSE(gCommPort->PortOpen());
        // Tearing down and setting up again gives each case a new program and clock simulator.
        TearDown();
        SetUp();
    }
}

// Refused "?S" and "?F" leave their boxes as typed, though the serial box shows "123" padded to
// 00000123. An RSSI of "0x7" shows "N/A". A deviation cell of "0" or "X" selects nothing, and none
// of these raises a message.
TEST_F(ClockTest, ReadKeepsFieldsOfAnswersItCannotUse) {
    AddClock("JG6xxx", "3.00");
    registers->Refuse("?S");
    registers->Refuse("?F");
    registers->SetCell("R", "0x7");
    Open();
    clock->txtSerialNumber->setText("123");
    Box("txtFrequency")->setText("470.0000");
    for (const char* deviation : {"0", "X"}) {
        registers->SetCell("D", deviation);
        clock->cmdRead->click();
        EXPECT_EQ(Combo("cmbRxDeviation")->currentIndex(), -1) << deviation;
    }
    EXPECT_EQ(clock->txtSerialNumber->text(), "00000123");
    EXPECT_EQ(Box("txtFrequency")->text(), "470.0000");
    EXPECT_EQ(Box("txtRSSI")->text(), "N/A");
    EXPECT_TRUE(messages.empty());
}

// A silent clock gives the communication message and an empty device box. A firmware of 2.10 is
// refused before any query, and the serial box keeps 00000000.
TEST_F(ClockTest, ReadOfASilentOrForeignDeviceFillsNothing) {
    AddClock("JG6xxx", "3.00");
    Open();
    sim->SetSilent(true);
    clock->cmdRead->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Communication cannot be established."));
    EXPECT_EQ(Box("txtDevice")->text(), "");
    EXPECT_TRUE(clock->isEnabled());
    EXPECT_FALSE(gCommPort->PortOpen());
    // A clock below the accepted firmware is refused before any query.
    sim->SetSilent(false);
    devsim::ModelProfile profile = sim->Profile();
    profile.firmware = "2.10";
    sim->SetProfile(profile);
    messages.clear();
    sim->ClearTranscript();
    clock->cmdRead->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(Exchange().empty());
    EXPECT_EQ(clock->txtSerialNumber->text(), "00000000");
    EXPECT_FALSE(gCommPort->PortOpen());
}

// Each invalid choice raises one OK message and sends nothing, not even the wake lines Exchange
// filters. Focus goes to the box named in the case. The last case closes the box that would take
// focus, so no focus is checked.
TEST_F(ClockTest, ChecksRefuseWhatTheClockCannotTakeAndWriteNothing) {
    struct Case {
        const char* model;
        const char* firmware;
        const char* mode;  // "" leaves "Program Mode" cleared
        bool lowBattery;
        bool compatibility;
        const char* message;
        const char* focus;  // null: a box the mode closed keeps no focus
    };
    const std::vector<Case> cases = {
        {"JG6xxx", "2.15", "Analog - Power", false, false,
         "Mode programming is not applicable to JG6xxx version 2.150.", "chkMode"},
        {"JG-ZOB-xxxx", "2.18", "Analog - Power with Buzzer", false, false,
         "Analog - Power with Buzzer mode is not applicable to JG-ZOB-xxxx version 2.180.",
         "cmbMode"},
        {"JG6xxx", "2.50", "Analog - Power", true, false,
         "Analog clock indicators are not applicable to JG6xxx version 2.500.",
         "chkAnalogOptions_0"},
        {"JG6xxx", "3.00", "Digital - LED", false, false,
         "Digital - LED mode is not applicable to JG6xxx. Please select an applicable Mode.",
         "cmbMode"},
        {"JG6xxx", "3.00", "", false, true,
         "Digital Clock Compatibility is not applicable to JG6xxx.", "chkCompatibility"},
        {"NUM_PNL", "1.00", "", false, false, "Please select an applicable Mode.", "chkMode"},
        {"NUM_PNL", "1.00", "Analog - Power", false, false,
         "Analog - Power mode is not applicable to NUM_PNL. Please select an applicable Mode.",
         "cmbMode"},
        {"NUM_PNL", "1.00", "Analog - Power with Buzzer", false, false,
         "Please select Digital Clock Compatibility.", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        AddClock(c.model, c.firmware);
        Open();
        SetFrequency();
        // Compatibility can only be ticked under a digital mode. The mode is chosen, compatibility
        // set, then "Program Mode" cleared, leaving a JG6xxx with compatibility alone.
        if (c.compatibility) {
            // Possible after a digital mode, with "Program Mode" cleared again.
            ChooseMode("Digital - LCD");
            Check("chkCompatibility")->click();
            Choose("cmbCompatibility", "JGxxxx");
            Check("chkMode")->click();
        }
        if (*c.mode) ChooseMode(c.mode, c.lowBattery);
        clock->cmdProgram->click();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, c.message);
        EXPECT_EQ(messages[0].buttons, msg::kOk);
        EXPECT_TRUE(Exchange().empty()) << "nothing written, not even the serial number";
        if (c.focus) {
            EXPECT_EQ(QApplication::focusWidget(), Get<QWidget>(c.focus));
        }
        EXPECT_TRUE(clock->isEnabled());
        EXPECT_FALSE(gCommPort->PortOpen()) << "closed after the refusal";
        TearDown();
        SetUp();
    }
}

// The writes go serial, frequency, then mode; 462.5000 MHz goes out as PF4625000. Each family
// encodes its mode in its own digit: JG6xxx "Analog - Power" with both indicators is D,
// JG-ZOB-xxxx "Analog - Battery" is 0, NUM_PNL "Digital - LCD" is 3.
TEST_F(ClockTest, ProgramWritesTheModeInItsFamilysDigit) {
    struct Case {
        const char* model;
        const char* mode;
        bool indicators;
        const char* family;
        std::vector<std::string> lines;
        const char* cell;
    };
    const std::vector<Case> cases = {
        {"JG6xxx", "Analog - Power", true, nullptr, {"PS00000000", "PF4625000", "PMD"}, "D"},
        {"JG-ZOB-xxxx",
         "Analog - Battery",
         false,
         nullptr,
         {"PS00000000", "PF4625000", "PM0"},
         "0"},
        {"NUM_PNL", "Digital - LCD", false, "JG-ZOB-xxxx", {"PS00000000", "PF4625000", "PM3"}, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        // NUM_PNL runs at 1.00 and the analog clocks at 3.00, where JG6xxx takes mode and
        // indicators.
        AddClock(c.model, c.model == std::string("NUM_PNL") ? "1.00" : "3.00");
        Open();
        Box("txtFrequency")->setText("462.5000");
        ChooseMode(c.mode, c.indicators, c.indicators);
        if (c.family) {
            Check("chkCompatibility")->click();
            Choose("cmbCompatibility", c.family);
        }
        clock->cmdProgram->click();
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(Exchange(), c.lines);
        EXPECT_EQ(registers->Cell("M"), c.cell);
        EXPECT_EQ(registers->Cell("F"), "4625000");
        EXPECT_EQ(Status(), "Done !");
        EXPECT_TRUE(Get<QProgressBar>("prgProgress")->isHidden());
        EXPECT_FALSE(gCommPort->PortOpen());
        TearDown();
        SetUp();
    }
}

// Continuous mode ends unticked, but the reset box is ticked again on its own, so the run starts
// with "?XR". Serial 00000123 plus increment 05 gives 00000128 after PS is taken. "± 4 kHz" goes
// out as PD8, and 470.0000 as PF4700000.
TEST_F(ClockTest, ProgramStepsComeInOrderAndTheSerialAdvancesOnlyWhenTaken) {
    AddClock("JG6xxx", "3.00");
    Open();
    clock->txtSerialNumber->setText("00000123");
    clock->chkSNAutoIncrement->click();
    clock->txtSNIncrement->setText("05");
    Check("chkContinuousProgrammingMode")->click();
    Check("chkContinuousProgrammingModeReset")->click();
    Check("chkContinuousProgrammingMode")->click();  // the reset box cleared with it
    Check("chkContinuousProgrammingModeReset")->click();
    Check("chkRxDeviation")->click();
    Choose("cmbRxDeviation", QString::fromUtf8("± 4 kHz"));
    Box("txtFrequency")->setText("470.0000");
    clock->cmdProgram->click();
    EXPECT_EQ(Exchange(), (std::vector<std::string>{"?XR", "PS00000123", "PF4700000", "PD8"}));
    EXPECT_EQ(clock->txtSerialNumber->text(), "00000128");
    EXPECT_EQ(registers->Cell("D"), "8");
    EXPECT_EQ(Status(), "Done !");
    // A refused serial number leaves the box; the run still ends "Done !".
    registers->Refuse("PS");
    sim->ClearTranscript();
    clock->cmdProgram->click();
    EXPECT_EQ(clock->txtSerialNumber->text(), "00000128");
    EXPECT_EQ(Status(), "Done !");
    EXPECT_TRUE(clock->mProgrammingFailed);
    // The largest serial number is not advanced past eight digits.
    registers->Refuse("PS", false);
    clock->txtSerialNumber->setText("99999999");
    clock->cmdProgram->click();
    EXPECT_EQ(clock->txtSerialNumber->text(), "99999999");
}

// The timer samples the status every millisecond whenever it gets to run during the click. It
// keeps each new caption, so a briefly shown failure caption is caught.
TEST_F(ClockTest, AFailedStepShowsOnItsCaption) {
    AddClock("JG6xxx", "3.00");
    Open();
    SetFrequency();
    Check("chkRxDeviation")->click();
    registers->Refuse("PD");
    QStringList seen;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (seen.isEmpty() || seen.back() != Status()) seen << Status();
    });
    watch.start(1);
    clock->cmdProgram->click();
    watch.stop();
    EXPECT_TRUE(seen.contains("Programming Rx Deviation... - Failed."))
        << seen.join('|').toStdString();
    EXPECT_EQ(Status(), "Done !");
    EXPECT_TRUE(clock->mProgrammingFailed);
}

// Each ticked box with no selection gives its own message and focuses its list, and not one line
// reaches the clock. Index 0 is restored so the next case passes this check. Compatibility is
// reachable only after a digital mode.
TEST_F(ClockTest, ProgramClickValidatesBeforeAnyExchange) {
    AddClock("JG6xxx", "3.00");
    Open();
    SetFrequency();
    struct Case {
        const char* box;
        const char* list;
        const char* message;
    };
    for (const Case& c :
         {Case{"chkRxDeviation", "cmbRxDeviation", "Please select Rx deviation value."},
          Case{"chkMode", "cmbMode", "Please select Mode."},
          Case{"chkCompatibility", "cmbCompatibility",
               "Please select Digital Clock Compatibility."}}) {
        if (std::string(c.box) == "chkCompatibility") {
            ChooseMode("Digital - LED");
            Check("chkCompatibility")->click();
        } else {
            Check(c.box)->click();
        }
        Combo(c.list)->setCurrentIndex(-1);
        messages.clear();
        clock->cmdProgram->click();
        ASSERT_EQ(messages.size(), 1u) << c.message;
        EXPECT_EQ(messages[0].text, c.message);
        EXPECT_EQ(QApplication::focusWidget(), Combo(c.list));
        EXPECT_TRUE(sim->TranscriptLines().empty());
        Combo(c.list)->setCurrentIndex(0);
    }
    // "1000" is out of the supported range and focuses the frequency box, again before any
    // exchange.
    Box("txtFrequency")->setText("1000");
    messages.clear();
    clock->cmdProgram->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("The entered frequency is not supported"));
    EXPECT_EQ(QApplication::focusWidget(), Box("txtFrequency"));
    EXPECT_TRUE(sim->TranscriptLines().empty());
}

TEST_F(ClockTest, ASilentClockCancelsTheRun) {
    AddClock("JG6xxx", "3.00");
    Open();
    SetFrequency();
    sim->SetSilent(true);
    clock->cmdProgram->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Communication cannot be established."));
    EXPECT_EQ(Status(), "Canceled !");
    // Five wakes, each a CR sent twice, leave ten empty lines before the run is canceled.
    EXPECT_EQ(Pings(), 10) << "five wakes, each a CR and its repeat";
    EXPECT_TRUE(clock->isEnabled());
    EXPECT_FALSE(gCommPort->PortOpen());
}

// After programming, the window waits for the clock to be disconnected and times out. The beep
// count grows by 1 + 3. Pinging every 10 ticks over 200 gives about 20 pings, bounded here by 10
// and 24. Only one "?VM" shows the clock is not identified again while waiting.
TEST_F(ClockTest, ContinuousProgrammingTimesOutWithTheClockLeftConnected) {
    AddClock("JG6xxx", "3.00");
    Open();
    SetFrequency();
    Check("chkContinuousProgrammingMode")->click();
    const int beeps = ProgrammerWindow::ContinuousBeepsForTests();
    int pingsAtDisconnect = -1;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (pingsAtDisconnect < 0 && Status() == "Disconnect Programmed Device.")
            pingsAtDisconnect = Pings();
    });
    watch.start(1);
    clock->cmdProgram->click();
    watch.stop();
    EXPECT_EQ(Status(), "Continuous Programming Timed Out.");
    EXPECT_EQ(ProgrammerWindow::ContinuousBeepsForTests() - beeps, 1 + 3);
    EXPECT_TRUE(clock->isEnabled());
    // A ping every 10 ticks over the 200, no identification in between.
    ASSERT_GE(pingsAtDisconnect, 0);
    const int waiting = Pings() - pingsAtDisconnect;
    EXPECT_LE(waiting, 200 / 10 + 4);
    EXPECT_GE(waiting, 200 / 10 / 2);
    const std::vector<std::string> lines = sim->TranscriptLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "?VM"), 1);
    EXPECT_FALSE(gCommPort->PortOpen());
}

// Answering No sends nothing and returns focus to the version box. Answering Yes sends "?XR",
// which puts F back to the factory 4627500, and the confirmation is the only message.
TEST_F(ClockTest, ResetAsksIdentifiesAndRestoresTheFactoryMemory) {
    AddClock("JG6xxx", "3.00");
    registers->SetCell("F", "4561250");
    Open();
    Answer(msg::kResultNo);
    clock->cmdReset->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Are you sure you want to reset the clock to the factory defaults?");
    EXPECT_EQ(messages[0].buttons, msg::kYesNo);
    EXPECT_EQ(messages[0].defaultButton, msg::kResultNo);
    EXPECT_TRUE(sim->TranscriptLines().empty());
    EXPECT_EQ(QApplication::focusWidget(), clock->txtVersion);

    messages.clear();
    Answer(msg::kResultYes);
    clock->cmdReset->click();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(Exchange(), std::vector<std::string>{"?XR"});
    EXPECT_EQ(registers->Cell("F"), "4627500");
    EXPECT_EQ(QApplication::focusWidget(), clock->txtVersion);
    EXPECT_TRUE(clock->isEnabled());
    EXPECT_FALSE(gCommPort->PortOpen());

    // No clock: one ping of 20 ticks, then the communication message.
    sim->SetSilent(true);
    sim->ClearTranscript();
    messages.clear();
    Answer(msg::kResultYes);
    clock->cmdReset->click();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[1].text.startsWith("Communication cannot be established."));
    EXPECT_EQ(Pings(), 2) << "one ping, a CR and its repeat";
    // Unacknowledged "?XR": the communication message.
    sim->SetSilent(false);
    // A clock that answers pings but not "?XR" also ends in the communication message.
    registers->Silence("?XR");
    messages.clear();
    Answer(msg::kResultYes);
    clock->cmdReset->click();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[1].text.startsWith("Communication cannot be established."));
}

// The message names the foreign model, and the reset word is never sent to it.
TEST_F(ClockTest, ResetNeverReachesADeviceItDoesNotAccept) {
    devsim::DeviceSimulator& station = AddDevice("KR6285", 1);
    sim = &station;
    Open();
    Answer(msg::kResultYes);
    clock->cmdReset->click();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[1].text.contains("KR6285")) << messages[1].text.toStdString();
    for (const std::string& line : station.TranscriptLines()) EXPECT_NE(line, "?XR");
    EXPECT_TRUE(clock->isEnabled());
    EXPECT_FALSE(gCommPort->PortOpen());
}
