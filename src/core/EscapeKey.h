#pragma once

#include <QObject>

class QAbstractButton;
class QWidget;

// Esc in a window clicks the window's cancel button, from whichever of its
// controls has the focus: a list, a text box or a closed combo does not keep
// the key for itself. Only an open drop-down list, menu or calendar takes
// it: it is a window of its own and closes on the key, and that Esc never
// cancels the window under it.
class EscapeKey : public QObject {
    Q_OBJECT

  public:
    EscapeKey(QWidget* window, QAbstractButton* button);
    // A disabled key leaves Esc to the window's controls.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Runs the key for an Esc that came to `control`; false when the key is
    // not the window's to take.
    static bool Press(QWidget* control);

  private:
    QAbstractButton* button_;
    bool enabled_ = true;
};

// Installs the key on `window`; the window owns it.
EscapeKey* EscapeClicks(QWidget* window, QAbstractButton* button);
