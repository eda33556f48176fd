/*
 * Lets the program tell whether another instance is running, by holding a lock file for as long as
 * the InstanceLock object keeps it. Path picks the file: a test override when one is set,
 * otherwise the runtime folder, falling back to the temp folder. Take makes the QLockFile and
 * tries it once without waiting, keeping it only on success.
 */
#include "shell/InstanceLock.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace {
QString& PathOverride() {
    static QString path;
    return path;
}
}  // namespace

InstanceLock::InstanceLock() = default;
InstanceLock::~InstanceLock() = default;

QString InstanceLock::Path() {
    if (!PathOverride().isEmpty()) return PathOverride();
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return folder + QStringLiteral("/Orbek.lock");
}

void InstanceLock::SetPathForTests(const QString& path) { PathOverride() = path; }

InstanceLock::Outcome InstanceLock::Take() {
    if (Held()) return Outcome::Held;
    lock_ = std::make_unique<QLockFile>(Path());
    // The lock lives as long as the program; only a dead owner makes it stale.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) return Outcome::Held;
    // Only LockFailedError means a live process holds the file; any other error is reported as
    // CannotWrite.
    const bool other = lock_->error() == QLockFile::LockFailedError;
    // Dropping the failed object keeps Held false and lets a later Take start again.
    lock_.reset();
    return other ? Outcome::OtherInstance : Outcome::CannotWrite;
}

bool InstanceLock::Acquire() { return Take() == Outcome::Held; }

bool InstanceLock::Held() const { return lock_ && lock_->isLocked(); }
