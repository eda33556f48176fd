/*
 * Builds and runs the messages window: a tool bar whose actions click hidden command buttons, one
 * tab per message page with a list and copy-range controls for pages before kScheduledPage,
 * weekday and tone controls on the scheduled page, and a file-name strip sharing its place with a
 * progress bar. The constructor builds the widgets, applies the selected model's spec (shown tabs,
 * hidden tools, captions) and then loads the first shown page. A user's tab change goes through
 * OnPageChanged, which may offer to upload pending changes, and then RunPageChange, which resets
 * the controls and loads the page. busy_ counts nested exchanges; while it is above zero the
 * window is disabled and closing is refused. pageChangeGuard_ keeps tab switches made in code from
 * running the page-change path.
 */
#include "basestation/messages/KX_PPM_MainMessages.h"

#include "basestation/messages/ScheduledPageRows.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include "core/AdminPassword.h"
#include "core/ControlNames.h"
#include "core/DatabaseFileDialog.h"
#include "core/EnterAsTab.h"
#include "core/EscapeKey.h"
#include "core/Help.h"
#include "core/ListServices.h"
#include "core/MainFormServices.h"
#include "core/ShowMessage.h"
#include "core/TextRoutines.h"
#include "core/WindowHelpers.h"
#include "platform/PumpEvents.h"
#include "platform/TaskWindow.h"
#include "platform/Twips.h"
#include "serial/AcceptedDevices.h"
#include "serial/DeviceClock.h"
#include "serial/DeviceConnection.h"
#include "shell/ImageList.h"
#include "shell/TaskWindowFactory.h"
#include "vocabulary/ToneCombos.h"

using platform::PlaceTwips;

namespace {

// The window's outer size. Its client area holds the tool bar, the tab
// control and the file-name strip only with a lower tool bar (small
// pictures, captions beside them) and a tab control 11760 x 7230 twips
// instead of 11850 x 7750, its lists 6210 high instead of 6800 (they
// scroll).
constexpr int kWindowWidth = 11910;
constexpr int kWindowHeight = 8565;
constexpr int kToolBarHeight = 480;
constexpr int kTabWidth = 11760;
constexpr int kTabHeight = 7230;
constexpr int kListWidth = 11450;
constexpr int kListHeight = 6210;
constexpr int kControlRowTop = 6420;
// The strip sits below the tab control: 480 + 30 + 7230 + 60 = 7800 twips from the top.
constexpr int kStripTop = kToolBarHeight + 30 + kTabHeight + 60;

// Asked both on a page change and on close while mDeviceUploadRequired is set.
const QString kUploadQuestion = QStringLiteral(
    "Messages have been modified and must be uploaded for your changes to take effect. Upload "
    "now? ");

// key names both the tool bar action and the hidden push button it clicks; picture names an image
// in the main window's lists, with fallback used when none is found.
struct ToolRow {
    const char* key;  // null: separator
    const char* caption;
    const char* tip;
    const char* picture;
    QStyle::StandardPixmap fallback;
};

// clang-format off
const ToolRow kToolRows[] = {
    {"cmdClose", "&Close    ", "Close", "Close", QStyle::SP_DialogCloseButton},
    {nullptr, nullptr, nullptr, nullptr, QStyle::SP_CustomBase},
    {"cmdEdit", "&Edit     ", "Edit Selected Record", "Update", QStyle::SP_FileDialogDetailedView},
    {nullptr, nullptr, nullptr, nullptr, QStyle::SP_CustomBase},
    {"cmdUpload", "&Upload", "Upload", "Upload", QStyle::SP_ArrowUp},
    {"cmdDownload", "&Download", "Download", "Download", QStyle::SP_ArrowDown},
    {nullptr, nullptr, nullptr, nullptr, QStyle::SP_CustomBase},
    {"cmdOpen", "&Open     ", "Open Saved File from Disk", "Open", QStyle::SP_DialogOpenButton},
    {"cmdSaveAs", "&Save As   ", "Save File to Disk", "Save", QStyle::SP_DialogSaveButton},
    {nullptr, nullptr, nullptr, nullptr, QStyle::SP_CustomBase},
    {"cmdCustomAlerts", "Alerts", "Custom Audio Alerts Programmer", "Audio", QStyle::SP_MediaVolume},
    {"cmdManualTone", "Manual   ", "Manual Tone && Bell Activation", "MonitorOn", QStyle::SP_MediaPlay},
    {nullptr, nullptr, nullptr, nullptr, QStyle::SP_CustomBase},
    {"cmdHelp", "&Help   ", "Help and Instructions ", "Help", QStyle::SP_DialogHelpButton},
};
// clang-format on
constexpr int kHelpSeparatorPosition = 12;  // 0-based position 13

// A tool bar picture from the main window's image lists, or the desktop's
// own picture while there is no main window.
QIcon ToolPicture(const ToolRow& row, QWidget* window) {
    const QIcon icon = MainMenuPicture(QString::fromLatin1(row.picture));
    return icon.isNull() ? window->style()->standardIcon(row.fallback) : icon;
}

// Drops the mnemonic markers, so "&Save As" becomes "Save As" for accessible names and tab
// captions.
QString PlainCaption(const QString& caption) { return RemoveText(caption, QStringLiteral("&")); }

}  // namespace

