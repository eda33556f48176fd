/*
 * Builds and drives the shared settings editor window. BuildControls lays out a tool bar, a
 * details panel with hidden command buttons, the settings list, the value editor and an optional
 * status line, all placed in twips. Each tool-bar action clicks its hidden button, so Save, Cancel
 * and Help run one path whether started from the tool bar, the Esc key or code. Initialise
 * rebuilds the rows through the derived InitSettingsList, then loads a record or writes the Add
 * defaults. Save takes the pending value and runs the device, required-row and own checks before
 * SaveRecordFromList, and the saving_ flag it shares with closeEvent keeps the window open during
 * a save.
 */
#include "basestation/settingslist/KX_SettingsEditorWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QWindow>

#include "core/BusyPointer.h"
#include "core/ControlNames.h"
#include "core/EscapeKey.h"
#include "core/Help.h"
#include "core/ListServices.h"
#include "core/ShowMessage.h"
#include "core/WindowHelpers.h"
#include "platform/PumpEvents.h"
#include "platform/Twips.h"
#include "shell/ImageList.h"

namespace {

// Twip positions that the platform helpers turn into pixels; the panel starts at 400, just under
// the 390-twip tool bar.
constexpr int kToolBarHeight = 390;
constexpr int kPanelTop = 400;
constexpr int kListLeft = 100;
constexpr int kListTop = 100;
constexpr int kListWidth = 6000;
constexpr int kPanelWidth = 6200;
constexpr int kBelowList = 600;  // panel height below the list's top margin

const QString kSelectValue = QStringLiteral("Please select applicable value.");

// A tool-bar picture from the main window's image lists (normal and hot),
// or the desktop's own picture while there is no main window.
QIcon ToolPicture(const QString& key, QWidget* window) {
    // The main window's picture wins when there is one; otherwise a style icon is chosen by key,
    // and any key other than Cancel, Help or Save gets the apply icon.
    const QIcon icon = MainMenuPicture(key);
    if (!icon.isNull()) return icon;
    QStyle::StandardPixmap fallback = QStyle::SP_DialogApplyButton;
    if (key == QLatin1String("Cancel")) fallback = QStyle::SP_DialogCancelButton;
    if (key == QLatin1String("Help")) fallback = QStyle::SP_DialogHelpButton;
    if (key == QLatin1String("Save")) fallback = QStyle::SP_DialogSaveButton;
    return window->style()->standardIcon(fallback);
}

}  // namespace

std::vector<SettingsToolButton> SettingsWindowSpec::DefaultToolButtons() {
    // Entries follow SettingsToolButton's field order (caption, key, tip, image, command);
    // BuildControls finds Cancel and Help by the keys "cmdCancel" and "cmdHelp".
    return {
        {QStringLiteral("&Save     "), QStringLiteral("cmdSave"), QStringLiteral("Save Changes"),
         QStringLiteral("Save"), QStringLiteral("&Save")},
        {QStringLiteral("&Cancel   "), QStringLiteral("cmdCancel"),
         QStringLiteral("Exit Without Saving"), QStringLiteral("Cancel"),
         QStringLiteral("&Cancel")},
        {QStringLiteral("&Help   "), QStringLiteral("cmdHelp"),
         QStringLiteral("Help and Instructions "), QStringLiteral("Help"), QStringLiteral("&Help")},
    };
}

KX_SettingsEditorWindow::KX_SettingsEditorWindow(const SettingsWindowSpec& spec, QWidget* parent)
    : QWidget(parent), spec_(spec) {
    BuildControls();
}

// Runs before the QWidget base deletes its children, so the editor goes while the panel and the
// list it was given still exist.
KX_SettingsEditorWindow::~KX_SettingsEditorWindow() { delete editor; }

