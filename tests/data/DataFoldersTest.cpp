// The data folder tree and the repair of the current-file paths.

#include <gtest/gtest.h>

#include <QDir>
#include <functional>
#include <map>

#include "data/DataFolders.h"
#include "data/DataTest.h"
#include "data/FileSet.h"
#include "data/KilledRun.h"
#include "support/FolderFiles.h"

class DataFoldersTest : public DataTest {
  protected:
    // A settings file as a previous run left it.
    void WriteSettings(const std::function<void(SettingsRecord&)>& change) {
        // The record is the defaults plus the change, written to Settings.cfg; gSettings is then
        // reset so only the file carries the values into the code under test.
        SetDefaultSettings();
        change(gSettings);
        ASSERT_TRUE(WriteTestFile(Path("Settings.cfg"), EncodeSettingsRecord(gSettings)));
        gSettings = SettingsRecord{};
    }
    SettingsRecord SavedSettings() {
        // Reads back what was saved, decoded from the file rather than taken from gSettings.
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
    // The current-file fields point at Default files under the new folders, though none of those
    // files was created.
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
    // Three kinds of field: one names an existing file, one a file that does not exist, one is
    // blank.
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
    // Repair changes settings fields only; no file's contents are touched.
    EXPECT_EQ(ReadTestFile(site), "site devices");
    EXPECT_EQ(ReadTestFile(otherAlarm), "other alarms");
    EXPECT_EQ(ReadTestFile(Path("Databases/Alarm/Default.alm")), "default alarms");
}

TEST_F(DataFoldersTest, ABlankDataFolderBecomesTheProgramFolder) {
    // The blanked data-folder field is filled with Folder() and the tree built there.
    WriteSettings([](SettingsRecord& s) { s.DataFolder.Blank(); });
    EnsureDataFolders();
    EXPECT_EQ(SavedSettings().DataFolder.Trimmed(), Folder());
    EXPECT_TRUE(data::FolderExists(Path("Databases/Schedules")));
}

TEST_F(DataFoldersTest, AFolderThatCannotBeCreatedEndsItSilentlyWithoutSaving) {
    const QString unreachable = Path("no/such/parent");
    WriteSettings([&](SettingsRecord& s) { s.DataFolder.Set(unreachable); });
    // Taken before the call, so any rewrite of Settings.cfg would show.
    const QByteArray before = ReadTestFile(Path("Settings.cfg"));

    EnsureDataFolders();

    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(data::FolderExists(unreachable));
    EXPECT_EQ(ReadTestFile(Path("Settings.cfg")), before);
}

TEST_F(DataFoldersTest, DownloadBackupsFollowTheirKind) {
    SetDefaultSettings();
    // Tone tables get a .bak suffix; the daily template and subscriber group backups get a 0
    // appended to the extension.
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

namespace {

std::map<QString, QByteArray> FolderContents(const QString& folder) {
    std::map<QString, QByteArray> found;
    // Maps each entry EntriesOf gives to its bytes, so a whole folder compares in one EXPECT_EQ.
    for (const QString& name : EntriesOf(folder)) found[name] = ReadTestFile(folder + u'/' + name);
    return found;
}

}  // namespace

// The program was killed in the middle of a gateway download (the
// subscribers new, the groups still old, the activations, which did not
// exist before, not yet there) and of a save of the settings (the new file
// in place, the backup not yet made), and had left a temporary file beside
// the device file. Start-up finishes both replacements, before the current
// files are checked (the new activation file is no dangling path), and
// removes what was left; files of the user's that only look like leftovers
// stay.
TEST_F(DataFoldersTest, StartUpSettlesWhatACrashInterrupted) {
    // Builds the tree so the Subscribers folder exists for the old files.
    EnsureDataFolders();
    const QString folder = Path("Databases/Subscribers");
    const std::map<QString, QByteArray> old{{"Default.sub", "old subscribers"},
                                            {"Default.sgp", "old groups"}};
    for (const auto& [name, bytes] : old) ASSERT_TRUE(WriteTestFile(folder + u'/' + name, bytes));
    const std::vector<data::FileReplacement> download{
        {folder + "/Default.sub", "new subscribers", folder + "/Default.sub0"},
        {folder + "/Default.sgp", "new groups", folder + "/Default.sgp0"},
        {folder + "/Default.swa", "new activations", folder + "/Default.swa0"}};
    const auto replace = [&] { data::ReplaceFileSet(download); };
    // FileStepsOf runs the replacement once to number its steps, which changes the files; the
    // folder is emptied and the old files rewritten so the killed run starts from them.
    const auto steps = FileStepsOf(replace);
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        QFile::remove(folder + '/' + name);
    for (const auto& [name, bytes] : old) ASSERT_TRUE(WriteTestFile(folder + u'/' + name, bytes));
    // Killed at the rename of the groups' temporary file, after the subscribers were replaced, as
    // the two assertions below confirm.
    const int killAt = StepNumber(steps, data::FileStep::Rename, "Default.sgp.tmp");
    ASSERT_GT(killAt, 0);
    ASSERT_TRUE(RunKilledAt(killAt, Ending::Kill, replace));
    ASSERT_EQ(ReadTestFile(folder + "/Default.sub"), "new subscribers");
    ASSERT_EQ(ReadTestFile(folder + "/Default.sgp"), "old groups");

    LoadSettings();
    SettingsRecord changed = gSettings;
    changed.ComPort = 7;
    const QString settings = SettingsFilePath();
    const QByteArray oldSettings = ReadTestFile(settings);
    const auto save = [&] {
        // The save keeps the previous settings file as Settings.cfg.bak.
        data::ReplaceFile(settings, EncodeSettingsRecord(changed), settings + ".bak");
    };
    // Saved where no backup was kept yet.
    QFile::remove(settings + ".bak");
    const auto saveSteps = FileStepsOf(save);
    ASSERT_TRUE(WriteTestFile(settings, oldSettings));
    QFile::remove(settings + ".bak");
    // Killed at the link of the backup's temporary file, with the new settings already in place.
    const int backupStep = StepNumber(saveSteps, data::FileStep::Link, "Settings.cfg.bak.tmp");
    ASSERT_GT(backupStep, 0);
    ASSERT_TRUE(RunKilledAt(backupStep, Ending::Kill, save));

    // A temporary file in the program's own naming form, which start-up must remove; the two .tmp
    // files after it only look like leftovers and must stay.
    ASSERT_TRUE(WriteTestFile(Path("Databases/Devices/.orbek-0123456789abcdef-Default.dev.tmp"),
                              "half a file"));
    ASSERT_TRUE(WriteTestFile(Path("Databases/Devices/Default.dev.tmp"), "the user's"));
    ASSERT_TRUE(WriteTestFile(Path("Databases/Devices/notes.tmp"), "the user's"));
    // Cleared so the values come from the files start-up reads.
    gSettings = SettingsRecord{};

    EnsureDataFolders();

    const std::map<QString, QByteArray> downloaded{{"Default.sub", "new subscribers"},
                                                   {"Default.sgp", "new groups"},
                                                   {"Default.swa", "new activations"},
                                                   {"Default.sub0", "old subscribers"},
                                                   {"Default.sgp0", "old groups"}};
    // All three new files are in place, with the old subscribers and groups as the 0 backups;
    // there is no Default.swa0 because no activation file existed before.
    EXPECT_EQ(FolderContents(folder), downloaded);
    // The interrupted settings save is completed too, on disk and in memory.
    EXPECT_EQ(SavedSettings().ComPort, 7);
    EXPECT_EQ(gSettings.ComPort, 7);
    // Settled before the start-up's own save, which kept it as the backup.
    EXPECT_EQ(DecodeSettingsRecord(ReadTestFile(settings + ".bak")).ComPort, 7);
    EXPECT_EQ(SavedSettings().WirelessActivationFile.Trimmed(), folder + "/Default.swa");
    const std::map<QString, QByteArray> devices{{"Default.dev.tmp", "the user's"},
                                                {"notes.tmp", "the user's"}};
    EXPECT_EQ(FolderContents(Path("Databases/Devices")), devices);
    // Nothing left in the program folder may parse as one of the program's own temporary names or
    // end in .commit.
    for (const QString& name : EntriesOf(Folder()))
        EXPECT_FALSE(data::ParseOwnName(name) || name.endsWith(".commit")) << name.toStdString();
    // None of this settling produces a message.
    EXPECT_TRUE(messages.empty());
}
