#pragma once

// The event settings list: a system event shown as the rows of a settings
// list, in quick mode (the system window's "Selected Event Settings" panel)
// or full mode (the system event editor). The routines work on the rows
// (SettingsRows) without widgets; EventSettingsRules plugs them into the
// framework's value editor. mMode is the system window's mode (1 adding,
// 2 editing), passed in, never copied.

#include <QString>
#include <functional>

#include "basestation/settingslist/SettingsRows.h"
#include "basestation/settingslist/SettingsValueEditor.h"
#include "data/DeviceEventFiles.h"

class QTreeWidget;

// Column weights of the event list.
inline const std::vector<double> kEventListWeights{5, 5, 0};

// The event type of a list: the code of "Event Type" (C5) as a number.
int EventTypeOfList(const SettingsRows& rows);

// Adds the common rows C1-C6 that apply, ghosts C5 in quick mode, empties
// every value.
void SetupEventSettingsList(SettingsRows& rows, bool fullMode, int mMode);
// Replaces the type rows by the empty rows of eventType.
void BuildEventTypeSettingRows(SettingsRows& rows, int eventType, bool fullMode, int mMode);
// Builds the type rows of the event's type and fills every row from it;
// selects C4 in full mode, the second row in quick mode.
void LoadEventSettings(SettingsRows& rows, const EventRecord& event, bool fullMode, int mMode);
// The key filter of the selected row: the key to keep, or 0.
int FilterEventSettingKey(const SettingsRows& rows, int keyAscii);
// The own checks of a typed value before it is zero-filled (C1 "0" -> "1",
// C2 not below C1, "Code Increment" at most 100).
void ValidateEventSettingValue(const SettingsRows& rows, const QString& key, QString& text);
// Colours and ghosted rows of the whole list from its values.
void UpdateEventSettingStates(SettingsRows& rows, const QString& key);
// Writes Settings and Message of base from the rows (with keepBase the
// full-mode fields come from base as it was). False, base unchanged, when
// the list lacks a row the type reads.
bool BuildEventRecordFromList(const SettingsRows& rows, EventRecord& base, bool keepBase);

// The event list's hooks for the value editor.
class EventSettingsRules : public SettingsRowRules {
  public:
    EventSettingsRules(bool fullMode, std::function<int()> mMode);

    bool FullMode() const { return fullMode_; }
    // With it set, a row whose lock follows another row's code ("Message" of
    // a pager by "Pager Type") shows its editor while that code is still
    // empty, reading it as 0; without it the row shows no editor then.
    void SetEmptyCodeReadsZero(bool on) { emptyCodeReadsZero_ = on; }
    int Mode() const { return mMode_ ? mMode_() : 0; }

    RowEditorSpec PrepareRow(SettingsRows& rows, const QString& key) override;
    void ValidateText(SettingsRows& rows, const QString& key, QString& text) override;
    void ApplyCrossRow(SettingsRows& rows, const QString& key,
                       const QString& previousCode) override;
    void FirstEntryTaken(SettingsRows& rows, const QString& key) override;
    void UpdateSettingStates(SettingsRows& rows, const QString& key) override;

  private:
    bool fullMode_;
    bool emptyCodeReadsZero_ = false;
    std::function<int()> mMode_;
};

// The policy of an event list: ghosted rows are skipped and lock the combo;
// every empty list row takes its first entry. The panel drops its combo
// down only when unlocked; the editor always does.
SettingsPolicy EventListPolicy(bool fullMode);

// The editor routines with the framework's value editor.
void ShowEventSettingEditor(SettingsValueEditor& editor, bool enabled);
void ApplyEventSettingValue(SettingsValueEditor& editor);

// Adds the three columns of the event list to a list view.
void AddEventSettingsColumns(QTreeWidget* list);
