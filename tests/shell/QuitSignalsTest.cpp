#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

#include "shell/QuitSignals.h"

namespace {

// The disposition of a signal now.
void (*Disposition(int signal))(int) {
    struct sigaction current {};
    ::sigaction(signal, nullptr, &current);
    return current.sa_handler;
}

}  // namespace

// A stop signal runs the stop from the event loop, not inside the handler;
// a signal the process had ignored stays ignored; the former dispositions
// come back when the handlers go.
TEST(QuitSignalsTest, AStopSignalStopsFromTheEventLoop) {
    const struct Case {
        int signal;
        void (*before)(int);
        bool stops;
    } cases[] = {
        {SIGTERM, SIG_DFL, true}, {SIGINT, SIG_DFL, true},
        {SIGHUP, SIG_DFL, true},  {SIGHUP, SIG_IGN, false},  // started under nohup
        {SIGINT, SIG_IGN, false},                            // a background job of a script
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.signal) + (c.before == SIG_IGN ? " ignored" : ""));
        void (*const saved)(int) = std::signal(c.signal, c.before);
        int stops = 0;
        {
            QuitSignals quitSignals([&] { ++stops; });
            ASSERT_EQ(std::raise(c.signal), 0);
            EXPECT_EQ(stops, 0);
            QCoreApplication::processEvents();
            EXPECT_EQ(stops, c.stops ? 1 : 0);
            EXPECT_EQ(quitSignals.Received(), c.stops);
        }
        EXPECT_EQ(Disposition(c.signal), c.before);
        std::signal(c.signal, saved);
    }
}

// The program stopped by SIGTERM ends as a quit does and releases its lock
// file, so its next start does not take it for a running instance.
TEST(QuitSignalsTest, TheProgramReleasesItsLockOnSigterm) {
    const QString program = QCoreApplication::applicationDirPath() + "/../orbek";
    if (!QFile::exists(program)) GTEST_SKIP() << "orbek not built";
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("run"));
    QFile::setPermissions(dir.path() + "/run",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString lock = dir.path() + "/run/Orbek.lock";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", dir.path());
    env.insert("XDG_RUNTIME_DIR", dir.path() + "/run");
    env.insert("XDG_DATA_HOME", dir.path() + "/data");
    env.insert("XDG_CONFIG_HOME", dir.path() + "/config");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove("QT_ACCESSIBILITY");
    QProcess orbek;
    orbek.setProcessEnvironment(env);
    orbek.start(program, {});
    ASSERT_TRUE(orbek.waitForStarted());
    // The lock is taken once the handlers are in place; the program then
    // waits in its first question.
    QElapsedTimer started;
    started.start();
    while (!QFile::exists(lock) && orbek.state() == QProcess::Running && started.elapsed() < 20000)
        QThread::msleep(20);
    ASSERT_TRUE(QFile::exists(lock));
    ASSERT_EQ(::kill(pid_t(orbek.processId()), SIGTERM), 0);
    ASSERT_TRUE(orbek.waitForFinished(20000));
    EXPECT_EQ(orbek.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(orbek.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(lock));
}
