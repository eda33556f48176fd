/*
 * Builds and runs the weekly tone and bell schedule window. The schedule lives in
 * gWeeklyToneEvents and in the weekly file named by gSettings; LoadWeeklySchedule fills the table
 * from that file, or writes a default table to it, and lists one day's entries. Download, upload,
 * slot switching, the clock and test tones each connect to the device inside an Exchange on busy_
 * and leave the port closed. The slot combo and the Switch button share activeSlot_,
 * switchStarted_ and mouseUpPending_, so a shown slot other than the active one snaps back unless
 * a switch gets under way. mDeviceUploadRequired marks offline edits, which are offered for upload
 * on closing and switching.
 */
#include "basestation/weekly/KX_GEN_ToneSchedule.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

#include "basestation/weekly/DeviceSlotClock.h"
#include "basestation/weekly/KX_GEN_ToneManualActivation.h"
#include "basestation/weekly/KX_GEN_ToneScheduleAdd.h"
#include "basestation/weekly/WeeklyEventCodec.h"
#include "basestation/weekly/WeeklyProbe.h"
#include "basestation/weekly/WeeklyTable.h"
#include "basestation/weekly/WeeklyTestTone.h"
#include "core/AdminPassword.h"
#include "core/BusyPointer.h"
#include "core/DatabaseFileDialog.h"
#include "core/EnterAsTab.h"
#include "core/EscapeKey.h"
#include "core/FileRoutines.h"
#include "core/Help.h"
#include "core/ListServices.h"
#include "core/MainFormServices.h"
#include "core/ShowMessage.h"
#include "core/WindowHelpers.h"
#include "data/DataFolders.h"
#include "data/FileLayer.h"
#include "data/FileMessages.h"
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
#include "serial/LinkSession.h"
#include "serial/Paging.h"
#include "serial/TickCounter.h"
#include "shell/ImageList.h"
#include "shell/TaskWindowFactory.h"
#include "vocabulary/ToneCombos.h"

namespace {
// Design sizes are in twips and are converted by the platform placement helpers.
constexpr int kWidthTwips = 11910;
constexpr int kHeightTwips = 8565;
constexpr int kToolBarTwips = 570;
constexpr int kHelpContext = 201300;
constexpr int kScheduleWakeTicks = 20;

const QString kCaption = QStringLiteral("Weekly Tone & Bell Schedule");
// Shown whenever a command needs the active slot while activeSlot_ is 0.
const QString kSelectSlot = QStringLiteral("Please select active slot.");

// The bottom strip: the file name, or the progress bar and the status.
constexpr int kStripTop = 7680;
// The file name box ends at 960 + 8880 = 9840 twips; ShowTransferStrip uses that right end to
// place the final status.
constexpr int kFileNameLeft = 960;
constexpr int kFileNameWidth = 8880;
// The status label's place while a transfer runs.
constexpr int kInfoLeft = 5640;
constexpr int kInfoWidth = 4200;
const QString kUploadNow = QStringLiteral(
    "The schedule has have been modified and must be uploaded for your changes to take effect. "
    "Upload now? ");

// Column positions are fixed: text(5) is read as the type and text(2) is coloured as the active
// flag.
const QStringList kColumnCaptions = {
    QStringLiteral("No."),   QStringLiteral("Description"), QStringLiteral("Active"),
    QStringLiteral("Time"),  QStringLiteral("Zone"),        QStringLiteral("Type"),
    QStringLiteral("Level"), QStringLiteral("Length"),      QStringLiteral("Repeat"),
    QStringLiteral("Pause"), QStringLiteral("Duration"),    QStringLiteral("Action Type")};
// A weight of 0 hides its column in SetScheduleColumns. Without details only No., Description,
// Active and Time show, and with details Action Type still stays hidden.
const std::vector<double> kWeightsDetailsHidden = {1, 6, 1.5, 11.5, 0, 0, 0, 0, 0, 0, 0, 0};
const std::vector<double> kWeightsDetailsShown = {1, 4.5, 1.5, 2, 1.5, 1, 1.5, 1.5, 1.5, 2, 2, 0};

// Tool bar buttons: key, caption, tip, image key.
struct ToolButton {
    const char* key;
    const char* caption;
    const char* tip;
    const char* image;
};
// Each toolbar action clicks the hidden button of the same key, so a command has one handler
// however it is started; the array order is the toolbar order.
constexpr ToolButton kToolButtons[] = {
    {"cmdClose", "&Close", "Close", "Close"},
    {"cmdEdit", "&Edit", "Edit Selected Event", "Update"},
    {"cmdUpload", "&Upload", "Upload Schedule", "Upload"},
    {"cmdDownload", "&Download", "Download Schedule", "Download"},
    {"cmdOpen", "&Open", "Open Saved File from Disk", "Open"},
    {"cmdSaveAs", "&Save As", "Save File to Disk", "Save"},
    {"cmdHelp", "&Help", "Help and Instructions ", "Help"},
};

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, int height) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(caption);
    platform::PlaceTwips(button, left, top, width, height);
    return button;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, int left, int top,
                  int width, int height) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAccessibleName(caption);
    platform::PlaceTwips(label, left, top, width, height);
    return label;
}

QComboBox* MakeCombo(QWidget* parent, const char* name, const QString& accessible, int left,
                     int top, int width) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setAccessibleName(accessible);
    platform::PlaceTwips(combo, left, top, width, 315);
    return combo;
}

// Falls back to the style's generic file icon when the main menu has no picture for the key.
QIcon ToolBarPicture(const QString& key, QWidget* window) {
    const QIcon icon = MainMenuPicture(key);
    return icon.isNull() ? window->style()->standardIcon(QStyle::SP_FileIcon) : icon;
}

// Every read of the weekly path trims the setting, so surrounding spaces never reach the file
// calls.
QString CurrentWeeklyFile() { return gSettings.WeeklyToneFile.Trimmed(); }
}  // namespace

class KX_GEN_ToneSchedule::Exchange : public WindowBusy::Scope {
  public:
    // For its lifetime the Exchange holds a WindowBusy scope on the window's busy_; leaving the
    // block that declares it ends the scope.
    explicit Exchange(KX_GEN_ToneSchedule* window) : WindowBusy::Scope(window->busy_) {}
};

