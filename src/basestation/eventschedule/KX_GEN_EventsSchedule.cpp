/*
 * Builds and runs the events schedule window: daily templates and their events, the weekly
 * template assignment with the station's active weekly slot, a twelve-month calendar assignment,
 * and an information strip with progress and an activity log. The constructor only lays out
 * widgets; the first show runs LoadWindow. LoadWindow fits the window to the screen, loads the
 * three schedule pieces from their files (writing defaults when a file is missing) and reads the
 * active week from the station. The loaded tables are gDailyTemplates, mWeeklyAssignments and
 * mCalendarAssignments, and the lists are redrawn from them. BeginExchange and EndExchange count
 * the station exchanges under way and disable the window while any runs; closeEvent refuses to
 * close meanwhile.
 */
#include "basestation/eventschedule/KX_GEN_EventsSchedule.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QTreeWidget>

#include "basestation/eventschedule/ActivityLog.h"
#include "basestation/eventschedule/ScheduleFileSet.h"
#include "basestation/eventschedule/TwelveMonthView.h"
#include "core/BusyPointer.h"
#include "core/ControlNames.h"
#include "core/DatabaseFileDialog.h"
#include "core/EnterAsTab.h"
#include "core/EscapeKey.h"
#include "core/FileRoutines.h"
#include "core/Help.h"
#include "core/ListServices.h"
#include "core/MainFormServices.h"
#include "core/ShowMessage.h"
#include "core/TextRoutines.h"
#include "core/WindowFit.h"
#include "core/WindowHelpers.h"
#include "data/FileCommit.h"
#include "data/FileLayer.h"
#include "data/FileMessages.h"
#include "data/RecordFile.h"
#include "data/Settings.h"
#include "platform/Twips.h"
#include "serial/AcceptedDevices.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceClock.h"
#include "shell/ImageList.h"

using platform::PlaceTwips;

namespace {

constexpr int kHelpContext = 201600;
// The designed client area, in the twips that PlaceTwips and FixClientSizeTwips take; the frames
// below are laid out against it.
constexpr int kClientWidth = 18120;
constexpr int kClientHeight = 12450;
// The window's designed outer height, which the fit to the screen works with.
constexpr int kDesignWindowHeight = 12870;
// 12870 - 12450 = 420 must equal the platform frame height. FitWindowToScreen subtracts that frame
// height from the fitted window height to get the client height, so a mismatch would change the
// client size.
static_assert(kDesignWindowHeight - kClientHeight == platform::kFrameHeightTwips);

// The enumerator order must match the caption order in InitScheduleListColumns, because setText
// and SetCell address cells by these indices.
enum TemplateColumn { kTemplateNo, kTemplateColor, kTemplateDescription };
enum EventColumn { kEventNo, kEventDescription, kEventActive, kEventTime, kEventSystemId };
enum WeekdayColumn { kWeekday, kAssignedTemplate, kTemplateColorCell };

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, int left, int top,
                    int width, int height = 345) {
    // The accessible name drops every '&', so "&Open" is read as "Open". Captions with a doubled
    // ampersand need their accessible name set again afterwards.
    auto* b = Named(new QPushButton(caption, parent), name, QString(caption).remove('&'));
    PlaceTwips(b, left, top, width, height);
    return b;
}

QLabel* Label(QWidget* parent, const char* name, const QString& caption, int left, int top,
              int width, int height = 255) {
    // Doubled ampersands become single ones in both the text and the accessible name: "Last Date
    // && Time" shows as "Last Date & Time".
    auto* l = Named(
        new QLabel(QString(caption).replace(QStringLiteral("&&"), QStringLiteral("&")), parent),
        name, QString(caption).replace(QStringLiteral("&&"), QStringLiteral("&")));
    PlaceTwips(l, left, top, width, height);
    return l;
}

QLineEdit* TextBox(QWidget* parent, const char* name, const QString& accessible, int left, int top,
                   int width, int height = 315) {
    auto* t = Named(new QLineEdit(parent), name, accessible);
    PlaceTwips(t, left, top, width, height);
    return t;
}

QTreeWidget* ListView(QWidget* parent, const char* name, const QString& accessible, int left,
                      int top, int width, int height) {
    auto* l = Named(new QTreeWidget(parent), name, accessible);
    // Flat, one-row selection lists with fixed column order, because the code reads and writes
    // cells by the column enums above.
    l->setRootIsDecorated(false);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->setUniformRowHeights(true);
    l->header()->setSectionsMovable(false);
    PlaceTwips(l, left, top, width, height);
    return l;
}

QGroupBox* Frame(QWidget* parent, const char* name, const QString& caption, int left, int top,
                 int width, int height) {
    // A group box title shows "&&" as "&".
    const QString text = QString(caption).replace(QStringLiteral("&&"), QStringLiteral("&"));
    // The group box gets the raw caption, which it shows with "&&" as "&". The accessible name
    // gets the already-replaced text.
    auto* f = Named(new QGroupBox(caption, parent), name, text);
    PlaceTwips(f, left, top, width, height);
    return f;
}

QDateEdit* DatePicker(QWidget* parent, const char* name, const QString& accessible, int left,
                      int top, int width) {
    auto* d = Named(new QDateEdit(parent), name, accessible);
    // Every picker has a calendar popup and the same 315-twip height.
    d->setCalendarPopup(true);
    PlaceTwips(d, left, top, width, 315);
    return d;
}

// The colour mark of a list keeps its own colour on the selected row.
class ColourCellDelegate : public QStyledItemDelegate {
  public:
    // column_ is the one column whose cells keep their own colour on a selected row, such as
    // kTemplateColor or kTemplateColorCell.
    ColourCellDelegate(int column, QObject* parent)
        : QStyledItemDelegate(parent), column_(column) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem o(option);
        // Only that column loses the Selected state. The rest of the row still paints highlighted,
        // and the bullet keeps the foreground colour SetCell gave it.
        if (index.column() == column_) o.state &= ~QStyle::State_Selected;
        QStyledItemDelegate::paint(painter, o, index);
    }

  private:
    int column_;
};

void SetCell(QTreeWidgetItem* row, int column, const QString& text, const QColor& colour,
             bool bold = false) {
    row->setText(column, text);
    row->setForeground(column, colour);
    // Bold is only ever added. With bold false the cell keeps whatever font it already had.
    if (bold) {
        QFont f = row->font(column);
        f.setBold(true);
        row->setFont(column, f);
    }
}

// A piece of the schedule from its file, or, when the file is missing or
// the device is asked, built (and read from the device) and written whole.
template <class Table, class FileReader, class DeviceReader>
bool LoadPiece(const QString& path, Table& table, bool fromDevice, FileReader readFile,
               DeviceReader readDevice) {
    // There are three outcomes. An existing file is read when the device is not asked. When the
    // device is asked, its data fills the table, and a failed read shows an error and returns
    // false without writing. Otherwise the file is missing and the caller's default table is
    // written.
    if (data::FileExists(path) && !fromDevice) return readFile(path, table);
    if (fromDevice && !readDevice(table)) {
        ShowMessage(QString::fromLatin1(data::kErrorReadingRecord), msg::kOk, msg::kResultOk,
                    msg::kCritical);
        return false;
    }
    // After a device read the file is overwritten whole with the device's data. The result of the
    // write is the result of the load.
    return WriteRecordTable(path, table, QString());
}

