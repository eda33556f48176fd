/*
 * Shared helpers for the intercom tests. They start the program and open the LQT36xx programmer
 * from the Wireless Devices menu, and they add a simulated intercom whose register set matches a
 * firmware version. OpenWithIntercom joins the two in order: add the device, write the cells,
 * configure, open, then clear the transcript and messages. The remaining helpers reach the
 * window's lists, models, editors and check boxes by list index and one-based row.
 */
#include "programmers/intercom/IntercomFixture.h"

#include <QApplication>

#include "devsim/devices/Intercom.h"
#include "programmers/framework/lists/OptionListView.h"
#include "shell/KX_MainForm.h"
#include "shell/Startup.h"

void IntercomTest::TearDown() {
    // The pointer is reset so OpenIntercom sets it afresh in the next test.
    intercom = nullptr;
    ProgrammerTest::TearDown();
}

KX_GEN_LQT36xxProgrammer* IntercomTest::OpenIntercom() {
    // The program is started only once per test; a failed start makes this return null.
    if (!form) form = StartProgram(lock);
    if (!form) return nullptr;
    form->RunMenuItem(MenuId::WirelessDevices, 3);
    // The cast gives null if the last opened window is not the programmer; in that case there is
    // no wait.
    intercom = qobject_cast<KX_GEN_LQT36xxProgrammer*>(form->LastOpenedWindow());
    if (intercom) WaitFor([this] { return intercom->Loaded(); });
    // Messages raised while loading are dropped so tests see only their own.
    messages.clear();
    return intercom;
}

devsim::DeviceSimulator& IntercomTest::AddIntercom(const std::string& firmware) {
    devsim::DeviceSimulator& device = AddDevice("LQT36xx", 1);
    // The profile is copied, given the firmware and set back, so the device reports that version.
    devsim::ModelProfile profile = device.Profile();
    profile.firmware = firmware;
    device.SetProfile(profile);
    // The register set is built from the firmware as a number, e.g. "1.04" gives 1.04.
    registers = devsim::MakeIntercom(std::stod(firmware));
    registers->Install(device);
    sim = &device;
    return device;
}

void IntercomTest::OpenWithIntercom(const std::string& firmware,
                                    const std::map<std::string, std::string>& cells) {
    AddIntercom(firmware);
    // Cells are written after the registers are installed and before the window loads, so the load
    // reads them.
    for (const auto& [key, value] : cells) registers->SetCell(key, value);
    Configure(1);
    ASSERT_NE(OpenIntercom(), nullptr);
    // The transcript is cleared so tests see only the exchanges after opening.
    sim->ClearTranscript();
    messages.clear();
}

QWidget* IntercomTest::ShowingWindow(const QString& name) {
    // Only a visible top-level widget with that object name counts; otherwise the result is null.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

void IntercomTest::Check(int list, int row, bool checked) {
    // Rows are one-based, so row 1 is topLevelItem(0).
    intercom->lists[static_cast<size_t>(list)]->topLevelItem(row - 1)->setCheckState(
        0, checked ? Qt::Checked : Qt::Unchecked);
}

void IntercomTest::Select(int list, int row) {
    OptionListView* view = intercom->lists[static_cast<size_t>(list)];
    view->setCurrentItem(view->topLevelItem(row - 1));
}

const OptionRow& IntercomTest::Row(int list, int row) const { return Model(list)->Row(row); }

OptionListModel* IntercomTest::Model(int list) const {
    return intercom->models[static_cast<size_t>(list)];
}

RowEditor* IntercomTest::Editor(int list) const {
    return intercom->editors[static_cast<size_t>(list)];
}

QCheckBox* IntercomTest::Box(int i) const {
    return intercom->chkDeviceConfiguration[static_cast<size_t>(i)];
}

QCheckBox* IntercomTest::Option(int i) const {
    return intercom->chkDeviceOptions[static_cast<size_t>(i)];
}