KX_GEN_ToneSchedule::KX_GEN_ToneSchedule(QWidget* loadingForm)
    : QWidget(nullptr, Qt::Window), mLoadingForm(loadingForm) {
    setObjectName(QStringLiteral("KX_GEN_ToneSchedule"));
    setWindowTitle(kCaption);
    setAccessibleName(kCaption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(DesignFont());
    platform::FixClientSizeTwips(this, kWidthTwips, kHeightTwips);
    // Controls come before the toolbar, because BuildToolBar looks up the hidden buttons by object
    // name to connect its actions.
    BuildControls();
    BuildToolBar();
    EnableEnterAsTab(this);
}

KX_GEN_ToneSchedule::~KX_GEN_ToneSchedule() = default;

void KX_GEN_ToneSchedule::BuildControls() {
    // The command buttons are never shown; their clicked signals are shared by the toolbar
    // actions, the Escape key and the double-click.
    const auto hidden = [this](const char* name, const QString& caption) {
        QPushButton* b = MakeButton(this, name, caption, 0, 0, 100, 100);
        b->hide();
        return b;
    };
    cmdClose = hidden("cmdClose", QStringLiteral("&Close"));
    cmdEdit = hidden("cmdEdit", QStringLiteral("&Edit"));
    cmdUpload = hidden("cmdUpload", QStringLiteral("&Upload"));
    cmdDownload = hidden("cmdDownload", QStringLiteral("&Download"));
    cmdOpen = hidden("cmdOpen", QStringLiteral("&Open"));
    cmdSaveAs = hidden("cmdSaveAs", QStringLiteral("&Save As"));
    cmdHelp = hidden("cmdHelp", QStringLiteral("&Help"));
    // Escape clicks the hidden Close button, and busy_ is handed the same escape handler.
    esc_ = EscapeClicks(this, cmdClose);
    busy_.SetEscapeKey(esc_);

    lvwMessages = new QTreeWidget(this);
    lvwMessages->setObjectName(QStringLiteral("lvwMessages"));
    lvwMessages->setAccessibleName(QStringLiteral("Double click to edit "));
    lvwMessages->setToolTip(QStringLiteral("Double click to edit "));
    lvwMessages->setRootIsDecorated(false);
    lvwMessages->setAllColumnsShowFocus(true);
    lvwMessages->setUniformRowHeights(true);
    // Header clicks go to ColumnClicked, which sorts the list.
    lvwMessages->header()->setSectionsClickable(true);
    lvwMessages->header()->setSortIndicatorShown(false);
    platform::PlaceTwips(lvwMessages, 120, 660, 11550, 5940);
    // The list, the slot combo and Switch are filtered: focus on the list refreshes Test, and the
    // other two decide when the shown slot snaps back.
    lvwMessages->installEventFilter(this);

    lblWeekDay =
        MakeLabel(this, "lblWeekDay", QStringLiteral("Displayed &Week Day:"), 120, 6765, 1620, 255);
    cmbWeekDay =
        MakeCombo(this, "cmbWeekDay", QStringLiteral("Displayed Week Day:"), 1740, 6720, 1500);
    lblWeekDay->setBuddy(cmbWeekDay);
    cmdCopyFrom =
        MakeButton(this, "cmdCopyFrom", QStringLiteral("Copy &From"), 3360, 6705, 1100, 345);
    cmbCopyWeekDay =
        MakeCombo(this, "cmbCopyWeekDay", QStringLiteral("Copy From"), 4500, 6720, 1500);
    cmdTest = MakeButton(this, "cmdTest", QStringLiteral("&Test Tone"), 6120, 6705, 1200, 345);
    cmdTest->setToolTip(
        QStringLiteral("Test the highlighted tone, bell or embedded voice message "));
    cmdDetails =
        MakeButton(this, "cmdDetails", QStringLiteral("Show Deta&ils"), 7440, 6705, 1500, 345);
    lblSlot = MakeLabel(this, "lblSlot", QStringLiteral("S&lot:"), 9120, 6765, 480, 255);
    cmbSlot = MakeCombo(this, "cmbSlot", QStringLiteral("Slot:"), 9600, 6720, 900);
    lblSlot->setBuddy(cmbSlot);
    cmbSlot->installEventFilter(this);
    cmdActivateSlot =
        MakeButton(this, "cmdActivateSlot", QStringLiteral("Switc&h"), 10620, 6705, 1050, 345);
    cmdActivateSlot->setToolTip(QStringLiteral("Change the active schedule "));
    cmdActivateSlot->installEventFilter(this);

    lblDateTime =
        MakeLabel(this, "lblDateTime", QStringLiteral("Last Date && Time Read from Device:"), 120,
                  7245, 2640, 255);
    // A label without a buddy shows ampersands literally, so its caption is set again with a
    // single one.
    lblDateTime->setText(QStringLiteral("Last Date & Time Read from Device:"));
    txtDateTime = new QLineEdit(this);
    txtDateTime->setObjectName(QStringLiteral("txtDateTime"));
    txtDateTime->setAccessibleName(QStringLiteral("Last Date && Time Read from Device:"));
    txtDateTime->setReadOnly(true);
    txtDateTime->setFrame(false);
    txtDateTime->setFocusPolicy(Qt::NoFocus);
    txtDateTime->setStyleSheet(QStringLiteral("background: palette(button);"));
    platform::PlaceTwips(txtDateTime, 2760, 7230, 3240, 285);
    // The value starts a small gap after the caption, however wide the
    // caption is drawn; the box keeps its right edge.
    {
        // Worked case: for a label at x 8 with a 190-pixel caption, the box starts at the larger
        // of its own x and 8 + 190 + a 90-twip gap, and its width shrinks so its right edge stays
        // put.
        const int captionWidth = lblDateTime->fontMetrics().horizontalAdvance(lblDateTime->text());
        lblDateTime->resize(std::max(lblDateTime->width(), captionWidth), lblDateTime->height());
        const int captionRight = lblDateTime->x() + captionWidth;
        const int left = std::max(txtDateTime->x(), captionRight + platform::TwipsToPixels(90));
        txtDateTime->setGeometry(left, txtDateTime->y(), txtDateTime->geometry().right() + 1 - left,
                                 txtDateTime->height());
    }
    cmdSetDateTime = MakeButton(this, "cmdSetDateTime", QStringLiteral("Set Date && Time &Now"),
                                6120, 7185, 2820, 345);
    cmdSetDateTime->setText(QStringLiteral("Set Date && Time &Now"));
    cmdSetDateTime->setToolTip(
        QStringLiteral("Synchronize date and time of the connected device to the PC clock  "));
    cmdNonActive =
        MakeButton(this, "cmdNonActive", QStringLiteral("Hide Non Acti&ve"), 9120, 7185, 2550, 345);

    lblFileName =
        MakeLabel(this, "lblFileName", QStringLiteral("File Name:"), 120, kStripTop + 45, 840, 255);
    txtFileName = new QLineEdit(this);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    txtFileName->setAccessibleName(QStringLiteral("File Name:"));
    platform::PlaceTwips(txtFileName, kFileNameLeft, kStripTop, kFileNameWidth, 315);
    prgProgress = new QProgressBar(this);
    prgProgress->setObjectName(QStringLiteral("prgProgress"));
    prgProgress->setAccessibleName(QStringLiteral("Progress"));
    prgProgress->setTextVisible(false);
    platform::PlaceTwips(prgProgress, 120, kStripTop, 5400, 315);
    // The progress bar and the status label stay hidden until a transfer starts.
    prgProgress->hide();
    lblInfo = MakeLabel(this, "lblInfo", QStringLiteral("Uploading..."), kInfoLeft, kStripTop + 45,
                        kInfoWidth, 255);
    lblInfo->hide();
    chkOffLine = new QCheckBox(QStringLiteral("Wo&rk Offline"), this);
    chkOffLine->setObjectName(QStringLiteral("chkOffLine"));
    chkOffLine->setAccessibleName(QStringLiteral("Work Offline"));
    platform::PlaceTwips(chkOffLine, 10020, 7695, 1650, 285);

    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdEdit, &QPushButton::clicked, this, &KX_GEN_ToneSchedule::Edit);
    connect(cmdUpload, &QPushButton::clicked, this, &KX_GEN_ToneSchedule::Upload);
    connect(cmdDownload, &QPushButton::clicked, this, &KX_GEN_ToneSchedule::Download);
    connect(cmdActivateSlot, &QPushButton::clicked, this, &KX_GEN_ToneSchedule::ActivateSlot);
    connect(cmdCopyFrom, &QPushButton::clicked, this, &KX_GEN_ToneSchedule::CopyFrom);
    connect(cmdOpen, &QPushButton::clicked, this, &KX_GEN_ToneSchedule::OpenFile);
    connect(cmdSaveAs, &QPushButton::clicked, this, &KX_GEN_ToneSchedule::SaveAs);
    connect(cmdSetDateTime, &QPushButton::clicked, this, &KX_GEN_ToneSchedule::SetDateTime);
    connect(cmdTest, &QPushButton::clicked, this, &KX_GEN_ToneSchedule::TestTone);
    connect(cmdHelp, &QPushButton::clicked, this, &KX_GEN_ToneSchedule::Help);
    connect(cmdDetails, &QPushButton::clicked, this, &KX_GEN_ToneSchedule::ToggleDetails);
    connect(cmdNonActive, &QPushButton::clicked, this, &KX_GEN_ToneSchedule::ToggleNonActive);
    connect(cmbWeekDay, &QComboBox::currentIndexChanged, this,
            &KX_GEN_ToneSchedule::WeekDayChanged);
    connect(cmbCopyWeekDay, &QComboBox::currentIndexChanged, this,
            &KX_GEN_ToneSchedule::CopyWeekDayChanged);
    // Changing the slot only enables Switch; nothing is sent until Switch is clicked.
    connect(cmbSlot, &QComboBox::currentIndexChanged, this, &KX_GEN_ToneSchedule::SlotClicked);
    connect(lvwMessages->header(), &QHeaderView::sectionClicked, this,
            &KX_GEN_ToneSchedule::ColumnClicked);
    connect(lvwMessages, &QTreeWidget::itemClicked, this, &KX_GEN_ToneSchedule::UpdateTestState);
    // A double-click edits only while Edit is enabled.
    connect(lvwMessages, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (cmdEdit->isEnabled()) Edit();
    });
}

