// Programming a transmitter or repeater: the steps by model, firmware and
// window, their captions, progress and failure marks, the command log, the
// reset and the test transmission; the read's field failures and the
// block splitter.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "core/ComboHelpers.h"
#include "core/WindowHelpers.h"
#include "programmers/framework/form/FieldRules.h"
#include "programmers/framework/form/FormBinder.h"
#include "programmers/framework/jobs/ProgrammerState.h"
#include "programmers/transmitter/TransmitterBlocks.h"
#include "programmers/transmitter/TransmitterFixture.h"
#include "programmers/transmitter/TransmitterRun.h"
#include "serial/KX_SerialComm.h"
#include "serial/clsSerialCommAPI.h"

using namespace transmitter;

namespace {

// Every text the status label shows while it lives, in order.
class CaptionRecorder {
  public:
    explicit CaptionRecorder(QLabel* label) : label_(label) {
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start();
    }
    // Polls once more before returning so the final caption is kept even if it came after the last
    // timer tick.
    std::vector<QString> Texts() {
        Look();
        return texts_;
    }

  private:
    void Look() {
        // Adds the label's text only when it differs from the last one kept, so a caption held
        // over many polls is recorded once.
        if (texts_.empty() || texts_.back() != label_->text()) texts_.push_back(label_->text());
    }
    QLabel* label_;
    QTimer timer_;
    std::vector<QString> texts_;
};

// rfind with position 0 only matches at the start, so this keeps the lines that begin with the
// prefix, in order.
std::vector<std::string> Starting(const std::vector<std::string>& lines, const char* prefix) {
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
}

// Appended to a step's caption when it fails; a caption that ends in a space, such as "Resetting
// Device... ", then shows two spaces before the dash.
const QString kFailed = QStringLiteral(" - Failed.");

}  // namespace

class TransmitterRunTest : public TransmitterDeviceTest {
  protected:
    void SetUp() override {
        TransmitterDeviceTest::SetUp();
        UseScriptedAnswers();
    }
    // The window set for a device type and transmitter mode; the defaults'
    // question answered Yes.
    void Prepare(const char* device, const char* mode) {
        Choose("cmbDevice", device);
        Choose("cmbTxConfigurationMode", mode);
        messages.clear();
    }
    // Calls the programming run directly, so the Program command's checks and questions are not
    // part of these tests.
    bool Program() { return tx->ProgramDeviceSettings(); }
    // Writes are the sent lines starting with "P".
    std::vector<std::string> Writes() const { return Starting(Sent(), "P"); }
    QString Log() const { return tx->txtViewSerialCommands->toPlainText(); }
    // The progress maximum is the number of steps the run planned, as the step counts in the cases
    // below show.
    int Maximum() const { return tx->prgProgress->maximum(); }
};

TEST_F(TransmitterRunTest, ASilentDeviceGetsSixWakesAndNothingIsWritten) {
    OpenWith("KR858-xx", "10.0");
    Prepare("KR858-xx", "Data Transmitter");
    sim->SetSilent(true);
    EXPECT_FALSE(Program());
    // Six wakes go unanswered, each sending its CR twice, so 12 CRs; the run cancels before any
    // write, closes the port and hides the progress bar.
    EXPECT_EQ(Wakes(), 2 * 6);  // an unanswered wake sends its CR twice
    EXPECT_TRUE(Writes().empty());
    EXPECT_EQ(tx->lblInfo->text(), "Canceled !");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Communication cannot be established."));
    EXPECT_FALSE(gCommPort->PortOpen());
    EXPECT_TRUE(tx->isEnabled());
    EXPECT_FALSE(tx->prgProgress->isVisible());
}

