// Reading a PA controller, current and older firmware, against the
// simulator's register device.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTimer>

#include "ProgrammerFixture.h"
#include "data/ChannelTable.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/jobs/ProgrammerState.h"
#include "programmers/framework/shell/AlignmentUpDown.h"
#include "programmers/pacontroller/PaControllerRows.h"
#include "programmers/pacontroller/PaReader.h"
#include "serial/clsSerialCommAPI.h"

// Fixture for reads of a simulated PA controller. It keeps the simulated device in sim, and its
// helpers read the window's option models and start a read. The tests check the read's results as
// soon as the click returns.
class ReadTest : public ProgrammerTest {
  protected:
    // Adds the controller before the window opens, so the window finds it. Messages raised while
    // opening are dropped, so tests count only their own. On failure the ASSERT ends only this
    // helper, not the calling test.
    void Open(const std::string& model, const std::string& firmware) {
        sim = &AddPaController(model, firmware);
        Configure(1);
        ASSERT_NE(OpenProgrammer(), nullptr);
        messages.clear();
    }
    // Rows are numbered as the tests use them, from 1. The list index picks one of the window's
    // option models, such as kPaGeneral or kPaCapcodes.
    QString Value(int list, int row) const {
        return window->models[static_cast<size_t>(list)]->Row(row).value;
    }
    // Alert levels are read from the capcode list, in the same row as the capcode value.
    QString Alert(int row) const { return window->models[kPaCapcodes]->Row(row).alertLevel; }
    // The transcript is cleared first so LinesFrom and TranscriptLines cover only this read.
    void Read() {
        sim->ClearTranscript();
        window->cmdRead->click();
    }
    // A memory that fills every cell with something other than its factory value.
    void RichMemory() {
        const std::pair<const char*, const char*> cells[] = {
            {"CM", "0423"},    {"O", "8001"},     {"FO", "-A"},       {"D", "0305242"},
            {"T", "140709"},   {"SM", "1"},       {"SS", "123"},      {"RI", "07"},
            {"AN", "9ABCD"},   {"M", "4"},        {"OV", "30000000"}, {"C1", "1234567"},
            {"C2", "0000042"}, {"C0", "0123456"}, {"SVC", "0765432"}, {"FMP", "3110795"},
            {"FRS", "2"},      {"FRX", "3"},      {"FBR", "0"},       {"FX", "3"},
            {"Q", "7"},        {"FTS", "4"},      {"FTX", "5"},       {"SVF", "4600000"},
            {"FBT", "2"},      {"FD", "4"},       {"FP", "5"},        {"FI", "2"},
            {"FKS", "6"},      {"PLL", "0"},      {"FS1", "087"}};
        // Cells are written straight into the simulator's register map, and each later "?key"
        // query in a read is answered from it.
        for (const auto& [key, value] : cells) registers->SetCell(key, value);
        const char* channels[] = {"4511250", "4520000", "4600000", "4610000", "4620000",
                                  "4630000", "4640000", "4650000", "4600000"};
        // FSF1 to FSF9 take channels[0] to channels[8], and the ninth repeats the third.
        for (int n = 1; n <= 9; ++n) registers->SetCell("FSF" + std::to_string(n), channels[n - 1]);
    }
};

