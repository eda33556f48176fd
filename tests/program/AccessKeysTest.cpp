// Every window the factory registers, on each of its pages: the "&" access
// key of every command it offers reaches that command. The tool-bar buttons
// carry the keys of the hidden command buttons behind them, so the keys of
// the tool bar, of the buttons and boxes on the window, of the labels that
// name controls and of the page tabs are pressed (Alt + letter, through the
// window system as a real key comes). Each key's shortcut event is caught
// before it runs the command: a key of one command reaches it; a key that
// several commands share moves among them, one at each press, as the
// platform's keys do.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcutEvent>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <map>
#include <set>

#include "WindowWalk.h"
#include "support/ProgramFolderTest.h"

namespace {

class AccessKeysTest : public ProgramFolderTest {};

// Catches the shortcut events a key sends, so that no command runs.
class ShortcutCatcher : public QObject {
  public:
    struct Caught {
        QObject* receiver;
        bool ambiguous;
    };
    std::vector<Caught> caught;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut) return false;
        caught.push_back({watched, static_cast<QShortcutEvent*>(event)->isAmbiguous()});
        return true;
    }
};

struct Command {
    QObject* receiver;  // what the key's shortcut event goes to
    QString name;       // the command's name: its button's or tool-bar key's
    QString what;
};

// The commands the window offers now, by their access key.
using Commands = std::map<QString, std::vector<Command>>;

void Add(Commands& commands, const QString& caption, QObject* receiver, const QString& name,
         const QString& what) {
    const QKeySequence key = QKeySequence::mnemonic(caption);
    if (!key.isEmpty())
        commands[key.toString()].push_back({receiver, name, what + " \"" + caption + '"'});
}

bool IsToolBarButton(const QWidget* w) { return qobject_cast<const QToolBar*>(w->parentWidget()); }

Commands OfferedCommands(QWidget* window) {
    Commands commands;
    for (QToolBar* bar : window->findChildren<QToolBar*>()) {
        if (!bar->isVisibleTo(window)) continue;
        for (QAction* action : bar->actions()) {
            if (action->isSeparator() || !action->isVisible() || !action->isEnabled()) continue;
            const QString what = QStringLiteral("tool-bar button ") + action->objectName();
            // The button shows the caption's "&" letter when it takes the key.
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
            if (button && !QKeySequence::mnemonic(button->text()).isEmpty())
                Add(commands, button->text(), button, action->objectName(), what);
            else if (!action->shortcut().isEmpty())
                commands[action->shortcut().toString()].push_back(
                    {action, action->objectName(), what});
        }
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (IsToolBarButton(button) || !button->isVisibleTo(window) || !button->isEnabled())
            continue;
        Add(commands, button->text(), button, button->objectName(), button->objectName());
    }
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy() && label->isVisibleTo(window) && label->isEnabled())
            Add(commands, label->text(), label, label->objectName(),
                QStringLiteral("label ") + label->objectName());
    for (QTabBar* tabs : window->findChildren<QTabBar*>()) {
        if (!tabs->isVisibleTo(window)) continue;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabVisible(i) && tabs->isTabEnabled(i))
                Add(commands, tabs->tabText(i), tabs, QStringLiteral("tab %1").arg(i),
                    QStringLiteral("page tab"));
    }
    return commands;
}

QString Describe(const std::vector<Command>& commands) {
    QStringList names;
    for (const Command& c : commands) names << c.what;
    return names.join(QStringLiteral(", "));
}

// A hidden command button behind a tool-bar button of its name: the tool-bar
// button carries a key, its caption's or else the command button's.
QStringList HiddenCommandsWithoutKey(QWidget* window) {
    QStringList missing;
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->isVisibleTo(window) || QKeySequence::mnemonic(button->text()).isEmpty())
            continue;
        for (QToolBar* bar : window->findChildren<QToolBar*>())
            for (QAction* action : bar->actions())
                if (action->objectName() == button->objectName() && action->isVisible() &&
                    QKeySequence::mnemonic(action->text()).isEmpty() &&
                    action->shortcut() != QKeySequence::mnemonic(button->text()))
                    missing << button->objectName();
    }
    return missing;
}

// Presses every key the window offers; returns the keys that reached a
// command alone (not shared), as "Alt+S".
QStringList PressEveryKey(QWidget* window, const std::string& where) {
    SCOPED_TRACE(where);
    QStringList unshared;
    EXPECT_EQ(HiddenCommandsWithoutKey(window).join(QStringLiteral(", ")).toStdString(), "");
    ShortcutCatcher catcher;
    qApp->installEventFilter(&catcher);
    for (const auto& [key, commands] : OfferedCommands(window)) {
        SCOPED_TRACE(key.toStdString() + ": " + Describe(commands).toStdString());
        // One command with two keys of the same letter (a tool-bar button and
        // a shown button of its name) would make the key run neither.
        QStringList names;
        for (const Command& c : commands)
            if (!c.name.isEmpty()) names << c.name;
        EXPECT_EQ(names.removeDuplicates(), 0);
        const QKeyCombination combination = QKeySequence(key)[0];
        catcher.caught.clear();
        for (size_t i = 0; i < commands.size(); ++i)
            QTest::keyClick(window->windowHandle(), combination.key(),
                            combination.keyboardModifiers());
        EXPECT_EQ(catcher.caught.size(), commands.size());
        std::set<QObject*> expected, reached;
        for (const Command& c : commands) expected.insert(c.receiver);
        for (const ShortcutCatcher::Caught& c : catcher.caught) {
            reached.insert(c.receiver);
            EXPECT_EQ(c.ambiguous, commands.size() > 1);
        }
        EXPECT_EQ(reached, expected);
        if (commands.size() == 1 && reached == expected) unshared << key;
    }
    qApp->removeEventFilter(&catcher);
    return unshared;
}