TEST_F(TransmitterRunTest, WhatARunWritesFollowsModelAndFirmware) {
    struct Case {
        const char* model;
        const char* firmware;
        const char* window;
        const char* mode;
        // Only the starts of the leading writes are compared; an empty list marks a run refused
        // for its firmware.
        std::vector<std::string> writes;  // the words' starts, in order; none: refused
    };
    const std::vector<Case> cases = {
        // Firmware older than the window writes: refused with the reason.
        {"KR858-xx", "2.43", "KR858-xx", "Data Transmitter", {}},
        {"MZKD-xx", "4.08", "MZKD-xx", "Data Repeater", {}},
        {"MZKD-xx", "4.09", "MZKD-xx", "Intercom Repeater", {"PS", "PO", "PFD", "PFR1"}},
        {"MZKD-xx",
         "10.0",
         "MZKD-xx",
         "Intercom Repeater",
         {"PDC01-", "PDC02-", "PDC03-", "PDC05-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.firmware);
        OpenWith(c.model, c.firmware);
        Prepare(c.window, c.mode);
        tx->txtSerialNumber->setText("00000042");
        const bool refused = c.writes.empty();
        EXPECT_EQ(Program(), !refused);
        EXPECT_EQ(tx->lblInfo->text(), refused ? "Canceled !" : "Done !");
        const std::vector<std::string> writes = Writes();
        // Later writes may follow the listed ones; they are not checked.
        ASSERT_GE(writes.size(), c.writes.size());
        for (size_t i = 0; i < c.writes.size(); ++i)
            EXPECT_EQ(writes[i].rfind(c.writes[i], 0), 0u) << writes[i] << " for " << c.writes[i];
        if (refused) {
            EXPECT_TRUE(writes.empty());
        }
        EXPECT_FALSE(gCommPort->PortOpen());
        // A refused run sets no step failure, and its only message names the detected model.
        EXPECT_FALSE(tx->mStepFailed);
        ASSERT_EQ(messages.size(), refused ? 1u : 0u);
        if (refused) {
            EXPECT_TRUE(messages[0].text.startsWith(
                QStringLiteral("Detected device (%1, version: ").arg(c.model)));
        }
        tx->close();
        devices.clear();
    }
}

TEST_F(TransmitterRunTest, TheStepsFollowTheWindow) {
    OpenWith("MZKD-xx", "10.0");
    struct Case {
        const char* device;
        const char* mode;
        bool serialLocked;
        std::vector<std::string> blocks;
        int maximum;
    };
    const std::vector<Case> cases = {
        // The receive frequency is locked in the transmitter modes.
        {"KR858-xx", "Data Transmitter", false, {"PDC01", "PDC02"}, 2},
        {"KR858-xx", "Data Transmitter", true, {"PDC02"}, 1},
        {"MZKD-xx", "Data Repeater", false, {"PDC01", "PDC02", "PDC03", "PDC04", "PDC05"}, 5},
        {"MZKD-xx", "Clock Repeater", false, {"PDC01", "PDC02", "PDC03", "PDC04", "PDC05"}, 5},
        {"MZKD-xx", "Intercom Repeater", false, {"PDC01", "PDC02", "PDC03", "PDC05"}, 4},
        {"MZKD-xx", "Voice Repeater", false, {"PDC01", "PDC02", "PDC03", "PDC05"}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + c.mode + (c.serialLocked ? " locked" : ""));
        Prepare(c.device, c.mode);
        SetTextBoxLocked(tx->txtSerialNumber, c.serialLocked);
        tx->txtSerialNumber->setText("00000042");
        sim->ClearTranscript();
        EXPECT_TRUE(Program());
        std::vector<std::string> blocks;
        for (const std::string& line : Writes()) blocks.push_back(line.substr(0, 5));
        EXPECT_EQ(blocks, c.blocks);
        EXPECT_EQ(Maximum(), c.maximum);
        EXPECT_TRUE(device->Refusals().empty());
        // Unlocked again so the next case starts with an editable serial box.
        SetTextBoxLocked(tx->txtSerialNumber, false);
    }
}

TEST_F(TransmitterRunTest, FailedStepsAreMarkedAndTheRunGoesOn) {
    OpenWith("MZKD-xx", "10.0");
    Prepare("MZKD-xx", "Data Repeater");
    tx->txtSerialNumber->setText("00000042");
    Get<QCheckBox>("chkContinuousProgrammingMode")->setChecked(true);
    // With both check boxes set the run begins with a reset, so there are six steps: the reset and
    // five blocks.
    Get<QCheckBox>("chkContinuousProgrammingModeReset")->setChecked(true);
    // Refusing the reset word and every block write makes each step fail while the run goes on to
    // the next one.
    device->Refuse("?XR");
    for (int n = 1; n <= 5; ++n) device->Refuse("PDC0" + std::to_string(n) + "-");
    CaptionRecorder captions(tx->lblInfo);
    // The run still returns true and ends "Done !" with every caption marked failed, so only
    // mStepFailed tells of the failures.
    EXPECT_TRUE(Program());
    const std::vector<QString> texts = captions.Texts();
    for (const char* caption :
         {"Resetting Device... ", "Programming Configuration and Serial Number... ",
          "Programming Transmitter Settings...",
          "Programming Receive Channel && Repeater Settings...",
          "Programming Receive Channel Secondary Frequencies...",
          "Programming Repeater Options..."})
        EXPECT_NE(std::find(texts.begin(), texts.end(), QString::fromLatin1(caption) + kFailed),
                  texts.end())
            << caption;
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Resetting Device...  - Failed."), texts.end());
    EXPECT_EQ(texts.back(), "Done !");
    EXPECT_TRUE(tx->mStepFailed);
    EXPECT_EQ(Maximum(), 6);
    // A failed serial write leaves the number as it was.
    EXPECT_EQ(tx->txtSerialNumber->text(), "00000042");
    // The refused reset word is sent twice, once and then retried once.
    EXPECT_EQ(Starting(Sent(), "?XR").size(), 2u);  // with its one retry
}

TEST_F(TransmitterRunTest, SerialAdvancesAndFieldsGoAsTheyStand) {
    OpenWith("KR858-xx", "10.0");
    Prepare("KR858-xx", "LQT18xx Transmitter");
    tx->chkSNAutoIncrement->setChecked(true);
    tx->txtSNIncrement->setText("01");
    tx->txtSerialNumber->setText("00000099");
    // A list without a selection is an empty field.
    Get<QComboBox>("cmbTxIFBandwidth")->setCurrentIndex(-1);
    EXPECT_TRUE(Program());
    // The device receives 00000099 in block 01, and only then does the window advance by the
    // increment 01 to 00000100.
    EXPECT_EQ(tx->txtSerialNumber->text(), "00000100");
    EXPECT_EQ(device->Cell("SERIAL"), "00000099");
    const std::vector<std::string> writes = Writes();
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0], "PDC01-XXXXXXXXXX-XX.XX-00000099-0");
    // The IF bandwidth list has no selection, so its field is empty, giving two dashes in a row
    // after the range code 57.
    EXPECT_NE(writes[1].find("-57--"), std::string::npos) << writes[1];
    // A Tx frequency that is no number is never sent: the step fails.
    tx->Form()->SetText("txtTxFrequency", "N/A");
    sim->ClearTranscript();
    EXPECT_TRUE(Program());
    EXPECT_TRUE(Starting(Sent(), "PDC02").empty());
    EXPECT_EQ(Starting(Sent(), "PDC01").size(), 1u);
    EXPECT_TRUE(tx->mStepFailed);
    EXPECT_EQ(tx->txtSerialNumber->text(), "00000101");
}

