/*
 * Exercises the simulated weekly schedule directly, with no window: which PE entry lines and PA
 * slot switches it accepts, how its plain format shortens the replies to entry queries, and that
 * its slots and active slot survive a save and reload of its memory file.
 */
#include <gtest/gtest.h>

#include "devsim/WeeklySchedule.h"

namespace {

TEST(WeeklySimulatorTest, EntriesAreStoredOnlyWithAValidDayAndEvent) {
    devsim::WeeklySchedule device("KR6285");
    device.SetActiveSlot(3);
    const struct {
        std::string line;
        std::string reply;
    } cases[] = {
        {"PE2010830132Y0200", "*\r"},    // Monday, event 01
        {"PE1480830132Y0200", "*\r"},    // Sunday, event 48
        {"PE2000830132Y0200", "?99\r"},  // event 00
        {"PE2490830132Y0200", "?99\r"},  // event 49
        {"PE8010830132Y0200", "?99\r"},  // day code 8
        {"PA5", "?99\r"},
        {"PA4", "*\r"},
        {"?A", "4*\r"},
    };
    // Every line gets a reply from this model, even a refused one. The entries land in slot 3
    // because PA4 only comes after them.
    for (const auto& c : cases) {
        const std::optional<std::string> reply = device.Handle(c.line);
        ASSERT_TRUE(reply) << c.line;
        EXPECT_EQ(*reply, c.reply) << c.line;
    }
    // Monday event 01 lands at index 0 and Sunday event 48 at the last index, 335 = 6 * 48 + 47.
    EXPECT_EQ(device.Entry(3, 0), "2010830132Y0200");
    EXPECT_EQ(device.Entry(3, 335), "1480830132Y0200");
    EXPECT_EQ(device.Entry(4, 0), devsim::WeeklySchedule::DefaultEntry('B', 0));
    // A line of another width is not a weekly word of this model.
    EXPECT_FALSE(device.Handle("PE2010830132Y00"));
}

// The entry is stored with two trailing digits; the normal reply returns them and the plain reply
// drops them.
TEST(WeeklySimulatorTest, PlainFormatRepliesLoseTheRepeatAndPauseDigits) {
    devsim::WeeklySchedule device("LQT3355");
    ASSERT_EQ(*device.Handle("PE2010830132Y45"), "*\r");
    EXPECT_EQ(*device.Handle("?E201"), "E2010830132Y45*\r");
    device.SetPlainFormat(true);
    EXPECT_EQ(*device.Handle("?E201"), "E2010830132Y*\r");
}

// The first device writes the file and goes out of scope, so the second one can only know slot 2
// and the entry from the file.
TEST(WeeklySimulatorTest, MemoryFileRoundTrip) {
    const std::string path = ::testing::TempDir() + "/weekly-memory.txt";
    {
        devsim::WeeklySchedule device("KR6285");
        device.SetActiveSlot(2);
        device.SetEntry(2, 7, "2080700132Y0200");
        ASSERT_TRUE(device.SaveMemory(path));
    }
    devsim::WeeklySchedule device("KR6285");
    ASSERT_TRUE(device.LoadMemory(path));
    EXPECT_EQ(device.ActiveSlot(), 2);
    EXPECT_EQ(device.Entry(2, 7), "2080700132Y0200");
}

}  // namespace
