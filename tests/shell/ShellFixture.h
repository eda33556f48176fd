#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <string>

#include "data/Settings.h"
#include "shell/InstanceLock.h"
#include "shell/KX_MainForm.h"
#include "support/LinkTest.h"

// Runs the program's start-up in a fresh program folder with the link timers
// on a short tick. Settings are written before the start as a user would have
// left them; the start-up then reads them from Settings.cfg.
class ShellTest : public LinkTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes Settings.cfg for the next start: the port, its settings and the
    // options; `ready` also creates the device file, so the database counts
    // as ready.
    struct StartSettings {
        int comPort = 0;
        QString comSettings = "38400,N,8,1";
        bool ready = true;
        bool autoShowDeviceWindow = false;
        bool syncClockToPc = false;
        bool autoHide = false;
        int left = 1000;
        int top = 500;
    };
    void Configure(const StartSettings& settings);

    // Starts the program; null when the start-up ended it.
    KX_MainForm* Start();

    // A simulator that also acknowledges pages ("P" + three digits), tone
    // activations ("GM", "GT") and the clock commands ("T", "PT", "PD").
    devsim::DeviceSimulator& AddAnsweringDevice(const std::string& model, int com = 1);

    // Lines the simulator received that begin with prefix.
    static std::vector<std::string> LinesStartingWith(const devsim::DeviceSimulator& sim,
                                                      const std::string& prefix);

    // Lets events run for about ms milliseconds.
    static void RunFor(int ms);

    // The messages shown so far whose text begins with start.
    int CountMessages(const QString& start) const;

    InstanceLock lock;
    KX_MainForm* form = nullptr;
    int ended = 0;
};
