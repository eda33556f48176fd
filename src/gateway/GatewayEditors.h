#pragma once

// The gateway's record editors on the settings-list framework: the subscriber
// editor (add and edit), the group description editor and the wireless
// activation editor. Each writes its record into the current file and
// reaches the gateway window only through GatewayEditorAccess.

#include <QPointer>

#include "basestation/settingslist/KX_SettingsEditorWindow.h"

class GatewayEditorAccess;

// What the three editors share: the gateway window that opened them.
class GatewayEditorWindow : public KX_SettingsEditorWindow {
    Q_OBJECT
  public:
    GatewayEditorWindow(const SettingsWindowSpec& spec, QWidget* opener);

  protected:
    GatewayEditorAccess* Opener() const;

  private:
    QPointer<QWidget> opener_;
};

class KX_GEN_LQT6655SubscriberAdd : public GatewayEditorWindow {
    Q_OBJECT
  public:
    explicit KX_GEN_LQT6655SubscriberAdd(QWidget* opener);

  protected:
    bool IsEditMode() const override;
    QString WindowCaption() const override;
    bool InitialFocusOnList() const override { return false; }
    void InitSettingsList() override;
    void LoadRecordIntoList() override;
    RowEditorSpec PrepareRow(SettingsRows& rows, const QString& key) override;
    void ValidateText(SettingsRows& rows, const QString& key, QString& text) override;
    bool IsOptionalRow(const QString& key) const override;
    bool OwnChecks() override;
    bool SaveRecordFromList() override;
    bool CloseAfterSave() const override { return IsEditMode(); }
    void ClearForNextRecord() override;
    void OnUnload() override;
};

class KX_GEN_LQT6655GroupAdd : public GatewayEditorWindow {
    Q_OBJECT
  public:
    explicit KX_GEN_LQT6655GroupAdd(QWidget* opener);

  protected:
    bool IsEditMode() const override { return true; }
    bool InitialFocusOnList() const override { return true; }
    void InitSettingsList() override;
    void LoadRecordIntoList() override;
    RowEditorSpec PrepareRow(SettingsRows& rows, const QString& key) override;
    bool IsOptionalRow(const QString& key) const override;
    bool SaveRecordFromList() override;
    void OnUnload() override;
};

class KX_GEN_LQT6655WirelessAdd : public GatewayEditorWindow {
    Q_OBJECT
  public:
    explicit KX_GEN_LQT6655WirelessAdd(QWidget* opener);

  protected:
    bool IsEditMode() const override { return true; }
    bool InitialFocusOnList() const override { return false; }
    void InitSettingsList() override;
    void LoadRecordIntoList() override;
    RowEditorSpec PrepareRow(SettingsRows& rows, const QString& key) override;
    void ValidateText(SettingsRows& rows, const QString& key, QString& text) override;
    bool IsOptionalRow(const QString& key) const override;
    bool SaveRecordFromList() override;
    void OnUnload() override;
};
