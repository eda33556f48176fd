/*
 * Builds and runs the calendar tone schedule window: a twelve-month view over the schedule's
 * period, a list of one day's events, and frames holding the copy, default week, rotation,
 * activation and device controls. The first show runs FormLoad, which reads the device clock,
 * loads the first day of the settings' calendar file (writing a blank year when the file is
 * missing) and marks days that hold active events. Clicking a date inside the period reloads the
 * list through LoadCalendarDay, and loadedDay_ remembers the day shown so a repeat click loads
 * nothing. Hidden push buttons carry the commands, and tool bar actions click them by object name.
 */
#include "basestation/calendar/KX_GEN_ToneScheduleCalendar.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>

#include "basestation/calendar/CalendarToneDays.h"
#include "basestation/eventschedule/TwelveMonthView.h"
#include "basestation/weekly/DeviceSlotClock.h"
#include "core/AdminPassword.h"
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
#include "core/WindowBusy.h"
#include "core/WindowHelpers.h"
#include "data/DataFolders.h"
#include "data/FileLayer.h"
#include "data/RecordFile.h"
#include "data/Settings.h"
#include "platform/PumpEvents.h"
#include "platform/TaskWindow.h"
#include "platform/Twips.h"
#include "serial/AcceptedDevices.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceClock.h"
#include "serial/DeviceConnection.h"
#include "serial/DeviceMessages.h"
#include "serial/DeviceModels.h"
#include "serial/KX_SerialComm.h"
#include "shell/ImageList.h"
#include "shell/TaskWindowFactory.h"
#include "vocabulary/ToneLists.h"

using platform::PlaceTwips;

namespace {

// The client area in twips. The details pane fills it below a 400-twip strip that holds the tool
// bar.
constexpr int kClientWidth = 15720;  // 15810 x 11400 with the frame
constexpr int kClientHeight = 10980;
// The help topic that OpenHelpFile opens for this window.
constexpr int kHelpContext = 201400;
// The side of an active-day marker in twips, turned into pixels in AttachDayMarkers.
constexpr int kMarkerTwips = 50;

const QString kCaption = QStringLiteral("Calendar Tone & Bell Schedule");
const QString kExtension = QStringLiteral(".tgc");

const QStringList kColumnCaptions = {
    QStringLiteral("No."),   QStringLiteral("Description"), QStringLiteral("Active"),
    QStringLiteral("Time"),  QStringLiteral("Zone"),        QStringLiteral("Type"),
    QStringLiteral("Level"), QStringLiteral("Length"),      QStringLiteral("Repeat"),
    QStringLiteral("Pause"), QStringLiteral("Duration"),    QStringLiteral("Action Type")};
// Relative widths of the 12 columns, in kColumnCaptions order. With details hidden, only No.,
// Description, Active and Time get width, and Time takes most of it.
const std::vector<double> kWeightsDetailsHidden = {1, 6, 1.5, 11.5, 0, 0, 0, 0, 0, 0, 0, 0};
// With details shown, every column except Action Type gets width.
const std::vector<double> kWeightsDetailsShown = {1, 3.5, 1.5, 2, 1.5, 1.5, 1.5, 1.5, 2, 2, 2, 0};
// Column indexes used to read and colour cells. They must match the caption order: No. is 0,
// Active is 2, Type is 5.
enum Column { kNo = 0, kActive = 2, kType = 5 };

// Tool bar buttons: key, caption, tip, image key.
struct ToolButton {
    const char* key;
    const char* caption;
    const char* tip;
    const char* image;
};
// BuildToolBar ties each entry to the hidden button whose object name equals the key.
// InitToolbarImages looks up the icon by the image key. cmdNew has no entry, so it has no tool bar
// action.
constexpr ToolButton kToolButtons[] = {
    {"cmdClose", "&Close    ", "Close", "Close"},
    {"cmdEdit", "&Edit   ", "Edit Selected Event", "Update"},
    {"cmdUpload", "Up&load   ", "Upload Schedule", "Upload"},
    {"cmdDownload", "&Download", "Download Schedule", "Download"},
    {"cmdOpen", "&Open     ", "Open Saved Schedule from Disk", "Open"},
    {"cmdSaveAs", "&Save As   ", "Save Schedule to Disk", "Save"},
    {"cmdHelp", "&Help   ", "Help and Instructions ", "Help"},
};

// A caption with "&&" shows "&"; the accessible name is what shows, without
// the access-key marker.
QString Shown(const QString& caption) {
    // A double "&&" is parked as \x01 so that removing the single access-key "&" leaves it alone.
    // For example, "Set Date && Time &Now" becomes "Set Date & Time Now".
    QString text = caption;
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text.trimmed();
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, int left, int top,
                    int width) {
    auto* b = Named(new QPushButton(caption, parent), name, Shown(caption));
    PlaceTwips(b, left, top, width, 345);
    return b;
}

QLabel* Label(QWidget* parent, const char* name, const QString& caption, int left, int top,
              int width, int height = 255) {
    // A label shows "&&" as a single "&", and uses the same text as its accessible name.
    const QString text = QString(caption).replace(QStringLiteral("&&"), QStringLiteral("&"));
    auto* l = Named(new QLabel(text, parent), name, text);
    PlaceTwips(l, left, top, width, height);
    return l;
}

QLineEdit* TextBox(QWidget* parent, const char* name, const QString& accessible, int left, int top,
                   int width) {
    auto* t = Named(new QLineEdit(parent), name, accessible);
    PlaceTwips(t, left, top, width, 315);
    return t;
}

QDateEdit* DatePicker(QWidget* parent, const char* name, const QString& accessible, int left,
                      int top, int width) {
    auto* d = Named(new QDateEdit(parent), name, accessible);
    d->setCalendarPopup(true);
    PlaceTwips(d, left, top, width, 315);
    return d;
}

QComboBox* Combo(QWidget* parent, const char* name, const QString& accessible, int left, int top,
                 int width) {
    auto* c = Named(new QComboBox(parent), name, accessible);
    PlaceTwips(c, left, top, width, 315);
    return c;
}

// The local date, taken from CurrentUtc. It picks the year of a blank schedule.
QDate Today() { return CurrentUtc().toLocalTime().date(); }

}  // namespace

