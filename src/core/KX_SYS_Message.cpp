/*
 * Implements the program's modal message box and the record of recently active windows that
 * decides which window it belongs to. InstallMessageOwners hooks focus changes into a short list
 * of top-level windows, and Owner picks the active window, else the latest listed one that is
 * shown or opened by a shown one, else the main window. Fill lays out one request from the tables,
 * ShowMe reparents to the owner and runs the dialog, and Finish writes the result and check state
 * to globals before closing. ShowAsNotice shows it non-modal and self-deleting, leaving the
 * globals untouched.
 */
#include "core/KX_SYS_Message.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <array>
#include <cstdlib>
#include <vector>

#include "core/BusyPointer.h"
#include "core/Product.h"
#include "core/TextRoutines.h"
#include "core/WindowHelpers.h"
#include "platform/Twips.h"

namespace {

// Designed sizes and places in twips.
// Designed with a client area 5415 twips wide; the window is that plus its frame.
constexpr int kOuterWidth = 5415 + platform::kFrameWidthTwips;
constexpr int kOuterHeight = 2600;
// Added to the window, label, check box and buttons alike for a tall request, so everything below
// the text moves down together.
constexpr int kTallExtra = 2000;
constexpr int kButtonTop = 1700;
constexpr int kButtonWidth = 1100;
constexpr int kButtonHeight = 350;
constexpr int kCheckTop = 1350;
constexpr int kLabelHeight = 1400;

const QString kDefaultTitleSuffix = QStringLiteral(" - System Message");

// One button set: the visible buttons (by result code) with their left
// positions, and the code of the button Escape presses (0: none).
struct ButtonSet {
    int buttons;
    std::array<std::pair<int, int>, 3> shown;  // {code, left}; code 0 ends the list
    int escape;
};

// Two-button sets sit at 1550 and 2850, a 200-twip gap between 1100-wide buttons; three-button
// sets use 900, 2200 and 3500 at the same pitch, so every set is centred on 2750 like the lone
// button at 2200.
constexpr std::array<ButtonSet, 5> kButtonSets = {{
    {msg::kOk, {{{msg::kResultOk, 2200}, {0, 0}, {0, 0}}}, msg::kResultOk},
    {msg::kOkCancel,
     {{{msg::kResultOk, 1550}, {msg::kResultCancel, 2850}, {0, 0}}},
     msg::kResultCancel},
    {msg::kCancel, {{{msg::kResultCancel, 2200}, {0, 0}, {0, 0}}}, msg::kResultCancel},
    {msg::kYesNoCancel,
     {{{msg::kResultYes, 900}, {msg::kResultNo, 2200}, {msg::kResultCancel, 3500}}},
     msg::kResultCancel},
    {msg::kYesNo, {{{msg::kResultYes, 1550}, {msg::kResultNo, 2850}, {0, 0}}}, msg::kResultNo},
}};

// Any other button set: OK alone, and Escape presses nothing.
constexpr ButtonSet kOtherButtons = {-1, {{{msg::kResultOk, 2200}, {0, 0}, {0, 0}}}, 0};

// A value missing from the table falls back to OK alone with no Escape button.
const ButtonSet& FindButtonSet(int buttons) {
    for (const ButtonSet& set : kButtonSets)
        if (set.buttons == buttons) return set;
    return kOtherButtons;
}

// Hot keys: the upper-cased character and the code of the button it presses.
constexpr std::array<std::pair<char, int>, 4> kHotKeys = {{
    {'Y', msg::kResultYes},
    {'N', msg::kResultNo},
    {'O', msg::kResultOk},
    {'C', msg::kResultCancel},
}};

// The windows that were active, the latest last (messages and popups left
// out); a window that is gone drops out by itself.
std::vector<QPointer<QWidget>>& ActiveWindows() {
    static std::vector<QPointer<QWidget>> windows;
    return windows;
}

// Moves a window to the end: the erase drops deleted windows and any earlier entry for the same
// window, so each appears once, and past eight entries the oldest goes; with [A,B,C], noting A
// gives [B,C,A].
void NoteActiveWindow(QWidget* window) {
    constexpr std::size_t kKept = 8;
    auto& windows = ActiveWindows();
    std::erase_if(windows, [window](const QPointer<QWidget>& w) { return !w || w == window; });
    windows.emplace_back(window);
    if (windows.size() > kKept) windows.erase(windows.begin());
}

// A window's opener: its parent's window, else the window it was shown for.
QWidget* Opener(QWidget* window) {
    // Parent first; a parentless window falls back to its transient parent, matched back to the
    // top-level widget that owns that QWindow.
    if (QWidget* parent = window->parentWidget()) return parent->window();
    const QWindow* handle = window->windowHandle();
    const QWindow* transient = handle ? handle->transientParent() : nullptr;
    if (!transient) return nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == transient) return top;
    return nullptr;
}

}  // namespace

