#include "platform/Registry.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>
#include <optional>

#include "platform/ProgramFolder.h"

namespace platform {
namespace {
QString StoreKey(const QString& keyPath, const QString& valueName) {
    QString key = keyPath;
    key.replace('\\', '/');
    return key + "/" + valueName;
}

// The store holds a few short values; a file far larger than that is no
// store of ours, and is neither read nor rewritten (QSettings would read it
// whole).
constexpr qint64 kMostStoreBytes = 256 * 1024;

bool TooLarge(const QString& file) { return QFileInfo(file).size() > kMostStoreBytes; }

// The store is an INI file of text lines: sections, "key=value" lines and
// comments. Anything else (random or NUL bytes, a truncated binary) is a
// damaged store, which QSettings would read as empty.
bool LooksLikeStore(const QByteArray& bytes) {
    if (bytes.contains('\0')) return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)QString(utf8(bytes));
    if (utf8.hasError()) return false;
    for (const QByteArray& line : bytes.split('\n')) {
        const QByteArray t = line.trimmed();
        if (t.isEmpty() || t.startsWith(';') || t.startsWith('#')) continue;
        if (t.startsWith('[') && t.endsWith(']')) continue;
        if (t.indexOf('=') > 0) continue;
        return false;
    }
    return true;
}

// Creates a missing store file empty and owner-only, so it is never readable
// by others, not even for the moment before its first save (QSettings keeps
// the permissions of the file it replaces).
void CreateOwnerOnly(const QString& file) {
    QDir().mkpath(QFileInfo(file).absolutePath());
    const int fd =
        ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}

bool Sync(QSettings& store) {
    store.sync();
    if (store.status() != QSettings::NoError) return false;
    QFile::setPermissions(store.fileName(), QFile::ReadOwner | QFile::WriteOwner);
    return true;
}
}  // namespace

bool Registry::Read(const QString& keyPath, const QString& valueName, QString& value,
                    bool* storeUnreadable) {
    const QString file = RegistryFile();
    const bool exists = QFileInfo::exists(file);
    bool unreadable = exists && (!QFileInfo(file).isReadable() || TooLarge(file));
    if (exists && !unreadable) {
        QFile raw(file);
        unreadable = !raw.open(QIODevice::ReadOnly) || !LooksLikeStore(raw.readAll());
    }
    std::optional<QSettings> store;
    if (!unreadable) {
        store.emplace(file, QSettings::IniFormat);
        unreadable = exists && store->status() != QSettings::NoError;
    }
    if (storeUnreadable) *storeUnreadable = unreadable;
    if (unreadable || store->status() != QSettings::NoError) return false;
    const QString key = StoreKey(keyPath, valueName);
    if (!store->contains(key)) return false;
    value = store->value(key).toString();
    return true;
}

bool Registry::Write(const QString& keyPath, const QString& valueName, const QString& value) {
    const QString file = RegistryFile();
    if (TooLarge(file)) return false;
    CreateOwnerOnly(file);
    QSettings store(file, QSettings::IniFormat);
    store.setValue(StoreKey(keyPath, valueName), value);
    return Sync(store);
}

bool Registry::Remove(const QString& keyPath, const QString& valueName) {
    if (TooLarge(RegistryFile())) return false;
    CreateOwnerOnly(RegistryFile());
    QSettings store(RegistryFile(), QSettings::IniFormat);
    store.remove(StoreKey(keyPath, valueName));
    return Sync(store);
}

}  // namespace platform
