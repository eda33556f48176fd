/*
 * Small text helpers. They trim spaces, remove and replace characters, flatten line breaks, and
 * split and join on a one-character delimiter. They also map digits above 9 to letters, pad hex
 * and decimal numbers, take a byte-sum checksum and read numbers leniently.
 */
#include "core/TextRoutines.h"

#include "platform/Cp1252.h"

namespace {
bool IsLineBreak(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }
}  // namespace

QString TrimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QLatin1Char(' ')) ++first;
    while (last > first && text[last - 1] == QLatin1Char(' ')) --last;
    return text.mid(first, last - first);
}

QString RemoveText(const QString& text, const QString& find) {
    if (find.isEmpty()) return text;
    QString result = text;
    return result.remove(find);
}

QString StripSeparators(const QString& text, const QString& defaultValue,
                        const QString& separator) {
    // Only the first character of separator is removed, wherever it appears; an empty separator
    // removes nothing.
    const QString result = RemoveText(TrimBlanks(text), separator.left(1));
    return result.isEmpty() ? defaultValue : result;
}

QString OneLineText(const QString& text) {
    QString line = text;
    // Each CR and each LF becomes its own space, so CR LF turns into two spaces.
    return line.replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QByteArray OneLineBytes(const QByteArray& bytes) {
    QByteArray line = bytes;
    return line.replace('\r', ' ').replace('\n', ' ');
}

QString ReplaceLineBreaks(const QString& text, const QString& replacement) {
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!IsLineBreak(text[i])) {
            result += text[i];
            continue;
        }
        result += replacement;
        // Two break characters in a row make one replacement, so "a\r\nb" and "a\n\nb" both give
        // "a", the replacement, then "b".
        if (i + 1 < text.size() && IsLineBreak(text[i + 1])) ++i;
    }
    return result;
}

QString DisplayLineBreaks(const QString& text) {
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QString ReplaceChar(const QString& text, const QString& ch, const QString& replacement) {
    if (ch.isEmpty()) return text;
    QString result;
    for (QChar c : text) {
        if (c == ch[0])
            result += replacement;
        else
            result += c;
    }
    return result;
}

bool SplitText(const QString& text, QStringList& parts, const QString& delimiter, int start) {
    parts = QStringList{QString()};
    int count = 0;
    qsizetype position = start < 1 ? 0 : start - 1;  // 0-based from here on
    const qsizetype length = text.size();
    qsizetype found = -1;
    for (;;) {
        // Example: "a,b,c" gives a, b, c and true, while "a,b," gives a and b with no empty last
        // part. An empty text leaves one empty part and returns false. start is 1-based.
        found = delimiter.isEmpty() ? -1 : text.indexOf(delimiter[0], position);
        if (position >= length - 1 || found < 0) break;
        ++count;
        if (count > parts.size()) parts.append(QString());
        parts[count - 1] = text.mid(position, found - position);
        position = found + 1;
    }
    // Text left after the loop becomes a last part only when the loop stopped for lack of a
    // delimiter.
    if (position < length && found < 0) {
        ++count;
        if (count > parts.size()) parts.append(QString());
        parts[count - 1] = text.mid(position);
    }
    return count > 0;
}

void JoinText(QString& result, const QStringList& parts, const QString& delimiter) {
    result = parts.join(delimiter);
}

QString DigitToChar(int n) {
    if (n < 10) return QString::number(n);
    // Values from 10 on map to letters: 10 gives "A" and 15 gives "F".
    return QString(QChar(n + 55));
}

int CharToDigit(const QString& c) {
    if (c.isEmpty()) return 0;
    const QChar upper = c[0].toUpper();
    if (upper.unicode() < 58) return upper.isDigit() ? upper.digitValue() : 0;
    // "a" and "A" both give 10; a character below ':' that is not a digit gives 0.
    return upper.unicode() - 55;
}

QString HexPad(qint32 value, int width) {
    // The value is shown as unsigned 32 bits, so -1 gives "FFFFFFFF"; a longer result is not cut
    // to width.
    return QString::number(static_cast<quint32>(value), 16)
        .toUpper()
        .rightJustified(width, QLatin1Char('0'));
}

QString TextChecksum(const QByteArray& bytes, bool asHex) {
    quint32 sum = 0;
    for (char b : bytes) sum += static_cast<unsigned char>(b);
    // Example: "AB" sums to 131, giving "0083" as hex, or otherwise the characters of codes 131
    // and 0, low byte first.
    sum %= 65536;
    if (asHex) return HexPad(static_cast<qint32>(sum), 4);
    QString result;
    result += platform::Cp1252Char(static_cast<unsigned char>(sum & 0xFF));
    result += platform::Cp1252Char(static_cast<unsigned char>(sum >> 8));
    return result;
}

QString TextChecksum(const QString& text, bool asHex) {
    return TextChecksum(platform::ToCp1252(text), asHex);
}

qint64 LenientNumber(const QString& text) {
    qint64 number = 0;
    for (const QChar c : text) {
        // Spaces anywhere are skipped, and the first other non-digit ends the number: " 12 3x4"
        // gives 123.
        if (c == QLatin1Char(' ')) continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
        // Once the value passes fourteen nines, further digits are ignored, so at most 15 digits
        // are kept and qint64 never overflows.
        if (number > 99999999999999LL) break;  // stays far from overflow
        number = number * 10 + (c.unicode() - '0');
    }
    return number;
}

QString ZeroFilled(const QString& text, int width) {
    return QStringLiteral("%1").arg(LenientNumber(text), width, 10, QLatin1Char('0'));
}

QString ZeroPad(qint64 n, int width) {
    // For negatives the sign takes one place of the width: ZeroPad(-5, 3) gives "-05".
    if (n < 0) return QLatin1Char('-') + QString::number(-n).rightJustified(width - 1, u'0');
    return QString::number(n).rightJustified(width, u'0');
}

qint64 LeadingWholeNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    qsizetype digits = 0;
    while (digits < trimmed.size() && trimmed.at(digits).isDigit()) ++digits;
    // Only digits at the start count: "12ab" gives 12 and "ab" gives 0.
    return trimmed.left(digits).toLongLong();
}