// Construction order matters. BuildControls creates the buttons that BuildToolBar finds by name.
// The calendar hooks and day markers are attached only after the view exists.
KX_GEN_ToneScheduleCalendar::KX_GEN_ToneScheduleCalendar(QWidget* loadingForm)
    : QWidget(nullptr, Qt::Window), mLoadingForm(loadingForm) {
    setObjectName(QStringLiteral("KX_GEN_ToneScheduleCalendar"));
    setWindowTitle(kCaption);
    setAccessibleName(kCaption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(DesignFont());
    platform::FixClientSizeTwips(this, kClientWidth, kClientHeight);
    BuildControls();
    BuildToolBar();
    ConnectCalendar();
    AttachDayMarkers();
    EnableEnterAsTab(this);
}

KX_GEN_ToneScheduleCalendar::~KX_GEN_ToneScheduleCalendar() = default;

// ---- layout ---------------------------------------------------------------

void KX_GEN_ToneScheduleCalendar::BuildControls() {
    // The command buttons lie out of sight under the main area; the tool bar
    // and their access keys run them.
    const auto command = [this](const char* name, const char* caption) {
        // Each command button sits at -3000 twips, out of focus and lowered, so only its access
        // key and the tool bar action reach it.
        QPushButton* b = Button(this, name, QString::fromLatin1(caption), -3000, -3000, 1000);
        b->setFocusPolicy(Qt::NoFocus);
        b->lower();
        return b;
    };
    cmdClose = command("cmdClose", "&Close");
    cmdEdit = command("cmdEdit", "&Edit");
    cmdUpload = command("cmdUpload", "Up&load");
    cmdDownload = command("cmdDownload", "&Download");
    cmdOpen = command("cmdOpen", "&Open");
    cmdSaveAs = command("cmdSaveAs", "&Save As");
    cmdHelp = command("cmdHelp", "&Help");
    cmdNew = command("cmdNew", "New");
    // busy_ keeps the Escape handler, which clicks cmdClose.
    busy_.SetEscapeKey(EscapeClicks(this, cmdClose));

    // The pane below the tool bar that holds the calendar, the list and both frames. The markers
    // are attached to it as well.
    pbxDetails = Named(new QWidget(this), "pbxDetails", QStringLiteral("Details"));
    PlaceTwips(pbxDetails, 0, 400, kClientWidth, kClientHeight - 400);

    mvwCalendar =
        Named(new TwelveMonthView(2, 6, pbxDetails), "mvwCalendar", QStringLiteral("Calendar"));
    mvwCalendar->setToolTip(
        QStringLiteral("Click on a date to display the daily schedule, press and hold the Shift "
                       "key to select a range of dates "));
    PlaceTwips(mvwCalendar, 0, 0, 15720, 4515);

    lvwMessages =
        Named(new QTreeWidget(pbxDetails), "lvwMessages", QStringLiteral("Double click to edit "));
    lvwMessages->setToolTip(QStringLiteral("Double click to edit "));
    lvwMessages->setRootIsDecorated(false);
    lvwMessages->setAllColumnsShowFocus(true);
    lvwMessages->setUniformRowHeights(true);
    lvwMessages->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwMessages->header()->setSectionsClickable(true);
    lvwMessages->header()->setSectionsMovable(false);
    PlaceTwips(lvwMessages, 60, 4575, 10100, 5850);
    // The filter lets focus arriving on the list refresh the Test button; see eventFilter.
    lvwMessages->installEventFilter(this);

    // Both frames must be built before the connects below, because cmdSetDateTime, cmdTest,
    // cmdDetails, cmdNonActive and the setup buttons are created there.
    BuildScheduleSetup();
    BuildScheduleEvents();

    // The info label and the progress bar start hidden and share the space under the events frame.
    lblInfo = Named(new QLabel(pbxDetails), "lblInfo");
    lblInfo->setFont(DesignFont(true));
    PlaceTwips(lblInfo, 10280, 9700, 5380, 255);
    lblInfo->hide();
    prgProgress = Named(new QProgressBar(pbxDetails), "prgProgress", QStringLiteral("Progress"));
    prgProgress->setTextVisible(false);
    PlaceTwips(prgProgress, 10280, 10030, 5380, 255);
    prgProgress->hide();

    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdEdit, &QPushButton::clicked, this, &KX_GEN_ToneScheduleCalendar::OnEdit);
    connect(cmdDownload, &QPushButton::clicked, this, &KX_GEN_ToneScheduleCalendar::OnDownload);
    connect(cmdUpload, &QPushButton::clicked, this, &KX_GEN_ToneScheduleCalendar::OnUpload);
    connect(cmdSetDateTime, &QPushButton::clicked, this,
            &KX_GEN_ToneScheduleCalendar::OnSetDateTime);
    connect(cmdTest, &QPushButton::clicked, this, &KX_GEN_ToneScheduleCalendar::OnTest);
    connect(cmdClearEvents, &QPushButton::clicked, this,
            &KX_GEN_ToneScheduleCalendar::OnClearEvents);
    connect(cmdCopyFrom, &QPushButton::clicked, this, &KX_GEN_ToneScheduleCalendar::OnCopyFrom);
    connect(cmdDefaultWeek, &QPushButton::clicked, this,
            &KX_GEN_ToneScheduleCalendar::OnDefaultWeek);
    connect(cmdRotation, &QPushButton::clicked, this, &KX_GEN_ToneScheduleCalendar::OnRotation);
    connect(cmdOpen, &QPushButton::clicked, this, &KX_GEN_ToneScheduleCalendar::OnOpen);
    connect(cmdSaveAs, &QPushButton::clicked, this, &KX_GEN_ToneScheduleCalendar::OnSaveAs);
    connect(cmdHelp, &QPushButton::clicked, this, &KX_GEN_ToneScheduleCalendar::OnHelp);
    connect(cmdDetails, &QPushButton::clicked, this, &KX_GEN_ToneScheduleCalendar::OnDetails);
    connect(cmdNonActive, &QPushButton::clicked, this, &KX_GEN_ToneScheduleCalendar::OnNonActive);
    // A double click edits only while Edit is enabled, matching the button's state.
    connect(lvwMessages, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (cmdEdit->isEnabled()) OnEdit();
    });
    connect(lvwMessages, &QTreeWidget::itemClicked, this,
            &KX_GEN_ToneScheduleCalendar::UpdateTestState);
    connect(lvwMessages->header(), &QHeaderView::sectionClicked, this,
            &KX_GEN_ToneScheduleCalendar::OnColumnClick);
}

