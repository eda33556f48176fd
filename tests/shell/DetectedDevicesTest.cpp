/*
 * Tests the detected-devices menu, the Reconnect button and the device window that opens by
 * itself, all against a main form built by the ShellTest fixture and talking to simulated
 * answering devices. DetectedDeviceItems turns a scan list into captions with one check mark.
 * SetDetectedDevicesMenu rebuilds the menu from gDetectedDevices, and triggering an entry stores
 * its port, reconnects and moves the mark. AutomaticWindowItem maps an exact model string to a
 * menu item, and that window opens only after a timer runs and after any open LinkSession has
 * ended. The globals gDetectedDevices, gDetectedModel and gSettings are shared with the form, so
 * each test sets them before it acts.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

#include "ShellFixture.h"
#include "serial/AcceptedDevices.h"
#include "serial/ConnectedDevice.h"
#include "serial/LinkSession.h"
#include "shell/DetectedDevicesMenu.h"

namespace {

// Builds one scan result. The port is narrowed to int16_t, so only small COM numbers such as 1 or
// 4 are passed. Settings are stored with their blanks so that later checks can show the trimming.
DetectedDevice Found(int port, const char* settings, const char* model, const char* serial) {
    DetectedDevice d;
    d.Port = static_cast<int16_t>(port);
    d.Settings = settings;
    d.Model = model;
    d.DeviceSerial = serial;
    return d;
}

// The empty subclass gives these cases the ShellTest form, simulator and settings setup under
// their own suite name.
class DetectedDevicesTest : public ShellTest {};

}  // namespace

TEST(DetectedDeviceItemsTest, CaptionsAndTheCheckMark) {
    // A list holding only a default entry yields no items, and so does an empty list. Items appear
    // only when real devices follow the default entry.
    EXPECT_TRUE(DetectedDeviceItems({DetectedDevice{}}, 1, "38400,N,8,1").empty());
    EXPECT_TRUE(DetectedDeviceItems({}, 1, "38400,N,8,1").empty());

    // With real devices after it, the default entry becomes the "-" item. The menu later shows
    // that item as a separator.
    const std::vector<DetectedDevice> found = {DetectedDevice{},
                                               Found(1, "115200,N,8,1", "KR6285", "00012345"),
                                               Found(4, " 9600,N,8,1 ", "LQT3355", "00000042")};
    // The current port 4 with "9600,N,8,1 " matches entry 2 only once blanks are trimmed on both
    // sides. That makes it the one checked item, even though the stored settings differ in blanks.
    const auto items = DetectedDeviceItems(found, 4, "9600,N,8,1 ");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].caption, "-");
    // A caption reads model, serial, COM port and then the trimmed settings in brackets. Item 1 is
    // on port 1, not the current port 4, so it stays unchecked.
    EXPECT_EQ(items[1].caption, "KR6285, S/N: 00012345 on COM 1 (115200,N,8,1)");
    EXPECT_FALSE(items[1].checked);
    EXPECT_EQ(items[2].caption, "LQT3355, S/N: 00000042 on COM 4 (9600,N,8,1)");
    EXPECT_TRUE(items[2].checked);
    // device is the index into the scan list, here 2. It is how a chosen item finds its entry.
    EXPECT_EQ(items[2].device, 2);
    // The chosen settings are trimmed and their dashes become commas, so " 9600-N-8-1 " gives
    // "9600,N,8,1".
    EXPECT_EQ(ChosenDeviceSettings(" 9600-N-8-1 "), "9600,N,8,1");
}

TEST_F(DetectedDevicesTest, ChoosingADeviceStoresItsPortConnectsAndMovesTheCheckMark) {
    // Two devices answer, on ports 1 and 2. Starting on port 1 makes the first connection report
    // KR6285.
    AddAnsweringDevice("KR6285", 1);
    AddAnsweringDevice("LQT3355", 2);
    Configure({.comPort = 1});
    ASSERT_NE(Start(), nullptr);
    ASSERT_EQ(gDetectedModel, "KR6285");

    gDetectedDevices = {DetectedDevice{}, Found(1, "38400,N,8,1", "KR6285", "00012345"),
                        Found(2, " 38400,N,8,1 ", "LQT3355", "00012345")};
    // The rebuild gives four actions: the fixed first item, a separator from the default entry,
    // and one item per device. The port-1 device is checked because the settings hold port 1.
    form->SetDetectedDevicesMenu();
    QMenu* menu = form->Menu(MenuId::DetectedDevices);
    ASSERT_EQ(menu->actions().size(), 4);
    EXPECT_TRUE(menu->actions()[1]->isSeparator());
    EXPECT_TRUE(menu->actions()[2]->isChecked());
    EXPECT_FALSE(menu->actions()[3]->isChecked());

    // Triggering the port-2 item connects to it. Flushing deferred deletes removes any objects the
    // reconnect scheduled for deletion before the checks run.
    menu->actions()[3]->trigger();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(gDetectedModel, "LQT3355");
    EXPECT_EQ(form->lblConnectionStatus->text(), "Connected to LQT3355 on COM 2 (38400,N,8,1)");
    EXPECT_TRUE(form->isEnabled());
    // Reloading the settings file proves the port and settings were written, not only changed in
    // memory. The settings are compared trimmed because the entry was stored with blanks.
    ASSERT_TRUE(LoadSettings());  // stored in the settings file
    EXPECT_EQ(gSettings.ComPort, 2);
    EXPECT_EQ(gSettings.ComSettings.Trimmed(), "38400,N,8,1");
    // The menu keeps its four actions, and the mark moves from the port-1 item to the port-2 item.
    ASSERT_EQ(menu->actions().size(), 4);
    EXPECT_FALSE(menu->actions()[2]->isChecked());
    EXPECT_TRUE(menu->actions()[3]->isChecked());

    // A scan that found nothing leaves only the first item.
    gDetectedDevices = {DetectedDevice{}};
    form->SetDetectedDevicesMenu();
    // No separator or device items remain, only the fixed auto-detect item.
    EXPECT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), "Auto Detect Connected Devices");
}

TEST_F(DetectedDevicesTest, ReconnectConnectsAgainAndDoesNothingWithoutAPort) {
    devsim::DeviceSimulator& sim = AddAnsweringDevice("KR6285");
    // Silent means the device on port 1 exists but never answers. Start-up therefore ends not
    // connected, yet Reconnect stays enabled.
    sim.SetSilent(true);
    Configure({.comPort = 1});
    ASSERT_NE(Start(), nullptr);
    EXPECT_EQ(form->lblConnectionStatus->text(), "Not Connected: no answer on COM 1");
    EXPECT_TRUE(form->cmdReconnect->isEnabled());
    // Reconnect to a device that still does not answer says so again.
    form->lblConnectionStatus->clear();
    form->cmdReconnect->click();
    EXPECT_EQ(form->lblConnectionStatus->text(), "Not Connected: no answer on COM 1");
    EXPECT_TRUE(form->isEnabled());

    sim.SetSilent(false);
    form->cmdReconnect->click();
    // Once the device answers, Reconnect connects and the status shows the default settings
    // 38400,N,8,1.
    EXPECT_EQ(form->lblConnectionStatus->text(), "Connected to KR6285 on COM 1 (38400,N,8,1)");
    EXPECT_TRUE(form->isEnabled());

    // With port 0 stored, Reconnect must send nothing. The transcript was cleared just before and
    // stays empty.
    gSettings.ComPort = 0;
    sim.ClearTranscript();
    form->cmdReconnect->click();
    EXPECT_TRUE(sim.TranscriptLines().empty());
}

TEST_F(DetectedDevicesTest, TheConnectedModelsWindowOpensByItself) {
    // Each case gives the model the simulator reports and the objectName of the window expected to
    // open. An empty title means the title is not checked.
    struct Case {
        const char* model;
        const char* window;
        const char* title;  // "" for a real window
    };
    const Case cases[] = {
        {"KR6285", "KX_PPM_MainSystem", "KX_PPM_MainSystem - KR6285"},
        {"LQT6655", "KX_GEN_SerialDataTerminal", ""},
        {"LQT3385", "KX_GEN_LQT33xxProgrammer", "KX_GEN_LQT33xxProgrammer"},
        {"HNZ-58", "KX_GEN_PendantProgrammer", "KX_GEN_PendantProgrammer"},
    };
    devsim::DeviceSimulator& sim = AddAnsweringDevice("KR6285");
    Configure({.comPort = 1, .autoShowDeviceWindow = true});
    ASSERT_NE(Start(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        // Closing the previous case's window and flushing deferred deletes ensures
        // LastOpenedWindow can only match the window this case opens.
        if (QWidget* open = form->LastOpenedWindow()) open->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Switching the profile makes the same simulator answer as the next model, and Reconnect
        // picks that model up.
        sim.SetProfile(devsim::ProfileFor(c.model));
        form->cmdReconnect->click();
        ASSERT_EQ(gDetectedModel, c.model);
        // Not from within the connection: only once the timer has run.
        ASSERT_TRUE(WaitFor([&] {
            return form->LastOpenedWindow() && form->LastOpenedWindow()->objectName() == c.window;
        }));
        if (*c.title) {
            EXPECT_EQ(form->LastOpenedWindow()->windowTitle(), c.title);
        }
        // While the device window is open the main form stays disabled.
        EXPECT_FALSE(form->isEnabled());
    }
}

TEST_F(DetectedDevicesTest, NoWindowOpensWithTheOptionClearOrNoDevice) {
    devsim::DeviceSimulator& sim = AddAnsweringDevice("KR6285");
    Configure({.comPort = 1, .autoShowDeviceWindow = false});
    ASSERT_NE(Start(), nullptr);
    // With the option off, a run of event processing after start-up opens no window.
    RunFor(150);
    EXPECT_EQ(form->LastOpenedWindow(), nullptr);

    // The option is now on, but the silent device leaves the model at "N/A". That string has no
    // table entry, so nothing opens and the form stays enabled.
    gSettings.AutoShowDeviceWindow = true;
    sim.SetSilent(true);
    form->cmdReconnect->click();
    RunFor(150);
    EXPECT_EQ(gDetectedModel, "N/A");
    EXPECT_EQ(form->LastOpenedWindow(), nullptr);
    EXPECT_TRUE(form->isEnabled());
}

// Every listed model maps to one menu and item index. Several models share an item; for example,
// JG-ZOB-xxxx, JG6xxx and NUM_PNL all map to WirelessDevices item 16.
TEST(AutomaticWindowTableTest, ModelsMapToTheirItems) {
    struct Case {
        const char* model;
        MenuId menu;
        int index;
    };
    const Case cases[] = {
        {"KR8285", MenuId::Systems, 6},
        {"KR6155", MenuId::Systems, 2},
        {"KR6255", MenuId::LegacySystems, 0},
        {"KR6285", MenuId::Systems, 1},
        {"KR6235", MenuId::Systems, 0},
        {"LQT6655", MenuId::Settings, 3},
        {"LQT3385", MenuId::WirelessDevices, 0},
        {"LQT3355", MenuId::WirelessDevices, 0},
        {"LQT30xx", MenuId::WirelessDevices, 1},
        {"LQT36xx", MenuId::WirelessDevices, 3},
        {"LQT3485", MenuId::WirelessDevices, 5},
        {"LQT3435", MenuId::WirelessDevices, 6},
        {"LQT3433", MenuId::WirelessDevices, 7},
        {"LQT805x", MenuId::WirelessDevices, 9},
        {"HB-8XX", MenuId::WirelessDevices, 11},
        {"DMX/JG-RUF-537", MenuId::WirelessLegacyDevices, 1},
        {"JG-ZOB-xxxx", MenuId::WirelessDevices, 16},
        {"JG6xxx", MenuId::WirelessDevices, 16},
        {"NUM_PNL", MenuId::WirelessDevices, 16},
        {"DMX-588", MenuId::WirelessDevices, 18},
        {"HNZ-59", MenuId::WirelessLegacyDevices, 0},
        {"HNZ-58", MenuId::WirelessLegacyDevices, 0},
        {"MZKD-xx", MenuId::Settings, 3},
        {"KR858-xx", MenuId::Settings, 3},
        {"Dure Rozid", MenuId::Settings, 3},
        {"NYB-8", MenuId::Settings, 3},
    };
    for (const Case& c : cases) {
        const auto item = AutomaticWindowItem(c.model);
        ASSERT_TRUE(item.has_value()) << c.model;
        EXPECT_EQ(item->menu, c.menu) << c.model;
        EXPECT_EQ(item->index, c.index) << c.model;
    }
    // Lookup is exact: "N/A", an empty string, a lower-case name and a name with a trailing blank
    // all find nothing.
    for (const char* model : {"N/A", "", "kr6285", "KR6285 ", "XYZ"})
        EXPECT_FALSE(AutomaticWindowItem(model).has_value()) << model;
}

TEST_F(DetectedDevicesTest, TheAutomaticWindowWaitsForAnExchangeToEnd) {
    AddAnsweringDevice("KR6285");
    Configure({.comPort = 1, .autoShowDeviceWindow = false});
    ASSERT_NE(Start(), nullptr);
    gSettings.AutoShowDeviceWindow = true;
    {
        // While this LinkSession lives, an exchange is in progress. ShowDetectedDeviceMenu must
        // postpone the window even after events have run.
        LinkSession exchange;
        form->ShowDetectedDeviceMenu();
        RunFor(150);
        EXPECT_EQ(form->LastOpenedWindow(), nullptr);
    }
    // Leaving the block ends the exchange, and the postponed KR6285 window then opens by itself.
    ASSERT_TRUE(WaitFor([&] { return form->LastOpenedWindow() != nullptr; }));
    EXPECT_EQ(form->LastOpenedWindow()->objectName(), "KX_PPM_MainSystem");
    EXPECT_FALSE(form->isEnabled());
}
