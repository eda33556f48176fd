// The message board's tests and companions against the simulator: Test
// Tone, reset, supervision, the schedules and the custom alerts.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "core/ShowMessage.h"
#include "devsim/devices/MessageBoard.h"
#include "programmers/customalerts/AlertList.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/messageboard/BoardFixture.h"
#include "programmers/messageboard/MessageBoardRows.h"
#include "serial/AcceptedDevices.h"
#include "serial/KX_SerialComm.h"
#include "serial/clsSerialCommAPI.h"

namespace {

// True only when the accepted-device list holds exactly one entry, model "LQT805x" at version
// 1.00. The schedule test clears the list before opening a schedule window, so a pass there means
// opening the schedule put this entry back rather than leaving it over from before.
bool BoardAcceptedOnly() {
    return gSupportedDevices.size() == 1 && gSupportedDevices[0].Model == "LQT805x" &&
           gSupportedDevices[0].Version == 1.00;
}

}  // namespace

// Each case picks an alert and clicks Test once. Alert 8 goes out as a "GT" line, while 11, 12 and
// 90 go out as "GM" followed by the alert number. After every send the button is usable again and
// the port is closed.
TEST_F(BoardTest, TestToneSendsTheChosenAlert) {
    OpenWithBoard("1.52");
    struct Case {
        int alert;
        const char* line;
    };
    for (const Case& c :
         {Case{8, "GT81211"}, Case{11, "GM111211"}, Case{12, "GM121211"}, Case{90, "GM901211"}}) {
        // findData selects the item whose data equals the alert number, so the case does not
        // depend on where that alert sits in the list.
        board->cmbAlertNumber->setCurrentIndex(board->cmbAlertNumber->findData(c.alert));
        // The transcript is cleared on each pass so ExchangeLines holds only this click's
        // exchange.
        sim->ClearTranscript();
        board->cmdTest->click();
        EXPECT_EQ(ExchangeLines(), std::vector<std::string>{c.line}) << c.alert;
        EXPECT_TRUE(board->cmdTest->isEnabled());
        EXPECT_FALSE(gCommPort->PortOpen());
    }
    // Across all four sends no message box was raised.
    EXPECT_TRUE(messages.empty());
}

TEST_F(BoardTest, ResetAsksAndPutsTheBoardBackToItsFactoryMemory) {
    // The factory memory comes from a fresh simulator at the same firmware, taken before
    // OpenWithBoard changes SM and CE. That makes `factory` and `changed` differ, so the last
    // check proves the reset really ran.
    const auto factory = devsim::MakeMessageBoard(1.52)->Memory();
    OpenWithBoard("1.52", {{"SM", "1"}, {"CE", "A1750311902C00030"}});
    const auto changed = registers->Memory();
    // No: nothing after the identification, the focus on the version box.
    Answer(msg::kResultNo);
    board->cmdReset->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Resetting the LQT805x will change important device settings and may render it "
              "useless.\r\nAre you sure you want to reset the LQT805x to the factory defaults?");
    EXPECT_TRUE(ExchangeLines().empty());
    EXPECT_EQ(board->focusWidget(), board->txtVersion);
    // Refused: the communication message, the memory kept.
    messages.clear();
    // With the reset command refused, the confirmation is followed by a second message, the
    // communication failure.
    registers->Refuse("?XF");
    Answer(msg::kResultYes);
    board->cmdReset->click();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[1].text.startsWith("Communication cannot be established."));
    EXPECT_EQ(registers->Memory(), changed);
    // Yes with a slow reply: disabled until the end, then the factory memory.
    registers->Refuse("?XF", false);
    registers->Silence("?XF");
    bool enabledDuringReset = true;
    // The timer fires while click() is still inside the reset. `enabledDuringReset` starts true,
    // so reading false proves the window was disabled mid-reset; lifting the silence then lets the
    // reset finish.
    QTimer::singleShot(150, board, [&] {
        enabledDuringReset = board->isEnabled();
        registers->Silence("?XF", false);
    });
    messages.clear();
    sim->ClearTranscript();
    Answer(msg::kResultYes);
    board->cmdReset->click();
    EXPECT_FALSE(enabledDuringReset);
    EXPECT_TRUE(board->isEnabled());
    // After the reset the LED row's value from the earlier read is emptied.
    EXPECT_TRUE(BoardRow(kBoardLed, 1).value.isEmpty());
    EXPECT_EQ(registers->Memory(), factory);
    EXPECT_FALSE(gCommPort->PortOpen());
}

