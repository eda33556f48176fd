// The gateway's radio settings: read, Program with its refusals and the
// run's lines.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "core/ShowMessage.h"
#include "data/ChannelTable.h"
#include "devsim/devices/Gateway.h"
#include "gateway/GatewayFixture.h"
#include "gateway/GatewayRadio.h"
#include "programmers/framework/jobs/DeviceExchange.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/jobs/ProgramView.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/framework/lists/RowEditor.h"
#include "serial/clsSerialCommAPI.h"

namespace {

// Drops empty lines and '?' queries, leaving only the command lines sent to the device.
std::vector<std::string> Writes(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines)
        if (!line.empty() && line[0] != '?') out.push_back(line);
    return out;
}

// Nine channels: 451.1250, then 452.0000 to 459.0000.
std::map<std::string, std::string> Channels() {
    // Channel n>1 gets 4500000+n*10000, so n=2 gives 4520000, read back as 452.0000. Channel 1 is
    // 4511250, read back as 451.1250.
    std::map<std::string, std::string> cells;
    for (int n = 1; n <= 9; ++n)
        cells["FSF" + std::to_string(n)] = n == 1 ? "4511250" : std::to_string(4500000 + n * 10000);
    return cells;
}

// Looks up a visible top-level window by its object name.
QWidget* Showing(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

class GatewayRadio : public GatewayTest {
  protected:
    // Opens the window with a gateway whose radio cells are set over the
    // factory memory; transcript and messages empty.
    void OpenWith(const std::map<std::string, std::string>& cells) {
        // Cells are set after AddGateway has created registers but before the window opens, so its
        // opening read sees them. The transcript is then cleared.
        AddGateway();
        for (const auto& [key, value] : cells) registers->SetCell(key, value);
        ASSERT_TRUE(OpenGateway());
        sim->ClearTranscript();
    }
    // Option rows are numbered from 1, while tree items start at 0, hence r - 1 in Check.
    OptionListModel* Radio() const { return gateway->models[0]; }
    const OptionRow& Row(int r) const { return Radio()->Row(r); }
    // The user ticks a row's box.
    void Check(int r) {
        gateway->lvwWirelessSettingsOptions->topLevelItem(r - 1)->setCheckState(0, Qt::Checked);
    }
    void Program(const QString& serial = QStringLiteral("00000123")) {
        gateway->txtSerialNumber->setText(serial);
        sim->ClearTranscript();
        gateway->cmdProgram->click();
    }
};

// The first read maps FBR 0 to 512, FX 4 to "± 2 kHz", FI 2 to "25.00 kHz" and FS1 "085" to -85,
// and confirms the channel table.
TEST_F(GatewayRadio, ReadFillsTheRowsAndTheChannelTableAndSaysWhatItCouldNot) {
    std::map<std::string, std::string> cells = Channels();
    cells.insert(
        {{"FRS", "4"}, {"FBR", "0"}, {"FX", "4"}, {"Q", "3"}, {"FI", "2"}, {"FS1", "085"}});
    OpenWith(cells);
    gateway->cmdRead->click();
    EXPECT_EQ(gateway->txtSerialNumber->text(), "00012345");
    EXPECT_EQ(gateway->txtVersion->text(), "1.000");
    EXPECT_TRUE(gateway->ChannelFrequencyConfirmed());
    EXPECT_EQ(ChannelFrequency(1), "451.1250");
    EXPECT_EQ(ChannelFrequency(9), "459.0000");
    const QStringList rich = {"4", "512", "± 2 kHz", "3", "25.00 kHz", "-85"};
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(Row(r).value, rich[r - 1]) << r;
    // The port is closed again after the read.
    EXPECT_FALSE(gCommPort->PortOpen());
    // Replies that do not convert: a refused channel, an unknown baud code,
    // a bandwidth code past the list, a silent signal strength.
    sim->Script("?FSF5", devsim::ScriptedReply(devsim::ScriptedReply::Kind::Refuse));
    sim->Script("?FS1", devsim::ScriptedReply(devsim::ScriptedReply::Kind::Silent));
    registers->SetCell("FBR", "2");
    registers->SetCell("FX", "5");
    registers->SetCell("FI", "7");
    // After this read, FBR 2 leaves row 2 empty, FX 5 gives "± 2.5 kHz", FI 7 gives "12.50 kHz"
    // and the silent FS1 gives N/A. Channel 6 still reads, so only the refused channel 5 drops to
    // zeros and the table is no longer confirmed.
    gateway->cmdRead->click();
    EXPECT_EQ(ChannelFrequency(5), "000.0000");
    EXPECT_EQ(ChannelFrequency(6), "456.0000");
    EXPECT_FALSE(gateway->ChannelFrequencyConfirmed());
    const QStringList poor = {"4", "", "± 2.5 kHz", "3", "12.50 kHz", "N/A"};
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(Row(r).value, poor[r - 1]) << r;
    // Program with the channel row checked asks for the confirmation first
    // and opens the channel window; nothing is written.
    Check(1);
    EXPECT_TRUE(Row(1).checked);
    // Answers ahead of time the confirmation message that Program raises.
    Answer(msg::kResultOk);
    Program();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, "Please confirm selected channel frequency assignment.");
    EXPECT_TRUE(Showing("KX_GEN_ChannelFrequencyAssignment"));
    EXPECT_TRUE(Writes(ExchangeLines()).empty());
    EXPECT_TRUE(gateway->mAdvancedShown);
}

