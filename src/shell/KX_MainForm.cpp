/*
 * Builds and runs the program's main window: a fixed-size bar whose tool bar buttons pop up menus
 * built from the shared menu table, a connection status strip with a Reconnect button, and a tray
 * icon. The constructor builds the controls, menus and tool bar in that order, because the tool
 * bar buttons take their drop-down menus from menus_. It then places the window, creates three
 * timers and registers the window as main form, placement form and connection view. The destructor
 * undoes each registration that still points here. Closing goes through CloseRequest: a user close
 * hides the window to the tray, and a program close ends the program.
 */
#include "shell/KX_MainForm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <limits>

#include "core/AdminPassword.h"
#include "core/EnterAsTab.h"
#include "core/ErrorLog.h"
#include "core/Product.h"
#include "core/ShowMessage.h"
#include "core/WindowHelpers.h"
#include "data/Settings.h"
#include "platform/PumpEvents.h"
#include "platform/Twips.h"
#include "serial/AcceptedDevices.h"
#include "serial/ConnectedDevice.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkSession.h"
#include "serial/LinkTiming.h"
#include "shell/ImageList.h"

namespace {

// Window size and the places of its controls, in twips.
constexpr int kFormWidth = 11505;
// Outer height in twips; BuildWindow adds the frame width to kFormWidth, so that kFormWidth is the
// client width.
constexpr int kFormHeight = 1500;
// Extra distance between a tool bar button's bottom edge and the menu it pops up.
constexpr int kMenuPopupGapTwips = 75;
// The status label starts at this size, and SetConnectionStatus shrinks it in steps of 0.25 down
// to the minimum below: at most nine steps.
constexpr double kStatusPointSize = 8.25;
constexpr double kStatusMinPointSize = 6.0;

// Timer periods are read once, by the constructor. SetTimerPeriodsForTests changes them, so a
// change affects only windows built afterwards.
int gSecondsPeriodMs = 1000;
int gMinutesPeriodMs = 60000;
int gAutoWindowPeriodMs = 500;
// Set by tests to override tray detection; when empty, the desktop is asked.
std::optional<bool> gTrayForTests;

// One tool bar entry. Rows with a null caption become separators, and their other fields are
// ignored.
struct ToolbarButtonRow {
    const char* caption;  // null for a separator
    const char* key;
    bool dropDown;
    bool visible;
    const char* picture;
    MenuId menu;
};

// The model buttons start hidden. Captions keep their padding blanks, and a doubled ampersand
// shows as one.
constexpr ToolbarButtonRow kToolbarButtons[] = {
    {"     Settings     ", "cmdSettings", true, true, "Settings", MenuId::Settings},
    {nullptr, "", false, true, "", MenuId::Settings},
    {"Base Stations && Consoles ", "cmdSystems", true, true, "System", MenuId::Systems},
    {"     KR8285     ", "cmdKR8285", true, false, "System", MenuId::KR8285},
    {"     KR6155     ", "cmdKR6155", true, false, "System", MenuId::KR6155},
    {"     KR6255     ", "cmdKR6255", true, false, "System", MenuId::KR6255},
    {"     KR6285     ", "cmdKR6285", true, false, "System", MenuId::KR6285},
    {"     KR6235     ", "cmdKR6235", true, false, "System", MenuId::KR6235},
    {nullptr, "", false, true, "", MenuId::Settings},
    {"     Devices     ", "cmdWirelessDevices", true, true, "Wireless Device",
     MenuId::WirelessDevices},
    {nullptr, "", false, true, "", MenuId::Settings},
    {"     Help     ", "cmdHelp", false, true, "Help", MenuId::Help},
};

// Every menu that BuildMenus creates, 13 in all; Menu() returns null for an id missing here.
constexpr MenuId kAllMenus[] = {
    MenuId::Settings,      MenuId::DetectedDevices, MenuId::Systems,
    MenuId::LegacySystems, MenuId::WirelessDevices, MenuId::WirelessLegacyDevices,
    MenuId::Help,          MenuId::KR8285,          MenuId::KR6155,
    MenuId::KR6255,        MenuId::KR6285,          MenuId::KR6235,
    MenuId::Popup};

// Maximum number of title characters used as the tray tooltip.
constexpr int kTrayTipLength = 64;

}  // namespace

