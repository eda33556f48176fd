// The custom alerts window's list: Add, Edit, Remove, the first alert ID and
// its limit, duplicates, Play, and what the window shows at opening.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include "support/UnnamedControls.h"
#include "data/Settings.h"
#include "programmers/customalerts/AlertsFixture.h"
#include "programmers/customalerts/UrlRecorder.h"
#include "support/WindowGeometry.h"

namespace {

using W = KX_GEN_CustomAlertsProgrammer;
// The exact warning expected when the first alert ID plus the listed files would pass the highest
// ID. It is compared whole, including the \r\n between its two sentences.
const QString kLimitText = QStringLiteral(
    "Alert Access ID will exceed the maximum supported memory allocations.\r\n"
    "Please change the First Alert Access ID or remove files from the list.");

// Everything used below but not declared here (alerts, opener, messages, dialogs, AddFiles,
// Column, Choose, Answer, WriteWav, Folder) is inherited through AlertsTest.
class AlertsWindowTest : public AlertsTest {
  protected:
    // The window opened by the PA speaker window with three files listed.
    void OpenWithThree() {
        AddAlertDevice("LQT30xx");
        ASSERT_NE(OpenAlerts(kSpeaker, "LQT30xx"), nullptr);
        // The paths are kept in the member so that tests can compare the File Name column against
        // them and pick a duplicate by index.
        files = {WriteWav("one.wav", 100), WriteWav("two.wav", 100), WriteWav("three.wav", 100)};
        AddFiles(files);
        // The list is cleared so that each test sees only the messages raised after this setup.
        messages.clear();
    }
    void SelectFirstId(const QString& text) {
        // The ID is chosen by its shown text. If the text is absent, findText gives -1 and the
        // combo is left with no selection.
        alerts->cmbFirstAlert->setCurrentIndex(alerts->cmbFirstAlert->findText(text));
    }
    QStringList files;
};

}  // namespace

TEST_F(AlertsWindowTest, OpensWithItsLayoutTheDevicesConfigurationAndAnEmptyList) {
    AddAlertDevice("LQT30xx");
    ASSERT_NE(OpenAlerts(kSpeaker, "LQT30xx"), nullptr);
    EXPECT_EQ(alerts->windowTitle(), "Custom Audio Alerts");
    EXPECT_TRUE(messages.empty()) << MessageTexts().join("|").toStdString();
    EXPECT_FALSE(opener->isEnabled());
    // The default configuration is the eighth of the eight entries.
    EXPECT_EQ(alerts->cmbMemoryConfiguration->currentText(), "08 (64 Seconds Each / 8kbps)");
    EXPECT_EQ(alerts->cmbMemoryConfiguration->count(), 8);
    EXPECT_FLOAT_EQ(alerts->mAlertMemorySize, 4096);
    // The 64 IDs run from 11 up to 11 + 63 = 74. That is why item 63 is "74".
    EXPECT_EQ(alerts->cmbFirstAlert->count(), 64);
    EXPECT_EQ(alerts->cmbFirstAlert->currentText(), "11");
    EXPECT_EQ(alerts->cmbFirstAlert->itemText(63), "74");
    EXPECT_EQ(alerts->RowCount(), 0);
    QStringList headers;
    for (int c = 0; c < 4; ++c) headers << alerts->lvwProgrammableAlerts->headerItem()->text(c);
    EXPECT_EQ(headers, QStringList({"Description (Check to program)", "Alert Access ID",
                                    "File Name", "Status"}));
    EXPECT_FALSE(alerts->txtFileName->isVisible());
    EXPECT_FALSE(alerts->lblInfo->isVisible());
    QStringList keys;
    for (QAction* a : alerts->tlbMenu->actions()) keys << a->objectName();
    EXPECT_EQ(keys, QStringList({"cmdClose", "cmdProgram", "cmdHelp"}));
    EXPECT_EQ(alerts->focusWidget(), alerts->lvwProgrammableAlerts);
    // Both helpers return offending control names. An empty list means no control is clipped and
    // every control has a name, and the joined names become the failure text.
    const QStringList cut = ControlsCutOff(alerts);
    EXPECT_TRUE(cut.isEmpty()) << cut.join("; ").toStdString();
    EXPECT_EQ(UnnamedControls(alerts).join(QStringLiteral(", ")).toStdString(), "");
    // The load woke and identified the device, then asked "?MC".
    EXPECT_EQ(ExchangeLines(), std::vector<std::string>{"?MC"});
}

