#include "core/WindowFit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/WindowHelpers.h"
#include "platform/Twips.h"

namespace {

constexpr char kFitName[] = "orbekWorkAreaFit";
constexpr char kRightEdge[] = "orbekVisibleRightEdge";

int ScrollBarExtent(const QWidget* window) {
    return window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
}

// The scroll area of a window that does not fit. Keys go on to the window as
// they did before the controls were put in it (the window's own keys, Enter
// as Tab, the arrow keys of its controls), Tab moves the focus as in the
// window; the area follows the focus instead.
class ClientScrollArea : public QScrollArea {
  public:
    using QScrollArea::QScrollArea;

  protected:
    void keyPressEvent(QKeyEvent* event) override { event->ignore(); }
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

// Moves a control to another parent as it stands: position, stacking order
// (the caller moves the controls bottom first) and whether it shows.
void MoveControl(QWidget* control, QWidget* parent) {
    const bool hidden = control->isHidden();
    control->setParent(parent);
    if (!hidden && parent->isVisible()) control->show();
}

void MoveControls(QWidget* from, QWidget* to, std::initializer_list<const QWidget*> except) {
    const QObjectList children = from->children();
    for (QObject* child : children) {
        auto* control = qobject_cast<QWidget*>(child);
        if (control && !control->isWindow() &&
            std::find(except.begin(), except.end(), control) == except.end())
            MoveControl(control, to);
    }
}

// The window's tool bar: the control at the top left of its client area that
// is a tool bar or holds one.
QWidget* ToolBarOf(const QWidget* client) {
    for (QObject* child : client->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control || control->isWindow() || control->pos() != QPoint(0, 0)) continue;
        if (qobject_cast<QToolBar*>(control) ||
            control->findChild<QToolBar*>(QString(), Qt::FindDirectChildrenOnly))
            return control;
    }
    return nullptr;
}

// A control that takes the focus, grown by the focus margin on each side as
// far as `room` leaves space for it.
QRect WithFocusMargin(const QRect& control, const QSize& room) {
    const auto margin = [](int length, int space) {
        return std::clamp((space - length) / 2, 0, kFocusMarginPixels);
    };
    const int x = margin(control.width(), room.width());
    const int y = margin(control.height(), room.height());
    return control.adjusted(-x, -y, x, y);
}

// Scrolls an area as little as shows a rectangle of its widget inside `free`
// (the part of the area's widget that shows and is not covered), or as much
// of the rectangle from its top left as that part holds.
void ScrollAreaTo(QScrollArea* area, const QRect& rect, const QRect& free) {
    const auto scroll = [](QScrollBar* bar, int start, int length, int freeStart, int visible) {
        const int covered = freeStart - bar->value();  // before the free part
        const int end = start + std::min(length, visible);
        if (start < freeStart)
            bar->setValue(start - covered);
        else if (end > freeStart + visible)
            bar->setValue(end - visible - covered);
    };
    scroll(area->horizontalScrollBar(), rect.x(), rect.width(), free.x(), free.width());
    scroll(area->verticalScrollBar(), rect.y(), rect.height(), free.y(), free.height());
}

// Runs then, in context, once the focus has settled (a window's opening may
// pass it on) after it moved to a control inside scope.
template <class F>
void AfterFocusMovesInto(QObject* context, const QWidget* scope, F then) {
    QObject::connect(qApp, &QApplication::focusChanged, context, [=](QWidget*, QWidget* now) {
        if (now && scope->isAncestorOf(now)) QTimer::singleShot(0, context, then);
    });
}

// Fits one window to its work area; a child of the window.
class WorkAreaFit : public QObject {
  public:
    explicit WorkAreaFit(QWidget* window)
        : QObject(window), window_(window), design_(platform::DesignClientSize(window)) {
        setObjectName(QLatin1String(kFitName));
        window->installEventFilter(this);
        AfterFocusMovesInto(this, window, [this] { ShowControl(QApplication::focusWidget()); });
        Fit();
    }

