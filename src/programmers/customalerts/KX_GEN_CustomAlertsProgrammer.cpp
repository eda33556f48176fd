/*
 * The Custom Audio Alerts window: a list of checked rows, each holding an audio file and an Alert
 * Access ID numbered on from the First Alert Access ID combo, plus memory configuration controls
 * and hidden command buttons driven by a tool bar. The first show queues Load, which fills the
 * controls under the busy scope; the window refuses to close until that load and any busy exchange
 * end. Adding, editing and removing rows run through the file dialog and the AlertList rules, and
 * each ends by renumbering the IDs. painting_ keeps colour changes from being taken as check
 * toggles.
 */
#include "programmers/customalerts/KX_GEN_CustomAlertsProgrammer.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>

#include "core/ControlNames.h"
#include "core/EnterAsTab.h"
#include "core/EscapeKey.h"
#include "core/Help.h"
#include "core/ListServices.h"
#include "core/ShowMessage.h"
#include "core/WindowHelpers.h"
#include "data/Settings.h"
#include "platform/PumpEvents.h"
#include "platform/Twips.h"
#include "programmers/customalerts/AlertList.h"
#include "serial/AcceptedDevices.h"
#include "shell/ImageList.h"
#include "vocabulary/CodedListCombo.h"
#include "vocabulary/MessageDeviceCombos.h"

using platform::PlaceTwips;

namespace {

// The client area in twips; the tool-bar strip and the details panel are placed across this full
// width.
constexpr int kClientWidth = 12255;
constexpr int kClientHeight = 8580;
constexpr int kHelpContext = 106800;
constexpr int kNumberedListId = 102;
// The item data of the single "Not Applicable" entry that the memory combo gets for the undivided
// memory.
constexpr int kNotApplicableCode = 99;

// Relative widths of the four columns, in the order of kColumnCaptions; the file name column gets
// the largest share.
const std::vector<double> kColumnWeights = {2.25, 1.25, 5.5, 1};
const QStringList kColumnCaptions = {QStringLiteral("Description (Check to program)"),
                                     QStringLiteral("Alert Access ID"), QStringLiteral("File Name"),
                                     QStringLiteral("Status")};

// Checked rows are drawn blue and unchecked ones grey; PaintRow leaves the Status column out.
const QColor kCheckedColour(0, 0, 255);
const QColor kUncheckedColour(112, 112, 112);

// Tool-bar buttons: key, caption as stored, tip, picture.
struct AlertToolButton {
    const char* key;
    const char* caption;
    const char* tip;
    const char* image;
};
// Each key names both a tool-bar action and the hidden push button with the same object name.
// BuildToolBar finds the button by that key, so an action whose key matches no button does
// nothing. Captions keep their stored trailing spaces; ShownCaption strips them for accessible
// names.
constexpr AlertToolButton kAlertToolButtons[] = {
    {"cmdClose", "&Close    ", "Close", "Close"},
    {"cmdProgram", "&Program", "Program Selected Alerts with Selected Audio Files ", "Update"},
    {"cmdHelp", "&Help   ", "Help and Instructions ", "Help"},
};

// "&Close    " becomes "Close".
QString ShownCaption(const QString& caption) { return QString(caption).remove('&').trimmed(); }

QPushButton* AlertButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = Named(new QPushButton(caption, parent), name, ShownCaption(caption));
    // With autoDefault off, a focused button never becomes the default button that Enter would
    // press.
    b->setAutoDefault(false);
    b->setFont(DesignFont());
    return b;
}

QLabel* AlertLabel(QWidget* parent, const char* name, const QString& caption) {
    auto* l = Named(new QLabel(caption, parent), name, ShownCaption(caption));
    l->setFont(DesignFont(true));
    return l;
}

QComboBox* AlertCombo(QWidget* parent, const char* name, const QString& accessible) {
    auto* c = Named(new QComboBox(parent), name, accessible);
    c->setFont(DesignFont());
    return c;
}

}  // namespace

