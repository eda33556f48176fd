// The Program command's checks and the programming runs, current and older
// firmware, against the simulator's PA controller.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "ProgrammerFixture.h"
#include "core/ErrorLog.h"
#include "data/ChannelTable.h"
#include "data/ScheduledPages.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/jobs/ProgrammerState.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/pacontroller/PaControllerRows.h"
#include "programmers/pacontroller/PaProgrammer.h"
#include "programmers/pacontroller/PaReader.h"
#include "serial/ConnectedDevice.h"
#include "serial/clsSerialCommAPI.h"
#include "shell/ShellClock.h"
#include "support/ScheduledEntry.h"

// Opens the programmer on a simulated LQT3385 at a given firmware and drives its Program command,
// then reads back the simulator's transcript, the rows' statuses and values, the info label and
// the messages shown. Open blanks the first nine channel-table entries, so frequency lines come
// only from entries a test sets. Set checks a row of one of the option lists, numbered from 1, and
// gives it a value; an empty value still leaves the row checked, which is how the refusal cases
// are made. Program clears the transcript before clicking, so Sent sees only that click's lines,
// and Sent matches whole lines of ExchangeLines, never prefixes.
class ProgramTest : public ProgrammerTest {
  protected:
    void Open(const std::string& firmware) {
        OpenWithDevice(firmware);
        // The table is global and outlives a test; left-over entries would add "PFSF" lines, and
        // the run test counts exactly two of them.
        for (int n = 1; n <= 9; ++n) gChannelTable[static_cast<size_t>(n - 1)].Frequency.Blank();
    }
    OptionListModel* Model(int list) const { return window->models[static_cast<size_t>(list)]; }
    void Set(int list, int row, const QString& value) {
        Model(list)->SetChecked(row, true);
        Model(list)->SetValue(row, value);
    }
    bool Sent(const std::string& line) const {
        const auto lines = ExchangeLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    void Program() {
        sim->ClearTranscript();
        window->cmdProgram->click();
    }
};

// A 40-character caption comes back unchanged. The long caption's first 40 characters end in the
// blank after "During", and the result is those 40 characters plus "...". A 55-character caption
// whose only blanks lie in its "01 - " prefix is returned whole, not cut.
TEST(CutCaptionTest, ListsCaptionsWholeOrCutAfterTheFortiethCharacter) {
    const QString forty(40, 'x');
    EXPECT_EQ(CutCaption(forty), forty);
    EXPECT_EQ(CutCaption("04 - Disable Dry-Contact Closure During Audio Pauses / Repeats"),
              "04 - Disable Dry-Contact Closure During ...");
    const QString noBlank = "01 - " + QString(50, 'y');
    EXPECT_EQ(CutCaption(noBlank), noBlank);
}

TEST_F(ProgramTest, ChecksRefuseRowsWithTheirMessagesBeforeAnythingIsSent) {
    Open("5.48");
    window->SetChannelFrequencyConfirmed(true);
    struct Case {
        std::function<void()> setup;
        const char* message;  // null: the run goes ahead
        int focusList;
    };
    // Capcode limits are checked on each side: 0000007 and 2097152 lie one outside 0000008 to
    // 2097151 and are refused, while the two limits themselves, set in two rows at once, let the
    // run go ahead.
    const Case cases[] = {
        {[&] { Set(kPaCapcodes, 1, "0000007"); },
         "Capcode must be in the range of 0000008 to 2097151.", kPaCapcodes},
        {[&] { Set(kPaCapcodes, 1, "2097152"); },
         "Capcode must be in the range of 0000008 to 2097151.", kPaCapcodes},
        {[&] {
             Set(kPaCapcodes, 1, "0000008");
             Set(kPaCapcodes, 2, "2097151");
         },
         nullptr, -1},
        {[&] { Set(kPaCapcodes, 3, ""); }, "Please enter applicable capcode.", kPaCapcodes},
        {[&] {
             // An empty value in general row 1 or wireless row 15 is not refused, unlike general
             // row 4 and wireless row 3 just below.
             Set(kPaGeneral, 1, "");
             Set(kPaWireless, 15, "");
         },
         nullptr, -1},
        {[&] { Set(kPaGeneral, 4, ""); }, "Please select or enter applicable value.", kPaGeneral},
        {[&] { Set(kPaWireless, 3, ""); }, "Please select applicable value.", kPaWireless},
        {[&] {
             // With the confirmation cleared, a checked wireless row brings the confirmation
             // message instead; no list focus is checked for it, and the loop's end closes the
             // channel frequency assignment window if it is left open.
             window->SetChannelFrequencyConfirmed(false);
             Set(kPaWireless, 1, "");
         },
         "Please confirm selected channel frequency assignment.", -1},
        {[&] { Set(kPaFmRadio, 1, ""); }, nullptr, -1}};  // FM receiver not configured
    // Rows stay checked between cases, so each case first unchecks every row of the four lists and
    // restores the confirmation that the unconfirmed case clears; otherwise an earlier case's row
    // would be refused again or sent.
    for (const Case& c : cases) {
        for (int l = 0; l < 4; ++l)
            for (int r = 1; r <= Model(l)->RowCount(); ++r) Model(l)->SetChecked(r, false);
        window->SetChannelFrequencyConfirmed(true);
        c.setup();
        // Cleared so the single-message check counts only this click.
        messages.clear();
        Program();
        if (c.message) {
            ASSERT_EQ(messages.size(), 1u) << c.message;
            EXPECT_EQ(messages[0].text, c.message);
            // A 5.48 run opens with "!FS", as the run test shows, so its absence means nothing
            // reached the device.
            EXPECT_FALSE(Sent("!FS")) << c.message;
            if (c.focusList >= 0) {
                EXPECT_EQ(window->focusWidget(), window->lists[static_cast<size_t>(c.focusList)]);
            }
        } else {
            EXPECT_TRUE(Sent("!FS"));
            EXPECT_EQ(window->lblInfo->text(), "Done !");
        }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "KX_GEN_ChannelFrequencyAssignment" && w->isVisible())
                w->close();
    }
}