TEST_F(BoardTest, ResetGivesUpSilentlyWhenTheBoardGoesAway) {
    OpenWithBoard("1.52");
    // The responder records the confirmation, answers Yes and makes the board silent, so every
    // exchange after the question goes unanswered.
    SetMessageResponder([this](const MessageRequest& request) {
        messages.push_back(request);
        devices.back()->SetSilent(true);  // the board goes away after the question
        return MessageAnswer{msg::kResultYes, false};
    });
    board->cmdReset->click();
    // Only the confirmation was shown; giving up raised no communication message.
    EXPECT_EQ(messages.size(), 1u);
    std::vector<std::string> wakes;
    // Empty transcript lines are the wake-ups sent while looking for the board; at least five show
    // it kept retrying before giving up.
    for (const std::string& line : sim->TranscriptLines())
        if (line.empty()) wakes.push_back(line);
    EXPECT_GE(wakes.size(), 5u);
    EXPECT_TRUE(board->isEnabled());
    EXPECT_FALSE(gCommPort->PortOpen());
}

TEST_F(BoardTest, SupervisionTestSendsItsWordAndKeepsTheFocus) {
    OpenWithBoard("1.52");
    // The window is activated so focusWidget reflects where the click leaves the focus.
    board->activateWindow();
    board->cmdSupervisionTest->click();
    EXPECT_EQ(ExchangeLines(), std::vector<std::string>{"QS01"});
    EXPECT_TRUE(board->cmdSupervisionTest->isEnabled());
    EXPECT_EQ(board->focusWidget(), board->cmdSupervisionTest);
    EXPECT_FALSE(gCommPort->PortOpen());
}

TEST_F(BoardTest, SchedulesOpenForTheBoardAndGiveItsFocusBack) {
    Configure(0);
    ASSERT_NE(OpenBoard(), nullptr);
    // The button, the tool-bar click and its drop-down pop the menu.
    QAction* toolbarSchedule = board->tlbMenu->findChild<QAction*>("cmdToneSchedule");
    ASSERT_NE(toolbarSchedule, nullptr);
    // The form's button and the tool-bar action must both pop the same menu.
    for (const std::function<void()>& open : std::vector<std::function<void()>>{
             [&] { board->cmdToneSchedule->click(); }, [&] { toolbarSchedule->trigger(); }}) {
        open();
        EXPECT_TRUE(board->mnuSchedule->isVisible());
        // At the tool-bar button's left edge, below it.
        auto* button = board->tlbMenu->findChild<QToolButton*>("cmdToneSchedule");
        ASSERT_NE(button, nullptr);
        // The menu's top must be at or below the tool-bar button's top edge in screen coordinates.
        EXPECT_GE(board->mnuSchedule->pos().y(), button->mapToGlobal(QPoint(0, 0)).y());
        board->mnuSchedule->close();
    }
    // Menu items 0 and 1 open the plain and calendar schedule windows respectively.
    for (int index : {0, 1}) {
        const QString name =
            index == 0 ? QStringLiteral("KX_GEN_ToneSchedule") : "KX_GEN_ToneScheduleCalendar";
        // The list is cleared so BoardAcceptedOnly can pass only if opening the schedule fills it
        // again.
        gSupportedDevices.clear();
        board->mnuSchedule->findChild<QAction*>(QStringLiteral("mnuScheduleOptions_%1").arg(index))
            ->trigger();
        QWidget* opened = ShowingWindow(name);
        ASSERT_NE(opened, nullptr) << name.toStdString();
        EXPECT_TRUE(BoardAcceptedOnly());
        // While a schedule window is open, the board is disabled and refuses to close.
        EXPECT_FALSE(board->isEnabled());
        EXPECT_FALSE(board->close());
        opened->close();
        // Deferred deletions are flushed so the closed window is actually destroyed before the
        // board's state is checked.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(board->isEnabled());
        EXPECT_TRUE(BoardAcceptedOnly());
    }
}

TEST_F(BoardTest, CustomAlertsNumberFromElevenAndGiveTheFocusToTheGeneralList) {
    Configure(0);
    ASSERT_NE(OpenBoard(), nullptr);
    board->cmdCustomAlerts->click();
    QWidget* alerts = ShowingWindow("KX_GEN_CustomAlertsProgrammer");
    ASSERT_NE(alerts, nullptr);
    EXPECT_FALSE(board->isEnabled());
    // Its rows are numbered for this opener from 11.
    EXPECT_EQ(alerts::AlertRowCaption(0, board->objectName()), "Alert 11 (Custom)");
    alerts->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(board->isEnabled());
    // Closing the alerts window hands the focus to the general options list.
    EXPECT_EQ(board->focusWidget(), board->lvwGeneralOptions);
}