KX_GEN_CustomAlertsProgrammer::KX_GEN_CustomAlertsProgrammer(QWidget* loadingForm)
    : QWidget(nullptr, Qt::Window), mLoadingForm(loadingForm) {
    setObjectName(QStringLiteral("KX_GEN_CustomAlertsProgrammer"));
    setWindowTitle(QStringLiteral("Custom Audio Alerts"));
    setAccessibleName(windowTitle());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The window deletes itself when it closes, so nothing may keep a pointer to it past that.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(DesignFont());
    platform::FixClientSizeTwips(this, kClientWidth, kClientHeight);
    // Told by its opener's window name how to number the rows; the opener's
    // accepted devices are the ones every exchange checks.
    openerName_ = loadingForm ? loadingForm->objectName() : QString();
    // A copy taken at construction, so later changes to gSupportedDevices do not reach this
    // window.
    acceptedDevices_ = gSupportedDevices;
    BuildControls();
    // Must follow BuildControls, because each action looks up its hidden push button by object
    // name when the tool bar is built.
    BuildToolBar();
    ConnectList();
    EnableEnterAsTab(this);
}

KX_GEN_CustomAlertsProgrammer::~KX_GEN_CustomAlertsProgrammer() = default;

// ---- layout ---------------------------------------------------------------

