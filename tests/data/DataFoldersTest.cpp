// The data folder tree and the repair of the current-file paths.

#include <gtest/gtest.h>

#include <QDir>
#include <functional>

#include "data/DataFolders.h"
#include "data/DataTest.h"

class DataFoldersTest : public DataTest {
  protected:
    // A settings file as a previous run left it.
    void WriteSettings(const std::function<void(SettingsRecord&)>& change) {
        SetDefaultSettings();
        change(gSettings);
        ASSERT_TRUE(WriteTestFile(Path("Settings.cfg"), EncodeSettingsRecord(gSettings)));
        gSettings = SettingsRecord{};
    }
    SettingsRecord SavedSettings() {
        return DecodeSettingsRecord(ReadTestFile(Path("Settings.cfg")));
    }
};

TEST_F(DataFoldersTest, AnEmptyProgramFolderGetsTheTreeAndNoFiles) {
    EnsureDataFolders();
    EXPECT_TRUE(messages.empty());
    const QStringList folders = {"Devices",  "Events",   "Alarm",     "PABX",       "FastKey",
                                 "FreeText", "Wireless", "Schedules", "Subscribers"};
    for (const QString& folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_TRUE(data::FolderExists(Path("Databases/" + folder)));
        EXPECT_TRUE(QDir(Path("Databases/" + folder)).isEmpty()) << "folders only, no files";
    }
    const SettingsRecord saved = SavedSettings();
    EXPECT_EQ(saved.DeviceFile.Trimmed(), Path("Databases/Devices/Default.dev"));
    EXPECT_EQ(saved.ScheduledPagingFile.Trimmed(), Path("Databases/Schedules/Default.spg"));
    EXPECT_EQ(saved.WirelessActivationFile.Trimmed(), Path("Databases/Subscribers/Default.swa"));
}

TEST_F(DataFoldersTest, ExistingFilesAndFieldsStayAndDanglingFieldsAreRepaired) {
    const QString site = Path("Databases/Devices/Site.dev");
    const QString otherAlarm = Path("Databases/Alarm/Other.alm");
    ASSERT_TRUE(WriteTestFile(site, "site devices"));
    ASSERT_TRUE(WriteTestFile(otherAlarm, "other alarms"));
    ASSERT_TRUE(WriteTestFile(Path("Databases/Alarm/Default.alm"), "default alarms"));
    WriteSettings([&](SettingsRecord& s) {
        s.DeviceFile.Set(site);
        s.AlarmFile.Set(Path("Databases/Alarm/Deleted.alm"));
        s.PabxFile.Set(QStringLiteral("   "));
    });

    EnsureDataFolders();

    const SettingsRecord saved = SavedSettings();
    EXPECT_EQ(saved.DeviceFile.Trimmed(), site);
    EXPECT_EQ(saved.AlarmFile.Trimmed(), Path("Databases/Alarm/Default.alm"))
        << "a deleted file falls back to the default even when another file exists";
    EXPECT_EQ(saved.PabxFile.Trimmed(), Path("Databases/PABX/Default.pbx"));
    EXPECT_EQ(ReadTestFile(site), "site devices");
    EXPECT_EQ(ReadTestFile(otherAlarm), "other alarms");
    EXPECT_EQ(ReadTestFile(Path("Databases/Alarm/Default.alm")), "default alarms");
}

TEST_F(DataFoldersTest, ABlankDataFolderBecomesTheProgramFolder) {
    WriteSettings([](SettingsRecord& s) { s.DataFolder.Blank(); });
    EnsureDataFolders();
    EXPECT_EQ(SavedSettings().DataFolder.Trimmed(), Folder());
    EXPECT_TRUE(data::FolderExists(Path("Databases/Schedules")));
}

TEST_F(DataFoldersTest, AFolderThatCannotBeCreatedEndsItSilentlyWithoutSaving) {
    const QString unreachable = Path("no/such/parent");
    WriteSettings([&](SettingsRecord& s) { s.DataFolder.Set(unreachable); });
    const QByteArray before = ReadTestFile(Path("Settings.cfg"));

    EnsureDataFolders();

    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(data::FolderExists(unreachable));
    EXPECT_EQ(ReadTestFile(Path("Settings.cfg")), before);
}

TEST_F(DataFoldersTest, DownloadBackupsFollowTheirKind) {
    SetDefaultSettings();
    EXPECT_EQ(DownloadBackupPath(TableKind::WeeklyTone),
              Path("Databases/Schedules/Default.tgw.bak"));
    EXPECT_EQ(DownloadBackupPath(TableKind::CalendarTone),
              Path("Databases/Schedules/Default.tgc.bak"));
    EXPECT_EQ(DownloadBackupPath(TableKind::DailyTemplate),
              Path("Databases/Schedules/Default.dte0"));
    EXPECT_EQ(DownloadBackupPath(TableKind::SubscriberGroup),
              Path("Databases/Subscribers/Default.sgp0"));
    EXPECT_EQ(ChannelsFilePath(), Path("Databases/Channels.cfg"));
}
