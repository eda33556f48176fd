// The alert memory configuration: "?MC" read at opening and on request,
// "PMC" written after the question, and every way a device can fail them.
#include <QComboBox>
#include <QPushButton>

#include "programmers/customalerts/AlertsFixture.h"
#include "serial/KX_SerialComm.h"
#include "serial/clsSerialCommAPI.h"

namespace {

using WordAnswer = devsim::AlertReceiver::WordAnswer;
// The message shown when "?MC" is refused or unanswered, and again after a refused "PMC".
const QString kNoAlerts = QStringLiteral(
    "Device is not detected or custom alerts option is not supported by detected device.");
const QString kQuestion = QStringLiteral(
    "Selecting this option will erase all currently programmed audio messages. Are you sure you "
    "want to change the memory configuration?");

class AlertMemoryTest : public AlertsTest {
  protected:
    // The messages and the transcript are cleared after opening, so each check sees only what its
    // own step caused, not the opening read.
    void Open() {
        AddAlertDevice("LQT30xx");
        ASSERT_NE(OpenAlerts(kSpeaker, "LQT30xx"), nullptr);
        messages.clear();
        sim->ClearTranscript();
    }
    // Chooses a list entry by its exact text, as a user would, without any device exchange.
    void Request(const QString& entry) {
        alerts->cmbMemoryConfiguration->setCurrentIndex(
            alerts->cmbMemoryConfiguration->findText(entry));
    }
    // Only transcript lines that begin with "PMC" are kept, so a count of writes ignores the reads
    // around them.
    std::vector<std::string> PmcLines() const {
        std::vector<std::string> out;
        for (const std::string& line : sim->TranscriptLines())
            if (line.rfind("PMC", 0) == 0) out.push_back(line);
        return out;
    }
};

}  // namespace

// The entry text shows the partition count and 512 / partitions seconds: 4 gives 128, 8 gives 64.
// A refused or silent read shows "00 (Not Supported)", sets the memory size to 0 and gives one
// exclamation message. After each case the port is closed again and the window is enabled.
TEST_F(AlertMemoryTest, ReadShowsTheDevicesEntryOrNotSupportedWithTheMessage) {
    Open();
    struct Case {
        const char* name;
        WordAnswer answer;
        int partitions;
        const char* entry;
        bool result;
        bool message;
    };
    const Case cases[] = {
        {"four partitions", WordAnswer::Answer, 4, "04 (128 Seconds Each / 8kbps)", true, false},
        {"refused", WordAnswer::Refuse, 8, "00 (Not Supported)", false, true},
        {"silent", WordAnswer::Silent, 8, "00 (Not Supported)", false, true},
        {"eight partitions", WordAnswer::Answer, 8, "08 (64 Seconds Each / 8kbps)", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        receiver->SetWordAnswer("?MC", c.answer);
        receiver->SetMemory(4096, c.partitions);
        EXPECT_EQ(alerts->ReadAlertMemoryConfiguration(), c.result);
        EXPECT_EQ(alerts->cmbMemoryConfiguration->currentText(), c.entry);
        EXPECT_FLOAT_EQ(alerts->mAlertMemorySize, c.result ? 4096 : 0);
        ASSERT_EQ(messages.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(messages[0].text, kNoAlerts);
            EXPECT_EQ(messages[0].icon, msg::kExclamation);
        }
        EXPECT_FALSE(gCommPort->PortOpen());
        EXPECT_TRUE(alerts->isEnabled());
    }
}

TEST_F(AlertMemoryTest, AConfigurationWithoutAnEntryIsNoValueAndThePortIsPutBack) {
    Open();
    // 2048 KB with 8 partitions has no list entry. The read returns false with no message, but
    // still takes 2048 as the memory size and leaves the requested entry shown.
    receiver->SetMemory(2048, 8);  // another memory size: "204808"
    for (bool openBefore : {false, true}) {
        SCOPED_TRACE(openBefore);
        // The read must leave the port open or closed exactly as it found it.
        SetPortOpen(openBefore, false);
        Request("02 (256 Seconds Each / 8kbps)");
        EXPECT_FALSE(alerts->ReadAlertMemoryConfiguration());
        EXPECT_TRUE(messages.empty());
        EXPECT_FLOAT_EQ(alerts->mAlertMemorySize, 2048);
        EXPECT_EQ(alerts->cmbMemoryConfiguration->currentText(), "02 (256 Seconds Each / 8kbps)");
        EXPECT_EQ(gCommPort->PortOpen(), openBefore);
        EXPECT_TRUE(alerts->isEnabled());
    }
    SetPortOpen(false, false);
}

TEST_F(AlertMemoryTest, ASilentOrRefusedDeviceLeavesTheListAsItWas) {
    Open();
    Request("16 (32 Seconds Each / 8kbps)");
    sim->SetSilent(true);
    // A silent device leaves the chosen entry as it was, shows the communication message and sets
    // the memory size to 0.
    EXPECT_FALSE(alerts->ReadAlertMemoryConfiguration());
    EXPECT_EQ(alerts->cmbMemoryConfiguration->currentText(), "16 (32 Seconds Each / 8kbps)");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Communication cannot be established. "));
    EXPECT_FLOAT_EQ(alerts->mAlertMemorySize, 0);
    // Another model than the opener accepts: the refusal, no "?MC".
    sim->SetSilent(false);
    // The window is closed and its deferred deletion delivered, so the second open starts from a
    // new window with no accepted list and no opener.
    gSupportedDevices.clear();
    opener.reset();
    messages.clear();
    sim->ClearTranscript();
    alerts->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The device is an LQT30xx but the window is opened for LQT36xx, so the mismatch refusal comes
    // first and "?MC" is never sent.
    ASSERT_NE(OpenAlerts(kSpeaker, "LQT36xx"), nullptr);
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages[0].text.startsWith("Detected device (LQT30xx"));
    for (const std::string& line : sim->TranscriptLines()) EXPECT_NE(line, "?MC");
}