// Wraps ReadRecordTable as a function template so that a single instantiation, such as
// ReadWholeTable<evs::DailyTable>, can be passed to LoadPiece as a plain callable.
template <class Table>
bool ReadWholeTable(const QString& path, Table& table) {
    return ReadRecordTable(path, table);
}

}  // namespace

// A parentless, delete-on-close dialog window of fixed size. The loading form is kept so that
// closeEvent can re-enable and refocus it. Nothing is read here; data loads on the first show.
KX_GEN_EventsSchedule::KX_GEN_EventsSchedule(QWidget* loadingForm) : QWidget(nullptr) {
    mLoadingForm = loadingForm;
    setObjectName(QStringLiteral("KX_GEN_EventsSchedule"));
    setWindowTitle(QStringLiteral("Events Schedule"));
    setAccessibleName(windowTitle());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(DesignFont());
    platform::FixClientSizeTwips(this, kClientWidth, kClientHeight);
    BuildLayout();
    EnableEnterAsTab(this);
}

KX_GEN_EventsSchedule::~KX_GEN_EventsSchedule() = default;

void KX_GEN_EventsSchedule::BuildLayout() {
    // The tool bar is built first because the raise order at the end of BuildLayout needs tlbMenu.
    BuildToolBar();

    pbxDetails = Named(new QWidget(this), "pbxDetails", QStringLiteral("Details"));
    // pbxDetails holds every frame and is the panel the scroll bar moves. Its top, 400 twips, is
    // what FitWindowToScreen records as mDetailsTop.
    PlaceTwips(pbxDetails, 0, 400, 18100, 11700);

    // Daily templates.
    fraDailyTemplatesSettings =
        Frame(pbxDetails, "fraDailyTemplatesSettings", QStringLiteral("Daily Templates Settings"),
              100, 100, 7000, 11400);
    QWidget* f = fraDailyTemplatesSettings;
    lvwScheduleTemplates = ListView(f, "lvwScheduleTemplates", QStringLiteral("Daily Templates"),
                                    120, 300, 6760, 3850);
    lvwScheduleTemplates->setItemDelegate(new ColourCellDelegate(kTemplateColor, this));
    cmdEditTemplate = Button(f, "cmdEditTemplate", QStringLiteral("Edit"), 5680, 4230, 1200);
    lvwScheduleTemplateEvents = ListView(f, "lvwScheduleTemplateEvents",
                                         QStringLiteral("Template Events"), 120, 4700, 6760, 5200);
    // Clicking a header toggles the sort order through OnEventColumnClick.
    lvwScheduleTemplateEvents->header()->setSectionsClickable(true);
    cmdEditEvent = Button(f, "cmdEditEvent", QStringLiteral("&Edit"), 120, 10000, 1000);
    cmdDetails = Button(f, "cmdDetails", QStringLiteral("Show Deta&ils"), 1200, 10000, 1500);
    cmdNonActive = Button(f, "cmdNonActive", QStringLiteral("Hide Non &Active"), 2780, 10000, 1700);
    lblActiveEvetCount =
        Label(f, "lblActiveEvetCount", QStringLiteral("Active Events Count:"), 4600, 10045, 1600);
    txtActiveEvetCount =
        TextBox(f, "txtActiveEvetCount", QStringLiteral("Active Events Count:"), 6200, 10015, 680);
    txtActiveEvetCount->setReadOnly(true);
    cmdApplyToWeekly = Button(f, "cmdApplyToWeekly", QStringLiteral("Apply to Selected Weekday"),
                              120, 10500, 3300);
    cmdApplyToCalendar =
        Button(f, "cmdApplyToCalendar", QStringLiteral("Apply to Calendar Selected Period"), 3560,
               10500, 3320);

    // Weekly assignment and the active week.
    fraWeeklySchedule =
        Frame(pbxDetails, "fraWeeklySchedule",
              QStringLiteral("Weekly Schedule Assignment && Settings"), 7300, 100, 4200, 3500);
    f = fraWeeklySchedule;
    lvwWeekdays = ListView(f, "lvwWeekdays", QStringLiteral("Weekdays"), 120, 300, 3960, 2300);
    lvwWeekdays->setItemDelegate(new ColourCellDelegate(kTemplateColorCell, this));
    Label(f, "lblActiveWeek", QStringLiteral("Active Week:"), 120, 2730, 1100);
    cmbSlot = Named(new QComboBox(f), "cmbSlot", QStringLiteral("Active Week:"));
    PlaceTwips(cmbSlot, 1250, 2680, 800, 315);
    cmdActivateSlot = Button(f, "cmdActivateSlot", QStringLiteral("Apply"), 2150, 2665, 900);
    cmdActivateSlot->setToolTip(QStringLiteral("Change the active weekly schedule "));
    cmdClearWeekdayAssignment =
        Button(f, "cmdClearWeekdayAssignment", QStringLiteral("Remove Template Assignment"), 120,
               3080, 3960);

    // Information and activity.
    fraGeneralDetails = Frame(pbxDetails, "fraGeneralDetails",
                              QStringLiteral("Information && Activity"), 11700, 100, 6300, 3500);
    pbxDummy = Named(new QWidget(fraGeneralDetails), "pbxDummy", QStringLiteral("Information"));
    PlaceTwips(pbxDummy, 60, 220, 6180, 3220);
    QWidget* d = pbxDummy;
    Label(d, "lblFileName", QStringLiteral("Daily Templates File Name:"), 60, 60, 2300);
    txtFileName =
        TextBox(d, "txtFileName", QStringLiteral("Daily Templates File Name:"), 2400, 30, 3720);
    Label(d, "lblAssociatedFiles", QStringLiteral("Associated Files:"), 60, 420, 2300);
    txtAssociatedFiles =
        TextBox(d, "txtAssociatedFiles", QStringLiteral("Associated Files:"), 2400, 390, 3720);
    // The clock reads like "Wednesday, 12/10/26 01:05:09 PM": its box takes the room
    // the two-line label leaves, so the whole text shows.
    Label(d, "lblDateTime", QStringLiteral("Last Date && Time Read from Device:"), 60, 720, 1560,
          420)
        ->setWordWrap(true);
    txtDateTime = TextBox(d, "txtDateTime", QStringLiteral("Last Date & Time Read from Device:"),
                          1640, 750, 2760);
    txtDateTime->setReadOnly(true);
    cmdSetDateTime =
        Button(d, "cmdSetDateTime", QStringLiteral("Set Date && Time &Now"), 4460, 735, 1660);
    // Button removes both ampersands of "Set Date && Time &Now", which leaves "Set Date  Time
    // Now", so the accessible name is set again here.
    cmdSetDateTime->setAccessibleName(QStringLiteral("Set Date & Time Now"));
    Label(d, "lblActivityLog", QStringLiteral("Activity Log:"), 60, 1230, 2300);
    txtActivityLog =
        Named(new QPlainTextEdit(d), "txtActivityLog", QStringLiteral("Activity Log:"));
    txtActivityLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtActivityLog->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    PlaceTwips(txtActivityLog, 2400, 1200, 3720, 1900);
    cmdClear = Button(d, "cmdClear", QStringLiteral("Clear"), 60, 2750, 1000);
    cmdTest = Button(d, "cmdTest", QStringLiteral("&Test Tone"), 1200, 2750, 1000);
    cmdTest->hide();

    // Calendar.
    fraCalendarSchedule =
        Frame(pbxDetails, "fraCalendarSchedule",
              QStringLiteral("Calendar Schedule Assignment && Settings"), 7300, 3700, 10700, 7800);
    f = fraCalendarSchedule;
    mvwCalendar = Named(new TwelveMonthView(3, 4, f), "mvwCalendar", QStringLiteral("Calendar"));
    mvwCalendar->setToolTip(
        QStringLiteral("Press and hold the Shift key to select a range of dates "));
    PlaceTwips(mvwCalendar, 120, 300, 10484, 6390);
    Label(f, "lblSelectedPeriod", QStringLiteral("Selected Period:"), 120, 6850, 1250);
    dtpSelectedFromDate =
        DatePicker(f, "dtpSelectedFromDate", QStringLiteral("Selected Period:"), 1400, 6820, 1500);
    Label(f, "lblTo", QStringLiteral("to"), 2980, 6850, 250);
    dtpSelectedToDate = DatePicker(f, "dtpSelectedToDate", QStringLiteral("to"), 3250, 6820, 1500);
    Label(f, "lblSelectedWeek", QStringLiteral("Selected Week:"), 5000, 6850, 1200);
    txtSelectedWeek =
        TextBox(f, "txtSelectedWeek", QStringLiteral("Selected Week:"), 6250, 6820, 2600);
    txtSelectedWeek->setReadOnly(true);
    cmdClearCalendarAssignment =
        Button(f, "cmdClearCalendarAssignment", QStringLiteral("Remove Template Assignment"), 120,
               7290, 2500);
    Label(f, "lblCopyTo", QStringLiteral("Copy to Period Starting at:"), 2740, 7335, 2000);
    dtpCopyToDate = DatePicker(f, "dtpCopyToDate", QStringLiteral("Copy to Period Starting at:"),
                               4750, 7305, 1500);
    cmdCopyFrom = Button(f, "cmdCopyFrom", QStringLiteral("Co&py"), 6330, 7290, 800);
    cmdCopyFrom->setToolTip(
        QStringLiteral("Copy the selected period to a new period starting at this date "));
    cmdDefaultWeek =
        Button(f, "cmdDefaultWeek", QStringLiteral("Apply as Default &Week"), 7230, 7290, 1800);
    cmdDefaultWeek->setToolTip(
        QStringLiteral("Copy the selected week to all other weeks of the calendar "));
    cmdRotation = Button(f, "cmdRotation", QStringLiteral("&Move Assignments"), 9130, 7290, 1470);
    // The start-month controls are part of the frame but never shown.
    Label(f, "lblScheduleStartDate", QStringLiteral("Schedule Start Month:"), 120, 7700, 1800)
        ->hide();
    // Hidden, but it still holds the period start that LoadCalendarAssignment compares against.
    dtpScheduleStartDate = DatePicker(f, "dtpScheduleStartDate",
                                      QStringLiteral("Schedule Start Month:"), 2000, 7700, 1500);
    dtpScheduleStartDate->hide();
    cmdSetScheduleStartDate =
        Button(f, "cmdSetScheduleStartDate", QStringLiteral("Set"), 3600, 7700, 600);
    cmdSetScheduleStartDate->setToolTip(QStringLiteral("Set the schedule start month "));
    cmdSetScheduleStartDate->hide();
    mnuRemoveTemplate =
        Named(new QMenu(this), "mnuRemoveTemplate", QStringLiteral("Remove Template"));
    mnuCalendarRotation = Named(new QMenu(this), "mnuCalendarRotation", QStringLiteral("Rotation"));

    // Information strip and scroll bar.
    pbxInfo = Named(new QWidget(this), "pbxInfo", QStringLiteral("Status"));
    pbxInfo->setAutoFillBackground(true);
    // The bottom strip starts at 12100 twips. FitWindowToScreen moves it to the fitted info top.
    PlaceTwips(pbxInfo, 0, 12100, 18100, 350);
    prgProgress = Named(new QProgressBar(pbxInfo), "prgProgress", QStringLiteral("Progress"));
    PlaceTwips(prgProgress, 60, 30, 4000, 290);
    prgProgress->setTextVisible(false);
    prgProgress->hide();
    // Hidden until ProgressView's progress callback shows it. Status text from an exchange
    // replaces the caption.
    lblInfo = Named(new QLabel(QStringLiteral("Uploading..."), pbxInfo), "lblInfo");
    PlaceTwips(lblInfo, 4200, 45, 13800, 255);
    lblInfo->hide();
    scrMain = Named(new QScrollBar(Qt::Vertical, this), "scrMain", QStringLiteral("Scroll"));
    // Hidden until FitWindowToScreen finds the window too tall for the screen. Its value then
    // moves the details panel through OnScroll.
    scrMain->setRange(0, 100);
    scrMain->hide();
    connect(scrMain, &QScrollBar::valueChanged, this, &KX_GEN_EventsSchedule::OnScroll);
    FollowFocusInDetails(scrMain, pbxDetails, pbxInfo);
    KeepAtVisibleRightEdge(scrMain);

    // Window-level command buttons behind the details panel.
    struct Cmd {
        // A pointer to member lets one loop create each hidden button and store it in its own
        // field.
        QPushButton* KX_GEN_EventsSchedule::*member;
        const char* name;
        const char* caption;
    };
    static const Cmd kCommands[] = {
        {&KX_GEN_EventsSchedule::cmdOpen, "cmdOpen", "&Open"},
        {&KX_GEN_EventsSchedule::cmdSaveAs, "cmdSaveAs", "&Save As"},
        {&KX_GEN_EventsSchedule::cmdUpload, "cmdUpload", "Up&load"},
        {&KX_GEN_EventsSchedule::cmdDownload, "cmdDownload", "&Download"},
        {&KX_GEN_EventsSchedule::cmdClose, "cmdClose", "&Close"},
        {&KX_GEN_EventsSchedule::cmdHelp, "cmdHelp", "&Help"},
        {&KX_GEN_EventsSchedule::cmdNew, "cmdNew", "New"},
    };
    for (const Cmd& c : kCommands) {
        // Out of sight and no Tab stop; their access keys still run the commands.
        QPushButton* b = Button(this, c.name, QString::fromLatin1(c.caption), -3000, -3000, 1000);
        b->setFocusPolicy(Qt::NoFocus);
        b->lower();
        // The field is set here, so the connect calls below see real buttons; the connects must
        // stay after this loop.
        this->*c.member = b;
    }
    // The details panel scrolls under the tool bar and the information strip.
    pbxDetails->raise();
    tlbMenu->raise();
    pbxInfo->raise();
    // The last widget raised is on top, so the scroll bar stays above the tool bar, the strip and
    // the details panel.
    scrMain->raise();

    connect(cmdOpen, &QPushButton::clicked, this, &KX_GEN_EventsSchedule::OnOpen);
    connect(cmdSaveAs, &QPushButton::clicked, this, &KX_GEN_EventsSchedule::OnSaveAs);
    connect(cmdUpload, &QPushButton::clicked, this, &KX_GEN_EventsSchedule::OnUpload);
    connect(cmdDownload, &QPushButton::clicked, this, &KX_GEN_EventsSchedule::OnDownload);
    // close() goes through closeEvent, which may keep the window open.
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdHelp, &QPushButton::clicked, this, &KX_GEN_EventsSchedule::OnHelp);
    connect(cmdClear, &QPushButton::clicked, this, &KX_GEN_EventsSchedule::OnClear);
    connect(cmdDetails, &QPushButton::clicked, this, &KX_GEN_EventsSchedule::OnDetails);
    connect(cmdNonActive, &QPushButton::clicked, this, &KX_GEN_EventsSchedule::OnNonActive);
    connect(cmdEditTemplate, &QPushButton::clicked, this, &KX_GEN_EventsSchedule::OnEditTemplate);
    connect(cmdEditEvent, &QPushButton::clicked, this, &KX_GEN_EventsSchedule::OnEditEvent);
    connect(cmdSetDateTime, &QPushButton::clicked, this, &KX_GEN_EventsSchedule::OnSetDateTime);
    connect(cmdActivateSlot, &QPushButton::clicked, this, &KX_GEN_EventsSchedule::OnActivateSlot);
    // activated fires only on a user's choice, not on the setCurrentIndex in ShowActiveSlot.
    connect(cmbSlot, &QComboBox::activated, this, &KX_GEN_EventsSchedule::OnSlotClick);
    connect(lvwScheduleTemplates, &QTreeWidget::itemClicked, this,
            &KX_GEN_EventsSchedule::OnTemplateClick);
    connect(lvwScheduleTemplates, &QTreeWidget::itemDoubleClicked, this,
            &KX_GEN_EventsSchedule::OnEditTemplate);
    connect(lvwScheduleTemplateEvents, &QTreeWidget::itemDoubleClicked, this, [this] {
        // Double-clicking an event edits it only while the Edit button is enabled, so disabling
        // the button also disables double-click editing.
        if (cmdEditEvent->isEnabled()) OnEditEvent();
    });
    connect(lvwScheduleTemplateEvents->header(), &QHeaderView::sectionClicked, this,
            &KX_GEN_EventsSchedule::OnEventColumnClick);
    cmbSlot->installEventFilter(this);
    mvwCalendar->installEventFilter(this);
    cmdActivateSlot->installEventFilter(this);

    // Kept so that BeginExchange and EndExchange can switch Escape off and on.
    escape_ = EscapeClicks(this, cmdClose);
    // These three run last because they work on the month view, the pickers and the lists, which
    // must all exist by now.
    ConnectCalendar();
    AttachDayMarkers();
    ConnectWeekly();
}

