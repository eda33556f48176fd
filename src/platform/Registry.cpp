#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <optional>

#include "platform/ProgramFolder.h"

namespace platform {
namespace {
QString StoreKey(const QString& keyPath, const QString& valueName) {
    QString key = keyPath;
    key.replace('\\', '/');
    return key + "/" + valueName;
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
    bool unreadable = exists && !QFileInfo(file).isReadable();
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
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSettings store(file, QSettings::IniFormat);
    store.setValue(StoreKey(keyPath, valueName), value);
    return Sync(store);
}

bool Registry::Remove(const QString& keyPath, const QString& valueName) {
    QSettings store(RegistryFile(), QSettings::IniFormat);
    store.remove(StoreKey(keyPath, valueName));
    return Sync(store);
}

}  // namespace platform
