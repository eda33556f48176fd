/*
 * Tests the About texts and the About window. The text builders are checked as plain functions:
 * the version line, the detected-device and serial block, and the fixed list of compatible
 * devices. The window tests start the shell through ShellTest and open the window from the Help
 * menu. They then check its three text boxes, that the main form stays disabled while it is open,
 * and that OK or Escape closes it.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "ShellFixture.h"
#include "shell/AboutTexts.h"
#include "shell/KX_SYS_About.h"

namespace {
// Joins the expected lines with \n, the break the window's text boxes give back from toPlainText
// where the builders wrote \r\n.
QString Lines(const QStringList& lines) { return lines.join("\n"); }
class AboutTest : public ShellTest {};
}  // namespace

TEST(AboutTextsTest, VersionShowsTheRevisionOnlyWhenNotZero) {
    EXPECT_EQ(VersionText({1, 21, 23}), "Version 1.21.23");
    // The revision is dropped only when it is zero, but the minor number stays even at zero, so
    // {2, 0, 0} gives 2.0.
    EXPECT_EQ(VersionText({1, 21, 0}), "Version 1.21");
    EXPECT_EQ(VersionText({2, 0, 0}), "Version 2.0");
}

TEST(AboutTextsTest, SystemInfoOfNoDeviceAndOfAZeroSerial) {
    EXPECT_EQ(SystemInfoText("N/A", ""), "Detected Device: N/A\r\nSerial Number: \r\n");
    // A blank model reads as N/A, and an all-zero serial is left empty.
    EXPECT_EQ(SystemInfoText("  ", "00012345"),
              "Detected Device: N/A\r\nSerial Number: 00012345\r\n");
    EXPECT_EQ(SystemInfoText("KR6285", "00000000"),
              "Detected Device: KR6285\r\nSerial Number: \r\n");
    EXPECT_EQ(SystemInfoText("KR6285", "00012345"),
              "Detected Device: KR6285\r\nSerial Number: 00012345\r\n");
}

TEST(AboutTextsTest, CompatibleDevicesListIsFixed) {
    const QString text = CompatibleDevicesText();
    EXPECT_TRUE(text.startsWith("Compatible Devices:\r\n  KR8285  (version 2.10 and up)\r\n"));
    EXPECT_TRUE(text.endsWith("\r\n  JG-RUF-537 (version 2.10 and up)"));
    // Twenty breaks and no trailing one give a heading and twenty device lines.
    EXPECT_EQ(text.count("\r\n"), 20);
    EXPECT_TRUE(text.contains("\r\n  JG6xxx / JG-ZOB-8xxx Clock (version 2.15 and up)\r\n"));
}

TEST_F(AboutTest, TheAboutWindowShowsTheProgramAndTheConnectedDevice) {
    AddAnsweringDevice("KR6285");
    Configure({.comPort = 1});
    ASSERT_NE(Start(), nullptr);
    form->RunMenuItem(MenuId::Help, 3);
    auto* about = qobject_cast<KX_SYS_About*>(form->LastOpenedWindow());
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), "About ");
    // The main form stays disabled until the About window is dismissed.
    EXPECT_FALSE(form->isEnabled());
    const QStringList aboutLines = about->txtAbout->toPlainText().split('\n');
    ASSERT_EQ(aboutLines.size(), 4);
    EXPECT_EQ(aboutLines[0], "Zorvane Programming Software (Orbek)");
    EXPECT_EQ(aboutLines[1], VersionText(CurrentVersion()));
    EXPECT_TRUE(aboutLines[3].startsWith("Website: "));
    EXPECT_EQ(about->txtSystemInfo->toPlainText(),
              Lines({"Detected Device: KR6285", "Serial Number: 00012345", ""}));
    EXPECT_TRUE(about->txtComatibleDevices->toPlainText().startsWith(
        "Compatible Devices:\n  KR8285  (version 2.10 and up)"));
    EXPECT_TRUE(about->txtAbout->isReadOnly());

    about->cmdOk->click();
    EXPECT_TRUE(form->isEnabled());
}

TEST_F(AboutTest, EscapeClosesTheAboutWindow) {
    ASSERT_NE(Start(), nullptr);
    form->RunMenuItem(MenuId::Help, 3);
    QPointer<KX_SYS_About> about = qobject_cast<KX_SYS_About*>(form->LastOpenedWindow());
    ASSERT_TRUE(about);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
    about->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(about));
    QTest::keyClick(about->windowHandle(), Qt::Key_Escape);
    // Closing deletes the window later, and flushing the deferred deletes lets the QPointer go
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(about);
    EXPECT_TRUE(form->isEnabled());
}
