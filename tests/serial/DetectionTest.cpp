/*
 * Tests the scan for connected devices against simulated devices: which ports and rates are found,
 * what becomes of the configured port and saved settings, and how the user is told. The fixture
 * replaces the device-selection window opener with a recorder. A scan that finds several devices
 * therefore counts the window and keeps its parent instead of showing it. Each test places devices
 * on COM numbers, calls DetectConnectedDevices with a local parent widget, then reads
 * gDetectedDevices, gSettings, gCommPort and the recorded messages. Entry 0 of gDetectedDevices is
 * never a found device, so found rows start at index 1.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QWidget>
#include <algorithm>

#include "serial/ConnectedDevice.h"
#include "serial/DetectionTestFixture.h"
#include "serial/DeviceConnection.h"

namespace {

class DetectionTest : public DetectionFixture {
  protected:
    // The opener is installed after the fixture's SetUp so it writes into this test's counters; it
    // only counts and keeps the parent, so no window appears during a test.
    void SetUp() override {
        DetectionFixture::SetUp();
        SetDeviceSelectionOpener([this](QWidget* parentForm) {
            ++selectionWindows;
            selectionParent = parentForm;
        });
    }
    // The opener is cleared before the fixture tears down, so no later code calls a lambda that
    // refers to this destroyed test object.
    void TearDown() override {
        SetDeviceSelectionOpener(nullptr);
        DetectionFixture::TearDown();
    }

    // Gathers the found devices as (port, settings, model, serial) tuples so a whole scan result
    // is checked with one EXPECT_EQ; index 0 is skipped, so a size of 3 yields two rows.
    static std::vector<std::tuple<int, QString, QString, QString>> Found() {
        std::vector<std::tuple<int, QString, QString, QString>> rows;
        for (size_t i = 1; i < gDetectedDevices.size(); ++i) {
            const DetectedDevice& d = gDetectedDevices[i];
            rows.emplace_back(d.Port, d.Settings, d.Model, d.DeviceSerial);
        }
        return rows;
    }

    int selectionWindows = 0;
    QWidget* selectionParent = nullptr;
    // Passed as the parent form to every scan; tests read its enabled state afterwards.
    QWidget parent;
};

}  // namespace

// Index 0 and indexes past the end give an empty string, e.g. BaudRateByIndex(10) or
// StopBitsByIndex(4). ParityByIndex gives the long name, or the one-letter form when its second
// argument is true. ScanSettingsTexts lists the three scan rates fastest first.
TEST(PortSettingLists, GiveTheirValuesByIndexAndNothingOutside) {
    struct Case {
        QString (*list)(int);
        int index;
        QString value;
    } cases[] = {
        {BaudRateByIndex, 1, "300"},    {BaudRateByIndex, 5, "9600"}, {BaudRateByIndex, 7, "38400"},
        {BaudRateByIndex, 9, "115200"}, {BaudRateByIndex, 0, ""},     {BaudRateByIndex, 10, ""},
        {DataBitsByIndex, 1, "4"},      {DataBitsByIndex, 5, "8"},    {DataBitsByIndex, 6, ""},
        {StopBitsByIndex, 2, "1.5"},    {StopBitsByIndex, 3, "2"},    {StopBitsByIndex, 4, ""},
    };
    // The index is streamed so a failing case names which entry differed.
    for (const Case& c : cases) EXPECT_EQ(c.list(c.index), c.value) << c.index;
    EXPECT_EQ(ParityByIndex(3), "None");
    EXPECT_EQ(ParityByIndex(3, true), "N");
    EXPECT_EQ(ParityByIndex(5, true), "S");
    EXPECT_EQ(ParityByIndex(6, true), "");
    EXPECT_EQ(ScanSettingsTexts(), QStringList({"115200,N,8,1", "38400,N,8,1", "9600,N,8,1"}));
}

// Three devices answer, each at its own rate, where no rate given means any. The one on COM 9 is
// silent, so it must be absent from the result. COM 4 is configured but holds no device.
TEST_F(DetectionTest, FindsExactlyTheAnsweringDevicesAtTheirRates) {
    Device("KR6285", 2, "00000002");
    Device("LQT3355", 5, "00000005", 9600);
    Device("HB-8XX", 7, "00000007", 38400);
    Device("KR6155", 9, "00000009").SetSilent(true);
    ShadowAbsentPorts();
    gSettings.ComPort = 4;

    // False here because several devices were found and none was connected; the choice is left to
    // the user.
    EXPECT_FALSE(DetectConnectedDevices(&parent));

    using Row = std::tuple<int, QString, QString, QString>;
    // Rows come in port order with the rate each answered at; the KR6285 has no required rate and
    // is listed at 115200, the first of the scan rates.
    EXPECT_EQ(Found(), (std::vector<Row>{{2, "115200,N,8,1", "KR6285", "00000002"},
                                         {5, "9600,N,8,1", "LQT3355", "00000005"},
                                         {7, "38400,N,8,1", "HB-8XX", "00000007"}}));
    // Several devices: the user chooses; the parent stays disabled for that
    // window and the configured port is untouched.
    EXPECT_EQ(selectionWindows, 1);
    EXPECT_EQ(selectionParent, &parent);
    EXPECT_FALSE(parent.isEnabled());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(gSettings.ComPort, 4);
    // The fixture's configured 38400 is kept, since no single device was taken over.
    EXPECT_EQ(gSettings.ComSettings.Trimmed(), "38400,N,8,1");
    // The port object is back on the configured port, not on COM 16.
    EXPECT_EQ(gCommPort->CommPort(), 4);
    EXPECT_EQ(gCommPort->Settings(), "38400,N,8,1");
    EXPECT_FALSE(gCommPort->PortOpen());
}

// A single answering device on COM 3 at 9600 is taken over: the configured port and rate change,
// it is connected, the menu is rebuilt once and no selection window opens.
TEST_F(DetectionTest, OneDeviceBecomesTheConfiguredPortAndIsConnected) {
    devsim::DeviceSimulator& sim = Device("LQT3355", 3, "00000003", 9600);
    ShadowAbsentPorts();
    gSettings.ComPort = 1;

    EXPECT_TRUE(DetectConnectedDevices(&parent));

    // The unused entry 0 plus the one found device.
    ASSERT_EQ(gDetectedDevices.size(), 2u);
    EXPECT_EQ(gSettings.ComPort, 3);
    EXPECT_EQ(gSettings.ComSettings.Trimmed(), "9600,N,8,1");
    EXPECT_EQ(gDetectedModel, "LQT3355");
    EXPECT_EQ(gDetectedSerial, "00000003");
    EXPECT_EQ(gCommPort->CommPort(), 3);
    EXPECT_EQ(gCommPort->Settings(), "9600,N,8,1");
    // The simulator is left at 9600, the rate the connection used.
    EXPECT_EQ(sim.CurrentBaud(), 9600);
    EXPECT_TRUE(parent.isEnabled());
    EXPECT_EQ(mainForm.menuRebuilds, 1);
    EXPECT_EQ(selectionWindows, 0);
    EXPECT_TRUE(messages.empty());
    // The record is saved at once with the port and the rate that answered.
    QFile file(SettingsFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The settings file is decoded to show that the new port and rate were written during the scan
    // itself.
    const SettingsRecord saved = DecodeSettingsRecord(file.readAll());
    EXPECT_EQ(saved.ComPort, 3);
    EXPECT_EQ(saved.ComSettings.Trimmed(), "9600,N,8,1");
}

// The configured COM 6 is open at 38400 before the scan. With only a silent device present, the
// scan must end with that port open again at that rate. It must also show one exclamation message
// with an OK button.
TEST_F(DetectionTest, NothingFoundTellsTheUserAndPutsTheConfiguredPortBack) {
    // A silent device on the configured port, open before the scan.
    devsim::DeviceSimulator& silent = Device("KR6285", 6, "00000006");
    silent.SetSilent(true);
    ShadowAbsentPorts();
    gSettings.ComPort = 6;
    ASSERT_TRUE(OpenCommPort(*gCommPort, 6, "38400,N,8,1"));

    EXPECT_FALSE(DetectConnectedDevices(&parent));

    EXPECT_EQ(gDetectedDevices.size(), 1u);  // upper bound 0
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "No devices were detectd. Please check data and power connections.");
    EXPECT_EQ(messages[0].buttons, msg::kOk);
    EXPECT_EQ(messages[0].icon, msg::kExclamation);
    EXPECT_TRUE(parent.isEnabled());
    EXPECT_EQ(mainForm.menuRebuilds, 0);
    EXPECT_EQ(gCommPort->CommPort(), 6);
    EXPECT_EQ(gCommPort->Settings(), "38400,N,8,1");
    EXPECT_TRUE(gCommPort->PortOpen());
    // The device is set back to 38400 after the scan tried the other rates on it.
    EXPECT_EQ(silent.CurrentBaud(), 38400);
    // Two wakes at each of the three rates.
    const auto lines = silent.TranscriptLines();
    // A wake appears in the transcript as an empty line, which is what this count matches.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string()), 6);
}

// A device whose model reply is unknown is asked "?VM" once: the scan does not retry it at the
// other two rates, and reports that nothing was found.
TEST_F(DetectionTest, AnUnidentifiedDeviceIsNotListedNorTriedAtOtherRates) {
    devsim::DeviceSimulator& odd = Device("XYZ123", 8, "00000008");
    ShadowAbsentPorts();

    DetectConnectedDevices(&parent);

    EXPECT_EQ(gDetectedDevices.size(), 1u);
    const auto lines = odd.TranscriptLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("?VM")), 1);
    // The one message is the nothing-found notice.
    ASSERT_EQ(messages.size(), 1u);
}

TEST_F(DetectionTest, AScanWithoutASingleDeviceKeepsTheConfiguredDevicesState) {
    // The configured KR6285 on COM 2 is connected with its capacities; the
    // scan identifies every device it finds, but unless it connects to one of
    // them the connected-device state still describes the configured port.
    Device("KR6285", 2, "00000002");
    Device("LQT3355", 5, "00000005");
    ShadowAbsentPorts();
    gSettings.ComPort = 2;
    gSettings.ComSettings.Set("115200,N,8,1");
    ASSERT_TRUE(OpenCommPort(*gCommPort, 2, "115200,N,8,1"));
    ASSERT_TRUE(ConnectToDevice(true, false, nullptr));
    ASSERT_EQ(gDetectedModel, "KR6285");
    // The capacities read by the connection are kept so the scans can be shown not to change them.
    const bool alarm = gSupportsAlarm;
    const int16_t alarmCount = gMaxAlarmMessages;
    const bool weekly = gWeeklyScheduleSupported;

    DetectConnectedDevices(&parent);  // two devices: the user is to choose

    // Entry 0 plus the devices on COM 2 and COM 5.
    ASSERT_EQ(gDetectedDevices.size(), 3u);
    EXPECT_EQ(selectionWindows, 1);
    EXPECT_EQ(gDetectedModel, "KR6285");
    EXPECT_EQ(gDetectedSerial, "00000002");
    EXPECT_EQ(gSupportsAlarm, alarm);
    EXPECT_EQ(gMaxAlarmMessages, alarmCount);
    EXPECT_EQ(gWeeklyScheduleSupported, weekly);

    // A scan whose only answering device is not identified changes nothing
    // either.
    devices[0]->SetSilent(true);
    // COM 5 now answers as an unknown model and COM 2 is silent, so nothing is found; the state
    // still must not change.
    devices[1]->SetProfile(devsim::ProfileFor("XYZ123"));
    DetectConnectedDevices(&parent);
    EXPECT_EQ(gDetectedDevices.size(), 1u);
    EXPECT_EQ(gDetectedModel, "KR6285");
    EXPECT_EQ(gSupportsAlarm, alarm);
}
