/*
 * Builds the window that every device programmer derives from and routes its input. The
 * constructor sizes the window from its identity, then builds the tool bar, the hidden command
 * buttons and the production controls. Each tool-bar action carries its row key as object name and
 * runs the hidden push button of the same name through RunToolbarKey. BusyGuard counts nested
 * holds in busyDepth_, and changeEvent keeps the window disabled while any hold remains. An
 * application-wide event filter turns Enter into a default-button click or a Tab. Load runs once,
 * deferred until after the first show. The global gSupportedDevices list is replaced by schedule
 * windows and restored by UseOwnAcceptedDevices before the window's own device work.
 */
#include "programmers/framework/shell/ProgrammerWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "core/BusyPointer.h"
#include "core/Help.h"
#include "core/MainFormServices.h"
#include "core/WindowHelpers.h"
#include "platform/PumpEvents.h"
#include "platform/TaskWindow.h"
#include "platform/Twips.h"
#include "programmers/framework/jobs/ProgrammerState.h"
#include "programmers/framework/shell/AdvancedView.h"
#include "programmers/framework/shell/AlignmentUpDown.h"
#include "programmers/framework/shell/NamedControl.h"
#include "serial/AcceptedDevices.h"
#include "serial/DeviceConnection.h"
#include "serial/KX_SerialComm.h"
#include "shell/ImageList.h"
#include "shell/KX_MainForm.h"
#include "shell/TaskWindowFactory.h"

using platform::PixelsToTwips;
using platform::PlaceTwips;
using platform::TwipsToPixels;

namespace {

// The accessible name is the caption with its '&' mnemonic marker removed. autoDefault is switched
// off so that a focused button does not take Enter, which the window's event filter handles
// instead.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = NamedControl(new QPushButton(caption, parent), name, QString(caption).remove('&'));
    b->setAutoDefault(false);
    return b;
}

// Falls back to 1024 pixels when there is no primary screen, then converts the width to twips for
// PlaceAdvancedView.
int ScreenWidthTwips() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return PixelsToTwips(screen ? screen->geometry().width() : 1024);
}

}  // namespace

// Only the first guard disables the window; nested guards just raise the count. For example, guard
// A moves the depth from 0 to 1 and disables, B moves it to 2, B's end brings it back to 1, and
// A's end reaches 0 and re-enables. The QPointer becomes null if the window is deleted first, so a
// late guard touches nothing.
ProgrammerWindow::BusyGuard::BusyGuard(ProgrammerWindow* window) : window_(window) {
    if (window_ && window_->busyDepth_++ == 0) window_->setEnabled(false);
}

// The window is re-enabled only when the last outstanding guard ends.
ProgrammerWindow::BusyGuard::~BusyGuard() {
    if (window_ && --window_->busyDepth_ == 0) window_->setEnabled(true);
}

// The window has no parent, so it is top-level, and WA_DeleteOnClose deletes it once a close is
// accepted. A positive clientWidth fixes the client size; otherwise the outer size starts at the
// narrow width, the layout without the advanced view.
ProgrammerWindow::ProgrammerWindow(const ProgrammerIdentity& identity, QWidget* mainWindow)
    : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint),
      mainWindow_(mainWindow),
      identity_(identity) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QString::fromLatin1(identity.windowName));
    setWindowTitle(QString::fromLatin1(identity.caption));
    setAccessibleName(windowTitle());
    if (identity.clientWidth > 0)
        platform::FixClientSizeTwips(this, identity.clientWidth, identity.clientHeight);
    else
        platform::FixOuterSizeTwips(this, identity.narrowWidth, identity.height);
    // The confirmation lives in KindState under the window's object name, so it outlives this
    // window; it is cleared at each opening unless the identity keeps it.
    if (!identity.channelConfirmationKept) SetChannelFrequencyConfirmed(false);
    BuildCommandControls();
    BuildServiceControls();
    // The filter sees key presses for every widget in the application, so eventFilter has to
    // narrow them down to this window. The destructor removes it.
    qApp->installEventFilter(this);
    // Program exit can come while the carrier test runs; this sends its end word before quitting.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &ProgrammerWindow::EndCarrierTestOnLeaving);
}

