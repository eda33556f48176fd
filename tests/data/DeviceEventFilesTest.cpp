// Default device and event files, and the conversion of a device file into
// an event file.

#include <gtest/gtest.h>

#include <cerrno>

#include "data/DataFolders.h"
#include "data/DataTest.h"
#include "data/DeviceEventFiles.h"
#include "data/RecordFile.h"

using data::FileStep;

class DeviceEventFilesTest : public DataTest {
  protected:
    void SetUp() override {
        DataTest::SetUp();
        // DataTest::SetUp has already reset the settings record in memory, so the defaults are
        // loaded after it rather than before.
        SetDefaultSettings();
    }
    QString DevicePath() const { return Path("Databases/Devices/Site.dev"); }
    QString EventPath() const { return Path("Databases/Events/Site.eve"); }
};

TEST_F(DeviceEventFilesTest, DefaultFilesAreCreatedOnceAsClearedRecords) {
    // The three folders are made first: without them a creation writes nothing, as the next test
    // checks.
    ASSERT_TRUE(data::MakeFolder(Path("Databases")).Ok());
    ASSERT_TRUE(data::MakeFolder(Path("Databases/Devices")).Ok());
    ASSERT_TRUE(data::MakeFolder(Path("Databases/Events")).Ok());

    CreateDefaultDeviceFile();
    CreateDefaultEventFile();
    // A fresh default file is 999 zero-byte records: 999 × 150 = 149,850 bytes of devices and 999
    // × 500 = 499,500 bytes of events.
    EXPECT_EQ(ReadTestFile(Path("Databases/Devices/Default.dev")), QByteArray(999 * 150, '\0'));
    EXPECT_EQ(ReadTestFile(Path("Databases/Events/Default.eve")), QByteArray(999 * 500, '\0'));

    // A default file that holds a table is never overwritten by another
    // creation.
    ASSERT_TRUE(WriteTestFile(Path("Databases/Devices/Default.dev"), "devices of the site"));
    ASSERT_TRUE(WriteTestFile(Path("Databases/Events/Default.eve"), "events of the site"));
    // The second creation finds files already there and leaves their contents as they are,
    // whatever those contents are.
    CreateDefaultDeviceFile();
    CreateDefaultEventFile();
    EXPECT_EQ(ReadTestFile(Path("Databases/Devices/Default.dev")), "devices of the site");
    EXPECT_EQ(ReadTestFile(Path("Databases/Events/Default.eve")), "events of the site");
    EXPECT_TRUE(messages.empty());
}

TEST_F(DeviceEventFilesTest, WithoutItsFolderNothingIsWrittenOrShown) {
    // With Databases/Devices and Databases/Events missing, both creations do nothing and show no
    // message.
    CreateDefaultDeviceFile();
    CreateDefaultEventFile();
    EXPECT_FALSE(data::FileExists(Path("Databases/Devices/Default.dev")));
    EXPECT_FALSE(data::FileExists(Path("Databases/Events/Default.eve")));
    EXPECT_TRUE(messages.empty());
}

TEST_F(DeviceEventFilesTest, ADefaultFileThatCannotBeWrittenSaysSo) {
    ASSERT_TRUE(data::MakeFolder(Path("Databases")).Ok());
    ASSERT_TRUE(data::MakeFolder(Path("Databases/Devices")).Ok());
    // Writes to any path ending in .tmp fail as if the disk were full, so the staged contents of
    // the default file can't be written and the finished file never appears.
    FailStep(FileStep::Write, ".tmp", ENOSPC);
    CreateDefaultDeviceFile();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Unable to create file " + Path("Databases/Devices/Default.dev") +
                                    ". Please confirm that you have the appropriate access "
                                    "permissions.");
    EXPECT_EQ(messages[0].icon, msg::kCritical);
    // After the failed write, nothing is left at the default name.
    EXPECT_FALSE(data::FileExists(Path("Databases/Devices/Default.dev")));
}

namespace {

// Builds one 150-byte device record by hand: number at 0, a 20-byte description at 2, the code
// 1000 + id at 22 and a 20-byte phone at 26. Type, baud, a fixed "P" and mode follow as single
// characters at 46 to 49, and the in-use flag is a 16-bit -1 or 0 at 60.
QByteArray Device(int id, const char* type, const char* baud, const char* mode, bool inUse,
                  const char* phone = "", const char* description = "Device") {
    return Fixture(150)
        .I16(0, int16_t(id))
        .Text(2, description, 20)
        .I32(22, 1000 + id)
        .Text(26, phone, 20)
        .Text(46, type, 1)
        .Text(47, baud, 1)
        .Text(48, "P", 1)
        .Text(49, mode, 1)
        .Bool(60, inUse)
        .Bytes();
}

// A run of ASCII '0' characters, not zero bytes, used for the digit tails of the expected settings
// strings.
QByteArray Zeros(int n) { return QByteArray(n, '0'); }

}  // namespace