KX_MainForm::KX_MainForm(bool anotherInstance)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint) {
    setObjectName("KX_MainForm");
    setWindowTitle("Orbek");
    setWindowIcon(QApplication::style()->standardIcon(QStyle::SP_ComputerIcon));

    // The image lists are filled at once; InitToolbarImages later takes the tool bar pictures from
    // them.
    ilsMenuImage = new ImageList("ilsMenuImage", this);
    ilsMenuImageHot = new ImageList("ilsMenuImageHot", this);
    ilsListIcons = new ImageList("ilsListIcons", this);
    FillMenuImages(*ilsMenuImage, *ilsMenuImageHot);
    FillListIcons(*ilsListIcons);

    // The order matters: BuildToolbar hangs menus from menus_, which BuildMenus fills, on buttons
    // of the tool bar that BuildWindow creates.
    BuildWindow();
    BuildMenus();
    BuildToolbar();
    PlaceFromSettings(anotherInstance);

    // The intervals come from the adjustable periods; the constructor only configures the timers
    // and starts none of them.
    tmrMinutes = new QTimer(this);
    tmrMinutes->setObjectName("tmrMinutes");
    tmrMinutes->setInterval(gMinutesPeriodMs);
    connect(tmrMinutes, &QTimer::timeout, this, &KX_MainForm::OnMinutesTick);
    tmrSeconds = new QTimer(this);
    tmrSeconds->setObjectName("tmrSeconds");
    tmrSeconds->setInterval(gSecondsPeriodMs);
    connect(tmrSeconds, &QTimer::timeout, this, &KX_MainForm::OnSecondsTick);
    // A long transfer holding the link runs the due scheduled pages between records.
    LinkSession::AddYieldHandler(this, [this] { OnSecondsTick(); });
    tmrShowDetectedDeviceMenu = new QTimer(this);
    tmrShowDetectedDeviceMenu->setObjectName("tmrShowDetectedDeviceMenu");
    tmrShowDetectedDeviceMenu->setInterval(gAutoWindowPeriodMs);
    // Fires once per start, gAutoWindowPeriodMs after it.
    tmrShowDetectedDeviceMenu->setSingleShot(true);
    connect(tmrShowDetectedDeviceMenu, &QTimer::timeout, this,
            &KX_MainForm::OnShowDetectedDeviceMenu);

    EnableEnterAsTab(this);

    // Registered only after every control exists, so any service that reaches the window through
    // these registrations finds it complete.
    SetMainForm(this);
    SetMainFormForPlacement(this);
    SetConnectionView(this);

    // The tick and the receive poll run from now on, so the exchanges of the
    // load sequence can count their time-outs and collect replies.
    InstallReceivePoll(
        [](int number, const QString& description) { LogRunTimeError(number, description); });
    LinkTiming::Instance().SetPollInterval(LinkTiming::kPollMs);
    LinkTiming::Instance().Start();

    // The session ending quits the program without closing a hidden window;
    // it still ends in order (position saved, port closed).
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        // ExitProgram sets exiting_, so a quit that arrives during an exit already under way does
        // not run it a second time.
        if (!exiting_) ExitProgram();
    });
}

KX_MainForm::~KX_MainForm() {
    // The tray menu has no parent (see BuildMenus), so it is not deleted with the window.
    delete Menu(MenuId::Popup);
    // Each registration is cleared only if it still names this window, so a registration made by
    // another window survives.
    if (MainForm() == this) SetMainForm(nullptr);
    if (MainFormForPlacement() == this) SetMainFormForPlacement(nullptr);
    if (RegisteredConnectionView() == this) SetConnectionView(nullptr);
}

void KX_MainForm::BuildWindow() {
    // Its designed width is the client width; the height is set at load.
    platform::FixOuterSizeTwips(this, kFormWidth + platform::kFrameWidthTwips, kFormHeight);

    // The cool bar and its tool bar span the client area.
    clbMenu = new QFrame(this);
    clbMenu->setObjectName("clbMenu");
    clbMenu->setFrameShape(QFrame::StyledPanel);
    // Pixel geometry from the width just fixed, inset by one pixel on each side.
    clbMenu->setGeometry(1, 0, width() - 2, platform::TwipsToPixels(630));

    tlbMenu = new QToolBar(clbMenu);
    tlbMenu->setObjectName("tlbMenu");
    tlbMenu->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tlbMenu->setIconSize(QSize(16, 16));
    tlbMenu->setMovable(false);
    tlbMenu->setGeometry(1, 1, clbMenu->width() - 2, platform::TwipsToPixels(570));

    pbxConnectionStatus = new QFrame(this);
    pbxConnectionStatus->setObjectName("pbxConnectionStatus");
    // Accepts focus so that Reconnect can move the focus off the button onto the strip.
    pbxConnectionStatus->setFocusPolicy(Qt::StrongFocus);
    platform::PlaceTwips(pbxConnectionStatus, 25, 650, 5050, 350);

    lblConnectionStatus = new QLabel("Not Connected", pbxConnectionStatus);
    lblConnectionStatus->setObjectName("lblConnectionStatus");
    QFont tahoma("Tahoma");
    tahoma.setPointSizeF(kStatusPointSize);
    lblConnectionStatus->setFont(tahoma);
    platform::PlaceTwips(lblConnectionStatus, 200, 50, 3650, 210);

    cmdReconnect = new QPushButton("Reconnect", pbxConnectionStatus);
    cmdReconnect->setObjectName("cmdReconnect");
    // Stays disabled until SetReconnectEnabled turns it on.
    cmdReconnect->setEnabled(false);
    platform::PlaceTwips(cmdReconnect, 3990, 0, 1000, 300);
    connect(cmdReconnect, &QPushButton::clicked, this, &KX_MainForm::Reconnect);
}

