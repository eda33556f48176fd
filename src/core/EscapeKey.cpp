#include "core/EscapeKey.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace {

// Notes, as each key comes in from the screen, whether a drop-down list,
// menu or calendar was open then. Such a popup closes on Esc, and depending
// on the platform the key may still travel on to the window under it, which
// must not take it as its own.
class PopupAtKeyPress : public QObject {
  public:
    static PopupAtKeyPress& Instance() {
        static auto* watcher = [] {
            auto* w = new PopupAtKeyPress;
            qApp->installEventFilter(w);
            return w;
        }();
        return *watcher;
    }
    bool popupWasOpen() const { return popupWasOpen_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Every key comes to a screen window first, then to widgets: first
        // as a shortcut check (where an open list may already close), then
        // as the key press itself, then its release.
        if (!watched->isWindowType()) return false;
        const bool popupOpen = QApplication::activePopupWidget() != nullptr;
        switch (event->type()) {
            case QEvent::ShortcutOverride:
                popupWasOpen_ = popupOpen;
                break;
            case QEvent::KeyPress:
                popupWasOpen_ = popupWasOpen_ || popupOpen;
                break;
            case QEvent::KeyRelease:
                popupWasOpen_ = false;
                break;
            default:
                break;
        }
        return false;
    }

  private:
    bool popupWasOpen_ = false;
};

}  // namespace

EscapeKey::EscapeKey(QWidget* window, QAbstractButton* button)
    : QObject(window), window_(window), button_(button) {
    PopupAtKeyPress::Instance();
    window->installEventFilter(this);
}

bool EscapeKey::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_ || event->type() != QEvent::KeyPress || !enabled_) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
    // The Esc that closed a popup is the popup's.
    if (PopupAtKeyPress::Instance().popupWasOpen()) return true;
    button_->click();
    return true;
}

EscapeKey* EscapeClicks(QWidget* window, QAbstractButton* button) {
    return new EscapeKey(window, button);
}