void KX_SettingsEditorWindow::BuildControls() {
    using platform::PlaceTwips;
    using platform::TwipsToPixels;
    setObjectName(spec_.name);
    setWindowTitle(spec_.caption);
    setFont(DesignFont());
    // A fixed-size dialog with only a title and close button; WA_DeleteOnClose means close() also
    // deletes the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_DeleteOnClose);

    // The kListTop terms cancel, so the panel is the list height plus 600 twips: 3600 by default
    // gives 4200, leaving room for the value editor under the list.
    const int panelHeight = kListTop + spec_.listHeightTwips + kBelowList - kListTop;
    // The panel (and the status line under it) must fit the window's
    // designed size.
    int neededHeight = TwipsToPixels(kPanelTop) + TwipsToPixels(panelHeight);
    // The 35-twip gap plus the 195-twip height of lblInfo and the progress bar, the same offsets
    // used when they are placed.
    if (spec_.statusLine) neededHeight += TwipsToPixels(35 + 195);
    platform::FixClientSizeTwips(this, spec_.widthTwips, spec_.heightTwips,
                                 QSize(TwipsToPixels(kPanelWidth), neededHeight));

    tlbMenu = new QToolBar(this);
    tlbMenu->setObjectName(QStringLiteral("tlbMenu"));
    tlbMenu->setAccessibleName(QStringLiteral("Menu"));
    tlbMenu->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tlbMenu->setGeometry(0, 0, width(), TwipsToPixels(kToolBarHeight));

    pbxDetails = new QWidget(this);
    pbxDetails->setObjectName(QStringLiteral("pbxDetails"));
    pbxDetails->setAccessibleName(QStringLiteral("Details"));
    PlaceTwips(pbxDetails, 0, kPanelTop, kPanelWidth, panelHeight);

    // Reset first, so a spec without a Cancel or Help button leaves that pointer null and its
    // connection below is skipped.
    cmdSave = cmdCancel = cmdHelp = nullptr;
    int commandLeft = 0;
    for (size_t i = 0; i < spec_.toolButtons.size(); ++i) {
        const SettingsToolButton& b = spec_.toolButtons[i];
        // One hidden push button per entry, 720 twips apart. Its accessible name drops the
        // mnemonic marker ("&Save" becomes "Save"), and the action only clicks it, so every
        // handler hangs on the button.
        auto* command = new QPushButton(b.command, pbxDetails);
        command->setObjectName(b.key);
        command->setAccessibleName(QString(b.command).remove(QLatin1Char('&')));
        PlaceTwips(command, commandLeft, 495, 700, 396);
        command->hide();
        commandLeft += 720;
        QAction* action = tlbMenu->addAction(ToolPicture(b.image, this), b.caption);
        action->setObjectName(b.key);
        action->setToolTip(b.tip);
        connect(action, &QAction::triggered, command, &QPushButton::click);
        // The first entry is the save command whatever its key (for example "cmdSend"); Cancel and
        // Help are matched by key.
        if (i == 0) cmdSave = command;
        if (b.key == QLatin1String("cmdCancel")) cmdCancel = command;
        if (b.key == QLatin1String("cmdHelp")) cmdHelp = command;
    }
    if (cmdSave) connect(cmdSave, &QPushButton::clicked, this, [this] { Save(); });
    if (cmdCancel) {
        connect(cmdCancel, &QPushButton::clicked, this, [this] { close(); });
        // Esc clicks Cancel, which closes the window, unless a drop-down list, menu or calendar is
        // open.
        EscapeClicks(this, cmdCancel);
    }
    if (cmdHelp)
        connect(cmdHelp, &QPushButton::clicked, this,
                [this] { OpenHelpFile(spec_.helpContext, this); });

    lvwSettingsOptions = new QTreeWidget(pbxDetails);
    lvwSettingsOptions->setObjectName(QStringLiteral("lvwSettingsOptions"));
    lvwSettingsOptions->setAccessibleName(QStringLiteral("Settings"));
    lvwSettingsOptions->setRootIsDecorated(false);
    lvwSettingsOptions->setUniformRowHeights(true);
    lvwSettingsOptions->setAllColumnsShowFocus(true);
    lvwSettingsOptions->header()->setSectionsMovable(false);
    PlaceTwips(lvwSettingsOptions, kListLeft, kListTop, kListWidth, spec_.listHeightTwips);

    ValueEditorGeometry geometry;
    // The value editor sits 50 twips under the list and its label 45 twips lower: 3750 and 3795
    // with the default 3600-twip list.
    geometry.editorTop = kListTop + spec_.listHeightTwips + 50;
    geometry.labelTop = geometry.editorTop + 45;
    editor = new SettingsValueEditor(pbxDetails, lvwSettingsOptions, &rows_, this, spec_.policy,
                                     geometry);
    // These fields alias the editor's own widgets; the picker and "..." button may be null.
    lblSettingsOptionsValue = editor->lblSettingsOptionsValue;
    txtSettingsOptionsValue = editor->txtSettingsOptionsValue;
    cmbSettingsOptionsValue = editor->cmbSettingsOptionsValue;
    dtpSettingsOptionsValue = editor->dtpSettingsOptionsValue;
    cmdSettingsOptionsValue = editor->cmdSettingsOptionsValue;
    cmdApplySettingsOptions = editor->cmdApplySettingsOptions;

    if (spec_.statusLine) {
        // With the default list height this is 400 + 4200 + 35 = 4635 twips.
        const int top = kPanelTop + panelHeight + 35;
        lblInfo = Named(new QLabel(QStringLiteral("Programming..."), this), "lblInfo");
        lblInfo->setFont(DesignFont(true));
        PlaceTwips(lblInfo, 100, top, 2040, 195);
        lblInfo->hide();
        prgProgProgress = new QProgressBar(this);
        prgProgProgress->setObjectName(QStringLiteral("prgProgProgress"));
        prgProgProgress->setAccessibleName(QStringLiteral("Progress"));
        prgProgProgress->setTextVisible(false);
        PlaceTwips(prgProgProgress, 2200, top, 3900, 195);
        prgProgProgress->hide();
    }
}

