// The PA speaker programming run and its checks against the simulator.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/ShowMessage.h"
#include "programmers/framework/jobs/BlockLayout.h"
#include "programmers/framework/jobs/ProgramRun.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/paspeaker/PaSpeakerProgrammer.h"
#include "programmers/paspeaker/PaSpeakerRows.h"
#include "programmers/paspeaker/SpeakerFixture.h"
#include "serial/clsSerialCommAPI.h"

namespace {

// Drops empty lines and queries, the lines starting with '?', so only what was written to the
// device remains.
std::vector<std::string> Writes(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines)
        if (!line.empty() && line[0] != '?') out.push_back(line);
    return out;
}

bool Has(const std::vector<std::string>& lines, const std::string& word) {
    return std::find(lines.begin(), lines.end(), word) != lines.end();
}

}  // namespace

class SpeakerProgramTest : public SpeakerTest {
  protected:
    void Open(const std::string& firmware = "1.06",
              const std::map<std::string, std::string>& cells = {}) {
        OpenWithSpeaker(firmware, cells);
        speaker->chkProgramDeviceConfiguration->setChecked(true);
    }
    // Sets the model's checked flags directly, without going through a row editor.
    void Tick(int list, std::initializer_list<int> rows) {
        for (int r : rows) speaker->models[static_cast<size_t>(list)]->SetChecked(r, true);
    }
    void Value(int list, int row, const QString& value) {
        speaker->models[static_cast<size_t>(list)]->SetValue(row, value);
    }
};

// With every box off, the run still sends the serial number inside the !FS … !FD bracket, and the
// port is closed afterwards.
TEST_F(SpeakerProgramTest, NothingCheckedSendsTheSerialNumberInItsBracket) {
    Open();
    speaker->chkProgramDeviceConfiguration->setChecked(false);
    speaker->txtSerialNumber->setText("00001234");
    speaker->cmdProgram->click();
    EXPECT_EQ(speaker->lblInfo->text(), "Done !");
    EXPECT_EQ(Writes(ExchangeLines()), (std::vector<std::string>{"!FS", "PS00001234", "!FD"}));
    EXPECT_FALSE(gCommPort->PortOpen());
}

TEST_F(SpeakerProgramTest, RowsBlocksAndWordsGoOutInTheirForms) {
    // The CE and FMP cells start with block contents that the run reads and patches.
    Open("1.06", {{"CE", "51050310902C00030"}, {"FMP", "2110795"}});
    for (int box : {0, 1, 3})
        speaker->chkDeviceConfiguration[static_cast<size_t>(box)]->setChecked(true);
    speaker->SetChannelFrequencyConfirmed(true);
    Tick(kSpkGeneral, {2, 3, 4});
    Value(kSpkGeneral, 2, "7");
    Value(kSpkGeneral, 3, "On");
    Value(kSpkGeneral, 4, "123");
    Tick(kSpkCapcodes, {3});
    Value(kSpkCapcodes, 3, "0001234");
    speaker->models[kSpkCapcodes]->SetAlertLevel(3, "2");
    speaker->models[kSpkCapcodes]->SetAutoIncrement(3, "Yes", "05");
    Tick(kSpkVisual, {5});
    Value(kSpkVisual, 5, "R: 5, G: 0, B: 2, W: 1");
    Tick(kSpkLed, {13, 8});
    Value(kSpkLed, 13, "4 Seconds");
    Value(kSpkLed, 8, "WELCOME");
    Tick(kSpkFmRadio, {1, 2, 3});
    Value(kSpkFmRadio, 1, "088.50");
    Value(kSpkFmRadio, 2, "0 - Default");
    Value(kSpkFmRadio, 3, "3");
    Tick(kSpkWireless, {6, 12});
    Value(kSpkWireless, 6, "2400");
    Value(kSpkWireless, 12, "-85");
    speaker->cmdProgram->click();
    // messages[0] is only read when the assertion fails, that is, when messages is not empty.
    ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
    EXPECT_EQ(speaker->lblInfo->text(), "Done !");
    const std::vector<std::string> lines = Writes(ExchangeLines());
    // Volume 7 gives PVT7, security On PSM1, key 123 PSS123, capcode row 3 PC3 plus 0001234, alert
    // 2 PV32, and WELCOME PDM1007WELCOME.
    for (const char* word : {"PCM000B", "PVT7", "PSM1", "PSS123", "PC30001234", "PV32", "PDLC75021",
                             "PCEA1050310902C00030*", "PDM1007WELCOME", "PFMP0108853*", "PFBT1"})
        EXPECT_TRUE(Has(lines, word)) << word;
    // Auto-increment by 05 advances the capcode after the write: 1234 + 5 = 1239.
    EXPECT_EQ(Row(kSpkCapcodes, 3).value, "0001239");
    // RSSI and the unchecked LED row 1 end as N/P; the rows that were programmed show Passed.
    EXPECT_EQ(Row(kSpkWireless, 12).status, "N/P");
    EXPECT_EQ(Row(kSpkWireless, 6).status, "Passed");
    EXPECT_EQ(Row(kSpkLed, 13).status, "Passed");
    EXPECT_EQ(Row(kSpkLed, 1).status, "N/P");
    EXPECT_EQ(Row(kSpkFmRadio, 1).status, "Passed");
    // The CE block was patched in place: On-Screen Time turned its leading 5 into A and the rest
    // was kept.
    EXPECT_EQ(registers->Cell("CE"), "A1050310902C00030");
    EXPECT_EQ(registers->Cell("OV").substr(2, 1), "2");
    // The group order.
    std::vector<std::string> order;
    // Consecutive lines with one prefix collapse into one entry, which gives the order in which
    // the groups were sent.
    for (const std::string& line : lines)
        for (const char* w : {"PCM", "PVT", "PC3", "PDLC", "PCE", "PFSF", "PFBT", "PFMP"})
            if (line.rfind(w, 0) == 0 && (order.empty() || order.back() != w)) order.push_back(w);
    // No channel row is checked: no channel group.
    EXPECT_EQ(order,
              (std::vector<std::string>{"PCM", "PVT", "PC3", "PDLC", "PCE", "PFBT", "PFMP"}));
}

