/*
 * Builds and runs the configuration window. BuildSaveCancelHelpDialog makes the dialog frame whose
 * tool bar actions click hidden command buttons. The constructor adds the controls, fills the port
 * and settings lists, then loads them from gSettings, gDataFolder and the password state. Save
 * runs UpdateConfiguration, which validates, then ApplyConfiguration writes gSettings, checks the
 * folder tree and default files, reopens the port and saves the password; each failure ends in
 * FailSave, re-enabling the window. While the window is disabled for a scan or save, closeEvent
 * refuses to close it.
 */
#include "shell/KX_GEN_Configure.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <exception>

#include "core/AdminPassword.h"
#include "core/BusyPointer.h"
#include "core/ComboHelpers.h"
#include "core/ControlNames.h"
#include "core/EnterAsTab.h"
#include "core/EscapeKey.h"
#include "core/FileRoutines.h"
#include "core/Help.h"
#include "core/MainFormServices.h"
#include "core/ShowMessage.h"
#include "core/TextRoutines.h"
#include "core/WindowHelpers.h"
#include "data/DataFolders.h"
#include "data/DeviceEventFiles.h"
#include "data/FileLayer.h"
#include "data/ScheduledPages.h"
#include "data/Settings.h"
#include "platform/ProgramFolder.h"
#include "platform/PumpEvents.h"
#include "platform/Twips.h"
#include "serial/DeviceConnection.h"
#include "serial/DeviceDetection.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkSession.h"
#include "serial/clsSerialCommAPI.h"
#include "shell/ComPortCombo.h"
#include "shell/DetectPrompt.h"
#include "shell/ImageList.h"
#include "shell/KX_GEN_SelectDevice.h"

namespace configure {

const QStringList& PortSettingsEntries() {
    // Shown with "-" between the fields; Save stores the chosen text with "," instead, so
    // "9600-N-8-1" is saved as "9600,N,8,1".
    static const QStringList kEntries = {"1200-N-8-1",   "2400-N-8-1",  "9600-N-8-1",
                                         "19200-N-8-1",  "38400-N-8-1", "57600-N-8-1",
                                         "115200-N-8-1", "460800-N-8-1"};
    return kEntries;
}

QString SettingsForDisplay(const QString& stored) {
    return ReplaceChar(stored, QStringLiteral(","), QStringLiteral("-"));
}

QString SettingsForStorage(const QString& shown) {
    return ReplaceChar(shown, QStringLiteral("-"), QStringLiteral(","));
}

QString NormaliseDataFolder(const QString& typed) {
    QString path = typed.trimmed();
    while (path.endsWith(QLatin1Char('\\')) || path.endsWith(QLatin1Char('/'))) path.chop(1);
    return path;
}

}  // namespace configure

namespace {

// A tool bar picture from the main window's image lists (normal and hot),
// or the desktop's own picture while there is no main window.
QIcon ToolBarPicture(const QString& key, QStyle::StandardPixmap fallback, QWidget* window) {
    const QIcon icon = MainMenuPicture(key);
    // MainMenuPicture gives a null icon with no main window or for a key missing from its lists;
    // the style's standard picture stands in then.
    return icon.isNull() ? window->style()->standardIcon(fallback) : icon;
}

}  // namespace

