// The real message window, driven through its keys and buttons while it runs
// modally. No responder is installed here.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>

#include "core/BusyPointer.h"
#include "core/KX_SYS_Message.h"
#include "core/ShowMessage.h"
#include "core/WindowHelpers.h"
#include "platform/Twips.h"

namespace {

using platform::TwipsToPixels;

// The responder is cleared so ShowMessage opens the real window. The pointer is reset before and
// after each test because several tests check it.
class MessageWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetMessageResponder(nullptr);
        ShowDefaultPointer();
    }
    void TearDown() override { ShowDefaultPointer(); }

    // Builds a request with fixed text; icon defaults to msg::kInformation.
    static MessageRequest Request(int buttons, int defaultButton, int icon = msg::kInformation) {
        MessageRequest r;
        r.text = "Message";
        r.buttons = buttons;
        r.defaultButton = defaultButton;
        r.icon = icon;
        return r;
    }

    // Shows the message and runs the action on the open window. A window the
    // action leaves open is closed by a safety net, so a failing test ends.
    int Show(const MessageRequest& request, const std::function<void(KX_SYS_Message*)>& action) {
        bool ran = false;
        // The action is queued before ShowMessage so that it runs inside the window's modal loop,
        // once the window is the active modal widget; ran stays false if no message window opened.
        QTimer::singleShot(0, [&] {
            auto* window = qobject_cast<KX_SYS_Message*>(QApplication::activeModalWidget());
            if (!window) return;
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
            ran = true;
            action(window);
        });
        // After ten seconds the net records a failure and closes a message window that is still
        // open with done(0), so ShowMessage returns instead of hanging.
        QTimer net;
        net.setSingleShot(true);
        QObject::connect(&net, &QTimer::timeout, [] {
            if (auto* w = qobject_cast<KX_SYS_Message*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "message window left open";
                w->done(0);
            }
        });
        net.start(10000);
        // Blocks in the modal loop until a button, key, timer or the net closes the window, then
        // returns the window's result.
        const int result = ShowMessage(request);
        EXPECT_TRUE(ran) << "the message window did not open";
        return result;
    }

    // Types a character into the control that has the focus.
    static void Type(KX_SYS_Message* window, char c) {
        // Keys go to the focused control, or to the window when nothing has the focus, as a user's
        // keys would.
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        QTest::keyClick(target, c);
    }
    static void Press(KX_SYS_Message* window, Qt::Key key) {
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        QTest::keyClick(target, key);
    }
};

// Name and left edge in twips of a button expected to be visible.
struct ButtonPlace {
    const char* name;
    int left;
};

// Buttons sit in one row at y 1700 twips, 1100 wide and 350 high, with left edges 1300 apart: one
// button at 2200, two at 1550 and 2850, three at 900, 2200 and 3500.
TEST_F(MessageWindowTest, ButtonSetsPlaceTheirButtonsAndEscapePressesTheCancelButton) {
    struct Case {
        int buttons;
        std::vector<ButtonPlace> shown;
        int escapeResult;  // 0: Escape presses nothing
    } cases[] = {
        {0, {{"cmd_Ok", 2200}}, 1},
        {1, {{"cmd_Ok", 1550}, {"cmd_Cancel", 2850}}, 2},
        {2, {{"cmd_Cancel", 2200}}, 2},
        {3, {{"cmd_Yes", 900}, {"cmd_No", 2200}, {"cmd_Cancel", 3500}}, 2},
        {4, {{"cmd_Yes", 1550}, {"cmd_No", 2850}}, 7},
        {9, {{"cmd_Ok", 2200}}, 0},
    };
    // Escape returns 2 wherever Cancel is shown, 1 for the lone OK of set 0 and 7 for the No of
    // set 4. Unknown set 9 shows OK alone but gives Escape nothing to press.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buttons);
        const int result = Show(Request(c.buttons, 0), [&](KX_SYS_Message* w) {
            for (const char* name : {"cmd_Ok", "cmd_Cancel", "cmd_Yes", "cmd_No"}) {
                auto* button = w->findChild<QPushButton*>(name);
                ASSERT_TRUE(button) << name;
                auto place =
                    std::find_if(c.shown.begin(), c.shown.end(),
                                 [&](const ButtonPlace& p) { return p.name == QString(name); });
                // All four buttons exist in every window; the set decides only which are visible.
                EXPECT_EQ(button->isVisible(), place != c.shown.end()) << name;
                if (place == c.shown.end()) continue;
                EXPECT_EQ(button->geometry(), QRect(TwipsToPixels(place->left), TwipsToPixels(1700),
                                                    TwipsToPixels(1100), TwipsToPixels(350)))
                    << name;
            }
            Press(w, Qt::Key_Escape);
            if (c.escapeResult == 0) {
                EXPECT_TRUE(w->isVisible()) << "Escape closed a window without a cancel button";
                // Escape left the window open, so OK closes it and the expected result becomes 1.
                w->cmd_Ok->click();
            }
        });
        EXPECT_EQ(result, c.escapeResult == 0 ? 1 : c.escapeResult);
        // gMessageResult holds the same value that ShowMessage returned.
        EXPECT_EQ(gMessageResult, result);
    }
}

