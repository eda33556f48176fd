/*
 * Builds and runs the "Base Stations & Consoles" window. Page 0 holds the member list, the display
 * or event settings frame and the message box; page 1 shows the detected model. Hidden command
 * buttons are mirrored by a toolbar whose actions carry the same object names. The mode chosen
 * from the selected model decides whether the window works on the device file and gDeviceTable or
 * the event file and gEventTable, and it sets the columns, the search entries and the settings
 * panel shown. The constructor reads the table file and fills the list. On first show a zero-delay
 * timer runs CompleteLoad, which connects to the station and fills the model details. SystemBusy
 * counts busy work, and closing is refused while it or paging runs.
 */
#include "basestation/system/KX_PPM_MainSystem.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "basestation/events/EventSettingsPanel.h"
#include "basestation/system/StationRecordLines.h"
#include "core/BusyPointer.h"
#include "core/ControlNames.h"
#include "core/DatabaseFileDialog.h"
#include "core/EscapeKey.h"
#include "core/KX_SYS_LoadingMessage.h"
#include "core/ListServices.h"
#include "core/ShowMessage.h"
#include "core/WindowHelpers.h"
#include "data/DeviceEventFiles.h"
#include "data/FileMessages.h"
#include "data/RecordFile.h"
#include "data/Settings.h"
#include "data/StationTables.h"
#include "platform/PumpEvents.h"
#include "platform/Twips.h"
#include "serial/AcceptedDevices.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceConnection.h"
#include "serial/Paging.h"
#include "serial/SerialToolWindow.h"
#include "serial/TickCounter.h"
#include "shell/ImageList.h"
#include "shell/TaskWindowFactory.h"
#include "vocabulary/CodedList.h"
#include "vocabulary/DisplayPageCombos.h"

using platform::PlaceTwips;

namespace {

// Window size in twips.
constexpr int kWidthTwips = 13155;
constexpr int kHeightTwips = 9270;
// The message box is cut back to this many characters whenever it grows past it.
constexpr int kMessageMaxLength = 230;
// In events mode the message box moves down by this many twips and shrinks by the same amount,
// leaving room for the taller events frame.
constexpr int kEventsMessageShift = 1600;
// Column 0 holds the description. The type ID column is hidden by InitMemberListColumns but is
// still searched.
constexpr int kIdColumn = 1;
constexpr int kTypeIdColumn = 2;
constexpr int kTypeColumn = 3;
constexpr int kCodeColumn = 4;
// Text colour of group rows, also used for flashing info text; other rows use kUserColour.
const QColor kGroupColour(192, 0, 0);
const QColor kUserColour(0, 0, 255);

// Creates a named widget and places it in twips. Label and LockedBox follow the same pattern.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption, int left, int top,
                    int width, int height) {
    auto* button = Named(new QPushButton(caption, parent), name);
    PlaceTwips(button, left, top, width, height);
    return button;
}

QLabel* Label(QWidget* parent, const char* name, const QString& caption, int left, int top,
              int width, int height) {
    auto* label = Named(new QLabel(caption, parent), name);
    PlaceTwips(label, left, top, width, height);
    return label;
}

// Read-only box; when grey is set, its base colour is light grey.
QLineEdit* LockedBox(QWidget* parent, const char* name, int left, int top, int width, int height,
                     bool grey) {
    auto* box = Named(new QLineEdit(parent), name);
    box->setReadOnly(true);
    if (grey) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
        box->setPalette(palette);
    }
    PlaceTwips(box, left, top, width, height);
    return box;
}

// Zero pads to seven digits, so 42 gives "0000042".
QString Code7(int code) { return QStringLiteral("%1").arg(code, 7, 10, QLatin1Char('0')); }

}  // namespace

// ---- busy guard --------------------------------------------------------------

SystemBusy::SystemBusy(KX_PPM_MainSystem* window, bool disableWindow)
    : window_(window),
      pointer_(ScreenPointer()),
      windowEnabled_(window->isEnabled()),
      closeEnabled_(window->cmdClose->isEnabled()) {
    // Nested guards each add one, and Busy() lets closeEvent refuse while any is alive. The
    // enabled states were captured before disabling, so the destructor restores them as they were
    // instead of forcing them on.
    ++window->busy_;
    if (disableWindow) {
        window->setEnabled(false);
        window->cmdClose->setEnabled(false);
    }
}

// The pointer is restored even when window_ is null. It also hides the info label and shows the
// file-name row again, undoing a ShowInfo that kept the info.
SystemBusy::~SystemBusy() {
    SetScreenPointer(pointer_);
    if (!window_) return;
    --window_->busy_;
    window_->cmdClose->setEnabled(closeEnabled_);
    window_->setEnabled(windowEnabled_);
    window_->lblInfo->hide();
    window_->lblFileName->show();
    window_->txtFileName->show();
}

// ---- building ----------------------------------------------------------------

