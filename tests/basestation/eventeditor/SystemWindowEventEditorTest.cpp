/*
 * Drives the system window's event list through the event editor dialog, using the station and
 * event fixtures of SystemWindowTest. Each test writes event rows, opens the window, clicks Add or
 * Edit, and then looks up the dialog that was shown by its type name. The edit test checks that
 * the dialog is loaded from the selected row and that cancelling gives control back to the window.
 * The add test fills the dialog row by row in offline mode and checks the saved records and the
 * upload flag.
 */
#include "basestation/eventeditor/EventEditorWindows.h"
#include "basestation/eventeditor/KX_GEN_EventAdd.h"
#include "basestation/system/SystemWindowTest.h"

#include <QRegularExpression>

namespace {

class SystemWindowEventEditorTest : public SystemWindowTest {
  protected:
    // The editor windows are registered after the base setup, so that Add and Edit can show a
    // KX_GEN_EventAdd that Shown can find.
    void SetUp() override {
        SystemWindowTest::SetUp();
        RegisterEventEditorWindows();
    }
    // qobject_cast yields nullptr when the shown object is not a KX_GEN_EventAdd, which the
    // ASSERT_NE checks in the tests catch.
    KX_GEN_EventAdd* ShownEditor() const {
        return qobject_cast<KX_GEN_EventAdd*>(Shown(QStringLiteral("KX_GEN_EventAdd")));
    }
};

}  // namespace

TEST_F(SystemWindowEventEditorTest, EditOpensTheSelectedEventAndCancelGivesTheWindowBack) {
    Station("KR6235");
    Select("KR6235");
    WriteEvents({EventRow(5, "Fire alarm", 1, 1234), EventRow(9, "Drill", 1, 99)});
    Open();
    ASSERT_GE(window->lvwMembers->topLevelItemCount(), 2);
    // Event IDs are listed zero-padded to three digits, so event 9 is the row whose column 1 reads
    // "009".
    for (int i = 0; i < window->lvwMembers->topLevelItemCount(); ++i)
        if (window->lvwMembers->topLevelItem(i)->text(1) == "009")
            window->lvwMembers->setCurrentItem(window->lvwMembers->topLevelItem(i));
    window->cmdEdit->click();
    KX_GEN_EventAdd* editor = ShownEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), "System Events - Edit");
    EXPECT_EQ(editor->Rows().Value("C1"), "009");
    EXPECT_EQ(editor->Rows().Value("C4"), "Drill");
    EXPECT_FALSE(window->isEnabled());
    editor->cmdCancel->click();
    // Pending events are delivered before the window is checked, so the check holds whether the
    // re-enable happens at once or is queued.
    platform::PumpPendingEvents();
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(window->mMode, 3);
}

TEST_F(SystemWindowEventEditorTest, AddOfflineListsTheNewEventsAndMarksTheUpload) {
    Station("KR6235");
    Select("KR6235");
    WriteEvents({EventRow(5, "Fire alarm", 1, 1234)});
    Open();
    window->chkOffLine->setChecked(true);
    window->cmdAdd->click();
    KX_GEN_EventAdd* editor = ShownEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), "System Events - Add");
    // The lambda selects the row for the key and then writes the value into whichever input is
    // visible. An empty value leaves the combo on its current entry, so applying it keeps that
    // row's existing choice.
    const auto apply = [&](const QString& key, const QString& value) {
        editor->editor->SelectRow(editor->Rows().IndexOf(key));
        if (!editor->txtSettingsOptionsValue->isHidden())
            editor->txtSettingsOptionsValue->setText(value);
        else if (!value.isEmpty())
            editor->cmbSettingsOptionsValue->setCurrentIndex(
                editor->cmbSettingsOptionsValue->findText(value));
        editor->cmdApplySettingsOptions->click();
    };
    apply("C1", "20");
    apply("C2", "21");
    apply("C4", "Lobby");
    apply("C5", "Voice Paging");
    apply("C6", "Auto");
    apply("I1", "500");
    apply("I2", "10");
    // Every row after I2 is applied with an empty value, so each remaining row keeps its current
    // choice before Save.
    for (int i = editor->Rows().IndexOf("I2") + 1; i < editor->Rows().Count(); ++i)
        apply(editor->Rows().At(i).key, QString());
    editor->cmdSave->click();
    EXPECT_EQ(editor->lblInfo->text(), "Done !");
    EXPECT_TRUE(window->mDeviceUploadRequired);
    // The pattern matches exactly "020" and "021", so both events in the new range must be listed.
    EXPECT_EQ(Column(1).filter(QRegularExpression("^02[01]$")).size(), 2);
    ASSERT_NE(FindEventRecord(21), nullptr);
    // I1 and I2 were set to 500 and 10, so the second event (21) is expected to carry 500 + 10 =
    // 510.
    EXPECT_EQ(FindEventRecord(21)->Code, 510);
    EXPECT_EQ(FindEventRecord(21)->Description.Trimmed(), "Lobby");
}
