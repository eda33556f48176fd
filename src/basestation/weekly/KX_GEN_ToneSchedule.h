#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <vector>

#include "core/WindowBusy.h"

struct WeeklyToneRecord;
using WeeklyToneTableRef = std::array<WeeklyToneRecord, 336>&;

class EscapeKey;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolBar;
class QTreeWidget;

// The weekly tone and bell schedule window: one weekday of the schedule file
// at a time, the device's active slot, its clock, and the transfers and
// tools of the schedule.
class KX_GEN_ToneSchedule : public QWidget {
    Q_OBJECT
  public:
    explicit KX_GEN_ToneSchedule(QWidget* loadingForm = nullptr);
    ~KX_GEN_ToneSchedule() override;

    // The opener: enabled and focused again when this window closes.
    QPointer<QWidget> mLoadingForm;
    // 2 once Edit opened the event editor.
    int mMode = 0;
    // The schedule file holds changes the device has not received.
    bool mDeviceUploadRequired = false;

    // Lists the events of a day (1 = Monday .. 7 = Sunday) from the file, or
    // from the device with fromDevice. False after a file error.
    bool LoadWeeklySchedule(int day, bool fromDevice, bool showNonActive);

    // Writes the schedule file to the device's active slot ("PE" per event).
    // True when it ended with "Done !".
    bool UploadWeeklySchedule();
    // Downloads the device's active slot into the default file, keeping the
    // previous default file as its backup; true once the file was replaced.
    bool DownloadToDefaultFile();

    int ActiveSlot() const { return activeSlot_; }
    // The list's sort order (one order for every column).
    Qt::SortOrder SortOrder() const { return sortOrder_; }
    bool ExchangeRunning() const { return busy_.Running(); }

    // Tool bar and command buttons.
    QToolBar* tlbMenu;
    QPushButton* cmdClose;
    QPushButton* cmdEdit;
    QPushButton* cmdUpload;
    QPushButton* cmdDownload;
    QPushButton* cmdOpen;
    QPushButton* cmdSaveAs;
    QPushButton* cmdHelp;
    // The list and the controls below it.
    QTreeWidget* lvwMessages;
    QLabel* lblWeekDay;
    QComboBox* cmbWeekDay;
    QPushButton* cmdCopyFrom;
    QComboBox* cmbCopyWeekDay;
    QPushButton* cmdTest;
    QPushButton* cmdDetails;
    QLabel* lblSlot;
    QComboBox* cmbSlot;
    QPushButton* cmdActivateSlot;
    QLabel* lblDateTime;
    QLineEdit* txtDateTime;
    QPushButton* cmdSetDateTime;
    QPushButton* cmdNonActive;
    QLabel* lblFileName;
    QLineEdit* txtFileName;
    QProgressBar* prgProgress;
    QLabel* lblInfo;
    QCheckBox* chkOffLine;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Marks a device exchange of this window: the window is disabled, Esc
    // no longer closes it and the close box is refused until it ends.
    class Exchange;

    void BuildControls();
    void BuildToolBar();
    void FormLoad();
    void ReadSlotAndFormat();
    void SetScheduleColumns();
    void InitToolbarImages();
    std::vector<double> ColumnWeights() const;
    int SelectedDay() const;
    void ShowSlot(int slot);
    void ReturnSlotToActive();
    void UpdateCopyFromState();
    void UpdateTestState();

    void WeekDayChanged();
    void CopyWeekDayChanged();
    void ToggleDetails();
    void ToggleNonActive();
    void ColumnClicked(int column);
    void Edit();
    void Help();
    void SlotClicked();
    void SlotMouseUp();

    // Transfers (KX_GEN_ToneSchedule_Transfer.cpp).
    enum class DownloadEnd { Completed, Canceled, Silent };
    DownloadEnd DownloadWeeklyTable(WeeklyToneTableRef table);
    bool CheckTransferAllowed();
    QString DownloadQuestion(const QString& slot) const;
    void ShowTransferStrip(bool transfer);
    void Upload();
    void Download();
    void ActivateSlot();

    // Tools.
    bool CopyDaySchedule(int fromDay, int toDay);
    void CopyFrom();
    void OpenFile();
    void SaveAs();
    void SetDateTime();
    void TestTone();

    EscapeKey* esc_ = nullptr;
    int activeSlot_ = 0;
    bool switchStarted_ = false;
    bool detailsShown_ = false;
    bool nonActiveShown_ = true;
    bool loaded_ = false;
    bool mouseUpPending_ = false;
    WindowBusy busy_{this};
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

// Registers the weekly schedule windows with the window factory.
void RegisterWeeklyWindows();
