#pragma once

#include <termios.h>
#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// Line settings parsed from a settings text such as "38400,N,8,1".
struct LineSettings {
    int baud = 9600;
    char parity = 'N';  // N, E, O, M, S
    int dataBits = 8;   // 5-8
    int stopBits = 1;   // 1 or 2 (1.5 is taken as 2)
};

// Parses "baud,parity,data,stop"; nullopt when the text is not a valid mode.
std::optional<LineSettings> ParseLineSettings(const QString& text);

// A serial device on a POSIX file descriptor in raw mode (no CR/LF
// translation, no echo). Reads never block; a write waits at most its
// write time-out. No member throws or shows anything: failures are results.
class SerialDevice {
  public:
    SerialDevice() = default;
    ~SerialDevice();
    SerialDevice(const SerialDevice&) = delete;
    SerialDevice& operator=(const SerialDevice&) = delete;

    // Opens the device node with the given settings. False, and closed, on failure.
    bool Open(const QString& path, const LineSettings& settings, int writeMsPerByte);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }

    // Reads up to maxBytes that are already waiting.
    QByteArray Read(int maxBytes);
    // Writes all bytes within the write time-out; false when not all were sent.
    bool Write(const QByteArray& bytes);
    void Flush();
    void PurgeInput();
    void PurgeOutput();
    // Bytes waiting in the receive queue; a hung-up line sets the error state.
    int BytesWaiting();

    // True after the line failed (peer closed, device gone) until cleared.
    bool HasError() const { return error_; }
    QString ErrorText() const { return errorText_; }
    void ClearError();

  private:
    void SetError(const QString& text);
    // Notes a hung-up line; true when input is ready to read.
    bool CheckHangup();

    int fd_ = -1;
    int writeMsPerByte_ = 2;
    bool error_ = false;
    QString errorText_;
    std::optional<termios> saved_;
};

}  // namespace platform
