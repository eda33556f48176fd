// One file sent as an alert against the simulator's alert receiver over a
// pseudo-terminal: what the device stores, its resend and failure answers,
// the abort frame, and that no other exchange comes between two frames.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include "programmers/customalerts/AlertsFixture.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkSession.h"
#include "serial/TickCounter.h"
#include "serial/clsSerialCommAPI.h"

namespace {

using Block = devsim::AlertReceiver::BlockAnswer;

// Adds single-upload helpers to AlertsTest, so these tests call UploadAudioAlert directly instead
// of going through the Program button.
class AlertTransferTest : public AlertsTest {
  protected:
    // The window opened by `opener` for a device of `model`, the port open
    // with the fast poll as the programming run leaves it.
    void Open(const std::string& model = "LQT30xx", const std::string& firmware = {},
              const QString& openerName = "KX_GEN_LQT30xxProgrammer") {
        AddAlertDevice(model, firmware);
        ASSERT_NE(OpenAlerts(openerName, QString::fromStdString(model)), nullptr);
        SetPortOpen(true, true);
        // Clearing after the window has opened and the port is set means later checks see only
        // what the upload itself produced, not the opening read.
        messages.clear();
        sim->ClearTranscript();
    }
    // The file's bytes from `offset` as the device stores them: 04h as 05h,
    // filled with 05h to whole blocks.
    static std::string Stored(const QByteArray& file, qint64 offset, qint64 length) {
        QByteArray data = file.mid(offset, length);
        data.replace('\x04', '\x05');
        // Rounds up to whole 1024-byte blocks: a length of 1000 gives 1024, so 24 fill bytes are
        // appended, while 2048 stays 2048 with none.
        const qint64 padded = (length + 1023) / 1024 * 1024;
        data.append(QByteArray(padded - data.size(), '\x05'));
        return data.toStdString();
    }
    // A file of `size` bytes holding every byte value, 04h and 0Dh included.
    static QByteArray AllValues(int size) {
        QByteArray bytes;
        // Because 7 and 256 share no factor, every 256 consecutive indices give each byte value
        // once, so any size of 256 or more contains 04h and 0Dh.
        for (int i = 0; i < size; ++i) bytes.append(static_cast<char>(i * 7 % 256));
        return bytes;
    }
    bool Upload(const QString& path, int id, qint64 offset, qint64 length) {
        // The id is narrowed to int16_t and the title is the same for every upload.
        return alerts->UploadAudioAlert(path, static_cast<int16_t>(id), "Alert 11 (Custom)", offset,
                                        length);
    }
    bool CommunicationErrorShown() const {
        return std::any_of(messages.begin(), messages.end(), [](const MessageRequest& m) {
            // Only the start of the text is compared.
            return m.text.startsWith("Communication cannot be established. ");
        });
    }
};

}  // namespace

TEST_F(AlertTransferTest, TheDeviceStoresTheFilesBytesFromTheOffsetInNumberedFrames) {
    Open();
    struct Case {
        const char* name;
        int fileSize;
        qint64 offset;
        qint64 length;
        const char* blocks;
    };
    const Case cases[] = {
        {"two whole blocks", 3000, 40, 2048, "0002"},
        {"one short block", 1044, 40, 1000, "0001"},
        {"a length past the end is cut to the file", 1500, 40, 5000, "0002"},
    };
    // Ids start at 11 and the stored slot is read at id minus 10, so the three cases land in slots
    // 1, 2 and 3 and none overwrites another.
    int number = 11;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray file = AllValues(c.fileSize);
        const QString path = WriteFile(QStringLiteral("f%1.wav").arg(number), file);
        ASSERT_TRUE(Upload(path, number, c.offset, c.length));
        // The device holds only what the file has past the offset: in the third case min(5000,
        // 1500 - 40) = 1460 bytes, which is two blocks.
        const qint64 sent = std::min<qint64>(c.length, c.fileSize - c.offset);
        EXPECT_EQ(receiver->Alert(number - 10), Stored(file, c.offset, sent));
        ASSERT_FALSE(receiver->Headers().empty());
        const std::string header = receiver->Headers().back();
        // The header carries the block count as four digits after 28 bytes copied from the file's
        // start, e.g. 1000 bytes give "0001".
        EXPECT_EQ(header.substr(28, 4), c.blocks);
        EXPECT_EQ(header.substr(0, 28), file.left(28).toStdString());
        EXPECT_EQ(alerts->lblInfo->text(), "Done !");
        EXPECT_TRUE(alerts->lblInfo->isVisible());
        EXPECT_FALSE(alerts->prgProgress->isVisible());
        // The progress bar counts blocks, so its maximum matches the header's count.
        EXPECT_EQ(alerts->prgProgress->maximum(), QByteArray(c.blocks).toInt());
        EXPECT_TRUE(alerts->isEnabled());
        ++number;
    }
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(receiver->Aborts(), 0);
    // The upload on its own leaves the port open, unlike the Program run, which closes it.
    EXPECT_TRUE(gCommPort->PortOpen());
}

