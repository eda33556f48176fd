// Binary frames over the line: every byte value goes out and comes in as it
// is, 00h, 04h, CR, XON and XOFF included, and the byte form of the command
// engine keeps the text form's acknowledgement and retry.
#include <gtest/gtest.h>

#include <QThread>
#include <mutex>

#include "serial/DeviceTest.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkTiming.h"
#include "serial/clsSerialCommAPI.h"

namespace {

// Takes `expected` bytes at a line start as one frame and acknowledges it.
class FrameRecorder : public devsim::ByteClaimer {
  public:
    explicit FrameRecorder(size_t expected) : expected_(expected) {}
    devsim::ByteClaim Offer(std::string_view bytes, bool lineStart) override {
        std::lock_guard lock(mutex_);
        if (held_.empty() && !lineStart) return {};
        devsim::ByteClaim claim;
        claim.taken = std::min(bytes.size(), expected_ - held_.size());
        held_.append(bytes.substr(0, claim.taken));
        if (held_.size() == expected_) {
            frames_.push_back(held_);
            held_.clear();
            claim.reply = "*\r";
        }
        return claim;
    }
    devsim::ByteClaim Quiet() override { return {}; }
    bool Holding() const override {
        std::lock_guard lock(mutex_);
        return !held_.empty();
    }
    std::vector<std::string> Frames() const {
        std::lock_guard lock(mutex_);
        return frames_;
    }

  private:
    mutable std::mutex mutex_;
    size_t expected_;
    std::string held_;
    std::vector<std::string> frames_;
};

QByteArray EveryByteValue() {
    QByteArray bytes;
    for (int i = 0; i < 256; ++i) bytes.append(static_cast<char>(i));
    return bytes;
}

class BytePathTest : public DeviceTest {};

}  // namespace

TEST_F(BytePathTest, EveryByteValueReachesTheDeviceUnchangedInOneFrame) {
    devsim::DeviceSimulator& sim = Device("LQT30xx");
    auto recorder = std::make_shared<FrameRecorder>(256);
    sim.SetByteClaimer(recorder);
    ASSERT_TRUE(SetPortOpen(true, true));
    QString reply;
    EXPECT_TRUE(SendCommandBytes(EveryByteValue(), 20, &reply, false, 0, false));
    EXPECT_EQ(reply, "*\r");
    ASSERT_EQ(recorder->Frames().size(), 1u);
    EXPECT_EQ(recorder->Frames()[0], EveryByteValue().toStdString());
    // The text form goes the same way: command, parameter and CR as bytes.
    sim.SetByteClaimer(nullptr);
    sim.SetValue("V", "00");
    EXPECT_TRUE(SendCommand("PV", "12", 20, &reply, true, 0, false));
    EXPECT_EQ(sim.Value("V"), "12");
    SetPortOpen(false, false);
}

TEST_F(BytePathTest, AnUnacknowledgedFrameIsSentAgainAfterABareCr) {
    devsim::DeviceSimulator& sim = Device("LQT30xx");
    ASSERT_TRUE(SetPortOpen(true, true));
    // Nothing claims the bytes: they form lines the device refuses.
    const QByteArray frame("\x01\x02\x00\x11\x13", 5);
    EXPECT_FALSE(SendCommandBytes(frame, 10, nullptr, true, 1, false));
    const std::string line(frame.constData(), static_cast<size_t>(frame.size()));
    EXPECT_EQ(sim.TranscriptLines(), (std::vector<std::string>{line, "", line}));
    SetPortOpen(false, false);
}

TEST_F(BytePathTest, EveryByteValueFromTheDeviceReachesTheProgram) {
    devsim::DeviceSimulator& sim = Device("LQT30xx");
    LinkTiming::Instance().SetPollHandler(nullptr);  // the bytes are read here
    ASSERT_TRUE(SetPortOpen(true, false));
    sim.SendUnsolicited(EveryByteValue().toStdString());
    QByteArray received;
    for (int i = 0; i < 2000 && received.size() < 256; ++i) {
        received += gCommPort->InputBytes(256);
        if (received.size() < 256) QThread::msleep(1);
    }
    EXPECT_EQ(received, EveryByteValue());
    SetPortOpen(false, false);
}
