/*
 * Converts single radio settings between the device's replies and the shown texts (the Wire*
 * readers) and from shown texts back to device codes (the Wire*Code writers), through the lookups
 * in the vocabulary lists. A reply that lacks the expected shape gives empty text, except RSSI,
 * which gives "N/A".
 */
#include "programmers/framework/device/RadioWire.h"

#include "vocabulary/RadioLists.h"

namespace {
bool IsOneDigit(const QString& v) { return v.size() == 1 && v[0].isDigit(); }
bool IsWholeNumber(const QString& v) {
    if (v.isEmpty()) return false;
    for (QChar c : v)
        if (!c.isDigit()) return false;
    return true;
}
}  // namespace

QString WireDigit(const QString& reply) { return IsOneDigit(reply) ? reply : QString(); }

QString WireRxBaud(const QString& reply) {
    const QString first = reply.trimmed().left(1);
    // Only the first character after trimming counts: "0" gives "512", "1" gives "1200" and
    // anything else gives empty.
    return first == "0" ? "512" : first == "1" ? "1200" : QString();
}

QString WireDeviation(const QString& reply) {
    return IsOneDigit(reply) ? DeviationText(reply, true) : QString();
}

QString WireSquelch(const QString& reply) {
    return IsOneDigit(reply) ? SquelchText(reply, true) : QString();
}

QString WireBandwidth(const QString& reply) {
    return IsOneDigit(reply) ? IfBandwidthText(reply, true) : QString();
}

QString WireRssi(const QString& reply) {
    // The reply "85" gives "-85". toInt drops leading zeros, so "085" also gives "-85".
    return IsWholeNumber(reply) ? QStringLiteral("-%1").arg(reply.toInt()) : QStringLiteral("N/A");
}

QString WireSame(const QString& value) { return value; }

QString WireBaudCode(const QString& value) {
    // Code "0" is given only when PagerBaudText of the value, looked up with false, is "5". Every
    // other result gives "1".
    return PagerBaudText(value, false) == QLatin1String("5") ? "0" : "1";
}

QString WireDeviationCode(const QString& value) { return DeviationText(value, false); }

QString WireBandwidthCode(const QString& value) { return IfBandwidthText(value, false); }
