/*
 * Builds the shared starting state for the messages-window tests. PrepareLink resets the link
 * reply flags, points the settings at a data folder inside the test's temporary folder, configures
 * COM 1 at 115200,N,8,1, clears the administrator password and clears the detected device and its
 * feature flags. SetUp then adds empty message files for five table kinds. The Station helpers put
 * a simulated device on COM 1. Open builds the window. TearDown closes leftover dialogs, deletes
 * the window and restores the globals that tests change.
 */
#include "MessagesFixture.h"

#include <QApplication>

#include "core/AdminPassword.h"
#include "data/DataFolders.h"
#include "data/FileLayer.h"
#include "data/ScheduledPages.h"
#include "data/Settings.h"
#include "serial/AcceptedDevices.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceConnection.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkTiming.h"
#include "serial/clsSerialCommAPI.h"

void MessagesTest::PrepareLink() {
    LinkTest::SetUp();
    InstallReceivePoll();
    // Reply state from an earlier test is cleared so a half-read line or ping answer cannot
    // satisfy this test's exchanges.
    gReplyLine.clear();
    gReplyComplete = gPingReply = false;
    gReceiverIdle = true;
    LoadSettings();
    // Overrides the loaded folder so every file the window writes lands under the test's own
    // Folder().
    gSettings.DataFolder.Set(Folder() + QStringLiteral("/data"));
    EnsureDataFolders();
    gSettings.ComPort = 1;
    gSettings.ComSettings.Set(QStringLiteral("115200,N,8,1"));
    ASSERT_TRUE(SaveSettings());
    PlaceCommPort(*gCommPort, 1, gSettings.ComSettings.Trimmed());
    // An empty password together with gAdminLoggedIn true lets administrator checks pass without a
    // prompt; RequireLogin reverses both.
    ASSERT_TRUE(SaveAdminPassword(QString()));
    gAdminLoggedIn = true;
    gScheduledPages = {};
    // No model, version 0 and all five support flags false: the window starts as after no
    // connection, so a test that wants a kind supported sets its flag itself.
    gDetectedModel = kNoDeviceModel;
    gDetectedVersion = 0;
    for (bool* flag : {&gSupportsAlarm, &gSupportsPabx, &gSupportsFastKey, &gSupportsFreeText,
                       &gSupportsWireless})
        *flag = false;
    messages.clear();
}

void MessagesTest::SetUp() {
    PrepareLink();
    // Empty message files: the pages open empty without asking a station.
    for (TableKind kind : {TableKind::Alarm, TableKind::Pabx, TableKind::FastKey,
                           TableKind::FreeText, TableKind::Wireless}) {
        // A zero-length file made current for each kind gives pages that load with no rows.
        ASSERT_TRUE(data::ReplaceFile(DefaultFilePath(kind), QByteArray(), QString()).Ok());
        SetCurrentFilePath(kind, DefaultFilePath(kind));
    }
    ASSERT_TRUE(SaveSettings());
}

void MessagesTest::TearDown() {
    // Dialogs the window opened go first: they may reach their opener.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != window && w->isVisible()) w->close();
    delete window;
    window = nullptr;
    stationSlots.reset();
    // Widgets queued with deleteLater by the closes above are destroyed now, before the next test
    // starts.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SaveAdminPassword(QString());
    gAdminLoggedIn = true;
    gScheduledPages = {};
    LinkTiming::Instance().SetPollHandler(nullptr);
    LinkTest::TearDown();
}

devsim::DeviceSimulator& MessagesTest::Station(const std::string& model,
                                               const std::string& firmware) {
    devsim::DeviceSimulator& sim = AddDevice(model, 1);
    if (!firmware.empty()) {
        devsim::ModelProfile profile = devsim::ProfileFor(model);
        profile.firmware = firmware;
        sim.SetProfile(profile);
    }
    OpenCommPort(*gCommPort, 1, gSettings.ComSettings.Trimmed());
    // The port was opened once with the configured settings and is then marked closed, matching
    // the header's "configured and closed".
    SetPortOpen(false, false);
    return sim;
}

devsim::DeviceSimulator& MessagesTest::SlotStation(const std::string& model,
                                                   const std::string& firmware) {
    devsim::DeviceSimulator& sim = Station(model, firmware);
    stationSlots = devsim::InstallMessageSlots(sim, model);
    return sim;
}

devsim::MessageSlots& MessagesTest::StationWithSlots(const std::string& model) {
    devsim::DeviceSimulator& sim = SlotStation(model);
    // As the main window does at start-up: the flags and capacities are known.
    EXPECT_TRUE(ConnectToDevice(true, false, nullptr));
    // The connect exchange is dropped from the transcript, so later checks see only traffic caused
    // by the test.
    sim.ClearTranscript();
    return *stationSlots;
}

KX_PPM_MainMessages* MessagesTest::Open(const QString& model) {
    gSelectedModel = model;
    gSupportedDevices = {AcceptedDevice(model, 1.00)};
    window = new KX_PPM_MainMessages();
    // Closing by Escape or Close leaves the object alive, so tests can still ask isVisible
    // afterwards; TearDown does the deleting.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    return window;
}

void MessagesTest::RequireLogin() {
    ASSERT_TRUE(SaveAdminPassword(QStringLiteral("SECRET")));
    gAdminLoggedIn = false;
}

void MessagesTest::FillRows(QTreeWidget* list, int count) {
    list->clear();
    for (int n = 1; n <= count; ++n) {
        auto* item = new QTreeWidgetItem(list);
        // Pads to three digits: row 7 reads "007" and row 100 reads "100".
        item->setText(0, QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')));
        item->setText(1, QStringLiteral("Row %1").arg(n));
    }
}

QStringList MessagesTest::MessageTexts() const {
    QStringList texts;
    for (const MessageRequest& m : messages) texts << m.text;
    return texts;
}