TEST_F(AlertsWindowTest, AddListsCheckedRowsNumberedFromElevenAndTheFirstIdRenumbers) {
    // Adding three files into an empty list numbers them from the combo's default first ID, 11.
    OpenWithThree();
    EXPECT_EQ(Column(W::kDescription),
              QStringList({"Alert 11 (Custom)", "Alert 12 (Custom)", "Alert 13 (Custom)"}));
    EXPECT_EQ(Column(W::kAlertId), QStringList({"11", "12", "13"}));
    EXPECT_EQ(Column(W::kFileName), files);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(alerts->Row(i)->checkState(0), Qt::Checked);
        EXPECT_EQ(alerts->Row(i)->foreground(W::kFileName).color(), QColor(0, 0, 255));
    }
    // After Add, the last file added is selected and its path shows in the file name box.
    EXPECT_EQ(alerts->SelectedRow(), 2);
    EXPECT_EQ(alerts->txtFileName->text(), files[2]);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(dialogs[0].multiple);
    EXPECT_EQ(dialogs[0].title, "Select File");
    EXPECT_EQ(dialogs[0].filters, QStringList({"Wave Audio Files (*.wav)"}));
    // The first selection starts in the data folder, the next where the last ended.
    EXPECT_EQ(dialogs[0].initDir, gDataFolder);
    // Cancelling the second dialog adds nothing, but the dialog still records its starting folder.
    // That folder is the audio folder the files were picked from.
    Choose(std::nullopt);
    alerts->cmdAdd->click();
    EXPECT_EQ(dialogs.back().initDir, Folder() + "/audio");
    EXPECT_EQ(alerts->RowCount(), 3);

    // Moving the first ID to 20 renumbers the ID column to 20, 21, 22. The descriptions keep their
    // own numbering from 11, and no warning appears because 22 is at most 74.
    SelectFirstId("20");
    EXPECT_EQ(Column(W::kAlertId), QStringList({"20", "21", "22"}));
    EXPECT_EQ(Column(W::kDescription).first(), "Alert 11 (Custom)");
    EXPECT_TRUE(messages.empty());

    // Unchecking greys the row but its status; checking paints it blue again.
    alerts->Row(1)->setCheckState(0, Qt::Unchecked);
    // Changing a row's check box also selects that row.
    EXPECT_EQ(alerts->SelectedRow(), 1);
    EXPECT_EQ(alerts->Row(1)->foreground(W::kAlertId).color(), QColor(112, 112, 112));
    EXPECT_NE(alerts->Row(1)->foreground(W::kStatus).color(), QColor(112, 112, 112));
    alerts->Row(1)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(alerts->Row(1)->foreground(W::kDescription).color(), QColor(0, 0, 255));
}

TEST_F(AlertsWindowTest, FirstIdThatLeavesNoRoomGoesBackToTheHighestThatFits) {
    // Two files from 73 end at 74, which still fits. Starting at 74 would need ID 75, so the
    // warning shows and the combo falls back to 74 - 2 + 1 = 73.
    AddAlertDevice("LQT30xx");
    ASSERT_NE(OpenAlerts(kSpeaker, "LQT30xx"), nullptr);
    AddFiles({WriteWav("a.wav", 10), WriteWav("b.wav", 10)});
    SelectFirstId("73");
    EXPECT_EQ(Column(W::kAlertId), QStringList({"73", "74"}));
    EXPECT_TRUE(messages.empty());
    SelectFirstId("74");
    EXPECT_EQ(MessageTexts(), QStringList{kLimitText});
    EXPECT_EQ(messages.back().icon, msg::kExclamation);
    EXPECT_EQ(alerts->cmbFirstAlert->currentText(), "73");
    EXPECT_EQ(Column(W::kAlertId), QStringList({"73", "74"}));
}

