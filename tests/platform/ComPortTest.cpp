/*
 * Checks how a COM number becomes a serial device path: a fixed table of device nodes by number
 * range, unless the ports folder holds a comN link, which is returned instead.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/ComPort.h"
#include "platform/ProgramFolder.h"
#include "support/ProgramFolderTest.h"

using ComPortTest = ProgramFolderTest;

TEST_F(ComPortTest, MapsComNumbersToDeviceNodes) {
    struct Case {
        int com;
        const char* node;
    } cases[] = {{0, ""},
                 {1, "/dev/ttyS0"},
                 {4, "/dev/ttyS3"},
                 {5, "/dev/ttyUSB0"},
                 {12, "/dev/ttyUSB7"},
                 {13, "/dev/ttyACM0"},
                 {16, "/dev/ttyACM3"},
                 {17, ""},
                 {100, ""},
                 {-3, ""}};
    // COM 1 to 4 give ttyS0 to ttyS3, 5 to 12 give ttyUSB0 to ttyUSB7, and 13 to 16 give ttyACM0
    // to ttyACM3. Zero, 17 and above, and negatives give an empty path.
    for (const Case& c : cases) EXPECT_EQ(platform::ResolveComPort(c.com), c.node) << c.com;
}

TEST_F(ComPortTest, PublishedSymlinkWins) {
    ASSERT_TRUE(QDir().mkpath(platform::PortsFolder()));
    const QString link = platform::PortsFolder() + "/com3";
    ASSERT_TRUE(QFile::link("/dev/null", link));
    EXPECT_EQ(platform::ResolveComPort(3), link);
    const QString far = platform::PortsFolder() + "/com40";
    ASSERT_TRUE(QFile::link("/dev/null", far));
    // The link is taken even for a number outside the table, as com40 shows.
    EXPECT_EQ(platform::ResolveComPort(40), far);
    EXPECT_EQ(platform::ResolveComPort(4), "/dev/ttyS3");
}
