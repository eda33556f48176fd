// The simulated pendant, line by line: the block layouts the program reads
// by position, the writes with their keep fields, the words each firmware
// answers and the writes it refuses.
#include <gtest/gtest.h>

#include "devsim/devices/Pendant.h"
#include "support/DeviceReply.h"

namespace {}  // namespace

TEST(PendantDeviceTest, BlocksAreLaidOutAtTheirPositions) {
    auto d = devsim::MakePendant("HNZ-59", 2.2);
    d->SetCell("CAP2", "0001234");
    d->SetCell("MSG2", "A-B");
    d->SetCell("PAGER", "2");
    const std::string b1 = DeviceReply(*d, "DC01");
    // DC01 is 29 characters before the star and CR: six for !DC01-, the model padded to ten, the
    // version as 02.20 and the eight-digit serial.
    EXPECT_EQ(b1, "!DC01-HNZ-59    02.2000000000*\r");
    EXPECT_EQ(b1.size(), 29u + 2);
    EXPECT_EQ(DeviceReply(*d, "DC02"), "!DC02-000*\r");
    const std::string b3 = DeviceReply(*d, "DC03");
    EXPECT_EQ(b3, "!DC03-4627500-01-02-5-0*\r");
    EXPECT_EQ(b3.size(), 23u + 2);
    // Indexes count from zero, so index 15 is position 16 and index 18 is position 19.
    EXPECT_EQ(b3[15], '1') << "pager type at 16";
    EXPECT_EQ(b3[18], '2') << "power at 19";
    EXPECT_EQ(DeviceReply(*d, "DC04"), "!DC04-1-2*\r");
    // Rows in turn; the count starts again at DC01 and at "?I".
    const std::string r1 = DeviceReply(*d, "DC05");
    // A row is 66 characters: !DC05-, the row digit, a dash, the seven-digit capcode, a dash and
    // the message padded to 50, as the 47 blanks after A-B show.
    EXPECT_EQ(r1.size(), 66u + 2);
    EXPECT_EQ(r1.substr(0, 16), "!DC05-1-0000000-");
    const std::string r2 = DeviceReply(*d, "DC05");
    EXPECT_EQ(r2.substr(6, 60), "2-0001234-A-B" + std::string(47, ' '));
    DeviceReply(*d, "DC01");
    EXPECT_EQ(DeviceReply(*d, "DC05")[6], '1');
    DeviceReply(*d, "DC05");
    EXPECT_EQ(DeviceReply(*d, "?I"), "00000000*\r");
    EXPECT_EQ(DeviceReply(*d, "DC05")[6], '1');
}

TEST(PendantDeviceTest, BlockWritesStoreTheirFieldsAndKeepTheXFields) {
    auto d = devsim::MakePendant("HNZ-58", 2.5);
    // The X-filled model and version fields leave MODEL and VERSION as they were made, and VERSION
    // holds 02.50 for firmware 2.5.
    EXPECT_EQ(DeviceReply(*d, "PDC01-XXXXXXXXXX-XX.XX-00000777"), "*\r");
    EXPECT_EQ(d->Cell("S"), "00000777");
    EXPECT_EQ(d->Cell("MODEL"), "HNZ-58");
    EXPECT_EQ(d->Cell("VERSION"), "02.50");
    EXPECT_EQ(DeviceReply(*d, "PDC03-4561250-9-1-2"), "*\r");
    EXPECT_EQ(d->Cell("FREQ"), "4561250");
    EXPECT_EQ(d->Cell("POWER"), "9");
    EXPECT_EQ(d->Cell("DEV"), "1");
    EXPECT_EQ(d->Cell("IFBW"), "2");
    EXPECT_EQ(DeviceReply(*d, "PDC04-2-2"), "*\r");
    EXPECT_EQ(d->Cell("BAUD"), "2");
    EXPECT_EQ(DeviceReply(*d, "PDC05-3-0000042-GATE - NORTH"), "*\r");
    EXPECT_EQ(d->Cell("CAP3"), "0000042");
    EXPECT_EQ(d->Cell("MSG3"), "GATE - NORTH");
    const auto before = d->Memory();
    // These are malformed words: a three-digit serial, a six-digit frequency, a missing field, an
    // empty field, a two-digit capcode and a DC01 read with an argument. Each gets ?99, and the
    // memory comparison afterwards shows none of them was partly stored.
    for (const char* bad : {"PDC01-XXXXXXXXXX-XX.XX-777", "PDC03-462750-9-1-2", "PDC03-4561250-9-1",
                            "PDC04-4-1", "PDC04-1-", "PDC05-5-0000042-X", "PDC05-1-42-X", "DC01-1"})
        EXPECT_EQ(DeviceReply(*d, bad), "?99\r") << bad;
    EXPECT_EQ(d->Memory(), before);
}

