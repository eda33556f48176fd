/*
 * Defines the light and indicator tables and their converters. The fixed tables are built once as
 * function-local statics, while the numbered-label table is rebuilt on every call because its
 * texts depend on the label. Both directions go through ConvertOption, which scans every entry
 * whatever its listing, so an entry hidden from combos still converts.
 */
#include "vocabulary/LightLists.h"

namespace vocab {

const OptionTable& LightColorTable() {
    static const OptionTable table{{{1, "Amber (RGBW: 5-2-0-0)"},
                                    {2, "Green (RGBW: 0-5-0-0)"},
                                    {3, "Blue (RGBW: 0-0-5-0)"},
                                    {4, "White (RGBW: 0-0-0-5)"},
                                    {5, "Red (RGBW: 5-0-0-0)"},
                                    {6, "User-Defined Color 1"},
                                    {7, "User-Defined Color 2"},
                                    {8, "User-Defined Color 3"},
                                    {9, "User-Defined Color 4"}},
                                   QStringLiteral("Amber (RGBW: 5-2-0-0)"),
                                   1};
    return table;
}

const OptionTable& LightIntensityTable() {
    // Default text and code are "8" and 8 rather than the first entry; both must name the same
    // entry so the two conversion directions agree.
    static const OptionTable table{{{1, "1 - Low"},
                                    {2, "2"},
                                    {3, "3"},
                                    {4, "4"},
                                    {5, "5 - Medium"},
                                    {6, "6"},
                                    {7, "7"},
                                    {8, "8"},
                                    {9, "9 - High"}},
                                   QStringLiteral("8"),
                                   8};
    return table;
}

const OptionTable& LightModeTable() {
    // "Off" is kOptional: LoadOptionCombo lists it only with includeOptional, yet LightModeText
    // still converts code 0 to "Off".
    static const OptionTable table{{{0, "Off", Listing::kOptional},
                                    {1, "On"},
                                    {2, "Flash - Slow (1/Sec)"},
                                    {3, "Flash - Fast (2/Sec)"},
                                    {4, "Flash - Strobe (5/Sec)"}},
                                   QStringLiteral("On"),
                                   1};
    return table;
}

const OptionTable& BeepModeTable() {
    static const OptionTable table{
        {{0, "Off"}, {1, "Short Beep"}, {2, "Long Beep"}, {3, "Repeat (1 Second)"}},
        QStringLiteral("Off"),
        0};
    return table;
}

OptionTable NumberedLabelTable(const QString& label) {
    // The default text is built from the label to match the code-0 entry: label "Red" gives
    // default "Red: 0".
    OptionTable table{{}, label + QStringLiteral(": 0"), 0};
    for (int level = 0; level <= 5; ++level)
        table.entries.append({level, label + QStringLiteral(": ") + QString::number(level)});
    return table;
}

}  // namespace vocab

using vocab::ConvertOption;

QString LightColorText(const QVariant& value, bool toText, bool* ok) {
    return ConvertOption(vocab::LightColorTable(), value, toText, ok);
}

QString LightIntensityText(const QVariant& value, bool toText, bool* ok) {
    return ConvertOption(vocab::LightIntensityTable(), value, toText, ok);
}

QString LightModeText(const QVariant& value, bool toText, bool* ok) {
    return ConvertOption(vocab::LightModeTable(), value, toText, ok);
}

QString BeepModeText(const QVariant& value, bool toText, bool* ok) {
    return ConvertOption(vocab::BeepModeTable(), value, toText, ok);
}

QString NumberedLabelText(const QVariant& value, const QString& label, bool toText, bool* ok) {
    // Each call builds a fresh six-entry table for the label, so converting many values repeats
    // that build.
    return ConvertOption(vocab::NumberedLabelTable(label), value, toText, ok);
}
