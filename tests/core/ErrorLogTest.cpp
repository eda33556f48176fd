/*
 * Tests the error log: how one entry is laid out, which open windows and which focused control
 * value a run-time error records, how control values are shown, and how the log behaves when it
 * cannot be written. Each entry is a series of quoted items ended by CRLF: a start stamp,
 * optionally the open forms and the active control, the message, then a closing pair of quote
 * lines. Password boxes are masked so their text never reaches the file. Windows must be shown and
 * active before focus is set, because the active control comes from the focused widget.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest/QTest>

#include "core/ErrorLog.h"
#include "core/WindowHelpers.h"
#include "support/ProgramFolderTest.h"

namespace {

class ErrorLogTest : public ProgramFolderTest {
  protected:
    // Returns the whole log file, or an empty array when it cannot be opened.
    QByteArray Log() const {
        QFile file(ErrorLogFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(ErrorLogTest, EntryLinesAreQuotedItemsEndedByCrLf) {
    const QString value = "462.7500";
    // The third argument selects the forms and active control lines; with false they are dropped
    // even when values are given.
    EXPECT_EQ(ErrorLogEntry("15/03/2026 14:30:00", "Err #:5 - Invalid procedure call", true,
                            {"KX_MainForm", "KX_SYS_Login"}, &value),
              QByteArray("\"*** Start: 15/03/2026 14:30:00 ***\"\r\n"
                         "\"Open forms: \"\r\n"
                         "\"KX_MainForm\"\r\n"
                         "\"KX_SYS_Login\"\r\n"
                         "\"Active control: 462.7500\"\r\n"
                         "\"Err #:5 - Invalid procedure call\"\r\n"
                         "\"\r\n\"\r\n"));
    // Quotes inside the message are written unchanged, not doubled.
    EXPECT_EQ(ErrorLogEntry("now", "Message with \"quotes\"", false, {"ignored"}, &value),
              QByteArray("\"*** Start: now ***\"\r\n"
                         "\"Message with \"quotes\"\"\r\n"
                         "\"\r\n\"\r\n"));
    // A null active value drops the Active control line but keeps the Open forms heading.
    EXPECT_EQ(ErrorLogEntry("now", "m", true, {}, nullptr),
              QByteArray("\"*** Start: now ***\"\r\n\"Open forms: \"\r\n\"m\"\r\n\"\r\n\"\r\n"));
}

TEST_F(ErrorLogTest, RunTimeErrorNamesTheOpenWindowsAndTheActiveControl) {
    QWidget form;
    form.setObjectName("KX_MainForm");
    auto* box = new QLineEdit("462.7500", &form);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    SetFocusSafe(box);
    QWidget hidden;
    hidden.setObjectName("KX_Hidden");

    // Two entries are written; each takes eight lines here (stamp, heading, two forms, control,
    // message and two closing lines), so the second message lands at index 13.
    LogRunTimeError(13, "Type mismatch");
    LogRunTimeError(5, "Invalid procedure call");
    // Splitting on newline leaves each line ending in a carriage return, hence the trailing \r in
    // every comparison.
    const QList<QByteArray> lines = Log().split('\n');
    ASSERT_GE(lines.size(), 16);
    EXPECT_TRUE(QRegularExpression("^\"\\*\\*\\* Start: .*\\d.* \\*\\*\\*\"\r$")
                    .match(QString::fromLatin1(lines[0]))
                    .hasMatch())
        << lines[0].toStdString();
    EXPECT_EQ(lines[1], "\"Open forms: \"\r");
    // A loaded window counts even while hidden (as the main window in the tray).
    const QList<QByteArray> forms = {lines[2], lines[3]};
    EXPECT_TRUE(forms.contains("\"KX_MainForm\"\r"));
    EXPECT_TRUE(forms.contains("\"KX_Hidden\"\r"));
    EXPECT_EQ(lines[4], "\"Active control: 462.7500\"\r");
    EXPECT_EQ(lines[5], "\"Err #:13 - Type mismatch\"\r");
    EXPECT_EQ(lines[6], "\"\r");
    EXPECT_EQ(lines[7], "\"\r");
    EXPECT_EQ(lines[13], "\"Err #:5 - Invalid procedure call\"\r");
}

TEST_F(ErrorLogTest, PasswordBoxTextNeverReachesTheLog) {
    QWidget form;
    auto* box = new QLineEdit(&form);
    MakePasswordBox(box, 10);
    box->setText("Secret");
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    SetFocusSafe(box);
    LogRunTimeError(6, "Overflow");
    const QByteArray log = Log();
    EXPECT_FALSE(log.contains("Secret"));
    // The focused password box is logged as four stars whatever its content.
    EXPECT_TRUE(log.contains("\"Active control: ****\"\r\n"));
    // An unnamed window is logged by its class.
    EXPECT_TRUE(log.contains("\"QWidget\"\r\n"));
}

TEST_F(ErrorLogTest, ControlValuesAsTheLogShowsThem) {
    QComboBox combo;
    combo.addItems({"9600", "38400"});
    combo.setCurrentIndex(1);
    // A combo box logs its current text, a check box 0 or 1.
    EXPECT_EQ(ControlValueForLog(&combo), "38400");
    QCheckBox check;
    EXPECT_EQ(ControlValueForLog(&check), "0");
    check.setChecked(true);
    EXPECT_EQ(ControlValueForLog(&check), "1");
    QLineEdit echoOnEdit("hidden");
    echoOnEdit.setEchoMode(QLineEdit::PasswordEchoOnEdit);
    // A box that echoes only while editing is still masked.
    EXPECT_EQ(ControlValueForLog(&echoOnEdit), "****");
}

TEST_F(ErrorLogTest, WithoutFormsAndWithoutFocusTheOptionalLinesAreLeftOut) {
    WriteErrorLog("Plain", false);
    EXPECT_TRUE(Log().endsWith(" ***\"\r\n\"Plain\"\r\n\"\r\n\"\r\n"));
    // Stamp, message and two closing lines give exactly four newlines when forms are left out.
    EXPECT_EQ(Log().count('\n'), 4);
    QFile::remove(ErrorLogFile());
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    WriteErrorLog("No focus", true);
    EXPECT_FALSE(Log().contains("Active control"));
    EXPECT_TRUE(Log().contains("\"Open forms: \"\r\n"));
}

TEST_F(ErrorLogTest, AnUnwritableLogIsSkippedSilently) {
    // With a folder where the file should be, writing fails; both calls must return without a
    // message and leave the folder in place.
    ASSERT_TRUE(QDir().mkpath(ErrorLogFile()));  // a folder in the log's place
    WriteErrorLog("Lost", true);
    LogRunTimeError(1, "Lost too");
    EXPECT_TRUE(QFileInfo(ErrorLogFile()).isDir());
    EXPECT_TRUE(messages.empty());
}

}  // namespace
