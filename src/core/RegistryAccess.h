#pragma once

#include <QString>
#include <optional>

// Registry values of the program (kept by the platform's registry store).

// The one hive the program uses.
enum class RegistryRoot { LocalMachine };
inline constexpr RegistryRoot HKEY_LOCAL_MACHINE = RegistryRoot::LocalMachine;

// Kinds of value RegistryWrite knows.
namespace registry {
enum Kind : int { kString = 1, kBinary = 3 };
}

// Base key of the program's values, "Software\Zorvane\Orbek\".
extern QString gRegistryBase;

// The value's text; Default when that text is empty or blank (and a Default
// is given). A missing key or value reads as an empty text.
QString RegistryRead(RegistryRoot root, const QString& subKey, const QString& valueName,
                     const std::optional<QString>& defaultValue = std::nullopt);

// Writes a string value (Kind 1; a blank Data is written as one space). The
// store holds strings only, so Kind 3 (binary) writes nothing. Failures are
// ignored.
void RegistryWrite(RegistryRoot root, const QString& subKey, const QString& valueName, int kind,
                   const QString& data);

// The digit form of a text: its characters from the last to the first, each
// as its three-digit single-byte code ("abc" gives "099098097").
QString EncodeText(const QString& text);
// Back from the digit form. A group that is not a number (0 to 255) sets *ok
// to false and gives "".
QString DecodeText(const QString& text, bool* ok = nullptr);