// Null when the widget is not this kind of window.
MessagesWindowAccess* MessagesWindowOf(QWidget* widget) {
    return dynamic_cast<MessagesWindowAccess*>(widget);
}

// Without a given main window the main form's window is used, or none when there is no main form;
// the model spec and name are taken from gSelectedModel once, at construction.
KX_PPM_MainMessages::KX_PPM_MainMessages(QWidget* mainWindow)
    : mainWindow_(mainWindow ? mainWindow : (MainForm() ? MainForm()->Window() : nullptr)),
      model_(&MessageModelSpecOf(gSelectedModel)),
      modelName_(gSelectedModel) {
    setObjectName(QStringLiteral("KX_PPM_MainMessages"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // Closing deletes the window, so nothing may keep a pointer to it past its close.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(DesignFont());
    platform::FixOuterSizeTwips(this, kWindowWidth, kWindowHeight);
    // Each page starts ascending, so the first header click on a page sorts it descending.
    sortOrder_.fill(Qt::AscendingOrder);

    // Order matters: ApplyModel, EscapeClicks and the tool actions need the pages' controls and
    // the hidden command buttons to exist.
    BuildToolBar();
    BuildPages();
    BuildBottomStrip();
    BuildCommandButtons();
    EnableEnterAsTab(this);
    // Escape clicks the hidden Close button, which goes through closeEvent and its checks.
    EscapeClicks(this, cmdClose);

    // 1-2. Placement, page-5 flags.
    PositionBelowMainForm(this);
    // Both flags must be set before InitMessageColumns, whose column set depends on details_.
    details_ = false;
    showNonActive_ = true;
    // Hidden here and shown again by ApplyModel only when the model has setDateTime.
    cmdSetDateTime->setVisible(false);
    // 3-4. What the model shows.
    ApplyModel();
    // 5. Pictures, tips and columns.
    InitToolbarImages();
    InitMessageColumns();
    // Lets the columns and layout settle before the combos are filled and the first page is
    // loaded.
    platform::PumpPendingEvents();
    // 6. Weekday combos: Monday in both, which lists Monday on page 5.
    pageChangeGuard_ = true;
    LoadWeekDayCombo(cmbWeekDay, 0);
    LoadWeekDayCombo(cmbCopyWeekDay, 0);
    // 7. Starting state.
    pageChangeGuard_ = false;
    mDeviceUploadRequired = false;
    chkOffLine->setChecked(true);
    txtFileName->setReadOnly(true);
    cmdEdit->setEnabled(true);
    // Transfers start as gSupportsAlarm allows; RunPageChange later sets them from the page's own
    // spec.
    cmdUpload->setEnabled(gSupportsAlarm);
    cmdDownload->setEnabled(gSupportsAlarm);
    // The tool bar actions copy the new enabled state of the Edit, Upload and Download buttons.
    SyncToolButtons();
    // 9. The first page the model shows, loaded from its file.
    const int first = FirstShownPage(*model_);
    // setCurrentIndex would otherwise run OnPageChanged, which could ask about uploads and load
    // the page a second time; currentPage_ is therefore set by hand.
    pageChangeGuard_ = true;
    tabMessages->setCurrentIndex(first);
    pageChangeGuard_ = false;
    currentPage_ = first;
    // The alarm page is loaded directly, so its Upload and Download keep the gSupportsAlarm state;
    // hiding and showing the list forces it to redraw after the load.
    if (first == kAlarmPage) {
        helpContext_ = MessagePageSpecOf(kAlarmPage).helpContext;
        LoadPage(kAlarmPage, false);
        lvwMessages[kAlarmPage]->hide();
        lvwMessages[kAlarmPage]->show();
    } else {
        // Every other first page goes through the full page change, which also sets help context,
        // transfer buttons and focus.
        RunPageChange(first);
    }
    // 10.
    EnablePageControls(currentPage_);
    // 12. The shared file dialog starts from the page's file again.
    dlgDBPath().InitDir.clear();
}

KX_PPM_MainMessages::~KX_PPM_MainMessages() {
    // The range boxes lose the focus while the children are deleted: their
    // checks must not run on a window that is going.
    for (QLineEdit* box : findChildren<QLineEdit*>()) box->disconnect(this);
}

// ---- building ---------------------------------------------------------------

void KX_PPM_MainMessages::BuildToolBar() {
    tlbMenu = new QToolBar(this);
    tlbMenu->setObjectName(QStringLiteral("tlbMenu"));
    tlbMenu->setAccessibleName(QStringLiteral("Tool bar"));
    tlbMenu->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tlbMenu->setIconSize(QSize(16, 16));
    // Spans the window's width at the tool bar height in twips; the tab control is placed just
    // below it.
    tlbMenu->setGeometry(0, 0, width(), platform::TwipsToPixels(kToolBarHeight));
    // position counts separators as well as actions, so it matches the 0-based index in kToolRows
    // where the separator before Help sits.
    int position = 0;
    for (const ToolRow& row : kToolRows) {
        if (!row.key) {
            QAction* sep = tlbMenu->addSeparator();
            if (position == kHelpSeparatorPosition) sepHelp_ = sep;
        } else {
            QAction* action = tlbMenu->addAction(QString::fromLatin1(row.caption));
            action->setObjectName(QString::fromLatin1(row.key));
            action->setToolTip(QString::fromLatin1(row.tip));
            const QString key = QString::fromLatin1(row.key);
            // The action clicks the hidden button of the same name; QAbstractButton::click does
            // nothing on a disabled button, so the tool bar obeys the button's enabled state.
            connect(action, &QAction::triggered, this, [this, key] {
                if (auto* button = findChild<QPushButton*>(key)) button->click();
            });
        }
        ++position;
    }
}

void KX_PPM_MainMessages::BuildPages() {
    tabMessages = new QTabWidget(this);
    Named(tabMessages, "tabMessages", QStringLiteral("Message tables"));
    PlaceTwips(tabMessages, 30, kToolBarHeight + 30, kTabWidth, kTabHeight);
    for (int page = 0; page < kMessagePageCount; ++page) {
        auto* w = new QWidget();
        w->setObjectName(QStringLiteral("page%1").arg(page));
        pages[page] = w;
        auto* list = new QTreeWidget(w);
        // Every page's list has the same object name; the controlIndex property tells them apart.
        list->setObjectName(QStringLiteral("lvwMessages"));
        list->setProperty("controlIndex", page);
        list->setAccessibleName(QStringLiteral("Double click to edit "));
        list->setToolTip(QStringLiteral("Double click to edit "));
        list->setRootIsDecorated(false);
        list->setUniformRowHeights(true);
        list->setAllColumnsShowFocus(true);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->header()->setSectionsClickable(true);
        list->header()->setSortIndicatorShown(true);
        PlaceTwips(list, 90, 90, kListWidth, kListHeight);
        // The filter catches the list's focus-in, which repaints it and reapplies the test-tone
        // rule.
        list->installEventFilter(this);
        lvwMessages[page] = list;
        connect(list, &QTreeWidget::itemClicked, this,
                [this, page](QTreeWidgetItem* item) { ListItemClick(page, item); });
        // Double-click edits only while the Edit button is enabled.
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this] {
            if (cmdEdit->isEnabled()) cmdEdit_Click();
        });
        connect(list->header(), &QHeaderView::sectionClicked, this,
                [this, page](int column) { ListColumnClick(page, column); });
        tabMessages->addTab(w, QString::fromLatin1(MessagePageSpecOf(page).caption));
        // Copy-range controls exist only on pages before kScheduledPage; the scheduled page gets
        // its own controls after the loop.
        if (page < kScheduledPage) BuildCopyControls(page);
    }
    BuildSchedulePage();
    // Connected after all tabs are added, since adding the first tab changes the current index and
    // would otherwise run OnPageChanged during construction.
    connect(tabMessages, &QTabWidget::currentChanged, this,
            [this](int page) { OnPageChanged(page); });
}