TEST_F(AlertTransferTest, AFullMemoryOfSixtyFourSlotsTakesWhatFitsTheSlot) {
    Open("LQT3355", "4.17", "KX_GEN_LQT33xxProgrammer");
    receiver->SetMemory(4096, 64);
    // The configuration is read before the upload so that the slot size just set on the receiver
    // is the one used.
    ASSERT_TRUE(alerts->ReadAlertMemoryConfiguration());
    const QByteArray file = WavBytes(100000);
    const QString path = WriteFile("long.wav", file);
    // The length asks for more than a slot holds: 64 blocks of 1024 are 65536 bytes, of which
    // 65492 come from the file and the last 44 are fill.
    ASSERT_TRUE(Upload(path, 12, 40, 100000));
    EXPECT_EQ(receiver->Headers().back().substr(28, 4), "0064");
    // Id 12 shows up in the header as "02".
    EXPECT_EQ(receiver->Headers().back().substr(38, 2), "02");
    EXPECT_EQ(receiver->FramesReceived(), 64);
    const std::optional<std::string> stored = receiver->Alert(2);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, Stored(file, 40, 65492));
    EXPECT_EQ(stored->substr(65492), std::string(44, '\x05'));
}

TEST_F(AlertTransferTest, AnMp3IsSentWholeBehindItsPatchedHeader) {
    gSelectedModel = "KR6235";
    Open("KR6235", {}, "KX_PPM_MainSystem");
    QByteArray mp3 = "ID3\x03" + AllValues(3000);
    const QString path = WriteFile("tune.mp3", mp3);
    // The MP3 is sent from offset 0 and whole: 3004 bytes round up to three blocks, hence "0003".
    ASSERT_TRUE(Upload(path, 7, 0, mp3.size()));
    const std::string header = receiver->Headers().back();
    EXPECT_EQ(header.substr(0, 28), mp3.left(28).toStdString());
    EXPECT_EQ(header.substr(28, 4), "0003");
    EXPECT_EQ(header.substr(37, 3),
              "\x01"
              "07");
    // Only the first 44 bytes of slot 7 are compared, with 04h stored as 05h as in Stored.
    EXPECT_EQ(receiver->Alert(7)->substr(0, 44), Stored(mp3, 0, 44).substr(0, 44));
}