void KX_GEN_ToneScheduleCalendar::BuildScheduleSetup() {
    fraScheduleSetup = Named(new QGroupBox(QStringLiteral("Schedule Setup"), pbxDetails),
                             "fraScheduleSetup", QStringLiteral("Schedule Setup"));
    PlaceTwips(fraScheduleSetup, 10280, 4530, 5380, 2700);
    QWidget* f = fraScheduleSetup;
    Label(f, "lblSelectedWeek", QStringLiteral("Selected Week:"), 120, 315, 1500);
    txtSelectedWeek =
        TextBox(f, "txtSelectedWeek", QStringLiteral("Selected Week:"), 1650, 270, 3600);
    txtSelectedWeek->setReadOnly(true);
    Label(f, "lblSelectedPeriod", QStringLiteral("Selected Period:"), 120, 705, 1500);
    dtpSelectedFromDate =
        DatePicker(f, "dtpSelectedFromDate", QStringLiteral("Selected Period:"), 1650, 660, 1500);
    Label(f, "lblTo", QStringLiteral("to"), 3225, 705, 250);
    dtpSelectedToDate = DatePicker(f, "dtpSelectedToDate", QStringLiteral("to"), 3750, 660, 1500);
    Label(f, "lblCopyTo", QStringLiteral("Copy to Period Starting at:"), 120, 1095, 2100);
    dtpCopyToDate = DatePicker(f, "dtpCopyToDate", QStringLiteral("Copy to Period Starting at:"),
                               2250, 1050, 1500);
    cmdCopyFrom = Button(f, "cmdCopyFrom", QStringLiteral("Co&py"), 4350, 1035, 900);
    cmdCopyFrom->setToolTip(
        QStringLiteral("Copy the selected period to a new period starting at this date "));
    cmdDefaultWeek =
        Button(f, "cmdDefaultWeek", QStringLiteral("Apply as Default &Week"), 120, 1425, 2400);
    cmdDefaultWeek->setToolTip(
        QStringLiteral("Copy the selected week to all other weeks calendar "));
    Label(f, "lblRotation", QStringLiteral("Schedule Rotation:"), 120, 1875, 1500);
    cmbRotation = Combo(f, "cmbRotation", QStringLiteral("Schedule Rotation:"), 1650, 1830, 2600);
    cmdRotation = Button(f, "cmdRotation", QStringLiteral("&Rotate"), 4350, 1815, 900);
    Label(f, "lblEvents", QStringLiteral("Events:"), 120, 2265, 700);
    cmbEvents = Combo(f, "cmbEvents", QStringLiteral("Events:"), 850, 2220, 3400);
    cmdClearEvents = Button(f, "cmdClearEvents", QStringLiteral("&Apply"), 4350, 2205, 900);

    // The start-month controls belong to the frame but are never shown.
    lblScheduleStartDate =
        Label(f, "lblScheduleStartDate", QStringLiteral("Schedule Start Month:"), 120, 2600, 1500);
    // The start-month date picker still holds the schedule start that LoadCalendarDay compares
    // against, even though it is hidden.
    lblScheduleStartDate->hide();
    dtpScheduleStartDate = DatePicker(f, "dtpScheduleStartDate",
                                      QStringLiteral("Schedule Start Month:"), 1650, 2600, 1500);
    dtpScheduleStartDate->setDisplayFormat(QStringLiteral("MM/yyy"));
    dtpScheduleStartDate->setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
    dtpScheduleStartDate->hide();
    cmdSetScheduleStartDate =
        Button(f, "cmdSetScheduleStartDate", QStringLiteral("Set"), 3250, 2600, 600);
    cmdSetScheduleStartDate->setToolTip(QStringLiteral("Set the schedule start month "));
    cmdSetScheduleStartDate->hide();
}