void KX_PPM_MainMessages::BuildCopyControls(int page) {
    QWidget* w = pages[page];
    const QString caption =
        QString::fromLatin1(page == kAlarmPage ? kCopyAlarmLabel : kCopyMessageLabel);
    auto* label = new QLabel(caption, w);
    Named(label, "lblCopyMessage", caption.simplified());
    label->setProperty("controlIndex", page);
    PlaceTwips(label, 120, kControlRowTop + 60, 4700, 255);
    lblCopyMessage[page] = label;

    auto makeBox = [&](const char* name) {
        // Range boxes hold three digits and start at "000".
        auto* box = new QLineEdit(QStringLiteral("000"), w);
        Named(box, name, QString::fromLatin1(name));
        box->setProperty("controlIndex", page);
        box->setMaxLength(3);
        box->setAlignment(Qt::AlignCenter);
        return box;
    };
    txtMessageFromID[page] = makeBox("txtMessageFromID");
    txtMessageFromID[page]->setAccessibleName(QStringLiteral("Copy from message"));
    txtMessageToID[page] = makeBox("txtMessageToID");
    txtMessageToID[page]->setAccessibleName(QStringLiteral("Copy through message"));

    auto* copy = new QPushButton(QStringLiteral("Copy"), w);
    Named(copy, "cmdCopyMessage", QStringLiteral("Copy"));
    copy->setProperty("controlIndex", page);
    cmdCopyMessage[page] = copy;

    auto* inc = new QCheckBox(QString::fromLatin1(kIncrementDeviceId), w);
    Named(inc, "chkIncrementDeviceID", QStringLiteral("Increment Device ID"));
    inc->setProperty("controlIndex", page);
    chkIncrementDeviceID[page] = inc;
    // On the wireless page the second increment applies to the code, on the others to the seconds.
    const QString secondary = page == kWirelessPage ? QStringLiteral("Incre&ment Code")
                                                    : QStringLiteral("Incre&ment Sec.");
    auto* inc2 = new QCheckBox(secondary, w);
    Named(inc2, "chkIncrementSecondaryData", PlainCaption(secondary));
    inc2->setProperty("controlIndex", page);
    chkIncrementSecondaryData[page] = inc2;
    SetUpRangeBoxes(page);
    // Only the alarm page has a Set Date & Time button.
    if (page == kAlarmPage) {
        cmdSetDateTime = new QPushButton(QStringLiteral("Set Date && Time &Now"), w);
        Named(cmdSetDateTime, "cmdSetDateTime", QStringLiteral("Set Date & Time Now"));
        PlaceTwips(cmdSetDateTime, 9420, kControlRowTop, 2100, 375);
        connect(cmdSetDateTime, &QPushButton::clicked, this, [this] { cmdSetDateTime_Click(); });
    }
}

