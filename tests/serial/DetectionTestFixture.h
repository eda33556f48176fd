#pragma once

#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <string>

#include "core/MainFormServices.h"
#include "serial/DeviceDetection.h"
#include "serial/DeviceTest.h"

// Records what the windows and the detection ask of the main window.
struct FakeMainForm : MainFormServices {
    void SetAdminOptions(bool status) override { adminOptions.push_back(status); }
    void SetDetectedDevicesMenu() override { ++menuRebuilds; }
    void ShowDetectedDeviceMenu() override { ++windowArmings; }
    void SendCoverPager() override {}
    QWidget* Window() override { return window; }
    std::vector<bool> adminOptions;
    int menuRebuilds = 0;
    int windowArmings = 0;
    QWidget* window = nullptr;
};

// Simulated devices on several COM numbers with the receive poll running,
// fresh settings in memory (COM 1 at 38400 configured), no detected devices
// and a recording main window.
class DetectionFixture : public DeviceTest {
  protected:
    void SetUp() override {
        DeviceTest::SetUp();
        gDetectedDevices.clear();
        SetMainForm(&mainForm);
    }
    void TearDown() override {
        SetMainForm(nullptr);
        DeviceTest::TearDown();
    }

    // A device of a model on a COM number with its own serial number,
    // answering only at one rate when baud is not 0.
    devsim::DeviceSimulator& Device(const std::string& model, int com, const std::string& serial,
                                    int baud = 0) {
        devsim::DeviceSimulator& sim = AddDevice(model, com);
        devsim::ModelProfile profile = sim.Profile();
        profile.serial = serial;
        sim.SetProfile(profile);
        sim.SetRequiredBaud(baud);
        return sim;
    }

    FakeMainForm mainForm;
};
