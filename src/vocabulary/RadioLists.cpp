/*
 * Defines the radio and transmission lists and the converters that use them. Fixed lists are
 * function-local statics built once on first use and returned by reference, while the channel and
 * deviation lists are rebuilt on each call, the channel list from gChannelTable. Converters with a
 * table pass it to ConvertOption, whose Others setting decides what unknown values become.
 * Deviation is computed rather than looked up, and squelch passes values through UnchangedText.
 */
#include "vocabulary/RadioLists.h"

#include "data/ChannelTable.h"

namespace vocab {

namespace {

const QChar kPlusMinus(0x00B1);  // "±", byte 177 of the Windows code page
const QString kKilohertz = QStringLiteral(" kHz");

// Halves the code and writes it with up to 15 significant digits, so trailing zeros drop: 5 gives
// "± 2.5 kHz" and 4 gives "± 2 kHz". DeviationText's text-to-code path strips exactly these added
// pieces.
QString DeviationCodeText(double code) {
    return QString(kPlusMinus) + QLatin1Char(' ') + QString::number(code / 2, 'g', 15) + kKilohertz;
}

}  // namespace

// Codes start one above the table index: index 0 becomes code 1 with text "1 (<frequency> MHz)".
QList<OptionEntry> ChannelEntries() {
    QList<OptionEntry> entries;
    for (int i = 0; i < kChannelCount; ++i) {
        const QString frequency = gChannelTable[i].Frequency.Trimmed();
        entries.append({i + 1, QStringLiteral("%1 (%2 MHz)").arg(i + 1).arg(frequency)});
    }
    return entries;
}

// With kDefault, a code outside the table reads as "512" and an unknown text gives code 5. Code 2
// is kNever, so it converts both ways but stays out of the combo.
const OptionTable& PagerBaudTable() {
    static const OptionTable table{{{5, "512"}, {1, "1200"}, {2, "2400", Listing::kNever}},
                                   QStringLiteral("512"),
                                   5,
                                   CodeForm::kDecimal,
                                   Others::kDefault};
    return table;
}

QList<OptionEntry> DeviationEntries(int from, int to) {
    QList<OptionEntry> entries;
    for (int n = from; n <= to; ++n) entries.append({n, DeviationCodeText(n)});
    return entries;
}

const QList<OptionEntry>& SquelchEntries() {
    static const QList<OptionEntry> entries = NumberEntries(0, 9);
    return entries;
}

// Entries 2 to 8 have texts equal to their codes, so the combo lists all nine levels while only 1,
// 5 and 9 change form on conversion.
const OptionTable& LowMedHighTable() {
    static const OptionTable table{{{1, "1 - Low"},
                                    {2, "2"},
                                    {3, "3"},
                                    {4, "4"},
                                    {5, "5 - Med"},
                                    {6, "6"},
                                    {7, "7"},
                                    {8, "8"},
                                    {9, "9 - High"}},
                                   QString(),
                                   0,
                                   CodeForm::kDecimal,
                                   Others::kUnchanged};
    return table;
}

// The two defaults differ: a code outside the table reads as "12.50 kHz" (code 0's text), but a
// text outside it gives code 1.
const OptionTable& IfBandwidthTable() {
    static const OptionTable table{{{0, "12.50 kHz"}, {1, "18.75 kHz"}, {2, "25.00 kHz"}},
                                   QStringLiteral("12.50 kHz"),
                                   1,
                                   CodeForm::kDecimal,
                                   Others::kDefault};
    return table;
}

const QList<OptionEntry>& ClockSyncEntries() {
    static const QList<OptionEntry> entries{{0, "15 Seconds after Top of the Minute"},
                                            {1, "30 Seconds after Top of the Minute"},
                                            {2, "45 Seconds after Top of the Minute"},
                                            {3, "Top of the Minute"}};
    return entries;
}

}  // namespace vocab

using namespace vocab;

QString PagerBaudText(const QVariant& value, bool toText, bool* ok) {
    return ConvertOption(PagerBaudTable(), value, toText, ok);
}

QString DeviationText(const QVariant& value, bool toText, bool* ok) {
    if (toText) {
        const std::optional<double> code = NumericValue(value);
        SetOk(ok, code.has_value());
        return code ? DeviationCodeText(*code) : QString();
    }
    QString text = ValueText(value);
    text.remove(kPlusMinus);
    text = text.trimmed();
    text.chop(kKilohertz.size());
    const std::optional<double> number = NumericValue(text);
    SetOk(ok, number.has_value());
    return number ? QString::number(*number * 2, 'g', 15) : QString();
}

// toText is ignored because squelch texts are the digits 0 to 9, the same as their codes, so both
// directions pass the value through.
QString SquelchText(const QVariant& value, bool /*toText*/, bool* ok) {
    return UnchangedText(value, ok);
}

QString LowMedHighText(const QVariant& value, bool toText, bool* ok) {
    return ConvertOption(LowMedHighTable(), value, toText, ok);
}

QString IfBandwidthText(const QVariant& value, bool toText, bool* ok) {
    return ConvertOption(IfBandwidthTable(), value, toText, ok);
}
