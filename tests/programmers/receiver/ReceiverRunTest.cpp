// The data receiver's read, program run and reset against the simulator.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <ctime>

#include "core/ShowMessage.h"
#include "data/ChannelTable.h"
#include "devsim/devices/Dmx588.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/receiver/Dmx588Rows.h"
#include "programmers/receiver/Dmx588Run.h"
#include "programmers/receiver/Dmx588Tables.h"
#include "programmers/receiver/ReceiverFixture.h"
#include "serial/clsSerialCommAPI.h"

namespace {

// Nine channel cells, FSF1 to FSF9, each holding 4500000 + n, so FSF4 holds 4500004. Open merges
// them in, so every test starts with a filled channel table.
std::map<std::string, std::string> Channels() {
    std::map<std::string, std::string> cells;
    for (int n = 1; n <= 9; ++n) cells["FSF" + std::to_string(n)] = std::to_string(4500000 + n);
    return cells;
}

// In std::tm, months count from 0 and years from 1900, hence the subtractions; every other field
// stays zero.
std::tm Moment(int hour, int minute, int day, int month, int year) {
    std::tm t{};
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_mday = day;
    t.tm_mon = month - 1;
    t.tm_year = year - 1900;
    return t;
}

class ReceiverRunTest : public ReceiverTest {
  protected:
    // Keys passed by the test win over Channels(), because std::map::merge leaves a key in its
    // source when the destination already holds it. A fixed serial number is then set.
    void Open(std::map<std::string, std::string> cells = {}) {
        cells.merge(Channels());
        OpenWithReceiver(cells);
        receiver->txtSerialNumber->setText("00001234");
    }
    // Sets a row's value and ticks it through the model, as if the user had edited and checked it.
    void Tick(int list, int row, const QString& value) {
        receiver->models[static_cast<size_t>(list)]->SetValue(row, value);
        receiver->models[static_cast<size_t>(list)]->SetChecked(row, true);
    }
    // The transcript and messages are cleared first, so ExchangeLines and messages hold only this
    // run.
    void Program() {
        sim->ClearTranscript();
        messages.clear();
        receiver->cmdProgram->click();
    }
    // Checked states of the device option boxes, in box order, for a one-line comparison.
    std::vector<bool> OptionBoxes() const {
        std::vector<bool> out;
        for (QCheckBox* box : receiver->chkDeviceOptions) out.push_back(box->isChecked());
        return out;
    }
};

}  // namespace

TEST_F(ReceiverRunTest, ReadFillsTheRowsBoxesAndChannelsFromTheReplies) {
    Open({{"CM", "010B"},
          {"CS", "0000100"},
          {"CL", "0005000"},
          {"FRS", "3"},
          {"FBR", "2"},
          {"FX", "3"},
          {"Q", "7"},
          {"FI", "2"},
          {"FS1", "085"}});
    // The simulated clock's moment and its four-digit time setting feed the date row checked
    // below.
    clock->SetClock(Moment(13, 5, 14, 3, 2022));
    clock->SetFourDigitTime(true);
    registers->SetCell("S", "");
    receiver->cmdRead->click();
    ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
    // Version 1.00 is shown with three decimals.
    EXPECT_EQ(receiver->txtVersion->text(), "1.000");
    EXPECT_EQ(Row(kDmxGeneral, 1).value, "HB-8xx Monitoring Receiver");
    EXPECT_EQ(Row(kDmxGeneral, 2).value, "0000100");
    EXPECT_EQ(Row(kDmxGeneral, 3).value, "0005000");
    EXPECT_EQ(Row(kDmxGeneral, 4).value, "Monday, 03/14/22 01:05 PM");
    // Wireless rows traced from the cells: FRS 3 gives "3", FBR 2 gives a blank, FX 3 gives "± 1.5
    // kHz", Q 7 gives "7", FI 2 gives "25.00 kHz" and FS1 "085" gives "-85".
    const char* wireless[] = {"3", "", "\u00B1 1.5 kHz", "7", "25.00 kHz", "-85"};
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(Row(kDmxWireless, r).value, QString::fromUtf8(wireless[r - 1])) << r;
    // Boxes 0, 1 and 3 were set; the monitoring mode keeps box 3 only.
    EXPECT_EQ(OptionBoxes(), (std::vector<bool>{false, false, false, true, false, false, false}));
    // mDeviceConfiguration holds bits 0-7 of 0x010B as read (bits 0, 1 and 3), while the visible
    // boxes follow the mode.
    EXPECT_EQ(receiver->mDeviceConfiguration,
              (std::array<bool, 8>{true, true, false, true, false, false, false, false}));
    EXPECT_TRUE(receiver->ChannelFrequencyConfirmed());
    // The FSF4 reply, 4500004, lands in the 0-based entry 3 as "450.0004".
    EXPECT_EQ(gChannelTable[3].Frequency.Trimmed(), "450.0004");
    // The words in their order, the channel table between the lists.
    std::vector<std::string> expected = {"?CM", "?O", "?CS", "?CL", "?D", "?T", "?T"};
    for (int n = 1; n <= 9; ++n) expected.push_back("?FSF" + std::to_string(n));
    for (const char* w : {"?FRS", "?FBR", "?FX", "?Q", "?FI", "?FS1"}) expected.push_back(w);
    EXPECT_EQ(ExchangeLines(), expected);
    // After a read, the port is closed, the reading flag is cleared and the window is enabled
    // again.
    EXPECT_FALSE(gCommPort->PortOpen());
    EXPECT_FALSE(receiver->mReadingDevice);
    EXPECT_TRUE(receiver->isEnabled());
}