void KX_GEN_EventsSchedule::BuildToolBar() {
    tlbMenu = Named(new QToolBar(this), "tlbMenu", QStringLiteral("Commands"));
    // One row of small pictures with the captions beside them: the band is
    // only 390 twips high, too low for captions under the pictures.
    tlbMenu->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tlbMenu->setIconSize(QSize(16, 16));
    tlbMenu->setAutoFillBackground(true);
    PlaceTwips(tlbMenu, 0, 0, 18100, 390);
    struct Key {
        const char* key;
        const char* caption;
        const char* tip;
    };
    static const Key kKeys[] = {
        {"cmdClose", "&Close    ", "Close"},
        {"cmdEdit", "&Edit   ", "Edit Selected Event"},
        {"cmdUpload", "Up&load   ", "Upload Schedule Data "},
        {"cmdDownload", "&Download", "Download Schedule Data "},
        {"cmdOpen", "&Open     ", "Open Saved Schedule from Disk"},
        {"cmdSaveAs", "&Save As   ", "Save Schedule to Disk"},
        {"cmdHelp", "&Help   ", "Help and Instructions "},
    };
    for (const Key& k : kKeys) {
        QAction* a = tlbMenu->addAction(QString::fromLatin1(k.caption));
        a->setObjectName(QString::fromLatin1(k.key));
        a->setToolTip(QString::fromLatin1(k.tip));
        // The key is captured by value. Most keys click the matching hidden button, so the tool
        // bar and the access keys share one path. "cmdEdit" has no hidden button and calls
        // OnEditEvent directly, without checking cmdEditEvent's enabled state.
        connect(a, &QAction::triggered, this, [this, key = QString::fromLatin1(k.key)] {
            if (key == QLatin1String("cmdClose"))
                cmdClose->click();
            else if (key == QLatin1String("cmdEdit"))
                OnEditEvent();
            else if (key == QLatin1String("cmdUpload"))
                cmdUpload->click();
            else if (key == QLatin1String("cmdDownload"))
                cmdDownload->click();
            else if (key == QLatin1String("cmdOpen"))
                cmdOpen->click();
            else if (key == QLatin1String("cmdSaveAs"))
                cmdSaveAs->click();
            else if (key == QLatin1String("cmdHelp"))
                cmdHelp->click();
        });
    }
}

