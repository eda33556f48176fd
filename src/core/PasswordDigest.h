#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// A salted PBKDF2-HMAC-SHA256 digest of a password, stored as the text
// "pbkdf2-sha256$iterations$salthex$digesthex". The password is compared
// trimmed and without regard to letter case, so the digest is taken of the
// trimmed, upper-cased text.
struct PasswordDigest {
    int iterations = 0;
    QByteArray salt;
    QByteArray digest;

    // A fresh digest of a password with a random salt.
    static PasswordDigest Make(const QString& password, int iterations = kDefaultIterations);
    // The stored text form, and back (nullopt for anything malformed, and
    // for a work factor other than kDefaultIterations).
    QString ToText() const;
    static std::optional<PasswordDigest> Parse(const QString& text);
    // True when a typed password matches (trimmed, letter case ignored).
    bool Matches(const QString& typed) const;

    static constexpr int kDefaultIterations = 100000;
};
