/*
 * Defines the level and count tables as function-local statics, built once on first call and then
 * shared by reference, and the converters that run them through ConvertOption. Each table is
 * brace-initialised with its entries, default text, default code and, for the repeat count, its
 * code form. TwoDigitOrNaText alone skips the entry lookup and formats numbers directly, using the
 * table only for its "N/A" text.
 */
#include "vocabulary/LevelLists.h"

#include "vocabulary/NumberFormat.h"

namespace vocab {

namespace {

// Shared by the two four-level tables; it is returned by value so each caller can prepend or
// concatenate its own entries.
QList<OptionEntry> LevelFourEntries() {
    return {{1, "1 - Low"}, {2, "2"}, {3, "3"}, {4, "4 - High"}};
}

}  // namespace

const OptionTable& TwoDigitOrNaTable() {
    // Entries "01" to "99" with codes 1 to 99 feed the combo; conversion goes through
    // TwoDigitOrNaText instead.
    static const OptionTable table{NumberEntries(1, 99, 2), QStringLiteral("N/A"), 0};
    return table;
}

const OptionTable& DefaultLevelFourTable() {
    static const OptionTable table{QList<OptionEntry>{{0, "0 - Default"}} + LevelFourEntries(),
                                   QStringLiteral("0 - Default"), 0};
    return table;
}

const OptionTable& LevelFourTable() {
    static const OptionTable table{LevelFourEntries(), QStringLiteral("1 - Low"), 1};
    return table;
}

const OptionTable& OneToFourTable() {
    static const OptionTable table{NumberEntries(1, 4), QStringLiteral("1"), 1};
    return table;
}

const OptionTable& OneToNineTable() {
    static const OptionTable table{NumberEntries(1, 9), QStringLiteral("1"), 1};
    return table;
}

const OptionTable& LevelFourAltTable() {
    static const OptionTable table{LevelFourEntries(), QStringLiteral("1 - Low"), 1};
    return table;
}

const OptionTable& PlToneSlotTable() {
    // Code 0 "No PL Tone" is appended after 1 to 9, so in a combo it sits at position 9 while
    // still being the default.
    static const OptionTable table{NumberEntries(1, 9) << OptionEntry{0, "No PL Tone"},
                                   QStringLiteral("No PL Tone"), 0};
    return table;
}

const OptionTable& LevelNineMidTable() {
    static const OptionTable table{{{1, "1 - Low"},
                                    {2, "2"},
                                    {3, "3"},
                                    {4, "4"},
                                    {5, "5 - Mid"},
                                    {6, "6"},
                                    {7, "7"},
                                    {8, "8"},
                                    {9, "9 - High"}},
                                   QStringLiteral("1 - Low"),
                                   1};
    return table;
}

const OptionTable& SizeTable() {
    static const OptionTable table{{{0, "Test Mode"}, {1, "Small"}, {2, "Medium"}, {3, "Large"}},
                                   QStringLiteral("Test Mode"),
                                   0};
    return table;
}

const OptionTable& RepeatCountTable() {
    // Codes 10 to 13 are written as the character 48 above the code: code 10 ("20") becomes
    // character 58, ":", and reading ":" yields 10 again.
    static const OptionTable table{
        QList<OptionEntry>{{0, "None"}} + NumberEntries(1, 9) +
            QList<OptionEntry>{{10, "20"}, {11, "60"}, {12, "120"}, {13, "240"}},
        QStringLiteral("None"), 0, CodeForm::kChar48};
    return table;
}

}  // namespace vocab

using vocab::ConvertOption;

QString TwoDigitOrNaText(const QVariant& value, bool toText, bool* ok) {
    vocab::SetOk(ok, true);
    if (!toText) {
        // The default text maps back to "00" rather than to the table's default code, which keeps
        // the two-digit form.
        if (vocab::ValueText(value) == vocab::TwoDigitOrNaTable().defaultText)
            return QStringLiteral("00");
        return vocab::AtLeastTwoDigits(value);
    }
    const std::optional<double> number = vocab::NumericValue(value);
    // Non-numeric codes are refused; unlike ConvertOption, nothing falls back to the default text.
    if (!number) return vocab::Refuse(ok);
    // Any non-zero number is zero-padded and rounded to a whole: 5 gives "05", 2.5 gives "03" and
    // 123 stays "123".
    return *number == 0 ? vocab::TwoDigitOrNaTable().defaultText : vocab::AtLeastTwoDigits(value);
}

QString DefaultLevelFourText(const QVariant& value, bool toText, bool* ok) {
    return ConvertOption(vocab::DefaultLevelFourTable(), value, toText, ok);
}

QString LevelFourText(const QVariant& value, bool toText, bool* ok) {
    return ConvertOption(vocab::LevelFourTable(), value, toText, ok);
}

QString OneToFourText(const QVariant& value, bool toText, bool* ok) {
    return ConvertOption(vocab::OneToFourTable(), value, toText, ok);
}

QString OneToNineText(const QVariant& value, bool toText, bool* ok) {
    return ConvertOption(vocab::OneToNineTable(), value, toText, ok);
}

QString LevelFourAltText(const QVariant& value, bool toText, bool* ok) {
    return ConvertOption(vocab::LevelFourAltTable(), value, toText, ok);
}

QString PlToneSlotText(const QVariant& value, bool toText, bool* ok) {
    return ConvertOption(vocab::PlToneSlotTable(), value, toText, ok);
}

QString LevelNineMidText(const QVariant& value, bool toText, bool* ok) {
    return ConvertOption(vocab::LevelNineMidTable(), value, toText, ok);
}

QString SizeText(const QVariant& value, bool toText, bool* ok) {
    return ConvertOption(vocab::SizeTable(), value, toText, ok);
}

QString RepeatCountText(const QVariant& value, bool toText, bool* ok, int* code) {
    // Only the code-to-text direction fills code: ":" gives 10 and "5" gives 5.
    return ConvertOption(vocab::RepeatCountTable(), value, toText, ok, code);
}
