/*
 * Shared setup for the HB-8xx device tests: a memory image with every slot filled, and a test base
 * whose Open sets the simulator's firmware, installs a register model for that firmware and fills
 * it. Open then starts the program and waits for the window to load. The transcript and messages
 * are cleared only after loading, so later checks see just the test's own traffic. Helpers read
 * widgets by name and filter the transcript, and TearDown restores the carrier tick.
 */
#pragma once

// Opens the HB-8xx window by its Devices item with an HB-8XX simulator on
// COM 1 at a firmware version, holding a given memory.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <map>
#include <string>

#include "devsim/devices/Hb8xx.h"
#include "programmers/ProgrammerFixture.h"
#include "programmers/buttons/KX_GEN_HB8xxProgrammer.h"
#include "programmers/framework/form/FormBinder.h"
#include "shell/Startup.h"

inline constexpr int kHb8xxMenuItem = 11;

// An HB-856 with every slot used.
inline std::map<std::string, std::string> RichMemory() {
    std::map<std::string, std::string> m{
        {"SERIAL", "00012345"}, {"MODELCODE", "03"}, {"BATTERY", "2.95"}, {"FREQ", "4561250"},
        {"RANGE", "G"},         {"POWER", "6"},      {"DEV", "5"},        {"BAUD", "3"},
        {"TYPE", "2"},          {"RXMODE", "2"},     {"POLARITY", "1"},   {"ALIGN", "+3"},
        {"SUP", "00180"},       {"DELAY", "00060"},  {"ELEV", "00120"},   {"LOWBAT", "0"},
        {"MALF", "1"},          {"REPCOUNT", "3"},   {"REPINT", "4"},     {"TXMODE", "0"}};
    for (int n = 1; n <= 6; ++n) {
        const std::string s = std::to_string(n);
        m["CAP" + s] = "012340" + s;
        m["MSG" + s] = "Room " + s + " - call";
        // Odd slots are active, so after a read rows 0, 2 and 4 show Active checked.
        m["ACT" + s] = n % 2 ? "1" : "0";
    }
    return m;
}

class Hb8xxDeviceTest : public ProgrammerTest {
  protected:
    void Open(const std::string& firmware, const std::map<std::string, std::string>& memory = {}) {
        sim = &AddDevice("HB-8XX", 1);
        devsim::ModelProfile profile = sim->Profile();
        profile.firmware = firmware;
        sim->SetProfile(profile);
        // The register model is chosen by the numeric firmware, e.g. "1.16" parses to 1.16.
        registers = devsim::MakeHb8xx(std::stod(firmware));
        registers->Install(*sim);
        for (const auto& [key, value] : memory) registers->SetCell(key, value);
        Configure(1);
        form = StartProgram(lock);
        ASSERT_NE(form, nullptr);
        form->RunMenuItem(MenuId::WirelessDevices, kHb8xxMenuItem);
        hb = qobject_cast<KX_GEN_HB8xxProgrammer*>(form->LastOpenedWindow());
        ASSERT_NE(hb, nullptr);
        ASSERT_TRUE(WaitFor([this] { return hb->Loaded(); }));
        sim->ClearTranscript();
        messages.clear();
        UseScriptedAnswers();
        // Shortens the carrier tick for the test; TearDown sets it back to 0.
        ProgrammerWindow::SetCarrierTickForTests(5);
    }
    void TearDown() override {
        ProgrammerWindow::SetCarrierTickForTests(0);
        hb = nullptr;
        ProgrammerTest::TearDown();
    }
    template <class W>
    W* Get(const QString& name) const {
        return hb->findChild<W*>(name);
    }
    QString Text(const QString& name) const { return hb->Form()->Text(name); }
    QString Row(const char* base, int row) const {
        return QStringLiteral("%1_%2").arg(base).arg(row);
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        // Drops empty lines and the "?VM", "?V " and "?S" queries, so expected sequences list only
        // the blocks and commands under test.
        for (const std::string& line : sim->TranscriptLines())
            if (!line.empty() && line != "?VM" && line != "?V " && line != "?S")
                out.push_back(line);
        return out;
    }
    std::string Line(const std::string& prefix) const {
        // Returns the first kept line starting with prefix (rfind at position 0 is a starts-with
        // test). When no line matches it returns an empty string, which tests use to check that a
        // block was not sent.
        for (const std::string& line : Lines())
            if (line.rfind(prefix, 0) == 0) return line;
        return {};
    }
    void ReadClickedAgain() { hb->ReadDeviceSettings(); }
    // Programs with only the first slot checked.
    bool ProgramFirstSlot() {
        for (int row = 0; row < 6; ++row)
            hb->Form()->SetChecked(Row("chkProgramCapcode", row), row == 0);
        // Cleared after the checkboxes are set, so the transcript holds only the programming run.
        sim->ClearTranscript();
        return hb->ProgramDeviceSettings();
    }

    KX_GEN_HB8xxProgrammer* hb = nullptr;
};