TEST_F(AlertsWindowTest, AddStopsAtTheLimitAndRemoveRenumbers) {
    AddAlertDevice("LQT30xx");
    ASSERT_NE(OpenAlerts(kSpeaker, "LQT30xx"), nullptr);
    QStringList four;
    for (int i = 0; i < 4; ++i) four << WriteWav(QStringLiteral("f%1.wav").arg(i), 10);
    AddFiles(four);
    // Four files from 70 take IDs 70 to 73, leaving room for exactly one more ID, 74.
    SelectFirstId("70");
    EXPECT_EQ(Column(W::kAlertId), QStringList({"70", "71", "72", "73"}));
    messages.clear();
    // Of the two new files only g1 fits, so five rows are listed and the second file is refused
    // with the limit warning.
    AddFiles({WriteWav("g1.wav", 10), WriteWav("g2.wav", 10)});
    EXPECT_EQ(alerts->RowCount(), 5);
    EXPECT_EQ(Column(W::kAlertId).last(), "74");
    EXPECT_EQ(MessageTexts(), QStringList{kLimitText});

    // Removing the middle row: the rows after it move up, captions and IDs follow.
    alerts->SelectRow(2);
    messages.clear();
    // Removing row index 2 (f2) moves f3 into index 2. Descriptions are renumbered 11 to 14, IDs
    // still start at 70, and the selection stays on index 2.
    alerts->cmdRemove->click();
    EXPECT_TRUE(messages.empty());  // no confirmation
    EXPECT_EQ(Column(W::kDescription), QStringList({"Alert 11 (Custom)", "Alert 12 (Custom)",
                                                    "Alert 13 (Custom)", "Alert 14 (Custom)"}));
    EXPECT_EQ(Column(W::kAlertId), QStringList({"70", "71", "72", "73"}));
    EXPECT_EQ(Column(W::kFileName).at(2), Folder() + "/audio/f3.wav");
    EXPECT_EQ(alerts->SelectedRow(), 2);
    // Removing the last row selects the new last row.
    alerts->SelectRow(3);
    // The removed row was the last one, so the selection moves back to the new last row, index 2.
    alerts->cmdRemove->click();
    EXPECT_EQ(alerts->RowCount(), 3);
    EXPECT_EQ(alerts->SelectedRow(), 2);
    EXPECT_TRUE(alerts->isEnabled());
    // With no row selected Remove does nothing.
    alerts->lvwProgrammableAlerts->clearSelection();
    // With nothing selected, the click leaves all three rows in place.
    alerts->cmdRemove->click();
    EXPECT_EQ(alerts->RowCount(), 3);
}

TEST_F(AlertsWindowTest, DuplicatesAskAndNoKeepsTheListForThatFile) {
    OpenWithThree();
    const QString fresh = WriteWav("four.wav", 10);
    // Add: the second file is listed already; No skips it and selects its row.
    Answer(msg::kResultNo);
    AddFiles({files[1], fresh});
    ASSERT_EQ(messages.size(), 1u);
    // "Alert 2" is the duplicate's position in the list (second row), not its alert ID 12.
    EXPECT_EQ(messages[0].text, files[1] +
                                    " is already listed as Alert 2.\r\n"
                                    "Are you sure you want to continue ?");
    EXPECT_EQ(messages[0].buttons, msg::kYesNo);
    EXPECT_EQ(messages[0].defaultButton, msg::kResultNo);
    // Only the duplicate is skipped; the fresh file after it is still appended.
    EXPECT_EQ(Column(W::kFileName), QStringList({files[0], files[1], files[2], fresh}));
    // Yes lists it again.
    messages.clear();
    // Answering Yes appends files[0] a second time, giving five rows.
    Answer(msg::kResultYes);
    AddFiles({files[0]});
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(alerts->RowCount(), 5);

    // Edit with the selected row's own file asks nothing; with another row's it asks.
    alerts->SelectRow(2);
    messages.clear();
    // Choosing the row's own file raises no question. Edit's dialog allows a single file only.
    Choose(QStringList{files[2]});
    alerts->cmdEdit->click();
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(dialogs.back().multiple);
    // fresh sits in row index 3, so editing row 2 with it asks. No keeps row 2's file and selects
    // row 3 instead.
    Answer(msg::kResultNo);
    Choose(QStringList{fresh});
    alerts->SelectRow(2);
    // The status set here survives the refused edit and is cleared only when the later edit
    // replaces the file.
    alerts->Row(2)->setText(W::kStatus, "Passed");
    alerts->cmdEdit->click();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(alerts->Row(2)->text(W::kFileName), files[2]);
    EXPECT_EQ(alerts->SelectedRow(), 3);  // the row that holds the file
    Answer(msg::kResultYes);
    const QString other = WriteWav("other.wav", 10);
    Choose(QStringList{other});
    alerts->SelectRow(2);
    // other.wav is not listed, so this edit asks nothing. It replaces the file, empties the status
    // and keeps the description.
    alerts->cmdEdit->click();
    EXPECT_EQ(alerts->Row(2)->text(W::kFileName), other);
    EXPECT_EQ(alerts->Row(2)->text(W::kStatus), "");
    EXPECT_EQ(alerts->Row(2)->text(W::kDescription), "Alert 13 (Custom)");
    // Cancel changes nothing and gives the list the focus.
    Choose(std::nullopt);
    // Choose(std::nullopt) cancels the dialog.
    alerts->cmdEdit->click();
    EXPECT_EQ(alerts->Row(2)->text(W::kFileName), other);
    EXPECT_EQ(alerts->focusWidget(), alerts->lvwProgrammableAlerts);
}

