// The main window's menu items: what each sets and opens, the administrator
// state of the Settings menu and the Detected Devices submenu.
#include <QAction>
#include <QDesktopServices>
#include <QFrame>
#include <QMenu>
#include <QUrl>

#include "core/AdminPassword.h"
#include "core/BusyPointer.h"
#include "core/Help.h"
#include "core/KX_SYS_Login.h"
#include "core/ShowMessage.h"
#include "core/WindowHelpers.h"
#include "data/Settings.h"
#include "platform/PumpEvents.h"
#include "platform/TaskWindow.h"
#include "serial/AcceptedDevices.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceConnection.h"
#include "serial/KX_SerialComm.h"
#include "serial/clsSerialCommAPI.h"
#include "shell/DetectPrompt.h"
#include "shell/DetectedDevicesMenu.h"
#include "shell/KX_MainForm.h"
#include "shell/TaskWindowFactory.h"

namespace {

const QString kHelpDownloadText = QStringLiteral(
    "Your internet browser will be launched and redirected to the download web page. "
    "Please review the instructions on the web page, download the update applicable to your "
    "operating system and install it on your computer.\r\n\r\n"
    "Click Ok to continue, Cancel to abort.");

// The download page of the legacy help viewer.
const QString kHelpDownloadAddress = QStringLiteral("https://support.microsoft.com/help/917607");

}  // namespace

// Detected Devices entries from index 2 on are devices: index 2 runs device 1 and index 3 runs
// device 2, while lower indexes go through the menu table.
void KX_MainForm::RunMenuItem(MenuId menu, int index) {
    if (menu == MenuId::DetectedDevices && index >= 2) {
        ChooseDetectedDevice(index - 1);
        return;
    }
    const MenuItemRow* item = FindMenuItem(menu, index);
    // An unknown menu or index does nothing.
    if (!item) return;
    switch (item->action) {
        case MenuAction::OpenWindow:
            OpenWindowItem(*item);
            break;
        case MenuAction::AutoDetect:
            AskAndDetect(kDetectPrompt);
            break;
        case MenuAction::Login:
            KX_SYS_Login::ShowLogin(this);
            // The menu follows whatever login state the login window left behind.
            SetAdminOptions(gAdminLoggedIn);
            break;
        case MenuAction::Logout:
            gAdminLoggedIn = false;
            SetAdminOptions(false);
            break;
        case MenuAction::Hide:
        case MenuAction::TrayHide:
            HideToTray();
            break;
        case MenuAction::TrayShow:
            ShowFromTray();
            break;
        case MenuAction::Exit:
            ExitProgram();
            break;
        case MenuAction::HelpPdf:
            OpenHelpPdf();
            break;
        case MenuAction::HelpTopics:
            OpenHelpContents();
            break;
        case MenuAction::HelpDownload:
            ShowHelpDownload();
            break;
        case MenuAction::SetDateTimeNow:
            ApplySelection(*item);
            // The item's model selection is applied before the clock is set.
            SetDateTimeNow();
            break;
        case MenuAction::None:
        case MenuAction::Submenu:
            break;
    }
}

void KX_MainForm::ApplySelection(const MenuItemRow& item) {
    // A row without a model keeps the current gSelectedModel; setsAccepted replaces the whole
    // accepted list, even with an empty one.
    if (item.selectedModel) gSelectedModel = *item.selectedModel;
    if (!item.setsAccepted) return;
    gSupportedDevices.clear();
    for (const AcceptedRow& row : item.accepted)
        gSupportedDevices.push_back(AcceptedDevice(row.model, row.minimum));
}

void KX_MainForm::OpenWindowItem(const MenuItemRow& menuItem) {
    // An older device the item's window refuses may have a window of its own.
    const MenuItemRow item = RoutedMenuItem(menuItem, gDetectedModel, gDetectedVersion);
    ApplySelection(item);
    TaskWindowContext context;
    context.mainWindow = this;
    // Only items flagged setsLoadingForm tell the new window that it was opened from here.
    context.loadingForm = item.setsLoadingForm ? this : nullptr;
    QWidget* window = CreateTaskWindow(item.window, context);
    // The window is held by guarded pointers, so LastOpenedWindow returns null once the window is
    // deleted.
    openedWindows_.append(window);
    lastOpened_ = window;
    platform::ShowTaskWindow(window, this);
    if (item.appendModel && window)
        window->setWindowTitle(window->windowTitle() + QStringLiteral(" - ") + gSelectedModel);
    if (item.pumpAfter) platform::PumpPendingEvents();
}

