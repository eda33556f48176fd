#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "EditorWindowFixture.h"
#include "data/MessageFiles.h"
#include "data/RecordFile.h"
#include "data/Settings.h"
#include "serial/ConnectedDevice.h"

namespace {

AlarmMessageRecord AlarmSlot(int slot) {
    AlarmMessageRecord r = NewAlarmMessage(slot);
    r.DeviceID = 4;
    r.Message.Set("OLD MESSAGE");
    r.CancelDeviceID = 222;
    r.Reserved83 = 5;
    r.Version.Set("V01");
    return r;
}

QString AlarmFile(const QString& folder, int count) {
    const QString path = folder + "/current.alm";
    for (int slot = 1; slot <= count; ++slot)
        EXPECT_TRUE(WriteRecordAt(path, slot, AlarmSlot(slot)));
    gSettings.AlarmFile.Set(path);
    return path;
}

template <class R>
R Stored(const QString& path, int slot) {
    R record;
    EXPECT_TRUE(ReadRecordAt(path, slot, record));
    return record;
}

}  // namespace

TEST_F(EditorWindowTest, AlarmSlotSavedOnlineThroughTheMessagesWindow) {
    Station("KR6285");
    const QString path = AlarmFile(Folder(), 5);
    Open("KR6285");
    window->chkOffLine->setChecked(false);
    ShowSlots(0, {"003", "004", "005"}, "004");
    KX_SettingsEditorWindow* editor = Edit();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->objectName(), "KX_PPM_MessagesAlarmAdd");
    EXPECT_EQ(editor->windowTitle(), "Alarm Inputs - Edit");
    EXPECT_EQ(editor->Rows().Count(), 9);
    EXPECT_EQ(editor->Rows().SelectedKey(), "I2");
    EXPECT_EQ(editor->Rows().Value("I1"), "004");
    EXPECT_FALSE(window->isEnabled());

    Apply(editor, "I3", "7");
    EXPECT_EQ(editor->Rows().Value("I3"), "007");
    Apply(editor, "I4", "EVACUATE");
    Apply(editor, "I7", "Yes");
    Apply(editor, "I8", "10 Sec.");
    editor->editor->SelectRow(editor->Rows().IndexOf("I2"));
    editor->txtSettingsOptionsValue->setText("typed, not applied");
    editor->cmdSave->click();

    ASSERT_FALSE(Commands().empty());
    const std::string line = Commands().back();
    EXPECT_EQ(line.size(), 68u);
    EXPECT_EQ(writes->Slot("Z", 4), line.substr(1));
    const AlarmMessageRecord r = Stored<AlarmMessageRecord>(path, 4);
    EXPECT_EQ(r.DeviceID, 7);
    EXPECT_EQ(r.Message.Trimmed(), "EVACUATE");
    EXPECT_TRUE(r.SendCancel);
    EXPECT_EQ(r.ActivationDelay, 10);
    EXPECT_EQ(r.CancelDeviceID, 222);
    EXPECT_EQ(r.Reserved83, 0);
    EXPECT_EQ(r.Description.Trimmed(), "");
    QTreeWidgetItem* row = window->lvwMessages[0]->currentItem();
    EXPECT_EQ(row->text(0), "004");
    EXPECT_EQ(row->text(2), "007");
    EXPECT_EQ(row->text(3), "EVACUATE");
    EXPECT_EQ(row->text(5), "Yes");
    EXPECT_EQ(row->text(6), "10 Sec.");
    EXPECT_FALSE(window->mDeviceUploadRequired);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(window->isEnabled());
}