SaveCancelHelpFrame BuildSaveCancelHelpDialog(QWidget* window, const QString& name,
                                              const QString& caption, int widthTwips,
                                              int heightTwips) {
    window->setObjectName(name);
    window->setWindowTitle(caption);
    // CustomizeWindowHint with only the title and close hints leaves out the minimise and maximise
    // buttons.
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // Closing after Save or Cancel also destroys the window and all its child controls.
    window->setAttribute(Qt::WA_DeleteOnClose);
    platform::FixClientSizeTwips(window, widthTwips, heightTwips);

    SaveCancelHelpFrame frame{new QToolBar(window), nullptr, nullptr, nullptr};
    frame.toolBar->setObjectName(QStringLiteral("tlbMenu"));
    // One picture size at rest and under the pointer (the hot pictures are
    // made at this size), with the caption always under the picture.
    frame.toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    frame.toolBar->setIconSize(QSize(16, 16));
    // The tool bar takes a strip 570 twips tall across the full width; the controls below start at
    // 675.
    platform::PlaceTwips(frame.toolBar, 0, 0, widthTwips, 570);
    struct Button {
        const char* key;
        const char* caption;
        const char* tip;
        const char* picture;
        QStyle::StandardPixmap fallback;
        // The frame member the new button is stored in, so one loop fills save, cancel and help.
        QPushButton* SaveCancelHelpFrame::*command;
    };
    static constexpr Button kButtons[] = {
        {"cmdSave", "&Save", "Save Changes", "Save", QStyle::SP_DialogSaveButton,
         &SaveCancelHelpFrame::save},
        {"cmdCancel", "&Cancel", "Exit Without Saving", "Cancel", QStyle::SP_DialogCancelButton,
         &SaveCancelHelpFrame::cancel},
        {"cmdHelp", "&Help", "Help and Instructions ", "Help", QStyle::SP_DialogHelpButton,
         &SaveCancelHelpFrame::help},
    };
    for (const Button& b : kButtons) {
        auto* command = new QPushButton(QString::fromLatin1(b.caption), window);
        command->setObjectName(QString::fromLatin1(b.key));
        // The command buttons sit far off the window and hidden; the tool bar actions click them,
        // so each command has one handler on the button's clicked signal.
        platform::PlaceTwips(command, -2000, -2000, 1000, 345);
        command->hide();
        frame.*b.command = command;
        QAction* action = frame.toolBar->addAction(
            ToolBarPicture(QString::fromLatin1(b.picture), b.fallback, window),
            QString::fromLatin1(b.caption));
        // The action gets the same object name as its button, which is how OnScanPorts finds the
        // Cancel action.
        action->setObjectName(QString::fromLatin1(b.key));
        action->setToolTip(QString::fromLatin1(b.tip));
        QObject::connect(action, &QAction::triggered, command, &QPushButton::click);
    }
    // Runs after the loop, once frame.cancel has been set.
    EscapeClicks(window, frame.cancel);
    EnableEnterAsTab(window);
    return frame;
}

namespace {

const QString kFoldersFailed = QStringLiteral(
    "Unable to create working folders. Please confirm that you have the appropriate access "
    "permissions.");
const QString kPathInvalid = QStringLiteral("Path is not valid. Please confirm database location.");
const QString kPortInvalid =
    QStringLiteral("Serial COM Port is not valid. Please confirm COM Port.");

// Shown in the password box while a password is set and untouched: the
// password itself is not kept anywhere to show.
const QString kPasswordPlaceholder = QStringLiteral("********");
constexpr int kPasswordMaxLength = 10;
constexpr int kPathMaxLength = 250;

// Every folder the tree needs exists.
bool DataFoldersExist() {
    // The databases folder first, then the folder of each table kind; the first missing one ends
    // the check with false.
    if (!data::FolderExists(DatabasesFolder())) return false;
    for (const TableKindInfo& info : TableKinds())
        if (!data::FolderExists(KindFolder(info.kind))) return false;
    return true;
}

// The option flags of the settings record and the boxes that edit them.
struct OptionBox {
    // Pairs each box with its settings flag, so loading and saving walk the same six pairs in one
    // loop; a new option needs a row here as well as its box in BuildControls.
    QCheckBox* KX_GEN_Configure::*box;
    RecordBool SettingsRecord::*flag;
};
constexpr OptionBox kOptionBoxes[] = {
    {&KX_GEN_Configure::chkSetDateTime, &SettingsRecord::SyncClockToPc},
    {&KX_GEN_Configure::chkOverrideUTCTime, &SettingsRecord::ForcePcAdjustedTime},
    {&KX_GEN_Configure::chkAutoDetectStartup, &SettingsRecord::AutoDetectOnStartup},
    {&KX_GEN_Configure::chkShowDetectedDeviceMenu, &SettingsRecord::AutoShowDeviceWindow},
    {&KX_GEN_Configure::chkReadDetectedDevice, &SettingsRecord::AutoReadConnectedDevice},
    {&KX_GEN_Configure::chkAutoHideStartup, &SettingsRecord::AutoHideOnStartup},
};

}  // namespace

