/*
 * Implements LegacyTest's helpers: two ways to open the legacy window against a simulated PA
 * controller, and user-style actions on its lists and text boxes. Both openers follow the same
 * order: add the simulator, configure, start the program, connect, open the window and wait for it
 * to load. They then clear the simulator transcript and the captured messages, so a test sees only
 * its own traffic. The list helpers take a list number that indexes the window's lists, models and
 * editors.
 */
#include "programmers/legacy_pa_controller/LegacyFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "platform/PumpEvents.h"
#include "platform/TaskWindow.h"
#include "programmers/framework/lists/OptionListView.h"
#include "serial/DeviceConnection.h"
#include "shell/Startup.h"
#include "shell/TaskWindowFactory.h"

void LegacyTest::TearDown() {
    // Cleared before the base teardown, so a test that calls TearDown and SetUp between turns
    // never keeps the old window's pointer.
    legacy = nullptr;
    ProgrammerTest::TearDown();
}

KX_GEN_SpeakerProgrammer* LegacyTest::OpenLegacy(const std::string& model,
                                                 const std::string& firmware) {
    sim = &AddPaController(model, firmware);
    Configure(1);
    form = StartProgram(lock);
    // Without a program window nothing is connected and null is returned.
    if (!form) return nullptr;
    ConnectToDevice(false, false, nullptr);
    form->RunMenuItem(MenuId::WirelessDevices, 0);
    // qobject_cast yields null when the menu item opened a different window class, and the load
    // wait is then skipped.
    legacy = qobject_cast<KX_GEN_SpeakerProgrammer*>(form->LastOpenedWindow());
    if (legacy) WaitFor([this] { return legacy->Loaded(); });
    // Cleared after the load so the transcript and the messages hold only what the test itself
    // triggers.
    sim->ClearTranscript();
    messages.clear();
    return legacy;
}

KX_GEN_SpeakerProgrammer* LegacyTest::OpenByName(const std::string& model,
                                                 const std::string& firmware) {
    sim = &AddPaController(model, firmware);
    Configure(1);
    form = StartProgram(lock);
    if (!form) return nullptr;
    ConnectToDevice(false, false, nullptr);
    TaskWindowContext context;
    context.mainWindow = form;
    // Opened through the task-window factory by class name; null when the factory does not give a
    // KX_GEN_SpeakerProgrammer.
    legacy = qobject_cast<KX_GEN_SpeakerProgrammer*>(
        CreateTaskWindow(QStringLiteral("KX_GEN_SpeakerProgrammer"), context));
    if (!legacy) return nullptr;
    platform::ShowTaskWindow(legacy, form);
    WaitFor([this] { return legacy->Loaded(); });
    sim->ClearTranscript();
    messages.clear();
    return legacy;
}

void LegacyTest::Check(int list, int row, bool checked) {
    // Rows are 1-based, so row 1 is top-level item 0; the box sits in column 0.
    legacy->lists[static_cast<size_t>(list)]->topLevelItem(row - 1)->setCheckState(
        0, checked ? Qt::Checked : Qt::Unchecked);
}

void LegacyTest::Select(int list, int row) {
    OptionListView* view = legacy->lists[static_cast<size_t>(list)];
    view->setCurrentItem(view->topLevelItem(row - 1));
}

const OptionRow& LegacyTest::Row(int list, int row) const {
    // Unlike Check and Select, this passes the row number to the model unchanged.
    return legacy->models[static_cast<size_t>(list)]->Row(row);
}

RowEditor* LegacyTest::Editor(int list) const { return legacy->editors[static_cast<size_t>(list)]; }

bool LegacyTest::TypeAndLeave(QLineEdit* box, const QString& text) {
    // The window is activated and the box focused so the key events reach it; Select All and
    // Delete clear the old text, and Tab leaves the box. Pumping after Tab lets the focus handlers
    // run before focus is compared.
    legacy->activateWindow();
    box->setFocus(Qt::TabFocusReason);
    platform::PumpPendingEvents();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
    platform::PumpPendingEvents();
    return QApplication::focusWidget() != box;
}
