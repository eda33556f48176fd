/*
 * Tests identification of and connection to simulated devices. It covers the model-text mapping,
 * the firmware and serial queries, and the status queries each model is asked with the capacities
 * they set. It also covers the fallback through other rates when the configured one is silent, and
 * the label and Reconnect state shown through a ConnectionView. RecordingView keeps every status
 * text and Reconnect state it is given, so tests compare the whole sequence. ConnectToDevice
 * writes the label only when its first argument is true. The form given as its last argument is
 * disabled during the exchange and enabled again afterwards.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "platform/ProgramFolder.h"
#include "serial/DeviceModels.h"
#include "serial/DeviceTest.h"
#include "serial/TickCounter.h"

using devsim::ScriptedReply;
using Kind = devsim::ScriptedReply::Kind;

namespace {
// Builds a scripted reply carrying only the given text, other fields left at their defaults.
ScriptedReply Reply(const std::string& text) {
    ScriptedReply r;
    r.text = text;
    return r;
}

struct RecordingView : ConnectionView {
    void SetConnectionStatus(const QString& text) override { status.push_back(text); }
    void SetReconnectEnabled(bool enabled) override { reconnect.push_back(enabled); }
    std::vector<QString> status;
    std::vector<bool> reconnect;
};

class DeviceConnectionTest : public DeviceTest {};
}  // namespace

// Every known model's own identity text must map back to that model. Some texts are trimmed, such
// as " LQT3485 " or a stray line feed, and some models accept several texts. Others must match
// exactly, so "KR6285 ", "kr6285" and an empty reply give "N/A". Refused and silent replies also
// give "N/A".
TEST_F(DeviceConnectionTest, IdentificationMapsEveryIdentityTextToItsModel) {
    struct Case {
        std::string reply;  // "?VM" answer, "*" CR follows
        QString model;
    };
    std::vector<Case> cases;
    for (const QString& model : KnownModels())
        cases.push_back({devsim::ProfileFor(model.toStdString()).modelText, model});
    const std::vector<Case> more = {
        {"KR-858", "KR858-xx"},   {"GAF858", "KR858-xx"},   {"GAFZU", "NYB-8"},
        {" LQT3485 ", "LQT3485"}, {"\nLQT3355", "LQT3355"},  // LF left from the last line
        {"LQT3355\n", "LQT3355"}, {" JG-ZOB", "N/A"},        // the first rows compare exactly
        {"KR6285 ", "N/A"},       {"XYZ123", "N/A"},        {"", "N/A"},
        {"kr6285", "N/A"},
    };
    cases.insert(cases.end(), more.begin(), more.end());

    devsim::DeviceSimulator& sim = Device("KR6285");
    // The link must be up before scripted queries are sent.
    ASSERT_TRUE(PingDevice(20));
    for (const Case& c : cases) {
        // Appends "*" and CR, the ending of every reply here, to each text.
        sim.Script("?VM", Reply(c.reply + "*\r"));
        EXPECT_EQ(IdentifyDevice(), c.model) << c.reply;
    }
    sim.Script("?VM", ScriptedReply{Kind::Refuse});
    EXPECT_EQ(IdentifyDevice(), "N/A");
    sim.Script("?VM", ScriptedReply{Kind::Silent});
    EXPECT_EQ(IdentifyDevice(), "N/A");
}

// The whole number before "*" is read, so "10.00" gives 10 and "1.068" keeps its three decimals. A
// leading LF is skipped. A non-numeric reply, an empty one or a "?" reply gives 0.
TEST_F(DeviceConnectionTest, FirmwareVersionReadsTheWholeValue) {
    struct Case {
        std::string reply;
        double version;
    } cases[] = {{"1.00*\r", 1.0},  {"3.18*\r", 3.18},   {"10.00*\r", 10.0},
                 {"12.5*\r", 12.5}, {"1.068*\r", 1.068}, {"\n4.17*\r", 4.17},
                 {"V1.x*\r", 0.0},  {"*\r", 0.0},        {"?99\r", 0.0}};
    devsim::DeviceSimulator& sim = Device("LQT3355");
    ASSERT_TRUE(PingDevice(20));
    for (const Case& c : cases) {
        sim.Script("?V ", Reply(c.reply));
        EXPECT_DOUBLE_EQ(GetFirmwareVersion(), c.version) << c.reply;
    }
}

// The serial depends on the current model. A reply shorter than eight characters gives an empty
// serial. For the HNZ-59 the serial is read with "?I" instead of "?S".
TEST_F(DeviceConnectionTest, SerialNumberNeedsItsEightCharacters) {
    devsim::DeviceSimulator& sim = Device("LQT3355");
    ASSERT_TRUE(PingDevice(20));
    gDetectedModel = "LQT3355";
    EXPECT_EQ(GetDeviceSerial(), "00012345");
    sim.Script("?S", Reply("1234*\r"));
    EXPECT_EQ(GetDeviceSerial(), "");
    gDetectedModel = "HNZ-59";
    sim.ClearTranscript();
    EXPECT_EQ(GetDeviceSerial(), "00012345");
    EXPECT_EQ(Commands(sim), std::vector<std::string>{"?I"});
}

// Which queries each model is asked with status, and what it ends up with.
TEST_F(DeviceConnectionTest, StatusReadsTheCapacitiesAndSchedulesOfEachModel) {
    // Models listed with no supported flags expect all five false, while their counts stay at the
    // defaults 24, 99, 10, 49 and 500.
    struct Case {
        std::string model;
        std::vector<std::string> queries;  // after "?VM", "?V " and the serial
        int counts[5];                     // alarm, PABX, fast key, free text, wireless
        bool supported[5];
        bool weekly, calendar;
        int eventsPerDay;
        int subscribers;
    } cases[] = {
        {"KR6285",
         {"Z000?", "C00?", "K00?", "F00?", "W000?", "?TG", "?TC"},
         {24, 99, 10, 49, 500},
         {true, true, true, true, true},
         true,
         true,
         12,
         0},
        {"KR6255",
         {"Z000?", "C00?", "K00?", "F00?", "W000?", "?TG", "?TC"},
         {24, 99, 10, 49, 500},
         {true, true, true, true, true},
         true,
         true,
         12,
         0},
        {"KR6155",
         {"C00?", "F00?", "W000?", "?TG", "?TC"},
         {24, 99, 10, 49, 500},
         {false, true, false, true, true},
         true,
         true,
         12,
         0},
        {"KR6235",
         {"W000?", "?TG", "?TC"},
         {7, 99, 10, 49, 500},
         {true, false, false, false, true},
         true,
         true,
         12,
         0},
        {"KR8285",
         {},
         {96, 99, 10, 49, 500},
         {true, false, false, false, false},
         false,
         false,
         0,
         0},
        {"LQT3355", {"?TC"}, {24, 99, 10, 49, 500}, {}, true, true, 12, 0},
        {"LQT3385", {"?TC"}, {24, 99, 10, 49, 500}, {}, true, true, 12, 0},
        {"LQT30xx", {"?TC"}, {24, 99, 10, 49, 500}, {}, true, true, 10, 0},
        {"LQT805x", {"?TC"}, {24, 99, 10, 49, 500}, {}, true, true, 10, 0},
        {"DMX/JG-RUF-537", {}, {24, 99, 10, 49, 500}, {}, true, false, 0, 0},
        {"LQT6655", {}, {24, 99, 10, 49, 500}, {}, false, false, 0, 200},
        {"LQT36xx", {}, {24, 99, 10, 49, 500}, {}, false, false, 0, 0},
        {"JG6xxx", {}, {24, 99, 10, 49, 500}, {}, false, false, 0, 0},
    };
    // Each model gets its own simulator, and devices.clear() removes it so the next case's device
    // stands alone.
    for (const Case& c : cases) {
        devsim::DeviceSimulator& sim = Device(c.model);
        ASSERT_TRUE(ConnectToDevice(true, false, nullptr)) << c.model;
        // Every model is first asked its model, firmware and serial.
        std::vector<std::string> expected = {"?VM", "?V ", "?S"};
        expected.insert(expected.end(), c.queries.begin(), c.queries.end());
        EXPECT_EQ(Commands(sim), expected) << c.model;
        EXPECT_EQ(gDetectedModel, QString::fromStdString(c.model));
        EXPECT_EQ(gDetectedSerial, "00012345");
        const int counts[] = {gMaxAlarmMessages, gMaxPabxMessages, gMaxFastKeyMessages,
                              gMaxFreeTextMessages, gMaxWirelessMessages};
        const bool flags[] = {gSupportsAlarm, gSupportsPabx, gSupportsFastKey, gSupportsFreeText,
                              gSupportsWireless};
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(counts[k], c.counts[k]) << c.model << " kind " << k;
            EXPECT_EQ(flags[k], c.supported[k]) << c.model << " kind " << k;
        }
        EXPECT_EQ(gWeeklyScheduleSupported, c.weekly) << c.model;
        EXPECT_EQ(gCalendarScheduleSupported, c.calendar) << c.model;
        EXPECT_EQ(gCalendarEventsPerDay, c.eventsPerDay) << c.model;
        EXPECT_EQ(gMaxSubscribers, c.subscribers) << c.model;
        // Groups, group members and activations are set only for a model with subscribers; the
        // LQT6655 with 200 gets 99, 100 and 200, the others 0.
        EXPECT_EQ(gMaxGroups, c.subscribers ? 99 : 0) << c.model;
        EXPECT_EQ(gGroupMemberLimit, c.subscribers ? 100 : 0) << c.model;
        EXPECT_EQ(gMaxActivations, c.subscribers ? 200 : 0) << c.model;
        devices.clear();
    }
}

// With firmware 4.16 the LQT3355 is not asked "?TC" and gets weekly but no calendar schedules. A
// KR6285 that refuses "?TC" and answers "?TG" with 0 gets neither, and 0 events per day.
TEST_F(DeviceConnectionTest, CalendarQueryDependsOnFirmwareAndOnTheAnswer) {
    devsim::DeviceSimulator& sim = Device("LQT3355");
    devsim::ModelProfile profile = sim.Profile();
    profile.firmware = "4.16";
    sim.SetProfile(profile);
    ASSERT_TRUE(ConnectToDevice(true, false, nullptr));
    EXPECT_EQ(Commands(sim), (std::vector<std::string>{"?VM", "?V ", "?S"}));
    EXPECT_TRUE(gWeeklyScheduleSupported);
    EXPECT_FALSE(gCalendarScheduleSupported);

    devices.clear();
    devsim::DeviceSimulator& station = Device("KR6285");
    station.Script("?TC", ScriptedReply{Kind::Refuse});
    station.Script("?TG", Reply("TG0*\r"));
    ASSERT_TRUE(ConnectToDevice(true, false, nullptr));
    EXPECT_FALSE(gWeeklyScheduleSupported);
    EXPECT_FALSE(gCalendarScheduleSupported);
    EXPECT_EQ(gCalendarEventsPerDay, 0);
}

// The device answers only at 115200, so the fallback rate becomes the configured setting. The
// settings file is written once, leaving no ".bak". It holds the rate as a space-padded 20-byte
// field at offset 252.
TEST_F(DeviceConnectionTest, DeviceOnlyAt115200BecomesTheConfiguredRateAndIsSavedOnce) {
    RecordingView view;
    SetConnectionView(&view);
    devsim::DeviceSimulator& sim = Device("KR6285");
    sim.SetRequiredBaud(115200);
    const QString settingsFile = QDir(platform::ProgramFolder()).filePath("Settings.cfg");
    ASSERT_FALSE(QFile::exists(settingsFile));

    ASSERT_TRUE(ConnectToDevice(true, false, nullptr));
    EXPECT_EQ(gDetectedModel, "KR6285");
    EXPECT_EQ(gSettings.ComSettings.Trimmed(), "115200,N,8,1");
    EXPECT_EQ(gCommPort->Settings(), "115200,N,8,1");
    EXPECT_FALSE(gCommPort->PortOpen());
    EXPECT_TRUE(QFile::exists(settingsFile));
    EXPECT_FALSE(QFile::exists(settingsFile + ".bak"));  // written once
    QFile saved(settingsFile);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().mid(252, 20), QByteArray("115200,N,8,1        "));
    EXPECT_EQ(view.status, std::vector<QString>{"Connected to KR6285 on COM 1 (115200,N,8,1)"});
    EXPECT_EQ(view.reconnect, std::vector<bool>{true});
}

// A silent device is tried at every rate. Afterwards model, version and serial are cleared, and
// the configured 38400 is back in memory and on the port. No settings file is written and no
// message box appears, only the label.
TEST_F(DeviceConnectionTest, NoRateAnswersPutsTheConfiguredSettingsBack) {
    RecordingView view;
    SetConnectionView(&view);
    devsim::DeviceSimulator& sim = Device("KR6285");
    sim.SetSilent(true);
    EXPECT_FALSE(ConnectToDevice(true, false, nullptr));
    EXPECT_EQ(gDetectedModel, "N/A");
    EXPECT_EQ(gDetectedVersion, 0);
    EXPECT_EQ(gDetectedSerial, "");
    EXPECT_EQ(Wakes(sim), 8u);  // the configured rate and the three fallbacks, twice each
    EXPECT_EQ(gSettings.ComSettings.Trimmed(), "38400,N,8,1");
    EXPECT_EQ(gCommPort->Settings(), "38400,N,8,1");
    EXPECT_FALSE(gCommPort->PortOpen());
    EXPECT_FALSE(QFile::exists(QDir(platform::ProgramFolder()).filePath("Settings.cfg")));
    EXPECT_EQ(view.status, std::vector<QString>{"Not Connected: no answer on COM 1"});
    EXPECT_TRUE(messages.empty());
}

// Whatever keeps a device from being connected on the configured port, the
// label says it and names the port; a quiet connection writes no label.
TEST_F(DeviceConnectionTest, TheLabelSaysWhyNothingIsConnected) {
    struct Case {
        const char* what;
        int port;
        const char* model;  // on the port; "" for nothing there
        QString status;
    } cases[] = {
        {"no port file", 3, "", "Not Connected: COM 3 cannot be opened"},
        {"unknown model", 1, "XYZ123", "Not Connected: unknown device on COM 1"},
        {"known model", 1, "KR6285", "Connected to KR6285 on COM 1 (38400,N,8,1)"},
    };
    // COM 3 is a link to nothing, so the machine's own port is never tried.
    ASSERT_TRUE(QDir().mkpath(PortsFolder()));
    ASSERT_TRUE(QFile::link(Folder() + "/absent/com3", PortsFolder() + "/com3"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        devices.clear();
        // An empty model leaves the port without a device.
        if (*c.model) AddDevice(c.model, c.port);
        gSettings.ComPort = static_cast<int16_t>(c.port);
        ConfigurePort();
        RecordingView view;
        SetConnectionView(&view);
        EXPECT_EQ(ConnectToDevice(true, false, nullptr), c.status.startsWith("Connected"));
        EXPECT_EQ(view.status, std::vector<QString>{c.status});
        EXPECT_FALSE(gCommPort->PortOpen());
        view.status.clear();
        // The same call with the first argument false gives the same result but writes no label.
        EXPECT_EQ(ConnectToDevice(false, false, nullptr), c.status.startsWith("Connected"));
        EXPECT_TRUE(view.status.empty());
        SetConnectionView(nullptr);
    }
    EXPECT_TRUE(messages.empty());
}

// Port 0 means none chosen: nothing is sent to the device, the configured rate is not changed, and
// Reconnect is disabled.
TEST_F(DeviceConnectionTest, NoPortConfiguredFailsWithoutFallbackAndDisablesReconnect) {
    RecordingView view;
    SetConnectionView(&view);
    devsim::DeviceSimulator& sim = Device("KR6285");
    gSettings.ComPort = 0;
    ConfigurePort();
    EXPECT_FALSE(ConnectToDevice(true, false, nullptr));
    EXPECT_TRUE(sim.TranscriptLines().empty());
    EXPECT_EQ(view.status, std::vector<QString>{"Not Connected: no port chosen"});
    EXPECT_EQ(view.reconnect, std::vector<bool>{false});
    EXPECT_EQ(gSettings.ComSettings.Trimmed(), "38400,N,8,1");
}

// The connection works on the port object as it stands (COM 2), not the configured COM 1. It finds
// the LQT3355 at 115200, yet neither the configured settings nor the settings file change.
TEST_F(DeviceConnectionTest, FallbackStaysOnThePortBeingScanned) {
    // The configured port holds a KR6285; the port under test holds an
    // LQT3355 that answers only at 115200.
    Device("KR6285");
    devsim::DeviceSimulator& scanned = AddDevice("LQT3355", 2);
    scanned.SetRequiredBaud(115200);
    ASSERT_TRUE(OpenCommPort(*gCommPort, 2, "38400,N,8,1"));
    SetPortOpen(false, false);
    // The file's bytes before the call, or empty if there is none, for a byte-for-byte comparison
    // afterwards.
    const QByteArray settingsFile = [] {
        QFile f(SettingsFilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    EXPECT_TRUE(ConnectToDevice(false, false, nullptr));
    EXPECT_EQ(gDetectedModel, "LQT3355");
    EXPECT_EQ(gCommPort->CommPort(), 2);
    EXPECT_EQ(gSettings.ComSettings.Trimmed(), "38400,N,8,1");
    QFile after(SettingsFilePath());
    EXPECT_EQ(after.open(QIODevice::ReadOnly) ? after.readAll() : QByteArray(), settingsFile);
}

// First argument false and second true: the label is left alone but Reconnect is still set
// enabled.
TEST_F(DeviceConnectionTest, QuietConnectionUpdatesOnlyTheReconnectButton) {
    RecordingView view;
    SetConnectionView(&view);
    Device("LQT3355");
    ASSERT_TRUE(ConnectToDevice(false, true, nullptr));
    EXPECT_TRUE(view.status.empty());
    EXPECT_EQ(view.reconnect, std::vector<bool>{true});
}

// A failed connection clears every support and schedule flag but leaves the counts at their last
// values. A later quiet connection keeps the flags false while the counts read the defaults, such
// as 99 PABX messages.
TEST_F(DeviceConnectionTest, FlagsAfterAFailedConnectionComeOnlyFromReportedCapacities) {
    devsim::DeviceSimulator& sim = Device("KR6285");
    ASSERT_TRUE(ConnectToDevice(true, false, nullptr));
    ASSERT_TRUE(gSupportsPabx);

    // A quiet call keeps what the status call read.
    ASSERT_TRUE(ConnectToDevice(false, false, nullptr));
    EXPECT_TRUE(gSupportsAlarm && gSupportsPabx && gSupportsFastKey && gSupportsFreeText &&
                gSupportsWireless);

    sim.SetSilent(true);
    EXPECT_FALSE(ConnectToDevice(true, false, nullptr));
    EXPECT_FALSE(gSupportsAlarm || gSupportsPabx || gSupportsFastKey || gSupportsFreeText ||
                 gSupportsWireless || gWeeklyScheduleSupported || gCalendarScheduleSupported);
    EXPECT_EQ(gMaxAlarmMessages, 24);
    EXPECT_EQ(gMaxWirelessMessages, 500);

    // The default counts are no capacities the device reported.
    sim.SetSilent(false);
    ASSERT_TRUE(ConnectToDevice(false, false, nullptr));
    EXPECT_EQ(gDetectedModel, "KR6285");
    EXPECT_FALSE(gSupportsAlarm || gSupportsPabx || gSupportsFastKey || gSupportsFreeText ||
                 gSupportsWireless);
    EXPECT_EQ(gMaxPabxMessages, 99);
}

// In all four mixes of answering or silent device and open or closed port, the port ends in its
// earlier state and the form ends enabled. The form must also have been disabled when the view was
// first told of Reconnect.
TEST_F(DeviceConnectionTest, PortAndFormAreRestoredOnEveryOutcome) {
    devsim::DeviceSimulator& sim = Device("LQT3355");
    QWidget form;
    std::vector<bool> enabledDuringExchange;
    // The view is told while the exchange still runs.
    struct FormWatch : ConnectionView {
        QWidget* form;
        std::vector<bool>* seen;
        void SetConnectionStatus(const QString&) override {}
        void SetReconnectEnabled(bool) override { seen->push_back(form->isEnabled()); }
    } watch;
    watch.form = &form;
    watch.seen = &enabledDuringExchange;
    SetConnectionView(&watch);
    for (bool silent : {false, true}) {
        for (bool open : {false, true}) {
            sim.SetSilent(silent);
            SetPortOpen(open, false);
            enabledDuringExchange.clear();
            EXPECT_EQ(ConnectToDevice(false, true, &form), !silent);
            EXPECT_EQ(gCommPort->PortOpen(), open) << silent;
            EXPECT_TRUE(form.isEnabled());
            ASSERT_FALSE(enabledDuringExchange.empty());
            EXPECT_FALSE(enabledDuringExchange.front());
        }
    }
}

// The line drops right after "?S": the device said who it was, but nothing
// is connected now, and the label and Reconnect say so.
TEST_F(DeviceConnectionTest, AnIdentificationThatBreaksOffLeavesNothingConnected) {
    RecordingView view;
    SetConnectionView(&view);
    devsim::DeviceSimulator& sim = Device("KR6285");
    sim.DropLineAfter(4);  // the wake, "?VM", "?V ", "?S"
    EXPECT_FALSE(ConnectToDevice(true, false, nullptr));
    EXPECT_TRUE(sim.LineDropped());
    // The model is reset to "N/A" although it was read before the drop.
    EXPECT_EQ(gDetectedModel, "N/A");
    EXPECT_FALSE(gCommPort->PortOpen());
    EXPECT_EQ(view.status, std::vector<QString>{"Not Connected: no answer on COM 1"});
    EXPECT_EQ(view.reconnect, std::vector<bool>{true});
}

// A second program on the same port gets "cannot open" while the first has it
// open, and the first keeps every reply.
TEST_F(DeviceConnectionTest, ASecondProgramCannotTakeAnOpenPort) {
    Device("KR6285");
    SetPortOpen(true, false);
    ASSERT_TRUE(gCommPort->PortOpen());
    // A second port object on COM 1 stands for another program. Its open fails while the first
    // holds the port, and the first still identifies the device every time.
    clsSerialCommAPI second;
    second.SetCommPort(1);
    second.SetSettings("38400,N,8,1");
    second.SetPortOpen(true);
    EXPECT_FALSE(second.PortOpen());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(IdentifyDevice(), "KR6285");
    SetPortOpen(false, false);
    second.SetPortOpen(true);
    EXPECT_TRUE(second.PortOpen()) << "free again once the first closed it";
    second.SetPortOpen(false);
}
