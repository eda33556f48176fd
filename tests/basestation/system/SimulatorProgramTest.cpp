#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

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
