// The settings record: first start, byte-exact storage, normalised options,
// refused files kept, and failures while reading and writing.

#include <gtest/gtest.h>

#include <QFile>
#include <cerrno>
#include <functional>

#include "data/DataFolders.h"
#include "data/DataTest.h"
#include "data/Settings.h"

using data::FileStep;

namespace {

// Tests the 10250-byte settings record kept in Settings.cfg. On first start LoadSettings writes
// the defaults and the default table paths. Encode and decode round-trip every byte, and some
// option values are normalised on load. A file that is refused or unreadable is reported once and
// kept: automatic saves leave it alone, and a save by the user renames it to ".refused". FailStep
// injects failures at chosen file steps. The tests check the resulting messages, icons, gSettings,
// gDataFolder and gDatabaseReady.
const QString kReadError = QStringLiteral("Error reading system settings.");
const QString kWriteError = QStringLiteral("Error writing system settings.");

}  // namespace

class SettingsTest : public DataTest {
  protected:
    QString SettingsPath() const { return Path("Settings.cfg"); }

    // A valid settings file whose data folder is the program folder.
    QByteArray ValidFile() {
        // Encodes the defaults and then blanks gSettings, so a later LoadSettings is seen filling
        // the record from the file rather than keeping what was there.
        SetDefaultSettings();
        const QByteArray bytes = EncodeSettingsRecord(gSettings);
        gSettings = SettingsRecord{};
        return bytes;
    }
};

TEST_F(SettingsTest, FirstStartWritesTheDefaultsAndTheDefaultPaths) {
    ASSERT_TRUE(LoadSettings());
    EXPECT_TRUE(messages.empty());

    const QByteArray file = ReadTestFile(SettingsPath());
    // The settings file is always exactly one record long; any other length is refused (see the
    // cases further down).
    ASSERT_EQ(file.size(), 10250);
    const SettingsRecord s = DecodeSettingsRecord(file);
    EXPECT_EQ(s.DataFolder.Trimmed(), Folder());
    EXPECT_EQ(s.ComPort, 0);
    EXPECT_EQ(s.ComSettings.Trimmed(), "38400,N,8,1");
    EXPECT_FALSE(s.SyncClockToPc);
    EXPECT_FALSE(s.AutoDetectOnStartup);
    EXPECT_FALSE(s.AutoHideOnStartup);
    EXPECT_FALSE(s.ForcePcAdjustedTime);
    EXPECT_TRUE(s.AutoShowDeviceWindow);
    EXPECT_FALSE(s.AutoReadConnectedDevice);
    // This reserved field defaults to -1 rather than 0.
    EXPECT_EQ(s.Reserved500, -1);
    EXPECT_EQ(s.MainFormLeft, 1000);
    EXPECT_EQ(s.MainFormTop, 500);
    EXPECT_EQ(s.ManualZone, 1);
    EXPECT_EQ(s.ManualType, 1);
    EXPECT_EQ(s.ManualLevel, 1);
    EXPECT_EQ(s.ManualActionType, 1);
    EXPECT_EQ(s.ManualDuration, 0);
    // The reserved areas are padded differently: 20 spaces at one, 4400 zero bytes at the other.
    EXPECT_EQ(s.Reserved272.Raw(), QByteArray(20, ' '));
    EXPECT_EQ(s.Reserved5850.Raw(), QByteArray(4400, '\0'));

    // The sixteen current-file fields name the default files, and are saved.
    for (const TableKindInfo& kind : TableKinds()) {
        // For example, the device kind gives Folder()/Databases/Devices/Default.dev, as used
        // further down.
        const QString expected = Folder() + "/Databases/" + kind.folder + "/Default" +
                                 QString::fromLatin1(kind.extension);
        // currentFile is a member pointer, so each kind selects its own path field of the decoded
        // record.
        EXPECT_EQ((s.*kind.currentFile).Trimmed(), expected);
    }
    EXPECT_EQ(gDataFolder, Folder());
    EXPECT_FALSE(gDatabaseReady) << "the default device file does not exist yet";
}