void InstallMessageOwners() {
    static bool installed = false;
    // Runs once and not before qApp exists, so repeated calls never connect the handler twice.
    if (installed || !qApp) return;
    installed = true;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow* focused) {
        if (!focused) return;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->windowHandle() != focused) continue;
            // Messages, popups and tool tips are not noted, so a message never becomes the owner
            // of the next one.
            if (!qobject_cast<KX_SYS_Message*>(window) && window->windowType() != Qt::Popup &&
                window->windowType() != Qt::ToolTip)
                NoteActiveWindow(window);
            return;
        }
    });
}

QWidget* KX_SYS_Message::Owner() {
    // The shown window itself, or the nearest shown window that opened it.
    const auto shown = [](QWidget* window) {
        // Walks from a hidden window up its openers to the first visible one, stopping after 16
        // steps.
        for (int depth = 0; window && !window->isVisible() && depth < 16; ++depth)
            window = Opener(window);
        return window && window->isVisible() ? window : nullptr;
    };
    QWidget* active = QApplication::activeWindow();
    // An active message is passed over, so a nested message goes to the latest noted non-message
    // window.
    if (active && !qobject_cast<KX_SYS_Message*>(active)) return active;
    const auto& windows = ActiveWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (QWidget* window = shown(*it)) return window;
    // Before any window was active: the main window, when it is shown.
    return shown(MainFormForPlacement());
}

KX_SYS_Message::KX_SYS_Message(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("KX_SYS_Message"));
    setFont(DesignFont());
    platform::FixOuterSizeTwips(this, kOuterWidth, kOuterHeight);

    lblMessageText = new QLabel(this);
    lblMessageText->setObjectName(QStringLiteral("lblMessageText"));
    lblMessageText->setTextFormat(Qt::PlainText);
    lblMessageText->setWordWrap(true);
    lblMessageText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    platform::PlaceTwips(lblMessageText, 720, 150, 4500, kLabelHeight);

    pic_Critical = MakeIcon("pic_Critical", QStyle::SP_MessageBoxCritical);
    pic_Question = MakeIcon("pic_Question", QStyle::SP_MessageBoxQuestion);
    pic_Exclamation = MakeIcon("pic_Exclamation", QStyle::SP_MessageBoxWarning);
    pic_Information = MakeIcon("pic_Information", QStyle::SP_MessageBoxInformation);

    chkOption = new QCheckBox(this);
    chkOption->setObjectName(QStringLiteral("chkOption"));
    platform::PlaceTwips(chkOption, 300, kCheckTop, 4200, 240);
    chkOption->hide();

    cmd_Ok = MakeButton("cmd_Ok", QStringLiteral("&Ok"), msg::kResultOk);
    cmd_Cancel = MakeButton("cmd_Cancel", QStringLiteral("&Cancel"), msg::kResultCancel);
    cmd_Yes = MakeButton("cmd_Yes", QStringLiteral("&Yes"), msg::kResultYes);
    cmd_No = MakeButton("cmd_No", QStringLiteral("&No"), msg::kResultNo);

    tmrTimeOut = new QTimer(this);
    tmrTimeOut->setObjectName(QStringLiteral("tmrTimeOut"));
    tmrTimeOut->setSingleShot(true);
    // A time-out ends the box through Finish with kResultTimedOut, the same way a button press
    // would.
    connect(tmrTimeOut, &QTimer::timeout, this, [this] {
        tmrTimeOut->stop();
        tmrTimeOut->setInterval(0);
        Finish(msg::kResultTimedOut);
    });

    // The filter sits on the dialog, the check box and each button, so key presses reach HandleKey
    // whichever of them has focus.
    chkOption->installEventFilter(this);
    installEventFilter(this);

    // Load: default title; the arrow while the window is open, so the user can
    // answer during a long operation that shows the hourglass.
    setWindowTitle(kProductLongName + kDefaultTitleSuffix);
    // The caller's pointer is saved and restored on destruction, so a busy pointer from a long
    // operation returns after the answer.
    savedPointer_ = ScreenPointer();
    ShowDefaultPointer();
}

