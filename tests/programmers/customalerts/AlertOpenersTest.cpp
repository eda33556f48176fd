// Every opener built so far opens the real alerts window, stays disabled
// while it is open, numbers its rows, and gets its own control focused when
// the window closes.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

#include "basestation/messages/MessagesFixture.h"
#include "basestation/system/SystemWindowTest.h"
#include "devsim/AlertReceiver.h"
#include "program/ProgramWindows.h"
#include "programmers/customalerts/AlertsFixture.h"
#include "programmers/customalerts/KX_GEN_CustomAlertsProgrammer.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/paspeaker/SpeakerFixture.h"

namespace {

// Returns the first visible alerts window among the top-level widgets, or nullptr.
KX_GEN_CustomAlertsProgrammer* ShownAlerts() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<KX_GEN_CustomAlertsProgrammer*>(w); a && a->isVisible())
            return a;
    return nullptr;
}

// Waits for the opening read, checks the opener is disabled and the first
// caption, then closes the window.
void CheckAndClose(QWidget* openerWindow, const QString& firstCaption,
                   const std::function<bool(const std::function<bool()>&)>& waitFor,
                   const QString& audioFile) {
    KX_GEN_CustomAlertsProgrammer* alerts = ShownAlerts();
    ASSERT_NE(alerts, nullptr);
    // The opening read runs after the window shows, so each caller passes the wait that suits its
    // fixture.
    ASSERT_TRUE(waitFor([alerts] { return alerts->Loaded(); }));
    EXPECT_EQ(alerts->mLoadingForm, openerWindow);
    EXPECT_FALSE(openerWindow->isEnabled());
    // Any files dialog answers with the one path, so Add lists one row without a real dialog. The
    // responder is removed right after, so no later dialog is answered by it.
    SetFilesDialogResponder([audioFile](bool, const DatabaseFileDialog&) {
        return std::optional<QStringList>(QStringList{audioFile});
    });
    alerts->cmdAdd->click();
    SetFilesDialogResponder(nullptr);
    ASSERT_EQ(alerts->RowCount(), 1);
    EXPECT_EQ(alerts->Row(0)->text(0), firstCaption);
    EXPECT_TRUE(alerts->close());
    // Closing deletes the window later. Delivering the deferred deletion first lets the opener be
    // re-enabled before it is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(openerWindow->isEnabled());
}

// Add lists a path whether or not the file is there yet.
QString AudioFile(const QString& folder) { return folder + "/any.wav"; }

class AlertsFromControllerTest : public AlertsTest {};
class AlertsFromSpeakerTest : public SpeakerTest {};
// The system and messages windows need the program windows registered after their own setup before
// they can open the alerts window.
class AlertsFromSystemTest : public SystemWindowTest {
  protected:
    void SetUp() override {
        SystemWindowTest::SetUp();
        RegisterProgramWindows();
    }
};
class AlertsFromMessagesTest : public MessagesTest {
  protected:
    void SetUp() override {
        MessagesTest::SetUp();
        RegisterProgramWindows();
    }
};

}  // namespace

TEST_F(AlertsFromControllerTest, PaControllerOpensTheWindowWithItsOwnDevicesAndGetsTheFocus) {
    sim = &AddPaController("LQT3385", "4.20");
    receiver = devsim::AlertReceiver::Install(*sim);
    Configure(1);
    ASSERT_NE(OpenProgrammer(), nullptr);
    // A schedule window opened since puts its own accepted list in place.
    gSupportedDevices = {AcceptedDevice("LQT30xx", 1.0)};
    window->tlbMenu->findChild<QAction*>("cmdCustomAlerts")->trigger();
    CheckAndClose(
        window, "Alert 11 (Custom)", [this](auto c) { return WaitFor(c); }, AudioFile(Folder()));
    EXPECT_EQ(window->focusWidget(), window->lvwGeneralOptions);
    // The device was checked against the controller's list and read.
    EXPECT_TRUE(std::none_of(messages.begin(), messages.end(), [](const MessageRequest& m) {
        return m.text.startsWith("Detected device");
    }));
    EXPECT_EQ(LinesFrom("?MC").front(), "?MC");
}

TEST_F(AlertsFromSpeakerTest, PaSpeakerOpensTheWindowAndGetsTheFocusOnItsGeneralList) {
    AddSpeaker();
    auto receiver = devsim::AlertReceiver::Install(*sim);
    Configure(1);
    ASSERT_NE(OpenSpeaker(), nullptr);
    // The speaker opener numbers from 11 and must raise no message at all.
    speaker->cmdCustomAlerts->click();
    CheckAndClose(
        speaker, "Alert 11 (Custom)", [this](auto c) { return WaitFor(c); }, AudioFile(Folder()));
    EXPECT_EQ(speaker->focusWidget(), speaker->lvwGeneralOptions);
    EXPECT_TRUE(messages.empty());
}

TEST_F(AlertsFromSystemTest, SystemWindowOpensTheWindowNumberedFromOneAndFocusesItsMembers) {
    devsim::DeviceSimulator& station = Station("KR6285");
    auto receiver = devsim::AlertReceiver::Install(station);
    Select("KR6285");
    WriteDevices({DeviceRow(3, "Three", "1", 3)});
    Open();
    // Focus is cleared before opening, so its return to the members list proves the close put it
    // there. WaitFor allows for focus arriving after the close.
    window->lvwMembers->clearFocus();
    window->cmdCustomAlerts->click();
    CheckAndClose(
        window, "Alert 01 (Custom)", [](auto c) { return WaitFor(c); }, AudioFile(Folder()));
    EXPECT_TRUE(WaitFor([this] { return window->focusWidget() == window->lvwMembers; }));
}

TEST_F(AlertsFromMessagesTest, MessagesWindowOpensTheWindowAndFocusesTheOpenPagesList) {
    SlotStation("KR6285");
    auto receiver = devsim::AlertReceiver::Install(*devices.back());
    KX_PPM_MainMessages* w = Open("KR6285");
    // Page 1 is made current, so the focus must return to that page's list, lvwMessages[1].
    w->tabMessages->setCurrentIndex(1);
    w->ToolButton("cmdCustomAlerts")->trigger();
    CheckAndClose(
        w, "Alert 01 (Custom)",
        [](auto c) {
            // This fixture brings its own wait: events are pumped for up to 10 seconds, then the
            // condition is tested once more for the result.
            QElapsedTimer t;
            t.start();
            while (!c() && t.elapsed() < 10000) platform::PumpEvents();
            return c();
        },
        AudioFile(Folder()));
    EXPECT_EQ(w->focusWidget(), w->lvwMessages[1]);
}
