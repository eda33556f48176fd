#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <vector>

#include "core/DatabaseFileDialog.h"
#include "core/WindowBusy.h"
#include "programmers/customalerts/AlertFileChecks.h"
#include "programmers/customalerts/AlertTransfer.h"
#include "serial/AcceptedDevices.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

// The custom audio alerts window: a list of alerts (an Alert Access ID and
// an audio file each) for the device on the port, the device's alert memory
// configuration, and the Program run that sends the checked files. A
// companion window: its opener (mLoadingForm) numbers the rows and gets the
// focus back when it closes; nothing of the list is kept between openings.
class KX_GEN_CustomAlertsProgrammer : public QWidget, public AlertTransferView {
    Q_OBJECT
  public:
    explicit KX_GEN_CustomAlertsProgrammer(QWidget* loadingForm);
    ~KX_GEN_CustomAlertsProgrammer() override;

    // The window that opened this one.
    QPointer<QWidget> mLoadingForm;
    // The device's alert memory size in kilobytes, as last read.
    float mAlertMemorySize = 0;

    // The opening sequence (the memory configuration read) has ended.
    bool Loaded() const { return loaded_; }
    bool Busy() const { return busy_.Running(); }

    // ---- the list ----
    void InitAlertList();
    // "Alert nn (Custom)" for the row at `index` (from 0), numbered by the opener.
    QString AlertRowCaption(int index) const;
    void RenumberAlertIds();
    // Whether the IDs fit below the highest first ID; shows the limit
    // message and focuses the list when they do not.
    bool CheckAlertIdLimit(bool adding);
    // The file dialog and what it chose: rows added, or the selected row's
    // file replaced.
    void SelectAlertFiles(bool adding);

    // ---- the memory configuration ----
    // Reads "?MC": selects the device's entry and sets mAlertMemorySize; true
    // when the device answered with a value that has an entry. The port is
    // left open or closed as it was found.
    bool ReadAlertMemoryConfiguration();
    // Asks, then sets the partition count with "PMC"; false only after an
    // unexpected error. Closes the port.
    bool WriteAlertMemoryConfiguration(int16_t partitionCount);

    // ---- the transfer ----
    // Sends one file as the alert of `alertId` into its slot of the
    // configuration shown; the port must be open (fast poll) and stays so.
    bool UploadAudioAlert(const QString& filePath, int16_t alertId, const QString& alertName,
                          qint64 dataOffset, qint64 dataLength);
    void SetTransferBusy(bool busy) override;
    void ShowTransferStatus(const QString& text) override;
    void BeginTransferProgress(int maximum) override;
    void SetTransferProgress(int value) override;
    void EndTransferProgress() override;

    // ---- the programming run ----
    void cmdProgram_Click();

    // ---- commands ----
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdRemove_Click();
    void cmdPlay_Click();
    void cmdReadMemoryConfiguration_Click();
    void cmdWriteMemoryConfiguration_Click();
    void cmbFirstAlert_Click();
    void cmdHelp_Click();

    // Row cells.
    enum Column { kDescription = 0, kAlertId = 1, kFileName = 2, kStatus = 3 };
    int RowCount() const;
    QTreeWidgetItem* Row(int index) const;
    // The selected row's position (from 0), -1 when none.
    int SelectedRow() const;
    void SelectRow(int index);

    // Controls.
    QFrame* clbMenu;
    QToolBar* tlbMenu;
    QWidget* pbxDetails;
    QGroupBox* fraGeneralDetails;
    QGroupBox* fraProgrammableAlerts;
    std::array<QWidget*, 2> pbxDummy;
    QLabel* lblMemoryConfiguration;
    QComboBox* cmbMemoryConfiguration;
    QPushButton* cmdReadMemoryConfiguration;
    QPushButton* cmdWriteMemoryConfiguration;
    QLabel* lblFirstAlert;
    QComboBox* cmbFirstAlert;
    QTreeWidget* lvwProgrammableAlerts;
    QPushButton* cmdAdd;
    QPushButton* cmdEdit;
    QPushButton* cmdRemove;
    QLineEdit* txtFileName;
    QPushButton* cmdPlay;
    QLabel* lblInfo;
    QProgressBar* prgProgress;
    QPushButton* cmdProgram;
    QPushButton* cmdClose;
    QPushButton* cmdHelp;
    // The window's own file dialog: its start folder follows this window's
    // selections only.
    DatabaseFileDialog dlgFiles;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls();
    void BuildToolBar();
    void InitToolbarImages();
    void Load();
    void LoadControls();
    void ConnectList();
    void RowCheckChanged(QTreeWidgetItem* item);
    void PaintRow(QTreeWidgetItem* item);
    void AddRow(const QString& path);
    void ShowStatus(const QString& text);
    // Wakes the device (two wakes of 10 ticks), identifies it quietly and
    // checks it against the opener's accepted devices; the refusal or the
    // communication error is shown.
    bool WakeAndAccept();
    QString OpenerName() const;
    // The programming run's steps.
    void ProgramAlerts(bool& raisesRate, QString& codeRead, QString& codeWritten);
    // The checked rows that passed every check, in list order; none when
    // the checks stopped (the row selected, the list focused).
    std::vector<int> CheckRowsToSend();
    // Asks the row's questions and shows its refusal; false when refused.
    bool RowPasses(int row, const std::vector<alerts::CheckStep>& steps);
    // The system-events station's in-use question for the row's ID.
    bool AlertSlotFree(int row, const alerts::AlertRowFacts& facts);
    void SendRows(const std::vector<int>& rows);
    // The connected device's model and alert memory as the run reads them.
    alerts::AlertDeviceFacts ConnectedAlertDevice() const;
    int HighestAlertId() const;
    int FirstAlertId() const;

    WindowBusy busy_{this};
    // The opener's accepted devices as they were when it opened this window.
    std::vector<SupportedDevice> acceptedDevices_;
    QString openerName_;
    bool loadStarted_ = false;
    bool loaded_ = false;
    bool painting_ = false;
    // The run stopped at a row: the list is focused when the run has ended.
    bool focusListAfterRun_ = false;
    int selectionMode_ = 0;  // 1 Add, 2 Edit
};