TEST_F(TransmitterRunTest, OlderFirmwareSetListsThatCannotBeBuiltSendNothing) {
    OpenWith("MZKD-xx", "4.09");
    Prepare("MZKD-xx", "Data Repeater");
    tx->txtSerialNumber->setText("00000042");
    // At 4.09 the receive frequency goes as its own word, PFR1; with "N/A" it cannot be built, so
    // nothing is sent for it and the step is marked failed.
    tx->Form()->SetText("txtRxFrequency", "N/A");
    EXPECT_TRUE(Program());
    EXPECT_TRUE(Starting(Sent(), "PFR1").empty());
    EXPECT_TRUE(tx->mStepFailed);
    EXPECT_EQ(tx->lblInfo->text(), "Done !");
    // The failed step has its log entry, without lines of words.
    const QString log = Log();
    // Step 3 has its header and no lines under it, so the next header follows at once.
    EXPECT_TRUE(log.contains("--- 3 --- \n--- 4 --- ")) << log.toStdString();
}

TEST_F(TransmitterRunTest, TheLogShowsEveryExchange) {
    OpenWith("MZKD-xx", "4.09");
    Prepare("MZKD-xx", "Data Repeater");
    tx->txtSerialNumber->setText("00000042");
    device->Refuse("PFI");
    EXPECT_TRUE(Program());
    QString log = Log();
    EXPECT_TRUE(log.startsWith("Date & Time: ")) << log.toStdString();
    // The first line is the date and time, two digits for each part with AM or PM, followed by the
    // header of step 1.
    const QRegularExpression date(
        "^Date & Time: \\d\\d/\\d\\d/\\d\\d, \\d\\d:\\d\\d:\\d\\d (AM|PM)\n--- 1 --- \n");
    EXPECT_TRUE(date.match(log).hasMatch()) << log.toStdString();
    EXPECT_TRUE(
        log.contains("Description: Serial Number\t, Command: PS00000042\t, Response: "
                     "Success"))
        << log.toStdString();
    EXPECT_TRUE(log.contains("Description: Tx IF Bandwidth\t, Command: PFI0\t, Response: Failed"))
        << log.toStdString();

    // A read entry without a reply shows nothing behind "Response: ".
    device->Silence("?FS");
    tx->cmdRead->click();
    log = Log();
    EXPECT_TRUE(log.contains("Description: RSSI\t, Command: ?FS\t, Response: \n"))
        << log.toStdString();
    EXPECT_TRUE(log.contains("Command: ?V\t, Response: 4.09")) << log.toStdString();
    // At 4.09 the read goes by parameters, so no block read is logged.
    EXPECT_FALSE(log.contains("RDC0"));

    // A run without block 01 writes no date line.
    SetTextBoxLocked(tx->txtSerialNumber, true);
    EXPECT_TRUE(Program());
    // With the serial locked the run starts at step 2; the log holds only this run, and the date
    // line comes only with step 1.
    EXPECT_TRUE(Log().startsWith("--- 2 --- \n")) << Log().toStdString();
}

