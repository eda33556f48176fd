/*
 * Defines the LED display option tables and the converters that pass each table to ConvertOption.
 * Each table is a function-local static, built on its first call and shared afterwards. The Alt
 * tables are separate objects built from the same entry functions. Two tables use an immediately
 * invoked lambda so that entries can be appended before the static is fixed.
 */
#include "vocabulary/LedDisplayLists.h"

namespace vocab {

namespace {

QList<OptionEntry> LevelNineEntries() {
    // Codes 1 to 9; only 1, 5 and 9 carry a word, and the others are the bare number.
    return {{1, "1 - Low"}, {2, "2"}, {3, "3"}, {4, "4"},       {5, "5 - Medium"},
            {6, "6"},       {7, "7"}, {8, "8"}, {9, "9 - High"}};
}

QList<OptionEntry> NoneToNineEntries() {
    // Code 0 is "None", followed by the entries NumberEntries gives for 1 to 9.
    return QList<OptionEntry>{{0, "None"}} + NumberEntries(1, 9);
}

}  // namespace

const OptionTable& LineLayoutTable() {
    static const OptionTable table = [] {
        // Only codes 0 and 1 carry words; codes 2 to 9 come from NumberEntries and are marked
        // Listing::kNever before being appended.
        OptionTable t{{{0, "Line 1: Message"}, {1, "Line 1: Clock, Line 2: Message"}},
                      QStringLiteral("Line 1: Message"),
                      0,
                      CodeForm::kLetter};
        // A device may report a layout the combo does not offer: shown as its digit.
        for (OptionEntry entry : NumberEntries(2, 9)) {
            // entry is a copy made by the loop, so the marking changes only the appended entry.
            entry.listing = Listing::kNever;
            t.entries.append(entry);
        }
        return t;
    }();
    return table;
}

const OptionTable& DisplayFontTable() {
    static const OptionTable table{{{0, "6 x 7 Dots, Capitalized"},
                                    {1, "6 x 7 Dots"},
                                    {2, "6 x 7 Dots, Condensed"},
                                    {3, "6 x 8 Dots"},
                                    {4, "8 x 8 Dots, Bold"},
                                    {5, "5 x 11 Dots"},
                                    {6, "8 x 11 Dots, Bold"},
                                    {7, "8 x 11 Dots"},
                                    {8, "9 x 13 Dots"},
                                    {9, "9 x 14 Dots"}},
                                   QStringLiteral("6 x 7 Dots, Capitalized"),
                                   1,
                                   CodeForm::kLetter};
    return table;
}

const OptionTable& AlignmentTable() {
    // Each text repeats its code, as in "0 - Left".
    static const OptionTable table{
        {{0, "0 - Left"}, {1, "1 - Center"}, {2, "2 - Right"}}, QStringLiteral("0 - Left"), 0};
    return table;
}

const OptionTable& LevelNineTable() {
    static const OptionTable table{LevelNineEntries(), QStringLiteral("1 - Low"), 1};
    return table;
}

const OptionTable& LevelNineAltTable() {
    // Same entries and arguments as LevelNineTable, held in a separate static.
    static const OptionTable table{LevelNineEntries(), QStringLiteral("1 - Low"), 1};
    return table;
}

const OptionTable& NoneToNineTable() {
    static const OptionTable table{NoneToNineEntries(), QStringLiteral("None"), 0};
    return table;
}

const OptionTable& NoneToNineAltTable() {
    // Same entries and arguments as NoneToNineTable, held in a separate static.
    static const OptionTable table{NoneToNineEntries(), QStringLiteral("None"), 0};
    return table;
}

const OptionTable& SwitchTable() {
    static const OptionTable table{{{0, "Off"}, {1, "On"}}, QStringLiteral("Off"), 0};
    return table;
}

const OptionTable& PixelRowTable() {
    static const OptionTable table = [] {
        OptionTable t{{}, QStringLiteral("Pixel Row 1"), 0};
        for (int code = 0; code <= 9; ++code)
            t.entries.append({code, QStringLiteral("Pixel Row %1").arg(code + 1)});
        return t;
    }();
    return table;
}

const OptionTable& DisplayTimeTable() {
    // Code 10, "4 Seconds", is listed last although it is the shortest time. The table uses
    // CodeForm::kLetter, like the layout and font tables.
    static const OptionTable table{{{1, "5 Seconds"},
                                    {2, "6 Seconds"},
                                    {3, "7 Seconds"},
                                    {4, "8 Seconds"},
                                    {5, "9 Seconds"},
                                    {6, "10 Seconds"},
                                    {7, "15 Seconds"},
                                    {8, "20 Seconds"},
                                    {9, "25 Seconds"},
                                    {10, "4 Seconds"}},
                                   QStringLiteral("5 Seconds"),
                                   1,
                                   CodeForm::kLetter};
    return table;
}

}  // namespace vocab

using vocab::ConvertOption;

QString LineLayoutText(const QVariant& value, bool toText, bool* ok) {
    // Each converter passes its table, the value, the direction and the ok pointer unchanged to
    // ConvertOption.
    return ConvertOption(vocab::LineLayoutTable(), value, toText, ok);
}

QString DisplayFontText(const QVariant& value, bool toText, bool* ok) {
    return ConvertOption(vocab::DisplayFontTable(), value, toText, ok);
}

QString AlignmentText(const QVariant& value, bool toText, bool* ok) {
    return ConvertOption(vocab::AlignmentTable(), value, toText, ok);
}

QString LevelNineText(const QVariant& value, bool toText, bool* ok) {
    return ConvertOption(vocab::LevelNineTable(), value, toText, ok);
}

QString LevelNineAltText(const QVariant& value, bool toText, bool* ok) {
    return ConvertOption(vocab::LevelNineAltTable(), value, toText, ok);
}

QString NoneToNineText(const QVariant& value, bool toText, bool* ok) {
    return ConvertOption(vocab::NoneToNineTable(), value, toText, ok);
}

QString NoneToNineAltText(const QVariant& value, bool toText, bool* ok) {
    return ConvertOption(vocab::NoneToNineAltTable(), value, toText, ok);
}

QString SwitchText(const QVariant& value, bool toText, bool* ok) {
    return ConvertOption(vocab::SwitchTable(), value, toText, ok);
}

QString PixelRowText(const QVariant& value, bool toText, bool* ok) {
    return ConvertOption(vocab::PixelRowTable(), value, toText, ok);
}

QString DisplayTimeText(const QVariant& value, bool toText, bool* ok) {
    return ConvertOption(vocab::DisplayTimeTable(), value, toText, ok);
}
