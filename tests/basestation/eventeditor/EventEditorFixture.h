/*
 * Supplies the shared fixture for the event editor tests. FakeSystemWindow implements
 * SystemWindowAccess by storing what the editor sets and counting the calls it makes, and
 * EventEditorTest sets the global model, the supported-device list, the event file path and a
 * 999-record event table before each test. Tests call Station to attach the device simulator and
 * its tables, call OpenEditor with a mode, and fill rows through Apply or FillVoicePaging.
 * TearDown deletes the editor before clearing the table and running the base teardown, so the
 * editor is gone before the globals are reset.
 */
#pragma once

// The event editor opened for a stand-in system window, with the KR6235
// simulator on the line.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <cerrno>

#include "basestation/eventeditor/EventProgramming.h"
#include "basestation/eventeditor/KX_GEN_EventAdd.h"
#include "basestation/system/SystemWindowAccess.h"
#include "data/FileLayer.h"
#include "data/RecordFile.h"
#include "data/StationTables.h"
#include "devsim/StationTables.h"
#include "serial/DeviceTest.h"
#include "serial/clsSerialCommAPI.h"

// The system window as the editor sees it.
class FakeSystemWindow : public QWidget, public SystemWindowAccess {
  public:
    // Both widgets are children of this window, so Qt deletes them with it; the checked state of
    // offline is what WorkOffline reports.
    FakeSystemWindow() : offline(new QCheckBox(this)), members(new QTreeWidget(this)) {}
    QWidget* SystemWindow() override { return this; }
    int Mode() const override { return mode; }
    void SetMode(int m) override { mode = m; }
    bool DeviceUploadRequired() const override { return uploadRequired; }
    void SetDeviceUploadRequired(bool r) override { uploadRequired = r; }
    bool WorkOffline() const override { return offline->isChecked(); }
    QCheckBox* OffLineBox() override { return offline; }
    QTreeWidget* MemberList() override { return members; }
    int SelectedMemberId() const override { return selectedId; }
    // Each call is appended, so a test can check the order of the member rows updated, and any
    // repeats.
    void UpdateMemberRow(int id) override { updated.push_back(id); }
    void ResizeMemberColumns() override {}
    void SelectMemberRow(int id) override { selected = id; }
    void ReloadSelectedEvent() override { ++reloads; }

    // OpenEditor overwrites mode before constructing the editor, so this default only matters if
    // the editor is built some other way.
    int mode = kModeAdd;
    bool uploadRequired = false;
    QCheckBox* offline;
    QTreeWidget* members;
    int selectedId = 0;
    std::vector<int> updated;
    int selected = 0;
    int reloads = 0;
};

class EventEditorTest : public DeviceTest {
  protected:
    void SetUp() override {
        DeviceTest::SetUp();
        gSelectedModel = "KR6235";
        // The accepted-device list holds only this one model at version 1.00, so any other
        // detected model is refused.
        gSupportedDevices = {AcceptedDevice("KR6235", 1.00)};
        gSettings.EventFile.Set(Folder() + "/events.eve");
        // The in-memory table starts as 999 default records; tests fill entries through
        // FindEventRecord or shrink the table to reach IDs past its end.
        gEventTable.assign(999, EventRecord{});
    }
    void TearDown() override {
        // The editor is deleted here, before DeviceTest::TearDown, so it is gone before the base
        // fixture tears down.
        delete editor;
        editor = nullptr;
        gEventTable.clear();
        DeviceTest::TearDown();
    }
    devsim::DeviceSimulator& Station() {
        devsim::DeviceSimulator& sim = Device("KR6235");
        // The installed tables are kept, so tests can add fault rules, clear the log and read the
        // events the station accepted.
        tables = devsim::InstallStationTables(sim, "KR6235");
        return sim;
    }
    KX_GEN_EventAdd* OpenEditor(int mode) {
        system.mode = mode;
        editor = new KX_GEN_EventAdd(&system);
        // With delete-on-close turned off, an editor that Save closes stays alive for the
        // assertions; the test or TearDown deletes it.
        editor->setAttribute(Qt::WA_DeleteOnClose, false);
        editor->show();
        return editor;
    }
    // Selects a row, puts a value into its editor and runs Apply && Next.
    void Apply(const QString& key, const QString& value) {
        const int index = editor->Rows().IndexOf(key);
        ASSERT_GE(index, 0) << key.toStdString();
        editor->editor->SelectRow(index);
        // A row shows either the text box or the combo. The text box is used when visible;
        // otherwise the value must match a combo entry exactly, or the test fails at this
        // assertion.
        if (!editor->txtSettingsOptionsValue->isHidden()) {
            editor->txtSettingsOptionsValue->setText(value);
        } else {
            const int entry = editor->cmbSettingsOptionsValue->findText(value);
            ASSERT_GE(entry, 0) << key.toStdString() << " " << value.toStdString();
            editor->cmbSettingsOptionsValue->setCurrentIndex(entry);
        }
        // The click runs Apply && Next, so the selection moves on to the following row.
        editor->cmdApplySettingsOptions->click();
    }
    // A voice paging range: every type row shown once so it takes its first entry.
    void FillVoicePaging(const QString& from, const QString& to, const QString& code) {
        Apply("C1", from);
        Apply("C2", to);
        Apply("C4", "Hall");
        Apply("C5", "Voice Paging");
        Apply("C6", "Auto");
        Apply("I1", code);
        Apply("I2", "1");
        // The rows after I2 are applied with whatever entry their editor preselects, so no row is
        // left empty when Save runs.
        for (int i = editor->Rows().IndexOf("I2") + 1; i < editor->Rows().Count(); ++i) {
            editor->editor->SelectRow(i);
            editor->cmdApplySettingsOptions->click();
        }
    }
    QStringList Texts() const {
        QStringList texts;
        // Collects the text of each message shown so far, in order; tests clear messages first
        // when they want only the texts from Save.
        for (const MessageRequest& m : messages) texts << m.text;
        return texts;
    }

    FakeSystemWindow system;
    KX_GEN_EventAdd* editor = nullptr;
    std::shared_ptr<devsim::StationTables> tables;
};