QString KX_SettingsEditorWindow::WindowCaption() const {
    return spec_.caption + (IsEditMode() ? QStringLiteral(" - Edit") : QStringLiteral(" - Add"));
}

void KX_SettingsEditorWindow::RebuildList() {
    // Rows and list items are emptied together so the list never shows rows that no longer exist.
    rows_.Clear();
    lvwSettingsOptions->clear();
    QStringList captions{QStringLiteral("Setting Description"), QStringLiteral("Value"), QString()};
    while (captions.size() < static_cast<int>(spec_.columnWeights.size())) captions << QString();
    // Columns are recreated only when there are too few or the first caption differs, so a
    // repeated rebuild keeps the existing header.
    if (lvwSettingsOptions->columnCount() < static_cast<int>(spec_.columnWeights.size()) ||
        lvwSettingsOptions->headerItem()->text(0) != captions[0])
        AddListColumns(lvwSettingsOptions, spec_.columnWeights, captions);
    InitSettingsList();
    // Runs after InitSettingsList, so any value that method set is dropped.
    rows_.ClearValues();
    editor->RefreshList();
    ResizeListColumns(lvwSettingsOptions, spec_.columnWeights, false);
}

void KX_SettingsEditorWindow::Initialise() {
    RebuildList();
    setWindowTitle(WindowCaption());
    // The first row is selected before loading so ShowOptionEditor opens the editor for it; the
    // Add defaults come after, and RefreshList then redraws the values.
    if (rows_.Count() > 0) rows_.Select(0);
    if (LoadsRecord()) LoadRecordIntoList();
    editor->ShowOptionEditor(lvwSettingsOptions, true);
    if (!LoadsRecord()) WriteAddDefaults();
    editor->RefreshList();
}

