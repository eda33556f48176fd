#pragma once

#include <QPointer>

#include "basestation/settingslist/KX_SettingsEditorWindow.h"

class KX_GEN_ToneSchedule;

// The weekly event editor: one event of the weekly window's selected row on
// its displayed weekday, sent to the device as one "PE" entry unless the
// weekly window works offline, and written into the weekly file.
class KX_GEN_ToneScheduleAdd : public KX_SettingsEditorWindow {
    Q_OBJECT
  public:
    explicit KX_GEN_ToneScheduleAdd(KX_GEN_ToneSchedule* opener);

    // The record number edited (1-336), 0 when the opener names no event.
    int RecordNo() const { return recordNo_; }

  protected:
    bool IsEditMode() const override { return true; }
    // The editing starts in the Description box: typing at once is kept.
    bool InitialFocusOnList() const override { return false; }
    QString WindowCaption() const override;
    void InitSettingsList() override;
    void LoadRecordIntoList() override;
    RowEditorSpec PrepareRow(SettingsRows& rows, const QString& key) override;
    void ApplyCrossRow(SettingsRows& rows, const QString& key,
                       const QString& previousCode) override;
    void UpdateSettingStates(SettingsRows& rows, const QString& key) override;
    bool IsOptionalRow(const QString& key) const override;
    bool OwnChecks() override;
    bool SaveRecordFromList() override;
    void OnUnload() override;

  private:
    bool SendEntry(const QString& entry);
    void RewriteOpenerRow();

    QPointer<KX_GEN_ToneSchedule> opener_;
    int recordNo_ = 0;
};