// Checking rows 1 to 5 fills in their preselected values. Row 6 refuses the check, so the Clear
// button counts 5. The checked row 2 shows its value in blue and the unchecked row 6 in grey.
TEST_F(GatewayRadio, CheckingARowStoresThePreselectionAndRssiNeverStaysChecked) {
    OpenWith({});
    const QStringList preselected = {"", "1200", "± 2.5 kHz", "0", "12.50 kHz"};
    for (int r = 1; r <= 5; ++r) {
        Check(r);
        EXPECT_EQ(Row(r).value, preselected[r - 1]) << r;
    }
    Check(6);
    EXPECT_FALSE(Row(6).checked);
    EXPECT_EQ(gateway->editors[0]->clear->text(), "Clear Checked (5)");
    EXPECT_EQ(gateway->lvwWirelessSettingsOptions->topLevelItem(1)->foreground(1).color(),
              QColor(Qt::blue));
    EXPECT_EQ(gateway->lvwWirelessSettingsOptions->topLevelItem(5)->foreground(1).color(),
              QColor(112, 112, 112));
}

// Each case checks at most one row. The writes must be !FS, the serial line, that row's line and
// !FD; the checked row shows Passed and the others N/P. The last case checks nothing, so only the
// bracket and the serial are sent.
TEST_F(GatewayRadio, ProgramSendsEachRowInItsFormInsideTheBracket) {
    OpenWith({});
    struct Case {
        int row;
        QString value;
        std::string line;
    };
    const Case cases[] = {{2, "1200", "PFBR1"},     {2, "512", "PFBR0"}, {3, "± 2 kHz", "PFX4"},
                          {3, "± 1.5 kHz", "PFX3"}, {4, "7", "PQ7"},     {5, "18.75 kHz", "PFI1"},
                          {5, "25.00 kHz", "PFI2"}, {0, "", ""}};
    for (const Case& c : cases) {
        // Every row is unchecked first, so the previous case's row is not sent again.
        for (int r = 1; r <= 6; ++r) Radio()->SetChecked(r, false);
        if (c.row) {
            Radio()->SetChecked(c.row, true);
            Radio()->SetValue(c.row, c.value);
        }
        Program();
        EXPECT_EQ(gateway->lblInfo->text(), "Done !") << c.line;
        std::vector<std::string> expected = {"!FS", "PS00000123"};
        if (c.row) expected.push_back(c.line);
        expected.push_back("!FD");
        EXPECT_EQ(Writes(ExchangeLines()), expected) << c.line;
        for (int r = 1; r <= 6; ++r)
            EXPECT_EQ(Row(r).status, r == c.row ? "Passed" : "N/P") << c.line << " row " << r;
        EXPECT_FALSE(gCommPort->PortOpen());
    }
    // FI ends at 2 because the last FI case sent PFI2 and the final case sends no FI line.
    EXPECT_EQ(registers->Cell("FI"), "2");
}