KX_PPM_MainSystem::KX_PPM_MainSystem() {
    setObjectName(QStringLiteral("KX_PPM_MainSystem"));
    // The window deletes itself when closed.
    setAttribute(Qt::WA_DeleteOnClose);
    // mode_ must be set before BuildWindow, because ApplyMode, the column setup and LoadTableFile
    // all read it.
    mode_ = ModeForModel(gSelectedModel);
    MakeFixedDialog(this, QStringLiteral("Base Stations & Consoles"), kWidthTwips, kHeightTwips);
    setFont(DesignFont());
    BuildWindow();

    // Load steps 1 to 8.
    PositionBelowMainForm(this);
    InitMemberListColumns();
    mSelectedIDs = QStringList{QString()};
    mDeviceUploadRequired = false;
    txtFileName->setReadOnly(true);
    cmdEdit->setEnabled(true);
    cmdUpload->setEnabled(true);
    cmdDownload->setEnabled(true);
    // Runs after BuildWindow because it uses the toolbar, the two frames and the message box.
    ApplyMode();
    cmbSearchIn->setCurrentIndex(0);
    cmdLastPage->setEnabled(false);
    // Copies the enabled states set just above onto the toolbar actions.
    SyncToolBar();
    ClearWindow();
    // Fills gDeviceTable or gEventTable, then the list, from the mode's file.
    LoadTableFile();
    ShowInfo(QString());
    if (gDatabaseReady && !gSettings.AutoHideOnStartup) KX_SYS_LoadingMessage::Unload();
    LoadSlotCombo(cmbDisplaySlot, 0);
    LoadDisplaySliceCombo(cmbDisplaySlice, 0);
    LoadDisplayDurationCombo(cmbDisplayTimeout, 0);
    LoadDisplayColorCombo(cmbDisplayColor, 0);
    LoadDisplayEffectCombo(cmbDisplayEffect, 0);
    LoadDisplayFontHeightCombo(cmbDisplayFont, 0);
    LoadDisplayAlignmentCombo(cmbDisplayAlignment, 0);
    // eventPanel_ exists only in events mode; every event-panel method returns early when it is
    // null.
    if (EventsMode()) BuildEventPanel();
    tabMessages->setCurrentIndex(0);
}

KX_PPM_MainSystem::~KX_PPM_MainSystem() = default;

void KX_PPM_MainSystem::BuildWindow() {
    // These buttons are hidden; the toolbar actions with the same object names stand in for them.
    cmdClose = MakeHiddenCommand(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    EscapeClicks(this, cmdClose);
    cmdDownload =
        MakeHiddenCommand(this, QStringLiteral("cmdDownload"), QStringLiteral("&Download"));
    cmdUpload = MakeHiddenCommand(this, QStringLiteral("cmdUpload"), QStringLiteral("&Upload"));
    cmdOpen = MakeHiddenCommand(this, QStringLiteral("cmdOpen"), QStringLiteral("&Open"));
    cmdSaveAs = MakeHiddenCommand(this, QStringLiteral("cmdSaveAs"), QStringLiteral("&Save As"));
    cmdCustomAlerts =
        MakeHiddenCommand(this, QStringLiteral("cmdCustomAlerts"), QStringLiteral("Custom Alerts"));
    cmdToneSchedule =
        MakeHiddenCommand(this, QStringLiteral("cmdToneSchedule"), QStringLiteral("Tone Schedule"));
    cmdHelp = MakeHiddenCommand(this, QStringLiteral("cmdHelp"), QStringLiteral("&Help"));
    cmdActivation =
        MakeHiddenCommand(this, QStringLiteral("cmdActivation"), QStringLiteral("Activation"));

    // Page 0 holds the members and messaging, page 1 the system options.
    tabMessages = Named(new QTabWidget(this), "tabMessages");
    PlaceTwips(tabMessages, 60, 630, 13035, 7500);
    auto* page0 = Named(new QWidget, "tabMessagesPage0");
    auto* page1 = Named(new QWidget, "tabMessagesPage1");
    tabMessages->addTab(page0, QStringLiteral("System Devices && &Messaging"));
    tabMessages->addTab(page1, QStringLiteral("S&ystem Options && Details"));
    BuildPageMembers(page0);
    BuildPageOptions(page1);
    BuildStatusStrip();
    // Built after the pages, since the toolbar entries point to buttons the pages create.
    BuildToolBar();

    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdAdd, &QPushButton::clicked, this, &KX_PPM_MainSystem::AddClicked);
    connect(cmdEdit, &QPushButton::clicked, this, &KX_PPM_MainSystem::EditClicked);
    connect(cmdActivation, &QPushButton::clicked, this, &KX_PPM_MainSystem::ActivationClicked);
    connect(cmdCustomAlerts, &QPushButton::clicked, this, &KX_PPM_MainSystem::CustomAlertsClicked);
    connect(cmdToneSchedule, &QPushButton::clicked, this, &KX_PPM_MainSystem::ToneScheduleClicked);
    connect(cmdCoverageTest, &QPushButton::clicked, this, &KX_PPM_MainSystem::CoverageTestClicked);
    connect(cmdSetDateTime, &QPushButton::clicked, this, &KX_PPM_MainSystem::SetDateTimeClicked);
    connect(cmdHelp, &QPushButton::clicked, this, &KX_PPM_MainSystem::HelpClicked);
    connect(cmdDownload, &QPushButton::clicked, this, &KX_PPM_MainSystem::DownloadClicked);
    connect(cmdUpload, &QPushButton::clicked, this, &KX_PPM_MainSystem::UploadClicked);
    connect(cmdDelete, &QPushButton::clicked, this, &KX_PPM_MainSystem::DeleteClicked);
    connect(cmdOpen, &QPushButton::clicked, this, &KX_PPM_MainSystem::OpenClicked);
    connect(cmdSaveAs, &QPushButton::clicked, this, &KX_PPM_MainSystem::SaveAsClicked);
    connect(cmdGlobalCodeUpdate, &QPushButton::clicked, this,
            &KX_PPM_MainSystem::GlobalCodeUpdateClicked);
    connect(cmdSendPage, &QPushButton::clicked, this, &KX_PPM_MainSystem::SendPageClicked);
    connect(cmdClearDisplay, &QPushButton::clicked, this, &KX_PPM_MainSystem::ClearDisplayClicked);
    connect(cmdLastPage, &QPushButton::clicked, this, &KX_PPM_MainSystem::LastPageClicked);
    connect(cmdClear, &QPushButton::clicked, this, &KX_PPM_MainSystem::ClearClicked);
    connect(cmdCopyDisplayCommand, &QPushButton::clicked, this,
            &KX_PPM_MainSystem::CopyDisplayCommandClicked);
    connect(tabMessages, &QTabWidget::currentChanged, this, &KX_PPM_MainSystem::PageChanged);
    connect(txtSearch, &QLineEdit::textChanged, this, &KX_PPM_MainSystem::SearchChanged);
    connect(lvwMembers->header(), &QHeaderView::sectionClicked, this,
            &KX_PPM_MainSystem::HeaderClicked);
    // A double-click acts like the Edit button.
    connect(lvwMembers, &QTreeWidget::itemDoubleClicked, this, [this] { cmdEdit->click(); });
}