ProgrammerWindow::~ProgrammerWindow() { qApp->removeEventFilter(this); }

// Shared by every window whose object name is the same, so it survives closing and reopening.
bool ProgrammerWindow::ChannelFrequencyConfirmed() const {
    return KindState(objectName()).channelFrequencyConfirmed;
}

void ProgrammerWindow::SetChannelFrequencyConfirmed(bool confirmed) {
    KindState(objectName()).channelFrequencyConfirmed = confirmed;
}

// Returns null when no descendant push button carries that name.
QWidget* ProgrammerWindow::ChannelAssignmentButton() {
    return findChild<QPushButton*>(QStringLiteral("cmdChannelFrequencyAssignment"));
}

QWidget* ProgrammerWindow::SecondaryFrequenciesButton() {
    return findChild<QPushButton*>(QStringLiteral("cmdSecondaryFrequencies"));
}

void ProgrammerWindow::BuildCommandControls() {
    // The frame sits at the top with a height of 390 twips; LayoutForWidth later resizes it and
    // places the details panel 10 twips below.
    clbMenu = NamedControl(new QFrame(this), "clbMenu", QStringLiteral("Tool bar"));
    PlaceTwips(clbMenu, 0, 0, 14950, 390);
    tlbMenu = NamedControl(new QToolBar(clbMenu), "tlbMenu", QStringLiteral("Tool bar"));
    tlbMenu->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tlbMenu->setIconSize(QSize(16, 16));
    pbxDetails = NamedControl(new QWidget(this), "pbxDetails", QStringLiteral("Details"));

    cmdClose = Button(this, "cmdClose", QStringLiteral("&Close"));
    cmdRead = Button(this, "cmdRead", QStringLiteral("&Read"));
    cmdProgram = Button(this, "cmdProgram", QStringLiteral("&Program"));
    cmdHelp = Button(this, "cmdHelp", QStringLiteral("&Help"));
    cmdCustomAlerts = Button(this, "cmdCustomAlerts", QStringLiteral("Custom Alerts"));
    cmdToneSchedule = Button(this, "cmdToneSchedule", QStringLiteral("Tone Schedule"));
    // The tool bar repeats these; they are reached through it.
    for (QPushButton* b :
         {cmdClose, cmdRead, cmdProgram, cmdHelp, cmdCustomAlerts, cmdToneSchedule})
        b->hide();
    // Null when the identity has no advanced view. The connection at the end of this method checks
    // for null, and ShowAdvancedSettings returns before touching the button.
    cmdAdvanced = identity_.advancedView
                      ? Button(pbxDetails, "cmdAdvanced", QStringLiteral("Ad&vanced Settings"))
                      : nullptr;

    // The label and bar start hidden; device routines show them while they run.
    lblInfo = NamedControl(new QLabel(QStringLiteral("Uploading..."), this), "lblInfo",
                           QStringLiteral("Status"));
    const StatusPlaces& status = identity_.status;
    PlaceTwips(lblInfo, status.infoLeft, status.top, status.infoWidth, status.height);
    lblInfo->hide();
    prgProgress = NamedControl(new QProgressBar(this), "prgProgress", QStringLiteral("Progress"));
    prgProgress->setTextVisible(false);
    PlaceTwips(prgProgress, status.progressLeft, status.top, status.progressWidth, status.height);
    prgProgress->hide();

    mnuSchedule = NamedControl(new QMenu(QStringLiteral("Schedule"), this), "mnuSchedule",
                               QStringLiteral("Schedule"));
    // Item i is named with its index and captures i, so it opens schedule i of the identity's
    // list.
    for (size_t i = 0; i < identity_.schedules.size(); ++i) {
        QAction* item = mnuSchedule->addAction(QString::fromLatin1(identity_.schedules[i].caption));
        item->setObjectName(QStringLiteral("mnuScheduleOptions_%1").arg(i));
        connect(item, &QAction::triggered, this, [this, i] { OpenSchedule(static_cast<int>(i)); });
    }

    // Each action and its tool button take the row key as object name. That lets
    // findChild<QAction*> and CommandButton find them by key; the QToolButton is not a
    // QPushButton, so it never clashes with the hidden command button.
    for (const ToolbarButtonDecl& row : identity_.toolbar) {
        // A row without a key is the spacer between button groups.
        if (!row.key) {
            tlbMenu->addSeparator();
            continue;
        }
        QAction* action = tlbMenu->addAction(QString::fromLatin1(row.caption));
        const QString key = QString::fromLatin1(row.key);
        action->setObjectName(key);
        action->setToolTip(QString::fromLatin1(row.tip));
        if (auto* button = qobject_cast<QToolButton*>(tlbMenu->widgetForAction(action))) {
            button->setObjectName(key);
            button->setAccessibleName(QString::fromLatin1(row.tip).trimmed());
            // The drop-down menu is empty; as it is about to show, it is closed on the next
            // event-loop pass and the row's command runs.
            if (row.dropDown) {
                button->setPopupMode(QToolButton::MenuButtonPopup);
                // The arrow runs the same action as the button.
                auto* arrow = new QMenu(button);
                connect(arrow, &QMenu::aboutToShow, this, [this, key, arrow] {
                    QTimer::singleShot(0, arrow, &QMenu::close);
                    RunToolbarKey(key);
                });
                button->setMenu(arrow);
            }
        }
        // Clicking the tool-bar action never reaches the button directly; RunToolbarKey checks
        // that the matching push button exists and is enabled first.
        connect(action, &QAction::triggered, this, [this, key] { RunToolbarKey(key); });
    }

    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdHelp, &QPushButton::clicked, this,
            [this] { OpenHelpFile(identity_.helpContext, this); });
    // The button toggles the view using the current mAdvancedShown.
    if (cmdAdvanced)
        connect(cmdAdvanced, &QPushButton::clicked, this,
                [this] { ShowAdvancedSettings(!mAdvancedShown); });
    connect(cmdToneSchedule, &QPushButton::clicked, this, &ProgrammerWindow::ShowScheduleMenu);
    connect(cmdCustomAlerts, &QPushButton::clicked, this, &ProgrammerWindow::OpenCustomAlerts);
}