void KX_GEN_ToneSchedule::BuildToolBar() {
    tlbMenu = new QToolBar(this);
    tlbMenu->setObjectName(QStringLiteral("tlbMenu"));
    tlbMenu->setAccessibleName(QStringLiteral("Menu"));
    tlbMenu->setMovable(false);
    tlbMenu->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tlbMenu->setGeometry(0, 0, width(), platform::TwipsToPixels(kToolBarTwips));
    for (const ToolButton& b : kToolButtons) {
        QAction* action = tlbMenu->addAction(ToolBarPicture(QString::fromLatin1(b.image), this),
                                             QString::fromLatin1(b.caption));
        action->setObjectName(QString::fromLatin1(b.key));
        action->setToolTip(QString::fromLatin1(b.tip));
        // Each action relays its trigger to the button of the same object name built in
        // BuildControls.
        auto* button = findChild<QPushButton*>(QString::fromLatin1(b.key));
        connect(action, &QAction::triggered, button, &QPushButton::click);
    }
}

// Icons are applied again; once a model has been detected, the upload and download tips name it,
// and before that the generic tips stay.
void KX_GEN_ToneSchedule::InitToolbarImages() {
    for (const ToolButton& b : kToolButtons) {
        QAction* action = tlbMenu->findChild<QAction*>(QString::fromLatin1(b.key));
        if (action) action->setIcon(ToolBarPicture(QString::fromLatin1(b.image), this));
    }
    if (gDetectedModel.isEmpty()) return;
    tlbMenu->findChild<QAction*>(QStringLiteral("cmdUpload"))
        ->setToolTip(QStringLiteral("Upload Schedule to ") + gDetectedModel);
    tlbMenu->findChild<QAction*>(QStringLiteral("cmdDownload"))
        ->setToolTip(QStringLiteral("Download Schedule from ") + gDetectedModel);
}

void KX_GEN_ToneSchedule::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // FormLoad runs on the first show only; later shows skip it.
    if (loaded_) return;
    loaded_ = true;
    FormLoad();
}

