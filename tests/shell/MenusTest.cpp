/*
 * Tests the main form's menus and toolbar. For each item it checks the caption, the model and
 * accepted-device list the item sets, and the window it opens, with the form disabled while that
 * window lives. It also covers hidden items, separators, administrator gating and the KR8285 clock
 * command. WindowItems lists the fixed items, and AllWindowItems adds the same five items for each
 * base-station model menu. Windows without a registered factory open as KX_PlaceholderWindow,
 * whose title and loading form are checked; RegisterTaskWindow swaps in a real widget. The globals
 * gSelectedModel, gSupportedDevices and gAdminLoggedIn carry state between the form and the test.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <utility>

#include "ShellFixture.h"
#include "core/AdminPassword.h"
#include "platform/PumpEvents.h"
#include "serial/AcceptedDevices.h"
#include "serial/clsSerialCommAPI.h"
#include "shell/KX_PlaceholderWindow.h"
#include "shell/TaskWindowFactory.h"

namespace {

class MenusTest : public ShellTest {
  protected:
    // Starts the form on COM 7 with no simulated device added, so these tests exercise the menus
    // rather than a device.
    void StartIdle() {
        Configure({.comPort = 7});
        ASSERT_NE(Start(), nullptr);
    }
};

// One accepted device, with the minimum version an item must put into gSupportedDevices. The
// version is compared with EXPECT_DOUBLE_EQ.
struct Row {
    const char* model;
    double minimum;
};

// Every item that opens a window, as the menus must offer it.
struct WindowItem {
    MenuId menu;
    // The position among the menu's actions, counting separators and hidden items, as MenuItem
    // expects it.
    int index;
    // "&&" stands for a literal ampersand and "&" marks a mnemonic. Trailing blanks are part of
    // the expected text.
    const char* caption;
    const char* model;  // nullptr: gSelectedModel unchanged
    // The expected contents of gSupportedDevices, in order.
    std::vector<Row> accepted;
    // When false, the item must leave gSupportedDevices exactly as it was.
    bool setsAccepted;
    const char* window;
    // Appended to the window name to form a placeholder's title; for example, "KX_PPM_MainSystem"
    // plus " - KR6235".
    const char* captionSuffix;
    // True when the placeholder's mLoadingForm must be the main form. Among the fixed items, only
    // the JG-RUF-537 row sets it.
    bool loadingForm;
};

const std::vector<WindowItem>& WindowItems() {
    using M = MenuId;
    // The list is built once. AllWindowItems takes a copy, so the rows it adds never reach this
    // list.
    static const std::vector<WindowItem> items = {
        {M::Settings,
         0,
         "Configuration && Settings",
         nullptr,
         {},
         false,
         "KX_GEN_Configure",
         "",
         false},
        {M::Settings,
         3,
         "Serial Data Terminal",
         nullptr,
         {{"KR858-xx", 0},
          {"MZKD-xx", 0},
          {"DMX/JG-RUF-537", 0},
          {"Dure Rozid", 0},
          {"NYB-8", 0},
          {"LQT6655", 0}},
         true,
         "KX_GEN_SerialDataTerminal",
         "",
         false},
        {M::Systems,
         0,
         "KR6235 Base Station",
         "KR6235",
         {{"KR6235", 1.00}},
         true,
         "KX_PPM_MainSystem",
         " - KR6235",
         false},
        {M::Systems,
         1,
         "KR6285 Base Station",
         "KR6285",
         {{"KR6285", 1.00}},
         true,
         "KX_PPM_MainSystem",
         " - KR6285",
         false},
        {M::Systems,
         2,
         "KR6155 Base Station",
         "KR6155",
         {{"KR6155", 1.05}},
         true,
         "KX_PPM_MainSystem",
         " - KR6155",
         false},
        {M::Systems,
         4,
         "LQT6655 Wireless Gateway",
         "LQT6655",
         {{"LQT6655", 1.00}},
         true,
         "KX_GEN_LQT6655",
         "",
         false},
        {M::Systems,
         6,
         "KR8285 Alarm Input Module ",
         "KR8285",
         {{"KR8285", 1.00}},
         true,
         "KX_PPM_MainMessages",
         "",
         false},
        {M::LegacySystems,
         0,
         "KR6255 Base Station",
         "KR6255",
         {{"KR6255", 3.20}},
         true,
         "KX_PPM_MainSystem",
         " - KR6255",
         false},
        {M::WirelessDevices,
         0,
         "LQT33xx PA Controller",
         "LQT3355",
         {{"LQT3355", 3.18}, {"LQT3385", 4.00}},
         true,
         "KX_GEN_LQT33xxProgrammer",
         "",
         false},
        {M::WirelessDevices,
         1,
         "LQT30xx PA Speaker",
         "LQT30xx",
         {{"LQT30xx", 1.00}},
         true,
         "KX_GEN_LQT30xxProgrammer",
         "",
         false},
        {M::WirelessDevices,
         3,
         "LQT36xx Intercom Station",
         "LQT36xx",
         {{"LQT36xx", 1.03}},
         true,
         "KX_GEN_LQT36xxProgrammer",
         "",
         false},
        {M::WirelessDevices,
         5,
         "LQT3485 Corridor Light",
         "LQT3485",
         {{"LQT3485", 1.02}},
         true,
         "KX_GEN_LQT3485Programmer",
         "",
         false},
        {M::WirelessDevices,
         6,
         "LQT3435 Beacon Light",
         "LQT3435",
         {{"LQT3435", 1.00}},
         true,
         "KX_GEN_LQT3435Programmer",
         "",
         false},
        {M::WirelessDevices,
         7,
         "LQT3433 Wired Beacon Light",
         "LQT3433",
         {{"LQT3433", 1.00}},
         true,
         "KX_GEN_LQT3433Programmer",
         "",
         false},
        {M::WirelessDevices,
         9,
         "LQT80xx Message Board",
         "LQT805x",
         {{"LQT805x", 1.00}},
         true,
         "KX_GEN_LQT80xxProgrammer",
         "",
         false},
        {M::WirelessDevices,
         11,
         "HB-8xx Buttons && Wall Stations",
         "HB-8XX",
         {{"HB-8XX", 1.00}},
         true,
         "KX_GEN_HB8xxProgrammer",
         "",
         false},
        {M::WirelessDevices,
         16,
         "Synchronized Clock",
         "JG6xxx",
         {{"JG6xxx", 2.15}, {"JG-ZOB-xxxx", 2.15}, {"NUM_PNL", 1.00}},
         true,
         "KX_GEN_ClockProgrammer",
         "",
         false},
        {M::WirelessDevices,
         18,
         "DMX-588 Data Receiver",
         "DMX-588",
         {{"DMX-588", 1.00}},
         true,
         "KX_GEN_DMX588Programmer",
         "",
         false},
        {M::WirelessLegacyDevices,
         0,
         "HNZ-58 && HNZ-59",
         nullptr,
         {{"HNZ-58", 2.00}, {"HNZ-59", 2.10}},
         true,
         "KX_GEN_PendantProgrammer",
         "",
         false},
        {M::WirelessLegacyDevices,
         1,
         "JG-RUF-537",
         nullptr,
         {{"DMX/JG-RUF-537", 2.10}},
         true,
         "KX_GEN_ToneSchedule",
         "",
         true},
        {M::Help,
         3,
         "&About Zorvane Programming Software (Orbek)",
         nullptr,
         {},
         false,
         "KX_SYS_About",
         "",
         false},
        {M::KR8285,
         0,
         "Pre-Programmed &Messages",
         "KR8285",
         {{"KR8285", 1.00}},
         true,
         "KX_PPM_MainMessages",
         "",
         false},
    };
    return items;
}

// The five windows of each base-station model menu.
void AddModelMenuItems(std::vector<WindowItem>& items, MenuId menu, const char* model,
                       double minimum, const char* caption0, const char* caption1) {
    // All five items of a model menu accept only that model at the given minimum, for example
    // KR6255 at 3.20.
    const std::vector<Row> row{{model, minimum}};
    items.push_back({menu, 0, caption0, model, row, true, "KX_PPM_MainSystem", "", false});
    items.push_back({menu, 1, caption1, model, row, true, "KX_PPM_MainMessages", "", false});
    // The weekly and calendar schedule windows are the two that expect the main form as their
    // loading form.
    items.push_back({menu, 3, "&Weekly Tone && Bell Schedule", model, row, true,
                     "KX_GEN_ToneSchedule", "", true});
    items.push_back({menu, 4, "&Calendar Tone && Bell Schedule", model, row, true,
                     "KX_GEN_ToneScheduleCalendar", "", true});
    items.push_back({menu, 5, "Manual Tone && Bell &Activation", model, row, true,
                     "KX_GEN_ToneManualActivation", "", false});
}

// Adds the four model menus, each with five items, for twenty rows more. KR6235 uses different
// captions for its first two items.
std::vector<WindowItem> AllWindowItems() {
    std::vector<WindowItem> items = WindowItems();
    AddModelMenuItems(items, MenuId::KR6155, "KR6155", 1.05, "&System Devices && Messaging",
                      "Pre-Programmed &Messages && Activation");
    AddModelMenuItems(items, MenuId::KR6255, "KR6255", 3.20, "&System Devices && Messaging",
                      "Pre-Programmed &Messages && Activation");
    AddModelMenuItems(items, MenuId::KR6285, "KR6285", 1.00, "&System Devices && Messaging",
                      "Pre-Programmed &Messages && Activation");
    AddModelMenuItems(items, MenuId::KR6235, "KR6235", 1.00, "&System Events && Activation",
                      "Pre-Programmed Activation");
    return items;
}

}  // namespace

TEST_F(MenusTest, EveryWindowItemSetsTheModelAndAcceptedDevicesAndOpensItsWindow) {
    StartIdle();
    for (const WindowItem& item : AllWindowItems()) {
        SCOPED_TRACE(std::string(item.caption) + " -> " + item.window);
        QAction* action = form->MenuItem(item.menu, item.index);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), item.caption);

        // "before" and 9.99 are sentinels that no item sets, so they show whether the trigger
        // changed the model and the accepted list.
        gSelectedModel = "before";
        gSupportedDevices = {AcceptedDevice("before", 9.99)};
        ASSERT_TRUE(form->isEnabled());
        action->trigger();

        // A null model means the item must leave the sentinel in place.
        EXPECT_EQ(gSelectedModel, item.model ? QString(item.model) : QString("before"));
        if (item.setsAccepted) {
            ASSERT_EQ(gSupportedDevices.size(), item.accepted.size());
            for (size_t i = 0; i < item.accepted.size(); ++i) {
                EXPECT_EQ(gSupportedDevices[i].Model, item.accepted[i].model);
                EXPECT_DOUBLE_EQ(gSupportedDevices[i].Version, item.accepted[i].minimum);
            }
        } else {
            ASSERT_EQ(gSupportedDevices.size(), 1u);
            EXPECT_EQ(gSupportedDevices[0].Model, "before");
        }

        // QPointer becomes null when the window is destroyed, which the loop uses to prove that
        // closing deletes the window.
        QPointer<QWidget> window = form->LastOpenedWindow();
        ASSERT_FALSE(window.isNull());
        EXPECT_EQ(window->objectName(), item.window);
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(form->isEnabled());
        // Only placeholders are checked for title and loading form. A registered window is some
        // other widget and has neither.
        if (auto* placeholder = qobject_cast<KX_PlaceholderWindow*>(window.data())) {
            EXPECT_EQ(placeholder->windowTitle(), QString(item.window) + item.captionSuffix);
            EXPECT_EQ(placeholder->mLoadingForm.data(),
                      item.loadingForm ? static_cast<QWidget*>(form) : nullptr);
        }
        // Closing must destroy the window and re-enable the form before the next item runs.
        // Otherwise the next item's enabled assertion fails.
        window->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull());
        EXPECT_TRUE(form->isEnabled());
    }
}

TEST_F(MenusTest, HiddenItemsAreHiddenAndSeparatorsAreSeparators) {
    StartIdle();
    struct Hidden {
        MenuId menu;
        int index;
    };
    // Each pair is a menu and action position whose action must exist but be invisible.
    const Hidden hidden[] = {{MenuId::Systems, 3},
                             {MenuId::Systems, 4},
                             {MenuId::WirelessDevices, 13},
                             {MenuId::WirelessDevices, 14},
                             {MenuId::WirelessDevices, 15},
                             {MenuId::WirelessDevices, 22},
                             {MenuId::Help, 4},
                             {MenuId::Help, 5},
                             {MenuId::KR8285, 1}};
    for (const Hidden& h : hidden) {
        QAction* action = form->MenuItem(h.menu, h.index);
        ASSERT_NE(action, nullptr) << MenuItemObjectName(h.menu, h.index).toStdString();
        EXPECT_FALSE(action->isVisible()) << action->text().toStdString();
    }
    // Model toolbar buttons start hidden, while the four main ones are shown.
    for (const char* key : {"cmdKR8285", "cmdKR6155", "cmdKR6255", "cmdKR6285", "cmdKR6235"})
        EXPECT_FALSE(form->ToolbarButton(key)->isVisible()) << key;
    for (const char* key : {"cmdSettings", "cmdSystems", "cmdWirelessDevices", "cmdHelp"})
        EXPECT_TRUE(form->ToolbarButton(key)->isVisible()) << key;
    EXPECT_EQ(form->ToolbarButton("cmdSystems")->text(), "Base Stations && Consoles ");
    // The buttons show their captions with the designed blanks.
    for (const auto& [key, caption] : {std::pair{"cmdSettings", "     Settings     "},
                                       std::pair{"cmdSystems", "Base Stations && Consoles "},
                                       std::pair{"cmdHelp", "     Help     "}}) {
        auto* button = form->findChild<QToolButton*>(key);
        ASSERT_NE(button, nullptr) << key;
        EXPECT_EQ(button->text(), caption) << key;
    }
    EXPECT_EQ(form->MenuItem(MenuId::Settings, 10)->text(), "E&xit          ");
    EXPECT_TRUE(form->MenuItem(MenuId::Settings, 1)->isSeparator());
    // These two positions hold the submenu entries that lead to the legacy menus.
    EXPECT_EQ(form->MenuItem(MenuId::Systems, 8)->menu(), form->Menu(MenuId::LegacySystems));
    EXPECT_EQ(form->MenuItem(MenuId::WirelessDevices, 20)->menu(),
              form->Menu(MenuId::WirelessLegacyDevices));
    // Items without an action open nothing.
    form->MenuItem(MenuId::WirelessDevices, 22)->trigger();
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(form->LastOpenedWindow(), nullptr);
}

TEST_F(MenusTest, ModelMenusSelectTheirModelBeforeTheyPopUp) {
    StartIdle();
    // Showing the menu, before any item is chosen, already selects KR6155 with a single accepted
    // device at 1.05.
    form->Menu(MenuId::KR6155)->popup(QPoint(0, 0));
    EXPECT_EQ(gSelectedModel, "KR6155");
    ASSERT_EQ(gSupportedDevices.size(), 1u);
    EXPECT_EQ(gSupportedDevices[0].Model, "KR6155");
    EXPECT_DOUBLE_EQ(gSupportedDevices[0].Version, 1.05);
    form->Menu(MenuId::KR6155)->hide();
}

TEST_F(MenusTest, WithoutPasswordEveryoneIsAdministrator) {
    // With an empty stored password, everyone is administrator. Login and logout are both
    // disabled, and the Configuration and Detected Devices items are enabled.
    ASSERT_TRUE(SaveAdminPassword(""));
    StartIdle();
    EXPECT_TRUE(gAdminLoggedIn);
    EXPECT_FALSE(form->MenuItem(MenuId::Settings, 5)->isEnabled());  // Admin Log&in
    EXPECT_FALSE(form->MenuItem(MenuId::Settings, 6)->isEnabled());  // Admin Log&out
    EXPECT_TRUE(form->MenuItem(MenuId::Settings, 0)->isEnabled());   // Configuration
    EXPECT_TRUE(form->MenuItem(MenuId::Settings, 2)->isEnabled());   // Detected Devices
}

TEST_F(MenusTest, WithPasswordOnlyLoginIsOfferedUntilTheAdministratorLogsIn) {
    ASSERT_TRUE(SaveAdminPassword("Secret"));
    StartIdle();
    EXPECT_FALSE(gAdminLoggedIn);
    EXPECT_TRUE(form->MenuItem(MenuId::Settings, 5)->isEnabled());
    EXPECT_FALSE(form->MenuItem(MenuId::Settings, 6)->isEnabled());
    EXPECT_FALSE(form->MenuItem(MenuId::Settings, 0)->isEnabled());
    EXPECT_FALSE(form->MenuItem(MenuId::Settings, 2)->isEnabled());

    // The login window is modal: type the password into it once it shows.
    QTimer::singleShot(0, [] {
        QWidget* login = QApplication::activeModalWidget();
        ASSERT_NE(login, nullptr);
        // The lower-case entry is expected to log in against the stored "Secret".
        login->findChild<QLineEdit*>("txtPassword")->setText("secret");
        login->findChild<QPushButton*>("cmdOk")->click();
    });
    form->MenuItem(MenuId::Settings, 5)->trigger();
    EXPECT_TRUE(gAdminLoggedIn);
    EXPECT_FALSE(form->MenuItem(MenuId::Settings, 5)->isEnabled());
    EXPECT_TRUE(form->MenuItem(MenuId::Settings, 6)->isEnabled());
    EXPECT_TRUE(form->MenuItem(MenuId::Settings, 0)->isEnabled());
    EXPECT_TRUE(form->MenuItem(MenuId::Settings, 2)->isEnabled());

    form->MenuItem(MenuId::Settings, 6)->trigger();  // Admin Log&out
    EXPECT_FALSE(gAdminLoggedIn);
    EXPECT_TRUE(form->MenuItem(MenuId::Settings, 5)->isEnabled());
    EXPECT_FALSE(form->MenuItem(MenuId::Settings, 0)->isEnabled());
    EXPECT_FALSE(form->MenuItem(MenuId::Settings, 2)->isEnabled());
}

TEST_F(MenusTest, ARegisteredWindowReplacesItsPlaceholder) {
    StartIdle();
    QWidget* made = nullptr;
    // The factory receives a context whose mainWindow is saved as the "opener" property. The test
    // later checks that this opener is the form.
    RegisterTaskWindow("KX_GEN_LQT30xxProgrammer", [&made](const TaskWindowContext& context) {
        made = new QWidget();
        made->setProperty("opener", QVariant::fromValue<QObject*>(context.mainWindow));
        return made;
    });
    form->MenuItem(MenuId::WirelessDevices, 1)->trigger();
    // Unregistering right after the trigger means later tests get the placeholder again.
    UnregisterTaskWindow("KX_GEN_LQT30xxProgrammer");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(form->LastOpenedWindow(), made);
    EXPECT_EQ(made->objectName(), "KX_GEN_LQT30xxProgrammer");
    EXPECT_EQ(made->property("opener").value<QObject*>(), form);
    // Closing a registered window also re-enables the form, so re-enabling does not depend on the
    // placeholder class.
    made->close();
    EXPECT_TRUE(form->isEnabled());
}

TEST_F(MenusTest, SetDateAndTimeNowSetsTheAlarmInputModuleClock) {
    devsim::DeviceSimulator& sim = AddAnsweringDevice("KR8285");
    Configure({.comPort = 1});
    ASSERT_NE(Start(), nullptr);
    messages.clear();
    sim.ClearTranscript();
    // Item 3 of the KR8285 menu selects that model, sends one "T" clock line and reports one
    // message.
    form->MenuItem(MenuId::KR8285, 3)->trigger();
    EXPECT_EQ(gSelectedModel, "KR8285");
    EXPECT_EQ(LinesStartingWith(sim, "T").size(), 1u);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Date and time updated succesfully.");

    // A device outside the accepted list is refused before its clock is set.
    sim.SetProfile(devsim::ProfileFor("KR6285"));
    messages.clear();
    sim.ClearTranscript();
    // KR6285 is not in the list this item accepts. The refusal message begins with the detected
    // model, and no clock line is sent.
    form->MenuItem(MenuId::KR8285, 3)->trigger();
    EXPECT_TRUE(LinesStartingWith(sim, "T").empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Detected device (KR6285"));
}

TEST_F(MenusTest, SetDateAndTimeNowKeepsTheMainWindowDisabledWhileTheClockIsSet) {
    // While the clock commands wait for their answers the main window must
    // not start a second exchange (Reconnect, Exit, another window).
    AddAnsweringDevice("KR8285");
    Configure({.comPort = 1});
    ASSERT_NE(Start(), nullptr);
    std::vector<bool> enabledWhileSending;
    // Records the form's enabled state at each transmitted line that starts with 'T'. Every entry
    // must be false, and the form must be enabled again afterwards.
    QObject::connect(gCommPort, &clsSerialCommAPI::DataTransmitted, form,
                     [this, &enabledWhileSending](const QString& text) {
                         if (text.startsWith('T')) enabledWhileSending.push_back(form->isEnabled());
                     });
    form->MenuItem(MenuId::KR8285, 3)->trigger();
    ASSERT_FALSE(enabledWhileSending.empty());
    for (bool enabled : enabledWhileSending) EXPECT_FALSE(enabled);
    EXPECT_TRUE(form->isEnabled());
}

// Configuration and Detected Devices follow the administrator state on every
// path that rebuilds the Settings menu, including the ones that disable and
// enable the main window around a device exchange.
TEST_F(MenusTest, AdminItemsEndInTheSameStateOnEveryPath) {
    // Each path is one way the Settings menu gets rebuilt or the form gets disabled and
    // re-enabled.
    struct Path {
        const char* name;
        std::function<void(KX_MainForm*)> run;
    };
    const Path paths[] = {
        {"start-up", [](KX_MainForm*) {}},
        {"reconnect", [](KX_MainForm* f) { f->cmdReconnect->click(); }},
        {"exchange",
         [](KX_MainForm* f) {
             f->setEnabled(false);
             f->setEnabled(true);
         }},
        {"detected-device menu", [](KX_MainForm* f) { f->SetDetectedDevicesMenu(); }},
        {"admin options again", [](KX_MainForm* f) { f->SetAdminOptions(gAdminLoggedIn); }},
    };
    // Two password states times two login states times five paths give twenty runs, each on a
    // freshly started form.
    for (const bool password : {false, true}) {
        for (const bool loggedIn : {false, true}) {
            for (const Path& path : paths) {
                SCOPED_TRACE(std::string(path.name) + (password ? " password" : " none") +
                             (loggedIn ? " logged in" : " logged out"));
                ASSERT_TRUE(SaveAdminPassword(password ? "Secret" : ""));
                StartIdle();
                gAdminLoggedIn = loggedIn;
                form->SetAdminOptions(loggedIn);  // login or logout
                path.run(form);
                // Administrator rights hold when no password is stored or the user is logged in.
                // Login is offered only with a password while logged out, and logout only with a
                // password while logged in.
                const bool admin = !password || loggedIn;
                EXPECT_EQ(form->MenuItem(MenuId::Settings, 0)->isEnabled(), admin);
                EXPECT_EQ(form->MenuItem(MenuId::Settings, 2)->isEnabled(), admin);
                EXPECT_EQ(form->Menu(MenuId::DetectedDevices)->isEnabled(), admin);
                EXPECT_EQ(form->MenuItem(MenuId::Settings, 5)->isEnabled(), password && !loggedIn);
                EXPECT_EQ(form->MenuItem(MenuId::Settings, 6)->isEnabled(), password && loggedIn);
                // StartIdle builds a new form on each run, so the old one is deleted and its
                // deferred deletes flushed first. Setting form to null stops later code from using
                // the deleted object.
                delete form;
                form = nullptr;
                QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        }
    }
}
