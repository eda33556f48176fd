#include "platform/SerialDevice.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstring>

#include <QStringList>

namespace platform {
namespace {

constexpr int kWriteConstantMs = 5;

std::optional<speed_t> BaudConstant(int baud) {
    struct Pair {
        int baud;
        speed_t speed;
    };
    static constexpr Pair kSpeeds[] = {
        {110, B110},       {300, B300},       {600, B600},       {1200, B1200},     {2400, B2400},
        {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600},
        {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
    };
    for (const Pair& p : kSpeeds)
        if (p.baud == baud) return p.speed;
    return std::nullopt;
}

}  // namespace

std::optional<LineSettings> ParseLineSettings(const QString& text) {
    const QStringList parts = text.trimmed().split(',');
    if (parts.size() != 4) return std::nullopt;
    LineSettings s;
    bool ok = false;
    s.baud = parts[0].trimmed().toInt(&ok);
    if (!ok || !BaudConstant(s.baud)) return std::nullopt;
    const QString parity = parts[1].trimmed().toUpper();
    if (parity.size() != 1 || !QString("NEOMS").contains(parity)) return std::nullopt;
    s.parity = parity[0].toLatin1();
    s.dataBits = parts[2].trimmed().toInt(&ok);
    if (!ok || s.dataBits < 5 || s.dataBits > 8) return std::nullopt;
    const QString stop = parts[3].trimmed();
    if (stop == "1")
        s.stopBits = 1;
    else if (stop == "2" || stop == "1.5")
        s.stopBits = 2;
    else
        return std::nullopt;
    return s;
}

SerialDevice::~SerialDevice() { Close(); }

bool SerialDevice::Open(const QString& path, const LineSettings& settings, int writeMsPerByte) {
    Close();
    ClearError();
    if (path.isEmpty()) return false;
    const int fd =
        ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    // One program at a time on a port: a second instance gets "cannot open"
    // instead of sharing the line and taking the other's replies. The lock
    // goes with the descriptor, so a program that dies releases the port.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    termios original{};
    if (!isatty(fd) || tcgetattr(fd, &original) != 0) {
        ::close(fd);
        return false;
    }
    termios t = original;
    cfmakeraw(&t);
    // Every byte value travels as it is: no software flow control (the
    // kernel would take or insert XON and XOFF) and no hardware handshake.
    t.c_iflag &= ~(IXON | IXOFF | IXANY);
    t.c_cflag &= ~CRTSCTS;
    t.c_cflag |= CREAD | CLOCAL;
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CMSPAR);
    static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
    t.c_cflag |= kSizes[settings.dataBits - 5];
    switch (settings.parity) {
        case 'E':
            t.c_cflag |= PARENB;
            break;
        case 'O':
            t.c_cflag |= PARENB | PARODD;
            break;
        case 'M':
            t.c_cflag |= PARENB | PARODD | CMSPAR;
            break;
        case 'S':
            t.c_cflag |= PARENB | CMSPAR;
            break;
        default:
            break;
    }
    if (settings.stopBits == 2) t.c_cflag |= CSTOPB;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    const speed_t speed = *BaudConstant(settings.baud);
    if (cfsetispeed(&t, speed) != 0 || cfsetospeed(&t, speed) != 0 ||
        tcsetattr(fd, TCSANOW, &t) != 0) {
        ::close(fd);
        return false;
    }
    ::ioctl(fd, TIOCEXCL);  // no further opens of the device (root excepted)
    fd_ = fd;
    saved_ = original;
    writeMsPerByte_ = writeMsPerByte;
    return true;
}

void SerialDevice::Close() {
    if (fd_ < 0) return;
    if (saved_) tcsetattr(fd_, TCSANOW, &*saved_);
    saved_.reset();
    ::ioctl(fd_, TIOCNXCL);  // a pseudo-terminal kept open elsewhere would stay exclusive
    ::close(fd_);
    fd_ = -1;
}

QByteArray SerialDevice::Read(int maxBytes) {
    if (fd_ < 0 || maxBytes <= 0) return {};
    QByteArray buffer(maxBytes, '\0');
    const ssize_t n = ::read(fd_, buffer.data(), static_cast<size_t>(maxBytes));
    if (n > 0) {
        buffer.resize(static_cast<int>(n));
        return buffer;
    }
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
        SetError(QString::fromLocal8Bit(std::strerror(errno)));
    else if (n == 0)
        CheckHangup();
    return {};
}

bool SerialDevice::CheckHangup() {
    // With no byte to read, a hung-up line and an idle one look alike; poll
    // tells them apart. It also makes the driver hand over bytes it has
    // received but not yet queued for reading.
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0) return false;
    if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) {
        SetError("The line was closed by the other end.");
        return false;
    }
    return (p.revents & POLLIN) != 0;
}

bool SerialDevice::Write(const QByteArray& bytes) {
    if (fd_ < 0) return false;
    using Clock = std::chrono::steady_clock;
    const auto deadline =
        Clock::now() + std::chrono::milliseconds(kWriteConstantMs + writeMsPerByte_ * bytes.size());
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n =
            ::write(fd_, bytes.constData() + sent, static_cast<size_t>(bytes.size() - sent));
        if (n > 0) {
            sent += n;
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            SetError(QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd_, POLLOUT, 0};
        ::poll(&p, 1, static_cast<int>(left.count()));
    }
    return true;
}

void SerialDevice::Flush() {
    // The pty and tty drivers send what was written; draining would block for
    // the whole line time, which the write time-out already bounds.
}

void SerialDevice::PurgeInput() {
    if (fd_ >= 0) tcflush(fd_, TCIFLUSH);
}

void SerialDevice::PurgeOutput() {
    if (fd_ >= 0) tcflush(fd_, TCOFLUSH);
}

int SerialDevice::BytesWaiting() {
    if (fd_ < 0) return 0;
    int count = 0;
    if (ioctl(fd_, FIONREAD, &count) != 0) {
        SetError(QString::fromLocal8Bit(std::strerror(errno)));
        return 0;
    }
    // The count leaves out bytes the driver still holds on their way to the
    // queue (a busy machine can keep them there for a long while); when
    // poll finds some, count again.
    if (count == 0 && CheckHangup() && ioctl(fd_, FIONREAD, &count) != 0) count = 0;
    return count;
}

void SerialDevice::SetError(const QString& text) {
    error_ = true;
    errorText_ = text;
}

void SerialDevice::ClearError() {
    error_ = false;
    errorText_.clear();
}

}  // namespace platform
