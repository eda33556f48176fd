#pragma once

#include <QComboBox>
#include <QTest>

#include "devsim/devices/Transmitter.h"
#include "programmers/ProgrammerFixture.h"
#include "programmers/transmitter/KX_GEN_KR85xProgrammer.h"
#include "shell/Startup.h"

// Starts the program and opens the transmitter and repeater window by its
// Devices item; the messages start empty.
class TransmitterTest : public ProgrammerTest {
  protected:
    void Open(int comPort = 0) {
        Configure(comPort);
        form = StartProgram(lock);
        ASSERT_NE(form, nullptr);
        form->RunMenuItem(MenuId::WirelessDevices, 23);
        tx = qobject_cast<KX_GEN_KR85xProgrammer*>(form->LastOpenedWindow());
        ASSERT_NE(tx, nullptr);
        ASSERT_TRUE(WaitFor([this] { return tx->Loaded(); }));
        tx->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tx));
        messages.clear();
    }
    void TearDown() override {
        tx = nullptr;
        ProgrammerTest::TearDown();
    }
    template <class W>
    W* Get(const QString& name) const {
        return tx->findChild<W*>(name);
    }
    void Choose(const char* combo, const QString& text) {
        auto* box = Get<QComboBox>(combo);
        const int at = box->findText(text);
        ASSERT_GE(at, 0) << text.toStdString();
        box->setCurrentIndex(at);
    }

    KX_GEN_KR85xProgrammer* tx = nullptr;
};

// The window opened with a transmitter or repeater simulator on COM 1 at a
// firmware version and with some of its memory cells set; the transcript
// and the messages start empty.
class TransmitterDeviceTest : public TransmitterTest {
  protected:
    void OpenWith(const std::string& model, const std::string& firmware,
                  const std::map<std::string, std::string>& memory = {}) {
        sim = &AddDevice(model, 1);
        devsim::ModelProfile profile = sim->Profile();
        profile.firmware = firmware;
        profile.serial = memory.count("SERIAL") ? memory.at("SERIAL") : "00000000";
        sim->SetProfile(profile);
        device = devsim::MakeTransmitter(model, std::stod(firmware));
        for (const auto& [cell, value] : memory) device->SetCell(cell, value);
        device->Install(*sim);
        Open(1);
        sim->ClearTranscript();
    }
    // The lines the device received, without wakes and identification.
    std::vector<std::string> Sent() const {
        std::vector<std::string> lines;
        for (const std::string& line : sim->TranscriptLines())
            if (!line.empty() && line != "?VM" && line != "?V " && line.rfind("?S", 0) != 0)
                lines.push_back(line);
        return lines;
    }
    // Bare CR lines (wakes) the device received.
    int Wakes() const {
        int n = 0;
        for (const std::string& line : sim->TranscriptLines()) n += line.empty();
        return n;
    }

    devsim::DeviceSimulator* sim = nullptr;
    std::unique_ptr<devsim::RegisterDevice> device;
};
