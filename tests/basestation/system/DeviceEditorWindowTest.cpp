/*
 * Tests the device editor as the system window opens it through its Add and Edit buttons. SetUp
 * registers the editor with the task window factory, sets up a KR6285 station and writes device 3,
 * and TearDown unregisters the editor again. Editor finds the open editor among the top-level
 * widgets, and MemberRow finds a member-list row by its padded id text. The tests check that the
 * system window is disabled while the editor is open and enabled after it closes, and that saving
 * updates the member list, the station tables and gDeviceTable.
 */
#include <gtest/gtest.h>

#include "basestation/system/KX_GEN_DeviceAdd.h"
#include "basestation/system/SystemWindowTest.h"
#include "shell/TaskWindowFactory.h"

namespace {

// The device editor opened from the system window's Add and Edit buttons.
class DeviceEditorWindowTest : public SystemWindowTest {
  protected:
    void SetUp() override {
        SystemWindowTest::SetUp();
        // The factory must know the editor before cmdAdd or cmdEdit is clicked, or no editor
        // window is created.
        RegisterDeviceEditorWindow();
        Station("KR6285");
        Select(QStringLiteral("KR6285"));
        WriteDevices({DeviceRow(3, QStringLiteral("Three"), "1", 300)});
    }
    void TearDown() override {
        UnregisterTaskWindow(QStringLiteral("KX_GEN_DeviceAdd"));
        SystemWindowTest::TearDown();
    }
    // The system window creates the editor, so the test looks for it among the top-level widgets.
    // Returns the first visible one, or nullptr.
    KX_GEN_DeviceAdd* Editor() const {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* editor = qobject_cast<KX_GEN_DeviceAdd*>(w); editor && editor->isVisible())
                return editor;
        return nullptr;
    }
    // Compares column 1 text exactly, so ids must be given padded, as "005".
    QTreeWidgetItem* MemberRow(const QString& id) const {
        for (int i = 0; i < window->lvwMembers->topLevelItemCount(); ++i)
            if (window->lvwMembers->topLevelItem(i)->text(1) == id)
                return window->lvwMembers->topLevelItem(i);
        return nullptr;
    }
};

}  // namespace

TEST_F(DeviceEditorWindowTest, AddFromTheSystemWindowListsTheNewDevices) {
    Open();
    window->cmdAdd->click();
    KX_GEN_DeviceAdd* editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("System Devices - Add"));
    // While the editor is open, the system window is disabled.
    EXPECT_FALSE(window->isEnabled());
    SettingsRows& rows = editor->Rows();
    rows.Set(QStringLiteral("I1"), QStringLiteral("005"));
    rows.Set(QStringLiteral("I2"), QStringLiteral("006"));
    rows.Set(QStringLiteral("I3"), QStringLiteral("Nurse"));
    rows.Set(QStringLiteral("I4"), QStringLiteral("Numeric"), QStringLiteral("1"));
    rows.Set(QStringLiteral("I5"), QStringLiteral("0000500"));
    rows.Set(QStringLiteral("I7"), QStringLiteral("1200"), QStringLiteral("1"));
    rows.Set(QStringLiteral("I8"), QStringLiteral("POCSAG"), QStringLiteral("P"));
    rows.Set(QStringLiteral("I9"), QStringLiteral("0"), QStringLiteral("0"));
    for (int k = 12; k <= 15; ++k)
        rows.Set(QStringLiteral("I%1").arg(k), QStringLiteral("None"), QStringLiteral("0"));
    ASSERT_TRUE(editor->Save());
    // Both new devices appear in the member list, device 006 with its description, and the first
    // device of the range becomes the current row.
    ASSERT_NE(MemberRow(QStringLiteral("005")), nullptr);
    ASSERT_NE(MemberRow(QStringLiteral("006")), nullptr);
    EXPECT_EQ(MemberRow(QStringLiteral("006"))->text(0), QStringLiteral("Nurse"));
    EXPECT_EQ(window->lvwMembers->currentItem(), MemberRow(QStringLiteral("005")));
    EXPECT_TRUE(tables->Device(6).has_value());
    editor->close();
    // The events are pumped so the close is handled and the system window is enabled again.
    platform::PumpPendingEvents();
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(DeviceEditorWindowTest, EditFromTheSystemWindowChangesTheSelectedDevice) {
    Open();
    window->lvwMembers->setCurrentItem(MemberRow(QStringLiteral("003")));
    window->cmdEdit->click();
    KX_GEN_DeviceAdd* editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("System Devices - Edit"));
    // Edit loads the current member, device 3, shown padded as "003".
    EXPECT_EQ(editor->Rows().Value(QStringLiteral("I1")), QStringLiteral("003"));
    editor->Rows().Set(QStringLiteral("I3"), QStringLiteral("Renamed"));
    ASSERT_TRUE(editor->Save());
    // After an Edit save, the editor closes and the system window is enabled again later, so the
    // test waits. gDeviceTable[2] is device 3.
    EXPECT_TRUE(WaitFor([this] { return window->isEnabled(); }));
    EXPECT_EQ(MemberRow(QStringLiteral("003"))->text(0), QStringLiteral("Renamed"));
    EXPECT_EQ(gDeviceTable[2].Description.Trimmed(), QStringLiteral("Renamed"));
}
