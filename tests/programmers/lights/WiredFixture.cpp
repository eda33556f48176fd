/*
 * Fixture helpers for the LQT3433 wired light window, which has one option list. OpenWithWired
 * installs the register model on a simulated device, seeds cells and opens the window via
 * OpenWired. The row helpers reach that list's view, first model and first editor with 1-based
 * rows.
 */
#include "programmers/lights/WiredFixture.h"

#include "devsim/devices/Lights.h"
#include "programmers/framework/lists/OptionListView.h"
#include "shell/KX_MainForm.h"
#include "shell/Startup.h"

void WiredTest::TearDown() {
    wired = nullptr;
    ProgrammerTest::TearDown();
}

// Runs item 7 of the menu. A window of another type casts to null and skips the load wait.
KX_GEN_LQT3433Programmer* WiredTest::OpenWired() {
    if (!form) form = StartProgram(lock);
    if (!form) return nullptr;
    form->RunMenuItem(MenuId::WirelessDevices, 7);
    wired = qobject_cast<KX_GEN_LQT3433Programmer*>(form->LastOpenedWindow());
    if (wired) WaitFor([this] { return wired->Loaded(); });
    messages.clear();
    return wired;
}

// Unlike the beacon fixture, the profile is left as created and the model is built at 1.00. Cells
// are seeded after Install so they override its memory.
void WiredTest::OpenWithWired(const std::map<std::string, std::string>& cells) {
    devsim::DeviceSimulator& device = AddDevice("LQT3433", 1);
    registers = devsim::MakeWiredLight(1.00);
    registers->Install(device);
    sim = &device;
    for (const auto& [key, value] : cells) registers->SetCell(key, value);
    Configure(1);
    ASSERT_NE(OpenWired(), nullptr);
    sim->ClearTranscript();
    messages.clear();
}

void WiredTest::Check(int row, bool checked) {
    wired->lvwVisualIndicatorsOptions->topLevelItem(row - 1)->setCheckState(
        0, checked ? Qt::Checked : Qt::Unchecked);
}

void WiredTest::Select(int row) {
    OptionListView* view = wired->lvwVisualIndicatorsOptions;
    view->setCurrentItem(view->topLevelItem(row - 1));
}

const OptionRow& WiredTest::Row(int row) const { return Model()->Row(row); }

// The single list's model and editor are the first entries of the window's vectors.
OptionListModel* WiredTest::Model() const { return wired->models.front(); }

RowEditor* WiredTest::Editor() const { return wired->editors.front(); }
