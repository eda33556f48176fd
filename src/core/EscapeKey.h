#pragma once

#include <QObject>

class QAbstractButton;
class QWidget;

// Esc in a window clicks the window's cancel button. Only an Esc that no
// control used reaches the window: an open drop-down list, menu or calendar
// is a window of its own and closes on the key, so it never cancels the
// window under it.
class EscapeKey : public QObject {
  public:
    EscapeKey(QWidget* window, QAbstractButton* button);
    // A disabled key leaves Esc to the window's controls.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* window_;
    QAbstractButton* button_;
    bool enabled_ = true;
};

// Installs the key on `window`; the window owns it.
EscapeKey* EscapeClicks(QWidget* window, QAbstractButton* button);