void KX_PPM_MainMessages::BuildSchedulePage() {
    QWidget* w = pages[kScheduledPage];
    lblWeekDay = new QLabel(QStringLiteral("Displayed Week Day:"), w);
    Named(lblWeekDay, "lblWeekDay", QStringLiteral("Displayed Week Day:"));
    PlaceTwips(lblWeekDay, 120, kControlRowTop + 60, 1600, 255);
    cmbWeekDay = new QComboBox(w);
    Named(cmbWeekDay, "cmbWeekDay", QStringLiteral("Displayed Week Day"));
    PlaceTwips(cmbWeekDay, 1740, kControlRowTop + 15, 1500, 330);
    cmdCopyFrom = new QPushButton(QStringLiteral("Copy From"), w);
    Named(cmdCopyFrom, "cmdCopyFrom", QStringLiteral("Copy From"));
    PlaceTwips(cmdCopyFrom, 3360, kControlRowTop, 1100, 375);
    cmbCopyWeekDay = new QComboBox(w);
    Named(cmbCopyWeekDay, "cmbCopyWeekDay", QStringLiteral("Copy week day"));
    PlaceTwips(cmbCopyWeekDay, 4560, kControlRowTop + 15, 1500, 330);
    cmdTest = new QPushButton(QStringLiteral("&Test Tone"), w);
    Named(cmdTest, "cmdTest", QStringLiteral("Test Tone"));
    cmdTest->setToolTip(
        QStringLiteral("Test the highlighted tone, bell or embedded voice message "));
    PlaceTwips(cmdTest, 6240, kControlRowTop, 1300, 375);
    cmdDetails = new QPushButton(QStringLiteral("Show Details"), w);
    Named(cmdDetails, "cmdDetails", QStringLiteral("Show Details"));
    PlaceTwips(cmdDetails, 8700, kControlRowTop, 1350, 375);
    cmdNonActive = new QPushButton(QStringLiteral("Hide Non Active"), w);
    Named(cmdNonActive, "cmdNonActive", QStringLiteral("Hide Non Active"));
    PlaceTwips(cmdNonActive, 10140, kControlRowTop, 1400, 375);

    connect(cmbWeekDay, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) cmbWeekDay_Click();
    });
    connect(cmbCopyWeekDay, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) cmbCopyWeekDay_Click();
    });
    connect(cmdCopyFrom, &QPushButton::clicked, this, [this] { cmdCopyFrom_Click(); });
    connect(cmdTest, &QPushButton::clicked, this, [this] { cmdTest_Click(); });
    connect(cmdDetails, &QPushButton::clicked, this, [this] { cmdDetails_Click(); });
    connect(cmdNonActive, &QPushButton::clicked, this, [this] { cmdNonActive_Click(); });
}

void KX_PPM_MainMessages::BuildBottomStrip() {
    constexpr int top = kStripTop;
    lblFileName = new QLabel(QStringLiteral("File Name:"), this);
    Named(lblFileName, "lblFileName", QStringLiteral("File Name:"));
    PlaceTwips(lblFileName, 90, top + 45, 900, 255);
    txtFileName = new QLineEdit(this);
    Named(txtFileName, "txtFileName", QStringLiteral("File Name"));
    PlaceTwips(txtFileName, 990, top, 8900, 300);
    prgProgress = new QProgressBar(this);
    Named(prgProgress, "prgProgress", QStringLiteral("Progress"));
    prgProgress->setTextVisible(false);
    PlaceTwips(prgProgress, 990, top, 8900, 300);
    prgProgress->hide();
    lblInfo = new QLabel(QStringLiteral("Uploading..."), this);
    Named(lblInfo, "lblInfo", QStringLiteral("Status"));
    PlaceTwips(lblInfo, 90, top + 45, 900, 255);
    lblInfo->hide();
    chkOffLine = new QCheckBox(QStringLiteral("Wo&rk Offline"), this);
    Named(chkOffLine, "chkOffLine", QStringLiteral("Work Offline"));
    PlaceTwips(chkOffLine, 10080, top + 30, 1700, 255);
}

