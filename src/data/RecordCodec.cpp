/*
 * Converts between Qt values and their on-file forms. Text goes through Windows-1252. A date is a
 * double counting days from 30 December 1899, with the time of day as the fraction. Values outside
 * the storable range become an invalid date or midnight.
 */
#include "data/RecordCodec.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>

#include "platform/Cp1252.h"

namespace {
const QDate kDayZero(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
}  // namespace

QByteArray ToFileText(const QString& text) { return platform::ToCp1252(text); }
QString FromFileText(const QByteArray& bytes) { return platform::FromCp1252(bytes); }

// Trailing blanks and zero bytes are cut, but only leading blanks: " ab \0\0" gives "ab".
QByteArray TrimFieldBytes(const QByteArray& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\0')) --end;
    while (begin < end && text[begin] == ' ') ++begin;
    return text.mid(begin, end - begin);
}

RecordDate ToRecordDate(const QDateTime& when) {
    // At 31 December 1899 12:00 the result is 1 + 0.5 = 1.5. At 29 December 06:00 it is -1 + 0.25
    // = -0.75.
    const double days = double(kDayZero.daysTo(when.date()));
    return days + double(when.time().msecsSinceStartOfDay()) / kMsPerDay;
}

namespace {
// Dates the file format can hold: 1 January 100 to 31 December 9999. Anything
// else (NaN, infinities, huge values from a damaged file) is no date.
bool StorableDate(RecordDate days) {
    return std::isfinite(days) && days >= -657434.0 && days < 2958466.0;
}
}  // namespace

QDateTime FromRecordDate(RecordDate days) {
    if (!StorableDate(days)) return QDateTime();
    const double whole = std::floor(days);
    const qint64 ms = std::llround((days - whole) * kMsPerDay);
    // floor rather than truncation keeps a negative value's fraction as the time after midnight:
    // -0.75 becomes day -1 plus 06:00. A fraction that rounds up to a whole day carries into the
    // next date.
    return QDateTime(kDayZero.addDays(qint64(whole)), QTime(0, 0)).addMSecs(ms);
}

RecordDate TimeToRecordDate(const QTime& time) {
    return double(time.msecsSinceStartOfDay()) / kMsPerDay;
}

QTime TimeFromRecordDate(RecordDate days) {
    if (!StorableDate(days)) return QTime(0, 0);
    const double fraction = days - std::floor(days);
    qint64 ms = std::llround(fraction * kMsPerDay);
    // Rounding can reach a full day; QTime has no day to carry into, so that wraps to midnight.
    if (ms >= qint64(kMsPerDay)) ms = 0;
    return QTime(0, 0).addMSecs(int(ms));
}
