/*
 * Tests the message boxes requested for communication and upload problems: their text, buttons,
 * default button, icon, check-box text and timer, and the codes the question boxes return. The
 * fixture sets the detected model to KR6285 so texts name it, and puts back the earlier model in
 * TearDown. Each call adds a MessageRequest to messages, which ExpectMessage compares field by
 * field.
 */
#include <gtest/gtest.h>

#include "serial/ConnectedDevice.h"
#include "serial/DeviceMessages.h"
#include "support/ProgramFolderTest.h"

namespace {
class DeviceMessagesTest : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // The model is saved before the test overwrites it, so other tests see it unchanged.
        saved_ = gDetectedModel;
        gDetectedModel = "KR6285";
    }
    void TearDown() override {
        gDetectedModel = saved_;
        ProgramFolderTest::TearDown();
    }

  private:
    QString saved_;
};

// Expected fields of one message; a true timer means an interval of 30000 is expected, false means
// 0.
struct Expected {
    QString text;
    int buttons, defaultButton, icon;
    QString checkText;
    bool timer;
};

void ExpectMessage(const MessageRequest& m, const Expected& e) {
    EXPECT_EQ(m.text, e.text);
    EXPECT_EQ(m.buttons, e.buttons) << m.text.toStdString();
    EXPECT_EQ(m.defaultButton, e.defaultButton) << m.text.toStdString();
    EXPECT_EQ(m.icon, e.icon) << m.text.toStdString();
    EXPECT_EQ(m.checkText, e.checkText) << m.text.toStdString();
    EXPECT_EQ(m.timerEnabled, e.timer) << m.text.toStdString();
    // The interval is checked as well as the enable flag, so a disabled timer must also leave it
    // at 0.
    EXPECT_EQ(m.timerInterval, e.timer ? 30000 : 0) << m.text.toStdString();
}
}  // namespace

// Each message is requested once in the order of the expected table. Only the reconnect notice
// with true has a timer. The questions use button code 4, with the don't-ask check box on the
// second update question and on the retry question.
TEST_F(DeviceMessagesTest, EachMessageHasItsTextButtonsAndIcon) {
    ShowCommunicationError();
    ShowPartialUpload(12);
    ShowReconnectNotice(true);
    ShowReconnectNotice(false);
    ShowUploadFileMissing();
    AskUpdateFileOnly();
    AskUpdateFileOnly(true);
    AskRetryDownload();
    ShowOptionNotSupported("Wireless", false);
    ShowOptionNotSupported("Calendar Tone && Bell Schedule was not selected or", true);

    const QString dontAsk = "&Don't ask me again";
    const Expected expected[] = {
        {"Communication cannot be established. \r\nMake sure the device is powered on and "
         "connected to the PC serial (COM) port.",
         0, 1, 48, "", false},
        {"Only 12 records were uploaded to the KR6285. ", 0, 1, 48, "", false},
        {"Communication with the KR6285 cannot be established. \r\nOrbek will try to reconnect "
         "within 5 seconds.",
         0, 0, 48, "", true},
        {"Communication with the KR6285 cannot be established. ", 0, 0, 48, "", false},
        {"File could not be found and could not be uploaded to KR6285. ", 0, 0, 16, "", false},
        {"Connection to KR6285 cannot be established. Click Yes to continue and update the "
         "database on the hard drive only, No to cancel this operation.",
         4, 6, 48, "", false},
        {"Connection to KR6285 cannot be established. Click Yes to continue and update the "
         "database on the hard drive only, No to cancel this operation.",
         4, 6, 48, dontAsk, false},
        {"Connection to KR6285 cannot be established. \r\nClick Yes to continue and retry to "
         "download from KR6285, No to cancel this operation.",
         4, 7, 48, dontAsk, false},
        {"Wireless option is not supported by the KR6285. \r\nThe KR6285 will not be updated.", 0,
         1, 48, "", false},
        {"Connection to KR6285 cannot be established or Calendar Tone && Bell Schedule was not "
         "selected or option is not supported by the KR6285.\r\nThe KR6285 will not be updated.",
         0, 1, 48, "", false},
    };
    // Exactly one request per call, so a message that was shown twice or not at all fails here.
    ASSERT_EQ(messages.size(), std::size(expected));
    for (size_t i = 0; i < messages.size(); ++i) ExpectMessage(messages[i], expected[i]);
}

// With "N/A" as the model, the option texts say "the device" instead, while the partial-upload
// text still inserts "N/A".
TEST_F(DeviceMessagesTest, NothingConnectedNamesTheDevice) {
    gDetectedModel = "N/A";
    ShowOptionNotSupported("Wireless", false);
    ShowOptionNotSupported("Wireless", true);
    ShowPartialUpload(0);
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(
        messages[0].text,
        "Wireless option is not supported by the device. \r\nThe device will not be updated.");
    EXPECT_EQ(messages[1].text,
              "Connection to device cannot be established or Wireless option is not supported by "
              "the device.\r\nThe device will not be updated.");
    EXPECT_EQ(messages[2].text, "Only 0 records were uploaded to the N/A. ");
}

// Only Yes returns Yes; No, a box already showing and a timeout all return No. Answer's second
// argument is the check-box state: true leaves gMessageOption set after AskUpdateFileOnly(true),
// while an answer without it leaves it false.
TEST_F(DeviceMessagesTest, QuestionsAnswerYesOnlyForYes) {
    struct Case {
        int answer;
        int result;
    } cases[] = {{msg::kResultYes, msg::kResultYes},
                 {msg::kResultNo, msg::kResultNo},
                 {msg::kAlreadyShowing, msg::kResultNo},
                 {msg::kResultTimedOut, msg::kResultNo}};
    for (const Case& c : cases) {
        Answer(c.answer, true);
        EXPECT_EQ(AskUpdateFileOnly(true), c.result) << c.answer;
        EXPECT_TRUE(gMessageOption);
        Answer(c.answer);
        EXPECT_EQ(AskRetryDownload(), c.result) << c.answer;
        EXPECT_FALSE(gMessageOption);
    }
}

// The reconnect notice returns the button code as given, a timeout included, instead of folding it
// into Yes or No.
TEST_F(DeviceMessagesTest, ReconnectNoticeReturnsTheButtonCode) {
    Answer(msg::kResultTimedOut);
    EXPECT_EQ(ShowReconnectNotice(true), msg::kResultTimedOut);
    Answer(msg::kResultOk);
    EXPECT_EQ(ShowReconnectNotice(false), msg::kResultOk);
}