    QScrollArea* Area() const { return area_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const int type = event->type();
        if (watched == toolBar_ && toolBar_->parentWidget() == band_) {
            // The band is as high as the tool bar and shows while it does.
            if (type == QEvent::Resize || type == QEvent::Move || type == QEvent::Show ||
                type == QEvent::Hide)
                KeepFixedControls();
            return false;
        }
        if (watched != window_) return false;
        if (type == platform::DesignSizeEvent()) {
            design_ = platform::DesignClientSize(window_);
            Fit();
            event->accept();  // sized here
            return true;
        }
        if (type == QEvent::Show) {
            WatchScreen();
            // Placed before the window system shows the window: a window
            // placed only once it shows (a window that loads after it shows)
            // may be placed by the window system instead.
            if (!window_->testAttribute(Qt::WA_Moved)) PositionBelowMainForm(window_);
            Fit();
        } else if (type == QEvent::Move || type == QEvent::Resize) {
            // The window system frames a window only once it is shown: the
            // frame it draws may take more room than was left for it.
            if (!fitting_ && window_->isVisible() && FrameRoom(window_) != frame_) Fit();
        } else if (type == QEvent::ChildAdded && area_) {
            // A control made later for the window goes where the others are.
            auto* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType()) QTimer::singleShot(0, this, [this] { Gather(); });
        }
        return false;
    }

  private:
    // The window moved to another screen, or the work area changed (a task
    // bar docked elsewhere or resized): the window is fitted again.
    void WatchScreen() {
        QWindow* handle = window_->windowHandle();
        if (!handle || watchedHandle_ == handle) return;
        watchedHandle_ = handle;
        connect(handle, &QWindow::screenChanged, this, [this](QScreen* screen) {
            WatchWorkArea(screen);
            Fit();
        });
        WatchWorkArea(handle->screen());
    }

    void WatchWorkArea(QScreen* screen) {
        disconnect(workArea_);
        if (screen)
            workArea_ =
                connect(screen, &QScreen::availableGeometryChanged, this, [this] { Fit(); });
    }

    void Fit() {
        if (fitting_) return;
        fitting_ = true;
        QScreen* screen = ScreenOf(window_);
        if (screen) {
            frame_ = FrameRoom(window_);
            const QSize room = screen->availableGeometry().size().shrunkBy(frame_);
            const ClientFit fit = FitClientToRoom(design_, room, ScrollBarExtent(window_));
            if (fit.horizontal || fit.vertical)
                Enclose();
            else
                Release();
            if (area_) {
                content_->setFixedSize(design_);
                area_->setHorizontalScrollBarPolicy(fit.horizontal ? Qt::ScrollBarAlwaysOn
                                                                   : Qt::ScrollBarAlwaysOff);
                area_->setVerticalScrollBarPolicy(fit.vertical ? Qt::ScrollBarAlwaysOn
                                                               : Qt::ScrollBarAlwaysOff);
                area_->setGeometry(QRect(QPoint(0, 0), fit.client));
            }
            window_->setFixedSize(fit.client);
            KeepFixedControls();
            // A window the program has not placed is placed by the window
            // system, on the screen.
            if (window_->isVisible() && window_->testAttribute(Qt::WA_Moved))
                KeepFrameOnWorkArea(window_);
        }
        fitting_ = false;
    }

    // The controls that stand at the window's right edge stay at the right
    // edge of what shows of it; the tool bar's band stays above the scroll
    // area, left of them.
    void KeepFixedControls() {
        QWidget* client = area_ ? content_ : window_;
        const int right = area_ ? area_->horizontalScrollBar()->value() + area_->viewport()->width()
                                : window_->width();
        const QList<QWidget*> edge = RightEdgeControls(client);
        for (QWidget* control : edge) {
            const QPoint at = control->parentWidget()->mapFrom(client, QPoint(right, 0));
            control->move(at.x() - control->width(), control->y());
            control->raise();
        }
        if (band_) {
            const bool shown = toolBar_ && !toolBar_->isHidden();
            band_->setGeometry(0, 0, area_->viewport()->width() - RightBand(edge),
                               shown ? toolBar_->y() + toolBar_->height() : 0);
            band_->setVisible(shown);
            band_->raise();
        }
    }

