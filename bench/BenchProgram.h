#pragma once

// What every benchmark starts with: an offscreen application whose program
// folder is a fresh temporary folder, and the program's serial link.

#include <QApplication>
#include <QString>
#include <QTemporaryDir>

#include "platform/ProgramFolder.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkTiming.h"
#include "serial/clsSerialCommAPI.h"

class BenchProgram {
  public:
    BenchProgram(int& argc, char** argv) : app_(Offscreen(argc), argv) {
        platform::SetProgramFolderForTests(dir_.path());
    }

    QApplication& App() { return app_; }
    // The program folder.
    QString Folder() const { return dir_.path(); }

    // The port object, the tick and the receive poll, ready to open a port.
    static void StartLink() {
        gCommPort = new clsSerialCommAPI();
        LinkTiming::Instance().Start();
        InstallReceivePoll();
    }

  private:
    static int& Offscreen(int& argc) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }

    QApplication app_;
    QTemporaryDir dir_;
};
