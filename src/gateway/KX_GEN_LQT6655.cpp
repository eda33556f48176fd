/*
 * Runs the wireless gateway window on top of ListProgrammerWindow: it builds its own frames and
 * lists, loads the subscriber, group and activation tables from the current file set, and keeps
 * four lists in step with them. The subscriber table is the global gSubscriberTable; the group and
 * activation tables are members. Subscribers must be loaded before groups, because member rows
 * take their descriptions from gSubscriberTable. Edits go through companion editor windows, which
 * write back through PutSubscriberRow, PutGroupDescription and PutActivationRow. Downloads and
 * uploads run in gw functions with this window as their TransferView. mDataChanged is set by
 * edits, cleared by a finished transfer, and makes closeEvent offer an upload.
 */
#include "gateway/KX_GEN_LQT6655.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>

#include "basestation/weekly/DeviceSlotClock.h"
#include "core/AdminPassword.h"
#include "core/BusyPointer.h"
#include "core/ControlNames.h"
#include "core/DatabaseFileDialog.h"
#include "core/FileRoutines.h"
#include "core/KeyFilters.h"
#include "core/ListServices.h"
#include "core/MainFormServices.h"
#include "core/ShowMessage.h"
#include "core/WindowFit.h"
#include "core/WindowHelpers.h"
#include "data/DataFolders.h"
#include "data/FileCommit.h"
#include "data/FileLayer.h"
#include "data/FileSet.h"
#include "data/RecordFile.h"
#include "data/Settings.h"
#include "gateway/ActivationEditing.h"
#include "gateway/GapLabel.h"
#include "gateway/GatewayDecl.h"
#include "gateway/GatewayRadio.h"
#include "gateway/GatewayTransfers.h"
#include "platform/PumpEvents.h"
#include "platform/Twips.h"
#include "programmers/framework/jobs/DeviceExchange.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/framework/shell/AlignmentUpDown.h"
#include "serial/AcceptedDevices.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceClock.h"
#include "serial/DeviceConnection.h"
#include "shell/ImageList.h"
#include "shell/KX_MainForm.h"

using platform::PlaceTwips;

namespace {

// Design height of the whole window in twips, passed to FitWindowToAvailableScreen.
constexpr int kDesignHeight = 13815;
// The two companion extensions. The code takes FileSetOf's three paths as subscriber, group and
// activation files, in that order.
const QStringList kGatewayCompanions{QStringLiteral(".sgp"), QStringLiteral(".swa")};

// One weight per caption in InitListColumns, in column order: 4 subscriber, 2 group, 2 member and
// 11 activation columns.
const std::vector<double> kSubscriberWeights{2, 6, 5, 7};
const std::vector<double> kGroupWeights{7, 13};
const std::vector<double> kMemberWeights{7, 13};
const std::vector<double> kActivationWeights{1, 2, 2, 2, 2.5, 2.25, 2, 2, 0, 2.5, 1.75};
// Activation columns whose width is doubled after each weighted resize.
enum ActivationColumn { kActDescription = 1, kActMessage = 6 };

// Frame rectangles are in twips. BuildOwnControls finds the panels by their names pbxDummy_0 to
// pbxDummy_2, so those names must stay in step with it. The radio option list and its editor line
// live in pbxDummy_2.
const ListWindowLayout& GatewayLayout() {
    static const ListWindowLayout layout{
        {{"fraGeneralDetails", "General Details", QRect(100, 100, 11300, 750), "pbxDummy_0"},
         {"fraSubscribers", "Subscribers && Group Assignment", QRect(100, 950, 11300, 7300)},
         {"fraWirelessDevices", "Wireless Devices Message Activation",
          QRect(100, 8350, 11300, 4100)},
         {"fraInformation", "Information && Options", QRect(11600, 100, 6000, 1850), "pbxDummy_1"},
         {"fraWirelessSettingsOptions", "Wireless Settings", QRect(11600, 2050, 6000, 3450),
          "pbxDummy_2"}},
        {},
        {},
        {{&GatewayRadioList(),
          "pbxDummy_2",
          {"lblWirelessSettingsOptionsValue",
           "cmbWirelessSettingsOptionsValue",
           "txtWirelessSettingsOptionsValue",
           nullptr,
           nullptr,
           "cmdClearWirelessSettingsOptions",
           {},
           nullptr,
           true},
          EditorLine(QRect(100, 100, 5700, 1900), 2100, 100, 1250, 1750, 800,
                     QRect(3100, 2085, 1250, 345), QRect(4450, 2085, 1350, 345))}}};
    // Built once on first call and shared by every gateway window.
    return layout;
}

// Auto-default is off, so Enter in a box does not press the button. The accessible name is the
// caption with every '&' removed, so "Set Date && Time &Now" loses both ampersands of "&&". That
// is why BuildInformationFrame sets that button's name again afterwards.
QPushButton* GatewayButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = Named(new QPushButton(caption, parent), name, QString(caption).remove('&'));
    b->setAutoDefault(false);
    return b;
}

// A flat, single-selection report list whose selection highlights the whole row.
QTreeWidget* ReportList(QWidget* parent, const char* name, const QString& accessible) {
    auto* list = Named(new QTreeWidget(parent), name, accessible);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setAllColumnsShowFocus(true);
    return list;
}

QLabel* CaptionLabel(QWidget* parent, const char* name, const QString& text) {
    return Named(new QLabel(text, parent), name);
}

// A borderless, read-only box in the button face colour.
QLineEdit* PlainBox(QWidget* parent, const char* name, const QString& accessible) {
    auto* box = Named(new QLineEdit(parent), name, accessible);
    box->setFrame(false);
    box->setStyleSheet(QStringLiteral("background: palette(button);"));
    return box;
}

// Moves a control into a holder at a place in twips and shows it.
void PutAt(QWidget* control, QWidget* holder, int left, int top, int width, int height) {
    control->setParent(holder);
    PlaceTwips(control, left, top, width, height);
    control->show();
}

// Returns an empty icon when there is no main form or its window is not a KX_MainForm, so rows are
// still added without a picture.
QIcon ListIcon(const char* key) {
    auto* main = MainForm() ? dynamic_cast<KX_MainForm*>(MainForm()->Window()) : nullptr;
    return main ? main->ilsListIcons->Image(QString::fromLatin1(key)) : QIcon();
}

// The row is appended unsorted and not selected. Callers sort or select it themselves.
QTreeWidgetItem* AddRow(QTreeWidget* list, const QStringList& texts, const char* icon) {
    auto* item = new QTreeWidgetItem(list, texts);
    if (icon) item->setIcon(0, ListIcon(icon));
    return item;
}

QStringList Column0(const QTreeWidget* list) {
    QStringList texts;
    // Column 0 holds each row's number text.
    for (int i = 0; i < list->topLevelItemCount(); ++i) texts << list->topLevelItem(i)->text(0);
    return texts;
}

void SelectFirst(QTreeWidget* list) {
    // An empty list is left with no current item.
    if (list->topLevelItemCount() > 0) list->setCurrentItem(list->topLevelItem(0));
}

// After removing the current row: the row the list selects next, marked.
void SelectAfterRemoval(QTreeWidget* list, int removedIndex) {
    const int count = list->topLevelItemCount();
    if (count == 0) return;
    // The same index now points to the row after the removed one, or to the last row. Example:
    // removing index 4 of 5 rows leaves 4 rows, and min(4, 3) selects index 3.
    list->setCurrentItem(list->topLevelItem(std::min(removedIndex, count - 1)));
}

QString CurrentSubscriberPath() { return CurrentFilePath(TableKind::Subscriber); }
QString CurrentGroupPath() { return CurrentFilePath(TableKind::SubscriberGroup); }
QString CurrentActivationPath() { return CurrentFilePath(TableKind::WirelessActivation); }

// Finishes or undoes a replacement of the current files (and of the default
// activation file, which a set without one takes) that a crash interrupted.
void SettleGatewayFiles() {
    // The default activation path is included because LoadActivations may switch a set to that
    // file.
    data::SettleFoldersOf({CurrentSubscriberPath(), CurrentGroupPath(), CurrentActivationPath(),
                           DefaultFilePath(TableKind::WirelessActivation)});
}

