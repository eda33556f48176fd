#pragma once

#include <QPointer>

#include "basestation/settingslist/KX_SettingsEditorWindow.h"

class KX_GEN_ToneScheduleCalendar;

// The calendar event editor: one event of the calendar window's selected
// row on the day its list shows, written into the calendar file at once;
// the calendar window's row, active count and day marker follow.
class KX_GEN_ToneScheduleCalendarlAdd : public KX_SettingsEditorWindow {
    Q_OBJECT
  public:
    explicit KX_GEN_ToneScheduleCalendarlAdd(KX_GEN_ToneScheduleCalendar* opener);

    // The record number edited (1-37200), 0 when the opener names no event.
    int RecordNo() const { return RecordNumber(); }

  protected:
    bool IsEditMode() const override { return true; }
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
    // The record of the selected event of the opener's shown day; 0 when
    // there is none.
    int RecordNumber() const;

    QPointer<KX_GEN_ToneScheduleCalendar> opener_;
};