void ProgrammerWindow::BuildServiceControls() {
    // The production controls sit on the details panel. InitAlignmentControls and
    // ShowFactorySettings decide which of them are visible.
    txtVersion = NamedControl(new QLineEdit(pbxDetails), "txtVersion", QStringLiteral("Version"));
    txtSerialNumber =
        NamedControl(new QLineEdit(pbxDetails), "txtSerialNumber", QStringLiteral("Serial Number"));
    chkSNAutoIncrement =
        NamedControl(new QCheckBox(QStringLiteral("&Auto Increment by"), pbxDetails),
                     "chkSNAutoIncrement", QStringLiteral("Auto Increment by"));
    txtSNIncrement = NamedControl(new QLineEdit(pbxDetails), "txtSNIncrement",
                                  QStringLiteral("Serial increment"));
    cmdReset = Button(pbxDetails, "cmdReset", QStringLiteral("Reset"));
    cmdSupervisionTest =
        Button(pbxDetails, "cmdSupervisionTest", QStringLiteral("Supervision Test"));
    cmbAlertNumber =
        NamedControl(new QComboBox(pbxDetails), "cmbAlertNumber", QStringLiteral("Alert"));
    cmdTest = Button(pbxDetails, "cmdTest", QStringLiteral("&Test Tone"));
    cmdTx1Test = Button(pbxDetails, "cmdTx1Test", QStringLiteral("&Test Tx"));
    lblFrequencyAlignment = NamedControl(new QLabel(QStringLiteral("Tx Alignment:"), pbxDetails),
                                         "lblFrequencyAlignment", QStringLiteral("Tx Alignment:"));
    txtFrequencyAlignment = NamedControl(new QLineEdit(pbxDetails), "txtFrequencyAlignment",
                                         QStringLiteral("Tx Alignment"));
    updFrequencyAlignment = NamedControl(new AlignmentUpDown(pbxDetails), "updFrequencyAlignment",
                                         QStringLiteral("Tx Alignment up-down"));
    updFrequencyAlignment->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    cmdFrequencyAlignment = Button(pbxDetails, "cmdFrequencyAlignment", QStringLiteral("&Align"));
    // StartCarrierTest sets the interval again before each run, so this 1000 ms is only the
    // starting value.
    tmrProgress = new QTimer(this);
    tmrProgress->setObjectName("tmrProgress");
    tmrProgress->setInterval(1000);
    // Each spin-box change rewrites the alignment text box in its signed form.
    connect(updFrequencyAlignment, &QSpinBox::valueChanged, this,
            [this](int value) { ShowAlignmentValue(QString::number(value)); });
    ConnectServiceControls();
}