TEST_F(MessageWindowTest, DefaultButtonTakesTheFocusAndEnterPressesIt) {
    // Default 1 focuses OK, 7 focuses No and 2 focuses Cancel, and both Return and Enter press the
    // focused button.
    int result = Show(Request(0, 1), [](KX_SYS_Message* w) {
        EXPECT_EQ(QApplication::focusWidget(), w->cmd_Ok);
        Press(w, Qt::Key_Return);
    });
    EXPECT_EQ(result, 1);

    result = Show(Request(4, 7), [](KX_SYS_Message* w) {
        EXPECT_EQ(QApplication::focusWidget(), w->cmd_No);
        Press(w, Qt::Key_Return);
    });
    EXPECT_EQ(result, 7);

    result = Show(Request(3, 2), [](KX_SYS_Message* w) {
        EXPECT_EQ(QApplication::focusWidget(), w->cmd_Cancel);
        Press(w, Qt::Key_Enter);
    });
    EXPECT_EQ(result, 2);

    // A default button that the set hides moves no focus to it.
    result = Show(Request(0, 6), [](KX_SYS_Message* w) {
        EXPECT_NE(QApplication::focusWidget(), w->cmd_Yes);
        w->cmd_Ok->click();
    });
    EXPECT_EQ(result, 1);
}

