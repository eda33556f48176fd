#pragma once

// What every editor opened by the messages window shares: its opener, the
// focus in the value editor once shown, the opener's row sorted and shown
// again after Save, and the opener enabled when the editor closes.

#include <QPointer>

#include "basestation/settingslist/KX_SettingsEditorWindow.h"

class MessagesWindowAccess;
class QTreeWidgetItem;

class MessagesEditorBase : public KX_SettingsEditorWindow {
    Q_OBJECT
  public:
    MessagesEditorBase(const SettingsWindowSpec& spec, QWidget* opener);

  protected:
    MessagesWindowAccess* Opener() const;
    // The opener's selected row, or null.
    QTreeWidgetItem* OpenerRow() const;
    // Sorts the row's list on its first column and scrolls the row into view.
    static void ShowOpenerRow(QTreeWidgetItem* item);
    void OnUnload() override;
    void showEvent(QShowEvent* event) override;

  private:
    QPointer<QWidget> opener_;
};