void KX_GEN_CustomAlertsProgrammer::BuildControls() {
    // The command buttons the tool bar runs lie out of sight; their access
    // keys still work.
    const auto command = [this](const char* name, const char* caption) {
        QPushButton* b = AlertButton(this, name, QString::fromLatin1(caption));
        // The hidden buttons are placed outside the window at negative coordinates, and with
        // NoFocus, Tab never lands on them.
        PlaceTwips(b, -3000, -3000, 700, 396);
        b->setFocusPolicy(Qt::NoFocus);
        b->lower();
        return b;
    };
    cmdProgram = command("cmdProgram", "&Program");
    cmdClose = command("cmdClose", "&Close");
    cmdHelp = command("cmdHelp", "&Help");
    busy_.SetEscapeKey(EscapeClicks(this, cmdClose));

    pbxDetails = Named(new QWidget(this), "pbxDetails", QStringLiteral("Details"));
    PlaceTwips(pbxDetails, 0, 405, kClientWidth, 7900);

    // Builds a group box with an inner panel inset 50 twips at the sides and 200 at the top, and
    // hands the panel back through the reference. pbxDummy[0] and pbxDummy[1] receive the
    // controls.
    const auto frame = [this](const char* name, const char* caption, QRect place, QWidget*& panel,
                              const char* panelName) {
        auto* f = Named(new QGroupBox(QString::fromLatin1(caption), pbxDetails), name,
                        QString::fromLatin1(caption));
        f->setFont(DesignFont(true));
        PlaceTwips(f, place.x(), place.y(), place.width(), place.height());
        panel = Named(new QWidget(f), panelName, QString::fromLatin1(caption));
        panel->setFont(DesignFont());
        panel->setAutoFillBackground(true);
        PlaceTwips(panel, 50, 200, place.width() - 100, place.height() - 250);
        return f;
    };
    fraGeneralDetails = frame("fraGeneralDetails", "General Details", QRect(200, 100, 11850, 750),
                              pbxDummy[0], "pbxDummy_0");
    fraProgrammableAlerts = frame("fraProgrammableAlerts", "Programmable Alerts",
                                  QRect(200, 1000, 11850, 6750), pbxDummy[1], "pbxDummy_1");

    QWidget* general = pbxDummy[0];
    lblMemoryConfiguration = AlertLabel(general, "lblMemoryConfiguration",
                                        QStringLiteral("&Memory Alerts Configuration:"));
    PlaceTwips(lblMemoryConfiguration, 150, 150, 2500, 255);
    cmbMemoryConfiguration = AlertCombo(general, "cmbMemoryConfiguration",
                                        QStringLiteral("Memory Alerts Configuration:"));
    PlaceTwips(cmbMemoryConfiguration, 2700, 100, 2800, 315);
    // The buddy makes the label's access key move the focus to the combo.
    lblMemoryConfiguration->setBuddy(cmbMemoryConfiguration);
    cmdReadMemoryConfiguration =
        AlertButton(general, "cmdReadMemoryConfiguration", QStringLiteral("&Read Configuration"));
    PlaceTwips(cmdReadMemoryConfiguration, 5600, 107, 1600, 300);
    cmdWriteMemoryConfiguration = AlertButton(general, "cmdWriteMemoryConfiguration",
                                              QStringLiteral("&Update Configuration"));
    PlaceTwips(cmdWriteMemoryConfiguration, 7300, 107, 1700, 300);
    lblFirstAlert = AlertLabel(general, "lblFirstAlert", QStringLiteral("&First Alert Access ID:"));
    PlaceTwips(lblFirstAlert, 9200, 152, 1780, 255);
    cmbFirstAlert = AlertCombo(general, "cmbFirstAlert", QStringLiteral("First Alert Access ID:"));
    PlaceTwips(cmbFirstAlert, 11000, 100, 600, 315);
    lblFirstAlert->setBuddy(cmbFirstAlert);

    QWidget* alerts = pbxDummy[1];
    lvwProgrammableAlerts = Named(new QTreeWidget(alerts), "lvwProgrammableAlerts",
                                  QStringLiteral("Programmable Alerts"));
    lvwProgrammableAlerts->setRootIsDecorated(false);
    lvwProgrammableAlerts->setAllColumnsShowFocus(true);
    lvwProgrammableAlerts->setUniformRowHeights(true);
    lvwProgrammableAlerts->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwProgrammableAlerts->header()->setSectionsMovable(false);
    lvwProgrammableAlerts->setFont(DesignFont());
    PlaceTwips(lvwProgrammableAlerts, 150, 100, 11445, 6000);
    cmdAdd = AlertButton(alerts, "cmdAdd", QStringLiteral("&Add"));
    PlaceTwips(cmdAdd, 150, 6150, 1100, 300);
    cmdEdit = AlertButton(alerts, "cmdEdit", QStringLiteral("&Edit"));
    PlaceTwips(cmdEdit, 1350, 6150, 1100, 300);
    cmdRemove = AlertButton(alerts, "cmdRemove", QStringLiteral("Remo&ve"));
    PlaceTwips(cmdRemove, 2550, 6150, 1100, 300);
    // Hidden, but still kept filled with the selected row's path; the event filter selects its
    // text whenever it takes the focus.
    txtFileName = Named(new QLineEdit(alerts), "txtFileName", QStringLiteral("File Name"));
    txtFileName->setStyleSheet(QStringLiteral("background-color: rgb(224, 224, 224);"));
    PlaceTwips(txtFileName, 3750, 6150, 6600, 300);
    txtFileName->hide();
    cmdPlay = AlertButton(alerts, "cmdPlay", QStringLiteral("P&lay"));
    PlaceTwips(cmdPlay, 10500, 6150, 1100, 300);

    // The status label and progress bar stay hidden until something shows them.
    lblInfo = Named(new QLabel(QStringLiteral("Uploading..."), this), "lblInfo",
                    QStringLiteral("Uploading..."));
    lblInfo->setFont(DesignFont(true));
    PlaceTwips(lblInfo, 100, 8350, 3800, 225);
    lblInfo->hide();
    prgProgress = Named(new QProgressBar(this), "prgProgress", QStringLiteral("Progress"));
    prgProgress->setTextVisible(false);
    PlaceTwips(prgProgress, 4000, 8350, 8100, 225);
    prgProgress->hide();

    // close() goes through closeEvent, so the Close button is refused while the window is busy or
    // still loading.
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdProgram, &QPushButton::clicked, this,
            &KX_GEN_CustomAlertsProgrammer::cmdProgram_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &KX_GEN_CustomAlertsProgrammer::cmdHelp_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &KX_GEN_CustomAlertsProgrammer::cmdAdd_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &KX_GEN_CustomAlertsProgrammer::cmdEdit_Click);
    connect(cmdRemove, &QPushButton::clicked, this,
            &KX_GEN_CustomAlertsProgrammer::cmdRemove_Click);
    connect(cmdPlay, &QPushButton::clicked, this, &KX_GEN_CustomAlertsProgrammer::cmdPlay_Click);
    connect(cmdReadMemoryConfiguration, &QPushButton::clicked, this,
            &KX_GEN_CustomAlertsProgrammer::cmdReadMemoryConfiguration_Click);
    connect(cmdWriteMemoryConfiguration, &QPushButton::clicked, this,
            &KX_GEN_CustomAlertsProgrammer::cmdWriteMemoryConfiguration_Click);
    // This also fires while LoadControls fills the combo and picks index 0. With no rows the limit
    // test passes and the renumbering returns at once.
    connect(cmbFirstAlert, &QComboBox::currentIndexChanged, this,
            &KX_GEN_CustomAlertsProgrammer::cmbFirstAlert_Click);
    txtFileName->installEventFilter(this);
}