void KX_MainForm::BuildMenus() {
    for (MenuId id : kAllMenus) {
        // The tray menu is no child of this window: it must still pop up
        // (with its items disabled) while a task window disables this one.
        auto* menu = new QMenu(id == MenuId::Popup ? nullptr : this);
        menu->setObjectName(MenuObjectName(id));
        // Keyed by the id's integer value, the same key that Menu() looks up.
        menus_.insert(static_cast<int>(id), menu);
    }
    mnuPopup = Menu(MenuId::Popup);
    mnuSettings = Menu(MenuId::Settings);
    mnuSystems = Menu(MenuId::Systems);
    mnuWirelessDevices = Menu(MenuId::WirelessDevices);
    mnuHelp = Menu(MenuId::Help);
    mnuKR8285 = Menu(MenuId::KR8285);
    mnuKR6155 = Menu(MenuId::KR6155);
    mnuKR6255 = Menu(MenuId::KR6255);
    mnuKR6285 = Menu(MenuId::KR6285);
    mnuKR6235 = Menu(MenuId::KR6235);

    for (const MenuItemRow& item : MenuItems()) {
        QMenu* menu = Menu(item.menu);
        // A separator carries no text: styles draw a separator's text.
        auto* action = new QAction(item.IsSeparator() ? QString() : item.caption, menu);
        // MenuItem finds actions by this name among the menu's direct children only, so each
        // action must be parented to its menu, as it is here.
        action->setObjectName(MenuItemObjectName(item.menu, item.index));
        action->setSeparator(item.IsSeparator());
        action->setVisible(item.visible);
        if (item.action == MenuAction::Submenu) action->setMenu(Menu(item.submenu));
        menu->addAction(action);
        // Items that only open a submenu, or do nothing, get no handler; every other item runs
        // through RunMenuItem with its menu and index.
        if (item.action != MenuAction::None && item.action != MenuAction::Submenu) {
            const MenuId id = item.menu;
            const int index = item.index;
            connect(action, &QAction::triggered, this,
                    [this, id, index] { RunMenuItem(id, index); });
        }
    }

    // The model menus select their model before they pop up.
    for (const ModelMenu& model : ModelMenus()) {
        // Copied by value into the lambda, which sets a single accepted device: that model at its
        // minimum.
        const AcceptedRow row = model.model;
        connect(Menu(model.menu), &QMenu::aboutToShow, this, [row] {
            gSelectedModel = row.model;
            gSupportedDevices = {AcceptedDevice(row.model, row.minimum)};
        });
    }
    // The tray menu's items are brought up to date each time it is about to pop up.
    connect(mnuPopup, &QMenu::aboutToShow, this, &KX_MainForm::PrepareTrayMenu);
}

void KX_MainForm::BuildToolbar() {
    for (const ToolbarButtonRow& row : kToolbarButtons) {
        if (!row.caption) {
            tlbMenu->addSeparator();
            continue;
        }
        auto* action = tlbMenu->addAction(QString::fromLatin1(row.caption));
        // Set outright: the text a tool button shows is otherwise the
        // caption trimmed, and the blanks are part of the design.
        action->setIconText(QString::fromLatin1(row.caption));
        const QString key = QString::fromLatin1(row.key);
        action->setObjectName(key);
        action->setVisible(row.visible);
        toolbarButtons_.insert(key, action);
        // The button is looked up after the action is added and gets the same object name as the
        // action.
        if (auto* button = qobject_cast<QToolButton*>(tlbMenu->widgetForAction(action))) {
            button->setObjectName(key);
            if (row.dropDown) {
                // The arrow pops up the same menu as the button itself.
                button->setPopupMode(QToolButton::MenuButtonPopup);
                button->setMenu(Menu(row.menu));
            }
        }
        // A click on the button part pops up the row's menu through ToolbarClick.
        connect(action, &QAction::triggered, this, [this, key] { ToolbarClick(key); });
    }
}