void KX_GEN_EventsSchedule::InitToolbarImages() {
    static const std::pair<const char*, const char*> kImages[] = {
        {"cmdClose", "Close"},       {"cmdEdit", "Update"}, {"cmdUpload", "Upload"},
        {"cmdDownload", "Download"}, {"cmdOpen", "Open"},   {"cmdSaveAs", "Save"},
        {"cmdHelp", "Help"}};
    for (const auto& [key, image] : kImages) {
        // Actions are found by the object names given in BuildToolBar, so the keys of both tables
        // must match. A missing action or a null picture leaves the action with its text only.
        QAction* a = tlbMenu->findChild<QAction*>(QString::fromLatin1(key));
        if (!a) continue;
        const QIcon icon = MainMenuPicture(QString::fromLatin1(image));
        if (!icon.isNull()) a->setIcon(icon);
    }
    // Once a model has been detected, the upload and download tips name it.
    if (!gDetectedModel.isEmpty()) {
        tlbMenu->findChild<QAction*>(QStringLiteral("cmdUpload"))
            ->setToolTip(QStringLiteral("Upload Schedule Data  to ") + gDetectedModel);
        tlbMenu->findChild<QAction*>(QStringLiteral("cmdDownload"))
            ->setToolTip(QStringLiteral("Download Schedule Data  from ") + gDetectedModel);
    }
}

