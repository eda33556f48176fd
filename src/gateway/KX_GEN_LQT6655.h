#pragma once

#include <array>
#include <optional>

#include "gateway/GatewayEditorAccess.h"
#include "gateway/GatewayTables.h"
#include "programmers/framework/lists/ListProgrammerWindow.h"
#include "serial/SlotTransfer.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class QTreeWidget;
class QTreeWidgetItem;

// The LQT6655 wireless gateway window: the gateway's subscribers, groups
// and wireless activations in a set of three record files, shown in four
// lists, edited through the window's buttons and its editors, moved between
// the files and the gateway; beside them the gateway's radio settings list,
// its identity and service controls and its clock.
class KX_GEN_LQT6655 : public ListProgrammerWindow,
                       public TransferView,
                       public GatewayEditorAccess {
    Q_OBJECT
  public:
    explicit KX_GEN_LQT6655(QWidget* mainWindow);
    ~KX_GEN_LQT6655() override;

    // Members the editors read and write.
    uint8_t mMode = 0;  // 1 Add, 2 Edit
    bool mDataChanged = false;

    // The tables of this window (the subscribers are gSubscriberTable).
    const GroupRecordTable& GroupTable() const { return groupTable_; }
    const ActivationRecordTable& ActivationTable() const { return activationTable_; }

    // Loading (from the current file set) and the download.
    bool LoadSubscribers();
    bool LoadGroups(int groupNo, bool refreshGroups);
    void FillGroupLists(int groupNo, bool refreshGroups);
    bool LoadActivations();
    bool DownloadGatewayTables();
    // The programming run of the current file set (its own progress display);
    // clears mDataChanged when it succeeds.
    bool UploadGatewayTables();

    // Frames and controls.
    QGroupBox* fraSubscribers;
    QGroupBox* fraWirelessDevices;
    QGroupBox* fraInformation;
    std::array<QWidget*, 3> pbxDummy{};
    QLabel* lblVersion;
    QLabel* lblSerialNumber;
    QTreeWidget* lvwSubscribers;
    QTreeWidget* lvwGroups;
    QTreeWidget* lvwGroupMembers;
    QTreeWidget* lvwWireless;
    QPushButton* cmdEditGroup;
    QPushButton* cmdAdd;
    QPushButton* cmdEdit;
    QPushButton* cmdDelete;
    QPushButton* cmdAddGroupMember;
    QPushButton* cmdRemoveGroupMember;
    QPushButton* cmdEditWireless;
    QLabel* lblCopyMessage;
    QLineEdit* txtActivationFromID = nullptr;
    QLineEdit* txtActivationToID = nullptr;
    QPushButton* cmdCopyActivation;
    QCheckBox* chkIncrementDeviceID;
    QCheckBox* chkIncrementDeviceCode;
    QLabel* lblDateTime;
    QLineEdit* txtDateTime;
    QPushButton* cmdSetDateTime;
    QLabel* lblFileName;
    QLineEdit* txtFileName;
    QLabel* lblAssociatedFiles;
    QLineEdit* txtAssociatedFiles;
    OptionListView* lvwWirelessSettingsOptions;
    QWidget* pbxInfo;
    QScrollBar* scrMain;
    QPushButton* cmdUpload;
    QPushButton* cmdDownload;
    QPushButton* cmdOpen;
    QPushButton* cmdSaveAs;

    // Command handlers.
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnAddGroupMember();
    void OnRemoveGroupMember();
    void OnEditGroup();
    void OnEditWireless();
    void OnWirelessClicked();
    void OnCopyActivation();
    void OnGroupClicked();
    void OnMemberColumnClicked(int column);
    void OnDownload();
    void OnUpload();
    void OnOpen();
    void OnSaveAs();
    void OnSetDateTime();
    void FitWindowToScreen();
    // The radio settings: the Program command with its refusals; the read
    // and the programming run (true when they reached their end).
    void ProgramCommand();
    bool ReadDeviceSettings();
    bool ProgramDeviceSettings();
    // The channel frequency window never refills this window's combo.
    QComboBox* ChannelComboToRefill() override { return nullptr; }

    // GatewayEditorAccess.
    uint8_t EditorMode() const override { return mMode; }
    void MarkDataChanged() override { mDataChanged = true; }
    int SelectedSubscriber() const override { return SelectedNumber(lvwSubscribers); }
    QStringList SubscriberNumbers() const override;
    void PutSubscriberRow(const QStringList& texts, bool add) override;
    void FocusSubscribers() override;
    int SelectedGroup() const override { return SelectedNumber(lvwGroups); }
    void PutGroupDescription(const QString& description) override;
    void FocusGroups() override;
    int SelectedActivation() const override { return SelectedNumber(lvwWireless); }
    void PutActivationRow(const QStringList& texts) override;
    void FocusActivations() override;

    // TransferView.
    void BeginProgress(int maximum) override;
    void SetProgress(int value, const QString& status) override;
    void EndProgress(const QString& finalStatus) override;
    void SetTransferBusy(bool busy) override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool IdentifiesAtLoad() const override { return false; }
    void LoadDeviceControls() override;
    void ShowConfigurationControls() override;
    QWidget* AdvancedShownFocus() override;
    QWidget* AdvancedHiddenFocus() override;
    void AdvancedLayoutSet() override;
    void ReadCommand() override;

  private:
    void BuildOwnControls();
    void BuildGeneralDetails();
    void BuildSubscriberFrame();
    void BuildWirelessFrame();
    void BuildInformationFrame();
    void BuildRadioFrame();
    void BuildInfoStrip();
    void InitListColumns();
    void ReadDeviceClock();
    void ShowFileSet();
    // Rebuilds the lists from the tables.
    void FillSubscriberList();
    void FillActivationList();
    int SelectedNumber(const QTreeWidget* list) const;
    void OpenEditor(const QString& window);
    void ShowStatus(const QString& text);
    void OnScroll(int value);
    // The close question with changes; true when the window stays open.
    bool AskCloseUpload();
    // A range box left: clamped to the activations, three digits.
    void ValidateRangeBox(QLineEdit* box);

    GroupRecordTable groupTable_;
    ActivationRecordTable activationTable_;
    std::optional<BusyGuard> transferBusy_;
    Qt::SortOrder memberSortOrder_ = Qt::AscendingOrder;
    int detailsTop_ = 400;
    int detailsOverflow_ = 0;
};