// Reads a table's current file, or writes the table's defaults to a
// missing file. False after the file message; a damaged file is only read.
template <class Table>
bool LoadTableFile(const QString& path, Table& table, Table defaults) {
    // An existing file is only read, even when damaged. Only a missing file is written.
    if (data::FileExists(path)) return gw::ReadTableFile(path, table);
    // The table takes the defaults before they are written, so the table and the new file agree.
    table = std::move(defaults);
    return WriteRecordTable(path, table, QString());
}

}  // namespace

// The subscriber table is global, so only the group and activation tables start here, both empty
// until LoadDeviceControls reads the files.
KX_GEN_LQT6655::KX_GEN_LQT6655(QWidget* mainWindow)
    : ListProgrammerWindow(GatewayIdentity(), GatewayLayout(), mainWindow),
      groupTable_(gw::EmptyGroups()),
      activationTable_(gw::EmptyActivations()) {
    // Frames created from GatewayLayout are looked up by the names given there.
    fraSubscribers = Frame("fraSubscribers");
    fraWirelessDevices = Frame("fraWirelessDevices");
    fraInformation = Frame("fraInformation");
    // The layout declares one option list, the radio settings list.
    lvwWirelessSettingsOptions = lists[0];
    for (QGroupBox* bold : {fraGeneralDetails, fraWirelessSettingsOptions}) {
        QFont font = bold->font();
        font.setBold(true);
        bold->setFont(font);
    }
    BuildOwnControls();
}

KX_GEN_LQT6655::~KX_GEN_LQT6655() = default;

void KX_GEN_LQT6655::BuildOwnControls() {
    // The panels must be found before the Build steps below, which place controls inside them.
    for (int i = 0; i < 3; ++i)
        pbxDummy[size_t(i)] = findChild<QWidget*>(QStringLiteral("pbxDummy_%1").arg(i));
    BuildGeneralDetails();
    BuildSubscriberFrame();
    BuildWirelessFrame();
    BuildInformationFrame();
    BuildRadioFrame();
    BuildInfoStrip();

    cmdUpload = GatewayButton(this, "cmdUpload", QStringLiteral("Up&load"));
    cmdDownload = GatewayButton(this, "cmdDownload", QStringLiteral("&Download"));
    cmdOpen = GatewayButton(this, "cmdOpen", QStringLiteral("&Open"));
    cmdSaveAs = GatewayButton(this, "cmdSaveAs", QStringLiteral("&Save As"));
    // Created hidden; the base window's own buttons drive reading and programming.
    for (QPushButton* b : {cmdUpload, cmdDownload, cmdOpen, cmdSaveAs}) b->hide();
    connect(cmdDownload, &QPushButton::clicked, this, &KX_GEN_LQT6655::OnDownload);
    connect(cmdUpload, &QPushButton::clicked, this, &KX_GEN_LQT6655::OnUpload);
    connect(cmdOpen, &QPushButton::clicked, this, &KX_GEN_LQT6655::OnOpen);
    connect(cmdSaveAs, &QPushButton::clicked, this, &KX_GEN_LQT6655::OnSaveAs);
    connect(cmdRead, &QPushButton::clicked, this, &KX_GEN_LQT6655::ReadCommand);
    connect(cmdProgram, &QPushButton::clicked, this, &KX_GEN_LQT6655::ProgramCommand);
}

// Base-window controls such as txtVersion and cmdReset are reparented into the general panel by
// PutAt. Several of them are hidden again in LoadDeviceControls.
void KX_GEN_LQT6655::BuildGeneralDetails() {
    QWidget* general = pbxDummy[0];
    lblVersion = CaptionLabel(general, "lblVersion", QStringLiteral("Version:"));
    PlaceTwips(lblVersion, 100, 50, 700, 255);
    lblSerialNumber = CaptionLabel(general, "lblSerialNumber", QStringLiteral("Serial Number:"));
    PlaceTwips(lblSerialNumber, 1750, 50, 1300, 255);
    PutAt(txtVersion, general, 800, 20, 800, 285);
    PutAt(txtSerialNumber, general, 3050, 20, 1100, 285);
    PutAt(chkSNAutoIncrement, general, 4300, 35, 2000, 255);
    PutAt(txtSNIncrement, general, 6300, 20, 400, 285);
    PutAt(cmdReset, general, 6900, 0, 1100, 345);
    PutAt(cmdAdvanced, general, 8500, 0, 2600, 345);
    txtVersion->setStyleSheet(QStringLiteral("background-color: rgb(224, 224, 224);"));
}

void KX_GEN_LQT6655::BuildSubscriberFrame() {
    QWidget* f = fraSubscribers;
    lvwSubscribers = ReportList(f, "lvwSubscribers", QStringLiteral("Subscribers"));
    PlaceTwips(lvwSubscribers, 100, 300, 7005, 6495);
    lvwGroups = ReportList(f, "lvwGroups", QStringLiteral("Groups"));
    PlaceTwips(lvwGroups, 7200, 300, 4000, 3000);
    cmdEditGroup = GatewayButton(f, "cmdEditGroup", QStringLiteral("Edit &Group"));
    PlaceTwips(cmdEditGroup, 9800, 3370, 1400, 345);
    lvwGroupMembers = ReportList(f, "lvwGroupMembers", QStringLiteral("Group Members"));
    PlaceTwips(lvwGroupMembers, 7200, 3800, 4000, 3000);
    cmdAdd = GatewayButton(f, "cmdAdd", QStringLiteral("&Add"));
    PlaceTwips(cmdAdd, 100, 6880, 1100, 345);
    cmdEdit = GatewayButton(f, "cmdEdit", QStringLiteral("&Edit"));
    PlaceTwips(cmdEdit, 1300, 6880, 1100, 345);
    cmdDelete = GatewayButton(f, "cmdDelete", QStringLiteral("Dele&te"));
    PlaceTwips(cmdDelete, 2500, 6880, 1100, 345);
    cmdAddGroupMember =
        GatewayButton(f, "cmdAddGroupMember", QStringLiteral("Add to Selected Group"));
    PlaceTwips(cmdAddGroupMember, 5005, 6880, 2100, 345);
    cmdRemoveGroupMember =
        GatewayButton(f, "cmdRemoveGroupMember", QStringLiteral("Remove &Member"));
    PlaceTwips(cmdRemoveGroupMember, 9800, 6880, 1400, 345);

    connect(cmdAdd, &QPushButton::clicked, this, &KX_GEN_LQT6655::OnAdd);
    connect(cmdEdit, &QPushButton::clicked, this, &KX_GEN_LQT6655::OnEdit);
    // Double-clicking a subscriber opens the same editor as the Edit button.
    connect(lvwSubscribers, &QTreeWidget::itemDoubleClicked, this, &KX_GEN_LQT6655::OnEdit);
    connect(cmdDelete, &QPushButton::clicked, this, &KX_GEN_LQT6655::OnDelete);
    connect(cmdAddGroupMember, &QPushButton::clicked, this, &KX_GEN_LQT6655::OnAddGroupMember);
    connect(cmdRemoveGroupMember, &QPushButton::clicked, this,
            &KX_GEN_LQT6655::OnRemoveGroupMember);
    connect(cmdEditGroup, &QPushButton::clicked, this, &KX_GEN_LQT6655::OnEditGroup);
    connect(lvwGroups, &QTreeWidget::itemDoubleClicked, this, &KX_GEN_LQT6655::OnEditGroup);
    connect(lvwGroups, &QTreeWidget::itemClicked, this, &KX_GEN_LQT6655::OnGroupClicked);
    connect(lvwGroupMembers->header(), &QHeaderView::sectionClicked, this,
            &KX_GEN_LQT6655::OnMemberColumnClicked);
}

