/*
 * Implements the shell test fixture. SetUp points the instance lock into the test folder, counts
 * program ends instead of ending, shortens the timers and resets the shared detection, login and
 * schedule state. TearDown closes leftover windows, deletes the form and undoes each override. A
 * test calls Configure to write settings and then Start, which runs the program with the lock and
 * keeps its main form. The other helpers answer device commands, filter the simulator transcript,
 * pump events for a set time and count recorded messages.
 */
#include "ShellFixture.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QWidget>

#include "core/AdminPassword.h"
#include "data/DataFolders.h"
#include "data/DeviceEventFiles.h"
#include "data/ScheduledPages.h"
#include "platform/PumpEvents.h"
#include "serial/AcceptedDevices.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceConnection.h"
#include "shell/ShellClock.h"
#include "shell/Startup.h"

void ShellTest::SetUp() {
    LinkTest::SetUp();
    QDir().mkpath(Folder() + "/run");
    InstanceLock::SetPathForTests(Folder() + "/run/Orbek.lock");
    SetProgramEndForTests([this] { ++ended; });
    // Minute ticks are run by hand; seconds and the automatic window fast.
    KX_MainForm::SetTimerPeriodsForTests(20, 3600000, 20);
    KX_MainForm::SetTrayAvailableForTests(true);
    gDetectedModel = kNoDeviceModel;
    gDetectedSerial.clear();
    gDetectedVersion = 0;
    gAdminLoggedIn = false;
    gScheduledPages = {};
    NoteDetectionFoundNothing(false);  // no detection has run
}

void ShellTest::TearDown() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != form && !window->parentWidget() && window->isVisible()) window->close();
    // Deferred deletes are flushed both before and after the form is deleted. This removes the
    // windows closed above and anything the form's destructor schedules before the overrides are
    // reset.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete form;
    form = nullptr;
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetShellClockForTests({});
    KX_MainForm::SetTimerPeriodsForTests(0, 0, 0);
    KX_MainForm::SetTrayAvailableForTests(std::nullopt);
    SetProgramEndForTests({});
    InstanceLock::SetPathForTests(QString());
    gScheduledPages = {};
    LinkTest::TearDown();
}

void ShellTest::Configure(const StartSettings& s) {
    EnsureDataFolders();
    LoadSettings();
    gSettings.ComPort = static_cast<int16_t>(s.comPort);
    gSettings.ComSettings.Set(s.comSettings);
    gSettings.AutoShowDeviceWindow = s.autoShowDeviceWindow;
    gSettings.SyncClockToPc = s.syncClockToPc;
    gSettings.AutoHideOnStartup = s.autoHide;
    gSettings.MainFormLeft = s.left;
    gSettings.MainFormTop = s.top;
    ASSERT_TRUE(SaveSettings());
    if (s.ready) CreateDefaultDeviceFile();
    // Clearing last means CountMessages sees only messages raised after Configure.
    messages.clear();
}

KX_MainForm* ShellTest::Start() {
    form = StartProgram(lock);
    return form;
}

devsim::DeviceSimulator& ShellTest::AddAnsweringDevice(const std::string& model, int com) {
    devsim::DeviceSimulator& sim = AddDevice(model, com);
    // Acknowledges with "*\r" only three kinds of line: pages (P plus three digits, for example
    // P005Bell), tone commands starting GM or GT, and clock commands starting T, PT or PD. Any
    // other line gets no reply from this handler.
    sim.AddHandler([](const std::string& line) -> devsim::Reply {
        const bool page = line.size() >= 4 && line[0] == 'P' && std::isdigit(line[1]) &&
                          std::isdigit(line[2]) && std::isdigit(line[3]);
        const bool tone = line.rfind("GM", 0) == 0 || line.rfind("GT", 0) == 0;
        const bool clock =
            line.rfind("T", 0) == 0 || line.rfind("PT", 0) == 0 || line.rfind("PD", 0) == 0;
        if (page || tone || clock) return std::string("*\r");
        return std::nullopt;
    });
    return sim;
}

std::vector<std::string> ShellTest::LinesStartingWith(const devsim::DeviceSimulator& sim,
                                                      const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& line : sim.TranscriptLines())
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

void ShellTest::RunFor(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) platform::PumpEvents();
}

int ShellTest::CountMessages(const QString& start) const {
    int count = 0;
    for (const MessageRequest& m : messages)
        if (m.text.startsWith(start)) ++count;
    return count;
}
