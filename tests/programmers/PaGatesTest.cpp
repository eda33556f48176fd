// Firmware features, option gates and the masks, without windows.
#include <gtest/gtest.h>

#include "programmers/framework/device/BitBoxes.h"
#include "programmers/pacontroller/PaControllerRows.h"

// Each case pairs a feature number, model and version with the expected answer. Feature 1 on
// LQT3355 is true below 5.0, false from 5.0 to 5.32 and true again from 5.33. The model "N/A" at
// version 0 supports features 1 and 2 but not 3 or 4. Feature 15 separates 5.46 from 5.461, so the
// version is compared to three decimals.
TEST(PaGatesTest, FeaturesFollowModelAndFirmware) {
    struct Case {
        int feature;
        const char* model;
        double version;
        bool expected;
    };
    const Case cases[] = {
        {1, "LQT3355", 4.99, true},   {1, "LQT3355", 5.0, false},   {1, "LQT3355", 5.32, false},
        {1, "LQT3355", 5.33, true},   {1, "N/A", 0, true},          {2, "N/A", 0, true},
        {2, "LQT3385", 4.0, false},   {3, "LQT3355", 3.17, false},  {3, "LQT3355", 3.18, true},
        {3, "LQT3355", 5.33, false},  {3, "LQT3385", 3.50, false},  {3, "LQT3385", 4.00, true},
        {3, "N/A", 0, false},         {4, "N/A", 0, false},         {4, "LQT3355", 4.05, true},
        {6, "LQT3355", 4.17, false},  {6, "LQT3355", 4.18, true},   {7, "LQT3355", 4.19, true},
        {9, "LQT3355", 9.99, false},  {12, "LQT3355", 5.29, false}, {12, "LQT3355", 5.3, true},
        {13, "LQT3355", 5.33, true},  {14, "LQT3355", 5.32, false}, {15, "LQT3355", 5.46, false},
        {15, "LQT3355", 5.461, true}, {16, "LQT3355", 9.0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(PaFeatureSupported(c.feature, c.model, c.version), c.expected)
            << c.feature << " " << c.model << " " << c.version;
}

TEST(PaGatesTest, OptionBoxesNeedTheirConfigurationAndWithTheVersionTheirFirmware) {
    // Builds a predicate that reports only the listed configuration boxes as ticked.
    auto only = [](std::initializer_list<int> boxes) {
        return [boxes](int box) {
            for (int b : boxes)
                if (b == box) return true;
            return false;
        };
    };
    // With the flag true, option 11 needs box 7 and at least 4.17. With it false the version is
    // not checked, but box 7 is still required.
    EXPECT_FALSE(PaDeviceOptionSupported(11, true, only({7}), 4.16));
    EXPECT_TRUE(PaDeviceOptionSupported(11, true, only({7}), 4.17));
    EXPECT_TRUE(PaDeviceOptionSupported(11, false, only({7}), 4.16));
    EXPECT_FALSE(PaDeviceOptionSupported(11, false, only({}), 4.17));
    EXPECT_TRUE(PaDeviceOptionSupported(7, true, only({}), 4.05));    // no need
    // Option 0 needs box 9 together with box 2 or 3, option 6 needs boxes 5 and 8, and the
    // out-of-range options 16 and -1 are never supported.
    EXPECT_FALSE(PaDeviceOptionSupported(0, false, only({9}), 5.0));  // 9, and 2 or 3
    EXPECT_TRUE(PaDeviceOptionSupported(0, false, only({9, 3}), 5.0));
    EXPECT_FALSE(PaDeviceOptionSupported(6, false, only({5}), 5.0));  // 5 and 8
    EXPECT_TRUE(PaDeviceOptionSupported(6, false, only({5, 8}), 5.0));
    EXPECT_FALSE(PaDeviceOptionSupported(16, false, only({}), 5.0));
    EXPECT_FALSE(PaDeviceOptionSupported(-1, false, only({}), 5.0));
}

TEST(PaGatesTest, MasksAreFourUpperCaseHexDigitsBothWays) {
    std::vector<bool> config(12, false);
    for (int i : {0, 1, 5, 10}) config[static_cast<size_t>(i)] = true;
    // Bits 0, 1, 5 and 10 give 0x1 + 0x2 + 0x20 + 0x400 = 0x423, written as four upper-case digits
    // "0423".
    EXPECT_EQ("PCM" + EncodeMask(config, 12), "PCM0423");
    EXPECT_EQ("PO" + EncodeMask(std::vector<bool>(16, true)), "POFFFF");
    // Configuration bits 12-15 are never written.
    EXPECT_EQ(EncodeMask(std::vector<bool>(16, true), 12), "0FFF");
    // Decoding "0023" sets bits 0, 1 and 5. An empty or non-hex string yields all false, and
    // lower-case digits are accepted: "f000" sets bit 15.
    const std::vector<bool> read = DecodeMask("0023", 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(read[static_cast<size_t>(i)], i == 0 || i == 1 || i == 5);
    EXPECT_EQ(DecodeMask("", 12), std::vector<bool>(12, false));
    EXPECT_EQ(DecodeMask("ZZ9!", 16), std::vector<bool>(16, false));
    EXPECT_EQ(DecodeMask("f000", 16)[15], true);
}