TEST_F(TransmitterRunTest, AHiddenLogTakesNothing) {
    OpenWith("MZKD-xx", "10.0");
    Prepare("MZKD-xx", "Data Repeater");
    tx->txtSerialNumber->setText("00000042");
    tx->txtViewSerialCommands->setPlainText("kept");
    tx->txtViewSerialCommands->hide();
    // With the log box hidden the call leaves the text already there untouched.
    LogSerialCommands(*tx, false, 1, false, {}, "X");
    EXPECT_EQ(Log(), "kept");
}

TEST_F(TransmitterRunTest, ResetPutsTheListsBackAfterAnAcknowledgement) {
    OpenWith("MZKD-xx", "10.0", {{"SERIAL", "00000077"}, {"RID", "05"}});
    Prepare("MZKD-xx", "Data Repeater");
    auto* range = Get<QComboBox>("cmbTxFrequencyRange");
    range->setCurrentIndex(3);
    // Declined: nothing is sent.
    Answer(msg::kResultNo);
    tx->cmdReset->click();
    EXPECT_TRUE(sim->TranscriptLines().empty());
    EXPECT_EQ(QApplication::focusWidget(), tx->txtVersion);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Are you sure you want to reset the device to the factory defaults?");
    EXPECT_EQ(messages[0].defaultButton, msg::kResultNo);
    // A silent device: five wakes, no message.
    messages.clear();
    sim->SetSilent(true);
    Answer(msg::kResultYes);
    tx->cmdReset->click();
    // Five unanswered wakes, each sending its CR twice, give 10 CRs; the only message is the reset
    // question, and the lists keep their selections.
    EXPECT_EQ(Wakes(), 2 * 5);  // an unanswered wake sends its CR twice
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(range->currentIndex(), 3);
    EXPECT_EQ(QApplication::focusWidget(), Get<QWidget>("cmbDevice"));
    EXPECT_FALSE(gCommPort->PortOpen());
    // Acknowledged: the factory memory, the lists at their first entry.
    sim->SetSilent(false);
    sim->ClearTranscript();
    messages.clear();
    Answer(msg::kResultYes);
    tx->cmdReset->click();
    // The reset word goes once; the device's memory returns to its factory values, so the repeater
    // ID reads "00".
    EXPECT_EQ(Starting(Sent(), "?XR").size(), 1u);
    EXPECT_EQ(device->Cell("RID"), "00");
    EXPECT_EQ(messages.size(), 1u);
    // After the reset each list is at its first entry and its N/A box reads "N/A".
    for (const char* list : {"cmbDevice", "cmbTxFrequencyRange", "cmbRxFrequencyRange"})
        EXPECT_EQ(Get<QComboBox>(list)->currentIndex(), 0) << list;
    for (const char* box : {"txtDevice", "txtTxFrequencyRange", "txtRxFrequencyRange"})
        EXPECT_EQ(Get<QLineEdit>(box)->text(), "N/A") << box;
    EXPECT_TRUE(tx->isEnabled());
    EXPECT_FALSE(gCommPort->PortOpen());
    // Refused: the communication message, the window as it was.
    range->setCurrentIndex(3);
    device->Refuse("?XR");
    messages.clear();
    Answer(msg::kResultYes);
    tx->cmdReset->click();
    // The two messages are the reset question and then the communication message; the range list
    // keeps its index 3.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[1].text.startsWith("Communication cannot be established."));
    EXPECT_EQ(range->currentIndex(), 3);
}