void KX_PPM_MainMessages::BuildCommandButtons() {
    struct Command {
        QPushButton* KX_PPM_MainMessages::*member;
        const char* name;
        const char* caption;
        void (KX_PPM_MainMessages::*handler)();
    };
    // Each row fills one button member through its pointer-to-member and connects its handler; a
    // row with a null handler gets a button without a connection.
    static constexpr Command kCommands[] = {
        {&KX_PPM_MainMessages::cmdClose, "cmdClose", "&Close",
         &KX_PPM_MainMessages::cmdClose_Click},
        {&KX_PPM_MainMessages::cmdEdit, "cmdEdit", "&Edit", &KX_PPM_MainMessages::cmdEdit_Click},
        {&KX_PPM_MainMessages::cmdUpload, "cmdUpload", "&Upload",
         &KX_PPM_MainMessages::cmdUpload_Click},
        {&KX_PPM_MainMessages::cmdDownload, "cmdDownload", "&Download",
         &KX_PPM_MainMessages::cmdDownload_Click},
        {&KX_PPM_MainMessages::cmdOpen, "cmdOpen", "&Open", &KX_PPM_MainMessages::cmdOpen_Click},
        {&KX_PPM_MainMessages::cmdSaveAs, "cmdSaveAs", "&Save As",
         &KX_PPM_MainMessages::cmdSaveAs_Click},
        {&KX_PPM_MainMessages::cmdCustomAlerts, "cmdCustomAlerts", "Custom Alerts",
         &KX_PPM_MainMessages::cmdCustomAlerts_Click},
        {&KX_PPM_MainMessages::cmdManualTone, "cmdManualTone", "Manual Tone",
         &KX_PPM_MainMessages::cmdManualTone_Click},
        {&KX_PPM_MainMessages::cmdHelp, "cmdHelp", "&Help", &KX_PPM_MainMessages::cmdHelp_Click},
    };
    for (const Command& c : kCommands) {
        const QString caption = QString::fromLatin1(c.caption);
        auto* button = new QPushButton(caption, this);
        Named(button, c.name, PlainCaption(caption));
        // The buttons stay hidden, 1 × 1 and out of the focus chain: they only route clicks from
        // the tool bar, Escape and list double-clicks to the handlers.
        button->setGeometry(0, 0, 1, 1);
        button->hide();
        button->setFocusPolicy(Qt::NoFocus);
        this->*c.member = button;
        if (c.handler) connect(button, &QPushButton::clicked, this, c.handler);
    }
}

void KX_PPM_MainMessages::ApplyModel() {
    for (int page = 0; page < kMessagePageCount; ++page)
        tabMessages->setTabVisible(page, PageShown(*model_, page));
    // The button is disabled as well as its action hidden, so its handler returns early and a
    // click on the disabled button does nothing.
    if (model_->hideCustomAlerts) {
        cmdCustomAlerts->setEnabled(false);
        ToolButton(QStringLiteral("cmdCustomAlerts"))->setVisible(false);
    }
    if (model_->hideManualTone) {
        ToolButton(QStringLiteral("cmdManualTone"))->setVisible(false);
        // The separator before Help is hidden together with the manual-tone action.
        if (sepHelp_) sepHelp_->setVisible(false);
    }
    if (model_->setDateTime) cmdSetDateTime->setVisible(true);
    if (model_->eventLabels) {
        // Models with event labels rename the copy caption and the device-ID check on the alarm
        // and wireless pages.
        for (int page : {int(kAlarmPage), int(kWirelessPage)}) {
            lblCopyMessage[page]->setText(QString::fromLatin1(kCopyEventLabel));
            lblCopyMessage[page]->setAccessibleName(
                QString::fromLatin1(kCopyEventLabel).simplified());
            chkIncrementDeviceID[page]->setText(QString::fromLatin1(kIncrementEventId));
            chkIncrementDeviceID[page]->setAccessibleName(QStringLiteral("Increment Event ID"));
        }
    }
    setWindowTitle(QString::fromLatin1(model_->caption));
    // The copy boxes sit in the blanks of their label's caption.
    for (int page = 0; page < kScheduledPage; ++page) {
        QLabel* label = lblCopyMessage[page];
        const QFontMetrics fm(label->font());
        const QString text = label->text();
        const int through = text.indexOf(QStringLiteral("through"));
        const int firstBlank = text.indexOf(QStringLiteral("           "));
        const int x0 = label->x();
        const int fromLeft = x0 + fm.horizontalAdvance(text.left(firstBlank + 1));
        // The From box ends 4 px before "through" and is at least 30 px wide; the To box starts
        // after "through" and one blank, 8 characters on.
        const int fromRight = x0 + fm.horizontalAdvance(text.left(through)) - 4;
        const int toLeft = x0 + fm.horizontalAdvance(text.left(through + 8));
        const int boxWidth = std::max(30, fromRight - fromLeft);
        const int boxTop = label->y() - 3;
        txtMessageFromID[page]->setGeometry(fromLeft, boxTop, boxWidth, 21);
        txtMessageToID[page]->setGeometry(toLeft, boxTop, boxWidth, 21);
        label->resize(fm.horizontalAdvance(text) + 4, label->height());
        const int afterLabel = toLeft + boxWidth + 12;
        // The Copy button sits 12 px after the To box, and the increment checks 86 px after the
        // button's left edge, each sized from its caption.
        cmdCopyMessage[page]->setGeometry(afterLabel, boxTop - 2, 70, 25);
        const int incLeft = afterLabel + 86;
        const int incWidth = fm.horizontalAdvance(chkIncrementDeviceID[page]->text()) + 30;
        chkIncrementDeviceID[page]->setGeometry(incLeft, boxTop, incWidth, 21);
        chkIncrementSecondaryData[page]->setGeometry(incLeft + incWidth + 10, boxTop, 140, 21);
    }
}

