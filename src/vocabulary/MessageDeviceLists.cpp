/*
 * Defines the activation-plan and button tables, bare entry lists for pager classes and clock
 * models, and the voice-memory partition list generated from a memory size. PartitionText serves
 * both the list and VoiceMemoryPartitionText, so an entry built for a memory size matches exactly
 * the text converted from a device configuration with that size. The activation and button tables
 * fall back to their default text for unreadable or unknown codes.
 */
#include "vocabulary/MessageDeviceLists.h"

#include <cmath>
#include <limits>

#include "core/TextRoutines.h"

namespace vocab {

namespace {

const QString kNotSupported = QStringLiteral("00 (Not Supported)");
constexpr int kKilobitsPerPartitionStep = 64;  // the partition limit is memory / 64
constexpr int kRecordingRate = 8;              // kbit/s

QString PartitionText(int memorySize, int partitions) {
    // Seconds per partition are the memory in kilobits divided by the partitions and by 8 kbit/s,
    // e.g. 4096 / 4 / 8 = 128.
    const double seconds = static_cast<double>(memorySize) / partitions / kRecordingRate;
    return QStringLiteral("%1 (%2 Seconds Each / 8kbps)")
        .arg(TwoDigits(partitions), QString::number(seconds, 'g', 15));
}

}  // namespace

const OptionTable& ActivationPlanTable() {
    static const OptionTable table{{{0, "0 - Always Active"},
                                    {1, "1 - Daily, 6PM-8AM"},
                                    {2, "2 - Weekdays Only, 6PM-8AM"},
                                    {3, "3 - Daily, 8PM-6AM"},
                                    {4, "4 - Daily, 10PM-6AM"},
                                    {5, "5 - Daily, 10PM-5AM"},
                                    {6, "6 - Daily, 6AM-10PM"},
                                    {7, "7 - Weekdays Only, 6AM-10PM"},
                                    {8, "8 - Daily, 8AM-6PM"},
                                    {9, "9 - Weekdays Only, 8AM-6PM"}},
                                   QStringLiteral("0 - Always Active"),
                                   0,
                                   CodeForm::kDecimal,
                                   Others::kDefault};
    return table;
}

const OptionTable& ButtonTable() {
    // Combo order is not code order: the four buttons (codes 3 to 6) come first, then Cancel 1,
    // Tamper 2 and Horizontal Position 7.
    static const OptionTable table{{{3, "Button 1"},
                                    {4, "Button 2"},
                                    {5, "Button 3"},
                                    {6, "Button 4"},
                                    {1, "Cancel"},
                                    {2, "Tamper"},
                                    {7, "Horizontal Position"}},
                                   QStringLiteral("Button 1"),
                                   3,
                                   CodeForm::kDecimal,
                                   Others::kDefault};
    return table;
}

const QList<OptionEntry>& PagerClassEntries() {
    static const QList<OptionEntry> entries{{0, "AlphaNumeric"}, {0, "Numeric"}};
    return entries;
}

const QList<OptionEntry>& ClockFamilyEntries() {
    static const QList<OptionEntry> entries{{1, "JGxxxx"}, {2, "JG-ZOB-xxxx"}};
    return entries;
}

const QList<OptionEntry>& ClockTypeEntries() {
    // The codes run 1, 3, 2, 4 in this order, so combo positions differ from codes and callers
    // must read the item data.
    static const QList<OptionEntry> entries{{1, "Analog - Battery"},
                                            {3, "Analog - Power"},
                                            {2, "Analog - Battery with Multiple Daily Syncs"},
                                            {4, "Analog - Power with Buzzer"},
                                            {11, "Digital - LED"},
                                            {12, "Digital - LCD"}};
    return entries;
}

QList<OptionEntry> VoiceMemoryPartitionEntries(int memorySize) {
    QList<OptionEntry> entries{{0, kNotSupported}};
    // Rounded to the nearest whole number, a half to the even neighbour.
    const double limit =
        std::nearbyint(static_cast<double>(memorySize) / kKilobitsPerPartitionStep);
    // With the default 4096 kilobits the limit is 64, giving partitions 1, 2, 4 and so on up to
    // 64: seven entries after "00 (Not Supported)". A memory size of 32 or less gives limit 0 and
    // only that first entry. The qint64 counter keeps the doubling from overflowing before it
    // passes the limit.
    for (qint64 partitions = 1; partitions <= limit; partitions *= 2)
        entries.append({static_cast<int>(partitions),
                        PartitionText(memorySize, static_cast<int>(partitions))});
    return entries;
}

}  // namespace vocab

using namespace vocab;

QString ActivationPlanText(const QVariant& value, bool toText, bool* ok) {
    return ConvertOption(ActivationPlanTable(), value, toText, ok);
}

QString ButtonText(const QVariant& value, bool toText, bool* ok) {
    return ConvertOption(ButtonTable(), value, toText, ok);
}

QString VoiceMemoryPartitionText(const QVariant& value, bool toText, bool* ok) {
    // ok is set true up front and no path here refuses; the not-supported text covers every
    // unreadable configuration.
    SetOk(ok, true);
    const QString text = ValueText(value);
    if (!toText) {
        const qint64 partitions = LeadingWholeNumber(text);
        // A leading number above the int range becomes 0 before the two-digit formatting.
        return TwoDigits(partitions <= std::numeric_limits<int>::max() ? int(partitions) : 0);
    }
    if (text == QLatin1String("00")) return kNotSupported;
    bool sizeRead = false;
    bool countRead = false;
    // The configuration "409604" splits into memory size 4096 from the first four characters and
    // partition count 4 from the last two, giving "04 (128 Seconds Each / 8kbps)".
    const int memorySize = text.left(4).trimmed().toInt(&sizeRead);
    const int partitions = text.right(2).trimmed().toInt(&countRead);
    // No partitions (or no readable configuration): nothing to divide the memory by.
    if (!sizeRead || !countRead || partitions <= 0) return kNotSupported;
    return PartitionText(memorySize, partitions);
}