TEST_F(ReceiverRunTest, UnusableRepliesLeaveTheirRowsAsThePartSays) {
    Open({{"CM", "0060"}, {"FSF4", "ABCDEFG"}, {"FS1", "ABC"}, {"CS", ""}});
    // "?D" is scripted with an answer the date row cannot use, so the test only checks that the
    // row starts with a space.
    sim->Script("?D", devsim::ScriptedReply(devsim::ScriptedReply::Kind::Answer, "1399221*\r"));
    receiver->chkProgramDeviceOptions->setChecked(true);
    receiver->cmdRead->click();
    ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
    EXPECT_EQ(Row(kDmxGeneral, 1).value, "Data Receiver");
    EXPECT_EQ(Row(kDmxGeneral, 2).value, "");
    EXPECT_TRUE(Row(kDmxGeneral, 4).value.startsWith(' '))
        << Row(kDmxGeneral, 4).value.toStdString();
    EXPECT_EQ(Row(kDmxWireless, 6).value, "N/A");
    // The non-numeric FSF4 reply leaves entry 3 as "0000000" and the channels unconfirmed.
    EXPECT_EQ(gChannelTable[3].Frequency.Trimmed(), "0000000");
    EXPECT_FALSE(receiver->ChannelFrequencyConfirmed());
    // Bits 5 and 6 in the hidden boxes, counted by the Clear button.
    EXPECT_EQ(OptionBoxes(), (std::vector<bool>{false, false, false, false, false, true, true}));
    EXPECT_EQ(receiver->cmdClearDeviceOptions->text(), "Clear Checked (2)");

    // Program with Rx Channel checked: the channels must be confirmed first.
    Tick(kDmxWireless, 1, "3");
    Program();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Please confirm selected channel frequency assignment.");
    EXPECT_TRUE(ExchangeLines().empty());
    EXPECT_TRUE(receiver->mAdvancedShown);
    QWidget* dialog = Showing("KX_GEN_ChannelFrequencyAssignment");
    ASSERT_NE(dialog, nullptr);
    dialog->close();
    // The dialog is closed and deleted, so nothing is left open at teardown.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Silence brings a "Communication cannot be established." message and leaves the rows untouched. A
// non-hex options word stops the read after "?CM" and puts the error only in the label.
TEST_F(ReceiverRunTest, ReadStopsOnSilenceAndOnANonHexadecimalWord) {
    Open({{"CM", "0008"}});
    // "kept" marks row 2, so the test can see that a failed read writes nothing into it.
    receiver->models[kDmxGeneral]->SetValue(2, "kept");
    sim->SetSilent(true);
    EXPECT_FALSE(receiver->ReadDeviceSettings());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Communication cannot be established."));
    EXPECT_EQ(Row(kDmxGeneral, 2).value, "kept");
    EXPECT_TRUE(receiver->isEnabled());
    sim->SetSilent(false);
    // "00G1": the error in the label, nothing read after it, the port
    // closed, the boxes renewed, the window free.
    registers->SetCell("CM", "00G1");
    // Box 0 is enabled by hand so the test can see the boxes renewed: after the failed read it is
    // disabled again.
    receiver->chkDeviceOptions[0]->setEnabled(true);
    sim->ClearTranscript();
    messages.clear();
    EXPECT_FALSE(receiver->ReadDeviceSettings());
    EXPECT_EQ(receiver->lblInfo->text(), "Error reading device.");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(ExchangeLines(), (std::vector<std::string>{"?CM"}));
    EXPECT_EQ(Row(kDmxGeneral, 2).value, "kept");
    EXPECT_FALSE(receiver->chkDeviceOptions[0]->isEnabled());
    EXPECT_FALSE(gCommPort->PortOpen());
    EXPECT_FALSE(receiver->mReadingDevice);
    EXPECT_TRUE(receiver->isEnabled());
}

// With no row ticked, Program still writes the serial number and rewrites the options word read
// from the device, between "!FS" and "!FD".
TEST_F(ReceiverRunTest, NothingCheckedStillWritesTheSerialNumberAndTheDevicesOwnWord) {
    Open({{"CM", "0013"}});
    Program();
    EXPECT_EQ(receiver->lblInfo->text(), "Done !");
    EXPECT_EQ(ExchangeLines(),
              (std::vector<std::string>{"!FS", "PS00001234", "?CM", "PCM0013", "!FD"}));
    EXPECT_EQ(receiver->prgProgress->value(), receiver->prgProgress->maximum());
    EXPECT_FALSE(receiver->prgProgress->isVisible());
    EXPECT_EQ(registers->Cell("S"), "00001234");
    EXPECT_FALSE(gCommPort->PortOpen());
}

// The word written after "?CM" depends on bit 8 of the word read. With bit 8 set, only bit 8 and
// bit 3 survive: bit 3 comes from the word when unticked, or from box 3 when ticked. With bit 8
// clear, an unticked run writes the word back and a ticked run writes the boxes as bits 0-6.
TEST_F(ReceiverRunTest, TheOptionsWordFollowsTheModeTheDeviceHolds) {
    struct Case {
        const char* name;
        const char* word;
        bool ticked;
        std::vector<size_t> boxes;
        const char* written;
    };
    const Case cases[] = {
        {"monitoring, unticked", "010B", false, {}, "PCM0108"},
        {"monitoring, unticked, no bit 3", "0103", false, {}, "PCM0100"},
        {"data, unticked: the word unchanged", "F013", false, {}, "PCMF013"},
        {"data, ticked: bit 7 dropped, hidden bits kept", "0093", true, {0, 3, 5}, "PCM0029"},
        {"monitoring, ticked: bits 3 and 8 only", "0100", true, {3}, "PCM0108"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open({{"CM", c.word}});
        receiver->chkProgramDeviceOptions->setChecked(c.ticked);
        for (QCheckBox* box : receiver->chkDeviceOptions) box->setChecked(false);
        for (size_t b : c.boxes) receiver->chkDeviceOptions[b]->setChecked(true);
        Program();
        EXPECT_EQ(receiver->lblInfo->text(), "Done !");
        const std::vector<std::string> lines = ExchangeLines();
        ASSERT_GE(lines.size(), 2u);
        // The options write is the line just before the closing "!FD", so it is taken second from
        // last.
        EXPECT_EQ(lines[lines.size() - 2], c.written);
        receiver->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Open adds a new simulator for each case; clearing devices and the pointer removes the
        // previous case's.
        devices.clear();
        receiver = nullptr;
    }
}

// Choosing monitoring on a data-mode word writes 0x0113 (bit 8 added), reads again and writes
// 0x0100. That word keeps bit 8 and, with bit 3 clear, nothing else.
TEST_F(ReceiverRunTest, SwitchingTheReceiverModeWritesTheWordTwiceAndASilentWordNothing) {
    Open({{"CM", "0013"}});
    Tick(kDmxGeneral, 1, "HB-8xx Monitoring Receiver");
    Program();
    EXPECT_EQ(ExchangeLines(), (std::vector<std::string>{"!FS", "PS00001234", "?CM", "PCM0113",
                                                         "?CM", "PCM0100", "!FD"}));
    // Row 1 passes, while row 2, unticked, is marked "N/P".
    EXPECT_EQ(Row(kDmxGeneral, 1).status, "Passed");
    EXPECT_EQ(Row(kDmxGeneral, 2).status, "N/P");
    EXPECT_EQ(registers->Cell("CM"), "0100");
    // A device silent on "?CM": the word is not rebuilt from nothing.
    registers->Silence("?CM");
    Program();
    for (const std::string& line : ExchangeLines()) EXPECT_NE(line.rfind("PCM", 0), 0u) << line;
    EXPECT_EQ(Row(kDmxGeneral, 1).status, "Failed");
    EXPECT_EQ(receiver->lblInfo->text(), "Done !");
    EXPECT_EQ(registers->Cell("CM"), "0100");
}

TEST_F(ReceiverRunTest, CapcodeLimitsAreCheckedAgainstEachOtherAndTheDevice) {
    struct Case {
        const char* name;
        const char* lower;  // null: unchecked
        const char* upper;
        const char* silent;  // a device word left unanswered
        std::string message;
    };
    // The tail shared by the two messages about the device's own limits.
    const std::string readMore = ").\r\nPlease read the device for more details.";
    // The device holds lower 0000100 (CS) and upper 0004000 (CL). A lower of 5000 above 4000 is
    // refused. A silent "?CL" reads the upper as 0000000, so even 0000002 is refused. An upper of
    // 50 below 100 is refused, but it passes when "?CS" is silent.
    const Case cases[] = {
        {"both, upper below lower", "0001000", "0000500", nullptr,
         "Please check capcode lower and upper range limits."},
        {"lower above the device's upper", "0005000", nullptr, nullptr,
         "Capcode lower limit can't be higher than the programmed upper limit (0004000" + readMore},
        {"lower with a silent device", "0000002", nullptr, "?CL",
         "Capcode lower limit can't be higher than the programmed upper limit (0000000" + readMore},
        {"upper below the device's lower", nullptr, "0000050", nullptr,
         "Capcode upper limit can't be lower than the programmed lower limit (0000100" + readMore},
        {"upper with a silent device", nullptr, "0000050", "?CS", ""},
        {"both in order", "0000010", "0000020", nullptr, ""},
    };
    Open({{"CS", "0000100"}, {"CL", "0004000"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows 2 and 3 are unticked on every pass, so one case's ticks do not carry into the next.
        for (int r : {2, 3}) receiver->models[kDmxGeneral]->SetChecked(r, false);
        if (c.lower) Tick(kDmxGeneral, 2, c.lower);
        if (c.upper) Tick(kDmxGeneral, 3, c.upper);
        if (c.silent) registers->Silence(c.silent);
        Program();
        // The silence is lifted, so the next case gets answers.
        if (c.silent) registers->Silence(c.silent, false);
        if (c.message.empty()) {
            EXPECT_TRUE(messages.empty()) << messages[0].text.toStdString();
            EXPECT_EQ(receiver->lblInfo->text(), "Done !");
            continue;
        }
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text.toStdString(), c.message);
        // On a refusal, only queries (lines starting with '?') reach the device; nothing is
        // written.
        for (const std::string& line : ExchangeLines())
            EXPECT_EQ(line[0], '?') << "written: " << line;
        EXPECT_EQ(receiver->focusWidget(), receiver->lvwGeneralOptions);
        // The selection goes to the row at fault: row 3 when only the upper limit was ticked, row
        // 2 otherwise.
        EXPECT_EQ(receiver->models[kDmxGeneral]->Selected(), c.upper && !c.lower ? 3 : 2);
        EXPECT_FALSE(gCommPort->PortOpen());
    }
}

TEST_F(ReceiverRunTest, RowsGoOutInTheirFormsAndRefusalsMarkThem) {
    Open({{"CM", "0000"}});
    // The channels are marked confirmed, so Rx Channel is programmed without the dialog.
    receiver->SetChannelFrequencyConfirmed(true);
    for (int n = 0; n < 9; ++n)
        gChannelTable[static_cast<size_t>(n)].Frequency.Set(QStringLiteral("45%1.1250").arg(n));
    Tick(kDmxGeneral, 2, "0000010");
    Tick(kDmxGeneral, 3, "0000500");
    Tick(kDmxGeneral, 4, "");
    Tick(kDmxWireless, 1, "3");
    Tick(kDmxWireless, 2, "512");
    Tick(kDmxWireless, 3, QString::fromUtf8("\u00B1 2.0 kHz"));
    Tick(kDmxWireless, 4, "7");
    Tick(kDmxWireless, 5, "18.75 kHz");
    receiver->chkSNAutoIncrement->setChecked(true);
    // An increment of 05 turns 00000123 into 00000128 after a successful run.
    receiver->txtSNIncrement->setText("05");
    receiver->txtSerialNumber->setText("00000123");
    Program();
    EXPECT_EQ(receiver->lblInfo->text(), "Done !");
    EXPECT_EQ(receiver->txtSerialNumber->text(), "00000128");
    EXPECT_EQ(registers->Cell("CS"), "0000010");
    EXPECT_EQ(registers->Cell("CL"), "0000500");
    EXPECT_EQ(registers->Cell("FSF3"), "4521250");
    // Shown values go out in device form: "512" as FBR 0, "± 2.0 kHz" as FX 4 and "18.75 kHz" as
    // FI 1.
    for (const auto& [cell, value] : std::map<std::string, std::string>{
             {"FRS", "3"}, {"FBR", "0"}, {"FX", "4"}, {"Q", "7"}, {"FI", "1"}})
        EXPECT_EQ(registers->Cell(cell), value) << cell;
    ASSERT_TRUE(sim->LastAccepted(devsim::Feature::Time).has_value());
    ASSERT_TRUE(sim->LastAccepted(devsim::Feature::Date).has_value());
    for (int r = 2; r <= 4; ++r) EXPECT_EQ(Row(kDmxGeneral, r).status, "Passed") << r;
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(Row(kDmxWireless, r).status, "Passed") << r;
    // Row 6, unticked, stays "N/P".
    EXPECT_EQ(Row(kDmxWireless, 6).status, "N/P");

    // A refused time: no date, the row fails; a refused serial number is
    // marked and not advanced; the run still ends "Done !" after "!FD".
    sim->SetFeatureReply(devsim::Feature::Time, devsim::ScriptedReply::Kind::Refuse);
    registers->Refuse("PS");
    registers->Refuse("PFSF");
    Program();
    const std::vector<std::string> lines = ExchangeLines();
    // No line starting with "PD" means the date was not sent after the time was refused.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("PD", 0) == 0; }),
              0);
    EXPECT_EQ(lines.back(), "!FD");
    EXPECT_EQ(Row(kDmxGeneral, 4).status, "Failed");
    // The serial write was refused, so the number stays 00000128 instead of advancing by 5.
    EXPECT_EQ(receiver->txtSerialNumber->text(), "00000128");
    EXPECT_EQ(receiver->lblInfo->text(), "Done !");
}

// A silent device fails before "!FS": no word is exchanged, and the label reads "Canceled !".
TEST_F(ReceiverRunTest, NoDeviceCancelsWithoutTheBracket) {
    Open();
    Tick(kDmxGeneral, 2, "0000010");
    sim->SetSilent(true);
    sim->ClearTranscript();
    EXPECT_FALSE(receiver->ProgramDeviceSettings());
    EXPECT_EQ(receiver->lblInfo->text(), "Canceled !");
    EXPECT_TRUE(ExchangeLines().empty());
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.back().text.startsWith("Communication cannot be established."));
    EXPECT_TRUE(receiver->isEnabled());
}

// Reset asks first. "No" sends nothing, leaves memory alone and puts focus on txtVersion. "Yes"
// sends "?XF" and restores memory equal to a fresh DMX-588's.
TEST_F(ReceiverRunTest, ResetAsksAndPutsTheReceiverBackToItsFactoryMemory) {
    // Factory memory is taken from a new register model before Open changes any cells.
    const auto factory = devsim::MakeDmx588(1.00)->Memory();
    Open({{"CM", "0108"}, {"CS", "0000077"}});
    const auto changed = registers->Memory();
    Answer(msg::kResultNo);
    receiver->cmdReset->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Resetting the DMX-588 will change important device settings and may render it "
              "useless.\r\nAre you sure you want to reset the DMX-588 to the factory defaults?");
    EXPECT_TRUE(ExchangeLines().empty());
    EXPECT_EQ(registers->Memory(), changed);
    EXPECT_EQ(receiver->focusWidget(), receiver->txtVersion);
    messages.clear();
    Answer(msg::kResultYes);
    receiver->cmdReset->click();
    EXPECT_EQ(ExchangeLines(), (std::vector<std::string>{"?XF"}));
    EXPECT_EQ(registers->Memory(), factory);
    EXPECT_TRUE(receiver->isEnabled());
    EXPECT_FALSE(gCommPort->PortOpen());
}

