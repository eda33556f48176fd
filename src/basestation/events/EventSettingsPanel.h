#pragma once

// The "Selected Event Settings" panel of the system window in events mode:
// the event settings list in quick mode with its value editor, filled from
// the event picked in the window's event list, and "Copy Command". The panel
// is a scratch pad: it never writes an event record, the event table, the
// file or the upload flag. The system window owns the frame fraEventsSettings,
// its event list, txtMessage and the event table; it reaches the panel
// through the calls below.

#include <QObject>
#include <functional>
#include <optional>

#include "basestation/events/EventSettingsList.h"
#include "basestation/settingslist/SettingsRows.h"
#include "basestation/settingslist/SettingsValueEditor.h"

class QLineEdit;
class QTreeWidget;
class QWidget;

// The event of a list row: the element of the event table the row's ID
// stands for (ID - 1), or nothing when the ID is outside the table.
using EventLookup = std::function<std::optional<EventRecord>(int index)>;

// Where the panel's controls go inside the frame, in twips.
struct EventPanelGeometry {
    int listLeft = 120;
    int listTop = 240;
    int listWidth = 4800;
    int listHeight = 3000;
};

class EventSettingsPanel : public QObject {
    Q_OBJECT
  public:
    // Builds lvwSettingsOptions and the value editor in the frame and sets
    // the list up in quick mode; mMode reads the system window's mode.
    EventSettingsPanel(QWidget* frame, std::function<int()> mMode,
                       const EventPanelGeometry& geometry = {});

    QTreeWidget* lvwSettingsOptions;
    SettingsValueEditor* editor;
    SettingsRows& Rows() { return rows_; }

    // The last step of the window's load: the first event of the list, or,
    // when the list is empty, entry 0 of the table as a stored tone event.
    void SetUpPanel(QTreeWidget* lvwMembers, int idColumn, const EventLookup& lookup,
                    EventRecord& firstEntry);
    // Loads an event into the rows and shows the editor of the selected row.
    void LoadEvent(const EventRecord& event);
    // LoadSelectedEvent: the event of the selected lvwMembers row into the
    // panel and its message into txtMessage. False when nothing was loaded.
    bool LoadSelectedEvent(QTreeWidget* lvwMembers, int idColumn, const EventLookup& lookup,
                           QLineEdit* txtMessage);
    // After a deletion: the selected row's event again (txtMessage kept),
    // unless it is event 897; the focus to the list.
    void ReloadAfterDelete(QTreeWidget* lvwMembers, int idColumn, const EventLookup& lookup);
    // "Copy Command": the command text of the rows and the message on the
    // clipboard; the focus to txtMessage.
    QString CopyCommand(QLineEdit* txtMessage);

    // Runs loadSelected when a mouse button is released over the event list
    // or the Up or Down arrow key is released in it (and on nothing else).
    void WatchEventList(QTreeWidget* lvwMembers, std::function<void()> loadSelected);

    // The message a loaded event shows in txtMessage (type 13: its text part).
    static QString EventMessageText(const EventRecord& event);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::optional<EventRecord> SelectedEvent(QTreeWidget* lvwMembers, int idColumn,
                                             const EventLookup& lookup) const;

    SettingsRows rows_;
    EventSettingsRules rules_;
    QTreeWidget* watched_ = nullptr;
    // Its viewport, kept so the filter never asks a list that is being
    // deleted for it.
    QWidget* watchedViewport_ = nullptr;
    std::function<void()> loadSelected_;
};
