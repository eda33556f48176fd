/*
 * Maps each table kind to its folder, extension and settings field through kKinds, and builds
 * every data path from the trimmed DataFolder of gSettings, read afresh on each call.
 * EnsureDataFolders works in a fixed order: load settings, default the data folder, create folders
 * from the top down, settle interrupted file replacements, then repair the current-file fields and
 * save.
 */
#include "data/DataFolders.h"

#include "data/FileCommit.h"
#include "data/FileLayer.h"
#include "platform/ProgramFolder.h"

namespace {

using S = SettingsRecord;

// Kinds that share a folder sit next to each other; EnsureDataFolders remembers only the last
// folder it made, so this order creates each folder once.
const std::array<TableKindInfo, 16> kKinds = {{
    {TableKind::Device, "Devices", ".dev", &S::DeviceFile},
    {TableKind::Event, "Events", ".eve", &S::EventFile},
    {TableKind::Alarm, "Alarm", ".alm", &S::AlarmFile},
    {TableKind::Pabx, "PABX", ".pbx", &S::PabxFile},
    {TableKind::FastKey, "FastKey", ".fsk", &S::FastKeyFile},
    {TableKind::FreeText, "FreeText", ".ftx", &S::FreeTextFile},
    {TableKind::Wireless, "Wireless", ".wir", &S::WirelessFile},
    {TableKind::WeeklyTone, "Schedules", ".tgw", &S::WeeklyToneFile},
    {TableKind::CalendarTone, "Schedules", ".tgc", &S::CalendarToneFile},
    {TableKind::ScheduledPaging, "Schedules", ".spg", &S::ScheduledPagingFile},
    {TableKind::DailyTemplate, "Schedules", ".dte", &S::DailyTemplateFile},
    {TableKind::WeeklyAssignment, "Schedules", ".wta", &S::WeeklyAssignmentFile},
    {TableKind::CalendarAssignment, "Schedules", ".cta", &S::CalendarAssignmentFile},
    {TableKind::Subscriber, "Subscribers", ".sub", &S::SubscriberFile},
    {TableKind::SubscriberGroup, "Subscribers", ".sgp", &S::SubscriberGroupFile},
    {TableKind::WirelessActivation, "Subscribers", ".swa", &S::WirelessActivationFile},
}};

QString Join(const QString& folder, const char* name) {
    return folder + u'/' + QString::fromLatin1(name);
}

}  // namespace

const std::array<TableKindInfo, 16>& TableKinds() { return kKinds; }

// A linear search; a kind missing from the table falls back to the first entry.
const TableKindInfo& TableKindOf(TableKind kind) {
    for (const TableKindInfo& info : kKinds)
        if (info.kind == kind) return info;
    return kKinds.front();
}

QString DatabasesFolder() { return gSettings.DataFolder.Trimmed() + QStringLiteral("/Databases"); }

QString KindFolder(TableKind kind) { return Join(DatabasesFolder(), TableKindOf(kind).folder); }

QString DefaultFilePath(TableKind kind) {
    return KindFolder(kind) + QStringLiteral("/Default") +
           QString::fromLatin1(TableKindOf(kind).extension);
}

// Examples: Subscriber gives .../Subscribers/Default.sub0, WeeklyTone gives
// .../Schedules/Default.tgw.bak, Device gives .../Devices/Default.bak.
QString DownloadBackupPath(TableKind kind) {
    switch (kind) {
        case TableKind::DailyTemplate:
        case TableKind::WeeklyAssignment:
        case TableKind::CalendarAssignment:
        case TableKind::Subscriber:
        case TableKind::SubscriberGroup:
        case TableKind::WirelessActivation:
            return DefaultFilePath(kind) + u'0';
        case TableKind::WeeklyTone:
        case TableKind::CalendarTone:
            // Both live in the Schedules folder: one shared "Default.bak"
            // would let a download of one delete the backup of the other.
            return DefaultFilePath(kind) + QStringLiteral(".bak");
        default:
            return KindFolder(kind) + QStringLiteral("/Default.bak");
    }
}

QString ChannelsFilePath() { return DatabasesFolder() + QStringLiteral("/Channels.cfg"); }

QString CurrentFilePath(TableKind kind) {
    // The pointer to member picks that kind's field out of gSettings.
    return (gSettings.*TableKindOf(kind).currentFile).Trimmed();
}

void SetCurrentFilePath(TableKind kind, const QString& path) {
    (gSettings.*TableKindOf(kind).currentFile).Set(path);
}

void EnsureDataFolders() {
    LoadSettings();
    // Only changed in memory here; it reaches the settings file at the final save.
    if (gSettings.DataFolder.IsBlank()) gSettings.DataFolder.Set(platform::ProgramFolder());

    const QString dataFolder = gSettings.DataFolder.Trimmed();
    // A failing step returns at once, so the settings are not saved.
    if (!data::MakeFolder(dataFolder).Ok()) return;
    if (!data::MakeFolder(DatabasesFolder()).Ok()) return;

    const char* madeFolder = nullptr;
    for (const TableKindInfo& info : kKinds) {
        // Example: the five Schedules kinds in a row trigger a single MakeFolder for that folder.
        if (madeFolder == nullptr || qstrcmp(madeFolder, info.folder) != 0) {
            if (!data::MakeFolder(KindFolder(info.kind)).Ok()) return;
            madeFolder = info.folder;
        }
    }
    // Replacements a crash or power cut interrupted are finished or undone
    // before any table is read, and before a missing file counts as gone.
    QStringList tableFiles{ChannelsFilePath()};
    // Both the default and the current file of each kind are listed, along with the channel file,
    // before any of them is checked for existence.
    for (const TableKindInfo& info : kKinds)
        tableFiles << DefaultFilePath(info.kind) << CurrentFilePath(info.kind);
    data::SettleFoldersOf(tableFiles);

    for (const TableKindInfo& info : kKinds) {
        RecordText<250>& field = gSettings.*info.currentFile;
        // The field is pointed at the default path even when that default file does not exist; no
        // file is created here.
        if (field.IsBlank() || !data::FileExists(field.Trimmed()))
            field.Set(DefaultFilePath(info.kind));
    }
    SaveSettings(SettingsSave::Automatic);
}