void KX_GEN_ToneScheduleCalendar::BuildScheduleEvents() {
    fraScheduleEvents =
        Named(new QGroupBox(QStringLiteral("Schedule && Events Information"), pbxDetails),
              "fraScheduleEvents", QStringLiteral("Schedule & Events Information"));
    PlaceTwips(fraScheduleEvents, 10280, 7290, 5380, 2340);
    QWidget* f = fraScheduleEvents;
    lblActiveEvetCount =
        Label(f, "lblActiveEvetCount", QStringLiteral("Active Events Count for 12/31/2011:"), 120,
              315, 3000);
    // The count box takes the label's text as its accessible name. ShowDayEvents rewrites both
    // when a day loads.
    txtActiveEvetCount =
        TextBox(f, "txtActiveEvetCount", lblActiveEvetCount->text(), 3150, 270, 900);
    txtActiveEvetCount->setReadOnly(true);
    lblFileName = Label(f, "lblFileName", QStringLiteral("File Name:"), 120, 705, 900);
    txtFileName = TextBox(f, "txtFileName", QStringLiteral("File Name:"), 1050, 660, 4200);
    txtFileName->setReadOnly(true);
    lblDateTime = Label(f, "lblDateTime", QStringLiteral("Last Date && Time Read from Device:"),
                        120, 1035, 1500, 420);
    lblDateTime->setWordWrap(true);
    txtDateTime = TextBox(f, "txtDateTime", QStringLiteral("Last Date & Time Read from Device:"),
                          1650, 1080, 3600);
    txtDateTime->setReadOnly(true);
    cmdSetDateTime =
        Button(f, "cmdSetDateTime", QStringLiteral("Set Date && Time &Now"), 120, 1500, 2500);
    cmdSetDateTime->setToolTip(
        QStringLiteral("Synchronize date and time of the connected device to the PC clock  "));
    cmdTest = Button(f, "cmdTest", QStringLiteral("&Test Tone"), 2750, 1500, 2500);
    cmdTest->setToolTip(
        QStringLiteral("Test the highlighted tone, bell or embedded voice message "));
    cmdDetails = Button(f, "cmdDetails", QStringLiteral("Show Deta&ils"), 120, 1890, 2500);
    cmdNonActive = Button(f, "cmdNonActive", QStringLiteral("Hide Non &Active"), 2750, 1890, 2500);
}

void KX_GEN_ToneScheduleCalendar::BuildToolBar() {
    tlbMenu = Named(new QToolBar(this), "tlbMenu", QStringLiteral("Commands"));
    tlbMenu->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tlbMenu->setIconSize(QSize(16, 16));
    tlbMenu->setAutoFillBackground(true);
    PlaceTwips(tlbMenu, 0, 0, kClientWidth, 390);
    for (const ToolButton& b : kToolButtons) {
        QAction* a = tlbMenu->addAction(QString::fromLatin1(b.caption));
        a->setObjectName(QString::fromLatin1(b.key));
        a->setToolTip(QString::fromLatin1(b.tip));
        // The button of the same key runs the command.
        QPushButton* target = findChild<QPushButton*>(QString::fromLatin1(b.key));
        connect(a, &QAction::triggered, this, [target] {
            if (target) target->click();
        });
    }
}

void KX_GEN_ToneScheduleCalendar::InitToolbarImages() {
    for (const ToolButton& b : kToolButtons) {
        QAction* a = tlbMenu->findChild<QAction*>(QString::fromLatin1(b.key));
        const QIcon icon = MainMenuPicture(QString::fromLatin1(b.image));
        // A missing image falls back to the standard file icon, so every action has an icon.
        if (a) a->setIcon(icon.isNull() ? style()->standardIcon(QStyle::SP_FileIcon) : icon);
    }
    // Once a device model has been detected, the upload and download tips name it.
    if (!gDetectedModel.isEmpty()) {
        QAction* up = tlbMenu->findChild<QAction*>(QStringLiteral("cmdUpload"));
        QAction* down = tlbMenu->findChild<QAction*>(QStringLiteral("cmdDownload"));
        up->setToolTip(QStringLiteral("Upload Schedule to ") + gDetectedModel);
        down->setToolTip(QStringLiteral("Download Schedule from ") + gDetectedModel);
    }
}

void KX_GEN_ToneScheduleCalendar::InitEventListColumns() {
    const std::vector<double>& weights =
        ShowDetails() ? kWeightsDetailsShown : kWeightsDetailsHidden;
    // The first call adds all twelve columns. Later calls, once twelve exist, only resize them to
    // the current weights.
    if (lvwMessages->columnCount() == kColumnCaptions.size())
        ResizeListColumns(lvwMessages, weights, false);
    else
        AddListColumns(lvwMessages, weights, kColumnCaptions);
}