// ---- operations -------------------------------------------------------------

QAction* KX_PPM_MainMessages::ToolButton(const QString& key) const {
    // Null for a key not in kToolRows; callers use the result without checking, so the key must
    // come from that table.
    return tlbMenu->findChild<QAction*>(key);
}

void KX_PPM_MainMessages::InitToolbarImages() {
    for (const ToolRow& row : kToolRows) {
        if (!row.key) continue;
        QAction* action = ToolButton(QString::fromLatin1(row.key));
        action->setIcon(ToolPicture(row, this));
    }
    QAction* upload = ToolButton(QStringLiteral("cmdUpload"));
    // The tips name the model, as in "Upload to " followed by modelName_.
    upload->setToolTip(upload->toolTip() + QStringLiteral(" to ") + modelName_);
    QAction* download = ToolButton(QStringLiteral("cmdDownload"));
    download->setToolTip(download->toolTip() + QStringLiteral(" from ") + modelName_);
}

void KX_PPM_MainMessages::InitMessageColumns() {
    for (int page = 0; page < kMessagePageCount; ++page) {
        const ListColumnSet columns = MessageColumns(page, modelName_, details_);
        if (columns.Empty()) continue;
        QTreeWidget* list = lvwMessages[page];
        // The first call adds columns; later calls, as after details_ changes, only recompute
        // widths from the weights.
        if (!list->property("orbekListColumnsAdded").toBool())
            AddListColumns(list, columns.weights, columns.captions);
        else
            ResizeListColumns(list, columns.weights, false);
    }
}

void KX_PPM_MainMessages::EnablePageControls(int page) {
    // Every copy-range page is reset first: controls disabled, both boxes back to "002" and both
    // increment checks cleared, disabled and hidden.
    for (int p = 0; p < kScheduledPage; ++p) {
        lvwMessages[p]->setEnabled(false);
        lblCopyMessage[p]->setEnabled(false);
        txtMessageFromID[p]->setEnabled(false);
        txtMessageToID[p]->setEnabled(false);
        cmdCopyMessage[p]->setEnabled(false);
        txtMessageFromID[p]->setText(QStringLiteral("002"));
        txtMessageToID[p]->setText(txtMessageFromID[p]->text());
        for (QCheckBox* box : {chkIncrementDeviceID[p], chkIncrementSecondaryData[p]}) {
            box->setChecked(false);
            box->setEnabled(false);
            box->setVisible(false);
        }
    }
    // The schedule controls are enabled only on the scheduled page; cmdDetails and cmdNonActive
    // are not in this list and keep their state.
    QWidget* const scheduleControls[] = {
        lvwMessages[kScheduledPage], lblWeekDay, cmbWeekDay, cmdCopyFrom, cmbCopyWeekDay, cmdTest};
    for (QWidget* w : scheduleControls) w->setEnabled(false);
    if (page == kScheduledPage) {
        for (QWidget* w : scheduleControls) w->setEnabled(true);
        chkOffLine->setVisible(true);
    } else if (page >= 0 && page < kScheduledPage) {
        for (QWidget* w :
             {static_cast<QWidget*>(lvwMessages[page]), static_cast<QWidget*>(lblCopyMessage[page]),
              static_cast<QWidget*>(txtMessageFromID[page]),
              static_cast<QWidget*>(txtMessageToID[page]),
              static_cast<QWidget*>(cmdCopyMessage[page])})
            w->setEnabled(true);
        chkOffLine->setVisible(true);
        // The device-ID increment shows on the alarm, free-text and wireless pages, the secondary
        // increment only on the wireless page.
        if (page == kAlarmPage || page == kFreeTextPage || page == kWirelessPage) {
            chkIncrementDeviceID[page]->setEnabled(true);
            chkIncrementDeviceID[page]->setVisible(true);
        }
        if (page == kWirelessPage) {
            chkIncrementSecondaryData[page]->setEnabled(true);
            chkIncrementSecondaryData[page]->setVisible(true);
        }
    }
}