TEST(PendantDeviceTest, EachFirmwareAnswersItsOwnWords) {
    auto older = devsim::MakePendant("HNZ-58", 2.4);
    // At 2.4 the HNZ-58 refuses block words, while the 2.5 pendant above takes them.
    EXPECT_EQ(DeviceReply(*older, "DC01"), "?99\r");
    EXPECT_EQ(DeviceReply(*older, "PDC01-XXXXXXXXXX-XX.XX-00000001"), "?99\r");
    EXPECT_EQ(DeviceReply(*older, "?F"), "4627500*\r");
    EXPECT_EQ(DeviceReply(*older, "PD7"), "*\r");
    EXPECT_EQ(DeviceReply(*older, "?D"), "7*\r");
    // SM sets both BAUD and PAGER: SM3 leaves both at 2, and SM4 is refused.
    EXPECT_EQ(DeviceReply(*older, "SM3"), "*\r");
    EXPECT_EQ(DeviceReply(*older, "?S"), "3*\r");
    EXPECT_EQ(older->Cell("BAUD"), "2");
    EXPECT_EQ(older->Cell("PAGER"), "2");
    EXPECT_EQ(DeviceReply(*older, "SM4"), "?99\r");
    EXPECT_EQ(DeviceReply(*older, "PM2HELLO WORLD"), "*\r");
    EXPECT_EQ(DeviceReply(*older, "?M2"), "HELLO WORLD*\r");
    EXPECT_EQ(DeviceReply(*older, "PI00000099"), "*\r");
    EXPECT_EQ(DeviceReply(*older, "?I"), "00000099*\r");
    // ?XR clears the memory: the serial goes back to zeros and MSG2 to empty.
    EXPECT_EQ(DeviceReply(*older, "?XR"), "*\r");
    EXPECT_EQ(older->Cell("S"), "00000000");
    EXPECT_EQ(older->Cell("MSG2"), "");

    auto blocks = devsim::MakePendant("HNZ-59", 2.2);
    for (const char* word : {"?F", "?S", "SM1", "PD5", "PI00000001", "?C1"})
        EXPECT_EQ(DeviceReply(*blocks, word), "?99\r") << word;
    EXPECT_EQ(DeviceReply(*blocks, "?I"), "00000000*\r");
    EXPECT_EQ(DeviceReply(*blocks, "?XR"), "*\r");
    // TT takes exactly two digits and stores the whole word; the four shapes below are refused,
    // and TT01 empties the cell.
    EXPECT_EQ(DeviceReply(*blocks, "TT11"), "*\r");
    EXPECT_EQ(blocks->Cell("TT"), "TT11");
    for (const char* word : {"TT1", "TT61", "TT511", "TT00"})
        EXPECT_EQ(DeviceReply(*blocks, word), "?99\r") << word;
    EXPECT_EQ(DeviceReply(*blocks, "TT01"), "*\r");
    EXPECT_EQ(blocks->Cell("TT"), "");
}