TEST_F(ProgramTest, UnsupportedOptionsAreListedByCaptionNumberAndNoFocusesTheFirst) {
    Open("4.00");
    window->chkProgramDeviceConfiguration->setChecked(true);
    window->chkDeviceConfiguration[9]->setChecked(true);
    window->chkDeviceConfiguration[2]->setChecked(true);
    window->chkDeviceConfiguration[5]->setChecked(true);
    window->chkProgramDeviceOptions->setChecked(true);
    window->chkDeviceOptions[8]->setChecked(true);  // "04 - ...": supported
    window->chkDeviceOptions[0]->setChecked(true);  // "01 - ...": supported
    window->chkDeviceOptions[9]->setChecked(true);  // "08 - ...": needs 4.05
    window->chkDeviceOptions[2]->setChecked(true);  // "09 - ...": needs 4.05
    // Firmware 4.00 lacks the options captioned 08 and 09. Box indices and caption numbers differ:
    // box 9 is "08" and box 2 is "09", yet the message lists them by caption number, each cut to
    // 40 characters plus "..." and joined by CR LF, with 4.00 shown as 4. The checked
    // configuration boxes add nothing to the message.
    Answer(msg::kResultNo);
    Program();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text.toStdString(),
              "The following device options are not supported by the detected version (4). "
              "Continue ?\r\n08 - Enable Intercom Station to Station ...\r\n"
              "09 - Enable Intercom Station ID Playback ...");
    // Answering No stops the run before "!FS" and leaves focus on box 2, the lower box index of
    // the two.
    EXPECT_EQ(window->focusWidget(), window->chkDeviceOptions[2]);
    EXPECT_FALSE(Sent("!FS"));
}

