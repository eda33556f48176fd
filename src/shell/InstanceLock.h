#pragma once

#include <QString>
#include <memory>

class QLockFile;

// Tells whether another instance of the program runs: the first instance
// holds a lock file in the runtime folder for its whole life.
class InstanceLock {
  public:
    InstanceLock();
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock; false when another running instance holds it. A lock
    // left behind by an instance that died is taken over.
    bool Acquire();
    bool Held() const;

    // The lock file: "Orbek.lock" in the runtime folder.
    static QString Path();
    // Test-only: another lock file path; empty restores the default.
    static void SetPathForTests(const QString& path);

  private:
    std::unique_ptr<QLockFile> lock_;
};
