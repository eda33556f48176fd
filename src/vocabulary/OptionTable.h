#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// The fixed option lists are data: one OptionTable per list, read by one
// converter (here) and one combo loader (OptionCombo.h).
namespace vocab {

// Whether an entry shows in its combo.
enum class Listing {
    kAlways,    // always listed
    kOptional,  // listed only when the loader is asked for it ("Off", "0 - Default")
    kNever,     // known to the converter only
};

struct OptionEntry {
    int code = 0;
    QString text;
    Listing listing = Listing::kAlways;
};

// How a code travels between the program and a device.
enum class CodeForm {
    kDecimal,  // the decimal number: "5", "12"
    kLetter,   // 0-9 as the digit, 10 and up as the character of code + 55 ("A" = 10)
    kChar48,   // 0-9 as the digit, 10 and up as the character of code + 48 (":" = 10)
};

// What a converter does with a value its table does not hold.
enum class Others {
    kRefuseNonNumber,  // a code that is no number (nor a device character) is refused;
                       // an unknown code or text gives the default
    kDefault,          // anything the table does not hold gives the default
    kUnchanged,        // anything the table does not hold is returned as given
};

struct OptionTable {
    QList<OptionEntry> entries;  // combo order; lookups take the first match in this order
    QString defaultText;         // text of a code outside the table
    int defaultCode = 0;         // code of a text outside the table
    CodeForm form = CodeForm::kDecimal;
    Others others = Others::kRefuseNonNumber;
};

// The uniform converter signature: code to text (toText) or text to code. On a
// refused value it returns a null text and sets *ok to false.
using OptionConverter = QString (*)(const QVariant& value, bool toText, bool* ok);

// Converts through a table. codeRead, when given, receives the code a value
// stood for in the code-to-text direction (a device character turned into its number).
QString ConvertOption(const OptionTable& table, const QVariant& value, bool toText,
                      bool* ok = nullptr, int* codeRead = nullptr);

// The converter of a list whose texts are its codes: the value as given, both ways.
QString UnchangedText(const QVariant& value, bool* ok = nullptr);

// The value as text, as the converters compare it ("5" for the number 5).
QString ValueText(const QVariant& value);
// The value as a number: a number, or a text holding one (blanks around it allowed).
std::optional<double> NumericValue(const QVariant& value);
// The value as a whole number when it is one.
std::optional<int> WholeNumber(const QVariant& value);

// Device characters for codes of 10 and more.
QString WriteDeviceCode(int code, CodeForm form);
// The number a device character stands for: its code-page value minus the
// form's offset; nullopt for an empty text.
std::optional<int> ReadDeviceCharacter(const QString& text, CodeForm form);
// The character of a code-page value (65 -> "A").
QString CharacterOfValue(int value);

// Entries of consecutive numbers: the text is the number written with at least
// `width` digits, the code the number plus codeShift ("01" = code 0 with shift -1).
QList<OptionEntry> NumberEntries(int first, int last, int width = 1, int codeShift = 0);

// Sets *ok when given.
inline void SetOk(bool* ok, bool value) {
    if (ok) *ok = value;
}

// A refused value: clears *ok and gives the null text.
inline QString Refuse(bool* ok) {
    SetOk(ok, false);
    return QString();
}

// The number with at least two digits ("7" -> "07").
inline QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace vocab
