/*
 * Tests the system window's commands that open other windows, the administrator check on Add, Edit
 * and Set Date/Time, the clock command and refusing to close while busy. ExpectOpens clicks a
 * command, waits until a window with the given object name is shown, and checks that this window
 * is disabled while it is open and enabled once it closes. A test that sets a password records
 * that in passwordSet, so that TearDown can clear it again. TearDown also unregisters the
 * KX_GEN_DeviceAdd factory, which one test replaces.
 */
#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>

#include "basestation/system/SystemWindowTest.h"
#include "core/AdminPassword.h"
#include "serial/KX_GEN_CoverPage.h"
#include "shell/TaskWindowFactory.h"

using Kind = devsim::ScriptedReply::Kind;

namespace {
class SystemWindowCommandsTest : public SystemWindowTest {
  protected:
    // As in SetPasswordAndLogOut, the logged-in flag is set before the password is saved, here as
    // an empty one; this runs before the base teardown.
    void TearDown() override {
        if (passwordSet) {
            gAdminLoggedIn = true;
            SaveAdminPassword(QString());
        }
        UnregisterTaskWindow("KX_GEN_DeviceAdd");
        SystemWindowTest::TearDown();
    }
    // The ASSERT only leaves this helper, so passwordSet stays false when saving fails and
    // TearDown then leaves the password alone.
    void SetPasswordAndLogOut() {
        gAdminLoggedIn = true;
        ASSERT_TRUE(SaveAdminPassword("secret"));
        gAdminLoggedIn = false;
        passwordSet = true;
    }
    // Clicks a command button and checks the window it opens: shown, this
    // window disabled while it is open, enabled again when it closes.
    void ExpectOpens(const std::function<void()>& click, const QString& name) {
        click();
        QWidget* opened = nullptr;
        EXPECT_TRUE(WaitFor([&] { return (opened = Shown(name)) != nullptr; }))
            << name.toStdString();
        // If no window appeared, the enabled checks are skipped, since they would be meaningless.
        if (!opened) return;
        EXPECT_FALSE(window->isEnabled()) << name.toStdString();
        opened->close();
        // Pending events are processed so the close has taken effect before the window is checked.
        platform::PumpPendingEvents();
        EXPECT_TRUE(window->isEnabled()) << name.toStdString();
    }
    bool passwordSet = false;
};
}  // namespace

TEST_F(SystemWindowCommandsTest, EachOpeningCommandOpensItsWindowOwned) {
    Station("KR6285");
    Select("KR6285");
    WriteDevices({DeviceRow(3, "Three", "1", 3), DeviceRow(4, "Four", "1", 4)});
    Open();
    ExpectOpens([&] { window->cmdAdd->click(); }, "KX_GEN_DeviceAdd");
    // Add and Edit open the same window name, so mMode is what tells the two apart.
    EXPECT_EQ(window->mMode, SystemWindowAccess::kModeAdd);
    ExpectOpens([&] { window->cmdEdit->click(); }, "KX_GEN_DeviceAdd");
    EXPECT_EQ(window->mMode, SystemWindowAccess::kModeEdit);
    ExpectOpens([&] { window->cmdActivation->click(); }, "KX_PPM_MainMessages");
    ExpectOpens([&] { window->cmdCustomAlerts->click(); }, "KX_GEN_CustomAlertsProgrammer");
    ExpectOpens([&] { window->mnuScheduleOptions[0]->trigger(); }, "KX_GEN_ToneSchedule");
    ExpectOpens([&] { window->mnuScheduleOptions[1]->trigger(); }, "KX_GEN_ToneScheduleCalendar");
    ExpectOpens([&] { window->cmdCoverageTest->click(); }, "KX_GEN_CoverPage");
}

TEST_F(SystemWindowCommandsTest, EditorsReachTheWindowThroughTheirContext) {
    Station("KR6285");
    Select("KR6285");
    WriteDevices({DeviceRow(3, "Three", "1", 3), DeviceRow(4, "Four", "1", 4)});
    SystemWindowAccess* seen = nullptr;
    int modeSeen = -1;
    // The substitute factory records the window reached through the context and its mode at
    // creation; its own window deletes itself when closed at the end.
    RegisterTaskWindow("KX_GEN_DeviceAdd", [&](const TaskWindowContext& context) -> QWidget* {
        seen = SystemWindowFrom(context);
        modeSeen = seen ? seen->Mode() : -1;
        auto* w = new QWidget(nullptr, Qt::Window);
        w->setObjectName("KX_GEN_DeviceAdd");
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w;
    });
    Open();
    window->SelectMemberRow(4);
    window->cmdEdit->click();
    ASSERT_EQ(seen, static_cast<SystemWindowAccess*>(window.data()));
    EXPECT_EQ(modeSeen, SystemWindowAccess::kModeEdit);
    EXPECT_EQ(seen->SelectedMemberId(), 4);
    EXPECT_EQ(seen->MemberList(), window->lvwMembers);
    EXPECT_EQ(seen->OffLineBox(), window->chkOffLine);
    seen->SetDeviceUploadRequired(true);
    EXPECT_TRUE(window->mDeviceUploadRequired);

    // A changed record shows in its row.
    gDeviceTable[3].Description.Set("Four renamed");
    gDeviceTable[3].ReservedDevice = true;
    seen->UpdateMemberRow(4);
    EXPECT_EQ(window->FindMemberRow(4)->text(0), "Four renamed");
    EXPECT_EQ(window->FindMemberRow(4)->foreground(1).color(), QColor(192, 0, 0));
    Shown("KX_GEN_DeviceAdd")->close();
}