// Each action forwards to its hidden button with click(). The button is captured once, here, and a
// missing one leaves the action inert.
void KX_GEN_CustomAlertsProgrammer::BuildToolBar() {
    clbMenu = Named(new QFrame(this), "clbMenu", QStringLiteral("Commands"));
    PlaceTwips(clbMenu, 0, 0, kClientWidth, 390);
    tlbMenu = Named(new QToolBar(clbMenu), "tlbMenu", QStringLiteral("Commands"));
    tlbMenu->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tlbMenu->setIconSize(QSize(16, 16));
    PlaceTwips(tlbMenu, 0, 0, kClientWidth, 390);
    for (const AlertToolButton& b : kAlertToolButtons) {
        QAction* a = tlbMenu->addAction(QString::fromLatin1(b.caption));
        const QString key = QString::fromLatin1(b.key);
        a->setObjectName(key);
        a->setToolTip(QString::fromLatin1(b.tip));
        // The tool button behind the action gets the same object name and the stripped caption as
        // its accessible name.
        if (QWidget* button = tlbMenu->widgetForAction(a)) {
            button->setObjectName(key);
            button->setAccessibleName(ShownCaption(QString::fromLatin1(b.caption)));
        }
        QPushButton* target = findChild<QPushButton*>(key);
        connect(a, &QAction::triggered, this, [target] {
            if (target) target->click();
        });
    }
}

// Runs from LoadControls, not from the constructor. A picture that MainMenuPicture cannot supply
// falls back to the style's standard file icon.
void KX_GEN_CustomAlertsProgrammer::InitToolbarImages() {
    for (const AlertToolButton& b : kAlertToolButtons) {
        QAction* a = tlbMenu->findChild<QAction*>(QString::fromLatin1(b.key));
        const QIcon icon = MainMenuPicture(QString::fromLatin1(b.image));
        if (a) a->setIcon(icon.isNull() ? style()->standardIcon(QStyle::SP_FileIcon) : icon);
    }
}

// The accessible name follows the text, so assistive tools read the current status.
void KX_GEN_CustomAlertsProgrammer::ShowStatus(const QString& text) {
    lblInfo->setText(text);
    lblInfo->setAccessibleName(text);
}

// ---- load and close -------------------------------------------------------

void KX_GEN_CustomAlertsProgrammer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show queues Load; showing the window again after a hide does not reload it.
    if (loadStarted_) return;
    loadStarted_ = true;
    // The opening sequence talks to the device: it runs once the window is
    // on the screen, so the window paints meanwhile.
    QTimer::singleShot(0, this, &KX_GEN_CustomAlertsProgrammer::Load);
}