// The frame's buttons must be copied into the members before BuildControls, which connects them.
KX_GEN_Configure::KX_GEN_Configure(QWidget* parent) : QWidget(parent) {
    const SaveCancelHelpFrame frame =
        BuildSaveCancelHelpDialog(this, QStringLiteral("KX_GEN_Configure"),
                                  QStringLiteral("Configuration & Settings"), 7110, 4680);
    tlbMenu = frame.toolBar;
    cmdSave = frame.save;
    cmdCancel = frame.cancel;
    cmdHelp = frame.help;
    BuildControls();
    PositionBelowMainForm(this);

    ShowBusyPointer();
    FillPortList();
    ShowDefaultPointer();
    FillPortSettingsList();
    // The settings list is filled first, so ShowStoredPortSettings finds the stored entry or adds
    // an unlisted one to the full list.
    LoadConfigurationControls();
    // The toggle handlers are connected before loading, but setChecked emits toggled only on a
    // change; a sync box left unchecked never toggles, so the override box is enabled or disabled
    // here by hand.
    chkOverrideUTCTime->setEnabled(chkSetDateTime->isChecked());
}

void KX_GEN_Configure::BuildControls() {
    using platform::PlaceTwips;
    lblPath = Named(new QLabel(QStringLiteral("&Database Path:"), this), "lblPath");
    txtPath = Named(new QLineEdit(this), "txtPath");
    txtPath->setMaxLength(kPathMaxLength);
    cmdBrowse = Named(new QPushButton(QStringLiteral("&Browse"), this), "cmdBrowse");
    lblCOMNumber = Named(new QLabel(QStringLiteral("Serial &Port:"), this), "lblCOMNumber");
    cmbCOMNumber = Named(new QComboBox(this), "cmbCOMNumber");
    cmdScanPorts = Named(new QPushButton(QStringLiteral("Scan P&orts"), this), "cmdScanPorts");
    cmdAutoDetect = Named(new QPushButton(QStringLiteral("Auto &Detect Connected Devices"), this),
                          "cmdAutoDetect");
    lblComSettings =
        Named(new QLabel(QStringLiteral("Serial Port Se&ttings:"), this), "lblComSettings");
    cmbComSettings = Named(new QComboBox(this), "cmbComSettings");
    lblPassword = Named(new QLabel(QStringLiteral("Pass&word:"), this), "lblPassword");
    txtPassword = Named(new QLineEdit(this), "txtPassword");
    MakePasswordBox(txtPassword, kPasswordMaxLength);
    chkSetDateTime = Named(
        new QCheckBox(
            QStringLiteral("Synchronize Connected Device Clock to PC Time &Automatically"), this),
        "chkSetDateTime");
    chkOverrideUTCTime =
        Named(new QCheckBox(
                  QStringLiteral("&Force PC Adjusted Time && Date for Time Synchronization"), this),
              "chkOverrideUTCTime");
    chkAutoDetectStartup =
        Named(new QCheckBox(QStringLiteral("Auto Detect Connected De&vices on Startup"), this),
              "chkAutoDetectStartup");
    chkShowDetectedDeviceMenu =
        Named(new QCheckBox(QStringLiteral("Auto Display Connected Device &Menu and Window"), this),
              "chkShowDetectedDeviceMenu");
    chkReadDetectedDevice = Named(new QCheckBox(QStringLiteral("Auto Read Connected Device"), this),
                                  "chkReadDetectedDevice");
    chkAutoHideStartup =
        Named(new QCheckBox(QStringLiteral("Auto Hide on Start&up"), this), "chkAutoHideStartup");

    // The buddies make the "&" shortcut in each label caption move focus to its control.
    lblPath->setBuddy(txtPath);
    lblCOMNumber->setBuddy(cmbCOMNumber);
    lblComSettings->setBuddy(cmbComSettings);
    lblPassword->setBuddy(txtPassword);

    // Top to bottom as the settings are read; the indented boxes depend on
    // the box above them. The buttons are as wide as their captions need in
    // the design font; the port list is as wide as "COM 100".
    PlaceTwips(lblPath, 120, 735, 1740, 255);
    PlaceTwips(txtPath, 1920, 690, 3735, 315);
    PlaceTwips(cmdBrowse, 5775, 675, 1200, 345);
    PlaceTwips(lblCOMNumber, 120, 1185, 1740, 255);
    PlaceTwips(cmbCOMNumber, 1920, 1140, 1200, 315);
    PlaceTwips(cmdScanPorts, 3240, 1125, 1200, 345);
    PlaceTwips(cmdAutoDetect, 4560, 1125, 2415, 345);
    PlaceTwips(lblComSettings, 120, 1635, 1740, 255);
    PlaceTwips(cmbComSettings, 1920, 1590, 1500, 315);
    PlaceTwips(lblPassword, 120, 2085, 1740, 255);
    PlaceTwips(txtPassword, 1920, 2040, 1500, 315);
    PlaceTwips(chkSetDateTime, 120, 2520, 6855, 285);
    PlaceTwips(chkOverrideUTCTime, 420, 2850, 6555, 285);
    PlaceTwips(chkAutoDetectStartup, 120, 3180, 6855, 285);
    PlaceTwips(chkShowDetectedDeviceMenu, 120, 3510, 6855, 285);
    PlaceTwips(chkReadDetectedDevice, 420, 3840, 6555, 285);
    PlaceTwips(chkAutoHideStartup, 120, 4170, 6855, 285);

    connect(cmdBrowse, &QPushButton::clicked, this, &KX_GEN_Configure::OnBrowse);
    connect(cmdScanPorts, &QPushButton::clicked, this, &KX_GEN_Configure::OnScanPorts);
    connect(cmdAutoDetect, &QPushButton::clicked, this, &KX_GEN_Configure::OnAutoDetect);
    connect(cmdSave, &QPushButton::clicked, this, &KX_GEN_Configure::OnSave);
    connect(cmdCancel, &QPushButton::clicked, this, &KX_GEN_Configure::OnCancel);
    connect(cmdHelp, &QPushButton::clicked, this, &KX_GEN_Configure::OnHelp);
    connect(chkSetDateTime, &QCheckBox::toggled, this, &KX_GEN_Configure::OnSetDateTimeToggled);
    connect(chkShowDetectedDeviceMenu, &QCheckBox::toggled, this,
            &KX_GEN_Configure::OnShowDetectedDeviceMenuToggled);
    // textEdited fires only on user edits, never on setText, so putting the placeholder in does
    // not count as touching the password.
    connect(txtPassword, &QLineEdit::textEdited, this, [this] { passwordTouched_ = true; });
    // The filter watches focus arriving in the password box, see eventFilter.
    txtPassword->installEventFilter(this);
}

