/*
 * Fixture helpers for the LQT3435 beacon programmer. AddBeacon puts a simulated device and its
 * register model at port 1. OpenWithBeacon seeds cells, configures the port and opens the window
 * through OpenBeacon. After that, Check, Select, Row and Editor reach the window's views, models
 * and editors by list index and 1-based row. ExpectEnterMovesOn is a shared Enter-key focus check
 * for any programmer window.
 */
#include "programmers/lights/LightsFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include "devsim/devices/Lights.h"
#include "programmers/framework/lists/OptionListView.h"
#include "shell/KX_MainForm.h"
#include "shell/Startup.h"

// The window pointer is cleared before the base teardown runs, so it never outlives the test.
void BeaconTest::TearDown() {
    beacon = nullptr;
    ProgrammerTest::TearDown();
}

// An already started main form is reused, and a failed start returns null before the menu is
// touched. The newest window is cast to the beacon type, so another window type gives null and
// skips the load wait. Messages raised while loading are dropped.
KX_GEN_LQT3435Programmer* BeaconTest::OpenBeacon() {
    if (!form) form = StartProgram(lock);
    if (!form) return nullptr;
    form->RunMenuItem(MenuId::WirelessDevices, 6);
    beacon = qobject_cast<KX_GEN_LQT3435Programmer*>(form->LastOpenedWindow());
    if (beacon) WaitFor([this] { return beacon->Loaded(); });
    messages.clear();
    return beacon;
}

// The firmware text is written into a copy of the profile and set back. The same text, read by
// std::stod, picks the register model, so "1.00" gives 1.0.
devsim::DeviceSimulator& BeaconTest::AddBeacon(const std::string& firmware) {
    devsim::DeviceSimulator& device = AddDevice("LQT3435", 1);
    devsim::ModelProfile profile = device.Profile();
    profile.firmware = firmware;
    device.SetProfile(profile);
    registers = devsim::MakeBeaconLight(std::stod(firmware));
    registers->Install(device);
    sim = &device;
    return device;
}

// Cells are set after the model is installed, so they override its starting memory. The transcript
// and messages are cleared after opening, so a test sees none of the opening exchanges.
void BeaconTest::OpenWithBeacon(const std::string& firmware,
                                const std::map<std::string, std::string>& cells) {
    AddBeacon(firmware);
    for (const auto& [key, value] : cells) registers->SetCell(key, value);
    Configure(1);
    ASSERT_NE(OpenBeacon(), nullptr);
    sim->ClearTranscript();
    messages.clear();
}

// Rows are 1-based here and turned into the tree's 0-based index.
void BeaconTest::Check(int list, int row, bool checked) {
    beacon->lists[static_cast<size_t>(list)]->topLevelItem(row - 1)->setCheckState(
        0, checked ? Qt::Checked : Qt::Unchecked);
}

void BeaconTest::Select(int list, int row) {
    OptionListView* view = beacon->lists[static_cast<size_t>(list)];
    view->setCurrentItem(view->topLevelItem(row - 1));
}

const OptionRow& BeaconTest::Row(int list, int row) const {
    return beacon->models[static_cast<size_t>(list)]->Row(row);
}

RowEditor* BeaconTest::Editor(int list) const { return beacon->editors[static_cast<size_t>(list)]; }

// Each control is forced enabled, shown and focused, and focus is asserted before the key so a
// failure names the control. The default button is cleared so it cannot take Return. A combo popup
// opened by the key is hidden before the next case.
void ExpectEnterMovesOn(ProgrammerWindow* window, const std::vector<EnterCase>& cases) {
    window->activateWindow();
    for (const EnterCase& c : cases) {
        QWidget* start = window->findChild<QWidget*>(c.name);
        ASSERT_NE(start, nullptr) << c.name;
        start->setEnabled(true);
        start->show();
        start->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), start) << c.name;
        window->SetDefaultButton(nullptr);
        QTest::keyClick(start, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget() != start, c.movesOn) << c.name;
        if (auto* combo = qobject_cast<QComboBox*>(start)) combo->hidePopup();
    }
}
