// Upgrade of older alarm and wireless message files.

#include <gtest/gtest.h>

#include <QDir>
#include <cerrno>

#include "data/DataFolders.h"
#include "data/DataTest.h"
#include "data/MessageFiles.h"

using data::FileStep;

// Tests the upgrade of alarm and wireless message files from an older record layout to the current
// one. Each test makes a path under Databases/Wireless or Databases/Alarm the current file of its
// table kind, writes bytes there, calls UpgradeMessageFile with an extension and then checks the
// file, its ".bak" copy and the messages collected. An older wireless record is 100 bytes and
// becomes 150, so ten records grow from 1000 to 1500 bytes; an alarm record stays 150 bytes. Input
// that fits neither layout, or an upgrade whose file steps fail, must give exactly one critical
// message and leave the file byte for byte as it was.
class MessageFilesTest : public DataTest {
  protected:
    void SetUp() override {
        DataTest::SetUp();
        SetDefaultSettings();
    }
    // Returns the path so the test can write the file that SetCurrentFilePath has just made the
    // current wireless file.
    QString UseWirelessFile(const QString& name) {
        const QString path = Path("Databases/Wireless/" + name);
        SetCurrentFilePath(TableKind::Wireless, path);
        return path;
    }
    QString UseAlarmFile(const QString& name) {
        const QString path = Path("Databases/Alarm/" + name);
        SetCurrentFilePath(TableKind::Alarm, path);
        return path;
    }
};

namespace {

// One 100-byte older wireless record: number at 0, device id at 2, flag at 4, 32-bit code at 6,
// message text in 30 bytes at 10, call type at 40, repeat time at 41, plan at 43, supervised at
// 45, cancel text in 30 bytes at 47 and send-cancel at 77, as the checks of the upgraded record
// read them back.
QByteArray LegacyWireless(int no, int deviceId, int flag, int code, const char* cancel,
                          bool sendCancel) {
    return Fixture(100)
        .I16(0, int16_t(no))
        .I16(2, int16_t(deviceId))
        .I16(4, int16_t(flag))
        .I32(6, code)
        .Text(10, "Help", 30)
        .U8(40, 2)
        .I16(41, 30)
        .I16(43, 4)
        .Bool(45, true)
        .Text(47, cancel, 30)
        .Bool(77, sendCancel)
        .Bytes();
}

}  // namespace

