/*
 * Starts and ends the program. StartProgram settles the single-instance question from the lock's
 * outcome, then sets up access names, locale, data folders, settings, the serial port object and
 * window registrations before building and loading the main window. KX_MainForm::Load connects to
 * the configured device or offers detection, then starts the timers. ExitProgram closes the port,
 * stops the timers, saves the window position, closes every other window and ends the event loop
 * through EndProgram, which tests can replace.
 */
#include "shell/Startup.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

#include "core/AccessKeys.h"
#include "core/AdminPassword.h"
#include "core/KX_SYS_LoadingMessage.h"
#include "core/Product.h"
#include "core/RegistryAccess.h"
#include "core/ShowMessage.h"
#include "data/DataFolders.h"
#include "data/ScheduledPages.h"
#include "data/Settings.h"
#include "platform/AccessibleNames.h"
#include "platform/DisplayLocale.h"
#include "platform/PumpEvents.h"
#include "platform/Twips.h"
#include "serial/AcceptedDevices.h"
#include "serial/DeviceConnection.h"
#include "serial/DeviceDetection.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkTiming.h"
#include "serial/clsSerialCommAPI.h"
#include "shell/DetectPrompt.h"
#include "shell/InstanceLock.h"
#include "shell/KX_MainForm.h"
#include "shell/ShellWindows.h"

namespace {

const QString kAnotherInstance = QStringLiteral(
    "Zorvane Programming Software (Orbek) is already active.\r\n"
    "Are you sure you wish to run a new instance of Orbek ?\r\n"
    "Otherwise, select No and then right click the Orbek icon located on the Windows taskbar to "
    "display the options menu.");

const QString kDetectOffer =
    QStringLiteral(
        "Orbek can try to automatically  detect connected devices and serial (COM) ports.\r\n") +
    kConnectDeviceText;

const QString kConnecting =
    QStringLiteral("Establishing connection and loading devices. Please wait...");

// The test hook lives in a function-local static, so it exists before its first use; empty means
// quit normally.
std::function<void()>& EndOverride() {
    static std::function<void()> end;
    return end;
}

}  // namespace

KX_MainForm* StartProgram(InstanceLock& lock) {
    bool anotherInstance = false;
    // Held goes on without a question; the other two outcomes ask, and any answer but Yes returns
    // null before settings, port or windows are touched.
    switch (lock.Take()) {
        case InstanceLock::Outcome::Held:
            break;
        case InstanceLock::Outcome::OtherInstance:
            // Only Yes starts another instance: not a question that went away
            // unanswered (the program stopped meanwhile).
            if (ShowMessage(kAnotherInstance, msg::kYesNo, msg::kResultNo, msg::kQuestion) !=
                msg::kResultYes)
                return nullptr;
            // Only this case hands true to the main window.
            anotherInstance = true;
            break;
        case InstanceLock::Outcome::CannotWrite:
            // Not a sign of another instance: say what happened. A second
            // instance could not take the serial port from this one anyway.
            if (ShowMessage(QStringLiteral("Orbek cannot tell whether it is already running: "
                                           "the lock file ") +
                                InstanceLock::Path() +
                                QStringLiteral(" could not be written.\r\nDo you wish to "
                                               "start Orbek anyway?"),
                            msg::kYesNo, msg::kResultYes, msg::kExclamation) != msg::kResultYes)
                return nullptr;
            break;
    }
    gRegistryBase = QStringLiteral("Software\\Zorvane\\Orbek\\");
    platform::InstallAccessibleNames();
    InstallAccessKeys();
    InstallMessageOwners();
    // Date pickers and texts show dates in one form: the user's, or US
    // English where the system names no language.
    QLocale::setDefault(platform::DisplayLocale());
    EnsureDataFolders();
    LoadSettings();
    // The port object is made once; a later start keeps the existing one.
    if (!gCommPort) gCommPort = new clsSerialCommAPI();
    RegisterShellWindows();
    auto* form = new KX_MainForm(anotherInstance);
    // Load runs the whole load sequence before the pointer is returned, so the window may already
    // be shown.
    form->Load();
    return form;
}

void EndProgram() {
    // A test's function replaces the quit entirely.
    if (EndOverride())
        EndOverride()();
    else
        QCoreApplication::quit();
}