TEST_F(SpeakerProgramTest, RefusalsAndASilentBlockMarkTheirRowsAndTheRunGoesOn) {
    Open();
    speaker->chkDeviceConfiguration[1]->setChecked(true);
    // PC words are refused and the ?CE read gets no reply.
    registers->Refuse("PC");
    registers->Silence("?CE");
    Tick(kSpkCapcodes, {1});
    Value(kSpkCapcodes, 1, "0000100");
    speaker->models[kSpkCapcodes]->SetAutoIncrement(1, "Yes", "01");
    Tick(kSpkLed, {2, 8});
    Value(kSpkLed, 2, "6 x 7 Dots");
    Value(kSpkLed, 8, "");
    speaker->cmdProgram->click();
    const std::vector<std::string> lines = Writes(ExchangeLines());
    EXPECT_FALSE(Has(lines, "PV10"));
    EXPECT_EQ(Row(kSpkCapcodes, 1).status, "Failed");
    EXPECT_EQ(Row(kSpkCapcodes, 1).value, "0000101");  // advanced all the same
    // With the CE read silent, the block row fails, while the standby message goes out as its own
    // PDM word and passes.
    EXPECT_EQ(Row(kSpkLed, 2).status, "Failed");
    EXPECT_TRUE(Has(lines, "PDM0000"));
    EXPECT_EQ(Row(kSpkLed, 8).status, "Passed");
    EXPECT_EQ(Row(kSpkLed, 1).status, "");  // the block was not read
    // The closing bracket is still written after the failures.
    EXPECT_EQ(lines.back(), "!FD");
}

TEST_F(SpeakerProgramTest, NoDeviceCancelsWithoutTheBracket) {
    Open();
    // A silent device fails identification: one message, Canceled, no !FS, and the port is closed.
    sim->SetSilent(true);
    speaker->ProgramDeviceSettings();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(speaker->lblInfo->text(), "Canceled !");
    EXPECT_FALSE(Has(ExchangeLines(), "!FS"));
    EXPECT_FALSE(gCommPort->PortOpen());
}

// Adding the increment to 99999999 would need nine digits, so the number stays; 123 + 7 gives
// 00000130.
TEST_F(SpeakerProgramTest, SerialNumberNeverPassesEightDigits) {
    Open();
    speaker->chkProgramDeviceConfiguration->setChecked(false);
    speaker->txtSerialNumber->setText("99999999");
    speaker->chkSNAutoIncrement->setChecked(true);
    speaker->txtSNIncrement->setText("01");
    speaker->ProgramDeviceSettings();
    EXPECT_EQ(speaker->txtSerialNumber->text(), "99999999");
    speaker->txtSerialNumber->setText("00000123");
    speaker->txtSNIncrement->setText("07");
    speaker->ProgramDeviceSettings();
    EXPECT_EQ(speaker->txtSerialNumber->text(), "00000130");
}