// The busy scope ends with its block before loaded_ is set, so closeEvent accepts a close only
// after the load has fully finished.
void KX_GEN_CustomAlertsProgrammer::Load() {
    {
        WindowBusy::Scope loading(busy_);
        LoadControls();
    }
    loaded_ = true;
    SetFocusSafe(lvwProgrammableAlerts);
}

void KX_GEN_CustomAlertsProgrammer::LoadControls() {
    PositionBelowMainForm(this);
    // The panels take the window background colour behind their controls.
    for (QWidget* panel : pbxDummy) panel->setBackgroundRole(QPalette::Window);
    InitToolbarImages();
    InitAlertList();
    // The undivided memory has no partitions to choose: the combo gets the single "Not Applicable"
    // entry, with nothing selected.
    if (alerts::HasUndividedMemory(gSelectedModel)) {
        cmbMemoryConfiguration->clear();
        cmbMemoryConfiguration->addItem(QStringLiteral("Not Applicable"), kNotApplicableCode);
        cmbMemoryConfiguration->setCurrentIndex(-1);
    } else {
        LoadVoiceMemoryPartitionCombo(cmbMemoryConfiguration, 0);
    }
    // Lets the filled controls paint before ReadAlertMemoryConfiguration runs.
    platform::PumpPendingEvents();
    ReadAlertMemoryConfiguration();
    // The first selection starts in the data folder.
    dlgFiles.InitDir.clear();
    const alerts::AlertIdRange range = alerts::FirstAlertRange(gSelectedModel);
    // Fills the combo with the model's first-ID range; FirstAlertId reads the selected item's
    // data, and HighestAlertId reads the last item's.
    LoadCodedListCombo(cmbFirstAlert, kNumberedListId, QString(), QString(), range.first,
                       range.last, QString(), QString(), QStringLiteral("00"), true);
    cmbFirstAlert->setCurrentIndex(0);
    // For the undivided memory, every memory configuration control is disabled.
    if (alerts::HasUndividedMemory(gSelectedModel)) {
        for (QWidget* w : std::initializer_list<QWidget*>{
                 lblMemoryConfiguration, cmbMemoryConfiguration, cmdReadMemoryConfiguration,
                 cmdWriteMemoryConfiguration})
            w->setEnabled(false);
    }
}

void KX_GEN_CustomAlertsProgrammer::closeEvent(QCloseEvent* event) {
    // Never while an exchange (or the opening read) waits on the stack.
    if (busy_.Running() || (loadStarted_ && !loaded_)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    // The opener is enabled and activated by the task window helper; each
    // opener gives the focus to its own control when this window is gone.
    mLoadingForm = nullptr;
}

bool KX_GEN_CustomAlertsProgrammer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == txtFileName) {
            // The selectAll is deferred until the focus change has finished, so it applies once
            // the line edit holds the focus.
            QTimer::singleShot(0, txtFileName, [box = txtFileName] { box->selectAll(); });
        } else if (watched == lvwProgrammableAlerts) {
            // When the list takes the focus, the line edit shows the selected row's file, or is
            // emptied when no row is selected.
            txtFileName->clear();
            if (RowCount() > 0 && SelectedRow() >= 0)
                txtFileName->setText(Row(SelectedRow())->text(kFileName));
        }
    }
    // Events are never consumed here; each one continues to its target.
    return QWidget::eventFilter(watched, event);
}

QString KX_GEN_CustomAlertsProgrammer::OpenerName() const { return openerName_; }

void KX_GEN_CustomAlertsProgrammer::cmdHelp_Click() { OpenHelpFile(kHelpContext, this); }

// ---- the list ---------------------------------------------------------------

