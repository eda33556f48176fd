#include "data/Settings.h"

#include <QCryptographicHash>

#include "core/AdminPassword.h"
#include "core/ShowMessage.h"
#include "data/DataFolders.h"
#include "data/FileLayer.h"
#include "data/FileMessages.h"
#include "data/RecordFile.h"
#include "platform/ProgramFolder.h"

SettingsRecord gSettings{};
QString gDataFolder;
bool gDatabaseReady = false;

namespace {

// A Settings.cfg that could not be read is kept unchanged (and reported
// once) until the user saves; it is known by its contents.
struct KeptFile {
    bool kept = false;
    QByteArray digest;
};
KeptFile gKept;

QByteArray Digest(const QByteArray& contents) {
    return QCryptographicHash::hash(contents, QCryptographicHash::Sha256);
}

void ShowSettingsMessage(const char* text) {
    ShowMessage(QString::fromLatin1(text), msg::kOk, msg::kResultOk, msg::kExclamation);
}

// A record of the right length is still refused when the text fields that
// every writer assigns hold control bytes: it is some other file.
bool LooksLikeSettings(const SettingsRecord& record) {
    auto printable = [](const QByteArray& raw) {
        for (char c : raw)
            if (static_cast<unsigned char>(c) < 0x20) return false;
        return true;
    };
    return printable(record.DataFolder.Raw()) && printable(record.ComSettings.Raw());
}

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

    if (data::FileExists(path)) {
        QByteArray contents;
        const data::FileResult read = data::ReadWholeFile(path, contents);
        if (!read.Ok()) {
            if (read.AccessProblem())
                data::ShowFileAccessMessage(path);
            else
                ShowSettingsMessage(data::kErrorReadingSettings);
            return false;
        }
        const SettingsRecord record = DecodeRecord<SettingsRecord>(contents);
        if (contents.size() == kRecordLength<SettingsRecord> && LooksLikeSettings(record)) {
            gSettings = record;
            gKept = {};
        } else if (!(gKept.kept && gKept.digest == Digest(contents))) {
            // Not a settings record: say so once, run on the defaults and
            // leave the file for the user to look at until they save.
            ShowSettingsMessage(data::kErrorReadingSettings);
            SetDefaultSettings();
            gKept = {true, Digest(contents)};
            result = false;
        }
        // Else the same refused file again: the record in memory stays.
    } else {
        gKept = {};
        SetDefaultSettings();
        if (SaveSettings(SettingsSave::Automatic)) EnsureDataFolders();
    }

    LoadAdminPassword();
    DeriveGlobals();
    return result;
}

bool SaveSettings(SettingsSave who) {
    if (gKept.kept && who == SettingsSave::Automatic) return false;
    const QString path = SettingsFilePath();
    const data::FileResult result =
        data::ReplaceFile(path, EncodeRecord(gSettings), data::BackupPathFor(path));
    if (!result.Ok()) {
        if (result.AccessProblem())
            data::ShowFileAccessMessage(path);
        else
            ShowSettingsMessage(data::kErrorWritingSettings);
        return false;
    }
    gKept = {};
    return true;
}