void KX_GEN_ToneScheduleCalendar::LoadRotationCombo() {
    cmbRotation->clear();
    const char* const kEntries[] = {"Rotate 1 Day Forward", "Rotate 1 Day Backwards",
                                    "Rotate 1 Month Forward", "Rotate 1 Month Backwards"};
    // Each entry's data is its position from 1 to 4, in list order.
    for (int i = 0; i < 4; ++i) cmbRotation->addItem(QString::fromLatin1(kEntries[i]), i + 1);
    cmbRotation->setCurrentIndex(0);
}

void KX_GEN_ToneScheduleCalendar::LoadEventsActionCombo() {
    cmbEvents->clear();
    const char* const kEntries[] = {
        "Deactivate Events on Selected Day", "Deactivate Events on Selected Month",
        "Activate Events on Selected Day", "Activate Events on Selected Month"};
    // Entries 1 and 2 deactivate and entries 3 and 4 activate, for the selected day or month. The
    // item data carries that number.
    for (int i = 0; i < 4; ++i) cmbEvents->addItem(QString::fromLatin1(kEntries[i]), i + 1);
    cmbEvents->setCurrentIndex(0);
}

// ---- load and close -------------------------------------------------------

void KX_GEN_ToneScheduleCalendar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The load runs once, on the first show; later shows only repeat QWidget's handling.
    if (!loaded_) FormLoad();
}

void KX_GEN_ToneScheduleCalendar::FormLoad() {
    loaded_ = true;
    loading_ = true;  // the load talks to the device: the window stays till it ends
    PositionBelowMainForm(this);
    // OnDetails and OnNonActive flip these tags, and ShowDetails and ShowNonActive read them.
    detailsTag_ = 0;
    nonActiveTag_ = 1;
    for (QGroupBox* frame : {fraScheduleSetup, fraScheduleEvents})
        frame->setBackgroundRole(QPalette::Window);
    txtFileName->setReadOnly(true);
    // The file box shows the trimmed settings path, which is the path LoadCalendarDay reads.
    txtFileName->setText(CalendarFile());
    InitToolbarImages();
    InitEventListColumns();
    LoadRotationCombo();
    LoadEventsActionCombo();
    // The device clock is read before the day loads. LoadCalendarDay then calls SetPortOpen(false,
    // false).
    ReadDeviceClock();
    // Day index 1 is slot 0. With index 1, LoadCalendarDay also sets the period and selects its
    // first day.
    LoadCalendarDay(1, false, ShowNonActive());
    RefreshDayMarkers();
    // This matches the selection LoadCalendarDay just made, so clicking that day again reloads
    // nothing.
    loadedDay_ = mvwCalendar->MinDate();
    cmdEdit->setEnabled(true);
    mScheduleChanged = false;
    // Clearing InitDir makes the next file dialog start in the current file's folder; see
    // AskCalendarPath.
    dlgDBPath().InitDir.clear();
    loading_ = false;
    SetFocusSafe(lvwMessages);
}

void KX_GEN_ToneScheduleCalendar::closeEvent(QCloseEvent* event) {
    // The window cannot close while a device exchange or the load is running.
    if (ExchangeRunning() || loading_) {
        event->ignore();
        return;
    }
    // The question names the date in the copy-to picker. Answering No closes the window without
    // uploading.
    if (mScheduleChanged &&
        ShowMessage(QStringLiteral("The schedule for the period starting at ") +
                        evs::ShortDate(dtpCopyToDate->date()) +
                        QStringLiteral(" has been modified and must be uploaded for your changes "
                                       "to take effect. Upload now? "),
                    msg::kYesNo, msg::kResultYes, msg::kQuestion) == msg::kResultYes) {
        // The window stays open. The upload writes into the device on the
        // port, so the login and the device are checked as for Upload.
        event->ignore();
        if (CheckTransferAllowed()) UploadCalendarSchedule();
        return;
    }
    event->accept();
    // The opening window is re-enabled and focused. Clearing mLoadingForm means this happens only
    // once.
    if (QWidget* opener = mLoadingForm) {
        opener->setEnabled(true);
        opener->activateWindow();
        SetFocusSafe(opener);
    }
    mLoadingForm = nullptr;
}

bool KX_GEN_ToneScheduleCalendar::eventFilter(QObject* watched, QEvent* event) {
    // Focus entering the list refreshes Test, so keyboard focus updates it as well as a click.
    if (watched == lvwMessages && event->type() == QEvent::FocusIn) UpdateTestState();
    return QWidget::eventFilter(watched, event);
}

QString KX_GEN_ToneScheduleCalendar::CalendarFile() { return gSettings.CalendarToneFile.Trimmed(); }

// ---- period, selection and markers ------------------------------------------

evs::CalendarPeriod KX_GEN_ToneScheduleCalendar::Period() const {
    // The period is derived from the view's first date, the date SetSchedulePeriod set.
    return evs::PeriodFrom(mvwCalendar->MinDate());
}

void KX_GEN_ToneScheduleCalendar::SetSchedulePeriod(const QDate& start) {
    evs::ShowCalendarPeriod(mvwCalendar, {dtpSelectedFromDate, dtpSelectedToDate, dtpCopyToDate},
                            start);
    // The start the day loader compares with: a period set here (a month
    // rotation) is not set again by every later load.
    dtpScheduleStartDate->setDate(mvwCalendar->MinDate());
}

void KX_GEN_ToneScheduleCalendar::ShowSelectedWeek() {
    txtSelectedWeek->setText(evs::WeekText(mvwCalendar->SelectedDate()));
}