// The rows trace the derived fields: OffEvent takes the device id when send-cancel is set or the
// cancel text is not blank, and is 0 otherwise; Active is false only when code and flag are both
// 0; the cancel text is trimmed and padded, so "  Clear  " becomes "Clear" and 25 spaces.
TEST_F(MessageFilesTest, AnOlderWirelessFileIsRewrittenInTheCurrentLayout) {
    const struct {
        const char* name;
        QByteArray legacy;
        int16_t offEvent;
        bool active;
        QByteArray cancel;
    } rows[] = {
        {"send cancel", LegacyWireless(1, 11, 0, 5, "", true), 11, true, ""},
        {"cancel text only", LegacyWireless(2, 12, 0, 5, "  Clear  ", false), 12, true, "Clear"},
        {"no cancel", LegacyWireless(3, 13, 0, 5, "", false), 0, true, ""},
        {"code 0 and flag 0", LegacyWireless(4, 14, 0, 0, "", false), 0, false, ""},
        {"flag set", LegacyWireless(5, 15, 2, 0, "", false), 0, true, ""},
    };
    QByteArray old;
    for (const auto& r : rows) old += r.legacy;
    // Five filler records numbered 6 to 10 make ten records, 10 × 100 = 1000 bytes; they are
    // written but never checked.
    for (int k = 5; k < 10; ++k) old += LegacyWireless(k + 1, 0, 0, 0, "", false);
    ASSERT_EQ(old.size(), 1000);
    const QString path = UseWirelessFile("Site.wir");
    ASSERT_TRUE(WriteTestFile(path, old));

    UpgradeMessageFile(".wir");

    EXPECT_TRUE(messages.empty());
    const QByteArray upgraded = ReadTestFile(path);
    ASSERT_EQ(upgraded.size(), 1500);
    // The backup is the path with ".bak" appended and holds the older bytes unchanged.
    EXPECT_EQ(ReadTestFile(path + ".bak"), old) << "original kept";
    // Never under the download's backup name.
    EXPECT_FALSE(data::FileExists(Path("Databases/Wireless/Default.bak")));
    for (std::size_t k = 0; k < std::size(rows); ++k) {
        SCOPED_TRACE(rows[k].name);
        // Record k sits at k × 150 in the upgraded file and is compared field by field with the
        // older record it came from.
        const auto w = DecodeRecord<WirelessMessageRecord>(upgraded.mid(qsizetype(k) * 150, 150));
        const auto l = DecodeRecord<LegacyWirelessMessageRecord>(rows[k].legacy);
        EXPECT_EQ(w.No, l.No);
        EXPECT_EQ(w.Code, l.Code);
        EXPECT_EQ(w.CallType, 2);
        EXPECT_EQ(w.DeviceID, l.DeviceID);
        EXPECT_EQ(w.RepeatTime, 30);
        EXPECT_EQ(w.ActivationPlan, 4);
        EXPECT_TRUE(w.Supervised);
        EXPECT_EQ(w.Message.Trimmed(), "Help");
        EXPECT_EQ(bool(w.SendCancel), bool(l.SendCancel));
        EXPECT_EQ(w.OffEvent, rows[k].offEvent);
        EXPECT_EQ(w.ActivationDelay, 0);
        EXPECT_EQ(bool(w.Active), rows[k].active);
        // The older flag is carried over into Reserved21.
        EXPECT_EQ(w.Reserved21, l.LegacyFlag);
        EXPECT_EQ(w.CancelMessage.Raw(), rows[k].cancel.leftJustified(30, ' '));
        EXPECT_EQ(w.Description.Raw(), QByteArray(25, ' '));
        EXPECT_EQ(w.Reserved110.Raw(), QByteArray(37, ' '));
        EXPECT_EQ(w.Version.Raw(), "V01");
    }

    // Now in the current layout: a second upgrade leaves it alone.
    UpgradeMessageFile(".wir");
    // Neither the file nor its backup changes, so the second call does not overwrite the ".bak"
    // with the upgraded bytes.
    EXPECT_EQ(ReadTestFile(path), upgraded);
    EXPECT_EQ(ReadTestFile(path + ".bak"), old);
}

