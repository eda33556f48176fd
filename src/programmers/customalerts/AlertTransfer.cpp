#include "programmers/customalerts/AlertTransfer.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "core/ShowMessage.h"
#include "platform/PumpEvents.h"
#include "programmers/customalerts/AlertFrames.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceMessages.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkSession.h"
#include "serial/TickCounter.h"

namespace {

constexpr int kPingTicks = 20;
constexpr int kFrameTicks = 150;
constexpr int kResendPauseTicks = 10;
constexpr int kAbortTicks = 60;

const QString kResendReply = QStringLiteral("R*\r");
const QString kNextReply = QStringLiteral("N*\r");
const QString kEndReply = QStringLiteral("E*\r");

// One upload, from the wake to its ending.
class AlertUploadRun {
  public:
    AlertUploadRun(AlertTransferView& view, const AlertUpload& upload)
        : view_(view), upload_(upload) {}

    bool Run();

  private:
    bool SendFullBlocks();
    bool SendLastBlock();
    // Sends a data frame and again while the device asks for it, at most
    // `resends` times; the last reply line.
    QString SendFrame(const QByteArray& frame, int retries, int resends);
    bool ReadBlock(int block, qint64 size, QByteArray& bytes);
    void ShowBlockStatus();
    bool Canceled();
    bool Failure();
    bool FileError(const QString& text);

