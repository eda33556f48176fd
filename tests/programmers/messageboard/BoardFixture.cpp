/*
 * Sets up and reaches into the message board window for tests. AddBoard puts a simulated LQT805x
 * with a message board register set on the fixture. OpenBoard starts the program once and opens
 * the window from a menu item. OpenWithBoard runs device, cells, Configure and window in that
 * order, then empties the transcript and messages so a test sees only its own exchange. The row
 * helpers index the opened window's lists, models and editors, so they need `board` set by
 * OpenBoard.
 */
#include "programmers/messageboard/BoardFixture.h"

#include <QApplication>

#include "programmers/framework/lists/OptionListView.h"

#include "devsim/devices/MessageBoard.h"
#include "shell/KX_MainForm.h"
#include "shell/Startup.h"

void BoardTest::TearDown() {
    board = nullptr;
    ProgrammerTest::TearDown();
}

KX_GEN_LQT80xxProgrammer* BoardTest::OpenBoard() {
    // Only the first call starts the program; later calls reuse the form, so a test can close the
    // board and open it again.
    if (!form) form = StartProgram(lock);
    if (!form) return nullptr;
    form->RunMenuItem(MenuId::WirelessDevices, 9);
    board = qobject_cast<KX_GEN_LQT80xxProgrammer*>(form->LastOpenedWindow());
    if (board) WaitFor([this] { return board->Loaded(); });
    messages.clear();
    return board;
}

devsim::DeviceSimulator& BoardTest::AddBoard(const std::string& firmware) {
    devsim::DeviceSimulator& device = AddDevice("LQT805x", 1);
    devsim::ModelProfile profile = device.Profile();
    profile.firmware = firmware;
    device.SetProfile(profile);
    // The firmware string is read as a number, "1.52" giving 1.52, so it must be numeric or
    // std::stod throws.
    registers = devsim::MakeMessageBoard(std::stod(firmware));
    registers->Install(device);
    sim = &device;
    return device;
}

QWidget* BoardTest::ShowingWindow(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

// Rows are counted from 1 and tree items from 0, so row 14 is item 13.
void BoardTest::CheckRow(int list, int row, bool checked) {
    board->lists[static_cast<size_t>(list)]->topLevelItem(row - 1)->setCheckState(
        0, checked ? Qt::Checked : Qt::Unchecked);
}

void BoardTest::SelectRow(int list, int row) {
    OptionListView* view = board->lists[static_cast<size_t>(list)];
    view->setCurrentItem(view->topLevelItem(row - 1));
}

const OptionRow& BoardTest::BoardRow(int list, int row) const {
    return board->models[static_cast<size_t>(list)]->Row(row);
}

RowEditor* BoardTest::BoardEditor(int list) const {
    return board->editors[static_cast<size_t>(list)];
}

void BoardTest::OpenWithBoard(const std::string& firmware,
                              const std::map<std::string, std::string>& cells) {
    AddBoard(firmware);
    for (const auto& [key, value] : cells) registers->SetCell(key, value);
    Configure(1);
    ASSERT_NE(OpenBoard(), nullptr);
    sim->ClearTranscript();
    messages.clear();
}