void KX_GEN_ToneScheduleCalendar::ConnectCalendar() {
    // The view asks before each selection change, and setting cancel refuses the change.
    mvwCalendar->selectionChanging = [this](const QDate& first, const QDate& last, bool& cancel) {
        SelectionChanging(first, last, cancel);
    };
    evs::ConnectPeriodPickers(mvwCalendar, dtpSelectedFromDate, dtpSelectedToDate, txtSelectedWeek);
}

void KX_GEN_ToneScheduleCalendar::SelectionChanging(const QDate& first, const QDate& last,
                                                    bool& cancel) {
    // Changes made while hidden, disabled or loading pass through without a reload, so
    // LoadCalendarDay can move the selection itself.
    if (!isVisible() || !isEnabled() || loading_) return;
    // The list shows that day already: nothing is loaded again, and a click
    // that changes nothing is refused.
    if (last == loadedDay_) {
        // A click that reproduces the current selection exactly is refused. A change that keeps
        // the loaded day as its last date is allowed but loads nothing.
        cancel = first == mvwCalendar->SelectionStart() && last == mvwCalendar->SelectionEnd();
        return;
    }
    const evs::CalendarPeriod p = Period();
    // Inside the period, the list follows the last date of the selection.
    if (p.Contains(first) && p.Contains(last)) {
        if (last != loadedDay_) LoadDayOf(last);
        return;
    }
    cancel = true;
    // Outside the period, the selection snaps to the nearer bound: the start if either end lies
    // before it, otherwise the end. The selection is then set to that single day.
    const QDate bound = first < p.start || last < p.start ? p.start : p.end;
    mvwCalendar->SetSelectedDate(bound);
    if (bound != loadedDay_) LoadDayOf(bound);
}

void KX_GEN_ToneScheduleCalendar::LoadDayOf(const QDate& date) {
    // The day index is 1 plus the days from the period start. The start itself is index 1, and
    // start + 3 days is index 4.
    LoadCalendarDay(int(Period().start.daysTo(date)) + 1, false, ShowNonActive());
    loadedDay_ = date;
}

void KX_GEN_ToneScheduleCalendar::AttachDayMarkers() {
    evs::DayMarkers::Style style;
    style.objectName = QStringLiteral("pbxIndicator");
    // 50 twips, rounded up to whole pixels so the square stays in sight.
    const int side = (kMarkerTwips + platform::kTwipsPerPixel - 1) / platform::kTwipsPerPixel;
    style.size = QSize(side, side);
    // Under the day's number, at the foot of its cell.
    style.place = [](const QRect& cell, const QSize& size) {
        return QPoint(cell.center().x() - size.width() / 2 + 1, cell.bottom() - size.height());
    };
    style.glyph = [](QLabel* marker, const QDate&) {
        marker->setAutoFillBackground(true);
        QPalette palette = marker->palette();
        palette.setColor(QPalette::Window, QColor(255, 128, 0));
        marker->setPalette(palette);
        marker->setAccessibleName(QStringLiteral("Active events"));
    };
    pbxIndicator.Attach(pbxDetails, mvwCalendar, std::move(style));
}

void KX_GEN_ToneScheduleCalendar::SetIndicatorStatus(const QDate& eventDate, bool status) {
    pbxIndicator.SetStatus(eventDate, status);
}

void KX_GEN_ToneScheduleCalendar::RefreshDayMarkers() {
    ShowBusyPointer();
    // The markers are first rebuilt, cleared, for the whole period, and pending events are pumped
    // so the view repaints before the file is scanned.
    pbxIndicator.Rebuild(Period());
    platform::PumpPendingEvents();
    // One read of the whole file; a file that is missing or cannot be read
    // shows no marker (and is never created here).
    QByteArray bytes;
    const int length = kRecordLength<CalendarToneRecord>;
    const QString path = CalendarFile();
    if (data::FileExists(path) &&
        data::ReadFileAt(path, 0, qint64(kCalendarToneCount) * length, bytes).Ok()) {
        // A short file gives fewer records, and only whole records are counted.
        const int records = int(bytes.size() / length);
        for (int slot = 0; slot < kCalendarDaySlots; ++slot) {
            for (int e = 1; e <= cal::kEventsPerDay; ++e) {
                const int n = slot * cal::kEventsPerDay + e;
                // n is the 1-based record number. Past the file's end, a slot's scan stops, and so
                // does every later slot's.
                if (n > records) break;
                const CalendarToneRecord r =
                    DecodeRecord<CalendarToneRecord>(bytes.mid(qsizetype(n - 1) * length, length));
                // One active event is enough to mark a day. The day is taken from that record's
                // Day, and the scan moves on to the next slot.
                if (!r.Active) continue;
                SetIndicatorStatus(evs::RecordDateToDate(r.Day), true);
                break;
            }
        }
    }
    ShowDefaultPointer();
}

// ---- the day list -----------------------------------------------------------