void KX_PPM_MainSystem::BuildPageMembers(QWidget* page) {
    lblSearchIn = Label(page, "lblSearchIn", QStringLiteral("S&earch in:"), 120, 165, 900, 255);
    cmbSearchIn = Named(new QComboBox(page), "cmbSearchIn");
    PlaceTwips(cmbSearchIn, 1050, 120, 2000, 315);
    lblSearchIn->setBuddy(cmbSearchIn);
    lblSearch = Label(page, "lblSearch", QStringLiteral("S&earch for:"), 3200, 165, 1000, 255);
    txtSearch = Named(new QLineEdit(page), "txtSearch");
    PlaceTwips(txtSearch, 4250, 120, 3400, 315);
    lblSearch->setBuddy(txtSearch);
    // eventFilter uses this filter to select the whole search text on focus.
    txtSearch->installEventFilter(this);

    lvwMembers = Named(new QTreeWidget(page), "lvwMembers");
    PlaceTwips(lvwMembers, 120, 540, 7530, 5900);
    lvwMembers->setRootIsDecorated(false);
    lvwMembers->setUniformRowHeights(true);
    lvwMembers->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvwMembers->setAllColumnsShowFocus(true);
    lvwMembers->header()->setSectionsClickable(true);
    lvwMembers->header()->setSortIndicatorShown(true);
    lvwMembers->installEventFilter(this);
    // Key and mouse releases on the list reach eventFilter, which loads the selected event into
    // the panel.
    lvwMembers->viewport()->installEventFilter(this);

    fraDeviceSettings =
        Named(new QGroupBox(QStringLiteral("     Apply Alphanumeric Display Settings"), page),
              "fraDeviceSettings");
    PlaceTwips(fraDeviceSettings, 7800, 60, 5040, 3700);
    chkUseDisplayParameters = Named(new QCheckBox(fraDeviceSettings), "chkUseDisplayParameters");
    chkUseDisplayParameters->setToolTip(QStringLiteral("Apply Alphanumeric Display Settings"));
    PlaceTwips(chkUseDisplayParameters, 90, 0, 255, 255);
    // The frame title starts with blanks so the check box can sit over them.
    PlaceOverTitleBlanks(fraDeviceSettings, chkUseDisplayParameters);
    struct ComboRow {
        QLabel** label;
        QComboBox** combo;
        const char* labelName;
        const char* comboName;
        const char* caption;
    };
    const ComboRow rows[] = {
        {&lblDisplaySlot, &cmbDisplaySlot, "lblDisplaySlot", "cmbDisplaySlot", "Slot:"},
        {&lblDisplaySlice, &cmbDisplaySlice, "lblDisplaySlice", "cmbDisplaySlice", "Time Slice:"},
        {&lblDisplayEffect, &cmbDisplayEffect, "lblDisplayEffect", "cmbDisplayEffect", "E&ffect:"},
        {&lblDisplayColor, &cmbDisplayColor, "lblDisplayColor", "cmbDisplayColor",
         "Color and Intensity:"},
        {&lblDisplayTimeout, &cmbDisplayTimeout, "lblDisplayTimeout", "cmbDisplayTimeout",
         "Timeout:"},
        {&lblDisplayFont, &cmbDisplayFont, "lblDisplayFont", "cmbDisplayFont", "Font:"},
        {&lblDisplayAlignment, &cmbDisplayAlignment, "lblDisplayAlignment", "cmbDisplayAlignment",
         "Alignment:"},
    };
    // Each combo row sits 420 twips below the one before, with its label 30 twips lower than the
    // combo. The seven rows start at 330, 750, 1170 and so on, ending at 2850, above the buttons
    // at 3250.
    int top = 330;
    for (const ComboRow& row : rows) {
        *row.label = Label(fraDeviceSettings, row.labelName, QString::fromLatin1(row.caption), 150,
                           top + 30, 1650, 255);
        *row.combo = Named(new QComboBox(fraDeviceSettings), row.comboName);
        (*row.combo)->setMaxVisibleItems(20);
        PlaceTwips(*row.combo, 1850, top, 3050, 315);
        (*row.label)->setBuddy(*row.combo);
        top += 420;
    }
    cmdClearDisplay = Button(fraDeviceSettings, "cmdClearDisplay", QStringLiteral("Clear D&isplay"),
                             150, 3250, 1600, 360);
    cmdCopyDisplayCommand = Button(fraDeviceSettings, "cmdCopyDisplayCommand",
                                   QStringLiteral("Copy Command"), 3300, 3250, 1600, 360);

    fraEventsSettings =
        Named(new QGroupBox(QStringLiteral("Selected Event Settings"), page), "fraEventsSettings");
    // Same place as the display settings frame; ApplyMode shows only one of the two.
    PlaceTwips(fraEventsSettings, 7800, 60, 5040, 5300);

    txtMessage = Named(new QPlainTextEdit(page), "txtMessage");
    txtMessage->setToolTip(QStringLiteral("Message"));
    PlaceTwips(txtMessage, 7800, 3850, 5040, 2590);

    constexpr int kButtonTop = 6560, kButtonHeight = 420;
    cmdAdd = Button(page, "cmdAdd", QStringLiteral("&Add"), 120, kButtonTop, 1150, kButtonHeight);
    cmdEdit =
        Button(page, "cmdEdit", QStringLiteral("&Edit"), 1330, kButtonTop, 1150, kButtonHeight);
    cmdDelete =
        Button(page, "cmdDelete", QStringLiteral("D&elete"), 2540, kButtonTop, 1150, kButtonHeight);
    cmdGlobalCodeUpdate = Button(page, "cmdGlobalCodeUpdate", QStringLiteral("Global Code Update"),
                                 3750, kButtonTop, 1900, kButtonHeight);
    mnuGlobalCodeUpdate =
        Named(new QMenu(QStringLiteral("Global Code Update"), this), "mnuGlobalCodeUpdate");
    // The two actions start without text; choosing one calls GlobalCodeUpdateOption with its
    // index.
    for (int i = 0; i < 2; ++i) {
        mnuGlobalCodeUpdateOptions[i] = mnuGlobalCodeUpdate->addAction(QString());
        mnuGlobalCodeUpdateOptions[i]->setObjectName(
            QStringLiteral("mnuGlobalCodeUpdateOptions%1").arg(i));
        connect(mnuGlobalCodeUpdateOptions[i], &QAction::triggered, this,
                [this, i] { GlobalCodeUpdateOption(i); });
    }
    cmdClear =
        Button(page, "cmdClear", QStringLiteral("C&lear"), 7800, kButtonTop, 1200, kButtonHeight);
    cmdLastPage = Button(page, "cmdLastPage", QStringLiteral("&Last Page"), 9060, kButtonTop, 1500,
                         kButtonHeight);
    // Same place as cmdLastPage; ApplyMode shows one of them, depending on events mode.
    cmdCopyEventCommand = Button(page, "cmdCopyEventCommand", QStringLiteral("Copy Command"), 9060,
                                 kButtonTop, 1500, kButtonHeight);
    cmdSendPage =
        Button(page, "cmdSendPage", QStringLiteral("Send"), 11340, kButtonTop, 1500, kButtonHeight);
}