TEST_F(DeviceEventFilesTest, DevicesBecomeEventsByTheirType) {
    // Device k is stored at slot k and its event is read back from slot k. A device not in use, or
    // with number 0 or 905, gives an unused event with number 0, and of these only the 905 entry
    // still gets type 8. The intercom is the only device that converts with its in-use flag
    // cleared.
    const struct {
        const char* name;
        QByteArray device;
        bool used;
        int16_t eventId;
        int16_t eventType;
        QByteArray settings;  // before the blank padding to 30
    } cases[] = {
        {"numeric pager", Device(1, "1", "1", "2", true), true, 1, 8, "1120" + Zeros(20)},
        {"alphanumeric pager", Device(2, "0", "5", "9", true), true, 2, 8, "0000" + Zeros(20)},
        {"voice pager", Device(3, "3", "2", "3", true), true, 3, 8, "2230" + Zeros(20)},
        {"wireless speaker", Device(4, "4", "", "", true), true, 4, 1, "211000000000" + Zeros(12)},
        {"portable radio", Device(5, "6", "", "", true), true, 5, 7, "00172000" + Zeros(16)},
        {"dial-out", Device(6, "7", "", "", true, " 5551234 "), true, 6, 9,
         "5551234     010" + Zeros(9)},
        {"led display", Device(7, "8", "", "", true), true, 7, 4, "991190170010050000000000"},
        {"intercom", Device(8, "9", "", "", true), false, 8, 6, "01122100550" + Zeros(13)},
        {"wide area", Device(9, "5", "", "", true), true, 9, 0, Zeros(24)},
        {"unused slot", Device(10, "1", "1", "1", false), false, 0, 0, ""},
        {"number 0", Device(0, "1", "1", "1", true), false, 0, 0, ""},
        {"group entry", Device(905, "1", "1", "1", true), false, 0, 8, ""},
    };
    // Twelve records, 12 × 150 = 1,800 bytes, form the whole device file.
    QByteArray file;
    for (const auto& c : cases) file += c.device;
    ASSERT_TRUE(WriteTestFile(DevicePath(), file));

    QString eventPath;
    // eventPath is an output argument, set on success to the path of the event file that was
    // written.
    ASSERT_TRUE(ConvertDeviceFileToEventFile(DevicePath(), eventPath));
    EXPECT_EQ(eventPath, EventPath());
    EXPECT_TRUE(messages.empty());

    const QByteArray events = ReadTestFile(eventPath);
    ASSERT_EQ(events.size(), 999 * 500) << "always 999 records";
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const auto& c = cases[k];
        SCOPED_TRACE(c.name);
        // Event k is decoded from bytes k × 500 up to k × 500 + 499.
        const EventRecord e = DecodeRecord<EventRecord>(events.mid(qsizetype(k) * 500, 500));
        EXPECT_EQ(bool(e.InUse), c.used);
        EXPECT_EQ(e.EventID, c.eventId);
        EXPECT_EQ(e.EventType, c.eventType);
        // Every converted slot, used or not, gets a blank-filled message and reserved field.
        EXPECT_EQ(e.Message.Raw(), QByteArray(250, ' '));
        EXPECT_EQ(e.Reserved321.Raw(), QByteArray(179, ' '));
        EXPECT_EQ(e.Settings.Raw(), c.settings.leftJustified(30, ' '));
        // Converted devices carry their description and code across and get mode "2". Unused slots
        // keep a zeroed description, code 0 and mode "0".
        if (c.eventId != 0) {
            EXPECT_EQ(e.Description.Raw(), QByteArray("Device").leftJustified(30, ' '));
            EXPECT_EQ(e.Code, 1000 + c.eventId);
            EXPECT_EQ(e.EventMode.Raw(), "2");
        } else {
            EXPECT_EQ(e.EventMode.Raw(), "0");
            EXPECT_EQ(e.Description.Raw(), QByteArray(30, '\0'));
            EXPECT_EQ(e.Code, 0);
        }
    }
    // The 987 slots after the twelfth, (999 − 12) × 500 = 493,500 bytes, stay as zero bytes.
    EXPECT_EQ(events.mid(int(std::size(cases)) * 500), QByteArray((999 - 12) * 500, '\0'))
        << "slots no device record filled are zero bytes";
}

// The existing event file becomes Site.bak and takes the place of the older backup there. The new
// event file has its full length.
TEST_F(DeviceEventFilesTest, AnExistingEventFileIsKeptAsBackup) {
    ASSERT_TRUE(WriteTestFile(DevicePath(), Device(1, "1", "1", "0", true)));
    ASSERT_TRUE(WriteTestFile(EventPath(), "previous events"));
    ASSERT_TRUE(WriteTestFile(Path("Databases/Events/Site.bak"), "older backup"));

    QString eventPath;
    ASSERT_TRUE(ConvertDeviceFileToEventFile(DevicePath(), eventPath));
    EXPECT_EQ(ReadTestFile(Path("Databases/Events/Site.bak")), "previous events");
    EXPECT_EQ(data::FileLength(EventPath()), 999 * 500);
}

TEST_F(DeviceEventFilesTest, AConversionThatFailsChangesNothing) {
    ASSERT_TRUE(WriteTestFile(EventPath(), "previous events"));

    // A dial-out number longer than 12 characters: no message, nothing written.
    ASSERT_TRUE(WriteTestFile(DevicePath(), Device(1, "7", "", "", true, "0123456789012")));
    // eventPath is preset so the test can show that a failed conversion leaves it untouched.
    QString eventPath = QStringLiteral("unchanged");
    EXPECT_FALSE(ConvertDeviceFileToEventFile(DevicePath(), eventPath));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(eventPath, "unchanged");

    // The new file cannot be renamed in: the message, and the old file whole.
    ASSERT_TRUE(WriteTestFile(DevicePath(), Device(1, "1", "1", "0", true)));
    // The new event file is staged under a .tmp name. Failing its rename into place gives one
    // message that names the device file, and the old event file stays.
    FailStep(FileStep::Rename, ".tmp", EIO);
    EXPECT_FALSE(ConvertDeviceFileToEventFile(DevicePath(), eventPath));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Unable to convert file " + DevicePath() +
                                    ". Please confirm that you have the appropriate access "
                                    "permissions.");
    EXPECT_EQ(ReadTestFile(EventPath()), "previous events");

    // A missing device file.
    EXPECT_FALSE(ConvertDeviceFileToEventFile(Path("Databases/Devices/None.dev"), eventPath));
}
