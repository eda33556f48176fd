#include "data/Settings.h"

#include <sys/stat.h>

#include <QCryptographicHash>
#include <QFile>
#include <cerrno>

#include "core/AdminPassword.h"
#include "core/ShowMessage.h"
#include "data/DataFolders.h"
#include "data/FileCommit.h"
#include "data/FileLayer.h"
#include "data/FileMessages.h"
#include "data/RecordFile.h"
#include "platform/ProgramFolder.h"
#include "platform/SerialDevice.h"

template <>
struct RecordLayout<SettingsRecord> {
    using S = SettingsRecord;
    static constexpr int kLength = kSettingsRecordLength;
    static constexpr auto kFields = std::make_tuple(
        &S::DataFolder, &S::ComPort, &S::ComSettings, &S::Reserved272, &S::SyncClockToPc,
        &S::AutoDetectOnStartup, &S::AutoHideOnStartup, &S::ForcePcAdjustedTime,
        &S::AutoShowDeviceWindow, &S::AutoReadConnectedDevice, &S::Reserved304, &S::Reserved500,
        &S::ActiveWeeklySlot, &S::MainFormLeft, &S::MainFormTop, &S::Reserved512, &S::DeviceFile,
        &S::AlarmFile, &S::PabxFile, &S::FastKeyFile, &S::FreeTextFile, &S::WirelessFile,
        &S::ScheduledPagingFile, &S::WeeklyToneFile, &S::CalendarToneFile, &S::EventFile,
        &S::DailyTemplateFile, &S::WeeklyAssignmentFile, &S::CalendarAssignmentFile,
        &S::SubscriberFile, &S::SubscriberGroupFile, &S::WirelessActivationFile, &S::Reserved4550,
        &S::ManualZone, &S::ManualType, &S::ManualLength, &S::ManualLevel, &S::ManualRepeat,
        &S::ManualPause, &S::ManualActionType, &S::ManualDuration, &S::Reserved5812,
        &S::Reserved5850);
};
static_assert(LayoutLength<SettingsRecord>() == RecordLayout<SettingsRecord>::kLength);
static_assert(FieldOffset<SettingsRecord>(16) == 550);   // DeviceFile
static_assert(FieldOffset<SettingsRecord>(33) == 5800);  // ManualZone

SettingsRecord gSettings{};
QString gDataFolder;
bool gDatabaseReady = false;

QByteArray EncodeSettingsRecord(const SettingsRecord& record) { return EncodeRecord(record); }

SettingsRecord DecodeSettingsRecord(const QByteArray& bytes) {
    return DecodeRecord<SettingsRecord>(bytes);
}

namespace {

// A Settings.cfg that could not be read is kept unchanged (and reported
// once) until the user saves; it is known by its contents, or by its size,
// time, inode and the error when it could not be read at all.
struct KeptFile {
    bool kept = false;
    QByteArray identity;
};
KeptFile gKept;
// The restore from the backup was reported since the file was last read.
bool gRestoreReported = false;

constexpr qint64 kSettingsLength = kSettingsRecordLength;
// The configuration window offers COM 1 to 100 (0: no port).
constexpr int kHighestComPort = 100;

QByteArray Digest(const QByteArray& contents) {
    return QCryptographicHash::hash(contents, QCryptographicHash::Sha256);
}

QByteArray StatIdentity(const QString& path, int error) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return QByteArray::number(error);
    return QByteArray::number(qint64(st.st_size)) + ':' + QByteArray::number(qint64(st.st_mtime)) +
           ':' + QByteArray::number(qint64(st.st_ino)) + ':' + QByteArray::number(error);
}

void ShowSettingsMessage(const char* text) {
    ShowMessage(QString::fromLatin1(text), msg::kOk, msg::kResultOk, msg::kExclamation);
}

