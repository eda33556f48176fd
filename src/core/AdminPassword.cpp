/*
 * Keeps the administrator password state, read from and written to the registry value InfoSec
 * under the Setup key as a digest rather than the text itself. The state is none, set (with a
 * digest) or unreadable. LoadAdminPassword decides which, CheckAdminPassword compares a typed text
 * against it, SaveAdminPassword writes and adopts a new one, and RequireAdmin gates features on
 * gAdminLoggedIn. Only a change from no password to one clears gAdminLoggedIn.
 */
#include "core/AdminPassword.h"

#include <optional>

#include "core/PasswordDigest.h"
#include "core/RegistryAccess.h"
#include "core/ShowMessage.h"
#include "core/TextRoutines.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"

// Without a password everybody counts as administrator.
bool gAdminLoggedIn = true;

namespace {

// Unreadable refuses every typed text, whereas none accepts a blank one.
enum class Stored { kNone, kSet, kUnreadable };

struct PasswordState {
    Stored stored = Stored::kNone;
    std::optional<PasswordDigest> digest;
};

// Created on first use, so it is ready before any other function here runs.
PasswordState& State() {
    static PasswordState state;
    return state;
}

const QString kValueName = QStringLiteral("InfoSec");

QString SetupKey() { return gRegistryBase + QStringLiteral("Setup"); }

// Changes the state; a password that appears where none was known logs the
// administrator out.
void Become(Stored stored, std::optional<PasswordDigest> digest = std::nullopt) {
    const bool wasSet = AdminPasswordSet();
    State().stored = stored;
    State().digest = std::move(digest);
    // Replacing one password with another keeps the current login.
    if (!wasSet && AdminPasswordSet()) gAdminLoggedIn = false;
}

}  // namespace

bool AdminPasswordSet() { return State().stored != Stored::kNone; }

bool LoadAdminPassword() {
    QString value;
    bool storeUnreadable = false;
    const bool read = platform::Registry::Read(SetupKey(), kValueName, value, &storeUnreadable);
    // A damaged store counts as unreadable even when a value came back.
    if (storeUnreadable) {
        Become(Stored::kUnreadable);
    } else if (!read || TrimBlanks(value).isEmpty()) {
        Become(Stored::kNone);
    } else if (auto digest = PasswordDigest::Parse(value)) {
        Become(Stored::kSet, std::move(digest));
    } else {
        // A value that does not parse as a digest is unreadable too, not absent.
        Become(Stored::kUnreadable);
    }
    // Start-up reads the settings (and so the password) more than once: the
    // message comes once until the store reads again.
    static bool reported = false;
    // Any readable outcome re-arms the message for the next unreadable load.
    if (State().stored != Stored::kUnreadable) {
        reported = false;
        return true;
    }
    if (!reported)
        ShowMessage(QStringLiteral("The administrator password could not be read.\r\n"
                                   "To recover, remove the entry InfoSec from the file ") +
                        platform::RegistryFile() +
                        QStringLiteral(" (or remove the file if it is damaged), then set the "
                                       "password again in the configuration window."),
                    msg::kOk, msg::kResultOk, msg::kExclamation);
    reported = true;
    return false;
}

bool CheckAdminPassword(const QString& typed) {
    switch (State().stored) {
        case Stored::kNone:
            // Without a password, only a blank text passes.
            return TrimBlanks(typed).isEmpty();
        case Stored::kSet:
            return State().digest && State().digest->Matches(typed);
        case Stored::kUnreadable:
            return false;
    }
    return false;
}

bool SaveAdminPassword(const QString& password) {
    const QString trimmed = TrimBlanks(password);
    std::optional<PasswordDigest> digest;
    if (!trimmed.isEmpty()) digest = PasswordDigest::Make(trimmed);
    // The single space marks a cleared password, read back as none by LoadAdminPassword.
    const QString value = digest ? digest->ToText() : QStringLiteral(" ");
    if (!platform::Registry::Write(SetupKey(), kValueName, value)) {
        ShowMessage(QStringLiteral("The administrator password could not be saved."), msg::kOk,
                    msg::kResultOk, msg::kCritical);
        return false;
    }
    // The state changes only after the write succeeds; on failure the previous password stays in
    // force.
    Become(digest ? Stored::kSet : Stored::kNone, std::move(digest));
    return true;
}

bool RequireAdmin() {
    if (gAdminLoggedIn) return true;
    ShowMessage(QStringLiteral("Access to this feature requires administrator privileges.\r\n"
                               "Please log in as administrator using the Settings - Admin Login "
                               "menu."),
                msg::kOk, msg::kResultOk, msg::kExclamation);
    return false;
}
