#pragma once

#include <QString>
#include <QTreeWidget>

#include "basestation/messages/KX_PPM_MainMessages.h"
#include "basestation/settingslist/KX_SettingsEditorWindow.h"
#include "devsim/MessageSlots.h"
#include "support/LinkTest.h"

// The real messages window over a temporary data folder, with COM 1
// configured, no administrator password and the editors registered; the
// device state starts disconnected.
class EditorWindowTest : public LinkTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A station on COM 1 taking slot writes, the port configured and closed.
    devsim::DeviceSimulator& Station(const std::string& model, const std::string& firmware = {});
    // Opens the messages window for a model as its menu item would.
    KX_PPM_MainMessages* Open(const QString& model);
    // Shows a page with rows for the given slotTexts and selects one of them.
    void ShowSlots(int page, const QStringList& slotTexts, const QString& selected);
    // Edit on the open page; the editor it opened, or null.
    KX_SettingsEditorWindow* Edit();
    // Selects a row of the editor, types or picks a value and applies it.
    void Apply(KX_SettingsEditorWindow* editor, const QString& key, const QString& value);
    // The lines the station received, without the wakes.
    std::vector<std::string> Commands() const;
    QStringList MessageTexts() const;

    KX_PPM_MainMessages* window = nullptr;
    devsim::DeviceSimulator* station = nullptr;
    std::shared_ptr<devsim::MessageSlots> writes;
};

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