TEST_F(ProgramTest, RunTranscriptsOfTheCurrentFirmware) {
    Open("5.48");
    // Nothing checked: the serial number alone; maximum 2.
    window->txtSerialNumber->setText("00000099");
    window->chkSNAutoIncrement->setChecked(true);
    window->ProgramDeviceSettings(false);
    EXPECT_EQ(ExchangeLines(), (std::vector<std::string>{"!FS", "PS00000099", "!FD"}));
    EXPECT_EQ(window->prgProgress->maximum(), 2);
    // With the increment box at its default "01", as the window test shows, 00000099 advances to
    // 00000100 and keeps eight digits.
    EXPECT_EQ(window->txtSerialNumber->text(), "00000100");
    EXPECT_EQ(window->lblInfo->text(), "Done !");
    // The run closes the port it opened.
    EXPECT_FALSE(gCommPort->PortOpen());
    // Unacknowledged serial: no increment, the step marked.
    registers->Refuse("PS");
    sim->ClearTranscript();
    window->ProgramDeviceSettings(false);
    EXPECT_EQ(window->txtSerialNumber->text(), "00000100");
    // The refusal is lifted and auto increment turned off, so later runs leave the serial box
    // unchanged.
    registers->Refuse("PS", false);
    window->chkSNAutoIncrement->setChecked(false);
    // Capcodes, masks, channels, wireless row 8 and FM.
    Set(kPaCapcodes, 3, "0001000");
    // Row 3 advances by 5 per run: 0001000 is sent, the row then holds 0001005, and after the
    // later refused run 0001010.
    Model(kPaCapcodes)->SetAutoIncrement(3, "Yes", "05");
    Model(kPaCapcodes)->SetAlertLevel(3, "2");
    Set(kPaCapcodes, 9, "0123456");
    window->chkDeviceConfiguration[10]->setChecked(true);  // FM Radio Receiver
    gChannelTable[0].Frequency.Set("451.1250");
    gChannelTable[2].Frequency.Set("460.0000");
    // Wireless row 8 names channel 3, so its line carries channel 3's frequency, 460.0000, as
    // "PSVF4600000".
    Set(kPaWireless, 8, "3");
    Set(kPaWireless, 15, "");
    Set(kPaWireless, 16, "-87");
    // The FM write first reads "?FMP"; the cell holds 3208815 before and 3210755 after, matching
    // the "PFMP" line sent.
    registers->SetCell("FMP", "3208815");
    Set(kPaFmRadio, 1, "107.50");
    window->ProgramDeviceSettings(false);
    const auto lines = ExchangeLines();
    for (const char* expected : {"PC30001000", "PV32", "PC00123456", "PFSF14511250", "PFSF34600000",
                                 "PSVF4600000", "?FMP", "PFMP3210755*"})
        EXPECT_TRUE(Sent(expected)) << expected;
    // Only entries 0 and 2 of the blanked table hold frequencies, so exactly two "PFSF" lines go
    // out, for channels 1 and 3.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("PFSF", 0) == 0; }),
              2);
    EXPECT_EQ(Model(kPaCapcodes)->Row(3).value, "0001005");
    // Wireless rows 15 and 16 are both checked, one empty and one "-87", yet both end N/P; FM row
    // 2, never set here, is N/P as well.
    EXPECT_EQ(Model(kPaWireless)->Row(15).status, "N/P");
    EXPECT_EQ(Model(kPaWireless)->Row(16).status, "N/P");
    EXPECT_EQ(Model(kPaFmRadio)->Row(2).status, "N/P");
    EXPECT_EQ(Model(kPaFmRadio)->Row(1).status, "Passed");
    EXPECT_EQ(registers->Cell("FMP"), "3210755");
    // The "PFMP" line ends "*" CR CR: the bare CR comes as an empty line.
    const auto all = sim->TranscriptLines();
    const auto at = std::find(all.begin(), all.end(), "PFMP3210755*");
    ASSERT_NE(at, all.end());
    // Guards the dereference below when "PFMP" is the transcript's last line.
    ASSERT_NE(at + 1, all.end());
    EXPECT_EQ(*(at + 1), "");
    // An unacknowledged "PC": no "PV", the value still advanced.
    registers->Refuse("PC");
    sim->ClearTranscript();
    window->ProgramDeviceSettings(false);
    EXPECT_FALSE(Sent("PV32"));
    // 0001005 plus the increment 5 gives 0001010.
    EXPECT_EQ(Model(kPaCapcodes)->Row(3).value, "0001010");
    EXPECT_EQ(Model(kPaCapcodes)->Row(3).status, "Failed");
}

