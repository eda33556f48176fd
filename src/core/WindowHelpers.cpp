/*
 * Holds the window helpers: the design font, safe focus, placement of child windows below a
 * registered main window, keeping frames on the work area, the task bar strip, a folder dialog,
 * password boxes and a check box over a group box title. The only shared state is the main window
 * pointer held by PlacementForm; SetMainFormForPlacement fills it and PositionBelowMainForm reads
 * it. Placement runs PositionBelowMainForm → FrameRoom → ClientBelowMainForm →
 * BelowMainFormPosition in twips → back to pixels → FrameOnWorkArea → setGeometry on the client
 * area.
 */
#include "core/WindowHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/Twips.h"

namespace {

// A function-local static, so the pointer exists on first use; being a QPointer it reads null once
// the registered widget is destroyed, and PositionBelowMainForm then does nothing.
QPointer<QWidget>& PlacementForm() {
    static QPointer<QWidget> form;
    return form;
}

// Half-way values go to the even neighbour, as the placement has always done.
int RoundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// Each coordinate is converted on its own, so the width in twips is PixelsToTwips(width), not the
// difference of the converted corners.
QRect ToTwips(const QRect& r) {
    return QRect(platform::PixelsToTwips(r.x()), platform::PixelsToTwips(r.y()),
                 platform::PixelsToTwips(r.width()), platform::PixelsToTwips(r.height()));
}

// Draws "*" for every character of a password box.
class StarPasswordStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // The style hint answers with a character code, so '*' is returned as its int value.
        if (hint == SH_LineEdit_PasswordCharacter) return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

namespace {
// The windows are laid out for Tahoma. Where the desktop lacks it, the free
// metric twin from the Wine font package is loaded, so captions fit their
// controls instead of being cut off by a wider fallback font. Only its
// regular face: the package's bold face draws strokes as thin as the regular
// one at the design size, so bold text would not look bold; the bold is drawn
// from the regular face instead.
void LoadDesignFontOnce() {
    // The static initialiser makes the lambda run once per process; it always yields true, and the
    // flag only marks that the check ran. Without Tahoma and without the file, nothing is added
    // and the requested family is left to Qt's fallback.
    static const bool loaded = [] {
        if (QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) return true;
        const QString file = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
        if (QFile::exists(file)) QFontDatabase::addApplicationFont(file);
        return true;
    }();
    (void)loaded;
}
}  // namespace

QFont DesignFont(bool bold) {
    // Loaded before the font is built so the family name can resolve to the added face.
    LoadDesignFontOnce();
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    font.setBold(bold);
    return font;
}

void SetFocusSafe(QWidget* control) {
    if (!control || !control->isEnabled() || !control->isVisible()) return;
    control->setFocus(Qt::OtherFocusReason);
}

void SetMainFormForPlacement(QWidget* mainForm) { PlacementForm() = mainForm; }

QWidget* MainFormForPlacement() { return PlacementForm(); }

// Worked example: main x 0 and width 3001, form width 2000 gives 500.5, rounded to 500. The
// right-edge clamp comes after the left one, so a form wider than the screen gets a negative x,
// which the last line turns into 100.
QPoint BelowMainFormPosition(const QRect& main, const QSize& form, const QSize& screen) {
    int x = RoundEven((main.width() - form.width()) / 2.0 + main.x());
    if (x < 0) x = 0;
    if (form.width() + x > screen.width()) x = screen.width() - form.width();
    int y = main.y() + main.height() + 100;
    if (y < 0) y = 100;
    if (form.height() + y > screen.height() - 750) y = screen.height() - form.height() - 750;
    return QPoint(x > 0 ? x : 100, y > 0 ? y : 100);
}

QMargins FrameRoom(const QWidget* window) {
    // Border is half the designed frame width; caption is the designed frame height less that
    // border, both in pixels.
    const int border = platform::TwipsToPixels(platform::kFrameWidthTwips / 2);
    const int caption = platform::TwipsToPixels(platform::kFrameHeightTwips) - border;
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    // Each side takes the larger of the designed value and the frame the window system reports;
    // when the frame and client rectangles coincide, every difference is 0 and the designed values
    // are used.
    return QMargins(std::max(border, client.left() - frame.left()),
                    std::max(caption, client.top() - frame.top()),
                    std::max(border, frame.right() - client.right()),
                    std::max(border, frame.bottom() - client.bottom()));
}

QPoint ClientBelowMainForm(const QRect& workArea, const QRect& mainFrame, const QSize& client,
                           const QMargins& frame) {
    // grownBy adds the margins, giving the outer frame size. The main frame is shifted so the work
    // area's top-left is the origin before converting to twips, and the twips result is shifted
    // back and offset by the frame's left and top to give the client position.
    const QSize outer = client.grownBy(frame);
    const QPoint at = BelowMainFormPosition(
        ToTwips(mainFrame.translated(-workArea.topLeft())),
        QSize(platform::PixelsToTwips(outer.width()), platform::PixelsToTwips(outer.height())),
        ToTwips(workArea).size());
    return workArea.topLeft() + QPoint(platform::TwipsToPixels(at.x()) + frame.left(),
                                       platform::TwipsToPixels(at.y()) + frame.top());
}

// A null window also yields the primary screen; that can still be null, so callers check.
QScreen* ScreenOf(const QWidget* window) {
    QScreen* screen = window ? window->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

void PositionBelowMainForm(QWidget* form) {
    QWidget* main = PlacementForm();
    // Skips when no main window is registered or the form is the main window itself.
    if (!form || !main || form == main) return;
    QScreen* screen = ScreenOf(main);
    if (!screen) return;
    // The client area is placed: a window's own position means its frame
    // only once the window system has framed it. A window too tall to keep
    // the room below it still keeps its whole frame on the work area.
    const QRect work = screen->availableGeometry();
    const QMargins frame = FrameRoom(form);
    const QPoint client = ClientBelowMainForm(work, main->frameGeometry(), form->size(), frame);
    const QRect placed = FrameOnWorkArea(QRect(client, form->size()).marginsAdded(frame), work);
    // setGeometry takes the client rectangle, so the frame margins are removed again after the
    // clamp.
    form->setGeometry(placed.marginsRemoved(frame));
}

QRect FrameOnWorkArea(const QRect& frame, const QRect& workArea) {
    QRect kept = frame;
    // Right and bottom are pulled in first, then left and top. Example: work area x 0 to 999,
    // frame width 1200 at x 100: moving the right edge puts left at -200, then left is moved to 0
    // and the right edge stays off the work area.
    if (kept.right() > workArea.right()) kept.moveRight(workArea.right());
    if (kept.bottom() > workArea.bottom()) kept.moveBottom(workArea.bottom());
    if (kept.left() < workArea.left()) kept.moveLeft(workArea.left());
    if (kept.top() < workArea.top()) kept.moveTop(workArea.top());
    return kept;
}

void KeepFrameOnWorkArea(QWidget* window) {
    if (!window) return;
    QScreen* screen = ScreenOf(window);
    if (!screen) return;
    const QMargins room = FrameRoom(window);
    const QRect frame = window->geometry().marginsAdded(room);
    const QRect kept = FrameOnWorkArea(frame, screen->availableGeometry());
    // Geometry is set only when the clamp moved the frame, so a window already on the work area is
    // not touched.
    if (kept != frame) window->setGeometry(kept.marginsRemoved(room));
}

QRect TaskbarRect(const QRect& screen, const QRect& available) {
    // Returns one strip only: the first edge, in the order top, bottom, left, right, where the
    // available area falls short of the screen. Example: screen 1920x1080, available height 1040
    // at the top gives the bottom strip at y 1040 with height 1079 - 1039 = 40.
    if (!screen.isValid() || !available.isValid() || available == screen) return QRect();
    if (available.top() > screen.top())
        return QRect(screen.left(), screen.top(), screen.width(), available.top() - screen.top());
    if (available.bottom() < screen.bottom())
        return QRect(screen.left(), available.bottom() + 1, screen.width(),
                     screen.bottom() - available.bottom());
    if (available.left() > screen.left())
        return QRect(screen.left(), screen.top(), available.left() - screen.left(),
                     screen.height());
    if (available.right() < screen.right())
        return QRect(available.right() + 1, screen.top(), screen.right() - available.right(),
                     screen.height());
    return QRect();
}

// The parameter is ignored; the result is the same either way.
int GetTaskbarHeight(bool /*zeroWhenAutoHide*/) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 0;
    return TaskbarRect(screen->geometry(), screen->availableGeometry()).height();
}

QString BrowseForFolder(QWidget* owner, const QString& title, const QString& initialFolder) {
    return QFileDialog::getExistingDirectory(owner, title, initialFolder,
                                             QFileDialog::ShowDirsOnly);
}

void MakePasswordBox(QLineEdit* box, int maxLength) {
    if (!box) return;
    // Built from the current style's name so the box keeps its look, and parented to the box so it
    // is deleted with it.
    auto* style = new StarPasswordStyle(box->style()->name());
    style->setParent(box);
    box->setStyle(style);
    box->setEchoMode(QLineEdit::Password);
    box->setMaxLength(maxLength);
}

void PlaceOverTitleBlanks(QGroupBox* frame, QCheckBox* check) {
    // The option mirrors how the group box draws itself, so the style reports the label rectangle
    // it really uses.
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.textAlignment = frame->alignment();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    QStyle* style = frame->style();
    const QRect label =
        style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
    const QString title = frame->title();
    qsizetype blanks = 0;
    while (blanks < title.size() && title[blanks] == QLatin1Char(' ')) ++blanks;
    // Example: label left at 8 and three leading blanks of 4 pixels give a text start of 20; with
    // a 13-pixel indicator the check box spans x 5 to 19, ending one pixel before the first
    // letter.
    const int textStart = label.left() + frame->fontMetrics().horizontalAdvance(title.left(blanks));
    const int box = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, check);
    const int height = std::max(check->height(), box);
    // The left edge is clamped at 0 and the box is centred on the label, one pixel lower.
    check->setGeometry(std::max(0, textStart - box - 2), label.center().y() - height / 2 + 1,
                       box + 2, height);
}
