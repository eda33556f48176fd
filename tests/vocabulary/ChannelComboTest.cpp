// The channel combo shows the channel table as it is at the moment of the fill.
#include <gtest/gtest.h>

#include <QComboBox>

#include "data/ChannelTable.h"
#include "vocabulary/RadioCombos.h"

namespace {

// Each test starts from a table in which every frequency is kNoChannelFrequency. TearDown restores
// the saved copy, so edits to the global table never leak between tests.
class ChannelComboTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = gChannelTable;
        for (ChannelRecord& channel : gChannelTable)
            channel.Frequency.Set(QString::fromLatin1(kNoChannelFrequency));
    }
    void TearDown() override { gChannelTable = saved_; }

  private:
    std::array<ChannelRecord, kChannelCount> saved_{};
};

TEST_F(ChannelComboTest, EachChannelShowsItsNumberAndTrimmedFrequency) {
    gChannelTable[0].Frequency.Set("457.5500");
    gChannelTable[2].Frequency.Set(" 469.5000");
    QComboBox combo;
    LoadChannelCombo(&combo);

    // There are nine entries, one per channel, and each holds its one-based channel number as
    // data. Untouched channels show "000.0000", and the leading space of channel 3 is trimmed.
    ASSERT_EQ(combo.count(), 9);
    EXPECT_EQ(combo.itemText(0), "1 (457.5500 MHz)");
    EXPECT_EQ(combo.itemText(1), "2 (000.0000 MHz)");
    EXPECT_EQ(combo.itemText(2), "3 (469.5000 MHz)");
    EXPECT_EQ(combo.itemText(8), "9 (000.0000 MHz)");
    for (int i = 0; i < combo.count(); ++i) EXPECT_EQ(combo.itemData(i).toInt(), i + 1);
    EXPECT_EQ(combo.currentIndex(), 0);
}

TEST_F(ChannelComboTest, ARefillShowsFrequenciesJustSaved) {
    QComboBox combo;
    LoadChannelCombo(&combo, 4);
    EXPECT_EQ(combo.currentText(), "5 (000.0000 MHz)");

    // The second fill reads the table again, so the edited frequency appears without a new combo.
    gChannelTable[4].Frequency.Set("451.2250");
    LoadChannelCombo(&combo, 4);
    EXPECT_EQ(combo.count(), 9);
    EXPECT_EQ(combo.currentText(), "5 (451.2250 MHz)");
    EXPECT_EQ(combo.currentData().toInt(), 5);

    // Position 9 is past the ninth entry, so nothing is selected.
    LoadChannelCombo(&combo, 9);
    EXPECT_EQ(combo.currentIndex(), -1);
}

}  // namespace
