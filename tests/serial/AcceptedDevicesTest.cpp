/*
 * Tests for checking the detected device, for the model-family predicates and for the list of
 * detected devices. CheckDetectedDevice compares gDetectedModel and gDetectedVersion with
 * gSupportedDevices. It returns true on acceptance; on refusal it raises exactly one OK-only
 * exclamation message, whose first line names the device and whose tail is shared by every
 * refusal. The fixture resets these globals after each test so that values from one test cannot
 * leak into the next.
 */
#include <gtest/gtest.h>

#include "serial/AcceptedDevices.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceModels.h"
#include "support/ProgramFolderTest.h"

namespace {
class AcceptedDevicesTest : public ProgramFolderTest {
  protected:
    // The reset values match the case with no device, model "N/A" at version 0.
    void TearDown() override {
        gSupportedDevices.clear();
        gDetectedModel = "N/A";
        gDetectedVersion = 0;
        ProgramFolderTest::TearDown();
    }
};

// Every refusal message ends with this tail, after the first line given in each case.
const QString kTail =
    "\r\nDetected device cannot be accessed, read or updated.\r\n\r\nClick on Help-About menu for "
    "a list of supported devices.";
}  // namespace

TEST_F(AcceptedDevicesTest, ConnectedDeviceIsComparedWithTheAcceptedList) {
    const std::vector<SupportedDevice> paController = {AcceptedDevice("LQT3355", 3.18),
                                                       AcceptedDevice("LQT3385", 4.00)};
    const std::vector<SupportedDevice> clocks = {AcceptedDevice("JG6xxx", 2.15),
                                                 AcceptedDevice("JG-ZOB-xxxx", 2.15),
                                                 AcceptedDevice("NUM_PNL", 1.00)};
    // The cases show the acceptance rule: the model must match exactly and case-sensitively, and
    // the version must be at least the accepted one (1.01 over 1.00 passes, 3.17 under 3.18
    // fails), while an empty list refuses everything. In the refusal text the version has three
    // decimals (3.17 shows as "3.170"), a version of 0 leaves the version out, and model "N/A"
    // leaves out the parentheses.
    struct Case {
        QString model;
        double version;
        std::vector<SupportedDevice> accepted;
        QString refusal;  // first line, "" when accepted
    } cases[] = {
        {"KR6285", 1.00, {AcceptedDevice("KR6285", 1.00)}, ""},
        {"KR6285", 1.01, {AcceptedDevice("KR6285", 1.00)}, ""},
        {"LQT3355", 3.18, paController, ""},
        {"LQT3385", 4.1, paController, ""},
        {"NUM_PNL", 1.0, clocks, ""},
        {"LQT3355", 3.17, paController,
         "Detected device (LQT3355, version: 3.170) is different than selected device/s or device "
         "not supported by Orbek."},
        {"LQT3385", 3.99, paController,
         "Detected device (LQT3385, version: 3.990) is different than selected device/s or device "
         "not supported by Orbek."},
        {"N/A", 0, paController,
         "Detected device is different than selected device/s or device not supported by Orbek."},
        {"LQT3355", 0, paController,
         "Detected device (LQT3355) is different than selected device/s or device not supported "
         "by Orbek."},
        {"KR6285",
         1.00,
         {},
         "Detected device (KR6285, version: 1.000) is different than selected device/s or device "
         "not supported by Orbek."},
        {"kr6285",
         1.00,
         {AcceptedDevice("KR6285", 1.00)},
         "Detected device (kr6285, version: 1.000) is different than selected device/s or device "
         "not supported by Orbek."},
    };
    // The message list is cleared for each case, so the single-message check sees only that case's
    // output.
    for (const Case& c : cases) {
        messages.clear();
        gSupportedDevices = c.accepted;
        gDetectedModel = c.model;
        gDetectedVersion = c.version;
        EXPECT_EQ(CheckDetectedDevice(), c.refusal.isEmpty()) << c.model.toStdString();
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(messages.empty());
            continue;
        }
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, c.refusal + kTail);
        // A refusal offers only OK, makes it the default and uses the exclamation icon.
        EXPECT_EQ(messages[0].buttons, msg::kOk);
        EXPECT_EQ(messages[0].defaultButton, msg::kResultOk);
        EXPECT_EQ(messages[0].icon, msg::kExclamation);
    }
}

TEST_F(AcceptedDevicesTest, DetectedDevicesStartWithThePlaceholder) {
    ASSERT_GE(gDetectedDevices.size(), 1u);
    // The first detected-device entry is a placeholder whose model is empty.
    EXPECT_TRUE(gDetectedDevices[0].Model.isEmpty());
}

TEST_F(AcceptedDevicesTest, ModelFamilies) {
    struct Case {
        QString model;
        // The family tests are exact and case-sensitive, so "kr6285" and "KR6285 " match no
        // family. The families overlap: KR6155 is a base station and a system device without
        // messaging, KR8285 is a system and messaging device but not a base station, and LQT6655
        // is a system device only.
        bool baseStation, systemDevice, messagingSystem;
    } cases[] = {
        {"KR6285", true, true, true},     {"KR6255", true, true, true},
        {"KR6235", true, true, true},     {"KR6155", true, true, false},
        {"KR8285", false, true, true},    {"LQT6655", false, true, false},
        {"LQT3355", false, false, false}, {"N/A", false, false, false},
        {"kr6285", false, false, false},  {"KR6285 ", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsBaseStation(c.model), c.baseStation) << c.model.toStdString();
        // The alternate base-station test must agree with the main one in every case, and
        // ReturnFalse must be false for every model.
        EXPECT_EQ(IsBaseStationAlt(c.model), c.baseStation) << c.model.toStdString();
        EXPECT_EQ(IsSystemDevice(c.model), c.systemDevice) << c.model.toStdString();
        EXPECT_EQ(IsMessagingSystem(c.model), c.messagingSystem) << c.model.toStdString();
        EXPECT_FALSE(ReturnFalse(c.model));
    }
}