TEST_F(ReadTest, AFullReadFillsEveryCellBoxAndTheChannelTable) {
    Open("LQT3385", "5.48");
    RichMemory();
    registers->SetCell("CM", "0627");  // 0, 1, 2, 5, 9, 10: the options read need 2 and 9
    // Checked so the read also sets the device configuration boxes from the "?CM" mask.
    window->chkProgramDeviceConfiguration->setChecked(true);
    Read();
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_FALSE(gCommPort->PortOpen());
    // Firmware "5.48" is shown with three decimals.
    EXPECT_EQ(window->txtVersion->text(), "5.480");
    EXPECT_EQ(window->txtSerialNumber->text(), "00012345");
    // The "FO" cell "-A" reads as -10, both in the up-down and in its text box.
    EXPECT_EQ(window->updFrequencyAlignment->value(), -10);
    EXPECT_EQ(window->txtFrequencyAlignment->text(), "-10");
    // From "D" 0305242 and "T" 140709, the first row shows 03/05/24 and turns 14:07:09 into
    // 02:07:09 PM. The other rows follow the "SM", "SS", "RI", "AN" and "M" cells.
    const QStringList general = {
        "Tuesday, 03/05/24 02:07:09 PM", "On", "123", "07", "9 - High", "4"};
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(Value(kPaGeneral, r), general[r - 1]) << r;
    // Capcode rows 1 to 8 hold C1 to C8, row 9 holds C0 and row 10 holds SVC, the same order as
    // the queries in EachReaderSendsItsQueriesInOrder. Row 9 shows "N/A" for its alert.
    EXPECT_EQ(Value(kPaCapcodes, 1), "1234567");
    EXPECT_EQ(Alert(1), "3");
    EXPECT_EQ(Value(kPaCapcodes, 2), "0000042");
    EXPECT_EQ(Alert(2), "0 - Default");
    EXPECT_EQ(Value(kPaCapcodes, 9), "0123456");
    EXPECT_EQ(Alert(9), "N/A");
    EXPECT_EQ(Value(kPaCapcodes, 10), "0765432");
    EXPECT_EQ(Value(kPaFmRadio, 1), "107.9");
    EXPECT_EQ(Value(kPaFmRadio, 2), "3");
    EXPECT_EQ(Value(kPaFmRadio, 3), "5");
    const QStringList wireless = {"2", "3",          "512",  "± 1.5 kHz", "7",       "4",
                                  "5", "3",          "2400", "± 2 kHz",   "5 - Med", "25.00 kHz",
                                  "6", "No PL Tone", "",     "-87"};
    // Row 16 comes from "FS1": "087" shows as "-87" here, while "0A7" in
    // MissingRepliesTakeTheirDefaultsAndGatesSkipWords shows "N/A".
    for (int r = 1; r <= 16; ++r) EXPECT_EQ(Value(kPaWireless, r), wireless[r - 1]) << r;
    // A seven-digit cell splits three and four, so "4511250" becomes "451.1250".
    EXPECT_EQ(ChannelFrequency(1), "451.1250");
    EXPECT_TRUE(window->ChannelFrequencyConfirmed());
    // 0x0627 is binary 0110 0010 0111, so exactly boxes 0, 1, 2, 5, 9 and 10 of the twelve are
    // checked.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(window->chkDeviceConfiguration[static_cast<size_t>(i)]->isChecked(),
                  i == 0 || i == 1 || i == 2 || i == 5 || i == 9 || i == 10)
            << i;
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(window->chkDeviceOptions[static_cast<size_t>(i)]->isChecked(), i == 0 || i == 15)
            << i;
    // A 5.48 read leaves the secondary frequency count at 0. OlderFirmwareEdgeCases shows it set
    // to 3 from the list reply.
    EXPECT_EQ(window->mSecFrequencyCount, 0);
}

// Mask "0000" closes every gate, "SS" answers empty and "FS1" is not decimal. "?SM" and every
// "?FSF" query get no reply, so each of those rows falls back to its default.
TEST_F(ReadTest, MissingRepliesTakeTheirDefaultsAndGatesSkipWords) {
    Open("LQT3385", "5.33");
    registers->SetCell("CM", "0000");
    registers->SetCell("FS1", "0A7");
    registers->SetCell("SS", "");
    for (const char* word : {"?SM", "?FSF"}) registers->Silence(word);
    // Set beforehand so the check below shows the read clears the flag when the channel queries go
    // unanswered.
    window->SetChannelFrequencyConfirmed(true);
    Read();
    EXPECT_EQ(Value(kPaGeneral, 2), "Off");
    // The empty "SS" reply shows as "000".
    EXPECT_EQ(Value(kPaGeneral, 3), "000");
    EXPECT_EQ(Value(kPaWireless, 16), "N/A");
    EXPECT_EQ(ChannelFrequency(3), "000.0000");
    EXPECT_FALSE(window->ChannelFrequencyConfirmed());
    // Only lines from the first "?CM" on are taken. With mask "0000", no "?FMP" query is sent.
    const std::vector<std::string> lines = LinesFrom("?CM");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "?FMP"), 0);
    // A "?CM" that is not hexadecimal counts as missing.
    registers->Silence("?SM", false);
    registers->Silence("?FSF", false);
    registers->SetCell("CM", "ZZZZ");
    // Box 5 is checked first, so its being cleared proves the read applied the mask as if no reply
    // came.
    window->chkDeviceConfiguration[5]->setChecked(true);
    Read();
    EXPECT_FALSE(window->chkDeviceConfiguration[5]->isChecked());
}