// Matches by object name among the window's descendant push buttons; returns null for a key with
// no such button.
QPushButton* ProgrammerWindow::CommandButton(const QString& key) const {
    return findChild<QPushButton*>(key);
}

// Icons come from the main form's image lists, so without a KX_MainForm the tool bar keeps plain
// captions. Separator rows and keys with no action are skipped.
void ProgrammerWindow::InitToolbarImages() {
    auto* main = MainForm() ? dynamic_cast<KX_MainForm*>(MainForm()->Window()) : nullptr;
    if (!main) return;
    for (const ToolbarButtonDecl& row : identity_.toolbar) {
        if (!row.key) continue;
        QAction* action = tlbMenu->findChild<QAction*>(QString::fromLatin1(row.key));
        if (!action) continue;
        action->setIcon(PictureWithHot(main->ilsMenuImage, main->ilsMenuImageHot,
                                       QString::fromLatin1(row.image)));
    }
}

// For example, a width of 10000 with panelMargin 85 gives a 9915-twip panel unless the frame
// allowance is larger. The details panel starts at 400 twips and is 1075 twips shorter than the
// identity's height; the tool bar is a further toolbarMargin narrower.
void ProgrammerWindow::LayoutForWidth(int widthTwips, int panelMargin, int toolbarMargin) {
    // Never wider than the client area the outer width leaves.
    const int panelWidth =
        std::min(widthTwips - panelMargin, widthTwips - platform::kFrameWidthTwips);
    PlaceTwips(pbxDetails, 0, 400, panelWidth, identity_.height - 1075);
    PlaceTwips(clbMenu, 0, 0, panelWidth, 390);
    PlaceTwips(tlbMenu, 0, 0, panelWidth - toolbarMargin, 390);
}

void ProgrammerWindow::ShowAdvancedSettings(bool show) {
    // A window without an advanced view keeps its one size.
    if (!identity_.advancedView) return;
    // Converting pixels to twips loses fractions. A stored left is reused only while it still
    // rounds to the current x, so repeated toggles do not drift; after the user moves the window,
    // the current position wins.
    const double current = PixelsToTwips(x());
    // Keep the half twips of earlier moves while the window has not moved.
    const double left =
        leftTwips_ >= 0 && TwipsToPixels(static_cast<int>(std::lround(leftTwips_))) == x()
            ? leftTwips_
            : current;
    // PlaceAdvancedView chooses the new left and outer width from the narrow and advanced widths
    // and the screen width, keeping the result within the screen.
    const AdvancedPlacement p = PlaceAdvancedView(
        left, identity_.narrowWidth, identity_.advancedWidth, show, ScreenWidthTwips());
    cmdAdvanced->setText(show ? QStringLiteral("Hide Ad&vanced Settings")
                              : QStringLiteral("Ad&vanced Settings"));
    cmdAdvanced->setAccessibleName(QString(cmdAdvanced->text()).remove('&'));
    platform::FixOuterSizeTwips(this, p.width, identity_.height);
    leftTwips_ = p.left;
    move(TwipsToPixels(static_cast<int>(std::lround(p.left))), y());
    // The margins are 85 twips for the panel and 125 for the tool bar; the progress bar is then
    // stretched to the new width less its margin.
    LayoutForWidth(p.width, 85, 125);
    const StatusPlaces& status = identity_.status;
    PlaceTwips(prgProgress, status.progressLeft, status.top, p.width - status.progressMargin,
               status.height);
    // The resize and move are processed before the tool bar repaints and before the
    // AdvancedLayoutSet hook and the focus change see the new geometry.
    platform::PumpPendingEvents();
    tlbMenu->update();
    mAdvancedShown = show;
    AdvancedLayoutSet();
    SetFocusSafe(show ? AdvancedShownFocus() : AdvancedHiddenFocus());
}