// Separators, and keys that have no action, are skipped.
void KX_MainForm::InitToolbarImages() {
    for (const ToolbarButtonRow& row : kToolbarButtons) {
        if (!row.caption) continue;
        QAction* action = ToolbarButton(QString::fromLatin1(row.key));
        if (!action) continue;
        action->setIcon(
            PictureWithHot(ilsMenuImage, ilsMenuImageHot, QString::fromLatin1(row.picture)));
    }
}

void KX_MainForm::PlaceFromSettings(bool anotherInstance) {
    int left = gSettings.MainFormLeft;
    int top = gSettings.MainFormTop;
    // Example: a stored position of 1000, 1000 opens a second instance at 1500, 1500.
    if (anotherInstance) {
        left += 500;
        top += 500;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenPx = screen ? screen->geometry().size() : QSize(1024, 768);
    // A coordinate below zero, or beyond the primary screen's size converted to twips, falls back
    // to 100 for left or 200 for top; with no screen, 1024 by 768 pixels is assumed.
    if (left < 0 || left > platform::PixelsToTwips(screenPx.width())) left = 100;
    if (top < 0 || top > platform::PixelsToTwips(screenPx.height())) top = 200;
    move(platform::TwipsToPixels(left), platform::TwipsToPixels(top));
}

QMenu* KX_MainForm::Menu(MenuId menu) const { return menus_.value(static_cast<int>(menu)); }

QAction* KX_MainForm::MenuItem(MenuId menu, int index) const {
    QMenu* m = Menu(menu);
    return m ? m->findChild<QAction*>(MenuItemObjectName(menu, index), Qt::FindDirectChildrenOnly)
             : nullptr;
}

QAction* KX_MainForm::ToolbarButton(const QString& key) const { return toolbarButtons_.value(key); }

// Only rows with a caption can match, and an unknown key does nothing.
void KX_MainForm::ToolbarClick(const QString& key) {
    for (const ToolbarButtonRow& row : kToolbarButtons) {
        if (!row.caption || key != QLatin1String(row.key)) continue;
        QWidget* button = tlbMenu->widgetForAction(ToolbarButton(key));
        // The menu opens under the button's bottom-left corner in window coordinates, or under the
        // tool bar's left end when the button can't be found.
        QPoint at = button ? button->mapTo(this, QPoint(0, button->height()))
                           : QPoint(0, tlbMenu->height());
        at.ry() += platform::TwipsToPixels(kMenuPopupGapTwips);
        Menu(row.menu)->popup(mapToGlobal(at));
        return;
    }
}

// ---- state shown on the window --------------------------------------------

void KX_MainForm::ShowDetectedModelItems() {
    // Only items with a shownWhileDetected model are touched, and each is visible exactly when
    // that model is the detected one. The search covers this window's descendants, so the items of
    // the parentless tray menu are not reached.
    for (const MenuItemRow& item : MenuItems()) {
        if (item.shownWhileDetected.isEmpty()) continue;
        if (QAction* action = findChild<QAction*>(MenuItemObjectName(item.menu, item.index)))
            action->setVisible(gDetectedModel == item.shownWhileDetected);
    }
}

void KX_MainForm::SetConnectionStatus(const QString& text) {
    // The status follows an identification that read the capacities.
    ShowDetectedModelItems();
    lblConnectionStatus->setText(text);
    lblConnectionStatus->setToolTip(text);
    // The label's width is fixed; a desktop font wider than the designed one
    // gets smaller until the whole text fits.
    QFont font = lblConnectionStatus->font();
    font.setPointSizeF(kStatusPointSize);
    // Example: text too wide at 8.25 points is tried at 8.0, then 7.75 and so on; the loop stops
    // at 6.0 even if the text still does not fit.
    while (font.pointSizeF() > kStatusMinPointSize &&
           QFontMetrics(font).horizontalAdvance(text) > lblConnectionStatus->width())
        font.setPointSizeF(font.pointSizeF() - 0.25);
    lblConnectionStatus->setFont(font);
}

void KX_MainForm::SetReconnectEnabled(bool enabled) { cmdReconnect->setEnabled(enabled); }

void KX_MainForm::InitMainMenusAndTray() {
    platform::PumpPendingEvents();
    // Enabled here, but SetAdminOptions just below disables it again for a non-administrator.
    if (QAction* configure = MenuItem(MenuId::Settings, 0)) configure->setEnabled(true);
    if (QAction* about = MenuItem(MenuId::Help, 3))
        about->setText(QStringLiteral("&About ") + kProductLongName);
    SetAdminOptions(gAdminLoggedIn);
    // Created at most once, since a later call with tray_ already set adds no icon; both the test
    // override and the desktop must report a tray.
    if (TrayAvailable() && QSystemTrayIcon::isSystemTrayAvailable() && !tray_) {
        tray_ = new QSystemTrayIcon(windowIcon(), this);
        tray_->setObjectName("trayIcon");
        tray_->setToolTip(TrayTip());
        tray_->setContextMenu(mnuPopup);
        connect(tray_, &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) {
                    // Only a double click is handled, passed on as notification 515, which shows
                    // the window.
                    if (reason == QSystemTrayIcon::DoubleClick) TrayNotification(515);
                });
        tray_->show();
    }
    platform::PumpPendingEvents();
}