    AlertTransferView& view_;
    const AlertUpload& upload_;
    QFile file_;
    alerts::AlertSlot slot_;
    qint64 length_ = 0;
    int blocks_ = 0;
    qint64 fullBlocks_ = 0;
    qint64 lastBlockSize_ = 0;
    int value_ = 0;
    bool transferring_ = false;  // the header was acknowledged
};

bool AlertUploadRun::Run() {
    view_.SetTransferBusy(true);
    // Held for the whole file, with no yield point: a timer exchange between
    // two frames would end up in the device's frame stream.
    LinkSession link;
    // Nothing to send (an empty data chunk): no header announcing no blocks.
    if (upload_.dataLength <= 0) return Canceled();
    if (!PingDevice(kPingTicks)) {
        ShowCommunicationError();
        return Failure();
    }
    slot_ = alerts::SlotFor(gDetectedModel, gDetectedVersion, upload_.memoryKb, upload_.partitions,
                            upload_.alertId);
    length_ = alerts::FittedLength(upload_.dataLength, slot_.capacity);
    // The file is never created here: a missing one is an error of its own.
    if (!QFileInfo::exists(upload_.filePath))
        return FileError(QStringLiteral("Error accessing database file."));
    file_.setFileName(upload_.filePath);
    if (!file_.open(QIODevice::ReadOnly))
        return FileError(QStringLiteral("Please confirm the file ") + upload_.filePath +
                         QStringLiteral(" exists and that you have the appropriate access "
                                        "permissions."));
    // A length that claims more bytes than the file holds sends only those.
    length_ = std::min(length_, file_.size() - upload_.dataOffset);
    if (length_ <= 0) return Canceled();
    blocks_ = alerts::BlockCount(length_);
    fullBlocks_ = length_ / alerts::kBlockBytes;
    lastBlockSize_ = length_ - fullBlocks_ * alerts::kBlockBytes;
    const QByteArray first = file_.read(alerts::kHeaderSourceBytes);
    if (first.isEmpty() && file_.error() != QFileDevice::NoError)
        return FileError(QStringLiteral("Error accessing database file."));
    const QByteArray header = alerts::AudioHeaderFrame(first, blocks_, slot_.alertNumber);
    view_.ShowTransferStatus(QStringLiteral("Please wait..."));
    if (!SendCommandBytes(header, slot_.headerTicks, nullptr, false, 1, false)) {
        ShowCommunicationError();
        return Failure();
    }
    transferring_ = true;
    view_.BeginTransferProgress(blocks_);
    platform::PumpPendingEvents();
    if (!SendFullBlocks()) return false;
    if (lastBlockSize_ > 0 && !SendLastBlock()) return false;
    file_.close();
    view_.ShowTransferStatus(QStringLiteral("Done !"));
    view_.EndTransferProgress();
    view_.SetTransferBusy(false);
    return true;
}

bool AlertUploadRun::SendFullBlocks() {
    for (int block = 1; block <= fullBlocks_; ++block) {
        QByteArray bytes;
        if (!ReadBlock(block, alerts::kBlockBytes, bytes)) return false;
        const QByteArray frame = alerts::AudioDataFrame(bytes, block);
        ++value_;
        view_.SetTransferProgress(value_);
        ShowBlockStatus();
        const QString reply = SendFrame(frame, 0, slot_.resendLimit);
        // "E*" ends the transfer; after a full block only when nothing is left.
        const bool taken = reply == kNextReply || (reply == kEndReply && lastBlockSize_ == 0);
        if (!taken) {
            DiscardReceivedBytes();
            ShowCommunicationError();
            return Failure();
        }
        ShowBlockStatus();
        platform::PumpPendingEvents();
    }
    return true;
}

bool AlertUploadRun::SendLastBlock() {
    const int block = static_cast<int>(fullBlocks_) + 1;
    QByteArray bytes;
    if (!ReadBlock(block, lastBlockSize_, bytes)) return false;
    const QByteArray frame = alerts::AudioDataFrame(bytes, block);
    ++value_;
    view_.SetTransferProgress(value_);
    ShowBlockStatus();
    if (SendFrame(frame, 1, slot_.resendLimit / 2) != kEndReply) {
        ShowCommunicationError();
        return Failure();
    }
    return true;
}

QString AlertUploadRun::SendFrame(const QByteArray& frame, int retries, int resends) {
    QString reply;
    SendCommandBytes(frame, kFrameTicks, &reply, false, retries, false);
    for (int sent = 0; reply == kResendReply && sent < resends; ++sent) {
        PauseTicks(kResendPauseTicks);
        SendCommandBytes(frame, kFrameTicks, &reply, false, retries, false);
        ShowBlockStatus();
    }
    return reply;
}

bool AlertUploadRun::ReadBlock(int block, qint64 size, QByteArray& bytes) {
    const qint64 at = upload_.dataOffset + qint64(block - 1) * alerts::kBlockBytes;
    if (file_.seek(at)) bytes = file_.read(size);
    if (bytes.size() == size) return true;
    return FileError(QStringLiteral("Error accessing database file."));
}

void AlertUploadRun::ShowBlockStatus() {
    view_.ShowTransferStatus(QStringLiteral("Uploading ") + upload_.alertName +
                             QStringLiteral("...") + QString::number(value_) + QStringLiteral("/") +
                             QString::number(blocks_));
}

bool AlertUploadRun::Canceled() {
    if (file_.isOpen()) file_.close();
    view_.ShowTransferStatus(QStringLiteral("Canceled !"));
    view_.SetTransferBusy(false);
    return false;
}

bool AlertUploadRun::Failure() {
    if (file_.isOpen()) file_.close();
    // Whatever the device answers; a silent port gets it too.
    SendCommandBytes(alerts::AudioAbortFrame(), kAbortTicks, nullptr, false, 1, false);
    view_.ShowTransferStatus(QStringLiteral("Canceled !"));
    view_.EndTransferProgress();
    view_.SetTransferBusy(false);
    return false;
}

bool AlertUploadRun::FileError(const QString& text) {
    if (file_.isOpen()) file_.close();
    // A device left in the middle of a transfer is told it ended.
    if (transferring_)
        SendCommandBytes(alerts::AudioAbortFrame(), kAbortTicks, nullptr, false, 1, false);
    ShowMessage(text, msg::kOk, msg::kResultOk, msg::kCritical);
    view_.SetTransferBusy(false);
    return false;
}

}  // namespace

bool UploadAudioAlert(AlertTransferView& view, const AlertUpload& upload) {
    return AlertUploadRun(view, upload).Run();
}
