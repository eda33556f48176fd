// The channel table and Channels.cfg.

#include <gtest/gtest.h>

#include <cerrno>

#include "data/ChannelTable.h"
#include "data/DataFolders.h"
#include "data/DataTest.h"

// The table holds exactly nine channels, the count every loop below walks.
static_assert(std::tuple_size_v<decltype(gChannelTable)> == 9);

class ChannelTableTest : public DataTest {
  protected:
    void SetUp() override {
        DataTest::SetUp();
        SetDefaultSettings();
        // Each test starts from an empty table, so values left by an earlier test cannot pass for
        // loaded ones.
        gChannelTable = {};
    }
    static QByteArray Channels(int count) {
        QByteArray bytes;
        for (int k = 1; k <= count; ++k)
            bytes += Fixture(100).Text(0, QByteArray::number(460 + k) + ".1250", 10).Bytes();
        return bytes;
    }
};

TEST_F(ChannelTableTest, WithoutTheFileEveryChannelHasNoFrequency) {
    EXPECT_TRUE(LoadChannelFrequencies());
    for (int channel = 1; channel <= 9; ++channel) {
        EXPECT_EQ(ChannelFrequency(channel), "000.0000");
        // The stored field is ten characters, padded with two spaces; ChannelFrequency returns it
        // without them.
        EXPECT_EQ(gChannelTable[channel - 1].Frequency.Raw(), "000.0000  ");
    }
    EXPECT_FALSE(data::FileExists(ChannelsFilePath())) << "loading writes nothing";
    EXPECT_TRUE(messages.empty());
}

TEST_F(ChannelTableTest, TheFileFillsAtMostNineChannelsCountedWithRounding) {
    const struct {
        const char* name;
        QByteArray bytes;
        int filled;
    } cases[] = {
        {"12 records", Channels(12), 9},
        {"950 bytes count 10", Channels(10).left(950), 9},
        {"850 bytes count 8", Channels(9).left(850), 8},
        {"3 records", Channels(3), 3},
        {"empty", QByteArray(), 0},
    };
    // The counts agree with the byte length divided by 100 and rounded half to even, then capped
    // at nine: 950 gives 9.5, so 10, so 9; 850 gives 8.5, so 8; twelve records also stop at nine.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteTestFile(ChannelsFilePath(), c.bytes));
        ASSERT_TRUE(LoadChannelFrequencies());
        for (int channel = 1; channel <= 9; ++channel) {
            const QString expected = channel <= c.filled ? QString::number(460 + channel) + ".1250"
                                                         : QStringLiteral("000.0000");
            EXPECT_EQ(ChannelFrequency(channel), expected) << "channel " << channel;
        }
    }
}

TEST_F(ChannelTableTest, AFileThatCannotBeReadKeepsTheDefaults) {
    ASSERT_TRUE(WriteTestFile(ChannelsFilePath(), Channels(9)));
    // The read of Channels.cfg is made to fail with EIO.
    FailStep(data::FileStep::Read, "Channels.cfg", EIO);
    EXPECT_FALSE(LoadChannelFrequencies());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Error reading database record.");
    EXPECT_EQ(ChannelFrequency(1), "000.0000");
}

TEST_F(ChannelTableTest, SavedChannelsLoadBack) {
    ASSERT_TRUE(data::MakeFolder(DatabasesFolder()).Ok());
    LoadChannelFrequencies();
    gChannelTable[8].Frequency.Set(QStringLiteral("469.9875"));
    ASSERT_TRUE(SaveChannelFrequencies());
    // Nine records of 100 bytes each.
    EXPECT_EQ(data::FileLength(ChannelsFilePath()), 900);
    gChannelTable = {};
    ASSERT_TRUE(LoadChannelFrequencies());
    EXPECT_EQ(ChannelFrequency(9), "469.9875");
    EXPECT_EQ(ChannelFrequency(1), "000.0000");
    // Channel 10 is outside the table and reads as the default.
    EXPECT_EQ(ChannelFrequency(10), "000.0000");
}