TEST_F(AlertsWindowTest, PlayOpensTheSelectedFileOnlyWhenItExists) {
    OpenWithThree();
    UrlRecorder recorder;
    // File URLs are routed to the recorder's Open slot, so Play records the path instead of
    // opening a player.
    QDesktopServices::setUrlHandler("file", &recorder, "Open");
    alerts->SelectRow(1);
    alerts->cmdPlay->click();
    // files[0] is deleted, so playing row 0 opens nothing. Playing with no selection opens nothing
    // either, leaving only files[1] recorded.
    QFile::remove(files[0]);
    alerts->SelectRow(0);
    alerts->cmdPlay->click();
    alerts->lvwProgrammableAlerts->clearSelection();
    alerts->cmdPlay->click();
    // The handler is unset before the recorder goes out of scope.
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_EQ(recorder.opened, QStringList{files[1]});
    EXPECT_EQ(alerts->focusWidget(), alerts->lvwProgrammableAlerts);
}

TEST_F(AlertsWindowTest, EnterMovesOnAndEscapeCloses) {
    AddAlertDevice("LQT30xx");
    ASSERT_NE(OpenAlerts(kSpeaker, "LQT30xx"), nullptr);
    alerts->activateWindow();
    alerts->cmbMemoryConfiguration->setFocus();
    // Return in the memory configuration combo moves the focus to another control.
    QTest::keyClick(alerts->cmbMemoryConfiguration, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), alerts->cmbMemoryConfiguration);
    // The QPointer turns null once the window is deleted, so it can be checked after the deferred
    // delete is processed.
    QPointer<W> window = alerts;
    QTest::keyClick(alerts, Qt::Key_Escape);
    // Escape closes the window, but deletion is deferred. Processing DeferredDelete events makes
    // it happen before the check.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(opener->isEnabled());
}

TEST_F(AlertsWindowTest, TheSystemEventsStationListsIdsToNinetyNineAndOffersMp3) {
    AddAlertDevice("KR6235");
    // The selected model is set before opening so the window loads for this station.
    gSelectedModel = "KR6235";
    ASSERT_NE(OpenAlerts("KX_PPM_MainSystem", "KR6235"), nullptr);
    EXPECT_TRUE(messages.empty()) << MessageTexts().join("|").toStdString();
    EXPECT_EQ(alerts->cmbMemoryConfiguration->count(), 1);
    EXPECT_EQ(alerts->cmbMemoryConfiguration->currentText(), "Not Applicable");
    // The lone "Not Applicable" entry carries the value 99.
    EXPECT_EQ(alerts->cmbMemoryConfiguration->currentData().toInt(), 99);
    EXPECT_FLOAT_EQ(alerts->mAlertMemorySize, 4096);
    for (QWidget* w : {static_cast<QWidget*>(alerts->lblMemoryConfiguration),
                       static_cast<QWidget*>(alerts->cmbMemoryConfiguration),
                       static_cast<QWidget*>(alerts->cmdReadMemoryConfiguration),
                       static_cast<QWidget*>(alerts->cmdWriteMemoryConfiguration)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(alerts->cmbFirstAlert->itemText(0), "01");
    EXPECT_EQ(alerts->cmbFirstAlert->itemText(alerts->cmbFirstAlert->count() - 1), "99");
    // The first ID list runs from 01, so the first file added becomes Alert 01.
    AddFiles({WriteWav("a.wav", 10)});
    EXPECT_EQ(Column(W::kDescription), QStringList{"Alert 01 (Custom)"});
    EXPECT_EQ(Column(W::kAlertId), QStringList{"01"});
    EXPECT_EQ(dialogs.back().filters,
              QStringList({"Wave Audio Files (*.wav)", "MP3 Audio Files (*.mp3)"}));
}
