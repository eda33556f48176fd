#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Shared text routines.

// Text without leading and trailing blanks (spaces only).
QString TrimBlanks(const QString& text);

// Text with every occurrence of Find deleted.
QString RemoveText(const QString& text, const QString& find);

// Text trimmed of blanks and without any Separator; Default when that leaves
// nothing. An empty Separator deletes nothing.
QString StripSeparators(const QString& text, const QString& defaultValue = QStringLiteral("NULL"),
                        const QString& separator = QStringLiteral(","));

// Each line break (CR or LF, swallowing one CR or LF right after it) becomes
// Replacement: CR LF, LF CR, CR CR and LF LF each give one.
QString ReplaceLineBreaks(const QString& text, const QString& replacement);

// A field that goes inside one line to a device: each CR and LF becomes a
// blank, so no text from a file or a reply can end the line early and add a
// command of its own. The length stays.
QString OneLineText(const QString& text);
QByteArray OneLineBytes(const QByteArray& bytes);

// Text with its CR LF (or lone CR) line breaks as LF, the way labels show lines.
QString DisplayLineBreaks(const QString& text);

// Every character equal to the first character of Char becomes Replacement.
QString ReplaceChar(const QString& text, const QString& ch, const QString& replacement);

// Splits Text on a one-character Delimiter from position Start (1-based) into
// Parts; True when at least one element was stored. "a,,b" gives "a", "" and
// "b"; "a,b," gives "a" and "b"; "a,," gives "a"; "" gives False and [""].
bool SplitText(const QString& text, QStringList& parts, const QString& delimiter, int start = 1);

// Result = Parts joined with Delimiter.
void JoinText(QString& result, const QStringList& parts, const QString& delimiter);

// The one-character digit code of alignment values: "0" to "9", then "A" for
// 10 up to "V" for 31; and back ("a" gives 10, a non-digit below "A" gives 0).
QString DigitToChar(int n);
int CharToDigit(const QString& c);

// Upper-case hexadecimal of a 32-bit value (two's complement when negative),
// left-padded with "0" to Width characters.
QString HexPad(qint32 value, int width);

// 16-bit additive checksum of the single-byte codes: four hexadecimal digits,
// or two characters (low byte first).
QString TextChecksum(const QByteArray& bytes, bool asHex);
QString TextChecksum(const QString& text, bool asHex);

// The number a value stands for, read leniently: blanks are skipped, reading
// stops at the first other character that is not a digit, and no digit at
// all gives 0 ("  12a" is 12, "" is 0).
qint64 LenientNumber(const QString& text);

// The number of a text written with width digits, zero-filled on the left.
QString ZeroFilled(const QString& text, int width);

// n zero-padded to width digits ("7" -> "007"); a negative number keeps its sign.
QString ZeroPad(qint64 n, int width);

// The whole number a text starts with: blanks around the text are ignored,
// reading stops at the first character that is not a digit (a blank between
// digits too), and no digit, or a number too large for 64 bits, gives 0
// ("0 - Default" is 0, " 12 3" is 12).
qint64 LeadingWholeNumber(const QString& text);