TEST_F(ProgramTest, MasksAndASilentDeviceMidRun) {
    Open("5.48");
    window->chkProgramDeviceConfiguration->setChecked(true);
    // Configuration boxes 0, 1 and 10 are checked and every other configuration box cleared;
    // options 0 and 15 are checked below.
    for (int b = 0; b < 12; ++b)
        window->chkDeviceConfiguration[static_cast<size_t>(b)]->setChecked(b == 0 || b == 1 ||
                                                                           b == 10);
    window->chkProgramDeviceOptions->setChecked(true);
    window->mReadingDevice = true;  // set the boxes without the cascade
    window->chkDeviceOptions[0]->setChecked(true);
    window->chkDeviceOptions[15]->setChecked(true);
    window->mReadingDevice = false;
    window->txtSerialNumber->setReadOnly(true);
    Set(kPaGeneral, 2, "On");
    Set(kPaGeneral, 6, "4");
    // The register device stops answering from three lines past those it has already logged, so
    // the run's first lines are answered before the silence. Unlike the lost-device test, where
    // the simulator itself goes silent, this run still ends "Done !", marks general row 6 Failed
    // and sends "!FD".
    registers->SilenceFromLine(static_cast<int>(registers->Lines().size()) + 3);
    window->ProgramDeviceSettings(false);
    EXPECT_TRUE(Sent("PCM0403"));
    EXPECT_TRUE(Sent("PO8001"));
    EXPECT_EQ(window->lblInfo->text(), "Done !");
    EXPECT_EQ(Model(kPaGeneral)->Row(6).status, "Failed");
    EXPECT_TRUE(Sent("!FD"));
    EXPECT_FALSE(gCommPort->PortOpen());
}

