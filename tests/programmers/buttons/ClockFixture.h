#pragma once

// Opens the synchronized clock window by its Devices item, with a clock
// simulator (its word map in `registers`) on COM 1 when one was added.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "devsim/devices/Clock.h"
#include "programmers/ProgrammerFixture.h"
#include "programmers/buttons/KX_GEN_ClockProgrammer.h"
#include "programmers/framework/form/FormBinder.h"
#include "shell/Startup.h"

inline constexpr int kClockMenuItem = 16;

class ClockTest : public ProgrammerTest {
  protected:
    void TearDown() override {
        clock = nullptr;
        ProgrammerTest::TearDown();
    }
    // A clock of a model ("JG6xxx", "JG-ZOB-xxxx", "NUM_PNL") at a firmware.
    devsim::DeviceSimulator& AddClock(const std::string& model, const std::string& firmware) {
        sim = &AddDevice(model, 1);
        devsim::ModelProfile profile = sim->Profile();
        profile.firmware = firmware;
        sim->SetProfile(profile);
        registers = devsim::MakeClock(model, std::stod(firmware));
        registers->Install(*sim);
        return *sim;
    }
    // Starts the program (COM 1 when a device was added) and opens the
    // window; the transcript and the messages start empty.
    void Open() {
        Configure(sim ? 1 : 0);
        form = StartProgram(lock);
        ASSERT_NE(form, nullptr);
        form->RunMenuItem(MenuId::WirelessDevices, kClockMenuItem);
        clock = qobject_cast<KX_GEN_ClockProgrammer*>(form->LastOpenedWindow());
        ASSERT_NE(clock, nullptr);
        ASSERT_TRUE(WaitFor([this] { return clock->Loaded(); }));
        clock->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(clock));
        if (sim) sim->ClearTranscript();
        messages.clear();
        UseScriptedAnswers();
    }
    // The lines the clock received, without wakes and identification (its
    // serial number query follows the version query).
    std::vector<std::string> Exchange() const {
        std::vector<std::string> out;
        std::string before;
        for (const std::string& line : sim->TranscriptLines()) {
            const bool identification =
                line == "?VM" || line == "?V " || (line == "?S" && before == "?V ");
            if (!line.empty() && !identification) out.push_back(line);
            if (!line.empty()) before = line;
        }
        return out;
    }
    // A frequency the Program click accepts.
    void SetFrequency(const QString& mhz = QStringLiteral("462.5000")) {
        Box("txtFrequency")->setText(mhz);
    }
    int Pings() const {
        int n = 0;
        for (const std::string& line : sim->TranscriptLines()) n += line.empty();
        return n;
    }

    template <class W>
    W* Get(const QString& name) const {
        return clock->findChild<W*>(name);
    }
    QLineEdit* Box(const QString& name) const { return Get<QLineEdit>(name); }
    QCheckBox* Check(const QString& name) const { return Get<QCheckBox>(name); }
    QComboBox* Combo(const QString& name) const { return Get<QComboBox>(name); }
    QString Status() const { return Get<QLabel>("lblInfo")->text(); }
    // Checks a box as the user does (no change when it already is).
    void SetCheck(const QString& name, bool on) {
        if (Check(name)->isChecked() != on) Check(name)->click();
    }
    void Choose(const QString& combo, const QString& text) {
        QComboBox* box = Combo(combo);
        const int at = box->findText(text);
        ASSERT_GE(at, 0) << text.toStdString();
        box->setCurrentIndex(at);
    }
    // "Program Mode" checked and a mode chosen, with the indicator boxes.
    void ChooseMode(const QString& mode, bool lowBattery = false, bool noSync = false) {
        SetCheck("chkMode", true);
        Choose("cmbMode", mode);
        if (Check("chkAnalogOptions_0")->isEnabled()) SetCheck("chkAnalogOptions_0", lowBattery);
        if (Check("chkAnalogOptions_1")->isEnabled()) SetCheck("chkAnalogOptions_1", noSync);
    }

    KX_GEN_ClockProgrammer* clock = nullptr;
};
