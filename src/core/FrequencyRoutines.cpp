/*
 * Turns typed frequency text into the fixed "000.0000" MHz form by working on its decimal digits
 * as a string, reads that form as a count of 100 Hz units, and checks a text box against the
 * supported band and the 12.5 kHz grid. ValidateFrequencyText rewrites the box first, so every
 * later test reads the normalized text. The alignment helpers turn a signed value into a sign and
 * a digit code and back, and check its size against a firmware version.
 */
#include "core/FrequencyRoutines.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <cmath>

#include "core/ShowMessage.h"
#include "core/TextRoutines.h"
#include "core/WindowHelpers.h"

namespace {

constexpr float kLowestUnits = 800000.0f;    // 80.0000 MHz
constexpr float kHighestUnits = 9509990.0f;  // 950.9990 MHz
// 125 units of 100 Hz; 4627500 / 125 = 37020 lies on the grid, 4627510 does not.
constexpr double kGridUnits = 125.0;         // 12.5 kHz
constexpr int kDecimals = 4;
constexpr int kIntegerDigits = 3;
constexpr int kMaxExponent = 308;

// Groups: 1 sign, 2 digits before the point, 3 digits after it, 4 exponent, which may also be
// marked with d or D. Every part is optional, so the empty text matches too.
const QRegularExpression& NumberPattern() {
    static const QRegularExpression pattern(
        QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?(?:[eEdD]([+-]?\\d+))?$"));
    return pattern;
}

// The text without blanks around it and without "," marks.
QString Plain(const QString& text) { return RemoveText(TrimBlanks(text), QStringLiteral(",")); }

}  // namespace

bool IsNumericText(const QString& text) {
    const auto match = NumberPattern().match(Plain(text));
    if (!match.hasMatch()) return false;
    // With no digits on either side of the point, texts such as "", "+" or "." are refused.
    if (match.captured(2).isEmpty() && match.captured(3).isEmpty()) return false;
    return match.captured(4).isEmpty() || std::abs(match.captured(4).toInt()) <= kMaxExponent;
}

QString FormatFrequencyText(const QString& text) {
    if (!IsNumericText(text)) return QString();
    const auto match = NumberPattern().match(Plain(text));
    const bool negative = match.captured(1) == QLatin1String("-");
    const QString fraction = match.captured(3);
    QString digits = match.captured(2) + fraction;
    // digits x 10^shift is the value in units of 0.0001.
    const int shift = match.captured(4).toInt() - int(fraction.size()) + kDecimals;
    // Example "1.23456": digits "123456", shift 0 - 5 + 4 = -1, keep 5; the dropped "6" rounds
    // "12345" up to "12346", shown as "001.2346".
    bool roundUp = false;
    if (shift >= 0) {
        digits += QString(shift, QLatin1Char('0'));
    } else {
        const qsizetype keep = digits.size() + shift;
        // Rounding looks only at the first dropped digit and works on the size alone, the sign
        // being added at the end, so halves go away from zero. When keep is below 0 every digit
        // lies beyond the fourth decimal and the value becomes 0.
        roundUp = keep >= 0 && keep < digits.size() && digits[keep] >= QLatin1Char('5');
        digits = keep > 0 ? digits.left(keep) : QString();
    }
    // Add the rounding to the decimal digits.
    if (roundUp) {
        // Carry: trailing nines become zeros and the digit before them goes up by one; all nines
        // get a new leading 1, as "999" becomes "1000".
        qsizetype i = digits.size() - 1;
        while (i >= 0 && digits[i] == QLatin1Char('9')) digits[i--] = QLatin1Char('0');
        if (i >= 0)
            digits[i] = QChar(digits[i].unicode() + 1);
        else
            digits.prepend(QLatin1Char('1'));
    }
    while (digits.size() > 1 && digits[0] == QLatin1Char('0')) digits.remove(0, 1);
    // At least seven digits, the last four being decimals; values of 1000 MHz or more keep all
    // their integer digits.
    digits = digits.rightJustified(kIntegerDigits + kDecimals, QLatin1Char('0'));
    // A value that rounds to zero drops its minus sign, so "-0.00001" gives "000.0000".
    const bool zero = digits.count(QLatin1Char('0')) == digits.size();
    return (negative && !zero ? QStringLiteral("-") : QString()) +
           digits.left(digits.size() - kDecimals) + QLatin1Char('.') + digits.right(kDecimals);
}

float FrequencyUnits(const QString& text) {
    const QString plain = StripSeparators(text, QStringLiteral("0"), QStringLiteral(","));
    // "462.7500" gives 4627500. QString::toFloat gives 0 for text it cannot read.
    return plain.toFloat() * 10000.0f;
}

QString FrequencyWireText(const QString& text) {
    return RemoveText(FormatFrequencyText(text), QStringLiteral("."));
}

bool ValidateFrequencyText(QLineEdit* box) {
    if (!box) return false;
    // Rewriting first means text that is not a number leaves the box empty.
    box->setText(FormatFrequencyText(box->text()));
    const float value = FrequencyUnits(box->text());
    // A box the user cannot change is not tested further.
    if (box->isReadOnly() || box->isHidden() || box->testAttribute(Qt::WA_ForceDisabled))
        return true;
    // Written as a negated range test so that a NaN value also fails.
    if (!(value >= kLowestUnits && value <= kHighestUnits)) {
        ShowMessage(QStringLiteral("The entered frequency is not supported by this device. Please "
                                   "enter a frequency between 80 MHz and 950 MHz."),
                    msg::kOk, msg::kResultOk, msg::kExclamation);
        SetFocusSafe(box);
        return false;
    }
    const double steps = static_cast<double>(value) / kGridUnits;
    if (steps == std::floor(steps)) return true;
    const int answer = ShowMessage(
        QStringLiteral("The entered frequency seems to be invalid (division by 12.5KHz does not "
                       "return an integer number).\r\nAre you sure you want to continue?"),
        msg::kYesNo, msg::kResultNo, msg::kExclamation);
    // Any answer but Yes puts the focus back in the box and fails.
    if (answer == msg::kResultYes) return true;
    SetFocusSafe(box);
    return false;
}

bool CheckAlignmentRange(int alignment, double version, double minVersion) {
    // Compared in thousandths, as the firmware versions are written.
    if (std::lround(version * 1000.0) >= std::lround(minVersion * 1000.0) ||
        std::abs(alignment) < 10)
        return true;
    ShowMessage(QStringLiteral("This device supports an alignment range of -9 to +9."), msg::kOk,
                msg::kResultOk, msg::kExclamation);
    return false;
}

QString FormatAlignment(int alignment) {
    // Zero takes the "+" sign.
    return (alignment < 0 ? QStringLiteral("-") : QStringLiteral("+")) +
           DigitToChar(std::abs(alignment));
}

QString ParseAlignment(const QString& text) {
    const QString sign =
        text.startsWith(QLatin1Char('+')) ? QStringLiteral("+") : QStringLiteral("-");
    // Only the first character decides the sign and only the last one the value; any characters
    // between them are ignored.
    return sign + QString::number(CharToDigit(text.right(1))).rightJustified(2, QLatin1Char('0'));
}