void KX_GEN_CustomAlertsProgrammer::ConnectList() {
    QTreeWidget* list = lvwProgrammableAlerts;
    list->installEventFilter(this);
    // Only the description column holds the check box. Changes made while painting_ is raised come
    // from this code's own colouring and are ignored.
    connect(list, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (column == kDescription && !painting_) RowCheckChanged(item);
    });
    connect(list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { txtFileName->setText(item->text(kFileName)); });
    // A double-click edits the row, which now is current and selected.
    connect(list, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (RowCount() > 0) cmdEdit_Click();
    });
}

int KX_GEN_CustomAlertsProgrammer::RowCount() const {
    return lvwProgrammableAlerts->topLevelItemCount();
}

QTreeWidgetItem* KX_GEN_CustomAlertsProgrammer::Row(int index) const {
    return lvwProgrammableAlerts->topLevelItem(index);
}

int KX_GEN_CustomAlertsProgrammer::SelectedRow() const {
    QTreeWidgetItem* current = lvwProgrammableAlerts->currentItem();
    // A current item that the user has deselected counts as no selection.
    if (!current || !current->isSelected()) return -1;
    return lvwProgrammableAlerts->indexOfTopLevelItem(current);
}

void KX_GEN_CustomAlertsProgrammer::SelectRow(int index) {
    QTreeWidgetItem* item = Row(index);
    // An index out of range leaves the selection as it is.
    if (!item) return;
    lvwProgrammableAlerts->setCurrentItem(item);
    item->setSelected(true);
    lvwProgrammableAlerts->scrollToItem(item);
}

void KX_GEN_CustomAlertsProgrammer::InitAlertList() {
    QTreeWidget* list = lvwProgrammableAlerts;
    // The columns are added only once; later calls keep them and only resize them.
    if (list->columnCount() != kColumnCaptions.size())
        AddListColumns(list, kColumnWeights, kColumnCaptions);
    // Clears the ID, file name and status text but keeps each row's caption.
    for (int i = 0; i < RowCount(); ++i)
        for (int column : {kAlertId, kFileName, kStatus}) Row(i)->setText(column, QString());
    ResizeListColumns(list, kColumnWeights, false);
    for (int i = 0; i < RowCount(); ++i) {
        // Blocked so that recolouring does not reach RowCheckChanged through itemChanged.
        const QSignalBlocker blocker(list);
        for (int column = 0; column < list->columnCount(); ++column)
            Row(i)->setForeground(column, kUncheckedColour);
    }
}

QString KX_GEN_CustomAlertsProgrammer::AlertRowCaption(int index) const {
    return alerts::AlertRowCaption(index, OpenerName());
}

int KX_GEN_CustomAlertsProgrammer::HighestAlertId() const {
    const int last = cmbFirstAlert->count() - 1;
    // The last combo item holds the highest ID the model accepts, for example 74 for the 11-74
    // range; an empty combo gives 0.
    return last >= 0 ? cmbFirstAlert->itemData(last).toInt() : 0;
}

int KX_GEN_CustomAlertsProgrammer::FirstAlertId() const {
    // 0 when nothing is selected.
    return cmbFirstAlert->currentIndex() >= 0 ? cmbFirstAlert->currentData().toInt() : 0;
}

void KX_GEN_CustomAlertsProgrammer::RenumberAlertIds() {
    if (RowCount() == 0) return;
    const int first = FirstAlertId();
    // Blocked so that the ID text changes do not go through itemChanged. Example: first ID 11 and
    // three rows give 11, 12 and 13.
    const QSignalBlocker blocker(lvwProgrammableAlerts);
    for (int i = 0; i < RowCount(); ++i) Row(i)->setText(kAlertId, alerts::AlertIdText(first, i));
}

bool KX_GEN_CustomAlertsProgrammer::CheckAlertIdLimit(bool adding) {
    if (alerts::AlertIdsFit(FirstAlertId(), RowCount(), HighestAlertId(), adding)) return true;
    ShowMessage(QStringLiteral("Alert Access ID will exceed the maximum supported memory "
                               "allocations.\r\nPlease change the First Alert Access ID or "
                               "remove files from the list."),
                msg::kOk, msg::kResultOk, msg::kExclamation);
    // Gives the focus back to the list after the message box closes.
    SetFocusSafe(lvwProgrammableAlerts);
    return false;
}