void KX_GEN_ToneSchedule::FormLoad() {
    PositionBelowMainForm(this);
    detailsShown_ = false;
    nonActiveShown_ = true;
    txtFileName->setReadOnly(true);
    // Signals are blocked so that filling the slot list and clearing its selection do not run
    // SlotClicked.
    cmbSlot->blockSignals(true);
    cmbSlot->clear();
    cmbSlot->addItems(
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    cmbSlot->setCurrentIndex(-1);
    cmbSlot->blockSignals(false);
    mDeviceUploadRequired = false;
    // The window starts offline, so edits mark the schedule for upload instead of asking at once.
    chkOffLine->setChecked(true);
    txtFileName->setText(CurrentWeeklyFile());

    // The device is read before the columns and day lists are built; a silent device shows slot 1.
    ReadSlotAndFormat();

    InitToolbarImages();
    SetScheduleColumns();
    cmbCopyWeekDay->blockSignals(true);
    LoadWeekDayCombo(cmbCopyWeekDay, 0);
    cmbCopyWeekDay->blockSignals(false);
    cmbWeekDay->blockSignals(true);
    LoadWeekDayCombo(cmbWeekDay, -1);
    cmbWeekDay->blockSignals(false);
    cmbWeekDay->setCurrentIndex(0);  // shows Monday, creating a missing file
    // If the file is still missing at this point, fromDevice is true and the default table is
    // written to it.
    LoadWeeklySchedule(1, !data::FileExists(CurrentWeeklyFile()), nonActiveShown_);
    cmdEdit->setEnabled(true);
    // Copy From and Switch start disabled: both day combos sit on their first entry, and no other
    // slot has been chosen.
    cmdCopyFrom->setEnabled(false);
    cmdActivateSlot->setEnabled(false);
    // Clearing InitDir makes the first Open or Save As start in the weekly file's folder.
    dlgDBPath().InitDir.clear();
}

// The device part of the load: the slot, the event format and the clock, in
// one link session from the wake to the closing of the port.
void KX_GEN_ToneSchedule::ReadSlotAndFormat() {
    Exchange exchange(this);
    LinkSession session;
    if (PingDevice(kScheduleWakeTicks)) {
        ShowSlot(ReadActiveSlotAtLoad([](bool active) {
            if (active)
                ShowBusyPointer();
            else
                ShowDefaultPointer();
        }));
        // The format is probed only when the device answered; a silent device keeps the previous
        // gExtendedToneEventFormat.
        gExtendedToneEventFormat = ProbeExtendedToneFormat(gDetectedModel);
    } else {
        ShowSlot(1);
    }
    // activeSlot_ follows what the combo shows: a slot step that returned 0 leaves index -1, which
    // gives 0.
    activeSlot_ = cmbSlot->currentIndex() + 1;
    // The clock is read even after a silent wake; ReadDeviceClock wakes again and returns N/A if
    // that fails too.
    txtDateTime->setText(ReadDeviceClock());
    SetPortOpen(false, false);
}

std::vector<double> KX_GEN_ToneSchedule::ColumnWeights() const {
    return detailsShown_ ? kWeightsDetailsShown : kWeightsDetailsHidden;
}

void KX_GEN_ToneSchedule::SetScheduleColumns() {
    const std::vector<double> weights = ColumnWeights();
    // Columns are added only once; later calls only resize them, and weights[c] picks from the
    // 12-entry lists.
    if (lvwMessages->columnCount() < kWeeklyColumnCount)
        AddListColumns(lvwMessages, weights, kColumnCaptions);
    else
        ResizeListColumns(lvwMessages, weights, false);
    for (int c = 0; c < kWeeklyColumnCount; ++c)
        lvwMessages->setColumnHidden(c, weights[size_t(c)] == 0);
}

int KX_GEN_ToneSchedule::SelectedDay() const {
    // The item data holds the day number; with no selection the result is 0, which
    // LoadWeeklySchedule and CopyDaySchedule reject.
    return cmbWeekDay->currentIndex() < 0 ? 0 : cmbWeekDay->currentData().toInt();
}

bool KX_GEN_ToneSchedule::LoadWeeklySchedule(int day, bool fromDevice, bool showNonActive) {
    // A day outside 1-7, such as 0 from an empty combo, loads nothing and leaves the list as it
    // was.
    if (day < 1 || day > 7) return false;
    cmbWeekDay->setEnabled(true);
    ShowBusyPointer();
    const QString path = CurrentWeeklyFile();
    // The whole table is reset before it is filled again from the file or from the defaults.
    gWeeklyToneEvents.fill(WeeklyToneRecord{});
    // A missing file or fromDevice builds the default table and writes it to the path, replacing
    // what was there.
    if (data::FileExists(path) && !fromDevice) {
        if (!ReadWeeklyFile(path, gWeeklyToneEvents)) {
            ShowDefaultPointer();
            return false;
        }
    } else {
        FillDefaultWeeklyTable(gWeeklyToneEvents);
        if (!WriteRecordTable(path, gWeeklyToneEvents, QString())) {
            ShowDefaultPointer();
            return false;
        }
    }
    SetPortOpen(false, false);

    lvwMessages->clear();
    // Each day owns kWeeklyToneEntriesPerDay consecutive records; with 48 per day, day 3 starts at
    // record 96.
    const int first = (day - 1) * kWeeklyToneEntriesPerDay;
    for (int n = first; n < first + kWeeklyToneEntriesPerDay; ++n) {
        WeeklyToneRecord& entry = gWeeklyToneEvents[size_t(n)];
        // Inactive entries are skipped only while they are hidden.
        if (!entry.Active && !showNonActive) continue;
        // Zone 0 is changed to 1 in gWeeklyToneEvents itself, not only in the row.
        if (entry.Zone == 0) entry.Zone = 1;
        auto* item = new QTreeWidgetItem(lvwMessages, WeeklyRowTexts(entry));
        // The Active column shows dark red for active entries and blue for inactive ones.
        item->setForeground(2, entry.Active ? QColor(0xC0, 0, 0) : QColor(0, 0, 0xFF));
    }
    // Rows are sorted by No. in the current direction, and the first row becomes current.
    lvwMessages->sortItems(0, sortOrder_);
    if (lvwMessages->topLevelItemCount() > 0)
        lvwMessages->setCurrentItem(lvwMessages->topLevelItem(0));
    ResizeListColumns(lvwMessages, ColumnWeights(), false);
    ShowDefaultPointer();
    return true;
}

void KX_GEN_ToneSchedule::WeekDayChanged() {
    const int day = SelectedDay();
    if (day == 0) return;
    LoadWeeklySchedule(day, false, nonActiveShown_);
    cmdCopyFrom->setEnabled(cmbCopyWeekDay->currentIndex() != cmbWeekDay->currentIndex());
}

void KX_GEN_ToneSchedule::CopyWeekDayChanged() {
    // While cmbWeekDay is disabled, the copy-from state is not refreshed.
    if (cmbWeekDay->isEnabled()) UpdateCopyFromState();
}

void KX_GEN_ToneSchedule::UpdateCopyFromState() {
    // Copy From is enabled only when the two combos sit at different positions.
    cmdCopyFrom->setEnabled(cmbCopyWeekDay->currentIndex() != cmbWeekDay->currentIndex());
}

void KX_GEN_ToneSchedule::ToggleDetails() {
    detailsShown_ = !detailsShown_;
    cmdDetails->setText(detailsShown_ ? QStringLiteral("Hide Details")
                                      : QStringLiteral("Show Details"));
    lvwMessages->hide();
    SetScheduleColumns();
    lvwMessages->show();
    SetFocusSafe(lvwMessages);
}

void KX_GEN_ToneSchedule::ToggleNonActive() {
    nonActiveShown_ = !nonActiveShown_;
    cmdNonActive->setText(nonActiveShown_ ? QStringLiteral("Hide Non Active")
                                          : QStringLiteral("Show Non Active"));
    // Reloads the day so that inactive rows are added or dropped.
    LoadWeeklySchedule(SelectedDay(), false, nonActiveShown_);
    SetFocusSafe(lvwMessages);
}

void KX_GEN_ToneSchedule::ColumnClicked(int column) {
    // Every header click flips the direction, even for a different column: ascending on No.
    // followed by a click on Time sorts Time descending.
    sortOrder_ = sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    lvwMessages->sortItems(column, sortOrder_);
}

void KX_GEN_ToneSchedule::UpdateTestState() {
    // Only the listed models restrict Test; on other models its state is left alone.
    if (!ModelIn(gDetectedModel, {"LQT3385", "LQT3355", "LQT30xx", "LQT805x"})) return;
    QTreeWidgetItem* item = lvwMessages->currentItem();
    if (!item) return;
    // The first word of the Type cell is the function number, so "95 ..." gives 95; 95 and 96
    // disable Test, and a non-number gives 0, which enables it.
    const int fn = item->text(5).section(QLatin1Char(' '), 0, 0).toInt();
    cmdTest->setEnabled(fn != 95 && fn != 96);
}

void KX_GEN_ToneSchedule::Edit() {
    if (lvwMessages->topLevelItemCount() == 0) return;
    if (!RequireAdmin()) return;
    if (activeSlot_ == 0) {
        ShowMessage(kSelectSlot, msg::kOk, msg::kResultOk, msg::kInformation);
        SetFocusSafe(cmbSlot);
        return;
    }
    mMode = 2;
    TaskWindowContext context;
    context.mainWindow = MainForm() ? MainForm()->Window() : nullptr;
    // The editor is created with this window as its loadingForm, which RegisterWeeklyWindows casts
    // back to this class.
    context.loadingForm = this;
    platform::ShowTaskWindow(CreateTaskWindow(QStringLiteral("KX_GEN_ToneScheduleAdd"), context),
                             this);
}

void KX_GEN_ToneSchedule::Help() { OpenHelpFile(kHelpContext, this); }

void KX_GEN_ToneSchedule::ShowSlot(int slot) {
    // A slot outside 1-4 clears the selection, so 0 shows no slot at all.
    cmbSlot->setCurrentIndex(slot >= 1 && slot <= kWeeklySlotCount ? slot - 1 : -1);
}

void KX_GEN_ToneSchedule::ReturnSlotToActive() { ShowSlot(activeSlot_); }

void KX_GEN_ToneSchedule::SlotClicked() {
    const int shown = cmbSlot->currentIndex() + 1;
    // Switch is enabled only for a shown slot that is not the active one.
    cmdActivateSlot->setEnabled(shown != 0 && shown != activeSlot_);
}

void KX_GEN_ToneSchedule::SlotMouseUp() {
    // A mouse-up after a Switch that never got under way snaps the combo back to the active slot;
    // a switch under way leaves the combo to ActivateSlot.
    if (!switchStarted_) ReturnSlotToActive();
}

bool KX_GEN_ToneSchedule::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cmbSlot &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // Only focus the user moves counts: not the window being disabled for
        // an exchange, another window activated or the combo's own list.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool userMove = isEnabled() && !ExchangeRunning() &&
                              reason != Qt::ActiveWindowFocusReason &&
                              reason != Qt::PopupFocusReason;
        // Focus entering the combo records the shown slot in activeSlot_, which later changes are
        // compared with and ReturnSlotToActive restores.
        if (userMove && event->type() == QEvent::FocusIn && cmbSlot->currentIndex() >= 0)
            activeSlot_ = cmbSlot->currentIndex() + 1;
        // Leaving the combo for anywhere except Switch shows the active slot again.
        if (userMove && event->type() == QEvent::FocusOut &&
            QApplication::focusWidget() != cmdActivateSlot)
            ReturnSlotToActive();
    } else if (watched == cmdActivateSlot) {
        if (event->type() == QEvent::MouseButtonPress) {
            // Each press starts a new gesture; ActivateSlot sets switchStarted_ once it has passed
            // its checks.
            switchStarted_ = false;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // A release on the button clicks it first; the check then runs at
            // the end of the click. A release elsewhere only checks.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (cmdActivateSlot->isEnabled() &&
                cmdActivateSlot->rect().contains(mouse->position().toPoint()))
                mouseUpPending_ = true;
            else
                SlotMouseUp();
        }
    } else if (watched == lvwMessages && event->type() == QEvent::FocusIn) {
        UpdateTestState();
    }
    return QWidget::eventFilter(watched, event);
}

