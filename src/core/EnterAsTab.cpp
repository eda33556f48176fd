/*
 * One application-wide event filter, created once and never deleted, watches a list of top-level
 * windows. The windows are held by QPointer, so destroyed windows drop out when the list is
 * pruned. The filter is installed on the application when the first window is added and removed
 * once the list is empty. For a watched window, it swallows Return and Enter presses and sends a
 * Tab press to the same widget instead.
 */
#include "core/EnterAsTab.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace {

class EnterAsTabFilter : public QObject {
  public:
    void Add(QWidget* window) {
        Prune();
        for (const auto& w : windows_)
            if (w == window) return;
        windows_.emplace_back(window);
        // Installing only when the list goes from empty to one entry keeps a single installation;
        // Prune takes it off again once the list is empty.
        if (windows_.size() == 1) qApp->installEventFilter(this);
    }

    void Remove(QWidget* window) {
        std::erase_if(windows_, [window](const QPointer<QWidget>& w) { return w == window; });
        Prune();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // Only widget targets are handled, and the check uses the widget's top-level window, which
        // is what Enable and Disable store.
        if (!widget || !Watches(widget->window())) return false;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        QCoreApplication::sendEvent(widget, &tab);
        return true;
    }

  private:
    bool Watches(QWidget* window) const {
        for (const auto& w : windows_)
            if (w == window) return true;
        return false;
    }

    void Prune() {
        std::erase_if(windows_, [](const QPointer<QWidget>& w) { return w.isNull(); });
        if (windows_.empty()) qApp->removeEventFilter(this);
    }

    std::vector<QPointer<QWidget>> windows_;
};

EnterAsTabFilter& Filter() {
    static auto* filter = new EnterAsTabFilter();
    return *filter;
}

}  // namespace

void EnableEnterAsTab(QWidget* window) {
    if (window) Filter().Add(window->window());
}

void DisableEnterAsTab(QWidget* window) {
    if (window) Filter().Remove(window->window());
}