void KX_GEN_CustomAlertsProgrammer::cmbFirstAlert_Click() {
    // The -1 seen while the combo is cleared or refilled is ignored.
    if (cmbFirstAlert->currentIndex() < 0) return;
    if (CheckAlertIdLimit(false)) {
        RenumberAlertIds();
        return;
    }
    // Back to the highest first ID that still fits; selecting it runs this
    // change again, which then renumbers.
    const QString fitting =
        alerts::AlertIdText(alerts::HighestFittingFirstId(HighestAlertId(), RowCount()), 0);
    // Example: with a maximum of 74 and 10 rows, choosing 70 would give 79, so the combo moves to
    // "65". If that text is not in the combo, the selection stays and the rows keep their IDs.
    const int index = cmbFirstAlert->findText(fitting);
    if (fitting != cmbFirstAlert->currentText() && index >= 0)
        cmbFirstAlert->setCurrentIndex(index);
}

void KX_GEN_CustomAlertsProgrammer::PaintRow(QTreeWidgetItem* item) {
    const QColor colour =
        item->checkState(kDescription) == Qt::Checked ? kCheckedColour : kUncheckedColour;
    // Raised so that the itemChanged fired by setForeground does not re-enter RowCheckChanged and
    // PaintRow.
    painting_ = true;
    // The Status cell keeps its own colour.
    for (int column : {kDescription, kAlertId, kFileName}) item->setForeground(column, colour);
    painting_ = false;
}

void KX_GEN_CustomAlertsProgrammer::RowCheckChanged(QTreeWidgetItem* item) {
    // A toggled row becomes the current and selected one, so the other commands act on it.
    lvwProgrammableAlerts->setCurrentItem(item);
    item->setSelected(true);
    PaintRow(item);
    platform::PumpPendingEvents();
    txtFileName->setText(item->text(kFileName));
}

void KX_GEN_CustomAlertsProgrammer::AddRow(const QString& path) {
    auto* item = new QTreeWidgetItem();
    // The caption uses the row count before the insert, so it carries the next number: the third
    // row under base 11 reads "Alert 13 (Custom)".
    painting_ = true;
    item->setText(kDescription, AlertRowCaption(RowCount()));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(kDescription, Qt::Checked);
    item->setText(kFileName, path);
    item->setText(kStatus, QString());
    lvwProgrammableAlerts->addTopLevelItem(item);
    painting_ = false;
    // A new row is checked, and painted so.
    PaintRow(item);
    SelectRow(RowCount() - 1);
    txtFileName->setText(path);
    // The new row has no ID until this call.
    RenumberAlertIds();
}