void KX_GEN_ToneSchedule::closeEvent(QCloseEvent* event) {
    // Closing is refused while an exchange runs.
    if (ExchangeRunning()) {
        event->ignore();
        return;
    }
    // With offline changes pending, Yes starts the upload and keeps the window open, so it has to
    // be closed again; No closes without uploading.
    if (mDeviceUploadRequired &&
        ShowMessage(kUploadNow, msg::kYesNo, msg::kResultYes, msg::kQuestion) == msg::kResultYes) {
        event->ignore();
        cmdUpload->click();
        return;
    }
    event->accept();
    // The opener is enabled and focused, and mLoadingForm is then cleared.
    if (QWidget* opener = mLoadingForm) {
        opener->setEnabled(true);
        opener->activateWindow();
        SetFocusSafe(opener);
    }
    mLoadingForm = nullptr;
}

// ---- Transfers ------------------------------------------------------------

void KX_GEN_ToneSchedule::ShowTransferStrip(bool transfer) {
    lblFileName->setVisible(!transfer);
    txtFileName->setVisible(!transfer);
    prgProgress->setVisible(transfer);
    if (transfer) {
        // The bar counts every record, one step each, up to kWeeklyToneCount.
        prgProgress->setRange(0, kWeeklyToneCount);
        prgProgress->setValue(0);
        lblInfo->clear();
        platform::PlaceTwips(lblInfo, kInfoLeft, kStripTop + 45, kInfoWidth, 255);
        lblInfo->show();
        return;
    }
    // The file name is back. A final status ("Done !") stays at the strip's
    // right end and the path box ends before it, so neither covers the other.
    const int stripRight = platform::TwipsToPixels(kFileNameLeft + kFileNameWidth);
    int boxRight = stripRight;
    if (lblInfo->text().isEmpty()) {
        lblInfo->hide();
    } else {
        const int width = lblInfo->fontMetrics().horizontalAdvance(lblInfo->text()) + 2;
        lblInfo->setGeometry(stripRight - width, lblInfo->y(), width, lblInfo->height());
        lblInfo->show();
        boxRight = stripRight - width - platform::TwipsToPixels(120);
    }
    txtFileName->resize(boxRight - txtFileName->x(), txtFileName->height());
}

