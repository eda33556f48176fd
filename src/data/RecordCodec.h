#pragma once

// Field codec of the record files: fixed-length records of little-endian
// integers, 2-byte booleans (0 / -1), 8-byte dates (days since 30 December
// 1899 as a double) and blank-padded Windows-1252 text. Every record type
// lists its fields in order in a RecordLayout specialisation; the codec
// walks that list, and the layout length is checked at compile time.

#include <QByteArray>
#include <QString>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <tuple>

// Text n: n single-byte characters. A field never assigned holds n zero
// bytes; an assigned one is cut to n bytes and padded with blanks.
template <int N>
struct RecordText {
    std::array<char, N> bytes{};

    static constexpr int kWidth = N;

    // Assigns text (converted to Windows-1252), cut and blank-padded.
    void Set(const QString& text);
    // Assigns Windows-1252 bytes, cut and blank-padded.
    void SetBytes(const QByteArray& text);
    // Stores n bytes exactly as given (zero-padded when shorter).
    void SetRaw(const QByteArray& raw);
    // All n blanks.
    void Blank() { bytes.fill(' '); }
    // All n zero bytes.
    void Clear() { bytes.fill('\0'); }

    QByteArray Raw() const { return QByteArray(bytes.data(), N); }
    // The text without trailing zero bytes (a never-assigned field reads "").
    QString Text() const;
    // The text with leading and trailing blanks removed.
    QString Trimmed() const;
    QByteArray TrimmedBytes() const;
    bool IsBlank() const { return TrimmedBytes().isEmpty(); }

    bool operator==(const RecordText&) const = default;
};

// Boolean: two bytes, False 0, True -1; any non-zero value reads as True.
// The stored value is kept as found so a record reads back byte for byte.
struct RecordBool {
    int16_t raw = 0;

    RecordBool() = default;
    RecordBool(bool value) : raw(value ? int16_t(-1) : int16_t(0)) {}
    operator bool() const { return raw != 0; }
    bool operator==(const RecordBool&) const = default;
    // One of the two values written for a Boolean (0, -1); any other value
    // reads as True but marks a record no program wrote.
    bool Standard() const { return raw == 0 || raw == -1; }
};

// Date: days since 30 December 1899, the fraction is the time of day.
using RecordDate = double;
class QDateTime;
class QTime;
RecordDate ToRecordDate(const QDateTime& when);
// An invalid QDateTime (no date) for a value no date can have: NaN,
// infinities, or outside the years 100 to 9999.
QDateTime FromRecordDate(RecordDate days);
RecordDate TimeToRecordDate(const QTime& time);
// Midnight for a value no date can have.
QTime TimeFromRecordDate(RecordDate days);
// 01/01/1900, which marks a calendar slot without a date.
inline constexpr RecordDate kNoDate = 2.0;

// Field text without leading and trailing blanks (the padding) and without
// the zero bytes of a never-assigned field.
QByteArray TrimFieldBytes(const QByteArray& text);

// ---- layouts --------------------------------------------------------------

// Specialised per record type: kLength and kFields, a tuple of member
// pointers in file order.
template <class R>
struct RecordLayout;

template <class T>
struct FieldWidth;
template <>
struct FieldWidth<int16_t> {
    static constexpr int value = 2;
};
template <>
struct FieldWidth<int32_t> {
    static constexpr int value = 4;
};
template <>
struct FieldWidth<uint8_t> {
    static constexpr int value = 1;
};
template <>
struct FieldWidth<RecordBool> {
    static constexpr int value = 2;
};
template <>
struct FieldWidth<double> {
    static constexpr int value = 8;
};
template <int N>
struct FieldWidth<RecordText<N>> {
    static constexpr int value = N;
};
template <class T, std::size_t N>
struct FieldWidth<std::array<T, N>> {
    static constexpr int value = FieldWidth<T>::value * int(N);
};

template <class M>
struct MemberOf;
template <class R, class T>
struct MemberOf<T R::*> {
    using type = T;
};

// Sum of the field widths of a layout.
template <class R>
constexpr int LayoutLength() {
    return std::apply(
        [](auto... field) {
            return (0 + ... + FieldWidth<typename MemberOf<decltype(field)>::type>::value);
        },
        RecordLayout<R>::kFields);
}