TEST_F(AlertMemoryTest, UpdateAsksThenWritesTheNewCountAndShowsItsEntry) {
    Open();
    Request("16 (32 Seconds Each / 8kbps)");
    // Yes is queued before the click, so the question returns at once. It must be Yes/No with No
    // as the default.
    Answer(msg::kResultYes);
    alerts->cmdWriteMemoryConfiguration->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, kQuestion);
    EXPECT_EQ(messages[0].buttons, msg::kYesNo);
    EXPECT_EQ(messages[0].defaultButton, msg::kResultNo);
    EXPECT_EQ(messages[0].icon, msg::kQuestion);
    EXPECT_EQ(PmcLines(), std::vector<std::string>{"PMC16"});
    EXPECT_EQ(receiver->Partitions(), 16);
    EXPECT_EQ(receiver->Erasures(), 1);
    EXPECT_EQ(alerts->cmbMemoryConfiguration->currentText(), "16 (32 Seconds Each / 8kbps)");
    EXPECT_FALSE(gCommPort->PortOpen());
    EXPECT_EQ(alerts->focusWidget(), alerts->cmbMemoryConfiguration);

    // The device's own count: read, nothing asked, nothing written.
    messages.clear();
    sim->ClearTranscript();
    // The device already has 16 partitions, so only "?MC" is exchanged.
    alerts->cmdWriteMemoryConfiguration->click();
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(PmcLines().empty());
    EXPECT_EQ(ExchangeLines(), std::vector<std::string>{"?MC"});

    // No: nothing sent, the device's entry shown.
    Request("32 (16 Seconds Each / 8kbps)");
    // After No, the entry goes back to the device's 16 partitions, read earlier.
    Answer(msg::kResultNo);
    alerts->cmdWriteMemoryConfiguration->click();
    EXPECT_TRUE(PmcLines().empty());
    EXPECT_EQ(alerts->cmbMemoryConfiguration->currentText(), "16 (32 Seconds Each / 8kbps)");

    // "00": written after the question, no further message.
    messages.clear();
    // "00" is asked about and written like any other count. The one message is the question
    // itself.
    Request("00 (Not Supported)");
    Answer(msg::kResultYes);
    alerts->cmdWriteMemoryConfiguration->click();
    EXPECT_EQ(PmcLines(), std::vector<std::string>{"PMC00"});
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(receiver->Partitions(), 0);
    EXPECT_EQ(alerts->cmbMemoryConfiguration->currentText(), "00 (Not Supported)");
}

TEST_F(AlertMemoryTest, ARefusedOrUnreachableUpdateSaysSo) {
    Open();
    // The write still returns true while refused. "PMC16" is sent twice, one try and one retry,
    // then the information message appears and the device's 08 entry is shown.
    receiver->SetWordAnswer("PMC", WordAnswer::Refuse);
    Answer(msg::kResultYes);
    EXPECT_TRUE(alerts->WriteAlertMemoryConfiguration(16));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, kNoAlerts);
    EXPECT_EQ(messages[1].icon, msg::kInformation);
    EXPECT_EQ(PmcLines(), (std::vector<std::string>{"PMC16", "PMC16"}));  // one retry
    EXPECT_EQ(alerts->cmbMemoryConfiguration->currentText(), "08 (64 Seconds Each / 8kbps)");

    messages.clear();
    sim->SetSilent(true);
    // With a silent device, the communication message is followed by one naming the last model
    // identified.
    EXPECT_TRUE(alerts->WriteAlertMemoryConfiguration(16));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[0].text.startsWith("Communication cannot be established. "));
    // The last device identified is named.
    EXPECT_EQ(messages[1].text,
              "Connection to LQT30xx cannot be established or programming option is not "
              "supported by the LQT30xx.\r\nThe LQT30xx will not be updated.");
    EXPECT_FALSE(gCommPort->PortOpen());
    EXPECT_TRUE(alerts->isEnabled());
}

// A KR6235 read from the system window takes only its memory size, 9990 KB, shows "Not Applicable"
// instead of a partition entry and gives no message.
TEST_F(AlertMemoryTest, TheSystemEventsStationReadsItsMemorySizeAlone) {
    AddAlertDevice("KR6235");
    receiver->SetMemory(9990, 0);
    gSelectedModel = "KR6235";
    ASSERT_NE(OpenAlerts("KX_PPM_MainSystem", "KR6235"), nullptr);
    EXPECT_TRUE(messages.empty());
    EXPECT_FLOAT_EQ(alerts->mAlertMemorySize, 9990);
    EXPECT_EQ(alerts->cmbMemoryConfiguration->currentText(), "Not Applicable");
}
