/*
 * Tests the serial data monitor window and the formatting helpers behind it: time stamps,
 * per-direction text held until a chosen delimiter arrives, a capped log that restarts with a
 * notice, and the text shown in the window. The fixture adds a simulated device on COM 1 and shows
 * a monitor. Tests feed the monitor either through real exchanges on the port or by calling its
 * received and transmitted handlers directly, and they drive the delimiter combo, the Clear button
 * and closing through the widgets. Unstamped strips the time stamps, so each expectation compares
 * only the line bodies with their delimiter labels.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "serial/DeviceTest.h"
#include "serial/KX_GEN_SerialDataMonitor.h"
#include "serial/KX_SerialComm.h"
#include "serial/MonitorFormat.h"
#include "serial/TickCounter.h"
#include "serial/clsSerialCommAPI.h"

namespace {

// The lines of a monitor text without their time stamps, joined by "|".
std::string Unstamped(const QString& text) {
    // Empty pieces are skipped, so the CRLF that ends the last line leaves no blank entry.
    QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const QRegularExpression stamp(
        QStringLiteral("^\\d\\d/\\d\\d/\\d\\d, \\d\\d:\\d\\d:\\d\\d:\\d{4}: "));
    for (QString& line : lines) {
        // Every remaining line must begin with a stamp; a line that does not is printed with the
        // failure.
        EXPECT_TRUE(stamp.match(line).hasMatch()) << line.toStdString();
        // The pattern is anchored at the start, so only the leading stamp is removed and any
        // look-alike later in the line stays.
        line.remove(stamp);
    }
    return lines.join('|').toStdString();
}

// The stamp is month, day and two-digit year, then hours, minutes and seconds, then milliseconds
// zero-padded to four digits, so 7 ms becomes 0007.
TEST(MonitorFormat, TimeStampHasLocalDateAndFourDigitMilliseconds) {
    const QDateTime at(QDate(2026, 12, 11), QTime(14, 5, 9, 123));
    EXPECT_EQ(MonitorTimeStamp(at), "12/11/26, 14:05:09:0123");
    EXPECT_EQ(MonitorTimeStamp(QDateTime(QDate(2001, 2, 3), QTime(0, 0, 0, 7))),
              "02/03/01, 00:00:00:0007");
    // A monitor line is the stamp, ": ", the text and the delimiter label without its leading
    // space, closed by CRLF.
    EXPECT_EQ(MonitorLine("S", "*", " <CR>"), "S: *<CR>\r\n");
}

// Each Add returns at most one piece, the text before the first delimiter, and keeps the rest.
// Trace: "AB" gives nothing; "C\rD\rE" gives "ABC" and keeps "D\rE"; an empty Add then gives "D";
// the next empty Add finds no delimiter in "E"; "\r" completes "E".
TEST(MonitorFormat, PendingTextGivesOnePiecePerEvent) {
    MonitorPending pending;
    pending.SetDelimiter(QChar(13));
    EXPECT_FALSE(pending.Add("AB"));
    EXPECT_EQ(pending.Add("C\rD\rE"), std::optional<QString>("ABC"));
    // The second piece waits for the next event of the same direction.
    EXPECT_EQ(pending.Text(), "D\rE");
    EXPECT_EQ(pending.Add(""), std::optional<QString>("D"));
    EXPECT_FALSE(pending.Add(""));
    EXPECT_EQ(pending.Add("\r"), std::optional<QString>("E"));
    EXPECT_EQ(pending.Text(), "");

    // Lines ended by CR only never complete with the LF delimiter.
    pending.SetDelimiter(QChar(10));
    // With LF as the delimiter, CR is an ordinary character, so both replies stay in one piece
    // until the LF arrives.
    EXPECT_FALSE(pending.Add("*\r"));
    EXPECT_FALSE(pending.Add("?99\r"));
    EXPECT_EQ(pending.Add("\n"), std::optional<QString>("*\r?99\r"));
}

// The cap is 32768 characters. Thirty-two lines of 1002 make 32064, which stays under it; adding
// 802 would make 32866, so the log restarts with the notice followed by that line, and Append
// reports true.
TEST(MonitorFormat, LogRestartsWhenALineWouldPassTheCap) {
    MonitorLog log;
    const QString line = QString(1000, 'x') + "\r\n";  // 1002 characters
    int restarts = 0;
    for (int i = 0; i < 32; ++i) restarts += log.Append(line);
    EXPECT_EQ(restarts, 0);
    EXPECT_EQ(log.Text().size(), 32 * 1002);
    const QString last = QString(800, 'y') + "\r\n";
    EXPECT_TRUE(log.Append(last));  // 32064 + 802 > 32768
    EXPECT_EQ(log.Text(), MonitorLog::kClearedNotice + last);
    EXPECT_EQ(MonitorLog::kClearedNotice, "Data Cleared (Max data length reached)\r\n");

    // A log filled to exactly 32768 does not restart; the restart happens only when a line would
    // pass the cap, as the next two characters do.
    MonitorLog exact;
    const QString fill = QString(32766, 'z') + "\r\n";
    EXPECT_FALSE(exact.Append(fill));  // exactly the cap
    EXPECT_TRUE(exact.Append("\r\n"));
}

// Each CRLF becomes LF, and a CR directly before a CRLF is dropped, so "b*\r\r\n" is shown as "b*"
// on its own line.
TEST(MonitorFormat, DisplayDropsTheLoneCrOfAReplyLine) {
    EXPECT_EQ(LogDisplayText("a\r\nb*\r\r\nc"), "a\nb*\nc");
}

class MonitorTest : public DeviceTest {
  protected:
    // Device configures COM 1 but leaves it closed; the monitor is created only after that and
    // then shown.
    void SetUp() override {
        DeviceTest::SetUp();
        sim = &Device("KR6285");
        monitor = new KX_GEN_SerialDataMonitor();
        monitor->show();
    }
    void TearDown() override {
        // The port is closed first. The delete goes through the QPointer, which is null if the
        // window has already destroyed itself, as it does in the closing test.
        SetPortOpen(false, false);
        delete monitor.data();
        DeviceTest::TearDown();
    }

    QString Shown() const { return monitor->txtResponse->toPlainText(); }

    devsim::DeviceSimulator* sim = nullptr;
    // A QPointer, so the closing test can watch it turn null once the window is destroyed.
    QPointer<KX_GEN_SerialDataMonitor> monitor;
};

// The four combo entries carry the delimiter character codes as item data, and index 0, CR, is
// selected when the window opens.
TEST_F(MonitorTest, OpensListeningWithTheCrDelimiter) {
    auto* combo = monitor->findChild<QComboBox*>("cmbDelimiter");
    ASSERT_TRUE(combo);
    ASSERT_EQ(combo->count(), 4);
    const char* texts[] = {" <CR>", " <LF>", " <STX>", " <ETX>"};
    const int codes[] = {13, 10, 2, 3};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(combo->itemText(i), texts[i]);
        EXPECT_EQ(combo->itemData(i).toInt(), codes[i]);
    }
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(monitor->windowTitle(), "Serial Data Monitor");
    EXPECT_TRUE(monitor->findChild<QPlainTextEdit*>("txtResponse")->isReadOnly());
    EXPECT_TRUE(monitor->findChild<QAction*>("cmdClose"));
}

// The ping sends a bare CR and gets "?99" CR. The query then sends "?VM" and reads the model
// reply, and the log keeps the order of these transmit and receive events.
TEST_F(MonitorTest, ShowsTheLinesOfAnExchangeInOrder) {
    ASSERT_TRUE(PingDevice(20));
    QString raw;
    QueryDevice("?VM", "", 0, 20, &raw);
    EXPECT_EQ(raw, "KR6285*\r");
    EXPECT_EQ(Unstamped(monitor->ResponseText()), "<CR>|?99<CR>|?VM<CR>|KR6285*<CR>");
    EXPECT_EQ(Shown(), LogDisplayText(monitor->ResponseText()));
    EXPECT_TRUE(Shown().endsWith("KR6285*<CR>\n"));
}

// With LF selected, the ping's reply "?99" CR stays pending until an LF is fed, and the piece
// keeps its CR. Choosing STX clears the window and drops the pending "partial" transmit text, so
// only "end" is logged.
TEST_F(MonitorTest, LfDelimiterWaitsForAnLfAndAChangeDropsThePartialLine) {
    auto* combo = monitor->findChild<QComboBox*>("cmbDelimiter");
    combo->setCurrentIndex(1);
    ASSERT_TRUE(PingDevice(20));  // "?99" CR: no LF, nothing shown
    EXPECT_EQ(monitor->ResponseText(), "");
    monitor->gcomDataMonitor_DataReceived("\n");
    EXPECT_EQ(Unstamped(monitor->ResponseText()), "?99\r<LF>");

    monitor->gcomDataMonitor_DataTransmitted("partial");
    combo->setCurrentIndex(2);  // STX: window cleared, partial line dropped
    EXPECT_EQ(Shown(), "");
    monitor->gcomDataMonitor_DataTransmitted(QString("end") + QChar(2));
    EXPECT_EQ(Unstamped(monitor->ResponseText()), "end<STX>");
}

// "one" is logged and then cleared, but "tw" stays pending, so the next transmit completes it as
// "two".
TEST_F(MonitorTest, ClearEmptiesTheTextButKeepsPendingData) {
    monitor->gcomDataMonitor_DataTransmitted("one\rtw");
    QTest::mouseClick(monitor->findChild<QPushButton*>("cmdClear"), Qt::LeftButton);
    EXPECT_EQ(Shown(), "");
    monitor->gcomDataMonitor_DataTransmitted("o\r");
    EXPECT_EQ(Unstamped(monitor->ResponseText()), "two<CR>");
}

// Each 16000-character line takes 16031 characters with its stamp, label and CRLF. Two lines make
// 32062, under the cap; a third would pass it, so the log restarts with the notice followed by the
// third line.
TEST_F(MonitorTest, TextRestartsWithTheNoticeAtTheCap) {
    const QString big(16000, 'a');
    monitor->gcomDataMonitor_DataReceived(big + "\r");
    monitor->gcomDataMonitor_DataReceived(big + "\r");
    EXPECT_FALSE(monitor->ResponseText().startsWith("Data Cleared"));
    monitor->gcomDataMonitor_DataReceived(big + "\r");
    EXPECT_TRUE(Shown().startsWith("Data Cleared (Max data length reached)\n"));
    EXPECT_EQ(Unstamped(monitor->ResponseText().mid(MonitorLog::kClearedNotice.size())),
              (big + "<CR>").toStdString());
}

// A disabled window refuses to close. Once enabled and active, Escape closes it, it stops
// recording port events and it is destroyed within a second.
TEST_F(MonitorTest, ClosingStopsListeningAndADisabledWindowStaysOpen) {
    monitor->setEnabled(false);
    EXPECT_FALSE(monitor->close());
    EXPECT_TRUE(monitor->isVisible());
    monitor->setEnabled(true);
    monitor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(monitor));
    monitor->gcomDataMonitor_DataTransmitted("before\r");
    const QString shown = monitor->ResponseText();
    QTest::keyClick(monitor, Qt::Key_Escape);
    EXPECT_FALSE(monitor->isVisible());
    // Output on the port raises the transmitted event, but the closed monitor no longer records
    // it.
    gCommPort->SetOutputData("after\r");  // the closed window no longer listens
    EXPECT_EQ(monitor->ResponseText(), shown);
    EXPECT_TRUE(QTest::qWaitFor([this] { return monitor.isNull(); }, 1000));
}

}  // namespace