TEST_F(SystemWindowCommandsTest, LoggedOutAdministratorCommandsRefuseOnce) {
    devsim::DeviceSimulator& sim = Station("KR6285");
    Select("KR6285");
    WriteDevices({DeviceRow(3, "Three", "1", 3)});
    Open();
    SetPasswordAndLogOut();
    messages.clear();
    sim.ClearTranscript();
    // Each command shows exactly one refusal, opens nothing and leaves the window enabled; the
    // station receives no lines and the mode stays unset.
    for (QPushButton* b : {window->cmdAdd, window->cmdEdit, window->cmdSetDateTime}) {
        b->click();
        platform::PumpPendingEvents();
        EXPECT_EQ(messages.size(), 1u) << b->objectName().toStdString();
        EXPECT_EQ(Shown("KX_GEN_DeviceAdd"), nullptr);
        EXPECT_TRUE(window->isEnabled());
        messages.clear();
    }
    EXPECT_TRUE(sim.TranscriptLines().empty());
    EXPECT_EQ(window->mMode, SystemWindowAccess::kModeNone);
}

TEST_F(SystemWindowCommandsTest, EditOnAnEmptyListAsksNothing) {
    Select("KR6285");
    gSettings.ComPort = 60;
    WriteDevices({});
    Open();
    SetPasswordAndLogOut();
    messages.clear();
    // With no members, Edit returns before the login check, while Add still asks.
    window->cmdEdit->click();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Shown("KX_GEN_DeviceAdd"), nullptr);
    // Add on an empty list asks for the login.
    window->cmdAdd->click();
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(SystemWindowCommandsTest, CoverageTestSeesTheListIds) {
    Station("KR6285");
    Select("KR6285");
    WriteDevices({DeviceRow(3, "Three", "1", 3), DeviceRow(40, "Forty", "1", 40)});
    Open();
    window->cmdCoverageTest->click();
    ASSERT_TRUE(WaitFor([] { return Shown("KX_GEN_CoverPage") != nullptr; }));
    auto* cover = qobject_cast<KX_GEN_CoverPage*>(Shown("KX_GEN_CoverPage"));
    ASSERT_TRUE(cover);
    // The IDs are read from the member list zero-padded, in list order.
    EXPECT_EQ(CoverPageMemberIds(window->lvwMembers), (QStringList{"003", "040"}));
    cover->close();
    platform::PumpPendingEvents();
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(SystemWindowCommandsTest, ClockIsSetOrReportsTheRefusal) {
    devsim::DeviceSimulator& sim = Station("KR6285");
    Select("KR6285");
    WriteDevices({});
    Open();
    messages.clear();
    sim.ClearTranscript();
    window->tabMessages->setCurrentIndex(1);
    window->cmdSetDateTime->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Date and time updated succesfully.");
    EXPECT_EQ(messages[0].icon, 64);
    // Only the frame is checked: 15 characters, starting with 'T' and ending in "UW".
    const std::optional<std::string> line = sim.LastAccepted(devsim::Feature::SystemClock);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->size(), 15u);
    EXPECT_EQ(line->front(), 'T');
    EXPECT_EQ(line->substr(13), "UW");

    messages.clear();
    // Once the station refuses the clock feature, exactly one error message appears.
    sim.SetFeatureReply(devsim::Feature::SystemClock, Kind::Refuse);
    window->cmdSetDateTime->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Error updating date and time.");
}

TEST_F(SystemWindowCommandsTest, WrongModelStopsTheClockAfterTheRefusal) {
    devsim::DeviceSimulator& sim = Device("LQT3355");
    (void)sim;
    Select("KR6285");
    WriteDevices({});
    Open();
    // A non-station device on the port shows N/A as the device.
    EXPECT_EQ(window->txtDevice->text(), "N/A");
    messages.clear();
    window->cmdSetDateTime->click();
    ASSERT_EQ(messages.size(), 1u);  // the check's refusal only
    // The model check's own refusal is the only message, so the clock command is never sent.
    EXPECT_NE(messages[0].text, "Error updating date and time.");
}

TEST_F(SystemWindowCommandsTest, WindowRefusesToCloseWhileBusy) {
    Select("KR6285");
    gSettings.ComPort = 60;
    WriteDevices({});
    Open();
    {
        // While SystemBusy is in scope, close is refused and the window stays visible; once it
        // goes out of scope the window is enabled again and closes.
        SystemBusy busy(window);
        EXPECT_FALSE(window->close());
        EXPECT_TRUE(window->isVisible());
    }
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(window->txtFileName->isVisible());
    EXPECT_TRUE(window->close());
}
