#include "core/AdminPassword.h"

// Interim state until the digest store lands: no password is set.
bool gAdminLoggedIn = true;

bool AdminPasswordSet() { return false; }
bool LoadAdminPassword() { return true; }
bool CheckAdminPassword(const QString&) { return false; }
bool SaveAdminPassword(const QString&) { return false; }
