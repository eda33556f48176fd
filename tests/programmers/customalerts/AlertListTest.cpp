// The list rules of the custom alerts window without a window: captions by
// opener, ID ranges by model, the ID limit, duplicates and the memory value.
#include <gtest/gtest.h>

#include "programmers/customalerts/AlertList.h"

using namespace alerts;

// The LQT and speaker programmers number rows from 11. The DMX588 programmer, the base-station
// windows and an empty opener number from 01.
TEST(AlertListTest, RowsAreNumberedFromElevenForTheListWindowsAndFromOneForTheOthers) {
    const std::pair<const char*, const char*> cases[] = {
        {"KX_GEN_LQT33xxProgrammer", "Alert 11 (Custom)"},
        {"KX_GEN_LQT30xxProgrammer", "Alert 11 (Custom)"},
        {"KX_GEN_LQT36xxProgrammer", "Alert 11 (Custom)"},
        {"KX_GEN_LQT80xxProgrammer", "Alert 11 (Custom)"},
        {"KX_GEN_SpeakerProgrammer", "Alert 11 (Custom)"},
        {"KX_GEN_DMX588Programmer", "Alert 01 (Custom)"},
        {"KX_PPM_MainSystem", "Alert 01 (Custom)"},
        {"KX_PPM_MainMessages", "Alert 01 (Custom)"},
        {"", "Alert 01 (Custom)"},
    };
    for (const auto& [opener, first] : cases) {
        EXPECT_EQ(AlertRowCaption(0, opener), first) << opener;
        // Characters 6-7 of a caption hold the two-digit number, so row 2 must read CaptionBase +
        // 2. Row 88 from a base of 11 reaches 99.
        EXPECT_EQ(CaptionBase(opener) + 2, AlertRowCaption(2, opener).mid(6, 2).toInt()) << opener;
    }
    EXPECT_EQ(AlertRowCaption(88, "KX_GEN_LQT30xxProgrammer"), "Alert 99 (Custom)");
}

// KR6285 and KR6155 start at 1-64 and KR6235 at 1-99. Every other name, including an empty one and
// KR6255, gets 11-74.
TEST(AlertListTest, FirstIdRangeFollowsTheSelectedModel) {
    const std::tuple<const char*, int, int> cases[] = {{"KR6285", 1, 64}, {"KR6155", 1, 64},
                                                       {"KR6235", 1, 99}, {"LQT3355", 11, 74},
                                                       {"", 11, 74},      {"KR6255", 11, 74}};
    for (const auto& [model, first, last] : cases) {
        const AlertIdRange range = FirstAlertRange(model);
        EXPECT_EQ(range.first, first) << model;
        EXPECT_EQ(range.last, last) << model;
    }
}

// The ID tested is first + rows - 1 for the last row, or first + rows for the row being added, and
// it must not exceed max. For example, 70 + 4 = 74 fits, while 70 + 5 = 75 does not. With no rows,
// adding tests the first ID itself.
TEST(AlertListTest, IdLimitTestsTheNextIdWhenAddingAndTheLastOtherwise) {
    struct Case {
        int first, rows, max;
        bool adding, fits;
    };
    const Case cases[] = {
        {73, 2, 74, false, true},   // IDs 73 and 74
        {74, 2, 74, false, false},  // 74 and 75
        {70, 4, 74, true, true},    // the fifth row gets 74
        {70, 5, 74, true, false},   // the sixth would get 75
        {1, 99, 99, false, true},  {1, 99, 99, true, false}, {11, 0, 74, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AlertIdsFit(c.first, c.rows, c.max, c.adding), c.fits)
            << c.first << " " << c.rows << " " << c.adding;
    // 73 is the largest first ID that keeps two rows within 74. The text is first + index in two
    // digits, so 1 + 4 gives "05".
    EXPECT_EQ(HighestFittingFirstId(74, 2), 73);
    EXPECT_EQ(AlertIdText(20, 2), "22");
    EXPECT_EQ(AlertIdText(1, 4), "05");
}

TEST(AlertListTest, DuplicatesCountAlwaysWhenAddingAndOnOtherRowsWhenEditing) {
    const QStringList paths = {"/a.wav", "/b.wav", "/a.wav", "/c.wav"};
    // Paths are compared with exact case. An edited index of -1 matches no row, so every match
    // counts, as when adding.
    EXPECT_EQ(CountedDuplicates(paths, "/a.wav", true, 0), (std::vector<int>{0, 2}));
    EXPECT_EQ(CountedDuplicates(paths, "/A.wav", true, 0), std::vector<int>{});  // exact case
    // Editing row 0 with its own file: the later match on row 2 counts.
    EXPECT_EQ(CountedDuplicates(paths, "/a.wav", false, 0), std::vector<int>{2});
    // Editing row 2: row 0 counts, and then row 2's own match too.
    EXPECT_EQ(CountedDuplicates(paths, "/a.wav", false, 2), (std::vector<int>{0, 2}));
    EXPECT_EQ(CountedDuplicates(paths, "/b.wav", false, 1), std::vector<int>{});
    EXPECT_EQ(CountedDuplicates(paths, "/b.wav", false, -1), std::vector<int>{1});
}

TEST(AlertListTest, MemoryValueAndSize) {
    // The value is the memory in KB as four digits followed by the partitions as two: 512 and 0
    // give "051200". The size is read back from the leading digits: the first four of a six-digit
    // value, the whole of a ten-digit one. A value that is not a number gives 0.
    EXPECT_EQ(MemoryConfigurationValue(4096, 16), "409616");
    EXPECT_EQ(MemoryConfigurationValue(512, 0), "051200");
    EXPECT_EQ(MemoryValueLength("KR6235"), 10);
    EXPECT_EQ(MemoryValueLength("LQT3355"), 6);
    EXPECT_DOUBLE_EQ(MemorySizeOf("409608", false), 4096);
    EXPECT_DOUBLE_EQ(MemorySizeOf("0000009990", true), 9990);
    EXPECT_DOUBLE_EQ(MemorySizeOf("ABCD08", false), 0);
    EXPECT_TRUE(NumbersAlertsFromOne("KR6235"));
    EXPECT_TRUE(NumbersAlertsFromOne("KR6155"));
    EXPECT_FALSE(NumbersAlertsFromOne("LQT3355"));
}
