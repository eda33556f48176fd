#include <QApplication>

#include "core/WindowHelpers.h"
#include "program/ProgramWindows.h"
#include "shell/InstanceLock.h"
#include "shell/KX_MainForm.h"
#include "shell/QuitSignals.h"
#include "shell/Startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Zorvane");
    QApplication::setApplicationName("Orbek");
    // The program lives in the tray: closing its last window does not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    // Every window is laid out for the design font.
    QApplication::setFont(DesignFont());
    RegisterProgramWindows();
    // SIGTERM, SIGINT and SIGHUP end the program as a quit does, so the
    // lock below is released.
    QuitSignals quitSignals;
    InstanceLock lock;
    KX_MainForm* form = StartProgram(lock);
    if (!form) return 0;
    int code = 0;
    if (quitSignals.Received())
        form->ExitProgram();  // stopped during the start: the main loop is not entered
    else
        code = app.exec();
    delete form;
    return code;
}
