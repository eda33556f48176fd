/*
 * Reads and writes the program's string values through the platform registry store, and converts
 * text to and from the three-digit form. The root argument is accepted but not used.
 */
#include "core/RegistryAccess.h"

#include <algorithm>

#include "core/TextRoutines.h"
#include "platform/Cp1252.h"
#include "platform/Registry.h"

QString gRegistryBase = QStringLiteral("Software\\Zorvane\\Orbek\\");

QString RegistryRead(RegistryRoot /*root*/, const QString& subKey, const QString& valueName,
                     const std::optional<QString>& defaultValue) {
    QString text;
    if (!platform::Registry::Read(subKey, valueName, text)) text.clear();
    // A string value ends at its first NUL.
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0) text.truncate(nul);
    // Since a blank write stores one space, a value written blank reads back as the default when
    // one is given.
    if (TrimBlanks(text).isEmpty() && defaultValue) return *defaultValue;
    return text;
}

void RegistryWrite(RegistryRoot /*root*/, const QString& subKey, const QString& valueName, int kind,
                   const QString& data) {
    if (kind != registry::kString) return;
    platform::Registry::Write(subKey, valueName,
                              TrimBlanks(data).isEmpty() ? QStringLiteral(" ") : data);
}

QString EncodeText(const QString& text) {
    QString result;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const int code = static_cast<unsigned char>(platform::Cp1252Byte(text[i]));
        result += QString::number(code).rightJustified(3, QLatin1Char('0'));
    }
    return result;
}

QString DecodeText(const QString& text, bool* ok) {
    if (ok) *ok = true;
    QString result;
    for (qsizetype i = 0; i < text.size(); i += 3) {
        bool number = false;
        // Groups are read three characters at a time from the start; a shorter last group, or one
        // padded with spaces, still parses, so "65" gives "A".
        const int code = TrimBlanks(text.mid(i, 3)).toInt(&number);
        if (!number || code < 0 || code > 255) {
            if (ok) *ok = false;
            return QString();
        }
        result += platform::Cp1252Char(static_cast<unsigned char>(code));
    }
    // Reversing undoes the last-to-first order that EncodeText writes.
    std::reverse(result.begin(), result.end());
    return result;
}