TEST_F(AccessKeysTest, EveryAccessKeyOfEveryWindowReachesItsCommand) {
    // Keys that must run their command alone, in windows whose tool bar
    // carries them.
    const std::map<std::string, QStringList> kExpected = {
        {"KR6285 KX_GEN_DeviceAdd", {"Alt+S", "Alt+C", "Alt+H"}},
        {"KR6235 KX_GEN_EventAdd", {"Alt+S", "Alt+C", "Alt+H"}},
        {"KR6285 KX_PPM_MainSystem page 0", {"Alt+C", "Alt+D", "Alt+O", "Alt+S", "Alt+U"}},
        {"KR6285 KX_PPM_MainMessages page 0", {"Alt+C", "Alt+E", "Alt+O", "Alt+S", "Alt+H"}},
        {"KR6285 KX_GEN_ToneSchedule", {"Alt+C", "Alt+O", "Alt+D", "Alt+U"}},
        {"KR6285 KX_GEN_Configure", {"Alt+S", "Alt+C", "Alt+H"}},
    };
    int windows = 0;
    ForEveryWindowPage([&](QWidget* window, const std::string& where) {
        ++windows;
        const QStringList unshared = PressEveryKey(window, where);
        if (auto it = kExpected.find(where); it != kExpected.end()) {
            for (const QString& key : it->second)
                EXPECT_TRUE(unshared.contains(key)) << where << ": " << key.toStdString();
        }
    });
    EXPECT_GT(windows, 20);
}

// The mechanism itself: a tool-bar button runs its command by the key its
// caption marks, shows the letter, is in the Tab order, follows a caption
// that changes and takes no key while it cannot run.
TEST_F(AccessKeysTest, ToolBarButtonsRunTheirCommandsByTheirKeys) {
    QWidget window;
    auto* bar = new QToolBar(&window);
    auto* save = new QPushButton(QStringLiteral("&Save"), &window);
    save->hide();
    int saved = 0;
    QObject::connect(save, &QPushButton::clicked, [&saved] { ++saved; });
    QAction* saveAction = bar->addAction(QStringLiteral("&Save     "));
    QObject::connect(saveAction, &QAction::triggered, save, &QPushButton::click);
    int opened = 0;
    QAction* other = bar->addAction(QStringLiteral("Base Stations && Consoles "));
    QObject::connect(other, &QAction::triggered, [&opened] { ++opened; });
    auto* box = new QLineEdit(&window);
    box->move(0, 60);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* saveButton = qobject_cast<QToolButton*>(bar->widgetForAction(saveAction));
    ASSERT_NE(saveButton, nullptr);
    // A key that reaches the button presses it at once and clicks it when
    // the press is over; a key that does not leaves it up.
    const auto press = [&window, saveButton](Qt::Key key) {
        QTest::keyClick(window.windowHandle(), key, Qt::AltModifier);
        const bool down = saveButton->isDown();
        for (int i = 0; i < 100 && saveButton->isDown(); ++i) QTest::qWait(10);
        return down;
    };

    EXPECT_EQ(saveButton->text(), "&Save     ");  // the S shown underlined
    // "&&" is a plain "&", drawn as one.
    EXPECT_EQ(qobject_cast<QToolButton*>(bar->widgetForAction(other))->text(),
              "Base Stations && Consoles");
    EXPECT_TRUE(press(Qt::Key_S));
    EXPECT_EQ(saved, 1);

    saveAction->setEnabled(false);
    EXPECT_FALSE(press(Qt::Key_S));
    saveAction->setEnabled(true);
    saveAction->setVisible(false);
    EXPECT_FALSE(press(Qt::Key_S));
    EXPECT_EQ(saved, 1);
    saveAction->setVisible(true);

    saveAction->setText(QStringLiteral("Se&nd     "));
    EXPECT_FALSE(press(Qt::Key_S));
    EXPECT_TRUE(press(Qt::Key_N));
    EXPECT_EQ(saved, 2);
    saveAction->setText(QStringLiteral("Send"));
    EXPECT_EQ(saveButton->text(), "Send");
    EXPECT_FALSE(press(Qt::Key_N));
    EXPECT_EQ(saved, 2);
    EXPECT_EQ(opened, 0);

    // Tab reaches the tool-bar buttons; a click leaves the focus alone.
    box->setFocus();
    QTest::mouseClick(saveButton, Qt::LeftButton);
    EXPECT_EQ(saved, 3);
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(saveButton->focusPolicy(), Qt::TabFocus);
    bool reached = false;
    for (int i = 0; i < 4 && !reached; ++i) {
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
        reached = saveButton->hasFocus();
    }
    EXPECT_TRUE(reached);
}

}  // namespace