// Offset of field number index (counted from 0) in the record.
template <class R>
constexpr int FieldOffset(std::size_t index) {
    int offset = 0;
    std::size_t i = 0;
    std::apply(
        [&](auto... field) {
            ((i++ < index
                  ? (offset += FieldWidth<typename MemberOf<decltype(field)>::type>::value, 0)
                  : 0),
             ...);
        },
        RecordLayout<R>::kFields);
    return offset;
}

template <class R>
inline constexpr int kRecordLength = RecordLayout<R>::kLength;

// ---- encoding -------------------------------------------------------------

class RecordWriter {
  public:
    explicit RecordWriter(char* out) : p_(out) {}
    void Put(int16_t v) { PutLe(uint16_t(v), 2); }
    void Put(int32_t v) { PutLe(uint32_t(v), 4); }
    void Put(uint8_t v) { *p_++ = char(v); }
    void Put(RecordBool v) { Put(v.raw); }
    void Put(double v) { PutLe(std::bit_cast<uint64_t>(v), 8); }
    template <int N>
    void Put(const RecordText<N>& t) {
        std::memcpy(p_, t.bytes.data(), N);
        p_ += N;
    }
    template <class T, std::size_t N>
    void Put(const std::array<T, N>& a) {
        for (const T& v : a) Put(v);
    }

  private:
    void PutLe(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) *p_++ = char((v >> (8 * i)) & 0xFF);
    }
    char* p_;
};

class RecordReader {
  public:
    explicit RecordReader(const char* in) : p_(in) {}
    void Get(int16_t& v) { v = int16_t(GetLe(2)); }
    void Get(int32_t& v) { v = int32_t(uint32_t(GetLe(4))); }
    void Get(uint8_t& v) { v = uint8_t(*p_++); }
    void Get(RecordBool& v) { Get(v.raw); }
    void Get(double& v) { v = std::bit_cast<double>(GetLe(8)); }
    template <int N>
    void Get(RecordText<N>& t) {
        std::memcpy(t.bytes.data(), p_, N);
        p_ += N;
    }
    template <class T, std::size_t N>
    void Get(std::array<T, N>& a) {
        for (T& v : a) Get(v);
    }

  private:
    uint64_t GetLe(int n) {
        uint64_t v = 0;
        for (int i = 0; i < n; ++i) v |= uint64_t(uint8_t(*p_++)) << (8 * i);
        return v;
    }
    const char* p_;
};

// The record as its kLength bytes.
template <class R>
QByteArray EncodeRecord(const R& record) {
    QByteArray out(kRecordLength<R>, '\0');
    RecordWriter writer(out.data());
    std::apply([&](auto... field) { (writer.Put(record.*field), ...); }, RecordLayout<R>::kFields);
    return out;
}

// Reads a record from bytes; missing bytes at the end read as zero.
template <class R>
R DecodeRecord(const QByteArray& bytes) {
    QByteArray whole = bytes.left(kRecordLength<R>);
    if (whole.size() < kRecordLength<R>) whole.append(kRecordLength<R> - whole.size(), '\0');
    R record{};
    RecordReader reader(whole.constData());
    std::apply([&](auto... field) { (reader.Get(record.*field), ...); }, RecordLayout<R>::kFields);
    return record;
}

// ---- RecordText members ---------------------------------------------------

QByteArray ToFileText(const QString& text);
QString FromFileText(const QByteArray& bytes);

template <int N>
void RecordText<N>::SetBytes(const QByteArray& text) {
    bytes.fill(' ');
    std::memcpy(bytes.data(), text.constData(), std::min<std::size_t>(N, std::size_t(text.size())));
}

template <int N>
void RecordText<N>::Set(const QString& text) {
    SetBytes(ToFileText(text));
}

template <int N>
void RecordText<N>::SetRaw(const QByteArray& raw) {
    bytes.fill('\0');
    std::memcpy(bytes.data(), raw.constData(), std::min<std::size_t>(N, std::size_t(raw.size())));
}

template <int N>
QString RecordText<N>::Text() const {
    QByteArray raw = Raw();
    while (!raw.isEmpty() && raw.back() == '\0') raw.chop(1);
    return FromFileText(raw);
}

template <int N>
QByteArray RecordText<N>::TrimmedBytes() const {
    return TrimFieldBytes(Raw());
}

template <int N>
QString RecordText<N>::Trimmed() const {
    return FromFileText(TrimmedBytes());
}