bool Printable(const QByteArray& raw) {
    for (char c : raw)
        if (static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

// A record of the right length is still refused when it is not something
// the program writes: text fields with control bytes, a data folder that is
// not an absolute path, a port number or port settings the configuration
// cannot hold.
bool LooksLikeSettings(const SettingsRecord& record) {
    if (!Printable(record.DataFolder.Raw()) || !Printable(record.ComSettings.Raw())) return false;
    const QString folder = record.DataFolder.Trimmed();
    if (!folder.isEmpty() && !folder.startsWith(QLatin1Char('/'))) return false;
    if (record.ComPort < 0 || record.ComPort > kHighestComPort) return false;
    const QString port = record.ComSettings.Trimmed();
    return port.isEmpty() || platform::ParseLineSettings(port).has_value();
}

enum class SettingsRead { Ok, Unreadable, Refused };

// Reads a settings file into record; a file longer than the record is not
// read at all. identity tells a refused file from another one.
SettingsRead ReadSettingsFile(const QString& path, SettingsRecord& record, QByteArray& identity,
                              data::FileResult& failure) {
    QByteArray contents;
    failure = data::ReadWholeFile(path, contents, kSettingsLength);
    if (!failure.Ok()) {
        identity = StatIdentity(path, failure.error);
        return failure.error == EFBIG ? SettingsRead::Refused : SettingsRead::Unreadable;
    }
    identity = Digest(contents);
    record = DecodeSettingsRecord(contents);
    return contents.size() == kSettingsLength && LooksLikeSettings(record) ? SettingsRead::Ok
                                                                           : SettingsRead::Refused;
}

// False after the message of a failed write.
bool ShowWriteResult(const QString& path, const data::FileResult& result) {
    if (result.Ok()) return true;
    if (data::ShowInTheWay(result)) return false;
    if (result.AccessProblem())
        data::ShowFileAccessMessage(path);
    else
        ShowSettingsMessage(data::kErrorWritingSettings);
    return false;
}

QString RefusedPathFor(const QString& path) { return path + QStringLiteral(".refused"); }

// Positive values of three options, which older versions wrote, count as
// the option's intended state.
void NormaliseOptions(SettingsRecord& s) {
    if (s.ForcePcAdjustedTime.raw > 0) s.ForcePcAdjustedTime.raw = 0;
    if (s.AutoShowDeviceWindow.raw > 0) s.AutoShowDeviceWindow.raw = 0;
    if (s.AutoReadConnectedDevice.raw > 0) s.AutoReadConnectedDevice.raw = -1;
}

void DeriveGlobals() {
    gDataFolder = gSettings.DataFolder.Trimmed();
    gSettings.DataFolder.Set(gDataFolder);
    const QString devicePath = gSettings.DeviceFile.IsBlank() ? DefaultFilePath(TableKind::Device)
                                                              : gSettings.DeviceFile.Trimmed();
    NormaliseOptions(gSettings);
    gDatabaseReady = !gDataFolder.isEmpty() && data::FileExists(devicePath);
}

}  // namespace

QString SettingsFilePath() { return platform::ProgramFolder() + QStringLiteral("/Settings.cfg"); }

bool SettingsFileKept() { return gKept.kept; }

void SetDefaultSettings() {
    SettingsRecord& s = gSettings;
    s.DataFolder.Set(platform::ProgramFolder());
    s.ComPort = 0;
    s.ComSettings.Set(QString::fromLatin1(kDefaultComSettings));
    s.Reserved272.Blank();
    s.SyncClockToPc = false;
    s.AutoDetectOnStartup = false;
    s.AutoHideOnStartup = false;
    s.ForcePcAdjustedTime = false;
    s.AutoShowDeviceWindow = true;
    s.Reserved304.Blank();
    s.Reserved500 = -1;
    s.MainFormLeft = 1000;
    s.MainFormTop = 500;
    s.Reserved512.Blank();
    for (const TableKindInfo& info : TableKinds()) (s.*info.currentFile).Blank();
    s.Reserved4550.Blank();
    s.ManualZone = 1;
    s.ManualType = 1;
    s.ManualLength = 0;
    s.ManualLevel = 1;
    s.ManualRepeat = 0;
    s.ManualPause = 0;
    s.ManualActionType = 1;
    s.ManualDuration = 0;
    s.Reserved5812.Blank();
    gDataFolder = platform::ProgramFolder();
}

bool LoadSettings() {
    const QString path = SettingsFilePath();
    bool result = true;
    // A save a crash interrupted is finished or undone first.
    data::SettleFoldersOf({path});

    if (data::FileExists(path)) {
        SettingsRecord record;
        QByteArray identity;
        data::FileResult failure;
        const SettingsRead read = ReadSettingsFile(path, record, identity, failure);
        if (read == SettingsRead::Ok) {
            gSettings = record;
            gKept = {};
            gRestoreReported = false;
        } else {
            if (!(gKept.kept && gKept.identity == identity)) {
                // Not readable as settings: say so once and leave the file
                // for the user to look at until they save. A file that is
                // not a settings record gives the defaults; when it could
                // not be read at all the settings in memory stay.
                if (read == SettingsRead::Unreadable && failure.AccessProblem())
                    data::ShowFileAccessMessage(path);
                else
                    ShowSettingsMessage(data::kErrorReadingSettings);
                if (read == SettingsRead::Refused) SetDefaultSettings();
                gKept = {true, identity};
                result = false;
            }
            // Else the same refused file again: the record in memory stays.
            if (read == SettingsRead::Unreadable) return false;
        }
    } else {
        gKept = {};
        SettingsRecord record;
        QByteArray identity;
        data::FileResult failure;
        const QString backup = data::BackupPathFor(path);
        if (data::FileExists(backup) &&
            ReadSettingsFile(backup, record, identity, failure) == SettingsRead::Ok) {
            // Settings.cfg went missing: start from its backup and put it back.
            gSettings = record;
            if (!gRestoreReported) data::ShowRestoredFromBackup(path, backup);
            gRestoreReported = true;
            SaveSettings(SettingsSave::Automatic);
        } else {
            // A backup that is no settings record is kept aside before the
            // saves of the defaults rotate it away.
            if (data::FileExists(backup)) data::KeepAs(backup, RefusedPathFor(path));
            SetDefaultSettings();
            if (SaveSettings(SettingsSave::Automatic)) EnsureDataFolders();
        }
    }

    LoadAdminPassword();
    DeriveGlobals();
    return result;
}

bool SaveSettings(SettingsSave who) {
    if (gKept.kept && who == SettingsSave::Automatic) return false;
    const QString path = SettingsFilePath();
    QString backup = data::BackupPathFor(path);
    if (gKept.kept && data::FileExists(path)) {
        // The refused file stays under a name of its own that no backup
        // rotation touches; the last good backup stays as it is.
        const QString refused = RefusedPathFor(path);
        data::FileResult kept = data::KeepAs(path, refused);
        if (!kept.Ok()) kept = data::RenameFile(path, refused);
        if (!ShowWriteResult(path, kept)) return false;
        backup.clear();
    }
    if (!ShowWriteResult(path, data::ReplaceFile(path, EncodeSettingsRecord(gSettings), backup)))
        return false;
    gKept = {};
    return true;
}