void KX_PPM_MainSystem::BuildPageOptions(QWidget* page) {
    fraGeneralDetails = Named(new QGroupBox(page), "fraGeneralDetails");
    PlaceTwips(fraGeneralDetails, 120, 120, 6000, 2500);
    lblDevice =
        Label(fraGeneralDetails, "lblDevice", QStringLiteral("Model:"), 200, 400, 1400, 255);
    // The three read-only boxes are filled by CompleteLoad from the detected model, version and
    // serial.
    txtDevice = LockedBox(fraGeneralDetails, "txtDevice", 1700, 360, 4000, 315, true);
    lblVersion =
        Label(fraGeneralDetails, "lblVersion", QStringLiteral("Version:"), 200, 840, 1400, 255);
    txtVersion = LockedBox(fraGeneralDetails, "txtVersion", 1700, 800, 4000, 315, true);
    lblSerialNumber = Label(fraGeneralDetails, "lblSerialNumber", QStringLiteral("Serial Number:"),
                            200, 1280, 1400, 255);
    txtSerialNumber = LockedBox(fraGeneralDetails, "txtSerialNumber", 1700, 1240, 4000, 315, true);
    cmdSetDateTime = Button(fraGeneralDetails, "cmdSetDateTime",
                            QStringLiteral("Set Date && Time &Now"), 200, 1800, 2650, 420);
    cmdCoverageTest = Button(fraGeneralDetails, "cmdCoverageTest",
                             QStringLiteral("&TX Coverage Test"), 3050, 1800, 2650, 420);
}

void KX_PPM_MainSystem::BuildStatusStrip() {
    pbxInfo = Named(new QFrame(this), "pbxInfo");
    PlaceTwips(pbxInfo, 0, 8400, kWidthTwips, 600);
    lblFileName = Label(pbxInfo, "lblFileName", QStringLiteral("File Name:"), 120, 170, 900, 255);
    txtFileName = LockedBox(pbxInfo, "txtFileName", 1050, 130, 6550, 315, false);
    lblFileName->setBuddy(txtFileName);
    // Shares the file-name row's place. ShowInfo and SystemBusy switch between the two.
    lblInfo = Label(pbxInfo, "lblInfo", QString(), 120, 170, 7480, 255);
    lblInfo->hide();
    prgProgress = Named(new QProgressBar(pbxInfo), "prgProgress");
    prgProgress->setTextVisible(false);
    prgProgress->setToolTip(QStringLiteral("Progress"));
    PlaceTwips(prgProgress, 7750, 160, 3300, 255);
    prgProgress->hide();
    // WorkOffline reads this box.
    chkOffLine = Named(new QCheckBox(QStringLiteral("Wo&rk Offline"), pbxInfo), "chkOffLine");
    PlaceTwips(chkOffLine, 11250, 130, 1800, 315);
    chkOffLine->setChecked(false);
}

