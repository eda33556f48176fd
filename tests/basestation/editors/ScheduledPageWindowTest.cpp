/*
 * Drives the scheduled paging editor window end to end. The fixture writes a table of default
 * entries as the current file, opens the main window, selects tab 5 and day index 2, lists events
 * 1 to 10 with 007 selected and opens the editor on it. Tests then set rows with Apply, press Save
 * and read record 207 back from the file, from gScheduledPages and from the list row. One test
 * also lets CheckScheduledPages fire the saved entry at a simulated station.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QPushButton>
#include <QTreeWidget>

#include "EditorWindowFixture.h"
#include "data/RecordFile.h"
#include "data/ScheduledPages.h"
#include "data/Settings.h"
#include "serial/ConnectedDevice.h"
#include "shell/ScheduledPaging.h"

namespace {

class ScheduledPageWindowTest : public EditorWindowTest {
  protected:
    // A default table written as the current file.
    QString DefaultTable() {
        const QString path = Folder() + "/current.spg";
        gSettings.ScheduledPagingFile.Set(path);
        // Every one of the kScheduledPageCount entries is reset before the save, so record 207
        // starts as a default entry: inactive, with zone 0.
        for (int i = 0; i < kScheduledPageCount; ++i) SetDefaultScheduledPage(i);
        EXPECT_TRUE(SaveScheduledPagingFile());
        return path;
    }
    // Wednesday's page with events 1-10, event 7 selected.
    KX_SettingsEditorWindow* EditWednesday7() {
        OpenWednesday7();
        return Edit();
    }
    void OpenWednesday7() {
        Open("KR6285");
        window->tabMessages->setCurrentIndex(5);
        // Day index 2 with event 7 is table index 206, record 207.
        window->cmbWeekDay->setCurrentIndex(2);
        ShowSlots(5, {"001", "002", "003", "004", "005", "006", "007", "008", "009", "010"}, "007");
    }
};

}  // namespace

TEST_F(ScheduledPageWindowTest, WednesdayEvent7SavedAndFiredOnce) {
    const QString path = DefaultTable();
    KX_SettingsEditorWindow* editor = EditWednesday7();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->objectName(), "KX_GEN_ScheduledPagingAdd");
    EXPECT_EQ(editor->windowTitle(), "Scheduled Paging Activation - Edit");
    EXPECT_EQ(editor->Rows().Value("I1"), "007");
    EXPECT_EQ(editor->Rows().Caption(10), "11 - Active");

    Apply(editor, "I3", "08:15 AM");
    Apply(editor, "I4", "5");
    EXPECT_EQ(editor->Rows().Value("I4"), "005");
    Apply(editor, "I5", "97 - User Defined Message");
    // The tone rows are ghosted with "None"; Apply && Next went on to Message.
    EXPECT_TRUE(editor->Rows().Find("I6")->ghosted);
    EXPECT_EQ(editor->Rows().Value("I8"), "None");
    EXPECT_EQ(editor->Rows().SelectedKey(), "I10");
    Apply(editor, "I10", "HELLO");
    Apply(editor, "I11", "Yes");
    editor->cmdSave->click();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(MessageTexts().isEmpty()) << MessageTexts().join("|").toStdString();

    ScheduledPageRecord stored;
    ASSERT_TRUE(ReadRecordAt(path, 207, stored));
    EXPECT_EQ(stored.EventNo, 7);
    EXPECT_EQ(stored.Zone, 5);
    EXPECT_EQ(stored.Type, 97);
    EXPECT_EQ(stored.Message.Trimmed(), "HELLO");
    EXPECT_EQ(stored.Level, 1);
    EXPECT_EQ(stored.Length, 0);
    EXPECT_TRUE(stored.Active);
    QByteArray bytes;
    // Offset 30900 is 206 × 150, the start of record 207, so the raw bytes must equal the encoded
    // record, with zeros from byte 81.
    ASSERT_TRUE(data::ReadFileAt(path, 30900, 150, bytes).Ok());
    EXPECT_EQ(bytes, EncodeRecord(stored));
    EXPECT_EQ(bytes.mid(81), QByteArray(69, '\0'));
    // The in-memory table was updated too, at index 206.
    EXPECT_EQ(EncodeRecord(gScheduledPages[206]), bytes);

    QTreeWidgetItem* row = window->lvwMessages[5]->currentItem();
    EXPECT_EQ(row->text(2), "Yes");
    EXPECT_EQ(row->text(3), "08:15 AM");
    EXPECT_EQ(row->text(4), "005");
    EXPECT_EQ(row->text(6), "None");
    EXPECT_EQ(row->text(10), "HELLO");

    // The seconds timer fires it once in its minute.
    devsim::DeviceSimulator& sim = Station("KR6285");
    // The time is a Wednesday at 08:15:03; the assert checks day 3. The first check sends one
    // page, and a check 20 seconds later in the same minute sends none. The page line is P, then
    // zone 005, then the message.
    const QDateTime wednesday(QDate(2026, 12, 9), QTime(8, 15, 3));
    ASSERT_EQ(wednesday.date().dayOfWeek(), 3);
    EXPECT_EQ(CheckScheduledPages(wednesday, "KR6285", SendScheduledEntry), 1);
    EXPECT_EQ(CheckScheduledPages(wednesday.addSecs(20), "KR6285", SendScheduledEntry), 0);
    std::vector<std::string> pages;
    for (const std::string& line : sim.TranscriptLines())
        if (line.rfind("P", 0) == 0) pages.push_back(line);
    EXPECT_EQ(pages, std::vector<std::string>({"P005HELLO"}));
}

// The default entry has zone 0, which is refused even though the entry is inactive. With zone 900,
// the save asks about the inactive entry. The answer queued with 7 keeps the editor open on I11
// and the file at zone 0; the one with 6 saves zone 900, still inactive, with type 8.
TEST_F(ScheduledPageWindowTest, SaveChecksAndTheInactiveQuestion) {
    const QString path = DefaultTable();
    KX_SettingsEditorWindow* editor = EditWednesday7();
    ASSERT_NE(editor, nullptr);
    // The default entry: inactive, zone 0.
    Apply(editor, "I5", "08 - Embedded - School Bell");
    editor->cmdSave->click();
    EXPECT_EQ(MessageTexts().value(0), "An active event requires a Zone between 1 and 900.");
    EXPECT_EQ(editor->Rows().SelectedKey(), "I4");
    Apply(editor, "I4", "900");
    messages.clear();
    Answer(7);
    editor->cmdSave->click();
    EXPECT_EQ(MessageTexts().value(0),
              "This scheduled event is not activated.\r\nAre you sure you want to continue? ");
    EXPECT_EQ(editor->Rows().SelectedKey(), "I11");
    EXPECT_TRUE(editor->isVisible());
    ScheduledPageRecord stored;
    ASSERT_TRUE(ReadRecordAt(path, 207, stored));
    EXPECT_EQ(stored.Zone, 0);
    Answer(6);
    editor->cmdSave->click();
    EXPECT_FALSE(editor->isVisible());
    ASSERT_TRUE(ReadRecordAt(path, 207, stored));
    EXPECT_EQ(stored.Zone, 900);
    EXPECT_FALSE(stored.Active);
    EXPECT_EQ(stored.Type, 8);
}

// The file setting is changed to a missing path after the list is shown but before the editor
// opens. The editor therefore opens with blank rows and no selection, Save refuses at I1, and the
// file is not created.
TEST_F(ScheduledPageWindowTest, MissingFileLeavesTheRowsBlank) {
    OpenWednesday7();
    gSettings.ScheduledPagingFile.Set(Folder() + "/none.spg");
    KX_SettingsEditorWindow* editor = Edit();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Rows().Selected(), -1);
    EXPECT_EQ(editor->Rows().Value("I1"), "");
    editor->cmdSave->click();
    EXPECT_EQ(MessageTexts().value(0), "Please select applicable value.");
    EXPECT_EQ(editor->Rows().SelectedKey(), "I1");
    EXPECT_FALSE(data::FileExists(Folder() + "/none.spg"));
}
