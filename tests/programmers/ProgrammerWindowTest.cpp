// The programmer window shell on the PA controller programmer: opening by the
// menu item, advanced view, closing rules, tool bar, schedule menu, Enter.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QToolBar>

#include "ProgrammerFixture.h"
#include "core/WindowHelpers.h"
#include "platform/AccessibleNames.h"
#include "platform/Twips.h"
#include "programmers/framework/lists/BitBoxFrame.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/framework/shell/AdvancedView.h"
#include "serial/AcceptedDevices.h"
#include "serial/DeviceConnection.h"
#include "support/UnnamedControls.h"
#include "support/WindowGeometry.h"

using platform::TwipsToPixels;

namespace {

// The global accepted-device list as model and version pairs, in order, so comparisons check order
// too.
std::vector<std::pair<QString, double>> Accepted() {
    std::vector<std::pair<QString, double>> out;
    for (const SupportedDevice& d : gSupportedDevices) out.emplace_back(d.Model, d.Version);
    return out;
}

// The programmer's own accepted list, which the calendar window replaces while it is open.
const std::vector<std::pair<QString, double>> kOwnList = {{"LQT3355", 3.18}, {"LQT3385", 4.00}};

}  // namespace

TEST_F(ProgrammerTest, OpensFromItsMenuItemWithTheAdvancedViewAndFocusInTheSerialBox) {
    Configure(0);
    ASSERT_NE(OpenProgrammer(), nullptr);
    EXPECT_EQ(window->objectName(), "KX_GEN_LQT33xxProgrammer");
    EXPECT_EQ(window->windowTitle(), "LQT33xx PA Controller");
    EXPECT_EQ(Accepted(), kOwnList);
    // The main form stays disabled while the programmer is open; the close test shows it enabled
    // again afterwards.
    EXPECT_FALSE(form->isEnabled());
    EXPECT_TRUE(window->mAdvancedShown);
    // The window's outer size, frame included.
    EXPECT_EQ(platform::OuterPixelsForClient(window->size()),
              QSize(TwipsToPixels(15050), TwipsToPixels(11050)));
    // In the advanced view every frame is inside the window; only the
    // scrolling inner panel of the option boxes reaches beyond its holder.
    const QStringList cut = ControlsCutOff(window, {QStringLiteral("pbxDeviceOptionsSec")});
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(window->focusWidget(), window->txtSerialNumber);
    EXPECT_FALSE(window->txtSerialNumber->isReadOnly());
    EXPECT_EQ(window->txtSerialNumber->maxLength(), 8);
    EXPECT_EQ(window->txtSNIncrement->text(), "01");
    EXPECT_FALSE(window->txtSNIncrement->isEnabled());
    EXPECT_EQ(window->txtFrequencyAlignment->text(), "+00");
    EXPECT_TRUE(window->cmdFrequencyAlignment->isVisible());
    EXPECT_EQ(window->fraDeviceConfiguration->title(), "     Device Configuration");
    EXPECT_EQ(window->cmdAdvanced->text(), "Hide Ad&vanced Settings");
    // The alert combo: numbers 1 to 90 (9, 10 left out) and the specials, the tenth selected.
    EXPECT_EQ(window->cmbAlertNumber->currentIndex(), 9);
    // The tool bar in its order, captions with their blanks.
    const QStringList keys = {"cmdClose",        "cmdRead",         "cmdProgram",
                              "cmdCustomAlerts", "cmdToneSchedule", "cmdHelp"};
    const QStringList captions = {"&Close    ", "&Read    ", "&Program",
                                  "Alerts    ", "Schedule",  "&Help   "};
    const QList<QAction*> actions = window->tlbMenu->actions();
    ASSERT_EQ(actions.size(), keys.size());
    for (int i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(actions[i]->objectName(), keys[i]);
        EXPECT_EQ(actions[i]->text(), captions[i]);
    }
    // The read tool tip also keeps a trailing blank.
    EXPECT_EQ(actions[1]->toolTip(), "Read ");
}

TEST(AdvancedViewTest, MovesByHalfTheGrowthAndKeepsToTheScreen) {
    struct Case {
        double left;
        bool show;
        int screen;
        double expectLeft;
        int expectWidth;
    };
    const Case cases[] = {
        {5000, true, 19200, 1772.5, 15050},  // centred: 3227.5 to the left
        {1772.5, false, 19200, 5000, 8595},  // and back
        {1000, true, 19200, 100, 15050},     // left edge: 100
        {10000, true, 19200, 4050, 15050},   // right edge 100 twips inside the screen
        {12000, false, 19200, 10505, 8595},  // narrowing near the right edge
        {1000, true, 14000, 100, 15050},     // wider than the screen: left 100
    };
    for (const Case& c : cases) {
        // Growth is 15050 − 8595 = 6455 twips, so the window moves by 3227.5: 5000 − 3227.5 =
        // 1772.5 when widening and back to 5000 when narrowing. Right edge: 10000 − 3227.5 =
        // 6772.5 would end at 21822.5, past 19200 − 100, so left becomes 19100 − 15050 = 4050;
        // narrowing from 12000 gives 19100 − 8595 = 10505. A negative or too-wide result is held
        // at 100.
        const AdvancedPlacement p = PlaceAdvancedView(c.left, 8595, 15050, c.show, c.screen);
        EXPECT_DOUBLE_EQ(p.left, c.expectLeft) << c.left << " " << c.show;
        EXPECT_EQ(p.width, c.expectWidth);
    }
}

