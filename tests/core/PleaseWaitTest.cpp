/*
 * Checks the busy pointer and the shared loading window. ShowBusyPointer and ShowDefaultPointer
 * set a state rather than counting calls. KX_SYS_LoadingMessage::Instance creates the one window
 * on demand and shows the hourglass, and Unload destroys it and brings back the arrow. TearDown
 * unloads the window so each test starts without one, and PleaseWait ties the window to the scope
 * that created it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "core/BusyPointer.h"
#include "core/KX_SYS_LoadingMessage.h"
#include "platform/Twips.h"

namespace {

using platform::TwipsToPixels;

class PleaseWaitTest : public ::testing::Test {
  protected:
    void SetUp() override { ShowDefaultPointer(); }
    void TearDown() override {
        KX_SYS_LoadingMessage::Unload();
        ShowDefaultPointer();
    }
    // Parent for the window; Unload runs in TearDown, before this member is destroyed.
    QWidget owner;
};

TEST_F(PleaseWaitTest, PointerIsAStateNotACounter) {
    // Two busy calls are undone by a single default call, and an extra default call changes
    // nothing.
    ShowBusyPointer();
    ShowBusyPointer();
    EXPECT_EQ(ScreenPointer(), pointer::kHourglass);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    ShowDefaultPointer();
    EXPECT_EQ(ScreenPointer(), pointer::kDefault);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ShowDefaultPointer();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PleaseWaitTest, FirstTextStaysAndDesignedSizeIsKept) {
    owner.show();
    auto* window = KX_SYS_LoadingMessage::Instance();
    EXPECT_EQ(ScreenPointer(), pointer::kHourglass);
    // Zero width and height keep the designed 5910 by 585 twips, and a second text while the
    // window shows leaves the first text in place.
    window->ShowLoadMessage("Detecting connected devices. Please wait...", &owner, 0, 0);
    window->ShowLoadMessage("Converting Device database. Please wait...", &owner, 0, 0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->lblMessage->text(), "Detecting connected devices. Please wait...");
    EXPECT_EQ(window->windowTitle(), "Zorvane Programming Software (Orbek)");
    EXPECT_EQ(window->size(), QSize(TwipsToPixels(5910), TwipsToPixels(585)));
    EXPECT_EQ(window->lblMessage->width(), TwipsToPixels(5910));
    EXPECT_TRUE(window->lblMessage->font().bold());
    EXPECT_EQ(window->parentWidget(), &owner);
}

TEST_F(PleaseWaitTest, WidthAndHeightResizeTheWindowAndItsLabel) {
    auto* window = KX_SYS_LoadingMessage::Instance();
    // Nonzero width and height, in twips, resize both the window and its label.
    window->ShowLoadMessage("Wait", &owner, 3000, 900);
    EXPECT_EQ(window->size(), QSize(TwipsToPixels(3000), TwipsToPixels(900)));
    EXPECT_EQ(window->lblMessage->width(), TwipsToPixels(3000));
}

TEST_F(PleaseWaitTest, DestroyingTheWindowBringsTheArrowBack) {
    ShowBusyPointer();
    KX_SYS_LoadingMessage::Instance()->ShowLoadMessage("Wait", &owner, 0, 0);
    EXPECT_TRUE(KX_SYS_LoadingMessage::Exists());
    KX_SYS_LoadingMessage::Unload();
    EXPECT_FALSE(KX_SYS_LoadingMessage::Exists());
    EXPECT_EQ(ScreenPointer(), pointer::kDefault);
}

// The inner PleaseWait finds the window already made, so its text is ignored and its end leaves
// both the window and the hourglass; only the outer scope's end destroys them.
TEST_F(PleaseWaitTest, OnlyTheScopeThatMadeTheWindowDestroysIt) {
    {
        PleaseWait outer("Outer", &owner);
        {
            PleaseWait inner("Inner", &owner);
            EXPECT_EQ(KX_SYS_LoadingMessage::Instance()->lblMessage->text(), "Outer");
        }
        EXPECT_TRUE(KX_SYS_LoadingMessage::Exists());
        EXPECT_EQ(ScreenPointer(), pointer::kHourglass);
    }
    EXPECT_FALSE(KX_SYS_LoadingMessage::Exists());
    EXPECT_EQ(ScreenPointer(), pointer::kDefault);
}

}  // namespace
