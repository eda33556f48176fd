#pragma once

#include <QDate>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "basestation/eventschedule/CalendarView.h"
#include "basestation/eventschedule/ScheduleDevice.h"
#include "basestation/eventschedule/ScheduleModel.h"

class EscapeKey;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QToolBar;
class QTreeWidget;
class TwelveMonthView;

// The events schedule of the KR6235: the 99 daily templates with their
// events, the weekly assignment of the active week slot and the calendar
// assignment of twelve months, kept in a file set (".dte", ".wta", ".cta")
// and transferred to and from the station. Opened by the base-station window,
// which it re-enables and focuses when it closes.
class KX_GEN_EventsSchedule : public QWidget {
    Q_OBJECT
  public:
    explicit KX_GEN_EventsSchedule(QWidget* loadingForm = nullptr);
    ~KX_GEN_EventsSchedule() override;

    // Public members other windows use.
    int mMode = 0;
    QPointer<QWidget> mLoadingForm;
    bool mScheduleChanged = false;

    // The load sequence (runs once, when the window is first shown).
    void LoadWindow();

    // ---- loaders and lists ----
    bool LoadDailyTemplates(int templateNo, bool fromDevice, bool rebuildTemplateList,
                            bool showNonActive);
    void ShowTemplateEvents(int templateNo, bool rebuildTemplateList, bool showNonActive);
    bool LoadWeeklyAssignment(bool fromDevice);
    bool LoadCalendarAssignment(int resetView, bool fromDevice);
    bool DownloadEventsSchedule();
    bool UploadEventsSchedule();

    // ---- commands ----
    void OnOpen();
    void OnSaveAs();
    void OnDownload();
    void OnUpload();
    void OnClear();
    void OnDetails();
    void OnNonActive();
    void OnEditTemplate();
    void OnEditEvent();
    void OnEventColumnClick(int column);
    void OnTemplateClick();
    void OnHelp();

    // ---- active week and clock ----
    void ReadDeviceClock();
    void OnSlotClick();
    void OnSlotFocusIn();
    void OnSlotFocusOut(QWidget* next);
    void OnActivateSlot();
    void OnSetDateTime();

    // ---- activity log ----
    void AddActivityLogEntry(int kind);
    QString ActivityLogText() const { return logText_; }

    // ---- calendar ----
    void SetCalendarStartDate(const QDate& start);
    evs::CalendarPeriod Period() const;
    void ShowCalendarIndicators();
    void SetCalendarIndicatorStatus(const QDate& eventDate, bool& status);
    bool UpdateTemplateAssignmentColor(int templateIndex);
    void OnApplyToCalendar();
    void OnRemoveCalendar(int item);  // 0 the selected day, 1 its month
    void OnCopyFrom();
    void OnDefaultWeek();
    void OnRotation(int item);  // 0, 1 days forward / back; 3, 4 months

    // ---- weekdays ----
    void OnApplyToWeekly();
    void OnClearWeekdayAssignment();
    void OnWeekdayClick();
    int SelectedWeekday() const;  // 1-7, 0 when none

    // ---- for the editors ----
    // The event number of the selected event row, 0 when none.
    int SelectedEvent() const;
    // Shows an event's new values in the selected event row and keeps the
    // active count; the list is sorted again and the row kept in view.
    void RefreshEventRow(const DailyTemplateEvent& event, bool wasActive);
    // Shows a template's colour mark and description in the selected row.
    void RefreshTemplateRow(const DailyTemplateEvent& first);

    // State of the window.
    std::vector<WeeklyAssignment> mWeeklyAssignments;
    std::vector<CalendarAssignment> mCalendarAssignments;
    int mActiveWeeklySlot = 0;
    bool mSlotApplyStarted = false;
    int mDetailsTop = 0;
    int mDetailsOverflow = 0;
    std::vector<double> mTemplateColumnWeights, mEventColumnWeights, mWeekdayColumnWeights;
    QStringList mTemplateColumnCaptions, mEventColumnCaptions, mWeekdayColumnCaptions;