bool KX_GEN_ToneScheduleCalendar::LoadCalendarDay(int dayIndex, bool download, bool showNonActive) {
    ShowBusyPointer();
    const auto fail = [] {
        ShowDefaultPointer();
        return false;
    };
    QString path = CalendarFile();
    QDate start;
    // An existing file is read for its start unless a download is asked for. Otherwise the day
    // comes from a blank year.
    if (data::FileExists(path) && !download) {
        if (!cal::ReadScheduleStart(path, start)) return fail();
    } else {
        // A blank year from 1 January, filled from the device when asked.
        start = QDate(Today().year(), 1, 1);
        cal::CalendarToneTable table = cal::BlankCalendarYear(start.year());
        if (download) {
            // The day count is the year's length. For example, 1 Jan 2024 to 1 Jan 2025 is 366
            // days.
            if (!DownloadYear(table, start, int(start.daysTo(start.addYears(1))))) return fail();
            // A downloaded year goes to the default file, with a backup, and becomes the settings'
            // calendar file. The settings are saved at once.
            path = DefaultFilePath(TableKind::CalendarTone);
            if (!WriteRecordTable(path, table, DownloadBackupPath(TableKind::CalendarTone)))
                return fail();
            gSettings.CalendarToneFile.Set(path);
            SaveSettings(SettingsSave::Automatic);
            txtFileName->setText(path);
        } else if (!WriteRecordTable(path, table, QString())) {
            return fail();
        }
    }
    SetPortOpen(false, false);
    // The period is redrawn only when the start differs from the stored one, or for day 1, which
    // also selects the start date.
    if (dtpScheduleStartDate->date() != start || dayIndex == 1) {
        SetSchedulePeriod(start);
        if (dayIndex == 1) {
            mvwCalendar->SetSelectedDate(start);
            dtpScheduleStartDate->setDate(start);
        }
    }
    std::vector<CalendarToneRecord> events;
    // The slot is one less than the 1-based day index.
    if (!cal::ReadCalendarDay(path, dayIndex - 1, events)) return fail();
    ShowDayEvents(events, showNonActive);
    SetFocusSafe(lvwMessages);
    ShowDefaultPointer();
    return true;
}

void KX_GEN_ToneScheduleCalendar::ShowDayEvents(const std::vector<CalendarToneRecord>& events,
                                                bool showNonActive) {
    lvwMessages->clear();
    // The count includes every active event, whether or not its row is shown.
    int active = 0;
    QList<QTreeWidgetItem*> rows;
    for (const CalendarToneRecord& r : events) {
        if (r.Active) ++active;
        if (!r.Active && !showNonActive) continue;
        auto* row = new QTreeWidgetItem(cal::CalendarRowTexts(r));
        // The Active cell is red for an active event and blue for an inactive one. RefreshEventRow
        // keeps the same colours.
        row->setForeground(kActive, r.Active ? QColor(192, 0, 0) : QColor(0, 0, 255));
        rows.append(row);
    }
    lvwMessages->addTopLevelItems(rows);
    // The caption date comes from the Day of the slot's last event. For an empty list it is an
    // empty date.
    const QDate day = events.empty() ? QDate() : evs::RecordDateToDate(events.back().Day);
    lblActiveEvetCount->setText(QStringLiteral("Active Events Count for ") +
                                day.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char(':'));
    txtActiveEvetCount->setAccessibleName(lblActiveEvetCount->text());
    txtActiveEvetCount->setText(QString::number(active));
    ShowSelectedWeek();
    // The rows are sorted by No. in the order the last header click left.
    lvwMessages->sortItems(kNo, sortOrder_);
    if (lvwMessages->topLevelItemCount() > 0)
        lvwMessages->setCurrentItem(lvwMessages->topLevelItem(0));
    ResizeListColumns(lvwMessages, ShowDetails() ? kWeightsDetailsShown : kWeightsDetailsHidden,
                      false);
}

// ---- list commands --------------------------------------------------------------

void KX_GEN_ToneScheduleCalendar::OnDetails() {
    // Each press flips between details shown and hidden. The caption names the next action.
    detailsTag_ = detailsTag_ == 0 ? 1 : 0;
    cmdDetails->setText(ShowDetails() ? QStringLiteral("Hide Deta&ils")
                                      : QStringLiteral("Show Deta&ils"));
    // The list is hidden while its columns are resized and shown again after.
    lvwMessages->hide();
    InitEventListColumns();
    lvwMessages->show();
    SetFocusSafe(lvwMessages);
}

void KX_GEN_ToneScheduleCalendar::OnNonActive() {
    nonActiveTag_ = nonActiveTag_ == 0 ? 1 : 0;
    cmdNonActive->setText(ShowNonActive() ? QStringLiteral("Hide Non Acti&ve")
                                          : QStringLiteral("Show Non Acti&ve"));
    // The list reloads for the selection's last date, the day the list follows, so rows hidden or
    // shown change at once.
    const QDate day = mvwCalendar->SelectionEnd();
    LoadCalendarDay(int(Period().start.daysTo(day)) + 1, false, ShowNonActive());
    loadedDay_ = day;
    SetFocusSafe(lvwMessages);
}

void KX_GEN_ToneScheduleCalendar::OnColumnClick(int column) {
    // Each header click flips the order for the clicked column. Later day loads sort by No. in
    // that order.
    sortOrder_ = sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    lvwMessages->sortItems(column, sortOrder_);
}

void KX_GEN_ToneScheduleCalendar::UpdateTestState() {
    // Only for these models does the Test state follow the current row. For any other model the
    // button is left as it is.
    if (!ModelIn(gDetectedModel, {"LQT3385", "LQT3355", "LQT30xx", "LQT805x"})) return;
    const QTreeWidgetItem* row = lvwMessages->currentItem();
    if (!row) return;
    // The Type cell begins with its code. For example, "98 ..." gives 98, which is turned back
    // into its function text for the comparison.
    const QString type =
        DeviceFunctionText(row->text(kType).section(QLatin1Char(' '), 0, 0).toInt(), true);
    // Test is disabled for countdown and device activation events, and enabled for every other
    // type.
    cmdTest->setEnabled(type != QLatin1String("98 - Start Countdown") &&
                        type != QLatin1String("99 - Device Activation"));
}