TEST_F(AlertTransferTest, ResendsAreAnsweredUpToTheirLimitsThenTheTransferIsAborted) {
    struct Case {
        const char* name;
        std::string firmware;
        int fileBlocks;  // data bytes: blocks x 1024, + 100 for a short last block
        bool shortLast;
        int block;  // the block scripted
        Block answer;
        int times;
        bool ok;
        int sends;  // frames of that block received
    };
    // Sends are the first frame plus the resends answered: "four resends at most" gives 1 + 4 = 5,
    // the short last block 1 + 2 = 3, firmware 5.00 allows 1 + 50 = 51, and its short last block 1
    // + 25 = 26.
    const Case cases[] = {
        {"two resends then taken", "4.17", 4, false, 3, Block::Resend, 2, true, 3},
        {"four resends at most", "4.17", 4, false, 2, Block::Resend, 10, false, 5},
        {"two for the short last block", "4.17", 2, true, 3, Block::Resend, 10, false, 3},
        {"fifty at 5.000", "5.00", 2, false, 1, Block::Resend, 60, false, 51},
        {"twenty-five for the last at 5.000", "5.00", 1, true, 2, Block::Resend, 60, false, 26},
        {"the last block must end the transfer", "4.17", 1, true, 2, Block::Next, 1, false, 1},
        {"an early end goes on when blocks are whole", "4.17", 3, false, 1, Block::EarlyEnd, 1,
         true, 1},
        {"an early end before a short block fails", "4.17", 1, true, 1, Block::EarlyEnd, 1, false,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open("LQT3355", c.firmware, "KX_GEN_LQT33xxProgrammer");
        // With 4 whole blocks this is 4096 data bytes; with 2 blocks and a short last one it is
        // 2048 + 100 = 2148.
        const int length = c.fileBlocks * 1024 + (c.shortLast ? 100 : 0);
        const QString path = WriteFile("r.wav", WavBytes(length));
        receiver->ScriptBlock(c.block, c.answer, c.times);
        EXPECT_EQ(Upload(path, 11, 40, length), c.ok);
        EXPECT_EQ(receiver->FramesOf(c.block), c.sends);
        EXPECT_EQ(receiver->Aborts(), c.ok ? 0 : 1);
        EXPECT_EQ(CommunicationErrorShown(), !c.ok);
        EXPECT_EQ(alerts->lblInfo->text(), c.ok ? "Done !" : "Canceled !");
        EXPECT_TRUE(alerts->isEnabled());
        // Closing, flushing deferred deletes and dropping the opener and devices lets the next
        // case's Open build a fresh device and window.
        alerts->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        opener.reset();
        devices.clear();
    }
}

TEST_F(AlertTransferTest, ARefusedFrameWaitsItsTimeOutEmptiesTheQueueAndAborts) {
    Open();
    const QString path = WriteFile("q.wav", WavBytes(3000));
    receiver->ScriptBlock(1, Block::Refuse, 1);
    receiver->SetTrailingNoise("noise without an end");
    const int32_t start = CurrentTick();
    EXPECT_FALSE(Upload(path, 11, 40, 3000));
    // The refused frame is not given up at once: at least 150 ticks pass before the abort.
    EXPECT_GE(CurrentTick() - start, 150);
    EXPECT_EQ(receiver->Aborts(), 1);
    EXPECT_FALSE(receiver->Receiving());
    // The trailing noise must have been read off, so nothing is left in the input buffer for the
    // next exchange.
    EXPECT_EQ(gCommPort->InBufferCount(), 0);
    EXPECT_TRUE(CommunicationErrorShown());
    // A silent header and a silent device end the same way.
    messages.clear();
    receiver->SetWordAnswer("header", devsim::AlertReceiver::WordAnswer::Silent);
    EXPECT_FALSE(Upload(path, 11, 40, 3000));
    // The count includes the header of the first upload in this test.
    EXPECT_EQ(receiver->Headers().size(), 3u);  // sent twice (one retry)
    EXPECT_EQ(receiver->Aborts(), 2);
    sim->SetSilent(true);
    EXPECT_FALSE(Upload(path, 11, 40, 3000));
    // The abort frame goes out to a silent port too: unanswered, it is sent
    // once more after a bare CR.
    EXPECT_EQ(receiver->Aborts(), 4);
    EXPECT_EQ(alerts->lblInfo->text(), "Canceled !");
}

TEST_F(AlertTransferTest, FileErrorsAndAnEmptyLengthSendNoAbortFrame) {
    Open();
    EXPECT_FALSE(Upload(Folder() + "/audio/missing.wav", 11, 40, 1000));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Error accessing database file.");
    EXPECT_EQ(messages[0].icon, msg::kCritical);
    // A failed attempt leaves no file behind under the missing name.
    EXPECT_FALSE(QFile::exists(Folder() + "/audio/missing.wav"));
    EXPECT_EQ(receiver->Aborts(), 0);
    EXPECT_TRUE(receiver->Headers().empty());

    messages.clear();
    sim->ClearTranscript();
    const QString path = WriteFile("empty.wav", WavBytes(0));
    // A zero length fails before anything reaches the line, so there is neither a message nor an
    // abort frame.
    EXPECT_FALSE(Upload(path, 11, 40, 0));
    EXPECT_EQ(alerts->lblInfo->text(), "Canceled !");
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(sim->TranscriptLines().empty());
    EXPECT_TRUE(alerts->isEnabled());
}

TEST_F(AlertTransferTest, NoTimerExchangeComesBetweenTwoFramesOfAFile) {
    Open();
    int yields = 0;
    QObject owner;
    LinkSession::AddYieldHandler(&owner, [&yields] { ++yields; });
    // A scheduled page falls due while the file is on its way.
    int denied = 0;
    int granted = 0;
    // The 5 ms timer fires during the upload only if it lets events run; denied being above zero
    // shows that it does.
    QTimer due;
    due.setInterval(5);
    QObject::connect(&due, &QTimer::timeout, [&] {
        if (LinkSession::TryForTimer())
            ++granted;
        else
            ++denied;
    });
    due.start();
    const QString path = WriteFile("t.wav", WavBytes(6000));
    ASSERT_TRUE(Upload(path, 11, 40, 6000));
    due.stop();
    EXPECT_GT(denied, 0);
    EXPECT_EQ(granted, 0);
    // No yield handler runs during a single file.
    EXPECT_EQ(yields, 0);
    // Once the file is sent the page gets the link.
    EXPECT_NE(LinkSession::TryForTimer(), nullptr);
}