void KX_GEN_LQT6655::BuildWirelessFrame() {
    QWidget* f = fraWirelessDevices;
    lvwWireless =
        ReportList(f, "lvwWireless", QStringLiteral("Wireless Devices Message Activation"));
    PlaceTwips(lvwWireless, 100, 300, 11100, 3000);
    // The eleven activation columns are wider than the list, so the last column is not stretched
    // and a horizontal bar appears instead.
    lvwWireless->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lvwWireless->header()->setStretchLastSection(false);
    cmdEditWireless = GatewayButton(f, "cmdEditWireless", QStringLiteral("Edit"));
    PlaceTwips(cmdEditWireless, 100, 3450, 1100, 345);
    // A double-click presses the Edit button, so it runs the same admin check in OnEditWireless.
    connect(lvwWireless, &QTreeWidget::itemDoubleClicked, cmdEditWireless, &QPushButton::click);
    connect(cmdEditWireless, &QPushButton::clicked, this, &KX_GEN_LQT6655::OnEditWireless);
    connect(lvwWireless, &QTreeWidget::itemClicked, this, &KX_GEN_LQT6655::OnWirelessClicked);

    // The copy row: the range boxes stand in the label's two gaps.
    auto* copyMessage = Named(
        new GapLabel(
            QStringLiteral("Copy Selected Activation to Activations           through           "),
            f),
        "lblCopyMessage");
    lblCopyMessage = copyMessage;
    PlaceTwips(lblCopyMessage, 1300, 3500, 5700, 255);
    txtActivationFromID = Named(new QLineEdit(QStringLiteral("000"), f), "txtActivationFromID",
                                QStringLiteral("Copy Selected Activation to Activations"));
    txtActivationToID = Named(new QLineEdit(QStringLiteral("000"), f), "txtActivationToID",
                              QStringLiteral("through"));
    // Their x is a placeholder; PlaceInGaps moves both boxes into the label's gaps.
    PlaceTwips(txtActivationFromID, 0, 3470, 500, 285);
    PlaceTwips(txtActivationToID, 0, 3470, 500, 285);
    copyMessage->PlaceInGaps({txtActivationFromID, txtActivationToID}, 3);
    for (QLineEdit* box : {txtActivationFromID, txtActivationToID}) {
        box->setAlignment(Qt::AlignCenter);
        box->setMaxLength(3);
        // Only digits can be typed. The event filter selects the text on focus, and
        // editingFinished rewrites it as three digits.
        InstallKeyFilter(box, DigitKeyFilter);
        box->installEventFilter(this);
        connect(box, &QLineEdit::editingFinished, this, [this, box] { ValidateRangeBox(box); });
    }
    cmdCopyActivation = GatewayButton(f, "cmdCopyActivation", QStringLiteral("Copy"));
    PlaceTwips(cmdCopyActivation, 7100, 3450, 900, 345);
    chkIncrementDeviceID = Named(new QCheckBox(QStringLiteral("&Increment Recipient No."), f),
                                 "chkIncrementDeviceID", QStringLiteral("Increment Recipient No."));
    PlaceTwips(chkIncrementDeviceID, 8200, 3390, 2900, 255);
    chkIncrementDeviceCode =
        Named(new QCheckBox(QStringLiteral("Incre&ment Device Code"), f), "chkIncrementDeviceCode",
              QStringLiteral("Increment Device Code"));
    PlaceTwips(chkIncrementDeviceCode, 8200, 3690, 2900, 255);
    connect(cmdCopyActivation, &QPushButton::clicked, this, &KX_GEN_LQT6655::OnCopyActivation);
}

void KX_GEN_LQT6655::BuildInformationFrame() {
    // The panel laid out for this frame in GatewayLayout.
    QWidget* p = pbxDummy[1];
    lblDateTime =
        CaptionLabel(p, "lblDateTime", QStringLiteral("Last Date & Time Read from Device:"));
    PlaceTwips(lblDateTime, 50, 50, 2950, 255);
    txtDateTime = PlainBox(p, "txtDateTime", QStringLiteral("Last Date & Time Read from Device:"));
    PlaceTwips(txtDateTime, 3000, 50, 2800, 255);
    cmdSetDateTime = GatewayButton(p, "cmdSetDateTime", QStringLiteral("Set Date && Time &Now"));
    // Sets the accessible name that GatewayButton's '&' removal would have spoiled.
    cmdSetDateTime->setAccessibleName(QStringLiteral("Set Date & Time Now"));
    cmdSetDateTime->setToolTip(
        QStringLiteral("Synchronize date and time of the connected device to the PC clock  "));
    PlaceTwips(cmdSetDateTime, 2750, 350, 2400, 345);
    lblFileName = CaptionLabel(p, "lblFileName", QStringLiteral("Subscribers File Name:"));
    PlaceTwips(lblFileName, 50, 850, 1800, 255);
    txtFileName = PlainBox(p, "txtFileName", QStringLiteral("Subscribers File Name:"));
    PlaceTwips(txtFileName, 1850, 850, 3950, 255);
    lblAssociatedFiles = CaptionLabel(p, "lblAssociatedFiles", QStringLiteral("Associated Files:"));
    PlaceTwips(lblAssociatedFiles, 50, 1200, 1800, 255);
    txtAssociatedFiles = PlainBox(p, "txtAssociatedFiles", QStringLiteral("Associated Files:"));
    PlaceTwips(txtAssociatedFiles, 1850, 1200, 3950, 255);
    connect(cmdSetDateTime, &QPushButton::clicked, this, &KX_GEN_LQT6655::OnSetDateTime);
}

void KX_GEN_LQT6655::BuildRadioFrame() {
    QWidget* p = pbxDummy[2];
    cmdChannelFrequencyAssignment = GatewayButton(p, "cmdChannelFrequencyAssignment",
                                                  QStringLiteral("Channel Frequency Assignment"));
    PlaceTwips(cmdChannelFrequencyAssignment, 100, 2550, 2700, 345);
    // Base-window alignment controls are moved into the radio panel beside the channel assignment
    // button.
    PutAt(lblFrequencyAlignment, p, 3000, 2590, 1100, 255);
    PutAt(txtFrequencyAlignment, p, 4100, 2550, 525, 285);
    PutAt(updFrequencyAlignment, p, 4625, 2550, 300, 285);
    PutAt(cmdFrequencyAlignment, p, 4950, 2520, 850, 345);
    PutAt(cmdTx1Test, p, 4950, 2800, 850, 345);
    // The transmitter test stays hidden on the gateway.
    cmdTx1Test->hide();
    connect(cmdChannelFrequencyAssignment, &QPushButton::clicked, this,
            &KX_GEN_LQT6655::OpenChannelAssignment);
}

void KX_GEN_LQT6655::BuildInfoStrip() {
    // Status strip at the foot of the design height, as wide as the details panel. The base
    // window's status label and progress bar are moved into it.
    pbxInfo = Named(new QWidget(this), "pbxInfo", QStringLiteral("Information strip"));
    PlaceTwips(pbxInfo, 0, 13050, platform::PixelsToTwips(pbxDetails->width()), 350);
    lblInfo->setParent(pbxInfo);
    prgProgress->setParent(pbxInfo);
    const StatusPlaces& s = Identity().status;
    PlaceTwips(lblInfo, s.infoLeft, s.top, s.infoWidth, s.height);
    PlaceTwips(prgProgress, s.progressLeft, s.top, s.progressWidth, s.height);
    QFont bold = lblInfo->font();
    bold.setBold(true);
    lblInfo->setFont(bold);
    // Both stay hidden until a status or BeginProgress shows them.
    lblInfo->hide();
    prgProgress->hide();
    scrMain = Named(new QScrollBar(Qt::Vertical, this), "scrMain", QStringLiteral("Scroll"));
    // Only FitWindowToScreen shows the bar and sets its page step.
    scrMain->setRange(0, 100);
    scrMain->hide();
    connect(scrMain, &QScrollBar::valueChanged, this, &KX_GEN_LQT6655::OnScroll);
    FollowFocusInDetails(scrMain, pbxDetails, pbxInfo);
    KeepAtVisibleRightEdge(scrMain);
}

