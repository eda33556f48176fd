#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "programmers/pacontroller/KX_GEN_LQT33xxProgrammer.h"
#include "shell/InstanceLock.h"
#include "shell/KX_MainForm.h"
#include "support/LinkTest.h"

// Starts the program in a fresh program folder (short tick, every window
// registered) and opens the PA controller programmer through its menu item.
class ProgrammerTest : public LinkTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes Settings.cfg for the start: port (0: none) and the auto read.
    void Configure(int comPort, bool autoRead = false);
    // Starts the program and opens the programmer by the Devices menu item;
    // waits until its opening sequence has ended.
    KX_GEN_LQT33xxProgrammer* OpenProgrammer();

    // A PA controller simulator on COM 1 at a firmware version.
    devsim::DeviceSimulator& AddPaController(const std::string& model, const std::string& firmware);

    template <class W>
    W* Find(const QString& name) const {
        return window ? window->findChild<W*>(name) : nullptr;
    }

    static bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 5000);

    InstanceLock lock;
    KX_MainForm* form = nullptr;
    KX_GEN_LQT33xxProgrammer* window = nullptr;
};
