#pragma once

// What the fuzz targets share: the input split into choices and texts, and
// a check that stops the run when a property fails.
//
// An input is read from its front: each choice takes one byte (two when its
// range is wider than a byte), a bounded text runs to a backslash followed
// by any other character ("\\\\" is one backslash), and the rest of the input
// is the last text. So a seed is its choice bytes, then its lines:
//   printf '\x03\x01?CD0101...' > seeds/fuzz_calendar_replies/one_day
// The same reading serves libFuzzer and the replay driver that CI runs.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "platform/Cp1252.h"

// Stops the run with a message; libFuzzer keeps the input that did it.
#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)

class FuzzInput {
  public:
    FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    // A value in [low, high]; low when the input is used up.
    template <class T>
    T ConsumeIntegralInRange(T low, T high) {
        static_assert(std::is_integral_v<T>);
        if (high <= low) return low;
        const uint64_t span = uint64_t(high) - uint64_t(low);
        uint64_t raw = 0;
        const int bytes = span < 0x100 ? 1 : span < 0x10000 ? 2 : 4;
        for (int i = 0; i < bytes && position_ < size_; ++i)
            raw |= uint64_t(data_[position_++]) << (8 * i);
        return T(uint64_t(low) + raw % (span + 1));
    }

    bool ConsumeBool() { return ConsumeIntegralInRange<int>(0, 1) == 1; }

    // Bytes up to a backslash that escapes nothing, at most maxLength.
    std::string ConsumeRandomLengthString(size_t maxLength) {
        std::string out;
        while (position_ < size_ && out.size() < maxLength) {
            const char c = char(data_[position_++]);
            if (c == '\\' && position_ < size_) {
                const char next = char(data_[position_++]);
                if (next != '\\') break;
            }
            out.push_back(c);
        }
        return out;
    }

    std::string ConsumeRemainingBytesAsString() {
        std::string out(reinterpret_cast<const char*>(data_) + position_, size_ - position_);
        position_ = size_;
        return out;
    }

    size_t remaining_bytes() const { return size_ - position_; }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

// A line as it comes from the port: bytes of the Windows-1252 code page.
inline QString LineText(FuzzInput& input, size_t maxLength = 200) {
    const std::string bytes = input.ConsumeRandomLengthString(maxLength);
    return platform::FromCp1252(QByteArray::fromStdString(bytes));
}

// The rest of the input as a line.
inline QString RestText(FuzzInput& input) {
    const std::string bytes = input.ConsumeRemainingBytesAsString();
    return platform::FromCp1252(QByteArray::fromStdString(bytes));
}

// The rest of the input as bytes.
inline QByteArray RestBytes(FuzzInput& input) {
    return QByteArray::fromStdString(input.ConsumeRemainingBytesAsString());
}

// One of the names given.
template <size_t N>
QString OneOf(FuzzInput& input, const char* const (&names)[N]) {
    return QString::fromLatin1(names[input.ConsumeIntegralInRange<size_t>(0, N - 1)]);
}