void KX_PPM_MainSystem::BuildToolBar() {
    // The image lists live as long as the window, since the images lambda keeps raw pointers to
    // them.
    menuImages_ = std::make_unique<ImageList>(QStringLiteral("ilsMenuImage"));
    menuImagesHot_ = std::make_unique<ImageList>(QStringLiteral("ilsMenuImageHot"));
    listIcons_ = std::make_unique<ImageList>(QStringLiteral("ilsListIcons"));
    FillMenuImages(*menuImages_, *menuImagesHot_);
    FillListIcons(*listIcons_);
    const ToolImageSource images = [this](const QString& key) {
        return PictureWithHot(menuImages_.get(), menuImagesHot_.get(), key);
    };
    tlbMenu =
        MakeCommandToolBar(this,
                           {{cmdClose, "Close", "Close", "&Close    "},
                            {nullptr, "", ""},
                            {cmdEdit, "Edit Selected Record ", "Update", "&Edit     "},
                            {nullptr, "", ""},
                            {cmdUpload, "Upload", "Upload", "&Upload     "},
                            {cmdDownload, "Download", "Download", "&Download"},
                            {nullptr, "", ""},
                            {cmdOpen, "Open Saved File from Disk", "Open", "&Open     "},
                            {cmdSaveAs, "Save File to Disk", "Save", "&Save As   "},
                            {nullptr, "", ""},
                            {cmdActivation, "Pre-Programmed Activations && Messages ",
                             "ListUpdateOn", "Activations", "cmdActivations"},
                            {cmdCustomAlerts, "Custom Audio Alerts", "Audio", "Alerts    "},
                            {cmdToneSchedule, "Tone && Bell Schedules", "Search", "Schedules  "},
                            {nullptr, "", ""},
                            {cmdHelp, "Help and Instructions ", "Help", "&Help     "}},
                           images);
    // The Edit button and the separator after it are hidden.
    const QList<QAction*> actions = tlbMenu->actions();
    // Hides the Edit action together with the action right after it.
    for (int i = 0; i < actions.size(); ++i) {
        if (actions[i]->objectName() == QLatin1String("cmdEdit")) {
            actions[i]->setVisible(false);
            if (i + 1 < actions.size()) actions[i + 1]->setVisible(false);
        }
    }
    // With a detected model, the upload and download tips name it, for example "Upload to "
    // followed by the model.
    if (!gDetectedModel.isEmpty()) {
        for (QAction* a : actions) {
            if (a->objectName() == QLatin1String("cmdUpload"))
                a->setToolTip(a->toolTip() + QStringLiteral(" to ") + gDetectedModel);
            if (a->objectName() == QLatin1String("cmdDownload"))
                a->setToolTip(a->toolTip() + QStringLiteral(" from ") + gDetectedModel);
        }
    }
    // ApplyMode attaches this menu to the schedule button outside events mode.
    mnuSchedule = Named(new QMenu(QStringLiteral("Schedule"), this), "mnuSchedule");
    mnuScheduleOptions[0] = mnuSchedule->addAction(QStringLiteral("&Weekly Tone && Bell Schedule"));
    mnuScheduleOptions[1] =
        mnuSchedule->addAction(QStringLiteral("&Calendar Tone && Bell Schedule"));
    for (int i = 0; i < 2; ++i) {
        mnuScheduleOptions[i]->setObjectName(QStringLiteral("mnuScheduleOptions%1").arg(i));
        connect(mnuScheduleOptions[i], &QAction::triggered, this, [this, i] { ScheduleOption(i); });
    }
}

void KX_PPM_MainSystem::ApplyMode() {
    const SystemModeSpec& spec = ModeSpec(mode_);
    cmdCopyDisplayCommand->setToolTip(QStringLiteral("Generate command & copy to Clipboard "));
    cmdCopyEventCommand->setToolTip(QStringLiteral("Generate event command & copy to Clipboard "));
    cmdGlobalCodeUpdate->setToolTip(QStringLiteral("Copy last selected code to other events "));
    // For this model the custom alerts command and its action are disabled and hidden.
    if (gSelectedModel == QLatin1String("KR6255")) {
        cmdCustomAlerts->setEnabled(false);
        if (QAction* a = tlbMenu->findChild<QAction*>(QStringLiteral("cmdCustomAlerts")))
            a->setVisible(false);
    }
    tabMessages->setTabText(0, QString::fromLatin1(spec.pageCaption));
    cmbSearchIn->clear();
    for (const char* entry : spec.searchEntries) cmbSearchIn->addItem(QString::fromLatin1(entry));
    const bool events = EventsMode();
    fraDeviceSettings->setVisible(!events);
    fraEventsSettings->setVisible(events);
    if (events) {
        // For example, the box at top 3850 and height 2590 twips moves to top 5450 and height 990.
        // Its bottom edge stays, and it starts below the events frame, which ends at 5360.
        const QRect g = txtMessage->geometry();
        const int shift = platform::TwipsToPixels(kEventsMessageShift);
        txtMessage->setGeometry(g.x(), g.y() + shift, g.width(), g.height() - shift);
        cmdSendPage->setText(QString::fromLatin1(spec.sendCaption));
        cmdSendPage->setToolTip(QString::fromLatin1(spec.sendTip));
    }
    cmdLastPage->setVisible(!events);
    cmdCopyEventCommand->setVisible(events);
    helpContext_ = spec.helpContext;
    // The schedule button becomes a split button with the schedule menu only outside events mode.
    if (QAction* a = tlbMenu->findChild<QAction*>(QStringLiteral("cmdToneSchedule"))) {
        if (auto* button = qobject_cast<QToolButton*>(tlbMenu->widgetForAction(a))) {
            if (!events) {
                button->setMenu(mnuSchedule);
                button->setPopupMode(QToolButton::MenuButtonPopup);
            }
        }
    }
    cmdGlobalCodeUpdate->setVisible(events);
    // A block count of 0 means no limit in Qt.
    txtMessage->document()->setMaximumBlockCount(0);
    // Cutting the text raises textChanged once more, but the text is then within the limit, so it
    // does not repeat.
    connect(txtMessage, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = txtMessage->toPlainText();
        if (text.size() > kMessageMaxLength) {
            txtMessage->setPlainText(text.left(kMessageMaxLength));
            txtMessage->moveCursor(QTextCursor::End);
        }
    });
}

