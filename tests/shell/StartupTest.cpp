/*
 * Tests the program's start-up, the single-instance lock, the tray and the shutdown through the
 * ShellTest fixture. Each test writes the start settings with Configure, queues answers for the
 * messages in the order they will be asked, then calls Start (or StartProgram with its own
 * InstanceLock). It then inspects the main form, the global port and settings, and the recorded
 * messages. Queued answers are used first in, first out; a message with none queued gets the
 * fixture's fallback answer. A forked LockOwner process holds the lock file, so its owner can be
 * live, dead and reaped, or dead and not yet reaped.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QMenu>
#include <QPushButton>

#include "ShellFixture.h"
#include "platform/AccessibleNames.h"
#include "platform/DisplayLocale.h"
#include "platform/Twips.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceConnection.h"
#include "serial/LinkTiming.h"
#include "serial/clsSerialCommAPI.h"
#include "shell/Startup.h"

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

namespace {

// Opening of the second-instance question; CountMessages matches by prefix, so counting this finds
// only that question.
const QString kAnotherInstance = "Zorvane Programming Software (Orbek) is already active.";
// Common opening of the detection offer: a start with a ready database but no port adds a note for
// two device models after it, while a start whose database is not ready shows it alone.
const QString kDetectOffer =
    "Orbek can try to automatically  detect connected devices and serial (COM) ports.\r\n"
    "Connect the device to the PC serial (COM) or USB port and click Ok to start.\r\n\r\n";

// An empty subclass so these tests get their own suite name under the shared fixture.
class StartupTest : public ShellTest {};

// Another process holding the lock file: a child that takes it and waits
// until it is killed.
class LockOwner {
  public:
    // The child reports one byte over the pipe, so the constructor returns only once the child has
    // either taken the lock or failed. If pipe or fork fails, pid_ stays non-positive, Holds is
    // false and the destructor does nothing.
    explicit LockOwner(const QString& path) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            QLockFile lock(path);
            lock.setStaleLockTime(0);
            const char taken = lock.tryLock(0) ? 1 : 0;
            if (::write(ready[1], &taken, 1) != 1) ::_exit(1);
            // The child never returns into test code: it holds the lock while sleeping in pause
            // until a SIGKILL ends it, and a failed write ends it with _exit so no test cleanup
            // runs in the child.
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char taken = 0;
        // True only when the fork succeeded and the child wrote 1; a short read or a 0 leaves it
        // false.
        holds_ = pid_ > 0 && ::read(ready[0], &taken, 1) == 1 && taken == 1;
        ::close(ready[0]);
    }
    // Kills and reaps a child that Crash did not reap, including a zombie left by Crash(false), so
    // no child process outlives the fixture.
    ~LockOwner() {
        if (pid_ <= 0) return;
        if (!reaped_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool Holds() const { return holds_; }
    // Killed as by a crash, so the lock file stays; reaped or left a zombie.
    void Crash(bool reap) {
        ::kill(pid_, SIGKILL);
        // Without reap, waitid with WNOWAIT blocks until the child has died but leaves it
        // unreaped, so its PID still exists while the lock file stays on disk.
        if (reap) {
            ::waitpid(pid_, nullptr, 0);
            reaped_ = true;
        } else {
            // Dead but not yet reaped by its parent.
            siginfo_t info{};
            ::waitid(P_PID, id_t(pid_), &info, WEXITED | WNOWAIT);
        }
    }

  private:
    pid_t pid_ = -1;
    bool holds_ = false;
    bool reaped_ = false;
};

}  // namespace

// With COM 1 configured and a simulator reporting firmware 1.07, start-up connects without asking.
// The status text joins the model, the port and the default settings string of StartSettings, and
// the detected version is the firmware string read as a number.
TEST_F(StartupTest, ConfiguredPortConnectsAndTheStatusStripShowsTheDevice) {
    devsim::DeviceSimulator& sim = AddAnsweringDevice("KR6285");
    devsim::ModelProfile profile = sim.Profile();
    profile.firmware = "1.07";
    sim.SetProfile(profile);
    Configure({.comPort = 1});

    ASSERT_NE(Start(), nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "Zorvane Programming Software (Orbek)");
    EXPECT_EQ(form->TrayTip(), "Zorvane Programming Software (Orbek)");
    EXPECT_EQ(form->lblConnectionStatus->text(), "Connected to KR6285 on COM 1 (38400,N,8,1)");
    EXPECT_TRUE(form->cmdReconnect->isEnabled());
    EXPECT_EQ(gDetectedModel, "KR6285");
    EXPECT_DOUBLE_EQ(gDetectedVersion, 1.07);
    EXPECT_EQ(gDetectedSerial, "00012345");
    // No detection offer with a configured port; the minute and second
    // timers run and the receive poll is in fast mode.
    EXPECT_EQ(CountMessages("Orbek can try"), 0);
    EXPECT_TRUE(form->tmrMinutes->isActive());
    EXPECT_TRUE(form->tmrSeconds->isActive());
    // LinkTest::SetUp sets the poll to kPollMs, so finding kFastPollMs here shows the start-up
    // switched it.
    EXPECT_EQ(LinkTiming::Instance().PollInterval(), LinkTiming::kFastPollMs);
    // The scheduled-paging table was loaded: its default file now exists.
    EXPECT_FALSE(gSettings.ScheduledPagingFile.IsBlank());
}

// Every window shows dates in one locale, a named language even where the
// system has none.
TEST_F(StartupTest, WindowsShowDatesInTheDisplayLocale) {
    // The default locale is saved and restored around the test so later tests see it unchanged;
    // setting C first shows that start-up replaced it.
    const QLocale saved;
    QLocale::setDefault(QLocale::c());
    ASSERT_NE(Start(), nullptr);
    EXPECT_EQ(QLocale(), platform::DisplayLocale());
    EXPECT_NE(QLocale().language(), QLocale::C);
    // In Qt's day numbering 7 is Sunday, so a narrow "S" shows a named language rather than the C
    // locale.
    EXPECT_EQ(QLocale().dayName(7, QLocale::NarrowFormat), "S");
    QLocale::setDefault(saved);
}

// Cancel to the offer leaves the port closed and Reconnect disabled; the offer is the first
// message, so nothing is asked before it.
TEST_F(StartupTest, NoPortConfiguredOffersDetectionAndCancelGoesOnNotConnected) {
    Configure({.comPort = 0});
    Answer(msg::kResultCancel);

    ASSERT_NE(Start(), nullptr);
    ASSERT_EQ(CountMessages("Orbek can try"), 1);
    const MessageRequest& offer = messages.front();
    EXPECT_EQ(offer.text, kDetectOffer +
                              "Note: For HNZ-58 devies, press the Pendant button.\r\n"
                              "           For HNZ-59, press the 3rd (from left) Pendant button.");
    EXPECT_EQ(offer.buttons, msg::kOkCancel);
    EXPECT_EQ(offer.defaultButton, msg::kResultOk);
    EXPECT_EQ(offer.icon, msg::kInformation);
    EXPECT_EQ(form->lblConnectionStatus->text(), "Not Connected: no port chosen");
    EXPECT_EQ(platform::AccessibleName(form->lblConnectionStatus), "Not Connected: no port chosen");
    EXPECT_FALSE(form->cmdReconnect->isEnabled());
    EXPECT_FALSE(gCommPort->PortOpen());
}

// Exactly one message, and no device note appended, on a start whose database is not ready.
TEST_F(StartupTest, DatabaseNotReadyOffersDetectionAfterTheWindowIsShown) {
    Configure({.comPort = 0, .ready = false});
    Answer(msg::kResultCancel);

    ASSERT_NE(Start(), nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front().text, kDetectOffer);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->lblConnectionStatus->text(), "Not Connected: no port chosen");
    EXPECT_EQ(platform::AccessibleName(form->lblConnectionStatus), "Not Connected: no port chosen");
    EXPECT_FALSE(form->cmdReconnect->isEnabled());
}

// Ok to the offer at a start without a port: when the detection leaves no
// port configured, the status strip says what it found, before the first
// save of the configuration too.
TEST_F(StartupTest, ADetectionThatLeavesNoPortIsNamedOnTheStatusStrip) {
    // Each case runs its own start through StartProgram with a local InstanceLock, so the
    // fixture's lock and form are not used here.
    const struct Case {
        const char* what;
        bool ready;
        std::vector<int> devices;  // COM numbers of the devices present
        QString status;
    } cases[] = {
        // First: the device file of a ready start stays for the next.
        {"nothing found, not saved yet",
         false,
         {},
         "Not Connected: no device found on COM 1 to 16"},
        {"nothing found", true, {}, "Not Connected: no device found on COM 1 to 16"},
        // The Select Device window is open; no port is chosen until it is used.
        {"two found", true, {1, 2}, "Not Connected: no port chosen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        devices.clear();
        // Simulators are added before ShadowAbsentPorts, so only the COM numbers without one
        // become dead links.
        for (const int port : c.devices) AddAnsweringDevice("KR6285", port);
        ShadowAbsentPorts();
        Configure({.comPort = 0, .ready = c.ready});
        NoteDetectionFoundNothing(false);
        Answer(msg::kResultOk);
        InstanceLock instance;
        KX_MainForm* started = StartProgram(instance);
        ASSERT_NE(started, nullptr);
        EXPECT_EQ(CountMessages("Orbek can try"), 1);
        EXPECT_EQ(CountMessages("No devices were detectd."), c.devices.empty() ? 1 : 0);
        // The port stays 0 in every case, the two-device one included, because the Select Device
        // window still waits for a choice.
        EXPECT_EQ(gSettings.ComPort, 0);
        EXPECT_EQ(started->lblConnectionStatus->text(), c.status);
        EXPECT_EQ(platform::AccessibleName(started->lblConnectionStatus), c.status);
        EXPECT_FALSE(started->cmdReconnect->isEnabled());
        // Other visible top-level windows are closed and deferred deletes are flushed, so the next
        // case starts with no window left from this one.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != started && window->isVisible()) window->close();
        delete started;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Without a port the status strip follows the last detection, from the
// menu too, until one finds the device.
TEST_F(StartupTest, WithoutAPortTheStatusStripFollowsTheLastDetection) {
    // Every scanned port is a dead link before any simulator exists, so the first detection finds
    // nothing on COM 1 to 16.
    ShadowAbsentPorts();
    Configure({.comPort = 0});
    Answer(msg::kResultCancel);
    ASSERT_NE(Start(), nullptr);
    EXPECT_EQ(form->lblConnectionStatus->text(), "Not Connected: no port chosen");

    // Each trigger asks the detection offer again, so an Ok is queued before each one.
    QAction* detect = form->MenuItem(MenuId::DetectedDevices, 0);
    ASSERT_NE(detect, nullptr);
    Answer(msg::kResultOk);
    detect->trigger();
    EXPECT_EQ(CountMessages("No devices were detectd."), 1);
    EXPECT_EQ(form->lblConnectionStatus->text(), "Not Connected: no device found on COM 1 to 16");
    EXPECT_EQ(platform::AccessibleName(form->lblConnectionStatus),
              "Not Connected: no device found on COM 1 to 16");

    AddAnsweringDevice("KR6285", 2);
    Answer(msg::kResultOk);
    detect->trigger();
    EXPECT_EQ(gSettings.ComPort, 2);
    // The settings string comes from the detection, not from the configured 38400,N,8,1.
    EXPECT_EQ(form->lblConnectionStatus->text(), "Connected to KR6285 on COM 2 (115200,N,8,1)");
}

// No ends the start, and so does a question that went away unanswered
// (the program stopped while it was shown) or could not be shown.
TEST_F(StartupTest, SecondInstanceAsksAndNoEndsTheStart) {
    // This process holds the lock itself through QLockFile, so the start sees a live owner.
    QLockFile running(InstanceLock::Path());
    ASSERT_TRUE(running.tryLock(0));
    Configure({.comPort = 0, .ready = false});
    // The answer list is cleared and one answer is queued per round; exactly one message per round
    // shows that the start ended before the detection offer a not-ready database would bring.
    for (const int answer : {msg::kResultNo, msg::kResultNone, msg::kAlreadyShowing}) {
        SCOPED_TRACE(answer);
        messages.clear();
        Answer(answer);
        EXPECT_EQ(Start(), nullptr);
        EXPECT_EQ(messages.size(), 1u);
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Zorvane Programming Software (Orbek) is already active.\r\n"
              "Are you sure you wish to run a new instance of Orbek ?\r\n"
              "Otherwise, select No and then right click the Orbek icon located on the Windows "
              "taskbar to display the options menu.");
    EXPECT_EQ(messages[0].buttons, msg::kYesNo);
    EXPECT_EQ(messages[0].defaultButton, msg::kResultNo);
    EXPECT_EQ(messages[0].icon, msg::kQuestion);
}

TEST_F(StartupTest, SecondInstanceAnsweredYesOpensBesideTheStoredPosition) {
    QLockFile running(InstanceLock::Path());
    ASSERT_TRUE(running.tryLock(0));
    Configure({.comPort = 0, .ready = false, .left = 1500, .top = 900});
    Answer(msg::kResultYes);
    Answer(msg::kResultCancel);  // the detection offer

    ASSERT_NE(Start(), nullptr);
    EXPECT_EQ(CountMessages(kAnotherInstance), 1);
    // The second window opens 500 twips right of and below the stored position: 1500,900 becomes
    // 2000,1400.
    EXPECT_EQ(form->pos(), QPoint(platform::TwipsToPixels(2000), platform::TwipsToPixels(1400)));
}

// The question comes while the lock's owner runs; a lock file left by an
// instance that crashed, reaped or not yet, is taken over without it.
TEST_F(StartupTest, OnlyARunningOwnerOfTheLockGivesTheQuestion) {
    enum class Owner { Running, Crashed, CrashedNotReaped };
    const struct Case {
        Owner owner;
        bool asks;
    } cases[] = {
        {Owner::Running, true},
        {Owner::Crashed, false},
        {Owner::CrashedNotReaped, false},
    };
    // Configured once; each round creates a LockOwner, and its destructor kills the child at the
    // end of the round.
    Configure({.comPort = 0, .ready = false});
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.owner));
        LockOwner owner(InstanceLock::Path());
        ASSERT_TRUE(owner.Holds());
        if (c.owner != Owner::Running) owner.Crash(c.owner == Owner::Crashed);
        // A crashed owner leaves the file behind, so taking it over depends on the owner being
        // gone, not on the file being absent.
        ASSERT_TRUE(QFile::exists(InstanceLock::Path()));
        messages.clear();
        // No ends a start that asks; otherwise the first message is the detection offer of the
        // not-ready database, which Cancel dismisses.
        Answer(c.asks ? msg::kResultNo : msg::kResultCancel);  // the question, or the detection
        InstanceLock instance;
        KX_MainForm* started = StartProgram(instance);
        EXPECT_EQ(CountMessages(kAnotherInstance), c.asks ? 1 : 0);
        EXPECT_EQ(started == nullptr, c.asks);
        // A running owner keeps the lock, and the start ends before taking it; in both crash cases
        // the new instance holds it.
        EXPECT_EQ(instance.Held(), !c.asks);
        delete started;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A lock file that cannot be written (its folder missing, full or read-only)
// says so; it is not taken for another instance.
TEST_F(StartupTest, ALockFileThatCannotBeWrittenIsReportedAsSuch) {
    InstanceLock::SetPathForTests(Folder() + "/no/such/folder/Orbek.lock");
    Configure({.comPort = 0, .ready = false, .left = 1500, .top = 900});
    // The queued Yes and Cancel go, in order, to whatever messages come; the unshifted position
    // shows the start did not act as a second instance.
    Answer(msg::kResultYes);
    Answer(msg::kResultCancel);  // the detection offer
    ASSERT_NE(Start(), nullptr);
    EXPECT_EQ(CountMessages(kAnotherInstance), 0);
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages[0].text.contains("/no/such/folder/Orbek.lock could not be written"));
    EXPECT_EQ(form->pos(), QPoint(platform::TwipsToPixels(1500), platform::TwipsToPixels(900)));
}

TEST_F(StartupTest, FirstInstanceTakesTheLockAndAsksNothing) {
    // Cancel dismisses the detection offer of the not-ready database; the stored position is used
    // unchanged.
    Configure({.comPort = 0, .ready = false, .left = 1500, .top = 900});
    Answer(msg::kResultCancel);
    ASSERT_NE(Start(), nullptr);
    EXPECT_TRUE(lock.Held());
    EXPECT_EQ(CountMessages(kAnotherInstance), 0);
    EXPECT_EQ(form->pos(), QPoint(platform::TwipsToPixels(1500), platform::TwipsToPixels(900)));
}

TEST_F(StartupTest, PositionOutsideTheScreenFallsBackTo100And200) {
    // Both coordinates lie off the screen, so both are replaced: -30 and 9000000 become 100 and
    // 200 twips.
    Configure({.comPort = 0, .ready = false, .left = -30, .top = 9000000});
    Answer(msg::kResultCancel);
    ASSERT_NE(Start(), nullptr);
    EXPECT_EQ(form->pos(), QPoint(platform::TwipsToPixels(100), platform::TwipsToPixels(200)));
}

TEST_F(StartupTest, AutoHideKeepsTheWindowHiddenUntilTheTrayShowsIt) {
    // COM 7 has no simulator, so the start goes on without a device and no detection offer is
    // made.
    Configure({.comPort = 7, .autoHide = true});
    ASSERT_NE(Start(), nullptr);
    EXPECT_FALSE(form->isVisible());
    form->TrayNotification(516);  // right click offers Show and Exit
    EXPECT_TRUE(form->MenuItem(MenuId::Popup, 0)->isVisible());
    EXPECT_FALSE(form->MenuItem(MenuId::Popup, 1)->isVisible());
    // The popup is hidden before the next notification so it does not stay open.
    form->mnuPopup->hide();
    form->TrayNotification(515);  // double click shows it
    EXPECT_TRUE(form->isVisible());
}

TEST_F(StartupTest, WithoutATrayTheWindowStaysShown) {
    // With no tray, neither the auto-hide setting nor the Hide menu item hides the window.
    KX_MainForm::SetTrayAvailableForTests(false);
    Configure({.comPort = 7, .autoHide = true});
    ASSERT_NE(Start(), nullptr);
    EXPECT_TRUE(form->isVisible());
    form->RunMenuItem(MenuId::Settings, 8);  // "&Hide"
    EXPECT_TRUE(form->isVisible());
}

TEST_F(StartupTest, CloseIsRefusedWhileATaskWindowIsOpen) {
    Configure({.comPort = 7});
    ASSERT_NE(Start(), nullptr);
    form->RunMenuItem(MenuId::Help, 3);  // the About window
    QWidget* about = form->LastOpenedWindow();
    ASSERT_NE(about, nullptr);
    // An open task window disables the main form.
    EXPECT_FALSE(form->isEnabled());

    messages.clear();
    EXPECT_FALSE(form->close());
    EXPECT_FALSE(form->CloseRequest(KX_MainForm::CloseSource::User));
    EXPECT_TRUE(form->isVisible());
    // One refusal message each for close() and CloseRequest(User).
    ASSERT_EQ(messages.size(), 2u);
    for (const MessageRequest& m : messages) {
        EXPECT_EQ(m.text, "Please close all open screens.");
        EXPECT_EQ(m.buttons, msg::kOk);
        EXPECT_EQ(m.icon, msg::kInformation);
    }
    // The tray menu pops up but offers nothing while the task window is open.
    form->TrayNotification(516);
    EXPECT_TRUE(form->mnuPopup->isVisible());
    EXPECT_TRUE(form->mnuPopup->isEnabled());
    int shown = 0;
    for (QAction* item : form->mnuPopup->actions()) {
        if (item->isSeparator() || !item->isVisible()) continue;
        ++shown;
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    }
    // At least two visible items must have been checked, so the loop cannot pass by finding none.
    EXPECT_GE(shown, 2);
    form->mnuPopup->hide();
    // No close path was taken, so the program did not end.
    EXPECT_EQ(ended, 0);
}

TEST_F(StartupTest, TheUsersCloseAsksAndYesHidesToTheTray) {
    Configure({.comPort = 7});
    ASSERT_NE(Start(), nullptr);
    messages.clear();
    Answer(msg::kResultNo);
    // CloseRequest returns false on both answers: No keeps the window shown, Yes hides it, and in
    // neither case does the program end.
    EXPECT_FALSE(form->CloseRequest(KX_MainForm::CloseSource::User));
    EXPECT_TRUE(form->isVisible());
    Answer(msg::kResultYes);
    EXPECT_FALSE(form->CloseRequest(KX_MainForm::CloseSource::User));
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text,
              "Zorvane Programming Software (Orbek) will stay active and will be accessible from "
              "the system tray.\r\nTo terminate Orbek, click on the Settings menu and select Exit. "
              "Continue?");
    EXPECT_EQ(messages[0].buttons, msg::kYesNo);
    EXPECT_EQ(messages[0].defaultButton, msg::kResultYes);
    EXPECT_EQ(messages[0].icon, msg::kQuestion);
    EXPECT_EQ(ended, 0);
}

TEST_F(StartupTest, ExitStoresThePositionClosesEverythingAndEnds) {
    AddAnsweringDevice("KR6285");
    Configure({.comPort = 1, .left = 1500, .top = 900});
    ASSERT_NE(Start(), nullptr);
    form->RunMenuItem(MenuId::Help, 3);
    QPointer<QWidget> about = form->LastOpenedWindow();
    // The window is moved after the start, so the stored 3000,2400 shows the position at Exit is
    // saved, not the one read at start.
    form->move(platform::TwipsToPixels(3000), platform::TwipsToPixels(2400));

    form->RunMenuItem(MenuId::Popup, 3);  // "Exit     "
    // Deferred deletes are flushed so the About window's deletion has happened and the QPointer
    // reads null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(about.isNull());
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->tmrSeconds->isActive());
    EXPECT_FALSE(form->tmrMinutes->isActive());
    EXPECT_FALSE(LinkTiming::Instance().IsRunning());
    EXPECT_FALSE(gCommPort->PortOpen());
    // The next start reads the position the window was left at.
    ASSERT_TRUE(LoadSettings());
    EXPECT_EQ(gSettings.MainFormLeft, 3000);
    EXPECT_EQ(gSettings.MainFormTop, 2400);
}

TEST_F(StartupTest, ACloseFromProgramCodeEndsTheProgramInOrder) {
    Configure({.comPort = 7});
    ASSERT_NE(Start(), nullptr);
    messages.clear();
    // A close from code asks nothing and is accepted; the program ends exactly once.
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(ended, 1);
}