// The letters y, n, c and o press Yes, No, Cancel and OK in either case, but only while that
// button is visible. In set 4, "ocx" reaches no visible button; -100 marks that case, Yes then
// closes the window and 6 is expected.
TEST_F(MessageWindowTest, HotKeysPressOnlyVisibleButtons) {
    struct Case {
        int buttons;
        const char* keys;  // typed in order; the last one must close the window
        int result;
    } cases[] = {
        {4, "y", 6}, {4, "Y", 6}, {4, "n", 7}, {3, "c", 2},      {3, "N", 7},
        {9, "o", 1}, {0, "O", 1}, {1, "C", 2}, {4, "ocx", -100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        const int result = Show(Request(c.buttons, 0), [&](KX_SYS_Message* w) {
            for (const char* k = c.keys; *k; ++k) Type(w, *k);
            if (c.result == -100) {
                EXPECT_TRUE(w->isVisible()) << "a hot key pressed a hidden button";
                w->cmd_Yes->click();
            }
        });
        EXPECT_EQ(result, c.result == -100 ? 6 : c.result);
    }
}

// Codes 16, 32, 48 and 64 select the critical, question, exclamation and information icons, and 0
// and 100 show the critical one. Every picture label holds a pixmap even while it is hidden.
TEST_F(MessageWindowTest, IconCodesShowOneIconAndUnknownCodesTheCriticalOne) {
    const std::pair<int, const char*> cases[] = {{16, "pic_Critical"},    {32, "pic_Question"},
                                                 {48, "pic_Exclamation"}, {64, "pic_Information"},
                                                 {0, "pic_Critical"},     {100, "pic_Critical"}};
    for (const auto& [icon, shown] : cases) {
        Show(Request(0, 1, icon), [&](KX_SYS_Message* w) {
            for (const char* name :
                 {"pic_Critical", "pic_Question", "pic_Exclamation", "pic_Information"}) {
                auto* pic = w->findChild<QLabel*>(name);
                ASSERT_TRUE(pic);
                EXPECT_EQ(pic->isVisible(), QString(name) == shown) << icon << " " << name;
                EXPECT_FALSE(pic->pixmap().isNull());
            }
            w->cmd_Ok->click();
        });
    }
}

// The option is read when the window closes: checkValue 0 starts unchecked, -1 checked and 2
// partially checked. The option is true unless the box ends unchecked.
TEST_F(MessageWindowTest, CheckBoxStateIsReadAfterTheAnswer) {
    MessageRequest r = Request(4, 6);
    r.checkText = "&Don't ask me again";
    r.checkValue = 0;
    int result = Show(r, [](KX_SYS_Message* w) {
        EXPECT_TRUE(w->chkOption->isVisible());
        EXPECT_EQ(w->chkOption->text(), "&Don't ask me again");
        EXPECT_FALSE(w->chkOption->isChecked());
        w->chkOption->click();
        Type(w, 'y');
    });
    EXPECT_EQ(result, 6);
    EXPECT_TRUE(gMessageOption);

    r.checkValue = -1;  // True: checked from the start
    Show(r, [](KX_SYS_Message* w) {
        EXPECT_TRUE(w->chkOption->isChecked());
        w->chkOption->click();
        w->cmd_No->click();
    });
    EXPECT_FALSE(gMessageOption);

    r.checkValue = 2;  // grayed counts as not unchecked
    Show(r, [](KX_SYS_Message* w) {
        EXPECT_EQ(w->chkOption->checkState(), Qt::PartiallyChecked);
        w->cmd_No->click();
    });
    EXPECT_TRUE(gMessageOption);

    gMessageOption = true;
    // Without check text the box is hidden and the option comes back false, overwriting the true
    // set just before.
    r.checkText.clear();
    Show(r, [](KX_SYS_Message* w) {
        EXPECT_FALSE(w->chkOption->isVisible());
        w->cmd_Yes->click();
    });
    EXPECT_FALSE(gMessageOption);
}

// The timeout closes the window with result 3 and still reads the check box; here it started with
// checkValue 1 and the option comes back true.
TEST_F(MessageWindowTest, TimeOutClosesWithThreeAndKeepsTheCheckBoxState) {
    MessageRequest r = Request(4, 7);
    r.timerEnabled = true;
    r.timerInterval = 30000;
    r.checkText = "Remember";
    r.checkValue = 1;
    const int result = Show(r, [](KX_SYS_Message* w) {
        EXPECT_TRUE(w->tmrTimeOut->isActive());
        EXPECT_EQ(w->tmrTimeOut->interval(), 30000);
        // Restarting the timer with a zero interval fires it on the next event pass instead of
        // after 30 seconds.
        w->tmrTimeOut->start(0);  // the time runs out now
    });
    EXPECT_EQ(result, 3);
    EXPECT_EQ(gMessageResult, 3);
    EXPECT_TRUE(gMessageOption);

    // A disabled timer leaves the window waiting for an answer.
    r.timerEnabled = false;
    r.timerInterval = 30000;
    EXPECT_EQ(Show(r,
                   [](KX_SYS_Message* w) {
                       EXPECT_FALSE(w->tmrTimeOut->isActive());
                       w->cmd_Yes->click();
                   }),
              6);
}

// A CRLF in the text shows as one line break. The normal label is 1400 twips high with the check
// box at 1350.
TEST_F(MessageWindowTest, CaptionTextAndTallLayout) {
    MessageRequest r = Request(0, 1);
    r.text = "First line\r\nSecond line";
    Show(r, [](KX_SYS_Message* w) {
        EXPECT_EQ(w->windowTitle(), "Zorvane Programming Software (Orbek) - System Message");
        EXPECT_EQ(w->lblMessageText->text(), "First line\nSecond line");
        EXPECT_EQ(w->lblMessageText->height(), TwipsToPixels(1400));
        EXPECT_EQ(w->chkOption->y(), TwipsToPixels(1350));
        w->cmd_Ok->click();
    });

    // A caption replaces the default title. Tall mode makes the label 3400 high, moves the buttons
    // to 3700 and the check box to 3350, and the window grows past the buttons' bottom at 4050.
    r.caption = "Orbek";
    r.tall = true;
    Show(r, [](KX_SYS_Message* w) {
        EXPECT_EQ(w->windowTitle(), "Orbek");
        EXPECT_EQ(w->lblMessageText->height(), TwipsToPixels(3400));
        EXPECT_EQ(w->cmd_Ok->y(), TwipsToPixels(3700));
        EXPECT_EQ(w->chkOption->y(), TwipsToPixels(3350));
        EXPECT_GT(w->height(), TwipsToPixels(3700 + 350));
        w->cmd_Ok->click();
    });
}

TEST_F(MessageWindowTest, SecondMessageWhileOneIsShowingIsRefused) {
    // These presets show that a refused second message leaves the globals untouched.
    gMessageResult = 7;
    gMessageOption = true;
    gMessageDefaultButton = 7;
    MessageRequest r = Request(4, 6);
    const int result = Show(r, [](KX_SYS_Message* w) {
        int second = 0;
        // Queued so that it runs inside the first window's modal loop, where ShowMessage returns
        // -1 without replacing the open window.
        QTimer::singleShot(0, [&] { second = ShowMessage("Again", 0, 1, 16); });
        QTest::qWait(1);
        QCoreApplication::processEvents();
        EXPECT_EQ(second, -1);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), w);
        EXPECT_EQ(gMessageResult, 7);
        EXPECT_TRUE(gMessageOption);
        w->cmd_Yes->click();
    });
    EXPECT_EQ(result, 6);
}

