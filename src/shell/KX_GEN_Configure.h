#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;

// Rules of the configuration window that need no window.
namespace configure {

// The eight entries of the port-settings list, as shown ("38400-N-8-1").
const QStringList& PortSettingsEntries();
// A stored settings text as the list shows it ("," becomes "-"), and back.
QString SettingsForDisplay(const QString& stored);
QString SettingsForStorage(const QString& shown);
// The data folder as typed: trimmed, without trailing path separators.
QString NormaliseDataFolder(const QString& typed);

}  // namespace configure

// The frame of the configuration and device selection windows: a fixed
// dialog that deletes itself when closed, with the hidden command buttons
// cmdSave, cmdCancel (also the Esc key) and cmdHelp, and the tool bar
// "tlbMenu" whose buttons, keyed by the same names and pictured from the
// main window's image lists, run them. Enter acts as Tab.
struct SaveCancelHelpFrame {
    QToolBar* toolBar;
    QPushButton* save;
    QPushButton* cancel;
    QPushButton* help;
};
SaveCancelHelpFrame BuildSaveCancelHelpDialog(QWidget* window, const QString& name,
                                              const QString& caption, int widthTwips,
                                              int heightTwips);

// The configuration window: data folder, serial port and its settings, the
// administrator password and the six start-up and clock options. Opening it
// reads the settings and the password state again; Save validates, writes the
// settings, makes sure the data folder tree and the default device and event
// files exist, reopens the port, identifies the device and refreshes the main
// window's menus. The password itself is never shown: when one is set the
// box holds a placeholder; left untouched it keeps the password, cleared it
// removes it, retyped it replaces it.
class KX_GEN_Configure : public QWidget {
    Q_OBJECT
  public:
    explicit KX_GEN_Configure(QWidget* parent = nullptr);

    // Validates the controls; when they pass, saves and applies the
    // configuration and unloads the window. False when validation failed or
    // a step failed (the window then stays open, the message shown).
    bool UpdateConfiguration();

    // Shows the port and port settings a detection or a device selection has
    // just made the configured ones, so that Save keeps them: the port's entry
    // is selected (and added when the list was filled before the port could
    // be opened) and the settings shown.
    void ShowConfiguredPort();

    QToolBar* tlbMenu;
    QLabel* lblPath;
    QLineEdit* txtPath;
    QPushButton* cmdBrowse;
    QLabel* lblCOMNumber;
    QComboBox* cmbCOMNumber;
    QPushButton* cmdScanPorts;
    QPushButton* cmdAutoDetect;
    QLabel* lblComSettings;
    QComboBox* cmbComSettings;
    QLabel* lblPassword;
    QLineEdit* txtPassword;
    QCheckBox* chkSetDateTime;
    QCheckBox* chkOverrideUTCTime;
    QCheckBox* chkAutoDetectStartup;
    QCheckBox* chkShowDetectedDeviceMenu;
    QCheckBox* chkReadDetectedDevice;
    QCheckBox* chkAutoHideStartup;
    // Hidden command buttons that the tool bar's buttons run.
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();
    void FillPortList();
    void FillPortSettingsList();
    void LoadConfigurationControls();
    void SelectConfiguredPort();
    void ShowStoredPortSettings();
    bool ValidateConfiguration();
    bool ApplyConfiguration();
    bool SaveAdministratorPassword();
    bool FailSave();

    void OnBrowse();
    void OnScanPorts();
    void OnAutoDetect();
    void OnSave();
    void OnCancel();
    void OnHelp();
    void OnSetDateTimeToggled(bool checked);
    void OnShowDetectedDeviceMenuToggled(bool checked);

    bool passwordTouched_ = false;
    bool shownOnce_ = false;
};