// Each toolbar action copies its button's enabled state after the change, or uses the requested
// value when there is no such button. CommandButtonsEnabled runs last, so a subclass's own rules
// take precedence.
void ProgrammerWindow::EnableCommandButtons(bool enabled) {
    for (const CommandButtonDecl& row : identity_.commandButtons) {
        QPushButton* button = CommandButton(QString::fromLatin1(row.name));
        if (button) button->setEnabled(enabled);
        if (!row.onToolbar) continue;
        if (QAction* action = tlbMenu->findChild<QAction*>(QString::fromLatin1(row.name)))
            action->setEnabled(button ? button->isEnabled() : enabled);
    }
    CommandButtonsEnabled(enabled);
}

// Declared keys only. A missing or disabled button makes the call do nothing.
void ProgrammerWindow::RunToolbarKey(const QString& key) {
    // A key of the window's tool bar runs the command button of its name;
    // any other key does nothing.
    for (const ToolbarButtonDecl& row : identity_.toolbar) {
        if (!row.key || key != QLatin1String(row.key)) continue;
        QPushButton* button = CommandButton(key);
        if (!button || !button->isEnabled()) return;
        // Program writes what the window shows, the value being edited too.
        if (key == QLatin1String("cmdProgram") && !TakePendingEdits()) return;
        button->click();
        return;
    }
}

// Does nothing when schedules are not offered or the list is empty. The menu opens 75 twips below
// the Tone Schedule tool button, or at the window's top-left corner when that button is not found.
void ProgrammerWindow::ShowScheduleMenu() {
    if (!identity_.schedulesOffered || identity_.schedules.empty()) return;
    QToolButton* button = tlbMenu->findChild<QToolButton*>(QStringLiteral("cmdToneSchedule"));
    QPoint at = button ? button->mapToGlobal(QPoint(0, button->height() + TwipsToPixels(75)))
                       : mapToGlobal(QPoint(0, 0));
    mnuSchedule->popup(at);
}

// Out-of-range indexes are ignored.
void ProgrammerWindow::OpenSchedule(int index) {
    if (index < 0 || index >= static_cast<int>(identity_.schedules.size())) return;
    const ScheduleMenuItem& item = identity_.schedules[static_cast<size_t>(index)];
    // The schedule window checks devices against its own accepted list; this
    // window puts its own back before each of its device operations.
    gSupportedDevices.clear();
    for (const AcceptedModel& m : item.accepted)
        gSupportedDevices.push_back(AcceptedDevice(QString::fromLatin1(m.model), m.minimumVersion));
    OpenCompanion(QString::fromLatin1(item.window));
}

// The companion learns its opener through loadingForm. When CreateTaskWindow returns null, nothing
// is shown and null is passed back.
QWidget* ProgrammerWindow::OpenCompanion(const QString& windowName) {
    TaskWindowContext context;
    context.mainWindow = mainWindow_;
    context.loadingForm = this;
    QWidget* window = CreateTaskWindow(windowName, context);
    if (window) platform::ShowTaskWindow(window, this);
    return window;
}

