#pragma once

#include <QString>
#include <QTreeWidget>

#include "basestation/messages/MessagesFixture.h"
#include "basestation/settingslist/KX_SettingsEditorWindow.h"

// The real messages window of the messages tests, with the editors
// registered and no message file present at the start.
class EditorWindowTest : public MessagesTest {
  protected:
    void SetUp() override;

    // A station on COM 1 taking slot writes (its tables in stationSlots), the
    // port configured and closed.
    devsim::DeviceSimulator& Station(const std::string& model, const std::string& firmware = {});
    // Shows a page with rows for the given slotTexts and selects one of them.
    void ShowSlots(int page, const QStringList& slotTexts, const QString& selected);
    // Edit on the open page; the editor it opened, or null.
    KX_SettingsEditorWindow* Edit();
    // Selects a row of the editor, types or picks a value and applies it.
    void Apply(KX_SettingsEditorWindow* editor, const QString& key, const QString& value);
    // The lines the station received, without the wakes.
    std::vector<std::string> Commands() const;

    devsim::DeviceSimulator* station = nullptr;
};
