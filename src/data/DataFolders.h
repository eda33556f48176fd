#pragma once

// The data folder tree: <data folder>/Databases with one folder per table
// kind, the default file of each kind ("Default" + extension in its
// folder), and the repair of the current-file paths of the settings.

#include <QString>
#include <array>

#include "data/RecordCodec.h"
#include "data/Settings.h"

enum class TableKind {
    Device,
    Event,
    Alarm,
    Pabx,
    FastKey,
    FreeText,
    Wireless,
    WeeklyTone,
    CalendarTone,
    ScheduledPaging,
    DailyTemplate,
    WeeklyAssignment,
    CalendarAssignment,
    Subscriber,
    SubscriberGroup,
    WirelessActivation
};

struct TableKindInfo {
    TableKind kind;
    const char* folder;     // kind folder under Databases
    const char* extension;  // with its dot
    RecordText<250> SettingsRecord::*currentFile;
};

// The sixteen kinds in the order their folders and fields are repaired.
const std::array<TableKindInfo, 16>& TableKinds();
const TableKindInfo& TableKindOf(TableKind kind);

// Paths built from the trimmed DataFolder of gSettings.
QString DatabasesFolder();
QString KindFolder(TableKind kind);
QString DefaultFilePath(TableKind kind);
QString ChannelsFilePath();

// Where a download from a device keeps the previous default file of a
// kind: "Default.bak" in its folder; for the two tone schedules, which share
// the Schedules folder, the default file's name with ".bak" appended
// ("Default.tgw.bak"); for the events schedule and the gateway files the
// default file's name with "0" appended ("Default.dte0").
QString DownloadBackupPath(TableKind kind);

// The trimmed current file of a kind as the settings name it.
QString CurrentFilePath(TableKind kind);
// Stores a path as the current file of a kind (the caller saves).
void SetCurrentFilePath(TableKind kind, const QString& path);

// Creates the data folder tree one level at a time and points every blank
// or dangling current-file field at its kind's default file, then saves the
// settings. Creates folders only, never a file. Reports nothing: a failure
// ends it at that step and the settings are then not saved.
void EnsureDataFolders();