TEST_F(ProgrammerTest, AdvancedButtonTogglesWidthCaptionAndFocus) {
    Configure(0);
    ASSERT_NE(OpenProgrammer(), nullptr);
    // Hiding narrows the outer width to 8595 twips and changes the caption; showing again widens
    // to 15050 and focuses chkProgramDeviceOptions.
    window->cmdAdvanced->click();
    EXPECT_FALSE(window->mAdvancedShown);
    EXPECT_EQ(platform::OuterPixelsForClient(window->size()).width(), TwipsToPixels(8595));
    EXPECT_EQ(window->cmdAdvanced->text(), "Ad&vanced Settings");
    window->cmdAdvanced->click();
    EXPECT_TRUE(window->mAdvancedShown);
    EXPECT_EQ(platform::OuterPixelsForClient(window->size()).width(), TwipsToPixels(15050));
    EXPECT_EQ(window->focusWidget(), window->chkProgramDeviceOptions);
}

TEST_F(ProgrammerTest, EveryVisibleControlAndToolButtonHasAnAccessibleName) {
    Configure(0);
    ASSERT_NE(OpenProgrammer(), nullptr);
    struct View {
        const char* name;
        bool advanced;
    };
    for (const View& v : {View{"advanced shown", true}, View{"advanced hidden", false},
                          View{"advanced shown again", true}}) {
        SCOPED_TRACE(v.name);
        // Toggled only when the view differs, so the three passes check shown, hidden and shown
        // again.
        if (window->mAdvancedShown != v.advanced) window->cmdAdvanced->click();
        ASSERT_EQ(window->mAdvancedShown, v.advanced);
        EXPECT_EQ(UnnamedControls(window), QStringList());
    }
    // Tool buttons are checked through their widgets, since the actions themselves are not
    // widgets.
    for (QAction* action : window->tlbMenu->actions()) {
        QWidget* button = window->tlbMenu->widgetForAction(action);
        ASSERT_NE(button, nullptr) << action->objectName().toStdString();
        EXPECT_FALSE(platform::AccessibleName(button).isEmpty())
            << action->objectName().toStdString();
    }
}

TEST_F(ProgrammerTest, FrameTitleBoxesEndBeforeTheCaptionsFirstLetter) {
    Configure(0);
    ASSERT_NE(OpenProgrammer(), nullptr);
    for (BitBoxFrame* frame : {window->fraDeviceConfiguration, window->fraDeviceOptions}) {
        SCOPED_TRACE(frame->objectName().toStdString());
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.textAlignment = frame->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect label = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxLabel, frame);
        const QString title = frame->title();
        // The title's leading blanks leave the room the title box sits in; their width, added to
        // the label's left, gives the x of the first letter.
        const int blanks = static_cast<int>(title.size() - QString(title).trimmed().size());
        ASSERT_GT(blanks, 0);
        const int firstLetter =
            label.left() + frame->fontMetrics().horizontalAdvance(title.left(blanks));
        const QRect box = frame->titleBox->geometry();
        EXPECT_LE(box.right(), firstLetter) << "box " << box.left() << ".." << box.right();
        EXPECT_GE(box.left(), 0);
        // It still sits on the caption's line.
        EXPECT_TRUE(box.intersects(QRect(0, label.top(), frame->width(), label.height())));
    }
}

TEST_F(ProgrammerTest, CloseIsRefusedWhileCommandsOrTheBusyGuardHoldTheWindow) {
    Configure(0);
    ASSERT_NE(OpenProgrammer(), nullptr);
    // Disabling the command buttons greys Read but not Help, and the window refuses to close.
    window->EnableCommandButtons(false);
    EXPECT_FALSE(window->tlbMenu->findChild<QAction*>("cmdRead")->isEnabled());
    EXPECT_TRUE(window->tlbMenu->findChild<QAction*>("cmdHelp")->isEnabled());
    EXPECT_FALSE(window->close());
    window->EnableCommandButtons(true);
    {
        // BusyGuards nest: ConnectToDevice re-enables the window it disabled, yet the window stays
        // disabled until the outer guard ends.
        ProgrammerWindow::BusyGuard outer(window);
        {
            ProgrammerWindow::BusyGuard inner(window);
            // The identification enables the window it disabled; the guard holds.
            ConnectToDevice(false, true, window);
            EXPECT_FALSE(window->isEnabled());
        }
        EXPECT_FALSE(window->isEnabled());
        EXPECT_FALSE(window->close());
    }
    EXPECT_TRUE(window->isEnabled());
    QPointer<QWidget> alive = window;
    // Once nothing holds it, close succeeds and the deferred delete destroys the window; the
    // pointer is dropped because it now dangles.
    EXPECT_TRUE(window->close());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    window = nullptr;
    EXPECT_TRUE(form->isEnabled());
}

