/*
 * Converts between device codes and entry texts for an OptionTable and supplies the value readers
 * it relies on. ConvertOption sets ok to true and then dispatches. Code to text reads the value as
 * a number or, for the letter and char-48 forms, as a device character, then scans the entries by
 * code. Text to code scans the entries by exact text and writes the code in the table's form.
 * Unmatched values fall back to the value unchanged (kUnchanged) or to the default, and only an
 * unreadable code can be refused.
 */
#include "vocabulary/OptionTable.h"

#include <cmath>
#include <limits>

#include "platform/Cp1252.h"

namespace vocab {

namespace {

bool IsNumberType(int typeId) {
    switch (typeId) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Double:
        case QMetaType::Float:
            return true;
        default:
            return false;
    }
}

// These offsets turn codes of 10 and up into characters: 55 maps 10 to "A" (65), and 48 maps 10 to
// ":" (58).
int DeviceOffset(CodeForm form) {
    switch (form) {
        case CodeForm::kLetter:
            return 55;
        case CodeForm::kChar48:
            return 48;
        case CodeForm::kDecimal:
            break;
    }
    return 0;
}

QString CodeToText(const OptionTable& table, const QVariant& value, bool* ok, int* codeRead) {
    std::optional<double> number = NumericValue(value);
    if (!number) {
        if (table.form != CodeForm::kDecimal) {
            const std::optional<int> character = ReadDeviceCharacter(ValueText(value), table.form);
            // Only empty text fails here; any other first character yields a number, which the
            // entry scan may not match.
            if (!character) return Refuse(ok);
            number = *character;
        } else if (table.others == Others::kDefault) {
            return table.defaultText;
        } else if (table.others == Others::kUnchanged) {
            return ValueText(value);
        } else {
            return Refuse(ok);
        }
    }
    // codeRead receives only whole numbers within int range; 2.5 leaves it untouched.
    if (codeRead && std::trunc(*number) == *number &&
        std::fabs(*number) <= std::numeric_limits<int>::max())
        *codeRead = static_cast<int>(*number);
    for (const OptionEntry& entry : table.entries)
        if (entry.code == *number) return entry.text;
    return table.others == Others::kUnchanged ? ValueText(value) : table.defaultText;
}

QString TextToCode(const OptionTable& table, const QVariant& value) {
    const QString text = ValueText(value);
    for (const OptionEntry& entry : table.entries)
        if (entry.text == text) return WriteDeviceCode(entry.code, table.form);
    return table.others == Others::kUnchanged ? text
                                              : WriteDeviceCode(table.defaultCode, table.form);
}

}  // namespace

QString ConvertOption(const OptionTable& table, const QVariant& value, bool toText, bool* ok,
                      int* codeRead) {
    SetOk(ok, true);
    return toText ? CodeToText(table, value, ok, codeRead) : TextToCode(table, value);
}

QString UnchangedText(const QVariant& value, bool* ok) {
    SetOk(ok, true);
    return ValueText(value);
}

QString ValueText(const QVariant& value) {
    // Floating values print with 15 significant digits, so 7.0 gives "7" for text lookups and
    // character reads.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

std::optional<double> NumericValue(const QVariant& value) {
    const int type = value.typeId();
    double number = 0.0;
    if (IsNumberType(type)) {
        number = value.toDouble();
    } else if (type == QMetaType::QString || type == QMetaType::QByteArray ||
               type == QMetaType::QChar) {
        bool parsed = false;
        number = value.toString().trimmed().toDouble(&parsed);
        if (!parsed) return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(number)) return std::nullopt;
    return number;
}

std::optional<int> WholeNumber(const QVariant& value) {
    const std::optional<double> number = NumericValue(value);
    if (!number || std::trunc(*number) != *number) return std::nullopt;
    if (*number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*number);
}

QList<OptionEntry> NumberEntries(int first, int last, int width, int codeShift) {
    QList<OptionEntry> entries;
    for (int n = first; n <= last; ++n)
        entries.append({n + codeShift, QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'))});
    return entries;
}

QString WriteDeviceCode(int code, CodeForm form) {
    // Codes under 10, negative ones included, are written as plain decimals in every form.
    if (form == CodeForm::kDecimal || code < 10) return QString::number(code);
    return CharacterOfValue(code + DeviceOffset(form));
}

std::optional<int> ReadDeviceCharacter(const QString& text, CodeForm form) {
    if (text.isEmpty()) return std::nullopt;
    // The result is the character's CP-1252 byte minus the form's offset, so ":" in the char-48
    // form reads as 10; only the first character counts.
    return static_cast<unsigned char>(platform::Cp1252Byte(text.front())) - DeviceOffset(form);
}

QString CharacterOfValue(int value) {
    // Values outside one byte give an empty string, so a code above 200 in the letter form writes
    // nothing.
    if (value < 0 || value > 255) return QString();
    return QString(platform::Cp1252Char(static_cast<unsigned char>(value)));
}

}  // namespace vocab
