/*
 * Checks CP1252 both ways: all 256 bytes decode to one character each and encode back unchanged,
 * the Windows characters map to their Unicode points, unassigned bytes such as 0x81 keep their own
 * code point, and a character outside the set encodes as '?'.
 */
#include <gtest/gtest.h>

#include "platform/Cp1252.h"

TEST(Cp1252, EveryByteRoundTrips) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
    const QString text = platform::FromCp1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(platform::ToCp1252(text), all);
}

TEST(Cp1252, MapsTheWindowsCharacters) {
    struct Case {
        unsigned char byte;
        char16_t unicode;
    } cases[] = {{0x80, 0x20AC}, {0x92, 0x2019}, {0x81, 0x0081}, {0x9D, 0x009D},
                 {0xE9, 0x00E9}, {0x41, 0x0041}, {0x00, 0x0000}};
    for (const Case& c : cases) {
        EXPECT_EQ(platform::Cp1252Char(c.byte).unicode(), c.unicode) << int(c.byte);
        EXPECT_EQ(static_cast<unsigned char>(platform::Cp1252Byte(QChar(c.unicode))), c.byte);
    }
    EXPECT_EQ(platform::Cp1252Byte(QChar(0x4E2D)), '?');
}
