#include "core/AccessKeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QToolBar>
#include <QToolButton>

namespace {

constexpr const char* kFollowedProperty = "orbekAccessKeyFollowed";
constexpr const char* kShownProperty = "orbekAccessKeyCaption";

// A tool button shows its action's icon text, which drops the "&" unless it
// is set on purpose; set to the caption itself, the button shows the letter
// underlined and takes Alt + letter as its own key. When the caption loses
// its key, an icon text set here gives way to the derived text again (one
// the window set itself is left alone).
void ShowAccessKey(QAction* action) {
    const QString caption = action->text();
    const QString shown = action->property(kShownProperty).toString();
    if (QKeySequence::mnemonic(caption).isEmpty()) {
        if (!shown.isEmpty() && action->iconText() == shown) action->setIconText(QString());
        action->setProperty(kShownProperty, QString());
    } else if (action->iconText() != caption) {
        action->setProperty(kShownProperty, caption);
        action->setIconText(caption);
    }
}

// The command button a tool-bar button runs: the button of the same name in
// the window, or null.
QAbstractButton* CommandButton(QToolButton* button, const QAction* action) {
    if (action->objectName().isEmpty()) return nullptr;
    for (QAbstractButton* command :
         button->window()->findChildren<QAbstractButton*>(action->objectName()))
        if (command != button && !qobject_cast<QToolBar*>(command->parentWidget())) return command;
    return nullptr;
}

void TakeAccessKey(QToolButton* button) {
    if (!qobject_cast<QToolBar*>(button->parentWidget())) return;
    if (button->objectName().startsWith(QLatin1String("qt_"))) return;  // Qt's own helpers
    QAction* action = button->defaultAction();
    if (!action || action->isSeparator()) return;
    // In the Tab order after the window's own controls, so that the window's
    // order, and the control it starts in, stay as they are.
    button->setFocusPolicy(Qt::TabFocus);
    QWidget* window = button->window();
    if (QWidget* last = window->previousInFocusChain(); last != window && last != button)
        QWidget::setTabOrder(last, button);
    if (action->property(kFollowedProperty).toBool()) return;
    // An action with a key of its own keeps it; a second key on the button
    // would make both ambiguous. So does a command button of its name that
    // is shown on the window: it takes its key itself.
    if (!action->shortcut().isEmpty()) return;
    QAbstractButton* command = CommandButton(button, action);
    if (command && !command->isHidden()) return;
    // A caption without a key: the key of the hidden command button it runs.
    if (QKeySequence::mnemonic(action->text()).isEmpty()) {
        if (command) action->setShortcut(QKeySequence::mnemonic(command->text()));
        if (!action->shortcut().isEmpty()) return;
    }
    action->setProperty(kFollowedProperty, true);
    ShowAccessKey(action);
    QObject::connect(action, &QAction::changed, action, [action] { ShowAccessKey(action); });
}

class AccessKeyGiver : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish)
            if (auto* button = qobject_cast<QToolButton*>(watched)) TakeAccessKey(button);
        return false;
    }
};

}  // namespace

void InstallAccessKeys() {
    static AccessKeyGiver* giver = nullptr;
    if (giver || !qApp) return;
    giver = new AccessKeyGiver(qApp);
    qApp->installEventFilter(giver);
}
