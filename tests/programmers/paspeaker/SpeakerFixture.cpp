/*
 * Fixture helpers for the LQT30xx speaker window. They start the program once, add a simulated
 * speaker at a chosen firmware with register memory built for that firmware, and open the window
 * from its menu item, waiting until it has loaded. Lists, models and editors are reached by list
 * index, with rows numbered from 1. OpenWithSpeaker chains these steps in order, then clears the
 * transcript and messages.
 */
#include "programmers/paspeaker/SpeakerFixture.h"

#include <QApplication>

#include "programmers/framework/lists/OptionListView.h"

#include "devsim/devices/PaSpeaker.h"
#include "shell/KX_MainForm.h"
#include "shell/Startup.h"

void SpeakerTest::TearDown() {
    // The window pointer is dropped before the base teardown.
    speaker = nullptr;
    ProgrammerTest::TearDown();
}

KX_GEN_LQT30xxProgrammer* SpeakerTest::OpenSpeaker() {
    // The main form is started on first use and reused after that.
    if (!form) form = StartProgram(lock);
    if (!form) return nullptr;
    form->RunMenuItem(MenuId::WirelessDevices, 1);
    speaker = qobject_cast<KX_GEN_LQT30xxProgrammer*>(form->LastOpenedWindow());
    // The helper waits until the window reports it has loaded; messages raised while opening are
    // discarded.
    if (speaker) WaitFor([this] { return speaker->Loaded(); });
    messages.clear();
    return speaker;
}

devsim::DeviceSimulator& SpeakerTest::AddSpeaker(const std::string& firmware) {
    devsim::DeviceSimulator& device = AddDevice("LQT30xx", 1);
    devsim::ModelProfile profile = device.Profile();
    profile.firmware = firmware;
    device.SetProfile(profile);
    // The firmware string is parsed as a number, so "1.06" builds registers for 1.06; std::stod
    // throws on text that is not a number.
    registers = devsim::MakePaSpeaker(std::stod(firmware));
    registers->Install(device);
    sim = &device;
    return device;
}

QWidget* SpeakerTest::Showing(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

void SpeakerTest::Check(int list, int row, bool checked) {
    // Row numbers are 1-based, so row 1 is item 0.
    speaker->lists[static_cast<size_t>(list)]->topLevelItem(row - 1)->setCheckState(
        0, checked ? Qt::Checked : Qt::Unchecked);
}

void SpeakerTest::Select(int list, int row) {
    OptionListView* view = speaker->lists[static_cast<size_t>(list)];
    view->setCurrentItem(view->topLevelItem(row - 1));
}

const OptionRow& SpeakerTest::Row(int list, int row) const {
    return speaker->models[static_cast<size_t>(list)]->Row(row);
}

RowEditor* SpeakerTest::Editor(int list) const {
    return speaker->editors[static_cast<size_t>(list)];
}

void SpeakerTest::OpenWithSpeaker(const std::string& firmware,
                                  const std::map<std::string, std::string>& cells) {
    AddSpeaker(firmware);
    for (const auto& [key, value] : cells) registers->SetCell(key, value);
    Configure(1);
    ASSERT_NE(OpenSpeaker(), nullptr);
    // Exchanges made while opening are dropped so tests see only their own traffic.
    sim->ClearTranscript();
    messages.clear();
}