void KX_GEN_EventsSchedule::InitScheduleListColumns() {
    mTemplateColumnWeights = {3, 3.75, 13.25};
    mTemplateColumnCaptions = {QStringLiteral("No."), QStringLiteral("Color"),
                               QStringLiteral("Template Description")};
    // Each list's weights sum to 20. With details hidden, Time gets 7.5 and System Event ID gets
    // 0, so the ID column takes no width. With details shown, Time gets 3.0 and System Event ID
    // gets 4.5: 1.75 + 8.25 + 2.5 + 3.0 + 4.5 = 20.
    mEventColumnWeights = {1.75, 8.25, 2.5, ShowDetails() ? 3.0 : 7.5, ShowDetails() ? 4.5 : 0.0};
    mEventColumnCaptions = {QStringLiteral("No."), QStringLiteral("Event Description"),
                            QStringLiteral("Active"), QStringLiteral("Time"),
                            QStringLiteral("System Event ID")};
    mWeekdayColumnWeights = {5, 8, 7};
    mWeekdayColumnCaptions = {QStringLiteral("Weekday"), QStringLiteral("Assigned Template"),
                              QStringLiteral("Template Color")};
    const std::tuple<QTreeWidget*, std::vector<double>*, QStringList*> lists[] = {
        {lvwScheduleTemplates, &mTemplateColumnWeights, &mTemplateColumnCaptions},
        {lvwScheduleTemplateEvents, &mEventColumnWeights, &mEventColumnCaptions},
        {lvwWeekdays, &mWeekdayColumnWeights, &mWeekdayColumnCaptions}};
    for (const auto& [list, weights, captions] : lists) {
        // The columns are added on the first call. Later calls, such as OnDetails, find the
        // caption count already present and only resize with the new weights.
        if (list->columnCount() == int(captions->size()))
            ResizeListColumns(list, *weights, false);
        else
            AddListColumns(list, *weights, *captions);
    }
}

void KX_GEN_EventsSchedule::FitWindowToScreen() {
    const WindowFit fit = FitWindowToAvailableScreen(this, kDesignWindowHeight,
                                                     kClientWidth + platform::kFrameWidthTwips);
    // Read from the panel's current y, which is its laid-out top, because this runs from
    // LoadWindow before any scrolling.
    mDetailsTop = platform::PixelsToTwips(pbxDetails->y());
    // The fit works on the outer window height, so the frame height is subtracted to get the
    // client height.
    const int clientHeight = fit.windowHeight - platform::kFrameHeightTwips;
    int clientWidth = kClientWidth;
    PlaceTwips(pbxInfo, 0, fit.infoTop, 18100, 350);
    mDetailsOverflow = fit.overflow;
    scrMain->hide();
    // A scroll bar widens the client by its own width and sits at x = 18100, the right edge of the
    // details panel. Its page step comes from the fit.
    if (fit.scrollBar) {
        const int barWidth =
            platform::PixelsToTwips(style()->pixelMetric(QStyle::PM_ScrollBarExtent));
        clientWidth += barWidth;
        PlaceTwips(scrMain, 18100, 0, barWidth, clientHeight);
        scrMain->setPageStep(fit.largeChange);
        scrMain->show();
    }
    // The client size is fixed last, once the scroll bar's width is known.
    platform::FixClientSizeTwips(this, clientWidth, clientHeight);
}

void KX_GEN_EventsSchedule::OnScroll(int value) {
    // DetailsTopForScroll works in twips, and the result is converted to pixels for move().
    const int top = DetailsTopForScroll(value, scrMain->minimum(), mDetailsTop, mDetailsOverflow);
    pbxDetails->move(0, platform::TwipsToPixels(top));
}

// Both tags toggle between 0 and 1, and any nonzero value counts as on.
bool KX_GEN_EventsSchedule::ShowNonActiveEvents() const { return nonActiveTag_ != 0; }
bool KX_GEN_EventsSchedule::ShowDetails() const { return detailsTag_ != 0; }

int KX_GEN_EventsSchedule::SelectedTemplate() const {
    const QTreeWidgetItem* row = lvwScheduleTemplates->currentItem();
    // The template number comes from the "No." text: "03" gives 3. With no current row the result
    // is 0.
    return row ? row->text(kTemplateNo).toInt() : 0;
}

void KX_GEN_EventsSchedule::LoadWindow() {
    // loaded_ makes a later show of the window skip the load.
    if (loaded_) return;
    loaded_ = true;
    // The load talks to the station: the window stays until it is done.
    loading_ = true;
    FitWindowToScreen();
    PositionBelowMainForm(this);
    detailsTag_ = 0;
    // Events start with details hidden and non-active events shown.
    nonActiveTag_ = 1;
    for (QWidget* w : pbxDummy->findChildren<QWidget*>()) w->setBackgroundRole(QPalette::Window);
    txtFileName->setReadOnly(true);
    txtAssociatedFiles->setReadOnly(true);
    txtActivityLog->setReadOnly(true);
    cmbSlot->clear();
    // Items "1" to "4" at indices 0 to 3 are the mapping ShowActiveSlot relies on.
    cmbSlot->addItems(
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    InitToolbarImages();
    // The columns must exist before the loads below fill rows.
    InitScheduleListColumns();
    ReadDeviceClock();

    // Set before the loads because a device read of the weekly table uses this slot.
    mActiveWeeklySlot = 1;
    // A download a crash interrupted gives the set old or new, never a mix.
    const evs::SchedulePaths current = evs::CurrentSchedulePaths();
    data::SettleFoldersOf({current.daily, current.weekly, current.calendar});
    // The daily templates load before the weekly table because FillWeekdayRow takes each assigned
    // template's colour from gDailyTemplates.
    LoadDailyTemplates(1, false, true, ShowNonActiveEvents());
    LoadWeeklyAssignment(false);
    LoadCalendarAssignment(1, false);
    ShowCalendarIndicators();

    txtFileName->setText(gSettings.DailyTemplateFile.Trimmed());
    txtAssociatedFiles->setText(evs::GetAssociatedFilesText(txtFileName->text()));

    // The active week as the station reports it.
    bool disabled = false;
    // The callback runs only when the station is actually contacted. The flag records that it ran,
    // so EndExchange runs only after a matching BeginExchange and the exchange count stays
    // balanced.
    const int slot = evs::ReadActiveSlotAtOpening([&] {
        ShowBusyPointer();
        BeginExchange();
        disabled = true;
    });
    if (disabled) {
        EndExchange();
        ShowDefaultPointer();
    }
    ShowActiveSlot(slot);
    mActiveWeeklySlot = slot;

    cmdEditEvent->setEnabled(true);
    cmdActivateSlot->setEnabled(false);
    // The loads above are not edits, so the changed flag is cleared after them.
    mScheduleChanged = false;
    // With InitDir cleared, AskPrimaryFile starts in the current set's folder.
    dlgDBPath().InitDir.clear();
    AddActivityLogEntry(1);
    loading_ = false;
}

void KX_GEN_EventsSchedule::ShowActiveSlot(int slot) {
    // Slots 1 to 4 map to indices 0 to 3. Any other value gives -1, which shows no slot: 3 selects
    // "3", and 0 selects nothing.
    cmbSlot->setCurrentIndex(slot >= 1 && slot <= 4 ? slot - 1 : -1);
}

void KX_GEN_EventsSchedule::BeginExchange() {
    ++exchanges_;
    setEnabled(false);
    escape_->setEnabled(false);
}

void KX_GEN_EventsSchedule::EndExchange() {
    // The count never goes below zero. With Begin, Begin, End the window stays disabled until a
    // second End.
    if (exchanges_ > 0) --exchanges_;
    if (exchanges_ == 0) {
        setEnabled(true);
        escape_->setEnabled(true);
    }
}

void KX_GEN_EventsSchedule::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The load runs after the base class has shown the window, and only on the first show.
    if (!loaded_) LoadWindow();
}

