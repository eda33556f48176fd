// Test main: one QApplication for every test, on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>

#include "core/AccessKeys.h"
#include "core/ShowMessage.h"
#include "platform/AccessibleNames.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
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
