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
        portOpen_ = false;
        if (wasOpen) {
            LinkTiming::Instance().SetLineOpen(false);
            LinkTiming::Instance().WakePoll();
        }
        return;
    }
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
    const QByteArray bytes = device_.Read(std::min(count, kReceiveBufferSize));
    if (notifier_) notifier_->setEnabled(!device_.HasError());
    inputData_ = platform::FromCp1252(bytes);
    if (!inputData_.isEmpty()) emit DataReceived(inputData_);
    return bytes;
}

QString clsSerialCommAPI::InputData(int count) {
    InputBytes(count);
    return portOpen_ ? inputData_ : QString();
}

void clsSerialCommAPI::Transmit(const QByteArray& bytes, const QString& shown) {
    outputData_ = shown;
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
    inBufferCount_ = 0;
}

int clsSerialCommAPI::InBufferCount() {
    if (!portOpen_) return 0;
    inBufferCount_ = device_.BytesWaiting();
    if (notifier_ && inBufferCount_ == 0) notifier_->setEnabled(!device_.HasError());
    return inBufferCount_;
}

void clsSerialCommAPI::SetOutBufferCount(int value) {
    if (value != 0) return;
    device_.PurgeOutput();
    outBufferCount_ = 0;
}
