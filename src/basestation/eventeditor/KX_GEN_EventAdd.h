#pragma once

// The system event editor: adds a range of system events of the KR6235, or
// edits one, and programs them into the station and the event file. It keeps
// no mode of its own: every step reads the system window's mMode.

#include <QPointer>

#include "basestation/events/EventSettingsList.h"
#include "basestation/settingslist/KX_SettingsEditorWindow.h"

class SystemWindowAccess;

class KX_GEN_EventAdd : public KX_SettingsEditorWindow {
    Q_OBJECT
  public:
    explicit KX_GEN_EventAdd(QWidget* opener);

  protected:
    bool IsEditMode() const override;
    void InitSettingsList() override;
    void LoadRecordIntoList() override;
    RowEditorSpec PrepareRow(SettingsRows& rows, const QString& key) override;
    void ValidateText(SettingsRows& rows, const QString& key, QString& text) override;
    void ApplyCrossRow(SettingsRows& rows, const QString& key,
                       const QString& previousCode) override;
    void FirstEntryTaken(SettingsRows& rows, const QString& key) override;
    void UpdateSettingStates(SettingsRows& rows, const QString& key) override;
    bool CheckDevice() override;
    bool IsOptionalRow(const QString& key) const override;
    bool OwnChecks() override;
    bool SaveRecordFromList() override;
    bool CloseAfterSave() const override { return IsEditMode(); }
    void ClearForNextRecord() override;
    void OnUnload() override;
    void showEvent(QShowEvent* event) override;

  private:
    SystemWindowAccess* Opener() const;
    int Mode() const;
    // The rows of a type; adding, "Code Increment" starts at "001".
    void BuildTypeRows(SettingsRows& rows, int eventType);
    // Fills the list with another event's settings (row C3).
    void CopySettingsFromEvent(int eventId);
    void UpdateSystemWindow(const std::vector<EventRecord>& records);

    QPointer<QWidget> opener_;
    EventSettingsRules rules_;
    bool copyPending_ = false;
};