KX_SYS_Message::~KX_SYS_Message() {
    // A notice already restored the pointer when shown.
    if (!notice_) SetScreenPointer(savedPointer_);
}

QLabel* KX_SYS_Message::MakeIcon(const char* name, int standardPixmap) {
    auto* pic = new QLabel(this);
    pic->setObjectName(QLatin1String(name));
    pic->setPixmap(
        style()->standardIcon(static_cast<QStyle::StandardPixmap>(standardPixmap)).pixmap(32, 32));
    // The icon never takes clicks or focus from the buttons.
    pic->setAttribute(Qt::WA_TransparentForMouseEvents);
    pic->setFocusPolicy(Qt::NoFocus);
    platform::PlaceTwips(pic, 135, 105, 500, 500);
    pic->hide();
    return pic;
}

QPushButton* KX_SYS_Message::MakeButton(const char* name, const QString& caption, int code) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    button->resize(platform::TwipsToPixels(kButtonWidth), platform::TwipsToPixels(kButtonHeight));
    button->installEventFilter(this);
    connect(button, &QPushButton::clicked, this, [this, code] { Finish(code); });
    return button;
}

QPushButton* KX_SYS_Message::ButtonForCode(int code) const {
    switch (code) {
        case msg::kResultOk:
            return cmd_Ok;
        case msg::kResultCancel:
            return cmd_Cancel;
        case msg::kResultYes:
            return cmd_Yes;
        case msg::kResultNo:
            return cmd_No;
        default:
            return nullptr;
    }
}

