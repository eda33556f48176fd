/*
 * Wraps a platform SerialDevice as the program's serial port object, with a read-ahead buffer
 * holding bytes taken from the line but not handed out yet. A QSocketNotifier disables itself on
 * each firing and raises ReadyRead, which makes LinkTiming poll at once; the read calls re-enable
 * it unless the device reports an error. Reads pass through HandOut, which converts the bytes from
 * CP1252, stores them as InputData and raises DataReceived. Writes pass through Transmit, which
 * raises DataTransmitted. Opening and closing tell LinkTiming the line state and wake its poll.
 */
#include "serial/clsSerialCommAPI.h"

#include <QSocketNotifier>
#include <cmath>

#include "platform/ComPort.h"
#include "platform/Cp1252.h"
#include "serial/LinkTiming.h"

clsSerialCommAPI* gCommPort = nullptr;

clsSerialCommAPI::clsSerialCommAPI(QObject* parent) : QObject(parent) {
    // Data on the line runs the receive poll early instead of at the next firing.
    connect(this, &clsSerialCommAPI::ReadyRead, &LinkTiming::Instance(), &LinkTiming::PollNow);
}

clsSerialCommAPI::~clsSerialCommAPI() { SetPortOpen(false); }

int clsSerialCommAPI::WriteMultiplierMs(const QString& settings) {
    const int comma = settings.indexOf(',');
    // A settings text with no comma, or a baud of zero or less, falls back to 28 ms. At 9600 baud:
    // 1/1200 + 0.0005 = 0.00133, kept as 0.001, so 1 ms plus 1 gives 2.
    if (comma < 0) return 28;
    const double baud = settings.left(comma).trimmed().toDouble();
    if (baud <= 0) return 28;
    // Per-byte time in seconds, kept to three decimals as the original did.
    const double perByte = 1.0 / (baud / 8.0) + 0.0005;
    const double rounded = QString::number(perByte, 'f', 3).toDouble();
    return static_cast<int>(std::lround(rounded * 1000.0)) + 1;
}

void clsSerialCommAPI::SetPortOpen(bool open) {
    if (!open) {
        const bool wasOpen = portOpen_;
        notifier_.reset();
        device_.Close();
        readAhead_.clear();
        portOpen_ = false;
        // LinkTiming hears of a close only when the port was actually open, so closing twice
        // signals once.
        if (wasOpen) {
            LinkTiming::Instance().SetLineOpen(false);
            LinkTiming::Instance().WakePoll();
        }
        return;
    }
    // Opening an open port keeps its device; a changed Settings text takes effect only after a
    // close.
    if (portOpen_) return;
    const auto line = platform::ParseLineSettings(settings_);
    const QString path = platform::ResolveComPort(commPort_);
    writeMultiplier_ = WriteMultiplierMs(settings_);
    portOpen_ = line && !path.isEmpty() && device_.Open(path, *line, writeMultiplier_);
    if (portOpen_) {
        notifier_ = std::make_unique<QSocketNotifier>(device_.Descriptor(), QSocketNotifier::Read);
        // The notifier only wakes waiting loops; the poll reads the bytes.
        connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
            notifier_->setEnabled(false);
            emit ReadyRead();
        });
        LinkTiming::Instance().SetLineOpen(true);
        LinkTiming::Instance().WakePoll();
    }
}

QByteArray clsSerialCommAPI::InputBytes(int count) {
    if (!portOpen_) return {};
    const int most = std::min(count, kReceiveBufferSize);
    // Bytes already read ahead by InputLine are handed out before the line is read again.
    if (readAhead_.isEmpty()) {
        readAhead_ = device_.Read(most);
        if (notifier_) notifier_->setEnabled(!device_.HasError());
    }
    return HandOut(std::min<qsizetype>(most, readAhead_.size()));
}

QString clsSerialCommAPI::InputData(int count) {
    InputBytes(count);
    return portOpen_ ? inputData_ : QString();
}

QString clsSerialCommAPI::InputLine(int maxCount) {
    if (!portOpen_ || maxCount <= 0) return {};
    ReadAhead(maxCount);
    const qsizetype cr = readAhead_.indexOf('\r');
    // With "OK\rNEXT\r" read ahead and maxCount 80, cr is 2, so "OK\r" is handed out and "NEXT\r"
    // stays for the next call.
    const qsizetype count = std::min<qsizetype>(cr < 0 ? readAhead_.size() : cr + 1, maxCount);
    HandOut(count);
    const QString text = inputData_;
    // One line at a time: a further line already read runs the receive poll
    // again once this one is dealt with, as the line's data would have.
    if (!readAhead_.isEmpty())
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (portOpen_ && !readAhead_.isEmpty()) emit ReadyRead();
            },
            Qt::QueuedConnection);
    return text;
}

void clsSerialCommAPI::ReadAhead(int maxCount) {
    // Each read takes at most the receive buffer; a short read means the
    // line held no more.
    while (readAhead_.size() < maxCount && !readAhead_.contains('\r')) {
        const QByteArray bytes = device_.Read(kReceiveBufferSize);
        readAhead_ += bytes;
        if (bytes.size() < kReceiveBufferSize) break;
    }
    if (notifier_) notifier_->setEnabled(!device_.HasError());
}

QByteArray clsSerialCommAPI::HandOut(qsizetype count) {
    if (count <= 0) {
        inputData_.clear();
        return {};
    }
    const QByteArray bytes = readAhead_.left(count);
    readAhead_.remove(0, count);
    inputData_ = platform::FromCp1252(bytes);
    emit DataReceived(inputData_);
    return bytes;
}

void clsSerialCommAPI::Transmit(const QByteArray& bytes, const QString& shown) {
    outputData_ = shown;
    // A closed port, or an empty or over-long buffer, sends nothing, yet OutputData and
    // DataTransmitted still carry the text.
    if (portOpen_ && !bytes.isEmpty() && bytes.size() <= kTransmitLimit) device_.Write(bytes);
    emit DataTransmitted(shown);
}

void clsSerialCommAPI::SetOutputData(const QString& text) {
    Transmit(platform::ToCp1252(text), text);
}

void clsSerialCommAPI::SetOutputBytes(const QByteArray& bytes) {
    Transmit(bytes, platform::FromCp1252(bytes));
}

void clsSerialCommAPI::SetInBufferCount(int value) {
    if (value != 0) return;
    device_.PurgeInput();
    readAhead_.clear();
    inBufferCount_ = 0;
}

int clsSerialCommAPI::InBufferCount() {
    if (!portOpen_) return 0;
    const int onLine = device_.BytesWaiting();
    if (notifier_ && onLine == 0) notifier_->setEnabled(!device_.HasError());
    // Bytes InputLine has read ahead are counted as still waiting, so callers see them as unread.
    inBufferCount_ = onLine + static_cast<int>(readAhead_.size());
    return inBufferCount_;
}

void clsSerialCommAPI::SetOutBufferCount(int value) {
    if (value != 0) return;
    device_.PurgeOutput();
    outBufferCount_ = 0;
}