TEST_F(TransmitterRunTest, TheTestSendsTheCodeOfItsDeviceAndEndsIt) {
    struct Case {
        const char* model;
        const char* firmware;
        const char* entry;
        std::vector<std::string> sent;  // empty: refused
    };
    const std::vector<Case> cases = {
        {"KR858-xx", "10.0", "Carrier (Low Limit)", {"TT5", "TT0"}},
        {"KR858-xx", "3.0", "Carrier (Low Limit)", {"TT", "TT0"}},
        {"KR858-xx", "3.0", "2400 bps", {"TT2", "TT0"}},
        {"KR858-xx", "2.44", "512 bps", {"TT0", "TT0"}},
        {"MZKD-xx", "10.0", "1200 bps", {"TT1", "TT0"}},
        {"MZKD-xx", "9.99", "512 bps", {}},
        // Older than the window takes: refused before any test.
        {"KR858-xx", "2.43", "512 bps", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.firmware + " " + c.entry);
        OpenWith(c.model, c.firmware);
        Choose("cmbTxTest", c.entry);
        auto* button = Get<QPushButton>("cmdTxTest");
        button->click();
        EXPECT_EQ(Starting(Sent(), "TT"), c.sent);
        ASSERT_EQ(messages.size(), 1u);
        // The branch chooses the expected message: below 2.44 the detection refusal; otherwise,
        // for an empty list, the unsupported message with the version as QString::number prints
        // it, so 9.99 shows as "9.99".
        if (c.sent.empty() && std::stod(c.firmware) < 2.44) {
            EXPECT_TRUE(messages[0].text.startsWith(
                QStringLiteral("Detected device (%1, version: ").arg(c.model)));
        } else if (c.sent.empty()) {
            EXPECT_EQ(messages[0].text,
                      QStringLiteral("This feature is not supported by the detected device (%1 "
                                     "Version %2).")
                          .arg(c.model, QString::number(std::stod(c.firmware))));
        } else {
            // A started test shows a Cancel-only box with a 30000 ms timer and the entry's name.
            EXPECT_EQ(messages[0].text, QStringLiteral("Testing Tx - %1 ...").arg(c.entry));
            EXPECT_EQ(messages[0].buttons, msg::kCancel);
            EXPECT_EQ(messages[0].timerInterval, 30000);
        }
        EXPECT_TRUE(button->isEnabled());
        EXPECT_TRUE(tx->isEnabled());
        // Every case ends with the button and window enabled, the focus on the test list and the
        // port closed.
        EXPECT_EQ(QApplication::focusWidget(), Get<QWidget>("cmbTxTest"));
        EXPECT_FALSE(gCommPort->PortOpen());
        tx->close();
        devices.clear();
    }
}

TEST_F(TransmitterRunTest, ARefusedTestIsMarkedFailed) {
    OpenWith("KR858-xx", "10.0");
    // Refusing every word that starts with "TT" makes the test's only step fail.
    device->Refuse("TT");
    Choose("cmbTxTest", "1200 bps");
    CaptionRecorder captions(tx->lblInfo);
    Get<QPushButton>("cmdTxTest")->click();
    const std::vector<QString> texts = captions.Texts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const QString& t) { return t.endsWith(kFailed); }))
        << texts.size() << " " << texts.back().toStdString();
    EXPECT_FALSE(tx->lblInfo->isVisible());
    // The refused word and its one retry are sent, and no "TT0" follows; no message is shown and
    // the label is hidden at the end.
    EXPECT_EQ(Starting(Sent(), "TT").size(), 2u);  // the word and its retry, no end
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(Get<QPushButton>("cmdTxTest")->isEnabled());
}

TEST(TransmitterSplit, BlockTextsSplitFromTheirFirstField) {
    struct Case {
        QString text;
        // start is a 1-based position: 7 is the first character after "!DC05-", and 18 skips
        // "!DC01-", the 10-character model field and its dash, so the dash inside the model is
        // never split on.
        int start;
        bool result;
        QStringList fields;
    };
    const std::vector<Case> cases = {
        {"!DC05-00-00-0-1", 7, true, {"00", "00", "0", "1"}},
        {"!DC05-", 7, false, {""}},
        {"!DC05-00--0-1", 7, true, {"00", "", "0", "1"}},
        {"!DC05-00-00-0-1-", 7, true, {"00", "00", "0", "1"}},
        {"!DC05-00-00--", 7, true, {"00", "00"}},
        {"!DC01-KR858-xx  -10.00-00000042-0", 18, true, {"10.00", "00000042", "0"}},
        {"!DC0", 7, false, {""}},
    };
    for (const Case& c : cases) {
        QStringList fields;
        EXPECT_EQ(SplitBlockFields(c.text, fields, "-", c.start), c.result) << c.text.toStdString();
        EXPECT_EQ(fields, c.fields) << c.text.toStdString();
    }
    QString joined;
    // Joining keeps the empty field, so "A", "" and "B" become "A--B".
    EXPECT_TRUE(JoinBlockFields(joined, {"A", "", "B"}, "-"));
    EXPECT_EQ(joined, "A--B");
}