void SetProgramEndForTests(std::function<void()> end) { EndOverride() = std::move(end); }

void KX_MainForm::AskAndDetect(const QString& text) {
    if (ShowMessage(text, msg::kOkCancel, msg::kResultOk, msg::kInformation) == msg::kResultOk)
        DetectConnectedDevices(this);
}

void KX_MainForm::Load() {
    setWindowTitle(kProductLongName);
    InitToolbarImages();
    // Resets the detected-device list to exactly one default entry before any detection runs.
    gDetectedDevices.assign(1, DetectedDevice{});
    gReceiverIdle = true;

    // Auto-hide counts only when a tray is available; without one the window is shown so the
    // program stays reachable.
    const bool autoHide = gSettings.AutoHideOnStartup && TrayAvailable();
    if (gDatabaseReady) {
        // Port 0 means none configured, so the user is offered detection; with a port, detection
        // runs only when the setting asks for it.
        if (gSettings.ComPort == 0)
            AskAndDetect(kDetectOffer + kPendantNote);
        else if (gSettings.AutoDetectOnStartup)
            DetectConnectedDevices(this);
        // The loading message appears only when the window will be shown, and events are pumped so
        // it paints before the slow connection steps.
        if (!autoHide) {
            KX_SYS_LoadingMessage::Instance()->ShowLoadMessage(kConnecting, this, 0, 0);
            platform::PumpPendingEvents();
        }
        if (gSettings.ComPort > 0) {
            // The trimmed settings are written back, so the stored value matches what the port was
            // opened with.
            const QString settings = gSettings.ComSettings.Trimmed();
            gSettings.ComSettings.Set(settings);
            OpenCommPort(*gCommPort, gSettings.ComPort, settings);
        }
        ConnectToDevice(true, false, nullptr);
        LoadScheduledPagingFile();
    }
    InitMainMenusAndTray();
    // Unloaded only in the case that showed it above.
    if (gDatabaseReady && !autoHide) {
        KX_SYS_LoadingMessage::Unload();
        platform::PumpPendingEvents();
    }
    platform::PumpPendingEvents();
    if (!autoHide) show();
    platform::PumpPendingEvents();
    if (!gDatabaseReady) {
        // No connection is tried before the configuration is saved; with no
        // port configured the status strip says so, or what detection found.
        ShowNoPortConfigured();
        AskAndDetect(kDetectOffer);
    }

    tmrMinutes->start();
    tmrSeconds->start();
    // The detected-device menu is shown directly here instead of through that timer.
    tmrShowDetectedDeviceMenu->stop();
    platform::PumpPendingEvents();
    ShowDetectedDeviceMenu();
    LinkTiming::Instance().SetPollInterval(LinkTiming::kFastPollMs);
}

void KX_MainForm::ExitProgram() {
    // Guards against re-entry: every later call returns at once.
    if (exiting_) return;
    exiting_ = true;
    // The port is closed before anything else, so no further exchange starts while windows close.
    if (gCommPort && gCommPort->PortOpen()) gCommPort->SetPortOpen(false);
    tmrMinutes->stop();
    tmrSeconds->stop();
    tmrShowDetectedDeviceMenu->stop();

    // Settings keep the position in twips, so the pixel position is converted before saving.
    gSettings.MainFormLeft = platform::PixelsToTwips(pos().x());
    gSettings.MainFormTop = platform::PixelsToTwips(pos().y());
    SaveSettings(SettingsSave::Automatic);

    // Every other window, the most recently opened first.
    for (qsizetype i = openedWindows_.size() - 1; i >= 0; --i)
        if (QWidget* window = openedWindows_[i]) window->close();
    openedWindows_.clear();
    // Catches visible top-level windows missing from the list; menus are left alone and the main
    // window closes itself below.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible() && !qobject_cast<QMenu*>(window)) window->close();
    // The tick stops last, so a window that talks to its device while it
    // closes still has its time-outs counted.
    LinkTiming::Instance().Stop();
    close();
    if (tray_) {
        // Hidden before deletion, so the icon leaves the tray at once.
        tray_->hide();
        delete tray_;
        tray_ = nullptr;
    }
    // Runs only after every window has closed and the settings are saved.
    EndProgram();
}