TEST_F(SettingsTest, ARecordIsStoredAndReadBackByteForByte) {
    ASSERT_TRUE(WriteTestFile(SettingsPath(), ValidFile()));
    ASSERT_TRUE(LoadSettings());
    gSettings.ComPort = 7;
    gSettings.ComSettings.Set(QStringLiteral("115200,N,8,1"));
    // The values include a negative position, a duration of 65536 that does not fit 16 bits, and
    // one byte inside a reserved area. They show the encoding keeps values that are not plain
    // defaults.
    gSettings.MainFormLeft = -300;
    gSettings.DeviceFile.Set(Path("Site.dev"));
    gSettings.ManualDuration = 65536;
    gSettings.Reserved5850.bytes[100] = 'Z';
    const QByteArray expected = EncodeSettingsRecord(gSettings);
    ASSERT_TRUE(SaveSettings());
    EXPECT_EQ(ReadTestFile(SettingsPath()), expected);

    // Reloading into a blank record must give the same bytes, so the load loses nothing, not even
    // reserved bytes.
    gSettings = SettingsRecord{};
    ASSERT_TRUE(LoadSettings());
    EXPECT_EQ(EncodeSettingsRecord(gSettings), expected);
    EXPECT_EQ(gSettings.ComPort, 7);
    EXPECT_EQ(gSettings.Reserved5850.bytes[100], 'Z');
}

TEST_F(SettingsTest, OlderPositiveOptionValuesAreNormalised) {
    QByteArray bytes = ValidFile();
    // Writes a 16-bit value little-endian, low byte first. For example, 5 becomes 05 00.
    auto put = [&](int at, int16_t v) {
        bytes[at] = char(v & 0xFF);
        bytes[at + 1] = char((v >> 8) & 0xFF);
    };
    // After loading, the 1s at these three offsets read 0, 0 and -1. The 5 at 292 stays 5.
    put(298, 1);
    put(300, 1);
    put(302, 1);
    put(292, 5);
    ASSERT_TRUE(WriteTestFile(SettingsPath(), bytes));

    ASSERT_TRUE(LoadSettings());
    EXPECT_EQ(gSettings.ForcePcAdjustedTime.raw, 0);
    EXPECT_EQ(gSettings.AutoShowDeviceWindow.raw, 0);
    EXPECT_EQ(gSettings.AutoReadConnectedDevice.raw, -1);
    EXPECT_EQ(gSettings.SyncClockToPc.raw, 5) << "other options keep what they hold";
}

TEST_F(SettingsTest, DatabaseReadyFollowsTheDeviceFile) {
    ASSERT_TRUE(WriteTestFile(SettingsPath(), ValidFile()));
    // The valid file leaves the device field blank and no device file exists yet.
    ASSERT_TRUE(LoadSettings());
    EXPECT_FALSE(gDatabaseReady);

    // A blank device field falls back to the default device file.
    ASSERT_TRUE(WriteTestFile(Path("Databases/Devices/Default.dev"), QByteArray(150, '\0')));
    // A 150-byte file of zeros at the default path is enough for the device file to count as
    // present.
    ASSERT_TRUE(LoadSettings());
    EXPECT_TRUE(gDatabaseReady);

    // Pointing the device field at a missing file and saving makes the next load report the
    // database as not ready.
    gSettings.DeviceFile.Set(Path("Site.dev"));
    ASSERT_TRUE(SaveSettings());
    ASSERT_TRUE(LoadSettings());
    EXPECT_FALSE(gDatabaseReady) << "the named device file is missing";
}

