#pragma once

#include <QString>

// The administrator state. The password itself is never kept in memory or on
// disk: the registry value "InfoSec" holds a salted digest of it.
extern bool gAdminLoggedIn;

// True when an administrator password is set (or the store cannot be read,
// which counts as a password nobody knows).
bool AdminPasswordSet();

// Reads the password state from the registry store (at start-up and when the
// configuration window opens). Returns false, after a message, when the store
// could not be read or its value not understood: a password then counts as set
// and nobody can log in until it is set again. When a password turns up where
// none was known, the administrator is logged out.
bool LoadAdminPassword();

// Compares a typed password with the stored one: trimmed, letter case ignored.
bool CheckAdminPassword(const QString& typed);

// Stores a new password (trimmed); an empty one removes it. False on failure,
// after a message; the previous password then stays.
bool SaveAdminPassword(const QString& password);

// True while the administrator is logged in; otherwise shows that the feature
// needs the administrator login and returns false.
bool RequireAdmin();
