#pragma once

// The program's configuration: one 10250-byte record, the single record of
// "Settings.cfg" in the program folder, held in memory as gSettings.

#include <QString>

#include "data/RecordCodec.h"

struct SettingsRecord {
    RecordText<250> DataFolder;
    int16_t ComPort = 0;
    RecordText<20> ComSettings;
    RecordText<20> Reserved272;
    RecordBool SyncClockToPc;
    RecordBool AutoDetectOnStartup;
    RecordBool AutoHideOnStartup;
    RecordBool ForcePcAdjustedTime;
    RecordBool AutoShowDeviceWindow;
    RecordBool AutoReadConnectedDevice;
    RecordText<196> Reserved304;
    int16_t Reserved500 = 0;
    int16_t ActiveWeeklySlot = 0;
    int32_t MainFormLeft = 0;
    int32_t MainFormTop = 0;
    RecordText<38> Reserved512;
    RecordText<250> DeviceFile;
    RecordText<250> AlarmFile;
    RecordText<250> PabxFile;
    RecordText<250> FastKeyFile;
    RecordText<250> FreeTextFile;
    RecordText<250> WirelessFile;
    RecordText<250> ScheduledPagingFile;
    RecordText<250> WeeklyToneFile;
    RecordText<250> CalendarToneFile;
    RecordText<250> EventFile;
    RecordText<250> DailyTemplateFile;
    RecordText<250> WeeklyAssignmentFile;
    RecordText<250> CalendarAssignmentFile;
    RecordText<250> SubscriberFile;
    RecordText<250> SubscriberGroupFile;
    RecordText<250> WirelessActivationFile;
    RecordText<1250> Reserved4550;
    int16_t ManualZone = 0;
    uint8_t ManualType = 0;
    uint8_t ManualLength = 0;
    uint8_t ManualLevel = 0;
    uint8_t ManualRepeat = 0;
    uint8_t ManualPause = 0;
    uint8_t ManualActionType = 0;
    int32_t ManualDuration = 0;
    RecordText<38> Reserved5812;
    RecordText<4400> Reserved5850;
};

// The length of the record in Settings.cfg. Its field list lives with the
// codec in Settings.cpp, so the files that only read gSettings do not
// compile it.
inline constexpr int kSettingsRecordLength = 10250;

// The record as Settings.cfg holds it, and back.
QByteArray EncodeSettingsRecord(const SettingsRecord& record);
SettingsRecord DecodeSettingsRecord(const QByteArray& bytes);

inline constexpr const char* kDefaultComSettings = "38400,N,8,1";

extern SettingsRecord gSettings;
// The trimmed data folder.
extern QString gDataFolder;
// The data folder is set and the current device file exists.
extern bool gDatabaseReady;

// The path of "Settings.cfg" in the program folder.
QString SettingsFilePath();

// Reads Settings.cfg into gSettings; a missing file is created with the
// defaults (and the data folder tree after it). Also reads the
// administrator password state and derives gDataFolder and gDatabaseReady.
// False after a message. A Settings.cfg of the wrong length or that is not
// a settings record gives a message once, and the defaults are used in
// memory; the file is kept until the user saves the settings.
bool LoadSettings();

// Who asks for the save: a user's action (which may replace a Settings.cfg
// that could not be read) or the program itself (start-up repairs and the
// like, which leave such a file alone).
enum class SettingsSave { ByUser, Automatic };

// Writes gSettings to Settings.cfg, replacing the file through a temporary
// file; the previous file is kept as "Settings.cfg.bak". False after a
// message (and, for an automatic save, silently while an unreadable
// Settings.cfg is being kept).
bool SaveSettings(SettingsSave who = SettingsSave::ByUser);

// Fills gSettings with the defaults and sets gDataFolder to the program
// folder. AutoReadConnectedDevice, ActiveWeeklySlot and the last reserved
// text keep what they hold.
void SetDefaultSettings();

// True while a Settings.cfg that could not be read is kept unchanged.
bool SettingsFileKept();
