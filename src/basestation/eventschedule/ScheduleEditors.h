#pragma once

// The two editors of the events schedule window, on the settings-list
// editor: one event of a daily template (description, time, system event
// ID) and a template's description and colour. Both edit only (the schedule
// window's mMode is 2), write the record into the daily-template file first
// and change gDailyTemplates only once the file holds it, refresh the
// schedule window's row and mark the schedule as changed.

#include <QColor>
#include <QPointer>

#include "basestation/settingslist/KX_SettingsEditorWindow.h"

class KX_GEN_EventsSchedule;

// "255, 128, 0" for &H000080FF: red, green and blue of a Windows colour.
QString RgbColorText(int32_t color);

class KX_GEN_EventsScheduleEventAdd : public KX_SettingsEditorWindow {
    Q_OBJECT
  public:
    explicit KX_GEN_EventsScheduleEventAdd(KX_GEN_EventsSchedule* schedule);
    // Record number of the edited event: (template - 1) x 99 + event.
    int RecordNo() const;

  protected:
    bool IsEditMode() const override { return true; }
    QString WindowCaption() const override;
    void InitSettingsList() override;
    void LoadRecordIntoList() override;
    RowEditorSpec PrepareRow(SettingsRows& rows, const QString& key) override;
    bool IsOptionalRow(const QString& key) const override { return key == QLatin1String("I2"); }
    bool SaveRecordFromList() override;

  private:
    QPointer<KX_GEN_EventsSchedule> schedule_;
};

class KX_GEN_EventsScheduleTemplateAdd : public KX_SettingsEditorWindow {
    Q_OBJECT
  public:
    explicit KX_GEN_EventsScheduleTemplateAdd(KX_GEN_EventsSchedule* schedule);
    int RecordNo() const;
    // The colour the swatch shows.
    QColor Swatch() const { return swatch_; }

  protected:
    bool IsEditMode() const override { return true; }
    QString WindowCaption() const override;
    void InitSettingsList() override;
    void LoadRecordIntoList() override;
    RowEditorSpec PrepareRow(SettingsRows& rows, const QString& key) override;
    void ApplyCrossRow(SettingsRows& rows, const QString& key,
                       const QString& previousCode) override;
    bool PickValue(SettingsRows& rows, const QString& key, QString& value) override;
    bool IsOptionalRow(const QString& key) const override { return key == QLatin1String("I3"); }
    bool SaveRecordFromList() override;

  private:
    // The colour row shows an empty, locked box in the colour.
    void ShowSwatch();
    QPointer<KX_GEN_EventsSchedule> schedule_;
    QColor swatch_;
};