void KX_SYS_Message::Fill(const MessageRequest& request) {
    // A tall request adds 2000 twips: window 4600, label 3400 high, check box at 3350, buttons at
    // 3700.
    const int extra = request.tall ? kTallExtra : 0;
    platform::FixOuterSizeTwips(this, kOuterWidth, kOuterHeight + extra);
    platform::PlaceTwips(lblMessageText, 720, 150, 4500, kLabelHeight + extra);
    platform::PlaceTwips(chkOption, 300, kCheckTop + extra, 4200, 240);

    // Any icon value other than question, exclamation or information shows the critical icon.
    QLabel* icon = pic_Critical;
    if (request.icon == msg::kQuestion) icon = pic_Question;
    if (request.icon == msg::kExclamation) icon = pic_Exclamation;
    if (request.icon == msg::kInformation) icon = pic_Information;
    for (QLabel* pic : {pic_Critical, pic_Question, pic_Exclamation, pic_Information})
        pic->setVisible(pic == icon);

    const ButtonSet& set = FindButtonSet(request.buttons);
    // All buttons are hidden first, so a box filled again keeps none from an earlier set.
    for (QPushButton* button : {cmd_Ok, cmd_Cancel, cmd_Yes, cmd_No}) button->hide();
    for (const auto& [code, left] : set.shown) {
        if (code == 0) break;
        QPushButton* button = ButtonForCode(code);
        platform::PlaceTwips(button, left, kButtonTop + extra, kButtonWidth, kButtonHeight);
        button->show();
    }
    // Null when the set has no Escape button; Escape and close then do nothing.
    cancelButton_ = ButtonForCode(set.escape);

    lblMessageText->setText(DisplayLineBreaks(request.text));
    // An empty caption keeps the title already set, the default one on a fresh box.
    if (!request.caption.isEmpty()) setWindowTitle(request.caption);

    if (!request.checkText.isEmpty()) {
        // The absolute value is the box's state: 0 unchecked, 1 checked, 2 grayed.
        const int value = std::abs(request.checkValue);
        chkOption->setText(request.checkText);
        // Only a grayed value makes the box tristate; a negative value reads by its size, so -1 is
        // checked and -2 grayed.
        chkOption->setTristate(value == 2);
        chkOption->setCheckState(value == 0   ? Qt::Unchecked
                                 : value == 2 ? Qt::PartiallyChecked
                                              : Qt::Checked);
        chkOption->show();
    } else {
        // Cleared so no state carries into a later Fill.
        chkOption->setChecked(false);
        chkOption->hide();
    }

    gMessageDefaultButton = request.defaultButton;
    tmrTimeOut->setInterval(request.timerInterval);
    // An interval of zero or less never starts the timer, even when enabled.
    if (request.timerEnabled && request.timerInterval > 0)
        tmrTimeOut->start();
    else
        tmrTimeOut->stop();
}

int KX_SYS_Message::ShowMe() {
    QWidget* owner = Owner();
    // Passing the current flags keeps the box a dialog after reparenting.
    if (owner && owner != this) setParent(owner, windowFlags());
    return exec();
}

void KX_SYS_Message::ShowAsNotice() {
    // A notice takes no focus and blocks nothing, restores the pointer now and deletes itself once
    // finished; Finish then leaves the globals alone.
    notice_ = true;
    SetScreenPointer(savedPointer_);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowModality(Qt::NonModal);
    connect(this, &QDialog::finished, this, &QObject::deleteLater);
    show();
}

void KX_SYS_Message::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Activate: the default button takes the focus when it can.
    if (!notice_) SetFocusSafe(ButtonForCode(gMessageDefaultButton));
}

bool KX_SYS_Message::eventFilter(QObject* watched, QEvent* event) {
    // Key preview: the window sees key presses before its controls.
    if (event->type() == QEvent::KeyPress && HandleKey(static_cast<QKeyEvent*>(event))) return true;
    return QDialog::eventFilter(watched, event);
}

bool KX_SYS_Message::HandleKey(QKeyEvent* key) {
    if (key->key() == Qt::Key_Escape) {
        // Escape is consumed even with no cancel button, so it never reaches the focused control.
        if (cancelButton_) cancelButton_->click();
        return true;
    }
    const QString text = key->text().toUpper();
    // Keys without exactly one character of text, such as arrows, are passed on.
    if (text.size() != 1) return false;
    for (const auto& [hotKey, code] : kHotKeys) {
        if (text[0] != QLatin1Char(hotKey)) continue;
        QPushButton* button = ButtonForCode(code);
        // A hot key for a hidden button is passed on, so N does nothing in an OK-only box.
        if (button->isHidden()) return false;
        button->click();
        return true;
    }
    return false;
}

void KX_SYS_Message::Finish(int code) {
    if (notice_) {
        done(code);
        return;
    }
    gMessageResult = code;
    // The option counts as set when the box is visible and checked or grayed.
    gMessageOption = !chkOption->isHidden() && chkOption->checkState() != Qt::Unchecked;
    done(code);
}

void KX_SYS_Message::reject() {
    // Escape and the platform's close request press the cancel button, if any.
    if (cancelButton_) cancelButton_->click();
}

void KX_SYS_Message::closeEvent(QCloseEvent* event) {
    // No control box: the window closes only through its buttons or time-out.
    event->ignore();
    reject();
}
