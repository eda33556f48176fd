/*
 * Drives the admin login window through real key presses and toolbar actions, then checks the
 * shared gAdminLoggedIn flag, the dialog result and the recorded messages. Each test starts with
 * "Secret" saved as the admin password and the flag cleared. It opens a fresh window with Open,
 * types into the password box, and calls Settle before reading the outcome wherever OK runs
 * through queued events. Ink counts the dark pixels of rendered text to tell a bold label from the
 * regular face. The placement test registers a main window through SetMainFormForPlacement before
 * it constructs the dialog.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolBar>
#include <QtTest/QTest>

#include "core/AdminPassword.h"
#include "core/KX_SYS_Login.h"
#include "core/WindowHelpers.h"
#include "support/ProgramFolderTest.h"

namespace {

// The exact refusal text that a wrong or empty password produces, compared with the first recorded
// message.
const QString kInvalid = "Invalid password. Please enter password.";

class LoginWindowTest : public ProgramFolderTest {
  protected:
    // Saving the password and clearing the flag before every test means a result depends only on
    // what the test types or sets.
    void SetUp() override {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(SaveAdminPassword("Secret"));
        gAdminLoggedIn = false;
    }

    // Opens the window and waits until it can take keys.
    void Open() {
        // Reassigning the unique_ptr destroys any earlier window, so the Escape loop can call Open
        // repeatedly.
        login = std::make_unique<KX_SYS_Login>();
        login->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(login.get()));
        // Typing, Return and Tab are all sent to the password box, so it must hold the focus
        // before any test types.
        ASSERT_EQ(QApplication::focusWidget(), login->txtPassword);
    }

    // Lets the queued OK run.
    static void Settle() {
        // OK reaches the window through queued events, so a few passes of processEvents let the
        // check and the hiding of the window finish before the test reads the flag.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }

    std::unique_ptr<KX_SYS_Login> login;
};

TEST_F(LoginWindowTest, LayoutAndTitle) {
    Open();
    EXPECT_EQ(login->windowTitle(), "Zorvane Programming Software (Orbek) -  Admin Login");
    EXPECT_EQ(login->txtPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(login->txtPassword->maxLength(), 10);
    // Twelve letters typed into a box limited to 10 leave only the first ten, abcdefghij.
    QTest::keyClicks(login->txtPassword, "abcdefghijkl");
    EXPECT_EQ(login->txtPassword->text(), "abcdefghij");
    for (const char* key : {"cmdOk", "cmdCancel", "cmdHelp"})
        EXPECT_TRUE(login->tlbMenu->findChild<QAction*>(key)) << key;
    EXPECT_EQ(login->tlbMenu->findChild<QAction*>("cmdHelp")->toolTip(), "Help and Instructions ");
    // The dummy control's geometry lies wholly outside the window's own rectangle.
    EXPECT_FALSE(login->txtDummy->geometry().intersects(login->rect()));
}

// Dark pixels of a text drawn black on white.
int Ink(const QFont& font, const QString& text) {
    // A fixed 200 by 40 white canvas with the baseline at y 28 leaves room above and below one
    // line of text.
    QImage image(200, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(4, 28), text);
    painter.end();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) ++dark;
    return dark;
}

// "Password:" is drawn visibly bold (clearly more ink than the regular face),
// and fits its place.
TEST_F(LoginWindowTest, PasswordLabelIsBold) {
    Open();
    QLabel* label = login->lblPassword;
    EXPECT_TRUE(QFontInfo(label->font()).bold());
    const QString text = label->text();
    // The bold label must leave more than 25 percent more ink than DesignFont; with 100 dark
    // pixels in the regular face, the bold face needs 126, since 126 * 4 = 504 > 500.
    EXPECT_GT(Ink(label->font(), text) * 4, Ink(DesignFont(), text) * 5);
    // The label's preferred width must fit its set width, so the wider bold text is not clipped.
    EXPECT_LE(label->sizeHint().width(), label->width());
}

TEST_F(LoginWindowTest, EnterInThePasswordBoxLogsInWithOtherCaseAndBlanks) {
    Open();
    // Surrounding blanks and swapped case still match the saved "Secret".
    QTest::keyClicks(login->txtPassword, " sECRET ");
    QTest::keyClick(login->txtPassword, Qt::Key_Return);
    Settle();
    EXPECT_TRUE(gAdminLoggedIn);
    EXPECT_FALSE(login->isVisible());
    EXPECT_EQ(login->result(), QDialog::Accepted);
    EXPECT_TRUE(messages.empty());
}

TEST_F(LoginWindowTest, TabOutOfTheBoxPressesOkAndAWrongPasswordIsRefused) {
    Open();
    QTest::keyClicks(login->txtPassword, "Wrong");
    // Leaving the box with Tab counts as pressing OK.
    QTest::keyClick(login->txtPassword, Qt::Key_Tab);
    Settle();
    EXPECT_FALSE(gAdminLoggedIn);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, kInvalid);
    // Buttons 0, default 1 and icon 16 are the codes that the message window test shows as the
    // lone OK button, the OK result and the critical icon.
    EXPECT_EQ(messages[0].buttons, 0);
    EXPECT_EQ(messages[0].defaultButton, 1);
    EXPECT_EQ(messages[0].icon, 16);
    EXPECT_TRUE(login->isVisible());
    // After a refusal the box is emptied and gets the focus back, so the second try below can be
    // typed at once.
    EXPECT_EQ(login->txtPassword->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), login->txtPassword);

    // Another try in the same window.
    QTest::keyClicks(login->txtPassword, "secret");
    QTest::keyClick(login->txtPassword, Qt::Key_Enter);
    Settle();
    EXPECT_TRUE(gAdminLoggedIn);
    EXPECT_FALSE(login->isVisible());
}

TEST_F(LoginWindowTest, EmptyBoxLogsOutEvenAfterAnEarlierLogin) {
    Open();
    // The flag is set by hand first, to show that a refused OK clears it rather than leaving an
    // earlier login in place; trigger runs at once, so no Settle is needed.
    gAdminLoggedIn = true;
    login->tlbMenu->findChild<QAction*>("cmdOk")->trigger();
    EXPECT_FALSE(gAdminLoggedIn);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, kInvalid);
}

TEST_F(LoginWindowTest, CancelAndEscapeKeepTheState) {
    // Runs once logged in and once logged out: Escape rejects the dialog and leaves the flag
    // unchanged, even with the right password typed.
    for (bool state : {true, false}) {
        Open();
        gAdminLoggedIn = state;
        QTest::keyClicks(login->txtPassword, "Secret");
        QTest::keyClick(login->txtPassword, Qt::Key_Escape);
        Settle();
        EXPECT_FALSE(login->isVisible());
        EXPECT_EQ(login->result(), QDialog::Rejected);
        EXPECT_EQ(gAdminLoggedIn, state);
    }
    Open();
    // The toolbar Cancel closes the window without showing a message and without setting the
    // cleared flag.
    login->tlbMenu->findChild<QAction*>("cmdCancel")->trigger();
    EXPECT_FALSE(login->isVisible());
    EXPECT_FALSE(gAdminLoggedIn);
    EXPECT_TRUE(messages.empty());
}

TEST_F(LoginWindowTest, NoPasswordSetAcceptsTheEmptyBox) {
    // With an empty saved password, Return on an empty box logs in instead of being refused.
    ASSERT_TRUE(SaveAdminPassword(""));
    Open();
    QTest::keyClick(login->txtPassword, Qt::Key_Return);
    Settle();
    EXPECT_TRUE(gAdminLoggedIn);
}

TEST_F(LoginWindowTest, PlacesItselfBelowTheMainWindow) {
    QWidget main;
    main.setGeometry(200, 100, 600, 300);
    SetMainFormForPlacement(&main);
    KX_SYS_Login placed;
    // The main window is unregistered before the check, so the placement must already have
    // happened in the constructor.
    SetMainFormForPlacement(nullptr);
    EXPECT_GT(placed.y(), main.frameGeometry().bottom());
}

}  // namespace
