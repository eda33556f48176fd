#pragma once

// The pre-programmed messages window: the message tables of one base station
// or of the alarm input module, one table kind a page, and the
// scheduled-paging table by weekday.

#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>

#include "basestation/messages/MessagePages.h"
#include "basestation/messages/MessagesWindowAccess.h"
#include "serial/SlotTransfer.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

class KX_PPM_MainMessages : public QWidget, public MessagesWindowAccess, public TransferView {
    Q_OBJECT
  public:
    explicit KX_PPM_MainMessages(QWidget* mainWindow = nullptr);
    ~KX_PPM_MainMessages() override;

    // ---- public members other windows read and write ----
    uint8_t mMode = 0;
    bool mDeviceUploadRequired = false;

    // ---- controls ----
    QToolBar* tlbMenu;
    QTabWidget* tabMessages;
    std::array<QWidget*, kMessagePageCount> pages{};
    std::array<QTreeWidget*, kMessagePageCount> lvwMessages{};
    // Copy-to-a-range controls of pages 0 to 4 (index = page).
    std::array<QLabel*, 5> lblCopyMessage{};
    std::array<QLineEdit*, 5> txtMessageFromID{};
    std::array<QLineEdit*, 5> txtMessageToID{};
    std::array<QPushButton*, 5> cmdCopyMessage{};
    std::array<QCheckBox*, 5> chkIncrementDeviceID{};
    std::array<QCheckBox*, 5> chkIncrementSecondaryData{};
    QPushButton* cmdSetDateTime;
    // Scheduled-paging page.
    QLabel* lblWeekDay;
    QComboBox* cmbWeekDay;
    QPushButton* cmdCopyFrom;
    QComboBox* cmbCopyWeekDay;
    QPushButton* cmdTest;
    QPushButton* cmdDetails;
    QPushButton* cmdNonActive;
    // Bottom strip.
    QLabel* lblFileName;
    QLineEdit* txtFileName;
    QProgressBar* prgProgress;
    QLabel* lblInfo;
    QCheckBox* chkOffLine;
    // Command buttons behind the tool bar.
    QPushButton* cmdClose;
    QPushButton* cmdEdit;
    QPushButton* cmdUpload;
    QPushButton* cmdDownload;
    QPushButton* cmdOpen;
    QPushButton* cmdSaveAs;
    QPushButton* cmdCustomAlerts;
    QPushButton* cmdManualTone;
    QPushButton* cmdHelp;

    // ---- MessagesWindowAccess ----
    uint8_t Mode() const override { return mMode; }
    bool DeviceUploadRequired() const override { return mDeviceUploadRequired; }
    void SetDeviceUploadRequired(bool required) override { mDeviceUploadRequired = required; }
    QCheckBox* OffLineBox() const override { return chkOffLine; }
    QTabWidget* MessageTabs() const override { return tabMessages; }
    int CurrentPage() const override;
    QString CurrentPageCaption() const override;
    QTreeWidget* MessageList(int page) const override;
    QTreeWidgetItem* SelectedRow() const override;
    QComboBox* WeekDayCombo() const override { return cmbWeekDay; }
    void RefreshSelectedRow() override;
    QWidget* Window() override { return this; }
    void EnableWindow(bool focusList) override;

    // ---- TransferView ----
    void BeginProgress(int maximum) override;
    void SetProgress(int value, const QString& status) override;
    void EndProgress(const QString& finalStatus) override;
    void SetTransferBusy(bool busy) override { SetBusy(busy); }

    // ---- operations ----
    int HelpContext() const { return helpContext_; }
    QAction* ToolButton(const QString& key) const;
    void InitToolbarImages();
    void InitMessageColumns();
    void EnablePageControls(int page);

    // Command handlers (tool bar, hidden buttons, keys).
    void cmdClose_Click();
    void cmdEdit_Click();
    void cmdUpload_Click();
    void cmdDownload_Click();
    void cmdHelp_Click();
    void cmdManualTone_Click();
    void cmdCustomAlerts_Click();
    void cmdSetDateTime_Click();

    // Page loading: the page's loader with Download False; page 5 lists the
    // displayed weekday.
    bool LoadPage(int page, bool download);
    // Whether the last loader call wrote the station's (or the blank) table
    // as the page's default file.
    bool LastLoadWroteDefault() const { return lastLoadWroteDefault_; }
    bool LoadAlarmMessages(bool download);
    bool LoadPabxMessages(bool download);
    bool LoadFastKeyMessages(bool download);
    bool LoadFreeTextMessages(bool download);
    bool LoadWirelessMessages(bool download);
    bool UploadAlarmMessages();
    bool UploadPabxMessages();
    bool UploadFastKeyMessages();
    bool UploadFreeTextMessages();
    bool UploadWirelessMessages();
    bool UploadPage(int page);
    // Rewrites a row of pages 0-4 from its record in the page's current file.
    void RefreshMessageRow(int page, QTreeWidgetItem* row);

    // Copy to a range (pages 0-4).
    bool CopyMessageToRange(int source, int from, int to, bool incrementId,
                            bool incrementSecondary);
    void cmdCopyMessage_Click(int page);
    // Leaving a From or To box: a number above the page's capacity gives
    // From 1 and To the capacity; the box then shows three digits.
    void ValidateRangeBox(int page, QLineEdit* box);

    // Open and Save As of the current page's file.
    void cmdOpen_Click();
    void cmdSaveAs_Click();

    // Scheduled-paging page.
    bool ListScheduledPages(int day, bool showNonActive);
    bool CopyScheduledDay(int fromDay, int toDay);
    void cmbWeekDay_Click();
    void cmbCopyWeekDay_Click();
    void cmdCopyFrom_Click();
    void cmdTest_Click();
    void cmdDetails_Click();
    void cmdNonActive_Click();
    bool DetailsShown() const { return details_; }
    bool NonActiveShown() const { return showNonActive_; }
    // Test Tone enabled exactly when page 5 has rows and the selected row's
    // type is neither 98 nor 99.
    void ApplyTestToneRule();

    // List events.
    void ListItemClick(int page, QTreeWidgetItem* item);
    void ListColumnClick(int page, int column);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildToolBar();
    void BuildPages();
    void BuildCopyControls(int page);
    void SetUpRangeBoxes(int page);
    std::optional<QString> ChooseTableFile(bool save);
    void BuildSchedulePage();
    void BuildBottomStrip();
    void BuildCommandButtons();
    void ApplyModel();
    void SyncToolButtons();
    void OnPageChanged(int page);
    void RunPageChange(int page);
    void SetBusy(bool busy);
    friend struct MessagePageLoader;
    void OpenCompanion(const QString& name, bool focusListAfter);
    void SortList(int page);
    void SetCopyFromEnabled();
    int DisplayedDay() const;

    QWidget* mainWindow_;
    const MessageModelSpec* model_;
    QString modelName_;
    QAction* sepHelp_ = nullptr;
    int currentPage_ = 0;
    int helpContext_ = 0;
    bool pageChangeGuard_ = false;
    bool details_ = false;
    bool showNonActive_ = true;
    bool opened_ = false;
    int busy_ = 0;
    bool lastLoadWroteDefault_ = false;
    std::array<Qt::SortOrder, kMessagePageCount> sortOrder_{};
};
