/*
 * Makes, stores, reads back and checks salted PBKDF2 password digests. Make draws a 16-byte salt
 * and derives a 32-byte key. ToText and Parse convert to and from the four '$'-separated fields.
 * Matches derives again from the typed text with the stored salt and work factor, then compares.
 * Make and Matches both go through Derive, so both treat the password the same way.
 */
#include "core/PasswordDigest.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

#include "core/TextRoutines.h"

namespace {
const QString kScheme = QStringLiteral("pbkdf2-sha256");
constexpr int kSaltBytes = 16;
constexpr int kDigestBytes = 32;

QByteArray Derive(const QString& password, const QByteArray& salt, int iterations) {
    // Only spaces are trimmed before upper-casing, so " abc " and "ABC" give the same digest, but
    // a tab is kept.
    const QByteArray data = TrimBlanks(password).toUpper().toUtf8();
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, data, salt, iterations,
                                              kDigestBytes);
}

bool IsHex(const QString& text) {
    for (QChar c : text)
        if (!c.isDigit() && !(c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')))
            return false;
    return !text.isEmpty() && text.size() % 2 == 0;
}

// Compares without stopping at the first difference.
bool SameBytes(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    // Every byte difference is ORed into diff, so diff stays 0 only when all bytes match.
    for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}
}  // namespace

PasswordDigest PasswordDigest::Make(const QString& password, int iterations) {
    PasswordDigest d;
    d.iterations = iterations;
    d.salt.resize(kSaltBytes);
    // The 16 salt bytes are filled as four 32-bit words from the system generator.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(d.salt.data()),
                                          kSaltBytes / sizeof(quint32));
    d.digest = Derive(password, d.salt, iterations);
    return d;
}

QString PasswordDigest::ToText() const {
    return kScheme + QLatin1Char('$') + QString::number(iterations) + QLatin1Char('$') +
           QString::fromLatin1(salt.toHex()) + QLatin1Char('$') +
           QString::fromLatin1(digest.toHex());
}

std::optional<PasswordDigest> PasswordDigest::Parse(const QString& text) {
    const QStringList parts = text.trimmed().split(QLatin1Char('$'));
    // A text with more or fewer than three '$' separators, or with another scheme name, is
    // refused.
    if (parts.size() != 4 || parts[0] != kScheme) return std::nullopt;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    // Only the program's own work factor: a factor taken from the file could
    // make every login check free or take minutes.
    if (!ok || iterations != kDefaultIterations) return std::nullopt;
    if (!IsHex(parts[2]) || !IsHex(parts[3])) return std::nullopt;
    PasswordDigest d;
    d.iterations = iterations;
    d.salt = QByteArray::fromHex(parts[2].toLatin1());
    d.digest = QByteArray::fromHex(parts[3].toLatin1());
    // The digest must be exactly 32 bytes, the length Derive produces, so that the comparison in
    // Matches can succeed.
    if (d.digest.size() != kDigestBytes) return std::nullopt;
    return d;
}

bool PasswordDigest::Matches(const QString& typed) const {
    // A default-made digest, with iterations 0 and no bytes, matches nothing.
    if (iterations < 1 || digest.isEmpty()) return false;
    return SameBytes(Derive(typed, salt, iterations), digest);
}
