#pragma once

// The editor of one scheduled page: one entry of the weekly scheduled-paging
// table, saved to the current ".spg" file and the table in memory only.

#include "basestation/editors/EditorRows.h"
#include "basestation/editors/MessagesEditorBase.h"

class KX_GEN_ScheduledPagingAdd : public MessagesEditorBase {
    Q_OBJECT
  public:
    explicit KX_GEN_ScheduledPagingAdd(QWidget* opener);

  protected:
    bool IsEditMode() const override { return true; }
    QString WindowCaption() const override;
    void InitSettingsList() override;
    void LoadRecordIntoList() override;
    RowEditorSpec PrepareRow(SettingsRows& rows, const QString& key) override;
    void ValidateText(SettingsRows& rows, const QString& key, QString& text) override;
    void UpdateSettingStates(SettingsRows& rows, const QString& key) override;
    bool IsOptionalRow(const QString& key) const override;
    bool OwnChecks() override;
    bool SaveRecordFromList() override;

  private:
    int Day() const;
    void RefreshOpenerRow(const editors::RowValues& values, bool active);

    editors::RowSpecs specs_;
};
