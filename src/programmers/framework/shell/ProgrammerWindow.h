#pragma once

#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "programmers/framework/device/ProgrammerIdentity.h"
#include "programmers/framework/jobs/ContinuousProgramming.h"
#include "programmers/framework/shell/CompanionClients.h"
#include "programmers/framework/shell/FormServiceActions.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class AlignmentUpDown;
class QTimer;
class QToolBar;

// The window every device programmer is built on: the tool bar that repeats
// the command buttons, the details panel, the status label and progress bar,
// the advanced view, Enter as Tab, closing refused while busy, help, the
// window's own accepted-device list, the schedule menu and companion openers,
// and the production controls every programmer carries. A device window adds
// its frames, lists and routines.
class ProgrammerWindow : public QWidget,
                         public ChannelTableClient,
                         public SecondaryFrequencyClient {
    Q_OBJECT
  public:
    ProgrammerWindow(const ProgrammerIdentity& identity, QWidget* mainWindow);
    ~ProgrammerWindow() override;

    const ProgrammerIdentity& Identity() const { return identity_; }

    // Members other windows and routines read and write.
    int16_t mSecFrequencyCount = 0;
    bool mAdvancedShown = false;
    bool mReadingDevice = false;
    // A write of the last programming run was not acknowledged.
    bool mProgrammingFailed = false;
    int16_t mAlignmentStartValue = 0;
    // The channel table has been confirmed; kept across closings.
    bool ChannelFrequencyConfirmed() const;
    void SetChannelFrequencyConfirmed(bool confirmed) override;

    // The companion dialogs' view of the window.
    QWidget* ChannelAssignmentButton() override;
    int16_t SecondaryFrequencyCount() const override { return mSecFrequencyCount; }
    void SetSecondaryFrequencyCount(int16_t count) override { mSecFrequencyCount = count; }
    QWidget* SecondaryFrequenciesButton() override;

    // Holds the window disabled while a device operation runs. Guards nest:
    // the window stays disabled until the outermost ends, even when a routine
    // in between (the identification) enables it.
    class BusyGuard {
      public:
        explicit BusyGuard(ProgrammerWindow* window);
        ~BusyGuard();
        BusyGuard(const BusyGuard&) = delete;
        BusyGuard& operator=(const BusyGuard&) = delete;

      private:
        QPointer<ProgrammerWindow> window_;
    };
    bool Busy() const { return busyDepth_ > 0; }

    void InitToolbarImages();
    // The tool-bar pictures loaded under the busy pointer, then the screen
    // brought up to date (the last steps of a window's load).
    void LoadToolbarPictures();
    // The production serial controls: the serial box unlocked, its auto
    // increment box and increment, and Reset shown.
    void ShowSerialServiceControls();
    void ShowAdvancedSettings(bool show);
    void EnableCommandButtons(bool enabled);
    // Runs the click of the command button a tool-bar key names.
    void RunToolbarKey(const QString& key);
    // Pops up the schedule menu under its tool-bar button.
    void ShowScheduleMenu();
    // Opens schedule window `index` of the schedule menu.
    void OpenSchedule(int index);
    // Opens a companion window told its opener through mLoadingForm; this
    // window stays disabled until the companion closes.
    QWidget* OpenCompanion(const QString& windowName);
    // Puts the window's own accepted devices into gSupportedDevices; every
    // device operation of the window calls it first.
    void UseOwnAcceptedDevices();
    // Identifies the device with the window disabled and checks it against
    // the window's accepted devices (the refusal shows its message).
    bool IdentifyAndCheck();
    // A visual indicator test click: identify and check, then the word
    // `word` gives (null: nothing is sent), the port closed after it. No row,
    // Status or label changes. The whole window is held disabled throughout
    // when the identity says its exchanges hold it.
    void RunIndicatorTest(const std::function<QString()>& word);

    // The button Enter presses (null: Enter moves the focus on).
    void SetDefaultButton(QPushButton* button);
    QPushButton* DefaultButton() const { return defaultButton_; }

    // Production controls.
    void InitAlignmentControls();
    void ShowAlignmentValue(const QString& text);
    // The service view; a window with its own production layout replaces it.
    virtual void ShowFactorySettings();
    // Appends " - Failed." to the status label and waits 20 ticks.
    void MarkStepFailed();
    // Panels that take the back colour of the details panel.
    void PaintLikeDetails(const std::vector<QWidget*>& panels);
    // The service actions: factory reset, supervision test, test tone,
    // transmitter test, and the alignment with its carrier test.
    void ResetDevice();
    void SupervisionTest();
    void TestTone();
    void TestTransmitter();
    void RunTxAlignment();
    void StepTxAlignment();
    // The form-style windows' factory reset and transmission test.
    void ResetFormDevice(const FormResetSpec& spec);
    void TestTransmission(const TestTransmissionSpec& spec);
    // The continuous programming cycles after a first run, shown in this
    // window's status label.
    bool ProgramContinuously(const ContinuousSpec& spec, bool firstResult);
    // Test-only: beeps of the continuous cycles so far.
    static int ContinuousBeepsForTests();
    // Test-only: the carrier test timer's period (0: 1000 ms).
    static void SetCarrierTickForTests(int ms);

    // Controls.
    QFrame* clbMenu;
    QToolBar* tlbMenu;
    QWidget* pbxDetails;
    QLabel* lblInfo;
    QProgressBar* prgProgress;
    QPushButton* cmdClose;
    QPushButton* cmdRead;
    QPushButton* cmdProgram;
    QPushButton* cmdHelp;
    QPushButton* cmdCustomAlerts;
    QPushButton* cmdToneSchedule;
    QPushButton* cmdAdvanced;  // null in a window without an advanced view
    QMenu* mnuSchedule;
    QLineEdit* txtVersion;
    QLineEdit* txtSerialNumber;
    QCheckBox* chkSNAutoIncrement;
    QLineEdit* txtSNIncrement;
    QPushButton* cmdReset;
    QPushButton* cmdSupervisionTest;
    QComboBox* cmbAlertNumber;
    QPushButton* cmdTest;
    QPushButton* cmdTx1Test;
    QLabel* lblFrequencyAlignment;
    QLineEdit* txtFrequencyAlignment;
    AlignmentUpDown* updFrequencyAlignment;
    QPushButton* cmdFrequencyAlignment;
    QTimer* tmrProgress;

  protected:
    // Sizes of the details panel and the tool bar for a window width.
    void LayoutForWidth(int widthTwips, int panelMargin, int toolbarMargin);
    // Where the focus goes when the advanced view opens and when it closes.
    virtual QWidget* AdvancedShownFocus() { return nullptr; }
    virtual QWidget* AdvancedHiddenFocus() { return nullptr; }
    // After the narrow or wide layout is set, before the focus moves (a
    // window that fits itself to the screen does it here).
    virtual void AdvancedLayoutSet() {}
    // The device frame's part of the production view (configuration frame).
    virtual void ShowConfigurationControls() {}
    // A firmware feature of the connected device (the service settings name the
    // alignment's); the Value of the transmitter baud-rate row.
    virtual bool FeatureSupported(int /*feature*/) const { return false; }
    virtual QString TransmitterBaudValue() const { return QString(); }
    // Where the focus goes after the custom alerts window closes.
    virtual QWidget* CustomAlertsReturnFocus() { return nullptr; }
    // The window's opening sequence, run once, as soon as the window is first
    // on the screen (so that it paints while its controls are filled and
    // the device is identified).
    virtual void Load() {}
    void showEvent(QShowEvent* event) override;
    // Runs after EnableCommandButtons has set the declared buttons: a window
    // whose buttons also depend on its own boxes sets them back here.
    virtual void CommandButtonsEnabled(bool /*enabled*/) {}
    // Runs before the Program command: what the user is editing is taken
    // into the window's data first; false stops the command (the reason
    // already shown).
    virtual bool TakePendingEdits() { return true; }

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QWidget* mainWindow_;

  private:
    bool loadStarted_ = false;
    void BuildCommandControls();
    void BuildServiceControls();
    void ConnectServiceControls();
    void EndAlignmentAfterFailure();
    // "TT6": acknowledged, the carrier test runs ("&Cancel", the bar and its
    // timer); else the step is marked failed.
    void StartCarrierTest();
    void CarrierTick();
    // A carrier test still running ("&Cancel" showing) when the window
    // closes or the program ends gets one "TT0".
    void EndCarrierTestOnLeaving();
    void OpenCustomAlerts();
    QPushButton* CommandButton(const QString& key) const;

    const ProgrammerIdentity& identity_;
    int busyDepth_ = 0;
    double leftTwips_ = -1;  // the window's left in twips as last placed
    QPointer<QPushButton> defaultButton_;
};