// Does nothing when the identity names no alerts window.
void ProgrammerWindow::OpenCustomAlerts() {
    if (!identity_.customAlertsWindow) return;
    // The alerts window checks the device against this window's own list,
    // whatever a schedule window opened since left in it.
    UseOwnAcceptedDevices();
    QWidget* window = OpenCompanion(QString::fromLatin1(identity_.customAlertsWindow));
    // Events are pumped before the connection is made. Once the alerts window is destroyed, the
    // focus moves to the control chosen by CustomAlertsReturnFocus.
    platform::PumpPendingEvents();
    if (window)
        connect(window, &QObject::destroyed, this,
                [this] { SetFocusSafe(CustomAlertsReturnFocus()); });
}

void ProgrammerWindow::UseOwnAcceptedDevices() {
    gSupportedDevices.clear();
    for (const AcceptedModel& m : identity_.accepted)
        gSupportedDevices.push_back(AcceptedDevice(QString::fromLatin1(m.model), m.minimumVersion));
}

// Restores the window's own device list first, because a schedule window may have replaced it,
// then identifies and checks the device.
bool ProgrammerWindow::IdentifyAndCheck() {
    UseOwnAcceptedDevices();
    ConnectToDevice(false, true, this);
    if (CheckDetectedDevice()) return true;
    // A device the window does not accept leaves no port open behind it.
    SetPortOpen(false, false);
    return false;
}

void ProgrammerWindow::SetDefaultButton(QPushButton* button) { defaultButton_ = button; }

// The controls stay hidden until ShowFactorySettings. The box is read-only and grey and only
// displays the value. Three characters fit a sign and two digits, for example "-31", the bottom of
// the spin range.
void ProgrammerWindow::InitAlignmentControls() {
    for (QWidget* w : std::initializer_list<QWidget*>{lblFrequencyAlignment, txtFrequencyAlignment,
                                                      updFrequencyAlignment, cmdFrequencyAlignment})
        w->hide();
    txtFrequencyAlignment->setReadOnly(true);
    txtFrequencyAlignment->setMaxLength(3);
    txtFrequencyAlignment->setStyleSheet(QStringLiteral("background-color: rgb(224, 224, 224);"));
    updFrequencyAlignment->setRange(-31, 31);
    ShowAlignmentValue(QString::number(updFrequencyAlignment->value()));
}

// Text that is not a number is shown unchanged. A number is rounded and always given a sign: "5"
// becomes "+5", or "+05" when alignmentTwoDigits is set, and "-3.6" rounds to -4 and becomes "-4".
void ProgrammerWindow::ShowAlignmentValue(const QString& text) {
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    if (!ok) {
        txtFrequencyAlignment->setText(text);
        return;
    }
    const long value = std::lround(number);
    txtFrequencyAlignment->setText(QStringLiteral("%1%2")
                                       .arg(value < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                                       .arg(std::labs(value),
                                            identity_.service.alignmentTwoDigits ? 2 : 1, 10,
                                            QLatin1Char('0')));
}

// Shows the busy pointer while the icons load, then pumps events so the repainted tool bar
// appears.
void ProgrammerWindow::LoadToolbarPictures() {
    ShowBusyPointer();
    InitToolbarImages();
    ShowDefaultPointer();
    platform::PumpPendingEvents();
}

// Clearing the style sheet removes any locked look that was set before.
void ProgrammerWindow::ShowSerialServiceControls() {
    txtSerialNumber->setReadOnly(false);
    txtSerialNumber->setStyleSheet(QString());
    for (QWidget* w : std::initializer_list<QWidget*>{chkSNAutoIncrement, txtSNIncrement, cmdReset})
        w->show();
}

// Without an advanced view, only the serial controls and Reset are shown, and the focus goes to
// the serial box.
void ProgrammerWindow::ShowFactorySettings() {
    ShowSerialServiceControls();
    if (!identity_.advancedView) {
        // Only the serial number controls and Reset: no other production
        // control is offered.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 lblFrequencyAlignment, txtFrequencyAlignment, updFrequencyAlignment,
                 cmdFrequencyAlignment, cmdSupervisionTest, cmbAlertNumber, cmdTest, cmdTx1Test})
            w->hide();
        SetFocusSafe(txtSerialNumber);
        return;
    }
    const std::initializer_list<QWidget*> alignment{lblFrequencyAlignment, txtFrequencyAlignment,
                                                    updFrequencyAlignment, cmdFrequencyAlignment};
    // Visibility is set before the hook, and hidden again after it, because
    // ShowConfigurationControls may show its frames, alignment controls included.
    for (QWidget* w : alignment) w->setVisible(identity_.service.offersAlignment);
    ShowConfigurationControls();
    // What the device does not offer stays hidden whatever its frames show.
    if (!identity_.service.offersAlignment)
        for (QWidget* w : alignment) w->hide();
    if (!identity_.service.offersTxTest) cmdTx1Test->hide();
    // The production controls sit in the advanced view, so it is opened if it is closed.
    if (!mAdvancedShown) ShowAdvancedSettings(true);
    SetFocusSafe(txtSerialNumber);
}