TEST_F(ReadTest, SilentAndRefusedDevicesChangeNothing) {
    // Opened for a 3.18 (the menu opens the legacy window for older
    // firmware), then the device answers as a 3.00.
    Open("LQT3355", "3.18");
    // The profile is copied, changed and put back, so the device now reports firmware 3.00 to a
    // window opened for 3.18. The read stops with one "Detected device" message that names the
    // version as 3.000.
    devsim::ModelProfile profile = sim->Profile();
    profile.firmware = "3.00";
    sim->SetProfile(profile);
    // A marker value: finding it unchanged after both failed reads shows that neither read wrote
    // the list.
    window->models[kPaGeneral]->SetValue(2, "kept");
    Read();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Detected device (LQT3355, version: 3.000)"));
    // With a silent device, the direct call gets no reply and ends with one communication message.
    // The window is left enabled and the port closed again.
    sim->SetSilent(true);
    messages.clear();
    window->ReadDeviceSettings(false);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Communication cannot be established."));
    EXPECT_EQ(Value(kPaGeneral, 2), "kept");
    EXPECT_TRUE(window->isEnabled());
    EXPECT_FALSE(gCommPort->PortOpen());
}

// Every query starting "?C" is silenced, so the capcode reads fail and the window shows a question
// that Answer replies to.
TEST_F(ReadTest, TheFailureQuestionCanBeSilencedOrCancelTheCapcodes) {
    Open("LQT3385", "5.48");
    registers->SetCell("CM", "0400");
    registers->Silence("?C");
    // Yes with the check box set: the first read shows one question even though every capcode
    // query fails, and the failed rows take "0000000".
    Answer(msg::kResultYes, true);  // "Don't ask me again"
    Read();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(Value(kPaCapcodes, 8), "0000000");
    messages.clear();
    // No cancels the capcodes: row 1 takes its default and rows 2 and 10 stay empty, while the
    // lists read after the capcodes still get values.
    Answer(msg::kResultNo);
    Read();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(Value(kPaCapcodes, 1), "0000000");
    EXPECT_EQ(Value(kPaCapcodes, 2), "");
    EXPECT_EQ(Value(kPaCapcodes, 10), "");
    EXPECT_EQ(Value(kPaFmRadio, 1), "088.0");
    EXPECT_EQ(Value(kPaWireless, 1), "1");
    EXPECT_EQ(ChannelFrequency(1), "000.0000");
}

