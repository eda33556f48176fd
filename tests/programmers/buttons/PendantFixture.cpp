/*
 * Attaches a simulated pendant to COM 1, starts the program, opens the pendant window from its
 * legacy Devices menu item and finds the window's child widgets by object name. AddPendant must
 * come before Open, because Open configures a port only when sim is set, and Exchange reads sim's
 * transcript. The simulator's register map stays in registers, so tests can seed cells before a
 * read and check them after a write.
 */
#include "PendantFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "devsim/devices/Pendant.h"
#include "shell/Startup.h"

void PendantTest::TearDown() {
    pendant = nullptr;
    ProgrammerTest::TearDown();
}

devsim::DeviceSimulator& PendantTest::AddPendant(const std::string& model,
                                                 const std::string& firmware) {
    devsim::DeviceSimulator& device = AddDevice(model, 1);
    devsim::ModelProfile profile = device.Profile();
    // Only the firmware string of the profile changes, and std::stod turns that string into the
    // version MakePendant takes: 2.20 gives 2.2.
    profile.firmware = firmware;
    device.SetProfile(profile);
    registers = devsim::MakePendant(model, std::stod(firmware));
    registers->Install(device);
    sim = &device;
    return device;
}

void PendantTest::Open() {
    Configure(sim ? 1 : 0);
    form = StartProgram(lock);
    ASSERT_NE(form, nullptr);
    form->RunMenuItem(MenuId::WirelessLegacyDevices, 0);
    pendant = qobject_cast<KX_GEN_PendantProgrammer*>(form->LastOpenedWindow());
    ASSERT_NE(pendant, nullptr);
    // Waits for the window's own first load, then clears the transcript so that load's traffic
    // never shows up in Exchange.
    ASSERT_TRUE(WaitFor([this] { return pendant->Loaded(); }));
    pendant->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pendant));
    if (sim) sim->ClearTranscript();
    messages.clear();
}

std::vector<std::string> PendantTest::Exchange() const {
    std::vector<std::string> out;
    for (const std::string& line : sim->TranscriptLines())
        if (!line.empty() && line != "?VM" && line != "?V " && line != "?I") out.push_back(line);
    return out;
}

QLineEdit* PendantTest::Box(const QString& name) const { return Get<QLineEdit>(name); }

QLineEdit* PendantTest::Row(const char* base, int row) const {
    // Row widgets are named base_row, so row 2 of txtCapcode is txtCapcode_2.
    return Get<QLineEdit>(QStringLiteral("%1_%2").arg(base).arg(row));
}

QCheckBox* PendantTest::RowCheck(const char* base, int row) const {
    return Get<QCheckBox>(QStringLiteral("%1_%2").arg(base).arg(row));
}

QComboBox* PendantTest::Combo(const QString& name) const { return Get<QComboBox>(name); }

void PendantTest::Choose(const QString& combo, const QString& text) {
    QComboBox* box = Combo(combo);
    const int at = box->findText(text);
    ASSERT_GE(at, 0) << text.toStdString();
    box->setCurrentIndex(at);
}
