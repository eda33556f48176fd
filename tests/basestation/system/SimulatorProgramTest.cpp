#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include "devsim/DeviceSimulator.h"

namespace {

QString SimulatorProgram() { return QCoreApplication::applicationDirPath() + "/../orbek-devsim"; }

bool WaitForOutput(QProcess& process, const QByteArray& text, QByteArray& output) {
    QElapsedTimer timer;
    timer.start();
    while (!output.contains(text)) {
        if (timer.elapsed() > 10000 || process.state() == QProcess::NotRunning) return false;
        process.waitForReadyRead(100);
        output += process.readAllStandardOutput();
    }
    return true;
}

// The port as the program opens it: raw, without blocking.
int OpenRaw(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return fd;
    termios t{};
    ::tcgetattr(fd, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(fd, TCSANOW, &t);
    return fd;
}

void SendAll(int fd, const QByteArray& bytes) {
    for (qsizetype sent = 0; sent < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + sent, size_t(bytes.size() - sent));
        if (n > 0)
            sent += n;
        else
            QThread::msleep(2);
    }
}

// What the line holds now (after a short wait when it holds nothing).
QByteArray ReadSome(int fd) {
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) return QByteArray(buffer, n);
    QThread::msleep(5);
    return {};
}

}  // namespace

TEST(SimulatorProgram, MemoryFileLoadsAndDumpWritesTheTables) {
    if (!QFile::exists(SimulatorProgram())) GTEST_SKIP() << "orbek-devsim not built";
    QTemporaryDir dir;
    const QString memory = dir.path() + "/memory.txt";
    const QString dump = dir.path() + "/dump.txt";
    const QByteArray device = QByteArray("0050000005Desk").leftJustified(54, ' ');
    const QByteArray event = "004-1-4-0000004-" + QByteArray(24, '0') + "-" +
                             QByteArray("Board").leftJustified(24, ' ') + "-002-Hi";
    {
        QFile f(memory);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(device + "\n" + event + "\n");
    }
    QProcess sim;
    sim.start(SimulatorProgram(), {"--model", "KR6285", "--com", "7", "--ports", dir.path(),
                                   "--memory", memory, "--dump", dump});
    QByteArray output;
    ASSERT_TRUE(WaitForOutput(sim, "on COM 7", output)) << output.toStdString();

    // It prints every line it receives.
    QFile port(dir.path() + "/com7");
    ASSERT_TRUE(port.open(QIODevice::ReadWrite | QIODevice::Unbuffered));
    port.write("?001N\r");
    EXPECT_TRUE(WaitForOutput(sim, "<- ?001N", output)) << output.toStdString();
    port.close();

    sim.terminate();
    ASSERT_TRUE(sim.waitForFinished(10000));
    QFile written(dump);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), device + "\n" + event + "\n");
}

// --help, an unknown option or an option without its value: the usage, exit 2,
// and no simulator started.
TEST(SimulatorProgram, HelpAndWrongOptionsPrintTheUsage) {
    if (!QFile::exists(SimulatorProgram())) GTEST_SKIP() << "orbek-devsim not built";
    QTemporaryDir dir;
    const QStringList cases[] = {{"--help"},
                                 {"--bogus", "1"},
                                 {"--model"},
                                 {"--com", "x", "--ports", dir.path()},
                                 {"--ports", dir.path(), "--model", "KR6235", "-h"}};
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        QProcess sim;
        sim.start(SimulatorProgram(), args);
        ASSERT_TRUE(sim.waitForFinished(10000));
        EXPECT_EQ(sim.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(sim.exitCode(), 2);
        EXPECT_TRUE(sim.readAllStandardError().startsWith("usage: orbek-devsim"));
        EXPECT_FALSE(QFile::exists(dir.path() + "/com1"));
    }
}

// Stopped and continued, with the wake pings of the meantime waiting on the
// line, the simulator answers them and the pings after.
TEST(SimulatorProgram, AnswersAgainAfterBeingStoppedAndContinued) {
    if (!QFile::exists(SimulatorProgram())) GTEST_SKIP() << "orbek-devsim not built";
    QTemporaryDir dir;
    QProcess sim;
    sim.start(SimulatorProgram(), {"--model", "KR6285", "--com", "3", "--ports", dir.path()});
    QByteArray output;
    ASSERT_TRUE(WaitForOutput(sim, "on COM 3", output)) << output.toStdString();
    const int fd = OpenRaw(dir.path() + "/com3");
    ASSERT_GE(fd, 0);
    const auto ping = [fd] {
        SendAll(fd, "\r");
        // For as long as answers keep coming.
        QByteArray answer;
        QElapsedTimer sinceLast;
        sinceLast.start();
        while (!answer.endsWith("?99\r") && sinceLast.elapsed() < 10000) {
            const QByteArray some = ReadSome(fd);
            if (!some.isEmpty()) sinceLast.restart();
            answer += some;
        }
        return answer;
    };
    EXPECT_TRUE(ping().endsWith("?99\r"));
    ASSERT_EQ(::kill(pid_t(sim.processId()), SIGSTOP), 0);
    SendAll(fd, QByteArray(2000, '\r'));
    ASSERT_EQ(::kill(pid_t(sim.processId()), SIGCONT), 0);
    EXPECT_TRUE(ping().endsWith("?99\r"));
    EXPECT_TRUE(ping().endsWith("?99\r"));
    ::close(fd);
    sim.terminate();
    EXPECT_TRUE(sim.waitForFinished(10000));
}

// Waits until the simulator has received `count` lines, for as long as it
// keeps taking lines: a busy machine may slow it down, only a simulator
// that stops fails.
bool TakesLines(const devsim::DeviceSimulator& sim, size_t count) {
    size_t seen = sim.Transcript().size();
    while (!sim.WaitForLines(count, 10000)) {
        const size_t now = sim.Transcript().size();
        if (now == seen) return false;
        seen = now;
    }
    return true;
}

// Answers the line cannot take yet (the program has not read it for a long
// while) wait for room, and meanwhile the simulator goes on reading lines.
TEST(SimulatorLine, AFullLineDoesNotStopTheSimulator) {
    QTemporaryDir dir;
    devsim::DeviceSimulator sim(devsim::ProfileFor("KR6285"));
    ASSERT_TRUE(sim.Start(dir.path().toStdString(), 1));
    const int fd = OpenRaw(dir.path() + "/com1");
    ASSERT_GE(fd, 0);
    // 30000 wake pings, not read: 120000 bytes of answers, more than the line
    // holds.
    constexpr int kPings = 30000;
    SendAll(fd, QByteArray(kPings, '\r'));
    ASSERT_TRUE(TakesLines(sim, kPings));
    SendAll(fd, "?VM\r");
    EXPECT_TRUE(TakesLines(sim, kPings + 1));
    // Once read, every answer comes, in order (for as long as answers keep
    // coming).
    QByteArray answers;
    QElapsedTimer sinceLast;
    sinceLast.start();
    const QByteArray model = QByteArray::fromStdString(sim.Profile().modelText) + "*\r";
    while (!answers.endsWith(model) && sinceLast.elapsed() < 10000) {
        const QByteArray some = ReadSome(fd);
        if (!some.isEmpty()) sinceLast.restart();
        answers += some;
    }
    EXPECT_EQ(answers.count("?99\r"), kPings);
    EXPECT_TRUE(answers.endsWith(model));
    ::close(fd);
    sim.Stop();
}
