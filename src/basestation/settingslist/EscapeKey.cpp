#include "basestation/settingslist/EscapeKey.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QShortcut>
#include <QTimer>

namespace {

// Notes an Esc that reaches the program while a drop-down list, menu or
// calendar is open. Such a popup closes on that key before the window's
// shortcut runs, so the shortcut asks this watcher whether the key was the
// popup's.
class PopupEscapeWatcher : public QObject {
  public:
    static PopupEscapeWatcher& Instance() {
        static auto* watcher = [] {
            auto* w = new PopupEscapeWatcher;
            qApp->installEventFilter(w);
            return w;
        }();
        return *watcher;
    }
    bool TakeEscapeForPopup() {
        const bool taken = escapeForPopup_;
        escapeForPopup_ = false;
        return taken;
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress) &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
            QApplication::activePopupWidget() && !escapeForPopup_) {
            escapeForPopup_ = true;
            // Only for the key being delivered now.
            QTimer::singleShot(0, this, [this] { escapeForPopup_ = false; });
        }
        return false;
    }

  private:
    bool escapeForPopup_ = false;
};

}  // namespace

QShortcut* EscapeClicks(QWidget* window, QAbstractButton* button) {
    PopupEscapeWatcher::Instance();
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    QObject::connect(escape, &QShortcut::activated, button, [button] {
        if (PopupEscapeWatcher::Instance().TakeEscapeForPopup()) return;
        if (QWidget* popup = QApplication::activePopupWidget()) {
            if (auto* combo = qobject_cast<QComboBox*>(popup->parentWidget()))
                combo->hidePopup();
            else
                popup->close();
            return;
        }
        button->click();
    });
    return escape;
}
