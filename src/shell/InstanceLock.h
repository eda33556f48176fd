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

    enum class Outcome {
        Held,           // this instance holds the lock
        OtherInstance,  // another running instance holds it
        CannotWrite     // the lock file cannot be made (folder missing, full, read-only)
    };
    // Takes the lock. A lock left behind by an instance that died is taken
    // over.
    Outcome Take();
    // Take() == Held.
    bool Acquire();
    bool Held() const;

    // The lock file: "Orbek.lock" in the runtime folder.
    static QString Path();
    // Test-only: another lock file path; empty restores the default.
    static void SetPathForTests(const QString& path);

  private:
    std::unique_ptr<QLockFile> lock_;
};