void KX_PPM_MainMessages::SyncToolButtons() {
    // The three buttons must keep their object names equal to tool bar keys, as ToolButton looks
    // the actions up by them.
    for (QPushButton* b : {cmdEdit, cmdUpload, cmdDownload})
        ToolButton(b->objectName())->setEnabled(b->isEnabled());
}

int KX_PPM_MainMessages::CurrentPage() const { return currentPage_; }

QString KX_PPM_MainMessages::CurrentPageCaption() const {
    return PlainCaption(tabMessages->tabText(currentPage_));
}

QTreeWidget* KX_PPM_MainMessages::MessageList(int page) const {
    return page >= 0 && page < kMessagePageCount ? lvwMessages[page] : nullptr;
}

QTreeWidgetItem* KX_PPM_MainMessages::SelectedRow() const {
    QTreeWidget* list = lvwMessages[currentPage_];
    if (list->topLevelItemCount() == 0) return nullptr;
    const auto selected = list->selectedItems();
    // Null on an empty list; with no selection it falls back to the current item, which may itself
    // be null.
    return selected.isEmpty() ? list->currentItem() : selected.first();
}

void KX_PPM_MainMessages::EnableWindow(bool focusList) {
    setEnabled(true);
    if (focusList) SetFocusSafe(lvwMessages[currentPage_]);
}

void KX_PPM_MainMessages::SetBusy(bool busy) {
    // Nested exchanges: the window comes back with the outermost one.
    busy_ = std::max(0, busy_ + (busy ? 1 : -1));
    setEnabled(busy_ == 0);
    // Close is disabled too, and closeEvent refuses while busy_ is above zero.
    cmdClose->setEnabled(busy_ == 0);
}

// ---- page change --------------------------------------------------------------

void KX_PPM_MainMessages::OnPageChanged(int page) {
    if (pageChangeGuard_) return;
    const int previous = currentPage_;
    // currentPage_ already names the new page while the question is asked.
    currentPage_ = page;
    if (mDeviceUploadRequired) {
        const int answer =
            ShowMessage(kUploadQuestion, msg::kYesNo, msg::kResultYes, msg::kQuestion);
        // Yes switches the tab back under the guard, uploads the page that was left and then
        // reloads that same page below, so the user stays where the changes were.
        if (answer == msg::kResultYes) {
            pageChangeGuard_ = true;
            tabMessages->setCurrentIndex(previous);
            currentPage_ = previous;
            cmdUpload_Click();
            pageChangeGuard_ = false;
        } else if (answer == msg::kResultNo) {
            // No drops the pending upload; the new page then loads from its file.
            mDeviceUploadRequired = false;
        }
        // Any other answer (the question could not be shown) keeps the
        // pending upload for the next page change or the close.
    }
    RunPageChange(currentPage_);
}

void KX_PPM_MainMessages::RunPageChange(int page) {
    currentPage_ = page;
    // The file name is cleared before the page's load fills it again.
    txtFileName->clear();
    SetBusy(true);
    cmdEdit->setEnabled(true);
    EnablePageControls(page);
    const MessagePageSpec& spec = MessagePageSpecOf(page);
    helpContext_ = spec.helpContext;
    // supported points at the page's capability flag; a null pointer or a false flag disables both
    // transfers.
    const bool transfers = spec.supported && *spec.supported;
    cmdUpload->setEnabled(transfers);
    cmdDownload->setEnabled(transfers);
    LoadPage(page, false);
    dlgDBPath().InitDir.clear();
    SetBusy(false);
    SyncToolButtons();
    // Hiding and showing forces the freshly loaded list to repaint.
    lvwMessages[page]->hide();
    lvwMessages[page]->show();
    platform::PumpPendingEvents();
    // Focus is set after pending events are processed, once the list is visible.
    SetFocusSafe(lvwMessages[page]);
}

// ---- commands -----------------------------------------------------------------

void KX_PPM_MainMessages::cmdClose_Click() { close(); }

