/*
 * Lets a test repeat itself on another screen size. TestScreenSize reads the size this process was
 * started with. RunCurrentTestOnScreen starts this same executable, filtered to the current test,
 * with the size and the offscreen platform in its environment, then judges the run by its exit
 * status and output.
 */
#include "support/ScreenSize.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace {
constexpr char kScreenVariable[] = "ORBEK_TEST_SCREEN";
}  // namespace

QSize TestScreenSize() {
    const QStringList parts =
        QString::fromLocal8Bit(qgetenv(kScreenVariable)).split(QLatin1Char('x'));
    if (parts.size() == 2) {
        const QSize size(parts[0].toInt(), parts[1].toInt());
        // Example: "800x600" gives 800 x 600; a missing variable, a single part, or a part that
        // does not parse (read as 0, so the size is empty) falls back to the default.
        if (!size.isEmpty()) return size;
    }
    return QSize(1280, 900);
}

ScreenRun RunCurrentTestOnScreen(const QSize& size) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    ScreenRun run;
    // Outside a running test there is nothing to repeat, so the result is a failed run with no
    // output.
    if (!test) return run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kScreenVariable),
                       QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
    // The test main gives the offscreen platform its screen.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QString name = QStringLiteral("%1.%2").arg(QLatin1String(test->test_suite_name()),
                                                     QLatin1String(test->name()));
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=") + name});
    // The other run's own time limit is the test's.
    if (!process.waitForFinished(-1)) {
        // A process that could not be started reports the error text as its output, and passed
        // stays false.
        run.output = process.errorString();
        return run;
    }
    run.output = QString::fromLocal8Bit(process.readAll());
    // The PASSED line for exactly one test is also required, since a filter that matches no test
    // can still exit with code 0.
    run.passed = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 &&
                 run.output.contains(QLatin1String("[  PASSED  ] 1 test"));
    return run;
}