QString KX_MainForm::TrayTip() const { return windowTitle().left(kTrayTipLength); }

// ---- tray ----------------------------------------------------------------

void KX_MainForm::SetTrayAvailableForTests(std::optional<bool> available) {
    gTrayForTests = available;
}

bool KX_MainForm::TrayAvailable() {
    if (gTrayForTests) return *gTrayForTests;
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void KX_MainForm::PrepareTrayMenu() {
    const bool enabled = isEnabled();
    // When a task window has disabled this window, items 0, 1 and 3 are disabled here too; items 0
    // and 1 swap visibility with the window's own.
    for (int index : {0, 1, 3})
        if (QAction* item = MenuItem(MenuId::Popup, index)) item->setEnabled(enabled);
    MenuItem(MenuId::Popup, 0)->setVisible(!isVisible());
    MenuItem(MenuId::Popup, 1)->setVisible(isVisible());
}

void KX_MainForm::TrayNotification(int mouseMessage) {
    PrepareTrayMenu();
    // Any other code only refreshes the tray menu and handles pending events.
    if (mouseMessage == 515)
        ShowFromTray();
    else if (mouseMessage == 516)
        mnuPopup->popup(QCursor::pos());
    platform::PumpPendingEvents();
}

void KX_MainForm::HideToTray() {
    if (TrayAvailable())
        hide();
    else
        showMinimized();  // without a tray the window must stay reachable
}

void KX_MainForm::ShowFromTray() {
    // A minimised window is restored and a hidden one is shown; either way it is then brought to
    // the front.
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

// ---- closing -------------------------------------------------------------

void KX_MainForm::closeEvent(QCloseEvent* event) {
    // A close from the window system, such as the title bar button, counts as the user's; a
    // close() call from code counts as the program's.
    const CloseSource source = event->spontaneous() ? CloseSource::User : CloseSource::Program;
    if (CloseRequest(source))
        event->accept();
    else
        event->ignore();
}

bool KX_MainForm::CloseRequest(CloseSource source) {
    // Once the program is exiting, a close is always allowed.
    if (exiting_) return true;
    // A disabled window means some other screen holds it, so the close is refused with a message.
    if (!isEnabled()) {
        ShowMessage("Please close all open screens.", msg::kOk, msg::kResultOk, msg::kInformation);
        return false;
    }
    if (source == CloseSource::User) {
        const int answer = ShowMessage(
            "Zorvane Programming Software (Orbek) will stay active and will be accessible from "
            "the system tray.\r\nTo terminate Orbek, click on the Settings menu and select Exit. "
            "Continue?",
            msg::kYesNo, msg::kResultYes, msg::kQuestion);
        // Even on Yes the window is only hidden: a close from the user is always refused.
        if (answer == msg::kResultYes) HideToTray();
        return false;
    }
    // Program code, the session ending: the program ends in order.
    ExitProgram();
    return true;
}

// ---- test hooks ------------------------------------------------------------

void KX_MainForm::SetTimerPeriodsForTests(int secondsMs, int minutesMs, int autoWindowMs) {
    // Values of zero or below restore the normal periods of 1000, 60000 and 500 ms.
    gSecondsPeriodMs = secondsMs > 0 ? secondsMs : 1000;
    gMinutesPeriodMs = minutesMs > 0 ? minutesMs : 60000;
    gAutoWindowPeriodMs = autoWindowMs > 0 ? autoWindowMs : 500;
}
