/*
 * Builds the environment each programmer test shares: SetUp resets the instance lock path, program
 * end, timers, tray and detected-device globals and registers the program windows, and TearDown
 * undoes these after closing stray windows and deleting the main form. Configure writes the
 * settings the program reads at start and must precede OpenProgrammer, which starts the program
 * and opens the PA controller programmer from its menu item. AddPaController pairs a simulator
 * with a register device; OpenWithDevice chains these steps on COM 1, and ExchangeLines filters
 * the transcript of the simulator it stored.
 */
#include "ProgrammerFixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>

#include "data/DataFolders.h"
#include "data/DeviceEventFiles.h"
#include "data/Settings.h"
#include "devsim/devices/PaController.h"
#include "program/ProgramWindows.h"
#include "programmers/framework/jobs/ProgrammerState.h"
#include "serial/ConnectedDevice.h"
#include "shell/Startup.h"

void ProgrammerTest::SetUp() {
    LinkTest::SetUp();
    QDir().mkpath(Folder() + "/run");
    InstanceLock::SetPathForTests(Folder() + "/run/Orbek.lock");
    SetProgramEndForTests([] {});
    // 3600000 ms is one hour, so the main form's timers stay quiet unless a test shortens one, as
    // the scheduled-page test does.
    KX_MainForm::SetTimerPeriodsForTests(3600000, 3600000, 3600000);
    KX_MainForm::SetTrayAvailableForTests(true);
    // The detected model, serial and version are global; clearing them keeps one test's
    // identification from reaching the next.
    gDetectedModel = kNoDeviceModel;
    gDetectedSerial.clear();
    gDetectedVersion = 0;
    ResetKindStatesForTests();
    RegisterProgramWindows();
}

void ProgrammerTest::TearDown() {
    // Visible windows other than the form close first, and their pending deferred deletes run
    // before the form goes, then once more for deletes its destruction posted.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != form && w->isVisible()) w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete form;
    form = nullptr;
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    KX_MainForm::SetTimerPeriodsForTests(0, 0, 0);
    KX_MainForm::SetTrayAvailableForTests(std::nullopt);
    SetProgramEndForTests({});
    InstanceLock::SetPathForTests(QString());
    LinkTest::TearDown();
    registers.reset();  // after the simulators that call it
}

void ProgrammerTest::Configure(int comPort, bool autoRead) {
    EnsureDataFolders();
    LoadSettings();
    gSettings.ComPort = static_cast<int16_t>(comPort);
    gSettings.ComSettings.Set(QStringLiteral("38400,N,8,1"));
    gSettings.AutoReadConnectedDevice = autoRead;
    gSettings.MainFormLeft = 3000;
    gSettings.MainFormTop = 300;
    ASSERT_TRUE(SaveSettings());
    CreateDefaultDeviceFile();
}

KX_GEN_LQT33xxProgrammer* ProgrammerTest::OpenProgrammer() {
    form = StartProgram(lock);
    // Null when the program does not start; callers assert on the result.
    if (!form) return nullptr;
    form->RunMenuItem(MenuId::WirelessDevices, 0);
    window = qobject_cast<KX_GEN_LQT33xxProgrammer*>(form->LastOpenedWindow());
    // Null when the last opened window is not the programmer; otherwise waits until it reports
    // loaded.
    if (window) WaitFor([this] { return window->Loaded(); });
    messages.clear();
    return window;
}

devsim::DeviceSimulator& ProgrammerTest::AddPaController(const std::string& model,
                                                         const std::string& firmware) {
    devsim::DeviceSimulator& sim = AddDevice(model, 1);
    devsim::ModelProfile profile = sim.Profile();
    profile.firmware = firmware;
    sim.SetProfile(profile);
    // std::stod turns "5.48" into 5.48 for the register device, while the profile keeps the
    // string.
    registers = devsim::MakePaControllerFor(model, std::stod(firmware));
    registers->Install(sim);
    return sim;
}

std::vector<std::string> ProgrammerTest::LinesFrom(const std::string& from) const {
    std::vector<std::string> out;
    // Reads the last added simulator, which may differ from `sim`; with none, or when `from` never
    // appears, the result is empty, and the matching line itself is included.
    if (devices.empty()) return out;
    bool on = false;
    for (const std::string& line : devices.back()->TranscriptLines()) {
        on = on || line == from;
        if (on) out.push_back(line);
    }
    return out;
}

void ProgrammerTest::OpenWithDevice(const std::string& firmware) {
    sim = &AddPaController("LQT3385", firmware);
    Configure(1);
    ASSERT_NE(OpenProgrammer(), nullptr);
    sim->ClearTranscript();
    messages.clear();
}

std::vector<std::string> ProgrammerTest::ExchangeLines() const {
    std::vector<std::string> out;
    for (const std::string& line : sim->TranscriptLines())
        if (!line.empty() && line != "?VM" && line != "?V " && line != "?S") out.push_back(line);
    return out;
}