KX_GEN_ToneSchedule::DownloadEnd KX_GEN_ToneSchedule::DownloadWeeklyTable(
    WeeklyToneTableRef table) {
    LinkSession session;
    // A silent device returns at once, without showing the strip.
    if (!PingDevice(kScheduleWakeTicks)) {
        SetPortOpen(false, false);
        return DownloadEnd::Silent;
    }
    // Connects with the capacities before the model's group and the reply width are taken.
    ConnectToDevice(true, false, nullptr);
    const WeeklyGroup group = WeeklyGroupOf(gDetectedModel);
    const int width = WeeklyEventReplyWidth(group, gExtendedToneEventFormat);
    ShowTransferStrip(true);
    bool canceled = false;
    bool dontAsk = false;
    for (int day = 0; day < 7; ++day) {
        for (int event = 0; event < kWeeklyToneEntriesPerDay; ++event) {
            const int n = day * kWeeklyToneEntriesPerDay + event;
            // Progress advances for every record, including those skipped after a cancel or with
            // unsupported schedules, so the bar always reaches kWeeklyToneCount.
            prgProgress->setValue(prgProgress->value() + 1);
            lblInfo->setText(QStringLiteral("Downloading...%1/%2")
                                 .arg(prgProgress->value())
                                 .arg(kWeeklyToneCount));
            if (canceled || !gWeeklyScheduleSupported) continue;
            if (n > 0) LinkSession::YieldPoint();  // a due scheduled page or clock runs here
            // The parameter is the day code followed by the event number in two digits, so event
            // index 4 sends the day code and then 05.
            const QString parameter = QString(WeeklyDayCode(day)) +
                                      QStringLiteral("%1").arg(event + 1, 2, 10, QLatin1Char('0'));
            const QString value =
                QueryDevice(QStringLiteral("?E"), parameter, width, 20, nullptr, true, false, 1);
            WeeklyToneRecord entry;
            // A failed or empty reply keeps the record's default and asks the user; Yes goes on
            // with the next record rather than asking again for this one, and the message option
            // ends further questions.
            if (!value.isEmpty() &&
                ParseWeeklyToneReply(value, n, group, gExtendedToneEventFormat, entry)) {
                table[size_t(n)] = entry;
            } else if (!dontAsk) {
                canceled = AskRetryDownload() != msg::kResultYes;
                dontAsk = gMessageOption;
            }
        }
    }
    lblInfo->clear();
    ShowTransferStrip(false);
    SetPortOpen(false, false);
    // Only a declined question counts as Canceled; with unsupported weekly schedules the default
    // table still comes back as Completed.
    return canceled ? DownloadEnd::Canceled : DownloadEnd::Completed;
}

bool KX_GEN_ToneSchedule::DownloadToDefaultFile() {
    Exchange exchange(this);
    WeeklyToneTable table;
    // The table starts from defaults, so records that were not received keep their default values.
    FillDefaultWeeklyTable(table);
    const DownloadEnd end = DownloadWeeklyTable(table);
    if (end == DownloadEnd::Silent) ShowCommunicationError();
    const QString path = DefaultFilePath(TableKind::WeeklyTone);
    // The default file, with its backup path, is written only for a completed download; a silent,
    // canceled or unwritten one reloads the current file instead.
    if (end != DownloadEnd::Completed ||
        !WriteRecordTable(path, table, DownloadBackupPath(TableKind::WeeklyTone))) {
        LoadWeeklySchedule(SelectedDay(), false, nonActiveShown_);  // the current file again
        return false;
    }
    // The default file is current from now on, also after a restart.
    gSettings.WeeklyToneFile.Set(path);
    SaveSettings(SettingsSave::Automatic);
    txtFileName->setText(path);
    // Both day combos go back to their first entry without signals, and the single reload below
    // shows day 1.
    for (QComboBox* combo : {cmbWeekDay, cmbCopyWeekDay}) {
        combo->blockSignals(true);
        combo->setCurrentIndex(0);
        combo->blockSignals(false);
    }
    UpdateCopyFromState();
    LoadWeeklySchedule(1, false, nonActiveShown_);
    return true;
}

bool KX_GEN_ToneSchedule::UploadWeeklySchedule() {
    const QString path = CurrentWeeklyFile();
    Exchange exchange(this);
    LinkSession session;
    ShowBusyPointer();
    bool done = false;
    if (!PingDevice(kScheduleWakeTicks)) {
        ShowCommunicationError();
    } else {
        ShowTransferStrip(true);
        qsizetype records = 0;
        if (!data::FileExists(path)) {
            ShowUploadFileMissing();
        } else if (ReadRecordTable(path, gWeeklyToneEvents, &records)) {
            // The file's own record count is kept to warn afterwards when it holds more records
            // than are sent.
            const qint64 fileRecords = data::RecordFile(path, 100).Count();
            const WeeklyGroup group = WeeklyGroupOf(gDetectedModel);
            bool failed = false;
            int acknowledged = 0;
            for (int n = 0; n < kWeeklyToneCount; ++n) {
                const WeeklyToneRecord& entry = gWeeklyToneEvents[size_t(n)];
                if (n > 0) LinkSession::YieldPoint();
                prgProgress->setValue(prgProgress->value() + 1);
                // Each record is sent with "PE" and 60 ticks; a failure on a used record (EventNo
                // not 0) stops with a communication error, while a failure on an unused one
                // reports the acknowledged count and stops, which still counts as done.
                if (SendCommand(QStringLiteral("PE"), EncodeWeeklyToneEvent(entry, n, group), 60,
                                nullptr, true, 1, false)) {
                    ++acknowledged;
                    lblInfo->setText(QStringLiteral("Uploading...%1/%2")
                                         .arg(prgProgress->value())
                                         .arg(kWeeklyToneCount));
                } else if (entry.EventNo != 0) {
                    ShowCommunicationError();
                    failed = true;
                    break;
                } else {
                    ShowPartialUpload(int16_t(acknowledged));
                    break;
                }
            }
            if (!failed) {
                // The status callback hides the bar so the wait text shows while the device stores
                // the schedule.
                EndToneScheduleUpload([this](const QString& status) {
                    prgProgress->hide();
                    lblInfo->setText(status);
                });
                lblInfo->setText(QStringLiteral("Done !"));
                mDeviceUploadRequired = false;
                // A file with more records than kWeeklyToneCount gets the partial upload notice
                // even after success.
                if (fileRecords > kWeeklyToneCount) ShowPartialUpload(kWeeklyToneCount);
                done = true;
            }
        }
    }
    // Every path that did not finish leaves "Canceled !" as the strip's status.
    if (!done) lblInfo->setText(QStringLiteral("Canceled !"));
    SetPortOpen(false, false);
    ShowTransferStrip(false);
    ShowDefaultPointer();
    return done;
}

