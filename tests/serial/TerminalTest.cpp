/*
 * Tests the serial data terminal window and its formatting helpers. Typing a command and pressing
 * Enter or Send upper-cases the command, identifies the device quietly, sends the command and puts
 * the entry at the top of the log; afterwards the port is closed and the window is enabled. A
 * device that never answers produces a single message and no entry. The fixture installs the
 * terminal's accepted-device list as gSupportedDevices and removes it in teardown.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "serial/DeviceTest.h"
#include "serial/KX_GEN_SerialDataTerminal.h"
#include "serial/TerminalExchange.h"

namespace {

TEST(TerminalFormat, EntriesAndAcceptedDevices) {
    // An entry is "Command: ", the command, two tabs, "Response: ", the raw reply and CRLF. A
    // failed entry pads or cuts the command to 20 characters: "?VM" gets 17 spaces, and the
    // 27-character command keeps its first 20.
    EXPECT_EQ(TerminalLogEntry("?VM", "KR858*\r"), "Command: ?VM\t\tResponse: KR858*\r\r\n");
    EXPECT_EQ(TerminalFailedEntry("?VM"), "Command: ?VM                 Response: Failed\r\n");
    EXPECT_EQ(TerminalFailedEntry("PABCDEFGHIJKLMNOPQRSTUVWXYZ"),
              "Command: PABCDEFGHIJKLMNOPQRSResponse: Failed\r\n");

    QStringList models;
    for (const SupportedDevice& d : TerminalAcceptedDevices()) {
        models << d.Model;
        // Every accepted device carries version 0.0.
        EXPECT_EQ(d.Version, 0.0);
    }
    EXPECT_EQ(models.join(','), "KR858-xx,MZKD-xx,DMX/JG-RUF-537,Dure Rozid,NYB-8,LQT6655");
}

class TerminalTest : public DeviceTest {
  protected:
    void SetUp() override {
        DeviceTest::SetUp();
        // The list is installed before the window is created and cleared in teardown, so later
        // tests do not inherit it.
        gSupportedDevices = TerminalAcceptedDevices();
        terminal = new KX_GEN_SerialDataTerminal();
        terminal->show();
        command = terminal->findChild<QLineEdit*>("txtCommand");
        ASSERT_TRUE(command);
    }
    void TearDown() override {
        delete terminal.data();
        gSupportedDevices.clear();
        DeviceTest::TearDown();
    }

    // Types a line into the command box and presses Enter.
    void TypeAndSend(const QString& text) {
        // The box is cleared first so the typed keys do not add to a previous command.
        command->clear();
        QTest::keyClicks(command, text);
        QTest::keyClick(command, Qt::Key_Return);
    }

    QPointer<KX_GEN_SerialDataTerminal> terminal;
    QLineEdit* command = nullptr;
};

// Enter upper-cases the text in the box and leaves it selected for the next command. The shown log
// turns CRLF into a newline and drops the reply's own CR.
TEST_F(TerminalTest, SendsTheTypedLineInUpperCaseAndLogsTheReply) {
    auto& sim = Device("KR858-xx");
    TypeAndSend("?vm");
    EXPECT_EQ(command->text(), "?VM");
    EXPECT_EQ(Commands(sim).back(), "?VM");
    EXPECT_EQ(terminal->ResponseText(), "Command: ?VM\t\tResponse: KR858*\r\r\n");
    EXPECT_EQ(terminal->findChild<QPlainTextEdit*>("txtResponse")->toPlainText(),
              "Command: ?VM\t\tResponse: KR858*\n");
    EXPECT_EQ(gDetectedModel, "KR858-xx");  // identified quietly before the send
    EXPECT_FALSE(gCommPort->PortOpen());
    EXPECT_TRUE(terminal->isEnabled());
    EXPECT_TRUE(command->isEnabled());
    EXPECT_EQ(command->selectedText(), "?VM");
    EXPECT_TRUE(messages.empty());
}

// A command of spaces is sent as one bare CR after the wake and the three identification queries,
// and the device answers "?99". Clicking Send with the same box adds a second such entry, and
// entries stack newest first.
TEST_F(TerminalTest, EmptyCommandSendsABareCrAndEntriesStackNewestFirst) {
    auto& sim = Device("LQT6655");
    sim.SetValue("XA", "12");
    TypeAndSend("?xa");
    sim.ClearTranscript();
    TypeAndSend("   ");
    // The empty command is one bare CR after the wake and the identification.
    const auto lines = sim.TranscriptLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "");
    EXPECT_EQ(Commands(sim), (std::vector<std::string>{"?VM", "?V ", "?S"}));
    QTest::mouseClick(terminal->findChild<QPushButton*>("cmdSend"), Qt::LeftButton);
    EXPECT_EQ(terminal->ResponseText(),
              "Command: \t\tResponse: ?99\r\r\n"
              "Command: \t\tResponse: ?99\r\r\n"
              "Command: ?XA\t\tResponse: 12*\r\r\n");
}

// A model outside the accepted list is still served without a message.
TEST_F(TerminalTest, DeviceOutsideTheAcceptedListIsServed) {
    auto& sim = Device("LQT3355");
    sim.SetValue("PW", "07");
    TypeAndSend("?pw");
    EXPECT_EQ(terminal->ResponseText(), "Command: ?PW\t\tResponse: 07*\r\r\n");
    EXPECT_TRUE(messages.empty());
}

TEST_F(TerminalTest, UnansweredCommandIsSentAgainAfterABareCr) {
    auto& sim = Device("NYB-8");
    // Only "ZZ" is scripted silent, so the terminal sends a bare CR and then the command again.
    // The second try gets no answer either.
    sim.Script("ZZ", devsim::ScriptedReply{devsim::ScriptedReply::Kind::Silent, {}});
    TypeAndSend("zz");
    std::vector<std::string> tail = sim.TranscriptLines();
    ASSERT_GE(tail.size(), 3u);
    tail.erase(tail.begin(), tail.end() - 3);
    EXPECT_EQ(tail, (std::vector<std::string>{"ZZ", "", "ZZ"}));
    // The line logged is the last one received: the answer to the bare CR.
    EXPECT_EQ(terminal->ResponseText(), "Command: ZZ\t\tResponse: ?99\r\r\n");
}

// After the first command identifies the device, the device goes silent. The next command gives
// one message and ten bare CRs, adds no entry to the log and leaves the port closed and the window
// enabled.
TEST_F(TerminalTest, SilentDeviceGivesTheCommunicationMessageAndNoEntry) {
    auto& sim = Device("MZKD-xx");
    TypeAndSend("?vm");
    messages.clear();
    sim.SetSilent(true);
    sim.ClearTranscript();
    TypeAndSend("?s");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Communication cannot be established. \r\nMake sure the device is powered on and "
              "connected to the PC serial (COM) port.");
    EXPECT_EQ(Wakes(sim), 10u);  // five wakes of two bare CRs
    EXPECT_TRUE(Commands(sim).empty());
    EXPECT_EQ(terminal->ResponseText(), "Command: ?VM\t\tResponse: MZKD-8*\r\r\n");
    EXPECT_FALSE(gCommPort->PortOpen());
    EXPECT_TRUE(terminal->isEnabled());
}

// Clear empties both the stored and the shown log. A disabled window refuses to close, and the
// Close button hides it once it is enabled again.
TEST_F(TerminalTest, ClearEmptiesTheLogAndADisabledWindowStaysOpen) {
    Device("KR858-xx");
    TypeAndSend("?vm");
    QTest::mouseClick(terminal->findChild<QPushButton*>("cmdClear"), Qt::LeftButton);
    EXPECT_EQ(terminal->ResponseText(), "");
    EXPECT_EQ(terminal->findChild<QPlainTextEdit*>("txtResponse")->toPlainText(), "");
    terminal->setEnabled(false);
    EXPECT_FALSE(terminal->close());
    terminal->setEnabled(true);
    terminal->findChild<QPushButton*>("cmdClose")->click();
    EXPECT_FALSE(terminal->isVisible());
}

}  // namespace
