/*
 * Implements the helpers of EditorWindowTest, which drive the real messages window and its editor
 * windows. SetUp prepares the serial link and registers the editors before any test opens the
 * window. A test usually calls Station, Open, ShowSlots and Edit, then Apply for each row and
 * finally a button click. Commands then reads what the station received through the simulator
 * pointer that Station stored.
 */
#include "EditorWindowFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>

#include "basestation/editors/EditorWindows.h"
#include "core/AdminPassword.h"
#include "data/DataFolders.h"
#include "data/ScheduledPages.h"
#include "data/Settings.h"
#include "platform/PumpEvents.h"
#include "serial/AcceptedDevices.h"
#include "serial/ConnectedDevice.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkTiming.h"
#include "serial/clsSerialCommAPI.h"

void EditorWindowTest::SetUp() {
    PrepareLink();
    RegisterEditorWindows();
}

devsim::DeviceSimulator& EditorWindowTest::Station(const std::string& model,
                                                   const std::string& firmware) {
    // The pointer is kept for Commands, which returns an empty list while no station has been set
    // up.
    station = &SlotStation(model, firmware);
    return *station;
}

void EditorWindowTest::ShowSlots(int page, const QStringList& slotTexts, const QString& selected) {
    window->tabMessages->setCurrentIndex(page);
    QTreeWidget* list = window->lvwMessages[page];
    list->clear();
    for (const QString& slot : slotTexts) {
        auto* item = new QTreeWidgetItem(list);
        item->setText(0, slot);
        // Only the item whose text matches is made current; with no match the page has no current
        // row.
        if (slot == selected) list->setCurrentItem(item);
    }
}

KX_SettingsEditorWindow* EditorWindowTest::Edit() {
    window->cmdEdit->click();
    // Pumping events lets the Edit click open and show its editor before the search below.
    platform::PumpPendingEvents();
    // The first visible KX_SettingsEditorWindow among the top-level widgets is returned, so a
    // hidden editor left from an earlier Edit is skipped.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* editor = qobject_cast<KX_SettingsEditorWindow*>(w); editor && w->isVisible())
            return editor;
    return nullptr;
}

void EditorWindowTest::Apply(KX_SettingsEditorWindow* editor, const QString& key,
                             const QString& value) {
    const int index = editor->Rows().IndexOf(key);
    ASSERT_GE(index, 0) << key.toStdString();
    editor->editor->SelectRow(index);
    // Uses whichever control the editor shows for the row. The time picker comes first when it
    // exists and is visible, with value parsed as "hh:mm AP". The text field comes next. Otherwise
    // the combo box is used, and its entry must match value exactly.
    if (editor->dtpSettingsOptionsValue && !editor->dtpSettingsOptionsValue->isHidden()) {
        editor->dtpSettingsOptionsValue->setTime(QTime::fromString(value, "hh:mm AP"));
    } else if (!editor->txtSettingsOptionsValue->isHidden()) {
        editor->txtSettingsOptionsValue->setText(value);
    } else {
        const int entry = editor->cmbSettingsOptionsValue->findText(value);
        ASSERT_GE(entry, 0) << value.toStdString();
        editor->cmbSettingsOptionsValue->setCurrentIndex(entry);
    }
    // A typed or picked value reaches the rows only when Apply is clicked.
    editor->cmdApplySettingsOptions->click();
}

std::vector<std::string> EditorWindowTest::Commands() const {
    std::vector<std::string> lines;
    if (!station) return lines;
    for (const std::string& line : station->TranscriptLines())
        if (!line.empty()) lines.push_back(line);
    return lines;
}