void KX_GEN_EventsSchedule::closeEvent(QCloseEvent* event) {
    // The window's own exchange runs on this window's stack: it stays.
    if (exchanges_ > 0 || loading_) {
        event->ignore();
        return;
    }
    // AskCloseUpload returning true keeps the window open.
    if (mScheduleChanged && AskCloseUpload()) {
        event->ignore();
        return;
    }
    if (mLoadingForm) {
        mLoadingForm->setEnabled(true);
        SetFocusSafe(mLoadingForm);
    }
    // Cleared so that a later close does not touch the loading form again.
    mLoadingForm = nullptr;
    event->accept();
}

// ---- lists -------------------------------------------------------------

bool KX_GEN_EventsSchedule::LoadDailyTemplates(int templateNo, bool fromDevice,
                                               bool rebuildTemplateList, bool showNonActive) {
    ShowBusyPointer();
    const QString path = gSettings.DailyTemplateFile.Trimmed();
    // Starts as the defaults, which LoadPiece writes when the file is missing.
    evs::DailyTable table = evs::DefaultDailyTemplates();
    const bool ok = LoadPiece(
        path, table, fromDevice, ReadWholeTable<evs::DailyTable>,
        [this](evs::DailyTable& t) { return evs::ReadTemplatesFromDevice(t, ProgressView()); });
    // On failure gDailyTemplates and the lists keep their old content; the busy pointer is
    // restored on both paths.
    if (!ok) {
        ShowDefaultPointer();
        return false;
    }
    gDailyTemplates = std::move(table);
    ShowTemplateEvents(templateNo, rebuildTemplateList, showNonActive);
    SetFocusSafe(lvwScheduleTemplateEvents);
    ShowDefaultPointer();
    return true;
}

void KX_GEN_EventsSchedule::ShowTemplateEvents(int templateNo, bool rebuildTemplateList,
                                               bool showNonActive) {
    // A table shorter than kDailyTemplateEventCount is replaced by the defaults, so the
    // TemplateElement indices below stay in range.
    if (gDailyTemplates.size() < std::size_t(kDailyTemplateEventCount))
        gDailyTemplates = evs::DefaultDailyTemplates();
    const QColor text = lvwScheduleTemplates->palette().color(QPalette::Text);
    if (rebuildTemplateList) {
        lvwScheduleTemplates->clear();
        for (int t = 1; t <= kDailyTemplates; ++t) {
            // The first event of each template carries the template's colour and description.
            const DailyTemplateEvent& first =
                gDailyTemplates[std::size_t(evs::TemplateElement(t, 1))];
            auto* row = new QTreeWidgetItem(lvwScheduleTemplates);
            row->setText(kTemplateNo, ZeroPad(t, 2));
            // A colour equal to the list background shows kNoBullets instead of bullets.
            const bool noColour = first.TemplateColor == evs::kListBackgroundColor;
            SetCell(row, kTemplateColor, noColour ? evs::kNoBullets : evs::kBullets,
                    evs::ColorFromValue(first.TemplateColor), true);
            row->setText(kTemplateDescription, first.TemplateDescription.Trimmed());
        }
        // The numbers are zero-padded, so the text sort is numeric: "10" sorts after "09", not
        // after "1".
        lvwScheduleTemplates->sortItems(kTemplateNo, Qt::AscendingOrder);
        lvwScheduleTemplates->setCurrentItem(lvwScheduleTemplates->topLevelItem(0));
        ResizeListColumns(lvwScheduleTemplates, mTemplateColumnWeights, false);
    }
    lvwScheduleTemplateEvents->clear();
    for (int e = 1; e <= kDailyTemplateEvents; ++e) {
        const DailyTemplateEvent& ev =
            gDailyTemplates[std::size_t(evs::TemplateElement(templateNo, e))];
        // Active means a system event ID of 1 or more. Inactive events are skipped unless
        // showNonActive is set.
        const bool active = ev.SystemEventID >= 1;
        if (!active && !showNonActive) continue;
        auto* row = new QTreeWidgetItem(lvwScheduleTemplateEvents);
        row->setText(kEventNo, ZeroPad(ev.EventNo, 2));
        row->setText(kEventDescription, ev.EventDescription.Trimmed());
        SetCell(row, kEventActive, active ? QStringLiteral("Yes") : QStringLiteral("No"),
                active ? evs::ColorFromValue(evs::kActiveEventColor) : text);
        row->setText(kEventTime, evs::TimeText(ev.Time));
        // The ID is padded to three digits: 7 shows as "007".
        row->setText(kEventSystemId,
                     QStringLiteral("%1").arg(int(ev.SystemEventID), 3, 10, QLatin1Char('0')));
    }
    lblActiveEvetCount->setText(QStringLiteral("Active Events Count:"));
    txtActiveEvetCount->setText(
        QString::number(evs::ActiveEventCount(gDailyTemplates, templateNo)));
    // Always sorted by number, in the order last set by OnEventColumnClick.
    lvwScheduleTemplateEvents->sortItems(kEventNo, eventSortOrder_);
    if (lvwScheduleTemplateEvents->topLevelItemCount() > 0)
        lvwScheduleTemplateEvents->setCurrentItem(lvwScheduleTemplateEvents->topLevelItem(0));
    ResizeListColumns(lvwScheduleTemplateEvents, mEventColumnWeights, false);
}

int KX_GEN_EventsSchedule::SelectedEvent() const {
    const QTreeWidgetItem* row = lvwScheduleTemplateEvents->currentItem();
    return row ? row->text(kEventNo).toInt() : 0;
}