    // The controls that stand at the window's right edge.
    static QList<QWidget*> RightEdgeControls(const QWidget* client) {
        QList<QWidget*> edge;
        for (QWidget* control : client->findChildren<QWidget*>())
            if (control->property(kRightEdge).toBool()) edge << control;
        return edge;
    }

    // How much of the right of the viewport those of them that show cover.
    int RightBand(const QList<QWidget*>& edge) const {
        int band = 0;
        for (QWidget* control : edge)
            if (control->isVisibleTo(content_)) band = std::max(band, control->width());
        return band;
    }

    // The part of the client that shows in the viewport and is not covered
    // by the tool bar's band or the controls at the right edge.
    QRect FreeView() const {
        QRect view(
            QPoint(area_->horizontalScrollBar()->value(), area_->verticalScrollBar()->value()),
            area_->viewport()->size());
        if (band_ && !band_->isHidden()) view.setTop(view.top() + band_->height());
        view.setRight(view.right() - RightBand(RightEdgeControls(content_)));
        return view;
    }

    // Takes the window's tool bar out of the client that scrolls, into a
    // band of the window above the scroll area.
    void HoldToolBar() {
        if (toolBar_ || !(toolBar_ = ToolBarOf(window_))) return;
        band_ = new QWidget(window_);
        band_->setObjectName(QStringLiteral("windowToolBarBand"));
        band_->setAutoFillBackground(true);
        band_->show();
        MoveControl(toolBar_, band_);
        toolBar_->installEventFilter(this);
    }

    // Puts the window's controls into a scroll area that fills the window.
    void Enclose() {
        if (area_) return;
        const QPointer<QWidget> focus = window_->focusWidget();
        area_ = new ClientScrollArea(window_);
        area_->setObjectName(QStringLiteral("windowScrollArea"));
        area_->setFrameShape(QFrame::NoFrame);
        area_->setFocusPolicy(Qt::NoFocus);
        area_->setWidgetResizable(false);
        content_ = new QWidget;
        content_->setObjectName(QStringLiteral("windowScrollClient"));
        content_->setFixedSize(design_);
        area_->setWidget(content_);
        // A screen reader tells these from a window's own scroll bars.
        area_->horizontalScrollBar()->setAccessibleName(
            QStringLiteral("Scroll window horizontally"));
        area_->verticalScrollBar()->setAccessibleName(QStringLiteral("Scroll window vertically"));
        connect(area_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                [this] { KeepFixedControls(); });
        area_->show();
        HoldToolBar();
        MoveControls(window_, content_, {area_, band_});
        Refocus(focus);
    }

    // Gives the window its controls back once it fits again.
    void Release() {
        if (!area_) return;
        const QPointer<QWidget> focus = window_->focusWidget();
        area_->hide();
        // The tool bar goes back on top of the controls, where it stood.
        if (toolBar_ && toolBar_->parentWidget() == band_) {
            toolBar_->removeEventFilter(this);
            MoveControl(toolBar_, content_);
        }
        toolBar_ = nullptr;
        MoveControls(content_, window_, {});
        delete band_.data();
        delete area_.data();
        content_ = nullptr;
        Refocus(focus);
    }

    void Refocus(QWidget* focus) {
        if (focus && focus->window() == window_ && window_->focusWidget() != focus)
            focus->setFocus(Qt::OtherFocusReason);
    }

    void Gather() {
        if (!area_) return;
        HoldToolBar();
        MoveControls(window_, content_, {area_, band_});
    }