void KX_GEN_Configure::FillPortList() { LoadComPortCombo(cmbCOMNumber, true, 0); }

void KX_GEN_Configure::FillPortSettingsList() {
    // Cleared first so that a second fill does not repeat the entries.
    cmbComSettings->clear();
    cmbComSettings->addItems(configure::PortSettingsEntries());
}

void KX_GEN_Configure::LoadConfigurationControls() {
    LoadSettings();
    txtPath->setText(gDataFolder);
    SelectConfiguredPort();
    ShowStoredPortSettings();

    // Reset because a reload must forget edits made before it.
    passwordTouched_ = false;
    // An empty box means no password is set; the placeholder means one is.
    txtPassword->setText(AdminPasswordSet() ? kPasswordPlaceholder : QString());

    for (const OptionBox& option : kOptionBoxes)
        (this->*option.box)->setChecked(bool(gSettings.*option.flag));
    // A menu box loaded unchecked never toggles, so the read box that depends on it is cleared and
    // disabled here.
    if (!chkShowDetectedDeviceMenu->isChecked()) {
        chkReadDetectedDevice->setChecked(false);
        chkReadDetectedDevice->setEnabled(false);
    }
    // Until a save has succeeded, an empty path is filled with the program's folder.
    if (!gDatabaseReady && txtPath->text().trimmed().isEmpty())
        txtPath->setText(platform::ProgramFolder());
}