// Each toolbar action takes the enabled state of the button with the same object name.
void KX_PPM_MainSystem::SyncToolBar() {
    for (QPushButton* b : {cmdEdit, cmdUpload, cmdDownload, cmdOpen, cmdSaveAs}) {
        if (QAction* a = tlbMenu->findChild<QAction*>(b->objectName()))
            a->setEnabled(b->isEnabled());
    }
}

// ---- the list ----------------------------------------------------------------

void KX_PPM_MainSystem::InitMemberListColumns() {
    QStringList captions;
    for (const char* c : ModeSpec(mode_).columns) captions << QString::fromLatin1(c);
    // The same weights are used again by ResizeMemberColumns.
    const std::vector<double> weights(kMemberColumnWeights.begin(), kMemberColumnWeights.end());
    AddListColumns(lvwMembers, weights, captions);
    lvwMembers->header()->setSectionHidden(kTypeIdColumn, true);
    lvwMembers->header()->setSortIndicator(kIdColumn, sortOrder_);
}

void KX_PPM_MainSystem::ResizeMemberColumns() {
    const std::vector<double> weights(kMemberColumnWeights.begin(), kMemberColumnWeights.end());
    ResizeListColumns(lvwMembers, weights, false);
}

QString KX_PPM_MainSystem::TableFilePath() const {
    return EventsMode() ? gSettings.EventFile.Trimmed() : gSettings.DeviceFile.Trimmed();
}

// Reads up to 32767 records. The global table is replaced only when at least one record came back,
// so an empty read keeps the old table. Records decoded before an error are kept, but then the
// list is not filled. Only access problems are reported.
void KX_PPM_MainSystem::LoadTableFile() {
    ShowBusyPointer();
    lvwMembers->clear();
    const QString path = TableFilePath();
    txtFileName->setText(path);
    const int recordLength =
        EventsMode() ? kRecordLength<EventRecord> : kRecordLength<DeviceRecord>;
    const data::RecordFile file(path, recordLength);
    if (!path.isEmpty() && file.Exists()) {
        ShowInfo(QString::fromLatin1(ModeSpec(mode_).readingInfo), false, -1, true);
        std::vector<QByteArray> records;
        const data::FileResult result = file.ReadAll(records, 32767);
        if (!records.empty()) {
            if (EventsMode()) {
                gEventTable.clear();
                for (const QByteArray& r : records)
                    gEventTable.push_back(DecodeRecord<EventRecord>(r));
            } else {
                gDeviceTable.clear();
                for (const QByteArray& r : records)
                    gDeviceTable.push_back(DecodeRecord<DeviceRecord>(r));
            }
        }
        if (!result.Ok()) {
            ShowDefaultPointer();
            if (result.AccessProblem()) data::ShowFileAccessMessage(txtFileName->text());
            return;
        }
        if (!records.empty()) FillMemberList();
    } else {
        // With no file, the event table is reset to one record of event type 2 in either mode, and
        // a flashing "Database not found" is shown.
        gEventTable.resize(1);
        gEventTable[0].EventType = 2;
        ShowInfo(QStringLiteral("Database not found"), true, -1, true);
    }
    // An empty ShowInfo hides the info label and brings back the file name.
    ShowInfo(QString());
    ShowDefaultPointer();
}

// Writes record id into the given row, or into a new row when none is given. It returns nullptr
// without creating a row when the table has no such record. The trimmed description is also
// written back into the table.
QTreeWidgetItem* KX_PPM_MainSystem::SetMemberRow(int id, QTreeWidgetItem* row) {
    QString description, type, typeId;
    int code = 0;
    bool group = false;
    if (EventsMode()) {
        EventRecord* e = FindEventRecord(id);
        if (!e) return nullptr;
        description = e->Description.Trimmed();
        e->Description.Set(description);
        type = CodedListText(int(e->EventType), true, 1);
        code = e->Code;
        // Event types 11 and 12 are drawn as group rows. For devices, the ReservedDevice flag
        // decides.
        group = e->EventType == 11 || e->EventType == 12;
    } else {
        DeviceRecord* d = FindDeviceRecord(id);
        if (!d) return nullptr;
        description = d->Description.Trimmed();
        d->Description.Set(description);
        const QString typeCode = d->TypeCode.Text();
        typeId = QString::number(PagerTypeIcon(typeCode));
        type = PagerTypeText(typeCode, true);
        code = d->Code;
        group = d->ReservedDevice;
    }
    if (!row) row = new QTreeWidgetItem(lvwMembers);
    row->setText(0, description);
    row->setText(kIdColumn, DeviceIdText(id));
    row->setText(kTypeIdColumn, typeId);
    row->setText(kTypeColumn, type);
    row->setText(kCodeColumn, Code7(code));
    row->setIcon(0, listIcons_->Image(group ? QStringLiteral("Group") : QStringLiteral("User")));
    for (int c = 0; c < 5; ++c) row->setForeground(c, group ? kGroupColour : kUserColour);
    return row;
}