// ---- loading ----------------------------------------------------------------

void KX_GEN_LQT6655::LoadDeviceControls() {
    // Steps 3 and 4: panels, initial states.
    for (QWidget* panel : pbxDummy) {
        // Each panel fills its background with the window's palette.
        panel->setAutoFillBackground(true);
        panel->setPalette(palette());
    }
    txtVersion->setText(QStringLiteral("0.000"));
    chkSNAutoIncrement->hide();
    txtSNIncrement->hide();
    cmdReset->hide();
    cmdTx1Test->hide();
    // No alerts, no tone test and no supervision test on the gateway.
    for (QWidget* w : std::initializer_list<QWidget*>{cmbAlertNumber, cmdTest, cmdSupervisionTest})
        w->hide();
    txtFileName->setReadOnly(true);
    txtAssociatedFiles->setReadOnly(true);
    txtDateTime->setReadOnly(true);
    cmdRemoveGroupMember->setEnabled(false);
    // The window is sized before the list columns are made, since their widths come from the
    // lists' sizes.
    FitWindowToScreen();
    // Steps 5 to 7: pictures, columns, the clock.
    InitToolbarImages();
    InitListColumns();
    ReadDeviceClock();
    // Step 10: the subscribers first, for the member descriptions; a
    // download a crash interrupted is settled before, so the three tables
    // are one download's.
    SettleGatewayFiles();
    LoadSubscribers();
    LoadGroups(1, true);
    LoadActivations();
    ShowFileSet();
    // Loading is not an edit, so closing straight after opening offers no upload.
    mDataChanged = false;
    // Clearing the folder makes the first file dialog start in the current set's folder, through
    // AskGatewayFile.
    dlgDBPath().InitDir.clear();
}

void KX_GEN_LQT6655::InitListColumns() {
    const struct {
        QTreeWidget* list;
        const std::vector<double>& weights;
        QStringList captions;
    } lists[] = {{lvwSubscribers,
                  kSubscriberWeights,
                  {QStringLiteral("No."), QStringLiteral("Subscriber Description"),
                   QStringLiteral("Type"), QStringLiteral("Contact Details")}},
                 {lvwGroups,
                  kGroupWeights,
                  {QStringLiteral("Group No."), QStringLiteral("Group Description")}},
                 {lvwGroupMembers,
                  kMemberWeights,
                  {QStringLiteral("Subscriber No."), QStringLiteral("Subscriber Description")}},
                 {lvwWireless,
                  kActivationWeights,
                  {QStringLiteral("No."), QStringLiteral("Description"), QStringLiteral("Code"),
                   QStringLiteral("Call Type"), QStringLiteral("Recipient Type"),
                   QStringLiteral("Recipient No."), QStringLiteral("Message"),
                   QStringLiteral("Delay"), QStringLiteral("Repeats"),
                   QStringLiteral("Activiation Plan"), QStringLiteral("Supervised")}}};
    for (const auto& l : lists) {
        // A list that already has its columns is only resized; otherwise its columns are added.
        if (l.list->columnCount() == l.captions.size())
            ResizeListColumns(l.list, l.weights, false);
        else
            AddListColumns(l.list, l.weights, l.captions);
    }
    // Widening happens after the weights are applied, so Description and Message end up with twice
    // their weighted width.
    for (int column : {kActDescription, kActMessage})
        lvwWireless->setColumnWidth(column, lvwWireless->columnWidth(column) * 2);
}

void KX_GEN_LQT6655::ReadDeviceClock() {
    txtDateTime->setText(QStringLiteral("N/A"));
    // Qualified with '::' to reach the free clock-reading function, not this member. Its text
    // replaces the "N/A" placeholder.
    txtDateTime->setText(::ReadDeviceClock(true));
}

void KX_GEN_LQT6655::ShowFileSet() {
    txtFileName->setText(CurrentSubscriberPath());
    // The companion names are derived from the subscriber path just shown.
    txtAssociatedFiles->setText(data::AssociatedFilesText(txtFileName->text(), kGatewayCompanions));
}

bool KX_GEN_LQT6655::LoadSubscribers() {
    ShowBusyPointer();
    // The table is reset to empty before the load. The list is refilled only when the load
    // succeeds.
    gSubscriberTable = gw::EmptySubscribers();
    const bool ok =
        LoadTableFile(CurrentSubscriberPath(), gSubscriberTable, gw::DefaultSubscribers());
    if (ok) FillSubscriberList();
    ShowDefaultPointer();
    return ok;
}

bool KX_GEN_LQT6655::LoadGroups(int groupNo, bool refreshGroups) {
    ShowBusyPointer();
    // On success the member list shows groupNo's members. refreshGroups also rebuilds the group
    // list.
    groupTable_ = gw::EmptyGroups();
    const bool ok = LoadTableFile(CurrentGroupPath(), groupTable_, gw::DefaultGroups());
    if (ok) {
        FillGroupLists(groupNo, refreshGroups);
        SetFocusSafe(lvwGroupMembers);
    }
    ShowDefaultPointer();
    return ok;
}

bool KX_GEN_LQT6655::LoadActivations() {
    ShowBusyPointer();
    activationTable_ = gw::EmptyActivations();
    QString path = CurrentActivationPath();
    bool ok = true;
    if (!data::FileExists(path)) {
        // A set without its activation file takes the default one: an
        // existing default file is read, only a missing one is created.
        path = DefaultFilePath(TableKind::WirelessActivation);
        // The new current path is stored before the load, but settings are saved only when the
        // load succeeded.
        SetCurrentFilePath(TableKind::WirelessActivation, path);
        ok = LoadTableFile(path, activationTable_, gw::DefaultActivations());
        if (ok) SaveSettings();
    } else {
        // An existing activation file is only read, never replaced by defaults.
        ok = gw::ReadTableFile(path, activationTable_);
    }
    if (ok) FillActivationList();
    ShowDefaultPointer();
    return ok;
}

void KX_GEN_LQT6655::FillSubscriberList() {
    lvwSubscribers->clear();
    // The loop stops at the smaller of gMaxSubscribers and kGatewayEntries. Slots not InUse get no
    // row.
    for (int n = 1; n <= gMaxSubscribers && n <= kGatewayEntries; ++n) {
        const SubscriberRecord& r = gSubscriberTable[size_t(n - 1)];
        if (!r.InUse) continue;
        // Each row is tagged with a key made from the subscriber number.
        SetListItemKey(AddRow(lvwSubscribers, gw::SubscriberRowTexts(r), "User"),
                       gw::SubscriberKey(r.SubscriberNo));
    }
    // Rows are ordered by the text of their number column.
    lvwSubscribers->sortItems(0, Qt::AscendingOrder);
    SelectFirst(lvwSubscribers);
    ResizeListColumns(lvwSubscribers, kSubscriberWeights, false);
    // The number beside its icon stays readable.
    const int numberWidth = lvwSubscribers->columnWidth(0);
    lvwSubscribers->resizeColumnToContents(0);
    // Column 0 gets the larger of its weighted width and its content width.
    lvwSubscribers->setColumnWidth(0, std::max(numberWidth, lvwSubscribers->columnWidth(0)));
    SetFocusSafe(lvwSubscribers);
}

void KX_GEN_LQT6655::FillGroupLists(int groupNo, bool refreshGroups) {
    if (refreshGroups) {
        lvwGroups->clear();
        for (int n = 1; n <= gMaxGroups && n <= kGatewayEntries; ++n)
            AddRow(lvwGroups, gw::GroupRowTexts(n, groupTable_[size_t(n - 1)]), "Group");
        lvwGroups->sortItems(0, Qt::AscendingOrder);
        SelectFirst(lvwGroups);
        ResizeListColumns(lvwGroups, kGroupWeights, false);
    }
    lvwGroupMembers->clear();
    // A groupNo outside 1..kGatewayEntries leaves the member list empty.
    if (groupNo >= 1 && groupNo <= kGatewayEntries)
        for (int member : gw::GroupMembers(groupTable_[size_t(groupNo - 1)], gGroupMemberLimit))
            AddRow(lvwGroupMembers, gw::MemberRowTexts(member, gSubscriberTable), "User");
    SelectFirst(lvwGroupMembers);
    // Remove Member is enabled only while the group shows members.
    cmdRemoveGroupMember->setEnabled(lvwGroupMembers->topLevelItemCount() > 0);
    ResizeListColumns(lvwGroupMembers, kMemberWeights, false);
}