TEST_F(MessageWindowTest, PointerIsTheArrowWhileOpenAndComesBackAfter) {
    ShowBusyPointer();
    Show(Request(0, 1), [](KX_SYS_Message* w) {
        EXPECT_EQ(ScreenPointer(), pointer::kDefault);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        w->cmd_Ok->click();
    });
    EXPECT_EQ(ScreenPointer(), pointer::kHourglass);

    ShowDefaultPointer();
    Show(Request(0, 1), [](KX_SYS_Message* w) { w->cmd_Ok->click(); });
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A message asked for while no window is active (a file dialog or another
// message just closed) is still owned by, and centred on, the window the
// user works in; a window already gone hands it to the window that opened it.
TEST_F(MessageWindowTest, MessageIsCentredOnTheWindowItBelongsTo) {
    // The window gets real geometry so that the centring check below has a known centre.
    QWidget owner;
    owner.setGeometry(300, 200, 600, 420);
    owner.show();
    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    // The file dialog: shown, closed and gone.
    auto* dialog = new QDialog(&owner);
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    dialog->hide();
    delete dialog;
    // Clearing the active window imitates the gap just after a dialog closes.
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    // Owner skips the deleted dialog and picks the window the user works in.
    EXPECT_EQ(KX_SYS_Message::Owner(), &owner);
    Show(Request(msg::kYesNo, msg::kResultYes), [&](KX_SYS_Message* w) {
        EXPECT_EQ(w->parentWidget(), &owner);
        const QPoint offset = w->frameGeometry().center() - owner.frameGeometry().center();
        // A Manhattan distance of up to 2 pixels allows for rounding when the window is centred.
        EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
        w->cmd_Yes->click();
    });
    // The second question of a pair: the first message was the last active.
    QApplication::setActiveWindow(nullptr);
    Show(Request(msg::kOk, msg::kResultOk), [&](KX_SYS_Message* w) {
        EXPECT_EQ(w->parentWidget(), &owner);
        w->cmd_Ok->click();
    });
    // A window that hid itself hands the message to the window that opened it.
    QWidget child(&owner, Qt::Window);
    child.show();
    child.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&child));
    child.hide();
    QApplication::setActiveWindow(nullptr);
    EXPECT_EQ(KX_SYS_Message::Owner(), &owner);
    owner.hide();
    EXPECT_EQ(KX_SYS_Message::Owner(), nullptr);
    // Before any window was active: the main window.
    QWidget main;
    main.show();
    // With no candidate left, the window registered for placement becomes the owner.
    SetMainFormForPlacement(&main);
    EXPECT_EQ(KX_SYS_Message::Owner(), &main);
    SetMainFormForPlacement(nullptr);
}