void KX_PPM_MainMessages::closeEvent(QCloseEvent* event) {
    // A transfer or exchange waiting on this window's stack keeps it open.
    if (busy_ > 0) {
        event->ignore();
        return;
    }
    if (mDeviceUploadRequired) {
        const int answer =
            ShowMessage(kUploadQuestion, msg::kYesNo, msg::kResultYes, msg::kQuestion);
        // Yes keeps the window open and starts the upload; the user closes again afterwards. No or
        // any other answer closes without uploading.
        if (answer == msg::kResultYes) {
            event->ignore();
            cmdUpload_Click();
            return;
        }
    }
    event->accept();
}

void KX_PPM_MainMessages::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Runs only on the first show; later shows keep the focus where it is.
    if (opened_) return;
    opened_ = true;
    // 11-12. Focus on the current list; the shared file dialog starts over.
    SetFocusSafe(lvwMessages[currentPage_]);
}

void KX_PPM_MainMessages::cmdEdit_Click() {
    QTreeWidget* list = lvwMessages[currentPage_];
    // Nothing to edit on an empty list; the admin password is asked before the mode is set and the
    // page's editor window opens.
    if (list->topLevelItemCount() == 0) return;
    if (!RequireAdmin()) return;
    mMode = kEditorModeEdit;
    OpenCompanion(QString::fromLatin1(MessagePageSpecOf(currentPage_).editor), false);
}

void KX_PPM_MainMessages::OpenCompanion(const QString& name, bool focusListAfter) {
    TaskWindowContext context;
    context.mainWindow = mainWindow_;
    context.loadingForm = this;
    QWidget* window = CreateTaskWindow(name, context);
    // When no window is created under that name, nothing happens.
    if (!window) return;
    // Focus returns to the current list when the companion window is destroyed.
    if (focusListAfter)
        connect(window, &QObject::destroyed, this,
                [this] { SetFocusSafe(lvwMessages[currentPage_]); });
    platform::ShowTaskWindow(window, this);
}

void KX_PPM_MainMessages::cmdManualTone_Click() {
    OpenCompanion(QStringLiteral("KX_GEN_ToneManualActivation"), false);
}

void KX_PPM_MainMessages::cmdCustomAlerts_Click() {
    if (!cmdCustomAlerts->isEnabled()) return;
    OpenCompanion(QStringLiteral("KX_GEN_CustomAlertsProgrammer"), true);
}

void KX_PPM_MainMessages::cmdHelp_Click() { OpenHelpFile(helpContext_, this); }

void KX_PPM_MainMessages::cmdSetDateTime_Click() {
    if (!RequireAdmin()) return;
    // Connects and then checks the detected device; a failed check returns before the window is
    // disabled.
    ConnectToDevice(false, true, this);
    if (!CheckDetectedDevice()) return;
    // Kept disabled while the clock commands wait, so no second exchange
    // starts from this window meanwhile.
    SetBusy(true);
    const bool updated = SetDeviceDateTime();
    SetBusy(false);
    ShowMessage(updated ? QStringLiteral("Date and time updated succesfully.")
                        : QStringLiteral("Error updating date and time."),
                msg::kOk, msg::kResultOk, msg::kInformation);
}

// ---- list events ----------------------------------------------------------------

bool KX_PPM_MainMessages::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // A From or To box selects its whole text when it gets the focus.
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        for (QTreeWidget* list : lvwMessages) {
            if (watched != list) continue;
            // Lowering then raising puts the list on top of its siblings before it repaints.
            list->lower();
            list->raise();
            list->update();
            ApplyTestToneRule();
        }
    }
    // The base result is returned, so the event still reaches the watched widget.
    return QWidget::eventFilter(watched, event);
}

void KX_PPM_MainMessages::ListItemClick(int page, QTreeWidgetItem* item) {
    // On the scheduled page a click only reapplies the test-tone rule; other pages disable Test
    // Tone.
    if (page == kScheduledPage) {
        ApplyTestToneRule();
        return;
    }
    cmdTest->setEnabled(false);
    if (!item) return;
    QTreeWidget* list = lvwMessages[page];
    const bool last = list->indexOfTopLevelItem(item) == list->topLevelItemCount() - 1;
    // Clicking row "014..." puts "015" in both boxes; the last row in display order, which depends
    // on sorting, gives "000".
    txtMessageFromID[page]->setText(last ? QStringLiteral("000")
                                         : ThreeDigits(LeadingDigits(item->text(0)) + 1));
    txtMessageToID[page]->setText(txtMessageFromID[page]->text());
}

void KX_PPM_MainMessages::ListColumnClick(int page, int column) {
    // Each header click flips the page's order whatever the column, so a click on a second column
    // sorts it in the opposite order to the last sort.
    sortOrder_[page] =
        sortOrder_[page] == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    lvwMessages[page]->sortItems(column, sortOrder_[page]);
}

// Re-sorts by the first column in the page's current order.
void KX_PPM_MainMessages::SortList(int page) { lvwMessages[page]->sortItems(0, sortOrder_[page]); }
