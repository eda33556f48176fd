#pragma once

#include <QDate>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "basestation/eventschedule/CalendarView.h"
#include "core/WindowBusy.h"
#include "serial/SlotTransfer.h"

struct CalendarToneRecord;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolBar;
class QTreeWidget;
class TwelveMonthView;

// The calendar tone and bell schedule window: one year of day slots of the
// calendar file, one day at a time in the event list under a twelve-month
// view with a marker under every day that has an active event; the period
// operations, the device clock and test tone, and the transfers with the
// device. Opened by a base-station window, a programmer window or the main
// window's menus, which it re-enables and focuses when it closes.
class KX_GEN_ToneScheduleCalendar : public QWidget, public TransferView {
    Q_OBJECT
  public:
    explicit KX_GEN_ToneScheduleCalendar(QWidget* loadingForm = nullptr);
    ~KX_GEN_ToneScheduleCalendar() override;

    // Public members other windows use.
    QPointer<QWidget> mLoadingForm;
    int mMode = 0;  // 2 once Edit opened the event editor
    bool mScheduleChanged = false;

    // The current calendar file.
    static QString CalendarFile();
    // The day the event list shows; the event editor edits its events.
    QDate LoadedDay() const { return loadedDay_; }
    // The period the month view bounds.
    evs::CalendarPeriod Period() const;
    // Shows or hides the day marker of a date (outside the period: nothing).
    void SetIndicatorStatus(const QDate& eventDate, bool status);
    // The event number of the selected row of the list, 0 when none.
    int SelectedEventNo() const;
    // Shows an event the editor saved in the selected row (columns 1 to 11):
    // the active count follows its Active text, the loaded day's marker the
    // count; the list is sorted again and the row kept in view.
    void RefreshEventRow(const QStringList& texts);
    // The list's sort order (one order for every column).
    Qt::SortOrder SortOrder() const { return sortOrder_; }
    bool ShowNonActive() const { return nonActiveTag_ != 0; }
    bool ShowDetails() const { return detailsTag_ != 0; }
    bool ExchangeRunning() const { return busy_.Running(); }

    // Lists day index i (1 = the schedule start) of the calendar file. With
    // download, a blank year is filled from the device first and, once the
    // download completed, replaces the default file (the old one kept as its
    // backup) and becomes the current file; a missing file is created as a
    // blank year of its own. False after a reported error.
    bool LoadCalendarDay(int dayIndex, bool download, bool showNonActive);
    // The Download command's transfer; true when the default file was
    // replaced.
    bool DownloadCalendarSchedule();
    // Writes the schedule of the period into the connected device, one "PCD"
    // day frame a day ("Done !"); false when it stopped ("Canceled !").
    bool UploadCalendarSchedule();
    // Bounds the month view and the three period pickers to the period from
    // the start and shows its first month.
    void SetSchedulePeriod(const QDate& start);
    // Rebuilds the day markers from the calendar file (one read).
    void RefreshDayMarkers();

    // ---- commands ----
    void OnDownload();
    void OnUpload();
    void OnSetDateTime();
    void OnTest();
    void OnOpen();
    void OnSaveAs();
    void OnEdit();
    void OnDetails();
    void OnNonActive();
    void OnColumnClick(int column);
    // The period operations (Schedule Setup): events on or off by the
    // entry of cmbEvents, the copy, the default week and the rotation by the
    // entry of cmbRotation.
    void OnClearEvents();
    void OnCopyFrom();
    void OnDefaultWeek();
    void OnRotation();
    void OnHelp();

    // ---- TransferView ----
    void BeginProgress(int maximum) override;
    void SetProgress(int value, const QString& status) override;
    void EndProgress(const QString& finalStatus) override;
    void SetTransferBusy(bool busy) override;

    // Tool bar and command buttons (out of sight; the tool bar runs them).
    QToolBar* tlbMenu;
    QPushButton* cmdClose;
    QPushButton* cmdEdit;
    QPushButton* cmdUpload;
    QPushButton* cmdDownload;
    QPushButton* cmdOpen;
    QPushButton* cmdSaveAs;
    QPushButton* cmdHelp;
    QPushButton* cmdNew;
    // Main area.
    QWidget* pbxDetails;
    TwelveMonthView* mvwCalendar;
    evs::DayMarkers pbxIndicator;
    QTreeWidget* lvwMessages;
    // "Schedule Setup".
    QGroupBox* fraScheduleSetup;
    QLineEdit* txtSelectedWeek;
    QDateEdit* dtpSelectedFromDate;
    QDateEdit* dtpSelectedToDate;
    QDateEdit* dtpCopyToDate;
    QPushButton* cmdCopyFrom;
    QPushButton* cmdDefaultWeek;
    QComboBox* cmbRotation;
    QPushButton* cmdRotation;
    QComboBox* cmbEvents;
    QPushButton* cmdClearEvents;
    QLabel* lblScheduleStartDate;
    QDateEdit* dtpScheduleStartDate;
    QPushButton* cmdSetScheduleStartDate;
    // "Schedule && Events Information".
    QGroupBox* fraScheduleEvents;
    QLabel* lblActiveEvetCount;
    QLineEdit* txtActiveEvetCount;
    QLabel* lblFileName;
    QLineEdit* txtFileName;
    QLabel* lblDateTime;
    QLineEdit* txtDateTime;
    QPushButton* cmdSetDateTime;
    QPushButton* cmdTest;
    QPushButton* cmdDetails;
    QPushButton* cmdNonActive;
    // Status strip.
    QLabel* lblInfo;
    QProgressBar* prgProgress;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls();
    void BuildScheduleSetup();
    void BuildScheduleEvents();
    void BuildToolBar();
    void InitToolbarImages();
    void InitEventListColumns();
    void LoadRotationCombo();
    void LoadEventsActionCombo();
    void FormLoad();
    void ReadDeviceClock();
    // Login, connection with the capacities, accepted device and calendar
    // support: what a download or an upload needs first.
    bool CheckTransferAllowed();
    bool SendDays();
    bool ReadPeriodRecords(std::vector<CalendarToneRecord>& records, int days);
    void ConnectCalendar();
    void AttachDayMarkers();
    void ShowSelectedWeek();
    // The month view's selection change: refused, snapped or loading the
    // range's last day.
    void SelectionChanging(const QDate& first, const QDate& last, bool& cancel);
    void LoadDayOf(const QDate& date);
    bool DownloadYear(std::vector<CalendarToneRecord>& table, const QDate& start, int days);
    void ShowDayEvents(const std::vector<CalendarToneRecord>& events, bool showNonActive);
    void UpdateTestState();
    // The status label's text, also its accessible name.
    void ShowStatus(const QString& text);

    // The window's operations: disabled, Esc off and the close box refused
    // while one runs.
    WindowBusy busy_{this};
    QDate loadedDay_;
    bool loaded_ = false;
    bool loading_ = false;
    int detailsTag_ = 0;
    int nonActiveTag_ = 1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};
