#pragma once

// "Base Stations & Consoles": the window of one base station's table, the
// device table of the device-list stations or the event table of the
// system-events station, with the commands that transfer it, page from it and
// open the windows that edit it.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

#include "basestation/system/SystemModes.h"
#include "basestation/system/SystemWindowAccess.h"

class EventSettingsPanel;
class ImageList;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
struct DeviceRecord;
struct PageRequest;
struct EventRecord;

class KX_PPM_MainSystem : public QWidget, public SystemWindowAccess {
    Q_OBJECT
  public:
    KX_PPM_MainSystem();
    ~KX_PPM_MainSystem() override;

    // ---- members other windows read and write ----
    int mMode = kModeNone;
    bool mDeviceUploadRequired = false;
    // IDs of the last Send (slot 0 stays empty).
    QStringList mSelectedIDs{QString()};
    QString mLastMessage;
    // Set by "Clear D&isplay" for the Send it starts.
    bool mClearDisplay = false;

    // ---- controls ----
    QToolBar* tlbMenu = nullptr;
    QMenu* mnuSchedule = nullptr;
    QAction* mnuScheduleOptions[2] = {nullptr, nullptr};
    QTabWidget* tabMessages = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdDownload = nullptr;
    QPushButton* cmdUpload = nullptr;
    QPushButton* cmdOpen = nullptr;
    QPushButton* cmdSaveAs = nullptr;
    QPushButton* cmdCustomAlerts = nullptr;
    QPushButton* cmdToneSchedule = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdActivation = nullptr;
    // Page 0.
    QLabel* lblSearchIn = nullptr;
    QComboBox* cmbSearchIn = nullptr;
    QLabel* lblSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    QTreeWidget* lvwMembers = nullptr;
    QGroupBox* fraDeviceSettings = nullptr;
    QCheckBox* chkUseDisplayParameters = nullptr;
    QLabel* lblDisplaySlot = nullptr;
    QComboBox* cmbDisplaySlot = nullptr;
    QLabel* lblDisplaySlice = nullptr;
    QComboBox* cmbDisplaySlice = nullptr;
    QLabel* lblDisplayTimeout = nullptr;
    QComboBox* cmbDisplayTimeout = nullptr;
    QLabel* lblDisplayColor = nullptr;
    QComboBox* cmbDisplayColor = nullptr;
    QLabel* lblDisplayEffect = nullptr;
    QComboBox* cmbDisplayEffect = nullptr;
    QLabel* lblDisplayFont = nullptr;
    QComboBox* cmbDisplayFont = nullptr;
    QLabel* lblDisplayAlignment = nullptr;
    QComboBox* cmbDisplayAlignment = nullptr;
    QPushButton* cmdCopyDisplayCommand = nullptr;
    QPushButton* cmdClearDisplay = nullptr;
    QGroupBox* fraEventsSettings = nullptr;
    QPlainTextEdit* txtMessage = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdGlobalCodeUpdate = nullptr;
    QMenu* mnuGlobalCodeUpdate = nullptr;
    QAction* mnuGlobalCodeUpdateOptions[2] = {nullptr, nullptr};
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdLastPage = nullptr;
    QPushButton* cmdCopyEventCommand = nullptr;
    QPushButton* cmdSendPage = nullptr;
    // Page 1.
    QGroupBox* fraGeneralDetails = nullptr;
    QLabel* lblDevice = nullptr;
    QLineEdit* txtDevice = nullptr;
    QLabel* lblVersion = nullptr;
    QLineEdit* txtVersion = nullptr;
    QLabel* lblSerialNumber = nullptr;
    QLineEdit* txtSerialNumber = nullptr;
    QPushButton* cmdSetDateTime = nullptr;
    QPushButton* cmdCoverageTest = nullptr;
    // Status strip.
    QFrame* pbxInfo = nullptr;
    QLabel* lblFileName = nullptr;
    QLineEdit* txtFileName = nullptr;
    QLabel* lblInfo = nullptr;
    QProgressBar* prgProgress = nullptr;
    QCheckBox* chkOffLine = nullptr;

    SystemMode WindowMode() const { return mode_; }
    bool EventsMode() const { return mode_ == SystemMode::Events; }
    int HelpContext() const { return helpContext_; }
    // The steps after the first show (connection, device fields) have run.
    bool LoadComplete() const { return loadComplete_; }
    // One of the window's own device exchanges or file runs is under way.
    bool Busy() const { return busy_ > 0; }
    // A Send (or Clear Display) run is going.
    bool PagingRun() const { return pagingRun_; }

