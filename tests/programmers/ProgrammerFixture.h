#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "devsim/RegisterDevice.h"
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

    // A PA controller simulator on COM 1 at a firmware version, playing the
    // PA controller's register device (`registers`).
    devsim::DeviceSimulator& AddPaController(const std::string& model, const std::string& firmware);
    // Opens the programmer with an LQT3385 at a firmware version on COM 1;
    // the transcript and the messages start empty.
    void OpenWithDevice(const std::string& firmware);
    // The lines the device received, without wakes and identification.
    std::vector<std::string> ExchangeLines() const;
    // The lines the simulator received from the first line equal to `from`.
    std::vector<std::string> LinesFrom(const std::string& from) const;

    template <class W>
    W* Find(const QString& name) const {
        return window ? window->findChild<W*>(name) : nullptr;
    }

    InstanceLock lock;
    KX_MainForm* form = nullptr;
    KX_GEN_LQT33xxProgrammer* window = nullptr;
    std::unique_ptr<devsim::RegisterDevice> registers;
    devsim::DeviceSimulator* sim = nullptr;
};