void KX_GEN_Configure::ShowConfiguredPort() {
    SelectComPortEntry(cmbCOMNumber, gSettings.ComPort);
    ShowStoredPortSettings();
}

void KX_GEN_Configure::SelectConfiguredPort() {
    // Cleared first, so a port of 0 or one missing from the list leaves nothing selected;
    // ValidateConfiguration then rejects Save, and showEvent drops the list down.
    cmbCOMNumber->setCurrentIndex(-1);
    if (gSettings.ComPort > 0) SelectComboItemByData(cmbCOMNumber, gSettings.ComPort);
}

void KX_GEN_Configure::ShowStoredPortSettings() {
    // Stored with "," between fields, as in "9600,N,8,1"; an empty text falls back to the default
    // settings.
    QString stored = gSettings.ComSettings.Trimmed();
    if (stored.isEmpty()) stored = QString::fromLatin1(kDefaultComSettings);
    const QString shown = configure::SettingsForDisplay(stored);
    // A text outside the list (set by hand or by another program) is offered
    // as one more entry, so that Save keeps it as it was.
    if (cmbComSettings->findText(shown) < 0) cmbComSettings->addItem(shown);
    cmbComSettings->setCurrentIndex(cmbComSettings->findText(shown));
}

void KX_GEN_Configure::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show opens the list; showing the window again does not.
    if (shownOnce_) return;
    shownOnce_ = true;
    // Once the window is up, open the port list when no configured port is in it.
    QTimer::singleShot(0, this, [this] {
        platform::PumpPendingEvents();
        // Opened only when the list has entries and either no port is configured (0) or the
        // configured one was not found (index -1).
        if (cmbCOMNumber->count() > 0 &&
            (gSettings.ComPort == 0 || cmbCOMNumber->currentIndex() < 0))
            DropDownCombo(cmbCOMNumber);
    });
}

bool KX_GEN_Configure::eventFilter(QObject* watched, QEvent* event) {
    // Typing into the placeholder replaces it rather than extending it.
    if (watched == txtPassword && event->type() == QEvent::FocusIn && !passwordTouched_ &&
        !txtPassword->text().isEmpty())
        QTimer::singleShot(0, txtPassword, [box = txtPassword] { box->selectAll(); });
    return QWidget::eventFilter(watched, event);
}

void KX_GEN_Configure::OnSetDateTimeToggled(bool checked) {
    // Unchecking sync also clears the override, so the override is never saved on without sync.
    if (!checked) chkOverrideUTCTime->setChecked(false);
    chkOverrideUTCTime->setEnabled(checked);
}

void KX_GEN_Configure::OnShowDetectedDeviceMenuToggled(bool checked) {
    if (!checked) chkReadDetectedDevice->setChecked(false);
    chkReadDetectedDevice->setEnabled(checked);
}

void KX_GEN_Configure::OnBrowse() {
    // The browser's answer replaces the path, also an empty one when cancelled.
    txtPath->setText(
        BrowseForFolder(this, QStringLiteral("Browse for Working Folder"), gDataFolder));
    SetFocusSafe(txtPath);
}