TEST_F(MessageWindowTest, WindowIsDestroyedAfterEachMessage) {
    // QPointer turns null once the window is deleted, so a null after the return shows that each
    // message gets its own window.
    QPointer<KX_SYS_Message> seen;
    Show(Request(0, 1), [&](KX_SYS_Message* w) {
        seen = w;
        w->cmd_Ok->click();
    });
    EXPECT_TRUE(seen.isNull());
}

TEST(MessageResponder, AnswersWithoutAWindowButKeepsTheOneAtATimeRule) {
    int nested = 0;
    // The responder answers in place of a window. A ShowMessage made from inside it still returns
    // -1, and its true option counts only when the request has check text.
    SetMessageResponder([&](const MessageRequest& r) {
        nested = ShowMessage("nested", 0, 1, 16);
        return MessageAnswer{r.defaultButton, true};
    });
    EXPECT_EQ(ShowMessage("Question", 4, 7, 32, "", "Remember", 0), 7);
    EXPECT_EQ(nested, -1);
    EXPECT_TRUE(gMessageOption);
    EXPECT_EQ(ShowMessage("Question", 4, 6, 32), 6);
    EXPECT_FALSE(gMessageOption);  // no check box, no option
    SetMessageResponder(nullptr);
}

}  // namespace

// A notice returns at once, keeps the globals and the pointer, closes itself,
// and a second notice takes the place of the first.
TEST_F(MessageWindowTest, NoticesDoNotWaitAndAtMostOneIsOnScreen) {
    // Collects the visible message windows among the top-level widgets.
    auto notices = [] {
        QList<KX_SYS_Message*> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<KX_SYS_Message*>(w); m && m->isVisible()) open << m;
        return open;
    };
    gMessageResult = msg::kResultYes;
    ShowBusyPointer();
    MessageRequest r = Request(msg::kOk, 0, msg::kExclamation);
    r.timerEnabled = true;
    r.timerInterval = 10000;
    r.text = "First";
    // ShowNotice returns without waiting. The second notice replaces the first, whose deletion is
    // deferred, so those deletes are flushed before counting.
    ShowNotice(r);
    r.text = "Second";
    r.timerInterval = 50;
    ShowNotice(r);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(notices().size(), 1);
    EXPECT_EQ(notices().front()->lblMessageText->text(), "Second");
    // Notices leave the busy pointer as it was.
    EXPECT_EQ(ScreenPointer(), pointer::kHourglass);
    // A modal message can still be shown meanwhile.
    EXPECT_EQ(
        Show(Request(msg::kOk, msg::kResultOk), [](KX_SYS_Message* w) { w->cmd_Ok->click(); }),
        msg::kResultOk);
    // Reset after the modal message, so the check below shows that the closing notice does not
    // write it.
    gMessageResult = msg::kResultYes;
    // The second notice's 50 ms timer runs out during this wait and closes it.
    QTest::qWait(200);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(notices().isEmpty());
    EXPECT_EQ(gMessageResult, msg::kResultYes);
}
