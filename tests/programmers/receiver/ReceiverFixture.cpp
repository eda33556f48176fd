/*
 * Drives the DMX-588 programmer window for tests. AddReceiver builds a simulator with register
 * memory and a clock. OpenReceiver starts the program once, opens the window from its menu item
 * and waits until it has loaded. The helpers then reach into the window's lists, models and
 * editors by list index. Check and Select take 1-based row numbers and subtract one for the tree
 * item index.
 */
#include "programmers/receiver/ReceiverFixture.h"

#include <QApplication>

#include "devsim/devices/Dmx588.h"
#include "programmers/framework/lists/OptionListView.h"
#include "shell/KX_MainForm.h"
#include "shell/Startup.h"

void ReceiverTest::TearDown() {
    receiver = nullptr;
    ProgrammerTest::TearDown();
    clock.reset();  // after the simulators that call it
}

KX_GEN_DMX588Programmer* ReceiverTest::OpenReceiver() {
    if (!form) form = StartProgram(lock);
    if (!form) return nullptr;
    form->RunMenuItem(MenuId::WirelessDevices, 18);
    receiver = qobject_cast<KX_GEN_DMX588Programmer*>(form->LastOpenedWindow());
    // The wait runs only when the cast succeeded; a null window is returned for the caller's
    // ASSERT to catch.
    if (receiver) WaitFor([this] { return receiver->Loaded(); });
    messages.clear();
    return receiver;
}

devsim::DeviceSimulator& ReceiverTest::AddReceiver() {
    devsim::DeviceSimulator& device = AddDevice("DMX-588", 1);
    registers = devsim::MakeDmx588(1.00);
    registers->Install(device);
    clock = devsim::SimClock::Install(device);
    sim = &device;
    return device;
}

void ReceiverTest::OpenWithReceiver(const std::map<std::string, std::string>& cells) {
    AddReceiver();
    // Cells are set after Install, so they override the factory memory rather than being replaced
    // by it.
    for (const auto& [key, value] : cells) registers->SetCell(key, value);
    Configure(1);
    ASSERT_NE(OpenReceiver(), nullptr);
    sim->ClearTranscript();
    messages.clear();
}

QWidget* ReceiverTest::Showing(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

void ReceiverTest::Check(int list, int row, bool checked) {
    receiver->lists[static_cast<size_t>(list)]->topLevelItem(row - 1)->setCheckState(
        0, checked ? Qt::Checked : Qt::Unchecked);
}

void ReceiverTest::Select(int list, int row) {
    OptionListView* view = receiver->lists[static_cast<size_t>(list)];
    view->setCurrentItem(view->topLevelItem(row - 1));
}

const OptionRow& ReceiverTest::Row(int list, int row) const {
    return receiver->models[static_cast<size_t>(list)]->Row(row);
}

RowEditor* ReceiverTest::Editor(int list) const {
    return receiver->editors[static_cast<size_t>(list)];
}
