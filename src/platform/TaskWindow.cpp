#include "platform/TaskWindow.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace platform {
namespace {

// Re-enables the opener once, when the task window hides, closes or dies.
class OpenerRestorer : public QObject {
  public:
    OpenerRestorer(QWidget* window, QWidget* opener) : QObject(window), opener_(opener) {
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
        opener->setEnabled(false);
        new OpenerRestorer(window, opener);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace platform