void KX_GEN_LQT6655::FillActivationList() {
    lvwWireless->clear();
    // Every activation slot gets a row, so after sorting a row's position is its number minus one.
    for (int n = 1; n <= gMaxActivations && n <= kGatewayEntries; ++n)
        AddRow(lvwWireless, gw::ActivationRowTexts(activationTable_[size_t(n - 1)]), nullptr);
    lvwWireless->sortItems(0, Qt::AscendingOrder);
    SelectFirst(lvwWireless);
    ResizeListColumns(lvwWireless, kActivationWeights, false);
    for (int column : {kActDescription, kActMessage})
        lvwWireless->setColumnWidth(column, lvwWireless->columnWidth(column) * 2);
}

int KX_GEN_LQT6655::SelectedNumber(const QTreeWidget* list) const {
    const QTreeWidgetItem* item = list->currentItem();
    // Returns 0 for no current row or for text that is not a number. Callers treat 0 as nothing
    // selected.
    return item ? item->text(0).toInt() : 0;
}

// ---- subscribers and groups ---------------------------------------------------

void KX_GEN_LQT6655::OpenEditor(const QString& window) { OpenCompanion(window); }

void KX_GEN_LQT6655::OnAdd() {
    // mMode is set before the editor opens: 1 here for adding, 2 for the edit handlers below.
    mMode = 1;
    OpenEditor(QStringLiteral("KX_GEN_LQT6655SubscriberAdd"));
}

void KX_GEN_LQT6655::OnEdit() {
    // An empty list has nothing to edit.
    if (lvwSubscribers->topLevelItemCount() == 0) return;
    mMode = 2;
    OpenEditor(QStringLiteral("KX_GEN_LQT6655SubscriberAdd"));
}

void KX_GEN_LQT6655::OnDelete() {
    if (lvwSubscribers->topLevelItemCount() == 0) return;
    if (ShowMessage(QStringLiteral("Are you sure you want to delete the selected subscriber ? "),
                    msg::kYesNo, msg::kResultNo, msg::kQuestion) == msg::kResultYes) {
        ShowBusyPointer();
        const int n = SelectedNumber(lvwSubscribers);
        // The delete works on both files and both tables. The lists change only when it reports
        // Done.
        if (gw::DeleteSubscriber(CurrentSubscriberPath(), CurrentGroupPath(), n, gSubscriberTable,
                                 groupTable_, gGroupMemberLimit) == gw::EditResult::Done) {
            // Member rows carry three-digit numbers, so subscriber 7 is matched as "007".
            const QString text = QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
            // The loop walks backwards so taking a row does not shift the rows still to be
            // checked.
            for (int i = lvwGroupMembers->topLevelItemCount() - 1; i >= 0; --i)
                if (lvwGroupMembers->topLevelItem(i)->text(0) == text)
                    delete lvwGroupMembers->takeTopLevelItem(i);
            cmdRemoveGroupMember->setEnabled(lvwGroupMembers->topLevelItemCount() > 0);
            // The subscriber row is taken after the member rows, and the row at its old index is
            // selected.
            if (QTreeWidgetItem* row = lvwSubscribers->currentItem()) {
                const int index = lvwSubscribers->indexOfTopLevelItem(row);
                delete lvwSubscribers->takeTopLevelItem(index);
                SelectAfterRemoval(lvwSubscribers, index);
            }
            mDataChanged = true;
        }
        ShowDefaultPointer();
    }
    SetFocusSafe(lvwSubscribers);
}

void KX_GEN_LQT6655::OnAddGroupMember() {
    const int s = SelectedNumber(lvwSubscribers);
    const int g = SelectedNumber(lvwGroups);
    // No subscriber or no group selected: nothing to add.
    if (s == 0 || g == 0) return;
    ShowBusyPointer();
    bool added = false;
    // added says whether a member row belongs in the list. The result says whether files changed.
    const gw::EditResult result =
        gw::AddGroupMember(CurrentSubscriberPath(), CurrentGroupPath(), s, g, gSubscriberTable,
                           groupTable_, gGroupMemberLimit, &added);
    if (added) {
        QTreeWidgetItem* row =
            AddRow(lvwGroupMembers, gw::MemberRowTexts(s, gSubscriberTable), "User");
        lvwGroupMembers->scrollToItem(row);
    }
    if (lvwGroupMembers->topLevelItemCount() > 0) cmdRemoveGroupMember->setEnabled(true);
    ShowDefaultPointer();
    // On success the selection moves to the next subscriber, so repeated clicks add consecutive
    // subscribers to the same group.
    if (result == gw::EditResult::Done) {
        mDataChanged = true;
        const int index = lvwSubscribers->indexOfTopLevelItem(lvwSubscribers->currentItem());
        if (index >= 0 && index + 1 < lvwSubscribers->topLevelItemCount()) {
            QTreeWidgetItem* next = lvwSubscribers->topLevelItem(index + 1);
            lvwSubscribers->setCurrentItem(next);
            lvwSubscribers->scrollToItem(next);
        }
    }
    SetFocusSafe(lvwSubscribers);
}

void KX_GEN_LQT6655::OnRemoveGroupMember() {
    QTreeWidgetItem* member = lvwGroupMembers->currentItem();
    const QTreeWidgetItem* group = lvwGroups->currentItem();
    if (!member || !group) return;
    if (ShowMessage(QStringLiteral("Are you sure you want to remove the selected member from  "
                                   "group ") +
                        group->text(0) + QStringLiteral(" ? "),
                    msg::kYesNo, msg::kResultNo, msg::kQuestion) == msg::kResultYes) {
        ShowBusyPointer();
        // Member and group numbers are read from the rows' number texts.
        if (gw::RemoveGroupMember(CurrentGroupPath(), member->text(0).toInt(),
                                  group->text(0).toInt(), groupTable_,
                                  gGroupMemberLimit) == gw::EditResult::Done) {
            const int index = lvwGroupMembers->indexOfTopLevelItem(member);
            delete lvwGroupMembers->takeTopLevelItem(index);
            SelectAfterRemoval(lvwGroupMembers, index);
            cmdRemoveGroupMember->setEnabled(lvwGroupMembers->topLevelItemCount() > 0);
            mDataChanged = true;
        }
        ShowDefaultPointer();
    }
    SetFocusSafe(lvwGroupMembers);
}

void KX_GEN_LQT6655::OnEditGroup() {
    if (lvwGroups->topLevelItemCount() == 0) return;
    mMode = 2;
    OpenEditor(QStringLiteral("KX_GEN_LQT6655GroupAdd"));
}

void KX_GEN_LQT6655::OnEditWireless() {
    if (lvwWireless->topLevelItemCount() == 0 || !lvwWireless->currentItem()) return;
    // Activation editing requires the admin login.
    if (!RequireAdmin()) return;
    mMode = 2;
    OpenEditor(QStringLiteral("KX_GEN_LQT6655WirelessAdd"));
}

void KX_GEN_LQT6655::OnWirelessClicked() {
    QTreeWidgetItem* row = lvwWireless->currentItem();
    if (!row) return;
    // The range boxes get the number after the clicked row, so row "012" gives "013" in both. The
    // last row gives "000", which OnCopyActivation refuses as an empty number.
    const bool last = lvwWireless->indexOfTopLevelItem(row) == lvwWireless->topLevelItemCount() - 1;
    const QString next =
        last ? QStringLiteral("000")
             : QStringLiteral("%1").arg(row->text(0).toInt() + 1, 3, 10, QLatin1Char('0'));
    txtActivationFromID->setText(next);
    txtActivationToID->setText(next);
}