// Table entry i is ID i + 1, and only entries in use get a row. The list is then sorted by ID in
// the current sort order, and the first row is selected without moving the selection anchor.
void KX_PPM_MainSystem::FillMemberList() {
    const int count = EventsMode() ? int(gEventTable.size()) : int(gDeviceTable.size());
    for (int i = 0; i < count; ++i) {
        const bool inUse =
            EventsMode() ? bool(gEventTable[size_t(i)].InUse) : bool(gDeviceTable[size_t(i)].InUse);
        if (inUse) SetMemberRow(i + 1);
    }
    lvwMembers->sortItems(kIdColumn, sortOrder_);
    lvwMembers->header()->setSortIndicator(kIdColumn, sortOrder_);
    const int rows = lvwMembers->topLevelItemCount();
    if (rows > 0) {
        lvwMembers->topLevelItem(0)->setSelected(true);
        lvwMembers->setCurrentItem(lvwMembers->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
        lvwMembers->topLevelItem(rows - 1)->setSelected(false);
        ResizeMemberColumns();
    }
}

// Matches on the ID column text, so DeviceIdText must format IDs the same way here as in
// SetMemberRow.
QTreeWidgetItem* KX_PPM_MainSystem::FindMemberRow(int id) const {
    const QString key = DeviceIdText(id);
    for (int i = 0; i < lvwMembers->topLevelItemCount(); ++i)
        if (lvwMembers->topLevelItem(i)->text(kIdColumn) == key) return lvwMembers->topLevelItem(i);
    return nullptr;
}

void KX_PPM_MainSystem::UpdateMemberRow(int id) { SetMemberRow(id, FindMemberRow(id)); }

// Sorts first so that rows added since the last sort are in place before the row is scrolled to.
void KX_PPM_MainSystem::SelectMemberRow(int id) {
    lvwMembers->sortItems(kIdColumn, sortOrder_);
    QTreeWidgetItem* row = FindMemberRow(id);
    if (!row) return;
    lvwMembers->clearSelection();
    lvwMembers->setCurrentItem(row);
    row->setSelected(true);
    lvwMembers->scrollToItem(row);
}

// Prefers the current row when it is selected, else the first selected row. The ID is parsed from
// the leading digits of its ID column, and 0 means nothing is selected.
int KX_PPM_MainSystem::SelectedMemberId() const {
    QTreeWidgetItem* row = lvwMembers->currentItem();
    if (!row || !row->isSelected()) {
        const QList<QTreeWidgetItem*> selected = lvwMembers->selectedItems();
        row = selected.isEmpty() ? nullptr : selected.first();
    }
    return row ? int(LeadingNumber(row->text(kIdColumn).toLatin1())) : 0;
}

bool KX_PPM_MainSystem::WorkOffline() const { return chkOffLine->isChecked(); }

void KX_PPM_MainSystem::SortMembers(int column, Qt::SortOrder order) {
    sortOrder_ = order;
    lvwMembers->sortItems(column, order);
    lvwMembers->header()->setSortIndicator(column, order);
}

// Every click toggles one shared order, so the first click on a new column sorts it opposite to
// the last order.
void KX_PPM_MainSystem::HeaderClicked(int column) {
    SortMembers(column,
                sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// Returns the first row in the current order whose text starts with the search text, ignoring
// case. It checks the description when "Search in" is on entry 1; otherwise it checks the ID, type
// ID, type and code columns.
QTreeWidgetItem* KX_PPM_MainSystem::FindSearchRow(const QString& text, bool byDescription) const {
    for (int i = 0; i < lvwMembers->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lvwMembers->topLevelItem(i);
        if (byDescription) {
            if (row->text(0).startsWith(text, Qt::CaseInsensitive)) return row;
            continue;
        }
        for (int c : {kIdColumn, kTypeIdColumn, kTypeColumn, kCodeColumn})
            if (row->text(c).startsWith(text, Qt::CaseInsensitive)) return row;
    }
    return nullptr;
}

void KX_PPM_MainSystem::SearchChanged() {
    // The selection is cleared even when nothing matches.
    lvwMembers->clearSelection();
    QTreeWidgetItem* row = FindSearchRow(txtSearch->text(), cmbSearchIn->currentIndex() == 1);
    if (!row) return;
    lvwMembers->scrollToItem(row);
    lvwMembers->setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
    row->setSelected(true);
}

void KX_PPM_MainSystem::ClearWindow() {
    lvwMembers->clear();
    txtSearch->clear();
    txtMessage->clear();
    lblInfo->setText(QString());
}

// ---- information line ----------------------------------------------------------

void KX_PPM_MainSystem::WaitTicks(int ticks) { PauseTicks(ticks); }

void KX_PPM_MainSystem::ShowInfo(const QString& text, bool flash, int count, bool keepInfo) {
    // A count of -1 means three beeps when flashing and none otherwise.
    if (count < 0) count = flash ? 3 : 0;
    lblFileName->hide();
    txtFileName->hide();
    QPalette palette = lblInfo->palette();
    palette.setColor(QPalette::WindowText,
                     flash ? kGroupColour : QApplication::palette().color(QPalette::WindowText));
    lblInfo->setPalette(palette);
    lblInfo->setText(text);
    lblInfo->show();
    platform::PumpPendingEvents();
    if (isVisible()) {
        // Only while visible: each cycle beeps, shows the text for 15 ticks, then blanks it for 10
        // ticks when flashing.
        for (int i = 0; i < count; ++i) {
            QApplication::beep();
            lblInfo->setText(text);
            platform::PumpPendingEvents();
            WaitTicks(15);
            if (flash) lblInfo->setText(QString());
            platform::PumpPendingEvents();
            WaitTicks(10);
        }
    }
    platform::PumpPendingEvents();
    // Without keepInfo the file-name row returns once the message has shown.
    if (!keepInfo) {
        lblInfo->hide();
        lblFileName->show();
        txtFileName->show();
    }
}

// ---- showing, pages, closing -----------------------------------------------------

void KX_PPM_MainSystem::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Runs only on the first show. The zero-delay timer lets the window appear before CompleteLoad
    // connects to the station.
    if (shown_) return;
    shown_ = true;
    QTimer::singleShot(0, this, &KX_PPM_MainSystem::CompleteLoad);
}

void KX_PPM_MainSystem::CompleteLoad() {
    {
        // The busy guard covers only the connection; its scope ends before the detected-device
        // check.
        SystemBusy busy(this);
        ConnectToDevice(false, true, this);
    }
    if (CheckDetectedDevice()) {
        txtDevice->setText(gDetectedModel);
        // A known version shows three decimals, so 1.5 shows "1.500"; 0 or below shows "N/A".
        txtVersion->setText(gDetectedVersion > 0 ? QString::number(gDetectedVersion, 'f', 3)
                                                 : QStringLiteral("N/A"));
        txtSerialNumber->setText(gDetectedSerial);
    } else {
        txtDevice->setText(QStringLiteral("N/A"));
        txtVersion->setText(QStringLiteral("N/A"));
        txtSerialNumber->setText(QStringLiteral("N/A"));
    }
    mDeviceUploadRequired = false;
    dlgDBPath().InitDir.clear();
    if (EventsMode()) SetupEventPanel();
    // Set last, after the details and event panel are ready.
    loadComplete_ = true;
}

void KX_PPM_MainSystem::PageChanged(int page) {
    cmdEdit->setEnabled(true);
    const bool members = page == 0;
    helpContext_ = members ? ModeSpec(mode_).helpContext : kSystemOptionsHelpContext;
    // The file and transfer commands work only on the members page.
    for (QPushButton* b : {cmdUpload, cmdDownload, cmdOpen, cmdSaveAs}) b->setEnabled(members);
    SyncToolBar();
    // Hiding and showing the list, then pumping events, makes it repaint after the page switch.
    lvwMembers->hide();
    lvwMembers->show();
    platform::PumpPendingEvents();
    lvwMembers->viewport()->update();
    SetFocusSafe(lvwMembers);
}

void KX_PPM_MainSystem::closeEvent(QCloseEvent* event) {
    // Closing is refused while a SystemBusy guard is alive, while paging runs, or when
    // AskUploadOnClose returns false.
    if (Busy() || pagingRun_ || !AskUploadOnClose()) {
        event->ignore();
        return;
    }
    event->accept();
}

bool KX_PPM_MainSystem::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lvwMembers->viewport() && event->type() == QEvent::MouseButtonRelease) {
        LoadSelectedEvent();
    } else if (watched == lvwMembers && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) LoadSelectedEvent();
    } else if (watched == txtSearch && event->type() == QEvent::FocusIn) {
        QTimer::singleShot(0, txtSearch, &QLineEdit::selectAll);
    }
    // Always passes the event on, so the list and search box still handle it themselves.
    return QWidget::eventFilter(watched, event);
}