void KX_MainForm::SetAdminOptions(bool status) {
    const bool password = AdminPasswordSet();
    if (!password) gAdminLoggedIn = true;  // without a password everyone is administrator
    // Example: with a password set and the user logged out, only Log in is enabled, and
    // Configuration, Detected Devices and item 2 are disabled.
    const bool admin = !password || status;
    MenuItem(MenuId::Settings, 5)->setEnabled(password && !status);  // Admin Log&in
    MenuItem(MenuId::Settings, 6)->setEnabled(password && status);   // Admin Log&out
    MenuItem(MenuId::Settings, 0)->setEnabled(admin);                // Configuration
    // "Detected Devices" opens a submenu. The submenu is a child window of
    // this one: enabling this window again after an exchange would enable
    // it, and with it the item, unless it is disabled in its own right.
    Menu(MenuId::DetectedDevices)->setEnabled(admin);
    MenuItem(MenuId::Settings, 2)->setEnabled(admin);
}

void KX_MainForm::SetDateTimeNow() {
    if (!RequireAdmin()) return;
    ConnectToDevice(false, true, this);
    // When the check fails, the clock is not touched and no message is shown here.
    if (!CheckDetectedDevice()) return;
    // The main window stays disabled while the clock commands wait, so no
    // second exchange (Reconnect, Exit, another window) starts meanwhile.
    setEnabled(false);
    const bool updated = UpdateTime();
    setEnabled(true);
    ShowMessage(updated ? QStringLiteral("Date and time updated succesfully.")
                        : QStringLiteral("Error updating date and time."),
                msg::kOk, msg::kResultOk, msg::kInformation);
}

void KX_MainForm::ShowHelpDownload() {
    // The page opens only when the answer is Ok.
    if (ShowMessage(kHelpDownloadText, msg::kOkCancel, msg::kResultCancel, msg::kInformation) ==
        msg::kResultOk)
        QDesktopServices::openUrl(QUrl(kHelpDownloadAddress));
}

// ---- Detected Devices ------------------------------------------------------

void KX_MainForm::SetDetectedDevicesMenu() {
    QMenu* menu = Menu(MenuId::DetectedDevices);
    const QList<QAction*> actions = menu->actions();
    // Every action except the first is removed. deleteLater keeps an action alive while this runs
    // from that action's own triggered signal, as it does through ChooseDetectedDevice.
    for (qsizetype i = actions.size() - 1; i >= 1; --i) {
        menu->removeAction(actions[i]);
        actions[i]->deleteLater();
    }
    const auto items =
        DetectedDeviceItems(gDetectedDevices, gSettings.ComPort, gSettings.ComSettings.Trimmed());
    int index = 1;
    for (const DetectedDeviceItem& item : items) {
        // A caption of a single dash becomes a separator with no text and no handler.
        const bool separator = item.caption == QLatin1String("-");
        auto* action = new QAction(separator ? QString() : item.caption, menu);
        action->setObjectName(MenuItemObjectName(MenuId::DetectedDevices, index));
        action->setSeparator(separator);
        if (!action->isSeparator()) {
            action->setCheckable(true);
            action->setChecked(item.checked);
            // Each entry carries its device index, which a click passes straight to
            // ChooseDetectedDevice.
            const int device = item.device;
            connect(action, &QAction::triggered, this,
                    [this, device] { ChooseDetectedDevice(device); });
        }
        menu->addAction(action);
        ++index;
    }
}

void KX_MainForm::ChooseDetectedDevice(int device) {
    // Indexes outside 1 to size - 1 are ignored; entry 0 is never a choice.
    if (device < 1 || device >= static_cast<int>(gDetectedDevices.size())) return;
    const DetectedDevice chosen = gDetectedDevices[device];
    setEnabled(false);
    ShowBusyPointer();
    // Stored settings are reloaded so that only the port and its settings change before they are
    // saved.
    LoadSettings();
    gSettings.ComPort = chosen.Port;
    gSettings.ComSettings.Set(ChosenDeviceSettings(chosen.Settings));
    SaveSettings();
    if (gCommPort) OpenCommPort(*gCommPort, gSettings.ComPort, gSettings.ComSettings.Trimmed());
    ConnectToDevice(true, false, nullptr);
    SetDetectedDevicesMenu();
    ShowDefaultPointer();
    setEnabled(true);
    // Pending events are handled with the window enabled again before the menu is shown.
    platform::PumpPendingEvents();
    ShowDetectedDeviceMenu();
}

void KX_MainForm::Reconnect() {
    SetFocusSafe(pbxConnectionStatus);
    // With no port configured, nothing happens beyond moving the focus.
    if (gSettings.ComPort <= 0) return;
    const QString settings = gSettings.ComSettings.Trimmed();
    // The trimmed settings are written back even when they are empty and the call stops on the
    // next line.
    gSettings.ComSettings.Set(settings);
    if (settings.isEmpty()) return;
    if (gCommPort) OpenCommPort(*gCommPort, gSettings.ComPort, settings);
    ConnectToDevice(true, true, this);
    // The menu is rebuilt afterwards so its check marks follow the port and settings just used.
    SetDetectedDevicesMenu();
    ShowDetectedDeviceMenu();
}