void KX_GEN_LQT6655::ValidateRangeBox(QLineEdit* box) {
    const auto threeDigits = [](int n) {
        return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
    };
    // A number beyond the activations makes the range all of them, both
    // boxes in their three digits.
    if (box->text().trimmed().toInt() > gMaxActivations) {
        txtActivationFromID->setText(threeDigits(1));
        txtActivationToID->setText(threeDigits(gMaxActivations));
    }
    // Empty or blank text reads as 0 and becomes "000". "7" becomes "007".
    box->setText(threeDigits(box->text().trimmed().toInt()));
}

void KX_GEN_LQT6655::OnCopyActivation() {
    if (!RequireAdmin()) return;
    // No activation selected (an empty list): nothing to copy.
    QTreeWidgetItem* sourceRow = lvwWireless->currentItem();
    if (!sourceRow) return;
    // The source is the selected row's number. The range comes from the two boxes.
    const int source = sourceRow->text(0).toInt();
    const int from = txtActivationFromID->text().trimmed().toInt();
    const int to = txtActivationToID->text().trimmed().toInt();
    auto refuse = [](const char* text, QLineEdit* focus, int icon) {
        ShowMessage(QString::fromLatin1(text), msg::kOk, msg::kResultOk, icon);
        SetFocusSafe(focus);
    };
    // Checks run in this order and the first failure stops the copy: empty From, empty To, source
    // inside the range, reversed range, range past the last activation. Example: source 5 with
    // range 3 to 8 is refused as a copy into itself.
    if (from == 0)
        return refuse("Please enter activation number.", txtActivationFromID, msg::kCritical);
    if (to == 0)
        return refuse("Please enter activation number.", txtActivationToID, msg::kCritical);
    if (from <= source && source <= to)
        return refuse(
            "Copied activation can not be within the target activations range (activation can "
            "not be copied in to itself).",
            txtActivationToID, msg::kExclamation);
    if (from > to)
        return refuse(
            "Invalid target activations range. Lower end can not be higher than upper end.",
            txtActivationToID, msg::kExclamation);
    if (to > gMaxActivations)
        return refuse(
            "Invalid target activations range. Upper end can not be higher than number of "
            "supported activations.",
            txtActivationToID, msg::kExclamation);
    if (ShowMessage(QStringLiteral("Are you sure you want to copy the selected activation to "
                                   "activations ") +
                        txtActivationFromID->text() + QStringLiteral(" through ") +
                        txtActivationToID->text() + QStringLiteral(" ?"),
                    msg::kYesNo, msg::kResultNo, msg::kQuestion) == msg::kResultYes) {
        {
            // The busy guard is scoped, so it ends before the source row is selected again.
            BusyGuard busy(this);
            int written = 0;
            const gw::CopyResult result = gw::CopyActivationRange(
                CurrentActivationPath(), source, from, to, chkIncrementDeviceID->isChecked(),
                chkIncrementDeviceCode->isChecked(), &written);
            if (result == gw::CopyResult::RecipientOverflow)
                ShowMessage(QStringLiteral("Invalid target activations range. Incremented "
                                           "recipient numbers can not be higher than 999."),
                            msg::kOk, msg::kResultOk, msg::kExclamation);
            // The file changed: closing the window offers the upload.
            if (written > 0) mDataChanged = true;
            // The list is rebuilt from the file whatever the result, so it shows any activations
            // written before an overflow stopped the copy.
            LoadActivations();
        }
    }
    // The source row again, by its position in the sorted list.
    if (source >= 1 && source <= lvwWireless->topLevelItemCount()) {
        QTreeWidgetItem* row = lvwWireless->topLevelItem(source - 1);
        lvwWireless->setCurrentItem(row);
        lvwWireless->scrollToItem(row);
    }
    SetFocusSafe(lvwWireless);
}

void KX_GEN_LQT6655::OnGroupClicked() {
    QTreeWidgetItem* row = lvwGroups->currentItem();
    if (!row) return;
    // Only the member list is rebuilt; the group list and its selection stay.
    FillGroupLists(row->text(0).toInt(), false);
    lvwGroups->scrollToItem(row);
}

void KX_GEN_LQT6655::OnMemberColumnClicked(int column) {
    // Every header click flips the order, whatever column was clicked before.
    memberSortOrder_ =
        memberSortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    lvwGroupMembers->sortItems(column, memberSortOrder_);
    lvwGroupMembers->header()->setSortIndicator(column, memberSortOrder_);
}

// ---- file set ---------------------------------------------------------------------

namespace {

std::optional<QString> AskGatewayFile(QWidget* owner, bool save) {
    DatabaseFileDialog& dialog = dlgDBPath();
    // The dialog is shared, so its name and filter are set on every call. Only subscriber files
    // are offered.
    dialog.FileName.clear();
    dialog.Filter = {
        {QStringLiteral("LQT6655 Wireless Gateway Primary File (*.sub)"), QStringLiteral("*.sub")}};
    dialog.FilterIndex = 1;
    // A cleared folder falls back to the current set's folder.
    if (dialog.InitDir.isEmpty()) dialog.InitDir = GetParentFolder(CurrentSubscriberPath());
    return save ? dialog.ShowSave(owner) : dialog.ShowOpen(owner);
}

// Whether the files of a set that exist can be read whole: a damaged one
// shows its message.
bool SetReadsWhole(const QStringList& set) {
    // The reads go into throwaway tables, so checking a set changes no data shown.
    SubscriberTable subscribers = gw::EmptySubscribers();
    GroupRecordTable groups = gw::EmptyGroups();
    ActivationRecordTable activations = gw::EmptyActivations();
    const auto whole = [](const QString& path, auto& table) {
        // A missing file counts as whole, since loading later creates it with defaults.
        return !data::FileExists(path) || gw::ReadTableFile(path, table);
    };
    // The checks stop at the first damaged file, so only that file's message is shown.
    return whole(set[0], subscribers) && whole(set[1], groups) && whole(set[2], activations);
}

void SetGatewayFileSet(const QStringList& set) {
    SetCurrentFilePath(TableKind::Subscriber, set[0]);
    SetCurrentFilePath(TableKind::SubscriberGroup, set[1]);
    SetCurrentFilePath(TableKind::WirelessActivation, set[2]);
}

}  // namespace

void KX_GEN_LQT6655::OnOpen() {
    const std::optional<QString> chosen = AskGatewayFile(this, false);
    // Only an existing subscriber file opens a set: a typed name of a missing
    // file would create files the user never chose.
    if (!chosen || chosen->isEmpty()) return;
    // An interrupted replacement of the chosen file is settled before its existence is checked.
    data::SettleFoldersOf({*chosen});
    if (!data::FileExists(*chosen)) return;
    dlgDBPath().InitDir = FolderWithSeparator(*chosen);
    // A damaged set does not open: the current set stays, and the damaged
    // files are never rewritten.
    const QStringList set = data::FileSetOf(*chosen, kGatewayCompanions);
    if (!SetReadsWhole(set)) return;
    // The set switches and is saved before loading. The subscribers load first for the member
    // descriptions.
    SetGatewayFileSet(set);
    SaveSettings();
    ShowFileSet();
    LoadSubscribers();
    LoadGroups(1, true);
    LoadActivations();
}

