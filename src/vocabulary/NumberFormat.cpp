/*
 * Formats numeric text against a small digit pattern. The pattern is split at its point, and its
 * "0" and "#" counts give the minimum integer digits and the minimum and maximum fraction digits.
 * The number is rounded to the maximum, then trailing fraction zeros and a lone zero integer are
 * trimmed down to the minimums.
 */
#include "vocabulary/NumberFormat.h"

#include <cmath>

#include "vocabulary/OptionTable.h"

namespace vocab {

QString FormatNumberText(const QString& text, const QString& pattern) {
    const std::optional<double> number = NumericValue(text);
    if (!number || pattern.isEmpty()) return text;

    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const QString integerPattern = point < 0 ? pattern : pattern.left(point);
    const QString fractionPattern = point < 0 ? QString() : pattern.mid(point + 1);
    const auto minInteger = integerPattern.count(QLatin1Char('0'));
    const auto minFraction = fractionPattern.count(QLatin1Char('0'));
    const auto maxFraction = minFraction + fractionPattern.count(QLatin1Char('#'));

    const double scale = std::pow(10.0, static_cast<double>(maxFraction));
    const double magnitude = std::round(std::fabs(*number) * scale) / scale;  // half away from 0
    const QString digits = QString::number(magnitude, 'f', static_cast<int>(maxFraction));
    const qsizetype digitsPoint = digits.indexOf(QLatin1Char('.'));
    QString integerDigits = digitsPoint < 0 ? digits : digits.left(digitsPoint);
    QString fractionDigits = digitsPoint < 0 ? QString() : digits.mid(digitsPoint + 1);

    while (fractionDigits.size() > minFraction && fractionDigits.endsWith(QLatin1Char('0')))
        fractionDigits.chop(1);
    // With no "0" before the point a zero integer disappears: "0.5" with "#.##" gives ".5".
    if (integerDigits == QLatin1String("0") && minInteger == 0) integerDigits.clear();
    while (integerDigits.size() < minInteger) integerDigits.prepend(QLatin1Char('0'));

    QString result = integerDigits;
    if (!fractionDigits.isEmpty()) result += QLatin1Char('.') + fractionDigits;
    // The sign is added only when the rounded magnitude is non-zero, so "-0.004" with "0.00" gives
    // "0.00", not "-0.00".
    if (*number < 0 && magnitude != 0.0) result.prepend(QLatin1Char('-'));
    return result;
}

QString AtLeastTwoDigits(const QVariant& value) {
    return FormatNumberText(ValueText(value), QStringLiteral("00"));
}

}  // namespace vocab
