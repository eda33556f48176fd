#pragma once

#include <QString>

// The administrator state. The password itself is never kept in memory or on
// disk: the registry value "InfoSec" holds a salted digest of it.
extern bool gAdminLoggedIn;

// True when an administrator password is set (or the store cannot be read,
// which counts as a password nobody knows).
bool AdminPasswordSet();

// Reads the password state from the registry store (at start-up and when the
// configuration window opens). Returns false when the store could not be read.
bool LoadAdminPassword();

// Compares a typed password with the stored one: trimmed, letter case ignored.
bool CheckAdminPassword(const QString& typed);

// Stores a new password (trimmed); an empty one removes it. False on failure.
bool SaveAdminPassword(const QString& password);
