/*
 * Defines the two option tables of the LED display clock, formats and fonts, and converts between
 * a code and its text through the shared option converter. Each table is a function-local static,
 * built once on first use and returned by reference, so the combo loaders and the converters read
 * the same object. An entry pairs a numeric code with its display text; after the entries each
 * table carries the text Disabled, a number (0 for formats, 1 for fonts) and the letter code form,
 * all read by the option helpers.
 */
#include "vocabulary/ClockDisplayLists.h"

namespace vocab {

// Codes run 0-26 in order, so an entry's position equals its code; each text after Disabled starts
// with its own code, as in code 3 shown as "3 - HH:MM (24 Hours)".
const OptionTable& ClockFormatTable() {
    static const OptionTable table{{{0, "Disabled"},
                                    {1, "1 - H:MM AM/PM"},
                                    {2, "2 - H:MM:SS AM/PM"},
                                    {3, "3 - HH:MM (24 Hours)"},
                                    {4, "4 - HH:MM:SS (24 Hours)"},
                                    {5, "5 - H:MM AM/PM (Bold)"},
                                    {6, "6 - H:MM:SS (Bold)"},
                                    {7, "7 - HH:MM (24 Hours, Bold)"},
                                    {8, "8 - HH:MM:SS (24 Hours, Bold)"},
                                    {9, "9 - H:MM AM/PM, WWW-MMM-DD-YYYY"},
                                    {10, "10 - HH:MM (24 Hours), WWW-MMM-DD-YYYY"},
                                    {11, "11 - H:MM AM/PM (Bold), WWW-MMM-DD-YYYY"},
                                    {12, "12 - HH:MM (24 Hours, Bold), WWW-MMM-DD-YYYY"},
                                    {13, "13 - H:MM AM/PM (Full Height)"},
                                    {14, "14 - H:MM:SS AM/PM (Full Height)"},
                                    {15, "15 - HH:MM (24 Hours, Full Height)"},
                                    {16, "16 - HH:MM:SS (24 Hours, Full Height)"},
                                    {17, "17 - HH:MM:SS (24 Hours)"},
                                    {18, "18 - HH:MM:SS (24 Hours, Bold, Centered)"},
                                    {19, "19 - H:MM AM/PM (Full Height, Bold, Centered)"},
                                    {20, "20 - H:MM:SS AM/PM (Full Height, Bold, Centered)"},
                                    {21, "21 - HH:MM (Full Height, Bold, Centered)"},
                                    {22, "22 - HH:MM:SS (24 Hours, Full Height, Bold, Centered)"},
                                    {23, "23 - HH:MM:SS (24 Hours, Full Height, Centered)"},
                                    {24, "24 - HH:MM:SS AM/PM, WWW-MMM-DD-YYYY"},
                                    {25, "25 - HH:MM:SS (24 Hours), WWW-MMM-DD-YYYY"},
                                    {26, "26 - HH:MM:SS (24 Hours), MMM-DD-YYYY"}},
                                   QStringLiteral("Disabled"),
                                   0,
                                   CodeForm::kLetter};
    return table;
}

// Codes run 0-9 in order, so position equals code here too; unlike the format list, the texts
// carry no code prefix.
const OptionTable& ClockFontTable() {
    static const OptionTable table{{{0, "Disabled"},
                                    {1, "6 x 7 Dots"},
                                    {2, "6 x 7 Dots, Scrolling"},
                                    {3, "6 x 7 Dots, Flashing"},
                                    {4, "5 x 11 Dots (No Time)"},
                                    {5, "5 x 11 Dots, Bold (No Time)"},
                                    {6, "8 x 11 Dots (No Time)"},
                                    {7, "9 x 13 Dots (No Time)"},
                                    {8, "9 x 14 Dots (No Time)"},
                                    {9, "6 x 7 Dots, Capitalized (No Time)"}},
                                   QStringLiteral("Disabled"),
                                   1,
                                   CodeForm::kLetter};
    return table;
}

}  // namespace vocab

// Both converters pass the value, the direction flag and the ok pointer unchanged to
// ConvertOption; they differ only in the table they hand it.
QString ClockFormatText(const QVariant& value, bool toText, bool* ok) {
    return vocab::ConvertOption(vocab::ClockFormatTable(), value, toText, ok);
}

QString ClockFontText(const QVariant& value, bool toText, bool* ok) {
    return vocab::ConvertOption(vocab::ClockFontTable(), value, toText, ok);
}