void KX_SettingsEditorWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Centring and the first focus happen only once; later shows, such as restoring the window,
    // keep its position.
    if (shownOnce_) return;
    shownOnce_ = true;
    // Centred on the owner: the parent, or the window it was opened for.
    QRect owner;
    // The owner is the parent's top-level window, else the window this one is transient for; with
    // neither, the window stays where it was placed.
    if (QWidget* parent = parentWidget() ? parentWidget()->window() : nullptr)
        owner = parent->frameGeometry();
    else if (windowHandle() && windowHandle()->transientParent())
        owner = windowHandle()->transientParent()->frameGeometry();
    if (owner.isValid()) {
        QRect frame = frameGeometry();
        frame.moveCenter(owner.center());
        move(frame.topLeft());
    }
    // The control the editing starts in takes the focus now, so the first
    // key typed once the window is active goes there; the window is
    // activated once it is on the screen.
    const auto focusStart = [this] {
        if (InitialFocusOnList())
            SetFocusSafe(lvwSettingsOptions);
        else if (QWidget* visible = editor->VisibleEditor())
            SetFocusSafe(visible);
    };
    focusStart();
    // Focus is set again once the event loop turns and the window can be activated; skipped if the
    // window was hidden in the meantime.
    QTimer::singleShot(0, this, [this, focusStart] {
        if (!isVisible()) return;
        activateWindow();
        focusStart();
    });
}

void KX_SettingsEditorWindow::EnableEditing(bool enabled) {
    if (cmdSave) cmdSave->setEnabled(enabled);
    if (cmdCancel) cmdCancel->setEnabled(enabled);
    // Both the hidden buttons and their actions are switched. The first action is also covered
    // because the save command may have a key other than "cmdSave".
    for (const char* key : {"cmdSave", "cmdCancel"})
        if (QAction* action = tlbMenu->findChild<QAction*>(QString::fromLatin1(key)))
            action->setEnabled(enabled);
    if (QAction* first = tlbMenu->actions().value(0)) first->setEnabled(enabled);
    pbxDetails->setEnabled(enabled);
}

bool KX_SettingsEditorWindow::SelectRowForMessage(const QString& key, const QString& message) {
    // The message is shown even when the key is absent and nothing is selected.
    if (rows_.SelectKey(key)) editor->ShowOptionEditor(lvwSettingsOptions, true);
    ShowMessage(message, msg::kOk, msg::kResultOk, msg::kExclamation);
    SetFocusSafe(lvwSettingsOptions);
    return false;
}

bool KX_SettingsEditorWindow::Save() {
    // Re-entry guard: a second trigger while SaveRecordFromList runs does nothing.
    if (saving_) return false;
    // What the value editor shows is saved: a value picked or typed but not
    // yet applied goes into its row as "Apply && Next" puts it there, so the
    // checks below see it and refuse it with its row's message.
    editor->TakePendingValue();
    // 1. The device check.
    if (!CheckDevice()) return false;
    // 2. Required rows, one at a time.
    for (int i = 0; i < rows_.Count(); ++i) {
        const SettingsRow& row = rows_.At(i);
        // The first empty, non-optional row stops the save; that row is selected and its editor
        // shown.
        if (row.value.isEmpty() && !IsOptionalRow(row.key))
            return SelectRowForMessage(row.key, kSelectValue);
    }
    // 3. The window's own checks.
    if (!OwnChecks()) return false;
    // 4. Save.
    ShowBusyPointer();
    // Only status-line windows lock their controls, so events pumped while saving cannot edit rows
    // or start a second save.
    if (spec_.statusLine) EnableEditing(false);
    platform::PumpPendingEvents();
    // While set, closeEvent ignores close requests and a further Save returns at once.
    saving_ = true;
    const bool saved = SaveRecordFromList();
    saving_ = false;
    if (spec_.statusLine) EnableEditing(true);
    ShowDefaultPointer();
    // 5. Close or clear for the next record.
    if (saved) {
        // With CloseAfterSave false the window stays open and ClearForNextRecord prepares the next
        // record.
        if (CloseAfterSave())
            close();
        else
            ClearForNextRecord();
    }
    // False when any check refused or SaveRecordFromList failed.
    return saved;
}

void KX_SettingsEditorWindow::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window, and the rows being saved, alive.
    if (saving_) {
        event->ignore();
        return;
    }
    // OnUnload runs at most once, even when close is requested again.
    if (!unloaded_) {
        unloaded_ = true;
        OnUnload();
    }
    QWidget::closeEvent(event);
}