void KX_GEN_LQT6655::OnSaveAs() {
    // With no current set there is nothing to copy.
    if (txtFileName->text().isEmpty()) return;
    const std::optional<QString> chosen = AskGatewayFile(this, true);
    if (!chosen || chosen->isEmpty()) return;
    // A name without the .sub extension stops here.
    if (!CheckFileExtension(*chosen, QStringLiteral(".sub"), true)) return;
    dlgDBPath().InitDir = FolderWithSeparator(*chosen);
    const QStringList from{CurrentSubscriberPath(), CurrentGroupPath(), CurrentActivationPath()};
    const QStringList to = data::FileSetOf(*chosen, kGatewayCompanions);
    // A copy onto a file of the set itself would destroy it, whatever its
    // spelling.
    bool same = *chosen == txtFileName->text();
    // Each source is compared with its target in the same position of the set.
    for (int i = 0; i < 3; ++i) same = same || SameFile(from[i], to[i]);
    if (same) {
        ShowMessage(QStringLiteral("Save As file name can not be the same as current file name. "
                                   "Please select a different file name."),
                    msg::kOk, msg::kResultOk, msg::kExclamation);
        return;
    }
    // Only the subscriber file's existence is asked about. No answer other than Yes stops the
    // save.
    if (data::FileExists(*chosen) &&
        ShowMessage(*chosen + QStringLiteral(" already exist.\r\nAre you sure you want to "
                                             "overwrite the displayed subscribers, groups and "
                                             "activations files ?"),
                    msg::kYesNo, msg::kResultNo, msg::kQuestion) != msg::kResultYes)
        return;
    // Every source is checked before the first copy, and the set switches
    // only once all three copies are in place.
    if (!data::CopyFileSet(from, to)) return;
    SetGatewayFileSet(to);
    ShowFileSet();
    SaveSettings();
    // The next dialog starts in the folder of the new set.
    dlgDBPath().InitDir = GetParentFolder(*chosen);
}

// ---- device ---------------------------------------------------------------------

void KX_GEN_LQT6655::OnSetDateTime() {
    // The clock is set only with the admin login and an identified device.
    if (!RequireAdmin()) return;
    if (!IdentifyAndCheck()) return;
    const bool set = SetDeviceDateTime();
    // The clock is read again only after a successful set. The message is shown either way.
    if (set) ReadDeviceClock();
    ShowMessage(set ? QStringLiteral("Date and time updated succesfully.")
                    : QStringLiteral("Error updating date and time."),
                msg::kOk, msg::kResultOk, msg::kInformation);
}

void KX_GEN_LQT6655::OnDownload() {
    if (!RequireAdmin()) return;
    // The window's own accepted device list is used before connecting, and the detected model is
    // checked before anything is asked.
    UseOwnAcceptedDevices();
    ConnectToDevice(true, true, this);
    if (!CheckDetectedDevice()) return;
    const QString question =
        QStringLiteral(
            "Default subscribers, groups and activations associated files "
            "(Default.sub, Default.sgp, Default.swa) on this computer will be "
            "overwritten.\r\nAre you sure you want to continue and download the "
            "subscribers, groups and activations data from the ") +
        gDetectedModel + QStringLiteral(" ?");
    if (ShowMessage(question, msg::kYesNo, msg::kResultNo, msg::kQuestion) != msg::kResultYes)
        return;
    if (DownloadGatewayTables()) {
        // After a download the lists match the default files just written, so nothing is left to
        // upload.
        mDataChanged = false;
    } else {
        ShowMessage(QStringLiteral("Download process failed. Please check connections and access "
                                   "permissions to the associated schedule files."),
                    msg::kOk, msg::kResultOk, msg::kExclamation);
    }
    // The window is shown and raised again after the transfer and its messages.
    show();
    raise();
}

bool KX_GEN_LQT6655::DownloadGatewayTables() {
    SetTransferBusy(true);
    // The three tables are read into memory first: a download that does not
    // bring all three whole changes no file, no backup, no path and no list.
    SubscriberTable subscribers = gw::DefaultSubscribers();
    GroupRecordTable groups = gw::DefaultGroups();
    ActivationRecordTable activations = gw::DefaultActivations();
    // This window is the TransferView for progress and status.
    if (!gw::DownloadGatewayTables(subscribers, groups, activations, *this)) {
        // Every return out of this method first ends the busy state begun above.
        SetTransferBusy(false);
        return false;
    }
    // Then the default set is replaced as one, each former default file kept
    // as its download backup.
    const auto file = [](TableKind kind, const auto& table) {
        return data::FileReplacement{DefaultFilePath(kind), EncodeTableFile(table),
                                     DownloadBackupPath(kind)};
    };
    const data::FileResult written = data::ReplaceFileSet(
        {file(TableKind::Subscriber, subscribers), file(TableKind::SubscriberGroup, groups),
         file(TableKind::WirelessActivation, activations)});
    if (!written.Ok()) {
        // No path or list changes after a failed write.
        data::ShowWriteFailure(written.path, written);
        SetTransferBusy(false);
        return false;
    }
    for (TableKind kind :
         {TableKind::Subscriber, TableKind::SubscriberGroup, TableKind::WirelessActivation})
        SetCurrentFilePath(kind, DefaultFilePath(kind));
    SaveSettings();
    // Subscribers are filled before groups, because member rows read gSubscriberTable.
    gSubscriberTable = std::move(subscribers);
    FillSubscriberList();
    groupTable_ = std::move(groups);
    FillGroupLists(1, true);
    activationTable_ = std::move(activations);
    FillActivationList();
    ShowFileSet();
    SetTransferBusy(false);
    return true;
}

void KX_GEN_LQT6655::OnUpload() {
    if (!RequireAdmin()) return;
    UseOwnAcceptedDevices();
    ConnectToDevice(true, true, this);
    if (!CheckDetectedDevice()) return;
    // The default answer is No. Only Yes starts the run.
    if (ShowMessage(QStringLiteral("The displayed subscribers, groups and activations will replace "
                                   "the existing data on the ") +
                        gDetectedModel +
                        QStringLiteral(". \r\nAre you sure you want to continue ? "),
                    msg::kYesNo, msg::kResultNo, msg::kQuestion) == msg::kResultYes)
        UploadGatewayTables();
}

bool KX_GEN_LQT6655::UploadGatewayTables() {
    // Settling first lets the run read finished files. The run reads each file into its table
    // before sending it, so the tables then hold the files' contents.
    SettleGatewayFiles();
    const gw::GatewayFileSet files{CurrentSubscriberPath(), CurrentGroupPath(),
                                   CurrentActivationPath()};
    const bool done =
        gw::UploadGatewayTables(files, gSubscriberTable, groupTable_, activationTable_, *this);
    // A failed or cancelled run leaves mDataChanged set, so closing asks again.
    if (done) mDataChanged = false;
    return done;
}

bool KX_GEN_LQT6655::AskCloseUpload() {
    // The default answer is Yes. A false return lets the close go ahead.
    if (ShowMessage(QStringLiteral("Subscribers, groups or activations data has been modified and "
                                   "must be uploaded for changes to take effect. Upload now? "),
                    msg::kYesNo, msg::kResultYes, msg::kQuestion) != msg::kResultYes)
        return false;
    // The window stays open. The run writes into whatever is on the port, so
    // the login and the gateway are checked as for the Upload button.
    if (!RequireAdmin()) return true;
    UseOwnAcceptedDevices();
    ConnectToDevice(true, true, this);
    if (!CheckDetectedDevice()) return true;
    UploadGatewayTables();
    return true;
}

bool KX_GEN_LQT6655::eventFilter(QObject* watched, QEvent* event) {
    // A range box selects its whole text when it gets the focus.
    if (event->type() == QEvent::FocusIn &&
        (watched == txtActivationFromID || watched == txtActivationToID))
        QTimer::singleShot(0, static_cast<QLineEdit*>(watched), &QLineEdit::selectAll);
    return ListProgrammerWindow::eventFilter(watched, event);
}

void KX_GEN_LQT6655::closeEvent(QCloseEvent* event) {
    // The upload is offered only while the window and its Close button are enabled and data
    // changed. The close is ignored only when AskCloseUpload keeps the window open.
    if (isEnabled() && cmdClose->isEnabled() && mDataChanged && AskCloseUpload()) {
        event->ignore();
        return;
    }
    ListProgrammerWindow::closeEvent(event);
}

// ---- editors -------------------------------------------------------------------

GatewayEditorAccess* GatewayEditorAccessOf(QWidget* opener) {
    return dynamic_cast<GatewayEditorAccess*>(opener);
}

// The number texts of the subscriber rows, in list order.
QStringList KX_GEN_LQT6655::SubscriberNumbers() const { return Column0(lvwSubscribers); }

