#pragma once

// The editor of one message slot: the alarm, PABX, fast-key, free-text and
// wireless editors are this one window on the settings-list framework, each
// given by its kind (rows, file, record, slot write, opener cells).

#include "basestation/editors/MessageEditorKinds.h"
#include "basestation/editors/MessagesEditorBase.h"

class KX_MessageEditorWindow : public MessagesEditorBase {
    Q_OBJECT
  public:
    // opener: the messages window (null: the window edits nothing).
    KX_MessageEditorWindow(const editors::MessageEditorKind& kind, QWidget* opener);

  protected:
    bool IsEditMode() const override;
    QString WindowCaption() const override;
    void InitSettingsList() override;
    void LoadRecordIntoList() override;
    RowEditorSpec PrepareRow(SettingsRows& rows, const QString& key) override;
    void ValidateText(SettingsRows& rows, const QString& key, QString& text) override;
    bool IsOptionalRow(const QString& key) const override;
    bool OwnChecks() override;
    bool SaveRecordFromList() override;
    void showEvent(QShowEvent* event) override;

  private:
    bool Offline() const;
    QString Title() const;
    void RefreshOpenerRow();

    const editors::MessageEditorKind& kind_;
    editors::RowSpecs specs_;
};
