/*
 * Sets up the system window for tests. Each test starts with empty device and event tables and a
 * detected model of "N/A", writes its table files into the program folder with WriteDevices or
 * WriteEvents, picks the model with Select, opens the window with Open and reads the member list
 * through Column. The window is held by a QPointer, so TearDown deletes it only if it still
 * exists. TearDown then closes other shown top-level windows and pumps events before clearing the
 * tables again.
 */
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "basestation/system/KX_PPM_MainSystem.h"
#include "data/DeviceEventFiles.h"
#include "data/RecordFile.h"
#include "data/Settings.h"
#include "data/StationTables.h"
#include "devsim/StationTables.h"
#include "platform/PumpEvents.h"
#include "platform/TaskWindow.h"
#include "serial/AcceptedDevices.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceTest.h"

// The system window on a temporary program folder with a station simulator
// (or nothing) on COM 1 and table files written by the test.
class SystemWindowTest : public DeviceTest {
  protected:
    void SetUp() override {
        DeviceTest::SetUp();
        gDeviceTable.clear();
        gEventTable.clear();
        gDetectedModel = QStringLiteral("N/A");
    }
    void TearDown() override {
        if (window) {
            window->setAttribute(Qt::WA_DeleteOnClose, false);
            delete window.data();
        }
        // Closing every shown top-level window and pumping pending events lets queued work finish
        // before the tables are cleared.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        platform::PumpPendingEvents();
        gDeviceTable.clear();
        gEventTable.clear();
        DeviceTest::TearDown();
    }

    // The station on COM 1 with its tables; the accepted device is the model.
    devsim::DeviceSimulator& Station(const std::string& model) {
        devsim::DeviceSimulator& sim = Device(model);
        // The station tables are kept in `tables`, so they stay held for the rest of the test.
        tables = devsim::InstallStationTables(sim, model);
        return sim;
    }

    void Select(const QString& model) {
        // The given model becomes the only accepted device, at version 1.0.
        gSelectedModel = model;
        gSupportedDevices = {AcceptedDevice(model, 1.0)};
    }

    QString FilePath(const QString& name) const { return Folder() + "/" + name; }

    static DeviceRecord DeviceRow(int id, const QString& name, const char* type, int code,
                                  bool group = false) {
        // Starts value-initialized; `group` sets ReservedDevice, which the load test shows as a
        // red row.
        DeviceRecord d{};
        d.DeviceID = int16_t(id);
        d.Description.Set(name);
        d.Code = code;
        d.DialOutPhone.Set("");
        d.TypeCode.Set(type);
        d.FormatCode.Set("P");
        d.BaudCode.Set("1");
        d.ModeCode.Set("0");
        d.Group1.Set(" ");
        d.Group2.Set(" ");
        d.Group3.Set(" ");
        d.Group4.Set(" ");
        d.SpecialCommand.Set("");
        d.ReservedDevice = group;
        d.InUse = true;
        return d;
    }
    static EventRecord EventRow(int id, const QString& name, int type, int code,
                                const QString& message = {}) {
        EventRecord e{};
        e.EventID = int16_t(id);
        e.Description.Set(name);
        e.Code = code;
        e.EventType = int16_t(type);
        e.EventMode.Set("1");
        e.Settings.Set("");
        e.Message.Set(message);
        e.InUse = true;
        return e;
    }

    // Writes a device file of `slotCount` records holding the given devices and
    // makes it the current device file.
    QString WriteDevices(const std::vector<DeviceRecord>& devices, int slotCount = kDeviceSlots,
                         const QString& name = "Devices.dev") {
        // Slot i gets ID i+1, and each given record then overwrites slot DeviceID-1, so IDs must
        // lie in 1..slotCount; DeviceRow(7, ...) lands in table[6]. The other slots hold default
        // records carrying only their ID.
        std::vector<DeviceRecord> table(static_cast<size_t>(slotCount));
        for (int i = 0; i < slotCount; ++i) table[size_t(i)].DeviceID = int16_t(i + 1);
        for (const DeviceRecord& d : devices) table[size_t(d.DeviceID - 1)] = d;
        const QString path = FilePath(name);
        EXPECT_TRUE(WriteRecordTable(path, table, QString()));
        // Made the current device file, which the window reads when it is constructed.
        gSettings.DeviceFile.Set(path);
        return path;
    }
    QString WriteEvents(const std::vector<EventRecord>& events, int slotCount = kEventSlots,
                        const QString& name = "Events.eve") {
        std::vector<EventRecord> table(static_cast<size_t>(slotCount));
        // Same slot layout as WriteDevices: each event replaces slot EventID-1.
        for (int i = 0; i < slotCount; ++i) table[size_t(i)].EventID = int16_t(i + 1);
        for (const EventRecord& e : events) table[size_t(e.EventID - 1)] = e;
        const QString path = FilePath(name);
        EXPECT_TRUE(WriteRecordTable(path, table, QString()));
        gSettings.EventFile.Set(path);
        return path;
    }

    // Opens the window as the menus do and waits for its connection.
    KX_PPM_MainSystem* Open() {
        window = new KX_PPM_MainSystem();
        // Shown with no owner, then WaitFor polls LoadComplete; the QPointer check keeps the wait
        // from touching a window that has been deleted.
        platform::ShowTaskWindow(window, nullptr);
        EXPECT_TRUE(WaitFor([this] { return window && window->LoadComplete(); }));
        return window;
    }

    // A top-level window of that name that is shown.
    static QWidget* Shown(const QString& name) {
        // The first visible match wins; hidden windows of the same name are skipped.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible()) return w;
        return nullptr;
    }

    QStringList Column(int column) const {
        // Texts come in the list's current row order, so sorting shows up here.
        QStringList texts;
        for (int i = 0; i < window->lvwMembers->topLevelItemCount(); ++i)
            texts << window->lvwMembers->topLevelItem(i)->text(column);
        return texts;
    }

    int MessagesStartingWith(const QString& start) const {
        int n = 0;
        // The bool from startsWith adds 0 or 1.
        for (const MessageRequest& m : messages) n += m.text.startsWith(start);
        return n;
    }

    QPointer<KX_PPM_MainSystem> window;
    std::shared_ptr<devsim::StationTables> tables;
};