// Connect, check the device, its weekly support and the active slot.
bool KX_GEN_ToneSchedule::CheckTransferAllowed() {
    ConnectToDevice(true, true, this);
    if (!CheckDetectedDevice()) return false;
    if (!gWeeklyScheduleSupported) {
        ShowOptionNotSupported(QStringLiteral("Weekly Tone && Bell Schedule was not selected or"),
                               false);
        return false;
    }
    if (activeSlot_ == 0) {
        ShowMessage(kSelectSlot, msg::kOk, msg::kResultOk, msg::kInformation);
        SetFocusSafe(cmbSlot);
        return false;
    }
    return true;
}

// Serves both Download and Switch, which downloads after activating the slot.
QString KX_GEN_ToneSchedule::DownloadQuestion(const QString& slot) const {
    return QStringLiteral("Default ") + QString(windowTitle()).remove(QLatin1Char('&')) +
           QStringLiteral(
               " file (\\Default.tgw) on this computer will be overwritten.\r\n"
               "Are you sure you want to continue and download the schedule from slot ") +
           slot + QStringLiteral(" ?");
}

void KX_GEN_ToneSchedule::Download() {
    if (!CheckTransferAllowed()) return;
    if (ShowMessage(DownloadQuestion(QString::number(activeSlot_)), msg::kYesNo, msg::kResultNo,
                    msg::kQuestion) != msg::kResultYes)
        return;
    // A successful download replaces the local edits, so no upload is pending any more.
    if (DownloadToDefaultFile()) mDeviceUploadRequired = false;
    raise();
    activateWindow();
}

void KX_GEN_ToneSchedule::Upload() {
    // An empty list or a refused login stops before any connection is made.
    if (lvwMessages->topLevelItemCount() == 0 || !RequireAdmin()) return;
    if (!CheckTransferAllowed()) return;
    const QString question =
        QStringLiteral("This schedule will replace the existing schedule on slot ") +
        QString::number(activeSlot_) + QStringLiteral(" of the ") + gDetectedModel +
        QStringLiteral(". \r\nAre you sure you want to continue ? ");
    if (ShowMessage(question, msg::kYesNo, msg::kResultNo, msg::kQuestion) != msg::kResultYes)
        return;
    UploadWeeklySchedule();
}

void KX_GEN_ToneSchedule::ActivateSlot() {
    // finish runs on every way out: a release over Switch that eventFilter deferred is checked
    // only now, once switchStarted_ has its final value.
    const auto finish = [this] {
        if (mouseUpPending_) {
            mouseUpPending_ = false;
            SlotMouseUp();
        }
    };
    if (!RequireAdmin()) return finish();
    ConnectToDevice(true, true, this);
    if (!CheckDetectedDevice()) return finish();
    // Pending offline edits may be uploaded first; the switch goes on whatever the answer.
    if (mDeviceUploadRequired &&
        ShowMessage(kUploadNow, msg::kYesNo, msg::kResultYes, msg::kQuestion) == msg::kResultYes)
        Upload();
    // Set before the question, so the deferred mouse-up leaves the combo alone; this method
    // restores the combo itself on No or failure.
    switchStarted_ = true;
    const int slot = cmbSlot->currentIndex() + 1;
    if (ShowMessage(DownloadQuestion(cmbSlot->currentText()), msg::kYesNo, msg::kResultNo,
                    msg::kQuestion) != msg::kResultYes) {
        ReturnSlotToActive();
        SetFocusSafe(cmbSlot);
        return finish();
    }
    {
        Exchange exchange(this);
        ShowBusyPointer();
        const bool activated = ActivateDeviceSlot(slot);
        ShowDefaultPointer();
        if (!activated) {
            // On failure the combo shows the previous active slot, or slot 1 when none was known.
            ShowSlot(activeSlot_ == 0 ? 1 : activeSlot_);
            return finish();
        }
        gSettings.ActiveWeeklySlot = int16_t(slot);
        activeSlot_ = slot;
        ShowMessage(QStringLiteral("Slot %1 is the current active slot. ").arg(slot), msg::kOk,
                    msg::kResultOk, msg::kInformation);
        // The new slot's schedule is downloaded into the default file without asking again and
        // without checking the result, then the clock is read again.
        DownloadToDefaultFile();
        txtDateTime->setText(ReadDeviceClock());
        SetPortOpen(false, false);
    }
    // Switch is disabled because the shown slot is now the active one.
    cmdActivateSlot->setEnabled(false);
    raise();
    activateWindow();
    finish();
}

// ---- Tools ----------------------------------------------------------------

bool KX_GEN_ToneSchedule::CopyDaySchedule(int fromDay, int toDay) {
    if (fromDay < 1 || fromDay > 7 || toDay < 1 || toDay > 7) return false;
    const QString path = CurrentWeeklyFile();
    ShowBusyPointer();
    // Worked case: copying day 2 onto day 5 takes records 48-95 onto records 192-239.
    const int from = (fromDay - 1) * kWeeklyToneEntriesPerDay;
    const int to = (toDay - 1) * kWeeklyToneEntriesPerDay;
    QByteArray records;
    for (int i = 0; i < kWeeklyToneEntriesPerDay; ++i) {
        WeeklyToneRecord& target = gWeeklyToneEvents[size_t(to + i)];
        const WeeklyToneRecord& source = gWeeklyToneEvents[size_t(from + i)];
        // Copied field by field, so any other data in the target record is kept.
        target.EventNo = source.EventNo;
        target.Time = source.Time;
        target.Zone = source.Zone;
        target.Type = source.Type;
        target.Length = source.Length;
        target.Level = source.Level;
        target.Repeat = source.Repeat;
        target.Pause = source.Pause;
        target.ActionType = source.ActionType;
        target.Duration = source.Duration;
        target.Description = source.Description;
        target.Active = source.Active;
        records += EncodeRecord(target);
    }
    // The day's 48 records in one write; a shorter file grows to hold them.
    const data::FileResult result =
        data::WriteFileAt(path, qint64(to) * kRecordLength<WeeklyToneRecord>, records);
    ShowDefaultPointer();
    // A failed write is shown with the folder read failure message and returns false.
    if (!result.Ok()) {
        data::ShowFolderReadFailure(result);
        return false;
    }
    return true;
}