    // Controls.
    QToolBar* tlbMenu;
    QWidget* pbxDetails;
    QGroupBox* fraDailyTemplatesSettings;
    QGroupBox* fraWeeklySchedule;
    QGroupBox* fraGeneralDetails;
    QGroupBox* fraCalendarSchedule;
    QTreeWidget* lvwScheduleTemplates;
    QTreeWidget* lvwScheduleTemplateEvents;
    QTreeWidget* lvwWeekdays;
    QPushButton* cmdEditTemplate;
    QPushButton* cmdEditEvent;
    QPushButton* cmdDetails;
    QPushButton* cmdNonActive;
    QLabel* lblActiveEvetCount;
    QLineEdit* txtActiveEvetCount;
    QPushButton* cmdApplyToWeekly;
    QPushButton* cmdApplyToCalendar;
    QComboBox* cmbSlot;
    QPushButton* cmdActivateSlot;
    QPushButton* cmdClearWeekdayAssignment;
    QWidget* pbxDummy;
    QLineEdit* txtDateTime;
    QPushButton* cmdSetDateTime;
    QPlainTextEdit* txtActivityLog;
    QPushButton* cmdClear;
    QLineEdit* txtFileName;
    QLineEdit* txtAssociatedFiles;
    QPushButton* cmdTest;
    TwelveMonthView* mvwCalendar;
    QDateEdit* dtpSelectedFromDate;
    QDateEdit* dtpSelectedToDate;
    QDateEdit* dtpCopyToDate;
    QDateEdit* dtpScheduleStartDate;
    QPushButton* cmdSetScheduleStartDate;
    QLineEdit* txtSelectedWeek;
    QPushButton* cmdClearCalendarAssignment;
    QPushButton* cmdCopyFrom;
    QPushButton* cmdDefaultWeek;
    QPushButton* cmdRotation;
    QMenu* mnuRemoveTemplate;
    QMenu* mnuCalendarRotation;
    evs::DayMarkers pbxIndicatorNew;
    QWidget* pbxInfo;
    QProgressBar* prgProgress;
    QLabel* lblInfo;
    QScrollBar* scrMain;
    QPushButton* cmdOpen;
    QPushButton* cmdSaveAs;
    QPushButton* cmdUpload;
    QPushButton* cmdDownload;
    QPushButton* cmdClose;
    QPushButton* cmdHelp;
    QPushButton* cmdNew;

    // The template number of the selected template row, 0 when none.
    int SelectedTemplate() const;
    bool ShowNonActiveEvents() const;
    bool ShowDetails() const;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::optional<QString> AskPrimaryFile(bool save);
    void ConnectCalendar();
    void AttachDayMarkers();
    void ConnectWeekly();
    void ConnectCalendarCommands();
    void ShowSelectedWeek();
    // The close question; true when the window stays open (Yes: upload).
    bool AskCloseUpload();
    bool CalendarEventFilter(QObject* watched, QEvent* event);
    void OpenEditor(const QString& name, int logEntry, QTreeWidget* list);
    void BuildLayout();
    void BuildToolBar();
    void InitScheduleListColumns();
    void InitToolbarImages();
    void FitWindowToScreen();
    void OnScroll(int value);
    void FillWeekdayRow(int row);
    bool SetWeekdayTemplate(int weekday, int templateNo);
    void ShowActiveSlot(int slot);
    // The combo shows the active slot again; Apply follows it (disabled).
    void ReturnToActiveSlot();
    // Takes the cancel role (Esc) from Close and disables the window while a
    // command runs; Restore gives both back.
    void BeginExchange();
    void EndExchange();
    evs::TransferView ProgressView();
    QString FileMessagePath() const;

    QString logText_;
    bool loaded_ = false;
    bool loading_ = false;
    EscapeKey* escape_ = nullptr;
    int exchanges_ = 0;
    int detailsTag_ = 0;
    int nonActiveTag_ = 1;
    Qt::SortOrder eventSortOrder_ = Qt::AscendingOrder;
};
