#pragma once

#include <QPointer>
#include <QString>
#include <vector>

#include "basestation/settingslist/KX_SettingsEditorWindow.h"
#include "data/DeviceEventFiles.h"

class SystemWindowAccess;

// The row rules of the system device editor that need no window.
namespace deviceadd {

// IDs from this number up are group entries: written to the file only.
inline constexpr int kFirstGroupId = 900;
inline constexpr qint64 kLargestCode = 9999999;

// The values of the rows a range is built from.
struct RangeInput {
    int from = 0;
    int to = 0;
    qint64 code = 0;
    qint64 increment = 0;
    QString description;
    QString typeCode;
    QString baudCode;
    QString formatCode;
    QString modeCode;
    QString dialOut;
    QString specialCommand;
    int groups[4] = {0, 0, 0, 0};
};

// The records of the range From..To in ID order; the k-th ID has the
// running code Code + k x Increment (group IDs get 0 but advance it). A
// group entry holds only the fields it sets (ID, description, code, type,
// reserved, in use); MergeGroupRecord puts them into its stored record.
std::vector<DeviceRecord> BuildRangeRecords(const RangeInput& input);
DeviceRecord MergeGroupRecord(const DeviceRecord& stored, const DeviceRecord& built);

// The first ID of the range below 900 whose running code passes 9999999; 0
// when none does.
int FirstIdWithCodeOverflow(const RangeInput& input);

// A group membership as its record character: the byte g + 32 of the
// Windows-1252 table ("None" = 0 gives a blank); and back (a blank or a zero
// byte gives 0).
QByteArray GroupByte(int group);
int GroupNumber(const QByteArray& raw);

}  // namespace deviceadd

// "System Devices": adds a range of devices or edits one device of the
// device table, writing each record to the current device file and, unless
// the system window works offline, programming it into the station (IDs 900
// and up are written to the file only).
class KX_GEN_DeviceAdd : public KX_SettingsEditorWindow {
    Q_OBJECT
  public:
    // system: the system window that opened the editor (its mode, list,
    // offline box and upload flag); may be null (then nothing is refreshed).
    explicit KX_GEN_DeviceAdd(SystemWindowAccess* system, QWidget* parent = nullptr);

    // The records of the last run that were written, in ID order.
    const std::vector<DeviceRecord>& SavedRecords() const { return saved_; }

  protected:
    bool IsEditMode() const override;
    void InitSettingsList() override;
    void LoadRecordIntoList() override;
    void WriteAddDefaults() override;
    bool CheckDevice() override;
    bool IsOptionalRow(const QString& key) const override;
    bool OwnChecks() override;
    bool SaveRecordFromList() override;
    bool CloseAfterSave() const override { return IsEditMode(); }
    void ClearForNextRecord() override;

    RowEditorSpec PrepareRow(SettingsRows& rows, const QString& key) override;
    void ValidateText(SettingsRows& rows, const QString& key, QString& text) override;
    void ApplyCrossRow(SettingsRows& rows, const QString& key,
                       const QString& previousCode) override;

  private:
    int EditedId() const;
    deviceadd::RangeInput ReadRange() const;
    void RefreshSystemList(const std::vector<DeviceRecord>& records);
    void ShowProgress(int done, int total);

    SystemWindowAccess* System() const { return systemWindow_ ? system_ : nullptr; }

    SystemWindowAccess* system_;
    QPointer<QWidget> systemWindow_;  // the system window is alive while set
    std::vector<DeviceRecord> saved_;
};

// Registers "KX_GEN_DeviceAdd" with the window factory.
void RegisterDeviceEditorWindow();
