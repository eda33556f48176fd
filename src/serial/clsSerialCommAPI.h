#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "platform/SerialDevice.h"

class QSocketNotifier;

// The serial port object: port number, settings text, open flag, input,
// output and queue counts over a SerialDevice, with the two data events.
// It never shows a message or throws: failures leave PortOpen False, a read
// empty, a write unsent.
class clsSerialCommAPI : public QObject {
    Q_OBJECT
  public:
    static constexpr int kReceiveBufferSize = 1025;
    static constexpr int kTransmitLimit = 4096;

    explicit clsSerialCommAPI(QObject* parent = nullptr);
    ~clsSerialCommAPI() override;

    void SetCommPort(int port) { commPort_ = static_cast<int16_t>(port); }
    int CommPort() const { return commPort_; }
    void SetSettings(const QString& settings) { settings_ = settings; }
    QString Settings() const { return settings_; }

    // Writing True opens CommPort with Settings; False closes it.
    void SetPortOpen(bool open);
    bool PortOpen() const { return portOpen_; }

    // Reads up to count waiting bytes (at most the receive buffer).
    QString InputData(int count);
    // Reads every byte waiting and hands out those up to and including the
    // first CR, at most maxCount; the bytes after it stay waiting for the
    // next read. Raises DataReceived with what it hands out, as InputData.
    QString InputLine(int maxCount);
    // The same bytes as they came, for binary data.
    QByteArray InputBytes(int count);
    // Writes the text (at most 4096 characters) and raises DataTransmitted.
    void SetOutputData(const QString& text);
    // Writes bytes as they are (at most 4096), for binary frames.
    void SetOutputBytes(const QByteArray& bytes);
    QString OutputData() const { return outputData_; }

    // 0 purges the receive queue; reading gives the bytes waiting (those
    // read ahead by InputLine included).
    void SetInBufferCount(int value);
    int InBufferCount();
    // 0 purges the transmit queue; reading gives the field.
    void SetOutBufferCount(int value);
    int OutBufferCount() const { return outBufferCount_; }

    // The line failed since the port was opened (peer closed, device gone).
    bool LineError() const { return device_.HasError(); }
    QString LineErrorText() const { return device_.ErrorText(); }

    // Write time per byte in milliseconds for a settings text.
    static int WriteMultiplierMs(const QString& settings);
    int WriteMultiplier() const { return writeMultiplier_; }

  signals:
    void DataReceived(const QString& data);
    void DataTransmitted(const QString& data);
    // Bytes arrived on the open port (lets a waiting loop wake early).
    void ReadyRead();

  private:
    // Reads what the line holds into readAhead_ until a CR or maxCount bytes
    // are there or the line has no more.
    void ReadAhead(int maxCount);
    // Hands out the first count bytes of readAhead_.
    QByteArray HandOut(qsizetype count);
    void Transmit(const QByteArray& bytes, const QString& shown);

    platform::SerialDevice device_;
    std::unique_ptr<QSocketNotifier> notifier_;
    int16_t commPort_ = 0;
    QString settings_ = "9600,N,8,1";
    bool portOpen_ = false;
    int inBufferCount_ = 0;
    int outBufferCount_ = 0;
    int writeMultiplier_ = 28;
    // Bytes read from the line and not handed out yet: the head of the
    // receive queue.
    QByteArray readAhead_;
    QString inputData_;
    QString outputData_;
};

// The one port object of the program, created at start-up.
extern clsSerialCommAPI* gCommPort;