// Empty or non-hex text gives nullopt; 0x1A is written as "001A".
TEST(ReceiverWordsTest, OptionsWordForms) {
    EXPECT_EQ(OptionsWordFrom("010B"), 0x10Bu);
    EXPECT_EQ(OptionsWordFrom(""), std::nullopt);
    EXPECT_EQ(OptionsWordFrom("00G1"), std::nullopt);
    EXPECT_EQ(OptionsWordText(0x1A), "001A");
    const std::vector<bool> boxes = {true, false, true, true, false, true, false};
    // Bit 8 clear: boxes 0, 2, 3 and 5 give 1 + 4 + 8 + 32 = 0x2D, replacing the read word's bits.
    EXPECT_EQ(ProgrammedOptionsWord(0x0093, &boxes), 0x2Du);
    // Bit 8 set: only bit 8 and box 3 remain, so 0x100 + 0x8 = 0x108.
    EXPECT_EQ(ProgrammedOptionsWord(0x0193, &boxes), 0x108u);
    // Without boxes, bit 8 of the read word is kept and its bit 3, clear in 0xF113, stays clear,
    // giving 0x100.
    EXPECT_EQ(ProgrammedOptionsWord(0xF113, nullptr), 0x100u);
}

// Auto-read with an answering device fills the mode row from 010B, while a silent port or
// auto-read off leaves it blank. In all three cases, focus is on the serial box and no message
// appears.
TEST_F(ReceiverRunTest, TheOpeningReadsOnlyWithTheSettingAndAnAnsweringDevice) {
    struct Case {
        const char* name;
        bool autoRead;
        bool silent;
        const char* mode;
    };
    for (const Case& c :
         {Case{"auto read", true, false, "HB-8xx Monitoring Receiver"},
          Case{"silent port", true, true, ""}, Case{"auto read off", false, false, ""}}) {
        SCOPED_TRACE(c.name);
        devsim::DeviceSimulator& device = AddReceiver();
        registers->SetCell("CM", "010B");
        device.SetSilent(c.silent);
        Configure(1, c.autoRead);
        ASSERT_NE(OpenReceiver(), nullptr);
        EXPECT_EQ(Row(kDmxGeneral, 1).value, c.mode);
        EXPECT_EQ(receiver->focusWidget(), receiver->txtSerialNumber);
        EXPECT_TRUE(messages.empty());
        // With auto-read off, only blank lines and the listed words may appear in the transcript.
        if (!c.autoRead) {
            for (const std::string& line : device.TranscriptLines())
                EXPECT_TRUE(line.empty() || line == "?VM" || line == "?V " || line == "?S") << line;
        }
        receiver->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        devices.clear();
        // The clock is released with its simulator, so the next case installs a new one.
        clock.reset();
        receiver = nullptr;
    }
}
