/*
 * Fixture for the events-schedule window tests, built on LinkTest. SetUp resets the shared link,
 * settings and model globals so each test starts from the same state. AddStation puts a simulated
 * station on the configured port and opens it. Open builds and loads a new window that the fixture
 * owns. Lines and Count read the station's transcript so tests can count the commands the window
 * sent. TearDown destroys the window and clears every test hook before LinkTest tears down.
 */
#pragma once

#include <QDateTime>
#include <QLocale>
#include <memory>

#include "basestation/eventschedule/ColorDialog.h"
#include "basestation/eventschedule/KX_GEN_EventsSchedule.h"
#include "core/AdminPassword.h"
#include "core/DatabaseFileDialog.h"
#include "data/DataFolders.h"
#include "data/FileLayer.h"
#include "data/RecordFile.h"
#include "data/Settings.h"
#include "devsim/EventSchedule.h"
#include "devsim/ModelFamilies.h"
#include "serial/AcceptedDevices.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceClock.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkTiming.h"
#include "serial/clsSerialCommAPI.h"
#include "support/LinkTest.h"

using Mode = devsim::EventScheduleDevice::Mode;

// The flag returned by ReadWholeFile is dropped, so callers get whatever bytes it left in the
// array.
inline QByteArray FileBytes(const QString& path) {
    QByteArray bytes;
    data::ReadWholeFile(path, bytes);
    return bytes;
}

// A fresh data folder with the port on COM 1, the PC clock at a fixed
// moment in 2028 and the KR6235 as the accepted station. Windows made by
// Open() are deleted at the end.
class ScheduleWindowTest : public LinkTest {
  protected:
    void SetUp() override {
        LinkTest::SetUp();
        InstallReceivePoll();
        gReplyLine.clear();
        gReplyComplete = gPingReply = false;
        gReceiverIdle = true;
        // The tests compare formatted text such as "12:00 AM" and "Sunday", so the default locale
        // is pinned before any window formats a value.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        LoadSettings();
        EnsureDataFolders();
        gSettings.ComPort = 1;
        gSettings.ComSettings.Set(QStringLiteral("38400,N,8,1"));
        // The port settings are written to disk as well as kept in gSettings.
        SaveSettings();
        SetClockForTests(QDateTime(QDate(2028, 3, 15), QTime(9, 5, 7)).toUTC());
        gSelectedModel = QStringLiteral("KR6235");
        gSupportedDevices = {AcceptedDevice(QStringLiteral("KR6235"), 1.0)};
        gDetectedModel = QStringLiteral("KR6235");
        gAdminLoggedIn = true;
        gDailyTemplates.clear();
        dlgDBPath() = DatabaseFileDialog{};
        messages.clear();
    }
    // Undoes the hooks that SetUp and individual tests install (poll handler, dialog responders,
    // file faults, test clock) so none leaks into the next test.
    void TearDown() override {
        window.reset();
        LinkTiming::Instance().SetPollHandler(nullptr);
        SetDatabaseFileDialogResponder(nullptr);
        dlgDBPath() = DatabaseFileDialog{};
        evs::SetColorDialogResponderForTests({});
        data::SetFileFaultForTests({});
        SetClockForTests(QDateTime());
        LinkTest::TearDown();
    }

    // The simulated station on COM 1 with every family of the KR6235, as
    // orbek-devsim plays it; station is its events schedule.
    devsim::EventScheduleDevice& AddStation() {
        sim = &AddDevice("KR6235", 1);
        families = devsim::InstallModelFamilies(*sim, "KR6235");
        // If several families are event-schedule devices, the last one found becomes station.
        for (const auto& family : families)
            if (auto events = std::dynamic_pointer_cast<devsim::EventScheduleDevice>(family))
                station = events;
        OpenCommPort(*gCommPort, gSettings.ComPort, gSettings.ComSettings.Trimmed());
        SetPortOpen(false, false);
        return *station;
    }

    KX_GEN_EventsSchedule& Open() {
        // Resetting first destroys any window from an earlier Open, so one test can open the
        // window several times.
        window.reset(new KX_GEN_EventsSchedule(nullptr));
        // The unique_ptr is the only owner; delete-on-close would let Qt free the window a second
        // time when it is closed.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->LoadWindow();
        return *window;
    }

    static QString DefaultPath(TableKind kind) { return DefaultFilePath(kind); }

    // Empty until AddStation has created the simulator.
    std::vector<std::string> Lines() const {
        return sim ? sim->TranscriptLines() : std::vector<std::string>{};
    }
    int Count(const std::string& prefix) const {
        int n = 0;
        // rfind with position 0 only matches at the start, so this counts lines that begin with
        // prefix.
        for (const std::string& l : Lines())
            if (l.rfind(prefix, 0) == 0) ++n;
        return n;
    }

    // Owned here and destroyed first in TearDown.
    std::unique_ptr<KX_GEN_EventsSchedule> window;
    devsim::DeviceSimulator* sim = nullptr;
    std::vector<std::shared_ptr<devsim::MemoryFamily>> families;
    std::shared_ptr<devsim::EventScheduleDevice> station;
};
