#pragma once

// The editor of one message slot: the alarm, PABX, fast-key, free-text and
// wireless editors are this one window on the settings-list framework, each
// given by its kind (rows, file, record, slot write, opener cells).

#include <QPointer>

#include "basestation/editors/MessageEditorKinds.h"
#include "basestation/settingslist/KX_SettingsEditorWindow.h"

class MessagesWindowAccess;

class KX_MessageEditorWindow : public KX_SettingsEditorWindow {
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
    void OnUnload() override;
    void showEvent(QShowEvent* event) override;

  private:
    MessagesWindowAccess* Opener() const;
    bool Offline() const;
    QString Title() const;
    void RefreshOpenerRow();

    const editors::MessageEditorKind& kind_;
    QPointer<QWidget> opener_;
    editors::RowSpecs specs_;
};