// A Settings.cfg that is too short, too long or not a settings record is
// reported once, the defaults are used in memory, and the file stays as it is
// until the user saves.
TEST_F(SettingsTest, AFileThatIsNotASettingsRecordIsReportedAndKept) {
    QByteArray foreign = ValidFile();
    // Two changed bytes keep the length right but make the contents something that is not a
    // settings record.
    foreign[3] = '\0';
    foreign[4] = '\x01';
    // Records of the right length holding what the program never writes.
    auto with = [this](const std::function<void(SettingsRecord&)>& change) {
        SetDefaultSettings();
        change(gSettings);
        const QByteArray bytes = EncodeSettingsRecord(gSettings);
        gSettings = SettingsRecord{};
        return bytes;
    };
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"short", ValidFile().left(10249)},
        {"long", ValidFile() + "x"},
        {"20 MB long", ValidFile() + QByteArray(20 * 1024 * 1024, 'x')},
        {"2 GB long", QByteArray()},  // made sparse below
        {"foreign", foreign},
        {"empty", QByteArray()},
        {"all 0xFF", QByteArray(10250, '\xFF')},
        {"relative data folder", with([](SettingsRecord& r) { r.DataFolder.Set("data/here"); })},
        {"port -1", with([](SettingsRecord& r) { r.ComPort = -1; })},
        {"port 32767", with([](SettingsRecord& r) { r.ComPort = 32767; })},
        {"port settings", with([](SettingsRecord& r) { r.ComSettings.Set("fast,N,8,1"); })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteTestFile(SettingsPath(), c.bytes));
        // The 2 GB case is written empty and resized here to 2 << 30 bytes, so no such buffer is
        // ever held in memory.
        const bool huge = QByteArray(c.name) == "2 GB long";
        if (huge) {
            ASSERT_TRUE(QFile(SettingsPath()).resize(qint64(2) << 30));
        }
        // Messages and gSettings are reset for each case, so the one-report rule and the defaults
        // are checked for this case alone.
        messages.clear();
        gSettings = SettingsRecord{};

        // Start-up: EnsureDataFolders (which loads), then a second load.
        EnsureDataFolders();
        // The second load of the same refused file must not report again.
        LoadSettings();

        ASSERT_EQ(messages.size(), 1u) << "reported once";
        EXPECT_EQ(messages[0].text, kReadError);
        EXPECT_EQ(messages[0].icon, msg::kExclamation);
        if (huge) {
            EXPECT_EQ(data::FileLength(SettingsPath()), qint64(2) << 30);
        } else {
            EXPECT_EQ(ReadTestFile(SettingsPath()), c.bytes) << "not overwritten";
        }
        // The refused file is flagged as kept, so it is not replaced until the user saves.
        EXPECT_TRUE(SettingsFileKept());
        EXPECT_EQ(gSettings.ComSettings.Trimmed(), "38400,N,8,1");
        EXPECT_EQ(gDataFolder, Folder());
        EXPECT_EQ(CurrentFilePath(TableKind::Device), DefaultFilePath(TableKind::Device))
            << "the repairs of start-up stay in memory";

        // The user's save writes the settings and keeps the refused file
        // under its own name; the backup is left alone.
        ASSERT_TRUE(SaveSettings());
        // After the user's save the refused bytes live in ".refused" and Settings.cfg holds a
        // fresh 10250-byte record.
        EXPECT_FALSE(SettingsFileKept());
        EXPECT_EQ(ReadTestFile(SettingsPath()).size(), 10250);
        if (huge) {
            EXPECT_EQ(data::FileLength(SettingsPath() + ".refused"), qint64(2) << 30);
        } else {
            EXPECT_EQ(ReadTestFile(SettingsPath() + ".refused"), c.bytes);
        }
        // The refused contents never become the backup.
        EXPECT_FALSE(data::FileExists(SettingsPath() + ".bak"));
        ASSERT_TRUE(LoadSettings());
        // The newly written record loads without adding a message.
        EXPECT_EQ(messages.size(), 1u);
    }
}

TEST_F(SettingsTest, ReadFailuresShowTheirMessageAndKeepTheRecordInMemory) {
    ASSERT_TRUE(WriteTestFile(SettingsPath(), ValidFile()));
    // These values are set before the failures to show that a failed load leaves memory as it was.
    gSettings.ComPort = 9;
    gDataFolder = QStringLiteral("/before");

    // A read failure gives the exclamation read error. An open failure gives the critical access
    // message naming the file.
    FailStep(FileStep::Read, "Settings.cfg", EIO);
    EXPECT_FALSE(LoadSettings());
    FailStep(FileStep::Open, "Settings.cfg", EACCES);
    EXPECT_FALSE(LoadSettings());

    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, kReadError);
    EXPECT_EQ(messages[0].icon, msg::kExclamation);
    EXPECT_EQ(messages[1].text,
              QStringLiteral("Please confirm the file ") + SettingsPath() +
                  " exists and that you have the appropriate access permissions.");
    EXPECT_EQ(messages[1].icon, msg::kCritical);
    EXPECT_EQ(gSettings.ComPort, 9);
    EXPECT_EQ(gDataFolder, "/before");
}

TEST_F(SettingsTest, AFailedSaveKeepsTheOldFileAndSaysSo) {
    const QByteArray old = ValidFile();
    // Each case fails one step of writing the ".tmp" copy. Only an open failure gives the critical
    // access message; the others give the write error.
    const struct {
        const char* name;
        FileStep step;
        const char* suffix;
        int error;
        int icon;
    } cases[] = {
        {"cannot create", FileStep::Open, ".tmp", EACCES, msg::kCritical},
        {"disk full", FileStep::Write, ".tmp", ENOSPC, msg::kExclamation},
        {"cannot sync", FileStep::Flush, ".tmp", EIO, msg::kExclamation},
        {"cannot rename in", FileStep::Rename, ".tmp", EIO, msg::kExclamation},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteTestFile(SettingsPath(), old));
        messages.clear();
        // The port is changed so that a save that went through would differ from the old file.
        gSettings.ComPort = 4;
        FailStep(c.step, c.suffix, c.error);
        EXPECT_FALSE(SaveSettings());
        // The fault is cleared before reading back, so the check of the old file is not itself
        // failed.
        data::SetFileFaultForTests(nullptr);
        EXPECT_EQ(ReadTestFile(SettingsPath()), old);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].icon, c.icon);
        if (c.icon == msg::kExclamation) {
            EXPECT_EQ(messages[0].text, kWriteError);
        } else {
            EXPECT_TRUE(messages[0].text.startsWith("Please confirm the file " + SettingsPath()));
        }
    }
}