// ---- the selected-event panel ------------------------------------------------------

namespace {
// Returns a copy of the event at index, or nullopt when the index lies outside the table.
std::optional<EventRecord> EventAt(int index) {
    if (index < 0 || index >= int(gEventTable.size())) return std::nullopt;
    return gEventTable[size_t(index)];
}
}  // namespace

void KX_PPM_MainSystem::BuildEventPanel() {
    EventPanelGeometry geometry;
    geometry.listLeft = 120;
    geometry.listTop = 300;
    geometry.listWidth = 4800;
    geometry.listHeight = 3900;
    // The lambda reads mMode at call time, so the panel sees later mode changes.
    eventPanel_ = new EventSettingsPanel(
        fraEventsSettings, [this] { return mMode; }, geometry);
    // Tab goes from the event list through the panel to the message box.
    SettingsValueEditor* editor = eventPanel_->editor;
    QWidget* previous = lvwMembers;
    // Widgets the editor did not create are skipped, and the chain continues from the last one
    // placed.
    for (QWidget* next : {static_cast<QWidget*>(eventPanel_->lvwSettingsOptions),
                          static_cast<QWidget*>(editor->txtSettingsOptionsValue),
                          static_cast<QWidget*>(editor->cmbSettingsOptionsValue),
                          static_cast<QWidget*>(editor->dtpSettingsOptionsValue),
                          static_cast<QWidget*>(editor->cmdSettingsOptionsValue),
                          static_cast<QWidget*>(editor->cmdApplySettingsOptions),
                          static_cast<QWidget*>(txtMessage)}) {
        if (!next) continue;
        setTabOrder(previous, next);
        previous = next;
    }
    // The panel takes the message from a one-line box, so a temporary QLineEdit carries the text
    // for this call only.
    connect(cmdCopyEventCommand, &QPushButton::clicked, this, [this] {
        // The panel reads the message from a one-line box.
        QLineEdit message;
        message.setText(txtMessage->toPlainText());
        eventPanel_->CopyCommand(&message);
        SetFocusSafe(txtMessage);
    });
}

void KX_PPM_MainSystem::SetupEventPanel() {
    if (!eventPanel_) return;
    // Keeps gEventTable[0] valid for the panel setup.
    if (gEventTable.empty()) gEventTable.resize(1);
    eventPanel_->SetUpPanel(lvwMembers, kIdColumn, EventAt, gEventTable[0]);
}

void KX_PPM_MainSystem::LoadSelectedEvent() {
    if (!eventPanel_) return;
    // ID n is table index n - 1; an ID of 0 gives index -1, which EventAt rejects.
    const std::optional<EventRecord> event = EventAt(SelectedMemberId() - 1);
    if (!event || SelectedMemberId() < 1) return;
    eventPanel_->LoadEvent(*event);
    txtMessage->setPlainText(EventSettingsPanel::EventMessageText(*event));
}

void KX_PPM_MainSystem::ReloadSelectedEvent() {
    if (eventPanel_) eventPanel_->ReloadAfterDelete(lvwMembers, kIdColumn, EventAt);
}

// ---- registration --------------------------------------------------------------------

void RegisterSystemWindows() {
    // The factory ignores the task context; each call makes a new window, which deletes itself on
    // close.
    RegisterTaskWindow(
        QStringLiteral("KX_PPM_MainSystem"),
        [](const TaskWindowContext&) -> QWidget* { return new KX_PPM_MainSystem(); });
}