void KX_GEN_CustomAlertsProgrammer::SelectAlertFiles(bool adding) {
    dlgFiles.FileName.clear();
    dlgFiles.Filter = {{QStringLiteral("Wave Audio Files (*.wav)"), QStringLiteral("*.wav")}};
    // MP3 files are offered only for the undivided memory model; WAV files are always offered.
    if (alerts::HasUndividedMemory(gSelectedModel))
        dlgFiles.Filter.append(
            {QStringLiteral("MP3 Audio Files (*.mp3)"), QStringLiteral("*.mp3")});
    dlgFiles.FilterIndex = 1;
    if (dlgFiles.InitDir.isEmpty()) dlgFiles.InitDir = gDataFolder;
    dlgFiles.DialogTitle = QStringLiteral("Select File");
    const std::optional<QStringList> chosen = dlgFiles.ShowOpenFiles(this, adding);
    if (!chosen) {
        SetFocusSafe(lvwProgrammableAlerts);
        return;
    }
    // The next dialog opens in the folder of the first chosen file.
    dlgFiles.InitDir = QFileInfo(chosen->first()).absolutePath();
    for (const QString& path : *chosen) {
        QStringList listed;
        // The paths are re-read for every chosen file, so rows added by earlier files in the same
        // selection also count as duplicates.
        for (int i = 0; i < RowCount(); ++i) listed << Row(i)->text(kFileName);
        bool skip = false;
        for (int row : alerts::CountedDuplicates(listed, path, adding, SelectedRow())) {
            // Each counted duplicate is asked about in turn. Yes goes on to the next one; any
            // other answer selects that row and skips this file.
            const int answer = ShowMessage(
                path + QStringLiteral(" is already listed as Alert ") + QString::number(row + 1) +
                    QStringLiteral(".\r\nAre you sure you want to continue ?"),
                msg::kYesNo, msg::kResultNo, msg::kExclamation);
            if (answer != msg::kResultYes) {
                SelectRow(row);
                skip = true;
                break;
            }
        }
        if (skip) continue;
        if (adding) {
            // The limit is tested before each add; once it fails, none of the remaining chosen
            // files are added.
            if (!CheckAlertIdLimit(true)) break;
            AddRow(path);
        } else {
            QTreeWidgetItem* item = Row(SelectedRow());
            if (!item) break;
            item->setText(kFileName, path);
            // A replaced file clears the row's status.
            item->setText(kStatus, QString());
            txtFileName->setText(path);
        }
    }
    SetFocusSafe(lvwProgrammableAlerts);
}

void KX_GEN_CustomAlertsProgrammer::cmdAdd_Click() {
    // Stored as 1 for adding and 2 for editing.
    selectionMode_ = 1;
    SelectAlertFiles(true);
    ResizeListColumns(lvwProgrammableAlerts, kColumnWeights, false);
    platform::PumpPendingEvents();
    SetFocusSafe(lvwProgrammableAlerts);
}

void KX_GEN_CustomAlertsProgrammer::cmdEdit_Click() {
    if (RowCount() == 0) return;
    selectionMode_ = 2;
    // Without a selected row there is nothing to edit.
    if (SelectedRow() >= 0) SelectAlertFiles(false);
    platform::PumpPendingEvents();
    SetFocusSafe(lvwProgrammableAlerts);
}

void KX_GEN_CustomAlertsProgrammer::cmdRemove_Click() {
    const int position = SelectedRow();
    if (RowCount() == 0 || position < 0) return;
    {
        WindowBusy::Scope removing(busy_);
        // takeTopLevelItem hands over the item, so it is deleted here.
        delete lvwProgrammableAlerts->takeTopLevelItem(position);
        if (RowCount() > 0) {
            // The same position stays selected, or the new last row when the removed row was the
            // last: removing row 2 of 3 selects row 1.
            SelectRow(std::min(position, RowCount() - 1));
            const QSignalBlocker blocker(lvwProgrammableAlerts);
            // Captions are rewritten for every row so their numbers stay consecutive after the
            // removal; signals are blocked while this happens.
            for (int i = 0; i < RowCount(); ++i) Row(i)->setText(kDescription, AlertRowCaption(i));
        }
    }
    // Runs after the busy scope ends; the IDs follow the new row order.
    RenumberAlertIds();
    SetFocusSafe(lvwProgrammableAlerts);
    ResizeListColumns(lvwProgrammableAlerts, kColumnWeights, false);
}

void KX_GEN_CustomAlertsProgrammer::cmdPlay_Click() {
    SetFocusSafe(lvwProgrammableAlerts);
    const int row = SelectedRow();
    if (RowCount() == 0 || row < 0) return;
    // The path is trimmed, and nothing opens when it is empty or the file is missing.
    const QString path = Row(row)->text(kFileName).trimmed();
    // The desktop's own player; a failure is of no consequence here.
    if (!path.isEmpty() && QFileInfo::exists(path))
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
