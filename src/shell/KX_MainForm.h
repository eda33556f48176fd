#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "core/MainFormServices.h"
#include "serial/ConnectionView.h"
#include "shell/MenuTable.h"

class ImageList;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QSystemTrayIcon;
class QTimer;
class QToolBar;

// The program's one main window: a narrow bar with a toolbar of pop-up
// menus, a status strip that shows the connected device, and an icon in the
// system tray. It owns the image lists other windows take pictures from and
// the timers of the hourly clock setting, the scheduled paging and the
// automatic window; the tick and receive-poll timers belong to the link
// timing service, which it starts.
class KX_MainForm : public QWidget, public MainFormServices, public ConnectionView {
    Q_OBJECT
  public:
    // anotherInstance: the window opens 500 twips right of and below the
    // stored position so it does not cover the running instance's window.
    explicit KX_MainForm(bool anotherInstance = false);
    ~KX_MainForm() override;

    // The load sequence: toolbar pictures, first connection, menus, tray,
    // timers.
    void Load();

    // MainFormServices.
    void SetAdminOptions(bool status) override;
    void SetDetectedDevicesMenu() override;
    void ShowDetectedDeviceMenu() override;
    void SendCoverPager() override;
    QWidget* Window() override { return this; }

    // ConnectionView.
    void SetConnectionStatus(const QString& text) override;
    // Menu items shown only while their model is the identified one follow
    // gDetectedModel.
    void ShowDetectedModelItems();
    void SetReconnectEnabled(bool enabled) override;

    // Sets the connected device's clock from the PC.
    bool UpdateTime();

    // The work of one tick of tmrSeconds (scheduled paging) and tmrMinutes
    // (hourly clock setting); tests run ticks through them.
    void OnSecondsTick();
    void OnMinutesTick();

    // The one orderly way to end the program.
    void ExitProgram();
    // True once ExitProgram runs (the program is ending).
    bool Exiting() const { return exiting_; }

    // Runs a menu item as if the user had chosen it.
    void RunMenuItem(MenuId menu, int index);
    // A toolbar button click by key ("cmdSettings"): pops up its menu.
    void ToolbarClick(const QString& key);

    // The tray icon's mouse notifications: 515 double click, 516 right click.
    void TrayNotification(int mouseMessage);
    // Updates the tray menu for the window's state (before it pops up).
    void PrepareTrayMenu();

    // Who asks the window to close.
    enum class CloseSource { User, Program };
    // The close rules; true when the window may close.
    bool CloseRequest(CloseSource source);

    // Hides the window to the tray; without a tray it is minimised instead.
    void HideToTray();
    void ShowFromTray();

    QMenu* Menu(MenuId menu) const;
    QAction* MenuItem(MenuId menu, int index) const;
    QAction* ToolbarButton(const QString& key) const;
    // The last window a menu item opened (null once it is gone).
    QWidget* LastOpenedWindow() const { return lastOpened_; }
    QString TrayTip() const;
    int MinuteCounter() const { return minuteCounter_; }

    // Test-only: timer periods (ms) of the seconds, minutes and automatic
    // window timers; 0 keeps the normal period.
    static void SetTimerPeriodsForTests(int secondsMs, int minutesMs, int autoWindowMs);
    // Test-only: act as if a system tray were there (or not); unset follows
    // the desktop.
    static void SetTrayAvailableForTests(std::optional<bool> available);
    static bool TrayAvailable();

    // Controls.
    QFrame* clbMenu;
    QToolBar* tlbMenu;
    QFrame* pbxConnectionStatus;
    QLabel* lblConnectionStatus;
    QPushButton* cmdReconnect;
    QTimer* tmrMinutes;
    QTimer* tmrSeconds;
    QTimer* tmrShowDetectedDeviceMenu;
    ImageList* ilsMenuImage;
    ImageList* ilsMenuImageHot;
    ImageList* ilsListIcons;
    QMenu* mnuPopup;
    QMenu* mnuSettings;
    QMenu* mnuSystems;
    QMenu* mnuWirelessDevices;
    QMenu* mnuHelp;
    QMenu* mnuKR8285;
    QMenu* mnuKR6155;
    QMenu* mnuKR6255;
    QMenu* mnuKR6285;
    QMenu* mnuKR6235;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildWindow();
    void BuildMenus();
    void BuildToolbar();
    void InitToolbarImages();
    void InitMainMenusAndTray();
    void PlaceFromSettings(bool anotherInstance);
    void AskAndDetect(const QString& text);

    void OpenWindowItem(const MenuItemRow& item);
    void ApplySelection(const MenuItemRow& item);
    void SetDateTimeNow();
    void ChooseDetectedDevice(int device);
    void Reconnect();
    void ShowHelpDownload();

    void TryHourlyClock();
    void OnShowDetectedDeviceMenu();

    QHash<int, QMenu*> menus_;
    QHash<QString, QAction*> toolbarButtons_;
    QSystemTrayIcon* tray_ = nullptr;
    QList<QPointer<QWidget>> openedWindows_;
    QPointer<QWidget> lastOpened_;
    int minuteCounter_ = 0;
    bool checkingSchedule_ = false;
    // The hourly clock setting waits for a free link until this moment.
    std::optional<QDateTime> clockDueUntil_;
    bool exiting_ = false;
};
