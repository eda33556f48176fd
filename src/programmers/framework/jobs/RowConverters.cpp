/*
 * Converts between device replies, row Values and set-command parameters for the option-list
 * wires. The From functions check the reply's shape first and return a null string when it does
 * not fit, which leaves the Value empty. Most of them hand the text to the vocabulary functions,
 * passing true for reply to Value and false for Value to parameter.
 */
#include "programmers/framework/jobs/RowConverters.h"

#include <QStringList>

#include "programmers/framework/jobs/DeviceExchange.h"
#include "programmers/framework/jobs/IndicatorTest.h"
#include "vocabulary/GeneralLists.h"
#include "vocabulary/LevelLists.h"
#include "vocabulary/LightLists.h"
#include "vocabulary/RadioLists.h"

namespace wire {
namespace {

// This is true only for exactly one character that is a digit; "07" and "" both fail.
bool OneDigit(const QString& v) { return v.size() == 1 && v[0].isDigit(); }

}  // namespace

QString Same(const QString& v) { return v; }
QString DigitFrom(const QString& v) { return OneDigit(v) ? v : QString(); }
QString ThreeDigitsFrom(const QString& v) {
    // The number is zero-padded to three digits, e.g. "7" becomes "007"; a longer number keeps all
    // its digits.
    return IsDigits(v) ? QStringLiteral("%1").arg(v.trimmed().toInt(), 3, 10, QLatin1Char('0'))
                       : QString();
}
QString FiveDigitsFrom(const QString& v) {
    // toLongLong lets digit strings too long for int be padded; e.g. "42" becomes "00042".
    return IsDigits(v) ? QStringLiteral("%1").arg(v.trimmed().toLongLong(), 5, 10, QLatin1Char('0'))
                       : QString();
}
QString OffOnFrom(const QString& v) { return OffOnText(v, true); }
QString OffOnTo(const QString& v) { return OffOnText(v, false); }

QString ColourFrom(const QString& v) { return OneDigit(v) ? LightColorText(v, true) : QString(); }
QString ColourTo(const QString& v) { return LightColorText(v, false); }
QString IntensityFrom(const QString& v) {
    return v.isEmpty() ? QString() : LightIntensityText(v, true);
}
QString IntensityTo(const QString& v) { return LightIntensityText(v, false); }
QString PatternFrom(const QString& v) { return v.isEmpty() ? QString() : LightModeText(v, true); }
QString PatternTo(const QString& v) { return LightModeText(v, false); }
QString BeepFrom(const QString& v) { return OneDigit(v) ? BeepModeText(v, true) : QString(); }
QString BeepTo(const QString& v) { return BeepModeText(v, false); }
QString ColourLevelsFrom(const QString& v) {
    if (v.size() != 4 || !IsDigits(v)) return QString();
    QStringList parts;
    const char* labels[] = {"R", "G", "B", "W"};
    for (int i = 0; i < 4; ++i) {
        // A digit above 5 is read as level 0; e.g. "3810" gives levels 3, 0, 1 and 0 for R, G, B
        // and W.
        const QString level = v[i] > QLatin1Char('5') ? QStringLiteral("0") : QString(v[i]);
        parts << NumberedLabelText(level, labels[i], true);
    }
    return parts.join(QStringLiteral(", "));
}
QString ColourLevelsTo(const QString& v) { return ColourLevelDigits(v); }

QString RxBaudFrom(const QString& v) {
    const QString first = v.trimmed().left(1);
    // For the receiver, only "0" (512) and "1" (1200) are known; any other first character leaves
    // the Value empty.
    return first == "0" ? "512" : first == "1" ? "1200" : QString();
}
QString TxBaudFrom(const QString& v) {
    const QString last = v.right(1);
    return last == "0" ? "512" : last == "1" ? "1200" : last == "2" ? "2400" : QString();
}
QString BaudTo(const QString& v) {
    // Every Value that PagerBaudText does not map to "5" is written as "1".
    return PagerBaudText(v, false) == QLatin1String("5") ? "0" : "1";
}
QString DeviationFrom(const QString& v) { return OneDigit(v) ? DeviationText(v, true) : QString(); }
QString DeviationTo(const QString& v) { return DeviationText(v, false); }
QString PowerFrom(const QString& v) { return OneDigit(v) ? LowMedHighText(v, true) : QString(); }
QString PowerTo(const QString& v) { return LowMedHighText(v, false); }
QString BandwidthFrom(const QString& v) {
    return OneDigit(v) ? IfBandwidthText(v, true) : QString();
}
QString BandwidthTo(const QString& v) { return IfBandwidthText(v, false); }
QString RssiFrom(const QString& v) {
    // The trimmed-size comparison rejects replies that have blanks at either end. toInt then drops
    // leading zeros before the minus sign is added.
    return IsDigits(v) && v.trimmed().size() == v.size() ? QStringLiteral("-%1").arg(v.toInt())
                                                         : QStringLiteral("N/A");
}

}  // namespace wire