// With a step of 05, an acknowledged PS moves the serial from 123 to 128. When PS is refused the
// serial stays at 128, yet the run still reports Done.
TEST_F(GatewayRadio, SerialNumberAdvancesOnlyWhenAcknowledged) {
    OpenWith({});
    gateway->chkSNAutoIncrement->click();
    gateway->txtSNIncrement->setText("05");
    Program("00000123");
    EXPECT_EQ(registers->Cell("S"), "00000123");
    EXPECT_EQ(gateway->txtSerialNumber->text(), "00000128");
    registers->Refuse("PS");
    Program("00000128");
    EXPECT_EQ(gateway->txtSerialNumber->text(), "00000128");
    EXPECT_EQ(gateway->lblInfo->text(), "Done !");
}

// An empty value on checked row 4 is refused before any write. Row 4 is selected, its combo is
// enabled and focus goes to the list.
TEST_F(GatewayRadio, AnEmptyValueRefusesBeforeAnythingIsSent) {
    OpenWith({});
    Radio()->SetChecked(2, true);
    Radio()->SetValue(2, "1200");
    Radio()->SetChecked(4, true);
    Radio()->SetValue(4, "");
    Answer(msg::kResultOk);
    Program();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, "Please select applicable value.");
    EXPECT_EQ(Radio()->Selected(), 4);
    EXPECT_TRUE(gateway->editors[0]->combo->isEnabled());
    EXPECT_EQ(gateway->focusWidget(), gateway->lvwWirelessSettingsOptions);
    EXPECT_TRUE(Writes(ExchangeLines()).empty());
}

// A view that records the step marks of a run.
class RecordingView : public ProgramView {
  public:
    std::vector<QString> marked;
    QString caption;
    void SetCaption(const QString& text) override { caption = text; }
    QString Caption() const override { return caption; }
    void ShowCaption() override {}
    void StartProgress(int) override {}
    void StepProgress() override {}
    void HideProgress() override {}
    void MarkStepFailed() override { marked.push_back(caption); }
    void DeviceIdentified(bool) override {}
    bool SerialLocked() const override { return true; }
    QString Serial() const override { return {}; }
    void SetSerial(const QString&) override {}
    bool SerialAutoIncrement() const override { return false; }
    QString SerialIncrement() const override { return {}; }
    bool ProgramConfiguration() const override { return false; }
    bool Configured(int) const override { return false; }
    std::vector<bool> ConfigurationForWrite() override { return {}; }
    bool ProgramOptions() const override { return false; }
    std::vector<bool> OptionBits() const override { return {}; }
};

// The table holds 451.5000 to 459.5000. A channel write is "PFSF", the channel number and seven
// digits, so channel 3 at 453.5000 becomes PFSF34535000. The cases refuse no channel, then channel
// 3, then channel 1.
TEST_F(GatewayRadio, TheChannelStepIsMarkedWhenAnyChannelIsRefused) {
    OpenWith({});
    for (int n = 1; n <= 9; ++n)
        gChannelTable[size_t(n - 1)].Frequency.Set(QString::number(450 + n) + ".5000");
    Radio()->SetChecked(1, true);
    Radio()->SetValue(1, "3");
    struct Case {
        const char* refused;
        bool marked;
    };
    for (const Case c :
         {Case{nullptr, false}, Case{"PFSF34535000", true}, Case{"PFSF14515000", true}}) {
        // Scripts are cleared each case so an earlier refusal does not carry over.
        sim->ClearScripts();
        if (c.refused)
            sim->Script(c.refused, devsim::ScriptedReply(devsim::ScriptedReply::Kind::Refuse));
        sim->ClearTranscript();
        RecordingView view;
        {
            // The session exists only for the run, so it has ended before the transcript is
            // checked.
            DeviceSession session;
            gateway->UseOwnAcceptedDevices();
            EXPECT_EQ(ProgramGatewayRadio(Radio(), view), RunOutcome::Done);
        }
        const std::vector<std::string> writes = Writes(ExchangeLines());
        // Every channel is written, a refused one twice (its retry).
        EXPECT_EQ(std::count_if(writes.begin(), writes.end(),
                                [](const std::string& l) { return l.rfind("PFSF", 0) == 0; }),
                  c.refused ? 10 : 9);
        EXPECT_EQ(view.marked.size(), c.marked ? 1u : 0u) << (c.refused ? c.refused : "none");
        if (c.marked && !view.marked.empty()) {
            EXPECT_EQ(view.marked[0], "Programming Channel Frequencies... ");
        }
        // Row 1 still shows Passed even when a channel write was refused.
        EXPECT_EQ(Row(1).status, "Passed");
    }
}

}  // namespace