void KX_GEN_Configure::OnScanPorts() {
    SetFocusSafe(cmbCOMNumber);
    QAction* toolCancel = tlbMenu->findChild<QAction*>(QStringLiteral("cmdCancel"));
    // While disabled, the window ignores input and closeEvent refuses to close it, so a scan
    // cannot be cut short.
    setEnabled(false);
    // A disabled button ignores click(), so the Cancel action cannot run OnCancel during the scan
    // either.
    cmdCancel->setEnabled(false);
    if (toolCancel) toolCancel->setEnabled(false);
    // Emptied so the scan rebuilds the list from scratch.
    cmbCOMNumber->clear();
    ShowBusyPointer();
    FillPortList();
    ShowDefaultPointer();
    // The saved port, not the one picked before the scan.
    SelectConfiguredPort();
    setEnabled(true);
    cmdCancel->setEnabled(true);
    if (toolCancel) toolCancel->setEnabled(true);
    // The list is opened after each scan so the user can pick from the new entries.
    DropDownCombo(cmbCOMNumber);
}

void KX_GEN_Configure::OnAutoDetect() {
    // The user is told what to do before the detection starts.
    ShowMessage(kDetectPrompt, msg::kOk, msg::kResultOk, msg::kInformation);
    KX_GEN_SelectDevice::Install();
    // One device found is connected on its port and rate: the controls show
    // them, so Save keeps the connection instead of going back to the old port.
    // (Several: the selection window shows the choice when it is made.)
    if (DetectConnectedDevices(this)) ShowConfiguredPort();
}

void KX_GEN_Configure::OnSave() {
    // The main window's device menus are refreshed only after a save that succeeded.
    if (!UpdateConfiguration()) return;
    if (MainFormServices* main = MainForm()) {
        main->SetDetectedDevicesMenu();
        main->ShowDetectedDeviceMenu();
    }
}

void KX_GEN_Configure::OnCancel() {
    // close() goes through closeEvent, so a window disabled by a scan or save stays open.
    close();
    platform::PumpPendingEvents();
}

void KX_GEN_Configure::OnHelp() { OpenHelpFile(0, this); }

