/*
 * Converts between Windows-1252 bytes and Qt characters one unit at a time. Only 0x80-0x9F need
 * the table; every other byte equals its code point. The reverse lookup is built once, on first
 * use.
 */
#include "platform/Cp1252.h"

#include <array>
#include <unordered_map>

namespace platform {
namespace {
// Unicode code points of the bytes 0x80-0x9F; the rest equal their byte value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

const std::unordered_map<char16_t, unsigned char>& ReverseTable() {
    // A function-local static is initialised once, even when threads race on the first call.
    static const auto table = [] {
        std::unordered_map<char16_t, unsigned char> t;
        for (int i = 0; i < 32; ++i)
            t.emplace(kHighControls[i], static_cast<unsigned char>(0x80 + i));
        return t;
    }();
    return table;
}
}  // namespace

QChar Cp1252Char(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return QChar(kHighControls[byte - 0x80]);
    return QChar(static_cast<char16_t>(byte));
}

char Cp1252Byte(QChar ch) {
    const char16_t u = ch.unicode();
    // Any other character is found only if the table lists it; all else becomes '?'.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
    const auto& table = ReverseTable();
    auto it = table.find(u);
    return it == table.end() ? '?' : static_cast<char>(it->second);
}

QString FromCp1252(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (char b : bytes) text.append(Cp1252Char(static_cast<unsigned char>(b)));
    return text;
}

QByteArray ToCp1252(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    // Each QChar is one UTF-16 unit, so a character outside the Basic Multilingual Plane gives two
    // '?' bytes.
    for (QChar ch : text) bytes.append(Cp1252Byte(ch));
    return bytes;
}

}  // namespace platform