TEST_F(ProgrammerTest, ToolBarKeysRunTheirCommandButtons) {
    Configure(0);
    ASSERT_NE(OpenProgrammer(), nullptr);
    bool sawAlerts = false;
    // Each tool-bar action must click its button exactly once.
    for (const char* key : {"cmdRead", "cmdProgram", "cmdHelp", "cmdCustomAlerts"}) {
        QSignalSpy clicked(window->findChild<QPushButton*>(key), &QPushButton::clicked);
        window->tlbMenu->findChild<QAction*>(key)->trigger();
        EXPECT_EQ(clicked.count(), 1) << key;
        QWidget* alerts = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "KX_GEN_CustomAlertsProgrammer" && w->isVisible()) alerts = w;
        // Closed after the walk: the window takes its own top-level pop-ups with it.
        if (alerts) {
            sawAlerts = true;
            // The custom alerts window disables the programmer; closing it re-enables the
            // programmer and puts focus on the general options list.
            EXPECT_FALSE(window->isEnabled());
            alerts->close();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(window->isEnabled());
            EXPECT_EQ(window->focusWidget(), window->lvwGeneralOptions);
        }
    }
    EXPECT_TRUE(sawAlerts);
    window->RunToolbarKey("cmdAdvanced");  // not a tool-bar command: nothing
    EXPECT_TRUE(window->mAdvancedShown);
    // The schedule action pops up the schedule menu, checked visible and then closed.
    window->tlbMenu->findChild<QAction*>("cmdToneSchedule")->trigger();
    EXPECT_TRUE(window->mnuSchedule->isVisible());
    window->mnuSchedule->close();
}

TEST_F(ProgrammerTest, ScheduleItemsOpenWithTheirListAndDeviceOperationsUseTheWindowsOwn) {
    Configure(0);
    ASSERT_NE(OpenProgrammer(), nullptr);
    struct Case {
        int index;
        const char* window;
        std::vector<std::pair<QString, double>> accepted;
    };
    const Case cases[] = {
        {0, "KX_GEN_ToneSchedule", kOwnList},
        {1, "KX_GEN_ToneScheduleCalendar", {{"LQT3355", 4.17}, {"LQT3385", 4.17}}}};
    // Item 0 opens the tone schedule, which keeps the programmer's list; item 1 opens the
    // calendar, which installs its own versions, 4.17 for both models. The programmer is disabled
    // while either is open.
    for (const Case& c : cases) {
        window->mnuSchedule
            ->findChild<QAction*>(QStringLiteral("mnuScheduleOptions_%1").arg(c.index))
            ->trigger();
        QWidget* opened = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == c.window && w->isVisible()) opened = w;
        ASSERT_NE(opened, nullptr) << c.window;
        EXPECT_EQ(Accepted(), c.accepted);
        EXPECT_FALSE(window->isEnabled());
        opened->close();
        EXPECT_TRUE(window->isEnabled());
    }
    // Restores the programmer's list after the calendar window changed it.
    window->UseOwnAcceptedDevices();
    EXPECT_EQ(Accepted(), kOwnList);
}

TEST_F(ProgrammerTest, EnterMovesOnFromTheSerialBoxAndTheAlertCombo) {
    Configure(0);
    ASSERT_NE(OpenProgrammer(), nullptr);
    // Focus set on a widget reaches QApplication::focusWidget only in the active window.
    window->activateWindow();
    for (QWidget* start :
         std::initializer_list<QWidget*>{window->txtSerialNumber, window->cmbAlertNumber}) {
        start->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), start);
        // Enter must move focus away from both the serial box and the alert combo.
        QTest::keyClick(start, Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), start) << start->objectName().toStdString();
    }
}

TEST_F(ProgrammerTest, ChannelConfirmationSurvivesReopeningAndTheSecondaryCountDoesNot) {
    Configure(0);
    ASSERT_NE(OpenProgrammer(), nullptr);
    window->SetChannelFrequencyConfirmed(true);
    // Both values are set, then the window is closed and reopened from the menu: the confirmation
    // is kept, the secondary count starts again at 0.
    window->mSecFrequencyCount = 5;
    window->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    form->RunMenuItem(MenuId::WirelessDevices, 0);
    window = qobject_cast<KX_GEN_LQT33xxProgrammer*>(form->LastOpenedWindow());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitFor([this] { return window->Loaded(); }));
    EXPECT_TRUE(window->ChannelFrequencyConfirmed());
    EXPECT_EQ(window->mSecFrequencyCount, 0);
}
