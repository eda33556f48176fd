#pragma once

#include <QDir>
#include <QFile>
#include <string>
#include <vector>

#include "data/Settings.h"
#include "serial/AcceptedDevices.h"
#include "serial/DeviceConnection.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkTiming.h"
#include "serial/clsSerialCommAPI.h"
#include "support/LinkTest.h"

// A simulated device on COM 1 with the receive poll running, the settings
// record pointing at it (38400 baud) and the port configured but closed.
class DeviceTest : public LinkTest {
  protected:
    void SetUp() override {
        LinkTest::SetUp();
        InstallReceivePoll();
        gReplyLine.clear();
        gReplyComplete = gPingReply = false;
        gReceiverIdle = true;
        gSettings = SettingsRecord{};
        gSettings.ComPort = 1;
        gSettings.ComSettings.Set(QStringLiteral("38400,N,8,1"));
        SetConnectionView(nullptr);
        NoteDetectionFoundNothing(false);  // no detection has run
    }
    void TearDown() override {
        SetConnectionView(nullptr);
        LinkTiming::Instance().SetPollHandler(nullptr);
        LinkTest::TearDown();
    }

    // Starts a simulator of the model on COM 1 and configures the port.
    devsim::DeviceSimulator& Device(const std::string& model) {
        devsim::DeviceSimulator& sim = AddDevice(model, 1);
        ConfigurePort();
        return sim;
    }
    void ConfigurePort() {
        OpenCommPort(*gCommPort, gSettings.ComPort, gSettings.ComSettings.Trimmed());
        SetPortOpen(false, false);
    }

    // Connects with status to a simulated model and forgets the exchange.
    devsim::DeviceSimulator& Connected(const std::string& model) {
        devsim::DeviceSimulator& sim = Device(model);
        EXPECT_TRUE(ConnectToDevice(true, false, nullptr)) << model;
        sim.ClearTranscript();
        messages.clear();
        return sim;
    }

    // The lines the device received, without the bare CRs of the wakes.
    static std::vector<std::string> Commands(const devsim::DeviceSimulator& sim) {
        std::vector<std::string> lines;
        for (const std::string& line : sim.TranscriptLines())
            if (!line.empty()) lines.push_back(line);
        return lines;
    }
    static size_t Wakes(const devsim::DeviceSimulator& sim) {
        size_t n = 0;
        for (const std::string& line : sim.TranscriptLines()) n += line.empty();
        return n;
    }
};