// Only a whole number of plausible older records is upgraded; anything else
// gets the read message and stays byte for byte as it was.
TEST_F(MessageFilesTest, FilesInNeitherLayoutAreReportedAndNeverRewritten) {
    // Ten plausible older records, 1000 bytes, that the end of the test upgrades whole after the
    // cases below reject its altered forms.
    QByteArray olderWireless;
    for (int k = 0; k < 10; ++k) olderWireless += LegacyWireless(k + 1, 1, 1, 1, "", false);
    // A single 150-byte older alarm record, used here only cut one byte short and with a version
    // mark written into it.
    QByteArray olderAlarm = Fixture(150).I16(0, 1).Bool(64, true).Bytes();
    QByteArray random;
    // 1500 bytes from a fixed formula, each value from 0 to 250, so the case repeats exactly; cut
    // to 1000 or kept at 1500 bytes it has a whole number of records of either layout and must
    // still be rejected.
    for (int i = 0; i < 1500; ++i) random += char((i * 7919 + 13) % 251);
    QByteArray alarmMarked = olderAlarm;
    // The last three bytes of the record hold "V02", a mark other than the current "V01".
    alarmMarked.replace(147, 3, "V02");
    const struct {
        const char* name;
        const char* kind;
        QByteArray contents;
    } cases[] = {
        {"older wireless cut short (9.5 records)", ".wir", olderWireless.left(950)},
        {"older wireless with a byte too many", ".wir", olderWireless + 'x'},
        {"random bytes of wireless length", ".wir", random.left(1000)},
        {"random bytes of alarm length", ".alm", random},
        {"older alarm cut short", ".alm", olderAlarm.left(149)},
        {"alarm with another version mark", ".alm", alarmMarked},
        {"all 0xFF", ".alm", QByteArray(300, '\xFF')},
        {"over 999 older records", ".wir", QByteArray(1000 * 100, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        const QString path = QString::fromLatin1(c.kind) == ".wir" ? UseWirelessFile("Site.wir")
                                                                   : UseAlarmFile("Site.alm");
        ASSERT_TRUE(WriteTestFile(path, c.contents));
        // UpgradeMessageFile returns false when it rejects a file, and true both after an upgrade
        // and for an empty file.
        EXPECT_FALSE(UpgradeMessageFile(QString::fromLatin1(c.kind)));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "Error reading database record.");
        EXPECT_EQ(messages[0].icon, msg::kCritical);
        EXPECT_EQ(ReadTestFile(path), c.contents);
        // A rejected file gets no backup.
        EXPECT_FALSE(data::FileExists(path + ".bak"));
    }
    // The older file whole is upgraded.
    messages.clear();
    const QString path = UseWirelessFile("Site.wir");
    ASSERT_TRUE(WriteTestFile(path, olderWireless));
    EXPECT_TRUE(UpgradeMessageFile(".wir"));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(data::FileLength(path), 1500);
}

TEST_F(MessageFilesTest, AnOlderAlarmFileIsRewrittenInTheCurrentLayout) {
    // An older alarm record whose fields, read back after the upgrade, move to named fields: 66
    // becomes ActivationDelay, 68 RepeatTime, 70 ActivationPlan, 72 CancelDeviceID, 74 InputType,
    // 76 Threshold, 79 Pulse, 81 Reserved83 and 83 SendCancel.
    const QByteArray legacy = Fixture(150)
                                  .I16(0, 3)
                                  .I16(2, 101)
                                  .Text(4, "Alarm", 30)
                                  .Text(34, "Reset", 30)
                                  .Bool(64, true)
                                  .I16(66, 11)
                                  .I16(68, 12)
                                  .I16(70, 3)
                                  .I16(72, 102)
                                  .I16(74, 2)
                                  .Text(76, "-05", 3)
                                  .I16(79, 2)
                                  .I16(81, 66)
                                  .Bool(83, true)
                                  .Bytes();
    const QString path = UseAlarmFile("Site.alm");
    // Two copies make 300 bytes; the second record is checked at offset 150.
    ASSERT_TRUE(WriteTestFile(path, legacy + legacy));

    UpgradeMessageFile(".alm");

    const QByteArray upgraded = ReadTestFile(path);
    ASSERT_EQ(upgraded.size(), 300);
    const auto a = DecodeRecord<AlarmMessageRecord>(upgraded.mid(150));
    EXPECT_EQ(a.No, 3);
    EXPECT_EQ(a.DeviceID, 101);
    EXPECT_EQ(a.CancelDeviceID, 102);
    EXPECT_EQ(a.ActivationDelay, 11);
    EXPECT_EQ(a.RepeatTime, 12);
    EXPECT_EQ(a.ActivationPlan, 3);
    EXPECT_TRUE(a.Active);
    EXPECT_EQ(a.Message.Trimmed(), "Alarm");
    EXPECT_EQ(a.CancelMessage.Trimmed(), "Reset");
    EXPECT_TRUE(a.SendCancel);
    EXPECT_EQ(a.InputType, 2);
    EXPECT_EQ(a.Threshold.Raw(), "-05");
    EXPECT_EQ(a.Pulse, 2);
    EXPECT_EQ(a.Reserved83, 66);
    EXPECT_EQ(a.Description.Raw(), QByteArray(25, ' '));
    EXPECT_EQ(a.Version.Raw(), "V01");
    EXPECT_EQ(ReadTestFile(path + ".bak"), legacy + legacy);
}

TEST_F(MessageFilesTest, FilesThatNeedNoUpgradeAreLeftAlone) {
    // Current layout: record 1 ends with "V01", whatever the rest holds.
    const QString alarm = UseAlarmFile("Current.alm");
    // 320 bytes, not a whole number of records, yet left alone because record 1 carries the
    // current mark; the rest of the file is never inspected.
    const QByteArray current =
        EncodeRecord(NewAlarmMessage(1)) + QByteArray(150, '\x7F') + QByteArray(20, 'z');
    ASSERT_TRUE(WriteTestFile(alarm, current));
    UpgradeMessageFile(".alm");
    EXPECT_EQ(ReadTestFile(alarm), current);

    // Empty.
    const QString wireless = UseWirelessFile("Empty.wir");
    // An empty file counts as nothing to upgrade: the call returns true and the file stays at
    // length 0.
    ASSERT_TRUE(WriteTestFile(wireless, QByteArray()));
    EXPECT_TRUE(UpgradeMessageFile(".wir"));
    EXPECT_EQ(data::FileLength(wireless), 0);

    // Other kinds, and a missing file.
    UpgradeMessageFile(".pbx");
    UpgradeMessageFile(".ALM");
    // A path whose file does not exist: the upgrade must not create it.
    UseWirelessFile("Missing.wir");
    UpgradeMessageFile(".wir");
    EXPECT_FALSE(data::FileExists(Path("Databases/Wireless/Missing.wir")));
    // None of the calls in this test reported a message or wrote a backup of the alarm file.
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(data::FileExists(alarm + ".bak"));
}

// SITE.WIR is upgraded by the call for ".wir", and its backup is named by appending ".bak" to the
// name as written, giving exactly two files in the folder.
TEST_F(MessageFilesTest, TheFileKeepsItsExtensionAsWritten) {
    const QString path = UseWirelessFile("SITE.WIR");
    const QByteArray old = LegacyWireless(1, 5, 1, 1, "", false);
    ASSERT_TRUE(WriteTestFile(path, old));

    UpgradeMessageFile(".wir");

    // A single older record of 100 bytes becomes one record of 150.
    EXPECT_EQ(data::FileLength(path), 150);
    EXPECT_EQ(ReadTestFile(path + ".bak"), old);
    QStringList files = QDir(Path("Databases/Wireless")).entryList(QDir::Files);
    files.sort();
    EXPECT_EQ(files.join(u','), "SITE.WIR,SITE.WIR.bak");
}

// Fails the upgrade at three steps in turn: writing the new file, linking the old file as the
// staged backup, and renaming the new file into place. After each, the older bytes must still be
// at the path and one critical message must name the file.
TEST_F(MessageFilesTest, AnUpgradeThatFailsHalfWayLosesNothing) {
    const QString path = UseWirelessFile("Site.wir");
    const QByteArray old =
        LegacyWireless(1, 5, 1, 1, "", false) + LegacyWireless(2, 6, 0, 0, "", 0);
    // The message names the file without its extension, as it always has.
    const QString expected = "Unable to create file " + data::PathWithoutExtension(path) +
                             ". Please confirm that you have the appropriate access permissions.";
    const struct {
        const char* name;
        FileStep step;
        const char* suffix;
    } failures[] = {
        {"new file cannot be written", FileStep::Write, ".tmp"},
        {"old file cannot become the backup", FileStep::Link, ".bak.tmp"},
        {"new file cannot be renamed in", FileStep::Rename, "wir.tmp"},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(WriteTestFile(path, old));
        messages.clear();
        // The fault is set for one kind of step on paths ending in the suffix and cleared right
        // after the upgrade, so the next case starts without it.
        FailStep(f.step, f.suffix, EIO);
        UpgradeMessageFile(".wir");
        data::SetFileFaultForTests(nullptr);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, expected);
        EXPECT_EQ(messages[0].icon, msg::kCritical);
        EXPECT_EQ(ReadTestFile(path), old);
    }
}
