#pragma once

#include <QString>

namespace platform {

// The local-machine registry hive, kept as an INI file that only its owner may
// read. Key paths are stored as given ("Software\\Zorvane\\Orbek\\Setup").
class Registry {
  public:
    // Reads a string value; false when the store or the value cannot be read.
    // storeUnreadable, when given, tells a store that exists but cannot be
    // read or parsed apart from a value that is simply missing.
    static bool Read(const QString& keyPath, const QString& valueName, QString& value,
                     bool* storeUnreadable = nullptr);
    // Writes a string value and flushes the store; false on failure.
    static bool Write(const QString& keyPath, const QString& valueName, const QString& value);
    // Removes a value; false on failure.
    static bool Remove(const QString& keyPath, const QString& valueName);
};

}  // namespace platform
