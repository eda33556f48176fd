/*
 * Supplies the gateway test fixture. AddGateway installs an LQT6655 simulator with table, clock
 * and radio-register handlers. OpenGateway starts the program once if needed, identifies a
 * simulator if one was added, opens the window through Systems menu item 4 and waits until it has
 * loaded. The remaining helpers read list cells, find the visible settings editor and apply values
 * to it. TearDown clears the window pointer before the base teardown and releases the simulator's
 * tables and clock after it.
 */
#include "gateway/GatewayFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "basestation/settingslist/KX_SettingsEditorWindow.h"
#include "platform/PumpEvents.h"

#include "data/DataFolders.h"
#include "devsim/devices/Gateway.h"
#include "serial/DeviceConnection.h"
#include "shell/Startup.h"

// gateway is cleared before the base teardown shuts the program down; tables and clock are
// released only after it.
void GatewayTest::TearDown() {
    gateway = nullptr;
    ProgrammerTest::TearDown();
    tables.reset();
    clock.reset();
}

devsim::DeviceSimulator& GatewayTest::AddGateway(int com) {
    devsim::DeviceSimulator& device = AddDevice("LQT6655", com);
    tables = devsim::GatewayTables::Install(device);
    clock = devsim::SimClock::Install(device);
    // The radio settings after the tables, which take their own frames.
    registers = devsim::MakeGateway(std::stod(device.Profile().firmware));
    registers->Install(device);
    sim = &device;
    return device;
}

KX_GEN_LQT6655* GatewayTest::OpenGateway() {
    // The program starts only on the first call; later calls reuse form and only reopen the
    // window.
    if (!form) {
        Configure(1);
        form = StartProgram(lock);
    }
    if (!form) return nullptr;
    // Identify runs only when a simulator was added, so the window can also open with no device.
    if (sim) Identify();
    form->RunMenuItem(MenuId::Systems, 4);
    gateway = qobject_cast<KX_GEN_LQT6655*>(form->LastOpenedWindow());
    // Blocks until the window's opening sequence finishes; messages raised while it opened are
    // then discarded.
    if (gateway) WaitFor([this] { return gateway->Loaded(); });
    messages.clear();
    return gateway;
}

void GatewayTest::Identify() { ConnectToDevice(true, false, nullptr); }

QStringList GatewayTest::Column(const QTreeWidget* list, int column) {
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(column);
    return texts;
}

QString GatewayTest::Cell(const QTreeWidget* list, int row, int column) {
    const QTreeWidgetItem* item = list->topLevelItem(row);
    // A row past the end gives a null item, and so an empty string.
    return item ? item->text(column) : QString();
}

void GatewayTest::SelectRow(QTreeWidget* list, int index) {
    list->setCurrentItem(list->topLevelItem(index));
}

QString GatewayTest::DefaultSub() { return DefaultFilePath(TableKind::Subscriber); }
QString GatewayTest::DefaultSgp() { return DefaultFilePath(TableKind::SubscriberGroup); }
QString GatewayTest::DefaultSwa() { return DefaultFilePath(TableKind::WirelessActivation); }

KX_SettingsEditorWindow* GatewayTest::OpenedEditor() {
    // Pending events are processed first, so an editor that was just opened or closed shows its
    // current visibility. The first visible editor found is returned.
    platform::PumpPendingEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* editor = qobject_cast<KX_SettingsEditorWindow*>(w); editor && w->isVisible())
            return editor;
    return nullptr;
}

void GatewayTest::Apply(KX_SettingsEditorWindow* editor, const QString& key, const QString& value) {
    editor->editor->SelectRow(editor->Rows().IndexOf(key));
    // A visible text box is typed into; otherwise the value must be one of the combo's entries. If
    // it is not, ASSERT_GE returns from Apply without clicking Apply.
    if (!editor->txtSettingsOptionsValue->isHidden()) {
        editor->txtSettingsOptionsValue->setText(value);
    } else {
        const int entry = editor->cmbSettingsOptionsValue->findText(value);
        ASSERT_GE(entry, 0) << value.toStdString();
        editor->cmbSettingsOptionsValue->setCurrentIndex(entry);
    }
    editor->cmdApplySettingsOptions->click();
}
