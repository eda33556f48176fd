// Test main: one QApplication for every test, on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "core/AccessKeys.h"
#include "core/ShowMessage.h"
#include "platform/AccessibleNames.h"
#include "support/ScreenSize.h"

namespace {

// The offscreen platform's screen is 800 x 800 unless told otherwise; the
// windows are laid out for a desktop of at least 1280 x 900, so the tests
// run on one that size, or on the size ORBEK_TEST_SCREEN gives ("1024x768",
// see support/ScreenSize.h).
QByteArray OffscreenOnDesignScreen(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("screen.json"));
    QFile file(path);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly)) return "offscreen";
    const QSize size = TestScreenSize();
    file.write(QStringLiteral(R"({"screens": [{"name": "design", "x": 0, "y": 0, "width": %1,
                   "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(size.width())
                   .arg(size.height())
                   .toLatin1());
    return "offscreen:configfile=" + path.toLocal8Bit();
}

}  // namespace

int main(int argc, char** argv) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    QTemporaryDir screenDir;
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() || platform == "offscreen"
                                   ? OffscreenOnDesignScreen(screenDir)
                                   : platform);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // Controls are named, tool-bar buttons take their keys and messages find
    // their owner as in the program.
    platform::InstallAccessibleNames();
    InstallAccessKeys();
    InstallMessageOwners();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