// Each case opens a fresh window with the given firmware and compares the whole query sequence
// from "?CM" on, so a reordered, missing or extra query fails.
TEST_F(ReadTest, EachReaderSendsItsQueriesInOrder) {
    struct Case {
        const char* firmware;
        std::vector<std::string> queries;
    };
    const std::vector<std::string> general = {"?SM", "?SS", "?RI", "?AN", "?M",  "?OV", "?C1",
                                              "?C2", "?C3", "?C4", "?C5", "?C6", "?C7", "?C8"};
    // Concatenates the parts in order. The parts are taken by value.
    auto join = [](std::vector<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    // 5.33 asks for the nine channel cells "?FSF1" to "?FSF9" and then the wireless words one by
    // one. 5.32 instead repeats "?FR1", "?FT1" and "?FR2" and asks "?FRS" last. Both share the
    // opening block, including the empty transcript line after "?FO", and the general block.
    const Case cases[] = {
        {"5.33",
         join({{"?CM", "?O", "?S", "?FO", "", "?D", "?T"},
               general,
               {"?C0",   "?SVC",  "?FSF1", "?FSF2", "?FSF3", "?FSF4", "?FSF5", "?FSF6", "?FSF7",
                "?FSF8", "?FSF9", "?FRS",  "?FRX",  "?FBR",  "?FX",   "?Q",    "?FTS",  "?FTX",
                "?SVF",  "?FBT",  "?FD",   "?FP",   "?FI",   "?FKS",  "?PLL",  "?FS1"}})},
        {"5.32",
         join({{"?CM", "?O", "?S", "?FO", "", "?D", "?T"},
               general,
               {"?C0",  "?SVC", "?FR1", "?FT1", "?FR2", "?FR1", "?SVF", "?FR1", "?FR1", "?FR1",
                "?FR1", "?FBR", "?FX",  "?Q",   "?FBT", "?FD",  "?FP",  "?FI",  "?FS1", "?FRS"}})}};
    for (const Case& c : cases) {
        // Devices are dropped before Open so the case's controller is the only one found.
        devices.clear();
        Open("LQT3385", c.firmware);
        Read();
        EXPECT_EQ(LinesFrom("?CM"), c.queries) << c.firmware;
        // TearDown and SetUp rebuild the fixture between cases, since gtest runs them only once
        // around the whole test.
        TearDown();
        SetUp();
    }
}

// The three flags say whether "?FO", "?RI" and "?C0" appear in the transcript. The other fields
// are the expected row, channel and FM values.
TEST_F(ReadTest, OlderFirmwareEdgeCases) {
    struct Case {
        const char* firmware;
        const char* mask;
        bool alignmentSent, repeaterSent, pairedSent;
        const char* row2;
        const char* row13;
        const char* channel4;
        const char* fm1;
    };
    // 4.00 sends none of the three words, 4.10 adds "?C0", and 4.90 and later send all three. With
    // masks 0043 and 0403, wireless row 2 reads "1" instead of "3". Only the 5.20 case, with 0403,
    // changes row 13 and fills the FM row from "FR2".
    const Case cases[] = {{"4.00", "0003", false, false, false, "3", "3", "452.2222", ""},
                          {"4.10", "0003", false, false, true, "3", "3", "452.2222", ""},
                          {"4.90", "0043", true, true, true, "1", "3", "454.4444", ""},
                          {"5.10", "0003", true, true, true, "3", "3", "451.1111", ""},
                          {"5.20", "0403", true, true, true, "1", "1", "451.1111", "107.9"}};
    for (const Case& c : cases) {
        devices.clear();
        Open("LQT3385", c.firmware);
        registers->SetCell("CM", c.mask);
        registers->SetCell("FR1", "4511111");
        registers->SetCell("FT1", "4522222");
        registers->SetCell("FR2", "1079000");
        registers->SetCell("FT2", "4544444");
        // The list reply is "03", then three seven-digit entries each after a '-', then 96 '-'
        // characters: 2 + 24 + 96 = 122 characters. The count 03 gives mSecFrequencyCount 3 and
        // "1234567" becomes "123.4567". The non-decimal "12A4567" and the zero entry both become
        // "000.0000".
        registers->SetCell("FRSLIST", "03-1234567-0000000-12A4567" + std::string(12 * 8, '-'));
        Read();
        const std::vector<std::string> lines = LinesFrom("?CM");
        auto sent = [&](const char* w) { return std::count(lines.begin(), lines.end(), w) > 0; };
        EXPECT_EQ(sent("?FO"), c.alignmentSent) << c.firmware;
        EXPECT_EQ(sent("?RI"), c.repeaterSent) << c.firmware;
        EXPECT_EQ(sent("?C0"), c.pairedSent) << c.firmware;
        // Without "?C0", capcode row 9 keeps the default "0000000".
        if (!c.pairedSent) {
            EXPECT_EQ(Value(kPaCapcodes, 9), "0000000");
        }
        EXPECT_EQ(Value(kPaWireless, 2), c.row2) << c.firmware;
        EXPECT_EQ(Value(kPaWireless, 13), c.row13) << c.firmware;
        // Rows 7 and 14 come out the same for every firmware in the table.
        EXPECT_EQ(Value(kPaWireless, 7), "4") << c.firmware;
        EXPECT_EQ(Value(kPaWireless, 14), "") << c.firmware;
        EXPECT_EQ(ChannelFrequency(4), c.channel4 == QString("452.2222") ? "454.4444" : c.channel4)
            << c.firmware;
        EXPECT_EQ(Value(kPaFmRadio, 1), c.fm1) << c.firmware;
        EXPECT_EQ(window->mSecFrequencyCount, 3) << c.firmware;
        EXPECT_EQ(gSecondaryFrequencies[0], "123.4567");
        EXPECT_EQ(gSecondaryFrequencies[1], "000.0000");
        EXPECT_EQ(gSecondaryFrequencies[2], "000.0000");
        TearDown();
        SetUp();
    }
}

// Step 0 opens with auto-read off, step 1 with auto-read on but a silent device, and step 2 with
// auto-read on and an answering device. Only step 2 fills row 2 with "On" from "SM" 1, and after
// either auto-read the port is closed.
TEST_F(ReadTest, AutoReadRunsOnlyWhenSetAndTheDeviceAnswers) {
    for (int step = 0; step < 3; ++step) {
        devices.clear();
        sim = &AddPaController("LQT3385", "5.48");
        registers->SetCell("SM", "1");
        if (step == 1) sim->SetSilent(true);
        Configure(1, step > 0);
        ASSERT_NE(OpenProgrammer(), nullptr);
        EXPECT_EQ(Value(kPaGeneral, 2), step == 2 ? "On" : "") << step;
        if (step > 0) {
            EXPECT_FALSE(gCommPort->PortOpen()) << step;
        }
        TearDown();
        SetUp();
    }
}

TEST_F(ReadTest, ClosingDuringAReadIsRefusedAndTheWindowsOwnListIsUsed) {
    Open("LQT3355", "4.10");
    // The calendar schedule replaced the accepted list (4.17); Read puts the
    // window's own list back, so 4.10 is accepted.
    window->mnuSchedule->findChild<QAction*>("mnuScheduleOptions_1")->trigger();
    // Closes the calendar window that the menu action opened, so it does not stay open over the
    // rest of the test.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "KX_GEN_ToneScheduleCalendar" && w->isVisible()) w->close();
    bool closed = true;
    // Fires 20 ms in, while the read is still running its event loop. close() must return false
    // then, and the read still ends without messages and with the version shown.
    QTimer::singleShot(20, window, [&] { closed = window->close(); });
    Read();
    EXPECT_FALSE(closed);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(window->txtVersion->text(), "4.100");
}

// The cases check the date and time row alone through ReadDeviceDateTime. A four-digit time drops
// the seconds and the time "99" drops the time. The date "1340241" drops the date and leaves the
// time after a leading blank.
TEST_F(ReadTest, DateAndTimeRepliesAsTheRowShowsThem) {
    Open("LQT3385", "5.48");
    struct Case {
        const char* date;
        const char* time;
        const char* expected;
    };
    const Case cases[] = {{"0305242", "140709", "Tuesday, 03/05/24 02:07:09 PM"},
                          {"0305242", "1407", "Tuesday, 03/05/24 02:07 PM"},
                          {"1340241", "093000", " 09:30:00 AM"},
                          {"0305242", "99", "Tuesday, 03/05/24"}};
    // The same window is used for every case, and only the "D" and "T" cells change between calls.
    for (const Case& c : cases) {
        registers->SetCell("D", c.date);
        registers->SetCell("T", c.time);
        EXPECT_EQ(ReadDeviceDateTime(), c.expected) << c.date << " " << c.time;
    }
}

// A device that stops answering part-way through a read: the queries left
// are not sent, no retry question is asked, and the read ends with the
// communication message once.
TEST_F(ReadTest, ADeviceLostPartWayEndsTheReadWithOneMessage) {
    Open("LQT3385", "5.48");
    RichMemory();
    // From "?C2" on, the device answers nothing, so everything up to "?C1" (RichMemory's
    // "1234567") is answered before the read ends.
    sim->SilenceFrom("?C2");
    Read();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Communication cannot be established."));
    EXPECT_EQ(Value(kPaCapcodes, 1), "1234567");
    const auto lines = sim->TranscriptLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "?C3"), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "?FSF1"), 0);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_FALSE(gCommPort->PortOpen());
}
