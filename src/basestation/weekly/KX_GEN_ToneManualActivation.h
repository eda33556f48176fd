#pragma once

#include "basestation/settingslist/KX_SettingsEditorWindow.h"

// The manual tone and bell activation dialog: one activation sent to the
// connected device at once, optionally remembered as the dialog's defaults.
// It stays open after a send; closing it gives its opener back.
class KX_GEN_ToneManualActivation : public KX_SettingsEditorWindow {
    Q_OBJECT
  public:
    KX_GEN_ToneManualActivation();

  protected:
    QString WindowCaption() const override;
    void InitSettingsList() override;
    void WriteAddDefaults() override;
    RowEditorSpec PrepareRow(SettingsRows& rows, const QString& key) override;
    void ApplyCrossRow(SettingsRows& rows, const QString& key,
                       const QString& previousCode) override;
    void UpdateSettingStates(SettingsRows& rows, const QString& key) override;
    bool CheckDevice() override;
    bool OwnChecks() override;
    bool SaveRecordFromList() override;
    bool CloseAfterSave() const override { return false; }
    void showEvent(QShowEvent* event) override;
};