TEST_F(ProgramTest, OlderFirmwareRunDifferences) {
    Open("4.90");
    window->txtSerialNumber->setReadOnly(true);
    gChannelTable[0].Frequency.Set("451.1250");
    gChannelTable[1].Frequency.Set("452.5000");
    gChannelTable[2].Frequency.Set("460.0000");
    // Wireless row 1 names channel 2, so "PFR1" carries 452.5000; rows 2 and 13 name channels 1
    // and 3.
    Set(kPaWireless, 1, "2");
    Set(kPaWireless, 2, "1");
    Set(kPaWireless, 13, "3");
    Set(kPaWireless, 15, "");
    // Three secondary frequencies are counted, the first set to 451.1250; the "PFRS" line starts
    // with the count as "03" and that frequency without its point.
    window->mSecFrequencyCount = 3;
    gSecondaryFrequencies[0] = "451.1250";
    window->chkDeviceConfiguration[10]->setChecked(true);
    Set(kPaFmRadio, 1, "088.10");
    Set(kPaFmRadio, 2, "3");
    window->ProgramDeviceSettings(true);
    const auto lines = ExchangeLines();
    EXPECT_FALSE(Sent("!FS"));  // no bracket below 5.0
    EXPECT_FALSE(Sent("!FD"));
    EXPECT_TRUE(Sent("PFR14525000"));
    std::vector<std::string> pfr2;
    for (const auto& l : lines)
        if (l.rfind("PFR2", 0) == 0) pfr2.push_back(l);
    // The "PFR2" lines come in this order: channel 1's and channel 3's frequencies, then the FM
    // row's 088.10.
    EXPECT_EQ(pfr2, (std::vector<std::string>{"PFR24511250", "PFR24600000", "PFR20881000"}));
    const auto frs = std::find_if(lines.begin(), lines.end(),
                                  [](const std::string& l) { return l.rfind("PFRS", 0) == 0; });
    ASSERT_NE(frs, lines.end());
    // 4 characters of "PFRS" plus a 122-character body.
    EXPECT_EQ(frs->size(), 4u + 122u);
    EXPECT_EQ(frs->substr(0, 15), "PFRS03-4511250-");
    // The older run leaves FM row 2 at N/P though it was given "3", and never reads "?FMP".
    EXPECT_EQ(Model(kPaFmRadio)->Row(2).status, "N/P");
    EXPECT_FALSE(Sent("?FMP"));
    // A channel number without a table entry ends the older run cleanly.
    Set(kPaWireless, 6, "0");
    window->ProgramDeviceSettings(true);
    EXPECT_EQ(window->lblInfo->text(), "Error programming device.");
    EXPECT_FALSE(gCommPort->PortOpen());
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(ProgramTest, BoxThirteenIsClearedWithoutFeatureEightAndTheRunIsChosenByFirmware) {
    Open("4.10");
    window->txtSerialNumber->setReadOnly(true);
    window->chkProgramDeviceOptions->setChecked(true);
    window->chkProgramDeviceConfiguration->setChecked(true);
    window->chkDeviceConfiguration[5]->setChecked(true);
    // The cascade is bypassed so box 13 is checked on its own; the run then unchecks it and sends
    // "PO0000".
    window->mReadingDevice = true;
    window->chkDeviceOptions[13]->setChecked(true);
    window->mReadingDevice = false;
    window->ProgramDeviceSettings(true);
    EXPECT_FALSE(window->chkDeviceOptions[13]->isChecked());
    EXPECT_TRUE(Sent("PO0000"));
    // The legacy run is chosen below firmware 5.33: 5.329 still takes it, 5.33 does not.
    EXPECT_TRUE(UsesLegacyRun(5.329));
    EXPECT_FALSE(UsesLegacyRun(5.33));
}

// A device that stops answering part-way (the wake goes unanswered too): the
// rows left fail at once, the run says so once and never "Done !".
TEST_F(ProgramTest, ADeviceLostPartWayEndsTheRunWithOneMessage) {
    Open("5.48");
    window->txtSerialNumber->setReadOnly(true);
    for (int row : {2, 6}) Set(kPaGeneral, row, row == 2 ? "On" : "4");
    Set(kPaCapcodes, 1, "1234567");
    Set(kPaCapcodes, 2, "7654321");
    // The line goes dead at the first capcode.
    sim->SilenceFrom("PC11234567");
    sim->ClearTranscript();
    window->ProgramDeviceSettings(false);
    EXPECT_EQ(window->lblInfo->text(), "Error programming device.");
    // The lost connection is reported once, not once per row left.
    int communication = 0;
    for (const MessageRequest& m : messages)
        communication += m.text.startsWith("Communication cannot be established.");
    EXPECT_EQ(communication, 1);
    // General row 2 went out before the line died and ends Passed.
    EXPECT_EQ(Model(kPaGeneral)->Row(2).status, "Passed");
    EXPECT_EQ(Model(kPaCapcodes)->Row(1).status, "Failed");
    EXPECT_EQ(Model(kPaCapcodes)->Row(2).status, "Failed");
    // Nothing more was put on the dead line but the bracket's close.
    const auto lines = sim->TranscriptLines();
    const auto first = std::find(lines.begin(), lines.end(), "PC11234567");
    ASSERT_NE(first, lines.end());
    // Capcode row 2 is never sent once row 1 met the dead line.
    EXPECT_EQ(std::count(first, lines.end(), "PC27654321"), 0);
    EXPECT_NE(std::find(first, lines.end(), "!FD"), lines.end());
    EXPECT_FALSE(gCommPort->PortOpen());
    EXPECT_TRUE(window->isEnabled());
}

// A programmer's device is no paging station: a scheduled page due during
// the run is neither sent to it nor logged once its minute is over, as when
// the device is idle on the line.
TEST_F(ProgramTest, APageDueDuringTheRunGoesNowhere) {
    Open("5.48");
    QDateTime now(QDate(2026, 1, 5), QTime(8, 0, 10));  // a Monday
    // The clock returns `now` by reference, so advancing `now` below moves the program's time.
    SetShellClockForTests([&now] { return now; });
    ScheduledPageRecord& entry = SetScheduledPage(0, 1, 5, QTime(8, 0), "Bell");
    // A 1 ms interval lets the seconds timer fire while the run is in progress; the connection
    // counts each firing.
    form->tmrSeconds->setInterval(1);
    int checks = 0;
    const QMetaObject::Connection counting =
        QObject::connect(form->tmrSeconds, &QTimer::timeout, [&checks] { ++checks; });
    window->txtSerialNumber->setReadOnly(true);
    Set(kPaGeneral, 2, "On");
    Set(kPaCapcodes, 1, "1234567");
    // A 20 ms delay per reply stretches the run over several timer firings.
    sim->SetReplyDelayMs(20);
    sim->ClearTranscript();
    window->ProgramDeviceSettings(false);
    EXPECT_EQ(window->lblInfo->text(), "Done !");
    EXPECT_GT(checks, 0);  // the check ran in the entry's minute
    EXPECT_EQ(entry.Triggered, 0);
    // Moving past the entry's minute and waiting for at least two more checks gives the timer a
    // chance to log the missed page before the assertions.
    now = now.addSecs(60);
    const int inTheMinute = checks;
    WaitFor([&] { return checks > inTheMinute + 1; });
    QObject::disconnect(counting);
    // The clock hook and the global page list are reset before the checks, so later tests start
    // without them.
    SetShellClockForTests({});
    gScheduledPages = {};
    const auto lines = sim->TranscriptLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("P005", 0) == 0; }),
              0);
    QFile log(ErrorLogFile());
    // A log file that cannot be opened reads as empty.
    const QByteArray logged = log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    EXPECT_FALSE(logged.contains("zone 005")) << logged.toStdString();
}