int KX_GEN_ToneScheduleCalendar::SelectedEventNo() const {
    const QTreeWidgetItem* row = lvwMessages->currentItem();
    // Returns 0 when no row is current.
    return row ? row->text(kNo).toInt() : 0;
}

void KX_GEN_ToneScheduleCalendar::RefreshEventRow(const QStringList& texts) {
    QTreeWidgetItem* row = lvwMessages->currentItem();
    // The texts are the row's columns from Description on: texts[c] goes to column c + 1, and the
    // Active text is texts[kActive - 1].
    if (!row || texts.size() < kActive) return;
    const bool active = texts[kActive - 1] == QLatin1String("Yes");
    const bool wasActive = row->text(kActive) == QLatin1String("Yes");
    // The count changes only when Active flips. For example, 3 with an event going from No to Yes
    // becomes 4, and Yes to No gives 2.
    const int count = txtActiveEvetCount->text().toInt() + (active == wasActive ? 0
                                                            : active            ? 1
                                                                                : -1);
    txtActiveEvetCount->setText(QString::number(count));
    for (int c = 0; c < texts.size() && c + 1 < cal::kColumnCount; ++c)
        row->setText(c + 1, texts[c]);
    row->setForeground(kActive, active ? QColor(192, 0, 0) : QColor(0, 0, 255));
    // The day's marker follows whether the loaded day still has an active event.
    SetIndicatorStatus(loadedDay_, count > 0);
    lvwMessages->sortItems(kNo, sortOrder_);
    lvwMessages->scrollToItem(row);
}

void KX_GEN_ToneScheduleCalendar::OnEdit() {
    if (lvwMessages->topLevelItemCount() == 0) return;
    // The editor is created through the factory with this window as its loading form, which
    // RegisterCalendarWindows casts back to this class.
    mMode = 2;
    TaskWindowContext context;
    context.mainWindow = MainForm() ? MainForm()->Window() : nullptr;
    context.loadingForm = this;
    platform::ShowTaskWindow(
        CreateTaskWindow(QStringLiteral("KX_GEN_ToneScheduleCalendarlAdd"), context), this);
}

void KX_GEN_ToneScheduleCalendar::OnHelp() { OpenHelpFile(kHelpContext, this); }

// ---- files ----------------------------------------------------------------------

namespace {
std::optional<QString> AskCalendarPath(QWidget* owner, bool save) {
    DatabaseFileDialog& dialog = dlgDBPath();
    dialog.FileName.clear();
    // Only files with the schedule extension are offered, under the window's title.
    dialog.Filter = {{owner->windowTitle() + QStringLiteral(" (*") + kExtension + QLatin1Char(')'),
                      QStringLiteral("*") + kExtension}};
    // The dialog starts in the current file's folder unless an earlier choice set InitDir.
    if (dialog.InitDir.isEmpty())
        dialog.InitDir = GetParentFolder(KX_GEN_ToneScheduleCalendar::CalendarFile());
    return save ? dialog.ShowSave(owner) : dialog.ShowOpen(owner);
}
}  // namespace

void KX_GEN_ToneScheduleCalendar::OnOpen() {
    const std::optional<QString> chosen = AskCalendarPath(this, false);
    if (!chosen || chosen->isEmpty()) return;
    // Later dialogs start in the chosen folder.
    dlgDBPath().InitDir = FolderWithSeparator(*chosen);
    // A file that names no schedule start is not taken; the current file stays.
    QDate start;
    // ReadScheduleStart shows its own message before returning false.
    if (!cal::ReadScheduleStart(*chosen, start)) return;
    txtFileName->setText(*chosen);
    gSettings.CalendarToneFile.Set(*chosen);
    SaveSettings();
    // The new file's first day is loaded and its markers redrawn. loadedDay_ then matches that
    // first day.
    LoadCalendarDay(1, false, ShowNonActive());
    RefreshDayMarkers();
    loadedDay_ = mvwCalendar->MinDate();
}

void KX_GEN_ToneScheduleCalendar::OnSaveAs() {
    const QString current = txtFileName->text();
    if (current.isEmpty()) return;
    const std::optional<QString> chosen = AskCalendarPath(this, true);
    if (!chosen || chosen->isEmpty()) return;
    // A path without the schedule extension ends the command.
    if (!CheckFileExtension(*chosen, kExtension, true)) return;
    dlgDBPath().InitDir = FolderWithSeparator(*chosen);
    // If the target is refused, for example when it is the current file or an overwrite is
    // declined, the command ends.
    if (!data::ConfirmSaveAsTarget(*chosen, current)) return;
    // Through a temporary file and a rename: a failed copy leaves no half
    // written target. A failure ends the command without a word.
    QByteArray contents;
    // The current file is read whole and written to the new path.
    if (!data::ReadWholeFile(current, contents, qint64(kCalendarToneCount) * 100).Ok()) return;
    if (!data::ReplaceFile(*chosen, contents, QString()).Ok()) return;
    // Only after a successful copy do the window and the settings switch to the new file.
    txtFileName->setText(*chosen);
    gSettings.CalendarToneFile.Set(*chosen);
    SaveSettings();
}