TEST_F(SettingsTest, WithoutAWritableProgramFolderTheDefaultsAreUsed) {
    // Opening the temporary copy fails on a read-only folder, so the first-start save cannot be
    // made. The load still succeeds with the defaults in memory and one message.
    FailStep(FileStep::Open, "Settings.cfg.tmp", EROFS);
    EXPECT_TRUE(LoadSettings());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Please confirm the file "));
    // The folder tree is only made after the settings have been saved.
    EXPECT_FALSE(data::FolderExists(Path("Databases"))) << "no tree after the failed save";
    EXPECT_EQ(gDataFolder, Folder());
    EXPECT_EQ(gSettings.ComSettings.Trimmed(), "38400,N,8,1");
}

// A Settings.cfg that cannot be read at all is reported once and never
// written by an automatic save; the user's save keeps it under its own name.
TEST_F(SettingsTest, AnUnreadableFileIsNeverOverwrittenAutomatically) {
    SetDefaultSettings();
    gSettings.ComPort = 7;
    gSettings.ComSettings.Set("115200,N,8,1");
    const QByteArray good = EncodeSettingsRecord(gSettings);
    ASSERT_TRUE(WriteTestFile(SettingsPath(), good));
    ASSERT_TRUE(WriteTestFile(SettingsPath() + ".bak", ValidFile()));
    gSettings = SettingsRecord{};
    // A valid file and a valid backup are in place, and only the open of the settings file fails.
    FailStep(FileStep::Open, "/Settings.cfg", EACCES);

    // Start-up, an automatic save, and the save at exit.
    EnsureDataFolders();
    EXPECT_FALSE(LoadSettings());
    // An automatic save does not touch a file that could not be read and reports nothing more.
    EXPECT_FALSE(SaveSettings(SettingsSave::Automatic));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Please confirm the file " + SettingsPath()));
    EXPECT_TRUE(SettingsFileKept());
    EXPECT_EQ(ReadTestFile(SettingsPath()), good);

    // Only a save by the user moves the unread file aside and writes a new one.
    ASSERT_TRUE(SaveSettings(SettingsSave::ByUser));
    // The fault is cleared before the checks, which read the file the fault was set on.
    data::SetFileFaultForTests(nullptr);
    EXPECT_EQ(ReadTestFile(SettingsPath() + ".refused"), good);
    EXPECT_EQ(ReadTestFile(SettingsPath() + ".bak"), ValidFile()) << "the good backup stays";
    // Later saves rotate the backup but never the refused copy.
    ASSERT_TRUE(SaveSettings());
    ASSERT_TRUE(SaveSettings());
    EXPECT_EQ(ReadTestFile(SettingsPath() + ".refused"), good);
}

// Settings.cfg gone (an interrupted save of an older version, or removed by
// hand) while its backup is there: the start reads the backup, says so once
// and writes Settings.cfg again.
TEST_F(SettingsTest, AMissingFileStartsFromItsBackup) {
    SetDefaultSettings();
    gSettings.ComPort = 7;
    gSettings.ComSettings.Set("115200,N,8,1");
    const QByteArray saved = EncodeSettingsRecord(gSettings);
    ASSERT_TRUE(WriteTestFile(SettingsPath() + ".bak", saved));
    gSettings = SettingsRecord{};

    // Settings.cfg is missing and only the backup holds a record, with port 7 and its own port
    // settings.
    EnsureDataFolders();
    ASSERT_TRUE(LoadSettings());
    EXPECT_EQ(gSettings.ComPort, 7);
    EXPECT_EQ(gSettings.ComSettings.Trimmed(), "115200,N,8,1");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains("Settings.cfg.bak"));
    // The start writes Settings.cfg again as a full record and leaves the backup as it was.
    EXPECT_EQ(ReadTestFile(SettingsPath()).size(), 10250);
    EXPECT_EQ(ReadTestFile(SettingsPath() + ".bak"), saved);

    // A backup that is no settings record gives the defaults as before.
    QFile::remove(SettingsPath());
    // A seven-byte backup is no settings record, so the defaults are used again.
    ASSERT_TRUE(WriteTestFile(SettingsPath() + ".bak", "garbage"));
    messages.clear();
    LoadSettings();
    // Port 0 is the default, so the backup's values were not taken.
    EXPECT_EQ(gSettings.ComPort, 0);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(ReadTestFile(SettingsPath() + ".refused"), "garbage") << "the backup is kept aside";
}
