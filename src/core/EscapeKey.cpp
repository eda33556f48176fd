#include "core/EscapeKey.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace {

// Sees every key before the control it goes to, so that no control keeps an
// Esc from its window. It also notes, as each key comes in from the screen,
// whether a drop-down list, menu or calendar was open then: such a popup
// closes on Esc, and depending on the platform the key may still travel on
// to the window under it, which must not take it as its own.
class EscapeWatcher : public QObject {
  public:
    static EscapeWatcher& Instance() {
        static auto* watcher = [] {
            auto* w = new EscapeWatcher;
            qApp->installEventFilter(w);
            return w;
        }();
        return *watcher;
    }
    bool popupWasOpen() const { return popupWasOpen_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched->isWindowType()) {
            NotePopup(event->type());
            return false;
        }
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
        return EscapeKey::Press(static_cast<QWidget*>(watched));
    }

  private:
    // Every key comes to a screen window first, then to widgets: first as a
    // shortcut check (where an open list may already close), then as the
    // key press itself, then its release.
    void NotePopup(QEvent::Type type) {
        const bool popupOpen = QApplication::activePopupWidget() != nullptr;
        switch (type) {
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
    }

    bool popupWasOpen_ = false;
};

}  // namespace

EscapeKey::EscapeKey(QWidget* window, QAbstractButton* button) : QObject(window), button_(button) {
    EscapeWatcher::Instance();
}

bool EscapeKey::Press(QWidget* control) {
    // A popup's own controls (the list of a combo) lie in the popup's window.
    auto* key = control->window()->findChild<EscapeKey*>(QString(), Qt::FindDirectChildrenOnly);
    if (!key || !key->enabled_) return false;
    // The Esc that closed a popup is the popup's.
    if (EscapeWatcher::Instance().popupWasOpen()) return true;
    key->button_->click();
    return true;
}

EscapeKey* EscapeClicks(QWidget* window, QAbstractButton* button) {
    return new EscapeKey(window, button);
}