void KX_GEN_EventsSchedule::RefreshEventRow(const DailyTemplateEvent& ev, bool wasActive) {
    QTreeWidgetItem* row = lvwScheduleTemplateEvents->currentItem();
    if (!row) return;
    const bool active = ev.SystemEventID >= 1;
    // The shown count changes by one only when the event's active state flipped. With a count of
    // 5, an event made inactive gives 4.
    if (active != wasActive)
        txtActiveEvetCount->setText(
            QString::number(txtActiveEvetCount->text().toInt() + (active ? 1 : -1)));
    row->setText(kEventDescription, ev.EventDescription.Trimmed());
    SetCell(row, kEventActive, active ? QStringLiteral("Yes") : QStringLiteral("No"),
            active ? evs::ColorFromValue(evs::kActiveEventColor) : QColor(0, 0, 255));
    row->setText(kEventTime, evs::TimeText(ev.Time));
    row->setText(kEventSystemId,
                 QStringLiteral("%1").arg(int(ev.SystemEventID), 3, 10, QLatin1Char('0')));
    // Re-sorting can move the edited row, so the list is scrolled back to it.
    lvwScheduleTemplateEvents->sortItems(kEventNo, eventSortOrder_);
    lvwScheduleTemplateEvents->scrollToItem(row);
}

void KX_GEN_EventsSchedule::RefreshTemplateRow(const DailyTemplateEvent& first) {
    QTreeWidgetItem* row = lvwScheduleTemplates->currentItem();
    if (!row) return;
    const bool noColour = first.TemplateColor == evs::kListBackgroundColor;
    SetCell(row, kTemplateColor, noColour ? evs::kNoBullets : evs::kBullets,
            evs::ColorFromValue(first.TemplateColor), true);
    row->setText(kTemplateDescription, first.TemplateDescription.Trimmed());
    lvwScheduleTemplates->sortItems(kTemplateNo, Qt::AscendingOrder);
    lvwScheduleTemplates->scrollToItem(row);
}

bool KX_GEN_EventsSchedule::LoadWeeklyAssignment(bool fromDevice) {
    ShowBusyPointer();
    const QString path = gSettings.WeeklyAssignmentFile.Trimmed();
    evs::WeeklyTable table = evs::DefaultWeeklyAssignments();
    const bool ok = LoadPiece(
        path, table, fromDevice, ReadWholeTable<evs::WeeklyTable>, [this](evs::WeeklyTable& t) {
            // The device read fetches the weekly table of the active slot.
            return evs::ReadWeeklyFromDevice(mActiveWeeklySlot, t, ProgressView());
        });
    if (!ok) {
        ShowDefaultPointer();
        return false;
    }
    mWeeklyAssignments = std::move(table);
    lvwWeekdays->clear();
    for (int n = 1; n <= kWeeklyAssignmentCount; ++n) {
        // Each row is created before FillWeekdayRow, which finds it by position n - 1.
        new QTreeWidgetItem(lvwWeekdays);
        FillWeekdayRow(n);
    }
    lvwWeekdays->setCurrentItem(lvwWeekdays->topLevelItem(0));
    // The first row is the current one, so the remove button follows whether that weekday has a
    // template.
    cmdClearWeekdayAssignment->setEnabled(mWeeklyAssignments[0].TemplateNo >= 1);
    ResizeListColumns(lvwWeekdays, mWeekdayColumnWeights, false);
    ShowDefaultPointer();
    return true;
}

void KX_GEN_EventsSchedule::FillWeekdayRow(int n) {
    QTreeWidgetItem* row = lvwWeekdays->topLevelItem(n - 1);
    if (!row) return;
    // n is 1-based, for both the row and the assignment.
    const WeeklyAssignment& w = mWeeklyAssignments[std::size_t(n - 1)];
    row->setText(kWeekday, evs::WeekdayName(w.RecordNo));
    const int t = w.TemplateNo;
    // Only template numbers from 1 to kDailyTemplates show a number and that template's colour.
    // Any other value, such as 0, shows "None" and an empty cell in the list's base colour.
    if (t >= 1 && t <= kDailyTemplates) {
        SetCell(row, kAssignedTemplate, ZeroPad(t, 2),
                lvwWeekdays->palette().color(QPalette::Text));
        SetCell(row, kTemplateColorCell, evs::kBullets,
                evs::ColorFromValue(
                    gDailyTemplates[std::size_t(evs::TemplateElement(t, 1))].TemplateColor),
                true);
    } else {
        SetCell(row, kAssignedTemplate, QStringLiteral("None"),
                evs::ColorFromValue(evs::kNoTemplateColor));
        SetCell(row, kTemplateColorCell, evs::kNoBullets,
                lvwWeekdays->palette().color(QPalette::Base));
    }
}

bool KX_GEN_EventsSchedule::LoadCalendarAssignment(int resetView, bool fromDevice) {
    ShowBusyPointer();
    const QString path = gSettings.CalendarAssignmentFile.Trimmed();
    // The defaults are built for the current local year and are written when the file is missing.
    evs::CalendarTable table = evs::DefaultCalendarAssignments(CurrentLocalDate().year());
    const bool ok = LoadPiece(
        path, table, fromDevice,
        [](const QString& p, evs::CalendarTable& t) { return LoadCalendarAssignments(p, t); },
        [this](evs::CalendarTable& t) { return evs::ReadCalendarFromDevice(t, ProgressView()); });
    if (!ok) {
        ShowDefaultPointer();
        return false;
    }
    mCalendarAssignments = std::move(table);
    const QDate start = evs::PeriodOfTable(mCalendarAssignments).start;
    // The view is refitted when the table's start differs from the hidden start picker, or on
    // reset. Only a reset also selects the start and updates the hidden picker.
    if (dtpScheduleStartDate->date() != start || resetView == 1) {
        SetCalendarStartDate(start);
        if (resetView == 1) {
            mvwCalendar->SetSelectedDate(start);
            dtpScheduleStartDate->setDate(start);
        }
    }
    ShowSelectedWeek();
    ShowDefaultPointer();
    return true;
}

evs::TransferView KX_GEN_EventsSchedule::ProgressView() {
    evs::TransferView view;
    // Every progress step sets the range again and shows the bar and the label.
    view.progress = [this](int value, int max) {
        prgProgress->setRange(0, max);
        prgProgress->setValue(value);
        prgProgress->show();
        lblInfo->show();
    };
    view.status = [this](const QString& text) { lblInfo->setText(text); };
    // Only the bar is hidden at the end, so the label keeps the last status text.
    view.done = [this] { prgProgress->hide(); };
    return view;
}

// ---- switches and list commands -----------------------------------------

void KX_GEN_EventsSchedule::OnDetails() {
    detailsTag_ = detailsTag_ == 0 ? 1 : 0;
    cmdDetails->setText(ShowDetails() ? QStringLiteral("Hide Deta&ils")
                                      : QStringLiteral("Show Deta&ils"));
    // The event list is hidden while its column widths are recomputed with the new weights, then
    // shown again.
    lvwScheduleTemplateEvents->hide();
    InitScheduleListColumns();
    lvwScheduleTemplateEvents->show();
    SetFocusSafe(lvwScheduleTemplateEvents);
}