    // ---- routines of the window ----
    void InitMemberListColumns();
    void LoadTableFile();
    void FillMemberList();
    void ShowInfo(const QString& text, bool flash = false, int count = -1, bool keepInfo = false);
    void WaitTicks(int ticks);
    void ClearWindow();
    // The path of the open table file (DeviceFile or EventFile, trimmed).
    QString TableFilePath() const;
    // Sets the row of one table record (adds it when missing).
    QTreeWidgetItem* SetMemberRow(int id, QTreeWidgetItem* row = nullptr);
    QTreeWidgetItem* FindMemberRow(int id) const;
    // Rows whose description (byDescription) or ID, type ID, type or code
    // column begins with text, ignoring letter case.
    QTreeWidgetItem* FindSearchRow(const QString& text, bool byDescription) const;
    void SortMembers(int column, Qt::SortOrder order);
    Qt::SortOrder SortDirection() const { return sortOrder_; }

    // ---- the selected-event panel (events mode) ----
    void SetupEventPanel();
    void BuildEventPanel();
    void LoadSelectedEvent();
    EventSettingsPanel* EventPanel() const { return eventPanel_; }

    // ---- SystemWindowAccess ----
    QWidget* SystemWindow() override { return this; }
    int Mode() const override { return mMode; }
    void SetMode(int mode) override { mMode = mode; }
    bool DeviceUploadRequired() const override { return mDeviceUploadRequired; }
    void SetDeviceUploadRequired(bool required) override { mDeviceUploadRequired = required; }
    bool WorkOffline() const override;
    QCheckBox* OffLineBox() override { return chkOffLine; }
    QTreeWidget* MemberList() override { return lvwMembers; }
    int SelectedMemberId() const override;
    void UpdateMemberRow(int id) override;
    void ResizeMemberColumns() override;
    void SelectMemberRow(int id) override;
    void ReloadSelectedEvent() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    friend class SystemBusy;
    void BuildWindow();
    void BuildPageMembers(QWidget* page);
    void BuildPageOptions(QWidget* page);
    void BuildStatusStrip();
    void BuildToolBar();
    void ApplyMode();
    void CompleteLoad();
    void SyncToolBar();
    void PageChanged(int page);
    void SearchChanged();
    void HeaderClicked(int column);

    // Commands.
    void AddClicked();
    void EditClicked();
    void OpenEditor();
    QWidget* OpenOwned(const QString& windowName, bool withLoadingForm);
    void ActivationClicked();
    void CustomAlertsClicked();
    void ToneScheduleClicked();
    void ScheduleOption(int index);
    void CoverageTestClicked();
    void SetDateTimeClicked();
    void HelpClicked();

    // ConnectToDevice (the window disabled meanwhile), then CheckDetectedDevice.
    bool ConnectAccepted();
    // Wakes the station; without an answer shows the error text and the
    // communication error.
    bool WakeStation(const QString& model);

    // Paging and event activation.
    void SendPageClicked();
    void ClearDisplayClicked();
    void LastPageClicked();
    void ClearClicked();
    void CopyDisplayCommandClicked();
    bool CollectSelectedIDs();
    bool PassesPagerChecks(const QString& message);
    bool ActivateOrPage(const PageRequest& request);
    QString DisplayParameters(bool keep) const;

    // Open, Save As and Global Code Update.
    void OpenClicked();
    void SaveAsClicked();
    void GlobalCodeUpdateClicked();
    void GlobalCodeUpdateOption(int index);
    // Writes code into the applicable events of ids (every row when ids is
    // empty and not selectedOnly) except the source; true when a record was
    // written.
    bool ApplyGlobalCodeUpdate(bool selectedOnly, const QString& code, int sourceId,
                               const QStringList& selectedIds);

    // Table transfers.
    void DownloadClicked();
    bool DownloadDatabase();
    void UploadClicked();
    bool UploadDatabase();
    void DeleteClicked();
    void DeleteRows(bool online, bool& aborted);
    bool AskUploadOnClose();
    void ShowTransferProgress(const QString& text, int value);

    SystemMode mode_ = SystemMode::Devices;
    int helpContext_ = 0;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    bool shown_ = false;
    bool pagingRun_ = false;
    bool loadComplete_ = false;
    int busy_ = 0;
    EventSettingsPanel* eventPanel_ = nullptr;
    std::unique_ptr<ImageList> menuImages_;
    std::unique_ptr<ImageList> menuImagesHot_;
    std::unique_ptr<ImageList> listIcons_;
};

// While alive: the window counts as busy (it refuses to close), the busy
// pointer shows; the pointer, the file name line and the enabled state of
// the window and of cmdClose are put back when it ends.
class SystemBusy {
  public:
    explicit SystemBusy(KX_PPM_MainSystem* window, bool disableWindow = true);
    ~SystemBusy();
    SystemBusy(const SystemBusy&) = delete;
    SystemBusy& operator=(const SystemBusy&) = delete;

  private:
    QPointer<KX_PPM_MainSystem> window_;
    int pointer_;
    bool windowEnabled_;
    bool closeEnabled_;
};

// Registers the system window with the window factory.
void RegisterSystemWindows();
