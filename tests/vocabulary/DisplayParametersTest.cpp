// The parameter text of an alphanumeric display page.
#include <gtest/gtest.h>

#include "vocabulary/DisplayPageLists.h"

namespace {

// Each case turns seven codes into seven characters. The slot takes two of them as zero-padded
// digits: 0 gives "00", 5 gives "05" and 98 gives "98". SCOPED_TRACE names the failing case.
TEST(DisplayParametersTest, SevenCharactersFromTheSevenCodes) {
    const struct {
        const char* what;
        int slot, slice, timeout, color, effect, font, alignment;
        const char* expected;
    } cases[] = {
        {"window defaults", 0, 1, 0, 0, 1, 0, 0, "0011000"},
        {"last of every list, right-aligned", 98, 9, 9, 88, 78, 4, 2, "989NX9O"},
        {"wide bold font centred", 0, 1, 0, 0, 1, 9, 1, "001100J"},
        {"wide bold font left", 0, 1, 0, 0, 1, 9, 0, "0011009"},
        {"rotate effect, letter colour", 5, 3, 4, 65, 0, 0, 2, "0530A4K"},
        {"colour digit 9", 12, 2, 1, 9, 7, 6, 0, "1227916"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BuildDisplayParameters(c.slot, c.slice, c.timeout, c.color, c.effect, c.font,
                                         c.alignment, false, false),
                  c.expected);
    }
}

// With the eighth argument true, the text is the two-digit slot followed by "0", whatever the
// ninth says. With only the ninth true, it is "*".
TEST(DisplayParametersTest, ClearWinsOverKeep) {
    EXPECT_EQ(BuildDisplayParameters(5, 1, 0, 0, 1, 0, 0, true, false), "050");
    EXPECT_EQ(BuildDisplayParameters(12, 1, 0, 0, 1, 0, 0, true, true), "120");
    EXPECT_EQ(BuildDisplayParameters(12, 1, 0, 0, 1, 0, 0, false, true), "*");
}

}  // namespace