void KX_GEN_Configure::closeEvent(QCloseEvent* event) {
    // While disabled a detection or a save waits on this window's stack (or
    // the selection window it opened is still open): it stays until then.
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool KX_GEN_Configure::ValidateConfiguration() {
    // The normalised path is written back so the box shows exactly what will be saved, for example
    // "C:\Data\" becomes "C:\Data".
    const QString path = configure::NormaliseDataFolder(txtPath->text());
    txtPath->setText(path);
    if (path.isEmpty()) {
        ShowMessage(kPathInvalid, msg::kOk, msg::kResultOk, msg::kCritical);
        SetFocusSafe(txtPath);
        return false;
    }
    // Nothing is created here: after the settings are written, ApplyConfiguration runs
    // EnsureDataFolders and then checks that the folder tree exists.
    if (!FolderExists(path)) {
        const int answer =
            ShowMessage(QStringLiteral("Folder does not exist. Do you want to create the ") + path +
                            QStringLiteral(" folder ?"),
                        msg::kYesNo, msg::kResultYes, msg::kQuestion);
        if (answer != msg::kResultYes) {
            SetFocusSafe(txtPath);
            return false;
        }
    }
    // Index -1 means no port is chosen, also when the configured port is missing from the list.
    if (cmbCOMNumber->currentIndex() < 0) {
        ShowMessage(kPortInvalid, msg::kOk, msg::kResultOk, msg::kCritical);
        SetFocusSafe(cmbCOMNumber);
        return false;
    }
    return true;
}

bool KX_GEN_Configure::UpdateConfiguration() {
    if (!ValidateConfiguration()) return false;
    // Disabled for the length of the save so that closeEvent refuses a close halfway through.
    setEnabled(false);
    ShowBusyPointer();
    try {
        // Every false return of ApplyConfiguration has already run FailSave, so the window is
        // usable again.
        if (!ApplyConfiguration()) return false;
    } catch (const std::exception&) {
        ShowMessage(kFoldersFailed, msg::kOk, msg::kResultOk, msg::kCritical);
        return FailSave();
    }
    setEnabled(true);
    ShowDefaultPointer();
    // Closed only after setEnabled(true), because closeEvent ignores a close while the window is
    // disabled.
    close();
    return true;
}

// Ends a failed save: the window is usable again and the message was shown.
bool KX_GEN_Configure::FailSave() {
    setEnabled(true);
    ShowDefaultPointer();
    // Focus goes back to the path, the control most failures here concern.
    SetFocusSafe(txtPath);
    return false;
}

bool KX_GEN_Configure::ApplyConfiguration() {
    // Read before saving, so a password set where there was none can be told apart below.
    const bool passwordWasSet = AdminPasswordSet();
    // Only trimmed: ValidateConfiguration has already written back the normalised path.
    gDataFolder = txtPath->text().trimmed();
    gSettings.DataFolder.Set(gDataFolder);
    // The entry's data is the port number that SelectConfiguredPort matches against; it is stored
    // as a 16-bit value.
    gSettings.ComPort = static_cast<int16_t>(cmbCOMNumber->currentData().toInt());
    // The shown "-" form goes back to the stored "," form, so "19200-N-8-1" is saved as
    // "19200,N,8,1".
    gSettings.ComSettings.Set(configure::SettingsForStorage(cmbComSettings->currentText()));
    for (const OptionBox& option : kOptionBoxes)
        gSettings.*option.flag = (this->*option.box)->isChecked();

    // A record that was not written would be read back over the new values
    // by the folder repair below: stop here (SaveSettings told the user).
    if (!SaveSettings()) return FailSave();
    EnsureDataFolders();
    if (!DataFoldersExist()) {
        ShowMessage(kFoldersFailed, msg::kOk, msg::kResultOk, msg::kCritical);
        return FailSave();
    }
    // Device and event files are made only when missing, so files that already exist are left as
    // they are.
    const QString deviceFile = gSettings.DeviceFile.Trimmed();
    if (!data::FileExists(deviceFile)) CreateDefaultDeviceFile();
    if (!data::FileExists(gSettings.EventFile.Trimmed())) CreateDefaultEventFile();
    // The default files report their own failure; without a device file the
    // database is not ready, so the save has not succeeded.
    if (!data::FileExists(gSettings.DeviceFile.Trimmed())) return FailSave();

    // With a comm port object, the port is reopened on the new number and settings, and
    // ConnectToDevice runs while the LinkSession is in scope.
    if (gCommPort) {
        LinkSession session;
        OpenCommPort(*gCommPort, gSettings.ComPort, gSettings.ComSettings.Trimmed());
        ConnectToDevice(true, false, nullptr);
    }
    LoadScheduledPagingFile();

    // The password is saved last; if that fails, the other settings written above stay saved.
    if (!SaveAdministratorPassword()) return FailSave();
    // A password newly set logs the administrator out, and the main window's admin options follow
    // gAdminLoggedIn.
    if (AdminPasswordSet() && !passwordWasSet) gAdminLoggedIn = false;
    // Marks the database ready, so later loads no longer fill an empty path with the program's
    // folder.
    gDatabaseReady = true;
    if (MainFormServices* main = MainForm()) main->SetAdminOptions(gAdminLoggedIn);
    return true;
}

bool KX_GEN_Configure::SaveAdministratorPassword() {
    // An untouched box still holds the placeholder, not the password, so nothing is written; a
    // cleared or retyped box is saved trimmed.
    if (!passwordTouched_) return true;  // the placeholder keeps the password
    return SaveAdminPassword(txtPassword->text().trimmed());
}
