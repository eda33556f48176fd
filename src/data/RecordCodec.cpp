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

QByteArray TrimFieldBytes(const QByteArray& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\0')) --end;
    while (begin < end && text[begin] == ' ') ++begin;
    return text.mid(begin, end - begin);
}

RecordDate ToRecordDate(const QDateTime& when) {
    const double days = double(kDayZero.daysTo(when.date()));
    return days + double(when.time().msecsSinceStartOfDay()) / kMsPerDay;
}

QDateTime FromRecordDate(RecordDate days) {
    const double whole = std::floor(days);
    const qint64 ms = std::llround((days - whole) * kMsPerDay);
    return QDateTime(kDayZero.addDays(qint64(whole)), QTime(0, 0)).addMSecs(ms);
}

RecordDate TimeToRecordDate(const QTime& time) {
    return double(time.msecsSinceStartOfDay()) / kMsPerDay;
}

QTime TimeFromRecordDate(RecordDate days) {
    const double fraction = days - std::floor(days);
    qint64 ms = std::llround(fraction * kMsPerDay);
    if (ms >= qint64(kMsPerDay)) ms = 0;
    return QTime(0, 0).addMSecs(int(ms));
}