void KX_GEN_ToneSchedule::CopyFrom() {
    if (!RequireAdmin()) return;
    const QString question = QStringLiteral("Are you sure you want to copy the schedule from ") +
                             cmbCopyWeekDay->currentText() + QStringLiteral(" to ") +
                             cmbWeekDay->currentText() + QStringLiteral(" ?");
    if (ShowMessage(question, msg::kYesNo, msg::kResultNo, msg::kQuestion) != msg::kResultYes)
        return;
    // The copy result is not checked; the day is reloaded from the file either way.
    CopyDaySchedule(cmbCopyWeekDay->currentData().toInt(), SelectedDay());
    LoadWeeklySchedule(SelectedDay(), false, nonActiveShown_);
    // Offline, the copy only marks the upload as pending.
    if (chkOffLine->isChecked()) {
        mDeviceUploadRequired = true;
        return;
    }
    const QString upload = QStringLiteral("New schedule for ") + cmbWeekDay->currentText() +
                           QStringLiteral(" must be uploaded to ") + gDetectedModel +
                           QStringLiteral(". Upload now? ");
    if (ShowMessage(upload, msg::kYesNo, msg::kResultYes, msg::kQuestion) != msg::kResultYes)
        return;
    ConnectToDevice(true, true, this);
    if (!CheckDetectedDevice()) return;
    UploadWeeklySchedule();
}

namespace {
// The filter offers only .tgw files under the window title; the dialog starts in the weekly file's
// folder until a choice sets InitDir.
std::optional<QString> AskWeeklyPath(QWidget* owner, bool save) {
    DatabaseFileDialog& dialog = dlgDBPath();
    dialog.FileName.clear();
    dialog.Filter = {{owner->windowTitle() + QStringLiteral(" (*.tgw)"), QStringLiteral("*.tgw")}};
    if (dialog.InitDir.isEmpty()) dialog.InitDir = GetParentFolder(CurrentWeeklyFile());
    return save ? dialog.ShowSave(owner) : dialog.ShowOpen(owner);
}
}  // namespace

void KX_GEN_ToneSchedule::OpenFile() {
    const std::optional<QString> chosen = AskWeeklyPath(this, false);
    if (!chosen) return;
    dlgDBPath().InitDir = FolderWithSeparator(*chosen);
    txtFileName->setText(*chosen);
    // The chosen path becomes the weekly file and is saved in the settings before its contents are
    // read.
    gSettings.WeeklyToneFile.Set(*chosen);
    SaveSettings();
    for (QComboBox* combo : {cmbWeekDay, cmbCopyWeekDay}) {
        combo->blockSignals(true);
        combo->setCurrentIndex(0);
        combo->blockSignals(false);
    }
    // These handlers are called by hand because the signals were blocked; day 1 is then loaded
    // once more.
    WeekDayChanged();
    CopyWeekDayChanged();
    LoadWeeklySchedule(1, false, nonActiveShown_);
}

void KX_GEN_ToneSchedule::SaveAs() {
    const QString current = txtFileName->text();
    if (current.isEmpty()) return;
    const std::optional<QString> chosen = AskWeeklyPath(this, true);
    if (!chosen) return;
    if (!CheckFileExtension(*chosen, QStringLiteral(".tgw"), true)) return;
    dlgDBPath().InitDir = FolderWithSeparator(*chosen);
    if (!data::ConfirmSaveAsTarget(*chosen, current)) return;
    // Through a temporary file and a rename: a failed copy leaves no half
    // written target. A failure ends the command without a word.
    if (!data::CopyFile(current, *chosen).Ok()) return;
    txtFileName->setText(*chosen);
    gSettings.WeeklyToneFile.Set(*chosen);
    SaveSettings();
}

// busy_ lets the clock routine mark this window busy while it sets and reads the clock.
void KX_GEN_ToneSchedule::SetDateTime() { SetDeviceClockNow(this, busy_, txtDateTime); }

void KX_GEN_ToneSchedule::TestTone() {
    QTreeWidgetItem* item = lvwMessages->currentItem();
    if (lvwMessages->topLevelItemCount() == 0 || !item) return;
    ConnectToDevice(false, true, this);
    if (!CheckDetectedDevice()) return;
    QStringList cells;
    for (int c = 0; c < kWeeklyColumnCount; ++c) cells << item->text(c);
    const int fn = RowToneFunction(cells);
    // Functions 9 and 10 are not tested on the listed models, and the command returns without a
    // word.
    if (ModelIn(gDetectedModel, {"LQT3385", "LQT3355", "LQT30xx", "LQT805x"}) &&
        (fn == 9 || fn == 10))
        return;
    const ToneActivationRecord activation = TestToneActivation(cells);
    Exchange exchange(this);
    // Test is disabled for the send and enabled again afterwards, whatever the result.
    cmdTest->setEnabled(false);
    ShowBusyPointer();
    SendToneActivation(activation, true);
    ShowDefaultPointer();
    cmdTest->setEnabled(true);
}

// Registers the three weekly windows by name for CreateTaskWindow; the editor gets its schedule
// window by qobject_cast of loadingForm, which yields null when the opener is another kind of
// window.
void RegisterWeeklyWindows() {
    RegisterTaskWindow(QStringLiteral("KX_GEN_ToneSchedule"),
                       [](const TaskWindowContext& context) -> QWidget* {
                           return new KX_GEN_ToneSchedule(context.loadingForm);
                       });
    RegisterTaskWindow(
        QStringLiteral("KX_GEN_ToneManualActivation"),
        [](const TaskWindowContext&) -> QWidget* { return new KX_GEN_ToneManualActivation(); });
    RegisterTaskWindow(QStringLiteral("KX_GEN_ToneScheduleAdd"),
                       [](const TaskWindowContext& context) -> QWidget* {
                           return new KX_GEN_ToneScheduleAdd(
                               qobject_cast<KX_GEN_ToneSchedule*>(context.loadingForm));
                       });
}
