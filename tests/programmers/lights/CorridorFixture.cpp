/*
 * Implements the corridor fixture's helpers. OpenWithCorridor first installs a simulated LQT3485
 * carrying a register device at the chosen firmware, then lays the given cells over its memory,
 * configures the program and opens the window through its menu item. Check, Select, Row, Model and
 * Editor all work on the open window: lists and rows are 1-based on the caller's side and become
 * topLevelItem(row - 1) on the view. CloseCorridor closes the window and removes the devices, so a
 * test can open again at another firmware.
 */
#include "programmers/lights/CorridorFixture.h"

#include <QApplication>

#include "devsim/devices/Lights.h"
#include "programmers/framework/lists/OptionListView.h"
#include "shell/KX_MainForm.h"
#include "shell/Startup.h"

void CorridorTest::TearDown() {
    // The pointer is cleared before the base teardown, since the window it points to may be
    // destroyed there.
    corridor = nullptr;
    ProgrammerTest::TearDown();
}

KX_GEN_LQT3485Programmer* CorridorTest::OpenCorridor() {
    if (!form) form = StartProgram(lock);
    if (!form) return nullptr;
    form->RunMenuItem(MenuId::WirelessDevices, 5);
    corridor = qobject_cast<KX_GEN_LQT3485Programmer*>(form->LastOpenedWindow());
    // Returns only once the window reports Loaded, so the window's loading has finished before any
    // test acts on it.
    if (corridor) WaitFor([this] { return corridor->Loaded(); });
    messages.clear();
    return corridor;
}

devsim::DeviceSimulator& CorridorTest::AddCorridor(const std::string& firmware) {
    devsim::DeviceSimulator& device = AddDevice("LQT3485", 1);
    devsim::ModelProfile profile = device.Profile();
    profile.firmware = firmware;
    device.SetProfile(profile);
    // The firmware text is parsed as a number, so "1.04" gives 1.04, and the register device is
    // made for that version.
    registers = devsim::MakeCorridorLight(std::stod(firmware));
    registers->Install(device);
    sim = &device;
    return device;
}

void CorridorTest::OpenWithCorridor(const std::string& firmware,
                                    const std::map<std::string, std::string>& cells) {
    AddCorridor(firmware);
    for (const auto& [key, value] : cells) registers->SetCell(key, value);
    Configure(1);
    ASSERT_NE(OpenCorridor(), nullptr);
    sim->ClearTranscript();
    messages.clear();
}

void CorridorTest::CloseCorridor() {
    if (!corridor) return;
    corridor->close();
    // Processes events so the close takes effect before the simulators are cleared.
    QApplication::processEvents();
    corridor = nullptr;
    devices.clear();
}

void CorridorTest::Check(int list, int row, bool checked) {
    corridor->lists[static_cast<size_t>(list)]->topLevelItem(row - 1)->setCheckState(
        0, checked ? Qt::Checked : Qt::Unchecked);
}

void CorridorTest::Select(int list, int row) {
    OptionListView* view = corridor->lists[static_cast<size_t>(list)];
    view->setCurrentItem(view->topLevelItem(row - 1));
}

const OptionRow& CorridorTest::Row(int list, int row) const { return Model(list)->Row(row); }

OptionListModel* CorridorTest::Model(int list) const {
    return corridor->models[static_cast<size_t>(list)];
}

RowEditor* CorridorTest::Editor(int list) const {
    return corridor->editors[static_cast<size_t>(list)];
}
