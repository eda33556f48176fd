#include "platform/TaskWindow.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace platform {
namespace {

// How many task windows an opener has open; it stays disabled until the
// last one closes.
constexpr char kOpenTaskWindows[] = "orbekOpenTaskWindows";

int OpenTaskWindows(QWidget* opener) { return opener->property(kOpenTaskWindows).toInt(); }

void SetOpenTaskWindows(QWidget* opener, int count) {
    opener->setProperty(kOpenTaskWindows, count);
}

// Gives the opener back once, when the task window hides, closes or dies.
class OpenerRestorer : public QObject {
  public:
    OpenerRestorer(QWidget* window, QWidget* opener) : QObject(window), opener_(opener) {
        SetOpenTaskWindows(opener, OpenTaskWindows(opener) + 1);
        opener->setEnabled(false);
        window->installEventFilter(this);
    }
    ~OpenerRestorer() override { Restore(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close || event->type() == QEvent::Hide) {
            auto* w = qobject_cast<QWidget*>(watched);
            // A close event may still be refused; restore only once it is hidden.
            if (event->type() == QEvent::Hide || (w && !w->isVisible())) Restore();
        }
        return false;
    }

  private:
    void Restore() {
        if (!opener_) return;
        QPointer<QWidget> opener = opener_;
        opener_ = nullptr;
        const int left = std::max(0, OpenTaskWindows(opener) - 1);
        SetOpenTaskWindows(opener, left);
        if (left > 0) return;
        opener->setEnabled(true);
        if (opener->isVisible()) {
            opener->activateWindow();
            opener->raise();
        }
    }

    QPointer<QWidget> opener_;
};

}  // namespace

void ShowTaskWindow(QWidget* window, QWidget* opener) {
    if (opener) {
        window->winId();  // creates the window handle for the transient parent
        if (window->windowHandle() && opener->window()->windowHandle())
            window->windowHandle()->setTransientParent(opener->window()->windowHandle());
        new OpenerRestorer(window, opener);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace platform