namespace {

// Sorted by the number text, the row shown.
void SortAndShow(QTreeWidget* list, QTreeWidgetItem* row) {
    // The list is sorted by number text, the given row scrolled into view, and the view repainted.
    list->sortItems(0, Qt::AscendingOrder);
    if (row) list->scrollToItem(row);
    list->viewport()->update();
}

}  // namespace

void KX_GEN_LQT6655::PutSubscriberRow(const QStringList& texts, bool add) {
    QTreeWidgetItem* row = nullptr;
    if (add) {
        // Added without a key and without selecting it.
        AddRow(lvwSubscribers, texts, "User");
        row = lvwSubscribers->currentItem();
    } else {
        row = lvwSubscribers->currentItem();
        if (row)
            for (int i = 1; i < texts.size(); ++i) row->setText(i, texts[i]);
    }
    SortAndShow(lvwSubscribers, row);
}

void KX_GEN_LQT6655::FocusSubscribers() { SetFocusSafe(lvwSubscribers); }

void KX_GEN_LQT6655::PutGroupDescription(const QString& description) {
    QTreeWidgetItem* row = lvwGroups->currentItem();
    // Column 1 holds the group's description. The number column is never touched.
    if (row) row->setText(1, description);
    SortAndShow(lvwGroups, row);
}

void KX_GEN_LQT6655::FocusGroups() { SetFocusSafe(lvwGroups); }

void KX_GEN_LQT6655::PutActivationRow(const QStringList& texts) {
    QTreeWidgetItem* row = lvwWireless->currentItem();
    if (row)
        for (int i = 1; i < texts.size(); ++i)
            if (!texts[i].isNull()) row->setText(i, texts[i]);
    SortAndShow(lvwWireless, row);
}

void KX_GEN_LQT6655::FocusActivations() { SetFocusSafe(lvwWireless); }

// ---- radio settings ---------------------------------------------------------------

void KX_GEN_LQT6655::ReadCommand() {
    // Reading needs an identified device. The option editor is redrawn from the values read.
    if (!IdentifyAndCheck()) return;
    SetFocusSafe(lvwSubscribers);
    ReadDeviceSettings();
    ShowOptionEditor(lvwWirelessSettingsOptions, false);
    UpdateClearButtons();
}

bool KX_GEN_LQT6655::ReadDeviceSettings() {
    // The guard keeps the window busy until this method returns.
    BusyGuard busy(this);
    ShowBusyPointer();
    ShowStatus(QString());
    GatewayReadResult result;
    // The port is closed on every path out of the read; a gateway gone
    // part-way ends it with the communication message.
    const bool ended = RunOnWatchedLine(
        [&] {
            UseOwnAcceptedDevices();
            result = ReadGatewayRadio(models[0], txtSerialNumber->text());
            // Controls change only for an accepted device. A refused one leaves version and serial
            // as they were.
            if (result.accepted) {
                txtVersion->setText(result.version);
                txtSerialNumber->setMaxLength(8);
                txtSerialNumber->setText(result.serial);
                SetChannelFrequencyConfirmed(result.channelsConfirmed);
            }
            platform::PumpPendingEvents();
        },
        [this] {
            ShowStatus(QStringLiteral("Error reading device."));
            lblInfo->show();
        });
    ShowDefaultPointer();
    // True only when the line run ended normally and the device was accepted.
    return ended && result.accepted;
}

void KX_GEN_LQT6655::ProgramCommand() {
    if (!IdentifyAndCheck()) return;
    // List 0 is checked before programming, with row 1 checked as a channel row.
    if (!PassProgramChecks({ListValuesCheck({.list = 0, .channelRows = {1}})})) return;
    ProgramKeepingFocus([this] { ProgramDeviceSettings(); });
}

bool KX_GEN_LQT6655::ProgramDeviceSettings() {
    // Programs the first model entry, with this window passed to ProgramGatewayRadio.
    return RunProgramming([this] { return ProgramGatewayRadio(models[0], *this); });
}

// ---- TransferView ---------------------------------------------------------------

void KX_GEN_LQT6655::ShowStatus(const QString& text) { lblInfo->setText(text); }

void KX_GEN_LQT6655::BeginProgress(int maximum) {
    // A negative maximum becomes 0, so the bar range never inverts.
    prgProgress->setRange(0, std::max(maximum, 0));
    prgProgress->setValue(0);
    ShowStatus(QString());
    lblInfo->show();
    // The status is cleared and both the status and the bar are shown for a new phase.
    prgProgress->show();
}

void KX_GEN_LQT6655::SetProgress(int value, const QString& status) {
    prgProgress->setValue(value);
    ShowStatus(status);
}

void KX_GEN_LQT6655::EndProgress(const QString& finalStatus) {
    ShowStatus(finalStatus);
    // The final status stays visible after the bar hides.
    prgProgress->hide();
}

void KX_GEN_LQT6655::SetTransferBusy(bool busy) {
    if (busy) {
        ShowBusyPointer();
        // The busy state lives in transferBusy_ from true to false. Emplacing again replaces any
        // earlier one.
        transferBusy_.emplace(this);
    } else {
        transferBusy_.reset();
        ShowDefaultPointer();
    }
}

// ---- layout -----------------------------------------------------------------------

void KX_GEN_LQT6655::ShowConfigurationControls() {
    // The gateway has no configuration boxes and no supervision test; its
    // service settings keep the alignment and the transmitter test hidden.
}

// Focus target when the advanced part is shown.
QWidget* KX_GEN_LQT6655::AdvancedShownFocus() { return lvwWireless; }

QWidget* KX_GEN_LQT6655::AdvancedHiddenFocus() { return lvwSubscribers; }

void KX_GEN_LQT6655::AdvancedLayoutSet() {
    // The strip keeps its current top and takes the details panel's width.
    PlaceTwips(pbxInfo, 0, platform::PixelsToTwips(pbxInfo->y()),
               platform::PixelsToTwips(pbxDetails->width()), 350);
    FitWindowToScreen();
}

void KX_GEN_LQT6655::FitWindowToScreen() {
    // Scroll is reset first, so the details panel sits at its design top before the window is
    // measured.
    scrMain->setValue(0);
    // The outer width depends on whether the advanced part is shown.
    const int outerWidth = mAdvancedShown ? Identity().advancedWidth : Identity().narrowWidth;
    const WindowFit fit = FitWindowToAvailableScreen(this, kDesignHeight, outerWidth);
    detailsTop_ = kDesignDetailsTop;
    // The overflow is kept for OnScroll, which turns a scroll value into the details panel's top.
    detailsOverflow_ = fit.overflow;
    const int clientHeight = fit.windowHeight - platform::kFrameHeightTwips;
    PlaceTwips(pbxInfo, 0, fit.infoTop, platform::PixelsToTwips(pbxDetails->width()), 350);
    scrMain->hide();
    int width = outerWidth;
    // A bar is needed only when the design height does not fit. The window grows by the bar's
    // width, and the bar spans the client height to the right of the details panel.
    if (fit.scrollBar) {
        const int barWidth =
            platform::PixelsToTwips(style()->pixelMetric(QStyle::PM_ScrollBarExtent));
        width += barWidth;
        PlaceTwips(scrMain, platform::PixelsToTwips(pbxDetails->x() + pbxDetails->width()), 0,
                   barWidth, clientHeight);
        scrMain->setPageStep(fit.largeChange);
        scrMain->show();
        scrMain->raise();
    }
    platform::FixOuterSizeTwips(this, width, fit.windowHeight);
    // The details panel scrolls under the tool bar, down to the strip.
    clbMenu->setAutoFillBackground(true);
    clbMenu->raise();
    pbxInfo->raise();
}

void KX_GEN_LQT6655::OnScroll(int value) {
    // The scroll value is mapped to a top in twips and only the panel's vertical position moves.
    const int top = DetailsTopForScroll(value, scrMain->minimum(), detailsTop_, detailsOverflow_);
    pbxDetails->move(pbxDetails->x(), platform::TwipsToPixels(top));
}
