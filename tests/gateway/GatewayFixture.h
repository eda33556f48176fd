#pragma once

#include <QString>
#include <memory>
#include <string>

#include "devsim/GatewayTables.h"
#include "devsim/SimClock.h"
#include "gateway/KX_GEN_LQT6655.h"
#include "programmers/ProgrammerFixture.h"

class KX_SettingsEditorWindow;
class QTreeWidget;

// Starts the program in a fresh program folder and opens the gateway window
// through its Systems menu item; an LQT6655 simulator with its tables and
// clock can be put on COM 1 first.
class GatewayTest : public ProgrammerTest {
  protected:
    void TearDown() override;

    // An LQT6655 on COM n with the gateway tables (factory memory) and clock.
    devsim::DeviceSimulator& AddGateway(int com = 1);
    // Starts the program (port 1 configured) and opens the window; waits for
    // its opening sequence. Messages start empty.
    KX_GEN_LQT6655* OpenGateway();
    // Identifies the device on the port with its capacities, as the program's
    // connection does.
    void Identify();

    // The texts of a list's rows, one column.
    static QStringList Column(const QTreeWidget* list, int column);
    // The text of one cell; empty when the list has no such row.
    static QString Cell(const QTreeWidget* list, int row, int column);
    static void SelectRow(QTreeWidget* list, int index);
    // The editor window showing now, or null.
    static KX_SettingsEditorWindow* OpenedEditor();
    // Selects an editor row, types or picks the value and applies it.
    static void Apply(KX_SettingsEditorWindow* editor, const QString& key, const QString& value);

    // Paths of the default file set.
    static QString DefaultSub();
    static QString DefaultSgp();
    static QString DefaultSwa();

    KX_GEN_LQT6655* gateway = nullptr;
    std::shared_ptr<devsim::GatewayTables> tables;
    std::shared_ptr<devsim::SimClock> clock;
};