TEST_F(SpeakerProgramTest, ChecksRefuseOrDropRowsBeforeTheRun) {
    struct Case {
        const char* capcode;
        const char* message;  // null: programmed
    };
    // Both ends of the range, 0000008 and 2097151, are accepted; one step outside either end, or
    // an empty capcode, is refused.
    const Case cases[] = {{"0000007", "Capcode must be in the range of 0000008 to 2097151."},
                          {"0000008", nullptr},
                          {"2097151", nullptr},
                          {"2097152", "Capcode must be in the range of 0000008 to 2097151."},
                          {"", "Please enter applicable capcode."}};
    // Firmware 1.02 is used so that the volume row below is dropped.
    Open("1.02");
    speaker->chkProgramDeviceConfiguration->setChecked(false);
    for (const Case& c : cases) {
        Tick(kSpkCapcodes, {1});
        Value(kSpkCapcodes, 1, c.capcode);
        messages.clear();
        speaker->cmdProgram->click();
        if (c.message) {
            ASSERT_EQ(messages.size(), 1u) << c.capcode;
            EXPECT_EQ(messages[0].text, c.message);
            // On a refused check the focus goes to the capcode list.
            EXPECT_EQ(speaker->focusWidget(), static_cast<QWidget*>(speaker->lvwCapcodesOptions));
        } else {
            EXPECT_TRUE(messages.empty()) << c.capcode;
            EXPECT_EQ(speaker->lblInfo->text(), "Done !");
        }
    }
    // Unticked so the capcode row plays no part in the volume step.
    speaker->models[kSpkCapcodes]->SetChecked(1, false);
    // 1.02: Speaker Volume dropped silently.
    Tick(kSpkGeneral, {2});
    Value(kSpkGeneral, 2, "5 - Mid");
    sim->ClearTranscript();
    messages.clear();
    speaker->cmdProgram->click();
    EXPECT_TRUE(messages.empty());
    // The dropped row is left unchecked, and PVT5 is never written.
    EXPECT_FALSE(Row(kSpkGeneral, 2).checked);
    EXPECT_FALSE(Has(ExchangeLines(), "PVT5"));
    // An unconfirmed channel row opens the channel window.
    Tick(kSpkWireless, {1});
    Value(kSpkWireless, 1, "2");
    speaker->cmdProgram->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Please confirm selected channel frequency assignment.");
    QWidget* dialog = Showing("KX_GEN_ChannelFrequencyAssignment");
    ASSERT_NE(dialog, nullptr);
    dialog->close();
    // Flushing deferred deletions lets a dialog that deletes itself on close go before the test
    // ends.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(SpeakerProgramTest, TheStandbyMessageAloneMayBeEmpty) {
    Open("1.06");
    speaker->chkDeviceConfiguration[1]->setChecked(true);  // Alphanumeric Display
    Tick(kSpkLed, {8});
    Value(kSpkLed, 8, "");
    speaker->cmdProgram->click();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(speaker->lblInfo->text(), "Done !");
    // An empty standby message goes out as PDM0000, whereas an empty LED row 2 is refused,
    // selected and given the focus.
    EXPECT_TRUE(Has(ExchangeLines(), "PDM0000"));
    Tick(kSpkLed, {2});
    Value(kSpkLed, 2, "");
    speaker->cmdProgram->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Please select applicable value.");
    EXPECT_EQ(speaker->models[kSpkLed]->Selected(), 2);
    EXPECT_EQ(speaker->focusWidget(), static_cast<QWidget*>(speaker->lvwLEDDisplayOptions));
}

TEST_F(SpeakerProgramTest, SupervisionBelowOneOhSixIsRefusedOnceThenProgrammedWithout) {
    Open("1.05");
    speaker->chkDeviceConfiguration[6]->setChecked(true);
    // Below 1.06 the first click refuses Supervision, clears its box and sends nothing; the second
    // click programs the rest.
    speaker->cmdProgram->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "The following device configuration settings are not supported by the detected "
              "version (1.05)\r\n\r\nSupervision");
    EXPECT_FALSE(speaker->chkDeviceConfiguration[6]->isChecked());
    EXPECT_FALSE(Has(ExchangeLines(), "!FS"));
    messages.clear();
    speaker->cmdProgram->click();
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(Has(ExchangeLines(), "PCM0000"));
}

TEST(SpeakerProgramFormsTest, StandbyMessageAndBlockPatch) {
    // Flag 1 when there is visible text, then a three-digit length, then the text; "   " gives
    // flag 0 but still counts its three spaces.
    EXPECT_EQ(StandbyMessageParameter("WELCOME"), "1007WELCOME");
    EXPECT_EQ(StandbyMessageParameter(""), "0000");
    EXPECT_EQ(StandbyMessageParameter("   "), "0003   ");
    // The model is built from the LED row list alone, without a window.
    OptionListModel led(PaSpeakerOptionList(kSpkLed));
    led.SetChecked(13, true);
    led.SetValue(13, "4 Seconds");
    led.SetChecked(6, true);
    led.SetValue(6, "");  // an empty timeout changes nothing
    // Only the checked rows' parts change: 4 Seconds turns the leading 5 into A, and the empty
    // timeout leaves its part as it was.
    EXPECT_EQ(PatchBlock(LedDisplayBlock(), "51050310902C00030", &led), "A1050310902C00030");
}

TEST_F(SpeakerProgramTest, ACapcodeTypedAndLeftWithReturnIsWhatProgramWrites) {
    Open();
    speaker->activateWindow();
    // Keystrokes need an active window, hence the wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(speaker));
    Check(kSpkCapcodes, 1, true);
    QLineEdit* box = Editor(kSpkCapcodes)->text;
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "1234567");
    // Return moves on from the capcode box; the row waits.
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_NE(QApplication::focusWidget(), box);
    ASSERT_NE(Row(kSpkCapcodes, 1).value, "1234567");
    sim->ClearTranscript();
    speaker->RunToolbarKey("cmdProgram");
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_TRUE(Has(Writes(ExchangeLines()), "PC11234567"));
    EXPECT_EQ(Row(kSpkCapcodes, 1).value, "1234567");
    EXPECT_EQ(Row(kSpkCapcodes, 1).status, "Passed");
}