    // Scrolls a control that takes the focus into view, the whole control
    // (a text box's cursor alone is not enough) with the focus margin, or its
    // top left as far as it is larger than the view.
    void ShowControl(QWidget* control) {
        if (fitting_ || !area_ || !control || !content_->isAncestorOf(control)) return;
        const QRect free = FreeView();
        const QRect rect(control->mapTo(content_, QPoint(0, 0)), control->size());
        ScrollAreaTo(area_, WithFocusMargin(rect, free.size()), free);
    }

    QWidget* window_;
    QSize design_;
    QMargins frame_;
    QPointer<QScrollArea> area_;
    QWidget* content_ = nullptr;
    // While the window scrolls: its tool bar and the band that holds it.
    QPointer<QWidget> toolBar_;
    QPointer<QWidget> band_;
    QPointer<QWindow> watchedHandle_;
    QMetaObject::Connection workArea_;
    bool fitting_ = false;
};

WorkAreaFit* FitOf(const QWidget* window) {
    QObject* fit =
        window ? window->findChild<QObject*>(QLatin1String(kFitName), Qt::FindDirectChildrenOnly)
               : nullptr;
    return static_cast<WorkAreaFit*>(fit);
}

// A control outside the panel that holds it (or a panel outside its own),
// but for a pixel: kept out of sight on purpose, as the frames of a narrow
// view waiting right of the window.
bool OutOfSight(const QWidget* control, const QWidget* window) {
    for (const QWidget* w = control; w && w != window; w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        if (!parent) return false;
        const QRect inside = w->geometry() & parent->rect();
        if (inside.width() <= 1 || inside.height() <= 1) return true;
    }
    return false;
}

// Whether Tab may stop at the control, as Qt's own Tab order asks, and the
// user can see it.
bool TabStop(const QWidget* control, const QWidget* window) {
    return control->window() == window && (control->focusPolicy() & Qt::TabFocus) &&
           !control->focusProxy() && control->isVisibleTo(window) && control->isEnabled() &&
           !OutOfSight(control, window);
}

// Tab and Shift+Tab pass over the controls of a fitted window that are kept
// out of sight: the focus goes on to the next control the user can see.
class TabPastHidden : public QObject {
  public:
    explicit TabPastHidden(QObject* parent) : QObject(parent) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusIn || !watched->isWidgetType()) return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason) return false;
        auto* control = static_cast<QWidget*>(watched);
        QWidget* window = control->window();
        if (!FitOf(window) || !OutOfSight(control, window)) return false;
        // Once the focus change is over.
        QTimer::singleShot(0, this, [control = QPointer<QWidget>(control), reason] {
            if (control && control->hasFocus()) MoveOn(control, reason);
        });
        return false;
    }

  private:
    static void MoveOn(QWidget* from, Qt::FocusReason reason) {
        QWidget* window = from->window();
        QWidget* next = from;
        // At most once round the focus chain.
        for (int steps = 0; steps < 10000; ++steps) {
            next = reason == Qt::TabFocusReason ? next->nextInFocusChain()
                                                : next->previousInFocusChain();
            if (!next || next == from) return;
            if (TabStop(next, window)) {
                next->setFocus(reason);
                return;
            }
        }
    }
};

}  // namespace

ClientFit FitClientToRoom(const QSize& design, const QSize& room, int scrollBar) {
    ClientFit fit;
    fit.horizontal = design.width() > room.width();
    fit.vertical = design.height() > room.height();
    // A scroll bar in one direction takes room from the other.
    if (fit.horizontal && !fit.vertical) fit.vertical = design.height() + scrollBar > room.height();
    if (fit.vertical && !fit.horizontal) fit.horizontal = design.width() + scrollBar > room.width();
    fit.client.setWidth(fit.horizontal ? room.width()
                                       : design.width() + (fit.vertical ? scrollBar : 0));
    fit.client.setHeight(fit.vertical ? room.height()
                                      : design.height() + (fit.horizontal ? scrollBar : 0));
    return fit;
}

void KeepAtVisibleRightEdge(QWidget* control) {
    if (control) control->setProperty(kRightEdge, true);
}