// A close is refused while the window is disabled or Close is disabled. If the main form is
// exiting, the running carrier test is still ended even though the close is refused.
void ProgrammerWindow::closeEvent(QCloseEvent* event) {
    if (!isEnabled() || !cmdClose->isEnabled()) {
        // The program ending does not wait for the window: the carrier test
        // still running is ended as the window is left behind.
        auto* main = MainForm() ? dynamic_cast<KX_MainForm*>(MainForm()->Window()) : nullptr;
        if (main && main->Exiting()) EndCarrierTestOnLeaving();
        event->ignore();
        return;
    }
    // An accepted close ends the carrier test first; the base class then accepts the close and
    // WA_DeleteOnClose deletes the window.
    EndCarrierTestOnLeaving();
    QWidget::closeEvent(event);
}

// The zero-delay timer runs Load after this show has been handled, so the window paints before
// Load fills it. The flag keeps later shows from running Load again.
void ProgrammerWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (loadStarted_) return;
    loadStarted_ = true;
    QTimer::singleShot(0, this, [this] { Load(); });
}

// Escape without modifiers closes only when the identity asks for it; every other key goes to the
// base class.
void ProgrammerWindow::keyPressEvent(QKeyEvent* event) {
    if (identity_.escapeCloses && event->key() == Qt::Key_Escape &&
        event->modifiers() == Qt::NoModifier) {
        close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// While a guard is held, any enabling is reversed at once. The count stays the same, so the
// outermost guard still decides when the window comes back.
void ProgrammerWindow::changeEvent(QEvent* event) {
    // A routine that enables the window in the middle of a guarded operation
    // (the identification does) does not end the guard.
    if (event->type() == QEvent::EnabledChange && busyDepth_ > 0 && isEnabled()) setEnabled(false);
    QWidget::changeEvent(event);
}

// Handles Return or Enter only when the key goes to the focused widget of this window; every other
// event passes through untouched.
bool ProgrammerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this || widget != QApplication::focusWidget()) return false;
    // The default button takes Enter (the row editors' Apply && Next).
    if (defaultButton_ && defaultButton_->isVisible() && defaultButton_->isEnabled()) {
        defaultButton_->click();
        return true;
    }
    // On a combo box Enter reaches the box, unless the window's Enter policy
    // moves on from it.
    if (qobject_cast<QComboBox*>(widget) && identity_.enter == EnterPolicy::TabExceptCombos) {
        const auto& named = identity_.enterTabCombos;
        if (std::none_of(named.begin(), named.end(),
                         [widget](const char* name) { return widget->objectName() == name; }))
            return false;
    }
    // Enter becomes a Tab sent to the focused widget, and returning true swallows the original
    // key.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QCoreApplication::sendEvent(widget, &tab);
    return true;
}

// The panels share the details panel's palette, and autoFillBackground makes them paint its
// background colour.
void ProgrammerWindow::PaintLikeDetails(const std::vector<QWidget*>& panels) {
    for (QWidget* panel : panels) {
        panel->setAutoFillBackground(true);
        panel->setPalette(pbxDetails->palette());
    }
}