void KX_GEN_EventsSchedule::OnNonActive() {
    nonActiveTag_ = nonActiveTag_ == 0 ? 1 : 0;
    cmdNonActive->setText(ShowNonActiveEvents() ? QStringLiteral("Hide Non Acti&ve")
                                                : QStringLiteral("Show Non Acti&ve"));
    // With no template selected, template 1 is shown. The template list itself is not rebuilt.
    ShowTemplateEvents(std::max(1, SelectedTemplate()), false, ShowNonActiveEvents());
    SetFocusSafe(lvwScheduleTemplateEvents);
}

void KX_GEN_EventsSchedule::OnTemplateClick() {
    const int t = SelectedTemplate();
    if (t < 1) return;
    ShowTemplateEvents(t, false, ShowNonActiveEvents());
    lvwScheduleTemplates->scrollToItem(lvwScheduleTemplates->currentItem());
}

void KX_GEN_EventsSchedule::OnEventColumnClick(int column) {
    // One order is shared by all columns and flips on every click, whichever column is clicked.
    // ShowTemplateEvents and RefreshEventRow reuse it when they sort by number.
    eventSortOrder_ =
        eventSortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    lvwScheduleTemplateEvents->header()->setSortIndicatorShown(true);
    lvwScheduleTemplateEvents->header()->setSortIndicator(column, eventSortOrder_);
    lvwScheduleTemplateEvents->sortItems(column, eventSortOrder_);
}

void KX_GEN_EventsSchedule::OnHelp() { OpenHelpFile(kHelpContext, this); }

// ---- file set and log ----------------------------------------------------

// The shared database file dialog for the primary file; it starts in the
// current set's folder until the user picks another one.
std::optional<QString> KX_GEN_EventsSchedule::AskPrimaryFile(bool save) {
    DatabaseFileDialog& dialog = dlgDBPath();
    // The file name is cleared so the dialog does not preselect the previous one.
    dialog.FileName.clear();
    dialog.Filter = {evs::kPrimaryFilter};
    dialog.FilterIndex = 1;
    // The current set's folder is used only when no folder is remembered. OnOpen and OnSaveAs fill
    // InitDir, and LoadWindow clears it.
    if (dialog.InitDir.isEmpty())
        dialog.InitDir = GetParentFolder(gSettings.DailyTemplateFile.Trimmed());
    return save ? dialog.ShowSave(this) : dialog.ShowOpen(this);
}

void KX_GEN_EventsSchedule::OnOpen() {
    const std::optional<QString> chosen = AskPrimaryFile(false);
    // A cancelled or empty choice changes nothing.
    if (!chosen || chosen->isEmpty()) return;
    data::SettleFoldersOf({*chosen});
    dlgDBPath().InitDir = FolderWithSeparator(*chosen);
    txtFileName->setText(*chosen);
    txtAssociatedFiles->setText(evs::GetAssociatedFilesText(*chosen));
    // The loaders read their paths from gSettings, so the new set is made current and saved before
    // they run.
    evs::SetCurrentFileSet(evs::FileSetOf(*chosen));
    SaveSettings();
    LoadDailyTemplates(1, false, true, ShowNonActiveEvents());
    LoadWeeklyAssignment(false);
    LoadCalendarAssignment(1, false);
    AddActivityLogEntry(1);
    ShowCalendarIndicators();
}

void KX_GEN_EventsSchedule::OnSaveAs() {
    // With no file shown there is nothing to copy.
    if (txtFileName->text().isEmpty()) return;
    const std::optional<QString> chosen = AskPrimaryFile(true);
    if (!chosen || chosen->isEmpty()) return;
    if (!evs::CheckPrimaryExtension(*chosen)) return;
    dlgDBPath().InitDir = FolderWithSeparator(*chosen);
    evs::SchedulePaths from = evs::CurrentSchedulePaths();
    from.daily = txtFileName->text();
    const evs::SchedulePaths to = evs::FileSetOf(*chosen);
    // A copy onto the file itself would destroy it, whatever its spelling.
    if (SameFile(*chosen, from.daily) || SameFile(to.weekly, from.weekly) ||
        SameFile(to.calendar, from.calendar)) {
        ShowMessage(QStringLiteral("Save As file name can not be the same as current file name. "
                                   "Please select a different file name."),
                    msg::kOk, msg::kResultOk, msg::kExclamation);
        return;
    }
    // The overwrite question defaults to No, and anything but Yes stops the save.
    if (data::FileExists(*chosen) &&
        ShowMessage(*chosen + QStringLiteral(" already exist.\r\nAre you sure you want to "
                                             "overwrite the displayed schedule associated files ?"),
                    msg::kYesNo, msg::kResultNo, msg::kQuestion) != msg::kResultYes)
        return;
    // If the copy fails, the current set, the shown names and the settings stay as they were.
    if (!evs::CopyFileSet(from, to)) return;
    txtFileName->setText(*chosen);
    txtAssociatedFiles->setText(evs::GetAssociatedFilesText(*chosen));
    evs::SetCurrentFileSet(to);
    SaveSettings();
    dlgDBPath().InitDir = GetParentFolder(*chosen);
}

void KX_GEN_EventsSchedule::OnClear() {
    // Both the kept text and the box are cleared, so the next entry starts a new log.
    logText_.clear();
    txtActivityLog->clear();
}

void KX_GEN_EventsSchedule::AddActivityLogEntry(int kind) {
    evs::ActivityFacts f;
    if (const QTreeWidgetItem* r = lvwScheduleTemplates->currentItem()) f.templateText = r->text(0);
    if (const QTreeWidgetItem* r = lvwScheduleTemplateEvents->currentItem())
        f.eventText = r->text(0);
    if (const QTreeWidgetItem* r = lvwWeekdays->currentItem()) {
        f.weekdayText = r->text(kWeekday);
        f.weekdayTemplateText = r->text(kAssignedTemplate);
    }
    f.firstDate = dtpSelectedFromDate->date();
    f.lastDate = dtpSelectedToDate->date();
    f.copyToDate = dtpCopyToDate->date();
    f.viewDate = mvwCalendar->SelectedDate();
    f.selectedWeek = txtSelectedWeek->text();
    f.slotText = cmbSlot->currentText();
    f.model = gSelectedModel;
    const evs::SchedulePaths paths = evs::CurrentSchedulePaths();
    f.dailyFile = paths.daily;
    f.weeklyFile = paths.weekly;
    f.calendarFile = paths.calendar;
    // The time is the local wall-clock time. kind chooses the wording from the gathered facts.
    const QString line =
        evs::ActivityLogLine(CurrentUtc().toLocalTime().time(), evs::ActivityEntryText(kind, f));
    logText_ = evs::AppendActivityLine(logText_, line);
    QString shown = logText_;
    // logText_ keeps CRLF line ends. The box gets LF line ends and no trailing newline, so it
    // shows no empty last line.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (shown.endsWith(QLatin1Char('\n'))) shown.chop(1);
    txtActivityLog->setPlainText(shown);
    // Scrolls to the bottom so the newest entry is visible.
    txtActivityLog->verticalScrollBar()->setValue(txtActivityLog->verticalScrollBar()->maximum());
}