void FitToWorkArea(QWidget* window) {
    if (!window || !window->isWindow() || FitOf(window)) return;
    static QPointer<TabPastHidden> tabPastHidden;
    if (!tabPastHidden && qApp) {
        tabPastHidden = new TabPastHidden(qApp);
        qApp->installEventFilter(tabPastHidden);
    }
    new WorkAreaFit(window);
}

QScrollArea* WindowScrollArea(const QWidget* window) {
    const WorkAreaFit* fit = FitOf(window);
    return fit ? fit->Area() : nullptr;
}

WindowFit FitWindowToScreen(int designHeight, int screenHeight, int taskbarPixels, int detailsTop,
                            int infoHeight) {
    WindowFit fit;
    const int margin = platform::PixelsToTwips(taskbarPixels + 8);
    fit.windowHeight = designHeight + margin > screenHeight ? screenHeight - margin : designHeight;
    fit.infoTop = fit.windowHeight - detailsTop - infoHeight - 15;
    fit.overflow = designHeight - fit.windowHeight - detailsTop;
    if (fit.overflow <= 0) {
        fit.overflow = 0;
        return fit;
    }
    fit.scrollBar = true;
    const double ratio = double(fit.windowHeight + fit.overflow) / double(fit.windowHeight);
    fit.largeChange = int(std::lround(100.0 / ratio));
    return fit;
}

WindowFit FitWindowToAvailableScreen(const QWidget* window, int designHeight, int outerWidth,
                                     int detailsTop, int infoHeight) {
    QScreen* screen = ScreenOf(window);
    if (!screen) return FitWindowToScreen(designHeight, designHeight, 0, detailsTop, infoHeight);
    const QRect work = screen->availableGeometry();
    const int height = platform::PixelsToTwips(work.height());
    const int bar = window ? ScrollBarExtent(window) : 0;
    const auto tooWide = [&](int width) { return width > platform::PixelsToTwips(work.width()); };
    WindowFit fit = FitWindowToScreen(designHeight, height, tooWide(outerWidth) ? bar : 0,
                                      detailsTop, infoHeight);
    // The window's own scroll bar makes it wider.
    if (fit.scrollBar && !tooWide(outerWidth) && tooWide(outerWidth + platform::PixelsToTwips(bar)))
        fit = FitWindowToScreen(designHeight, height, bar, detailsTop, infoHeight);
    return fit;
}

namespace {

void ShowInDetails(QScrollBar* bar, QWidget* panel, QWidget* strip) {
    QWidget* now = QApplication::focusWidget();
    if (!now || !bar->isVisible() || !panel->isAncestorOf(now)) return;
    QWidget* client = panel->parentWidget();
    const int top = platform::TwipsToPixels(kDesignDetailsTop);
    const auto shows = [&] {
        const int bottom = strip ? strip->y() : client->height();
        const QRect control(now->mapTo(client, QPoint(0, 0)), now->size());
        // No margin beyond the panel: it cannot scroll further.
        const QRect rect =
            WithFocusMargin(control, QSize(control.width(), bottom - top)) & panel->geometry();
        return rect.top() >= top && (rect.bottom() < bottom || rect.height() > bottom - top);
    };
    if (shows()) return;
    // The nearest value that shows the control.
    const int start = bar->value();
    for (int distance = 1; distance <= bar->maximum() - bar->minimum(); ++distance) {
        for (const int value : {start + distance, start - distance}) {
            if (value < bar->minimum() || value > bar->maximum()) continue;
            bar->setValue(value);
            if (shows()) return;
        }
    }
    bar->setValue(start);
}

}  // namespace

void FollowFocusInDetails(QScrollBar* bar, QWidget* panel, QWidget* strip) {
    AfterFocusMovesInto(bar, panel, [=] { ShowInDetails(bar, panel, strip); });
}

int DetailsTopForScroll(int value, int minimum, int detailsTop, int overflow) {
    if (value == minimum) return detailsTop;
    return detailsTop - int((long long)value * (overflow + detailsTop) / 100);
}
